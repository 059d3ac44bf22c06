/*
 * Table-driven tests of the helper routines: key filters that pass a character code or zero it,
 * copying bytes up to a NUL within a bound, date texts that roll out-of-range days and months over
 * and warn through a fake dialog on bad input, serial-number range checks, radix conversion,
 * 16-bit shifts that give no value when out of range, and a file check. Most tests keep their
 * cases in a local array and stream the inputs into each failure message, so a failing row names
 * itself.
 */
#include "common/Hilfsroutinen.h"
#include "common/Sprachtexte.h"

#include "support/Fakes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Hilfsroutinen;

TEST(Hilfsroutinen, KeyFilters)
{
    struct Case {
        int code;
        bool ziffer;
        bool name;
    };
    // Each row gives a code and whether each filter lets it through. For example, 8 passes both
    // filters, 27 passes only the digit filter, and '-' and 233 pass neither.
    const Case cases[] = {
        {8, true, true},    {27, true, false},  {32, false, true},  {'0', true, true},  {'9', true, true},
        {'A', false, true}, {'Z', false, true}, {'a', false, true}, {'z', false, true}, {127, true, true},
        {196, false, true}, {214, false, true}, {220, false, true}, {223, false, true}, {228, false, true},
        {246, false, true}, {252, false, true}, {'-', false, false}, {'_', false, false}, {'.', false, false},
        {233, false, false}, {13, false, false}, {9, false, false}, {'/', false, false},
    };
    for (const Case& c : cases) {
        // Separate copies are needed because Ziffern_Filter also writes its result back into its
        // argument, as the next check on z shows.
        int z = c.code, n = c.code;
        EXPECT_EQ(Ziffern_Filter(z), c.ziffer ? c.code : 0) << c.code;
        EXPECT_EQ(z, c.ziffer ? c.code : 0) << c.code;
        EXPECT_EQ(Namen_Filter(n), c.name ? c.code : 0) << c.code;
    }
}

TEST(Hilfsroutinen, CopyUpToNul)
{
    // The copy stops at the first NUL and keeps at most bound minus one bytes, but always at least
    // one. With a bound of 19, twenty letters become eighteen, and a bound of 0 or 1 still gives
    // "X".
    EXPECT_EQ(Bis_Null_Kopieren(QByteArray("AB\0CD", 5), 19), "AB");
    EXPECT_EQ(Bis_Null_Kopieren("ABCDEFGHIJKLMNOPQRST", 19), "ABCDEFGHIJKLMNOPQR");
    EXPECT_EQ(Bis_Null_Kopieren(QByteArray("\0AB", 3), 19), "");
    EXPECT_EQ(Bis_Null_Kopieren("", 17), "");
    EXPECT_EQ(Bis_Null_Kopieren("XYZ", 1), "X");
    EXPECT_EQ(Bis_Null_Kopieren("XYZ", 0), "X");
    EXPECT_EQ(Bis_Null_Kopieren("short", 17), "short");
}

TEST(Hilfsroutinen, DateTexts)
{
    FakeDialogs dialogs;
    Sprachtexte texte;
    texte.text[170] = QStringLiteral("Ungültiges Datum");
    struct Case {
        const char *d, *m, *y, *result;
    };
    // Out-of-range parts roll over rather than fail. Day 0 of March 2010 gives 28.02.2010, month
    // 13 of 2025 gives 01.01.2026, and 29.02.2023 gives 01.03.2023. Only an empty day, a
    // five-digit year or a non-numeric month gives "" and a warning.
    const Case cases[] = {
        {"5", "2", "2010", "05.02.2010"},  {"0", "3", "2010", "28.02.2010"}, {"32", "1", "2026", "01.02.2026"},
        {"1", "13", "2025", "01.01.2026"}, {"1", "0", "2026", "01.12.2025"}, {"29", "2", "2024", "29.02.2024"},
        {"29", "2", "2023", "01.03.2023"}, {"01", "01", "2000", "01.01.2000"}, {"", "1", "2010", ""},
        {"1", "1", "20100", ""},           {"1", "x", "2010", ""},
    };
    for (const Case& c : cases) {
        dialogs.shown.clear();
        EXPECT_EQ(Datum_Text(c.d, c.m, c.y, dialogs, texte), QString::fromLatin1(c.result)) << c.d << "." << c.m << "." << c.y;
        if (QByteArray(c.result).isEmpty()) {
            ASSERT_EQ(dialogs.shown.size(), 1);
            EXPECT_EQ(dialogs.shown[0].text, texte[170]);
            EXPECT_EQ(dialogs.shown[0].title, Titel::Programm);
            EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Warning);
        } else {
            EXPECT_TRUE(dialogs.shown.isEmpty());
        }
    }
    dialogs.shown.clear();
    // DatumZeit_Text takes no text table, so its warning on failure carries the literal "ERROR".
    EXPECT_EQ(DatumZeit_Text("01", "01", "2000", dialogs), "01.01.2000 00:00:00");
    EXPECT_EQ(DatumZeit_Text("", "01", "2000", dialogs), "");
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "ERROR");
}

TEST(Hilfsroutinen, SerialRanges)
{
    struct Case {
        uint8_t b1, b2, b3, b4;
        int kind;
        uint8_t result;
    };
    // A byte set accepted under kind 0 can be refused under kind 1, and vice versa. Any kind other
    // than 0 or 1 (2, 7) gives 0.
    const Case cases[] = {
        {0x01, 0xD0, 0x00, 0x00, 0, 0}, {0x01, 0xD0, 0x00, 0x01, 0, 1}, {0x02, 0x00, 0x00, 0x00, 0, 1},
        {0x02, 0x00, 0x00, 0x01, 0, 0}, {0x03, 0xE0, 0x00, 0x00, 1, 0}, {0x03, 0xE0, 0x00, 0x01, 1, 1},
        {0x03, 0xF0, 0x00, 0x00, 1, 1}, {0x03, 0xF0, 0x00, 0x01, 1, 0}, {0x01, 0xD0, 0x00, 0x01, 1, 0},
        {0x03, 0xE0, 0x00, 0x01, 2, 0}, {0x01, 0xD0, 0x00, 0x01, 7, 0}, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SN_Bereich_Pruefen(c.b1, c.b2, c.b3, c.b4, c.kind), c.result)
            << int(c.b1) << "." << int(c.b2) << "." << int(c.b3) << "." << int(c.b4) << " kind " << c.kind;
}

TEST(Hilfsroutinen, RadixConversion)
{
    struct Case {
        const char* digits;
        int from, to;
        const char* result;
    };
    // Bases 2 to 36 are accepted and 0, 1 and 37 are not. Input digits may be either case, output
    // digits are upper case, and a blank, a sign, a point or empty input gives "Error". 2^53 in
    // decimal converts exactly to hex.
    const Case cases[] = {
        {"255", 10, 16, "FF"},   {"ff", 16, 10, "255"},  {"0A", 16, 10, "10"},  {"9", 8, 10, "Error"},
        {"0", 10, 16, "0"},      {"1A", 10, 16, "Error"}, {" 12", 10, 16, "Error"}, {"12", 1, 16, "Error"},
        {"12", 10, 37, "Error"}, {"12", 0, 10, "Error"}, {"", 10, 16, "Error"},   {"-5", 10, 16, "Error"},
        {"1.5", 10, 16, "Error"}, {"01D00001", 16, 10, "30408705"}, {"Z", 36, 10, "35"}, {"35", 10, 36, "Z"},
        {"FFFFFFFF", 16, 2, "11111111111111111111111111111111"}, {"9007199254740992", 10, 16, "20000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Basis_Umrechnen(c.digits, c.from, c.to), QString::fromLatin1(c.result))
            << c.digits << " " << c.from << "->" << c.to;
}

TEST(Hilfsroutinen, Shifts)
{
    // Right shifts truncate toward zero: -300 gives -1 and -1 gives 0, not -2 and -1 as an
    // arithmetic shift would.
    EXPECT_EQ(Shift_Rechts(300, 8), 1);
    EXPECT_EQ(Shift_Rechts(-1, 8), 0);
    EXPECT_EQ(Shift_Rechts(-300, 8), -1);
    EXPECT_EQ(Shift_Rechts(1400, 8), 5);
    EXPECT_EQ(Shift_Links(5, 8), 1280);
    EXPECT_EQ(Shift_Links(127, 8), 32512);
    EXPECT_FALSE(Shift_Links(128, 8).has_value()); // 32768 does not fit in 16 bits
    EXPECT_FALSE(Shift_Links(1, 16).has_value());
    EXPECT_FALSE(Shift_Links(1, -1).has_value());
    EXPECT_FALSE(Shift_Rechts(70000, 8).has_value());
}

TEST(Hilfsroutinen, FileExists)
{
    QTemporaryDir tmp;
    QFile f(tmp.filePath("a.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QFile h(tmp.filePath(".hidden"));
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    h.close();
    // Only a visible regular file counts. A directory, a dot-file, a missing name, an empty path
    // and a path on a nonexistent root all give false.
    EXPECT_TRUE(Datei_Existiert(tmp.filePath("a.dat")));
    EXPECT_FALSE(Datei_Existiert(tmp.path()));
    EXPECT_FALSE(Datei_Existiert(tmp.filePath(".hidden")));
    EXPECT_FALSE(Datei_Existiert(tmp.filePath("b.dat")));
    EXPECT_FALSE(Datei_Existiert(QString()));
    EXPECT_FALSE(Datei_Existiert(QStringLiteral("/no/such/drive/x")));
}
