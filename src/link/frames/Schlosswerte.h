#pragma once

#include <QtGlobal>

#include <optional>

class AE_Einstellung;
struct Einstellungen;

// Values of a lock that the lock frames and the network frames send alike.

// The system radio channel as the locks take it: channel 1..12 gives 0..11. Nothing when the
// setting names no channel 1..12.
std::optional<quint8> Kanalbyte(const Einstellungen& e);

// The opening duration of the lock's record in seconds: hours x 3600 + minutes x 60 + seconds,
// each field decimal text (blank or NUL counts 0). Nothing when a field is no number or the sum
// exceeds 65535 s (18:12:15).
std::optional<quint16> Oeffnungsdauer(const AE_Einstellung& ae);
