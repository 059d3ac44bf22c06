// The station scan, the station table, the lookup by serial and the rename by radio, against
// simulated stations behind several COM numbers of the in-process port.
#include "common/Einstellungen.h"
#include "common/Wait.h"
#include "link/port/PortZustand.h"
#include "link/frames/Rahmenempfaenger.h"
#include "link/frames/Rahmensender.h"
#include "link/stations/Stationen.h"
#include "link/stations/Stationszustand.h"
#include "support/Draht.h"
#include "support/FakeSerialLink.h"
#include "support/SimAnschluss.h"
#include "support/funksim/Funksimulator.h"
#include "support/funksim/SimCodec.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <list>

namespace {

using Draht::bytes;

// What earlier frames left in TxBuf.
constexpr quint8 Alt = 0xC3;

QByteArray nullen(int n) { return QByteArray(n, '\0'); }
QByteArray blanks(int n) { return QByteArray(n, ' '); }
QByteArray schluessel(const StationRec& r) { return QByteArray(reinterpret_cast<const char*>(r.Key.data()), 16); }

// The program's frame layer and station scan over one port, with stations behind COM numbers.
struct Funk {
    Funk()
    {
        Wait::setTimeScale(0.01);
        z.TxBuf.fill(Alt);
        e.setAutoPortFlag("SET");
        e.setPort(1);
        QObject::connect(&port, &SerialLink::byteReceived, &port, [this](quint8 b) { empfaenger.Byte_Empfangen(b); });
        empfaenger.setTelegrammAuswerten([this](const Puffer& f) { stationen.Stationsantwort(f); });
    }
    ~Funk() { Wait::setTimeScale(1.0); }

    // A station behind COM `com`, listed as an adapter candidate.
    Funksimulator& station(int com, const QByteArray& name, std::array<quint8, 5> seriell = {1, 2, 30, 4, 255})
    {
        Funksimulator& sim = sims.emplace_back();
        sim.station().name = name;
        sim.station().seriell = seriell;
        anschliessen(sim, port, com);
        kandidat(com);
        return sim;
    }
    void kandidat(int com) { ports.PortKandidaten[ports.PortKandidaten_Anzahl++] = quint8(com); }
    const StationRec& zeile(int i) const { return st.StationTab[size_t(i)]; }

    Einstellungen e;
    Rahmenzustand z;
    PortZustand ports;
    Stationszustand st;
    FakeSerialLink port;
    Rahmensender sender{z, port};
    Rahmenempfaenger empfaenger{z};
    Stationen stationen{st, ports, e, z, sender, port};
    std::list<Funksimulator> sims;
};

// The query as it must go out: STX, LEN 14, 108, AA BB CC DD EE, positions 8..14 zero (not what
// earlier frames left there), the checksum at 15 over 0..14, stuffed from position 2.
QByteArray abfrage()
{
    QByteArray f = bytes({0x02, 14, 108, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE}) + QByteArray(7, '\0');
    f.append(char(SimCodec::pruefsumme(f, 0, 14)));
    return Draht::stopfen(f, 2);
}

} // namespace

TEST(Stationssuche, EveryCandidateIsAskedAndTheTableFilledInTheOrderOfTheAnswers)
{
    Funk f;
    Funksimulator& erste = f.station(2, "VODAREVOVIV");
    erste.station().schluessel = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    f.station(5, "VODAREVOVIV", {9, 8, 7, 6, 5});
    f.station(9, "Halle Nord", {200, 201, 202, 203, 204});
    f.st.StationTab[19].Name = "neunzehn            ";
    bool sanduhr = false;
    QList<bool> sanduhrWechsel;
    f.stationen.setSanduhr([&](bool an) {
        sanduhr = an;
        sanduhrWechsel << an;
    });

    f.stationen.Stationen_Suchen();

    EXPECT_EQ(sanduhrWechsel, (QList<bool>{true, false}));
    ASSERT_EQ(f.port.writes.size(), 3);
    for (const QByteArray& w : f.port.writes)
        EXPECT_EQ(w.toHex(' '), abfrage().toHex(' '));
    for (const Funksimulator& s : f.sims)
        EXPECT_TRUE(s.fehlerhafte().isEmpty());

    // Row 0: the first programming station, with its key restored from the scrambled answer.
    EXPECT_EQ(f.zeile(0).Serial, "1/2/30/4/255/   ");
    EXPECT_EQ(f.zeile(0).Name, "VODAREVOVIV" + nullen(9));
    EXPECT_EQ(f.zeile(0).Port, "2 ");
    EXPECT_EQ(f.zeile(0).Reserve, blanks(10));
    EXPECT_EQ(schluessel(f.zeile(0)).toHex(), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(f.zeile(0).Key[16], 0);
    // Row 1: a second station under the default name is dropped; its row keeps the port.
    EXPECT_EQ(f.zeile(1).Serial, blanks(16));
    EXPECT_EQ(f.zeile(1).Name, blanks(20));
    EXPECT_EQ(f.zeile(1).Port, "5 ");
    // Row 2: a station under a name of its own; the fifth serial number does not fit.
    EXPECT_EQ(f.zeile(2).Serial, "200/201/202/203/");
    EXPECT_EQ(f.zeile(2).Name, "Halle Nord" + nullen(10));
    EXPECT_EQ(f.zeile(2).Port, "9 ");
    for (int i = 3; i <= 18; ++i)
        EXPECT_EQ(f.zeile(i).Serial + f.zeile(i).Name + f.zeile(i).Port, blanks(38)) << i;
    EXPECT_EQ(f.zeile(19).Name, "neunzehn            "); // rows 19 and 20 are not blanked
    EXPECT_EQ(f.zeile(20).Serial, nullen(16));

    EXPECT_EQ(f.st.Stationen_Anzahl, 2);
    EXPECT_EQ(f.st.AktivPort, 2);
    EXPECT_EQ(f.st.ProgPort, 2);
    EXPECT_TRUE(f.port.isOpen());
    EXPECT_EQ(f.port.portNumber(), 9);

    // The dropped repeat does not shorten the candidate list: the next scan asks all three
    // again, and the station behind the last port stays in the table.
    EXPECT_EQ(f.ports.PortKandidaten_Anzahl, 3);
    f.port.writes.clear();
    f.stationen.Stationen_Suchen();
    EXPECT_EQ(f.port.writes.size(), 3);
    EXPECT_EQ(f.zeile(2).Serial, "200/201/202/203/");
    EXPECT_EQ(f.st.Stationen_Anzahl, 2);
}

TEST(Stationssuche, TheNamesChooseTheDeskAndTheProgrammingPort)
{
    struct Fall {
        const char* name;
        QList<QByteArray> namen; // behind COM 1, 2, 3
        int aktiv, prog, anzahl;
        QList<int> geleert;      // rows dropped as repeats
    };
    const Fall faelle[] = {
        {"desk first, then two programming stations", {"REVEZIRIVO1", "VODAREVOVIV", "VODAREVOVIV"}, 1, 3, 2, {}},
        {"programming station, then the desk", {"VODAREVOVIV", "REVEZIRIVO1"}, 2, 1, 1, {}},
        {"two desk stations", {"REVEZIRIVO1 Theke", "REVEZIRIVO1"}, 1, 0, 0, {1}},
        {"a leading blank is dropped from the name", {" VODAREVOVIV"}, 1, 1, 1, {}},
        {"names of their own", {"Lager", "Halle"}, 255, 0, 2, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Funk f;
        for (int i = 0; i < fall.namen.size(); ++i)
            f.station(i + 1, fall.namen[i], {quint8(10 + i), 0, 0, 0, 1});
        f.stationen.Stationen_Suchen();
        EXPECT_EQ(f.st.AktivPort, fall.aktiv);
        EXPECT_EQ(f.st.ProgPort, fall.prog);
        EXPECT_EQ(f.st.Stationen_Anzahl, fall.anzahl);
        for (int i = 0; i < fall.namen.size(); ++i) {
            EXPECT_EQ(f.zeile(i).Port, QByteArray::number(i + 1) + " ");
            EXPECT_EQ(f.zeile(i).Serial.trimmed().isEmpty(), fall.geleert.contains(i)) << i;
        }
    }
}

TEST(Stationssuche, SilentRefusedAndStrangePortsGiveNoRow)
{
    Funk f;
    Funksimulator& stumm = f.station(3, "VODAREVOVIV", {7, 7, 7, 7, 7});
    stumm.eingreifen({SimEingriff::Art::Schweigen, 108, 0, SimEingriff::Immer});
    f.kandidat(17); // a candidate the port cannot select
    Funksimulator& echo = f.station(6, "VODAREVOVIV", {6, 6, 6, 6, 6});
    echo.eingreifen({SimEingriff::Art::Schweigen, 108, 0, SimEingriff::Immer});
    // Answer 109 instead of 108: it ends the wait, but is no station's identity.
    QObject::connect(&echo, &Funksimulator::empfangen, &echo, [&echo](const SimRahmen& r) {
        if (r.code == 108)
            echo.senden(bytes({109, 6, 6, 6, 6, 6}) + QByteArray(22, '\0'));
    });
    Funksimulator& ohneSchluessel = f.station(4, "VODAREVOVIV", {4, 4, 4, 4, 4});
    ohneSchluessel.station().mitSchluessel = false;
    f.st.StationTab[0].Key.fill(0x77);

    QElapsedTimer uhr;
    uhr.start();
    f.stationen.Stationen_Suchen();

    // The silent station was asked four times, 1.4 s (scaled) each; the echo once.
    EXPECT_EQ(stumm.befehle(), (QList<int>{108, 108, 108, 108}));
    EXPECT_GE(uhr.elapsed(), 4 * 14);
    EXPECT_EQ(echo.befehle(), QList<int>{108});
    EXPECT_EQ(ohneSchluessel.befehle(), QList<int>{108});
    EXPECT_EQ(f.port.writes.size(), 6); // nothing went out for COM17
    // The one answer without a key fills row 0, with a key of zero bytes.
    EXPECT_EQ(f.zeile(0).Serial, "4/4/4/4/4/      ");
    EXPECT_EQ(f.zeile(0).Port, "4 ");
    EXPECT_EQ(schluessel(f.zeile(0)), nullen(16));
    EXPECT_EQ(f.zeile(1).Serial, blanks(16));
    EXPECT_EQ(f.st.Stationen_Anzahl, 1);
    EXPECT_EQ(f.st.AktivPort, 4);
}

TEST(Stationssuche, WithoutCandidatesOnlyThePortChosenByHandIsAsked)
{
    // Automatic detection that found no adapter: nothing is asked, the table and ports stay.
    {
        Funk f;
        f.st.StationTab[0].Serial = "1/2/3/4/5/      ";
        f.st.AktivPort = 4;
        f.st.ProgPort = 4;
        f.st.Stationen_Anzahl = 3;
        f.stationen.Stationen_Suchen();
        EXPECT_TRUE(f.port.writes.isEmpty());
        EXPECT_EQ(f.st.Stationen_Anzahl, 0);
        EXPECT_EQ(f.st.StationTab[0].Serial, "1/2/3/4/5/      ");
        EXPECT_EQ(f.st.AktivPort, 4);
        EXPECT_EQ(f.st.ProgPort, 4);
    }

    // The station's key, restored from an answer of LEN 46 as the automatic road restores it;
    // an answer without a key, or none, leaves the row's key as it was.
    const QByteArray stationsKey = QByteArray::fromHex("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    const QByteArray vorherKey(16, '\x55');
    struct Fall {
        const char* name;
        QByteArray station; // empty: none answers
        bool oeffnetNicht;
        QByteArray serial;
        int aktiv, prog, anzahl;
        bool mitSchluessel;
        QByteArray key;
    };
    const Fall faelle[] = {
        {"programming station", "VODAREVOVIV", false, "1/2/30/4/255/   ", 7, 7, 1, true, stationsKey},
        {"programming station without a key", "VODAREVOVIV", false, "1/2/30/4/255/   ", 7, 7, 1, false, vorherKey},
        {"desk station: row 0 holds only the port", "REVEZIRIVO1", false, blanks(16), 7, 0, 0, true, stationsKey},
        {"a name of its own", "Lager", false, "1/2/30/4/255/   ", 255, 0, 1, true, stationsKey},
        {"no answer", "", false, "vorher", 255, 0, 0, true, vorherKey},
        {"the port cannot be opened", "VODAREVOVIV", true, "vorher", 255, 0, 0, true, vorherKey},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Funk f;
        f.e.setAutoPortFlag("RESET");
        f.e.setPort(7);
        f.st.StationTab[0].Serial = "vorher";
        f.st.StationTab[0].Key.fill(0x55);
        Funksimulator sim;
        sim.station().name = fall.station;
        sim.station().schluessel = stationsKey;
        sim.station().mitSchluessel = fall.mitSchluessel;
        if (fall.station.isEmpty())
            sim.eingreifen({SimEingriff::Art::Schweigen, 108, 0, SimEingriff::Immer});
        anschliessen(sim, f.port, 7);
        f.port.openFails = fall.oeffnetNicht;

        f.stationen.Stationen_Suchen();

        EXPECT_EQ(sim.befehle(), fall.oeffnetNicht ? QList<int>{} : QList<int>{108}); // one try only
        EXPECT_EQ(f.st.StationTab[0].Serial, fall.serial);
        EXPECT_EQ(f.st.AktivPort, fall.aktiv);
        EXPECT_EQ(f.st.ProgPort, fall.prog);
        EXPECT_EQ(f.st.Stationen_Anzahl, fall.anzahl);
        EXPECT_EQ(schluessel(f.st.StationTab[0]).toHex().toStdString(), fall.key.toHex().toStdString());
        EXPECT_EQ(f.st.StationTab[0].Key[16], 0x55); // the byte past the key is never written
        if (fall.serial != "vorher") {
            EXPECT_EQ(f.st.StationTab[0].Port, "7 ");
        }
    }
}

TEST(Stationssuche, AScanStartedWhileOneWaitsDoesNothing)
{
    Funk f;
    Funksimulator& langsam = f.station(2, "VODAREVOVIV");
    langsam.setZeitmodell({true, 520, 500});
    f.station(3, "Lager", {3, 3, 3, 3, 3});
    int verschachtelt = 0;
    QTimer t;
    t.setSingleShot(true);
    QObject::connect(&t, &QTimer::timeout, [&] {
        ++verschachtelt;
        EXPECT_TRUE(f.stationen.wartet());
        f.stationen.Stationen_Suchen();
        EXPECT_EQ(f.stationen.Befehl_Station_Name("3", "Halle"), Stationen::Umbenennung::KeinPort);
    });
    QObject::connect(&langsam, &Funksimulator::empfangen, [&] { t.start(1); });
    // The nested calls find the wait's flag set; the rename's own call gets the expected result.

    f.stationen.Stationen_Suchen();

    EXPECT_EQ(verschachtelt, 1);
    EXPECT_FALSE(f.stationen.wartet());
    EXPECT_EQ(f.port.writes.size(), 2);
    EXPECT_EQ(f.zeile(0).Port, "2 ");
    EXPECT_EQ(f.zeile(1).Name.left(5), "Lager");
    EXPECT_EQ(f.st.Stationen_Anzahl, 2);

    // Nor does a scan start while a rename waits for its echo.
    f.port.writes.clear();
    EXPECT_EQ(f.stationen.Befehl_Station_Name("2", "Halle"), Stationen::Umbenennung::Bestaetigt);
    EXPECT_EQ(verschachtelt, 2);
    EXPECT_EQ(f.port.writes.size(), 1);
    EXPECT_FALSE(f.stationen.wartet());
}

TEST(Stationssuche, AStationIsFoundByItsSerialWithItsKey)
{
    Funk f;
    f.station(2, "VODAREVOVIV").station().schluessel = QByteArray(16, '\x22');
    f.station(5, "VODAREVOVIV", {9, 8, 7, 6, 5}).station().schluessel = QByteArray(16, '\x55');
    f.station(9, "Halle Nord", {200, 201, 202, 203, 204}).station().schluessel = QByteArray(16, '\x99');
    f.stationen.Stationen_Suchen();
    const auto aktivKey = [&f] { return QByteArray(reinterpret_cast<const char*>(f.st.AktivKey.data()), 16); };

    EXPECT_EQ(f.stationen.Station_Finden("200/201/202/203/"), "9");
    EXPECT_EQ(aktivKey(), QByteArray(16, '\x99'));
    EXPECT_EQ(f.stationen.Station_Finden("  1/2/30/4/255/ "), "2");
    EXPECT_EQ(aktivKey(), QByteArray(16, '\x22'));

    // No match leaves the key as it was; neither does an empty name match the blank row that a
    // dropped repeat left (with the repeated station's port and key).
    EXPECT_EQ(f.stationen.Station_Finden("9/8/7/6/5/"), "");
    EXPECT_EQ(f.stationen.Station_Finden(""), "");
    EXPECT_EQ(f.stationen.Station_Finden("   "), "");
    EXPECT_EQ(aktivKey(), QByteArray(16, '\x22'));

    // Row 20 is never looked at; row 19 is.
    f.st.StationTab[19].Serial = "19/             ";
    f.st.StationTab[19].Port = "4 ";
    f.st.StationTab[20].Serial = "20/             ";
    f.st.StationTab[20].Port = "6 ";
    EXPECT_EQ(f.stationen.Station_Finden("19/"), "4");
    EXPECT_EQ(f.stationen.Station_Finden("20/"), "");
}

TEST(Stationssuche, PresenceOfAListedStation)
{
    Funk f;
    f.station(2, "VODAREVOVIV");
    f.station(3, "Halle Nord", {200, 201, 202, 203, 204});
    f.stationen.Stationen_Suchen();

    struct Fall {
        QByteArray serial, name;
        bool anwesend, nameAnders;
    };
    const Fall faelle[] = {
        {"1/2/30/4/255/   ", "VODAREVOVIV         ", true, false},
        {"200/201/202/203/", "Halle Nord          ", true, false},
        {"200/201/202/203/", "Halle Süd", true, true},
        {"5/5/5/5/5/      ", "VODAREVOVIV", false, false},
    };
    for (const Fall& fall : faelle) {
        const Stationen::Anwesenheit a = f.stationen.Anwesenheit_Pruefen(fall.serial, fall.name);
        EXPECT_EQ(a.anwesend, fall.anwesend) << fall.serial.constData();
        EXPECT_EQ(a.nameAnders, fall.nameAnders) << fall.serial.constData();
    }
}

TEST(Stationsname, TheNewNameGoesToTheStationAndItsEchoIsCompared)
{
    Funk f;
    Funksimulator& sim = f.station(5, "VODAREVOVIV");
    f.station(6, "Lager");

    // The frame: STX, LEN 24, 109, the name, zero bytes up to 24, the checksum at 25.
    EXPECT_EQ(f.stationen.Befehl_Station_Name("5 ", "Halle 2"), Stationen::Umbenennung::Bestaetigt);
    QByteArray erwartet = bytes({0x02, 24, 109}) + "Halle 2" + QByteArray(15, '\0');
    erwartet.append(char(SimCodec::pruefsumme(erwartet, 0, 24)));
    ASSERT_EQ(f.port.writes.size(), 1);
    EXPECT_EQ(f.port.writes.last().toHex(' '), Draht::stopfen(erwartet, 2).toHex(' '));
    EXPECT_EQ(sim.station().name, "Halle 2");
    EXPECT_EQ(f.port.portNumber(), 5); // the port stays on the station's port
    EXPECT_TRUE(f.port.isOpen());

    // Twenty characters are the most that go out.
    EXPECT_EQ(f.stationen.Befehl_Station_Name("5", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"), Stationen::Umbenennung::Bestaetigt);
    EXPECT_EQ(sim.station().name, "ABCDEFGHIJKLMNOPQRST");

    // An empty name is sent as zero bytes, and any echo matches it.
    EXPECT_EQ(f.stationen.Befehl_Station_Name("5", ""), Stationen::Umbenennung::Bestaetigt);

    sim.station().umbenennbar = false;
    sim.station().name = "VODAREVOVIV";
    EXPECT_EQ(f.stationen.Befehl_Station_Name("5", "Halle 3"), Stationen::Umbenennung::Abweichend);

    sim.eingreifen({SimEingriff::Art::Schweigen, 109});
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_EQ(f.stationen.Befehl_Station_Name("5", "Halle 3"), Stationen::Umbenennung::KeineAntwort);
    EXPECT_GE(uhr.elapsed(), 8);

    // A port text that names no COM port 1..16 sends nothing (not to the port selected before).
    f.port.writes.clear();
    for (const char* text : {"", " ", "x", "0", "17", "5x"})
        EXPECT_EQ(f.stationen.Befehl_Station_Name(text, "Halle 4"), Stationen::Umbenennung::KeinPort) << text;
    f.port.openFails = true;
    f.port.close();
    EXPECT_EQ(f.stationen.Befehl_Station_Name("6", "Halle 4"), Stationen::Umbenennung::KeinPort);
    EXPECT_TRUE(f.port.writes.isEmpty());
}
