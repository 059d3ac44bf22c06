#pragma once

#include <QtGlobal>

// What a lock's serial number tells about the lock generation, as far as its data set depends on
// it: how many users it takes, how it takes its time tables and holidays (the six-character codes
// and the EMI option: Seriennummerbereiche). All bounds are inclusive unless the name says
// otherwise.
namespace Schlossgenerationen {

// The most user entries the lock takes (MaxUserAnz); the first range that holds the serial wins.
inline quint16 MaxUserAnz(quint32 sn)
{
    if (sn >= 0x01000001u && sn <= 0x01004579u)
        return 299;
    if (sn >= 0x01005902u && sn <= 0x01500000u)
        return 47;
    if ((sn >= 0x01500001u && sn <= 0x01500424u) || (sn >= 0x0150080Du && sn <= 0x01600000u))
        return 1999;
    return 299;
}

// Takes both time tables in blocks of eight slots, and the lock time slots of its group.
inline bool TimerPB_UT(quint32 sn)
{
    return (sn >= 0x01000001u && sn <= 0x01600000u) || (sn >= 0x01C00001u && sn <= 0x02000000u);
}

// Takes timer A (person slots 1 to 5) and timer B (slots 6 to 10), one frame each.
inline bool Timer_A_B(quint32 sn)
{
    return !TimerPB_UT(sn) && sn >= 0x0B49FFFFu;
}

// Has no permanent-holiday table: the permanent holidays go into the single table with the
// current year (bounds exclusive).
inline bool OhnePermTabelle(quint32 sn)
{
    return sn > 0x0A000000u && sn < 0x0D912D64u;
}

} // namespace Schlossgenerationen
