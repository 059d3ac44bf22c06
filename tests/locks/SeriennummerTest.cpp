// The serial text of a lock: its groups and parts, read from a record and as the bytes a frame
// carries, the edit lock of the guest and group
// columns, the EMI range of a typed serial, and the key filter of the serial editors.
#include "locks/Seriennummer.h"

#include <gtest/gtest.h>

TEST(Seriennummer, GroupsAndParts)
{
    using G = std::array<QString, 4>;
    EXPECT_EQ(Seriennummer::gruppen("0B.4A.00.01"), (G{"0B", "4A", "00", "01"}));
    EXPECT_EQ(Seriennummer::gruppen("0B .4A .00 .01 "), (G{"0B ", "4A ", "00 ", "01 "}));
    EXPECT_EQ(Seriennummer::gruppen("0B.4A"), (G{"0B", "4A", "", ""}));
    EXPECT_EQ(Seriennummer::gruppen("..."), (G{"", "", "", ""}));
    // The fourth group is the rest; the fourth part ends at the next dot.
    EXPECT_EQ(Seriennummer::gruppen("1.2.3.4.5"), (G{"1", "2", "3", "4.5"}));
    EXPECT_EQ(Seriennummer::teile("1.2.3.4.5"), (G{"1", "2", "3", "4"}));
    QByteArray satz("[............]");
    Seriennummer::felderSchreiben(satz, 1, {"0B", "4.5", "ABCD", ""});
    EXPECT_EQ(satz, "[0B 4.5ABC   ]");
}

TEST(Seriennummer, FromARecordAndAsBytes)
{
    const QByteArray satz = "xx0B 4A    01 yy";
    EXPECT_EQ(Seriennummer::ausSatz(satz, 2), "0B .4A .   .01 ");
    EXPECT_FALSE(Seriennummer::gruppeLeer(satz, 2, 1));
    EXPECT_TRUE(Seriennummer::gruppeLeer(satz, 2, 3));
    EXPECT_TRUE(Seriennummer::gruppeLeer(QByteArray(4, '\0'), 0, 1)); // past the end of a file
    // A damaged group ends at its own NUL or dot and leaves the others in place.
    const QByteArray schaden("0B\0" "4A." ".  01 ", 12);
    EXPECT_EQ(Seriennummer::ausSatz(schaden, 0), "0B.4A..01 ");
    EXPECT_TRUE(Seriennummer::gruppeLeer(schaden, 0, 3));

    using B = std::array<uint8_t, 4>;
    const std::pair<const char*, std::optional<B>> faelle[] = {
        {"1A.00.3F.07", B{0x1A, 0x00, 0x3F, 0x07}},
        {"1A .02 .00 .0b ", B{0x1A, 0x02, 0x00, 0x0B}},
        {"1A", B{0x1A, 0, 0, 0}},          // missing groups read 0
        {"1A.   .3F.", B{0x1A, 0, 0x3F, 0}}, // so do empty ones
        {"", std::nullopt},
        {"   .   .   .   ", std::nullopt}, // no group at all
        {"ZZ.00.00.00", std::nullopt},
        {"1FF.00.00.00", std::nullopt},     // more than a byte
    };
    for (const auto& [text, bytes] : faelle)
        EXPECT_EQ(Seriennummer::bytes(QString::fromLatin1(text)), bytes) << text;
}

TEST(Seriennummer, TheEditLockCoversOneRangeOfCompleteSerials)
{
    const std::pair<const char*, bool> faelle[] = {
        {"01.D0.00.01", true},      {"02.00.00.00", true},  {"01.D0.00.00", false}, {"02.00.00.01", false},
        {"01 .D0 .00 .01 ", true},  // as loaded from the lock list
        {"01.E0.00.00", true},      {"01.FF.00.00", false}, // FF among the first three groups counts as missing
        {"", false},                {".D0.00.01", false},   {"01..00.01", false}, {"01.D0..01", false},
        {"01.D0.00.", true},        // the fourth group is not tested: empty is 255
        {"01.D0.00.XY", true},      {"01.D0.1G0.01", false}, // a group that is no byte: no serial
    };
    for (const auto& [text, gesperrt] : faelle)
        EXPECT_EQ(Seriennummer::SN_Sperre_Pruefen(QString::fromLatin1(text)), gesperrt) << text;
}

TEST(Seriennummer, TheEmiRangeTakesEveryBoxAsOneByte)
{
    const std::pair<QStringList, uint32_t> faelle[] = {
        {{"0B", "4A", "00", "00"}, 0x0B4A0000u}, {{"0B", "49", "FF", "FF"}, 0x0B49FFFFu}, {{"0D", "FF", "B9", "EE"}, 0x0DFFB9EEu},
        {{"0D", "FF", "B9", "EF"}, 0x0DFFB9EFu}, {{"B", "4A", "00", "01"}, 0x0B4A0001u},  {{"", "", "", ""}, 0u},
        // A one-digit box is the byte it names, as the lock's serial is read from the groups.
        {{"0D", "F", "B9", "00"}, 0x0D0FB900u},  {{"1", "2", "3", "4"}, 0x01020304u},
    };
    for (const auto& [boxen, wert] : faelle)
        EXPECT_EQ(Seriennummer::wert(boxen), wert) << boxen.join('.').toStdString();
    EXPECT_TRUE(Seriennummer::emiNichtVerfuegbar(0x0B4A0000u));
    EXPECT_TRUE(Seriennummer::emiNichtVerfuegbar(0x0DFFB9EEu));
    EXPECT_TRUE(Seriennummer::emiNichtVerfuegbar(0x0D0FB900u));
    EXPECT_FALSE(Seriennummer::emiNichtVerfuegbar(0x0B49FFFFu));
    EXPECT_FALSE(Seriennummer::emiNichtVerfuegbar(0x0DFFB9EFu));
    EXPECT_FALSE(Seriennummer::emiNichtVerfuegbar(0));
}

TEST(Seriennummer, KeyFilterAndPastedText)
{
    const std::pair<int, int> faelle[] = {{'0', '0'}, {'9', '9'}, {'A', 'A'}, {'F', 'F'}, {'a', 'A'}, {'f', 'F'},
                                          {'g', 0},   {'G', 0},   {'x', 0},   {8, 8},     {27, 27},   {127, 127},
                                          {13, 0},    {9, 0},     {' ', 0},   {'.', 0},   {196, 0}};
    for (const auto& [taste, ergebnis] : faelle) {
        int code = taste;
        EXPECT_EQ(Seriennummer::SN_ASCII_FILTER(code), ergebnis) << taste;
        EXPECT_EQ(code, ergebnis);
    }
    EXPECT_EQ(Seriennummer::hexText("a1"), "A1");
    EXPECT_EQ(Seriennummer::hexText("x.\x7f\b9"), "9");
}
