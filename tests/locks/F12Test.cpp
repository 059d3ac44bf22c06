// The lock table window driven offscreen: the name editor, the serial boxes, the choice lists and
// the edit lock, option toggles, the popups, saving, reloading, leaving and the CSV export.
#include "common/GridHighlight.h"
#include "common/Twips.h"
#include "locks/SchlossGitter.h"
#include "support/Fenster.h"
#include "support/Fragebox.h"
#include "support/Gitterbedienung.h"

#include "Schlossfenster.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace SchlossGitter;

namespace {

const QString Liste = QStringLiteral("DAT/C64UX12H3D.EZG");
const QString Kanaldatei = QStringLiteral("DAT/RFCHANDIF12.RFX");

QMenu* offenesMenue(F12& f, const char* name)
{
    QMenu* m = f.findChild<QMenu*>(QString::fromLatin1(name));
    return m && m->isVisible() ? m : nullptr;
}

} // namespace

TEST(F12, OpeningShowsTheTableAndLeavingAsksOnlyAfterAChange)
{
    TestUmgebung u;
    u.schreiben(Liste, aufgefuellt(tuer("Nordtor", "", "0B 4A 00 01 ", "X X X"), 45));
    Schlossfenster w(u);
    u.k->fenster.setzen(QPoint(40, 50));
    w.oeffnen();
    EXPECT_EQ(w.f->pos(), QPoint(40, 50));
    EXPECT_EQ(w.f->windowTitle(), "ZEV 8173 SOFTWARE SYSTEM");
    EXPECT_EQ(w.f->findChild<QLabel*>("Label1")->text(), "T49");
    EXPECT_EQ(w.g().rows(), 201);
    EXPECT_EQ(w.g().cols(), 19);
    EXPECT_EQ(w.g().text(0, Name), "T50");
    EXPECT_EQ(w.g().text(0, Zeitgruppe), "T176");
    EXPECT_EQ(w.g().text(200, Nummer), " 200");
    EXPECT_EQ(w.g().text(1, SerienNr), "0B .4A .00 .01 ");
    EXPECT_EQ(w.g().colWidth(StationName), 0); // no station scan yet
    // The keys show pictures and the language's tooltips, no German key names.
    EXPECT_EQ(toolbarTasten(*w.f), QStringList({"Neu: picture, '', T274", "Initial: picture, '', T236",
                                                "CSV-Print: picture, '', T25", "Speichern: picture, '', T120",
                                                QString::fromUtf8("Zurück: picture, '', T119")}));
    EXPECT_EQ(w.aktion("F12_delete")->text(), "T127");
    EXPECT_EQ(w.aktion("SNA_save")->text(), "T149");
    EXPECT_EQ(w.aktion("SNA_Input")->text(), "T150");
    EXPECT_EQ(w.aktion("SNA_Function")->text(), "T161");
    EXPECT_EQ(w.liste(1)->currentItem()->text(), "3");
    EXPECT_FALSE(w.text(1)->isVisible());
    EXPECT_FALSE(w.liste(3)->isVisible());

    // Without a change "Zurück" asks nothing and writes nothing.
    QSignalSpy zu(w.f.get(), &F12::geschlossen);
    w.f->move(70, 80);
    w.taste("Zurück");
    EXPECT_EQ(zu.count(), 1);
    EXPECT_TRUE(u.dialogs.shown.isEmpty());
    EXPECT_FALSE(w.f->isVisible());
    EXPECT_EQ(u.k->fenster.punkt(), w.f->pos());
    EXPECT_EQ(QDir(u.dir() + "/DAT").entryList(QDir::Files), QStringList{"C64UX12H3D.EZG"});

    // A click on an option is a change: the question (title text 89), and No leaves the files.
    w.oeffnen();
    zelleKlicken(w.grid(), 1, Opt1);
    EXPECT_TRUE(w.f->geaendert());
    u.dialogs.answerNext(Dialogs::Answer::No);
    w.f->close(); // the desktop's close is "Zurück"
    ASSERT_EQ(u.dialogs.shown.size(), 1);
    EXPECT_EQ(u.dialogs.shown[0].title, "T89");
    EXPECT_EQ(u.dialogs.shown[0].text, "T60");
    EXPECT_FALSE(w.f->isVisible());
    EXPECT_EQ(u.lesen(Liste), aufgefuellt(tuer("Nordtor", "", "0B 4A 00 01 ", "X X X"), 45));
}

// A lock typed into an empty row, and the table left by "Zurück" or by its close box: the save
// question, a box of the program's own, answered with each of its ways out. Esc and the box's
// close box choose neither Yes nor No: the window stays with the lock typed and the list file
// keeps its bytes; No leaves without a write, Yes saves.
TEST(F12, OnlyNoOnTheSaveQuestionDropsANewLock)
{
    for (const Verlassen& fall : verlassensarten()) {
        SCOPED_TRACE(fall.name());
        TestUmgebung u;
        const QByteArray vorher = aufgefuellt(tuer("Nordtor", "", "0B 4A 00 01 ", "X X X"), 45);
        u.schreiben(Liste, vorher);
        Schlossfenster w(u);
        w.oeffnen();
        w.tasteAufZelle(2, Name, 'S');
        w.tippen(w.text(1), "ued");
        QTest::keyClick(w.text(1), Qt::Key_Return);
        QSignalSpy zu(w.f.get(), &F12::geschlossen);
        EXPECT_TRUE(verlassen(u.dialogs, *w.f, fall, [&w] { w.taste(QString::fromUtf8("Zurück")); }));
        EXPECT_EQ(u.dialogs.texts(), QStringList{"T60"});
        EXPECT_EQ(w.f->isVisible(), fall.bleibt);
        EXPECT_EQ(zu.count(), fall.bleibt ? 0 : 1);
        EXPECT_EQ(w.g().text(2, Name), "Sued");
        if (fall.antwort == Boxantwort::Ja)
            EXPECT_EQ(u.lesen(Liste).mid(45, 4), "Sued");
        else
            EXPECT_EQ(u.lesen(Liste), vorher);
    }
}

// The priority question "PRIO." after a choice in the priority list: Yes takes the choice, No
// the standard 3; Esc and the box's close box leave the priority the cell held.
TEST(F12, ThePriorityChangesOnlyByYesOrNo)
{
    const std::pair<Boxantwort, const char*> faelle[] = {
        {Boxantwort::Ja, "1"}, {Boxantwort::Nein, "3"}, {Boxantwort::Esc, "5"}, {Boxantwort::Schliessfeld, "5"}};
    for (const auto& [antwort, prioritaet] : faelle) {
        SCOPED_TRACE(name(antwort));
        TestUmgebung u;
        u.schreiben(Liste, aufgefuellt(tuer("Nordtor", "", "0B 4A 00 01 ", "X X X"), 45));
        u.schreiben("DAT/CPRT88X3FDA.PRT", aufgefuellt("5", 3));
        Schlossfenster w(u);
        w.oeffnen();
        ASSERT_EQ(w.g().text(1, Prioritaet), "5");
        zelleDoppelklicken(w.grid(), 1, Prioritaet);
        ASSERT_TRUE(w.liste(1)->isVisible());
        w.liste(1)->setCurrentRow(0);
        {
            Boxbedienung box(u.dialogs, antwort);
            QTest::keyClick(w.liste(1), Qt::Key_Return);
            EXPECT_TRUE(box.beantwortet());
        }
        EXPECT_EQ(u.dialogs.shown.last().title, "PRIO.");
        EXPECT_EQ(w.g().text(1, Prioritaet), prioritaet);
        EXPECT_FALSE(w.liste(1)->isVisible());
        EXPECT_TRUE(w.grid().isEnabled());
        EXPECT_EQ(w.f->geaendert(), antwort != Boxantwort::Esc && antwort != Boxantwort::Schliessfeld);
    }
}

// The eight picture columns name their option in a tooltip, over the header's picture and over
// every cell of the column; the text columns have none.
TEST(F12, ThePictureColumnsNameTheirOptionInATooltip)
{
    TestUmgebung u;
    u.schreiben(Liste, aufgefuellt(tuer("Nordtor", "", "0B 4A 00 01 ", "X X X"), 45));
    Schlossfenster w(u);
    w.oeffnen();
    // The tooltip a pause over the cell shows ("" for none: a tooltip being hidden is waited for,
    // so that an earlier one is not taken for it).
    const auto tipp = [&w](int zeile, int spalte, bool keiner = false) {
        if (keiner) {
            QToolTip::hideText();
            EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        }
        const QRect r = w.grid().cellRect(zeile, spalte);
        QWidget* ziel = w.grid().childAt(r.center());
        if (!ziel)
            return QStringLiteral("(no cell)");
        QHelpEvent hilfe(QEvent::ToolTip, ziel->mapFrom(&w.grid(), r.center()), w.grid().mapToGlobal(r.center()));
        QApplication::sendEvent(ziel, &hilfe);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const std::pair<int, int> spalten[] = {{Opt1, 365}, {Opt1 + 1, 366}, {Opt1 + 2, 367}, {Opt1 + 3, 368},
                                           {Opt5, 369}, {Prioritaet, 370}, {Emi, 371},     {Einheit, 372}};
    // Row by row, so that each tooltip differs from the one before it.
    for (int zeile : {0, 1, 2})
        for (const auto& [spalte, text] : spalten)
            EXPECT_EQ(tipp(zeile, spalte), QStringLiteral("T%1").arg(text)) << spalte << " " << zeile;
    for (const auto& [spalte, text] : spalten)
        EXPECT_NE(w.g().cellPicture(0, spalte), 0) << spalte;
    for (int spalte : {Nummer, Name, SerienNr, Zeitgruppe})
        EXPECT_EQ(tipp(1, spalte, true), "") << spalte;
}

TEST(F12, TheUnitColumnHoldsTheKindsThreeLettersInEveryLanguage)
{
    // Kinds whose first letters are wide capitals, as "MOD" of the installed languages is.
    TestUmgebung u;
    u.schreiben(Liste, aufgefuellt(tuer("Nordtor", "", "0B 4A 00 01 ", "XXXXX") + tuer("Tor", "", "01 C0 00 01 ", "XXXXX"), 45));
    u.schreiben("DAT/T6WRSSISN.TSD", QByteArray("2").leftJustified(241, ' ') + QByteArray("3").leftJustified(241, ' '));
    Schlossfenster w(u);
    u.k->texte.text[158] = "MWM Modul";
    u.k->texte.text[159] = "WMW Steuerung";
    w.oeffnen();
    QFont schrift = w.grid().font();
    schrift.setPointSize(12);
    schrift.setBold(true);
    for (int zeile : {1, 2}) {
        const QString kind = w.g().text(zeile, Einheit);
        EXPECT_EQ(kind.size(), 3) << zeile;
        EXPECT_LE(QFontMetrics(schrift).horizontalAdvance(kind) + 4, Twips::toPx(w.g().colWidth(Einheit))) << zeile;
    }
}

TEST(F12, AFileOfAWrongLengthIsReadAndToldOnceAndNotWrittenBack)
{
    // The lock list with five locks and a priority file cut inside a record: read as far as they
    // go, named in one message when the table opens, left as they are unless the operator saves.
    TestUmgebung u;
    const QByteArray liste = tuer("Nordtor", "", "0B 4A 00 01 ", "XXXXX").repeated(5);
    u.schreiben(Liste, liste);
    u.schreiben("DAT/CPRT88X3FDA.PRT", "5  333333333" "4  33");
    Schlossfenster w(u);
    w.oeffnen();
    EXPECT_EQ(u.dialogs.texts(), QStringList{"T79\r\n" + u.k->paths.datFile("C64UX12H3D.EZG") + "\r\n" +
                                             u.k->paths.datFile("CPRT88X3FDA.PRT")});
    EXPECT_EQ(w.g().text(5, Name), "Nordtor");
    EXPECT_EQ(w.g().text(1, Prioritaet), "5");
    zelleKlicken(w.grid(), 1, Opt1);
    u.dialogs.answerNext(Dialogs::Answer::No);
    w.taste("Zurück");
    EXPECT_EQ(u.lesen(Liste), liste);
    EXPECT_EQ(u.lesen("DAT/CPRT88X3FDA.PRT"), "5  333333333" "4  33");
}

TEST(F12, TheDesktopsCloseSavesWhatTheOpenEditorsHold)
{
    // Closed by the desktop while a box is open, "Yes" to the question: the lock is saved with
    // what the operator typed, not with the box's emptied cell.
    struct Fall {
        int spalte;
        const char* tasten;
        QByteArray feld; // the record's bytes 0..19 (name) or 28..39 (serial)
    };
    const Fall faelle[] = {
        {Name, "Hoftor", QByteArray("Hoftor").leftJustified(20, '\0')},
        {SerienNr, "0B4A0012", "0B 4A 00 12 "},
    };
    for (const Fall& f : faelle) {
        TestUmgebung u;
        u.schreiben(Liste, aufgefuellt(tuer("", "", "", "XXXXX"), 45));
        Schlossfenster w(u);
        w.oeffnen();
        w.tasteAufZelle(1, f.spalte, f.tasten[0]);
        for (const char* c = f.tasten + 1; *c; ++c) {
            ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget())) << f.spalte;
            QTest::keyClick(QApplication::focusWidget(), *c);
        }
        w.f->close();
        EXPECT_EQ(u.dialogs.texts(), QStringList{"T60"});
        EXPECT_FALSE(w.f->isVisible());
        const QByteArray satz = satzAus(u.lesen(Liste), 45, 1);
        EXPECT_EQ(f.spalte == Name ? satz.left(20) : satz.mid(28, 12), f.feld) << f.spalte;
    }
}

TEST(F12, TheNameEditorTakesOnlyNameCharactersAndRefusesNamesOfOtherLocks)
{
    TestUmgebung u;
    Schlossfenster w(u);
    w.oeffnen();
    QLineEdit* t = w.text(1);

    // A character typed on the name cell opens the box with it; the cell is empty meanwhile.
    w.tasteAufZelle(1, Name, 'N');
    ASSERT_TRUE(t->isVisible());
    EXPECT_EQ(t->text(), "N");
    // Keys and pasted text that are no name characters are dropped: the name builds the names
    // of the lock's history files.
    w.tippen(t, "ord/");
    QApplication::clipboard()->setText("/T\\o..r\t");
    QTest::keySequence(t, QKeySequence::Paste);
    EXPECT_EQ(t->text(), "NordTor");
    QTest::keyClick(t, Qt::Key_Return);
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(w.g().text(1, Name), "NordTor");
    EXPECT_EQ(w.g().currentRow(), 1);
    EXPECT_EQ(w.g().currentCol(), SerienNr);

    // A key the filter drops opens the box like a double-click: the name, all selected.
    w.tasteAufZelle(1, Name, '/');
    ASSERT_TRUE(t->isVisible());
    EXPECT_EQ(t->text(), "NordTor");
    EXPECT_EQ(t->selectedText(), "NordTor");
    QTest::keyClick(t, Qt::Key_Return); // its own former name is accepted
    EXPECT_EQ(w.g().text(1, Name), "NordTor");
    EXPECT_TRUE(u.dialogs.shown.isEmpty());

    // Another lock of the same name is refused (text 62, "INFO"); the box stays open.
    zelleDoppelklicken(w.grid(), 2, Name);
    ASSERT_TRUE(t->isVisible());
    w.tippen(t, "NordTor");
    QTest::keyClick(t, Qt::Key_Tab);
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(u.dialogs.texts(), QStringList{"T62"});
    EXPECT_EQ(u.dialogs.shown[0].title, "INFO");
    // Esc gives the box the old text back and commits it: two locks may both have no name.
    QTest::keyClick(t, Qt::Key_Escape);
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(w.g().text(2, Name), "");

    // A click elsewhere writes the box into its cell - but not a name of another lock, and the
    // click then toggles nothing.
    zelleDoppelklicken(w.grid(), 3, Name);
    w.tippen(t, "NordTor");
    zelleKlicken(w.grid(), 3, Opt1);
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(u.dialogs.texts().size(), 2);
    EXPECT_EQ(w.g().cellPicture(3, Opt1), Image9);
    t->setText("Hof");
    zelleKlicken(w.grid(), 3, Opt1);
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(w.g().text(3, Name), "Hof");
    EXPECT_EQ(w.g().cellPicture(3, Opt1), Image10);

    // At most 19 characters; a toolbar key first writes an open box into its cell.
    zelleDoppelklicken(w.grid(), 4, Name);
    w.tippen(t, "ABCDEFGHIJKLMNOPQRSTUVW");
    EXPECT_EQ(t->text(), "ABCDEFGHIJKLMNOPQRS");
    w.taste("Speichern");
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(satzAus(u.lesen(Liste), 45, 4).left(20), QByteArray("ABCDEFGHIJKLMNOPQRS") + '\0');
    EXPECT_FALSE(w.f->geaendert());
}

TEST(F12, TheSerialBoxesTakeHexadecimalBytesAndSetTheEmiPicture)
{
    TestUmgebung u;
    Schlossfenster w(u);
    w.oeffnen();
    QLineEdit* b[4] = {w.text(3), w.text(4), w.text(5), w.text(6)};
    auto fokus = [] { return QApplication::focusWidget(); };

    // "a" on the serial cell opens the boxes with "A"; the lock's channel record is marked at once.
    w.tasteAufZelle(1, SerienNr, 'a');
    for (QLineEdit* box : b)
        ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(b[0]->text(), "A");
    EXPECT_EQ(fokus(), b[0]);
    EXPECT_EQ(u.lesen(Kanaldatei).mid(9, 3), "1  ");
    // The second digit fills the box and moves on; "x" in an empty box types nothing and stays.
    w.tippen(b[0], "b");
    EXPECT_EQ(b[0]->text(), "AB");
    EXPECT_EQ(fokus(), b[1]);
    w.tippen(b[1], "4a");
    EXPECT_EQ(fokus(), b[2]);
    w.tippen(b[2], "x");
    EXPECT_EQ(b[2]->text(), "");
    EXPECT_EQ(fokus(), b[2]);
    w.tippen(b[2], "00");
    w.tippen(b[3], "01x");
    EXPECT_EQ(b[3]->text(), "01");
    EXPECT_EQ(w.g().text(1, SerienNr), ""); // the cell keeps its text until the commit
    QTest::keyClick(b[3], Qt::Key_Return);
    EXPECT_FALSE(b[0]->isVisible());
    EXPECT_EQ(w.g().text(1, SerienNr), "AB.4A.00.01");
    EXPECT_EQ(w.g().currentCol(), Emi);
    EXPECT_EQ(w.g().cellPicture(1, Emi), Image10);

    // The EMI range by the typed bytes, also one-digit boxes; empty boxes give three dots.
    const std::pair<QStringList, int> faelle[] = {
        {{"0B", "4A", "00", "00"}, Image11}, {{"0B", "49", "FF", "FF"}, Image10}, {{"0D", "FF", "B9", "EE"}, Image11},
        {{"0D", "FF", "B9", "EF"}, Image10}, {{"B", "4A", "00", "01"}, Image11},  {{"", "", "", ""}, Image10}};
    for (const auto& [boxen, bild] : faelle) {
        zelleDoppelklicken(w.grid(), 2, SerienNr);
        for (int i = 0; i < 4; ++i) {
            w.tippen(b[i], boxen[i]);
            if (boxen[i].size() < 2)
                QTest::keyClick(b[i], Qt::Key_Tab); // Tab moves on too; in the last box it commits
        }
        if (boxen[3].size() == 2)
            QTest::keyClick(b[3], Qt::Key_Return);
        EXPECT_EQ(w.g().text(2, SerienNr), boxen.join('.'));
        EXPECT_EQ(w.g().cellPicture(2, Emi), bild) << boxen.join('.').toStdString();
    }

    // Backspace as the second key deletes and moves on; Esc gives the cell its text back and
    // leaves the EMI picture.
    w.g().setCellPicture(2, Emi, Image9);
    w.tasteAufZelle(2, SerienNr, '1');
    QTest::keyClick(b[0], Qt::Key_Backspace);
    EXPECT_EQ(b[0]->text(), "");
    EXPECT_EQ(fokus(), b[1]);
    w.tippen(b[1], "2");
    QTest::keyClick(b[1], Qt::Key_Escape);
    EXPECT_FALSE(b[0]->isVisible());
    EXPECT_EQ(w.g().text(2, SerienNr), "...");
    EXPECT_EQ(w.g().cellPicture(2, Emi), Image9);

    // A key the filter drops, or Backspace, opens the boxes empty; pasted text keeps its
    // hexadecimal digits; a press in a box empties it.
    w.tasteAufZelle(3, SerienNr, '\b');
    ASSERT_TRUE(b[0]->isVisible());
    EXPECT_EQ(b[0]->text(), "");
    QTest::keyClick(b[0], Qt::Key_Escape);
    w.tasteAufZelle(3, SerienNr, 'x');
    ASSERT_TRUE(b[0]->isVisible());
    EXPECT_EQ(b[0]->text(), "");
    QApplication::clipboard()->setText("f-");
    QTest::keySequence(b[0], QKeySequence::Paste);
    EXPECT_EQ(b[0]->text(), "F");
    b[1]->setText("77");
    QTest::mouseClick(b[1], Qt::LeftButton);
    EXPECT_EQ(b[1]->text(), "");
    // A click on another column writes the boxes into their cell, the EMI picture unchanged.
    w.g().setCellPicture(3, Emi, Image9);
    zelleKlicken(w.grid(), 3, Prioritaet);
    EXPECT_FALSE(b[0]->isVisible());
    EXPECT_EQ(w.g().text(3, SerienNr), "F...");
    EXPECT_EQ(w.g().cellPicture(3, Emi), Image9);

    // The popup item "type the serial" opens them empty on the current serial cell.
    w.g().setCurrent(4, SerienNr);
    w.aktion("SNA_Input")->trigger();
    EXPECT_TRUE(b[0]->isVisible());
    EXPECT_EQ(u.lesen(Kanaldatei).mid(3 * 15 + 9, 3), "1  ");
}

TEST(F12, ChoiceListsWriteTheirCellAndThreeColumnsAreLockedForOneSerialRange)
{
    TestUmgebung u;
    u.schreiben("DAT/TIMGRP44T8_S.SBS", aufgefuellt(felder({{"1", 3}, {"Nord", 40}, {"X----", 5}, {"1", 3}, {"PB_100", 15}}), 66, 8, '\0'));
    u.schreiben("DAT/T4OFFSETGST.FST", aufgefuellt(felder({{"Abend", 20}, {"", 10}, {"OFST0x01", 8}}), 38, 4));
    u.schreiben("DAT/COMSETUPADAPTER.ADP", aufgefuellt(felder({{"1/2/3/4/5/", 16}, {"Haus 1", 20}, {"3", 2}}) + QByteArray(27, '\0'), 65, 20, '\0'));
    u.schreiben(Liste, aufgefuellt(tuer("A", "", "0B 4A 00 01 ", "") + tuer("B", "", "01 D0 00 01 ", ""), 45));
    Schlossfenster w(u);
    w.stationen.Stationen_Anzahl = 2;
    w.oeffnen();
    EXPECT_EQ(w.g().colWidth(StationName), 3400);

    // Priority: the chosen value on Yes to the question "PRIO.", "3" on No.
    QListWidget* l1 = w.liste(1);
    zelleDoppelklicken(w.grid(), 1, Prioritaet);
    ASSERT_TRUE(l1->isVisible());
    EXPECT_TRUE(w.grid().isEnabled());
    l1->setCurrentRow(4);
    QTest::keyClick(l1, Qt::Key_Return);
    EXPECT_FALSE(l1->isVisible());
    EXPECT_EQ(u.dialogs.shown.last().title, "PRIO.");
    EXPECT_EQ(u.dialogs.shown.last().text, "T152\r\nT153");
    EXPECT_EQ(w.g().text(1, Prioritaet), "5");
    EXPECT_EQ(w.g().cellFontSize(1, Prioritaet), 16);
    u.dialogs.answerNext(Dialogs::Answer::No);
    w.tasteAufZelle(1, Prioritaet, '4');
    l1->setCurrentRow(3);
    QTest::keyClick(l1, Qt::Key_Return);
    EXPECT_EQ(w.g().text(1, Prioritaet), "3");
    // From the hidden column 3 the list is usable and the grid waits for it.
    w.g().setCurrent(2, Leer);
    w.aktion("SNA_Input")->trigger(); // a double-click on the current cell
    ASSERT_TRUE(l1->isVisible());
    EXPECT_GT(l1->width(), 20);
    EXPECT_FALSE(w.grid().isEnabled());
    l1->setCurrentRow(0);
    QTest::keyClick(l1, Qt::Key_Return);
    EXPECT_TRUE(w.grid().isEnabled());
    EXPECT_EQ(w.g().text(2, Prioritaet), "1");
    EXPECT_EQ(w.g().currentCol(), Prioritaet);

    // Lock time group: " - " and the group names; the row's number cell is marked.
    QListWidget* l3 = w.liste(3);
    EXPECT_EQ(l3->count(), 8);
    zelleDoppelklicken(w.grid(), 1, Zeitgruppe);
    ASSERT_TRUE(l3->isVisible());
    EXPECT_TRUE(w.g().cellUnderline(1, Nummer));
    EXPECT_EQ(w.g().cellBackColor(1, Nummer), QColor(255, 255, 192));
    l3->setCurrentRow(1);
    QTest::keyClick(l3, Qt::Key_Tab);
    EXPECT_FALSE(l3->isVisible());
    EXPECT_EQ(w.g().text(1, Zeitgruppe), QString("Nord").leftJustified(40));
    // The grid stays enabled while the list is open; the choice goes to the row it was opened on.
    zelleDoppelklicken(w.grid(), 3, Zeitgruppe);
    EXPECT_TRUE(w.grid().isEnabled());
    w.g().setCurrent(6, Opt1);
    ASSERT_TRUE(l3->isVisible());
    l3->setCurrentRow(0);
    QTest::keyClick(l3, Qt::Key_Return);
    EXPECT_EQ(w.g().text(3, Zeitgruppe), " - ");
    EXPECT_EQ(w.g().text(6, Zeitgruppe), "-");

    // Lock 2's serial lies in 01D00001..02000000: group, offset and door mode are refused
    // (text 251), the station is not.
    u.dialogs.shown.clear();
    for (int spalte : {Zeitgruppe, OffsetName, Tuermodus}) {
        w.zeigen(2, spalte);
        zelleDoppelklicken(w.grid(), 2, spalte);
        EXPECT_FALSE(w.liste(3)->isVisible() || w.liste(4)->isVisible() || w.liste(5)->isVisible());
        EXPECT_TRUE(w.grid().isEnabled());
    }
    EXPECT_EQ(u.dialogs.texts(), (QStringList{"T251", "T251", "T251"}));
    EXPECT_EQ(u.dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_FALSE(w.g().cellUnderline(2, Nummer));
    QListWidget* l2 = w.liste(2);
    w.zeigen(2, StationName);
    zelleDoppelklicken(w.grid(), 2, StationName);
    ASSERT_TRUE(l2->isVisible());
    EXPECT_FALSE(w.grid().isEnabled());
    EXPECT_EQ(l2->count(), 1);
    l2->setCurrentRow(0);
    QTest::keyClick(l2, Qt::Key_Return);
    EXPECT_TRUE(w.grid().isEnabled());
    EXPECT_EQ(w.g().text(2, StationName), "Haus 1");
    EXPECT_EQ(w.g().text(2, StationSerial), "1/2/3/4/5/");

    // Guest offset: refused for a fifth lock (text 230, title text 89).
    QListWidget* l4 = w.liste(4);
    for (int k = 5; k <= 8; ++k)
        w.g().setText(k, OffsetName, "x");
    w.zeigen(1, OffsetName);
    zelleDoppelklicken(w.grid(), 1, OffsetName);
    ASSERT_TRUE(l4->isVisible());
    l4->setCurrentRow(1);
    QTest::keyClick(l4, Qt::Key_Return);
    EXPECT_FALSE(l4->isVisible());
    EXPECT_TRUE(w.grid().isEnabled());
    EXPECT_EQ(u.dialogs.shown.last().text, "T230");
    EXPECT_EQ(u.dialogs.shown.last().title, "T89");
    EXPECT_EQ(w.g().text(1, OffsetName), "");
    w.g().setText(8, OffsetName, "");
    w.zeigen(1, OffsetName);
    zelleDoppelklicken(w.grid(), 1, OffsetName);
    l4->setCurrentRow(1);
    QTest::keyClick(l4, Qt::Key_Return);
    EXPECT_EQ(w.g().text(1, OffsetName), QString("Abend").leftJustified(20));
    EXPECT_EQ(w.g().text(1, OffsetId), "OFST0x01");

    // Door mode: mode 1 with today's stamp.
    QListWidget* l5 = w.liste(5);
    w.zeigen(1, Tuermodus);
    zelleDoppelklicken(w.grid(), 1, Tuermodus);
    ASSERT_TRUE(l5->isVisible());
    EXPECT_EQ(l5->item(2)->text(), "Modus BB");
    l5->setCurrentRow(1);
    QTest::keyClick(l5, Qt::Key_Return);
    EXPECT_EQ(w.g().text(1, Tuermodus), "Modus AA");
    EXPECT_EQ(w.g().text(1, Tuerstempel), "9560"); // 05.03.2026

    // All of it reaches the files on "Speichern" and comes back on the next opening.
    w.taste("Speichern");
    w.oeffnen();
    EXPECT_EQ(w.g().text(1, Prioritaet), "3");
    EXPECT_EQ(w.g().text(2, Prioritaet), "1");
    EXPECT_EQ(w.g().text(1, Zeitgruppe), QString("Nord").leftJustified(40));
    EXPECT_EQ(w.g().text(2, StationName), QString("Haus 1").leftJustified(16));
    EXPECT_EQ(w.g().text(1, OffsetId), "OFST0x01");
    EXPECT_EQ(w.g().text(1, Tuermodus), "Modus AA");
    EXPECT_EQ(w.g().text(1, Tuerstempel), QString("9560").leftJustified(16));
}

// Every choice list opens as high and as wide as its entries need: each entry shows whole, none
// hides behind a scroll bar (a list of eight lock time groups, a long station or door-mode name).
TEST(F12, ChoiceListsShowEveryEntryWhole)
{
    TestUmgebung u;
    QByteArray gruppen;
    for (int i = 1; i <= 7; ++i)
        gruppen += felder({{QByteArray::number(i), 3}, {"Gruppe " + QByteArray::number(i), 40}, {"X----", 5}, {"1", 3}, {"PB_100", 15}});
    u.schreiben("DAT/TIMGRP44T8_S.SBS", aufgefuellt(gruppen, 66, 8, '\0'));
    u.schreiben("DAT/T4OFFSETGST.FST", aufgefuellt(felder({{"Abend", 20}, {"", 10}, {"OFST0x01", 8}}), 38, 4));
    u.schreiben("DAT/COMSETUPADAPTER.ADP", aufgefuellt(felder({{"1/2/3/4/5/", 16}, {"Haus 1 Nordfluegel", 20}, {"3", 2}}) + QByteArray(27, '\0'), 65, 20, '\0'));
    u.schreiben(Liste, aufgefuellt(tuer("A", "", "0B 4A 00 01 ", ""), 45));
    Schlossfenster w(u);
    w.stationen.Stationen_Anzahl = 2;
    w.oeffnen();
    EXPECT_EQ(w.liste(3)->count(), 8);

    const std::pair<int, int> faelle[] = {{1, Prioritaet}, {2, StationName}, {3, Zeitgruppe}, {4, OffsetName}, {5, Tuermodus}};
    for (const auto& [nummer, spalte] : faelle) {
        SCOPED_TRACE(testing::Message() << "list " << nummer);
        QListWidget* l = w.liste(nummer);
        w.zeigen(1, spalte);
        zelleDoppelklicken(w.grid(), 1, spalte);
        ASSERT_TRUE(l->isVisible());
        QCoreApplication::processEvents();
        EXPECT_FALSE(l->verticalScrollBar()->isVisible());
        for (int i = 0; i < l->count(); ++i) {
            const QRect zeile = l->visualItemRect(l->item(i));
            EXPECT_LE(zeile.bottom(), l->viewport()->height()) << i;
            EXPECT_GE(l->viewport()->width(), zeile.left() + l->fontMetrics().horizontalAdvance(l->item(i)->text())) << i;
        }
        QTest::keyClick(l, Qt::Key_Escape);
        EXPECT_FALSE(l->isVisible());
    }
}

// Every choice list closes without a change on Esc, or on a click elsewhere in the window (on the
// grid, also while the list keeps the grid disabled, or beside it); that click does nothing else.
// A click inside the list leaves it open for its choice.
TEST(F12, ChoiceListsCloseWithoutAChangeOnEscOrAClickElsewhere)
{
    TestUmgebung u;
    u.schreiben("DAT/TIMGRP44T8_S.SBS", aufgefuellt(felder({{"1", 3}, {"Nord", 40}, {"X----", 5}, {"1", 3}, {"PB_100", 15}}), 66, 8, '\0'));
    u.schreiben("DAT/COMSETUPADAPTER.ADP", aufgefuellt(felder({{"1/2/3/4/5/", 16}, {"Haus 1", 20}, {"3", 2}}) + QByteArray(27, '\0'), 65, 20, '\0'));
    u.schreiben(Liste, aufgefuellt(tuer("A", "", "0B 4A 00 01 ", ""), 45));
    Schlossfenster w(u);
    w.stationen.Stationen_Anzahl = 2;
    w.oeffnen();

    struct Fall {
        int liste;
        int spalte;
    };
    const Fall faelle[] = {{1, Prioritaet}, {1, Leer}, {2, StationName}, {3, Zeitgruppe}, {4, OffsetName}, {5, Tuermodus}};
    enum class Weg { Esc, Gitter, Daneben };
    for (const Fall& f : faelle) {
        for (const Weg weg : {Weg::Esc, Weg::Gitter, Weg::Daneben}) {
            SCOPED_TRACE(testing::Message() << "list " << f.liste << " column " << f.spalte << " way " << int(weg));
            const int spalte = f.spalte == Leer ? Prioritaet : f.spalte; // column 3 is hidden: its list writes 9
            w.g().setText(1, spalte, "vorher");
            w.g().setText(3, spalte, "daneben");
            u.dialogs.shown.clear();
            QListWidget* l = w.liste(f.liste);
            if (f.spalte == Leer) {
                w.g().setCurrent(1, Leer);
                w.aktion("SNA_Input")->trigger();
            } else {
                w.zeigen(1, f.spalte);
                zelleDoppelklicken(w.grid(), 1, f.spalte);
            }
            ASSERT_TRUE(l->isVisible());
            // A click on one of its items: the list stays for the choice.
            l->setCurrentRow(1);
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(1)).center());
            ASSERT_TRUE(l->isVisible());
            const int zeile = w.g().currentRow();
            const int aktuell = w.g().currentCol();
            switch (weg) {
            case Weg::Esc: QTest::keyClick(l, Qt::Key_Escape); break;
            case Weg::Gitter: zelleKlicken(w.grid(), 3, spalte); break;
            case Weg::Daneben: QTest::mouseClick(w.f->findChild<QLabel*>("Label1"), Qt::LeftButton); break;
            }
            EXPECT_FALSE(l->isVisible());
            EXPECT_TRUE(w.grid().isEnabled());
            EXPECT_EQ(w.g().text(1, spalte), "vorher");
            EXPECT_EQ(w.g().text(3, spalte), "daneben");
            EXPECT_EQ(u.dialogs.shown.size(), 0) << u.dialogs.texts().join('|').toStdString();
            // The click that closed it did nothing else: no other list opened, the cursor stayed.
            for (int n = 1; n <= 5; ++n)
                EXPECT_FALSE(w.liste(n)->isVisible()) << n;
            EXPECT_EQ(w.g().currentRow(), zeile);
            EXPECT_EQ(w.g().currentCol(), aktuell);
        }
    }
    // Closed that way, a list opens again and takes its choice as before.
    w.zeigen(1, Tuermodus);
    zelleDoppelklicken(w.grid(), 1, Tuermodus);
    w.liste(5)->setCurrentRow(2);
    QTest::keyClick(w.liste(5), Qt::Key_Return);
    EXPECT_EQ(w.g().text(1, Tuermodus), "Modus BB");
}

TEST(F12, OptionsPopupsRowHighlightAndTheFrozenNameColumn)
{
    TestUmgebung u;
    u.schreiben("DAT/T6WRSSISN.TSD", QByteArray("3") + QByteArray(240, '\0'));
    u.schreiben(Liste, aufgefuellt(tuer("A", "", "0B 4A 00 01 ", "XXXXX").repeated(4), 45));
    u.schreiben("DAT/LSOEMIPART.LMT", "X Y ");
    Schlossfenster w(u);
    w.oeffnen();

    // Options toggle between on and off; EMI not available stays so.
    zelleKlicken(w.grid(), 1, Opt1 + 1);
    EXPECT_EQ(w.g().cellPicture(1, Opt1 + 1), Image10);
    zelleKlicken(w.grid(), 1, Opt1 + 1);
    EXPECT_EQ(w.g().cellPicture(1, Opt1 + 1), Image9);
    zelleKlicken(w.grid(), 1, Emi);
    EXPECT_EQ(w.g().cellPicture(1, Emi), Image10);
    zelleKlicken(w.grid(), 2, Emi);
    EXPECT_EQ(w.g().cellPicture(2, Emi), Image11);
    zelleKlicken(w.grid(), 3, Emi);
    EXPECT_EQ(w.g().cellPicture(3, Emi), Image9);

    // A key on option column 6 changes nothing and opens nothing.
    w.oeffnen();
    w.tasteAufZelle(1, Opt1 + 2, '5');
    EXPECT_FALSE(w.f->geaendert());
    EXPECT_EQ(w.g().cellPicture(1, Opt1 + 2), Image9);

    // The row popup only over the name column.
    mausAufZelle(w.grid(), 1, Opt1, QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_EQ(offenesMenue(*w.f, "F12_del"), nullptr);
    w.g().setCurrent(1, Name);
    mausAufZelle(w.grid(), 1, Name, QEvent::MouseButtonPress, Qt::RightButton);
    QMenu* popup = offenesMenue(*w.f, "F12_del");
    ASSERT_NE(popup, nullptr);
    popup->hide();

    // "Löschen" resets the selected rows of the window only; it counts as a change. Left
    // without saving, every file stays as it was.
    const QByteArray emis = u.lesen("DAT/LSOEMIPART.LMT");
    const QByteArray einheiten = u.lesen("DAT/T6WRSSISN.TSD");
    auto loeschen = [&] {
        w.oeffnen();
        w.g().setCurrent(2, Name);
        w.g().setSelectionEnd(3, Name);
        w.aktion("F12_delete")->trigger();
    };
    loeschen();
    EXPECT_TRUE(w.f->geaendert());
    EXPECT_EQ(w.g().text(2, Name), "");
    EXPECT_EQ(w.g().text(3, SerienNr), "");
    EXPECT_EQ(w.g().text(1, Name), "A");
    EXPECT_EQ(w.g().cellPicture(2, Opt1), Image9);
    EXPECT_EQ(w.g().cellPicture(3, Emi), Image11);
    EXPECT_EQ(u.lesen("DAT/LSOEMIPART.LMT"), emis);
    EXPECT_EQ(u.lesen("DAT/T6WRSSISN.TSD"), einheiten);
    u.dialogs.answerNext(Dialogs::Answer::No);
    w.taste("Zurück");
    EXPECT_FALSE(w.f->isVisible());
    EXPECT_EQ(u.lesen("DAT/LSOEMIPART.LMT"), emis);
    EXPECT_EQ(u.lesen("DAT/T6WRSSISN.TSD"), einheiten);
    EXPECT_EQ(satzAus(u.lesen(Liste), 45, 2), tuer("A", "", "0B 4A 00 01 ", "XXXXX"));
    // Saved, the reset reaches the EMI flags and the unit records of those rows.
    loeschen();
    w.taste("Speichern");
    EXPECT_EQ(u.lesen("DAT/LSOEMIPART.LMT").left(4), "X   ");
    EXPECT_EQ(u.lesen("DAT/T6WRSSISN.TSD").mid(241, 12), QByteArray(" 99") + QByteArray(9, ' '));
    EXPECT_EQ(u.lesen("DAT/T6WRSSISN.TSD").left(1), "3");
    // A selection ending above the current row resets nothing.
    w.g().setCurrent(1, Name);
    w.g().setSelectionEnd(1, Name);
    w.g().setCurrent(4, Name);
    w.g().setSelectionEnd(3, Name);
    w.aktion("F12_delete")->trigger();
    EXPECT_EQ(w.g().text(4, Name), "A");

    // Row highlight: on, the row under the pointer shaded and current; off, shading gone.
    GridHighlight& h = w.f->zeilenmarkierung();
    w.aktion("F12_COURon")->trigger();
    EXPECT_TRUE(h.isRunning());
    h.pointerMoved(5, 3);
    h.samplerTick();
    h.painterTick();
    EXPECT_EQ(w.g().cellBackColor(5, Opt5), QColor(220, 220, 220));
    EXPECT_EQ(w.g().currentRow(), 5);
    w.aktion("F12_COURoff")->trigger();
    EXPECT_FALSE(h.isRunning());
    EXPECT_FALSE(w.g().cellBackColor(5, Opt5).isValid());

    // Scrolling freezes the name column, a click on the serial column gives it back; the
    // current cell stays where it was.
    w.g().setCurrent(7, Prioritaet);
    w.grid().setTopRow(60);
    EXPECT_EQ(w.g().fixedCols(), 2);
    EXPECT_EQ(w.g().cellBackColor(200, Name), QColor(Qt::white));
    EXPECT_EQ(w.g().currentRow(), 7);
    EXPECT_EQ(w.g().currentCol(), Prioritaet);
    w.g().setCurrent(60, SerienNr);
    w.f->FGK12_Click();
    EXPECT_EQ(w.g().fixedCols(), 1);
    // The name column shows where it stood, the serial column beside it: the grid does not shift.
    EXPECT_EQ(w.grid().leftCol(), Name);
    EXPECT_EQ(w.grid().cellRect(60, Name).left(), w.grid().cellRect(60, Nummer).right() + 1);
    EXPECT_EQ(w.grid().cellRect(60, SerienNr).left(), w.grid().cellRect(60, Name).right() + 1);
    QMenu* serien = offenesMenue(*w.f, "FGK12_AN");
    ASSERT_NE(serien, nullptr);
    serien->hide();
    EXPECT_EQ(u.lesen(Kanaldatei).mid(59 * 15 + 9, 3), "1  ");

    // Learning by radio and the attached units wait for their windows.
    EXPECT_FALSE(w.aktion("SNA_save")->isEnabled());
    EXPECT_FALSE(w.aktion("SNA_Function")->isEnabled());
    EXPECT_TRUE(w.aktion("SNA_Input")->isEnabled());
}

TEST(F12, NeuInitialAndASaveThatFails)
{
    TestUmgebung u;
    u.schreiben(Liste, aufgefuellt(tuer("A", "", "0B 4A 00 01 ", "XXXXX"), 45));
    u.schreiben("DAT/LSOEMIPART.LMT", "X");
    // Locks 1 and 2 with their radio units and a keypad each.
    const QByteArray einheiten = (QByteArray("3") + QByteArray(15, '0') + "Tastatur" + QByteArray(217, '\0')).repeated(2);
    u.schreiben("DAT/T6WRSSISN.TSD", einheiten);
    Schlossfenster w(u);
    w.oeffnen();

    // "Neu" answered No changes nothing, files included; Enter would answer No.
    u.dialogs.answerNext(Dialogs::Answer::No);
    w.taste("Neu");
    EXPECT_EQ(u.dialogs.shown.last().text, "T232");
    EXPECT_EQ(u.dialogs.shown.last().title, "ZEV 8173 SOFTWARE SYSTEM");
    EXPECT_EQ(u.dialogs.shown.last().defaultAnswer, Dialogs::Answer::No);
    EXPECT_FALSE(w.f->geaendert());
    EXPECT_EQ(w.g().text(1, Name), "A");
    EXPECT_EQ(u.lesen("DAT/LSOEMIPART.LMT"), "X");
    // "Initial" without any door mode stamps nothing: no change.
    w.taste("Initial");
    EXPECT_EQ(u.dialogs.texts().mid(1), (QStringList{"T228", "T229"}));
    EXPECT_EQ(u.dialogs.shown.last().title, "T89");
    EXPECT_EQ(u.dialogs.shown.last().icon, Dialogs::Icon::Information);
    EXPECT_FALSE(w.f->geaendert());
    // "Neu" answered Yes resets every row of the window only: leaving without saving keeps the
    // EMI flags, the units and the keypads on disk.
    w.taste("Neu");
    EXPECT_EQ(w.g().text(1, Name), "");
    EXPECT_EQ(w.g().text(1, Einheit), " - ");
    EXPECT_EQ(u.lesen("DAT/LSOEMIPART.LMT"), "X");
    EXPECT_EQ(u.lesen("DAT/T6WRSSISN.TSD"), einheiten);
    u.dialogs.answerNext(Dialogs::Answer::No);
    w.taste("Zurück");
    EXPECT_FALSE(w.f->isVisible());
    EXPECT_EQ(u.lesen(Liste), aufgefuellt(tuer("A", "", "0B 4A 00 01 ", "XXXXX"), 45));
    EXPECT_EQ(u.lesen("DAT/LSOEMIPART.LMT"), "X");
    EXPECT_EQ(u.lesen("DAT/T6WRSSISN.TSD"), einheiten);

    // Saved, the reset reaches every file: the EMI flags not available, every unit record blanked,
    // except lock 2's, which the attached-unit window wrote after the reset.
    w.oeffnen();
    w.taste("Neu");
    EXPECT_EQ(u.lesen("DAT/T6WRSSISN.TSD"), einheiten);
    w.f->einheitartSetzen(2, "3");
    w.taste("Speichern");
    EXPECT_FALSE(w.f->geaendert());
    EXPECT_EQ(u.lesen("DAT/LSOEMIPART.LMT"), QByteArray(200, ' '));
    const QByteArray tsd = u.lesen("DAT/T6WRSSISN.TSD");
    ASSERT_EQ(tsd.size(), 200 * 241);
    EXPECT_EQ(tsd.left(12), " 99" + QByteArray(9, ' '));
    EXPECT_EQ(satzAus(tsd, 241, 2), einheiten.mid(241, 241));
    EXPECT_EQ(satzAus(tsd, 241, 200), satzAus(tsd, 241, 1));
    EXPECT_EQ(satzAus(u.lesen(Liste), 45, 1), tuer("", "", "", "XXXXX"));
    w.taste("Zurück");

    // A file that cannot be written: reported with text 283 and its path; the change it should
    // have stored still asks, and "Zurück" with Yes keeps the window open with its changes.
    QFile::remove(u.dir() + "/" + Liste);
    QFile::remove(u.dir() + "/DAT/LOCKCLASSCOMX.CMB");
    ASSERT_TRUE(QDir(u.dir()).mkpath(Liste));
    w.oeffnen();
    zelleKlicken(w.grid(), 1, Opt1);
    u.dialogs.shown.clear();
    w.taste("Speichern");
    ASSERT_EQ(u.dialogs.shown.size(), 1);
    EXPECT_TRUE(u.dialogs.shown[0].text.startsWith("T283\r\n" + u.k->paths.datFile("C64UX12H3D.EZG") + "\r\n"));
    EXPECT_EQ(u.dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_TRUE(w.f->geaendert());
    EXPECT_EQ(u.lesen("DAT/LOCKCLASSCOMX.CMB").size(), 200 * 48); // the other files are written
    QSignalSpy zu(w.f.get(), &F12::geschlossen);
    w.taste("Zurück");
    EXPECT_EQ(u.dialogs.texts().mid(1, 1), QStringList{"T60"});
    EXPECT_EQ(u.dialogs.shown.last().text.left(4), "T283");
    EXPECT_TRUE(w.f->isVisible());
    EXPECT_EQ(zu.count(), 0);
    ASSERT_TRUE(QDir(u.dir()).rmdir(Liste));
    w.taste("Zurück");
    EXPECT_EQ(zu.count(), 1);
    EXPECT_EQ(satzAus(u.lesen(Liste), 45, 1).right(5), " XXXX");
}

TEST(F12, TheCsvExportAppendsTheTableToTheChosenFile)
{
    TestUmgebung u;
    u.schreiben(Liste, aufgefuellt(tuer("Nordtor", "", "0B 4A 00 01 ", "X X X"), 45));
    u.schreiben("DAT/LSOEMIPART.LMT", "X");
    Schlossfenster w(u);
    w.oeffnen();
    const QString datei = u.dir() + "/export.csv";
    u.fileChooser.nextSave = datei;
    w.taste("CSV-Print");
    u.dialogs.answerNext(Dialogs::Answer::No); // the file exists: added to
    w.taste("CSV-Print");
    EXPECT_EQ(u.dialogs.texts(), (QStringList{"T355", "T338\r\n" + QDir::toNativeSeparators(datei), "T355"}));
    EXPECT_EQ(u.dialogs.shown[0].title, "INFO");
    EXPECT_EQ(u.fileChooser.filters.first(), "T167(*.CSV)");
    EXPECT_EQ(u.fileChooser.folders.first(), u.k->paths.datDir());
    QByteArray eine = "T50;T51;-;T234;T235;T236;T237;T238;T239;EMI;ZEV;T226;T227;\r"
                      "Nordtor;0B .4A .00 .01 ;;X; ;X; ;X;3;X; - ;\r";
    for (int k = 2; k <= 200; ++k)
        eine += ";;;X;X;X;X;X;3; ; - ;\r";
    EXPECT_EQ(u.lesen("export.csv"), eine + eine);
    EXPECT_FALSE(w.f->geaendert());

    // Cancelled: the error text (356) and no file.
    u.fileChooser.nextSave.clear();
    w.taste("CSV-Print");
    EXPECT_EQ(u.dialogs.texts().last(), "T356");
    EXPECT_FALSE(QFile::exists(u.dir() + "/DAT/.CSV"));
}

TEST(F12, LearningASerialByRadioSetsUpTheReadAndOpensTheAdminCodeWindow)
{
    TestUmgebung u;
    Schlossfenster w(u);
    int f11 = 0, f20 = 0;
    w.f11 = [&](const std::function<void()>&) { ++f11; };
    w.f20 = [&] { ++f20; };
    w.auftrag.SN_Lese_Modus = 0;
    w.auftrag.Upload_Modus = 1;
    w.auftrag.Kanalwechsel_Modus = 1;
    w.auftrag.Kanal_Index = 7;
    w.rahmen.Zieladresse = {1, 2, 3, 4};
    w.oeffnen();
    ASSERT_TRUE(w.aktion("SNA_save")->isEnabled());
    w.g().setCurrent(9, SerienNr);
    w.aktion("SNA_save")->trigger();
    EXPECT_EQ(f11, 1);
    EXPECT_EQ(w.zustand.SNA_Zeile, 9);
    EXPECT_EQ(w.auftrag.SN_Lese_Modus, 1);
    EXPECT_EQ(w.auftrag.Upload_Modus, 0);
    EXPECT_EQ(w.auftrag.Kanalwechsel_Modus, 0);
    EXPECT_EQ(w.auftrag.Kanal_Index, 0);
    EXPECT_EQ(w.auftrag.Sende_Kanal, 1);
    EXPECT_TRUE(u.k->einstellungen.Funkkanal.isEmpty()); // no system channel stored yet: channel 1
    EXPECT_EQ(w.rahmen.Zieladresse, (std::array<quint8, 4>{0, 0, 0, 0}));
    EXPECT_FALSE(w.f->isEnabled());
    EXPECT_FALSE(w.f->geaendert()); // nothing learned yet

    // A stored channel goes to the job as it is; the attached units open for the current row.
    w.oeffnen();
    u.k->einstellungen.Funkkanal = " 7 ";
    w.g().setCurrent(12, SerienNr);
    w.aktion("SNA_save")->trigger();
    EXPECT_EQ(w.auftrag.Sende_Kanal, 7);
    w.oeffnen();
    w.g().setCurrent(4, SerienNr);
    w.aktion("SNA_Function")->trigger();
    EXPECT_EQ(f20, 1);
    EXPECT_EQ(w.zustand.SNA_Zeile, 4);
    EXPECT_EQ(w.zustand.AE_SatzNr, 4);
    EXPECT_FALSE(w.f->isEnabled());
}

// "Zurück" asks exactly when the save would store something else than the lock files hold: what
// only opened an editor, or was undone by hand, asks nothing; a change asks, also one still in
// its editor, and a reset of rows whose unit records hold units.
TEST(F12, LeavingAsksOnlyWhenASaveWouldStoreSomethingElse)
{
    struct Fall {
        const char* was;
        std::function<void(Schlossfenster&)> tun;
        bool frage;
    };
    const Fall faelle[] = {
        {"a click on a name, Enter, Enter",
         [](Schlossfenster& w) {
             zelleKlicken(w.grid(), 1, Name);
             QTest::keyClick(&w.grid(), Qt::Key_Return);
             ASSERT_TRUE(w.text(1)->isVisible());
             QTest::keyClick(w.text(1), Qt::Key_Return);
         },
         false},
        {"a double-click on a name, Esc",
         [](Schlossfenster& w) {
             zelleDoppelklicken(w.grid(), 1, Name);
             QTest::keyClick(w.text(1), Qt::Key_Escape);
         },
         false},
        {"a double-click on a serial, Esc",
         [](Schlossfenster& w) {
             w.g().setCurrent(1, SerienNr);
             w.f->FGK12_DblClick();
             QTest::keyClick(w.text(3), Qt::Key_Escape);
         },
         false},
        {"the priority list opened and closed",
         [](Schlossfenster& w) {
             zelleDoppelklicken(w.grid(), 1, Prioritaet);
             QTest::keyClick(w.liste(1), Qt::Key_Escape);
         },
         false},
        {"an option clicked twice",
         [](Schlossfenster& w) {
             zelleKlicken(w.grid(), 1, Opt1 + 1);
             zelleKlicken(w.grid(), 1, Opt1 + 1);
         },
         false},
        {"a key on option column 6", [](Schlossfenster& w) { w.tasteAufZelle(1, Opt1 + 2, '5'); }, false},
        {"a name typed and typed back",
         [](Schlossfenster& w) {
             w.tasteAufZelle(1, Name, 'S');
             QTest::keyClick(w.text(1), Qt::Key_Return);
             w.tasteAufZelle(1, Name, 'N');
             w.tippen(w.text(1), "ordtor");
             QTest::keyClick(w.text(1), Qt::Key_Return);
         },
         false},
        {"an option clicked", [](Schlossfenster& w) { zelleKlicken(w.grid(), 1, Opt1 + 1); }, true},
        {"a name left in its editor", [](Schlossfenster& w) { w.tasteAufZelle(2, Name, 'S'); }, true},
        {"an empty row reset whose unit record holds units",
         [](Schlossfenster& w) {
             w.g().setCurrent(3, Name);
             w.aktion("F12_delete")->trigger();
         },
         true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        TestUmgebung u;
        u.schreiben(Liste, aufgefuellt(tuer("Nordtor", "", "0B 4A 00 01 ", "X X X"), 45));
        // Lock 3 has no row of its own, but units in its record.
        u.schreiben("DAT/T6WRSSISN.TSD", QByteArray(2 * 241, '\0') + QByteArray("3090005 1 2 1130").leftJustified(241, 'x'));
        Schlossfenster w(u);
        w.oeffnen();
        fall.tun(w);
        u.dialogs.shown.clear();
        QSignalSpy zu(w.f.get(), &F12::geschlossen);
        u.dialogs.answerNext(Dialogs::Answer::No);
        w.taste(QString::fromUtf8("Zurück"));
        EXPECT_EQ(u.dialogs.texts(), fall.frage ? QStringList{"T60"} : QStringList{});
        EXPECT_EQ(zu.count(), 1);
    }

    // A save ends the question; a unit record a reset would blank that holds the blank record
    // already asks nothing.
    TestUmgebung u;
    Schlossfenster w(u);
    w.oeffnen();
    zelleKlicken(w.grid(), 1, Opt1);
    w.g().setCurrent(1, Name);
    w.aktion("F12_delete")->trigger();
    EXPECT_TRUE(w.f->geaendert());
    w.taste("Speichern");
    EXPECT_FALSE(w.f->geaendert());
    w.aktion("F12_delete")->trigger();
    EXPECT_FALSE(w.f->geaendert());
}
