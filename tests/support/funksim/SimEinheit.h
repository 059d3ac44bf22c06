#pragma once

#include "support/funksim/SimAdresse.h"
#include "support/funksim/SimBenutzer.h"
#include "support/funksim/SimEreignis.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

// A lock, an attached unit or a keypad in the simulated world. The first block is the script
// (set it before the run); the second block is what the unit learned from the PC's frames.
struct SimEinheit {
    enum class Art {
        Schloss,  // a door lock
        Einheit,  // an attached unit (reader, module): like a lock, and takes the unit jobs
        Tastatur, // a keypad: like a unit, and also answers the search broadcast 75
    };

    // --- script
    Art art = Art::Schloss;
    SimAdresse adresse{};
    int kanal = 1;                  // radio channel 1..12 it listens on
    QString admincode = "123456";   // six digits
    // Login result it gives (position 14 of answer 4): 0 = rate the admin code (4 when it
    // matches, else 1); 1, 2, 3 = refuse with that result; 4 = accept whatever the code.
    int anmeldung = 0;
    bool antwortet = true;          // false: a dead unit, the station reports 105 with 100
    int abfragenOhneAntwort = 0;    // polls (command 8) left unanswered before it answers one
    quint8 pegel = 0xC4;            // signal level in its answers (position 4, signed: -60)
    quint8 typ = 1;                 // unit type in its answers (position 5)
    int batterie = 0;               // 1..5: put as extra code into the first record of a reading
    QList<SimEreignis> historie;    // newest first
    quint8 templateStatus = 0;      // answer 74, position 14

    // --- learned from the PC
    QMap<int, QByteArray> zuletzt;  // payload (14..LEN) of the last frame of each code to it
    QMap<int, SimBenutzer> benutzer; // by slot
    // The time tables (25 table A, 27 table B: 5 bytes a slot) and the holiday tables (31 single,
    // 33 permanent: 6 bytes a period) as the blocks filled them, block b at its place; a table
    // sent in one frame fills it from slot 0.
    QByteArray zeittabelleA, zeittabelleB, feiertageEinzel, feiertagePerm;
    QByteArray schlossadresse;      // commands 61 and 73: the door lock's address
    QByteArray sitzungsschluessel;  // command 72: the job key
    struct TemplateBlock {
        QByteArray nutzdaten;       // positions 14..55 as received
        QByteArray klar;            // positions 23..54 deciphered with the job key (AES-128)
        bool summeGut = false;      // inner checksum at 55 over 13..54 before encipherment
    };
    QList<TemplateBlock> templateBloecke; // command 74, in order

    // --- run state
    // The login session: Abgemeldet before an accepted login and after the end; Offen once a
    // login was accepted; Endet (an attached unit) after its end command 5, until its 3.
    enum class Sitzung { Abgemeldet, Offen, Endet };
    Sitzung sitzung = Sitzung::Abgemeldet;
    int naechsterSlot = 1;          // slot of the next answer 10; 1 again at each accepted login
    int aktuellerSlot = 0;          // slot of the last answer 10
    int historieIndex = -1;         // record the last answer 23 carried
};
