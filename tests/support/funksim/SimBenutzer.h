#pragma once

#include <QByteArray>

// A user as a simulated lock holds it, put together from the user frames of a programming run.
// Each field keeps the bytes as the PC sent them.
struct SimBenutzer {
    int slot = 0;
    QByteArray name;          // command 11 (16 bytes), or command 64 for a fingerprint user
    QByteArray name2;         // command 13 (16 bytes)
    QByteArray pin;           // command 14, positions 16..20
    int zeitprogramm = -1;    // command 14, position 21
    int zugang = -1;          // command 14, position 22 (access level); command 64, position 60
    int schluesselart = -1;   // command 14, position 23
    QByteArray ekeyId;        // command 14, positions 24..27 (key kind 1)
    QByteArray ekeyDaten;     // command 14, positions 28..43 (key kind 1)
    QByteArray zeitmaske;     // command 55, positions 16..18 (highest byte first)
    int fpNr = -1;            // command 64, positions 14..15
    QByteArray fsDaten;       // command 64, positions 32..59
    QByteArray schluessel1;   // payload (14..) of command 67 part 1
    QByteArray schluessel2;   // payload (14..) of command 67 part 2
};
