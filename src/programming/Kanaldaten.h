#pragma once

#include <QtGlobal>

#include <array>
#include <optional>

class AppPaths;

// Kanaldaten_laden: a lock's channel record (record `schloss` of "RFCHANDIF12.RFX") as the start of
// its job reads it: the lock's channel, the standard channel stored with it, and 1 when the lock's
// channel differs from the system channel (Kanal_Info).
namespace Kanaldaten {

// A field counts when its text, without blanks around it, is "0" or reads as a number other than
// 0; otherwise its default applies: lock channel 1, standard channel `funkkanal`, differs 1 (so an
// empty record asks for the channel change). Without the file: 0, 0, 0 (no channel change).
// Nothing when the file exists but cannot be read.
std::optional<std::array<quint8, 3>> laden(const AppPaths& paths, int schloss, int funkkanal);

// The lock is not on the standard channel, or its record says it differs: its job starts with
// the channel change.
inline bool wechselNoetig(const std::array<quint8, 3>& info) { return info[2] == 1 || info[0] != info[1]; }

} // namespace Kanaldaten
