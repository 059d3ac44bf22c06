/*
 * Shared helpers of the guest text files: the saving-day line, and all lines, with a missing file
 * told apart before any reading.
 */
#include "guest/Gasttextdatei.h"

#include "common/FileStore.h"
#include "common/Hilfsroutinen.h"

namespace Gasttextdatei {

QByteArray Speicherdatum(const QDate& tag)
{
    return tag.toString(QStringLiteral("dd.MM.yyyy")).toLatin1();
}

std::optional<QList<QByteArray>> zeilen(const QString& pfad)
{
    if (!Hilfsroutinen::Datei_Existiert(pfad))
        return std::nullopt;
    return FileStore::readLines(pfad);
}

} // namespace Gasttextdatei
