// The guest card window's own files byte for byte, through the file layer alone: the group
// number and the permanent selection.
#include "guest/Gruppennummerdatei.h"
#include "guest/Permanentauswahl.h"
#include "support/Fakes.h"

#include "Gasttestdaten.h"

#include <gtest/gtest.h>

namespace {

const QString Gruppe = QStringLiteral("DAT/ObJNR09DAT.OBN");
const QString Perm = QStringLiteral("DAT/PERMSELECT.RFS");
const QDate Heute(2026, 3, 5);

} // namespace

TEST(Gastkartendateien, TheGroupNumberHoldsOnlyWithItsCheckLine)
{
    TestUmgebung u;
    EXPECT_EQ(Gruppennummerdatei::laden(u.k->paths), 0); // no file: group 0
    struct Fall {
        QList<QByteArray> zeilen;
        int gruppe;
    };
    const Fall faelle[] = {
        {{"05.03.2026", " 7 ", " 8 "}, 7},
        {{"x", "7", "8"}, 7},
        {{"05.03.2026", " 7 ", " 9 "}, 1},
        {{"05.03.2026", " 254 ", " 255 "}, 254},
        {{"05.03.2026", " 255 ", " 256 "}, 1},   // no such group in the list
        {{"05.03.2026", " 7 "}, 1},              // no check line
        {{"05.03.2026", " 0 ", " 1 "}, 0},
        {{"05.03.2026", "abc", " 1 "}, 0},        // no digits first: 0
        {{"05.03.2026", " 12abc ", " 13 "}, 12}, // its leading digits
        {{}, 1},
    };
    for (const Fall& f : faelle) {
        u.schreiben(Gruppe, zeilen(f.zeilen));
        EXPECT_EQ(Gruppennummerdatei::laden(u.k->paths), f.gruppe) << zeilen(f.zeilen).constData();
    }

    ASSERT_TRUE(Gruppennummerdatei::speichern(u.k->paths, 12, Heute));
    EXPECT_EQ(u.lesen(Gruppe), zeilen({"05.03.2026", " 12 ", " 13 "}));
    EXPECT_EQ(Gruppennummerdatei::laden(u.k->paths), 12);
}

TEST(Gastkartendateien, ThePermanentSelectionListsSerialTextsUpToEnde)
{
    TestUmgebung u;
    EXPECT_FALSE(Permanentauswahl::laden(u.k->paths));
    ASSERT_TRUE(Permanentauswahl::speichern(u.k->paths, {" 0B .4A .00 .01 ", "", "1A .00 .3F .07 "}, Heute));
    EXPECT_EQ(u.lesen(Perm), zeilen({"05.03.2026", "0B .4A .00 .01", "1A .00 .3F .07", "ENDE"}));

    // Lines are taken without the blanks around them; an empty line names no lock and what
    // follows "ENDE" is not read.
    u.schreiben(Perm, zeilen({"01.01.2020", "  0B .4A .00 .01 ", "", "   ", "1A .00 .3F .07", "ENDE", "0C .00 .00 .00"}));
    EXPECT_EQ(Permanentauswahl::laden(u.k->paths), (QStringList{"0B .4A .00 .01", "1A .00 .3F .07"}));
    // Without "ENDE" up to the end of the file; a file of the date alone names no lock.
    u.schreiben(Perm, zeilen({"01.01.2020", "0B .4A .00 .01"}));
    EXPECT_EQ(Permanentauswahl::laden(u.k->paths), QStringList{"0B .4A .00 .01"});
    u.schreiben(Perm, zeilen({"01.01.2020"}));
    EXPECT_EQ(Permanentauswahl::laden(u.k->paths), QStringList{});
}
