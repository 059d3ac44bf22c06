#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// What the guest text files share: lines ended by CR LF, the first holding the day of saving in
// the program's short date form ("dd.mm.yyyy"), which is never read back.
namespace Gasttextdatei {

QByteArray Speicherdatum(const QDate& tag);

// The file's lines, or nothing when it is missing or cannot be read.
std::optional<QList<QByteArray>> zeilen(const QString& pfad);

} // namespace Gasttextdatei
