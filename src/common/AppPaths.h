#pragma once

#include <QString>
#include <QStringList>

// Where the program keeps its files: the program folder (AppPfad) with DAT/ and HIST/ below it.
// File names are matched without regard to case; a new file gets the spelling the caller gives.
class AppPaths {
public:
    // AppPfad from ZEV_APP_DIR when set, else the folder of the running executable; the
    // executable's folder is also where the files installed with the program are looked for
    // second.
    static AppPaths fromEnvironment();
    explicit AppPaths(const QString& programFolder, const QString& executableFolder = QString());

    // The program folder with exactly one trailing "/".
    const QString& appPfad() const { return m_appPfad; }
    QString datDir() const { return m_appPfad + QStringLiteral("DAT"); }
    QString histDir() const { return m_appPfad + QStringLiteral("HIST"); }

    // Full paths of files in DAT, HIST and the program folder; an existing file whose name differs
    // only in case is returned with its own spelling.
    QString datFile(const QString& name) const;
    QString histFile(const QString& name) const;
    QString programFile(const QString& name) const;
    // A file installed with the program (a language file, a help file): in the program folder,
    // else beside the executable (where the build and an installation put them); the program
    // folder's path when neither holds it.
    QString installedFile(const QString& name) const;
    // The folders installedFile looks in, in that order.
    QStringList installFolders() const;

    // Create DAT, or HIST, when missing (DAT with the program folder when that is missing too),
    // for their owner alone (0700); an existing folder, or a link to one, is kept as it is, also
    // one that another start of the program makes at the same moment. False when it cannot be
    // created. `angelegt` (when given) tells whether this call made DAT.
    bool createDat(bool* angelegt = nullptr) const;
    bool createHist() const;
    // Both, DAT first.
    bool createFolders() const;
    // An entry named DAT or HIST that is no folder and no link to one (a file, a dangling link):
    // its path, which keeps that folder from being made; empty when there is none.
    QString folderBlocked() const;
    // Removes DAT again when it is empty: a folder this start made and leaves unused. A folder in
    // which anything lies (another start's lock file) stays.
    void removeEmptyDat() const;

    // Looks for `name` in `folder` without regard to case. Returns folder/name with the spelling
    // found on disk, or folder/name as given when no such entry exists.
    static QString lookUp(const QString& folder, const QString& name);

private:
    QString m_appPfad;
    QString m_exeOrdner; // empty: no second folder
};
