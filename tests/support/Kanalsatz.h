#pragma once

#include <QByteArray>

// A record of the channel file: its five fields of three characters, each given without its
// padding blanks (lock channel, E-Key channel, system channel, lock flag, E-Key flag).
inline QByteArray kanalsatz(const char* schloss, const char* ekold, const char* system, const char* diff,
                            const char* ekey)
{
    QByteArray s;
    for (const char* f : {schloss, ekold, system, diff, ekey})
        s += QByteArray(f).leftJustified(3, ' ');
    return s;
}
