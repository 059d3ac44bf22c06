// The holiday calendars F3 and F10 driven offscreen: dates picked in the calendar, the type
// column, clearing rows, saving, exporting and leaving.
#include "app/SprachDatei.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "support/Fakes.h"
#include "timeprog/Kalenderfenster.h"

#include "support/Gitterbedienung.h"
#include "Zeitprogrammtexte.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Art = Kalendertabelle::Art;
const QString Datei = QStringLiteral("DAT/KL10X49WTTI.CZG");

struct Fenster {
    // `texte`: the screen texts of a German installation, else those the test has loaded.
    explicit Fenster(TestUmgebung& u, Art art, bool texte = true) : u(u)
    {
        if (texte)
            zeitprogrammTexte(*u.k);
        oeffnen(art);
    }
    void oeffnen(Art art)
    {
        f = std::make_unique<Kalenderfenster>(*u.k, art);
        f->FormLaden();
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    }
    GridModel& grid() { return f->grid().gridModel(); }
    QCalendarWidget* kalender() { return f->findChild<QCalendarWidget*>(); }
    // A double-click on the cell, then a date picked in the calendar.
    void datum(int row, int col, const QDate& d)
    {
        zelleDoppelklicken(f->grid(), row, col);
        ASSERT_TRUE(kalender()->isVisible());
        f->MV_DateDblClick(d);
    }
    void taste(const QString& name) { f->findChild<QToolBar*>("Toolbar1")->findChild<QAction*>(name)->trigger(); }

    TestUmgebung& u;
    std::unique_ptr<Kalenderfenster> f;
};

} // namespace

TEST(Kalenderfenster, AHolidayFileOfAWrongLengthIsReadAndToldOnEveryOpening)
{
    // Two records and a cut one: both calendars read what is there and say so when they open.
    for (Art art : {Art::Einzel, Art::Perm}) {
        TestUmgebung u;
        const QByteArray kaputt = QByteArray("24.12.203026.12.20300") + QByteArray(21, ' ') + "01.0";
        u.schreiben(Datei, kaputt);
        Fenster w(u, art);
        EXPECT_EQ(u.dialogs.texts(), QStringList{"T79\r\n" + u.k->paths.datFile("KL10X49WTTI.CZG")});
        if (art == Art::Einzel) {
            EXPECT_EQ(w.grid().text(1, 1), "24.12.2030");
        }
        w.taste(QString::fromUtf8("Zurück"));
        EXPECT_EQ(u.lesen(Datei), kaputt);
    }
}

// F3 creates the missing holiday file when it opens; a creation that fails is told (text 283, the
// path and the reason). F10 does not create it and has nothing to tell.
TEST(Kalenderfenster, F3TellsWhenItCannotCreateTheHolidayFile)
{
    for (Art art : {Art::Einzel, Art::Perm}) {
        TestUmgebung u;
        QTemporaryDir anderswo;
        const QString ziel = anderswo.filePath("FEIERTAGE");
        ASSERT_TRUE(QDir(u.dir()).mkpath("DAT"));
        ASSERT_TRUE(QFile::link(ziel, u.dir() + "/" + Datei)); // a link that leads nowhere is not written through
        Fenster w(u, art);
        if (art == Art::Einzel) {
            ASSERT_EQ(u.dialogs.shown.size(), 1);
            EXPECT_TRUE(u.dialogs.shown[0].text.startsWith("T283\r\n" + u.k->paths.datFile("KL10X49WTTI.CZG") + "\r\n"))
                << u.dialogs.shown[0].text.toStdString();
            EXPECT_GT(u.dialogs.shown[0].text.size(), (u.k->paths.datFile("KL10X49WTTI.CZG") + "T283\r\n\r\n").size());
            EXPECT_EQ(u.dialogs.shown[0].icon, Dialogs::Icon::Warning);
        } else {
            EXPECT_TRUE(u.dialogs.shown.isEmpty());
        }
        EXPECT_FALSE(QFileInfo::exists(ziel));
        w.taste(QString::fromUtf8("Zurück"));
    }
    // Created: nothing to tell.
    TestUmgebung u;
    Fenster w(u, Art::Einzel);
    EXPECT_TRUE(u.dialogs.shown.isEmpty());
    EXPECT_EQ(u.lesen(Datei), "");
    EXPECT_TRUE(QFileInfo::exists(u.dir() + "/" + Datei));
}

TEST(Kalenderfenster, F3TakesDatesIntoTheCellThatOpenedTheCalendarAndChecksItsRow)
{
    TestUmgebung u;
    u.k->einstellungen.setSprache(QStringLiteral("Francais"));
    Fenster w(u, Art::Einzel);
    EXPECT_EQ(w.f->objectName(), "F3");
    EXPECT_FALSE(w.f->geaendert());
    EXPECT_FALSE(w.kalender()->isVisible());
    // The calendar names months and days in the screen language.
    EXPECT_EQ(w.kalender()->locale().language(), QLocale::French);

    w.datum(1, 1, QDate(2026, 5, 10));
    EXPECT_TRUE(w.f->geaendert());
    EXPECT_EQ(w.kalender()->minimumDate(), QDate(2026, 3, 5)); // no day before today
    EXPECT_EQ(w.grid().text(1, 1), "10.05.2026");
    EXPECT_EQ(w.grid().text(1, 3), "Einzelfeiertage");
    EXPECT_FALSE(w.kalender()->isVisible());

    // An end date earlier than another row's start is taken: only the row's own start counts.
    w.datum(2, 2, QDate(2026, 5, 3));
    EXPECT_EQ(w.grid().text(2, 2), "03.05.2026");
    EXPECT_TRUE(u.dialogs.shown.isEmpty());

    // An end before the row's start, or a start after its end, is refused with text 141.
    w.datum(1, 2, QDate(2026, 5, 9));
    EXPECT_EQ(u.dialogs.texts(), QStringList{"T141"});
    EXPECT_EQ(u.dialogs.shown.last().title, "ZEV 8173 SOFTWARE SYSTEM");
    EXPECT_TRUE(w.kalender()->isVisible());
    EXPECT_EQ(w.grid().text(1, 2), "");
    w.f->MV_DateDblClick(QDate(2026, 5, 10)); // the same day is a period of one day
    EXPECT_EQ(w.grid().text(1, 2), "10.05.2026");
    w.datum(2, 1, QDate(2026, 5, 4));
    EXPECT_EQ(u.dialogs.texts().size(), 2);
    w.f->MV_DateDblClick(QDate(2026, 5, 1));
    EXPECT_EQ(w.grid().text(2, 1), "01.05.2026");

    // A click elsewhere while the calendar is open does not move the date to that cell; Enter
    // in the calendar takes its current date.
    zelleDoppelklicken(w.f->grid(), 3, 1);
    zelleKlicken(w.f->grid(), 5, 2);
    w.kalender()->setSelectedDate(QDate(2026, 6, 1));
    QTest::keyClick(w.kalender()->focusProxy() ? w.kalender()->focusProxy() : w.kalender(), Qt::Key_Return);
    EXPECT_EQ(w.grid().text(3, 1), "01.06.2026");
    EXPECT_EQ(w.grid().text(5, 2), "");
    EXPECT_FALSE(w.kalender()->isVisible());
}

TEST(Kalenderfenster, F3TypeCellTogglesOrOpensTheTypeList)
{
    TestUmgebung u;
    u.schreiben(Datei, feiertag("24.12.2026", "26.12.2026", "0"));
    Fenster w(u, Art::Einzel);
    GridModel& g = w.grid();
    EXPECT_EQ(g.text(1, 3), "Einzelfeiertage");
    g.setCurrent(1, 3); // the type column is one twip wide: reached by the keyboard
    QTest::keyClick(&w.f->grid(), Qt::Key_Return);
    EXPECT_EQ(g.text(1, 3), "Perm. Feiertage");
    QTest::keyClick(&w.f->grid(), Qt::Key_Return);
    EXPECT_EQ(g.text(1, 3), "Einzelfeiertage");

    auto* liste = w.f->findChild<QListWidget*>("List1");
    g.setCurrent(2, 3);
    w.f->FGK_DblClick();
    ASSERT_TRUE(liste->isVisible());
    EXPECT_EQ(liste->currentItem()->text(), "Perm. Feiertage");
    QTest::keyClick(liste, Qt::Key_Down);
    QTest::keyClick(liste, Qt::Key_Return);
    EXPECT_FALSE(liste->isVisible());
    EXPECT_EQ(g.text(2, 3), "Einzelfeiertage");

    // Saved with Perm by the type; reopened the same.
    w.datum(2, 1, QDate(2026, 7, 1));
    w.datum(2, 2, QDate(2026, 7, 2));
    g.setCurrent(1, 3);
    w.f->FGK_DblClick();
    w.taste("Speichern");
    EXPECT_FALSE(w.f->geaendert());
    EXPECT_EQ(u.lesen(Datei), feiertag("01.07.2026", "02.07.2026", "0") + feiertag("24.12.2026", "26.12.2026", "1") +
                                  QByteArray(21, ' ').repeated(18));
}

TEST(Kalenderfenster, WithoutALanguageFileSavingKeepsEveryHolidayAndItsKind)
{
    TestUmgebung u;
    const QByteArray datei = feiertag("01.05.2027", "01.05.2027", "0") + feiertag("24.12.2026", "26.12.2026", "1") +
                             QByteArray(21, ' ').repeated(19);
    u.schreiben(Datei, datei);
    SprachDatei::laden(u.k->paths, "Deutsch", u.k->texte); // there is none
    Fenster w(u, Art::Einzel, false);
    w.taste("Speichern");
    EXPECT_EQ(u.lesen(Datei), datei);
}

TEST(Kalenderfenster, F10TakesDayAndMonthAndLeavesTheTypeToTheProgram)
{
    TestUmgebung u;
    Fenster w(u, Art::Perm);
    EXPECT_EQ(w.f->objectName(), "F10");
    EXPECT_EQ(w.grid().cols(), 4);
    EXPECT_FALSE(QFileInfo::exists(u.dir() + "/" + Datei)); // opening creates no file

    w.datum(1, 1, QDate(2026, 12, 24));
    EXPECT_EQ(w.grid().text(1, 1), "24.12. - -");
    EXPECT_EQ(w.grid().text(1, 3), "Perm. Feiertage");

    // Over the turn of the year; an end before the start is refused.
    w.datum(2, 1, QDate(2026, 12, 31));
    w.datum(2, 2, QDate(2026, 12, 30));
    EXPECT_EQ(u.dialogs.texts(), QStringList{"T141"});
    w.f->MV_DateDblClick(QDate(2027, 1, 1));
    EXPECT_EQ(w.grid().text(2, 2), "01.01. - -");
    // A start read without its year stands for its next day from today on.
    w.grid().setText(3, 1, "15.01. - -");
    w.datum(3, 2, QDate(2027, 1, 14));
    EXPECT_EQ(u.dialogs.texts().size(), 2);
    w.f->MV_DateDblClick(QDate(2027, 1, 20));
    EXPECT_EQ(w.grid().text(3, 2), "20.01. - -");

    // Double-click or Enter on the type column changes nothing.
    w.grid().setCurrent(1, 3);
    w.f->FGK_DblClick();
    QTest::keyClick(&w.f->grid(), Qt::Key_Return);
    EXPECT_EQ(w.grid().text(1, 3), "Perm. Feiertage");
    EXPECT_FALSE(w.kalender()->isVisible());
    EXPECT_EQ(w.f->findChild<QListWidget*>(), nullptr);

    // Row 1 (24.12.) has no end: the save names it and writes nothing.
    w.taste("Speichern");
    EXPECT_EQ(u.dialogs.texts().last(), "T336\r\nT37 1");
    EXPECT_FALSE(QFile::exists(u.dir() + "/" + Datei));
    // Completed, saved into the missing file: records 1-21 zero bytes.
    w.datum(1, 2, QDate(2026, 12, 26));
    w.taste("Speichern");
    EXPECT_EQ(u.lesen(Datei), QByteArray(21 * 21, '\0') + feiertag("15.01. - -", "20.01. - -", "1") +
                                  feiertag("24.12. - -", "26.12. - -", "1") +
                                  feiertag("31.12. - -", "01.01. - -", "1") + QByteArray(21, ' ').repeated(17));
}

TEST(Kalenderfenster, ClearingEmptiesTheSelectedRowsWhicheverWayTheyWereDragged)
{
    TestUmgebung u;
    QByteArray datei;
    for (int i = 1; i <= 5; ++i)
        datei += feiertag(QByteArray::number(10 + i) + ".06.2026", QByteArray::number(10 + i) + ".06.2026", "0");
    u.schreiben(Datei, datei);
    Fenster w(u, Art::Einzel);
    GridModel& g = w.grid();

    // A right press opens the popup; the press changes nothing, the clearing does.
    zelleKlicken(w.f->grid(), 4, 1);
    EXPECT_FALSE(w.f->geaendert());
    mausAufZelle(w.f->grid(), 4, 1, QEvent::MouseButtonPress, Qt::RightButton);
    auto* popup = w.f->findChild<QMenu*>("M_FGK3");
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->actions().first()->text(), "T127");
    popup->hide();

    g.setSelectionEnd(2, 2); // dragged upwards from row 4
    w.f->findChild<QAction*>("F3_Loeschen")->trigger();
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(g.text(r, c).isEmpty(), r >= 2 && r <= 4) << r << "," << c;
    EXPECT_EQ(g.text(3, 0), "3");
    EXPECT_TRUE(w.f->geaendert());
    EXPECT_EQ(u.lesen(Datei), datei); // the file changes only at a save
}

TEST(Kalenderfenster, LeavingAsksAfterAChangeAndStaysWhenTheSaveFails)
{
    TestUmgebung u;
    u.k->fenster.setzen(QPoint(40, 50));
    Fenster w(u, Art::Einzel);
    EXPECT_EQ(w.f->pos(), QPoint(40, 50));

    // Nothing touched: no question; the position is handed on.
    QSignalSpy zu(w.f.get(), &Zeitprogrammfenster::geschlossen);
    w.f->move(70, 80);
    w.taste("Zurück");
    EXPECT_EQ(zu.count(), 1);
    EXPECT_TRUE(u.dialogs.shown.isEmpty());
    EXPECT_FALSE(w.f->isVisible());
    EXPECT_EQ(u.k->fenster.punkt(), QPoint(70, 80));

    // A date picked, then No: nothing written.
    w.oeffnen(Art::Einzel);
    QSignalSpy zu2(w.f.get(), &Zeitprogrammfenster::geschlossen);
    w.datum(1, 1, QDate(2026, 4, 1));
    u.dialogs.answerNext(Dialogs::Answer::No);
    w.taste("Zurück");
    EXPECT_EQ(u.dialogs.texts(), QStringList{"T60"});
    EXPECT_EQ(u.dialogs.shown.last().title, "Einzelfeiertage");
    EXPECT_EQ(zu2.count(), 1);
    EXPECT_EQ(u.lesen(Datei), "");

    // Yes saves; a save that fails is reported and the window stays with its changes.
    QFile::remove(u.dir() + "/" + Datei);
    QDir(u.dir()).mkpath(Datei);
    w.oeffnen(Art::Einzel);
    QSignalSpy zu3(w.f.get(), &Zeitprogrammfenster::geschlossen);
    w.datum(1, 1, QDate(2026, 4, 1));
    w.datum(1, 2, QDate(2026, 4, 2));
    u.dialogs.shown.clear();
    w.taste("Speichern");
    ASSERT_EQ(u.dialogs.shown.size(), 1);
    EXPECT_TRUE(u.dialogs.shown[0].text.startsWith("T283\r\n" + u.dir() + "/" + Datei));
    EXPECT_TRUE(w.f->geaendert());
    w.taste("Zurück"); // Yes
    EXPECT_EQ(u.dialogs.texts().mid(1, 1), QStringList{"T60"});
    EXPECT_TRUE(u.dialogs.texts().last().startsWith("T283"));
    EXPECT_EQ(zu3.count(), 0);
    EXPECT_TRUE(w.f->isVisible());

    QDir(u.dir()).rmdir(Datei);
    w.taste("Zurück"); // Yes again, now it can be written
    EXPECT_EQ(zu3.count(), 1);
    EXPECT_EQ(u.lesen(Datei), feiertag("01.04.2026", "02.04.2026", "0") + QByteArray(21, ' ').repeated(19));
}

// A kind the program does not know leaves the type cell empty; its row is stored once it has one.
const QByteArray OhneTyp = feiertag("24.12.2026", "26.12.2026", "x");
const QByteArray Juli = feiertag("01.07.2026", "02.07.2026", "1");

// One day on in the open calendar, by the keyboard (it opens on today, 05.03.2026).
void tagWeiter(QCalendarWidget* kalender)
{
    QTest::keyClick(kalender->findChild<QTableView*>(), Qt::Key_Right);
}

TEST(Kalenderfenster, WhatAnOpenListOrCalendarHoldsIsSavedWhicheverWayTheWindowIsLeft)
{
    struct Fall {
        const char* was;
        std::function<void(Fenster&)> waehlen; // left open, not confirmed
        QByteArray erwartet;
    };
    const Fall faelle[] = {
        {"type chosen",
         [](Fenster& w) {
             w.grid().setCurrent(1, 3);
             w.f->FGK_DblClick();
             QTest::keyClick(w.f->findChild<QListWidget*>("List1"), Qt::Key_Down);
         },
         feiertag("24.12.2026", "26.12.2026", "0")},
        {"date picked",
         [](Fenster& w) {
             zelleDoppelklicken(w.f->grid(), 1, 1);
             tagWeiter(w.kalender());
         },
         feiertag("06.03.2026", "26.12.2026", "0")},
    };
    for (const QString& weg : Speicherwege)
        for (const Fall& fall : faelle) {
            SCOPED_TRACE((weg + " / " + fall.was).toStdString());
            TestUmgebung u;
            u.schreiben(Datei, OhneTyp + Juli);
            Fenster w(u, Art::Einzel);
            fall.waehlen(w);
            QSignalSpy zu(w.f.get(), &Zeitprogrammfenster::geschlossen);
            speichernUeber(*w.f, weg);
            EXPECT_TRUE(u.lesen(Datei).contains(fall.erwartet));
            EXPECT_TRUE(u.lesen(Datei).contains(Juli));
            EXPECT_FALSE(w.f->geaendert());
            // Leaving with nothing but the open choice asks before it saves.
            EXPECT_EQ(u.dialogs.texts(), weg == "Speichern" ? QStringList{} : QStringList{"T60"});
            EXPECT_EQ(zu.count(), weg == "Speichern" ? 0 : 1);
        }
}

TEST(Kalenderfenster, AnOpenCalendarOrTypeListTakesOnlyWhatTheOperatorChose)
{
    TestUmgebung u;
    u.schreiben(Datei, OhneTyp + Juli);
    Fenster w(u, Art::Einzel);
    QSignalSpy zu(w.f.get(), &Zeitprogrammfenster::geschlossen);

    // An end date picked before the row's start: text 141, the calendar stays, nothing is
    // saved and the window is not left.
    zelleDoppelklicken(w.f->grid(), 2, 2);
    tagWeiter(w.kalender());
    for (const QString& weg : Speicherwege) {
        SCOPED_TRACE(weg.toStdString());
        u.dialogs.shown.clear();
        speichernUeber(*w.f, weg);
        EXPECT_EQ(u.dialogs.texts(), QStringList{"T141"});
        EXPECT_TRUE(w.kalender()->isVisible());
        EXPECT_TRUE(w.f->isVisible());
        EXPECT_EQ(zu.count(), 0);
        EXPECT_EQ(u.lesen(Datei).left(2 * 21), OhneTyp + Juli);
    }

    // Merely opened, the type list and the calendar write nothing: they open on a preset (the
    // first kind; today, which would pass as the July start).
    w.oeffnen(Art::Einzel);
    u.dialogs.shown.clear();
    const QByteArray ohneDezember = Juli + QByteArray(21, ' ').repeated(19);
    w.grid().setCurrent(1, 3);
    w.f->FGK_DblClick();
    w.taste("Speichern");
    EXPECT_FALSE(w.f->findChild<QListWidget*>("List1")->isVisible());
    EXPECT_EQ(u.lesen(Datei), ohneDezember);
    zelleDoppelklicken(w.f->grid(), 1, 1); // July's row, sorted first
    w.taste("Speichern");
    EXPECT_FALSE(w.kalender()->isVisible());
    EXPECT_EQ(u.lesen(Datei), ohneDezember);
    EXPECT_TRUE(u.dialogs.shown.isEmpty());
}

// A row left half entered (its start chosen, the end's calendar still open) would be stored as a
// free record: whichever way the window is saved, the save names the row and writes nothing, and
// the row stays in the window until it is completed.
TEST(Kalenderfenster, ARowHalfEnteredIsNamedAndNotSavedAsFree)
{
    for (const QString& weg : Speicherwege) {
        SCOPED_TRACE(weg.toStdString());
        TestUmgebung u;
        u.schreiben(Datei, Juli);
        Fenster w(u, Art::Einzel);
        QSignalSpy zu(w.f.get(), &Zeitprogrammfenster::geschlossen);
        w.datum(2, 1, QDate(2026, 8, 3));
        zelleDoppelklicken(w.f->grid(), 2, 2);
        ASSERT_TRUE(w.kalender()->isVisible());
        speichernUeber(*w.f, weg);
        const QStringList erwartet{"T336\r\nT37 2"};
        EXPECT_EQ(u.dialogs.texts(), weg == "Speichern" ? erwartet : QStringList{"T60"} + erwartet);
        EXPECT_EQ(u.dialogs.shown.last().title, "ZEV 8173 SOFTWARE SYSTEM");
        EXPECT_EQ(u.lesen(Datei), Juli);
        EXPECT_EQ(zu.count(), 0);
        EXPECT_TRUE(w.f->isVisible());
        EXPECT_TRUE(w.f->geaendert());
        EXPECT_EQ(w.grid().text(2, 1), "03.08.2026");
        EXPECT_EQ(w.grid().currentRow(), 2);
        EXPECT_EQ(w.grid().currentCol(), 2);

        // Completed, the row is saved.
        w.datum(2, 2, QDate(2026, 8, 4));
        w.taste("Speichern");
        EXPECT_EQ(u.lesen(Datei), Juli + feiertag("03.08.2026", "04.08.2026", "0") + QByteArray(21, ' ').repeated(18));
    }

    // The permanent holidays the same: an end without a start.
    TestUmgebung u;
    Fenster w(u, Art::Perm);
    w.datum(3, 2, QDate(2026, 12, 26));
    w.taste("Speichern");
    EXPECT_EQ(u.dialogs.texts(), QStringList{"T336\r\nT37 3"});
    EXPECT_EQ(u.dialogs.shown.last().icon, Dialogs::Icon::Information);
    EXPECT_EQ(w.grid().currentCol(), 1);
}

TEST(Kalenderfenster, CsvPrintExportsTheGridAsShown)
{
    TestUmgebung u;
    Fenster w(u, Art::Perm);
    w.datum(1, 1, QDate(2026, 12, 24));
    u.fileChooser.nextSave = u.dir() + "/f.csv";
    w.taste("CSV-Print");
    EXPECT_EQ(u.lesen("f.csv"), "T6;T7;\r24.12. - -;;\r" + QByteArray(";;\r").repeated(19));
    u.fileChooser.nextSave.clear();
    w.taste("CSV-Print");
    EXPECT_EQ(u.dialogs.texts(), (QStringList{"T355", "T356"}));
}

// "Zurück" asks exactly when a save would store something else than the holiday file holds: what
// only opened an editor, or was undone by hand, asks nothing; a real change asks.
TEST(Kalenderfenster, LeavingAsksOnlyWhenASaveWouldStoreSomethingElse)
{
    const QByteArray datei = Juli + feiertag("24.12.2026", "26.12.2026", "0");
    struct Fall {
        const char* was;
        std::function<void(Fenster&)> tun;
        bool frage;
    };
    const Fall faelle[] = {
        {"a click", [](Fenster& w) { zelleKlicken(w.f->grid(), 2, 1); }, false},
        {"a right press, its popup closed",
         [](Fenster& w) {
             mausAufZelle(w.f->grid(), 1, 2, QEvent::MouseButtonPress, Qt::RightButton);
             w.f->findChild<QMenu*>("M_FGK3")->hide();
         },
         false},
        {"Enter on a date, the calendar left unchosen",
         [](Fenster& w) {
             w.grid().setCurrent(1, 1);
             QTest::keyClick(&w.f->grid(), Qt::Key_Return);
         },
         false},
        {"a date picked as it was", [](Fenster& w) { w.datum(2, 2, QDate(2026, 12, 26)); }, false},
        {"the only incomplete row cleared",
         [](Fenster& w) {
             w.datum(4, 1, QDate(2026, 8, 3));
             w.grid().setCurrent(4, 1);
             w.f->Loeschen_Click();
         },
         false},
        {"a kind toggled there and back",
         [](Fenster& w) {
             w.grid().setCurrent(1, 3);
             QTest::keyClick(&w.f->grid(), Qt::Key_Return);
             QTest::keyClick(&w.f->grid(), Qt::Key_Return);
         },
         false},
        {"a row cleared and entered again",
         [](Fenster& w) {
             w.grid().setCurrent(2, 1);
             w.f->Loeschen_Click();
             w.datum(2, 1, QDate(2026, 12, 24));
             w.datum(2, 2, QDate(2026, 12, 26));
         },
         false},
        {"a kind toggled",
         [](Fenster& w) {
             w.grid().setCurrent(1, 3);
             QTest::keyClick(&w.f->grid(), Qt::Key_Return);
         },
         true},
        {"a row left incomplete", [](Fenster& w) { w.datum(4, 1, QDate(2026, 8, 3)); }, true},
        {"a row cleared",
         [](Fenster& w) {
             w.grid().setCurrent(2, 1);
             w.f->Loeschen_Click();
         },
         true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        TestUmgebung u;
        u.schreiben(Datei, datei);
        Fenster w(u, Art::Einzel);
        fall.tun(w);
        u.dialogs.shown.clear();
        QSignalSpy zu(w.f.get(), &Zeitprogrammfenster::geschlossen);
        u.dialogs.answerNext(Dialogs::Answer::No);
        w.taste(QString::fromUtf8("Zurück"));
        EXPECT_EQ(u.dialogs.texts(), fall.frage ? QStringList{"T60"} : QStringList{});
        EXPECT_EQ(zu.count(), 1);
        EXPECT_EQ(u.lesen(Datei), datei);
    }
}

// After a save the question goes; a failed save keeps it, and a change undone after a save asks
// nothing again.
TEST(Kalenderfenster, ASaveEndsTheQuestionAndAFailedOneKeepsIt)
{
    TestUmgebung u;
    u.schreiben(Datei, Juli);
    Fenster w(u, Art::Perm);
    w.datum(1, 1, QDate(2026, 12, 24));
    w.datum(1, 2, QDate(2026, 12, 26));
    EXPECT_TRUE(w.f->geaendert());
    const QString pfad = u.dir() + "/" + Datei;
    const QByteArray vorher = u.lesen(Datei);
    QFile::remove(pfad);
    QDir(u.dir()).mkpath(Datei); // a folder where the file should be: the save fails
    w.taste("Speichern");
    EXPECT_TRUE(w.f->geaendert());
    QDir(u.dir()).rmdir(Datei);
    u.schreiben(Datei, vorher);
    w.taste("Speichern");
    EXPECT_FALSE(w.f->geaendert());
    w.grid().setCurrent(1, 1);
    w.f->Loeschen_Click();
    EXPECT_TRUE(w.f->geaendert());
    w.datum(1, 1, QDate(2026, 12, 24));
    w.datum(1, 2, QDate(2026, 12, 26));
    EXPECT_FALSE(w.f->geaendert());
}
