// The real serial port code over a pseudo-terminal pair: the test holds the far end.
#include "common/Einstellungen.h"
#include "common/Wait.h"
#include "link/adapter/AdapterLampe.h"
#include "link/adapter/Adapteranschluss.h"
#include "link/port/PortZustand.h"
#include "link/port/QtSerialLink.h"
#include "support/Draht.h"
#include "support/FakePortRegister.h"
#include "support/Flutschreiber.h"
#include "support/PseudoTerminal.h"
#include "support/Warten.h"

#include <gtest/gtest.h>


TEST(QtSerialLinkPty, FrameOutAnswerInAndTheFarEndClosed)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());

    Einstellungen e;
    e.setAutoPortFlag("RESET");
    e.setPort(1);
    Rahmenzustand z;
    PortZustand ports;
    QtSerialLink port;
    FakePortRegister reg;
    AdapterLampe lampe;
    Adapteranschluss funk(z, ports, e, port, reg, lampe, [] { return true; });
    int verloren = 0;
    QObject::connect(&port, &SerialLink::portLost, [&] { ++verloren; });
    QList<QByteArray> antworten;
    funk.empfaenger().setTelegrammAuswerten([&](const Puffer& f) {
        antworten.append(QByteArray(reinterpret_cast<const char*>(f.data()), f[1] + 3));
    });

    // Started with the port chosen by hand: the pseudo-terminal is opened (it refuses RTS).
    funk.F2_Laden(true);
    ASSERT_TRUE(port.isOpen());
    EXPECT_TRUE(lampe.gelb());

    // The poll frame to 01.02.03.04 arrives at the far end as the wire form.
    funk.sender().Frame_Kopf_Setzen(13, 8);
    z.Zieladresse = {1, 2, 3, 4};
    ASSERT_TRUE(funk.sender().Frame_Senden());
    QByteArray empfangen;
    EXPECT_TRUE(warten([&] { empfangen += pty.lesen(); return empfangen.size() >= 16; }));
    EXPECT_EQ(empfangen.toHex(' '), "02 0d 08 01 02 00 03 04 11 00 33 88 01 00 00 1e");

    // An answer from the far end reaches the receiver.
    ASSERT_TRUE(pty.schreiben(Draht::kurzframe(Draht::bytes({8, 0x02, 0x55}))));
    EXPECT_TRUE(warten([&] { return !antworten.isEmpty(); }));
    EXPECT_EQ(antworten.value(0), Draht::bytes({0x02, 3, 8, 0x02, 0x55, 0}));

    // The far end goes away: the port is closed once, the lamp turns red, the poll is stopped.
    pty.schliessen();
    EXPECT_TRUE(warten([&] { return !lampe.gelb(); }));
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(funk.timers().pollLaeuft());
    warten([] { return false; }, 200); // no further reports
    EXPECT_EQ(verloren, 1);
    EXPECT_FALSE(funk.sender().Frame_Senden()); // the device is gone: nothing can be sent
}

// Bytes arriving faster than the receivers take them - a flood on the line from a writer of its
// own, with a receiver that now and then waits inside its handler, as the dispatcher does (the
// bytes after go on being handed on inside that wait) - are handed on, every one and in order,
// while the link holds no more than a bounded amount of them at any time: what was handed on is
// given back as it goes, and the rest waits in the device.
TEST(QtSerialLinkPty, AFloodIsHandedOnInOrderWithinBoundedMemory)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    QtSerialLink port;
    ASSERT_TRUE(port.setPortNumber(1));
    ASSERT_TRUE(port.open());

    QByteArray strom(8 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < strom.size(); ++i)
        strom[i] = char((i * 131 + i / 251) & 0xFF);

    QByteArray angekommen;
    angekommen.reserve(strom.size());
    qint64 hoechstens = 0;
    int warten = 0; // waits of the handler under way, one inside the other
    QObject::connect(&port, &SerialLink::byteReceived, [&](quint8 b) {
        angekommen.append(char(b));
        if (angekommen.size() % 1024 == 0)
            hoechstens = qMax(hoechstens, port.gehalten());
        if (angekommen.size() % 4096 == 0 && warten < 32) {
            // A handler that waits: the bytes go on arriving and being handed on meanwhile, and
            // a handler for them may wait in turn.
            ++warten;
            Wait::ticks(10, 20);
            --warten;
        }
    });
    // The far end writes as fast as the terminal takes it, whatever the program does.
    Flutschreiber schreiber(pty, strom, strom.size());
    const bool fertig = ::warten([&] { return angekommen.size() >= strom.size(); }, 120000);
    schreiber.anhalten();

    EXPECT_TRUE(fertig) << angekommen.size() << " of " << strom.size() << " bytes handed on";
    EXPECT_TRUE(angekommen == strom) << "a byte lost or out of order";
    EXPECT_LE(hoechstens, 64 * 1024) << "bytes held at the most";
}
