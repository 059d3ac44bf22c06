#pragma once

#include "common/RecordFile.h"

#include <QByteArray>

// A text field of a data file as the data set compares it: cut at its first NUL, without the
// blanks before and after it (only blanks: other characters count).
inline QByteArray ohneBlanks(const QByteArray& feld)
{
    const QByteArray t = Field::trimField(feld);
    qsizetype n = 0;
    while (n < t.size() && t[n] == ' ')
        ++n;
    return t.mid(n);
}
