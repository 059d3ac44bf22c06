#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

struct Sprachtexte;

// The start time of a deferred batch and its countdown, without widgets: the date, hour and minute
// picked in the start-time window F92 (kept in memory only), its summary line, and the three lines
// the batch window shows while it counts down. The countdown counts minute boundaries, not elapsed
// seconds: a start at 13:30 seen at 12:00:40 is 90 minutes away, seen at 12:01:05 89.
struct Spaetstart {
    QDate Start_Datum;
    int Start_Stunde = 0; // 0 to 23
    int Start_Minute = 0; // 0 to 59

    // F92_FormLaden: the present date, hour and minute.
    void voreinstellen(const QDateTime& jetzt);
    QDateTime start() const;

    // F92.Label4: "dd.mm.yyyy / hh:mm".
    QString zusammenfassung() const;

    // Minute boundaries from `jetzt` to the start; 0 or below: the start is due.
    qint64 restMinuten(const QDateTime& jetzt) const;

    // The countdown lines: text 270 and the start, text 271 and now, text 272 and the time left
    // "[ hh : mm ]  hh:mm".
    struct Zeilen {
        QString start, jetzt, rest;
    };
    Zeilen zeilen(const QDateTime& jetzt, const Sprachtexte& texte) const;
};
