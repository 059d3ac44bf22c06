#pragma once

#include "link/frames/BlockCipher.h"

#include <QtGlobal>

#include <array>

// The fingerprint template in transfer to an attached unit, and the job key of the unit's program
// job that its blocks are enciphered with. Start values as at program start; the application owns
// one and resets it.
struct TemplateSendung {
    quint16 Anzahl = 0;   // templates to send (Template_Index when the template was set up)
    quint16 Nr = 0;       // index of this template in the template table
    quint16 Bloecke = 0;  // 32-byte blocks: the length / 32, rounded up
    quint8 Block = 0;     // the block in transfer, from 0
    quint16 Versatz = 0;  // position in Daten of the next byte to send
    quint8 Flag = 0;      // 1 premium fingerprint
    quint8 Benutzer_Hoch = 0;
    quint8 Benutzer_Tief = 0;
    // The template's bytes; zero after its length, so the last block is filled with zeros.
    std::array<quint8, 601> Daten{};

    // The job key, drawn fresh for each program job and sent to the unit in command 72. A secret:
    // it is never shown or stored, and it is wiped when the unit's job is over.
    BlockCipher::Key Jobschluessel{};
};
