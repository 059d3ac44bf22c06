#pragma once

#include "programming/Datensatz.h"

#include <QString>
#include <QtGlobal>

// The job state of the lock-programming windows: what the transfer list sets up when a lock's job
// is started and what the admin-code window reads when it starts it. The radio job's own state
// (target, channel, modes, counters) is Funkauftrag, the data set Programmierdaten; this is what
// lies between the windows. Start values as at program start; the application owns one.
struct Programmierzustand {
    // How the admin-code window starts its job, by who opened it:
    enum class Startweg {
        Schloss,      // one lock of the transfer list, programmed or read (a direct transfer)
        Seriennummer, // a serial number learned by radio (the lock table, the attached-unit window)
        Stapel,       // the marked locks handed to the batch ("Prog.", "SaveHistory")
    };
    Startweg Weg = Startweg::Schloss;
    // 1: the batch of marked locks starts at a time picked in the start-time window.
    quint8 Prg_Spaetstart = 0;

    // 3 when the transfer list opened the admin-code window, 0 when the lock table did: which
    // stations it offers, and whether its data-start box and history-from date can be used.
    quint8 F11_Modus = 0;

    // The lock of the job: its row in the transfer list (UnitNr), its serial as eight hexadecimal
    // digits (Hex_SN: kept for the record; the data set takes the serial from the address itself),
    // the row whose information is read (Akt_Zeile), and the serial of the station that serves it
    // (Schloss_StationSN, preselected in the admin-code window's station list).
    quint16 UnitNr = 0;
    QString Hex_SN;
    quint16 Akt_Zeile = 0;
    QString Schloss_StationSN;

    // From the lock's data set: the scale of the transfer's progress (Fortschritt_Max: 20, 4000 once
    // the user file was read, 4000 for a read job, 400 for a code change; kept for the record, as
    // the transfer window sets its bar to 0..1500 whenever it is made ready for a job, before the
    // login and again after the channel change, so no other scale would ever show), whether a user
    // carries a radio key (two passes on some locks), whether a user has fingerprint access (the
    // data start then goes out with 0 whatever the box says), and the transfer window's check list
    // and lines.
    int Fortschritt_Max = 0;
    quint8 EKey_Vorhanden = 0;
    bool Fingerabdruck = false;
    Datensatz::Anzeige Fenster;
};
