// The guest timer F42 driven offscreen: what it shows at its first opening, the offset editors
// and the time boxes, the selection, saving and opening again, the question on leaving after any
// edit, the references that follow the guest times, and files that cannot be read or written.
#include "common/Dialogs.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Zeitgruppen.h"
#include "guest/F42.h"
#include "link/port/PortZustand.h"
#include "link/stations/Stationszustand.h"
#include "locks/Schlosstabelle.h"
#include "support/Fakes.h"
#include "support/Fenster.h"
#include "support/Gitterbedienung.h"
#include "support/VolleDisk.h"

#include "Gasttestdaten.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString Offsets = QStringLiteral("DAT/T4OFFSETGST.FST");
const QString Zeiten = QStringLiteral("DAT/OFSTSETUPDT.FST");
const QString Auswahl = QStringLiteral("DAT/ASWTIMZEVLCK.FSN");
const QString Slots = QStringLiteral("DAT/TX33Y98BSG9.TZG");

enum { Name = 1, Zeit = 2, Bezug = 3, Id = 4, Sel = 4 };

struct Fenster {
    explicit Fenster(TestUmgebung& u) : u(u)
    {
        gastTexte(*u.k);
        oeffnen();
    }
    void oeffnen()
    {
        f = std::make_unique<F42>(*u.k);
        f->F42_FormLaden();
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    }
    GridView& fgk42() { return f->offsetGrid(); }
    GridView& fgk42b() { return f->auswahlGrid(); }
    GridModel& offsets() { return f->offsetGrid().gridModel(); }
    GridModel& zeilenB() { return f->auswahlGrid().gridModel(); }
    template <typename T>
    T* kind(const char* name) { return f->findChild<T*>(name); }
    QLineEdit* text(int n) { return f->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n)); }
    QComboBox* combo() { return kind<QComboBox>("Combo1"); }
    QListWidget* list1() { return kind<QListWidget>("List1"); }
    void taste(const QString& name) { f->findChild<QToolBar*>("Toolbar1")->findChild<QAction*>(name)->trigger(); }
    void tippen(QWidget* w, const QString& zeichen)
    {
        for (QChar c : zeichen)
            QTest::keyClick(w, c.toLatin1());
    }
    // A key on the offset grid's cell.
    void tasteAufZelle(int row, int col, char code)
    {
        offsets().setCurrent(row, col);
        QTest::keyClick(&fgk42(), code);
    }
    // A guest time box typed over from its start.
    void zeitTippen(int box, const QString& ziffern)
    {
        text(box)->setFocus();
        text(box)->setCursorPosition(0);
        tippen(text(box), ziffern);
    }

    TestUmgebung& u;
    std::unique_ptr<F42> f;
};

} // namespace

TEST(F42, TheFirstOpeningInAnEmptyFolderWritesTheOffsetsAndShowsTheDefaults)
{
    TestUmgebung u;
    Fenster w(u);
    EXPECT_EQ(u.lesen(Offsets), vorgabeOffsets());
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(w.offsets().text(r, 0), QString::number(r));
        EXPECT_EQ(w.offsets().text(r, Name), QString("OFF").leftJustified(20));
        EXPECT_EQ(w.offsets().text(r, Zeit), "00:00");
        EXPECT_EQ(w.offsets().text(r, Bezug), "00:00");
        EXPECT_EQ(w.offsets().text(r, Id), QStringLiteral("OFST0x0%1").arg(r));
    }
    EXPECT_EQ(w.offsets().colWidth(Id), 0);
    EXPECT_EQ(w.offsets().text(0, Bezug), "T211");
    EXPECT_EQ(w.text(1)->text(), "09:30");
    EXPECT_EQ(w.text(2)->text(), "15:00");
    EXPECT_EQ(w.combo()->currentIndex(), 0);
    EXPECT_EQ(w.combo()->itemText(1), "T226");
    for (int r = 1; r <= 8; ++r) {
        EXPECT_EQ(w.zeilenB().text(r, 1), "OFF");
        EXPECT_EQ(w.zeilenB().text(r, 2), "00:00");
        EXPECT_EQ(w.zeilenB().text(r, Sel), "");
    }
    EXPECT_EQ(w.zeilenB().text(0, Sel), "Sel");
    EXPECT_FALSE(w.f->geaendert());
    EXPECT_TRUE(u.dialogs.shown.isEmpty());
    // Only the offset file is written; the time-slot file is only read.
    EXPECT_EQ(QDir(u.dir() + "/DAT").entryList(QDir::Files), QStringList{"T4OFFSETGST.FST"});
    EXPECT_FALSE(w.f->findChild<QAction*>("Neu")->isEnabled());
    EXPECT_FALSE(w.f->findChild<QAction*>(QString::fromUtf8("Öffnen"))->isEnabled());
    // The keys show pictures and the language's tooltips, no German key names; the two keys
    // without a function here are named too.
    EXPECT_EQ(toolbarTasten(*w.f), QStringList({"Neu: picture, '', T274", QString::fromUtf8("Öffnen: picture, '', T16"),
                                                "Speichern: picture, '', T120", QString::fromUtf8("Zurück: picture, '', T119")}));
}

// A short offset file: the lock table offers the same four offsets the guest timer shows (and
// the guest card reads), the ones past the file's end with their defaults.
TEST(F42, TheLockTableOffersTheOffsetsTheGuestTimerShows)
{
    TestUmgebung u;
    u.schreiben(Offsets, gastOffset("Abend", "02:00", "15:00", "OFST0x01"));
    Fenster w(u);
    Zeitgruppen gruppen;
    Stationszustand stationen;
    PortZustand ports;
    GridModel schloesser;
    Schlosstabelle tabelle(schloesser, u.k->paths, u.k->texte, gruppen, stationen, ports);
    tabelle.einrichten();
    tabelle.laden(2);
    const QStringList liste = tabelle.List4_Eintraege();
    ASSERT_EQ(liste.size(), 5);
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(liste[r], w.offsets().text(r, Name).trimmed() + "  (" + w.offsets().text(r, Id).trimmed() + ")") << r;
        EXPECT_EQ(tabelle.offsets()[size_t(r - 1)].Id, w.offsets().text(r, Id)) << r;
    }
    EXPECT_EQ(liste[2], "OFF  (OFST0x02)");
    EXPECT_EQ(tabelle.offsets()[1].Id, "OFST0x02");
}

TEST(F42, TimeSlotsAndTheSelectionComeFromTheirFiles)
{
    TestUmgebung u;
    QByteArray slotSaetze;
    for (char tag : {char(8), char(0), char(11), char(3), char(12), char(1)})
        slotSaetze += QByteArray(1, tag) + "07:0016:30";
    u.schreiben(Slots, slotSaetze);
    u.schreiben(Auswahl, zeilen({"x", "OBJEKT", "X", "0", "0", "X", "0", "0", "0", "X", "ENDE"}));
    u.schreiben(Zeiten, zeilen({"x", " 06:45 ", "2a:00", "00", "01"}));
    Fenster w(u);
    EXPECT_EQ(w.zeilenB().text(1, 1), "Montag - Freitag");
    EXPECT_EQ(w.zeilenB().text(1, 2), "07:00");
    EXPECT_EQ(w.zeilenB().text(1, 3), "16:30");
    EXPECT_EQ(w.zeilenB().text(2, 1), "OFF");
    EXPECT_EQ(w.zeilenB().text(3, 1), ""); // day code 11
    EXPECT_EQ(w.zeilenB().text(4, 1), "Mittwoch");
    EXPECT_EQ(w.zeilenB().text(5, 1), ""); // day code 12 ends the reading
    EXPECT_EQ(w.zeilenB().text(6, 2), "");
    EXPECT_EQ(w.combo()->currentIndex(), 1);
    for (int r : {1, 4, 8}) {
        EXPECT_EQ(w.zeilenB().text(r, Sel), "X") << r;
        EXPECT_EQ(w.zeilenB().cellFontSize(r, Sel), 16);
        EXPECT_EQ(w.zeilenB().cellForeColor(r, Sel), QColor(0x80, 0x80, 0x80));
    }
    EXPECT_EQ(w.zeilenB().text(2, Sel), "");
    // The start time as read without its blanks; a line that is no time shows the default.
    EXPECT_EQ(w.text(1)->text(), "06:45");
    EXPECT_EQ(w.text(2)->text(), "15:00");
    EXPECT_FALSE(w.f->geaendert());

    // Only the mark column toggles: empty in white at 8 pt, "X" in grey at 16 pt.
    zelleKlicken(w.fgk42b(), 4, 2);
    EXPECT_FALSE(w.f->geaendert());
    zelleKlicken(w.fgk42b(), 4, Sel);
    EXPECT_EQ(w.zeilenB().text(4, Sel), "");
    EXPECT_EQ(w.zeilenB().cellForeColor(4, Sel), QColor(Qt::white));
    EXPECT_EQ(w.zeilenB().cellFontSize(4, Sel), 8);
    zelleKlicken(w.fgk42b(), 3, Sel);
    EXPECT_EQ(w.zeilenB().text(3, Sel), "X");
    EXPECT_TRUE(w.f->geaendert());
    EXPECT_EQ(u.lesen(Slots), slotSaetze); // never written
}

// A day code the program does not know in time slots 1 to 8 ends their reading: the window names
// the file once as it opens, as the time switches do, and shows the slots before it. One in the
// slots it does not show (9 to 15) is no concern of the guest timer.
TEST(F42, ASlotFileWithAnUnknownDayInItsSlotsIsNamedOnceWhenTheWindowOpens)
{
    const struct {
        QList<int> unbekannt; // records with day code 12
        int gezeigt;          // slot rows filled
    } faelle[] = {{{6}, 5}, {{1, 3}, 0}, {{8}, 7}, {{9, 15}, 8}, {{}, 8}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::PrintToString(f.unbekannt));
        TestUmgebung u;
        QByteArray slotSaetze = (QByteArray(1, char(1)) + "07:0016:30").repeated(15);
        for (int k : f.unbekannt)
            slotSaetze[(k - 1) * 11] = char(12);
        u.schreiben(Slots, slotSaetze);
        Fenster w(u);
        const QStringList meldung{"T387\r\n" + u.k->paths.datFile("TX33Y98BSG9.TZG")};
        EXPECT_EQ(u.dialogs.texts(), f.gezeigt < 8 ? meldung : QStringList{});
        if (!u.dialogs.shown.isEmpty()) {
            EXPECT_EQ(u.dialogs.shown[0].title, "ZEV 8173 SOFTWARE SYSTEM");
            EXPECT_EQ(u.dialogs.shown[0].icon, Dialogs::Icon::Warning);
        }
        for (int r = 1; r <= 8; ++r) {
            EXPECT_EQ(w.zeilenB().text(r, 1), r <= f.gezeigt ? "Montag" : "") << r;
            EXPECT_EQ(w.zeilenB().text(r, 3), r <= f.gezeigt ? "16:30" : "") << r;
        }
        EXPECT_FALSE(w.f->geaendert());
        w.taste("Speichern");
        EXPECT_EQ(u.dialogs.texts(), f.gezeigt < 8 ? meldung : QStringList{});
        EXPECT_EQ(u.lesen(Slots), slotSaetze);
    }
}

TEST(F42, EditedOffsetsTimesModeAndSelectionAreThereWhenTheWindowOpensAgain)
{
    TestUmgebung u;
    Fenster w(u);
    // A name typed on the grid, cut at the 20 characters the file keeps.
    w.tasteAufZelle(1, Name, 'F');
    QLineEdit* name = w.text(4);
    ASSERT_TRUE(name->isVisible());
    EXPECT_FALSE(w.fgk42().isEnabled());
    w.tippen(name, "ruehstueck im Restaurant");
    EXPECT_EQ(name->text(), "Fruehstueck im Resta");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_FALSE(name->isVisible());
    EXPECT_TRUE(w.fgk42().isEnabled());
    EXPECT_EQ(w.offsets().text(1, Name), "Fruehstueck im Resta");
    // A time: "1" starts "10:00", typed on as "01:30".
    w.tasteAufZelle(1, Zeit, '0');
    w.tippen(w.text(3), "130");
    QTest::keyClick(w.text(3), Qt::Key_Tab);
    EXPECT_EQ(w.offsets().text(1, Zeit), "01:30");
    // The guest times, typed over.
    w.zeitTippen(1, "0800");
    w.zeitTippen(2, "1745");
    // The reference: the end time as the box shows it.
    zelleDoppelklicken(w.fgk42(), 1, Bezug);
    ASSERT_TRUE(w.list1()->isVisible());
    EXPECT_TRUE(w.fgk42().isEnabled());
    EXPECT_EQ(w.list1()->item(0)->text(), "08:00");
    EXPECT_EQ(w.list1()->item(1)->text(), "17:45");
    w.list1()->setCurrentRow(1);
    QTest::keyClick(w.list1(), Qt::Key_Return);
    EXPECT_EQ(w.offsets().text(1, Bezug), "17:45");
    // Object mode and time slots 1, 3 and 8.
    QTest::keyClick(w.combo(), Qt::Key_Down);
    EXPECT_EQ(w.combo()->currentIndex(), 1);
    for (int r : {1, 3, 8})
        zelleKlicken(w.fgk42b(), r, Sel);

    w.taste("Speichern");
    EXPECT_TRUE(u.dialogs.shown.isEmpty());
    EXPECT_FALSE(w.f->geaendert());
    EXPECT_EQ(u.lesen(Offsets), gastOffset("Fruehstueck im Resta", "01:30", "17:45", "OFST0x01") + vorgabeOffsets().mid(38));
    EXPECT_EQ(u.lesen(Zeiten), zeilen({"05.03.2026", "08:00", "17:45", "00", "01"}));
    EXPECT_EQ(u.lesen(Auswahl), zeilen({"05.03.2026", "OBJEKT", "X", "0", "X", "0", "0", "0", "0", "X", "ENDE"}));

    w.oeffnen();
    EXPECT_EQ(w.offsets().text(1, Name), "Fruehstueck im Resta");
    EXPECT_EQ(w.offsets().text(1, Zeit), "01:30");
    EXPECT_EQ(w.offsets().text(1, Bezug), "17:45");
    EXPECT_EQ(w.offsets().text(2, Name), QString("OFF").leftJustified(20));
    EXPECT_EQ(w.text(1)->text(), "08:00");
    EXPECT_EQ(w.text(2)->text(), "17:45");
    EXPECT_EQ(w.combo()->currentIndex(), 1);
    for (int r = 1; r <= 8; ++r)
        EXPECT_EQ(w.zeilenB().text(r, Sel), r == 1 || r == 3 || r == 8 ? "X" : "") << r;

    // Saving without a change writes all three files again, with the day of saving.
    u.clock.current = u.clock.current.addDays(1);
    w.taste("Speichern");
    EXPECT_TRUE(u.lesen(Zeiten).startsWith("06.03.2026\r\n"));
    EXPECT_TRUE(u.lesen(Auswahl).startsWith("06.03.2026\r\n"));
}

TEST(F42, LeavingAfterAnyEditAsksAndNoDropsIt)
{
    struct Fall {
        const char* name;
        std::function<void(Fenster&)> bearbeiten;
    };
    const Fall faelle[] = {
        {"start time", [](Fenster& w) { w.zeitTippen(1, "1"); }},
        {"end time", [](Fenster& w) { w.zeitTippen(2, "2"); }},
        {"mode", [](Fenster& w) { QTest::keyClick(w.combo(), Qt::Key_Down); }},
        {"delete", [](Fenster& w) {
             w.offsets().setCurrent(2, Name);
             w.f->FGK42_MouseDown(Qt::RightButton, QPoint(0, 0));
             w.f->findChild<QMenu*>("M_FGK42")->hide();
             w.f->findChild<QAction*>("F42Loeschen")->trigger();
         }},
        {"selection", [](Fenster& w) { zelleKlicken(w.fgk42b(), 5, Sel); }},
        {"name", [](Fenster& w) {
             w.tasteAufZelle(3, Name, 'N');
             QTest::keyClick(w.text(4), Qt::Key_Return);
         }},
        {"time", [](Fenster& w) { // an editor still open
             zelleDoppelklicken(w.fgk42(), 3, Zeit);
             w.tippen(w.text(3), "1");
         }},
        {"reference", [](Fenster& w) {
             zelleDoppelklicken(w.fgk42(), 4, Bezug);
             QTest::keyClick(w.list1(), Qt::Key_Return);
         }},
    };
    for (const Fall& f : faelle) {
        TestUmgebung u;
        Fenster w(u);
        f.bearbeiten(w);
        // What an open editor holds counts once leaving has taken it into its cell.
        if (f.name != std::string("time")) {
            EXPECT_TRUE(w.f->geaendert()) << f.name;
        }
        QSignalSpy zu(w.f.get(), &F42::geschlossen);
        u.dialogs.answerNext(Dialogs::Answer::No);
        w.taste(QStringLiteral("Zurück"));
        ASSERT_EQ(u.dialogs.shown.size(), 1) << f.name;
        EXPECT_EQ(u.dialogs.shown[0].text, "T60");
        EXPECT_EQ(u.dialogs.shown[0].title, "T39");
        EXPECT_EQ(u.dialogs.shown[0].buttons, Dialogs::Buttons::YesNo);
        EXPECT_EQ(zu.count(), 1) << f.name;
        EXPECT_FALSE(w.f->isVisible());
        EXPECT_EQ(u.lesen(Offsets), vorgabeOffsets()) << f.name;
        EXPECT_EQ(QDir(u.dir() + "/DAT").entryList(QDir::Files).size(), 1) << f.name;
    }

    // Without an edit nothing is asked; the desktop's close leaves as "Zurück" does.
    TestUmgebung u;
    Fenster w(u);
    QSignalSpy zu(w.f.get(), &F42::geschlossen);
    w.f->close();
    EXPECT_TRUE(u.dialogs.shown.isEmpty());
    EXPECT_EQ(zu.count(), 1);

    // Yes saves, an open editor's text included.
    w.oeffnen();
    w.tasteAufZelle(2, Name, 'Z');
    w.taste(QStringLiteral("Zurück"));
    EXPECT_EQ(u.dialogs.texts(), QStringList{"T60"});
    EXPECT_EQ(u.lesen(Offsets).mid(38, 20), QByteArray("Z").leftJustified(20));
    EXPECT_TRUE(QFile::exists(u.dir() + "/" + Zeiten));
}

// What only opened an editor, or was undone by hand, asks nothing on leaving.
TEST(F42, LeavingAfterNothingReallyChangedAsksNothing)
{
    struct Fall {
        const char* name;
        std::function<void(Fenster&)> bearbeiten;
    };
    const Fall faelle[] = {
        {"a click on a name, Enter, Enter",
         [](Fenster& w) {
             zelleKlicken(w.fgk42(), 2, Name);
             QTest::keyClick(&w.fgk42(), Qt::Key_Return);
             QTest::keyClick(w.text(4), Qt::Key_Return);
         }},
        {"a double-click on a time, then Esc",
         [](Fenster& w) {
             zelleDoppelklicken(w.fgk42(), 3, Zeit);
             QTest::keyClick(w.text(3), Qt::Key_Escape);
         }},
        {"a time editor left open", [](Fenster& w) { zelleDoppelklicken(w.fgk42(), 3, Zeit); }},
        {"the reference list opened and closed",
         [](Fenster& w) {
             zelleDoppelklicken(w.fgk42(), 4, Bezug);
             QTest::keyClick(w.list1(), Qt::Key_Escape);
         }},
        {"a guest time typed and typed back",
         [](Fenster& w) {
             w.zeitTippen(1, "1");
             w.zeitTippen(1, "0");
         }},
        {"the mode changed and changed back",
         [](Fenster& w) {
             QTest::keyClick(w.combo(), Qt::Key_Down);
             QTest::keyClick(w.combo(), Qt::Key_Up);
         }},
        {"a slot selected and deselected",
         [](Fenster& w) {
             zelleKlicken(w.fgk42b(), 5, Sel);
             zelleKlicken(w.fgk42b(), 5, Sel);
         }},
    };
    for (const Fall& f : faelle) {
        TestUmgebung u;
        Fenster w(u);
        f.bearbeiten(w);
        EXPECT_FALSE(w.f->geaendert()) << f.name;
        QSignalSpy zu(w.f.get(), &F42::geschlossen);
        w.taste(QStringLiteral("Zurück"));
        EXPECT_TRUE(u.dialogs.shown.isEmpty()) << f.name;
        EXPECT_EQ(zu.count(), 1) << f.name;
    }
}

TEST(F42, ReferencesFollowTheGuestTimesTheyStandFor)
{
    TestUmgebung u;
    u.schreiben(Zeiten, zeilen({"x", "09:30", "15:00", "00", "01"}));
    u.schreiben(Offsets, gastOffset("Start", "01:00", "09:30", "OFST0x01") + gastOffset("Ende", "00:30", "15:00", "OFST0x02") +
                             gastOffset("Alt", "00:15", "12:00", "OFST0x03") + gastOffset("Neu", "00:45", "00:00", "OFST0x04"));
    Fenster w(u);
    // Another editor opened meanwhile, or the save key, close the list without a choice.
    zelleDoppelklicken(w.fgk42(), 3, Bezug);
    w.list1()->setCurrentRow(1);
    zelleDoppelklicken(w.fgk42(), 2, Zeit);
    EXPECT_FALSE(w.list1()->isVisible());
    QTest::keyClick(w.text(3), Qt::Key_Escape);
    zelleDoppelklicken(w.fgk42(), 3, Bezug);
    w.taste("Speichern");
    EXPECT_FALSE(w.list1()->isVisible());
    EXPECT_EQ(w.offsets().text(3, Bezug), "12:00");
    EXPECT_EQ(w.offsets().text(2, Zeit), "00:30");
    // Offset 4 takes the end time.
    zelleDoppelklicken(w.fgk42(), 4, Bezug);
    w.list1()->setCurrentRow(1);
    QTest::mouseDClick(w.list1()->viewport(), Qt::LeftButton, {}, w.list1()->visualItemRect(w.list1()->item(1)).center());
    EXPECT_FALSE(w.list1()->isVisible());
    EXPECT_EQ(w.offsets().text(4, Bezug), "15:00");

    // New guest times: the references go with them once they are written; the one that stands
    // for neither time stays.
    w.zeitTippen(1, "1000");
    w.zeitTippen(2, "1630");
    EXPECT_EQ(w.offsets().text(1, Bezug), "09:30");
    w.taste("Speichern");
    const char* erwartet[] = {"10:00", "16:30", "12:00", "16:30"};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(w.offsets().text(r, Bezug), erwartet[r - 1]) << r;
        EXPECT_EQ(u.lesen(Offsets).mid((r - 1) * 38 + 25, 5), erwartet[r - 1]) << r;
    }
    EXPECT_EQ(u.lesen(Zeiten), zeilen({"05.03.2026", "10:00", "16:30", "00", "01"}));

    // Start and end the same for a while: each reference still knows which time it stands for.
    w.zeitTippen(2, "1000");
    w.taste("Speichern");
    w.zeitTippen(2, "1800");
    w.taste("Speichern");
    EXPECT_EQ(w.offsets().text(1, Bezug), "10:00");
    EXPECT_EQ(w.offsets().text(2, Bezug), "18:00");
    EXPECT_EQ(w.offsets().text(4, Bezug), "18:00");

    // After the window opened again a reference equal to both times goes with the start, as
    // the guest card reads it.
    w.zeitTippen(2, "1000");
    w.taste("Speichern");
    w.oeffnen();
    w.zeitTippen(1, "1100");
    w.taste("Speichern");
    for (int r : {1, 2, 4})
        EXPECT_EQ(w.offsets().text(r, Bezug), "11:00") << r;
}

TEST(F42, TimesAreTypedOverAndTheTimeEditorStartsFromAKey)
{
    TestUmgebung u;
    u.schreiben(Offsets, gastOffset("A", "12:34", "00:00", "OFST0x01") + vorgabeOffsets().mid(38));
    Fenster w(u);
    QLineEdit* t = w.text(3);
    // "5" starts "50:00", which is "23:00"; Esc gives the cell back its time.
    w.tasteAufZelle(1, Zeit, '5');
    ASSERT_TRUE(t->isVisible());
    EXPECT_FALSE(w.fgk42().isEnabled());
    EXPECT_EQ(t->text(), "23:00");
    EXPECT_EQ(t->cursorPosition(), 3);
    QTest::keyClick(t, Qt::Key_Escape);
    EXPECT_FALSE(t->isVisible());
    EXPECT_TRUE(w.fgk42().isEnabled());
    EXPECT_EQ(w.offsets().text(1, Zeit), "12:34");
    // A letter starts from "0", Enter from the cell's time.
    w.tasteAufZelle(1, Zeit, 'x');
    EXPECT_EQ(t->text(), "00:00");
    QTest::keyClick(t, Qt::Key_Escape);
    w.tasteAufZelle(1, Zeit, '\r');
    EXPECT_EQ(t->text(), "12:34");
    EXPECT_EQ(t->cursorPosition(), 0);
    // Typed over as every time box is; Enter commits.
    w.tippen(t, "7");
    EXPECT_EQ(t->text(), "22:34");
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(w.offsets().text(1, Zeit), "22:34");

    // The guest time boxes: the same rules; Enter goes from the start to the end box and on to
    // the offset grid.
    w.zeitTippen(1, "3");
    EXPECT_EQ(w.text(1)->text(), "23:30");
    QTest::keyClick(w.text(1), Qt::Key_Return);
    EXPECT_TRUE(w.text(2)->hasFocus());
    QTest::keyClick(w.text(2), Qt::Key_Tab);
    EXPECT_TRUE(w.fgk42().hasFocus());
}

TEST(F42, KeysOnTheNameColumnAndTheDeletePopup)
{
    TestUmgebung u;
    u.schreiben(Offsets, gastOffset("Abend", "02:00", "15:00", "OFST0x01") + vorgabeOffsets().mid(38));
    Fenster w(u);
    QLineEdit* name = w.text(4);
    // Enter (and any control key) opens the name as it is, all of it selected as a double-click
    // opens it (a typed character takes its place); Esc leaves it.
    for (char code : {'\r', char(27), '\t', '\b'}) {
        w.tasteAufZelle(1, Name, code);
        ASSERT_TRUE(name->isVisible()) << int(code);
        EXPECT_EQ(name->text(), "Abend");
        EXPECT_EQ(name->selectedText(), "Abend");
        QTest::keyClick(name, Qt::Key_Escape);
        EXPECT_FALSE(name->isVisible());
        EXPECT_EQ(w.offsets().text(1, Name), QString("Abend").leftJustified(20));
    }
    // A second Enter commits the name unchanged; a character typed replaces it.
    w.tasteAufZelle(1, Name, '\r');
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_FALSE(name->isVisible());
    EXPECT_EQ(w.offsets().text(1, Name), "Abend");
    EXPECT_FALSE(w.f->geaendert());
    w.tasteAufZelle(1, Name, '\r');
    w.tippen(name, "Nacht");
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(w.offsets().text(1, Name), "Abend");
    zelleDoppelklicken(w.fgk42(), 1, Name);
    ASSERT_TRUE(name->isVisible());
    EXPECT_EQ(name->selectedText(), "Abend");
    QTest::keyClick(name, Qt::Key_End);
    w.tippen(name, "essen");
    mausAufZelle(w.fgk42(), 1, Name, QEvent::MouseButtonDblClick); // the grid is disabled: nothing
    QTest::mouseDClick(name, Qt::LeftButton);
    EXPECT_EQ(w.offsets().text(1, Name), "Abendessen");

    // The popup opens on the name column only; "Löschen" keeps the identifier.
    auto* popup = w.f->findChild<QMenu*>("M_FGK42");
    EXPECT_EQ(popup->actions().first()->text(), "T127");
    w.f->Toolbar1_ButtonClick("Speichern");
    zelleKlicken(w.fgk42(), 1, Zeit);
    mausAufZelle(w.fgk42(), 1, Zeit, QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_FALSE(popup->isVisible());
    zelleKlicken(w.fgk42(), 1, Name);
    mausAufZelle(w.fgk42(), 1, Name, QEvent::MouseButtonPress, Qt::RightButton);
    ASSERT_TRUE(popup->isVisible());
    popup->hide();
    w.f->findChild<QAction*>("F42Loeschen")->trigger();
    EXPECT_EQ(w.offsets().text(1, Name), "");
    EXPECT_EQ(w.offsets().text(1, Zeit), "00:00");
    EXPECT_EQ(w.offsets().text(1, Bezug), "00:00");
    EXPECT_EQ(w.offsets().text(1, Id), "OFST0x01");
    EXPECT_TRUE(w.f->geaendert());
    w.taste("Speichern");
    EXPECT_EQ(u.lesen(Offsets).left(38), gastOffset("", "00:00", "00:00", "OFST0x01"));

    // A character Windows-1252 cannot hold does not start a name; pasted, such characters are
    // refused and the name is cut to the file's 20 characters: the file stores what the screen shows.
    w.offsets().setCurrent(2, Name);
    w.f->FGK42_KeyPress(0x3A9); // Omega
    ASSERT_TRUE(name->isVisible());
    EXPECT_EQ(name->text(), "OFF");
    EXPECT_EQ(name->selectedText(), "OFF");
    QApplication::clipboard()->setText(QString::fromUtf8("Frühstück Ω \u2192 漢字 Büro Lager Ost"));
    QTest::keySequence(name, QKeySequence::Paste);
    const QString erwartet = QString::fromUtf8("Frühstück    Büro La");
    EXPECT_EQ(name->text(), erwartet);
    QTest::keyClick(name, Qt::Key_Return);
    w.taste("Speichern");
    EXPECT_EQ(u.lesen(Offsets).mid(38, 20), erwartet.toLatin1());
}

// Every file of the window that exists but cannot be read is named in one message when it opens,
// and none of them is written until the operator changes what it holds; an offset file of the
// wrong length is named as the lock table names it.
TEST(F42, FilesThatCannotBeReadAreNamedTogetherAndKeptUntilTheirContentChanges)
{
    {
        TestUmgebung u;
        for (const QString& datei : {Offsets, Zeiten, Auswahl, Slots})
            ASSERT_TRUE(u.unlesbar(datei));
        auto pfad = [&u](const QString& datei) { return u.k->paths.datFile(datei.mid(4)); };
        auto gehalten = [&] {
            for (const QString& datei : {Offsets, Zeiten, Auswahl, Slots})
                if (!QFileInfo(u.dir() + "/" + datei).isSymLink())
                    return false;
            return true;
        };
        Fenster w(u);
        ASSERT_EQ(u.dialogs.shown.size(), 1);
        const QStringList alle{pfad(Offsets), pfad(Zeiten), pfad(Auswahl), pfad(Slots)};
        EXPECT_EQ(u.dialogs.shown[0].text, "T291\r\n" + alle.join("\r\n"));
        EXPECT_EQ(w.offsets().text(1, Id), "");
        EXPECT_EQ(w.text(1)->text(), "09:30");

        // Saved without a change (an editor opened and closed as it was): nothing is written.
        zelleDoppelklicken(w.fgk42(), 1, Zeit);
        QTest::keyClick(w.text(3), Qt::Key_Escape);
        ASSERT_FALSE(w.f->geaendert());
        w.taste("Speichern");
        EXPECT_EQ(u.dialogs.shown.size(), 1);
        EXPECT_FALSE(w.f->geaendert());
        EXPECT_TRUE(gehalten());

        // The mode changed: the selection file is written (here the write fails, as the link
        // leads into /proc, and is told); the others are kept.
        QTest::keyClick(w.combo(), Qt::Key_Down);
        w.taste("Speichern");
        ASSERT_EQ(u.dialogs.shown.size(), 2);
        QStringList z = u.dialogs.shown[1].text.split("\r\n");
        ASSERT_EQ(z.size(), 3);
        EXPECT_EQ(z[0], "T283");
        EXPECT_EQ(z[1], pfad(Auswahl));
        EXPECT_EQ(u.dialogs.shown[1].icon, Dialogs::Icon::Warning);
        EXPECT_TRUE(w.f->geaendert());

        // New guest times: the offsets cannot follow them, so they are kept back too.
        w.zeitTippen(1, "1");
        w.taste("Speichern");
        ASSERT_EQ(u.dialogs.shown.size(), 3);
        z = u.dialogs.shown[2].text.split("\r\n");
        ASSERT_EQ(z.size(), 8);
        EXPECT_EQ(z.mid(0, 3), (QStringList{"T283", pfad(Zeiten), "T325"}));
        EXPECT_EQ(z[3], pfad(Auswahl));
        EXPECT_EQ(z.mid(5), (QStringList{"", "T291", pfad(Offsets)}));
        EXPECT_TRUE(w.f->geaendert());
        EXPECT_TRUE(gehalten());
    }

    // An offset file whose length does not fit its four records: named, shown and kept.
    TestUmgebung u;
    const QByteArray kurz = gastOffset("Abend", "02:00", "15:00", "OFST0x01") + "OFF";
    u.schreiben(Offsets, kurz);
    Fenster w(u);
    EXPECT_EQ(u.dialogs.texts(), QStringList{"T79\r\n" + u.k->paths.datFile("T4OFFSETGST.FST")});
    EXPECT_EQ(w.offsets().text(1, Name), QString("Abend").leftJustified(20));
    EXPECT_EQ(w.offsets().text(3, Id), "OFST0x03");
    EXPECT_EQ(u.lesen(Offsets), kurz);
}

// The three files are one save: when a file fails, every file not saved is named with its reason,
// then those saved, and no offset on disk refers to a guest time the time window file does not
// hold. (Here 40 bytes of room for a file: the offsets, 152 bytes, and the selection, 49, fail;
// the guest times, 34, fit.)
TEST(F42, ASaveThatFailsPartWayLeavesNoOffsetReferringToAGuestTimeNotStored)
{
    const QByteArray zeiten = zeilen({"01.03.2026", "09:30", "15:00", "00", "01"});
    const QByteArray offsets = gastOffset("Start", "01:00", "09:30", "OFST0x01") + vorgabeOffsets().mid(38);
    auto pfad = [](TestUmgebung& u, const QString& datei) { return u.k->paths.datFile(datei.mid(4)); };
    // A message's lines as expected; "*" stands for a reason the system gives.
    auto zeilenWie = [](const QString& text, const QStringList& erwartet) {
        const QStringList z = text.split("\r\n");
        bool gleich = z.size() == erwartet.size();
        for (qsizetype i = 0; gleich && i < z.size(); ++i)
            gleich = erwartet[i] == "*" ? !z[i].isEmpty() : z[i] == erwartet[i];
        return gleich;
    };
    // "Speichern" with 40 bytes of room for a file.
    auto knappSpeichern = [](Fenster& w) {
        VolleDisk disk(40);
        ASSERT_TRUE(disk.ok);
        w.taste("Speichern");
    };

    // New guest times wait for the offsets that follow them.
    {
        TestUmgebung u;
        u.schreiben(Zeiten, zeiten);
        u.schreiben(Offsets, offsets);
        Fenster w(u);
        w.zeitTippen(1, "1000");
        zelleKlicken(w.fgk42b(), 2, Sel);
        knappSpeichern(w);
        // The offsets still refer to 09:30, which the guest time file still holds.
        EXPECT_EQ(u.lesen(Zeiten), zeiten);
        EXPECT_EQ(u.lesen(Offsets), offsets);
        EXPECT_FALSE(QFile::exists(u.dir() + "/" + Auswahl));
        ASSERT_EQ(u.dialogs.shown.size(), 1);
        EXPECT_TRUE(zeilenWie(u.dialogs.shown[0].text,
                              {"T283", pfad(u, Offsets), "*", pfad(u, Zeiten), "T325", pfad(u, Auswahl), "*"}))
            << u.dialogs.shown[0].text.toStdString();
        EXPECT_EQ(w.offsets().text(1, Bezug), "09:30");
        EXPECT_TRUE(w.f->geaendert());
        // Saved again with room: all of it, the reference with the new start.
        w.taste("Speichern");
        EXPECT_EQ(u.dialogs.shown.size(), 1);
        EXPECT_EQ(u.lesen(Zeiten), zeilen({"05.03.2026", "10:00", "15:00", "00", "01"}));
        EXPECT_EQ(u.lesen(Offsets).mid(25, 5), "10:00");
        EXPECT_FALSE(w.f->geaendert());
    }

    // The guest times unchanged: the offsets and the selection fail, the guest times are saved.
    {
        TestUmgebung u;
        u.schreiben(Zeiten, zeiten);
        u.schreiben(Offsets, offsets);
        Fenster w(u);
        w.tasteAufZelle(2, Name, 'N');
        QTest::keyClick(w.text(4), Qt::Key_Return);
        zelleKlicken(w.fgk42b(), 2, Sel);
        knappSpeichern(w);
        ASSERT_EQ(u.dialogs.shown.size(), 1);
        EXPECT_TRUE(zeilenWie(u.dialogs.shown[0].text,
                              {"T283", pfad(u, Offsets), "*", pfad(u, Auswahl), "*", "", "T326", pfad(u, Zeiten)}))
            << u.dialogs.shown[0].text.toStdString();
        EXPECT_EQ(u.lesen(Offsets), offsets);
        EXPECT_EQ(u.lesen(Zeiten), zeilen({"05.03.2026", "09:30", "15:00", "00", "01"}));
        EXPECT_TRUE(w.f->geaendert());
    }

    // The guest times fail after the offsets were written: the offset file gets back what it held.
    TestUmgebung u;
    ASSERT_TRUE(QDir(u.dir()).mkpath(Zeiten));
    u.schreiben(Offsets, offsets);
    Fenster w(u);
    ASSERT_EQ(u.dialogs.texts(), QStringList{"T291\r\n" + pfad(u, Zeiten)});
    w.zeitTippen(1, "1");
    w.taste("Speichern");
    ASSERT_EQ(u.dialogs.shown.size(), 2);
    EXPECT_TRUE(zeilenWie(u.dialogs.shown[1].text,
                          {"T283", pfad(u, Zeiten), "*", pfad(u, Offsets), "T325", "", "T326", pfad(u, Auswahl)}))
        << u.dialogs.shown[1].text.toStdString();
    EXPECT_EQ(u.dialogs.shown[1].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(u.lesen(Offsets), offsets);
    EXPECT_EQ(w.offsets().text(1, Bezug), "09:30");
    EXPECT_TRUE(w.f->geaendert());
    QSignalSpy zu(w.f.get(), &F42::geschlossen);
    w.taste(QStringLiteral("Zurück")); // Yes: the save fails again
    EXPECT_EQ(zu.count(), 0);
    EXPECT_TRUE(w.f->isVisible());
    EXPECT_EQ(u.dialogs.texts().size(), 4);
}
