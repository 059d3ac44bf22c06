#include "common/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

AppPaths AppPaths::fromEnvironment()
{
    const QString env = qEnvironmentVariable("ZEV_APP_DIR");
    const QString exe = QCoreApplication::applicationDirPath();
    return AppPaths(env.isEmpty() ? exe : env, exe);
}

AppPaths::AppPaths(const QString& programFolder, const QString& executableFolder)
{
    QString p = QDir::fromNativeSeparators(programFolder);
    if (p.isEmpty())
        p = QStringLiteral(".");
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    m_appPfad = p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
    const QString exe = QDir::cleanPath(QDir::fromNativeSeparators(executableFolder));
    if (!executableFolder.isEmpty() && exe != QDir::cleanPath(m_appPfad))
        m_exeOrdner = exe;
}

QString AppPaths::lookUp(const QString& folder, const QString& name)
{
    const QString direct = folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(direct))
        return direct;
    const QDir dir(folder);
    if (dir.exists()) {
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& e : entries) {
            if (e.compare(name, Qt::CaseInsensitive) == 0)
                return folder + QLatin1Char('/') + e;
        }
    }
    return direct;
}

QString AppPaths::datFile(const QString& name) const
{
    return lookUp(lookUp(m_appPfad.chopped(1), QStringLiteral("DAT")), name);
}

QString AppPaths::histFile(const QString& name) const
{
    return lookUp(lookUp(m_appPfad.chopped(1), QStringLiteral("HIST")), name);
}

QString AppPaths::programFile(const QString& name) const
{
    return lookUp(m_appPfad.chopped(1), name);
}

QString AppPaths::installedFile(const QString& name) const
{
    for (const QString& ordner : installFolders()) {
        const QString pfad = lookUp(ordner, name);
        if (QFileInfo(pfad).isFile())
            return pfad;
    }
    return programFile(name);
}

QStringList AppPaths::installFolders() const
{
    QStringList ordner{m_appPfad.chopped(1)};
    if (!m_exeOrdner.isEmpty())
        ordner << m_exeOrdner;
    return ordner;
}

namespace {

// The folder `path` made for its owner alone; one that exists already, or that appears between
// the look and the making (another start of the program made it), counts as made by someone else.
// A link in its place (even a dangling one) is not followed.
bool ordnerAnlegen(const QString& path, bool* angelegt)
{
    *angelegt = false;
    if (QFileInfo(path).isDir())
        return true;
    // The data and history files are the user's own (PINs, keys, who went where).
    if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0) {
        *angelegt = true;
        return true;
    }
    return errno == EEXIST && QFileInfo(path).isDir();
}

} // namespace

bool AppPaths::createDat(bool* angelegt) const
{
    bool neu = false;
    if (angelegt)
        *angelegt = false;
    if (!QFileInfo(m_appPfad).isDir() && !QDir().mkpath(m_appPfad))
        return false;
    const bool ok = ordnerAnlegen(lookUp(m_appPfad.chopped(1), QStringLiteral("DAT")), &neu);
    if (angelegt)
        *angelegt = neu;
    return ok;
}

bool AppPaths::createHist() const
{
    bool neu = false;
    return ordnerAnlegen(lookUp(m_appPfad.chopped(1), QStringLiteral("HIST")), &neu);
}

bool AppPaths::createFolders() const
{
    return createDat() && createHist();
}

QString AppPaths::folderBlocked() const
{
    for (const char* sub : {"DAT", "HIST"}) {
        const QString path = lookUp(m_appPfad.chopped(1), QString::fromLatin1(sub));
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && !QFileInfo(path).isDir())
            return path;
    }
    return {};
}

void AppPaths::removeEmptyDat() const
{
    // rmdir removes only an empty folder: nothing another start put there goes with it.
    (void)::rmdir(QFile::encodeName(datDir()).constData());
}
