/*
 * Reads and writes the permanent lock selection. laden skips the first line, which holds the
 * saving day, and stops at "ENDE". speichern writes the day, the entries and "ENDE". eintrag gives
 * the form a serial text takes in the file, so saved and loaded texts compare equal.
 */
#include "guest/Permanentauswahl.h"

#include "common/AppPaths.h"
#include "common/CodePage.h"
#include "common/FileStore.h"
#include "common/Leerzeichen.h"
#include "guest/Gasttextdatei.h"

namespace Permanentauswahl {

namespace {
const QString Ende = QStringLiteral("ENDE");
}

QString pfad(const AppPaths& paths)
{
    return paths.datFile(QString::fromLatin1(Dateiname));
}

std::optional<QStringList> laden(const AppPaths& paths)
{
    const auto zeilen = Gasttextdatei::zeilen(pfad(paths));
    if (!zeilen)
        return std::nullopt;
    QStringList serien;
    for (qsizetype i = 1; i < zeilen->size(); ++i) {
        const QString serie = Leerzeichen::beide(CodePage::fromCp1252(zeilen->at(i)));
        // Compared after trimming, so "ENDE" with blanks around it still ends the list.
        if (serie == Ende)
            break;
        if (!serie.isEmpty())
            serien.append(serie);
    }
    return serien;
}

QList<QByteArray> eintraege(const QStringList& serien)
{
    QList<QByteArray> zeilen;
    for (const QString& s : serien)
        if (const QString e = eintrag(s); !e.isEmpty())
            zeilen.append(CodePage::toCp1252(e));
    return zeilen;
}

bool speichern(const AppPaths& paths, const QStringList& serien, const QDate& heute, QString* fehler)
{
    QList<QByteArray> zeilen{Gasttextdatei::Speicherdatum(heute)};
    zeilen += eintraege(serien);
    zeilen.append(Ende.toLatin1());
    return FileStore::saveLines(pfad(paths), zeilen, fehler);
}

QString eintrag(const QString& serie)
{
    // The text is sent through Windows-1252 and FileStore::lineEntry and back, so it matches what
    // a later laden returns.
    return Leerzeichen::beide(CodePage::fromCp1252(FileStore::lineEntry(CodePage::toCp1252(serie))));
}

} // namespace Permanentauswahl
