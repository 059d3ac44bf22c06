/*
 * Checks how SprachDatei::laden fills a Sprachtexte from a file named after the language: each
 * line becomes the text with its number, and some lines are also copied into the day names and the
 * holiday kinds. The tests cover a shorter file loaded over an earlier one, files past 300 lines,
 * missing files, unusable names, and the holiday-kind fallbacks.
 */
#include "app/SprachDatei.h"
#include "common/Sprachtexte.h"

#include "support/Fakes.h"

#include <gtest/gtest.h>

TEST(SprachDatei, LinesBecomeTextsAndDayNames)
{
    TestUmgebung u;
    u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(300, "T"));
    Sprachtexte t;
    ASSERT_TRUE(SprachDatei::laden(u.k->paths, "Deutsch", t));
    EXPECT_TRUE(t[0].isEmpty());
    EXPECT_EQ(t[1], "T1");
    EXPECT_EQ(t[300], "T300");
    EXPECT_EQ(t.WochentagText[0], "T2");
    EXPECT_EQ(t.WochentagText[1], "T95");
    EXPECT_EQ(t.WochentagText[10], "T104");
    EXPECT_EQ(t.FeiertagTyp[0], "T3");
    EXPECT_EQ(t.FeiertagTyp[1], "T4");
}

TEST(SprachDatei, AShorterFileKeepsTheTextsPastItsEnd)
{
    TestUmgebung u;
    u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(300, "D"));
    u.schreiben("zev_english.dat", testSprachdatei(10, "E") + "\xC4nde\r\n"); // found without regard to case
    Sprachtexte t;
    SprachDatei::laden(u.k->paths, "Deutsch", t);
    ASSERT_TRUE(SprachDatei::laden(u.k->paths, "English", t));
    // The English file has 11 lines, so texts 1 to 11 are replaced and text 12 keeps "D12" from
    // the German file. The byte \xC4 comes out as Ä.
    EXPECT_EQ(t[10], "E10");
    EXPECT_EQ(t[11], QStringLiteral("Ände"));
    EXPECT_EQ(t[12], "D12");
}

TEST(SprachDatei, LongFilesMissingFilesAndUnusableNames)
{
    TestUmgebung u;
    u.schreiben("ZEV_Lang.DAT", testSprachdatei(320, "L"));
    Sprachtexte t;
    ASSERT_TRUE(SprachDatei::laden(u.k->paths, "Lang", t));
    EXPECT_EQ(t[300], "L300");

    Sprachtexte leer;
    EXPECT_FALSE(SprachDatei::laden(u.k->paths, "Klingonisch", leer));
    for (const QString& s : leer.text)
        EXPECT_TRUE(s.isEmpty());

    u.schreiben("DAT/ZEV_x.DAT", testSprachdatei(3, "X"));
    // A name with a path part, "..", a backslash or nothing at all is refused, even though
    // DAT/ZEV_x.DAT exists. The texts stay empty.
    for (const QByteArray& name : {QByteArray("../DAT/ZEV_x"), QByteArray("DAT/ZEV_x"), QByteArray(".."), QByteArray("a\\b"), QByteArray()}) {
        Sprachtexte s;
        EXPECT_FALSE(SprachDatei::laden(u.k->paths, name, s)) << name.constData();
        EXPECT_TRUE(s[1].isEmpty());
    }
}

TEST(SprachDatei, HolidayKindsStayApartWithoutUsableTexts)
{
    // No file, empty lines 3 and 4, or both alike: the calendars still need two distinct names.
    TestUmgebung u;
    QByteArray leer = testSprachdatei(300, "L");
    leer.replace("L3\r\nL4\r\n", "\r\n\r\n");
    QByteArray gleich = testSprachdatei(300, "G");
    gleich.replace("G4\r\n", "G3\r\n");
    u.schreiben("ZEV_Leer.DAT", leer);
    u.schreiben("ZEV_Gleich.DAT", gleich);
    for (const QByteArray& name : {QByteArray("Fehlt"), QByteArray("Leer"), QByteArray("Gleich")}) {
        Sprachtexte t;
        SprachDatei::laden(u.k->paths, name, t);
        EXPECT_EQ(t.FeiertagTyp[0], "Einzelfeiertage") << name.constData();
        EXPECT_EQ(t.FeiertagTyp[1], "Perm. Feiertage") << name.constData();
    }
}
