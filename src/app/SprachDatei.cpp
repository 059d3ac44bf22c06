#include "app/SprachDatei.h"

#include "common/AppPaths.h"
#include "common/CodePage.h"
#include "common/FileStore.h"
#include "common/Hilfsroutinen.h"
#include "common/Sprachgebiet.h"
#include "common/Sprachtexte.h"

namespace SprachDatei {

bool gueltigerName(const QByteArray& sprachname)
{
    if (sprachname.isEmpty() || sprachname.contains("..") || sprachname.startsWith('.'))
        return false;
    for (char c : sprachname) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 32 || u == 127)
            return false;
    }
    return true;
}

QString dateiname(const QByteArray& sprachname)
{
    return QStringLiteral("ZEV_") + CodePage::fromCp1252(sprachname) + QStringLiteral(".DAT");
}

QString datei(const AppPaths& paths, const QByteArray& sprachname)
{
    if (!gueltigerName(sprachname))
        return {};
    const QString pfad = paths.installedFile(dateiname(sprachname));
    return Hilfsroutinen::Datei_Existiert(pfad) ? pfad : QString();
}

QStringList installiert(const AppPaths& paths)
{
    QStringList namen;
    for (const char* name : Sprachen)
        if (!datei(paths, name).isEmpty())
            namen << QString::fromLatin1(name);
    return namen;
}

bool laden(const AppPaths& paths, const QByteArray& sprachname, Sprachtexte& texte)
{
    bool gelesen = false;
    const QString pfad = datei(paths, sprachname);
    if (!pfad.isEmpty()) {
        if (auto lines = FileStore::readLines(pfad)) {
            const qsizetype n = qMin<qsizetype>(lines->size(), Sprachtexte::Anzahl - 1);
            for (qsizetype i = 0; i < n; ++i)
                texte.text[size_t(i + 1)] = CodePage::fromCp1252(lines->at(i));
            gelesen = true;
        }
    }

    texte.WochentagText[0] = texte[2];
    for (int k = 1; k <= 10; ++k)
        texte.WochentagText[size_t(k)] = texte[94 + k];
    // The calendars tell a single from a permanent holiday by these two names. Without them, or
    // with both alike (no language file, a damaged one), a holiday would be saved as free or change
    // its kind: the German names stand in then.
    if (texte[3].isEmpty() || texte[4].isEmpty() || texte[3] == texte[4]) {
        texte.FeiertagTyp[0] = QStringLiteral("Einzelfeiertage");
        texte.FeiertagTyp[1] = QStringLiteral("Perm. Feiertage");
    } else {
        texte.FeiertagTyp[0] = texte[3];
        texte.FeiertagTyp[1] = texte[4];
    }
    return gelesen;
}

} // namespace SprachDatei
