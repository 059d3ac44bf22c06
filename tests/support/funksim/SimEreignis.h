#pragma once

#include <QByteArray>
#include <QDateTime>

// One event record of a lock's history, 22 bytes as the lock answers command 23 (positions 14..35
// of its answer): day, month, year 0..99, hour, minute, 16 name bytes (OEM code page, padded
// with blanks), event byte (bits 0..3 the medium code, bits 4..7 the extra code: 1..5 the
// battery level).
struct SimEreignis {
    QDateTime wann;
    QByteArray name;
    quint8 ereignis = 0;

    QByteArray satz() const
    {
        QByteArray s;
        const QDate d = wann.date();
        const QTime t = wann.time();
        s.append(char(d.day())).append(char(d.month())).append(char(d.year() % 100));
        s.append(char(t.hour())).append(char(t.minute()));
        s.append(name.left(16).leftJustified(16, ' '));
        s.append(char(ereignis));
        return s;
    }
};
