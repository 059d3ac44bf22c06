#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>

class AppPaths;

// The guest timer selection file "ASWTIMZEVLCK.FSN" in DAT (Gasttimer_Auswahl): eleven lines,
// each ended by CR LF: the day of saving, "HOTEL" or "OBJEKT", one line per time slot 1 to 8
// ("X" the slot applies to guest cards, "0" it does not), "ENDE". On reading, a line counts
// only when it is, without the blanks around it, exactly "HOTEL" or "X" (case matters); a line
// the file does not hold counts as any other text.
namespace Gasttimerauswahl {

inline constexpr char Dateiname[] = "ASWTIMZEVLCK.FSN";
constexpr int Eintraege = 8; // time slots 1 to 8 of the time-slot file

QString pfad(const AppPaths& paths);

struct Auswahl {
    bool Hotel = true; // hotel mode, else object mode
    std::array<bool, Eintraege> Gewaehlt{}; // index k - 1: time slot k

    // The slots as the guest card carries them: bit k - 1 for slot k.
    quint8 maske() const;
};

// Nothing when the file is missing or cannot be read.
std::optional<Auswahl> laden(const AppPaths& paths);

// The eleven lines. A failure leaves the old file intact: false, the reason in *fehler.
bool speichern(const AppPaths& paths, const Auswahl& auswahl, const QDate& heute, QString* fehler = nullptr);

} // namespace Gasttimerauswahl
