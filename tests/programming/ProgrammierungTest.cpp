// The program's main road, driven as an operator drives it: the locks typed into the lock table and
// the users into the user window, both saved; the main window's "PROG"; the lock's program column;
// the admin code; the transfer. The simulated lock then holds the users and the tables of the files,
// the transfer window shows the end and the lock's row its result. Then the lock's history is read
// into a history file, which the history viewer opens.
#include "Anlage.h"
#include "Programmierplatz.h"

#include "app/F7.h"
#include "common/ZusatzTexte.h"
#include "link/stations/Stationen.h"
#include "locks/F12.h"
#include "locks/SchlossGitter.h"
#include "locks/Schlossverwaltung.h"
#include "programming/Datensatzaufbau.h"
#include "users/Benutzerspalten.h"
#include "users/Benutzerverwaltung.h"
#include "users/F5.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolBar>

namespace {

// A lock that takes timer A and B in one frame each.
const SimAdresse Tor{0x0C, 0x10, 0x00, 0x20};

void taste(QWidget& fenster, const QString& name)
{
    fenster.findChild<QToolBar*>("Toolbar1")->findChild<QAction*>(name)->trigger();
}

// Lock 1 typed into the lock table: its name, its serial, the time-program, holiday and set-clock
// options; saved.
void schlossTabelle(Programmierplatz& p)
{
    using namespace SchlossGitter;
    p.app->hauptfenster()->Toolbar1_ButtonClick(QStringLiteral("lock4"));
    F12& f = *p.app->schloesser().offen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    GridModel& g = f.grid().gridModel();
    g.setCurrent(1, Name);
    QTest::keyClick(&f.grid(), 'T');
    QTest::keyClicks(f.findChild<QLineEdit*>("Text1"), "or");
    QTest::keyClick(f.findChild<QLineEdit*>("Text1"), Qt::Key_Return);
    g.setCurrent(1, SerienNr);
    QTest::keyClick(&f.grid(), '0');
    const char* teile[] = {"C", "10", "00", "20"};
    for (int i = 0; i < 4; ++i)
        QTest::keyClicks(f.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i + 3)), teile[i]);
    QTest::keyClick(f.findChild<QLineEdit*>("Text6"), Qt::Key_Return);
    ASSERT_EQ(g.text(1, SerienNr), "0C.10.00.20");
    for (int spalte : {Opt1, Opt1 + 1, Opt5}) {
        if (g.cellPicture(1, spalte) != Image9)
            zelleKlicken(f.grid(), 1, spalte);
        ASSERT_EQ(g.cellPicture(1, spalte), Image9);
    }
    taste(f, QStringLiteral("Speichern"));
    taste(f, QString::fromUtf8("Zurück"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Two users typed into the user window, each with a six-digit code and access to lock 1; saved.
void benutzerFenster(Programmierplatz& p)
{
    using namespace Benutzerspalten;
    p.app->hauptfenster()->Toolbar1_ButtonClick(QStringLiteral("x1504"));
    F5& f = *p.app->benutzer().f5();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    GridModel& m = f.raster();
    const std::pair<const char*, const char*> leute[] = {{"Anna", "120345"}, {"Bert", "987654"}};
    int zeile = ErsteZeile;
    for (const auto& [name, code] : leute) {
        m.setCurrent(zeile, Name);
        QTest::keyClick(&f.grid(), name[0]);
        QTest::keyClicks(f.findChild<QLineEdit*>("Text1"), name + 1);
        QTest::keyClick(f.findChild<QLineEdit*>("Text1"), Qt::Key_Return);
        m.setCurrent(zeile, Code);
        QTest::keyClick(&f.grid(), code[0]);
        QTest::keyClicks(f.findChild<QLineEdit*>("Text2"), code + 1);
        QTest::keyClick(f.findChild<QLineEdit*>("Text2"), Qt::Key_Return);
        zelleKlicken(f.grid(), zeile, spalteVon(1));
        ASSERT_EQ(m.text(zeile, Code), code);
        ASSERT_EQ(m.text(zeile, spalteVon(1)), "X");
        ++zeile;
    }
    taste(f, QStringLiteral("Speichern"));
    ASSERT_FALSE(f.geaendert());
    taste(f, QString::fromUtf8("Zurück"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The digits of a packed PIN: A for 0, E ends it.
QByteArray pinZiffern(const QByteArray& pin)
{
    QByteArray z;
    for (char c : pin)
        for (int halb : {quint8(c) >> 4, quint8(c) & 0x0F}) {
            if (halb == 0x0E)
                return z;
            z += halb == 0x0A ? '0' : char('0' + halb);
        }
    return z;
}

QByteArray zeitfenster(const ZeitfensterBytes& z)
{
    return QByteArray(reinterpret_cast<const char*>(&z), 5);
}

} // namespace

TEST(Programmierung, ALockProgrammedAndReadFromTheWindows)
{
    Programmierplatz p;
    // The time switches and calendars as their windows save them.
    Anlage anlage(p.u);
    anlage.personSlot(1, 8, "07:00", "18:00");
    anlage.schlossSlot(1, 8, "06:00", "20:00");
    anlage.zeitschalterSpeichern();
    anlage.einzelFeiertag(1, QDate(2026, 12, 24), QDate(2026, 12, 26));
    anlage.kalenderSpeichern();
    SimEinheit& schloss = p.sim.schloss(Tor, 1, QStringLiteral("123456"));
    schloss.historie = {{QDateTime(QDate(2026, 3, 4), QTime(9, 15)), "ANNA", 0x01},
                        {QDateTime(QDate(2026, 3, 1), QTime(17, 40)), "BERT", 0x03}};
    schloss.batterie = 4;
    p.starten();
    schlossTabelle(p);
    benutzerFenster(p);

    // The transfer list: the lock's program column. Its serial was just typed, so the lock is
    // looked for on its recorded channel and moved to the system channel first.
    p.liste();
    EXPECT_EQ(p.g().text(1, TransferGitter::Name), "Tor");
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.klicken(1, TransferGitter::Programmieren);
    ASSERT_TRUE(p.f11().isVisible()) << p.u.dialogs.texts().join('|').toStdString();
    p.code("123456");
    ASSERT_TRUE(p.abwarten());
    // The data set's note on the lock's table format comes before the question: off its standard
    // channel the data set is assembled first.
    EXPECT_EQ(p.u.dialogs.texts(), (QStringList{"T180\n\rT181", "T63"}));
    EXPECT_TRUE(p.sim.fehlerhafte().isEmpty()) << p.sim.fehlerhafte().value(0).text().toStdString();
    EXPECT_EQ(p.sim.befehle().mid(0, 6), (QList<int>{4, 40, 102, 41, 7, 9}));
    EXPECT_EQ(p.sim.befehle().last(), 5);

    // The lock holds the users as typed and the tables as the files hold them.
    ASSERT_EQ(schloss.benutzer.size(), 2);
    EXPECT_EQ(schloss.benutzer[1].name, QByteArray("Anna").append('\0').leftJustified(16, ' '));
    EXPECT_EQ(pinZiffern(schloss.benutzer[1].pin), "120345");
    EXPECT_EQ(schloss.benutzer[2].name, QByteArray("Bert").append('\0').leftJustified(16, ' '));
    EXPECT_EQ(pinZiffern(schloss.benutzer[2].pin), "987654");
    const Datensatz ds = PrgDaten_laden(Schlosszeile::ausSatz(1, p.u.lesen("DAT/C64UX12H3D.EZG").left(45)),
                                        Datensatz::Form::Einzeln, p.u.k->paths, p.u.k->clock, p.u.k->texte);
    ASSERT_TRUE(ds.bereit());
    EXPECT_EQ(zeitfenster(ds.Daten.TimerTabA[0]), QByteArray("\x08\x07\x00\x12\x00", 5)); // the person slot
    EXPECT_EQ(schloss.zeittabelleA.left(5), zeitfenster(ds.Daten.TimerTabA[0]));
    EXPECT_EQ(schloss.zeittabelleB.left(5), zeitfenster(ds.Daten.TimerTabB[0]));
    const FeiertagBytes& feiertag = ds.Daten.FeiertagTab_Einzel[0];
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&feiertag), 3), QByteArray("\x18\x0C\x1A", 3)); // 24.12.26
    EXPECT_EQ(schloss.feiertageEinzel.left(6), QByteArray(reinterpret_cast<const char*>(&feiertag), 6));
    EXPECT_EQ(schloss.kanal, 1);

    // The transfer window shows the end; closed, the list shows the lock's result.
    F9& f9 = p.f9();
    EXPECT_TRUE(f9.isVisible());
    EXPECT_EQ(p.label(f9, "Label1")->text(), "T9 : Tor");
    EXPECT_EQ(p.label(f9, "Label14")->text(), "T110");
    EXPECT_TRUE(p.label(f9, "Label14")->isVisible());
    EXPECT_TRUE(f9.findChild<QCheckBox*>("Check1")->isChecked());
    EXPECT_TRUE(p.knopf(f9, "Command2")->isVisible());
    EXPECT_FALSE(p.knopf(f9, "Command1")->isVisible());
    EXPECT_FALSE(f9.findChild<QProgressBar*>("ProgressBar1")->isVisible());
    QTest::mouseClick(p.knopf(f9, "Command2"), Qt::LeftButton);
    EXPECT_FALSE(f9.isVisible());
    EXPECT_TRUE(p.f13()->isEnabled());
    EXPECT_EQ(p.g().text(1, TransferGitter::Programmieren), ">>");

    // The lock's history: read into a history file from the history-from date on.
    p.sim.protokollLeeren();
    p.klicken(1, TransferGitter::Lesen);
    ASSERT_TRUE(p.f11().isVisible());
    p.code("123456");
    ASSERT_TRUE(p.abwarten());
    EXPECT_EQ(p.sim.befehle(), (QList<int>{4, 7, 9, 23, 23, 23, 5}));
    EXPECT_TRUE(p.label(f9, "Label6")->isVisible());
    EXPECT_EQ(p.label(f9, "Label6")->text(), "T84");
    EXPECT_TRUE(p.label(f9, "Image2")->isVisible()); // battery level 4
    const QString datei = p.u.dir() + "/HIST/H_20260305_070809_Tor.HST";
    ASSERT_TRUE(QFile::exists(datei));
    QTest::mouseClick(p.knopf(f9, "Command2"), Qt::LeftButton);
    EXPECT_EQ(p.g().text(1, TransferGitter::Lesen), ">>");

    // Back in the main window, the history viewer opens the file.
    taste(*p.f13(), QString::fromUtf8("Zurück"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    p.u.fileChooser.nextOpen = datei;
    p.app->hauptfenster()->Toolbar1_ButtonClick(QStringLiteral("EYE"));
    F7* f7 = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<F7*>(w))
            f7 = f;
    ASSERT_NE(f7, nullptr);
    EXPECT_TRUE(f7->isVisible());
    GridModel& m = f7->FGV().gridModel();
    EXPECT_EQ(m.text(1, 1), "SNA : C.10.0.20");
    EXPECT_EQ(m.text(2, 1), "ANNA            ");
    EXPECT_EQ(m.text(2, 2), "04.03.2026");
    EXPECT_EQ(m.text(4, 1), "BERT            ");
}

namespace {

// Lock 1 programmed from the transfer list as the operator does it: the program column, "No" to the
// history question, the admin code; the transfer window closed at its end. The messages shown.
QStringList einmalProgrammieren(Programmierplatz& p)
{
    p.liste();
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.klicken(1, TransferGitter::Programmieren);
    if (!p.f11().isVisible())
        return p.u.dialogs.texts();
    p.code("123456");
    EXPECT_TRUE(p.abwarten());
    QTest::mouseClick(p.knopf(p.f9(), "Command2"), Qt::LeftButton);
    return p.u.dialogs.texts();
}

} // namespace

// A first session, from an empty program folder: the settings hold no radio channel yet, which is
// channel 1, so the lock is programmed on channel 1 and its record in the channel file says so.
TEST(Programmierung, AFirstSessionProgramsOnChannel1)
{
    Programmierplatz p;
    ASSERT_TRUE(QFile::remove(p.u.dir() + "/DAT/EST7CSB29A.I_1"));
    SimEinheit& schloss = p.sim.schloss(Tor, 1, QStringLiteral("123456"));
    p.starten();
    ASSERT_TRUE(p.u.k->einstellungen.Funkkanal.isEmpty());
    schlossTabelle(p);

    const QStringList meldungen = einmalProgrammieren(p);
    EXPECT_FALSE(meldungen.contains(QStringLiteral("T%1").arg(ZusatzTexte::FunkkanalUngueltig)))
        << meldungen.join('|').toStdString();
    EXPECT_TRUE(p.sim.fehlerhafte().isEmpty());
    EXPECT_EQ(p.sim.befehle().mid(0, 4), (QList<int>{4, 40, 102, 41}));
    EXPECT_EQ(p.sim.befehle().last(), 5);
    EXPECT_EQ(schloss.kanal, 1);
    EXPECT_EQ(p.g().text(1, TransferGitter::Programmieren), ">>");
    EXPECT_EQ(p.u.lesen("DAT/RFCHANDIF12.RFX").left(15), QByteArray("1  ") + "   " + "1  0  " + "   ");
    // Nothing was chosen: the settings keep their empty channel line.
    EXPECT_TRUE(p.u.k->einstellungen.Funkkanal.isEmpty());
}

// Automatic port detection with the one adapter it found: the lock table offers no station to
// assign, and the lock is programmed through the one station all the same, also when the operator
// opened the transfer list while a scan was still waiting for the station's answer.
TEST(Programmierung, OneStationFoundAutomaticallyProgramsTheLocks)
{
    Programmierplatz p(3);
    p.u.schreiben("DAT/CHEUSB25C.I_2", QByteArray("SET").leftJustified(10, ' ') + "\r\n" + QByteArray("     \r\n").repeated(5));
    p.portRegister.adapter(QStringLiteral("5&3&0&1"), QStringLiteral("COM3"));
    SimEinheit& schloss = p.sim.schloss(Tor, 1, QStringLiteral("123456"));
    p.starten();
    ASSERT_TRUE(p.u.k->einstellungen.automatischerPort());
    ASSERT_TRUE(warten([&] { return p.app->stationsZustand().Stationen_Anzahl == 1; }));
    schlossTabelle(p);

    // "PROG" pressed while the adapter poll's scan waits for the station.
    QMetaObject::invokeMethod(p.app->hauptfenster(), [&] { p.liste(); }, Qt::QueuedConnection);
    p.app->stationen().Stationen_Suchen();
    ASSERT_NE(p.f13(), nullptr);
    ASSERT_EQ(p.app->stationsZustand().Stationen_Anzahl, 1);

    const QStringList meldungen = einmalProgrammieren(p);
    EXPECT_FALSE(meldungen.contains("T198")) << meldungen.join('|').toStdString();
    EXPECT_TRUE(p.sim.fehlerhafte().isEmpty());
    EXPECT_EQ(p.sim.befehle().last(), 5);
    EXPECT_EQ(p.port.portNumber(), 3);
    EXPECT_EQ(schloss.kanal, 1);
    EXPECT_EQ(p.g().text(1, TransferGitter::Programmieren), ">>");
}
