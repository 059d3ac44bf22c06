#pragma once

#include "support/funksim/SimAdresse.h"
#include "support/funksim/SimKarte.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <optional>

// The simulated radio station behind the port: its identity for the station query 108 and the
// rename 109, its radio channel, and what is held to its reader when the PC asks for a key.
struct SimStation {
    int kanal = 1;                                  // channel it sends on
    std::array<quint8, 5> seriell{1, 2, 30, 4, 255};
    QByteArray name = QByteArrayLiteral("VODAREVOVIV");  // up to 20 bytes; zero-padded in answers
    // The station's radio key, 16 bytes. Answer 108 carries it scrambled (positions 30..45,
    // SimCodec::schluesselVerwuerfeln); without it (mitSchluessel false) answer 108 has LEN 30
    // instead of 46.
    QByteArray schluessel = QByteArray(16, '\x11');
    bool mitSchluessel = true;
    // A station that refuses a new name keeps its name and echoes it in answer 109.
    bool umbenennbar = true;

    // A radio key held to the station: answer 129 to the next command 103.
    struct EKey {
        std::array<quint8, 4> id{};
        std::array<quint8, 16> daten{};
    };
    std::optional<EKey> ekey;

    // A transponder card on the reader: answer 163 to the next command 163.
    struct Transponder {
        quint8 art = 1;                  // position 3 (128 and above: a card the operator must release)
        std::array<quint8, 10> id{};     // positions 4..13
        std::array<quint8, 16> daten{};  // positions 14..29
    };
    std::optional<Transponder> transponder;

    // A finger on the scanner: the next command 161 is answered with the state reports, then
    // the template in answers 162 (up to `stueck` bytes each), then state 10.
    struct Finger {
        QList<quint8> schritte{13, 14, 38, 39};
        QByteArray vorlage;              // the template bytes (its first two bytes: the length)
        int stueck = 64;
    };
    std::optional<Finger> finger;

    // The card writer. It takes a guest card in parts (111 with the long header), asks for part 2
    // and part 3 (answer 111 with status 1, 2) and ends each card with `kartenStatus` (209: the
    // card is written; 210, 211, 212 and others: it is not). With `kartenAntwort` false it takes
    // the parts and answers nothing, as with no card on its reader. Every card it took, in order.
    quint8 kartenStatus = 209;
    bool kartenAntwort = true;
    QList<SimKarte> karten;
};
