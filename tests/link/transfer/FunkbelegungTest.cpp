// One radio job at a time: a door transfer holds the radio from its start to its end, however it
// ends; meanwhile another transfer, a unit scan, a station scan and the adapter poll's scan do not
// start, and the job that runs goes on untouched.
#include "Transferumgebung.h"

#include "link/port/Funkbelegung.h"
#include "link/stations/Stationen.h"
#include "link/stations/Stationszustand.h"

using Auftrag = Funkbelegung::Auftrag;

TEST(Funkbelegung, ATransferHoldsTheRadioUntilItEndsHoweverItEnds)
{
    struct Fall {
        const char* name;
        std::function<void(Transferumgebung&)> skript;
        QStringList meldungen; // what the end tells the operator
    };
    const Fall faelle[] = {
        {"programmed", [](Transferumgebung&) {}, {}},
        {"login refused", [](Transferumgebung& t) { t.sim.finden(Direktschloss.adresse)->anmeldung = 2; }, {"T71", "T66"}},
        {"lock silent", [](Transferumgebung& t) { t.sim.finden(Direktschloss.adresse)->antwortet = false; }, {"T67"}},
        {"adapter pulled out", [](Transferumgebung& t) { t.sim.eingreifen({SimEingriff::Art::Schweigen, 39}); }, {"T290"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Transferumgebung t;
        t.schloss(Direktschloss);
        t.d.Timer_Modus = TimerModus::Timer_ERROR;
        t.d.EMI_Wert = 255;
        f.skript(t);
        Funkbelegung& b = t.funk.belegung();
        int freigegeben = 0;
        QObject::connect(&b, &Funkbelegung::freigegeben, [&] { ++freigegeben; });

        ASSERT_EQ(t.transfer.Transfer_Starten(), Rahmenergebnis::Gesendet);
        EXPECT_EQ(b.inhaber(), Auftrag::Tuertransfer);

        // Another transfer is refused with the reason and changes nothing of the running one.
        const Puffer tx = t.z.TxBuf;
        t.a.Sende_Kanal = 9;
        EXPECT_EQ(t.transfer.Transfer_Starten(), Rahmenergebnis::FunkBelegt);
        EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T273"});
        EXPECT_TRUE(t.a.Transfer_Laeuft);
        EXPECT_EQ(t.z.TxBuf, tx);
        t.a.Sende_Kanal = 1;
        // So are the unit scans and the station scan; the poll leaves its tick out.
        EXPECT_FALSE(t.suche.Seriennummer_Lesen_Starten());
        EXPECT_FALSE(t.suche.Tastaturen_Suchen(1));
        EXPECT_EQ(t.u.dialogs.texts(), (QStringList{"T273", "T273", "T273"}));
        Stationszustand st;
        Stationen stationen(st, t.ports, t.u.k->einstellungen, t.z, t.sender, t.port);
        stationen.setBelegung(&b);
        EXPECT_EQ(stationen.Stationen_Suchen(), Stationen::Suche::Belegt);
        t.u.dialogs.shown.clear();
        t.sim.protokollLeeren();

        if (QString(f.name) == "adapter pulled out") {
            warten([&] { return t.sim.befehle().contains(39); });
            t.port.unplug();
        }
        t.abwarten();
        EXPECT_EQ(t.u.dialogs.texts(), f.meldungen);
        EXPECT_TRUE(b.frei());
        EXPECT_EQ(freigegeben, 1);
        EXPECT_FALSE(t.sim.befehle().contains(4)) << "no second login went out";
    }
}

// A batch holds the radio across its rows: the transfers of its rows run under it, every other
// job waits until the batch gives it back.
TEST(Funkbelegung, ABatchHoldsTheRadioAcrossItsRows)
{
    Transferumgebung t;
    t.schloss(Direktschloss);
    t.d.Timer_Modus = TimerModus::Timer_ERROR;
    t.d.EMI_Wert = 255;
    Funkbelegung& b = t.funk.belegung();
    ASSERT_TRUE(b.belegen(Auftrag::Stapel));
    t.f91.offen = true;
    t.a.Prg_Zeile = 1;
    t.a.Prg_Zeilen = 2;

    ASSERT_EQ(t.transfer.Transfer_Starten(), Rahmenergebnis::Gesendet);
    warten([&] { return t.f91.schritte > 0; });
    EXPECT_EQ(t.f91.schritte, 1);
    EXPECT_EQ(b.inhaber(), Auftrag::Stapel); // the row is done, the batch goes on
    EXPECT_FALSE(b.belegen(Auftrag::Einheitensuche));
    ASSERT_EQ(t.transfer.Transfer_Starten(), Rahmenergebnis::Gesendet);
    t.abwarten();
    EXPECT_EQ(b.inhaber(), Auftrag::Stapel);
    EXPECT_TRUE(t.u.dialogs.shown.isEmpty());

    b.freigeben(Auftrag::Tuertransfer); // not the holder: nothing changes
    EXPECT_EQ(b.inhaber(), Auftrag::Stapel);
    b.freigeben(Auftrag::Stapel);
    EXPECT_TRUE(b.belegen(Auftrag::Einheitensuche));
}

// The adapter poll leaves its scan out while a radio job holds the radio, and scans again at the
// first tick after.
TEST(Funkbelegung, ThePollWaitsForTheRadio)
{
    Transferumgebung t;
    int suchen = 0;
    t.timers.setStationenSuchen([&] { ++suchen; });
    t.lampe.einrichten(true);
    Funkbelegung& b = t.funk.belegung();
    ASSERT_TRUE(b.belegen(Auftrag::Tuertransfer));
    t.timers.Poll_Starten(200);
    t.timers.Timer2_Timer();
    EXPECT_EQ(suchen, 0);
    EXPECT_TRUE(t.timers.pollLaeuft());
    b.freigeben(Auftrag::Tuertransfer);
    t.timers.Timer2_Timer();
    EXPECT_EQ(suchen, 1);
}
