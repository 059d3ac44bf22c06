#pragma once

#include <QDate>
#include <QString>

#include <optional>

class AppPaths;

// The group number file "ObJNR09DAT.OBN" in DAT (GruppenNr): three lines ended by CR LF, the day
// of saving, the newest group number g of the object cards and g + 1, each number with a blank
// before and after it (" 7 ", " 8 ").
namespace Gruppennummerdatei {

inline constexpr char Dateiname[] = "ObJNR09DAT.OBN";
constexpr int Hoechste = 254; // groups 0 to 254; a new group after 254 is group 1

QString pfad(const AppPaths& paths);

// The newest group number: 0 without the file; g when line 2 reads g (0 to 254) and line 3
// g + 1 (each read by its leading digits once the blanks around it are dropped); 1 when the
// lines do not fit together. Nothing when the file exists but cannot be read.
std::optional<int> laden(const AppPaths& paths);

// The day, g and g + 1. A failure leaves the old file intact: false, the reason in *fehler.
bool speichern(const AppPaths& paths, int g, const QDate& heute, QString* fehler = nullptr);

} // namespace Gruppennummerdatei
