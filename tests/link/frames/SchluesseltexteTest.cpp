/*
 * Checks how user key identifiers and fingerprint template texts are read.
 * Benutzerschluessel::artVon only sorts an identifier text into a kind. Benutzerschluessel::lesen
 * also fills the identifier values and the sixteen data bytes, and it reports in lesbar whether
 * the text had the expected shape. Template_Einlesen parses a colon-separated list of numbers into
 * a TemplateEintrag and reports failure by its return value.
 */
#include "link/frames/Benutzerschluessel.h"
#include "link/frames/TemplateEintrag.h"

#include <gtest/gtest.h>

using Art = Benutzerschluessel::Art;

// Blank or NUL-only text is no key. In every case here a text holding a '#' is a transponder, even
// one the next test finds unreadable. Leading and trailing blanks do not change the kind.
TEST(Benutzerschluessel, KindOfTheIdentifier)
{
    const std::pair<QByteArray, Art> faelle[] = {
        {"", Art::Keiner},
        {"    ", Art::Keiner},
        {QByteArray(10, '\0'), Art::Keiner},
        {"12 : 34 : 56 : 78", Art::Funkschluessel},
        {"#1-ID#1:2:3:4:5:6:7:8:9:10", Art::Transponder},
        {"#anything", Art::Transponder},
        {"12-ID#1:2", Art::Transponder},
        {"  #1-ID#1:2:3:4:5:6:7:8:9:10  ", Art::Transponder},
    };
    for (const auto& [id, art] : faelle)
        EXPECT_EQ(Benutzerschluessel::artVon(id), art) << id.toHex(' ').constData();
}

TEST(Benutzerschluessel, TransponderReadByItsStructure)
{
    // Sixteen values with 255 only at index 14, so Daten[14] shows whether the key data were
    // taken.
    const QByteArray daten = "0:1:2:3:4:5:6:7:8:9:10:11:12:13:255:15";
    struct Fall {
        QByteArray id;
        bool lesbar;
        int ziffer;
        std::array<quint8, 10> werte;
    };
    // A readable transponder text is '#', a number of 0..255, '-ID#' and exactly ten values of
    // 0..255, with blanks allowed around the values. Any other shape leaves lesbar false and
    // Ziffer, Transponder_ID and Daten all zero, so nothing is half filled.
    const Fall faelle[] = {
        {"#1-ID#1:2:3:4:5:6:7:8:9:10", true, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        // A first value of two or three digits moves everything after it.
        {"#12-ID#1:2:3:4:5:6:7:8:9:10", true, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"#128-ID#1:2:3:4:5:6:7:8:9:10", true, 128, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        // Ten three-digit values are longer than 30 characters.
        {"#3-ID#255:254:253:252:251:250:249:248:247:246", true, 3,
         {255, 254, 253, 252, 251, 250, 249, 248, 247, 246}},
        {"#1-ID# 1 : 2 :3:4:5:6:7:8:9: 10", true, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"#1-ID#1:2:3:4:5:6:7:8:9", false, 0, {}},
        {"#1-ID#1:2:3:4:5:6:7:8:9:10:11", false, 0, {}},
        {"#1-ID#1:2:3:4:5:6:7:8:9:256", false, 0, {}},
        {"#1-ID#1:2:3:4:5:6:7:8:9:", false, 0, {}},
        {"#-ID#1:2:3:4:5:6:7:8:9:10", false, 0, {}},
        {"#256-ID#1:2:3:4:5:6:7:8:9:10", false, 0, {}},
        {"#x-ID#1:2:3:4:5:6:7:8:9:10", false, 0, {}},
        {"1-ID#1:2:3:4:5:6:7:8:9:10", false, 0, {}},
        {"#1:2:3:4:5:6:7:8:9:10", false, 0, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.id.toStdString());
        const Benutzerschluessel s = Benutzerschluessel::lesen(f.id, daten);
        EXPECT_EQ(s.art, Art::Transponder);
        EXPECT_EQ(s.lesbar, f.lesbar);
        EXPECT_EQ(s.Ziffer, f.ziffer);
        EXPECT_EQ(s.Transponder_ID, f.werte);
        EXPECT_EQ(s.Daten[14], f.lesbar ? 255 : 0);
    }
    // The key data must hold sixteen values.
    EXPECT_FALSE(Benutzerschluessel::lesen("#1-ID#1:2:3:4:5:6:7:8:9:10", "1:2:3").lesbar);
}

TEST(Benutzerschluessel, RadioKey)
{
    // A radio key is four values plus sixteen data values; three values with empty data cannot be
    // read.
    const Benutzerschluessel s =
        Benutzerschluessel::lesen("12 : 0 : 255 : 7", "1 : 2 : 3 : 4 : 5 : 6 : 7 : 8 : 9 : 10 : 11 : 12 : 13 : 14 : 15 : 16");
    EXPECT_EQ(s.art, Art::Funkschluessel);
    EXPECT_TRUE(s.lesbar);
    EXPECT_EQ(s.EKey_ID, (std::array<quint8, 4>{12, 0, 255, 7}));
    EXPECT_EQ(s.Daten[0], 1);
    EXPECT_EQ(s.Daten[15], 16);
    EXPECT_FALSE(Benutzerschluessel::lesen("12 : 0 : 255", "").lesbar);
}

TEST(Template, ParsedFromItsText)
{
    TemplateEintrag e;
    // Benutzer and Flag come from the arguments. Laenge comes from the first two values as low and
    // high byte, here 12 + 0 * 256 = 12, and Daten keeps every value, those two included.
    ASSERT_TRUE(Template_Einlesen("12 : 0 : 255 : ", 300, 1, e));
    EXPECT_EQ(e.Benutzer, 300);
    EXPECT_EQ(e.Flag, 1);
    EXPECT_EQ(e.Laenge, 12);
    EXPECT_EQ(e.Daten[2], 255);

    // Empty items are skipped; a number after the last ":" is not taken; nothing of the earlier
    // template stays behind.
    ASSERT_TRUE(Template_Einlesen("64 :  : 1 : 9 : 77", 1, 0, e));
    // The values taken are 64, 1 and 9, so Laenge is 64 + 1 * 256 = 320.
    EXPECT_EQ(e.Laenge, 320);
    EXPECT_EQ(e.Daten[2], 9);
    EXPECT_EQ(e.Daten[3], 0);

    ASSERT_TRUE(Template_Einlesen("", 1, 0, e));
    EXPECT_EQ(e.Laenge, 0);

    // 501 values fit; a 502nd, a value above 255 or an item that is no number do not.
    EXPECT_TRUE(Template_Einlesen(QByteArray("7 : ").repeated(501), 1, 0, e));
    EXPECT_EQ(e.Daten[500], 7);
    for (const QByteArray& falsch : {QByteArray("7 : ").repeated(502), QByteArray("1 : 256 : "), QByteArray("1 : 2x : "),
                                     QByteArray("1 : -2 : ")}) {
        EXPECT_FALSE(Template_Einlesen(falsch, 1, 0, e));
        // A refused text clears the entry, so Laenge and Daten[0] read 0 after each failure.
        EXPECT_EQ(e.Laenge, 0);
        EXPECT_EQ(e.Daten[0], 0);
    }
}
