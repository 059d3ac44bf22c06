// Guest cards written at the simulated card station through the program's radio link, driven
// from the guest card window: the parts on the wire byte for byte, the station's answers, the
// writing indicator and the write key, the time-out, a lost adapter, a card given up with its
// window, and the card station's answers the dispatcher hands to the guest cards.
#include "common/Dialogs.h"
#include "common/ZusatzTexte.h"
#include "link/adapter/Adapteranschluss.h"
#include "link/port/Funkbelegung.h"
#include "support/Draht.h"
#include "support/Warten.h"
#include "support/funksim/SimCodec.h"

#include "Gastkartenumgebung.h"

#include <QCalendarWidget>
#include <QLineEdit>

namespace {

using G = Gastkartentabelle;

// Positions 0..LEN of a frame from hex, the checksum appended as the station computes it.
QByteArray golden(const QByteArray& hex)
{
    QByteArray f = QByteArray::fromHex(hex);
    f.append(char(SimCodec::pruefsumme(f, 0, int(f.size()) - 1)));
    return f;
}

struct Karte : Gastkartenumgebung {
    // A guest from today 14:00 until tomorrow 11:00.
    Karte()
    {
        oeffnen();
        kind<QCalendarWidget>("MV2")->setSelectedDate(QDate(2026, 3, 6));
    }
    // Waits until the station has taken `n` card parts and the window shows no writing.
    bool fertig(int teile) { return warten([&] { return kartenteile().size() >= teile && !schreibt(); }); }
    QStringList meldungen() const { return u.dialogs.texts(); }
};

// The header of a card part: STX, LEN, 111, address 0.0.0.0, 17, 0, 33 88, 1 0 0.
QByteArray kopf(int len) { return "02" + QByteArray::number(len, 16).rightJustified(2, '0') + "6f 00000000 11 00 3388 010000"; }

} // namespace

// A guest with two rooms and the main entrance, then another guest with one room and sixteen
// permanent doors: the parts on the wire are those of the layout, and the second card carries
// nothing of the first card's offset or stamp.
TEST(GastkarteSchreiben, TwoGuestsCardsGoOutByteForByte)
{
    Karte k;
    // Rooms 101 and 102 for the first guest, until 08.03.2026; the main entrance is permanent.
    EXPECT_EQ(k.m().text(1, G::Marke), "P");
    k.marke(11);
    k.marke(12);
    k.kind<QCalendarWidget>("MV2")->setSelectedDate(QDate(2026, 3, 8));
    k.schreiben();
    ASSERT_TRUE(k.fertig(2));
    QList<SimRahmen> teile = k.kartenteile();
    ASSERT_EQ(teile.size(), 2);
    // 6 slots in 2 parts, time slots 1 and 3, from 05.03.2026 14:00 to 08.03.2026 11:00, the
    // stamp 9490 of room 101, the entrance 0:30 before the start; slot 0 room 101, slot 1 the
    // entrance, slot 5 room 102; hotel.
    EXPECT_EQ(teile[0].roh, golden(kopf(60) + "02 00 06 06 05 01 05031a0e00 08031a0b00 2512 c01e000000000000"
                                              "1a02000b 1a020001 00000000 00000000 00000000 80"));
    EXPECT_EQ(teile[1].roh, golden(kopf(20) + "02 01 1a02000c 00"));
    EXPECT_EQ(k.meldungen(), QStringList{"T220"});
    EXPECT_EQ(k.m().text(11, G::Marke), "");
    EXPECT_EQ(k.m().text(12, G::Marke), "");
    EXPECT_EQ(k.m().text(1, G::Marke), "P");
    EXPECT_TRUE(k.sim.station().karten.last().geschrieben);

    // The second guest: room 201 until 06.03.2026. The entrance is no longer permanent; the
    // other doors and the stairwells are.
    k.marke(1);
    for (int t : {2, 3, 4, 5, 6, 7, 9, 10, 193, 194, 195, 196, 197, 198, 199, 200}) {
        k.marke(t);
        k.marke(t);
        ASSERT_EQ(k.m().text(t, G::Marke), "P") << t;
    }
    k.marke(31);
    k.kind<QCalendarWidget>("MV2")->setSelectedDate(QDate(2026, 3, 6));
    k.schreiben();
    ASSERT_TRUE(k.fertig(5));
    teile = k.kartenteile();
    ASSERT_EQ(teile.size(), 5);
    // 17 slots in 3 parts, the stamp 9510 of room 201, no offsets; slot 0 room 201, slots 1 to
    // 16 the doors in row order.
    EXPECT_EQ(teile[2].roh, golden(kopf(60) + "03 00 11 11 05 01 05031a0e00 06031a0b00 2526 0000000000000000"
                                              "1a02001f 1a020002 1a020003 1a020004 1a020005 80"));
    EXPECT_EQ(teile[3].roh, golden(kopf(60) + "03 01 1a020006 1a020007 1a020009 1a02000a 1a0200c1 1a0200c2"
                                              "1a0200c3 1a0200c4 1a0200c5 1a0200c6 1a0200c7 1a"));
    EXPECT_EQ(teile[4].roh, golden(kopf(20) + "00 03 1a0200c8 00"));
    EXPECT_EQ(k.meldungen(), (QStringList{"T220", "T220"}));
    EXPECT_TRUE(k.sim.fehlerhafte().isEmpty());
    EXPECT_EQ(k.sim.station().karten.size(), 2);
    EXPECT_EQ(k.sim.station().karten[1].slot(16), (SimAdresse{0x1A, 0x02, 0x00, 0xC8}));
}

// The station's final status: written (the rooms' marks emptied, the permanent doors kept) or
// not written (the marks kept, so the card can be written again, as the message then says); the
// window usable again.
TEST(GastkarteSchreiben, TheStationsFinalStatusIsTold)
{
    const std::pair<int, const char*> faelle[] = {{209, "T220"},
                                                  {210, "T221\r\nT321"},
                                                  {211, "T222\r\nT321"},
                                                  {212, "T227\r\nT321"},
                                                  {5, " 5      T322\r\nT321"},
                                                  {0, " 0      T322\r\nT321"}};
    for (const auto& [status, text] : faelle) {
        SCOPED_TRACE(status);
        Karte k;
        k.sim.station().kartenStatus = quint8(status);
        k.marke(11);
        k.schreiben();
        ASSERT_TRUE(k.fertig(1));
        ASSERT_EQ(k.u.dialogs.shown.size(), 1);
        EXPECT_EQ(k.u.dialogs.shown[0].text, text);
        EXPECT_EQ(k.u.dialogs.shown[0].title, "ZEV 8173 SOFTWARE SYSTEM");
        EXPECT_EQ(k.u.dialogs.shown[0].icon, Dialogs::Icon::Information);
        EXPECT_EQ(k.m().text(11, G::Marke), status == 209 ? "" : "X");
        EXPECT_EQ(k.m().text(1, G::Marke), "P");
        EXPECT_TRUE(k.schreibtaste()->isEnabled());
        EXPECT_TRUE(k.app->funk().belegung().frei());
    }
}

// While a card is written the indicator shows, the write key and the validity are disabled and
// the marks stay as sent. A station that does not answer ends the writing after its time; an
// answer that comes later changes nothing.
TEST(GastkarteSchreiben, AStationThatDoesNotAnswerEndsTheWritingAfterItsTime)
{
    Karte k;
    k.sim.station().kartenAntwort = false;
    k.marke(11);
    k.schreiben();
    ASSERT_EQ(k.kartenteile().size(), 1);
    EXPECT_TRUE(k.schreibt());
    EXPECT_EQ(k.app->funk().belegung().inhaber(), Funkbelegung::Auftrag::Gastkarte); // no other radio job meanwhile
    EXPECT_FALSE(k.schreibtaste()->isEnabled());
    EXPECT_FALSE(k.kind<QCalendarWidget>("MV1")->isEnabled());
    EXPECT_FALSE(k.f60().findChild<QLineEdit*>("Text2")->isEnabled());
    k.schreiben(); // nothing: the key is disabled
    k.marke(11);
    k.marke(12);
    EXPECT_EQ(k.kartenteile().size(), 1);
    EXPECT_EQ(k.m().text(11, G::Marke), "X");
    EXPECT_EQ(k.m().text(12, G::Marke), "");

    ASSERT_TRUE(warten([&] { return !k.schreibt(); }));
    EXPECT_TRUE(k.app->funk().belegung().frei());
    EXPECT_EQ(k.meldungen(), QStringList{QStringLiteral("T%1").arg(ZusatzTexte::KartenstationSchweigt)});
    EXPECT_EQ(k.u.dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_TRUE(k.schreibtaste()->isEnabled());
    k.marke(12);
    EXPECT_EQ(k.m().text(12, G::Marke), "X");

    k.sim.senden(Draht::bytes({111, 209, 0, 0}));
    k.sim.senden(Draht::bytes({111, 1, 0, 0}));
    QTest::qWait(500);
    EXPECT_EQ(k.meldungen().size(), 1);
    EXPECT_EQ(k.m().text(11, G::Marke), "X");
    EXPECT_EQ(k.kartenteile().size(), 1);
}

// Closing the window gives up the card being written: the station's answers then reach nothing,
// and the next opening shows no writing.
TEST(GastkarteSchreiben, AnAnswerAfterTheWindowClosedIsIgnored)
{
    Karte k;
    k.sim.station().kartenAntwort = false;
    k.marke(11);
    k.schreiben();
    ASSERT_TRUE(k.schreibt());
    k.taste(QString::fromUtf8("Zurück"));
    ASSERT_TRUE(warten([&] { return !k.app->gastkarten().offen(); }));
    EXPECT_FALSE(k.app->kartenschreiber().schreibt());
    k.sim.senden(Draht::bytes({111, 1, 0, 0}));
    k.sim.senden(Draht::bytes({111, 209, 0, 0}));
    QTest::qWait(500);
    EXPECT_TRUE(k.meldungen().isEmpty());
    EXPECT_EQ(k.kartenteile().size(), 1);

    k.oeffnen();
    EXPECT_FALSE(k.schreibt());
    EXPECT_TRUE(k.schreibtaste()->isEnabled());
}

// The writing ends with a warning when there is no card station, when the port cannot be opened
// and when the adapter is unplugged; a station that asks for a part the card does not have ends
// it as an unknown status. Nothing more goes out, and the window is usable again.
TEST(GastkarteSchreiben, WritingThatCannotGoOnEndsWithAMessage)
{
    struct Fall {
        const char* name;
        std::function<void(Karte&)> vorher;  // before the write key
        std::function<void(Karte&)> waehrend; // while part 1 waits for its answer
        QString text;
        int teile;
    };
    const Fall faelle[] = {
        {"no station", [](Karte& k) { k.app->stationsZustand().AktivPort = 255; }, {}, "T195", 0},
        {"the radio busy", [](Karte& k) { k.app->funk().belegung().belegen(Funkbelegung::Auftrag::Tuertransfer); }, {},
         QStringLiteral("T%1").arg(ZusatzTexte::FunkBelegt), 0},
        {"no port", [](Karte& k) { k.port.openFails = true; }, {}, QStringLiteral("T%1").arg(ZusatzTexte::PortNichtOffen), 0},
        {"unplugged", [](Karte& k) { k.sim.station().kartenAntwort = false; }, [](Karte& k) { k.port.unplug(); },
         QStringLiteral("T%1").arg(ZusatzTexte::AdapterGetrennt), 1},
        {"a part the card does not have",
         [](Karte& k) { k.sim.station().kartenAntwort = false; }, [](Karte& k) { k.sim.senden(Draht::bytes({111, 2, 0, 0})); },
         " 2      T322\r\nT321", 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Karte k;
        k.port.close();
        k.marke(11);
        f.vorher(k);
        k.schreiben();
        if (f.waehrend) {
            ASSERT_TRUE(k.schreibt());
            f.waehrend(k);
        }
        ASSERT_TRUE(warten([&] { return !k.meldungen().isEmpty(); }));
        EXPECT_EQ(k.meldungen(), QStringList{f.text});
        EXPECT_EQ(k.kartenteile().size(), f.teile);
        EXPECT_FALSE(k.schreibt());
        EXPECT_TRUE(k.schreibtaste()->isEnabled());
        EXPECT_EQ(k.m().text(11, G::Marke), "X");
    }
}

// Without a station scan yet, the write key scans first and writes at the card station found.
TEST(GastkarteSchreiben, TheStationsAreSearchedFirstWhenNoScanFoundOne)
{
    Karte k;
    k.app->stationsZustand().AktivPort = 0;
    k.u.k->einstellungen.setAutoPortFlag("RESET");
    k.u.k->einstellungen.setPort(4);
    k.marke(11);
    k.schreiben();
    ASSERT_TRUE(k.fertig(1));
    EXPECT_EQ(k.app->stationsZustand().AktivPort, 4);
    EXPECT_EQ(k.sim.befehle().first(), 108);
    EXPECT_EQ(k.meldungen(), QStringList{"T220"});
}

// A card that would lose a marked lock, or whose validity ends before it starts, is not sent, and
// no writing shows.
TEST(GastkarteSchreiben, ARefusedCardSendsNothing)
{
    Gastkartenumgebung k;
    // Room 110 (lock 20) in door mode "BB": no door stamp.
    QByteArray modi = k.u.lesen("DAT/DOOR1MODEDT.DTA");
    modi.replace(19 * 30, 30, "BB" + hotelSerie(20) + QByteArray(16, ' '));
    k.u.schreiben("DAT/DOOR1MODEDT.DTA", modi);
    k.oeffnen();
    k.schreiben();
    k.marke(20);
    k.schreiben();
    EXPECT_EQ(k.u.dialogs.texts(), (QStringList{"T231", "T242  [  Zimmer 110  /  Sn:   1A .02 .00 .14  ]  T243"}));
    EXPECT_EQ(k.u.dialogs.shown[1].icon, Dialogs::Icon::Information);
    // Room 101 from today 14:00 until today 11:00.
    k.marke(20);
    k.marke(11);
    k.schreiben();
    ASSERT_EQ(k.u.dialogs.shown.size(), 3);
    EXPECT_EQ(k.u.dialogs.shown[2].text,
              QStringLiteral("T%1  [  T215 05.03.2026 14:00  /  T216 05.03.2026 11:00  ]").arg(ZusatzTexte::GueltigkeitVorBeginn));
    EXPECT_EQ(k.u.dialogs.shown[2].icon, Dialogs::Icon::Information);
    EXPECT_FALSE(k.schreibt());
    EXPECT_TRUE(k.kartenteile().isEmpty());
}

// The dispatcher hands the card station's answers 111, 114 and 115 to the guest cards: the card
// status 114 is kept; a block of a card read (115) was never asked for and answers nothing; the
// status 220 is the user window's and ends no card.
TEST(GastkarteSchreiben, TheCardStationsOtherAnswersReachTheGuestCards)
{
    Karte k;
    k.port.open();
    k.sim.senden(Draht::bytes({114, 0, 9, 8, 7, 6, 0, 0}));
    ASSERT_TRUE(warten([&] { return k.app->kartenschreiber().kartenstatus()[0] == 9; }));
    EXPECT_EQ(k.app->kartenschreiber().kartenstatus(), (std::array<quint8, 4>{9, 8, 7, 6}));
    k.sim.senden(Draht::bytes({115, 1, 1, 2, 3, 4, 0, 0}));
    QTest::qWait(300);
    EXPECT_TRUE(k.sim.protokoll().isEmpty());

    k.sim.station().kartenAntwort = false;
    k.marke(11);
    k.schreiben();
    k.sim.senden(Draht::bytes({111, 220, 0, 0}));
    QTest::qWait(300);
    EXPECT_TRUE(k.schreibt());
    EXPECT_TRUE(k.meldungen().isEmpty());
}

// A part goes out once, on the answer to the part before it: a second answer asking for part 2
// that arrives after part 2 went out (a copy, or a stray one) sends nothing, and the card ends
// with the answer to part 2.
TEST(GastkarteSchreiben, AnAnswerToAPartAlreadyAnsweredSendsNothing)
{
    Karte k;
    int teile = 0;
    QObject::connect(&k.sim, &Funksimulator::empfangen, &k.sim, [&](const SimRahmen& r) {
        if (r.code == 111 && ++teile == 2)
            k.sim.senden(Draht::bytes({111, 1, 0, 0})); // before the station's answer to part 2
    });
    k.marke(11);
    k.marke(12);
    k.schreiben();
    ASSERT_TRUE(k.fertig(2));
    QTest::qWait(500);
    EXPECT_EQ(k.kartenteile().size(), 2);
    EXPECT_EQ(k.meldungen(), QStringList{"T220"});
    EXPECT_TRUE(k.sim.fehlerhafte().isEmpty());
}
