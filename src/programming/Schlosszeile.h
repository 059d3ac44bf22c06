#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

// One lock as the transfer list and the batch list hold it: what the data-set assembly takes from
// the lock's row besides the data files.
struct Schlosszeile {
    // The options, columns 4 to 8 of the transfer list (Opt1 to Opt5 of the lock list).
    enum Option {
        Zeitprogramm = 0,         // send the time tables
        Feiertage = 1,            // send the holidays
        Benutzercodeaenderung = 2, // the lock lets users change their code (command 35)
        Zeitumstellung = 3,       // the lock changes to summer and winter time (command 37)
        Zeiteinstellung = 4,      // set the lock's clock from the PC (date and time frames)
    };
    static constexpr int Optionen = 5;

    quint16 Nr = 0;     // lock number 1 to 200: record of every per-lock file, character of Zutritt
    QString Adresse;    // column 2, the dotted address ("01 .50 .0C .06 ")
    QString Name;       // column 1, the lock's name (Schlossname)
    std::array<QString, Optionen> Option_Text{}; // columns 4 to 8: "X" or blank

    // An option is set when its text holds more than blanks.
    bool gesetzt(Option o) const;

    // TuerInfo_laden's row of lock `nr` from its lock-list record: the name without trailing
    // blanks; the address from the four serial fields as stored, each up to a NUL or a "." of its
    // own (the serial text the lock table shows), only when none of them is blank (three blanks,
    // or never written); else empty; the five options.
    static Schlosszeile ausSatz(quint16 nr, const QByteArray& satz);
};
