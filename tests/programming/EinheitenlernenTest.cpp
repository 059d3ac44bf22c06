// A lock's unit and its keypad learned by radio, then programmed, driven as an operator drives
// it against the simulated station, lock and keypad: the lock table's "learn the serial by
// radio" runs the read over the channels, the unit selection lists what answered with its level,
// and its OK puts the serial into the lock table and the lock's unit record; the attached-unit
// window's keypad search finds the keypad and its save stores it with the opening time; the
// lock's programming run then sends the opening time to the lock and the lock's address to the
// keypad at the keypad's own address.
#include "Programmierplatz.h"

#include "common/AE_Einstellung.h"
#include "link/stations/Stationszustand.h"
#include "locks/F12.h"
#include "locks/F19.h"
#include "locks/F20.h"
#include "locks/SchlossGitter.h"
#include "locks/Schlossverwaltung.h"
#include "locks/Zusatzeinheiten.h"
#include "programming/F17.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

namespace {

// A lock with an opening duration (type code 41) and its keypad, both on channel 3; the system
// channel is 1.
const SimAdresse Tor{0x0C, 0x10, 0x00, 0x20};
const SimAdresse Tastatur{0x01, 0x60, 0x00, 0x05};

void taste(QWidget& fenster, const QString& name)
{
    fenster.findChild<QToolBar*>("Toolbar1")->findChild<QAction*>(name)->trigger();
}

} // namespace

TEST(Einheitenlernen, ALockAndItsKeypadLearnedByRadioAndProgrammed)
{
    using namespace SchlossGitter;
    Programmierplatz p;
    SimEinheit& schloss = p.sim.schloss(Tor, 3, QStringLiteral("123456"));
    schloss.typ = 41;
    schloss.pegel = 0x28; // level 104
    SimEinheit& tastatur = p.sim.tastatur(Tastatur, 3);
    p.starten();
    p.app->stationsZustand().ProgPort = quint8(p.port.portNumber()); // as a station scan finds it

    // The lock table: lock 1 named, then its serial learned by radio.
    p.app->hauptfenster()->Toolbar1_ButtonClick(QStringLiteral("lock4"));
    Schlossverwaltung& v = p.app->schloesser();
    F12& f12 = *v.offen();
    GridModel& g = f12.grid().gridModel();
    g.setCurrent(1, Name);
    QTest::keyClick(&f12.grid(), 'T');
    QTest::keyClicks(f12.findChild<QLineEdit*>("Text1"), "or");
    QTest::keyClick(f12.findChild<QLineEdit*>("Text1"), Qt::Key_Return);
    g.setCurrent(1, SerienNr);
    f12.findChild<QAction*>("SNA_save")->trigger();
    ASSERT_TRUE(p.f11().isVisible());
    EXPECT_FALSE(f12.isEnabled());
    p.code("123456");
    ASSERT_TRUE(warten([&] { return v.auswahl() && v.auswahl()->isVisible(); }));
    EXPECT_EQ(p.sim.befehle(), QList<int>(12, 4)); // one login on each channel
    EXPECT_TRUE(p.belegung().frei());

    // The unit selection: the lock on channel 3 with its level, chosen; 2 seconds to open.
    F19& f19 = *v.auswahl();
    GridModel& a = f19.grid().gridModel();
    EXPECT_EQ(a.text(3, 1), "0C.10.00.20");
    EXPECT_EQ(a.text(3, 2), "T159");
    EXPECT_EQ(a.text(3, 4), "104");
    EXPECT_EQ(a.text(4, 1), "-");
    EXPECT_EQ(f19.auswahl().gewaehlt(), 3);
    EXPECT_EQ(f19.findChild<QComboBox*>("Combo4")->currentIndex(), 2);
    QTest::mouseClick(f19.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f12.isVisible());
    EXPECT_TRUE(f12.isEnabled());
    EXPECT_EQ(g.text(1, SerienNr), "0C.10.00.20");
    EXPECT_EQ(g.text(1, Einheit), "T15");
    // The unit record (kind "3" whatever the language's texts say) and the channel record.
    const AE_Einstellung ae(p.u.lesen("DAT/T6WRSSISN.TSD").left(AE_Einstellung::Laenge));
    EXPECT_EQ(ae.satz().left(16), QByteArray("399104") + "0 0 2 " + "0000");
    EXPECT_EQ(p.u.lesen("DAT/RFCHANDIF12.RFX").left(15), QByteArray("3  ") + "   " + "1  1  " + "   ");

    // The attached units: the keypad search from unit row 1 finds the keypad on channel 3.
    f12.findChild<QAction*>("SNA_Function")->trigger();
    F20& f20 = *v.einheiten();
    GridView& raster = f20.grid();
    raster.gridModel().setCurrent(1, Zusatzeinheiten::SerienNr);
    mausAufZelle(raster, 1, Zusatzeinheiten::SerienNr, QEvent::MouseButtonPress, Qt::RightButton);
    f20.findChild<QMenu*>("FGK20PopUP")->close();
    p.sim.protokollLeeren();
    f20.findChild<QAction*>("F20_Keypad")->trigger();
    ASSERT_TRUE(warten([&] { return v.auswahl() && v.auswahl()->isVisible(); }));
    QList<int> suche;
    for (int k = 1; k <= 12; ++k)
        suche << 107 << 75;
    EXPECT_EQ(p.sim.befehle(), suche);
    F19& tasten = *v.auswahl();
    EXPECT_EQ(tasten.grid().gridModel().text(3, 1), "01.60.00.05");
    EXPECT_EQ(tasten.grid().gridModel().text(3, 2), "T157");
    // Taken, the keypad's code change is offered; not now.
    p.u.dialogs.shown.clear();
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    QTest::mouseClick(tasten.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(warten([&] { return !p.u.dialogs.shown.isEmpty(); }));
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T202"});
    EXPECT_TRUE(f20.isEnabled());
    EXPECT_EQ(raster.gridModel().text(1, Zusatzeinheiten::SerienNr), "01.60.00.05");
    EXPECT_EQ(raster.gridModel().text(1, Zusatzeinheiten::Kanal), "3");
    EXPECT_EQ(f20.findChild<QComboBox*>("Combo1")->currentIndex(), 1); // with its opening time
    QTest::mouseClick(f20.findChild<QPushButton*>("Command2"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(v.einheiten(), nullptr);
    taste(f12, QStringLiteral("Speichern"));
    taste(f12, QString::fromUtf8("Zurück"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The lock programmed from the transfer list.
    p.sim.protokollLeeren();
    p.liste();
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.klicken(1, TransferGitter::Programmieren);
    ASSERT_TRUE(p.f11().isVisible()) << p.u.dialogs.texts().join('|').toStdString();
    p.code("123456");
    ASSERT_TRUE(p.abwarten());
    EXPECT_TRUE(p.sim.fehlerhafte().isEmpty()) << p.sim.fehlerhafte().value(0).text().toStdString();
    EXPECT_EQ(p.g().text(1, TransferGitter::Programmieren), ">>");
    // The lock took its opening time of 2 seconds (flags 0, duration 0 2) ...
    ASSERT_TRUE(schloss.zuletzt.contains(51));
    EXPECT_EQ(schloss.zuletzt[51].left(4), QByteArray("\x00\x00\x00\x02", 4));
    // ... and the keypad, logged in at its own address, was told its lock's address.
    bool angemeldet = false;
    for (const SimRahmen& r : p.sim.protokoll())
        angemeldet = angemeldet || (r.code == 4 && r.ziel == Tastatur);
    EXPECT_TRUE(angemeldet);
    EXPECT_EQ(tastatur.schlossadresse, QByteArray("\x0C\x10\x00\x20", 4));
    EXPECT_EQ(p.sim.befehle().last(), 5);
}

// A keypad's admin code changed from the attached-unit window ("SN_Code"): the keypad, recorded
// on channel 3 under lock 1, takes its new code and moves to the system channel 1. Once it has
// confirmed the move, its unit record and its row say channel 1 (the save keeps it), so its next
// change logs in on channel 1 at once. A keypad that does not answer its move keeps its channel
// 3 in its record; the lock's channel record is not touched, and the operator is told that the
// code is in but the move was not confirmed; one that confirms its move but not the end command
// is on channel 1 as recorded. A station that says nothing at all to the move or to the end
// command ends the job the same way after its time-out, and gives the radio back. However the
// change ends (also refused), nothing of its job is left behind.
TEST(Einheitenlernen, AKeypadsCodeChangeRecordsItsMoveToTheSystemChannel)
{
    enum class Ende { Umgezogen, UmzugUnbeantwortet, UmzugStill, EndeUnbeantwortet, EndeStill, Abgelehnt };
    const std::pair<Ende, const char*> faelle[] = {{Ende::Umgezogen, "moved"},
                                                   {Ende::UmzugUnbeantwortet, "move unanswered"},
                                                   {Ende::UmzugStill, "station silent on the move"},
                                                   {Ende::EndeUnbeantwortet, "end command unanswered"},
                                                   {Ende::EndeStill, "station silent on the end command"},
                                                   {Ende::Abgelehnt, "change refused"}};
    for (const auto& [ende, name] : faelle) {
        SCOPED_TRACE(name);
        Programmierplatz p;
        SimEinheit& tastatur = p.sim.tastatur(Tastatur, 3);
        p.u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor", "0C.10.00.20"}, {200, "", ""}}));
        p.u.schreiben("DAT/T6WRSSISN.TSD", tastatursatz("3"));
        const QByteArray kanaldatei = kanalsatz("1", "1", "0");
        p.u.schreiben("DAT/RFCHANDIF12.RFX", kanaldatei);
        p.starten();
        p.a().Schloss_Nr = 1; // lock 1 was the last lock programmed
        const auto kanalImSatz = [&] {
            return AE_Einstellung(p.u.lesen("DAT/T6WRSSISN.TSD").left(AE_Einstellung::Laenge))
                .einheitWert(0, AE_Einstellung::Kanal);
        };

        // The lock table, lock 1's attached units, the keypad's code change.
        p.app->hauptfenster()->Toolbar1_ButtonClick(QStringLiteral("lock4"));
        Schlossverwaltung& v = p.app->schloesser();
        v.offen()->grid().gridModel().setCurrent(1, SchlossGitter::Name);
        v.offen()->findChild<QAction*>("SNA_Function")->trigger();
        F20& f20 = *v.einheiten();
        GridModel& raster = f20.grid().gridModel();
        ASSERT_EQ(raster.text(1, Zusatzeinheiten::Kanal), "3 ");
        F17& f17 = p.app->programmierung().f17();
        const auto codeAendern = [&](const QString& alt, const QString& neu) {
            raster.setCurrent(1, Zusatzeinheiten::SerienNr);
            mausAufZelle(f20.grid(), 1, Zusatzeinheiten::SerienNr, QEvent::MouseButtonPress, Qt::RightButton);
            f20.findChild<QMenu*>("FGK20PopUP")->close();
            f20.findChild<QAction*>("SN_Codechange")->trigger();
            ASSERT_TRUE(f17.isVisible());
            QTest::keyClicks(&f17.codefeld(0), alt);
            QTest::keyClicks(&f17.codefeld(1), neu);
            QTest::keyClicks(&f17.codefeld(2), neu);
            QTest::keyClick(&f17.codefeld(2), Qt::Key_Return);
            ASSERT_TRUE(p.abwarten(200000));
        };
        if (ende == Ende::UmzugUnbeantwortet)
            p.sim.eingreifen({SimEingriff::Art::Status, 40, 100});
        if (ende == Ende::UmzugStill)
            p.sim.eingreifen({SimEingriff::Art::Schweigen, 40});
        if (ende == Ende::EndeUnbeantwortet)
            p.sim.eingreifen({SimEingriff::Art::Status, 5, 100});
        if (ende == Ende::EndeStill)
            p.sim.eingreifen({SimEingriff::Art::Schweigen, 5});
        if (ende == Ende::Abgelehnt)
            p.sim.eingreifen({SimEingriff::Art::Ergebnis, 18, 2});
        codeAendern("123456", "222222");
        EXPECT_EQ(p.a().AufrufFenster, "");
        EXPECT_TRUE(f20.isEnabled());
        EXPECT_EQ(p.u.lesen("DAT/RFCHANDIF12.RFX"), kanaldatei);
        if (ende == Ende::UmzugUnbeantwortet || ende == Ende::UmzugStill || ende == Ende::Abgelehnt) {
            const bool abgelehnt = ende == Ende::Abgelehnt;
            if (ende == Ende::UmzugStill) {
                p.sim.melden(tastatur, 41); // the keypad's confirmation after all: too late
                warten([] { return false; }, 1000);
            }
            EXPECT_EQ(p.sim.befehle(), abgelehnt ? (QList<int>{4, 18}) : (QList<int>{4, 18, 40}));
            EXPECT_EQ(p.u.dialogs.texts(),
                      QStringList{abgelehnt ? QStringLiteral("T71  -  Codechange_Error_0x02") : QStringLiteral("T106")});
            if (!abgelehnt) {
                EXPECT_EQ(tastatur.admincode, "222222");
            }
            EXPECT_EQ(tastatur.kanal, 3);
            EXPECT_EQ(raster.text(1, Zusatzeinheiten::Kanal), "3 ");
            EXPECT_EQ(kanalImSatz(), "3 ");
            continue;
        }
        EXPECT_EQ(tastatur.admincode, "222222");
        EXPECT_EQ(p.sim.befehle(), (QList<int>{4, 18, 40, 102, 41, 5}));
        EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T204"});
        EXPECT_EQ(tastatur.kanal, 1);
        EXPECT_EQ(raster.text(1, Zusatzeinheiten::Kanal), "1");
        EXPECT_EQ(kanalImSatz(), "1 ");
        if (ende != Ende::Umgezogen)
            continue;

        // The next change finds the keypad on channel 1 at once.
        p.sim.protokollLeeren();
        p.u.dialogs.shown.clear();
        codeAendern("222222", "333333");
        EXPECT_EQ(p.sim.befehle(), (QList<int>{4, 18, 40, 102, 41, 5}));
        EXPECT_EQ(p.sim.protokoll().first().kanal, 1);
        EXPECT_EQ(tastatur.admincode, "333333");
        EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T204"});
        // Saved, the record keeps the keypad on channel 1.
        QTest::mouseClick(f20.findChild<QPushButton*>("Command2"), Qt::LeftButton);
        EXPECT_EQ(kanalImSatz(), "1 ");
        EXPECT_EQ(p.u.lesen("DAT/RFCHANDIF12.RFX"), kanaldatei);
    }
}
