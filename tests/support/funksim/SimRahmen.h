#pragma once

#include "support/funksim/SimAdresse.h"

#include <QByteArray>
#include <QString>

// One frame the PC sent, as the simulated station took it off the wire (unstuffed), decoded.
//
// Long-header frames (to locks, units and the station's own long commands): positions 3..6 the
// target address, 7 the header mark (17, or 195 for part 2 of a key transfer), 8 the address mode,
// 9..13 the fixed bytes 0x33 0x88 1 0 0, payload from 14 to LEN.
// Short station frames (107 channel select, 108 station query, 109 station rename, 111 with LEN
// 14 channel select for unit work): the command's own bytes from position 3 to LEN. Command 111
// with any other LEN is a part of a guest card, with the long header.
struct SimRahmen {
    // Takes positions 0..LEN+1 of a frame whose stuffing is already removed and checks them:
    // checksum, LEN, the fixed header bytes, a known command code. `fehler` tells what is wrong.
    static SimRahmen ausRoh(const QByteArray& roh);
    // A frame the station could not take at all (broken stuffing, LEN below 2).
    static SimRahmen kaputt(const QByteArray& roh, const QString& fehler);

    // True for the frames the station takes in the short form.
    static bool kurzerBefehl(int code, int len);

    QByteArray roh;     // positions 0..LEN+1 (the checksum last)
    int len = 0;
    int code = -1;
    bool kurz = false;
    SimAdresse ziel{};  // long: 3..6; 107: 4..7; 111: 5..8; otherwise 0.0.0.0
    quint8 kennung = 0;     // long: position 7
    quint8 adressmodus = 0; // long: position 8
    QByteArray nutzdaten;   // long: 14..LEN; short: 3..LEN
    int kanal = 0;          // the station's radio channel after it took the frame
    QString fehler;         // empty for a good frame; a frame with a fault gets no answer
    // Why the addressed unit did not take this good frame (not logged in, a channel or a clock
    // that is not its own); empty when it took it or no unit heard it. The station then reports
    // that nobody answered.
    QString abgewiesen;

    bool gut() const { return fehler.isEmpty(); }
    // The byte at frame position `pos` (0 outside the frame).
    quint8 at(int pos) const { return pos >= 0 && pos < roh.size() ? quint8(roh[pos]) : 0; }
    // Positions von..von+n-1 of the frame.
    QByteArray teil(int von, int n) const { return roh.mid(von, n); }
    // "4 -> 01.02.03.04 [12 34 56 EE 01 AA 55]", with the fault or refusal, for test messages.
    QString text() const;
};
