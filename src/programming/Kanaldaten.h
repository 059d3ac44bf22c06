#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

class AppPaths;
struct Kontext;

// Kanaldaten_laden: a lock's channel record (record `schloss` of "RFCHANDIF12.RFX") as the start of
// its job reads it: the lock's channel, the standard channel stored with it, and 1 when the lock's
// channel differs from the system channel (Kanal_Info).
namespace Kanaldaten {

// A field counts when its text, without blanks around it, is "0" or reads as a number other than
// 0; otherwise its default applies: lock channel 1, standard channel `funkkanal`, differs 1 (so an
// empty record asks for the channel change). So "00", a text with no number and zero bytes (a
// field never written, or the part of a record past the end of a short file) take the default.
// Without the file: 0, 0, 0 (no channel change). Nothing when the file exists but cannot be read.
std::optional<std::array<quint8, 3>> laden(const AppPaths& paths, int schloss, int funkkanal);

// The lock is not on the standard channel, or its record says it differs: its job starts with
// the channel change.
inline bool wechselNoetig(const std::array<quint8, 3>& info) { return info[2] == 1 || info[0] != info[1]; }

// What the start of a lock's job takes from its channel record.
struct Wahl {
    std::array<quint8, 3> Info{}; // Kanal_Info
    bool Wechsel = false;         // the job starts with the channel change
    // The channel the login goes out on: the lock's recorded channel when the job starts with the
    // channel change and it lies in 1 to 12 (else the search over the channels finds the lock),
    // otherwise the system channel.
    quint8 Sende_Kanal = 0;
    // Empty when the file was read (or is not there); else the warning for the operator, and the
    // job starts as for a lock on the system channel.
    QString Warnung;
};
// Record `schloss` as the job of that lock starts with it, on the system channel of the settings.
Wahl waehlen(const Kontext& k, int schloss);

} // namespace Kanaldaten
