// The history viewer F7 and its search dialog F8, opened from the main window's key "EYE", and
// history readings through the door transfer against the simulated lock shown in it.
#include "app/Anwendung.h"
#include "app/F2.h"
#include "app/F7.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Programmierdaten.h"
#include "common/Wait.h"
#include "link/views/BatterieView.h"
#include "link/frames/Codepacken.h"
#include "link/frames/Funkauftrag.h"
#include "link/transfer/Historienlesung.h"
#include "link/transfer/Historienzustand.h"
#include "link/transfer/Tuertransfer.h"

#include "support/FakePortRegister.h"
#include "support/FakeSerialLink.h"
#include "support/Fakes.h"
#include "support/Fenster.h"
#include "support/SimAnschluss.h"
#include "support/Warten.h"
#include "support/funksim/Funksimulator.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

const QColor Grau(0xC0, 0xC0, 0xC0);
const QColor Gelb(0xFF, 0xFF, 0x00);

// A history file as the reading writes it (Windows-1252, CR LF), in the shading's test order.
const QByteArray Datei = "SNA : 1.50.A.FF\r\n"                               // 1
                         "MEIER           \t05.02.2010\t14:07\t\xd6" "ffnen\r\n" // 2: shading on
                         "\t\t\tBatterie voll\r\n"                             // 3
                         "M\xdcLLER          \t05.02.2010\t14:09\tE-Key\r\n"   // 4
                         "KEY 7           \t06.02.2010\t08:00\tEreignis 4\r\n" // 5: stands out (normal)
                         "KEY 8           \t06.02.2010\t08:01\tE-Key\r\n"      // 6: grey again
                         "KEY 9           \t07.02.2010\t09:00\t\xd6" "ffnen   \r\n" // 7: shading off
                         "A               \t07.02.2010\t09:01\tE-Key\r\n"      // 8
                         "B               \t07.02.2010\t09:02\tEreignis 8\r\n" // 9: stands out (grey)
                         "C               \t07.02.2010\t09:03\tE-Key\tmore\r\n"; // 10: a fifth field is dropped

struct Viewer {
    Viewer()
    {
        u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(300, "D"));
        app = std::make_unique<Anwendung>(*u.k, port, portRegister);
        EXPECT_EQ(app->Main(), -1);
        auto& t = u.k->texte.text;
        t[16] = QStringLiteral("Öffnen");
        t[17] = QStringLiteral("Ereignis 4");
        t[20] = QStringLiteral("Ereignis 8");
        QObject::connect(&f2(), &F2::pollAnhalten, [this] { poll << "stop"; });
        QObject::connect(&f2(), &F2::pollFortsetzen, [this] { poll << "start"; });
        u.schreiben("HIST/H_20101116_143005_Tuer 1.HST", Datei);
        f2().move(40, 50);
    }
    ~Viewer()
    {
        app.reset();
        Wait::resetAbort();
    }

    F2& f2() { return *app->hauptfenster(); }
    F7* f7()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<F7*>(w))
                return f;
        return nullptr;
    }
    QWidget* shown(const char* name) { return gezeigtesFenster(name); }
    void eye(const QString& datei)
    {
        u.fileChooser.nextOpen = datei;
        f2().findChild<QAction*>("EYE")->trigger();
    }
    QString hist(const QString& name) const { return u.dir() + "/HIST/" + name; }
    GridModel& m() { return f7()->FGV().gridModel(); }
    void taste(const char* key) { f7()->findChild<QToolBar*>("Toolbar1")->findChild<QAction*>(key)->trigger(); }
    QString trefferliste() { return f7()->findChild<QPlainTextEdit*>("Text1")->toPlainText(); }
    // Searches through the dialog: option `option`, the search text, Command1.
    void suchen(int option, const QString& text)
    {
        taste("Suchen");
        QWidget* f8 = shown("F8");
        ASSERT_TRUE(f8);
        EXPECT_FALSE(f7()->isEnabled());
        EXPECT_TRUE(f8->findChild<QRadioButton*>("Option1_0")->isChecked());
        f8->findChild<QRadioButton*>(QStringLiteral("Option1_%1").arg(option))->setChecked(true);
        f8->findChild<QLineEdit*>("Text1")->setText(text);
        QTest::mouseClick(f8->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        EXPECT_FALSE(shown("F8"));
        EXPECT_TRUE(f7()->isEnabled());
    }
    QList<int> gelbeZeilen(int spalte)
    {
        QList<int> z;
        for (int r = 1; r <= 2024; ++r)
            if (m().cellBackColor(r, spalte) == Gelb)
                z << r;
        return z;
    }

    TestUmgebung u;
    FakeSerialLink port;
    FakePortRegister portRegister;
    std::unique_ptr<Anwendung> app;
    QStringList poll;
};

} // namespace

TEST(Historienfenster, ShowsTheChosenFileWithItsShading)
{
    Viewer v;
    v.f2().show();
    v.eye(v.hist("H_20101116_143005_Tuer 1.HST"));
    ASSERT_TRUE(v.f7());
    EXPECT_TRUE(v.f7()->isVisible());
    EXPECT_FALSE(v.f2().isVisible());
    EXPECT_EQ(v.poll, QStringList{"stop"});
    EXPECT_EQ(v.u.fileChooser.filters, QStringList{"Vorgangsdateien (*.HST)"});
    EXPECT_EQ(v.u.fileChooser.folders, QStringList{v.u.dir() + "/HIST"});
    EXPECT_EQ(v.f7()->pos(), QPoint(40, 50)); // at the main window's place
    EXPECT_EQ(v.f7()->windowTitle(), "ZEV 8173 SOFTWARE SYSTEM");
    EXPECT_EQ(v.f7()->findChild<QLabel*>("Label1")->text(), "D58");

    GridModel& m = v.m();
    EXPECT_EQ(m.rows(), 2025);
    EXPECT_EQ(m.cols(), 5);
    EXPECT_EQ((QStringList{m.text(0, 0), m.text(0, 1), m.text(0, 2), m.text(0, 3), m.text(0, 4)}),
              (QStringList{"D37", "D54", "D55", "D56", "D57"}));
    EXPECT_EQ(m.text(2024, 0), "2024");
    EXPECT_EQ(m.text(1, 1), "SNA : 1.50.A.FF");
    EXPECT_EQ(m.text(1, 2), "");
    EXPECT_EQ(m.text(2, 4), "Öffnen");
    EXPECT_EQ(m.text(3, 1), "");
    EXPECT_EQ(m.text(3, 4), "Batterie voll");
    EXPECT_EQ(m.text(4, 1), "MÜLLER          ");
    EXPECT_EQ(m.text(10, 4), "E-Key");
    EXPECT_EQ(m.text(11, 1), "");

    // Grey rows in columns 2 to 4; column 1 never.
    const QList<int> grau{2, 3, 4, 6, 9};
    for (int r = 1; r <= 11; ++r) {
        for (int c = 2; c <= 4; ++c)
            EXPECT_EQ(m.cellBackColor(r, c), grau.contains(r) ? Grau : QColor()) << r << " " << c;
        EXPECT_EQ(m.cellBackColor(r, 1), QColor()) << r;
    }
    EXPECT_EQ(m.currentRow(), 1);
    EXPECT_EQ(m.currentCol(), 1);

    // What the screen shows: a grey row and a normal one.
    QApplication::processEvents();
    const QImage bild = v.f7()->FGV().grab().toImage();
    const QRect grauZelle = v.f7()->FGV().cellRect(2, 3);
    const QRect weissZelle = v.f7()->FGV().cellRect(8, 3);
    EXPECT_EQ(bild.pixelColor(grauZelle.left() + 3, grauZelle.center().y()), Grau);
    EXPECT_NE(bild.pixelColor(weissZelle.left() + 3, weissZelle.center().y()), Grau);
}

TEST(Historienfenster, AtMost2024LinesAndAnotherFileEmptiesTheGridFirst)
{
    Viewer v;
    QByteArray lang;
    for (int i = 1; i <= 2030; ++i)
        lang += "N" + QByteArray::number(i) + "\t01.01.2010\t00:00\t" + (i == 1 ? "\xd6" "ffnen" : "E-Key") + "\r\n";
    v.u.schreiben("HIST/H_lang.HST", lang);
    v.f2().show();
    v.eye(v.hist("H_lang.HST"));
    EXPECT_EQ(v.m().text(2024, 1), "N2024");
    EXPECT_EQ(v.m().cellBackColor(2024, 2), Grau);

    // The viewer's own key loads another file into the same grid: nothing of the first stays,
    // neither its rows nor the hits of a search in it.
    v.suchen(0, "N2024");
    EXPECT_FALSE(v.trefferliste().isEmpty());
    v.u.fileChooser.nextOpen = v.hist("H_20101116_143005_Tuer 1.HST");
    v.taste("Öffnen");
    EXPECT_TRUE(v.f7()->isVisible());
    EXPECT_EQ(v.m().text(10, 1), "C               ");
    EXPECT_EQ(v.m().text(11, 1), "");
    EXPECT_EQ(v.m().text(2024, 1), "");
    EXPECT_EQ(v.m().cellBackColor(2024, 2), QColor());
    EXPECT_EQ(v.m().text(2024, 0), "2024");
    EXPECT_EQ(v.trefferliste(), "");

    // Cancelled in the viewer: the viewer keeps its rows, and the hits of its search.
    v.suchen(0, "meier");
    v.u.fileChooser.nextOpen.clear();
    v.taste("Öffnen");
    EXPECT_TRUE(v.f7()->isVisible());
    EXPECT_EQ(v.m().text(10, 1), "C               ");
    EXPECT_EQ(v.trefferliste().count('\n'), 1);
}

// A chosen file that cannot be read is named (text 291 and its path) and none of the rows of the
// file shown before stay as if they were its own: a folder in its place, a file whose reading fails.
TEST(Historienfenster, AFileThatCannotBeReadIsToldAndShowsNoRowsOfTheFileBefore)
{
    Viewer v;
    ASSERT_TRUE(QDir(v.u.dir()).mkpath("HIST/H_ordner.HST"));
    ASSERT_TRUE(v.u.unlesbar("HIST/H_kaputt.HST"));
    v.f2().show();
    for (const char* name : {"H_ordner.HST", "H_kaputt.HST"}) {
        SCOPED_TRACE(name);
        v.eye(v.hist("H_20101116_143005_Tuer 1.HST"));
        ASSERT_EQ(v.m().text(10, 1), "C               ");
        v.suchen(0, "meier");
        ASSERT_FALSE(v.trefferliste().isEmpty());
        v.u.dialogs.shown.clear();
        v.u.fileChooser.nextOpen = v.hist(QString::fromLatin1(name));
        v.taste("Öffnen");
        EXPECT_TRUE(v.f7()->isVisible());
        EXPECT_EQ(v.u.dialogs.texts(), QStringList{"D291\r\n" + v.hist(QString::fromLatin1(name))});
        for (int r : {1, 10})
            EXPECT_EQ(v.m().text(r, 1), "") << r;
        EXPECT_EQ(v.m().cellBackColor(1, 2), QColor());
        EXPECT_EQ(v.trefferliste(), "");
        v.taste("S89QJT35");
    }
}

TEST(Historienfenster, CancelledFromTheMainWindowAndTheWaysBack)
{
    Viewer v;
    v.f2().show();
    v.eye(QString());
    EXPECT_TRUE(v.f2().isVisible());
    EXPECT_FALSE(v.shown("F7"));
    EXPECT_EQ(v.poll, QStringList{"stop"});

    // Back by the key: the main window at the viewer's place, the poll running again.
    v.eye(v.hist("H_20101116_143005_Tuer 1.HST"));
    v.f7()->move(70, 80);
    v.poll.clear();
    v.taste("S89QJT35");
    EXPECT_FALSE(v.shown("F7"));
    EXPECT_TRUE(v.f2().isVisible());
    EXPECT_TRUE(v.f2().isEnabled());
    EXPECT_EQ(v.f2().pos(), QPoint(70, 80));
    EXPECT_EQ(v.poll, QStringList{"start"});

    // Closed by the title bar: the main window comes back there, the poll stays stopped.
    v.poll.clear();
    v.eye(v.hist("H_20101116_143005_Tuer 1.HST"));
    v.f7()->move(90, 100);
    v.f7()->close();
    EXPECT_TRUE(v.f2().isVisible());
    EXPECT_EQ(v.f2().pos(), QPoint(90, 100));
    EXPECT_EQ(v.poll, QStringList{"stop"});
}

TEST(Historienfenster, SearchMarksTheHitsListsThemAndShowsTheFirst)
{
    Viewer v;
    v.f2().show();
    v.eye(v.hist("H_20101116_143005_Tuer 1.HST"));

    // The name column, whatever the case; the shading goes.
    v.suchen(0, "meier");
    EXPECT_EQ(v.gelbeZeilen(1), QList<int>{2});
    EXPECT_EQ(v.m().cellBackColor(2, 2), QColor());
    EXPECT_EQ(v.trefferliste(), "MEIER           " + QString(13, ' ') + "05.02.2010" + QString(17, ' ') + "14:07" +
                                    QString(17, ' ') + "Öffnen\n");
    EXPECT_EQ(v.m().currentRow(), 2);
    EXPECT_EQ(v.m().currentCol(), 1);

    // A date only as the file has it; the event column with trailing blanks in the file.
    struct Fall {
        int option;
        QString text;
        QList<int> zeilen;
    };
    const Fall faelle[] = {
        {1, "05.02.2010", {2, 4}}, {1, "05.02.10", {}},     {0, "meier ", {}},
        {3, "öffnen", {2, 7}},      {2, "08:01", {6}},      {3, "E-KEY", {4, 6, 8, 10}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        v.suchen(f.option, f.text);
        EXPECT_EQ(v.gelbeZeilen(f.option + 1), f.zeilen);
        EXPECT_EQ(v.trefferliste().count('\n'), f.zeilen.size());
        EXPECT_EQ(v.m().currentRow(), f.zeilen.value(0, 0));
        EXPECT_EQ(v.m().currentCol(), f.option + 1);
    }

    // An empty search text: message text 59, the grid as it was.
    v.suchen(0, "meier");
    v.u.dialogs.shown.clear();
    v.suchen(0, "");
    EXPECT_EQ(v.u.dialogs.texts(), QStringList{"D59"});
    EXPECT_EQ(v.gelbeZeilen(1), QList<int>{}); // "Suchen" itself cleared the colours
    EXPECT_EQ(v.trefferliste(), "");

    // Enter in the search text searches.
    v.taste("Suchen");
    QWidget* f8 = v.shown("F8");
    ASSERT_TRUE(f8);
    QTest::keyClicks(f8->findChild<QLineEdit*>("Text1"), "a");
    QTest::keyClick(f8->findChild<QLineEdit*>("Text1"), Qt::Key_Return);
    EXPECT_FALSE(v.shown("F8"));
    EXPECT_EQ(v.gelbeZeilen(1), QList<int>{8});

    // Cancel, and the dialog's close box, give the viewer back.
    for (const char* weg : {"Command2", "close"}) {
        v.taste("Suchen");
        f8 = v.shown("F8");
        ASSERT_TRUE(f8);
        if (QLatin1String(weg) == "close")
            f8->close();
        else
            QTest::mouseClick(f8->findChild<QPushButton*>(weg), Qt::LeftButton);
        EXPECT_FALSE(v.shown("F8")) << weg;
        EXPECT_TRUE(v.f7()->isEnabled()) << weg;
    }
}

TEST(Historienfenster, AFirstHitFarDownIsBroughtIntoView)
{
    Viewer v;
    QByteArray lang;
    for (int i = 1; i <= 2024; ++i)
        lang += "N" + QByteArray::number(i) + "\t01.01.2010\t00:00\tE-Key\r\n";
    v.u.schreiben("HIST/H_lang.HST", lang);
    v.f2().show();
    v.eye(v.hist("H_lang.HST"));
    for (int ziel : {15, 500, 2020, 3}) {
        v.suchen(0, "n" + QString::number(ziel));
        QApplication::processEvents();
        EXPECT_EQ(v.m().currentRow(), ziel);
        const GridView& g = v.f7()->FGV();
        const QRect sichtbar = g.viewport()->geometry();
        for (int r : {ziel, qMin(ziel + 11, 2024)}) {
            const QRect zelle = g.cellRect(r, 1);
            EXPECT_TRUE(sichtbar.contains(zelle.center())) << ziel << " row " << r;
        }
    }
}

namespace {

struct Batterieanzeige : BatterieView {
    void batterieZeigen(int stufe) override { stufen << stufe; }
    void batterieVerbergen() override {}
    QList<int> stufen;
};

} // namespace

// Both history jobs run through the program's own door transfer against the simulated lock: a
// reading job (ends with the end command) and a programming run that reads the history first
// (goes on with the priority command). Every answer goes through the received-frame dispatcher
// to the reading, which writes the file; the viewer then opens and shows it.
TEST(Historienfenster, ReadingsThroughTheDoorTransferOpenInTheViewer)
{
    Viewer v;
    Anwendung& app = *v.app;
    const SimAdresse adresse{0x03, 0x10, 0x20, 0x30};
    Funksimulator sim;
    SimEinheit& schloss = sim.schloss(adresse, 1);
    schloss.batterie = 4;
    schloss.historie = {
        {QDateTime(QDate(2010, 11, 16), QTime(14, 7)), "MEIER", 0x03},
        {QDateTime(QDate(2010, 2, 5), QTime(9, 5)), "M\x9aLLER", 0x24}, // code page 850; the start date itself
        {QDateTime(QDate(2010, 2, 4), QTime(23, 59)), "KEY 7", 0x0C},    // older: the last one kept
        {QDateTime(QDate(2010, 2, 3), QTime(8, 0)), "NOT KEPT", 0x01},
    };
    sim.setUhr(&v.u.clock);
    anschliessen(sim, v.port);
    Batterieanzeige batterie;
    app.historienlesung().setBatterieView(&batterie);

    // The job as the transfer list sets it up for this lock.
    Rahmenzustand& z = app.rahmen();
    Programmierdaten& d = app.programmierdaten();
    Funkauftrag& a = app.auftrag();
    z.Zieladresse = adresse;
    d.Einheit_SN = 0x03102030;
    d.AdmCode_Bytes = *AdmCode_Packen("123456");
    d.Timer_Modus = TimerModus::Timer_ERROR;
    d.EMI_Wert = 255;
    a.Sende_Kanal = 1;
    a.Schloss_Nr = 1;
    app.historie().HistorieAbDatum = QStringLiteral("05.02.2010");

    const QByteArray erwartet = "SNA : 3.10.20.30\r\n"
                                "MEIER           \t16.11.2010\t14:07\t\xd6" "ffnen\r\n"
                                "\t\t\tD113\r\n"
                                "M\xdcLLER          \t05.02.2010\t09:05\tEreignis 4\r\n"
                                "\t\t\tD14\r\n"
                                "KEY 7           \t04.02.2010\t23:59\t  -   -  \r\n";
    const QList<int> lesung{23, 23, 23, 23};
    struct Auftrag {
        bool lesen;
        QString schlossname;
        QTime uhrzeit;
        QString datei;
        QList<int> befehle;
    };
    const Auftrag auftraege[] = {
        // A lock name from a file that points out of HIST: the file still lies in HIST.
        {true, QStringLiteral("../x"), QTime(14, 30, 5), QStringLiteral("H_20101116_143005_x.HST"),
         QList<int>{4} + lesung + QList<int>{5}},
        {false, QStringLiteral("Tuer 2"), QTime(14, 31, 0), QStringLiteral("H_20101116_143100_Tuer 2.HST"),
         QList<int>{4, 7, 9} + lesung + QList<int>{47, 39, 37, 31, 31, 31, 33, 33, 33, 35, 21, 5}},
    };
    for (const Auftrag& j : auftraege) {
        SCOPED_TRACE(j.datei.toStdString());
        sim.protokollLeeren();
        batterie.stufen.clear();
        v.u.clock.current = QDateTime(QDate(2010, 11, 16), j.uhrzeit);
        a.Schlossname = j.schlossname;
        a.Upload_Modus = j.lesen ? 1 : 0;
        a.Historie_Zuerst = j.lesen ? 0 : 1;
        d.Opt_Zeiteinstellung = j.lesen ? 0 : 1;
        app.historie().Batterie_Gezeigt = 0;

        ASSERT_EQ(app.transfer().Transfer_Starten(), Rahmenergebnis::Gesendet);
        ASSERT_TRUE(warten([&] { return sim.befehle().contains(5); }, 5000));
        warten([] { return false; }, 100); // nothing follows the end command

        EXPECT_EQ(sim.befehle(), j.befehle);
        EXPECT_TRUE(sim.fehlerhafte().isEmpty());
        EXPECT_EQ(v.u.lesen("HIST/" + j.datei), erwartet);
        EXPECT_EQ(app.historie().HistDatei_Pfad, v.hist(j.datei));
        EXPECT_EQ(batterie.stufen, QList<int>{4});
        EXPECT_EQ(a.Upload_Modus, j.lesen ? 1 : 0);
        EXPECT_EQ(a.Historie_Zuerst, 0);
    }
    EXPECT_EQ(v.u.dialogs.shown.size(), 0);
    EXPECT_EQ(QDir(v.u.dir() + "/HIST").entryList(QDir::Files),
              (QStringList{"H_20101116_143005_Tuer 1.HST", "H_20101116_143005_x.HST", "H_20101116_143100_Tuer 2.HST"}));
    EXPECT_EQ(QDir(v.u.dir()).entryList(QDir::Files).filter("H_"), QStringList{});

    v.f2().show();
    v.eye(v.hist("H_20101116_143005_x.HST"));
    ASSERT_TRUE(v.shown("F7"));
    GridModel& m = v.m();
    EXPECT_EQ(m.text(1, 1), "SNA : 3.10.20.30");
    EXPECT_EQ(m.text(2, 1), "MEIER           ");
    EXPECT_EQ(m.text(2, 4), "Öffnen");
    EXPECT_EQ(m.text(3, 4), "D113");
    EXPECT_EQ(m.text(4, 1), "MÜLLER          ");
    EXPECT_EQ(m.text(4, 3), "09:05");
    EXPECT_EQ(m.text(6, 2), "04.02.2010");
    EXPECT_EQ(m.text(6, 4), "  -   -  ");
    EXPECT_EQ(m.text(7, 1), "");
    for (int r = 1; r <= 7; ++r) // text 16 switches the grey on, text 17 stands out against it
        EXPECT_EQ(m.cellBackColor(r, 3), r == 2 || r == 3 || r == 5 || r == 6 ? Grau : QColor()) << r;
}
