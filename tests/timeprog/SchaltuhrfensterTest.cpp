// The time switches F4 and F41 driven offscreen: the time editor's typing rules, the day list,
// group names and identifiers, the slot check list, the hover info, deleting, saving and leaving.
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Wait.h"
#include "common/ZusatzTexte.h"
#include "common/Zeitgruppen.h"
#include "support/Fakes.h"
#include "timeprog/Schaltuhrart.h"
#include "timeprog/Schaltuhrfenster.h"

#include "support/Fragebox.h"
#include "support/Gitterbedienung.h"
#include "Zeitprogrammtexte.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString Slotdatei = QStringLiteral("DAT/TX33Y98BSG9.TZG");
const QString Personen = QStringLiteral("DAT/TIMGRP33T7.PBG");

struct Fenster {
    Fenster(TestUmgebung& u, const Schaltuhrart& art = Schaltuhrart::Person) : u(u)
    {
        zeitprogrammTexte(*u.k);
        oeffnen(art);
    }
    void oeffnen(const Schaltuhrart& art)
    {
        f = std::make_unique<Schaltuhrfenster>(*u.k, art, gruppen);
        f->FormLaden();
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    }
    GridView& fgk1() { return f->slotGrid(); }
    GridView& fgk3() { return f->gruppenGrid(); }
    GridModel& zeiten() { return f->slotGrid().gridModel(); }
    GridModel& gruppenZeilen() { return f->gruppenGrid().gridModel(); }
    QLineEdit* text1() { return f->findChild<QLineEdit*>("Text1"); }
    QLineEdit* text2() { return f->findChild<QLineEdit*>("Text2"); }
    QListWidget* list1() { return f->findChild<QListWidget*>("List1"); }
    QListWidget* list2() { return f->findChild<QListWidget*>("List2"); }
    void taste(const QString& name) { f->findChild<QToolBar*>("Toolbar1")->findChild<QAction*>(name)->trigger(); }
    void tippen(QWidget* w, const QString& zeichen)
    {
        for (QChar c : zeichen)
            QTest::keyClick(w, c.toLatin1());
    }

    TestUmgebung& u;
    Zeitgruppen gruppen;
    std::unique_ptr<Schaltuhrfenster> f;
};

} // namespace

TEST(Schaltuhrfenster, TheTimeEditorTypesOverHoursAndMinutes)
{
    TestUmgebung u;
    Fenster w(u);
    QLineEdit* t = w.text1();

    // A digit typed on a time cell starts the editor from it: 1 gives 10:00, 7 gives 23:00.
    w.zeiten().setCurrent(1, 2);
    QTest::keyClick(&w.fgk1(), '1');
    ASSERT_TRUE(t->isVisible());
    EXPECT_FALSE(w.fgk1().isEnabled());
    EXPECT_EQ(t->text(), "10:00");
    EXPECT_EQ(t->cursorPosition(), 1);
    QTest::keyClick(t, Qt::Key_Escape); // the cell keeps its time
    EXPECT_FALSE(t->isVisible());
    EXPECT_TRUE(w.fgk1().isEnabled());
    EXPECT_EQ(w.zeiten().text(1, 2), "00:00");
    QTest::keyClick(&w.fgk1(), '7');
    EXPECT_EQ(t->text(), "23:00");
    EXPECT_EQ(t->cursorPosition(), 3);
    QTest::keyClick(t, Qt::Key_Escape);

    // Typed over from the start: 7 at the first place is 2; 29 becomes 23; 9 as the first minute
    // digit is 5; the colon is skipped; other keys, Delete and pasting change nothing.
    zelleDoppelklicken(w.fgk1(), 1, 2);
    ASSERT_TRUE(t->isVisible());
    EXPECT_EQ(t->cursorPosition(), 0);
    w.tippen(t, "7");
    EXPECT_EQ(t->text(), "20:00");
    w.tippen(t, "9");
    EXPECT_EQ(t->text(), "23:00");
    EXPECT_EQ(t->cursorPosition(), 3);
    w.tippen(t, "9a-");
    QTest::keyClick(t, Qt::Key_Backspace);
    QTest::keyClick(t, Qt::Key_Delete);
    QApplication::clipboard()->setText("12:34");
    QTest::keySequence(t, QKeySequence::Paste);
    EXPECT_EQ(t->text(), "23:50");
    w.tippen(t, "4");
    EXPECT_EQ(t->text(), "23:54");
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(w.zeiten().text(1, 2), "23:54");
    EXPECT_EQ(w.zeiten().currentCol(), 3); // on to the end time
    EXPECT_TRUE(w.f->geaendert());
}

// An end before the start is refused in both switches with the rule and the two times as the
// operator typed them (hh:mm); the editor stays open with the end as typed, its caret on the
// hours, and the cells keep their times. Mended, it is taken; Esc instead keeps the cell's end.
// While it is refused nothing is saved or left. An end equal to the start is a slot.
TEST(Schaltuhrfenster, AnEndBeforeTheStartIsRefusedAndKeptForMending)
{
    const QString regel = QStringLiteral("T%1\r\n\r\nT93 08:00   T94 07:00").arg(ZusatzTexte::ZeitfensterEndeVorBeginn);
    for (const Schaltuhrart* art : {&Schaltuhrart::Person, &Schaltuhrart::Schloss}) {
        SCOPED_TRACE(art->fenster);
        TestUmgebung u;
        Fenster w(u, *art);
        const QByteArray gespeichert = u.lesen(Slotdatei);
        w.zeiten().setText(2, 2, "08:00");
        w.zeiten().setText(2, 3, "12:00");
        w.zeiten().setCurrent(2, 3);
        QTest::keyClick(&w.fgk1(), '0');
        w.tippen(w.text1(), "700");
        QTest::keyClick(w.text1(), Qt::Key_Tab);
        EXPECT_EQ(u.dialogs.texts(), QStringList{regel});
        EXPECT_EQ(u.dialogs.shown.last().title, "ZEV 8173 SOFTWARE SYSTEM");
        EXPECT_TRUE(w.text1()->isVisible());
        EXPECT_EQ(w.text1()->text(), "07:00");
        EXPECT_EQ(w.text1()->cursorPosition(), 0);
        EXPECT_FALSE(w.fgk1().isEnabled());
        EXPECT_EQ(w.zeiten().text(2, 2), "08:00");
        EXPECT_EQ(w.zeiten().text(2, 3), "12:00");

        // Saving or leaving says it again and stops there.
        QSignalSpy zu(w.f.get(), &Zeitprogrammfenster::geschlossen);
        for (const QString& weg : Speicherwege) {
            SCOPED_TRACE(weg.toStdString());
            u.dialogs.shown.clear();
            speichernUeber(*w.f, weg);
            EXPECT_EQ(u.dialogs.texts(), QStringList{regel});
            EXPECT_TRUE(w.text1()->isVisible());
            EXPECT_EQ(zu.count(), 0);
            EXPECT_EQ(u.lesen(Slotdatei), gespeichert);
        }

        // Mended: the hours typed over.
        u.dialogs.shown.clear();
        w.tippen(w.text1(), "09");
        EXPECT_EQ(w.text1()->text(), "09:00");
        QTest::keyClick(w.text1(), Qt::Key_Return);
        EXPECT_TRUE(u.dialogs.shown.isEmpty());
        EXPECT_FALSE(w.text1()->isVisible());
        EXPECT_TRUE(w.fgk1().isEnabled());
        EXPECT_EQ(w.zeiten().text(2, 2), "08:00");
        EXPECT_EQ(w.zeiten().text(2, 3), "09:00");

        // Refused again, then Esc: the cell keeps its end.
        QTest::keyClick(&w.fgk1(), '0');
        w.tippen(w.text1(), "7");
        QTest::keyClick(w.text1(), Qt::Key_Return);
        ASSERT_EQ(u.dialogs.shown.size(), 1);
        QTest::keyClick(w.text1(), Qt::Key_Escape);
        EXPECT_FALSE(w.text1()->isVisible());
        EXPECT_EQ(w.zeiten().text(2, 3), "09:00");

        // Equal times are a slot.
        QTest::keyClick(&w.fgk1(), '0');
        w.tippen(w.text1(), "800");
        QTest::keyClick(w.text1(), Qt::Key_Return);
        EXPECT_EQ(w.zeiten().text(2, 3), "08:00");
        EXPECT_EQ(u.dialogs.shown.size(), 1);
    }
}

// Each switch is named in its title line and its title bar: the person and the lock time switch.
TEST(Schaltuhrfenster, TheTwoSwitchesCarryTitlesThatTellThemApart)
{
    for (const auto& [art, titel] : {std::pair{&Schaltuhrart::Person, "T177"}, {&Schaltuhrart::Schloss, "T178"}}) {
        TestUmgebung u;
        Fenster w(u, *art);
        EXPECT_EQ(w.f->findChild<QLabel*>("Label1")->text(), titel);
        EXPECT_EQ(w.f->windowTitle(), QStringLiteral("ZEV 8173 SOFTWARE SYSTEM - ") + titel);
    }
}

TEST(Schaltuhrfenster, TheDayListSetsTheDayAndAKeyOnItIsRememberedForTheTimeEditor)
{
    TestUmgebung u;
    Fenster w(u);
    QListWidget* liste = w.list1();
    EXPECT_EQ(liste->count(), 11);
    EXPECT_EQ(liste->item(10)->text(), "Montag - Sonntag");

    zelleDoppelklicken(w.fgk1(), 2, 1);
    ASSERT_TRUE(liste->isVisible());
    EXPECT_FALSE(w.fgk1().isEnabled());
    EXPECT_EQ(liste->currentRow(), 0);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Return);
    EXPECT_FALSE(liste->isVisible());
    EXPECT_EQ(w.zeiten().text(2, 1), "Mittwoch");
    EXPECT_EQ(w.f->tabelle().tagCode(2), 3);
    EXPECT_EQ(w.zeiten().currentCol(), 2);

    // Off sets the times to 00:00.
    w.zeiten().setText(2, 2, "08:00");
    w.zeiten().setText(2, 3, "09:00");
    w.zeiten().setCurrent(2, 1);
    QTest::keyClick(&w.fgk1(), '4'); // opens the day list, remembers the 4
    QTest::keyClick(liste, Qt::Key_Tab);
    EXPECT_EQ(w.zeiten().text(2, 1), "OFF");
    EXPECT_EQ(w.zeiten().text(2, 2), "00:00");
    EXPECT_EQ(w.zeiten().text(2, 3), "00:00");
    zelleDoppelklicken(w.fgk1(), 5, 3);
    EXPECT_EQ(w.text1()->text(), "23:00"); // 40 is above 23

    // Saved: the day code of the place in the list.
    QTest::keyClick(w.text1(), Qt::Key_Escape);
    w.taste("Speichern");
    EXPECT_FALSE(w.f->geaendert());
    EXPECT_EQ(u.lesen(Slotdatei).mid(11, 11), QByteArray(1, '\0') + "00:0000:00");
}

TEST(Schaltuhrfenster, GroupNamesGetTheirIdentifierAndDuplicatesAreRefused)
{
    TestUmgebung u;
    Fenster w(u);
    QLineEdit* t = w.text2();

    // Timer-A and Timer-B open nothing and change nothing.
    zelleDoppelklicken(w.fgk3(), 1, 1);
    EXPECT_FALSE(t->isVisible());
    EXPECT_FALSE(w.f->geaendert());

    // A character typed on the grid starts the name.
    w.gruppenZeilen().setCurrent(3, 1);
    QTest::keyClick(&w.fgk3(), 'N');
    ASSERT_TRUE(t->isVisible());
    EXPECT_EQ(t->text(), "N");
    EXPECT_EQ(w.gruppenZeilen().text(3, 1), "");
    w.tippen(t, "ord");
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(w.gruppenZeilen().text(3, 1), "Nord");
    EXPECT_EQ(w.gruppenZeilen().text(3, 4), "PB_826009689");
    EXPECT_EQ(w.gruppenZeilen().currentCol(), 2);

    // The same name again (blanks around it do not count): text 75, the editor stays open.
    zelleDoppelklicken(w.fgk3(), 4, 1);
    ASSERT_TRUE(t->isVisible());
    w.tippen(t, " Nord ");
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_EQ(u.dialogs.texts(), QStringList{"T75"});
    EXPECT_EQ(u.dialogs.shown.last().title, "INFO");
    EXPECT_TRUE(t->isVisible());
    // So is "-", which the lock table and the user window show for no group.
    t->clear();
    w.tippen(t, " - ");
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_EQ(u.dialogs.texts(), (QStringList{"T75", "T75"}));
    EXPECT_TRUE(t->isVisible());
    // Esc puts the old name back, here none: the row stays as it was, without an identifier.
    QTest::keyClick(t, Qt::Key_Escape);
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(w.gruppenZeilen().text(4, 1), "");
    EXPECT_EQ(w.gruppenZeilen().text(4, 4), "");

    // A click on the grid takes an open name as Enter does; the name is then saved.
    zelleDoppelklicken(w.fgk3(), 5, 1);
    w.tippen(t, "West");
    zelleKlicken(w.fgk3(), 6, 1);
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(w.gruppenZeilen().text(5, 1), "West");
    // Esc typed on the grid is no character for the name: the editor starts from the name. A name
    // is at most the 40 characters the file keeps.
    w.gruppenZeilen().setCurrent(5, 1);
    QTest::keyClick(&w.fgk3(), Qt::Key_Escape);
    EXPECT_EQ(t->text(), "West");
    w.tippen(t, QString(45, 'x'));
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_EQ(w.gruppenZeilen().text(5, 1), QString(40, 'x'));
    zelleDoppelklicken(w.fgk3(), 5, 1);
    w.tippen(t, "West");
    QTest::keyClick(t, Qt::Key_Return);
    // A renamed group keeps its identifier.
    zelleDoppelklicken(w.fgk3(), 3, 1);
    EXPECT_EQ(t->selectedText(), "Nord");
    w.tippen(t, "Nordtor");
    QTest::keyClick(t, Qt::Key_Tab);
    EXPECT_EQ(w.gruppenZeilen().text(3, 4), "PB_826009689");

    w.taste("Speichern");
    const QByteArray datei = u.lesen(Personen);
    ASSERT_EQ(datei.size(), 8 * 71);
    EXPECT_EQ(datei.mid(2 * 71 + 3, 40), QByteArray("Nordtor").leftJustified(40, ' '));
    EXPECT_EQ(datei.mid(4 * 71 + 3, 40), QByteArray("West").leftJustified(40, ' '));
    EXPECT_EQ(datei.mid(4 * 71 + 56, 15), QByteArray("PB_826009690").leftJustified(15, ' ')); // a second after Nord
    EXPECT_EQ(datei.mid(3 * 71, 71), QByteArray(71, '\0')); // the row left without a name
}

TEST(Schaltuhrfenster, ASlotOrGroupFileOfAWrongLengthIsToldWhenTheSwitchOpens)
{
    // A slot file cut inside record 16 and a group file of five records: named in one message.
    TestUmgebung u;
    const QByteArray zeitfenster = (QByteArray(1, '\x08') + "07:0018:00").repeated(15) + "XX";
    u.schreiben(Slotdatei, zeitfenster);
    u.schreiben("DAT/TIMGRP44T8_S.SBS", QByteArray(5 * 66, ' '));
    Fenster w(u, Schaltuhrart::Schloss);
    EXPECT_EQ(u.dialogs.texts(), QStringList{"T79\r\n" + u.k->paths.datFile("TX33Y98BSG9.TZG") + "\r\n" +
                                             u.k->paths.datFile("TIMGRP44T8_S.SBS")});
    EXPECT_EQ(w.zeiten().text(1, 2), "07:00");
    w.f->close();
    EXPECT_EQ(u.lesen(Slotdatei), zeitfenster);
}

// A day code the day texts do not know ends the reading: the file is named as the window opens,
// leaving asks nothing, and what the window could not show stays in the file.
TEST(Schaltuhrfenster, ASlotFileWithAnUnknownDayIsToldWhenTheSwitchOpensAndKept)
{
    TestUmgebung u;
    QByteArray zeitfenster = (QByteArray(1, '\x08') + "07:0018:00").repeated(15);
    zeitfenster[2 * 11] = char(12);
    u.schreiben(Slotdatei, zeitfenster);
    Fenster w(u);
    EXPECT_EQ(u.dialogs.texts(), QStringList{"T375\r\nT177: T37 3\r\n" + u.k->paths.datFile("TX33Y98BSG9.TZG")});
    EXPECT_EQ(w.zeiten().text(2, 2), "07:00");
    EXPECT_EQ(w.zeiten().text(3, 2), "00:00");
    u.dialogs.shown.clear();
    w.taste(QString::fromUtf8("Zurück"));
    EXPECT_TRUE(u.dialogs.shown.isEmpty());
    EXPECT_EQ(u.lesen(Slotdatei), zeitfenster);

    // The lock switch's records 11-15 are all known: it says nothing.
    u.dialogs.shown.clear();
    Fenster s(u, Schaltuhrart::Schloss);
    EXPECT_TRUE(u.dialogs.shown.isEmpty());
    s.taste("Speichern");
    EXPECT_EQ(u.lesen(Slotdatei), zeitfenster);
}

// Every row of the switch's range whose day it cannot show is named as it opens, so that the
// operator knows which rows to set: day code 11 (shown as an empty day, and refused by programming
// as well) and the codes above it, each row, not only the first.
TEST(Schaltuhrfenster, EveryRowWithADayTheSwitchCannotShowIsNamedWhenItOpens)
{
    const struct {
        const char* was;
        QList<std::pair<int, int>> tage; // record, day code; every other record a Monday
        QString person;                  // the rows F4 names ("" nothing)
        QString schloss;                 // the rows F41 names
    } faelle[] = {
        {"day code 11 in person slot 2", {{2, 11}}, "2", ""},
        {"three person slots", {{2, 11}, {5, 12}, {7, 40}}, "2, 5, 7", ""},
        {"lock slots 3 and 5", {{13, 11}, {15, 255}}, "", "3, 5"},
        {"one in each switch", {{10, 200}, {11, 11}}, "10", "1"},
        {"every day known", {{1, 10}, {11, 0}}, "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        TestUmgebung u;
        QByteArray datei = (QByteArray(1, '\x01') + "07:0018:00").repeated(15);
        for (const auto& [satz, tag] : f.tage)
            datei[(satz - 1) * 11] = char(tag);
        u.schreiben(Slotdatei, datei);
        const QString pfad = u.k->paths.datFile("TX33Y98BSG9.TZG");
        // The rows as the refusal of a lock names them: the switch by its title (177, 178).
        auto meldung = [&](const char* schaltuhr, const QString& zeilen) {
            return zeilen.isEmpty() ? QStringList{}
                                    : QStringList{"T375\r\n" + QString::fromLatin1(schaltuhr) + ": T37 " + zeilen + "\r\n" + pfad};
        };
        Fenster p(u);
        EXPECT_EQ(u.dialogs.texts(), meldung("T177", f.person));
        u.dialogs.shown.clear();
        Fenster s(u, Schaltuhrart::Schloss);
        EXPECT_EQ(u.dialogs.texts(), meldung("T178", f.schloss));
    }
}

namespace {

QByteArray slotSatz(int tag, const char* von, const char* bis)
{
    return QByteArray(1, char(tag)) + von + bis;
}
const QByteArray AusSatz = slotSatz(0, "00:00", "00:00");

// Record 2 holds day code 12, record 3 a Monday, record 4 a Friday: the reading ends at record 2.
const QByteArray MitUnbekanntemTag = slotSatz(8, "07:00", "18:00") + slotSatz(12, "09:00", "10:00") +
                                     slotSatz(1, "08:00", "10:00") + slotSatz(5, "13:00", "14:00") + AusSatz.repeated(11);

QStringList slotZeile(Fenster& w, int r)
{
    return {w.zeiten().text(r, 1), w.zeiten().text(r, 2), w.zeiten().text(r, 3)};
}

// The day list opened on slot row r and the entry `runter` places below "OFF" taken with Enter.
void tagWaehlen(Fenster& w, int r, int runter)
{
    zelleDoppelklicken(w.fgk1(), r, 1);
    for (int i = 0; i < runter; ++i)
        QTest::keyClick(w.list1(), Qt::Key_Down);
    QTest::keyClick(w.list1(), Qt::Key_Return);
}

} // namespace

// A row the operator sets is stored as it shows from then on, off included: the record the file
// held for it does not come back. Setting the row whose day the program does not know mends the
// file: the slots after it are shown at once, and the next opening tells nothing.
TEST(Schaltuhrfenster, ARowSetByTheOperatorIsStoredAsItShowsAlsoWhenItShowsOff)
{
    TestUmgebung u;
    u.schreiben(Slotdatei, MitUnbekanntemTag);
    const QStringList meldung{"T375\r\nT177: T37 2\r\n" + u.k->paths.datFile("TX33Y98BSG9.TZG")};
    const QStringList aus{"OFF", "00:00", "00:00"};
    Fenster w(u);
    EXPECT_EQ(u.dialogs.texts(), meldung);
    EXPECT_EQ(slotZeile(w, 3), aus);

    // Row 3: Tuesday 09:00-12:00, saved.
    tagWaehlen(w, 3, 2);
    QTest::keyClick(&w.fgk1(), '0');
    w.tippen(w.text1(), "900");
    QTest::keyClick(w.text1(), Qt::Key_Return);
    QTest::keyClick(&w.fgk1(), '1');
    w.tippen(w.text1(), "200");
    QTest::keyClick(w.text1(), Qt::Key_Return);
    EXPECT_EQ(slotZeile(w, 3), (QStringList{"Dienstag", "09:00", "12:00"}));
    w.taste("Speichern");
    QByteArray erwartet = MitUnbekanntemTag;
    erwartet.replace(2 * 11, 11, slotSatz(2, "09:00", "12:00"));
    EXPECT_EQ(u.lesen(Slotdatei), erwartet);

    // Row 3 off again, saved: off in the file, in the window, and when it opens again.
    tagWaehlen(w, 3, 0);
    EXPECT_EQ(slotZeile(w, 3), aus);
    EXPECT_TRUE(w.f->geaendert());
    w.taste("Speichern");
    erwartet.replace(2 * 11, 11, AusSatz);
    EXPECT_EQ(u.lesen(Slotdatei), erwartet);
    EXPECT_EQ(slotZeile(w, 3), aus);
    u.dialogs.shown.clear();
    w.oeffnen(Schaltuhrart::Person);
    EXPECT_EQ(u.dialogs.texts(), meldung); // record 2 still holds day code 12
    EXPECT_EQ(slotZeile(w, 3), aus);
    EXPECT_EQ(slotZeile(w, 4), aus);

    // Row 2 set off as the message asks: the rows after it show what their records hold.
    tagWaehlen(w, 2, 0);
    EXPECT_EQ(slotZeile(w, 2), aus);
    EXPECT_EQ(slotZeile(w, 3), aus);
    EXPECT_EQ(slotZeile(w, 4), (QStringList{"Freitag", "13:00", "14:00"}));
    EXPECT_TRUE(w.f->geaendert());
    w.taste("Speichern");
    erwartet.replace(1 * 11, 11, AusSatz);
    EXPECT_EQ(u.lesen(Slotdatei), erwartet);
    EXPECT_FALSE(w.f->geaendert());
    u.dialogs.shown.clear();
    w.oeffnen(Schaltuhrart::Person);
    EXPECT_TRUE(u.dialogs.shown.isEmpty());
    EXPECT_EQ(slotZeile(w, 2), aus);
    EXPECT_EQ(slotZeile(w, 4), (QStringList{"Freitag", "13:00", "14:00"}));
}

// What makes a row the reading could not show the operator's: a day taken from the list or a
// time entered, even one equal to what it shows. Opening an editor and leaving it does not; the
// row's record then stays as stored.
TEST(Schaltuhrfenster, ARowTheReadingCouldNotShowIsTheOperatorsOnceADayOrTimeIsEntered)
{
    // The time editor opened on row 4's start (2) or end (3), the digits typed, left by `taste`.
    auto zeit = [](int spalte, const char* ziffern, Qt::Key taste) {
        return [=](Fenster& w) {
            zelleDoppelklicken(w.fgk1(), 4, spalte);
            w.tippen(w.text1(), QString::fromLatin1(ziffern));
            QTest::keyClick(w.text1(), taste);
        };
    };
    const struct {
        const char* was;
        std::function<void(Fenster&)> tun; // on row 4
        bool gesetzt;
    } faelle[] = {
        {"off taken from the day list", [](Fenster& w) { tagWaehlen(w, 4, 0); }, true},
        {"the start time taken as it is", zeit(2, "", Qt::Key_Return), true},
        {"an end time typed", zeit(3, "1400", Qt::Key_Tab), true},
        {"a time editor left with Esc", zeit(2, "07", Qt::Key_Escape), false},
        {"the day list opened and left", [](Fenster& w) { zelleDoppelklicken(w.fgk1(), 4, 1); }, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        TestUmgebung u;
        u.schreiben(Slotdatei, MitUnbekanntemTag);
        Fenster w(u);
        f.tun(w);
        EXPECT_EQ(w.f->geaendert(), f.gesetzt);
        const QStringList gezeigt = slotZeile(w, 4);
        w.taste("Speichern");
        QByteArray erwartet = MitUnbekanntemTag;
        if (f.gesetzt) {
            const QByteArray von = gezeigt[1].toLatin1(), bis = gezeigt[2].toLatin1();
            erwartet.replace(3 * 11, 11, slotSatz(0, von.constData(), bis.constData()));
        }
        EXPECT_EQ(u.lesen(Slotdatei), erwartet);
        EXPECT_EQ(gezeigt[0], "OFF");
    }
}

TEST(Schaltuhrfenster, AGroupNameHoldsOnlyWhatTheGroupFileKeeps)
{
    // Pasted into either switch's name editor: what Windows-1252 cannot hold is refused, then
    // the name is cut to the file's 40 characters; the file stores what the screen shows.
    const struct {
        const Schaltuhrart& art;
        int zeile;
        const char* datei;
        int laenge;
    } faelle[] = {{Schaltuhrart::Person, 3, "DAT/TIMGRP33T7.PBG", 71}, {Schaltuhrart::Schloss, 1, "DAT/TIMGRP44T8_S.SBS", 66}};
    for (const auto& f : faelle) {
        TestUmgebung u;
        Fenster w(u, f.art);
        QLineEdit* t = w.text2();
        zelleDoppelklicken(w.fgk3(), f.zeile, 1);
        ASSERT_TRUE(t->isVisible());
        QApplication::clipboard()->setText(QString::fromUtf8("Frühschicht Ω Süd \u2192 漢字 Büro, Lager und Werkstatt Ost"));
        QTest::keySequence(t, QKeySequence::Paste);
        const QString erwartet = QString::fromUtf8("Frühschicht  Süd   Büro, Lager und Werks");
        EXPECT_EQ(t->text(), erwartet);
        QTest::keyClick(t, Qt::Key_Return);
        EXPECT_EQ(w.gruppenZeilen().text(f.zeile, 1), erwartet);
        w.taste("Speichern");
        EXPECT_EQ(u.lesen(f.datei).mid((f.zeile - 1) * f.laenge + 3, 40), erwartet.toLatin1());
    }
}

TEST(Schaltuhrfenster, TheSlotCheckListRefusesOffSlotsAndSetsTheMask)
{
    TestUmgebung u;
    Fenster w(u);
    w.f->tabelle().tagWaehlen(1, 1);
    w.f->tabelle().tagWaehlen(4, 5);
    QListWidget* liste = w.list2();

    // Timer-A's list cannot be opened.
    zelleDoppelklicken(w.fgk3(), 1, 2);
    EXPECT_FALSE(liste->isVisible());

    zelleDoppelklicken(w.fgk3(), 3, 2);
    ASSERT_TRUE(liste->isVisible());
    ASSERT_EQ(liste->count(), 10);
    EXPECT_EQ(liste->item(3)->text(), "T354" "4 :  Freitag [ 00:00 - 00:00 ] ");
    EXPECT_EQ(liste->currentRow(), 1);
    liste->item(0)->setCheckState(Qt::Checked);
    // Every entry shows whole, the longest day text ("Montag - Sonntag") with its times too.
    w.f->tabelle().tagWaehlen(7, 10);
    QTest::keyClick(liste, Qt::Key_Escape);
    zelleDoppelklicken(w.fgk3(), 3, 2);
    for (int i = 0; i < liste->count(); ++i) {
        const QRect zeile = liste->visualItemRect(liste->item(i));
        const int kasten = liste->style()->pixelMetric(QStyle::PM_IndicatorWidth);
        EXPECT_GE(liste->viewport()->width(), zeile.left() + kasten + liste->fontMetrics().horizontalAdvance(liste->item(i)->text())) << i;
        EXPECT_LE(zeile.bottom(), liste->viewport()->height()) << i;
    }
    liste->item(0)->setCheckState(Qt::Checked);
    liste->item(1)->setCheckState(Qt::Checked); // off
    EXPECT_EQ(u.dialogs.texts(), QStringList{"T175"});
    EXPECT_EQ(liste->item(1)->checkState(), Qt::Unchecked);
    liste->item(3)->setCheckState(Qt::Checked);
    QTest::keyClick(liste, Qt::Key_Return);
    EXPECT_FALSE(liste->isVisible());
    EXPECT_EQ(w.gruppenZeilen().text(3, 2), "2");
    EXPECT_EQ(w.gruppenZeilen().text(3, 3), "X--X------");

    // Opened again after slot 4 went off: text 175 for it, and it is no longer checked.
    w.f->tabelle().tagWaehlen(4, 0);
    zelleDoppelklicken(w.fgk3(), 3, 2);
    EXPECT_EQ(u.dialogs.texts().size(), 2);
    EXPECT_EQ(liste->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(liste->item(3)->checkState(), Qt::Unchecked);
    QTest::keyClick(liste, Qt::Key_Escape); // closed without taking
    EXPECT_EQ(w.gruppenZeilen().text(3, 3), "X--X------");
    zelleDoppelklicken(w.fgk3(), 3, 2);
    QTest::keyClick(liste, Qt::Key_Tab);
    EXPECT_EQ(w.gruppenZeilen().text(3, 3), "X---------");
}

TEST(Schaltuhrfenster, EditedSlotsAndGroupsAreThereWhenTheWindowOpensAgain)
{
    TestUmgebung u;
    Fenster w(u);
    zelleDoppelklicken(w.fgk1(), 3, 1);
    QTest::keyClick(w.list1(), Qt::Key_End);
    QTest::keyClick(w.list1(), Qt::Key_Return);
    QTest::keyClick(&w.fgk1(), '0'); // on the start cell now
    w.tippen(w.text1(), "615");
    QTest::keyClick(w.text1(), Qt::Key_Return);
    QTest::keyClick(&w.fgk1(), '1');
    w.tippen(w.text1(), "800");
    QTest::keyClick(w.text1(), Qt::Key_Return);
    w.gruppenZeilen().setCurrent(3, 1);
    QTest::keyClick(&w.fgk3(), 'F');
    w.tippen(w.text2(), "rueh");
    QTest::keyClick(w.text2(), Qt::Key_Return);
    QTest::keyClick(&w.fgk3(), 13); // count cell: the slot list
    w.list2()->item(2)->setCheckState(Qt::Checked);
    QTest::keyClick(w.list2(), Qt::Key_Return);
    w.taste("Speichern");
    EXPECT_TRUE(u.dialogs.shown.isEmpty());
    EXPECT_EQ(u.lesen(Slotdatei).mid(22, 11), QByteArray(1, char(10)) + "06:1518:00");

    Zeitgruppen frisch; // as after a new start of the program
    w.gruppen = frisch;
    w.oeffnen(Schaltuhrart::Person);
    EXPECT_EQ(w.zeiten().text(3, 1), "Montag - Sonntag");
    EXPECT_EQ(w.zeiten().text(3, 2), "06:15");
    EXPECT_EQ(w.zeiten().text(3, 3), "18:00");
    EXPECT_EQ(w.gruppenZeilen().text(3, 1).trimmed(), "Frueh");
    EXPECT_EQ(w.gruppenZeilen().text(3, 2), "1  ");
    EXPECT_EQ(w.gruppenZeilen().text(3, 3), "--X-------");
    EXPECT_FALSE(w.f->geaendert());
}

TEST(Schaltuhrfenster, TheHoverInfoShowsTheGroupUnderThePointer)
{
    TestUmgebung u;
    Fenster w(u);
    w.f->tabelle().tagWaehlen(2, 7);
    QTimer& timer = w.f->hoverTimer();
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), Wait::ms(400));
    GridView& info = w.f->infoGrid();
    auto* label2 = w.f->findChild<QLabel*>("Label2");
    EXPECT_FALSE(info.isVisible());

    mausAufZelle(w.fgk3(), 1, 1, QEvent::MouseMove);
    w.f->Timer2_Timer();
    EXPECT_FALSE(info.isVisible()); // every second tick
    w.f->Timer2_Timer();
    ASSERT_TRUE(info.isVisible());
    EXPECT_EQ(label2->text(), "Timer-A");
    EXPECT_TRUE(label2->isVisible());
    EXPECT_EQ(info.gridModel().text(2, 0), "2");
    EXPECT_EQ(info.gridModel().text(2, 1), "Sonntag");
    EXPECT_EQ(info.gridModel().text(5, 0), "5");
    EXPECT_EQ(info.gridModel().text(6, 0), "");
    EXPECT_EQ(timer.interval(), Wait::ms(600));
    EXPECT_TRUE(timer.isActive());

    // A click on the group grid hides it.
    zelleKlicken(w.fgk3(), 2, 1);
    EXPECT_FALSE(info.isVisible());
    EXPECT_FALSE(label2->isVisible());
}

TEST(Schaltuhrfenster, DeletingAGroupIsAChangeTheBackKeyAsksAbout)
{
    TestUmgebung u;
    Fenster w(u);
    w.f->tabelle().nameUebernehmen(3, "Beta", u.clock.now());
    w.f->tabelle().nameUebernehmen(5, "alpha", u.clock.now());
    w.taste("Speichern");

    // The popup opens on a name cell of an operator's row only.
    auto* popup = w.f->findChild<QMenu*>("F4_FGK3");
    zelleKlicken(w.fgk3(), 2, 1);
    mausAufZelle(w.fgk3(), 2, 1, QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_FALSE(popup->isVisible());
    zelleKlicken(w.fgk3(), 3, 1);
    mausAufZelle(w.fgk3(), 3, 1, QEvent::MouseButtonPress, Qt::RightButton);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->actions().first()->objectName(), "F5_FGK3_Loeschen");
    EXPECT_EQ(popup->actions().first()->text(), "T127");
    popup->hide();
    EXPECT_FALSE(w.f->geaendert());

    w.f->findChild<QAction*>("F5_FGK3_Loeschen")->trigger();
    EXPECT_EQ(w.gruppenZeilen().text(3, 1), "alpha");
    EXPECT_EQ(w.gruppenZeilen().text(4, 1), "");
    EXPECT_EQ(w.f->hoverTimer().interval(), Wait::ms(800));
    EXPECT_TRUE(w.f->geaendert());

    QSignalSpy zu(w.f.get(), &Zeitprogrammfenster::geschlossen);
    w.f->move(33, 44);
    w.taste("Zurück"); // Yes
    EXPECT_EQ(u.dialogs.texts(), QStringList{"T60"});
    EXPECT_EQ(u.dialogs.shown.last().title, "T39");
    EXPECT_EQ(zu.count(), 1);
    EXPECT_FALSE(w.f->hoverTimer().isActive());
    EXPECT_EQ(u.k->fenster.punkt(), QPoint(33, 44)); // F4 hands its position on
    EXPECT_EQ(u.lesen(Personen).mid(2 * 71 + 3, 5), "alpha");
}

TEST(Schaltuhrfenster, TheLockSwitchsCloseBoxLeavesAsTheBackKeyDoes)
{
    TestUmgebung u;
    u.k->fenster.setzen(QPoint(12, 34));
    Fenster w(u, Schaltuhrart::Schloss);
    EXPECT_EQ(w.f->objectName(), "F41");
    EXPECT_EQ(w.zeiten().rows(), 6);
    EXPECT_EQ(w.gruppenZeilen().rows(), 6);
    EXPECT_EQ(u.lesen(Slotdatei).size(), 15 * 11);

    // Every row is the operator's; its lists have five slots.
    zelleDoppelklicken(w.fgk3(), 1, 2);
    EXPECT_EQ(w.list2()->count(), 5);
    QTest::keyClick(w.list2(), Qt::Key_Escape);
    w.f->tabelle().tagWaehlen(5, 9);

    QSignalSpy zu(w.f.get(), &Zeitprogrammfenster::geschlossen);
    u.dialogs.answerNext(Dialogs::Answer::No);
    w.f->move(100, 100);
    w.f->close();
    EXPECT_EQ(u.dialogs.texts(), QStringList{"T60"});
    EXPECT_EQ(zu.count(), 1);
    EXPECT_EQ(u.lesen(Slotdatei).mid(14 * 11, 1), QByteArray(1, '\0')); // No: nothing stored
    EXPECT_EQ(u.k->fenster.punkt(), QPoint(12, 34)); // F41 keeps the main window's place

    w.oeffnen(Schaltuhrart::Schloss);
    w.f->tabelle().tagWaehlen(5, 9);
    zelleDoppelklicken(w.fgk1(), 1, 1); // a change
    QTest::keyClick(w.list1(), Qt::Key_Return);
    QSignalSpy zu2(w.f.get(), &Zeitprogrammfenster::geschlossen);
    w.f->close(); // Yes
    EXPECT_EQ(zu2.count(), 1);
    EXPECT_EQ(u.lesen(Slotdatei), QByteArray(1, '\0').append("00:0000:00").repeated(14) + QByteArray(1, char(9)) + "00:0000:00");
}

TEST(Schaltuhrfenster, WhatAnOpenEditorHoldsIsSavedWhicheverWayTheWindowIsLeft)
{
    struct Fall {
        const char* was;
        std::function<void(Fenster&)> tippen; // left open, not confirmed
        int satz;                             // record offset in `datei`
        QString datei;
        QByteArray erwartet;
    };
    const Fall faelle[] = {
        {"group name", [](Fenster& w) { zelleDoppelklicken(w.fgk3(), 3, 1); w.tippen(w.text2(), "Nord"); },
         2 * 71 + 3, Personen, QByteArray("Nord").leftJustified(40, ' ')},
        {"start time", [](Fenster& w) { zelleDoppelklicken(w.fgk1(), 2, 2); w.tippen(w.text1(), "0730"); },
         11 + 1, Slotdatei, "07:30"},
        {"slot checked",
         [](Fenster& w) {
             w.f->tabelle().tagWaehlen(2, 7);
             zelleDoppelklicken(w.fgk3(), 3, 2);
             w.list2()->item(1)->setCheckState(Qt::Checked);
         },
         2 * 71 + 43, Personen, "-X--------"},
        {"day chosen", [](Fenster& w) { zelleDoppelklicken(w.fgk1(), 2, 1); QTest::keyClick(w.list1(), Qt::Key_Down); },
         11, Slotdatei, QByteArray(1, char(1))},
    };
    for (const QString& weg : Speicherwege)
        for (const Fall& fall : faelle) {
            SCOPED_TRACE((weg + " / " + fall.was).toStdString());
            TestUmgebung u;
            Fenster w(u);
            fall.tippen(w);
            QSignalSpy zu(w.f.get(), &Zeitprogrammfenster::geschlossen);
            speichernUeber(*w.f, weg);
            EXPECT_EQ(u.lesen(fall.datei).mid(fall.satz, fall.erwartet.size()), fall.erwartet);
            EXPECT_FALSE(w.f->geaendert());
            // Leaving with nothing but the open edit asks before it saves.
            EXPECT_EQ(u.dialogs.texts(), weg == "Speichern" ? QStringList{} : QStringList{"T60"});
            EXPECT_EQ(zu.count(), weg == "Speichern" ? 0 : 1);
        }
}

TEST(Schaltuhrfenster, ADuplicateNameInTheOpenEditorStopsSavingAndLeaving)
{
    TestUmgebung u;
    Fenster w(u);
    zelleDoppelklicken(w.fgk3(), 3, 1);
    w.tippen(w.text2(), "Nord");
    QTest::keyClick(w.text2(), Qt::Key_Return);
    w.taste("Speichern");
    const QByteArray gespeichert = u.lesen(Personen);
    QSignalSpy zu(w.f.get(), &Zeitprogrammfenster::geschlossen);

    zelleDoppelklicken(w.fgk3(), 4, 1);
    w.tippen(w.text2(), "Nord");
    for (const QString& weg : Speicherwege) {
        SCOPED_TRACE(weg.toStdString());
        u.dialogs.shown.clear();
        speichernUeber(*w.f, weg);
        EXPECT_EQ(u.dialogs.texts(), QStringList{"T75"});
        EXPECT_TRUE(w.text2()->isVisible());
        EXPECT_TRUE(w.f->isVisible());
        EXPECT_EQ(zu.count(), 0);
        EXPECT_EQ(u.lesen(Personen), gespeichert);
    }
}

TEST(Schaltuhrfenster, ADayListMerelyOpenedClosesWithoutAChangeOnSaving)
{
    // It opens at "OFF", not at the slot's day: saving must not turn the slot off.
    TestUmgebung u;
    Fenster w(u);
    w.f->tabelle().tagWaehlen(2, 7);
    zelleDoppelklicken(w.fgk1(), 2, 1);
    ASSERT_TRUE(w.list1()->isVisible());
    w.taste("Speichern");
    EXPECT_FALSE(w.list1()->isVisible());
    EXPECT_TRUE(w.fgk1().isEnabled());
    EXPECT_EQ(u.lesen(Slotdatei).mid(11, 1), QByteArray(1, char(7)));
}

TEST(Schaltuhrfenster, CsvPrintAppendsTheSwitch)
{
    TestUmgebung u;
    Fenster w(u, Schaltuhrart::Schloss);
    u.fileChooser.nextSave = u.dir() + "/s.csv";
    w.taste("CSV-Print");
    const QByteArray csv = u.lesen("s.csv");
    EXPECT_TRUE(csv.startsWith("T92;T93;T94;\rOFF;00:00;00:00;\r"));
    EXPECT_EQ(csv, w.f->tabelle().csv());
    EXPECT_EQ(u.dialogs.texts(), QStringList{"T355"});
}

// "Zurück" (and the close box) asks exactly when a save would store other slots or groups than
// the files hold: an editor opened and left, or a change undone by hand, asks nothing.
TEST(Schaltuhrfenster, LeavingAsksOnlyWhenASaveWouldStoreSomethingElse)
{
    struct Fall {
        const char* was;
        std::function<void(Fenster&, int)> tun; // the named group's row
        bool frage;
    };
    const Fall faelle[] = {
        {"a double-click on a slot count, then Esc",
         [](Fenster& w, int g) {
             zelleDoppelklicken(w.fgk3(), g, 2);
             QTest::keyClick(w.list2(), Qt::Key_Escape);
         },
         false},
        {"a slot count taken as it is",
         [](Fenster& w, int g) {
             zelleDoppelklicken(w.fgk3(), g, 2);
             QTest::keyClick(w.list2(), Qt::Key_Return);
         },
         false},
        {"the slot count of a group never named taken empty",
         [](Fenster& w, int g) {
             zelleDoppelklicken(w.fgk3(), g + 1, 2);
             QTest::keyClick(w.list2(), Qt::Key_Return);
         },
         false},
        {"a click on a name, Enter, Enter",
         [](Fenster& w, int g) {
             zelleKlicken(w.fgk3(), g, 1);
             QTest::keyClick(&w.fgk3(), Qt::Key_Return);
             QTest::keyClick(w.text2(), Qt::Key_Return);
         },
         false},
        {"a double-click on an empty name, then Esc",
         [](Fenster& w, int g) {
             zelleDoppelklicken(w.fgk3(), g + 1, 1);
             QTest::keyClick(w.text2(), Qt::Key_Escape);
         },
         false},
        {"a double-click on a time, then Enter",
         [](Fenster& w, int) {
             zelleDoppelklicken(w.fgk1(), 2, 2);
             QTest::keyClick(w.text1(), Qt::Key_Return);
         },
         false},
        {"the day list opened and left", [](Fenster& w, int) { zelleDoppelklicken(w.fgk1(), 2, 1); }, false},
        {"a time changed and changed back",
         [](Fenster& w, int) {
             zelleDoppelklicken(w.fgk1(), 2, 3);
             w.tippen(w.text1(), "1200");
             QTest::keyClick(w.text1(), Qt::Key_Return);
             zelleDoppelklicken(w.fgk1(), 2, 3);
             w.tippen(w.text1(), "1800");
             QTest::keyClick(w.text1(), Qt::Key_Return);
         },
         false},
        {"a group renamed and named back",
         [](Fenster& w, int g) {
             zelleDoppelklicken(w.fgk3(), g, 1);
             w.tippen(w.text2(), "Sued");
             QTest::keyClick(w.text2(), Qt::Key_Return);
             zelleDoppelklicken(w.fgk3(), g, 1);
             w.tippen(w.text2(), "Nord");
             QTest::keyClick(w.text2(), Qt::Key_Return);
         },
         false},
        {"a time changed",
         [](Fenster& w, int) {
             zelleDoppelklicken(w.fgk1(), 2, 3);
             w.tippen(w.text1(), "1200");
             QTest::keyClick(w.text1(), Qt::Key_Return);
         },
         true},
        {"a slot taken out of a group",
         [](Fenster& w, int g) {
             zelleDoppelklicken(w.fgk3(), g, 2);
             w.list2()->item(1)->setCheckState(Qt::Unchecked);
             QTest::keyClick(w.list2(), Qt::Key_Return);
         },
         true},
    };
    for (const Schaltuhrart* art : {&Schaltuhrart::Person, &Schaltuhrart::Schloss})
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(std::string(art->fenster) + " / " + fall.was);
            TestUmgebung u;
            Fenster w(u, *art);
            // Stored: slot 2 on Sundays from 08:00 to 18:00 in the group "Nord".
            const int g = art->ersteGruppe;
            w.f->tabelle().tagWaehlen(2, 7);
            w.zeiten().setText(2, 2, "08:00");
            w.zeiten().setText(2, 3, "18:00");
            w.f->tabelle().nameUebernehmen(g, "Nord", u.clock.now());
            w.f->tabelle().slotsUebernehmen(g, {false, true});
            w.taste("Speichern");
            const QByteArray slotdatei = u.lesen(Slotdatei);
            w.oeffnen(*art);

            fall.tun(w, g);
            u.dialogs.shown.clear();
            QSignalSpy zu(w.f.get(), &Zeitprogrammfenster::geschlossen);
            u.dialogs.answerNext(Dialogs::Answer::No);
            w.f->close();
            EXPECT_EQ(u.dialogs.texts(), fall.frage ? QStringList{"T60"} : QStringList{});
            EXPECT_EQ(zu.count(), 1);
            EXPECT_EQ(u.lesen(Slotdatei), slotdatei);
        }
}

// A slot's time changed, and the switch left by "Zurück" or its close box: the save question, a
// box of the program's own, answered with each of its ways out. Esc and the box's close box
// choose neither Yes nor No: the window stays with the changed row and the slot file keeps its
// bytes; No leaves without a write, Yes saves.
TEST(Schaltuhrfenster, OnlyNoOnTheSaveQuestionDropsAChangedRow)
{
    for (const Schaltuhrart* art : {&Schaltuhrart::Person, &Schaltuhrart::Schloss})
        for (const Verlassen& fall : verlassensarten()) {
            SCOPED_TRACE(std::string(art->fenster) + ", " + fall.name());
            TestUmgebung u;
            Fenster w(u, *art);
            // Stored: slot 2 on Sundays from 08:00 to 18:00.
            w.f->tabelle().tagWaehlen(2, 7);
            w.zeiten().setText(2, 2, "08:00");
            w.zeiten().setText(2, 3, "18:00");
            w.taste("Speichern");
            const QByteArray vorher = u.lesen(Slotdatei);
            ASSERT_TRUE(vorher.contains("08:0018:00"));
            w.oeffnen(*art);

            zelleDoppelklicken(w.fgk1(), 2, 3);
            w.tippen(w.text1(), "1200");
            QTest::keyClick(w.text1(), Qt::Key_Return);
            u.dialogs.shown.clear();
            QSignalSpy zu(w.f.get(), &Zeitprogrammfenster::geschlossen);
            EXPECT_TRUE(verlassen(u.dialogs, *w.f, fall, [&w] { w.taste(QString::fromUtf8("Zurück")); }));
            EXPECT_EQ(u.dialogs.texts(), QStringList{"T60"});
            EXPECT_EQ(w.f->isVisible(), fall.bleibt);
            EXPECT_EQ(zu.count(), fall.bleibt ? 0 : 1);
            EXPECT_EQ(w.zeiten().text(2, 3), "12:00");
            if (fall.antwort == Boxantwort::Ja)
                EXPECT_EQ(u.lesen(Slotdatei), QByteArray(vorher).replace("08:0018:00", "08:0012:00"));
            else
                EXPECT_EQ(u.lesen(Slotdatei), vorher);
        }
}
