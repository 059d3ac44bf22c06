#pragma once

#include "support/funksim/SimAdresse.h"

#include <QByteArray>
#include <QString>

#include <array>

// One network frame the PC sent to the simulated gateway, as the gateway took it off the wire
// (unstuffed) and read it with its radio key. The gateway's own reading of the rules, written
// apart from the program's builders:
//
//   0 STX, 1 frame number, 2 0x90, 3 frame count, 4..5 length field L, 6..9 the lock's address,
//   10..25 unit slots 0..3, 26 = 1 on the wire (0 while the checksums were taken), 27 the type,
//   28..29 head mark.
//   Types 20 (user data) and 22 (fingerprints): positions 0..L; from 32 blocks of 128 data
//   bytes, each followed by its checksum (a last short block too), the final checksum at L over
//   0..L-1. The data bytes are enciphered in 16-byte units (AES-128 with the gateway's key) as
//   far as whole units reach; checksums stay in clear.
//   Type 30 (date and time): positions 0..39, L = 37, data 32..37, checksum at 38 over them; clear.
//   Type 12 (next history block): positions 0..39, L = 37, admin code 32..34, 0xEE 0xEE, checksum at
//   37 over 32..36; clear.
//   Type 10 (history start): as 12, but L = 48, positions 0..48, and 32..47 one enciphered unit
//   (32..37 followed by ten zeros).
struct SimNetzRahmen {
    // Reads the unstuffed bytes; `fehler` tells what is wrong (a frame with a fault gets no answer).
    static SimNetzRahmen lesen(const QByteArray& roh, const QByteArray& schluessel);
    // A frame the gateway could not take at all (broken stuffing, impossible length).
    static SimNetzRahmen kaputt(const QByteArray& roh, const QString& fehler);

    // The last position of a frame whose first 28 bytes are `kopf`; -1 when it cannot be one.
    static int letztePosition(const QByteArray& kopf);

    QByteArray roh;   // as on the wire, stuffing removed
    QByteArray klar;  // deciphered, byte 26 back to 0: the frame as its checksums were taken
    int nummer = 0;
    int anzahl = 0;
    int laenge = 0;   // the length field
    int typ = -1;
    SimAdresse ziel{};
    std::array<SimAdresse, 4> einheiten{};
    std::array<quint8, 2> kopfmarke{};
    // The payload's data bytes in clear: for 20 and 22 without the block checksums; for 30 the
    // six date-and-time bytes; for 10 and 12 the five bytes 32..36.
    QByteArray daten;
    int verschluesselteEinheiten = 0; // 16-byte units that went through the cipher
    QString fehler;

    bool gut() const { return fehler.isEmpty(); }
    quint8 at(int pos) const { return pos >= 0 && pos < klar.size() ? quint8(klar[pos]) : 0; }
    // "20 #1/3 L=742 [..]", with the fault, for test messages.
    QString text() const;
};
