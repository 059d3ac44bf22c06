#include "common/AE_Einstellung.h"

#include <gtest/gtest.h>

TEST(AE_Einstellung, FieldsLieWhereTheFileHasThem)
{
    // A record as the attached-units window writes it: kind 3, duration 17:59:59, level 130 with
    // the option, unit 4 named "Tor" with serial 01.60.00.2A, module type 1, channel 12.
    QByteArray satz = "3" "0" "0" "00 " "17" "59" "59" "1" "130";
    satz += QByteArray(4 * 45, ' ');
    satz += QByteArray("Tor").leftJustified(30, ' ') + "01 60 00 2A " "1" "12";
    ASSERT_EQ(satz.size(), AE_Einstellung::Laenge);

    const AE_Einstellung ae(satz);
    EXPECT_EQ(ae.wert(AE_Einstellung::Art), "3");
    EXPECT_EQ(ae.wert(AE_Einstellung::Stunden), "17");
    EXPECT_EQ(ae.wert(AE_Einstellung::Sekunden), "59");
    EXPECT_EQ(ae.wert(AE_Einstellung::AE_Option), "1");
    EXPECT_EQ(ae.wert(AE_Einstellung::Stufe), "130");
    EXPECT_EQ(ae.einheitWert(4, AE_Einstellung::E_Name).trimmed(), "Tor");
    EXPECT_EQ(ae.einheitWert(4, AE_Einstellung::SN1), "01 ");
    EXPECT_EQ(ae.einheitWert(4, AE_Einstellung::SN4), "2A ");
    EXPECT_EQ(ae.einheitWert(4, AE_Einstellung::Typ), "1");
    EXPECT_EQ(ae.einheitWert(4, AE_Einstellung::Kanal), "12");
    EXPECT_EQ(ae.einheitWert(3, AE_Einstellung::SN1), "   ");
    EXPECT_EQ(ae.einheitWert(5, AE_Einstellung::SN1), "");

    // Written back unchanged; a field set is padded or cut to its width.
    AE_Einstellung neu(satz);
    EXPECT_EQ(neu.satz(), satz);
    neu.setWert(AE_Einstellung::Stunden, "5");
    neu.setEinheitWert(0, AE_Einstellung::SN2, "ABCD");
    EXPECT_EQ(neu.satz().mid(6, 2), "5 ");
    EXPECT_EQ(neu.satz().mid(16 + 33, 3), "ABC");

    // A short record (the file ends within it) reads as NUL bytes beyond its end.
    const AE_Einstellung kurz(QByteArray("3"));
    EXPECT_EQ(kurz.satz().size(), AE_Einstellung::Laenge);
    EXPECT_EQ(kurz.wert(AE_Einstellung::Stufe), QByteArray(3, '\0'));
}

TEST(AE_Einstellung, TheResetRecordKeepsNoUnit)
{
    const QByteArray erwartet = QByteArray(" 99") + QByteArray(9, ' ') + QByteArray(AE_Einstellung::Laenge - 12, '\0');
    EXPECT_EQ(AE_Einstellung::Ruecksetzsatz().satz(), erwartet);
}
