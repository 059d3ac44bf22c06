#pragma once

#include "Programmordner.h"

#include "common/Kontext.h"
#include "common/Programmierdaten.h"
#include "link/frames/Funkauftrag.h"
#include "link/frames/Pruefsumme.h"
#include "link/frames/Rahmenzustand.h"
#include "link/network/Netzwerkzustand.h"
#include "link/transfer/Historienlesung.h"
#include "link/transfer/Historienzustand.h"

#include <QByteArray>

#include <algorithm>

// What the targets of the gateway's frames and replies share: the state a network transfer works
// on, fresh for every input, and the reading of a user-data or fingerprint frame's blocks.
namespace Fuzz {

struct Netzwerkteile {
    explicit Netzwerkteile(Kontext& k) : historie(k, a, h) {}

    Rahmenzustand z;
    Netzwerkzustand n;
    Programmierdaten d;
    Funkauftrag a;
    Historienzustand h;
    Historienlesung historie;
};

// A user-data or fingerprint frame of a gateway (positions 0..L, as built): the payload from 32
// to L - 1 in blocks of up to 128 data bytes, each followed by its checksum; the final checksum
// over 0..L - 1 (byte 26 as built, 0) at L. Returns the data bytes without the checksums.
inline QByteArray netzDaten(const QByteArray& f, int L)
{
    const auto summe = [](const QByteArray& b, int von, int anzahl) {
        return Frame_Pruefsumme(reinterpret_cast<const quint8*>(b.constData()) + von, anzahl);
    };
    pruefen(L >= 32 && L < f.size(), "a frame holds its length");
    QByteArray daten;
    int p = 32;
    while (p < L) {
        const int n = std::min(128, L - 1 - p);
        pruefen(n > 0, "a block holds data before its checksum");
        pruefen(quint8(f[p + n]) == summe(f, p, n), "a block checksum covers its data");
        daten += f.mid(p, n);
        p += n + 1;
    }
    QByteArray kopf = f.left(L);
    kopf[26] = 0;
    pruefen(quint8(f[L]) == summe(kopf, 0, L), "the final checksum covers the frame");
    return daten;
}

} // namespace Fuzz
