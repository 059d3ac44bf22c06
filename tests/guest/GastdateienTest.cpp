// The guest timer's three files byte for byte, through the file layer alone: the offset file
// with its defaults, the guest time window and the time-slot selection.
#include "guest/Gastoffsetdatei.h"
#include "guest/Gasttimerauswahl.h"
#include "guest/Gastzeitdatei.h"
#include "guest/Gasttimertabelle.h"
#include "common/GridModel.h"
#include "common/Speichergrund.h"
#include "support/Fakes.h"

#include "Gasttestdaten.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// All three paths are relative to the test directory, and the letter case matters only where a
// test says so.
const QString Offsets = QStringLiteral("DAT/T4OFFSETGST.FST");
const QString Zeiten = QStringLiteral("DAT/OFSTSETUPDT.FST");
const QString Auswahl = QStringLiteral("DAT/ASWTIMZEVLCK.FSN");
// The saving date, which the files store as "05.03.2026".
const QDate Heute(2026, 3, 5);

} // namespace

TEST(Gastdateien, AMissingOffsetFileIsWrittenWithItsDefaultsAndOnlyThen)
{
    TestUmgebung u;
    ASSERT_TRUE(Gastoffsetdatei::anlegen(u.k->paths));
    // Each record is 38 bytes: a name padded to 20, a time of 5, a reference time of 5 and an id
    // of 8. The four records make 152 bytes.
    const QByteArray vorgabe = "OFF                 00:0000:00OFST0x01"
                               "OFF                 00:0000:00OFST0x02"
                               "OFF                 00:0000:00OFST0x03"
                               "OFF                 00:0000:00OFST0x04";
    EXPECT_EQ(u.lesen(Offsets), vorgabe);

    // An existing file stays as it is, whatever it holds; a file named in other letter case is
    // the same file.
    const QByteArray eigene = gastOffset("Abend", "01:30", "15:00", "OFST0x01") + "Rest";
    u.schreiben(Offsets, eigene);
    ASSERT_TRUE(Gastoffsetdatei::anlegen(u.k->paths));
    EXPECT_EQ(u.lesen(Offsets), eigene);
    // The upper-case file is removed so that only the lower-case one exists; the check below shows
    // that anlegen found it instead of creating a second file.
    QDir(u.dir()).remove(Offsets);
    u.schreiben("DAT/t4offsetgst.fst", eigene);
    ASSERT_TRUE(Gastoffsetdatei::anlegen(u.k->paths));
    EXPECT_EQ(u.lesen("DAT/t4offsetgst.fst"), eigene);
    EXPECT_FALSE(QFile::exists(u.dir() + "/" + Offsets));
}

TEST(Gastdateien, OffsetsAreReadAsStoredAndARecordTheFileDoesNotHoldIsItsDefault)
{
    TestUmgebung u;
    // Record 2 never written (zero bytes), records 3 and 4 past the end of the file.
    u.schreiben(Offsets, gastOffset("Fr\xFChst\xFC" "ck", "02:00", "09:30", "OFST0x01") + QByteArray(38, '\0'));
    const auto o = GastOffset::laden(u.k->paths);
    ASSERT_TRUE(o);
    // The name bytes are taken as Latin-1 and kept with their padding, so the comparison pads to
    // 20 characters as well.
    EXPECT_EQ((*o)[0].Name, QString::fromUtf8("Frühstück").leftJustified(20));
    EXPECT_EQ((*o)[0].Zeit, "02:00");
    EXPECT_EQ((*o)[0].Bezug, "09:30");
    EXPECT_EQ((*o)[0].Id, "OFST0x01");
    // The zeroed record 2 comes back with the same defaults as the missing records, and its id
    // follows its position: k = 2 gives "OFST0x02".
    for (int k = 2; k <= 4; ++k) {
        EXPECT_EQ((*o)[size_t(k - 1)].Name, "OFF") << k;
        EXPECT_EQ((*o)[size_t(k - 1)].Bezug, "00:00") << k;
        EXPECT_EQ((*o)[size_t(k - 1)].Id, QStringLiteral("OFST0x0%1").arg(k)) << k;
    }

    // A file that exists but cannot be read gives nothing, and is not written over.
    TestUmgebung v;
    // mkpath puts a directory at the file's path, so the name exists but cannot be read as a file.
    ASSERT_TRUE(QDir(v.dir()).mkpath(Offsets));
    EXPECT_FALSE(GastOffset::laden(v.k->paths));
    QString fehler;
    EXPECT_FALSE(Gastoffsetdatei::speichern(v.k->paths, Gastoffsetdatei::vorgaben(), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

TEST(Gastdateien, SavingOffsetsPadsAndCutsEveryFieldAndKeepsTheRestOfTheFile)
{
    TestUmgebung u;
    // The trailing "danach" lies past the four records, and saving must leave it in place.
    u.schreiben(Offsets, vorgabeOffsets() + "danach");
    Gastoffsetdatei::Offsets o = Gastoffsetdatei::vorgaben();
    o[0].Name = QStringLiteral("Fünfundzwanzig Zeichen!!!"); // 25 characters
    o[0].Bezug = QStringLiteral("15:00");
    o[3] = {QString(), QStringLiteral("1:5"), QStringLiteral("00:00"), QStringLiteral("OFST0x04")};
    ASSERT_TRUE(Gastoffsetdatei::speichern(u.k->paths, o));
    // The 25-character name is cut to its first 20, "Fünfundzwanzig Zeich", with ü as the byte FC.
    // mid(38, 76) covers records 2 and 3, which are expected unchanged.
    EXPECT_EQ(u.lesen(Offsets), QByteArray("F\xFCnfundzwanzig Zeich00:0015:00OFST0x01") + vorgabeOffsets().mid(38, 76) +
                                     gastOffset("", "1:5", "00:00", "OFST0x04") + "danach");
}

TEST(Gastdateien, TheGuestTimeWindowFileHoldsTheDayOfSavingAndBothTimes)
{
    TestUmgebung u;
    EXPECT_FALSE(Gastzeitdatei::laden(u.k->paths));
    // The start time is saved without its blanks, and the date, start, end, "00" and "01" go on
    // separate lines.
    ASSERT_TRUE(Gastzeitdatei::speichern(u.k->paths, " 08:15 ", "17:45", Heute));
    EXPECT_EQ(u.lesen(Zeiten), zeilen({"05.03.2026", "08:15", "17:45", "00", "01"}));
    auto z = Gastzeitdatei::laden(u.k->paths);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->Start, "08:15");
    EXPECT_EQ(z->Ende, "17:45");

    // The lines come back as they are; a line the file does not hold is empty.
    u.schreiben(Zeiten, zeilen({"irgendwann", " 07:00 "}));
    z = Gastzeitdatei::laden(u.k->paths);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->Start, " 07:00 ");
    EXPECT_EQ(z->Ende, "");
}

TEST(Gastdateien, TheSelectionFileTakesOnlyExactMarksAndIsWrittenLineByLine)
{
    struct Fall {
        QByteArray datei;
        bool hotel;
        quint8 maske;
    };
    // Slot line i sets mask bit i−1 only when it is exactly "X" after trimming. Slots 1, 3 and 8
    // give 0x01 + 0x04 + 0x80 = 0x85; " HOTEL " counts as hotel, while "hotel", "x" and "XX" do
    // not count.
    const Fall faelle[] = {
        {zeilen({"x", "HOTEL", "X", "0", "X", "0", "0", "0", "0", "X", "ENDE"}), true, 0x85},
        {zeilen({"x", " HOTEL ", "0", " X ", "0", "0", "0", "0", "0", "0", "ENDE"}), true, 0x02},
        {zeilen({"x", "hotel", "x", "X", "XX", "0", "0", "0", "0", "0", "ENDE"}), false, 0x02},
        {zeilen({"x", "", "X"}), false, 0x01}, // shorter than its layout
        {zeilen({"x", "OBJEKT", "0", "0", "0", "0", "0", "0", "0", "X"}), false, 0x80},
    };
    for (const Fall& f : faelle) {
        TestUmgebung u;
        u.schreiben(Auswahl, f.datei);
        const auto a = Gasttimerauswahl::laden(u.k->paths);
        ASSERT_TRUE(a) << f.datei.constData();
        EXPECT_EQ(a->Hotel, f.hotel) << f.datei.constData();
        EXPECT_EQ(a->maske(), f.maske) << f.datei.constData();
    }

    TestUmgebung u;
    EXPECT_FALSE(Gasttimerauswahl::laden(u.k->paths));
    Gasttimerauswahl::Auswahl a;
    a.Hotel = false;
    a.Gewaehlt[0] = a.Gewaehlt[2] = a.Gewaehlt[7] = true;
    ASSERT_TRUE(Gasttimerauswahl::speichern(u.k->paths, a, Heute));
    EXPECT_EQ(u.lesen(Auswahl), zeilen({"05.03.2026", "OBJEKT", "X", "0", "X", "0", "0", "0", "0", "X", "ENDE"}));
}

TEST(Gastdateien, OffsetsNotReadAreNotWrittenAndTheReasonIsInTheScreenLanguage)
{
    TestUmgebung u;
    // Text 319 is given a known value so that the translated reason can be compared.
    u.k->texte.text[319] = "T319";
    ASSERT_TRUE(u.unlesbar(Offsets));
    GridModel fgk42;
    GridModel fgk42b;
    Gasttimertabelle t(fgk42, fgk42b, u.k->texte);
    t.gridsEinrichten();
    EXPECT_FALSE(t.Gast_Offset_Laden(u.k->paths));
    QString grund;
    // The save is refused because the offsets were never read, and the reason maps to text 319.
    EXPECT_FALSE(t.Gast_Offset_Speichern(u.k->paths, t.offsets(), &grund));
    EXPECT_EQ(Speichergrund::text(u.k->texte, grund), "T319");
}
