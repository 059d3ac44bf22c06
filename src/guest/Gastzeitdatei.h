#pragma once

#include <QDate>
#include <QString>

#include <optional>

class AppPaths;

// The guest time window file "OFSTSETUPDT.FST" in DAT (OffsetSetup): five lines, each ended by
// CR LF: the day of saving, the guest start time "hh:mm", the guest end time "hh:mm", "00" and
// "01". Only lines 2 and 3 are read back.
namespace Gastzeitdatei {

inline constexpr char Dateiname[] = "OFSTSETUPDT.FST";

QString pfad(const AppPaths& paths);

// Lines 2 and 3 exactly as read (the guest card compares offsets' references with them); a line
// the file does not hold reads as the empty text.
struct Gastzeit {
    QString Start;
    QString Ende;
};

// Nothing when the file is missing or cannot be read.
std::optional<Gastzeit> laden(const AppPaths& paths);

// The five lines, both times without the blanks around them. A failure leaves the old file
// intact: false, the reason in *fehler.
bool speichern(const AppPaths& paths, const QString& start, const QString& ende, const QDate& heute,
               QString* fehler = nullptr);

} // namespace Gastzeitdatei
