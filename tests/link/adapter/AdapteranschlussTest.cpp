// Device arrival and removal, and the failure of the open port, through the running link.
#include "common/Einstellungen.h"
#include "common/Wait.h"
#include "link/adapter/AdapterLampe.h"
#include "link/adapter/Adapteranschluss.h"
#include "link/frames/Portwechsel.h"
#include "link/port/PortZustand.h"
#include "support/Draht.h"
#include "support/FakePortRegister.h"
#include "support/FakeSerialLink.h"

#include <gtest/gtest.h>

namespace {

using AdapterFarbe = AdapterLampe::Farbe;

struct Strecke {
    explicit Strecke(bool automatisch)
    {
        e.setAutoPortFlag(automatisch ? "SET" : "RESET");
        e.setPort(1);
        QObject::connect(&lampe, &AdapterLampe::geaendert, [this](AdapterFarbe c) { farben.append(c); });
        funk.timers().setStationenSuchen([this] { ++suchen; });
    }

    // The adapter plugged in on COM1 (/dev/ttyUSB0) and the program started with it.
    void mitAdapterStarten()
    {
        einstecken();
        funk.F2_Laden(true);
        funk.timers().Timer2_Timer(); // the first poll opens the port
        ASSERT_TRUE(port.isOpen());
        ASSERT_TRUE(lampe.gelb());
        farben.clear();
    }
    void einstecken()
    {
        reg = FakePortRegister{};
        reg.adapter("5&1a&0&1", "COM1");
        reg.geraeteListe = {"/dev/ttyS0", "/dev/ttyUSB0"};
        port.openFails = false;
    }
    void herausziehen()
    {
        reg = FakePortRegister{};
        reg.geraeteListe = {"/dev/ttyS0"};
        port.openFails = true; // the device is gone
    }

    Einstellungen e;
    Rahmenzustand z;
    PortZustand ports;
    FakeSerialLink port;
    FakePortRegister reg;
    AdapterLampe lampe;
    QList<AdapterFarbe> farben;
    int suchen = 0; // station scans of the poll
    Adapteranschluss funk{z, ports, e, port, reg, lampe, [] { return true; }};
};

} // namespace

TEST(Portereignisse, UnplugAndPlugInWithAutomaticDetection)
{
    Strecke s(true);
    s.mitAdapterStarten();
    EXPECT_EQ(s.ports.PortKandidaten_Anzahl, 1);

    // Pulled out: the port fails, is closed, the lamp turns red and the poll stays stopped.
    s.herausziehen();
    s.port.unplug();
    EXPECT_FALSE(s.port.isOpen());
    EXPECT_FALSE(s.lampe.gelb());
    EXPECT_FALSE(s.funk.timers().pollLaeuft());
    // The watcher's report of the same removal a moment later changes nothing.
    s.funk.ueberwachung().pruefen();
    EXPECT_EQ(s.farben, QList<AdapterFarbe>({AdapterFarbe::Rot}));
    EXPECT_FALSE(s.funk.timers().pollLaeuft());

    // Plugged in again: yellow, and the poll follows 200 ms later and opens the port.
    s.einstecken();
    s.funk.ueberwachung().pruefen();
    EXPECT_TRUE(s.lampe.gelb());
    EXPECT_TRUE(s.funk.timers().pollLaeuft());
    EXPECT_EQ(s.funk.timers().pollIntervall(), 200);
    s.funk.timers().Timer2_Timer();
    EXPECT_TRUE(s.port.isOpen());
}

TEST(Portereignisse, OtherDevices)
{
    // An unrelated device plugged in while the adapter's port is open runs the detection
    // again: red, and yellow again with the poll at 200 ms.
    Strecke s(true);
    s.mitAdapterStarten();
    s.funk.timers().Timer2_Timer(); // polling at 40 s
    s.reg.fremdesGeraet("USB\\VID_0403&PID_6001\\A1");
    s.reg.geraeteListe.append("/dev/ttyUSB1");
    s.funk.ueberwachung().pruefen();
    EXPECT_EQ(s.farben, QList<AdapterFarbe>({AdapterFarbe::Rot, AdapterFarbe::Gelb}));
    EXPECT_EQ(s.funk.timers().pollIntervall(), 200);
    EXPECT_TRUE(s.port.isOpen());

    // Its removal leaves the open port, the lamp and the poll alone.
    s.funk.timers().Timer2_Timer();
    s.farben.clear();
    s.reg.geraeteListe.removeAll("/dev/ttyUSB1");
    const int geschlossen = s.port.closeCount;
    s.funk.ueberwachung().pruefen();
    EXPECT_TRUE(s.port.isOpen());
    EXPECT_EQ(s.port.closeCount, geschlossen);
    EXPECT_TRUE(s.farben.isEmpty());
    EXPECT_TRUE(s.funk.timers().pollLaeuft());
    EXPECT_EQ(s.funk.timers().pollIntervall(), 40000);

    // The removal of a candidate that is not the open port closes the port and sets it up again.
    s.reg.adapter("5&1a&0&2", "COM3");
    s.reg.geraeteListe.append("/dev/ttyUSB2");
    s.funk.ueberwachung().pruefen();
    EXPECT_EQ(s.ports.PortKandidaten_Anzahl, 2);
    s.funk.timers().Timer2_Timer();
    ASSERT_TRUE(s.port.isOpen());
    s.reg.geraeteListe.removeAll("/dev/ttyUSB0");
    s.funk.ueberwachung().pruefen();
    EXPECT_FALSE(s.port.isOpen());
}

TEST(Portereignisse, PortChosenByHand)
{
    Strecke s(false);
    s.mitAdapterStarten();

    // The chosen port fails: closed, and the lamp turns red since it cannot be opened again.
    s.port.openFails = true;
    s.port.unplug();
    EXPECT_FALSE(s.port.isOpen());
    EXPECT_FALSE(s.lampe.gelb());
    EXPECT_FALSE(s.funk.timers().pollLaeuft());
    EXPECT_EQ(s.reg.lesezugriffe, 0);

    // A device arrives while the lamp is red: the chosen port is tried again.
    s.port.openFails = false;
    s.funk.Geraet_Angekommen("/dev/ttyUSB0");
    EXPECT_TRUE(s.port.isOpen());
    EXPECT_TRUE(s.lampe.gelb());
    EXPECT_EQ(s.funk.timers().pollIntervall(), 200);

    // With the lamp yellow an arrival does nothing.
    s.farben.clear();
    s.funk.Geraet_Angekommen("/dev/ttyUSB5");
    EXPECT_TRUE(s.farben.isEmpty());

    // A failure of the port while the device is still there: opened again at once.
    s.port.unplug();
    EXPECT_TRUE(s.port.isOpen());
    EXPECT_TRUE(s.lampe.gelb());
}

// The lamp shows the port as it is whenever it is opened or fails, whoever opens it. Lost (the
// simulator on the pseudo-terminal ended), it turns red; a radio job that opens the port again
// on demand turns it yellow (a pseudo-terminal coming back announces no device), and the poll
// works again at its next start. An opening that fails turns it red, and the poll tries again.
TEST(Portereignisse, TheLampFollowsEveryOpeningOfThePort)
{
    struct Fall {
        const char* name;
        std::function<bool(Strecke&)> oeffnen;
    };
    const Fall faelle[] = {
        {"a frame sent",
         [](Strecke& s) {
             s.funk.sender().Frame_Kopf_Setzen(13, 8);
             return s.funk.sender().Frame_Senden();
         }},
        {"the port moved to a station", [](Strecke& s) { return Portwechsel::wechseln(s.port, s.z, 3); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Strecke s(false);
        s.mitAdapterStarten();
        s.port.openFails = true;
        s.port.unplug();
        ASSERT_FALSE(s.lampe.gelb());
        ASSERT_FALSE(s.funk.timers().pollLaeuft());
        s.suchen = 0;

        // The port works again and a radio job opens it.
        s.port.openFails = false;
        s.farben.clear();
        ASSERT_TRUE(f.oeffnen(s));
        EXPECT_EQ(s.farben, QList<AdapterFarbe>({AdapterFarbe::Gelb}));
        // The poll, started again when a window is left, scans at its tick.
        s.funk.timers().Poll_Starten();
        s.funk.timers().Timer2_Timer();
        EXPECT_EQ(s.suchen, 1);
        EXPECT_TRUE(s.funk.timers().pollLaeuft());

        // Moved to another station and back: closing on purpose is no failure.
        ASSERT_TRUE(Portwechsel::wechseln(s.port, s.z, 1));
        EXPECT_EQ(s.farben, QList<AdapterFarbe>({AdapterFarbe::Gelb}));

        // An opening that fails: red; the poll goes on and its tick opens the port again.
        s.port.close();
        s.port.openFails = true;
        EXPECT_FALSE(f.oeffnen(s));
        EXPECT_FALSE(s.lampe.gelb());
        s.funk.timers().Timer2_Timer();
        EXPECT_FALSE(s.lampe.gelb());
        EXPECT_EQ(s.suchen, 1);
        EXPECT_TRUE(s.funk.timers().pollLaeuft());
        s.port.openFails = false;
        s.funk.timers().Timer2_Timer();
        EXPECT_TRUE(s.lampe.gelb());
        EXPECT_EQ(s.suchen, 2);
    }
}

TEST(Portereignisse, ReceivedBytesReachTheReceivers)
{
    Strecke s(false);
    s.mitAdapterStarten();
    QList<int> codes;
    s.funk.empfaenger().setTelegrammAuswerten([&](const Puffer& f) { codes.append(f[2]); });
    s.port.receive(Draht::kurzframe(Draht::bytes({8, 1})) + Draht::kurzframe(Draht::bytes({9, 2})));
    Wait::until([&] { return codes.size() == 2; }, 10);
    EXPECT_EQ(codes, QList<int>({8, 9}));
}
