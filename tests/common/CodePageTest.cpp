/*
 * Tests for CodePage: all 256 byte values survive decoding and re-encoding in both Windows-1252
 * and code page 850. A table of known characters checks both encodings and the direct conversion
 * between them.
 */
#include "common/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, EveryByteSurvivesTheRoundTripInBothCodePages)
{
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    EXPECT_EQ(CodePage::toCp1252(CodePage::fromCp1252(all)), all);
    EXPECT_EQ(CodePage::toCp850(CodePage::fromCp850(all)), all);
}

TEST(CodePage, KnownCharacters)
{
    struct Case {
        QString text;
        QByteArray cp1252;
        QByteArray cp850;
    };
    const Case cases[] = {
        {QStringLiteral("Ä"), "\xC4", "\x8E"},
        {QStringLiteral("Ü"), "\xDC", "\x9A"},
        {QStringLiteral("ß"), "\xDF", "\xE1"},
        {QStringLiteral("ö"), "\xF6", "\x94"},
        {QStringLiteral("é"), "\xE9", "\x82"},
        {QStringLiteral("€"), "\x80", "?"},
        {QStringLiteral("Abc 1"), "Abc 1", "Abc 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePage::toCp1252(c.text), c.cp1252) << qPrintable(c.text);
        EXPECT_EQ(CodePage::toCp850(c.text), c.cp850) << qPrintable(c.text);
        // "?" marks a character code page 850 cannot hold, such as the euro sign, so converting it
        // back could not give the Windows-1252 byte.
        if (c.cp850 != "?") {
            EXPECT_EQ(CodePage::cp850ToCp1252(c.cp850), c.cp1252) << qPrintable(c.text);
        }
    }
    // The conversion works on bytes directly: only the umlaut byte changes and the ASCII letters
    // pass through.
    EXPECT_EQ(CodePage::cp1252ToCp850("M\xFCller"), QByteArray("M\x81ller"));
}
