// The guest card window F60 driven offscreen: what it shows from the hotel's files, the mark
// cycle and the changed flag, the permanent selection saved and read again, leaving, files that
// cannot be read, the search, the object card's group, the validity boxes, and the main
// window's key that opens it.
#include "app/F2.h"
#include "common/Dialogs.h"
#include "common/ZusatzTexte.h"
#include "support/Fenster.h"
#include "support/VolleDisk.h"
#include "support/Warten.h"

#include "Gastkartenumgebung.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>

namespace {

using G = Gastkartentabelle;
const QString Perm = QStringLiteral("DAT/PERMSELECT.RFS");
const QString Gruppe = QStringLiteral("DAT/ObJNR09DAT.OBN");

struct Fenster : Gastkartenumgebung {
    Fenster() { oeffnen(); }
    QComboBox* list1() { return kind<QComboBox>("List1"); }
    QLineEdit* text(int n) { return f60().findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n)); }
};

} // namespace

TEST(F60, TheWindowShowsTheHotelsLocksAndSettings)
{
    Fenster w;
    GridModel& m = w.m();
    EXPECT_EQ(m.rows(), 201);
    EXPECT_EQ(m.text(0, G::Nummer), "T37");
    EXPECT_EQ(m.text(0, G::Serie), "T51");
    EXPECT_NE(m.cellPicture(0, G::Marke), 0);
    for (int c = G::OffsetName; c <= G::Tuerstempel; ++c)
        EXPECT_EQ(m.colWidth(c), 0) << c;
    EXPECT_EQ(m.text(1, G::Name), "Haupteingang");
    EXPECT_EQ(m.text(8, G::Name), QString::fromUtf8("Frühstücksraum"));
    EXPECT_EQ(m.text(11, G::Name), "Zimmer 101");
    EXPECT_EQ(m.text(200, G::Nummer), "200");
    EXPECT_EQ(m.text(11, G::Serie), "1A .02 .00 .0B ");
    EXPECT_EQ(m.text(1, G::OffsetName), QString::fromUtf8("Frühstück").leftJustified(20));
    EXPECT_EQ(m.text(1, G::OffsetId), "OFST0x01");
    EXPECT_EQ(m.text(2, G::OffsetId), "");
    EXPECT_EQ(m.text(11, G::Tuermodus), "Modus AA");
    EXPECT_EQ(m.text(11, G::Tuerstempel), QString("9490").leftJustified(16));
    EXPECT_EQ(m.text(1, G::Tuerstempel), QString(16, ' '));
    EXPECT_EQ(m.text(1, G::Marke), "P");
    for (int k = 2; k <= 200; ++k)
        ASSERT_EQ(m.text(k, G::Marke), "") << k;

    EXPECT_EQ(w.text(1)->text(), "14:00");
    EXPECT_EQ(w.text(2)->text(), "11:00");
    EXPECT_EQ(w.kind<QLabel>("Label10")->text(), "05.03.2026");
    EXPECT_EQ(w.kind<QCalendarWidget>("MV2")->minimumDate(), QDate(2026, 3, 5));
    EXPECT_TRUE(w.f60().hotel());
    EXPECT_FALSE(w.list1()->isVisible());
    EXPECT_FALSE(w.schreibt());
    EXPECT_FALSE(w.f60().geaendert());
    EXPECT_TRUE(w.u.dialogs.shown.isEmpty());
    // The keys show pictures and the language's tooltips, no German key names.
    EXPECT_EQ(toolbarTasten(w.f60()), QStringList({"Neu: picture, '', T274", QString::fromUtf8("Öffnen: picture, '', T16"),
                                                   "Speichern: picture, '', T120", QString::fromUtf8("Zurück: picture, '', T119")}));
    // A door-mode record whose serial is no longer its lock's gives it no stamp.
    QByteArray modi = w.u.lesen("DAT/DOOR1MODEDT.DTA");
    modi.replace(10 * 30 + 2, 12, "1A 02 00 FF ");
    w.u.schreiben("DAT/DOOR1MODEDT.DTA", modi);
    w.taste(QString::fromUtf8("Zurück"));
    w.oeffnen();
    EXPECT_EQ(w.m().text(11, G::Tuerstempel), "");
    EXPECT_EQ(w.m().text(12, G::Tuermodus), "Modus AA");
}

TEST(F60, MarksStepThroughXPAndEmptyAndOnlyThePermanentOnesAreSaved)
{
    Fenster w;
    // Only a "P" is saved: setting one is a change, taking it off again undoes it.
    const char* schritte[] = {"X", "P", "", "X"};
    const bool geaendert[] = {false, true, false, false};
    for (int i = 0; i < 4; ++i) {
        w.marke(3);
        EXPECT_EQ(w.m().text(3, G::Marke), schritte[i]) << i;
        EXPECT_EQ(w.f60().geaendert(), geaendert[i]) << i;
    }
    // A click elsewhere than on the mark changes nothing.
    zelleKlicken(w.f60().grid(), 4, G::Name);
    EXPECT_EQ(w.m().text(4, G::Marke), "");

    // Taking the permanent entrance off is a change: leaving asks, and No drops it.
    w.taste("Speichern");
    const QByteArray gespeichert = w.u.lesen(Perm);
    EXPECT_EQ(gespeichert, zeilen({"05.03.2026", "1A .02 .00 .01", "ENDE"}));
    w.marke(1);
    EXPECT_TRUE(w.f60().geaendert());
    w.u.dialogs.answerNext(Dialogs::Answer::No);
    w.taste(QString::fromUtf8("Zurück"));
    ASSERT_EQ(w.u.dialogs.shown.size(), 1);
    EXPECT_EQ(w.u.dialogs.shown[0].title, "T39");
    EXPECT_EQ(w.u.dialogs.shown[0].text, "T60");
    EXPECT_EQ(w.u.lesen(Perm), gespeichert);

    // Yes saves; a second lock of the same serial is marked too when the file is read again.
    QByteArray liste = w.u.lesen("DAT/C64UX12H3D.EZG");
    liste.replace(16 * 45 + 28, 12, hotelSerie(3));
    w.u.schreiben("DAT/C64UX12H3D.EZG", liste);
    w.oeffnen();
    w.marke(3);
    w.marke(3);
    w.marke(40);
    w.marke(40);
    w.u.dialogs.answerNext(Dialogs::Answer::Yes);
    w.taste(QString::fromUtf8("Zurück"));
    EXPECT_EQ(w.u.lesen(Perm), zeilen({"05.03.2026", "1A .02 .00 .01", "1A .02 .00 .03", "1A .02 .00 .28", "ENDE"}));
    w.oeffnen();
    for (int k : {1, 3, 17, 40})
        EXPECT_EQ(w.m().text(k, G::Marke), "P") << k;
}

// A lock list or permanent selection that cannot be read is reported, and "Speichern" does not
// write over the permanent selection with the marks the window could not show.
TEST(F60, APermanentSelectionThatCannotBeShownIsNotOverwritten)
{
    const char* dateien[] = {"DAT/C64UX12H3D.EZG", "DAT/PERMSELECT.RFS"};
    for (const char* datei : dateien) {
        SCOPED_TRACE(datei);
        Gastkartenumgebung w;
        const QByteArray vorher = w.u.lesen(Perm);
        // A file that is there and fails at the first read.
        ASSERT_TRUE(w.u.unlesbar(QString::fromLatin1(datei)));
        w.oeffnen();
        ASSERT_EQ(w.u.dialogs.shown.size(), 1);
        EXPECT_TRUE(w.u.dialogs.shown[0].text.startsWith(QStringLiteral("T%1\r\n").arg(ZusatzTexte::DateiNichtGelesen)));
        w.marke(5);
        w.marke(5);
        w.taste("Speichern");
        EXPECT_EQ(w.u.dialogs.shown.size(), 2);
        // Not saved, so still a change; without the lock list the mark names no lock, and there
        // is nothing to save.
        EXPECT_EQ(w.f60().geaendert(), QString::fromLatin1(datei) == Perm);
        if (QString::fromLatin1(datei) != Perm) {
            EXPECT_EQ(w.u.lesen(Perm), vorher);
        }
    }
}

// A lock whose serial text holds a line break (a damaged lock list) keeps its "P" mark: its
// serial is saved as one line, with a blank for the break, and read back as that line.
TEST(F60, APermanentMarkOnASerialWithALineBreakIsKept)
{
    for (const char* bruch : {"\r", "\n"}) {
        SCOPED_TRACE(bruch[0] == '\r' ? "CR" : "LF");
        Gastkartenumgebung w;
        QByteArray liste = w.u.lesen("DAT/C64UX12H3D.EZG");
        liste.replace(4 * 45 + 28 + 2, 1, bruch); // lock 5: "1A" and the line break in its first group
        w.u.schreiben("DAT/C64UX12H3D.EZG", liste);
        w.oeffnen();
        ASSERT_EQ(w.m().text(5, G::Serie), QStringLiteral("1A%1.02 .00 .05 ").arg(QLatin1String(bruch)));
        for (int k : {5, 5, 9, 9}) // "X", then "P"
            w.marke(k);
        w.taste("Speichern");
        EXPECT_EQ(w.u.lesen(Perm), zeilen({"05.03.2026", "1A .02 .00 .01", "1A .02 .00 .05", "1A .02 .00 .09", "ENDE"}));
        w.taste(QString::fromUtf8("Zurück"));
        w.oeffnen();
        for (int k = 1; k <= 200; ++k)
            EXPECT_EQ(w.m().text(k, G::Marke), k == 1 || k == 5 || k == 9 ? "P" : "") << k;
    }
}

TEST(F60, TheSearchSelectsTheLastLockWhoseNameHoldsTheText)
{
    Fenster w;
    GridModel& m = w.m();
    struct Fall {
        const char* text;
        int zeile;
    };
    const Fall faelle[] = {
        {"  lift ", 7}, {"ZIMMER 1", 192}, {"frühstück", 8}, {"Treppenhaus h", 200}, {"", 200}, {"Keller", 200}};
    for (const Fall& f : faelle) {
        w.text(3)->setText(QString::fromUtf8(f.text));
        QTest::keyClick(w.text(3), Qt::Key_Return);
        EXPECT_EQ(m.currentRow(), f.zeile) << f.text;
        EXPECT_EQ(m.currentCol(), G::Marke) << f.text;
    }
    EXPECT_TRUE(w.f60().grid().hasFocus());
}

// On an object card the group frame is taller and the group list shows the newest group; a group
// above it is refused; a new group follows 254 with 1 and is saved at once.
TEST(F60, AnObjectCardsGroup)
{
    Gastkartenumgebung w;
    w.u.schreiben("DAT/ASWTIMZEVLCK.FSN", zeilen({"01.03.2026", "OBJEKT", "0", "0", "0", "0", "0", "0", "0", "0", "ENDE"}));
    w.oeffnen();
    QComboBox* list1 = w.kind<QComboBox>("List1");
    EXPECT_FALSE(w.f60().hotel());
    EXPECT_TRUE(list1->isVisible());
    EXPECT_EQ(list1->count(), 255);
    EXPECT_EQ(list1->itemText(254), "Grp - 254");
    EXPECT_EQ(list1->currentIndex(), 3);
    EXPECT_GT(w.kind<QGroupBox>("Frame1")->height(), 100);

    // A group not made yet.
    list1->setCurrentIndex(5);
    emit list1->activated(5);
    EXPECT_EQ(w.u.dialogs.texts(), QStringList{"T235"});
    EXPECT_EQ(w.u.dialogs.shown[0].title, "T39");
    EXPECT_EQ(list1->currentIndex(), 3);
    // A new group: asked, counted, chosen and saved.
    w.u.dialogs.answerNext(Dialogs::Answer::Yes);
    QTest::mouseClick(w.kind<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_EQ(w.u.dialogs.shown.last().text, "T234");
    EXPECT_EQ(list1->currentIndex(), 4);
    EXPECT_EQ(w.u.lesen(Gruppe), zeilen({"05.03.2026", " 4 ", " 5 "}));
    // An earlier group is taken as chosen, and the file keeps the newest.
    list1->setCurrentIndex(2);
    emit list1->activated(2);
    EXPECT_EQ(w.u.dialogs.shown.size(), 2);

    w.u.schreiben(Gruppe, zeilen({"01.03.2026", " 254 ", " 255 "}));
    w.taste(QString::fromUtf8("Zurück"));
    w.oeffnen();
    w.u.dialogs.answerNext(Dialogs::Answer::Yes);
    QTest::mouseClick(w.kind<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_EQ(w.f60().gruppenzaehler(), 1);
    EXPECT_EQ(w.u.lesen(Gruppe), zeilen({"05.03.2026", " 1 ", " 2 "}));
    w.u.dialogs.answerNext(Dialogs::Answer::No);
    QTest::mouseClick(w.kind<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_EQ(w.f60().gruppenzaehler(), 1);
}

// A group number that cannot be saved makes no new group: the window goes on with the number the
// file holds, so the next one made is not handed out twice.
TEST(F60, ANewGroupThatCannotBeSavedIsNotMade)
{
    Gastkartenumgebung w;
    w.u.schreiben("DAT/ASWTIMZEVLCK.FSN", zeilen({"01.03.2026", "OBJEKT", "0", "0", "0", "0", "0", "0", "0", "0", "ENDE"}));
    w.oeffnen();
    QComboBox* list1 = w.kind<QComboBox>("List1");
    list1->setCurrentIndex(2);
    emit list1->activated(2);
    const QByteArray vorher = w.u.lesen(Gruppe);
    {
        VolleDisk disk(10); // less room than the group number file needs
        ASSERT_TRUE(disk.ok);
        w.u.dialogs.answerNext(Dialogs::Answer::Yes);
        QTest::mouseClick(w.kind<QPushButton>("Command3"), Qt::LeftButton);
    }
    EXPECT_EQ(w.f60().gruppenzaehler(), 3);
    EXPECT_EQ(list1->currentIndex(), 2);
    EXPECT_EQ(w.u.lesen(Gruppe), vorher);
    ASSERT_EQ(w.u.dialogs.shown.size(), 2);
    const QStringList z = w.u.dialogs.shown[1].text.split("\r\n");
    ASSERT_EQ(z.size(), 4);
    EXPECT_EQ(z[0], QStringLiteral("T%1").arg(ZusatzTexte::DateiNichtGespeichert));
    EXPECT_EQ(z[1], w.u.k->paths.datFile("ObJNR09DAT.OBN"));
    EXPECT_EQ(z[3], QStringLiteral("T%1").arg(ZusatzTexte::GruppeNichtAngelegt));
    // Made once it can be saved: the number after the one in the file.
    w.u.dialogs.answerNext(Dialogs::Answer::Yes);
    QTest::mouseClick(w.kind<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_EQ(w.f60().gruppenzaehler(), 4);
    EXPECT_EQ(w.u.lesen(Gruppe), zeilen({"05.03.2026", " 4 ", " 5 "}));
}

// A group number file that cannot be read is named with the other files the window cannot read,
// gives group 1 and is not written over unless a new group is made (here that fails too).
TEST(F60, AGroupNumberFileThatCannotBeReadIsNamedAndKept)
{
    Gastkartenumgebung w;
    w.u.schreiben("DAT/ASWTIMZEVLCK.FSN", zeilen({"01.03.2026", "OBJEKT", "0", "0", "0", "0", "0", "0", "0", "0", "ENDE"}));
    ASSERT_TRUE(w.u.unlesbar(Gruppe));
    ASSERT_TRUE(w.u.unlesbar("DAT/DOOR1MODEDT.DTA"));
    w.oeffnen();
    ASSERT_EQ(w.u.dialogs.shown.size(), 1);
    EXPECT_EQ(w.u.dialogs.shown[0].text, QStringLiteral("T%1\r\n").arg(ZusatzTexte::DateiNichtGelesen) +
                                             w.u.k->paths.datFile("DOOR1MODEDT.DTA") + "\r\n" +
                                             w.u.k->paths.datFile("ObJNR09DAT.OBN"));
    EXPECT_EQ(w.f60().gruppenzaehler(), 1);
    EXPECT_EQ(w.kind<QComboBox>("List1")->currentIndex(), 1);
    w.marke(5);
    w.marke(5);
    w.taste("Speichern");
    w.taste(QString::fromUtf8("Zurück"));
    EXPECT_TRUE(QFileInfo(w.u.dir() + "/" + Gruppe).isSymLink());
    w.oeffnen();
    w.u.dialogs.answerNext(Dialogs::Answer::Yes);
    QTest::mouseClick(w.kind<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_TRUE(w.u.dialogs.shown.last().text.endsWith(QStringLiteral("T%1").arg(ZusatzTexte::GruppeNichtAngelegt)));
    EXPECT_EQ(w.f60().gruppenzaehler(), 1);
    EXPECT_TRUE(QFileInfo(w.u.dir() + "/" + Gruppe).isSymLink());
}

// The validity boxes are typed over as times; Enter in the start box goes on to the end box.
TEST(F60, TheValidityTimes)
{
    Fenster w;
    w.text(1)->setFocus();
    w.text(1)->setCursorPosition(0);
    QTest::keyClicks(w.text(1), "9");
    EXPECT_EQ(w.text(1)->text(), "23:00");
    w.text(1)->setCursorPosition(3);
    QTest::keyClicks(w.text(1), "8");
    EXPECT_EQ(w.text(1)->text(), "23:50");
    QTest::keyClick(w.text(1), Qt::Key_Return);
    EXPECT_TRUE(w.text(2)->hasFocus());
    QTest::keyClick(w.text(2), Qt::Key_Return);
    EXPECT_TRUE(w.text(2)->hasFocus());
}

TEST(F60, TheMainWindowsKeyOpensTheWindowAndBackGivesTheMainWindowAndThePollBack)
{
    Gastkartenumgebung p;
    p.u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(300, "D"));
    ASSERT_EQ(p.app->Main(), -1);
    F2& f2 = *p.app->hauptfenster();
    QStringList poll;
    QObject::connect(&f2, &F2::pollAnhalten, [&] { poll << "stop"; });
    QObject::connect(&f2, &F2::pollFortsetzen, [&] { poll << "start"; });
    QAction* taste = f2.findChild<QAction*>("GastCard");
    ASSERT_TRUE(taste->isEnabled());
    f2.move(40, 50);
    taste->trigger();
    ASSERT_TRUE(gezeigtesFenster("F60"));
    EXPECT_FALSE(f2.isVisible());
    EXPECT_EQ(poll, QStringList{"stop"});
    EXPECT_EQ(p.f60().findChild<QLabel*>("Label1")->text(), "D213");
    p.taste(QString::fromUtf8("Zurück"));
    EXPECT_TRUE(f2.isVisible());
    EXPECT_EQ(poll, (QStringList{"stop", "start"}));
    ASSERT_TRUE(warten([&] { return !gezeigtesFenster("F60"); }));
}
