#pragma once

#include <QByteArray>

// A number held as text in a data file, read by its leading decimal digits: "007" gives 7, "12a"
// 12, a blank or a letter first gives 0. Very long runs stop growing at 999999999.
inline int Textzahl(const QByteArray& text)
{
    int wert = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        if (wert < 99999999)
            wert = wert * 10 + (c - '0');
        else
            wert = 999999999;
    }
    return wert;
}
