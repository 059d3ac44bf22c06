// The station list file: 20 records of 65 bytes, byte for byte.
#include "link/stations/Adapterliste.h"

#include "support/Fakes.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QByteArray satz(const QByteArray& serial, const QByteArray& name, const QByteArray& port)
{
    return serial.leftJustified(16, ' ', true) + name.leftJustified(20, ' ', true) + port.leftJustified(2, ' ', true) +
           QByteArray(10, '\0') + QByteArray(17, '\0');
}

} // namespace

TEST(Adapterliste, SavedAsTwentyRecordsWithoutKeys)
{
    TestUmgebung u;
    Adapterliste::Liste l;
    l[0] = {"1/2/30/4/255/", "VODAREVOVIV", "5"};
    l[1] = {"200/201/202/203/204/", "Ein sehr langer Stationsname", "123"};
    l[4] = {"", "", "7"};

    ASSERT_TRUE(Adapterliste::speichern(u.k->paths, l));
    const QByteArray datei = u.lesen("DAT/COMSETUPADAPTER.ADP");
    ASSERT_EQ(datei.size(), 1300);
    EXPECT_EQ(datei.mid(0, 65), satz("1/2/30/4/255/", "VODAREVOVIV", "5"));
    EXPECT_EQ(datei.mid(65, 65), satz("200/201/202/203/", "Ein sehr langer Stat", "12"));
    EXPECT_EQ(datei.mid(130, 65), satz("", "", ""));
    EXPECT_EQ(datei.mid(260, 65), satz("", "", "7"));
    EXPECT_EQ(datei.mid(1235, 65), satz("", "", ""));

    // Read back: the fields at full width.
    const auto gelesen = Adapterliste::laden(u.k->paths);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ((*gelesen)[0].Serial, "1/2/30/4/255/   ");
    EXPECT_EQ((*gelesen)[0].Name, "VODAREVOVIV         ");
    EXPECT_EQ((*gelesen)[0].Port, "5 ");
    EXPECT_EQ((*gelesen)[19].Serial, QByteArray(16, ' '));
}

TEST(Adapterliste, MissingShortAndLongerFiles)
{
    TestUmgebung u;
    EXPECT_FALSE(Adapterliste::laden(u.k->paths));

    // A short file (one record and a half): the missing records read as zero bytes.
    const QByteArray kurz = satz("9/9/9/9/9/", "Lager", "3") + QByteArray("7/7/7/7/7/      Hal");
    u.schreiben("DAT/comsetupadapter.adp", kurz); // found whatever the case of its name
    const auto l = Adapterliste::laden(u.k->paths);
    ASSERT_TRUE(l);
    EXPECT_EQ((*l)[0].Name, "Lager               ");
    EXPECT_EQ((*l)[1].Serial, "7/7/7/7/7/      ");
    EXPECT_EQ((*l)[1].Name, QByteArray("Hal") + QByteArray(17, '\0'));
    EXPECT_EQ((*l)[2].Serial, QByteArray(16, '\0'));

    // Records beyond the twentieth of a longer file are kept by a save.
    const QByteArray lang = QByteArray(20 * 65, 'x') + satz("21/", "einundzwanzig", "9");
    u.schreiben("DAT/comsetupadapter.adp", lang);
    ASSERT_TRUE(Adapterliste::speichern(u.k->paths, Adapterliste::Liste{}));
    const QByteArray danach = u.lesen("DAT/comsetupadapter.adp");
    ASSERT_EQ(danach.size(), 21 * 65);
    EXPECT_EQ(danach.left(65), satz("", "", ""));
    EXPECT_EQ(danach.mid(1300), satz("21/", "einundzwanzig", "9"));
    EXPECT_FALSE(QFileInfo::exists(u.dir() + "/DAT/COMSETUPADAPTER.ADP")); // the file kept its own name
}

TEST(Adapterliste, AFileThatCannotBeWrittenIsReported)
{
    TestUmgebung u;
    ASSERT_TRUE(QDir(u.dir()).mkpath("DAT/COMSETUPADAPTER.ADP"));
    QString fehler;
    EXPECT_FALSE(Adapterliste::speichern(u.k->paths, Adapterliste::Liste{}, &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_FALSE(Adapterliste::laden(u.k->paths));
}
