#include "Transferumgebung.h"

#include "common/ZusatzTexte.h"

namespace {

const SimAdresse Schloss3{0x01, 0x50, 0x0A, 0xFF};
const SimAdresse Fremd7{0x00, 0x40, 0x07, 0x07};
const SimAdresse Tastatur12{0x00, 0x20, 0x00, 0x12};
const SimAdresse Tastatur7a{0x00, 0x20, 0x00, 0x7A};
const SimAdresse Tastatur7b{0x00, 0x20, 0x00, 0x7B};

using Zeile = std::array<quint8, EinheitTabelle::Spalten>;

// A row as the scans write it: address, level, byte 6 (0 in the simulator's answers), type,
// byte 3 (0), channel index, state.
Zeile zeile(const SimAdresse& a, quint8 pegel, quint8 typ, int k, quint8 zustand)
{
    return {a[0], a[1], a[2], a[3], 0, pegel, 0, typ, 0, quint8(k), zustand};
}

// The channel each frame of code `code` went out on (the login carries it at 18, the station
// commands 107 and 111 at 3).
QList<int> kanaeleVon(const Funksimulator& sim, int code)
{
    QList<int> k;
    for (const SimRahmen& r : sim.protokoll())
        if (r.code == code)
            k.append(code == 4 ? r.at(18) : r.at(3));
    return k;
}

QList<int> eins_bis(int n)
{
    QList<int> l;
    for (int i = 1; i <= n; ++i)
        l.append(i);
    return l;
}

struct Suche : Transferumgebung {
    Suche()
    {
        d.AdmCode_Bytes = *AdmCode_Packen("123456");
        u.k->einstellungen.setFunkkanalZahl(5);
    }
    void seriennummernLesen()
    {
        suche.Seriennummer_Lesen_Vorbereiten();
        suche.Seriennummer_Lesen_Starten();
        abwarten();
    }
    void abwarten() { warten([&] { return f19.gezeigt > 0 || !u.dialogs.shown.isEmpty(); }, 60000); }
};

} // namespace

// The serial-number read logs in to 0.0.0.0 on channels 1 to 12, one login per answer or
// status report, and lists every unit that answered in the row of its channel: with its address
// when it took the login, without when it refused it. Row 12 is left as it was.
TEST(Einheitensuche, SerialReadOverChannels1To12FillsTheUnitTable)
{
    Suche t;
    t.sim.schloss(Schloss3, 3).typ = 1;
    SimEinheit& fremd = t.sim.einheit(Fremd7, 7, QStringLiteral("999999")); // refuses the code
    fremd.pegel = 0xB0;
    fremd.typ = 51;
    t.sim.tastatur(Tastatur12, 12);
    t.tabelle.Einheit_Tabelle[5] = zeile({9, 9, 9, 9}, 1, 1, 5, 2); // an earlier scan's row
    t.tabelle.Einheit_Tabelle[12] = zeile({1, 2, 3, 4}, 1, 1, 12, 2);
    t.tabelle.Einheiten_Gefunden = 4;

    t.seriennummernLesen();

    EXPECT_EQ(t.befehle(), QList<int>(12, 4));
    EXPECT_EQ(kanaeleVon(t.sim, 4), eins_bis(12));
    for (const SimRahmen& r : t.sim.protokoll())
        EXPECT_EQ(r.ziel, SimAdresse{}) << r.text().toStdString();

    for (int k = 0; k < 12; ++k) {
        Zeile erwartet{};
        if (k == 2)
            erwartet = zeile(Schloss3, 0xC4, 1, 2, EinheitTabelle::MitAdresse);
        else if (k == 6)
            erwartet = zeile({0, 0, 0, 0}, 0xB0, 51, 6, EinheitTabelle::OhneAdresse);
        else if (k == 11)
            erwartet = zeile(Tastatur12, 0xC4, 6, 11, EinheitTabelle::MitAdresse);
        EXPECT_EQ(t.tabelle.Einheit_Tabelle[size_t(k)], erwartet) << "row " << k;
    }
    EXPECT_EQ(t.tabelle.Einheit_Tabelle[12], zeile({1, 2, 3, 4}, 1, 1, 12, 2));
    EXPECT_EQ(t.tabelle.Einheiten_Gefunden, 3);

    // The wait box named each channel as it was tried and is gone; the lock table gave way to
    // the unit selection; the read is over.
    QList<int> prozente;
    for (int k = 1; k <= 12; ++k)
        prozente.append(k * 6);
    EXPECT_EQ(t.f18.prozente, prozente);
    EXPECT_FALSE(t.f18.offen);
    EXPECT_EQ(t.f12.verborgen, 1);
    EXPECT_EQ(t.f19.gezeigt, 1);
    EXPECT_EQ(t.a.SN_Lese_Modus, 0);
    EXPECT_EQ(t.a.Kanalwechsel_Modus, 0);
    EXPECT_TRUE(t.u.dialogs.shown.isEmpty());
}

// The wait box's cancel sets the channel index to 12: the read ends at its next step.
TEST(Einheitensuche, CancelOfTheSerialReadEndsItAtTheNextStep)
{
    Suche t;
    QObject::connect(&t.sim, &Funksimulator::empfangen, &t.sim, [&](const SimRahmen& r) {
        if (r.code == 4 && r.at(18) == 4)
            t.a.Kanal_Index = 12;
    });
    t.seriennummernLesen();
    EXPECT_EQ(kanaeleVon(t.sim, 4), eins_bis(4));
    EXPECT_EQ(t.f19.gezeigt, 1);
    EXPECT_EQ(t.a.SN_Lese_Modus, 0);
}

// The keypad search: on channels 1 to 12 the station's channel (107), then the search broadcast
// (75, address mode 1). A keypad is listed in the row of its channel with type 6; a second keypad
// on the same channel does not push the search on, nor is it listed under the next channel.
TEST(Einheitensuche, KeypadSearchOverChannels1To12)
{
    Suche t;
    t.sim.schloss(Schloss3, 3); // not a keypad: does not answer the search
    t.sim.tastatur(Tastatur7a, 7).pegel = 0xB8;
    t.sim.tastatur(Tastatur7b, 7);
    t.sim.tastatur(Tastatur12, 12);
    t.port.close();

    ASSERT_TRUE(t.suche.Tastaturen_Suchen(3));
    t.abwarten();

    EXPECT_EQ(t.port.portNumber(), 3);
    QList<int> erwartet;
    for (int k = 1; k <= 12; ++k)
        erwartet << 107 << 75;
    EXPECT_EQ(t.befehle(), erwartet);
    EXPECT_EQ(kanaeleVon(t.sim, 107), eins_bis(12));
    for (const SimRahmen& r : t.sim.protokoll()) {
        EXPECT_EQ(r.ziel, SimAdresse{});
        EXPECT_EQ(r.adressmodus, r.code == 75 ? 1 : 0);
    }

    for (int k = 0; k < 12; ++k) {
        Zeile z{};
        if (k == 6)
            z = zeile(Tastatur7a, 0xB8, 6, 6, EinheitTabelle::MitAdresse);
        else if (k == 11)
            z = zeile(Tastatur12, 0xC4, 6, 11, EinheitTabelle::MitAdresse);
        EXPECT_EQ(t.tabelle.Einheit_Tabelle[size_t(k)], z) << "row " << k;
    }
    EXPECT_EQ(t.tabelle.Einheiten_Gefunden, 2);
    EXPECT_EQ(t.f20.fortschritt, eins_bis(12) + QList<int>{0});
    EXPECT_EQ(t.f19.gezeigt, 1);
    EXPECT_EQ(t.a.AufrufFenster, "F20");
    EXPECT_EQ(t.z.Adressmodus, 1); // until the attached-unit window sets it back

    // The search is over: a late keypad answer belongs to no scan.
    EXPECT_EQ(t.a.Scan_Modus, 0);
    t.sim.protokollLeeren();
    const auto vorher = t.tabelle.Einheit_Tabelle;
    t.sim.melden(*t.sim.finden(Tastatur7b), 75);
    t.nachlauf();
    EXPECT_TRUE(t.sim.protokoll().isEmpty());
    EXPECT_EQ(t.tabelle.Einheit_Tabelle, vorher);
    EXPECT_EQ(t.f19.gezeigt, 1);
}

// Without a programming station the keypad search does not start.
TEST(Einheitensuche, KeypadSearchWithoutAStation)
{
    for (quint8 port : {quint8(0), quint8(255)}) {
        Suche t;
        EXPECT_FALSE(t.suche.Tastaturen_Suchen(port));
        ASSERT_EQ(t.u.dialogs.shown.size(), 1);
        EXPECT_EQ(t.u.dialogs.shown[0].text, QStringLiteral("T195"));
        EXPECT_EQ(t.u.dialogs.shown[0].icon, Dialogs::Icon::Warning);
        EXPECT_EQ(t.a.Scan_Modus, 0);
        t.nachlauf();
        EXPECT_TRUE(t.sim.protokoll().isEmpty());
    }
}

// A port that cannot be opened ends either scan with a message; nothing is listed.
TEST(Einheitensuche, AScanWhoseFramesCannotGoOut)
{
    for (bool tastatur : {false, true}) {
        Suche t;
        t.port.close();
        t.port.openFails = true;
        if (tastatur) {
            EXPECT_FALSE(t.suche.Tastaturen_Suchen(2));
        } else {
            t.suche.Seriennummer_Lesen_Vorbereiten();
            EXPECT_FALSE(t.suche.Seriennummer_Lesen_Starten());
        }
        t.nachlauf();
        EXPECT_EQ(t.u.dialogs.texts(), QStringList{QStringLiteral("T%1").arg(ZusatzTexte::PortNichtOffen)});
        EXPECT_EQ(t.a.SN_Lese_Modus, 0);
        EXPECT_EQ(t.a.Scan_Modus, 0);
        EXPECT_FALSE(t.f18.offen);
        EXPECT_EQ(t.f19.gezeigt, 0);
    }
}

// A scan that ends early gives the radio back at once and shows no unit selection for a search
// that was given up: the wait box's cancel ends a read now (also when the station has fallen
// silent, so no answer would move it on) with the units heard so far; the attached-unit
// window's closing ends its keypad search, and so does the station's silence after the search's
// time-out (text StationSchweigt; a keypad's late answer then moves nothing on); a pulled-out
// adapter ends either with text 290 and gives a read's window back.
TEST(Einheitensuche, AScanThatEndsEarlyGivesTheRadioBack)
{
    enum class Wie { Abbruch, Fenster, Frist, Adapter };
    struct Fall {
        const char* name;
        bool tastatur;
        Wie wie;
        int auswahl;          // unit selections shown
        QStringList meldungen;
        int zurueck;          // the read's window given back
    };
    const Fall faelle[] = {
        {"read cancelled", false, Wie::Abbruch, 1, {}, 0},
        {"read, adapter pulled out", false, Wie::Adapter, 0, {"T290"}, 1},
        {"search, window closed", true, Wie::Fenster, 0, {}, 0},
        {"search, station silent", true, Wie::Frist, 0, {QStringLiteral("T%1").arg(ZusatzTexte::StationSchweigt)}, 0},
        {"search, adapter pulled out", true, Wie::Adapter, 0, {"T290"}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Suche t;
        t.sim.schloss(Schloss3, 3);
        t.sim.tastatur(Tastatur12, 2);
        // The station falls silent from channel 4 on.
        QObject::connect(&t.sim, &Funksimulator::empfangen, &t.sim, [&](const SimRahmen& r) {
            if ((r.code == 4 && r.at(18) == 4) || (r.code == 107 && r.at(3) == 4))
                t.sim.eingreifen({SimEingriff::Art::Schweigen, SimEingriff::JederBefehl, 0, SimEingriff::Immer});
        });
        if (f.tastatur) {
            ASSERT_TRUE(t.suche.Tastaturen_Suchen(1));
        } else {
            t.suche.Seriennummer_Lesen_Vorbereiten();
            ASSERT_TRUE(t.suche.Seriennummer_Lesen_Starten());
        }
        warten([&] { return t.sim.befehle().size() >= (f.tastatur ? 7 : 4); });
        t.nachlauf();
        ASSERT_FALSE(t.funk.belegung().frei());
        switch (f.wie) {
        case Wie::Abbruch: t.suche.Seriennummer_Abbrechen(); break;
        case Wie::Fenster: t.suche.Tastaturen_Beenden(); break;
        case Wie::Frist: warten([&] { return t.funk.belegung().frei(); }, 60000); break;
        case Wie::Adapter: t.port.unplug(); break;
        }
        t.nachlauf();
        const int gesendet = int(t.sim.befehle().size());
        t.sim.melden(*t.sim.finden(Tastatur12), 75); // a keypad's answer after all
        t.nachlauf();
        EXPECT_EQ(t.sim.befehle().size(), gesendet);
        EXPECT_TRUE(t.funk.belegung().frei());
        EXPECT_EQ(t.a.SN_Lese_Modus, 0);
        EXPECT_EQ(t.a.Scan_Modus, 0);
        EXPECT_EQ(t.f19.gezeigt, f.auswahl);
        EXPECT_EQ(t.u.dialogs.texts(), f.meldungen);
        EXPECT_EQ(t.f12.zurueck, f.zurueck);
        EXPECT_FALSE(t.f18.offen);
        if (f.tastatur)
            EXPECT_EQ(t.f20.fortschritt.last(), 0);
        else // what was heard before stays listed
            EXPECT_EQ(t.tabelle.Einheit_Tabelle[2][EinheitTabelle::Zustand], EinheitTabelle::MitAdresse);
    }
}
