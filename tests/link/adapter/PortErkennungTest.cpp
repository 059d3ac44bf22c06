/*
 * Drives the detection of the adapter's port over a fake register, a fake serial link, the lamp
 * and the main timers. USB_Ports_Suchen is checked for the candidate list it fills and the number
 * it returns. USB_Port_Einrichten is checked for the lamp, the poll, the stored port number and
 * name, whether the port is open, and the calls to the save callback. Every case builds a fresh
 * fixture, so nothing carries over from one case to the next.
 */
#include "common/Einstellungen.h"
#include "link/adapter/AdapterLampe.h"
#include "link/adapter/MainTimers.h"
#include "link/adapter/PortErkennung.h"
#include "link/port/PortZustand.h"
#include "link/frames/Rahmensender.h"
#include "support/FakePortRegister.h"
#include "support/FakeSerialLink.h"

#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so z and port come before the sender, the sender before
// the timers, and erkennung last, since it holds references to all of them.
struct Erkennung {
    explicit Erkennung(bool automatisch = true, int portNr = 1)
    {
        e.setAutoPortFlag(automatisch ? "SET" : "RESET");
        e.setPort(portNr);
    }
    // Copies only the first PortKandidaten_Anzahl entries, so stale values past the count never
    // reach a comparison.
    QList<int> kandidaten() const
    {
        QList<int> l;
        for (int i = 0; i < ports.PortKandidaten_Anzahl; ++i)
            l.append(ports.PortKandidaten[size_t(i)]);
        return l;
    }

    Einstellungen e;
    PortZustand ports;
    FakePortRegister reg;
    FakeSerialLink port;
    AdapterLampe lampe;
    Rahmenzustand z;
    Rahmensender sender{z, port};
    MainTimers timers{port, e, lampe, sender};
    int gespeichert = 0;
    // The save callback counts its calls and reports success; SetUp compares that count with the
    // number of saves it expects.
    PortErkennung erkennung{reg, ports, e, port, lampe, timers, [this] { ++gespeichert; return true; }};
};

} // namespace

TEST(PortErkennung, Search)
{
    struct Fall {
        const char* name;
        std::function<void(FakePortRegister&)> register_;
        QList<int> kandidaten;
        int ergebnis;
    };
    // The results below are 255 where no plugged-in adapter is found, 238 where the last adapter
    // found has no usable port number, and that number otherwise.
    const Fall faelle[] = {
        {"no adapter ever registered", [](FakePortRegister& r) { r.fremdesGeraet("USB\\VID_0403&PID_6001\\A1"); }, {}, 255},
        {"registered but unplugged", [](FakePortRegister& r) { r.adapter("5&1a&0&1", "COM3", false); }, {}, 255},
        {"one adapter", [](FakePortRegister& r) { r.adapter("5&1a&0&1", "COM3"); }, {3}, 3},
        {"two adapters, in the enumerator's order; the last one found is the port",
         [](FakePortRegister& r) {
             // COM7's adapter is registered unplugged; the later device entry ending in its
             // instance id makes it found after COM3, so it is the last one found and gives 7.
             r.adapter("5&1a&0&2", "COM7", false);
             r.adapter("5&1a&0&1", "COM3");
             r.fremdesGeraet("USB\\VID_067B&PID_2303\\5&1a&0&2");
         },
         {3, 7}, 7},
        {"an adapter on COM17 stays a candidate but is no port", [](FakePortRegister& r) { r.adapter("X1", "COM17"); }, {17}, 238},
        {"a missing PortName reads COM0", [](FakePortRegister& r) { r.adapter("X1", ""); }, {0}, 238},
        {"a port name without a number is no candidate", [](FakePortRegister& r) { r.adapter("X1", "COMX"); }, {}, 238},
        {"the last match decides", [](FakePortRegister& r) { r.adapter("X1", "COM300"); r.adapter("X2", "COM2"); }, {2}, 2},
        {"upper and lower case differ", [](FakePortRegister& r) {
             // The subkey is lower case and the device value upper case, so no match is made.
             r.unterschluessel[PortErkennung::AdapterSchluessel] = {"abc"};
             r.werte[{PortErkennung::SerenumSchluessel, "0"}] = "USB\\ABC";
         }, {}, 255},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Erkennung u;
        f.register_(u.reg);
        EXPECT_EQ(u.erkennung.USB_Ports_Suchen(), f.ergebnis);
        EXPECT_EQ(u.kandidaten(), f.kandidaten);
    }

    // More than 21 adapters: the first 21 are kept.
    Erkennung u;
    // Pads the ids to two digits, so I01 to I25 also sort as text in the order of i.
    for (int i = 1; i <= 25; ++i)
        u.reg.adapter(QStringLiteral("I%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("COM%1").arg(i));
    // COM25, the 25th adapter, still decides the result, though only the first 21 are kept as
    // candidates.
    EXPECT_EQ(u.erkennung.USB_Ports_Suchen(), 238); // the last one, COM25
    EXPECT_EQ(u.kandidaten().size(), 21);
    EXPECT_EQ(u.kandidaten().last(), 21);
}

TEST(PortErkennung, SetUp)
{
    struct Fall {
        const char* name;
        bool automatisch;
        bool adapterCom3;
        bool portOffen;     // the port is open (on PortNr 1) before
        bool oeffnenGeht;
        bool gelb;          // lamp afterwards
        bool pollScharf;    // poll started at 200 ms
        int portNr;         // PortNr afterwards
        bool offen;         // port open afterwards
        int gespeichert;
    };
    const Fall faelle[] = {
        {"automatic, adapter on the stored port: nothing saved, port untouched", true, false, true, true, true, true, 1, true, 0},
        {"automatic, adapter found on another port: saved, port closed and left for the poll", true, true, true, true, true, true, 3, false, 1},
        {"automatic, no adapter: the stored port is opened", true, false, false, true, true, true, 1, true, 0},
        {"automatic, no adapter, stored port cannot be opened", true, false, false, false, false, false, 1, false, 0},
        {"by hand: the stored port is opened", false, true, false, true, true, true, 1, true, 0},
        {"by hand, stored port cannot be opened", false, true, false, false, false, false, 1, false, 0},
        {"by hand, stored port open already: it is in use and counts as set up", false, false, true, true, true, true, 1, true, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Erkennung u(f.automatisch, 1);
        // Automatic cases with the port open get an adapter on COM1, the stored port, so the
        // detection finds the port that is already in use.
        if (f.adapterCom3)
            u.reg.adapter("5&1a&0&1", "COM3");
        else if (f.automatisch && f.portOffen)
            u.reg.adapter("5&1a&0&1", "COM1");
        if (f.portOffen) {
            u.port.setPortNumber(1);
            u.port.open();
        }
        // Set after the open above, so a failing open only affects the call under test.
        u.port.openFails = !f.oeffnenGeht;
        u.lampe.einrichten(true); // turns red first in every case
        QList<AdapterLampe::Farbe> farben;
        QObject::connect(&u.lampe, &AdapterLampe::geaendert, [&](AdapterLampe::Farbe c) { farben.append(c); });

        u.erkennung.USB_Port_Einrichten();

        // value(0) reads the first colour the call reported, which is red in every case.
        EXPECT_EQ(farben.value(0), AdapterLampe::Farbe::Rot);
        EXPECT_EQ(u.lampe.gelb(), f.gelb);
        EXPECT_EQ(u.timers.pollLaeuft(), f.pollScharf);
        if (f.pollScharf) {
            EXPECT_EQ(u.timers.pollIntervall(), 200);
        }
        EXPECT_EQ(u.e.PortNr, f.portNr);
        // The name follows the number: PortNr 3 gives "USB-Port3".
        EXPECT_EQ(u.e.PortName, "USB-Port" + QByteArray::number(f.portNr));
        EXPECT_EQ(u.port.portNumber(), f.portNr);
        EXPECT_EQ(u.port.isOpen(), f.offen);
        EXPECT_EQ(u.gespeichert, f.gespeichert);
    }
}

TEST(PortErkennung, ByHandTheRegisterIsNotReadAndTheCandidatesStay)
{
    Erkennung u(false);
    u.reg.adapter("5&1a&0&1", "COM3");
    u.ports.PortKandidaten = {7, 9};
    u.ports.PortKandidaten_Anzahl = 2;
    u.erkennung.USB_Port_Einrichten();
    EXPECT_EQ(u.reg.lesezugriffe, 0);
    EXPECT_EQ(u.kandidaten(), QList<int>({7, 9}));
    // A blank or unset flag is the same as "RESET".
    for (const QByteArray& flag : {QByteArray("          "), QByteArray(10, '\0')}) {
        Erkennung v;
        v.e.AutoPortFlag = flag;
        v.reg.adapter("5&1a&0&1", "COM3");
        v.erkennung.USB_Port_Einrichten();
        EXPECT_EQ(v.reg.lesezugriffe, 0);
    }
}

TEST(PortErkennung, AStoredPortThatFailsLeavesThePollAsItWas)
{
    Erkennung u(false);
    u.port.openFails = true;
    u.timers.Poll_Starten(40000);
    u.erkennung.USB_Port_Einrichten();
    EXPECT_FALSE(u.lampe.gelb());
    EXPECT_TRUE(u.timers.pollLaeuft());
    EXPECT_EQ(u.timers.pollIntervall(), 40000);
}
