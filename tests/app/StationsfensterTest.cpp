// The port and station window, opened from the main window's menu item and driven by its
// controls, with simulated stations behind the adapters' COM ports.
#include "app/Anwendung.h"
#include "app/F2.h"
#include "app/F6.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Wait.h"
#include "link/adapter/AdapterLampe.h"
#include "link/adapter/Adapteranschluss.h"
#include "link/stations/Stationen.h"

#include "support/FakePortRegister.h"
#include "support/FakeSerialLink.h"
#include "support/Fakes.h"
#include "support/Fragebox.h"
#include "support/Signalende.h"
#include "support/SimAnschluss.h"
#include "support/Warten.h"
#include "support/funksim/Funksimulator.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <list>

namespace {

const QColor Gelb(255, 255, 128);

QByteArray satz(const QByteArray& serial, const QByteArray& name, const QByteArray& port)
{
    return serial.leftJustified(16, ' ') + name.leftJustified(20, ' ') + port.leftJustified(2, ' ') + QByteArray(27, '\0');
}
const QByteArray LeererSatz = satz("", "", "");

// The program started in a test folder with automatic detection ("SET") or a port chosen by hand.
struct Programm {
    Programm(const QByteArray& flag, int portNr)
    {
        Wait::setTimeScale(0.01);
        u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(400, "D"));
        u.schreiben("DAT/EST7CSB29A.I_1", "Deutsch\r\n 1 \r\nUSB-Port" + QByteArray::number(portNr) + "\r\n 1 \r\n");
        u.schreiben("DAT/CHEUSB25C.I_2", flag.leftJustified(10, ' ') + "\r\n" + QByteArray("     \r\n").repeated(5));
        app = std::make_unique<Anwendung>(*u.k, port, reg);
    }
    ~Programm()
    {
        app.reset();
        Wait::resetAbort();
        Wait::setTimeScale(1.0);
    }
    void starten() { ASSERT_EQ(app->Main(), -1); }

    // A station on an adapter plugged in at COM `com` (`erkannt` false: an adapter the detection
    // does not find, as on a port chosen by hand).
    Funksimulator& station(int com, const QByteArray& name, std::array<quint8, 5> seriell, bool erkannt = true)
    {
        Funksimulator& sim = sims.emplace_back();
        sim.station().name = name;
        sim.station().seriell = seriell;
        if (erkannt)
            reg.adapter(QStringLiteral("5&%1&0&1").arg(com), QStringLiteral("COM%1").arg(com));
        anschliessen(sim, port, com);
        return sim;
    }

    F6& oeffnen()
    {
        app->hauptfenster()->findChild<QAction*>("F2_Schnittstelle")->trigger();
        f6 = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<F6*>(w))
                f6 = f;
        EXPECT_TRUE(f6 && f6->isVisible());
        if (f6) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(f6));
        }
        return *f6;
    }
    GridView& gridView() { return *f6->findChild<GridView*>("FGK6"); }
    GridModel& grid() { return gridView().gridModel(); }
    QLineEdit& editor() { return *f6->findChild<QLineEdit*>("Text3"); }
    QComboBox& portliste() { return *f6->findChild<QComboBox*>("Combo1"); }
    QCheckBox& check() { return *f6->findChild<QCheckBox*>("Check1"); }
    void taste(const char* name) { f6->findChild<QAction*>(QString::fromUtf8(name))->trigger(); }
    // Columns 0 to 3 of a row joined by "|", and its picture.
    std::string zeile(int r)
    {
        return (QStringList{grid().text(r, 0), grid().text(r, 1), grid().text(r, 2), grid().text(r, 3)}.join('|') +
                QStringLiteral("|%1").arg(grid().cellPicture(r, 4)))
            .toStdString();
    }
    std::string text(int r, int c) { return grid().text(r, c).toStdString(); }

    // Mouse input where the grid shows the cell.
    void maus(QEvent::Type typ, int r, int c, Qt::MouseButton knopf = Qt::LeftButton)
    {
        const QPoint p = gridView().cellRect(r, c).center();
        QWidget* ziel = gridView().childAt(p);
        ASSERT_NE(ziel, nullptr);
        const QPoint lokal = ziel->mapFrom(&gridView(), p);
        QMouseEvent e(typ, lokal, ziel->mapToGlobal(lokal), knopf,
                      typ == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(knopf), Qt::NoModifier);
        QApplication::sendEvent(ziel, &e);
    }
    void klick(int r, int c)
    {
        maus(QEvent::MouseButtonPress, r, c);
        maus(QEvent::MouseButtonRelease, r, c);
    }
    void doppelklick(int r, int c)
    {
        klick(r, c);
        maus(QEvent::MouseButtonDblClick, r, c);
        maus(QEvent::MouseButtonRelease, r, c);
    }
    std::vector<std::string> meldungen() const
    {
        std::vector<std::string> l;
        for (const FakeDialogs::Shown& s : u.dialogs.shown)
            l.push_back((s.title + ": " + s.text).toStdString());
        return l;
    }

    TestUmgebung u;
    FakeSerialLink port;
    FakePortRegister reg;
    std::list<Funksimulator> sims;
    std::unique_ptr<Anwendung> app;
    F6* f6 = nullptr;
};

} // namespace

TEST(Stationsfenster, AutomaticModeListsTheStationsScannedWhileItLoads)
{
    Programm p("SET", 1);
    p.station(3, "VODAREVOVIV", {1, 2, 30, 4, 255});
    p.station(4, "Halle Nord", {200, 201, 202, 203, 204});
    p.starten();
    F6& f = p.oeffnen();

    EXPECT_EQ(f.size(), QSize(781, 641));
    EXPECT_TRUE(p.gridView().isVisible());
    EXPECT_FALSE(p.portliste().isVisible());
    EXPECT_TRUE(p.check().isChecked());
    EXPECT_EQ(p.check().text(), "D155");
    EXPECT_EQ(f.windowTitle(), "D21");
    EXPECT_EQ(f.findChild<QLabel*>("Label3")->text(), "D22");
    EXPECT_EQ(f.findChild<QPushButton*>("Command1")->text(), "D184");
    EXPECT_EQ(f.findChild<QAction*>("Speichern")->toolTip(), "D120");
    EXPECT_EQ(p.zeile(0), "D37|D185|D186|D187|0");
    EXPECT_EQ(p.grid().text(0, 4), "D188");
    EXPECT_EQ(p.zeile(1), "1|1/2/30/4/255/   |VODAREVOVIV|3 |2");
    EXPECT_EQ(p.zeile(2), "2|200/201/202/203/|Halle Nord|4 |2");
    // The rows the scan blanked show the blanks of the table.
    EXPECT_EQ(p.zeile(3), "|                |                    ||0");
    // The main window stays shown and enabled; the poll waits.
    EXPECT_TRUE(p.app->hauptfenster()->isVisible());
    EXPECT_TRUE(p.app->hauptfenster()->isEnabled());
    EXPECT_FALSE(p.app->funk().timers().pollLaeuft());
}

TEST(Stationsfenster, TheListFileShowsWhichStationsArePresent)
{
    Programm p("SET", 1);
    p.station(3, "VODAREVOVIV", {1, 2, 30, 4, 255});
    p.station(4, "Halle Nord", {200, 201, 202, 203, 204});
    p.station(5, "Lager", {5, 5, 5, 5, 5});
    p.u.schreiben("DAT/COMSETUPADAPTER.ADP", satz("1/2/30/4/255/", "VODAREVOVIV", "3") + satz("7/7/7/7/7/", "Keller", "6") +
                                                 LeererSatz + satz("200/201/202/203/", "Halle Alt", "4") +
                                                 LeererSatz.repeated(16));
    p.starten();
    p.oeffnen();

    EXPECT_EQ(p.zeile(1), "1|1/2/30/4/255/   |VODAREVOVIV         |3 |2");
    EXPECT_FALSE(p.grid().cellBackColor(1, 2).isValid());
    EXPECT_EQ(p.zeile(2), "2|7/7/7/7/7/      |Keller              |6 |1"); // listed, not present
    // A row the scan filled and the file leaves empty keeps the scan's number and picture.
    EXPECT_EQ(p.zeile(3), "3|                |                    |  |2");
    // Present under another name than the list's: the name cell is light yellow.
    EXPECT_EQ(p.zeile(4), "|200/201/202/203/|Halle Alt           |4 |2");
    EXPECT_EQ(p.grid().cellBackColor(4, 2), Gelb);
    // The station the file does not list ("Lager") shows after a scan.
    QTest::mouseClick(p.f6->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_EQ(p.zeile(3), "3|5/5/5/5/5/      |Lager|5 |2");
    EXPECT_EQ(p.zeile(4), "|                |                    ||0");
    EXPECT_FALSE(p.grid().cellBackColor(4, 2).isValid());
}

TEST(Stationsfenster, ASearchThatFindsNoStationSaysSo)
{
    // No adapter plugged in: the opening's own scan says nothing, the scan button and the ticked
    // box do (text 74); so does an adapter whose station does not answer.
    {
        Programm p("RESET", 1);
        p.starten();
        p.oeffnen();
        p.check().click();
        EXPECT_EQ(p.u.dialogs.texts(), QStringList{"D74"});
        EXPECT_EQ(p.u.dialogs.shown.last().title, "ZEV 8173 SOFTWARE SYSTEM");
        QTest::mouseClick(p.f6->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        EXPECT_EQ(p.u.dialogs.texts(), (QStringList{"D74", "D74"}));

        Funksimulator& stumm = p.station(3, "VODAREVOVIV", {1, 2, 30, 4, 255});
        stumm.eingreifen({SimEingriff::Art::Schweigen, 108, 0, SimEingriff::Immer});
        p.check().click();
        p.check().click();
        EXPECT_EQ(p.u.dialogs.texts().size(), 3);
        EXPECT_EQ(p.zeile(1), "|                |                    ||0");
    }
    // A station that answers: the button is quiet.
    Programm q("SET", 1);
    q.station(3, "VODAREVOVIV", {1, 2, 30, 4, 255});
    q.starten();
    q.oeffnen();
    QTest::mouseClick(q.f6->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_TRUE(q.u.dialogs.shown.isEmpty());
    EXPECT_EQ(q.zeile(1), "1|1/2/30/4/255/   |VODAREVOVIV|3 |2");
}

TEST(Stationsfenster, TheSearchTellsWhatTheScanAskedAndShowsOnlyWhatItFound)
{
    // The port saved as chosen by hand (COM 3), the box ticked in the window, no adapter
    // detected: the scan asks the saved port, and the station there is listed without a "none
    // found".
    {
        Programm p("RESET", 3);
        p.station(3, "Halle Nord", {200, 201, 202, 203, 204}, false);
        p.starten();
        p.oeffnen();
        p.check().click();
        EXPECT_EQ(p.zeile(1), "1|200/201/202/203/|Halle Nord|3 |2");
        EXPECT_TRUE(p.u.dialogs.shown.isEmpty());
    }
    // Automatic mode saved, the adapter pulled out: nothing is asked, so the station an earlier
    // scan found is not shown as present.
    Programm q("SET", 1);
    q.station(3, "Halle Nord", {200, 201, 202, 203, 204});
    q.starten();
    q.oeffnen();
    ASSERT_EQ(q.zeile(1), "1|200/201/202/203/|Halle Nord|3 |2");
    q.check().click();
    q.reg.unterschluessel.clear();
    q.reg.werte.clear();
    q.check().click();
    EXPECT_EQ(q.u.dialogs.texts(), QStringList{"D74"});
    EXPECT_EQ(q.zeile(1), "||||0");
}

TEST(Stationsfenster, AStationListOfAWrongLengthIsToldWhenTheWindowOpens)
{
    Programm p("RESET", 1);
    const QByteArray liste = satz("1/2/30/4/255/", "VODAREVOVIV", "3") + LeererSatz;
    p.u.schreiben("DAT/COMSETUPADAPTER.ADP", liste);
    p.starten();
    p.oeffnen();
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{"D79\r\n" + p.u.k->paths.datFile("COMSETUPADAPTER.ADP")});
    EXPECT_EQ(p.zeile(1), "|1/2/30/4/255/   |VODAREVOVIV         |3 |1");
    // Shown as read, the list is no change: "Zurück" neither asks nor writes.
    p.u.dialogs.shown.clear();
    p.taste("Zurück");
    EXPECT_TRUE(p.u.dialogs.shown.isEmpty());
    EXPECT_EQ(p.u.lesen("DAT/COMSETUPADAPTER.ADP"), liste);
}

TEST(Stationsfenster, APortChosenByHandIsSaved)
{
    Programm p("RESET", 5);
    p.starten();
    F6& f = p.oeffnen();
    EXPECT_EQ(f.size(), QSize(450, 157));
    EXPECT_FALSE(p.gridView().isVisible());
    EXPECT_TRUE(p.portliste().isVisible());
    ASSERT_EQ(p.portliste().count(), 16);
    EXPECT_EQ(p.portliste().itemText(0), "Prolific USB-to-Serial Comm Port ( COM1 )");
    EXPECT_EQ(p.portliste().currentIndex(), 4);
    EXPECT_TRUE(p.port.isOpen());
    EXPECT_EQ(p.port.portNumber(), 5);

    p.portliste().setCurrentIndex(6);
    p.taste("Speichern");
    EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), "Deutsch\r\n 1 \r\nUSB-Port7\r\n 1 \r\n");
    EXPECT_EQ(p.u.lesen("DAT/CHEUSB25C.I_2").left(12), "RESET     \r\n");
    EXPECT_EQ(p.u.lesen("DAT/COMSETUPADAPTER.ADP"), LeererSatz.repeated(20));
    EXPECT_TRUE(p.port.isOpen());
    EXPECT_EQ(p.port.portNumber(), 7);
    EXPECT_TRUE(p.app->adapterLampe().gelb());
    EXPECT_TRUE(p.app->funk().timers().pollLaeuft());
    EXPECT_EQ(p.app->funk().timers().pollIntervall(), 200);
    EXPECT_TRUE(f.isVisible());

    // Saved: "Zurück" asks nothing, and the poll goes on at 40 s.
    p.taste("Zurück");
    EXPECT_TRUE(p.u.dialogs.shown.isEmpty());
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(p.app->funk().timers().pollLaeuft());
    EXPECT_EQ(p.app->funk().timers().pollIntervall(), 40000);
    EXPECT_TRUE(p.app->hauptfenster()->isEnabled());

    // A stored port outside 1..16 selects the first item.
    p.u.k->einstellungen.PortNr = 17;
    p.oeffnen();
    EXPECT_EQ(p.portliste().currentIndex(), 0);
}

TEST(Stationsfenster, TickingTheBoxDetectsScansAndSavesAutomaticMode)
{
    Programm p("RESET", 1);
    p.station(3, "VODAREVOVIV", {1, 2, 30, 4, 255});
    p.starten();
    p.oeffnen();
    EXPECT_EQ(p.zeile(1), "||||0"); // by hand nothing was scanned

    p.check().click();
    EXPECT_EQ(p.f6->size(), QSize(781, 641));
    EXPECT_EQ(p.zeile(1), "1|1/2/30/4/255/   |VODAREVOVIV|3 |2");
    p.taste("Speichern");
    EXPECT_EQ(p.u.lesen("DAT/CHEUSB25C.I_2").left(12), "SET       \r\n");
    EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), "Deutsch\r\n 1 \r\nUSB-Port3\r\n 1 \r\n");
    EXPECT_EQ(p.u.k->einstellungen.PortNr, 3);
    EXPECT_EQ(p.portliste().currentIndex(), 2);
    EXPECT_EQ(p.u.lesen("DAT/COMSETUPADAPTER.ADP").left(65), satz("1/2/30/4/255/", "VODAREVOVIV", "3"));
    EXPECT_TRUE(p.port.isOpen());
    EXPECT_TRUE(p.app->adapterLampe().gelb());

    p.check().click();
    EXPECT_EQ(p.f6->size(), QSize(450, 157));
    EXPECT_TRUE(p.portliste().isVisible());
    EXPECT_TRUE(p.u.k->einstellungen.automatischerPort()); // only a save changes the mode
}

TEST(Stationsfenster, BackAsksExactlyWhenASaveWouldStoreSomethingElse)
{
    Programm p("RESET", 2);
    p.starten();
    const QByteArray einstellungen = p.u.lesen("DAT/EST7CSB29A.I_1");
    F6& f = p.oeffnen();

    // Opened and left as it was: no question, nothing written.
    EXPECT_FALSE(f.ungespeichert());
    p.taste("Zurück");
    EXPECT_TRUE(p.meldungen().empty());
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(QFileInfo::exists(p.u.dir() + "/DAT/COMSETUPADAPTER.ADP"));

    // Another port chosen and the first chosen again: no change.
    p.oeffnen();
    p.portliste().setCurrentIndex(4);
    EXPECT_TRUE(p.f6->ungespeichert());
    p.portliste().setCurrentIndex(1);
    EXPECT_FALSE(p.f6->ungespeichert());

    // Saved with COM5, then COM7 chosen: "Zurück" asks, and No keeps COM5.
    p.portliste().setCurrentIndex(4);
    p.taste("Speichern");
    EXPECT_FALSE(p.f6->ungespeichert());
    p.portliste().setCurrentIndex(6);
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.taste("Zurück");
    EXPECT_EQ(p.meldungen(), std::vector<std::string>{"D23: D60"});
    EXPECT_FALSE(p.f6->isVisible());
    EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), "Deutsch\r\n 1 \r\nUSB-Port5\r\n 1 \r\n");
    EXPECT_NE(einstellungen, p.u.lesen("DAT/EST7CSB29A.I_1"));

    // Yes stores the port; the box ticked is a change as well.
    p.oeffnen();
    p.u.dialogs.shown.clear();
    p.portliste().setCurrentIndex(6);
    p.taste("Zurück");
    EXPECT_EQ(p.meldungen(), std::vector<std::string>{"D23: D60"});
    EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), "Deutsch\r\n 1 \r\nUSB-Port7\r\n 1 \r\n");
    p.oeffnen();
    p.check().click();
    EXPECT_TRUE(p.f6->ungespeichert());
    p.check().click();
    EXPECT_FALSE(p.f6->ungespeichert());
}

// Another port chosen, and the window left by "Zurück" or its close box: the save question, a box
// of the program's own, answered with each of its ways out. Esc and the box's close box choose
// neither Yes nor No: the window stays with the port chosen and the settings keep their bytes;
// No leaves without a write, Yes saves.
TEST(Stationsfenster, OnlyNoOnTheSaveQuestionLeavesThePortUnsaved)
{
    for (const Verlassen& fall : verlassensarten()) {
        SCOPED_TRACE(fall.name());
        Programm p("RESET", 2);
        p.starten();
        const QByteArray einstellungen = p.u.lesen("DAT/EST7CSB29A.I_1");
        F6& f = p.oeffnen();
        p.portliste().setCurrentIndex(4);
        EXPECT_TRUE(verlassen(p.u.dialogs, f, fall, [&p] { p.taste("Zurück"); }));
        EXPECT_EQ(p.meldungen(), std::vector<std::string>{"D23: D60"});
        EXPECT_EQ(f.isVisible(), fall.bleibt);
        EXPECT_EQ(p.portliste().currentIndex(), 4);
        EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"),
                  fall.antwort == Boxantwort::Ja ? "Deutsch\r\n 1 \r\nUSB-Port5\r\n 1 \r\n" : einstellungen);
    }
}

// A save writes the grid's rows in either mode; by hand the grid is hidden and holds what the
// file or the last scan put there. The box ticked (which scans and lists what it finds) and
// cleared again is therefore a change only where the scan listed other stations than the file.
TEST(Stationsfenster, TheBoxTickedAndClearedAgainIsAChangeOnlyWhereTheScanListedOthers)
{
    // The scan lists the station the file holds: "Zurück" asks nothing and writes nothing.
    {
        Programm p("RESET", 2);
        p.station(3, "VODAREVOVIV", {1, 2, 30, 4, 255});
        const QByteArray liste = satz("1/2/30/4/255/", "VODAREVOVIV", "3") + LeererSatz.repeated(19);
        p.u.schreiben("DAT/COMSETUPADAPTER.ADP", liste);
        p.starten();
        const QByteArray einstellungen = p.u.lesen("DAT/EST7CSB29A.I_1");
        const QByteArray modus = p.u.lesen("DAT/CHEUSB25C.I_2");
        F6& f = p.oeffnen();
        p.check().click();
        ASSERT_EQ(p.zeile(1), "1|1/2/30/4/255/   |VODAREVOVIV|3 |2");
        p.check().click();
        EXPECT_FALSE(f.ungespeichert());
        p.taste("Zurück");
        EXPECT_TRUE(p.meldungen().empty());
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(p.u.lesen("DAT/COMSETUPADAPTER.ADP"), liste);
        EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), einstellungen);
        EXPECT_EQ(p.u.lesen("DAT/CHEUSB25C.I_2"), modus);
    }
    // The scan lists another station: leaving asks, and a save by hand stores the grid's rows.
    {
        Programm p("RESET", 2);
        p.station(3, "VODAREVOVIV", {1, 2, 30, 4, 255});
        p.u.schreiben("DAT/COMSETUPADAPTER.ADP", satz("9/9/9/9/9/", "Alt", "4") + LeererSatz.repeated(19));
        p.starten();
        F6& f = p.oeffnen();
        p.check().click();
        p.check().click();
        EXPECT_TRUE(f.ungespeichert());
        p.portliste().setCurrentIndex(4);
        p.taste("Speichern");
        EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), "Deutsch\r\n 1 \r\nUSB-Port5\r\n 1 \r\n");
        EXPECT_EQ(p.u.lesen("DAT/COMSETUPADAPTER.ADP"),
                  satz("1/2/30/4/255/", "VODAREVOVIV", "3") + LeererSatz.repeated(19));
        EXPECT_FALSE(f.ungespeichert());
    }
}

// A station renamed by radio, then the box cleared: the list file the lock table reads gets the
// new name with the save by hand.
TEST(Stationsfenster, AStationRenamedJustBeforeASaveByHandIsInTheListFile)
{
    Programm p("SET", 1);
    Funksimulator& station = p.station(3, "VODAREVOVIV", {1, 2, 30, 4, 255});
    p.u.schreiben("DAT/COMSETUPADAPTER.ADP", satz("1/2/30/4/255/", "VODAREVOVIV", "3") + LeererSatz.repeated(19));
    p.starten();
    F6& f = p.oeffnen();
    p.doppelklick(1, 2);
    ASSERT_TRUE(p.editor().isVisible());
    QTest::keyClicks(&p.editor(), "Lager");
    QTest::keyClick(&p.editor(), Qt::Key_Return);
    ASSERT_EQ(station.station().name, "Lager");
    p.check().click();
    EXPECT_TRUE(f.ungespeichert());
    p.portliste().setCurrentIndex(2);
    p.taste("Speichern");
    EXPECT_EQ(p.u.lesen("DAT/CHEUSB25C.I_2").left(12), "RESET     \r\n");
    EXPECT_EQ(p.u.lesen("DAT/COMSETUPADAPTER.ADP"), satz("1/2/30/4/255/", "Lager", "3") + LeererSatz.repeated(19));
    EXPECT_FALSE(f.ungespeichert());
}

TEST(Stationsfenster, APortOrAListFileThatFailsKeepsTheChangeUnsaved)
{
    Programm p("RESET", 2);
    p.station(3, "VODAREVOVIV", {1, 2, 30, 4, 255});
    p.starten();
    const QByteArray einstellungen = p.u.lesen("DAT/EST7CSB29A.I_1");
    F6& f = p.oeffnen();

    // The port cannot be opened: nothing is written, and the change stays unsaved.
    p.portliste().setCurrentIndex(3);
    p.port.openFails = true;
    p.port.close();
    p.taste("Speichern");
    // "Comport nicht vorhanden", then what to do, both in the screen language.
    EXPECT_EQ(p.meldungen(), std::vector<std::string>{"ZEV 8173 SOFTWARE SYSTEM: D350\r\nD148"});
    EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), einstellungen);
    EXPECT_FALSE(QFileInfo::exists(p.u.dir() + "/DAT/COMSETUPADAPTER.ADP"));
    EXPECT_TRUE(f.ungespeichert());

    // "Zurück", Yes: the save fails again and the window stays; No leaves without saving.
    p.u.dialogs.shown.clear();
    p.taste("Zurück");
    EXPECT_EQ(p.meldungen(), (std::vector<std::string>{"D23: D60", "ZEV 8173 SOFTWARE SYSTEM: D350\r\nD148"}));
    EXPECT_TRUE(f.isVisible());
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.taste("Zurück");
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(p.app->funk().timers().pollIntervall(), 40000);
    EXPECT_TRUE(p.app->funk().timers().pollLaeuft());

    // A list file that cannot be written is reported; the settings are saved all the same, and
    // the station the scan found, which the list did not store, keeps the window asking.
    p.port.openFails = false;
    ASSERT_TRUE(QDir(p.u.dir()).mkpath("DAT/COMSETUPADAPTER.ADP"));
    p.oeffnen();
    p.check().click();
    ASSERT_EQ(p.zeile(1), "1|1/2/30/4/255/   |VODAREVOVIV|3 |2");
    p.u.dialogs.shown.clear();
    p.taste("Speichern");
    ASSERT_EQ(p.u.dialogs.shown.size(), 1);
    EXPECT_TRUE(p.u.dialogs.shown[0].text.startsWith("D283\r\n"));
    EXPECT_TRUE(p.f6->ungespeichert());
    EXPECT_EQ(p.u.lesen("DAT/CHEUSB25C.I_2").left(12), "SET       \r\n");

    // Closing by the window's close box is "Zurück".
    p.u.dialogs.shown.clear();
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.f6->close();
    EXPECT_EQ(p.meldungen(), std::vector<std::string>{"D23: D60"});
    EXPECT_FALSE(p.f6->isVisible());
}

// A save that cannot open the port, or whose settings files cannot be written, changes no setting:
// not in the program, not on the disk, not after No on "Zurück" and not at the program's end; the
// port in use is open again as it was, and the choice stays on screen, unsaved. Picked back, the
// old port is no change, and the end stores it.
TEST(Stationsfenster, ASaveThatFailsChangesNoSetting)
{
    struct Fall {
        const char* name;
        QList<int> ohneGeraet;   // ports with no device
        int adapter;             // a detected adapter's COM port (0: none)
        bool ordnerStattDatei;   // a folder in the place of the second settings file
        std::function<void(Programm&)> waehlen;
        std::function<void(Programm&)> zurueckWaehlen;
        const char* meldung;
    };
    const auto port = [](int index) { return [index](Programm& p) { p.portliste().setCurrentIndex(index); }; };
    const auto box = [](Programm& p) { p.check().click(); };
    const char* portFehlt = "ZEV 8173 SOFTWARE SYSTEM: D350\r\nD148";
    const Fall faelle[] = {
        {"a port where no adapter is", {4}, 0, false, port(3), port(1), portFehlt},
        {"the box ticked, no adapter, the port in use gone", {2}, 0, false, box, box, portFehlt},
        {"the box ticked, the adapter found cannot be opened", {5}, 5, false, box, box, portFehlt},
        {"the settings files cannot be written", {}, 0, true, port(3), port(1), nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Programm p("RESET", 2);
        p.port.absentPorts = f.ohneGeraet;
        if (f.adapter)
            p.reg.adapter(QStringLiteral("5&%1&0&1").arg(f.adapter), QStringLiteral("COM%1").arg(f.adapter));
        p.starten();
        const QByteArray eins = p.u.lesen("DAT/EST7CSB29A.I_1"), zwei = p.u.lesen("DAT/CHEUSB25C.I_2");
        const Einstellungen vorher = p.u.k->einstellungen;
        if (f.ordnerStattDatei) {
            ASSERT_TRUE(QFile::remove(p.u.dir() + "/DAT/CHEUSB25C.I_2"));
            ASSERT_TRUE(QDir(p.u.dir()).mkpath("DAT/CHEUSB25C.I_2"));
        }
        F6& fenster = p.oeffnen();
        // The port of the settings, open where its device is; the lamp says so.
        const bool offen = !f.ohneGeraet.contains(2);
        const auto unveraendert = [&](const char* wann) {
            SCOPED_TRACE(wann);
            EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), eins);
            if (!f.ordnerStattDatei) {
                EXPECT_EQ(p.u.lesen("DAT/CHEUSB25C.I_2"), zwei);
            }
            EXPECT_EQ(p.u.k->einstellungen, vorher);
            EXPECT_EQ(p.port.portNumber(), 2);
            EXPECT_EQ(p.port.isOpen(), offen);
            EXPECT_EQ(p.app->adapterLampe().gelb(), offen);
        };
        unveraendert("opened");

        f.waehlen(p);
        p.u.dialogs.shown.clear();
        p.taste("Speichern");
        if (f.meldung) {
            EXPECT_EQ(p.meldungen(), std::vector<std::string>{f.meldung});
        } else {
            ASSERT_EQ(p.u.dialogs.shown.size(), 1);
            EXPECT_TRUE(p.u.dialogs.shown[0].text.startsWith("D283\r\n" + p.u.dir() + "/DAT/CHEUSB25C.I_2\r\n"));
            EXPECT_TRUE(p.u.dialogs.shown[0].text.endsWith("D378\r\n" + p.u.dir() + "/DAT/EST7CSB29A.I_1\r\n" +
                                                           p.u.dir() + "/DAT/CHEUSB25C.I_2"));
        }
        unveraendert("after the failed save");
        EXPECT_TRUE(fenster.ungespeichert());
        EXPECT_TRUE(fenster.isVisible());

        // Left with No: nothing changes.
        p.u.dialogs.answerNext(Dialogs::Answer::No);
        p.taste("Zurück");
        EXPECT_FALSE(fenster.isVisible());
        unveraendert("after No");

        // Again, then the old port picked back: no change, and the end stores the old settings.
        p.oeffnen();
        f.waehlen(p);
        p.taste("Speichern");
        f.zurueckWaehlen(p);
        EXPECT_FALSE(p.f6->ungespeichert());
        p.u.dialogs.shown.clear();
        p.app->hauptfenster()->findChild<QAction*>("F2_Ende")->trigger();
        EXPECT_TRUE(p.app->beendet());
        EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), eins);
        if (!f.ordnerStattDatei) {
            EXPECT_EQ(p.u.lesen("DAT/CHEUSB25C.I_2"), zwei);
        }
        p.app.reset();
        ereignisschleifeZuruecksetzen();
    }
}

// A save whose settings files cannot be written, and while its message is open the desktop ends
// the program (SIGTERM): the end stores the port the settings held, not the one the save could
// not store.
TEST(Stationsfenster, AnEndBySignalWhileAFailedSaveIsToldStoresTheOldPort)
{
    Programm p("RESET", 2);
    p.starten();
    const QByteArray eins = p.u.lesen("DAT/EST7CSB29A.I_1");
    ASSERT_TRUE(QFile::remove(p.u.dir() + "/DAT/CHEUSB25C.I_2"));
    ASSERT_TRUE(QDir(p.u.dir()).mkpath("DAT/CHEUSB25C.I_2"));
    p.oeffnen();
    p.portliste().setCurrentIndex(3);
    {
        SignalendeBeiMeldung signal(p.u.dialogs, *p.app);
        p.taste("Speichern");
        EXPECT_TRUE(signal.meldung().startsWith("D283\r\n" + p.u.dir() + "/DAT/CHEUSB25C.I_2\r\n"))
            << signal.meldung().toStdString();
    }
    ASSERT_TRUE(p.app->beendet());
    EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), eins);
    p.app.reset();
    ereignisschleifeZuruecksetzen();
}

// "Zurück" with a port picked and not saved asks its question over the port window, also where
// the main window it opened over is still the active one.
TEST(Stationsfenster, TheQuestionOfZurueckStandsOverTheWindow)
{
    for (const Boxantwort antwort : {Boxantwort::Nein, Boxantwort::Esc}) {
        SCOPED_TRACE(name(antwort));
        Programm p("RESET", 2);
        p.starten();
        F6& fenster = p.oeffnen();
        p.portliste().setCurrentIndex(3);
        QApplication::setActiveWindow(p.app->hauptfenster());
        Boxbedienung box(p.u.dialogs, antwort);
        p.taste("Zurück");
        ASSERT_TRUE(box.beantwortet());
        EXPECT_EQ(box.ueber(), &fenster);
        EXPECT_EQ(fenster.isVisible(), antwort == Boxantwort::Esc);
    }
}

TEST(Stationsfenster, AStationIsRenamedByRadio)
{
    using Meldungen = std::vector<std::string>;
    Programm p("SET", 1);
    Funksimulator& erste = p.station(3, "VODAREVOVIV", {1, 2, 30, 4, 255});
    Funksimulator& zweite = p.station(4, "Halle Nord", {200, 201, 202, 203, 204});
    p.station(5, "Werkstatt", {8, 8, 8, 8, 8});
    p.u.schreiben("DAT/COMSETUPADAPTER.ADP", satz("1/2/30/4/255/", "VODAREVOVIV", "3") +
                                                 satz("200/201/202/203/", "Halle Nord", "4") +
                                                 satz("7/7/7/7/7/", "Keller", "6") + satz("8/8/8/8/8/", "Werkstatt", "xx") +
                                                 LeererSatz.repeated(16));
    p.starten();
    p.oeffnen();
    ASSERT_EQ(p.zeile(3), "3|7/7/7/7/7/      |Keller              |6 |1");
    ASSERT_EQ(p.zeile(4), "|8/8/8/8/8/      |Werkstatt           |xx|2");
    p.port.writes.clear();

    // A double-click opens the editor over the name with the name selected.
    p.doppelklick(1, 2);
    ASSERT_TRUE(p.editor().isVisible());
    EXPECT_EQ(p.editor().text(), "VODAREVOVIV         ");
    EXPECT_EQ(p.editor().selectedText(), p.editor().text());
    EXPECT_EQ(p.text(1, 2), "VODAREVOVIV         "); // the cell keeps its name while it is edited
    QTest::keyClicks(&p.editor(), "Lager");
    QTest::keyClick(&p.editor(), Qt::Key_Return);
    EXPECT_FALSE(p.editor().isVisible());
    EXPECT_EQ(erste.station().name, "Lager");
    EXPECT_EQ(p.meldungen(), Meldungen{"ZEV 8173 SOFTWARE SYSTEM: D189"});
    EXPECT_EQ(p.text(1, 2), "Lager");
    EXPECT_EQ(p.grid().currentRow(), 1);
    EXPECT_EQ(p.grid().currentCol(), 4);
    EXPECT_EQ(p.port.portNumber(), 3); // the port stays on the station's port
    EXPECT_EQ(p.port.writes.size(), 1);
    p.port.writes.clear();

    // A typed character opens the editor holding it; Esc puts the old name back.
    p.u.dialogs.shown.clear();
    p.grid().setCurrent(2, 2);
    QTest::keyClick(&p.gridView(), 'X');
    ASSERT_TRUE(p.editor().isVisible());
    EXPECT_EQ(p.editor().text(), "X");
    QTest::keyClick(&p.editor(), Qt::Key_Escape);
    EXPECT_FALSE(p.editor().isVisible());
    EXPECT_EQ(p.text(2, 2), "Halle Nord          ");

    // A name another row holds (blanks around it do not count) leaves the editor open.
    QTest::keyClick(&p.gridView(), Qt::Key_Return);
    ASSERT_TRUE(p.editor().isVisible());
    EXPECT_EQ(p.editor().text(), "Halle Nord          ");
    QTest::keyClicks(&p.editor(), "Keller ");
    QTest::keyClick(&p.editor(), Qt::Key_Tab);
    EXPECT_EQ(p.meldungen(), Meldungen{"INFO: D75"});
    EXPECT_TRUE(p.editor().isVisible());

    // At most 19 characters are typed.
    p.editor().clear();
    QTest::keyClicks(&p.editor(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(p.editor().text(), "ABCDEFGHIJKLMNOPQRS");

    // A click on the grid puts the typed text into the cell as it stands and sends nothing.
    p.editor().setText(" Neu ");
    p.klick(6, 1);
    EXPECT_FALSE(p.editor().isVisible());
    EXPECT_EQ(p.text(2, 2), " Neu ");
    EXPECT_TRUE(p.port.writes.isEmpty());

    // A station that keeps its name: text 190, the old name back.
    p.u.dialogs.shown.clear();
    zweite.station().umbenennbar = false;
    p.doppelklick(2, 2);
    p.editor().setText("Halle Süd");
    QTest::keyClick(&p.editor(), Qt::Key_Return);
    EXPECT_EQ(p.meldungen(), Meldungen{"ZEV 8173 SOFTWARE SYSTEM: D190"});
    EXPECT_EQ(p.text(2, 2), " Neu ");
    EXPECT_EQ(zweite.station().name, "Halle Nord");

    // A station that is not present: text 191, nothing sent, the new name stays in the list.
    p.u.dialogs.shown.clear();
    p.port.writes.clear();
    p.doppelklick(3, 2);
    p.editor().setText("Kellerraum");
    QTest::keyClick(&p.editor(), Qt::Key_Return);
    EXPECT_EQ(p.meldungen(), Meldungen{"INFO: D191"});
    EXPECT_EQ(p.text(3, 2), "Kellerraum");
    EXPECT_TRUE(p.port.writes.isEmpty());

    // An empty name cell cannot be edited.
    p.doppelklick(7, 2);
    EXPECT_FALSE(p.editor().isVisible());

    // A present station whose port text names no port: text 190, and nothing goes out.
    p.u.dialogs.shown.clear();
    p.doppelklick(4, 2);
    p.editor().setText("Werk");
    QTest::keyClick(&p.editor(), Qt::Key_Return);
    EXPECT_EQ(p.meldungen(), Meldungen{"ZEV 8173 SOFTWARE SYSTEM: D190"});
    EXPECT_EQ(p.text(4, 2), "Werkstatt           ");
    EXPECT_TRUE(p.port.writes.isEmpty());

    // The names reach the list file with the next save.
    p.taste("Speichern");
    const QByteArray liste = p.u.lesen("DAT/COMSETUPADAPTER.ADP");
    EXPECT_EQ(liste.mid(0, 65), satz("1/2/30/4/255/", "Lager", "3"));
    EXPECT_EQ(liste.mid(65, 65), satz("200/201/202/203/", " Neu", "4"));
    EXPECT_EQ(liste.mid(130, 65), satz("7/7/7/7/7/", "Kellerraum", "6"));
    EXPECT_EQ(liste.mid(195, 65), satz("8/8/8/8/8/", "Werkstatt", "xx"));

    // A pasted name keeps what Windows-1252 holds and is then cut to the field's 20 characters:
    // the list file stores what the screen shows.
    p.doppelklick(3, 2);
    QApplication::clipboard()->setText(QString::fromUtf8("Keller Ω→ Süd 漢 Nebengebäude"));
    QTest::keySequence(&p.editor(), QKeySequence::Paste);
    EXPECT_EQ(p.editor().text(), QString::fromUtf8("Keller  Süd  Nebenge"));
    QTest::keyClick(&p.editor(), Qt::Key_Return);
    p.taste("Speichern");
    EXPECT_EQ(p.u.lesen("DAT/COMSETUPADAPTER.ADP").mid(130, 65), satz("7/7/7/7/7/", "Keller  S\xfc" "d  Nebenge", "6"));
}

// "Speichern" and "Zurück" first take the open name editor's text as Enter does; a name another
// row holds keeps the editor open and stops them. A name is never saved empty because its editor
// was open.
TEST(Stationsfenster, AnOpenNameEditorIsTakenBeforeSavingOrLeaving)
{
    using Meldungen = std::vector<std::string>;
    Programm p("SET", 1);
    p.u.schreiben("DAT/COMSETUPADAPTER.ADP", satz("7/7/7/7/7/", "Keller", "6") + satz("8/8/8/8/8/", "Werkstatt", "5") +
                                                 LeererSatz.repeated(18));
    p.starten();
    p.oeffnen();
    auto gespeichert = [&](int satzNr) { return p.u.lesen("DAT/COMSETUPADAPTER.ADP").mid((satzNr - 1) * 65, 65); };

    // Opened and left as it is: the name is saved as it stands, and nothing is asked.
    p.doppelklick(1, 2);
    ASSERT_TRUE(p.editor().isVisible());
    p.taste("Speichern");
    EXPECT_FALSE(p.editor().isVisible());
    EXPECT_EQ(p.meldungen(), Meldungen{});
    EXPECT_EQ(gespeichert(1), satz("7/7/7/7/7/", "Keller", "6"));

    // A new name typed: taken as Enter takes it (the station is absent: text 191), then saved.
    p.u.dialogs.shown.clear();
    p.doppelklick(1, 2);
    p.editor().setText("Kellerraum");
    p.taste("Speichern");
    EXPECT_EQ(p.meldungen(), Meldungen{"INFO: D191"});
    EXPECT_EQ(p.text(1, 2), "Kellerraum");
    EXPECT_EQ(gespeichert(1), satz("7/7/7/7/7/", "Kellerraum", "6"));

    // A name another row holds: text 75, the editor stays open, nothing is saved or left.
    p.u.dialogs.shown.clear();
    p.doppelklick(1, 2);
    p.editor().setText("Werkstatt");
    p.taste("Speichern");
    p.taste("Zurück");
    EXPECT_EQ(p.meldungen(), (Meldungen{"INFO: D75", "INFO: D75"}));
    EXPECT_TRUE(p.editor().isVisible());
    EXPECT_TRUE(p.f6->isVisible());
    EXPECT_EQ(gespeichert(1), satz("7/7/7/7/7/", "Kellerraum", "6"));

    // "Zurück" takes the text, then asks to save it.
    p.u.dialogs.shown.clear();
    p.editor().setText("Lager");
    p.u.dialogs.answerNext(Dialogs::Answer::Yes);
    p.taste("Zurück");
    EXPECT_EQ(p.meldungen(), (Meldungen{"INFO: D191", "D23: D60"}));
    EXPECT_FALSE(p.f6->isVisible());
    EXPECT_EQ(gespeichert(1), satz("7/7/7/7/7/", "Lager", "6"));
}

TEST(Stationsfenster, ThePopupOpensTheSystemsViewOfTheSerialAdapters)
{
    Programm p("RESET", 1);
    p.starten();
    F6& f = p.oeffnen();
    QTest::mouseClick(&f, Qt::RightButton, {}, QPoint(440, 140));
    auto* menu = f.findChild<QMenu*>("F6_PMENUE");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    QAction* geraete = menu->findChild<QAction*>("F6_MSGM");
    ASSERT_TRUE(geraete);
    EXPECT_EQ(geraete->text(), "D362"); // "MS_Gerätemanager" in German
    menu->hide();
    geraete->trigger();
    EXPECT_EQ(p.u.shell.folders, QStringList{"/dev/serial/by-id"});
}

TEST(Stationsfenster, TheAdapterPollScansTheStations)
{
    Programm p("SET", 1);
    p.station(3, "VODAREVOVIV", {1, 2, 30, 4, 255});
    p.station(4, "REVEZIRIVO1", {4, 4, 4, 4, 4});
    p.starten();
    // The poll's first tick opens the adapter port and asks both stations.
    ASSERT_TRUE(warten([&] { return p.app->stationsZustand().AktivPort == 4; }));
    EXPECT_EQ(p.app->stationsZustand().ProgPort, 3);
    EXPECT_EQ(p.app->stationsZustand().Stationen_Anzahl, 1);
    EXPECT_EQ(p.app->stationen().Station_Finden("1/2/30/4/255/"), "3");
    EXPECT_EQ(p.app->funk().timers().pollIntervall(), 40000);
}
