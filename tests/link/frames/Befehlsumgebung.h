#pragma once

// What the command-frame tests share: the builders over a fake port, a data set and a job state
// of their own, and expected frames written as byte lists.

#include "common/Programmierdaten.h"
#include "link/frames/Datenbefehle.h"
#include "link/frames/Funkauftrag.h"
#include "link/frames/Pruefsumme.h"
#include "link/frames/Rahmensender.h"
#include "link/frames/Steuerbefehle.h"
#include "link/views/TransferPhasenView.h"
#include "support/Draht.h"
#include "support/FakeSerialLink.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

#include <initializer_list>

// What earlier frames left in TxBuf: a builder clears its frame's positions 0..LEN (the ones it
// does not set go out as 0); the positions beyond keep it.
constexpr int Alt = 0xC3;
// Target address of the frames (its 0x02 is stuffed on the wire).
constexpr std::array<quint8, 4> Adresse{0x01, 0x02, 0x03, 0x04};

struct PhasenView : TransferPhasenView {
    void abschlussZeigen() override { ++abschluss; }
    void historieBeginntZeigen(bool leseauftrag) override { historie.append(leseauftrag); }
    int abschluss = 0;
    QList<bool> historie;
};

struct Befehlsumgebung {
    Befehlsumgebung()
    {
        port.open();
        z.TxBuf.fill(Alt);
        z.Zieladresse = Adresse;
        u.k->einstellungen.setFunkkanalZahl(7);
        steuer.setTransferPhasenView(&view);
        steuer.setAbfrageStarten([this] { ++abfrageGestartet; });
        steuer.setAnimationStarten([this] { ++animationGestartet; });
    }

    // TxBuf(0..LEN) of the frame built last.
    QByteArray rahmen() const
    {
        const int len = z.TxBuf[1];
        return QByteArray(reinterpret_cast<const char*>(z.TxBuf.data()), len + 1);
    }

    TestUmgebung u;
    Rahmenzustand z;
    FakeSerialLink port;
    Rahmensender sender{z, port};
    Programmierdaten d;
    Funkauftrag a;
    Steuerbefehle steuer{sender, z, *u.k, d, a};
    Datenbefehle daten{steuer, sender, z, *u.k, d, a};
    PhasenView view;
    int abfrageGestartet = 0;
    int animationGestartet = 0;
};

// Bytes from values.
inline QByteArray werte(std::initializer_list<int> w)
{
    QByteArray b;
    for (int v : w)
        b.append(char(v));
    return b;
}

// A long-header frame 0..LEN: STX, LEN, code, the address, header mark, 0, 0x33, 0x88, 1, 0, 0,
// then the payload from position 14.
inline QByteArray lang(int code, const QByteArray& nutzlast, int kennung = 17)
{
    return werte({0x02, 13 + int(nutzlast.size()), code, Adresse[0], Adresse[1], Adresse[2], Adresse[3], kennung, 0,
                  0x33, 0x88, 1, 0, 0})
           + nutzlast;
}
inline QByteArray lang(int code, std::initializer_list<int> nutzlast, int kennung = 17)
{
    return lang(code, werte(nutzlast), kennung);
}

// Checks the frame built last against `erwartet` (positions 0..LEN): TxBuf holds it with its
// checksum at LEN+1 and nothing changed beyond (beyond `beschriebenBis` for a builder that writes
// past its checksum), and the port got it stuffed.
inline void pruefeRahmen(const Befehlsumgebung& e, const QByteArray& erwartet, int beschriebenBis = 0)
{
    ASSERT_FALSE(e.port.writes.isEmpty()) << "nothing sent";
    EXPECT_EQ(e.rahmen().toHex(' '), erwartet.toHex(' '));
    const int len = int(erwartet.size()) - 1;
    const quint8 summe = Frame_Pruefsumme(reinterpret_cast<const quint8*>(erwartet.constData()), len + 1);
    EXPECT_EQ(e.z.TxBuf[size_t(len + 1)], summe) << "checksum";
    for (int i = std::max(len + 2, beschriebenBis + 1); i < PufferLaenge; ++i)
        if (e.z.TxBuf[size_t(i)] != Alt) {
            ADD_FAILURE() << "position " << i << " beyond the frame was written";
            break;
        }
    EXPECT_EQ(e.port.writes.last().toHex(' '), Draht::stopfen(erwartet + char(summe), 2).toHex(' '));
}
