// The batch of marked locks, driven from the windows as an installer drives it: the locks marked in
// the transfer list, "Prog." or "SaveHistory", the admin code, the start time in F92 on the test's
// clock, the batch window's rows, Stop and Close. The locks sit behind a simulated station on COM 1
// and a simulated network gateway on COM 2.
#include "Anlage.h"
#include "Programmierplatz.h"

#include "common/ZusatzTexte.h"
#include "link/frames/Funkauftrag.h"
#include "link/port/PortZustand.h"
#include "link/stations/Stationszustand.h"
#include "programming/Spaetstart.h"
#include "programming/StapelGitter.h"
#include "programming/Stapellauf.h"
#include "support/Fragebox.h"
#include "support/Offenhalten.h"
#include "support/funksim/Netzsimulator.h"
#include "timeprog/Zeitfenster.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>

#include <functional>
#include <utility>

using namespace TransferGitter;

namespace {

const SimAdresse Tor{0x01, 0x50, 0x0A, 0x01};
const SimAdresse Lager{0x01, 0x50, 0x0A, 0x02};
const SimAdresse Hof{0x01, 0x50, 0x0A, 0x03};
const QByteArray Station = "1/2/30/4/255/";
const QByteArray Gateway = "3/224/0/1/";
const QByteArray GatewaySchluessel(16, '\x5A');

// A record of the station assignment file: the station's name and serial.
QByteArray zuordnung(const QByteArray& serial)
{
    return QByteArray(serial == Gateway ? "Gateway" : "Halle").leftJustified(16, ' ') + serial.leftJustified(20, ' ') +
           QByteArray(12, ' ');
}

// The user Anna (code 120345) with access to locks 1 to 3.
Anlage::Benutzer anna()
{
    Anlage::Benutzer b;
    b.name = "Anna";
    b.code = "120345";
    b.zutritt = {{1, 'X'}, {2, 'X'}, {3, 'X'}};
    return b;
}

// The user Finger with access to lock 1 by the fingerprint in slot 1, its template stored or not.
Anlage::Benutzer finger(bool mitVorlage)
{
    Anlage::Benutzer b;
    b.name = "Finger";
    b.zutritt = {{1, 'F'}};
    b.fsSlot = 1;
    b.fsId = "1234567";
    b.vorlage = "4 : 0 : 7 : 9 : ";
    b.vorlageSpeichern = mitVorlage;
    return b;
}

// Locks 1 "Tor", 2 "Lager" and 3 "Hof", each with the user Anna (code 120345); Tor and Hof behind
// the station, Lager behind the gateway (or the station with `lagerDirekt`; Hof behind the gateway
// too with `hofGateway`). Hof refuses the admin code at the station. The list is open, the stations
// scanned ("SET": each lock served by its own station).
struct Stapelplatz : Programmierplatz {
    explicit Stapelplatz(bool lagerDirekt = false, bool hofGateway = false) : Programmierplatz(1)
    {
        anschliessen(netz, port, 2);
        netz.gateway().schluessel = GatewaySchluessel;
        u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor", "01.50.0A.01"}, {2, "Lager", "01.50.0A.02"},
                                                         {3, "Hof", "01.50.0A.03"}}));
        u.schreiben("DAT/LOCKCLASSCOMX.CMB", zuordnung(Station) + zuordnung(lagerDirekt ? Station : Gateway) +
                                                 zuordnung(hofGateway ? Gateway : Station));
        Anlage anlage(u);
        anlage.benutzer(1, anna());
        anlage.benutzerSpeichern();
        sim.schloss(Tor, 1, QStringLiteral("123456"));
        if (lagerDirekt)
            sim.schloss(Lager, 1, QStringLiteral("123456"));
        if (!hofGateway)
            sim.schloss(Hof, 1, QStringLiteral("654321"));
        starten();
        u.k->einstellungen.setAutoPortFlag("SET");
        Stationszustand& st = app->stationsZustand();
        st.Stationen_Anzahl = 2;
        app->ports().PortKandidaten_Anzahl = 2;
        stationEintragen(0, "VODAREVOVIV Halle", Station, "1", QByteArray(16, '\x11'));
        stationEintragen(1, "Gateway", Gateway, "2", GatewaySchluessel);
        liste();
    }
    void stationEintragen(int zeile, const QByteArray& name, const QByteArray& serial, const QByteArray& portNr,
                          const QByteArray& schluessel)
    {
        StationRec& r = app->stationsZustand().StationTab[size_t(zeile)];
        r.Serial = serial.leftJustified(StationRec::SerialBreite, ' ', true);
        r.Name = name.leftJustified(StationRec::NameBreite, '\0', true);
        r.Port = portNr.leftJustified(StationRec::PortBreite, ' ', true);
        std::copy(schluessel.begin(), schluessel.end(), r.Key.begin());
    }

    // The locks marked, "SaveHistory" with the answer to its question, the admin code typed.
    void historieLesen(std::initializer_list<int> schloesser)
    {
        for (int k : schloesser)
            klicken(k, Marke);
        u.dialogs.answerNext(Dialogs::Answer::No);
        taste("SaveHistory");
        ASSERT_TRUE(f11().isVisible());
        code("123456");
        u.dialogs.shown.clear();
    }
    void taste(const char* name) { f13()->findChild<QToolBar*>("Toolbar1")->findChild<QAction*>(name)->trigger(); }
    // The locks marked, "Prog." with the answers to its two questions (the history first, a start
    // time), the admin code typed.
    void programmieren(std::initializer_list<int> schloesser, bool spaet = false, bool historieZuerst = false)
    {
        for (int k : schloesser)
            klicken(k, Marke);
        u.dialogs.answerNext(historieZuerst ? Dialogs::Answer::Yes : Dialogs::Answer::No);
        u.dialogs.answerNext(spaet ? Dialogs::Answer::Yes : Dialogs::Answer::No);
        taste("Prog.");
        ASSERT_TRUE(f11().isVisible());
        code("123456");
        u.dialogs.shown.clear();
    }
    bool batchEnde(int ms = 60000)
    {
        return warten([&] { return stapel().zustand() == Stapellauf::Zustand::Beendet; }, ms);
    }
    Stapellauf& stapel() { return app->programmierung().stapel(); }
    F91& f91() { return app->programmierung().f91(); }
    F92& f92() { return app->programmierung().f92(); }
    QString status(int zeile) { return stapel().zeile(zeile).spalte[StapelGitter::Status]; }
    QString marke(int zeile) { return stapel().zeile(zeile).marke(); }
    // Frames the simulated station took for the lock at `adresse`.
    int rahmenAn(const SimAdresse& adresse)
    {
        int n = 0;
        for (const SimRahmen& r : sim.protokoll())
            n += r.ziel == adresse ? 1 : 0;
        return n;
    }

    // The operator's "Ende" once the gateway has taken its first frame: it runs inside the wait for
    // that frame's reply, as the program's own events do.
    void endeBeimErstenNetzrahmen()
    {
        QObject::connect(&endeTaste, &QTimer::timeout, &netz, [this] {
            if (netz.protokoll().isEmpty())
                return;
            endeTaste.stop();
            app->hauptfenster()->findChild<QAction*>("F2_Ende")->trigger();
        });
        endeTaste.start(1);
    }

    Netzsimulator netz;
    QTimer endeTaste;
};

} // namespace

// An installer programs a building at night: three locks marked, "Prog.", the code once, the start
// two minutes ahead. The countdown checks the data sets and sends nothing; the batch window can be
// closed and the list opened again meanwhile. In the start minute the batch runs unattended: the
// direct lock and the lock behind the gateway hold their data, the lock that refuses the code is
// marked failed with its text, and no message box opens before the batch's end message.
TEST(Stapel, ThreeLocksAtAChosenTimeRunUnattended)
{
    Stapelplatz p;
    p.programmieren({1, 2, 3}, true);
    F92& f92 = p.f92();
    ASSERT_TRUE(f92.isVisible());
    EXPECT_TRUE(p.f91().isVisible());
    EXPECT_FALSE(p.f13()->isVisible());
    // Preset to the clock's minute (07:08); minute 00 is offered too.
    EXPECT_EQ(p.label(f92, "Label4")->text(), "05.03.2026 / 07:08");
    EXPECT_EQ(f92.minuten().count(), 60);
    EXPECT_EQ(f92.minuten().item(0)->text(), "00");
    EXPECT_EQ(f92.stunden().currentRow(), 7);
    // Month and day names, the caption over the lists and the keys' tooltips (back, start) in the
    // screen language.
    EXPECT_EQ(f92.findChild<QCalendarWidget*>("MV92")->locale().language(), QLocale::German);
    EXPECT_EQ(p.label(f92, "Label3")->text(), "T56");
    EXPECT_EQ(p.knopf(f92, "Command1")->toolTip(), "T357");
    EXPECT_EQ(p.knopf(f92, "Command2")->toolTip(), "T358");
    EXPECT_EQ(p.label(p.f91(), "Label1")->text(), "T346");
    f92.minuten().setCurrentRow(10);
    EXPECT_EQ(p.label(f92, "Label4")->text(), "05.03.2026 / 07:10");
    QTest::mouseClick(p.knopf(f92, "Command2"), Qt::LeftButton);

    // Counting down: the rows checked, the time left shown, the marks cleared in the list.
    QLabel* rest = p.label(p.f91(), "Label5");
    ASSERT_TRUE(warten([&] { return rest->isVisible(); }));
    EXPECT_EQ(rest->text(), "T272  [ 00 : 02 ]  hh:mm");
    EXPECT_EQ(p.label(p.f91(), "Label3")->text(), "T270  05.03.2026 07:10");
    for (int z : {1, 2, 3}) {
        EXPECT_EQ(p.marke(z), "*");
        EXPECT_EQ(p.status(z), "T259");
        EXPECT_EQ(p.g().text(z, Marke), "");
    }
    GridModel& raster = p.f91().grid().gridModel();
    EXPECT_EQ(raster.text(0, StapelGitter::Status), "T363");
    EXPECT_EQ(raster.text(2, StapelGitter::Name), "Lager");
    EXPECT_EQ(raster.text(2, StapelGitter::Marke), "*");
    // Closed, No to stopping the batch (what Enter answers), and the list opened again: the
    // batch waits on.
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    QTest::mouseClick(p.knopf(p.f91(), "Command1"), Qt::LeftButton);
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T339"});
    EXPECT_EQ(p.u.dialogs.shown.last().title, Titel::Programm);
    EXPECT_EQ(p.u.dialogs.shown.last().defaultAnswer, Dialogs::Answer::No);
    p.u.dialogs.shown.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(p.f91().isVisible());
    EXPECT_TRUE(p.app->hauptfenster()->isVisible());
    p.liste();
    warten([] { return false; }, 3000);
    EXPECT_TRUE(p.sim.protokoll().isEmpty());
    EXPECT_TRUE(p.netz.protokoll().isEmpty());
    EXPECT_EQ(p.stapel().zustand(), Stapellauf::Zustand::Countdown);
    EXPECT_FALSE(p.belegung().frei());

    // 07:10:00: the batch starts.
    p.u.clock.current = QDateTime(QDate(2026, 3, 5), QTime(7, 10));
    ASSERT_TRUE(p.batchEnde());
    EXPECT_EQ(p.marke(1), ">>");
    EXPECT_EQ(p.status(1), "T266");
    EXPECT_EQ(p.marke(2), ">>");
    EXPECT_EQ(p.status(2), "T266");
    EXPECT_EQ(p.marke(3), "#");
    EXPECT_EQ(p.status(3), "T66  /  T70");
    // The end message counts the locks done and the one that failed.
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T359\r\nT360 2\r\nT361 1"});
    EXPECT_EQ(p.u.dialogs.shown.value(0).title, Titel::Programm);
    EXPECT_EQ(p.u.dialogs.shown.value(0).icon, Dialogs::Icon::Warning);
    EXPECT_TRUE(p.belegung().frei());

    SimEinheit& tor = *p.sim.finden(Tor);
    ASSERT_EQ(tor.benutzer.size(), 1);
    EXPECT_TRUE(tor.benutzer.first().name.startsWith("Anna"));
    EXPECT_TRUE(p.sim.fehlerhafte().isEmpty()) << p.sim.fehlerhafte().value(0).text().toStdString();
    EXPECT_TRUE(p.netz.fehlerhafte().isEmpty());
    EXPECT_EQ(p.netz.gateway().benutzerAnzahl, 1);
    ASSERT_EQ(p.netz.gateway().alleBenutzer().size(), 1);
    EXPECT_TRUE(p.netz.gateway().alleBenutzer()[0].mid(1, 16).startsWith("Anna"));
    ASSERT_FALSE(p.netz.protokoll().isEmpty());
    EXPECT_EQ(p.netz.protokoll().first().ziel, Lager);
    EXPECT_TRUE(p.sim.finden(Hof)->benutzer.isEmpty());
}

// "<<" in the start-time window: the batch does not start, and the batch window shown for it goes
// with the start-time window; the list is back with its marks, and its "Prog." starts afresh.
TEST(Stapel, BackFromTheStartTimeClosesTheBatchWindowToo)
{
    Stapelplatz p;
    p.programmieren({1, 2, 3}, true);
    ASSERT_TRUE(p.f92().isVisible());
    ASSERT_TRUE(p.f91().isVisible());
    QTest::mouseClick(p.knopf(p.f92(), "Command1"), Qt::LeftButton);
    EXPECT_FALSE(p.f92().isVisible());
    EXPECT_FALSE(p.f91().isVisible());
    EXPECT_TRUE(p.f13()->isVisible());
    EXPECT_TRUE(p.f13()->isEnabled());
    for (int z : {1, 2, 3})
        EXPECT_EQ(p.g().text(z, Marke).trimmed(), "X") << z;
    EXPECT_TRUE(p.belegung().frei());
    warten([] { return false; }, 3000);
    EXPECT_TRUE(p.sim.protokoll().isEmpty());
    EXPECT_TRUE(p.u.dialogs.shown.isEmpty()) << p.u.dialogs.texts().join('|').toStdString();

    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.u.dialogs.answerNext(Dialogs::Answer::Yes);
    p.taste("Prog.");
    ASSERT_TRUE(p.f11().isVisible());
    p.code("123456");
    EXPECT_TRUE(p.f92().isVisible());
    EXPECT_TRUE(p.f91().isVisible());
}

// The batch window closed while the batch waits for its start asks whether to stop it: Yes stops
// it before anything is sent.
TEST(Stapel, ClosingTheBatchWindowDuringTheCountdownAsksWhetherToStopTheBatch)
{
    Stapelplatz p;
    p.programmieren({1, 2, 3}, true);
    p.f92().minuten().setCurrentRow(10);
    QTest::mouseClick(p.knopf(p.f92(), "Command2"), Qt::LeftButton);
    ASSERT_EQ(p.stapel().zustand(), Stapellauf::Zustand::Countdown);
    p.f91().close(); // the desktop's close: Yes
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T339"});
    EXPECT_EQ(p.stapel().zustand(), Stapellauf::Zustand::Beendet);
    EXPECT_FALSE(p.f91().isVisible());
    EXPECT_TRUE(p.belegung().frei());
    p.u.clock.current = QDateTime(QDate(2026, 3, 5), QTime(7, 10));
    warten([] { return false; }, 3000);
    EXPECT_TRUE(p.sim.protokoll().isEmpty());
    EXPECT_TRUE(p.netz.protokoll().isEmpty());
}

// The program ended while a batch waits for its start time, its window closed ("it goes on
// without this window") and the main window back: the question of text 380, default No, over the
// batch window brought back. No keeps the program and the batch; Yes stops the batch and ends.
TEST(Stapel, TheProgramsEndAsksBeforeItStopsTheBatch)
{
    for (const bool ja : {false, true}) {
        SCOPED_TRACE(ja ? "Yes" : "No");
        Stapelplatz p;
        p.programmieren({1, 3}, true);
        p.f92().minuten().setCurrentRow(10);
        QTest::mouseClick(p.knopf(p.f92(), "Command2"), Qt::LeftButton);
        ASSERT_EQ(p.stapel().zustand(), Stapellauf::Zustand::Countdown);
        p.u.dialogs.answerNext(Dialogs::Answer::No);
        p.f91().close();
        ASSERT_FALSE(p.f91().isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(p.app->hauptfenster()->isVisible());
        p.u.dialogs.shown.clear();

        bool vorn = false;
        p.u.dialogs.beimZeigen = [&](const FakeDialogs::Shown&) {
            vorn = p.f91().isVisible() && QApplication::activeWindow() == &p.f91();
        };
        p.u.dialogs.answerNext(ja ? Dialogs::Answer::Yes : Dialogs::Answer::No);
        p.app->hauptfenster()->findChild<QAction*>("F2_Ende")->trigger();
        ASSERT_EQ(p.u.dialogs.shown.size(), 1);
        EXPECT_EQ(p.u.dialogs.shown[0].text, QStringLiteral("T%1").arg(ZusatzTexte::StapelBeendenEnde));
        EXPECT_EQ(p.u.dialogs.shown[0].defaultAnswer, Dialogs::Answer::No);
        EXPECT_TRUE(vorn);
        EXPECT_EQ(p.app->beendet(), ja);
        EXPECT_EQ(p.stapel().zustand(), ja ? Stapellauf::Zustand::Beendet : Stapellauf::Zustand::Countdown);
        const bool beendet = p.app->beendet();
        p.app.reset();
        if (beendet)
            ereignisschleifeZuruecksetzen();
    }
}

// The program is ended while a lock's frame waits for its gateway's reply, and the operator leaves
// the question of text 380 open. The batch goes on under it: Lager's gateway stays silent, its
// frame goes out again after each time-out, five times in all, the row is given up, and the next
// row's lock, Hof, gets its frames 3 s later, each as soon as the one before is answered. No then
// keeps the program, and the batch ends as it would have.
TEST(Stapel, TheBatchThroughAGatewayGoesOnUnderTheEndsQuestion)
{
    Stapelplatz p(false, true); // Lager and Hof behind the gateway
    p.netz.eingreifen({SimNetzEingriff::Art::Schweigen, 20, 0, 5}); // Lager's five attempts
    QElapsedTimer uhr;
    uhr.start();
    QList<qint64> ankunft; // when each frame reached the gateway
    QObject::connect(&p.netz, &Netzsimulator::empfangen, &p.netz, [&] { ankunft << uhr.elapsed(); });
    p.endeBeimErstenNetzrahmen(); // while Lager's first frame waits for its reply
    const QString frage = QStringLiteral("T%1").arg(ZusatzTexte::StapelBeendenEnde);
    QList<int> unterDerFrage; // the frames' types while the question stood
    qsizetype vorDerFrage = -1;
    p.u.dialogs.beimZeigen = [&](const FakeDialogs::Shown& s) {
        if (s.text != frage)
            return;
        vorDerFrage = p.netz.protokoll().size();
        // Open until Hof's date-and-time frame has gone out (or long past its time).
        warten([&] { return p.netz.typen().count(30) > 0; }, 200000);
        unterDerFrage = p.netz.typen().mid(vorDerFrage);
    };
    p.programmieren({2, 3});
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    const bool batchEnde = p.batchEnde(60000);
    ASSERT_EQ(vorDerFrage, 1) << "the question came while Lager's first frame waited";
    // Lager's four attempts after its first, Hof's two frames.
    EXPECT_EQ(unterDerFrage, (QList<int>{20, 20, 20, 20, 20, 30}));
    ASSERT_TRUE(batchEnde);
    EXPECT_FALSE(p.app->beendet());
    EXPECT_EQ(p.marke(1) + " " + p.status(1), QStringLiteral("# T%1").arg(ZusatzTexte::GatewayAntwortetNicht));
    EXPECT_EQ(p.marke(2), ">>");
    EXPECT_EQ(p.netz.typen(), (QList<int>{20, 20, 20, 20, 20, 20, 30}));
    // On time: an attempt 4 s after the one before, Hof's first frame 3 s after Lager's end, its
    // next one at the reply: none waited for the question, which stood for far longer.
    ASSERT_EQ(ankunft.size(), 7);
    for (qsizetype i = 1; i < ankunft.size(); ++i)
        EXPECT_LT(ankunft[i] - ankunft[i - 1], Wait::ms(50000)) << "frame " << i;
    EXPECT_EQ(p.u.dialogs.texts().value(0), frage);
}

// The batch ends while the question of text 380 stands, unanswered: the question, which speaks of
// work that has ended, is taken away; the batch's end message comes after it, never over it, and
// the end goes on.
TEST(Stapel, ABatchThatEndsUnderTheEndsQuestionTakesTheQuestionAway)
{
    Stapelplatz p;
    p.netz.setAntwortMs(500);
    p.endeBeimErstenNetzrahmen();
    p.programmieren({2});
    const QString frage = QStringLiteral("T%1").arg(ZusatzTexte::StapelBeendenEnde);
    Offenhalten offen(p.u.dialogs, frage);
    p.u.dialogs.answerNext(Dialogs::Answer::No); // what the question would get at last
    ASSERT_TRUE(warten([&] { return p.app->beendet(); }, 300000));
    EXPECT_EQ(p.u.dialogs.zurueckgezogen, QStringList{frage});
    EXPECT_EQ(p.marke(1), ">>");
    EXPECT_EQ(p.u.dialogs.texts(), (QStringList{frage, "T265"}));
    EXPECT_EQ(offen.offenBeim, (QList<QStringList>{{frage}, {"T265"}}));
    p.app.reset();
    ereignisschleifeZuruecksetzen();
}

// The program is ended while the first step of a batch runs, and the question of text 380 is left
// standing. The batch hands on to its next step - the next row's lock, or on the gateway road the
// lock's programming after its history - and the question stays while that step runs; it goes
// only once the batch has ended, then the batch's end message comes, and the end goes on.
TEST(Stapel, TheEndsQuestionStaysWhileTheBatchHandsOnToItsNextStep)
{
    for (const bool gateway : {false, true}) {
        SCOPED_TRACE(gateway ? "the gateway road, history then programming" : "the next row");
        Stapelplatz p(!gateway);
        const QString frage = QStringLiteral("T%1").arg(ZusatzTexte::StapelBeendenEnde);
        // The next step's first frame: the data set after the history through the gateway, the
        // second row's lock directly.
        const auto naechsterSchritt = [&] {
            return gateway ? p.netz.typen().count(20) > 0 : p.rahmenAn(Lager) > 0;
        };
        bool nachDerFrage = false; // the next step began while the question stood
        Offenhalten offen(p.u.dialogs, frage, [&] {
            if (!p.u.dialogs.zurueckgezogen.contains(frage))
                return false;
            nachDerFrage = naechsterSchritt();
            return true;
        });
        if (gateway) {
            p.endeBeimErstenNetzrahmen(); // while the history request waits for its reply
            p.programmieren({2}, false, true);
        } else {
            QObject::connect(&p.sim, &Funksimulator::empfangen, &p.sim, [&](const SimRahmen& r) {
                if (r.ziel == Tor && !p.app->beendet() && p.u.dialogs.shown.isEmpty())
                    QMetaObject::invokeMethod(
                        p.app->hauptfenster(),
                        [&] { p.app->hauptfenster()->findChild<QAction*>("F2_Ende")->trigger(); },
                        Qt::QueuedConnection);
            });
            p.programmieren({1, 2});
        }
        p.u.dialogs.answerNext(Dialogs::Answer::No); // what the question would get at last
        ASSERT_TRUE(warten([&] { return p.app->beendet(); }, 60000));
        EXPECT_TRUE(nachDerFrage);
        EXPECT_EQ(p.u.dialogs.zurueckgezogen, QStringList{frage});
        EXPECT_EQ(p.stapel().zustand(), Stapellauf::Zustand::Beendet);
        for (int z = 1; z <= p.stapel().zeilen(); ++z)
            EXPECT_EQ(p.marke(z), ">>") << "row " << z;
        EXPECT_EQ(p.u.dialogs.texts(), (QStringList{frage, "T265"}));
        p.app.reset();
        ereignisschleifeZuruecksetzen();
    }
}

// The program is ended while the first of two locks reached directly is under way, and the
// question of text 380 answered Yes. Tor is cancelled as the transfer window's Cancel cancels it:
// its next frame takes the cancel up, the end command goes out, and nothing after it; its row is
// marked failed (cancelled), not done. Lager, the second lock, gets nothing, not even after the 3 s
// a next row would take. A Tor that stays silent from the Yes on gets the end command once, and the
// program ends within the bound. No message comes up.
TEST(Stapel, YesAtTheProgramsEndCancelsTheLockUnderWayAndStartsNoOther)
{
    for (const bool stumm : {false, true}) {
        SCOPED_TRACE(stumm ? "silent" : "answering");
        Stapelplatz p(true); // Tor and Lager behind the station
        if (stumm) {
            p.sim.eingreifen({SimEingriff::Art::Schweigen, 31, 0, SimEingriff::Immer});
            p.sim.eingreifen({SimEingriff::Art::Schweigen, 5, 0, SimEingriff::Immer});
        } else {
            p.sim.setZeitmodell({true, 520, 500}); // half a second to each answer: one is on its way
        }
        // "Ende" once Tor has its first holiday block.
        QObject::connect(&p.sim, &Funksimulator::empfangen, &p.sim, [&](const SimRahmen& r) {
            if (r.ziel == Tor && r.code == 31 && !p.app->beendet() && p.u.dialogs.shown.isEmpty())
                QMetaObject::invokeMethod(
                    p.app->hauptfenster(), [&] { p.app->hauptfenster()->findChild<QAction*>("F2_Ende")->trigger(); },
                    Qt::QueuedConnection);
        });
        const QString frage = QStringLiteral("T%1").arg(ZusatzTexte::StapelBeendenEnde);
        qsizetype vorher = -1;
        QElapsedTimer uhr;
        p.u.dialogs.beimZeigen = [&](const FakeDialogs::Shown& s) {
            if (s.text != frage)
                return;
            vorher = p.sim.protokoll().size();
            uhr.start();
        };
        p.programmieren({1, 2});
        p.u.dialogs.answerNext(Dialogs::Answer::Yes);
        ASSERT_TRUE(warten([&] { return p.app->beendet(); }, 60000));
        const qint64 dauer = uhr.elapsed();
        ASSERT_GE(vorher, 0);
        EXPECT_EQ(p.u.dialogs.texts(), QStringList{frage});
        const QList<SimRahmen> nachJa = p.sim.protokoll().mid(vorher);
        ASSERT_EQ(nachJa.size(), 1);
        EXPECT_EQ(nachJa[0].code, 5);
        EXPECT_EQ(nachJa[0].ziel, Tor);
        if (stumm) {
            EXPECT_LT(dauer, Wait::ms(Funkauftrag::Antwortfrist_Ms)) << "waited for the job's own time-out";
        } else {
            EXPECT_EQ(p.stapel().zustand(), Stapellauf::Zustand::Beendet);
            EXPECT_EQ(p.marke(1) + " " + p.status(1), "# T82");
        }
        EXPECT_NE(p.marke(1), ">>");
        EXPECT_EQ(p.marke(2), "*");
        // Nothing goes out later either, whatever the batch still had due: the end quit the event
        // loop and ended every wait; they run again here for a few seconds of program time.
        ereignisschleifeZuruecksetzen();
        Wait::resetAbort();
        warten([] { return false; }, 5000);
        EXPECT_EQ(p.sim.protokoll().size(), vorher + 1) << "a frame after the end command";
        EXPECT_EQ(p.rahmenAn(Lager), 0);
        p.app.reset();
    }
}

// Closed while the batch runs: Yes lets the lock under way finish and starts no other; a batch
// that is over closes without the question.
TEST(Stapel, ClosingTheBatchWindowWhileTheBatchRunsAsksWhetherToStopIt)
{
    Stapelplatz p;
    p.programmieren({1, 3});
    ASSERT_TRUE(warten([&] { return p.rahmenAn(Tor) > 0; }));
    QTest::mouseClick(p.knopf(p.f91(), "Command1"), Qt::LeftButton);
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T339"});
    ASSERT_TRUE(p.batchEnde());
    EXPECT_EQ(p.marke(1), ">>");
    EXPECT_EQ(p.rahmenAn(Hof), 0);
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T339"}); // stopped: no end message

    // Over: closed without a question.
    p.u.dialogs.shown.clear();
    p.f91().show();
    QTest::mouseClick(p.knopf(p.f91(), "Command1"), Qt::LeftButton);
    EXPECT_TRUE(p.u.dialogs.shown.isEmpty());
    EXPECT_FALSE(p.f91().isVisible());
}

// Stop during the second row: its lock finishes, the third lock never starts, and the batch ends
// without its message - whether the second lock is reached directly or through the gateway.
TEST(Stapel, StopLetsTheLockUnderWayFinish)
{
    for (bool direkt : {true, false}) {
        SCOPED_TRACE(direkt ? "direct" : "gateway");
        Stapelplatz p(direkt);
        auto stoppen = [&] {
            QMetaObject::invokeMethod(&p.f91(), [&] { QTest::mouseClick(p.knopf(p.f91(), "Command2"), Qt::LeftButton); },
                                      Qt::QueuedConnection);
        };
        // The second row's first frame goes out: Stop.
        bool gedrueckt = false;
        QObject::connect(&p.sim, &Funksimulator::empfangen, &p.sim, [&](const SimRahmen& r) {
            if (r.ziel == Lager && !gedrueckt) {
                gedrueckt = true;
                stoppen();
            }
        });
        QObject::connect(&p.netz, &Netzsimulator::empfangen, &p.netz, [&] {
            if (!gedrueckt) {
                gedrueckt = true;
                stoppen();
            }
        });
        p.programmieren({1, 2, 3});
        ASSERT_TRUE(p.batchEnde());
        EXPECT_TRUE(gedrueckt);
        EXPECT_EQ(p.marke(1), ">>");
        EXPECT_EQ(p.marke(2), ">>");
        EXPECT_EQ(p.marke(3), "*");
        EXPECT_EQ(p.rahmenAn(Hof), 0);
        EXPECT_TRUE(p.u.dialogs.shown.isEmpty()) << p.u.dialogs.texts().join('|').toStdString();
        EXPECT_TRUE(p.belegung().frei());
        EXPECT_FALSE(p.knopf(p.f91(), "Command2")->isEnabled());
        warten([] { return false; }, 2000);
        EXPECT_EQ(p.rahmenAn(Hof), 0);
    }
}

// The keys of the list: with no lock marked they say so and ask nothing; Cancel at either question
// of "Prog." cancels it with the marks kept, and so does Cancel in the admin-code window;
// "SaveHistory" reads the marked locks' history only; while a batch runs another one is refused
// with the radio's message.
TEST(Stapel, TheKeysHandTheMarkedLocksOver)
{
    Stapelplatz p;
    p.u.k->texte.text[381] = "T381";
    for (const char* taste : {"Prog.", "SaveHistory"}) {
        p.u.dialogs.shown.clear();
        p.taste(taste);
        EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T381"}) << taste;
        EXPECT_EQ(p.u.dialogs.shown.value(0).icon, Dialogs::Icon::Information);
        EXPECT_FALSE(p.f11().isVisible());
        EXPECT_TRUE(p.f13()->isEnabled());
    }
    p.u.dialogs.shown.clear();
    p.klicken(1, Marke);
    p.klicken(3, Marke);
    for (int abbruch : {0, 1}) {
        if (abbruch == 1)
            p.u.dialogs.answerNext(Dialogs::Answer::No);
        p.u.dialogs.answerNext(Dialogs::Answer::Cancel);
        p.taste("Prog.");
        EXPECT_FALSE(p.f11().isVisible());
        EXPECT_TRUE(p.f13()->isEnabled());
    }
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.taste("Prog.");
    ASSERT_TRUE(p.f11().isVisible());
    EXPECT_FALSE(p.f13()->isEnabled());
    EXPECT_EQ(p.stapel().zeilen(), 2);
    QTest::mouseClick(p.knopf(p.f11(), "Command2"), Qt::LeftButton);
    EXPECT_TRUE(p.f13()->isEnabled());
    EXPECT_EQ(p.g().text(1, Marke), "X");
    EXPECT_EQ(p.g().text(3, Marke), "X");
    EXPECT_EQ(p.stapel().zustand(), Stapellauf::Zustand::Leer);

    // "SaveHistory": the history of Tor is read into a history file, nothing is programmed; Hof
    // refuses the code.
    p.sim.finden(Tor)->historie = {{QDateTime(QDate(2026, 3, 4), QTime(9, 15)), "ANNA", 0x01}};
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.taste("SaveHistory");
    ASSERT_TRUE(p.f11().isVisible());
    EXPECT_EQ(p.label(p.f11(), "Label4")->text(), "13.02.2026"); // the history-from date
    p.code("123456");
    ASSERT_TRUE(p.f91().isVisible());
    EXPECT_EQ(p.g().text(1, Marke), "");
    // A second batch while this one runs.
    p.u.dialogs.shown.clear();
    p.app->programmierung().f13()->Toolbar1_ButtonClick(QStringLiteral("SaveHistory"));
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T273"});
    EXPECT_EQ(p.stapel().zeilen(), 2);
    ASSERT_TRUE(p.batchEnde());
    EXPECT_EQ(p.marke(1), ">>");
    EXPECT_EQ(p.marke(2), "#");
    EXPECT_TRUE(p.sim.finden(Tor)->benutzer.isEmpty());
    EXPECT_TRUE(QFile::exists(p.u.dir() + "/HIST/H_20260305_070809_Tor.HST"));
}

// The transfer window after the batch's last row tells how that row ended: a row that failed
// (its lock refused the code, or answered on no channel) never ends with the finished text, and
// its lock is not ticked; a good last row ends finished, after a failed row as well.
TEST(Stapel, TheLastRowsEndShowsHowItEnded)
{
    struct Fall {
        const char* name;
        std::function<void(Funksimulator&)> schloesser; // Tor first, Hof last
        QString marken;
        QString label14;
        bool haken;
        QString ende = "T359\r\nT360 1\r\nT361 1";
    };
    const Fall faelle[] = {
        {"the code refused", [](Funksimulator&) {}, ">> #", "T78", false},
        {"no answer on any channel", [](Funksimulator& s) { s.finden(Hof)->antwortet = false; }, ">> #", "T66", false},
        {"a good last row after a failed one",
         [](Funksimulator& s) {
             s.finden(Tor)->antwortet = false;
             s.finden(Hof)->admincode = QStringLiteral("123456");
         },
         "# >>", "T110", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Stapelplatz p;
        f.schloesser(p.sim);
        p.programmieren({1, 3});
        ASSERT_TRUE(p.batchEnde(60000));
        EXPECT_EQ(p.marke(1) + " " + p.marke(2), f.marken);
        F9& f9 = p.f9();
        EXPECT_TRUE(f9.isVisible());
        EXPECT_EQ(p.label(f9, "Label14")->text(), f.label14);
        EXPECT_TRUE(p.label(f9, "Label14")->isVisible());
        EXPECT_TRUE(p.knopf(f9, "Command2")->isVisible());
        EXPECT_FALSE(p.knopf(f9, "Command1")->isVisible());
        EXPECT_EQ(f9.findChild<QCheckBox*>("Check1")->isChecked(), f.haken);
        EXPECT_EQ(p.u.dialogs.texts(), QStringList{f.ende});
        EXPECT_TRUE(p.belegung().frei());
    }
}

// "Prog." with the history first: each lock's history is read before it is programmed, the
// direct lock's in the same transfer, the gateway's lock's through the gateway ("<<" until its
// programming marks it done).
TEST(Stapel, HistoryFirstThenProgrammed)
{
    Stapelplatz p;
    p.sim.finden(Tor)->historie = {{QDateTime(QDate(2026, 3, 4), QTime(9, 15)), "ANNA", 0x01}};
    p.netz.gateway().historie = {{QDateTime(QDate(2026, 3, 3), QTime(8, 0)), "BERT", 0x01}};
    p.klicken(1, Marke);
    p.klicken(2, Marke);
    p.u.dialogs.answerNext(Dialogs::Answer::Yes);
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.taste("Prog.");
    ASSERT_TRUE(p.f11().isVisible());
    p.code("123456");
    p.u.dialogs.shown.clear();
    QStringList lagerMarken;
    QObject::connect(&p.stapel(), &Stapellauf::zeileGeaendert, &p.stapel(), [&](int zeile) {
        if (zeile == 2)
            lagerMarken << p.marke(2);
    });
    ASSERT_TRUE(p.batchEnde());
    EXPECT_EQ(p.marke(1), ">>");
    EXPECT_EQ(p.sim.befehle().count(23), 2); // the history records, then programmed
    EXPECT_EQ(p.sim.finden(Tor)->benutzer.size(), 1);
    EXPECT_TRUE(QFile::exists(p.u.dir() + "/HIST/H_20260305_070809_Tor.HST"));
    EXPECT_EQ(p.netz.typen(), (QList<int>{10, 20, 30}));
    EXPECT_EQ(lagerMarken.mid(lagerMarken.indexOf("<<")), (QStringList{"<<", ">>"}));
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T265"});
}

// Each lock gets its own data set and the operator's data-start choice (the box unticked: 1),
// also after a lock with a fingerprint user (which gets 0). A data set refused when its row comes
// (a file became unreadable after the check) marks the row failed with its reason and the batch
// goes on; nothing of that lock is sent. A message of a row's radio job goes into its status.
// A reply on another row's lock (bytes 6..9 of the gateway's reply name it) is not the gateway's
// answer for the lock under way: Lager's gateway fails it, although a "programmed" for Tor comes
// first.
TEST(Stapel, AGatewayReplyForAnotherRowsLockDecidesNothing)
{
    Stapelplatz p;
    p.netz.gateway().ergebnis = 255;
    QObject::connect(&p.netz, &Netzsimulator::empfangen, &p.netz, [&](const SimNetzRahmen& r) {
        if (r.typ != 30)
            return;
        QByteArray fremd = p.netz.statusRahmen(32, r.nummer);
        fremd.replace(6, 4, QByteArray::fromHex("01500a01")); // Tor, row 1
        p.netz.senden(fremd);
    });
    p.programmieren({1, 2});
    ASSERT_TRUE(p.batchEnde());
    EXPECT_EQ(p.marke(1), ">>");
    EXPECT_EQ(p.marke(2), "#");
    EXPECT_EQ(p.netz.stati(), (QList<int>{21, 32, 255}));
}

// Lager's gateway never answers its first frame; during the first of its five attempts a reply
// for another frame comes, which the transfer refuses. The row names what ended it, the gateway
// that does not answer, not the stray reply.
TEST(Stapel, AGatewayThatNeverAnswersIsNamedSoWhateverStrayReplyCame)
{
    Stapelplatz p;
    p.netz.eingreifen({SimNetzEingriff::Art::Schweigen, 20, 0, SimNetzEingriff::Immer});
    bool gekommen = false;
    QObject::connect(&p.netz, &Netzsimulator::empfangen, &p.netz, [&](const SimNetzRahmen& r) {
        if (!std::exchange(gekommen, true))
            p.netz.senden(p.netz.statusRahmen(20, r.nummer + 1));
    });
    p.programmieren({1, 2});
    ASSERT_TRUE(p.batchEnde());
    EXPECT_TRUE(gekommen);
    EXPECT_EQ(p.netz.typen(), (QList<int>{20, 20, 20, 20, 20}));
    EXPECT_EQ(p.marke(1), ">>");
    EXPECT_EQ(p.marke(2), "#");
    EXPECT_EQ(p.status(2), QStringLiteral("T%1").arg(ZusatzTexte::GatewayAntwortetNicht));
}

TEST(Stapel, EachLockTakesItsOwnDataSet)
{
    Stapelplatz p(true);
    Anlage anlage(p.u);
    anlage.benutzer(2, finger(true));
    anlage.benutzer(1, anna());
    anlage.benutzerSpeichern();
    QObject::connect(&p.stapel(), &Stapellauf::zeileGeaendert, &p.stapel(), [&](int zeile) {
        if (zeile == 2 && p.marke(2) == ">>")
            anlage.unlesbar(QStringLiteral("BX10X52WUJ9.UZG"));
    });
    p.sim.eingreifen({SimEingriff::Art::Slot, 10, 3000}); // Tor answers an impossible user slot

    for (int k : {1, 2, 3})
        p.klicken(k, Marke);
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.taste("Prog.");
    p.f11().findChild<QCheckBox*>("Check1")->setChecked(false);
    p.code("123456");
    p.u.dialogs.shown.clear();
    ASSERT_TRUE(p.batchEnde());

    EXPECT_EQ(p.marke(1), "#");
    EXPECT_EQ(p.status(1), "T66 - T72");
    EXPECT_EQ(p.sim.finden(Tor)->zuletzt.value(39).left(1).toHex(), "00"); // a fingerprint lock
    EXPECT_EQ(p.marke(2), ">>");
    EXPECT_EQ(p.sim.finden(Lager)->zuletzt.value(39).left(1).toHex(), "01");
    EXPECT_EQ(p.marke(3), "#");
    EXPECT_EQ(p.status(3), "T197 - T293 " + p.u.k->paths.datFile("BX10X52WUJ9.UZG"));
    EXPECT_EQ(p.rahmenAn(Hof), 0);
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T359\r\nT360 1\r\nT361 2"});
}

// Rows that cannot run: every data set refused by the check (each row says why and what the
// assembly said, nothing is sent, the end message at once); a last row whose station is not in
// the station table ends the batch with the same message.
TEST(Stapel, RowsThatCannotRun)
{
    {
        Stapelplatz p;
        Anlage(p.u).unlesbar(QStringLiteral("T6WRSSISN.TSD"));
        p.programmieren({1, 2});
        ASSERT_TRUE(p.batchEnde());
        for (int z : {1, 2}) {
            EXPECT_EQ(p.marke(z), "-");
            EXPECT_EQ(p.status(z), "T197 - T293 " + p.u.k->paths.datFile("T6WRSSISN.TSD"));
        }
        EXPECT_TRUE(p.sim.protokoll().isEmpty());
        EXPECT_TRUE(p.netz.protokoll().isEmpty());
        EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T359\r\nT360 0\r\nT361 2"});
    }
    Stapelplatz p;
    p.app->stationsZustand().StationTab[1] = StationRec{}; // the gateway is gone
    p.programmieren({1, 2});
    ASSERT_TRUE(p.batchEnde());
    EXPECT_EQ(p.marke(1), ">>");
    EXPECT_EQ(p.marke(2), "-");
    EXPECT_EQ(p.status(2), "T262");
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T359\r\nT360 1\r\nT361 1"});
    EXPECT_TRUE(p.belegung().frei());
}

// A day the time switches cannot show refuses only the locks that would receive its slot, and each
// refused row tells in its status the reason, the time switch, the row to set and the file. Lock
// slot 1 goes to a lock only through a network gateway: with day code 11 there, Tor (reached
// directly, no lock time group) is programmed, and Lager's row fails before its gateway gets a
// frame. A person slot reaches every lock: the check refuses every row.
TEST(Stapel, ADayTheTimeSwitchCannotShowRefusesTheLocksThatWouldReceiveIt)
{
    const struct {
        int satz;
        QString zeile; // the switch and row the status names
        QStringList marken;
        QString ende;
    } faelle[] = {
        {11, "T178: T37 1", {">>", "#"}, "T359\r\nT360 1\r\nT361 1"},
        {4, "T177: T37 4", {"-", "-"}, "T359\r\nT360 0\r\nT361 2"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.satz);
        Stapelplatz p;
        p.u.schreiben("DAT/C64UX12H3D.EZG",
                      schlossliste({{1, "Tor", "01.50.0A.01", "X    "}, {2, "Lager", "01.50.0A.02", "X    "}}));
        Anlage anlage(p.u);
        anlage.zeitschalterSpeichern();
        QByteArray unbekannt = QByteArray(1, char(f.satz == 11 ? 11 : 200)) + "08:0017:00";
        anlage.saetzeSchreiben(Zeitfenster::Dateiname, Zeitfenster::Laenge, f.satz, {unbekannt});
        p.taste("Zurück"); // the list opened again: the locks with their time program
        p.liste();
        p.programmieren({1, 2});
        ASSERT_TRUE(p.batchEnde());
        const QString grund = QStringLiteral("T%1 - T%2 ").arg(ZusatzTexte::StapelTagUnbekannt).arg(ZusatzTexte::DatensatzTagUnbekannt) +
                              f.zeile + " " + p.u.k->paths.datFile(Zeitfenster::Dateiname);
        EXPECT_EQ(p.marke(1), f.marken[0]);
        if (f.marken[0] != ">>") {
            EXPECT_EQ(p.status(1), grund);
        }
        EXPECT_EQ(p.marke(2), f.marken[1]);
        EXPECT_EQ(p.status(2), grund);
        EXPECT_EQ(p.rahmenAn(Tor) > 0, f.marken[0] == ">>");
        EXPECT_TRUE(p.netz.protokoll().isEmpty());
        EXPECT_EQ(p.u.dialogs.texts(), QStringList{f.ende});

        // The status is longer than its cell: a pause of the pointer over the cell shows it whole,
        // also while another window is the active one.
        GridView& g = p.f91().grid();
        ASSERT_TRUE(p.f91().isVisible());
        QWidget anderes;
        anderes.show();
        anderes.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&anderes));
        EXPECT_FALSE(p.f91().isActiveWindow());
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        const QRect zelle = g.cellRect(2, StapelGitter::Status);
        QWidget* ziel = g.childAt(zelle.center());
        ASSERT_NE(ziel, nullptr);
        QTest::mouseMove(ziel, ziel->mapFrom(&g, zelle.topLeft())); // the pointer comes from elsewhere
        QTest::mouseMove(ziel, ziel->mapFrom(&g, zelle.center()));
        EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
        EXPECT_EQ(QToolTip::text(), grund);
        QToolTip::hideText();
    }
}

// The check pass shows no message box (it runs unattended before a deferred start), so each row
// keeps what the assembly had to say after its text: which user's fingerprint template is
// missing, and the notice for a lock that takes timers A and B only.
TEST(Stapel, TheCheckPassKeepsTheAssemblysMessagesInTheRows)
{
    Stapelplatz p;
    Anlage anlage(p.u);
    anlage.benutzer(1, anna());
    anlage.benutzer(2, finger(false));
    anlage.benutzerSpeichern();
    anlage.zeitschalterSpeichern();
    p.u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor", "01.50.0A.01"}, {2, "Lager", "01.50.0A.02"},
                                                       {3, "Hof", "0B.4A.00.03", "X    "}}));
    p.taste("Zurück"); // the list opened again: Hof's new address
    p.liste();
    ASSERT_EQ(p.g().text(3, Adresse).remove(' '), "0B.4A.00.03");
    p.programmieren({1, 2, 3}, true);
    QTest::mouseClick(p.knopf(p.f92(), "Command2"), Qt::LeftButton);
    ASSERT_TRUE(warten([&] { return p.marke(3) == "*"; }));
    EXPECT_EQ(p.marke(1), "-");
    EXPECT_EQ(p.status(1), "T257 - Fehler bei der zuweisung der Fingerprint Daten. Finger_0001_FP");
    EXPECT_EQ(p.marke(2), "*");
    EXPECT_EQ(p.status(2), "T259");
    EXPECT_EQ(p.status(3), "T259 - T180 T181");
    EXPECT_EQ(p.f91().grid().gridModel().text(1, StapelGitter::Status), p.status(1));
    EXPECT_TRUE(p.u.dialogs.shown.isEmpty());
    QTest::mouseClick(p.knopf(p.f91(), "Command2"), Qt::LeftButton); // stopped before its start
}

namespace {

// Lock 1 of the open list marked and programmed as a batch ("Prog.", No to both questions, the
// admin code); true once the batch has ended.
bool ersteZeileProgrammieren(Programmierplatz& p)
{
    p.klicken(1, Marke);
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.f13()->Toolbar1_ButtonClick(QStringLiteral("Prog."));
    p.code("123456");
    Stapellauf& stapel = p.app->programmierung().stapel();
    return warten([&] { return stapel.zustand() == Stapellauf::Zustand::Beendet; });
}

} // namespace

// With one port chosen by hand and no station scanned, each lock is reached on that port, as a
// single lock's job reaches it.
TEST(Stapel, OnePortChosenByHand)
{
    Programmierplatz p;
    p.u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor", "01.50.0A.01"}}));
    p.sim.schloss(Tor, 1, QStringLiteral("123456"));
    p.starten();
    p.liste();
    ASSERT_EQ(p.g().text(1, StationSerial), "");
    Stapellauf& stapel = p.app->programmierung().stapel();
    ASSERT_TRUE(ersteZeileProgrammieren(p));
    EXPECT_EQ(stapel.zeile(1).marke(), ">>");
    EXPECT_EQ(p.sim.befehle().value(0), 4);
}

// Automatic detection with exactly one station found: a batch row without a station (the list was
// loaded before the scan found it) goes through that station, as a single lock's job does.
TEST(Stapel, OneStationFoundServesTheRows)
{
    Programmierplatz p(1);
    p.u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor", "01.50.0A.01"}}));
    p.sim.schloss(Tor, 1, QStringLiteral("123456"));
    p.starten();
    p.u.k->einstellungen.setAutoPortFlag("SET");
    p.liste();
    ASSERT_EQ(p.g().text(1, StationSerial), "");
    Stationszustand& st = p.app->stationsZustand();
    st.Stationen_Anzahl = 1;
    p.app->ports().PortKandidaten_Anzahl = 1;
    StationRec& r = st.StationTab[0];
    r.Serial = Station.leftJustified(StationRec::SerialBreite, ' ', true);
    r.Name = QByteArray("VODAREVOVIV").leftJustified(StationRec::NameBreite, '\0', true);
    r.Port = QByteArray("1").leftJustified(StationRec::PortBreite, ' ', true);

    Stapellauf& stapel = p.app->programmierung().stapel();
    ASSERT_TRUE(ersteZeileProgrammieren(p));
    EXPECT_EQ(stapel.zeile(1).marke(), ">>") << stapel.zeile(1).spalte[StapelGitter::Status].toStdString();
    EXPECT_EQ(p.sim.befehle().value(0), 4);
}

// The start time: the preset takes the present minute (00 included); the countdown counts minute
// boundaries, so a start at 13:30 is 90 minutes away at 12:00:40 and 89 at 12:01:05; a start
// that has passed is due.
TEST(Stapel, TheStartTimeAndTheTimeLeft)
{
    Spaetstart s;
    s.voreinstellen(QDateTime(QDate(2026, 3, 5), QTime(14, 0, 30)));
    EXPECT_EQ(s.zusammenfassung(), "05.03.2026 / 14:00");
    EXPECT_EQ(s.restMinuten(QDateTime(QDate(2026, 3, 5), QTime(14, 0, 59))), 0);

    struct Fall {
        QTime jetzt;
        qint64 minuten;
        const char* rest;
    };
    s.Start_Stunde = 13;
    s.Start_Minute = 30;
    const Fall faelle[] = {
        {QTime(12, 0, 40), 90, "[ 01 : 30 ]"},
        {QTime(12, 1, 5), 89, "[ 01 : 29 ]"},
        {QTime(13, 29, 59), 1, "[ 00 : 01 ]"},
        {QTime(13, 30, 0), 0, "[ 00 : 00 ]"},
        {QTime(15, 0), -90, "[ 00 : 00 ]"},
    };
    Sprachtexte texte;
    for (const Fall& f : faelle) {
        const QDateTime jetzt(QDate(2026, 3, 5), f.jetzt);
        EXPECT_EQ(s.restMinuten(jetzt), f.minuten) << f.rest;
        EXPECT_TRUE(s.zeilen(jetzt, texte).rest.contains(QString::fromLatin1(f.rest)));
    }
    // Across midnight, by the date.
    s.Start_Datum = QDate(2026, 3, 6);
    s.Start_Stunde = 0;
    s.Start_Minute = 5;
    EXPECT_EQ(s.restMinuten(QDateTime(QDate(2026, 3, 5), QTime(23, 50, 10))), 15);
}

// A gateway that stays busy (31 on the programming road, 11 on the history road) holds the batch in
// its hour-long wait. The operator closes the batch window (the batch goes on) and later starts a
// new batch: it is refused, and the running batch's window comes back. Its Stop ends the wait
// within a second: the row is not done and says why, the phase line and the progress bar are gone,
// the radio is free and the next row never starts. A reply that comes after changes nothing, and a
// new batch then starts.
TEST(Stapel, StopEndsABusyGatewaysWaitAndTheClosedWindowComesBack)
{
    for (bool historie : {false, true}) {
        SCOPED_TRACE(historie ? "history" : "programming");
        Stapelplatz p;
        if (historie) {
            p.netz.gateway().liestErst = true;
            p.netz.gateway().lesenMs = -1; // the gateway's block never comes
        } else {
            p.netz.eingreifen({SimNetzEingriff::Art::Belegt, 20, -1}); // nor its real reply
        }
        // The operator's steps while the batch waits: they run inside that wait, as the program's
        // own events do.
        int schritt = 0;
        bool wiederGezeigt = false;
        QElapsedTimer uhr;
        qint64 bisZumEnde = -1;
        QTimer bediener;
        QObject::connect(&bediener, &QTimer::timeout, &p.stapel(), [&] {
            if (schritt == 0 && (!p.stapel().anzeige().phaseSichtbar ||
                                 !p.stapel().anzeige().phase.endsWith(historie ? "T264" : "T267")))
                return; // not waiting yet
            switch (schritt++) { // counted first: a step that waits for its window runs this again
            case 0: // the wait shows: the window closed, the batch goes on
                p.u.dialogs.answerNext(Dialogs::Answer::No);
                QTest::mouseClick(p.knopf(p.f91(), "Command1"), Qt::LeftButton);
                break;
            case 1: // the list again, a lock marked and "Prog.": refused, the batch window back
                p.liste();
                p.klicken(1, Marke);
                p.taste("Prog.");
                wiederGezeigt = p.f91().isVisible();
                break;
            case 2: // Stop
                bediener.stop();
                uhr.start();
                QTest::mouseClick(p.knopf(p.f91(), "Command2"), Qt::LeftButton);
                break;
            default:
                break;
            }
        });
        QObject::connect(&p.stapel(), &Stapellauf::beendet, &p.stapel(), [&] {
            if (uhr.isValid())
                bisZumEnde = uhr.elapsed();
        });
        bediener.start(20);
        if (historie) {
            p.klicken(2, Marke);
            p.klicken(3, Marke);
            p.u.dialogs.answerNext(Dialogs::Answer::No);
            p.taste("SaveHistory");
            ASSERT_TRUE(p.f11().isVisible());
            p.code("123456");
            p.u.dialogs.shown.clear();
        } else {
            p.programmieren({2, 3});
        }
        ASSERT_TRUE(p.batchEnde(60000));
        EXPECT_EQ(schritt, 3);
        EXPECT_TRUE(wiederGezeigt);
        EXPECT_GE(bisZumEnde, 0);
        EXPECT_LT(bisZumEnde, 1000);
        EXPECT_EQ(p.u.dialogs.texts(), (QStringList{"T339", "T273"})); // no end message: stopped
        EXPECT_EQ(p.marke(1), "#");
        EXPECT_EQ(p.status(1), QStringLiteral("T%1").arg(ZusatzTexte::GatewayBelegtAngehalten));
        EXPECT_EQ(p.marke(2), "*");
        EXPECT_EQ(p.rahmenAn(Hof), 0);
        EXPECT_FALSE(p.stapel().anzeige().phaseSichtbar);
        EXPECT_FALSE(p.stapel().anzeige().fortschrittSichtbar);
        EXPECT_FALSE(p.label(p.f91(), "Label2")->isVisible());
        EXPECT_FALSE(p.knopf(p.f91(), "Command2")->isEnabled());
        EXPECT_TRUE(p.belegung().frei());

        // The gateway's reply now: nothing is taken or sent.
        const qsizetype gesendet = p.netz.protokoll().size();
        p.netz.melden(historie ? 13 : 21, 1);
        warten([] { return false; }, 2000);
        EXPECT_EQ(p.netz.protokoll().size(), gesendet);
        EXPECT_EQ(p.marke(1), "#");

        // A new batch starts: Tor, marked in the list.
        p.u.dialogs.shown.clear();
        p.u.dialogs.answerNext(Dialogs::Answer::No);
        p.u.dialogs.answerNext(Dialogs::Answer::No);
        p.taste("Prog.");
        ASSERT_TRUE(p.f11().isVisible());
        p.code("123456");
        ASSERT_TRUE(p.batchEnde());
        EXPECT_EQ(p.stapel().zeilen(), 1);
        EXPECT_EQ(p.marke(1), ">>");
        EXPECT_EQ(p.u.dialogs.texts(), (QStringList{"T63", "T269", "T265"})); // its two questions, its end
    }
}

// The program ends while the batch waits for a busy gateway: the wait ends at once and nothing
// more is sent.
TEST(Stapel, TheProgramEndsAtOnceDuringABusyGatewaysWait)
{
    Stapelplatz p;
    p.netz.eingreifen({SimNetzEingriff::Art::Belegt, 20, -1});
    QElapsedTimer uhr;
    QTimer ende;
    QObject::connect(&ende, &QTimer::timeout, &p.stapel(), [&] {
        if (!p.stapel().anzeige().phase.endsWith("T267"))
            return;
        ende.stop();
        uhr.start();
        p.app->Ende(true);
    });
    ende.start(20);
    p.programmieren({2, 3});
    warten([&] { return uhr.isValid(); }, 60000);
    ASSERT_TRUE(uhr.isValid());
    EXPECT_LT(uhr.elapsed(), 1000);
    EXPECT_EQ(p.netz.typen(), QList<int>{20});
    EXPECT_EQ(p.rahmenAn(Hof), 0);
}

// A lock stopped while its gateway was busy answers late, while the next batch's lock waits for its
// own reply: the late reply names the stopped lock at 6..9 and decides nothing for the next lock,
// which is not in the batch that was stopped. On the programming road the stopped lock's 32 does
// not program the next lock (the gateway's own answer for it, 255, marks it failed); on the history
// road the stopped lock's block 1 is not written into the next lock's history file.
TEST(Stapel, AStoppedLocksLateReplyDecidesNothingForTheNextLock)
{
    const QByteArray lager = QByteArray::fromHex("01500a02");
    const QByteArray hof = QByteArray::fromHex("01500a03");
    for (bool historie : {false, true}) {
        SCOPED_TRACE(historie ? "history" : "programming");
        Stapelplatz p(false, true); // Lager and Hof behind the gateway
        p.netz.gateway().ergebnis = 255;
        const int typ = historie ? 10 : 30; // the frame the gateway leaves waiting, and the next lock's
        QByteArray lagerKopf;
        QObject::connect(&p.netz, &Netzsimulator::empfangen, &p.netz, [&](const SimNetzRahmen& r) {
            if (r.typ == typ && r.klar.mid(6, 4) == lager)
                lagerKopf = r.klar.left(32);
        });
        // Lager's job: the gateway busy with its date-and-time frame (31) or reading it (11) for
        // good; the operator stops the batch during the wait.
        if (historie) {
            p.netz.gateway().liestErst = true;
            p.netz.gateway().lesenMs = -1;
        } else {
            p.netz.eingreifen({SimNetzEingriff::Art::Belegt, 30, -1});
        }
        QTimer stop;
        QObject::connect(&stop, &QTimer::timeout, &p.stapel(), [&] {
            if (!p.stapel().anzeige().phase.endsWith(historie ? "T264" : "T267"))
                return;
            stop.stop();
            QTest::mouseClick(p.knopf(p.f91(), "Command2"), Qt::LeftButton);
        });
        stop.start(20);
        if (historie)
            p.historieLesen({2});
        else
            p.programmieren({2});
        ASSERT_TRUE(p.batchEnde(60000));
        ASSERT_EQ(p.marke(1), "#");
        ASSERT_EQ(lagerKopf.size(), 32);

        // Hof's job: while its frame waits, Lager's late reply comes first, then Hof's own.
        p.netz.gateway().liestErst = false;
        const QList<SimEreignis> lagerHistorie{{QDateTime(QDate(2026, 3, 1), QTime(8, 0)), "LAGERGAST", quint8(1)}};
        const QList<SimEreignis> hofHistorie{{QDateTime(QDate(2026, 3, 2), QTime(9, 0)), "HOFGAST", quint8(1)}};
        QObject::connect(&p.netz, &Netzsimulator::empfangen, &p.netz, [&](const SimNetzRahmen& r) {
            if (r.typ != typ || r.klar.mid(6, 4) != hof)
                return;
            if (historie) {
                p.netz.gateway().historie = lagerHistorie;
                p.netz.senden(p.netz.historienantwort(1, lagerKopf));
                p.netz.gateway().historie = hofHistorie;
            } else {
                QByteArray spaet = lagerKopf + QByteArray(1, '\0');
                spaet[27] = char(32);
                p.netz.senden(spaet);
            }
        });
        p.u.dialogs.shown.clear();
        QTest::mouseClick(p.knopf(p.f91(), "Command1"), Qt::LeftButton); // the batch window closed
        p.liste();
        if (historie)
            p.historieLesen({3});
        else
            p.programmieren({3});
        ASSERT_TRUE(p.batchEnde());
        ASSERT_EQ(p.stapel().zeilen(), 1);
        EXPECT_EQ(p.marke(1) + " " + p.status(1), historie ? "<< T263" : "# T66");
        EXPECT_EQ(p.netz.stati(), historie ? (QList<int>{11, 13, 13}) : (QList<int>{21, 31, 21, 32, 255}));
        if (historie) {
            const QStringList dateien = QDir(p.u.dir() + "/HIST").entryList({"*Hof*"}, QDir::Files);
            ASSERT_EQ(dateien.size(), 1);
            const QByteArray inhalt = p.u.lesen("HIST/" + dateien[0]);
            EXPECT_TRUE(inhalt.contains("HOFGAST")) << inhalt.constData();
            EXPECT_FALSE(inhalt.contains("LAGERGAST")) << inhalt.constData();
        }
    }
}

// A gateway that answers with zeros or its own address at 6..9 (not the lock's) is answered as
// one that names the lock, on both roads.
TEST(Stapel, AGatewayThatNamesNoLockInItsRepliesIsAnswered)
{
    for (const QByteArray& adresse : {QByteArray(4, '\0'), QByteArray::fromHex("03e00001")}) {
        for (bool historie : {false, true}) {
            SCOPED_TRACE(adresse.toHex().constData());
            SCOPED_TRACE(historie ? "history" : "programming");
            Stapelplatz p(false, true);
            p.netz.gateway().antwortAdresse = adresse;
            p.netz.gateway().historie = {{QDateTime(QDate(2026, 3, 2), QTime(9, 0)), "GAST", quint8(1)}};
            if (historie)
                p.historieLesen({2, 3});
            else
                p.programmieren({2, 3});
            ASSERT_TRUE(p.batchEnde());
            const QString erwartet = historie ? "<< T263" : ">> T266";
            EXPECT_EQ(p.marke(1) + " " + p.status(1), erwartet);
            EXPECT_EQ(p.marke(2) + " " + p.status(2), erwartet);
        }
    }
}

// The program's end asks its question (text 380) while the first row's transfer window is in
// front, as the program's own box. The batch goes on under it: the transfer window is emptied,
// hidden and shown again for the next row. The question takes its answer all the same: Esc
// after the second row's window has come keeps the program and the batch; asked again, Yes after
// the third row's window has come ends the program.
TEST(Stapel, TheEndsQuestionTakesItsAnswerAfterTheNextRowsWindowHasCome)
{
    Stapelplatz p(true);
    p.sim.setZeitmodell({true, 520, 20});
    F9& f9 = p.app->programmierung().f9();
    p.programmieren({1, 2, 3});
    ASSERT_TRUE(warten([&] { return p.rahmenAn(Tor) > 0 && f9.isVisible(); }));
    const auto fensterDerZeile = [&](const SimAdresse& schloss) {
        return [&p, &f9, schloss] { return p.rahmenAn(schloss) > 0 && f9.isVisible(); };
    };
    {
        Boxbedienung box(p.u.dialogs, Boxantwort::Esc, fensterDerZeile(Lager));
        p.app->hauptfenster()->findChild<QAction*>("F2_Ende")->trigger();
        EXPECT_TRUE(box.genommen());
        EXPECT_FALSE(p.app->beendet());
        EXPECT_EQ(p.stapel().zustand(), Stapellauf::Zustand::Laeuft);
    }
    {
        Boxbedienung box(p.u.dialogs, Boxantwort::Ja, fensterDerZeile(Hof));
        p.app->hauptfenster()->findChild<QAction*>("F2_Ende")->trigger();
        EXPECT_TRUE(box.genommen());
        EXPECT_TRUE(p.app->beendet());
    }
    EXPECT_EQ(p.u.dialogs.texts(), (QStringList{"T380", "T380"}));
    p.app.reset();
    ereignisschleifeZuruecksetzen();
}
