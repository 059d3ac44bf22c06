#pragma once

#include <QtGlobal>

#include <array>

// One weekly time slot as a lock takes it: the day code (0 off, 1..7 Monday..Sunday, 8 Monday to
// Friday, 9 Saturday and Sunday, 10 every day) and the start and end time of day. Sent in this
// order by the time-table frames.
struct ZeitfensterBytes {
    quint8 Tag = 0;
    quint8 Von_Stunde = 0;
    quint8 Von_Minute = 0;
    quint8 Bis_Stunde = 0;
    quint8 Bis_Minute = 0;

    std::array<quint8, 5> bytes() const { return {Tag, Von_Stunde, Von_Minute, Bis_Stunde, Bis_Minute}; }
};
