#include "guest/Gastzeitdatei.h"

#include "common/AppPaths.h"
#include "common/CodePage.h"
#include "common/FileStore.h"
#include "common/Leerzeichen.h"
#include "guest/Gasttextdatei.h"

namespace Gastzeitdatei {

QString pfad(const AppPaths& paths)
{
    return paths.datFile(QString::fromLatin1(Dateiname));
}

std::optional<Gastzeit> laden(const AppPaths& paths)
{
    const auto zeilen = Gasttextdatei::zeilen(pfad(paths));
    if (!zeilen)
        return std::nullopt;
    return Gastzeit{CodePage::fromCp1252(zeilen->value(1)), CodePage::fromCp1252(zeilen->value(2))};
}

bool speichern(const AppPaths& paths, const QString& start, const QString& ende, const QDate& heute, QString* fehler)
{
    const QList<QByteArray> zeilen{Gasttextdatei::Speicherdatum(heute), CodePage::toCp1252(Leerzeichen::beide(start)),
                                   CodePage::toCp1252(Leerzeichen::beide(ende)), "00", "01"};
    return FileStore::saveLines(pfad(paths), zeilen, fehler);
}

} // namespace Gastzeitdatei
