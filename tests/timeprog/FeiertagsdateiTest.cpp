// The holiday file as the two calendar grids read and write it, byte for byte, and their exports.
#include "common/GridModel.h"
#include "support/Fakes.h"
#include "timeprog/Kalendertabelle.h"

#include "Zeitprogrammtexte.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using Art = Kalendertabelle::Art;
// The holiday file's path as the tests write and read it, relative to the test environment's
// folder.
const QString Datei = QStringLiteral("DAT/KL10X49WTTI.CZG");

// Builds the grid before the table and calls einrichten at once, so each test starts from a grid
// the table has set up for its kind.
struct Kalender {
    explicit Kalender(TestUmgebung& u, Art art) : tabelle(grid, art, u.k->texte) { tabelle.einrichten(); }
    // Fills columns 1 to 3 (start, end, type) of one row; column 0 holds the row number, as the
    // first test checks.
    void zeile(int r, const QString& von, const QString& bis, const QString& typ)
    {
        grid.setText(r, 1, von);
        grid.setText(r, 2, bis);
        grid.setText(r, 3, typ);
    }
    // Reads rows 1 to 20 of one column, the rows one range of the file holds.
    QStringList spalte(int c) const
    {
        QStringList l;
        for (int r = 1; r <= 20; ++r)
            l << grid.text(r, c);
        return l;
    }
    // Declared before tabelle, so it is constructed first; tabelle's constructor takes it by
    // reference.
    GridModel grid;
    Kalendertabelle tabelle;
};

// A free record is 21 spaces, so frei(18) is 378 bytes; null gives records of zero bytes, as
// record 21 between the two ranges.
QByteArray frei(int n = 1) { return QByteArray(21, ' ').repeated(n); }
QByteArray null(int n = 1) { return QByteArray(21 * n, '\0'); }
// A whole permanent range of 20 records, 420 bytes, which a single save must leave as it is.
QByteArray permBereich()
{
    return feiertag("24.12. - -", "26.12. - -", "1") + feiertag("01.05. - -", "01.05. - -", "0") + frei(18);
}

} // namespace

TEST(Feiertagsdatei, SingleSaveSortsByTheStartTextAndWritesCompleteRowsOnly)
{
    TestUmgebung u;
    zeitprogrammTexte(*u.k);
    // 20 single records, the zero record and the permanent range make the full 861 bytes.
    u.schreiben(Datei, feiertag("01.01.2001", "02.01.2001", "0").repeated(20) + null() + permBereich());
    Kalender k(u, Art::Einzel);
    k.zeile(1, "15.01.2011", "16.01.2011", "Einzelfeiertage");
    k.zeile(3, "02.03.2012", "04.03.2012", "Perm. Feiertage");
    k.zeile(4, "20.12.2011", "", "Einzelfeiertage"); // no end: stored as a free record
    k.zeile(6, "20.12.2011", "24.12.2011", "");       // no type: likewise
    k.zeile(7, "", "24.12.2011", "Einzelfeiertage");  // no start: sorted last, stored free

    ASSERT_TRUE(k.tabelle.speichern(u.k->paths));

    // Day first: 02.03.2012 before 15.01.2011 before 20.12.2011; equal starts keep their order.
    EXPECT_EQ(k.spalte(1).mid(0, 5), (QStringList{"02.03.2012", "15.01.2011", "20.12.2011", "20.12.2011", ""}));
    EXPECT_EQ(k.spalte(2).mid(0, 5), (QStringList{"04.03.2012", "16.01.2011", "", "24.12.2011", ""}));
    EXPECT_EQ(k.grid.text(7, 2), "24.12.2011"); // the row without start: among the empty rows, in its order
    for (int r = 1; r <= 20; ++r)
        EXPECT_EQ(k.grid.text(r, 0), QString::number(r));

    // Only rows 1 and 3 hold a start, an end and a type, so two records are written ("1" for the
    // permanent type, "0" for the single one); the three incomplete rows become free records.
    const QByteArray erwartet = feiertag("02.03.2012", "04.03.2012", "1") + feiertag("15.01.2011", "16.01.2011", "0") +
                                frei(18) + null() + permBereich();
    EXPECT_EQ(u.lesen(Datei), erwartet);
}

TEST(Feiertagsdatei, PermanentSaveWritesRecords22To41AndKeepsTheSingleRange)
{
    const QByteArray einzel = feiertag("24.12.2011", "26.12.2011", "0") + frei(19);
    const QByteArray gespeichert = feiertag("02.11. - -", "03.11. - -", "1") + feiertag("15.01. - -", "15.01. - -", "1") + frei(18);
    struct Fall {
        const char* name;
        QByteArray vorher;
        QByteArray nachher;
    };
    // Each case must end at 861 bytes: for instance, a cut file of 400 bytes is 19 records and one
    // byte, so 41 zero bytes pad it to 441 before the permanent range.
    const Fall faelle[] = {
        {"missing file", {}, null(21) + gespeichert},
        {"empty file", QByteArray(""), null(21) + gespeichert},
        {"single range only (420 bytes)", einzel, einzel + null() + gespeichert},
        {"both ranges (861 bytes)", einzel + null() + permBereich(), einzel + null() + gespeichert},
        {"a cut last record", einzel.left(400), einzel.left(400) + QByteArray(41, '\0') + gespeichert},
    };
    for (const Fall& f : faelle) {
        TestUmgebung u;
        zeitprogrammTexte(*u.k);
        // A default QByteArray is null and stands for a missing file; QByteArray("") is empty but
        // not null and writes an empty file.
        if (!f.vorher.isNull())
            u.schreiben(Datei, f.vorher);
        Kalender k(u, Art::Perm);
        // Rows 2 and 5 are given out of order; the save sorts 02.11. before 15.01. and moves both
        // to the first records.
        k.zeile(2, "15.01. - -", "15.01. - -", "Perm. Feiertage");
        k.zeile(5, "02.11. - -", "03.11. - -", "Perm. Feiertage");
        ASSERT_TRUE(k.tabelle.speichern(u.k->paths)) << f.name;
        EXPECT_EQ(u.lesen(Datei), f.nachher) << f.name;
        EXPECT_EQ(u.lesen(Datei).size(), 861) << f.name;
    }
}

TEST(Feiertagsdatei, EachWindowLoadsItsRange)
{
    TestUmgebung u;
    zeitprogrammTexte(*u.k);
    const QByteArray einzel = feiertag("24.12.2011", "26.12.2011", "1") + feiertag("01.01.2012", "01.01.2012", "0") +
                              feiertag("05.05.2012", "06.05.2012", " ") + null() + frei(16);
    const QByteArray perm = feiertag("24.12. - -", "26.12. - -", "0") + frei() + feiertag("01.05. - -", "01.05. - -", " ");
    // The file is 24 records long, so the permanent window finds only records 22 to 24.
    u.schreiben(Datei, einzel + null() + perm); // records 25-41 past the end

    Kalender f3(u, Art::Einzel);
    f3.tabelle.laden(u.k->paths);
    EXPECT_EQ(f3.spalte(1).mid(0, 5), (QStringList{"24.12.2011", "01.01.2012", "05.05.2012", "", ""}));
    EXPECT_EQ(f3.spalte(2).mid(0, 3), (QStringList{"26.12.2011", "01.01.2012", "06.05.2012"}));
    // The type by Perm; any other character leaves it empty. A record of zero bytes shows empty.
    EXPECT_EQ(f3.spalte(3).mid(0, 5), (QStringList{"Perm. Feiertage", "Einzelfeiertage", "", "", ""}));

    Kalender f10(u, Art::Perm);
    f10.tabelle.laden(u.k->paths);
    EXPECT_EQ(f10.spalte(1).mid(0, 4), (QStringList{"24.12. - -", "", "01.05. - -", ""}));
    // The permanent type whatever Perm holds; the next save writes "1".
    EXPECT_EQ(f10.spalte(3).mid(0, 4), (QStringList{"Perm. Feiertage", "", "Perm. Feiertage", ""}));
    ASSERT_TRUE(f10.tabelle.speichern(u.k->paths));
    // The save sorts 01.05. before 24.12., writes "1" for both and pads the range with 18 free
    // records, leaving the single range unchanged.
    EXPECT_EQ(u.lesen(Datei), einzel + null() + feiertag("01.05. - -", "01.05. - -", "1") +
                                  feiertag("24.12. - -", "26.12. - -", "1") + frei(18));
}

TEST(Feiertagsdatei, AMissingFileIsCreatedEmptyOnlyByTheSingleWindow)
{
    TestUmgebung u;
    zeitprogrammTexte(*u.k);
    // Loading the permanent window must not create the file; the single window's loading then
    // creates it with no bytes.
    Kalender f10(u, Art::Perm);
    f10.tabelle.laden(u.k->paths);
    EXPECT_FALSE(QFileInfo::exists(u.dir() + "/" + Datei));
    EXPECT_EQ(f10.spalte(1), QStringList(20, QString()));

    Kalender f3(u, Art::Einzel);
    f3.tabelle.laden(u.k->paths);
    ASSERT_TRUE(QFileInfo::exists(u.dir() + "/" + Datei));
    EXPECT_EQ(u.lesen(Datei).size(), 0);
    EXPECT_EQ(f3.spalte(1), QStringList(20, QString()));
}

TEST(Feiertagsdatei, AFileThatCannotBeReadIsNotReplaced)
{
    TestUmgebung u;
    zeitprogrammTexte(*u.k);
    // The save cannot replace a folder: it returns false with a reason and the folder stays.
    QDir(u.dir()).mkpath(Datei); // a folder where the file should be
    Kalender k(u, Art::Perm);
    k.zeile(1, "24.12. - -", "26.12. - -", "Perm. Feiertage");
    QString fehler;
    EXPECT_FALSE(k.tabelle.speichern(u.k->paths, &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(QFileInfo(u.dir() + "/" + Datei).isDir());
}

TEST(Feiertagsdatei, CsvLinesOfBothCalendars)
{
    TestUmgebung u;
    zeitprogrammTexte(*u.k);
    Kalender k(u, Art::Einzel);
    // A heading line and one line per grid row, each ended by a lone carriage return; only start
    // and end are exported.
    const QByteArray leer = "T6;T7;\r" + QByteArray(";;\r").repeated(20);
    EXPECT_EQ(k.tabelle.csv(), leer);

    k.zeile(2, "24.12.2011", "26.12.2011", "Einzelfeiertage");
    const QByteArray zwei = "T6;T7;\r;;\r24.12.2011;26.12.2011;\r" + QByteArray(";;\r").repeated(18);
    EXPECT_EQ(k.tabelle.csv(), zwei);

    Kalender perm(u, Art::Perm);
    perm.zeile(1, "24.12. - -", "26.12. - -", "Perm. Feiertage");
    EXPECT_EQ(perm.tabelle.csv(), "T6;T7;\r24.12. - -;26.12. - -;\r" + QByteArray(";;\r").repeated(19));
}
