#pragma once

#include "support/funksim/SimAdresse.h"

#include <QByteArray>
#include <QList>

// A guest card as the simulated card station took it: its parts (command 111 with the long
// header) as they came off the wire, unstuffed.
struct SimKarte {
    QList<QByteArray> teile; // part 1 first; positions 0..LEN+1, the checksum last
    int n = 0;               // the slots on the card (part 1, position 16)
    int erwartet = 0;        // the part the station asked for and waits for (2 or 3), 0 none
    bool geschrieben = false; // all its parts came and the station reported it written (209)

    // The number of parts a card of n slots is sent in.
    static int teileFuer(int n) { return n <= 5 ? 1 : n <= 16 ? 2 : 3; }
    // Slot s (0 to n - 1) from the part that carries it.
    SimAdresse slot(int s) const
    {
        const int teil = s < 5 ? 0 : s < 16 ? 1 : 2;
        const int ab = teil == 0 ? 40 + 4 * s : 16 + 4 * (s - (teil == 1 ? 5 : 16));
        SimAdresse a{};
        for (int i = 0; i < 4 && teil < teile.size(); ++i)
            a[i] = quint8(teile[teil].at(ab + i));
        return a;
    }
};
