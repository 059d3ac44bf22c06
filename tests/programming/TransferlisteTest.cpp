// The transfer lock list as the main window's key "PROG" opens it: the lock rows from the lock list,
// the dead job cells of locks without a complete address, the station columns, the batch marks and
// the row under the pointer.
#include "Programmierplatz.h"

#include "common/ZusatzTexte.h"
#include "link/port/PortZustand.h"
#include "link/stations/Stationszustand.h"

#include <QAction>
#include <QToolBar>

using namespace TransferGitter;

namespace {

void station(Stationszustand& s, int zeile, const QByteArray& serial, const QByteArray& name, const QByteArray& port)
{
    StationRec& r = s.StationTab[size_t(zeile)];
    r.Serial = serial.leftJustified(StationRec::SerialBreite, ' ', true);
    r.Name = name.leftJustified(StationRec::NameBreite, '\0', true);
    r.Port = port.leftJustified(StationRec::PortBreite, ' ', true);
}

} // namespace

TEST(Transferliste, RowsDeadCellsAndStationColumns)
{
    struct Fall {
        const char* name;
        int stationen;
        bool zuordnung; // LOCKCLASSCOMX.CMB written
        QString name1, serial1; // station columns of lock 1
    };
    const Fall faelle[] = {
        {"no station found", 0, true, "", ""},
        {"one station: the same for every lock with an address", 1, false, "VODAREVOVIV-Halle-", "1/2/30/4/255/   "},
        {"several: each lock's assignment as stored", 2, true, "Nord            ", "9/9/9/9/9/          "},
        {"several, no assignment file", 2, false, "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Programmierplatz p;
        p.u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor", "01.50.0A.FF", "X  XX"},
                                                           {2, "Hof", "01.50.   .FF"},
                                                           {3, "", "03.10.20.30"}}));
        if (f.zuordnung)
            p.u.schreiben("DAT/LOCKCLASSCOMX.CMB", QByteArray("Nord").leftJustified(16, ' ') +
                                                       QByteArray("9/9/9/9/9/").leftJustified(20, ' ') + QByteArray(12, ' '));
        p.starten();
        Stationszustand& st = p.app->stationsZustand();
        st.Stationen_Anzahl = qint16(f.stationen);
        station(st, 0, "1/2/30/4/255/", "VODAREVOVIV-Halle-Nord", "3");
        p.liste();
        GridModel& g = p.g();

        EXPECT_EQ(g.text(0, Name), "T9");
        EXPECT_EQ(g.text(0, Programmieren), "T137");
        EXPECT_EQ(g.text(0, Marke), "Prg.");
        EXPECT_EQ(g.text(1, Nummer), "1");
        EXPECT_EQ(g.text(1, Name), "Tor");
        EXPECT_EQ(g.text(1, Adresse), "01 .50 .0A .FF ");
        EXPECT_EQ(g.text(1, Opt1), "X");
        EXPECT_EQ(g.text(1, Opt5), "X");
        EXPECT_EQ(g.cellPicture(1, Programmieren), BildProgrammieren);
        EXPECT_EQ(g.cellPicture(1, Codewechsel), BildCodewechsel);
        // Lock 2 lacks a part of its address, so do the records past the file's end: no address,
        // dead job cells.
        for (int zeile : {2, 200}) {
            EXPECT_EQ(g.text(zeile, Adresse), "");
            for (int c = Programmieren; c <= Kanal; ++c) {
                EXPECT_TRUE(p.f13()->liste().tot(zeile, c));
                EXPECT_EQ(g.cellPicture(zeile, c), BildLeer);
                EXPECT_EQ(g.cellBackColor(zeile, c), QColor(Qt::white));
                EXPECT_EQ(g.cellForeColor(zeile, c), QColor(255, 0, 0));
            }
        }
        EXPECT_FALSE(p.f13()->liste().tot(1, Programmieren));
        EXPECT_EQ(g.text(1, StationName), f.name1);
        EXPECT_EQ(g.text(1, StationSerial), f.serial1);
        EXPECT_EQ(g.text(2, StationName), "");
        EXPECT_TRUE(p.u.dialogs.shown.isEmpty());
    }

    // Without the lock list nothing is dead; the numbers and pictures stay.
    Programmierplatz p;
    p.starten();
    p.liste();
    EXPECT_FALSE(p.f13()->liste().tot(1, Programmieren));
    EXPECT_EQ(p.g().cellPicture(200, Lesen), BildLesen);
    EXPECT_EQ(p.g().text(200, Nummer), "200");
}

// A lock list that exists but cannot be read is said, with its path; the list stays empty.
TEST(Transferliste, AnUnreadableLockListIsSaid)
{
    Programmierplatz p;
    const QString datei = p.u.k->paths.datFile(QStringLiteral("C64UX12H3D.EZG"));
    ASSERT_TRUE(p.u.unlesbar(QStringLiteral("DAT/C64UX12H3D.EZG")));
    p.starten();
    p.liste();
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{QStringLiteral("T%1\r\n%2").arg(ZusatzTexte::DateiNichtGelesen).arg(datei)});
    EXPECT_EQ(p.g().text(1, Name), "");
}

// The batch mark toggles on a lock with a name and an address, grey at 16 points; clicks on a dead
// cell, a lock without a name or an inert column change nothing and touch no port.
TEST(Transferliste, MarksAndClicksThatStartNothing)
{
    Programmierplatz p;
    p.u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor", "01.50.0A.FF"}, {2, "Hof", ""}, {3, "", "03.10.20.30"}}));
    p.starten();
    p.liste();
    const int geoeffnet = p.port.openCount;

    p.klicken(1, Marke);
    EXPECT_EQ(p.g().text(1, Marke), "X");
    EXPECT_EQ(p.g().cellForeColor(1, Marke), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(p.g().cellFontSize(1, Marke), 16);
    p.klicken(1, Marke);
    EXPECT_EQ(p.g().text(1, Marke), " ");
    for (auto [zeile, spalte] : {std::pair{2, Marke}, {3, Marke}, {2, Programmieren}, {2, Lesen}, {1, Name}, {1, Adresse},
                                 {2, Codewechsel}}) {
        const QString marke = p.g().text(zeile, Marke);
        p.klicken(zeile, spalte);
        EXPECT_EQ(p.g().text(zeile, Marke), marke) << zeile << "," << spalte;
    }
    EXPECT_TRUE(p.u.dialogs.shown.isEmpty());
    EXPECT_EQ(p.port.openCount, geoeffnet);
    EXPECT_FALSE(p.f11().isVisible());
    EXPECT_TRUE(p.f13()->isEnabled());

    auto* leiste = p.f13()->findChild<QToolBar*>("Toolbar1");
    EXPECT_EQ(leiste->findChild<QAction*>("Prog.")->toolTip(), "T11");
    // "Zurück" gives the main window back.
    leiste->findChild<QAction*>(QString::fromUtf8("Zurück"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(p.f13(), nullptr);
    EXPECT_TRUE(p.app->hauptfenster()->isVisible());
    EXPECT_EQ(p.app->programmierzustand().F11_Modus, 0);
}

// The row under the pointer is shaded as the pointer moves, with its cell made current; the row
// and column shaded before lose their shade. Nothing is shaded over the headers or the numbers,
// and no timer runs for it.
TEST(Transferliste, TheRowUnderThePointer)
{
    Programmierplatz p;
    p.starten();
    p.liste();
    GridView& grid = p.f13()->grid();
    GridModel& g = p.g();
    const QColor hell(220, 220, 220);
    mausAufZelle(grid, 5, Name, QEvent::MouseMove);
    EXPECT_EQ(g.cellBackColor(5, Adresse), hell);
    EXPECT_EQ(g.currentRow(), 5);
    mausAufZelle(grid, 6, Name, QEvent::MouseMove);
    EXPECT_FALSE(g.cellBackColor(5, Adresse).isValid());
    EXPECT_EQ(g.cellBackColor(6, Lesen), hell);
    // Another cell of the same row paints the row again, its cell current.
    g.setCellBackColor(6, Marke, Qt::red);
    mausAufZelle(grid, 6, Adresse, QEvent::MouseMove);
    EXPECT_EQ(g.cellBackColor(6, Marke), hell);
    EXPECT_EQ(g.currentCol(), Adresse);
    // The number column and the header row shade nothing.
    mausAufZelle(grid, 8, Nummer, QEvent::MouseMove);
    mausAufZelle(grid, 0, Name, QEvent::MouseMove);
    EXPECT_EQ(g.cellBackColor(6, Name), hell);
    EXPECT_FALSE(g.cellBackColor(8, Name).isValid());
    EXPECT_FALSE(p.f13()->markierung().isRunning());
}
