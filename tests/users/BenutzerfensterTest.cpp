// The user window F5 driven offscreen: filling from the files, access marks by click and Enter,
// deleting and sorting, the cell editors, the toolbar keys with saving and leaving, the CSV
// export, the frozen name column and the pointer cross.
#include "common/GridHighlight.h"
#include "users/Benutzerspalten.h"
#include "users/Benutzerzustand.h"
#include "users/F16.h"

#include "Benutzerumgebung.h"
#include "support/Fenster.h"
#include "support/Fragebox.h"
#include "support/Gitterbedienung.h"

#include "common/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

using namespace Benutzerspalten;

namespace {

// Three named locks, the fourth with a blank inside its name; Anna with a fingerprint, Bert
// without.
void dateien(Benutzerumgebung& b)
{
    b.u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor"}, {2, "Lager"}, {3, "Hof"}, {4, "Ab Cd"}}));
    b.u.schreiben("DAT/BX10X52WUJ9.UZG", alleSlots(benutzer("Anna", "1 : 2 : 3 : 4 ", "826000000", "X-F") + benutzer("Bert", "", "", "X")));
}

QLineEdit* text(Benutzerumgebung& b, const char* name)
{
    return b.f5().findChild<QLineEdit*>(name);
}

} // namespace

TEST(Benutzerfenster, FillingShowsLockNamesGroupsUsersAndKeyColours)
{
    Benutzerumgebung b;
    b.u.k->texte.text[43] = QStringLiteral("E-Key / transponder");
    b.u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor"}, {4, "Ab Cd"}, {7, "Kellereingang Ost"}}));
    b.u.schreiben("DAT/TIMGRP33T7.PBG", pbDatei(pbGruppe(1, "Timer-A", "PB_2008TimA") + pbGruppe(2, "Timer-B", "PB_2008TimB")));
    // Slot 1 a radio key off the system channel (red), slot 2 a transponder (never red), slot 205
    // not coloured by the filling.
    QByteArray datei = benutzer("Anna", "1 : 2 : 3 : 4 ") + benutzer("Bert", "#1-ID#1:2:3:4:5:6:7:8:9:10");
    for (int s = 3; s <= 205; ++s)
        datei += benutzer(s == 205 ? "Zed" : "", s == 205 ? "9 : 9 : 9 : 9 " : "");
    b.u.schreiben("DAT/BX10X52WUJ9.UZG", alleSlots(datei));
    QByteArray rfx(205 * 15, ' ');
    for (int s : {1, 2, 205})
        rfx.replace((s - 1) * 15, 15, feld("1", 3) + feld("5", 3) + feld("7", 3) + feld("0", 3) + feld("1", 3));
    b.u.schreiben("DAT/RFCHANDIF12.RFX", rfx);

    ASSERT_TRUE(b.oeffnen());
    GridModel& m = b.m();
    EXPECT_EQ(b.app->benutzerzustand().Benutzerfenster_Status, 1);
    EXPECT_EQ(b.f5().findChild<QLabel*>("Label1")->text(), "T27");
    // The keys show pictures and the language's tooltips, no German key names.
    EXPECT_EQ(toolbarTasten(b.f5()), QStringList({"Neu: picture, '', T274", "CSV-Print: picture, '', T25",
                                                  "Speichern: picture, '', T120", "Suchen: picture, '', T107",
                                                  "Aufsteigend sortieren: picture, '', T118",
                                                  QString::fromUtf8("Zurück: picture, '', T119")}));
    EXPECT_EQ(m.text(Kopfzeile, Name), "T54");
    EXPECT_EQ(m.text(Kopfzeile, spalteVon(200)), " 200");
    EXPECT_EQ(m.text(ErsteZeile, Slot), "1");
    EXPECT_EQ(m.text(Namenszeile, spalteVon(1)), "T\r\no\r\nr");
    EXPECT_EQ(m.text(Namenszeile, spalteVon(4)), "A\r\nb\r\n\r\n\r\nC\r\nd");
    // Row 0 holds the name of the most lines whole: "Kellereingang Ost" stands on 18 lines (its
    // blank gives two empty ones), more than 200 twips per character would give.
    QFont acht = b.grid().font();
    acht.setPointSize(8);
    EXPECT_GE(Twips::toPx(m.rowHeight(Namenszeile)), 18 * QFontMetrics(acht).lineSpacing());
    // The lock numbers fit their columns (drawn without their leading blank).
    QFont zehn = b.grid().font();
    zehn.setPointSize(10);
    for (int k : {1, 100, 188, 200})
        EXPECT_LE(QFontMetrics(zehn).horizontalAdvance(m.text(Kopfzeile, spalteVon(k)).trimmed()),
                  Twips::toPx(m.colWidth(spalteVon(k))) - 4) << k;
    // A header too wide for its column wraps within a row high enough for it.
    EXPECT_GE(Twips::toPx(m.rowHeight(Kopfzeile)),
              QFontMetrics(b.grid().font())
                  .boundingRect(QRect(0, 0, Twips::toPx(m.colWidth(Schluessel)) - 4, 1000), Qt::AlignCenter | Qt::TextWordWrap,
                                "E-Key / transponder")
                  .height());
    EXPECT_EQ(m.text(2, Name), "Anna");
    EXPECT_EQ(m.text(2, Gruppe), "-");
    EXPECT_EQ(m.cellForeColor(2, Schluessel), QColor(255, 0, 0));
    EXPECT_EQ(m.cellForeColor(3, Schluessel), QColor(0, 0, 0));
    EXPECT_FALSE(m.cellForeColor(206, Schluessel).isValid());
    const QStringList gruppen{" - ", "Timer-A" + QString(33, ' '), "Timer-B" + QString(33, ' ')};
    auto* list1 = b.f5().findChild<QListWidget*>("List1");
    ASSERT_EQ(list1->count(), 8);
    // The list shows the names without the field's padding; the cell gets the whole field. Group
    // records never filled (NUL bytes) are empty items, not rows of boxes.
    EXPECT_EQ(list1->item(1)->text(), "Timer-A");
    EXPECT_EQ(list1->item(1)->data(Qt::UserRole).toString(), gruppen[1]);
    for (int i = 3; i < 8; ++i)
        EXPECT_EQ(list1->item(i)->text(), "") << i;
    EXPECT_FALSE(b.f5().geaendert());

    // The users key again while it is open: brought to the front, unsaved edits kept.
    m.setText(2, Name, "Anja");
    b.app->benutzer().oeffnen();
    EXPECT_EQ(m.text(2, Name), "Anja");

    // Opened again after leaving: the same users; a lock renamed meanwhile shows its new name.
    m.setText(2, Name, "Anna"); // the edit taken back: no change, no question
    b.taste(QString::fromUtf8("Zurück"));
    EXPECT_TRUE(b.u.dialogs.shown.isEmpty());
    b.u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Neu"}}));
    ASSERT_TRUE(b.oeffnen());
    EXPECT_EQ(b.m().text(Namenszeile, spalteVon(1)), "N\r\ne\r\nu");
    EXPECT_EQ(b.m().text(2, Name), "Anna");
}

TEST(Benutzerfenster, AFileOfAWrongLengthIsReadAndToldOnceAndNotWrittenBack)
{
    // A user file cut inside its third record and a group file of three records: read as far as
    // they go, both named in one message when the window opens, nothing written back on leaving.
    Benutzerumgebung b;
    const QByteArray kaputt = benutzer("Anna") + benutzer("Bert") + benutzer("Carl").left(100);
    b.u.schreiben("DAT/BX10X52WUJ9.UZG", kaputt);
    b.u.schreiben("DAT/TIMGRP33T7.PBG", pbGruppe(1, "Timer-A", "PB_2008TimA").repeated(3));
    ASSERT_TRUE(b.oeffnen());
    ASSERT_EQ(b.u.dialogs.shown.size(), 1);
    EXPECT_EQ(b.u.dialogs.shown[0].text, "T79\r\n" + b.u.k->paths.datFile("BX10X52WUJ9.UZG") + "\r\n" +
                                             b.u.k->paths.datFile("TIMGRP33T7.PBG"));
    EXPECT_EQ(b.u.dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(b.m().text(3, Name), "Bert");
    b.taste(QString::fromUtf8("Zurück"));
    EXPECT_EQ(b.benutzerdatei(), kaputt);
    EXPECT_EQ(b.u.dialogs.shown.size(), 1);
}

TEST(Benutzerfenster, ALockListOrGroupFileThatCannotBeReadIsToldAndTheStoredMarksStay)
{
    // Neither the lock list nor the group file can be read: the window says so when it opens,
    // shows no lock names, marks or groups, and a save keeps what the users hold - except the "F"
    // marks of a finger the operator deletes.
    Benutzerumgebung b;
    QByteArray anna = benutzer("Anna", "", "826000000", "XF");
    anna.replace(16, 15, feld("PB_812345678", 15));
    b.u.schreiben("DAT/BX10X52WUJ9.UZG", alleSlots(anna + benutzer("Bert", "", "", "-X")));
    ASSERT_TRUE(b.u.unlesbar("DAT/C64UX12H3D.EZG"));
    ASSERT_TRUE(b.u.unlesbar("DAT/TIMGRP33T7.PBG"));
    ASSERT_TRUE(b.oeffnen());
    ASSERT_EQ(b.u.dialogs.shown.size(), 1);
    EXPECT_EQ(b.u.dialogs.shown[0].text, "T291\r\n" + b.u.k->paths.datFile("C64UX12H3D.EZG") + "\r\n" +
                                             b.u.k->paths.datFile("TIMGRP33T7.PBG"));
    EXPECT_EQ(b.u.dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(b.m().text(Namenszeile, spalteVon(1)), "");
    EXPECT_EQ(b.m().text(2, spalteVon(1)), "");
    EXPECT_EQ(b.m().text(2, Gruppe), "-");

    b.app->benutzerzustand().BenutzerZeile[1] = 2;
    b.eintrag("FS_loeschen");
    b.taste("Speichern");
    QByteArray erwartet = benutzer("Anna", "", "", "X");
    erwartet.replace(16, 15, feld("PB_812345678", 15));
    EXPECT_EQ(b.benutzerdatei(), alleSlots(erwartet + benutzer("Bert", "", "", "-X")));
}

TEST(Benutzerfenster, ClicksAndEnterAdvanceTheAccessMarks)
{
    Benutzerumgebung b;
    dateien(b);
    ASSERT_TRUE(b.oeffnen());
    GridModel& m = b.m();
    GridView& g = b.grid();
    const int tor = spalteVon(1);

    // Anna has a fingerprint: X, F, nothing; Bert: nothing, X, nothing.
    EXPECT_EQ(m.text(2, tor), "X");
    QStringList anna, bert;
    for (int i = 0; i < 3; ++i) {
        zelleKlicken(g, 2, tor);
        anna << m.text(2, tor);
        zelleKlicken(g, 3, tor);
        bert << m.text(3, tor);
    }
    EXPECT_EQ(anna, (QStringList{"F", "", "X"}));
    EXPECT_EQ(bert, (QStringList{"", "X", ""}));
    EXPECT_EQ(m.cellForeColor(2, tor), Gruen);
    EXPECT_EQ(m.cellFontSize(2, tor), 16);
    EXPECT_TRUE(b.f5().geaendert());

    // No change on an unnamed row or a lock without a name.
    zelleKlicken(g, 4, tor);
    zelleKlicken(g, 2, spalteVon(9));
    EXPECT_EQ(m.text(4, tor), "");
    EXPECT_EQ(m.text(2, spalteVon(9)), "");

    // An "X" in another colour: a click makes it a green "X", Enter goes on by the text alone.
    m.setCellForeColor(2, tor, QColor(1, 2, 3));
    zelleKlicken(g, 2, tor);
    EXPECT_EQ(m.text(2, tor), "X");
    EXPECT_EQ(m.cellForeColor(2, tor), Gruen);
    m.setCellForeColor(2, tor, QColor(1, 2, 3));
    m.setCurrent(2, tor);
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_EQ(m.text(2, tor), "F");
    EXPECT_EQ(m.currentRow(), 3);

    // Enter on a selection: every cell goes on; the current cell moves below it.
    m.setCurrent(2, spalteVon(2));
    m.setSelectionEnd(3, spalteVon(3));
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_EQ(m.text(2, spalteVon(2)), "X");
    EXPECT_EQ(m.text(3, spalteVon(2)), "X");
    EXPECT_EQ(m.text(2, spalteVon(3)), ""); // "F" became nothing
    EXPECT_EQ(m.text(3, spalteVon(3)), "X");
    EXPECT_EQ(m.currentRow(), 4);
    EXPECT_EQ(m.currentCol(), spalteVon(3));
    // Dragged upward: nothing changes.
    m.setCurrent(3, tor);
    m.setSelectionEnd(2, tor);
    const QString vorher = m.text(3, tor);
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_EQ(m.text(3, tor), vorher);
    // The last user row stays current.
    m.setText(251, Name, "Zora");
    m.setCurrent(251, tor);
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_EQ(m.text(251, tor), "X");
    EXPECT_EQ(m.currentRow(), 251);
}

TEST(Benutzerfenster, DeleteEmptiesCellsOrUsersAndSorting)
{
    Benutzerumgebung b;
    b.u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor"}, {2, "Hof"}}));
    b.u.schreiben("DAT/BX10X52WUJ9.UZG", alleSlots(benutzer("bert", "1 : 2 : 3 : 4 ", "", "XX", "", "Slot_Nr: 004") +
                                             benutzer("", "") + benutzer("Anna", "", "", "XX") + benutzer("\xdcte")));
    ASSERT_TRUE(b.oeffnen());
    GridModel& m = b.m();
    GridView& g = b.grid();

    // The Delete key on a lock column empties that column of the selected rows only.
    m.setCurrent(2, spalteVon(1));
    m.setSelectionEnd(4, spalteVon(2));
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(m.text(2, spalteVon(1)), "");
    EXPECT_EQ(m.text(4, spalteVon(1)), "");
    EXPECT_EQ(m.text(2, spalteVon(2)), "X");
    // A designation holding a fingerprint slot is emptied too.
    m.setCurrent(2, Bezeichnung);
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(m.text(2, Bezeichnung), "");

    // Sorting: names without regard to case, the umlaut with its base letter, unnamed rows last.
    b.taste("Aufsteigend sortieren");
    EXPECT_EQ(m.text(2, Name), "Anna");
    EXPECT_EQ(m.text(3, Name), "bert");
    EXPECT_EQ(m.text(4, Name), QString::fromUtf8("Üte"));
    EXPECT_EQ(m.text(5, Name), "");
    EXPECT_EQ(m.text(2, Slot), "1");
    EXPECT_EQ(m.text(4, Slot), "3");

    // Deleting a user: name to FsId emptied, "no finger", the row goes behind the named ones.
    m.setCurrent(3, Name);
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(m.text(2, Name), "Anna");
    EXPECT_EQ(m.text(3, Name), QString::fromUtf8("Üte"));
    EXPECT_EQ(m.text(4, Name), "");
    EXPECT_EQ(m.text(4, Schluessel), "");
    EXPECT_EQ(m.text(4, spalteVon(2)), "");
    EXPECT_EQ(m.cellPicture(4, Finger), BildLeer);
    // A selection dragged upward deletes no user.
    m.setCurrent(3, Name);
    m.setSelectionEnd(2, Name);
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(m.text(3, Name), QString::fromUtf8("Üte"));
}

TEST(Benutzerfenster, TheCellEditors)
{
    Benutzerumgebung b;
    dateien(b);
    b.u.schreiben("DAT/TIMGRP33T7.PBG", pbDatei(pbGruppe(1, "Timer-A", "PB_2008TimA") + pbGruppe(2, "Timer-B", "PB_2008TimB") +
                                            pbGruppe(3, "Sp\xe4tschicht Lager S\xfc" "d und Hof", "PB_3")));
    ASSERT_TRUE(b.oeffnen());
    GridModel& m = b.m();
    GridView& g = b.grid();
    QLineEdit* name = text(b, "Text1");
    QLineEdit* code = text(b, "Text2");
    QLineEdit* bez = text(b, "Text7");

    // "a" typed on an empty name cell opens the editor with it; Enter names the row: group "-",
    // status "1", on to the code.
    m.setCurrent(4, Name);
    QTest::keyClick(&g, 'a');
    ASSERT_TRUE(name->isVisible());
    EXPECT_EQ(name->text(), "a");
    QTest::keyClicks(name, "x;y");
    EXPECT_EQ(name->text(), "axy");
    QApplication::clipboard()->setText("B-c\td");
    QTest::keySequence(name, QKeySequence::Paste);
    EXPECT_EQ(name->text(), "axyBcd");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_FALSE(name->isVisible());
    EXPECT_EQ(m.text(4, Name), "axyBcd");
    EXPECT_EQ(m.text(4, Gruppe), "-");
    EXPECT_EQ(m.text(4, Status), "1");
    EXPECT_EQ(m.cellPicture(4, Finger), BildLeer);
    EXPECT_EQ(m.currentCol(), Code);

    // A name held by another row: text 75, the old name back.
    m.setCurrent(4, Name);
    QTest::keyClick(&g, Qt::Key_Return); // Enter opens the editor with the name, all selected
    EXPECT_EQ(name->text(), "axyBcd");
    EXPECT_EQ(m.text(4, Name), "");
    QTest::keyClicks(name, "Anna");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(b.u.dialogs.texts().last(), "T75");
    EXPECT_EQ(b.u.dialogs.shown.last().title, "INFO");
    EXPECT_EQ(m.text(4, Name), "axyBcd");
    // Esc gives the old name back.
    m.setCurrent(4, Name);
    QTest::keyClick(&g, 'q');
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(m.text(4, Name), "axyBcd");

    // The code: "+" opens it holding "1". Five characters break the rule: Enter, and a click
    // elsewhere, tell it (text 337) and keep the operator in the editor; Esc leaves the cell.
    m.setCurrent(2, Code);
    QTest::keyClick(&g, '+');
    ASSERT_TRUE(code->isVisible());
    EXPECT_EQ(code->text(), "1");
    QTest::keyClicks(code, "a2:4");
    EXPECT_EQ(code->text(), "1A204");
    b.u.dialogs.shown.clear();
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_TRUE(code->isVisible());
    zelleKlicken(g, 3, Status);
    EXPECT_TRUE(code->isVisible());
    EXPECT_EQ(b.u.dialogs.texts(), (QStringList{"T337", "T337"}));
    EXPECT_EQ(b.u.dialogs.shown.last().title, "INFO");
    EXPECT_EQ(m.text(3, Status), "1");
    QTest::keyClick(code, Qt::Key_Escape);
    EXPECT_FALSE(code->isVisible());
    EXPECT_EQ(m.text(2, Code), "");
    // Six characters commit; typing stops at six; the same code in another row is refused.
    m.setCurrent(2, Code);
    QTest::keyClick(&g, '1');
    QTest::keyClicks(code, "234567");
    EXPECT_EQ(code->text(), "123456");
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(m.text(2, Code), "123456");
    // A code shortened to four: neither a popup nor "Speichern" takes it, nothing is written.
    const QByteArray gespeichert = b.benutzerdatei();
    zelleDoppelklicken(g, 2, Code);
    ASSERT_TRUE(code->isVisible());
    QTest::keyClick(code, Qt::Key_End);
    QTest::keyClick(code, Qt::Key_Backspace);
    QTest::keyClick(code, Qt::Key_Backspace);
    b.u.dialogs.shown.clear();
    mausAufZelle(g, 3, Schluessel, QEvent::MouseButtonPress);
    EXPECT_FALSE(b.f5().menue("F5_E_Key")->isVisible());
    b.taste("Speichern");
    EXPECT_EQ(b.u.dialogs.texts(), (QStringList{"T337", "T337"}));
    EXPECT_TRUE(code->isVisible());
    EXPECT_EQ(b.benutzerdatei(), gespeichert);
    QTest::keyClick(code, Qt::Key_Escape);
    EXPECT_EQ(m.text(2, Code), "123456");
    m.setCurrent(3, Code);
    QTest::keyClick(&g, '1');
    QTest::keyClicks(code, "23456");
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(b.u.dialogs.texts().last(), "T75");
    EXPECT_EQ(m.text(3, Code), "");

    // The group list keeps the item chosen last; a click on another cell writes it. It shows every
    // item, each name whole.
    m.setCurrent(3, Gruppe);
    QTest::keyClick(&g, 'z');
    auto* list1 = b.f5().findChild<QListWidget*>("List1");
    ASSERT_TRUE(list1->isVisible());
    EXPECT_GE(list1->viewport()->height(), list1->count() * list1->sizeHintForRow(0));
    EXPECT_GE(list1->viewport()->width(), list1->fontMetrics().horizontalAdvance(QString::fromUtf8("Spätschicht Lager Süd und Hof")));
    EXPECT_TRUE(b.f5().rect().contains(list1->geometry()));
    zelleKlicken(g, 2, Status);
    EXPECT_EQ(m.text(3, Gruppe), " - ");
    // The status list: Enter takes the selected item and goes on.
    auto* list2 = b.f5().findChild<QListWidget*>("List2");
    m.setCurrent(3, Status);
    QTest::keyClick(&g, 'z');
    ASSERT_TRUE(list2->isVisible());
    list2->setCurrentRow(4);
    QTest::keyClick(list2, Qt::Key_Return);
    EXPECT_EQ(m.text(3, Status), "ADMI");
    EXPECT_EQ(m.currentCol(), Code);

    // The designation of a fingerprint user is not edited here; another takes at most 16.
    m.setText(2, Bezeichnung, "Slot_Nr: 001");
    zelleDoppelklicken(g, 2, Bezeichnung);
    EXPECT_FALSE(bez->isVisible());
    m.setCurrent(3, Bezeichnung);
    QTest::keyClick(&g, 'K');
    QTest::keyClicks(bez, "ey-Nummer-1234567890");
    EXPECT_EQ(bez->text(), "Key-Nummer-12345");
    QTest::keyClick(bez, Qt::Key_Return);
    EXPECT_EQ(m.text(3, Bezeichnung), "Key-Nummer-12345");
    EXPECT_TRUE(b.f5().geaendert());
    // What the user file cannot hold is refused, typed or pasted; a paste is then cut to 16, so
    // that the file stores what the cell shows.
    m.setCurrent(4, Bezeichnung);
    QTest::keyClick(&g, 'S');
    QKeyEvent omega(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("Ω"));
    QApplication::sendEvent(bez, &omega);
    QApplication::clipboard()->setText(QString::fromUtf8("üd Ω-Flügel 漢 Nord West"));
    QTest::keySequence(bez, QKeySequence::Paste);
    QTest::keyClick(bez, Qt::Key_Return);
    EXPECT_EQ(m.text(4, Bezeichnung), QString::fromUtf8("Süd -Flügel  Nor"));
    b.taste("Speichern");
    EXPECT_EQ(b.benutzerdatei().mid(2 * 419 + 45, 16), "S\xfc" "d -Fl\xfcgel  Nor");
}

// Only a typed character starts an editor with that character. Enter (the keypad's too),
// Backspace and Esc typed on a filled name, code or designation cell open its editor with the
// cell's text, all of it selected, as a double-click does: a second Enter keeps the text, and the
// table still saves.
TEST(Benutzerfenster, AKeyThatIsNoCharacterOpensTheEditorWithTheCellsText)
{
    Benutzerumgebung b;
    b.u.schreiben("DAT/BX10X52WUJ9.UZG", alleSlots(benutzer("Anna", "", "", "", "123456", "Tor-Sender")));
    ASSERT_TRUE(b.oeffnen());
    GridModel& m = b.m();
    GridView& g = b.grid();
    const struct {
        int spalte;
        const char* editor;
        QString zelle;
    } zellen[] = {{Name, "Text1", "Anna"}, {Code, "Text2", "123456"}, {Bezeichnung, "Text7", "Tor-Sender"}};
    const struct {
        Qt::Key taste;
        Qt::KeyboardModifiers mod;
    } tasten[] = {{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier},
                  {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier}};
    for (const auto& z : zellen) {
        QLineEdit* editor = text(b, z.editor);
        for (const auto& t : tasten) {
            SCOPED_TRACE(QStringLiteral("%1 key %2").arg(z.editor).arg(t.taste).toStdString());
            m.setCurrent(2, z.spalte);
            QTest::keyClick(&g, t.taste, t.mod);
            ASSERT_TRUE(editor->isVisible());
            EXPECT_EQ(editor->text(), z.zelle);
            EXPECT_EQ(editor->selectedText(), z.zelle);
            QTest::keyClick(editor, Qt::Key_Return);
            EXPECT_FALSE(editor->isVisible());
            EXPECT_EQ(m.text(2, z.spalte), z.zelle);
        }
        // A character the column takes replaces the text.
        m.setCurrent(2, z.spalte);
        QTest::keyClick(&g, '7');
        EXPECT_EQ(editor->text(), "7");
        EXPECT_EQ(editor->cursorPosition(), 1);
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_EQ(m.text(2, z.spalte), z.zelle);
    }
    b.u.dialogs.shown.clear();
    b.taste("Speichern");
    EXPECT_TRUE(b.u.dialogs.shown.isEmpty());
    EXPECT_EQ(b.benutzerdatei().left(16), QByteArray("Anna").leftJustified(16, '\0'));
}

// The Delete key and the popup item "Löschen" on the name column ask before the users go, naming
// them, with No as Enter's answer; No keeps every row as it was, Yes empties them. The key on a
// code cell empties that cell alone, unasked.
TEST(Benutzerfenster, DeletingUsersAsksFirst)
{
    const struct {
        const char* weg;
        Dialogs::Answer antwort;
    } faelle[] = {{"Delete", Dialogs::Answer::No}, {"Delete", Dialogs::Answer::Yes},
                  {"popup", Dialogs::Answer::No},  {"popup", Dialogs::Answer::Yes}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.weg) + (f.antwort == Dialogs::Answer::Yes ? " Yes" : " No"));
        Benutzerumgebung b;
        dateien(b);
        ASSERT_TRUE(b.oeffnen());
        GridModel& m = b.m();
        GridView& g = b.grid();
        m.setCurrent(2, Name);
        m.setSelectionEnd(3, Name);
        b.u.dialogs.answerNext(f.antwort);
        if (QLatin1String(f.weg) == QLatin1String("Delete")) {
            QTest::keyClick(&g, Qt::Key_Delete);
        } else {
            mausAufZelle(g, 2, Name, QEvent::MouseButtonPress, Qt::RightButton);
            QMenu* popup = b.f5().menue("M_FGK4");
            ASSERT_TRUE(popup->isVisible());
            popup->hide();
            b.f5().findChild<QAction*>(QString::fromUtf8("F5_Löschen"))->trigger();
        }
        ASSERT_EQ(b.u.dialogs.shown.size(), 1);
        EXPECT_EQ(b.u.dialogs.shown[0].text, "T312\r\n\r\n1: Anna\r\n2: Bert");
        EXPECT_EQ(b.u.dialogs.shown[0].title, "ZEV 8173 SOFTWARE SYSTEM");
        EXPECT_EQ(b.u.dialogs.shown[0].buttons, Dialogs::Buttons::YesNo);
        EXPECT_EQ(b.u.dialogs.shown[0].defaultAnswer, Dialogs::Answer::No);
        if (f.antwort == Dialogs::Answer::No) {
            EXPECT_EQ(m.text(2, Name), "Anna");
            EXPECT_EQ(m.text(2, Schluessel), "1 : 2 : 3 : 4");
            EXPECT_EQ(m.text(2, spalteVon(1)), "X");
            EXPECT_EQ(m.text(3, Name), "Bert");
            EXPECT_EQ(m.cellPicture(2, Finger), BildFinger);
        } else {
            EXPECT_EQ(m.text(2, Name), "");
            EXPECT_EQ(m.text(2, Schluessel), "");
            EXPECT_EQ(m.text(2, spalteVon(1)), "");
            EXPECT_EQ(m.text(3, Name), "");
        }
    }
    // A code cell is emptied unasked.
    Benutzerumgebung b;
    b.u.schreiben("DAT/BX10X52WUJ9.UZG", alleSlots(benutzer("Anna", "", "", "", "123456")));
    ASSERT_TRUE(b.oeffnen());
    b.m().setCurrent(2, Code);
    QTest::keyClick(&b.grid(), Qt::Key_Delete);
    EXPECT_TRUE(b.u.dialogs.shown.isEmpty());
    EXPECT_EQ(b.m().text(2, Code), "");
    EXPECT_EQ(b.m().text(2, Name), "Anna");
}

TEST(Benutzerfenster, SavingAndLeaving)
{
    Benutzerumgebung b;
    dateien(b);
    ASSERT_TRUE(b.oeffnen());
    GridModel& m = b.m();
    QSignalSpy zu(&b.app->benutzer(), &Benutzerverwaltung::zurueck);

    // "Neu" answered No changes nothing (Enter answers No); Yes empties every user.
    b.u.dialogs.answerNext(Dialogs::Answer::No);
    b.taste("Neu");
    EXPECT_EQ(b.u.dialogs.shown.last().defaultAnswer, Dialogs::Answer::No);
    EXPECT_EQ(m.text(2, Name), "Anna");
    EXPECT_FALSE(b.f5().geaendert());
    // An open name editor ends before the table is emptied: no Enter can bring what it held
    // into the emptied table.
    QLineEdit* name = text(b, "Text1");
    m.setCurrent(3, Name);
    QTest::keyClick(&b.grid(), 'Z');
    ASSERT_TRUE(name->isVisible());
    b.taste("Neu");
    EXPECT_FALSE(name->isVisible());
    EXPECT_EQ(m.text(3, Name), "");
    EXPECT_EQ(b.u.dialogs.texts().last(), "T232");
    EXPECT_EQ(m.text(2, Name), "");
    EXPECT_EQ(m.text(2, spalteVon(1)), "");
    EXPECT_EQ(m.cellPicture(3, Finger), BildLeer);
    EXPECT_EQ(m.currentRow(), 2);
    EXPECT_EQ(m.currentCol(), Gruppe);
    EXPECT_TRUE(b.f5().geaendert());

    // A gap: the save is refused with its message and the changes stay marked.
    m.setText(3, Name, "Carl");
    b.u.dialogs.shown.clear();
    b.taste("Speichern");
    ASSERT_EQ(b.u.dialogs.shown.size(), 1);
    EXPECT_EQ(b.u.dialogs.shown[0].text, "T163\n\rT141\n\r [T54 - T162 1]\n\rT317");
    EXPECT_EQ(b.u.dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_TRUE(b.f5().geaendert());
    const QByteArray vorher = b.benutzerdatei();
    // Leaving with Yes to the question: refused again, the window stays with its changes.
    b.taste(QString::fromUtf8("Zurück"));
    EXPECT_EQ(b.u.dialogs.shown[1].text, "T60");
    EXPECT_EQ(b.u.dialogs.shown[1].title, "T105");
    EXPECT_TRUE(b.f5().isVisible());
    EXPECT_EQ(zu.count(), 0);
    EXPECT_EQ(b.benutzerdatei(), vorher);

    // Filled without a gap: saved, the flag cleared, "Zurück" closes without a question.
    m.setText(2, Name, "Anna");
    b.taste("Speichern");
    EXPECT_FALSE(b.f5().geaendert());
    EXPECT_EQ(b.benutzerdatei().mid(419, 16), feld("Carl", 16, '\0'));
    b.u.dialogs.shown.clear();
    b.taste(QString::fromUtf8("Zurück"));
    EXPECT_TRUE(b.u.dialogs.shown.isEmpty());
    EXPECT_EQ(zu.count(), 1);
    EXPECT_EQ(b.app->benutzerzustand().Benutzerfenster_Status, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(b.app->benutzer().f5(), nullptr);
}

// A changed access mark, and the window left by "Zurück" or the desktop's close: the save
// question, a box of the program's own, answered with each of its ways out. Esc and the box's
// close box choose neither Yes nor No: the window stays with the change and the user file keeps
// its bytes; No leaves without a write, Yes saves.
TEST(Benutzerfenster, OnlyNoOnTheSaveQuestionDropsAChange)
{
    for (const Verlassen& fall : verlassensarten()) {
        SCOPED_TRACE(fall.name());
        Benutzerumgebung b;
        dateien(b);
        ASSERT_TRUE(b.oeffnen());
        const QByteArray vorher = b.benutzerdatei();
        zelleKlicken(b.grid(), 2, spalteVon(1));
        ASSERT_EQ(b.m().text(2, spalteVon(1)), "F");
        QSignalSpy zu(&b.app->benutzer(), &Benutzerverwaltung::zurueck);
        EXPECT_TRUE(verlassen(b.u.dialogs, b.f5(), fall, [&b] { b.taste(QString::fromUtf8("Zurück")); }));
        EXPECT_EQ(b.u.dialogs.texts(), QStringList{"T60"});
        EXPECT_EQ(zu.count(), fall.bleibt ? 0 : 1);
        if (fall.bleibt) {
            ASSERT_NE(b.app->benutzer().f5(), nullptr);
            EXPECT_TRUE(b.f5().isVisible());
            EXPECT_EQ(b.m().text(2, spalteVon(1)), "F");
            EXPECT_TRUE(b.f5().geaendert());
        }
        if (fall.antwort == Boxantwort::Ja)
            EXPECT_EQ(b.benutzerdatei().mid(218, 3), "F-F"); // Anna's marks of locks 1 to 3
        else
            EXPECT_EQ(b.benutzerdatei(), vorher);
    }
}

TEST(Benutzerfenster, ASaveThatCannotBeWrittenIsReportedAndKeepsTheWindow)
{
    Benutzerumgebung b;
    ASSERT_TRUE(b.oeffnen());
    b.m().setCurrent(2, Name);
    QTest::keyClick(&b.grid(), 'A');
    QTest::keyClick(text(b, "Text1"), Qt::Key_Return);
    ASSERT_TRUE(QDir(b.u.dir()).mkpath("DAT/BX10X52WUJ9.UZG"));
    b.taste("Speichern");
    // The reason in the screen language: the folder in the file's place cannot be read.
    EXPECT_EQ(b.u.dialogs.texts().last(), "T283\r\n" + b.u.dir() + "/DAT/BX10X52WUJ9.UZG\r\nT319");
    EXPECT_TRUE(b.f5().geaendert());
    b.taste(QString::fromUtf8("Zurück")); // Yes: the save fails again
    EXPECT_TRUE(b.f5().isVisible());
    b.u.dialogs.answerNext(Dialogs::Answer::No);
    b.taste(QString::fromUtf8("Zurück"));
    EXPECT_EQ(b.app->benutzer().f5(), nullptr); // left without saving
}

TEST(Benutzerfenster, TheCsvExport)
{
    Benutzerumgebung b;
    dateien(b);
    ASSERT_TRUE(b.oeffnen());
    const QString ziel = b.u.dir() + "/liste.csv";
    // Cancelled: the error text (356), no file.
    b.taste("CSV-Print");
    EXPECT_EQ(b.u.dialogs.texts().last(), "T356");
    EXPECT_FALSE(QFile::exists(ziel));
    EXPECT_EQ(b.u.fileChooser.filters.last(), "T105(*.CSV)");

    b.m().setText(2, spalteVon(200), "X");
    b.u.fileChooser.nextSave = ziel;
    b.taste("CSV-Print");
    EXPECT_EQ(b.u.dialogs.texts().last(), "T355");
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    EXPECT_FALSE(inhalt.contains('\n'));
    const QList<QByteArray> zeilen = inhalt.split('\r');
    ASSERT_EQ(zeilen.size(), 253); // 252 lines, each ended by CR
    EXPECT_TRUE(zeilen.last().isEmpty());
    for (int i = 0; i < 252; ++i)
        ASSERT_EQ(zeilen[i].count(';'), 207) << i;
    EXPECT_TRUE(zeilen[0].startsWith(";;;;;;;Tor;Lager;Hof;AbCd;;"));
    EXPECT_TRUE(zeilen[1].startsWith("T54;T39;T40;T41;T42;T43;FS; 1; 2;"));
    EXPECT_TRUE(zeilen[1].endsWith("; 199; 200;"));
    EXPECT_TRUE(zeilen[2].startsWith("Anna;-;1;;;1 : 2 : 3 : 4;;X;;F;"));
    // Lock 200 is written, as the lock table's export writes it.
    EXPECT_TRUE(zeilen[2].endsWith(";;X;"));
    EXPECT_EQ(zeilen[5], ";-;" + QByteArray(205, ';'));
}

TEST(Benutzerfenster, AScrollFreezesTheNameColumnAndAPressReleasesIt)
{
    Benutzerumgebung b;
    dateien(b);
    ASSERT_TRUE(b.oeffnen());
    GridModel& m = b.m();
    GridView& g = b.grid();
    Benutzerzustand& z = b.app->benutzerzustand();
    m.setCurrent(5, spalteVon(3));

    g.setTopRow(40); // first user row in view 40: no name cell shaded up to row 30
    EXPECT_EQ(m.fixedCols(), 2);
    EXPECT_EQ(z.Benutzerfenster_Status, 2);
    EXPECT_EQ(m.currentRow(), 5);
    EXPECT_EQ(m.currentCol(), spalteVon(3));
    EXPECT_EQ(m.effectiveBackColor(40, Name), Weiss);
    EXPECT_EQ(m.effectiveBackColor(41, Name), QColor(224, 224, 224));
    EXPECT_EQ(m.fixedForeColor(), QColor(192, 0, 0));
    // A second scroll changes nothing.
    g.setTopRow(60);
    EXPECT_EQ(m.fixedCols(), 2);

    // A press on the frozen names makes column 2 current and releases them; the next click
    // shrinks the selection.
    g.setTopRow(2);
    mausAufZelle(g, 5, Name, QEvent::MouseButtonPress);
    EXPECT_EQ(m.fixedCols(), 1);
    mausAufZelle(g, 5, Name, QEvent::MouseButtonRelease);
    EXPECT_EQ(m.selEndCol(), m.currentCol());
    // Frozen again by the next scroll.
    g.setTopRow(20);
    EXPECT_EQ(m.fixedCols(), 2);

    // Opening the search switches the freezing off until the window is loaded again.
    g.setTopRow(2);
    mausAufZelle(g, 5, Name, QEvent::MouseButtonPress);
    mausAufZelle(g, 5, Name, QEvent::MouseButtonRelease);
    ASSERT_EQ(m.fixedCols(), 1);
    b.taste("Suchen");
    EXPECT_EQ(z.Mark_Name, 0);
    EXPECT_FALSE(b.f5().isEnabled());
    g.setTopRow(50);
    EXPECT_EQ(m.fixedCols(), 1);
}

TEST(Benutzerfenster, ThePointerCrossFollowsThePointer)
{
    Benutzerumgebung b;
    dateien(b);
    ASSERT_TRUE(b.oeffnen());
    GridModel& m = b.m();
    GridHighlight& kreuz = b.f5().kreuz();
    EXPECT_TRUE(kreuz.isRunning());
    EXPECT_FALSE(kreuz.ticking()); // open with the pointer still: no timer wakes the program
    const QColor grau(220, 220, 220);

    m.setCellBackColor(9, Name, QColor(255, 255, 0)); // a search hit's colour
    kreuz.pointerMoved(9, spalteVon(2));
    kreuz.samplerTick();
    kreuz.painterTick();
    EXPECT_EQ(m.currentRow(), 9);
    EXPECT_EQ(m.currentCol(), spalteVon(2));
    EXPECT_EQ(m.effectiveBackColor(9, spalteVon(50)), grau);
    EXPECT_EQ(m.effectiveBackColor(200, spalteVon(2)), grau);
    kreuz.pointerMoved(12, spalteVon(5));
    kreuz.samplerTick();
    kreuz.painterTick();
    EXPECT_EQ(m.effectiveBackColor(9, spalteVon(50)), m.backColor());
    EXPECT_EQ(m.effectiveBackColor(9, Name), m.backColor()); // the hit colour is gone where the cross passed
    // The header rows paint no cross.
    kreuz.pointerMoved(1, spalteVon(5));
    kreuz.samplerTick();
    kreuz.painterTick();
    EXPECT_EQ(m.currentRow(), 12);

    b.taste(QString::fromUtf8("Zurück"));
    EXPECT_FALSE(kreuz.isRunning());
}

TEST(Benutzerfenster, PressesOpenThePopupsOfTheirColumns)
{
    Benutzerumgebung b;
    dateien(b);
    ASSERT_TRUE(b.oeffnen());
    GridView& g = b.grid();
    Benutzerzustand& z = b.app->benutzerzustand();
    QMenu* ekey = b.f5().menue("F5_E_Key");
    QMenu* finger = b.f5().menue("F5_Fingerscan");
    QMenu* loeschen = b.f5().menue("M_FGK4");
    EXPECT_EQ(b.f5().findChild<QAction*>("key_synchron")->text(), "T143");
    EXPECT_EQ(b.f5().findChild<QAction*>("Save_Ekey")->text(), "E-Key/Switch");
    EXPECT_EQ(b.f5().findChild<QAction*>("FS_anerlen")->text(), "T275");

    mausAufZelle(g, 3, Schluessel, QEvent::MouseButtonPress);
    EXPECT_TRUE(ekey->isVisible());
    EXPECT_EQ(z.BenutzerZeile[0], 3);
    EXPECT_EQ(z.BenutzerZeile[1], Benutzerzustand::KeineZeile);
    ekey->hide();
    mausAufZelle(g, 2, Finger, QEvent::MouseButtonPress);
    EXPECT_TRUE(finger->isVisible());
    EXPECT_FALSE(g.isEnabled());
    EXPECT_EQ(z.BenutzerZeile[1], 2);
    finger->hide();
    EXPECT_TRUE(g.isEnabled());
    b.m().setCurrent(4, Code);
    mausAufZelle(g, 4, Code, QEvent::MouseButtonPress, Qt::RightButton);
    EXPECT_TRUE(loeschen->isVisible());
    EXPECT_EQ(z.BenutzerZeile[0], 4);
    loeschen->hide();
    // A press on the header rows does nothing.
    mausAufZelle(g, 1, Schluessel, QEvent::MouseButtonPress);
    EXPECT_FALSE(ekey->isVisible());
}

TEST(Benutzerfenster, TheSearchWindowFindsNamesCodesAndDesignations)
{
    Benutzerumgebung b;
    b.u.schreiben("DAT/BX10X52WUJ9.UZG", alleSlots(benutzer("Anna", "", "", "", "123456") + benutzer("  M\xfcller") +
                                             benutzer("Bert", "", "", "", "123456") + benutzer("M\xfcller")));
    ASSERT_TRUE(b.oeffnen());
    GridModel& m = b.m();
    auto suchen = [&](const QString& text, int option) {
        b.taste("Suchen");
        F16* f16 = b.app->benutzer().f16();
        EXPECT_TRUE(f16 && f16->isVisible());
        EXPECT_FALSE(b.f5().isEnabled());
        EXPECT_TRUE(f16->Text1()->text().isEmpty());
        f16->findChild<QRadioButton*>(QStringLiteral("Option1_%1").arg(option))->setChecked(true);
        f16->Text1()->setText(text);
        QTest::mouseClick(f16->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        EXPECT_FALSE(f16->isVisible());
        EXPECT_TRUE(b.f5().isEnabled());
    };
    // Case and the blanks around the search text do not matter; a name stored with leading blanks
    // is not found.
    suchen(QString::fromUtf8("  müller "), 0);
    EXPECT_FALSE(m.cellBackColor(3, Name).isValid());
    EXPECT_EQ(m.cellBackColor(5, Name), QColor(255, 255, 0));
    EXPECT_EQ(m.cellForeColor(5, Name), QColor(0, 0, 255));
    EXPECT_EQ(m.currentRow(), 5);
    EXPECT_TRUE(b.u.dialogs.shown.isEmpty());
    // Two rows with the same code: only the upper one; the earlier hit's colours are gone.
    suchen("123456", 1);
    EXPECT_EQ(m.cellBackColor(2, Code), QColor(255, 255, 0));
    EXPECT_FALSE(m.cellBackColor(4, Code).isValid());
    EXPECT_FALSE(m.cellBackColor(5, Name).isValid());
    // No hit: the window gets its pointer cross and freezing back; the unsaved edits stay.
    m.setText(6, Name, "unsaved");
    suchen("nobody", 2);
    EXPECT_EQ(m.text(6, Name), "unsaved");
    EXPECT_TRUE(b.u.dialogs.shown.isEmpty());
    EXPECT_EQ(b.app->benutzerzustand().Mark_Name, 1);
    // An empty text: text 59, the edits still there.
    suchen("", 0);
    EXPECT_EQ(b.u.dialogs.texts(), QStringList{"T59"});
    EXPECT_EQ(m.text(6, Name), "unsaved");
    // The close button gives the window back.
    b.taste("Suchen");
    QTest::mouseClick(b.app->benutzer().f16()->findChild<QPushButton*>("Command2"), Qt::LeftButton);
    EXPECT_TRUE(b.f5().isEnabled());
}
