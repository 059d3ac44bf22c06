// The rule behind every "save changes?": a save would store something else than the files hold.
#include "common/Speicherstand.h"

#include <gtest/gtest.h>

namespace {

Speicherstand::Abbild abbild(std::initializer_list<std::pair<const char*, const char*>> dateien)
{
    Speicherstand::Abbild a;
    for (const auto& [datei, inhalt] : dateien)
        a.setzen(QString::fromLatin1(datei), inhalt);
    return a;
}

} // namespace

TEST(Speicherstand, AsksOnlyWhileAFileWouldGetOtherBytes)
{
    Speicherstand s;
    s.festhalten(abbild({{"A", "1"}, {"B", "2"}}));
    EXPECT_FALSE(s.geaendert(abbild({{"A", "1"}, {"B", "2"}})));
    EXPECT_TRUE(s.geaendert(abbild({{"A", "1"}, {"B", "3"}})));
    EXPECT_TRUE(s.geaendert(abbild({{"A", "1"}}))); // a file more or less is a change too

    // A save that wrote A but not B: A's new bytes are stored, B keeps asking until it is written.
    s.festhalten(abbild({{"A", "9"}, {"B", "3"}}), {QStringLiteral("B")});
    EXPECT_FALSE(s.geaendert(abbild({{"A", "9"}, {"B", "2"}})));
    EXPECT_TRUE(s.geaendert(abbild({{"A", "9"}, {"B", "3"}})));

    // A file never stored that the save did not write differs from whatever the window holds.
    s.festhalten(abbild({{"A", "9"}, {"C", ""}, {"B", "2"}}), {QStringLiteral("C")});
    EXPECT_TRUE(s.geaendert(abbild({{"A", "9"}, {"C", ""}, {"B", "2"}})));

    // A file written by another way than the save (noted after the others, it is still the same
    // set of files).
    s.festhalten(QStringLiteral("C"), "");
    EXPECT_FALSE(s.geaendert(abbild({{"A", "9"}, {"C", ""}, {"B", "2"}})));
    EXPECT_EQ(s.gespeichert().inhalt(QStringLiteral("A")), "9");
}
