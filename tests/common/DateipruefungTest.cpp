// Whether a data file can be read and its length fits its format, and the messages that name the
// files that cannot be read and those that do not fit.
#include "common/Dateipruefung.h"

#include "support/Fakes.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(Dateipruefung, WholeRecordsAndTheRecordsAFileAlwaysHolds)
{
    TestUmgebung u;
    const QString pfad = u.k->paths.datFile("X.DAT");
    const struct {
        int bytes; // -1: no file
        int saetze;
        bool passt;
    } faelle[] = {
        {-1, 8, true},  {0, 8, true},    // missing or empty: the loader shows its defaults
        {80, 8, true},  {90, 8, true},   // eight records, or more
        {70, 8, false}, {85, 0, false},  // fewer than the file always holds; a record cut short
        {30, 0, true},
    };
    for (const auto& f : faelle) {
        QFile::remove(pfad);
        if (f.bytes >= 0)
            u.schreiben("DAT/X.DAT", QByteArray(f.bytes, 'r'));
        EXPECT_EQ(Dateipruefung::passt({pfad, 10, f.saetze}), f.passt) << f.bytes << " " << f.saetze;
    }

    // One message for every file that does not fit, none when all fit.
    u.k->texte.text[79] = QStringLiteral("T79");
    u.schreiben("DAT/Y.DAT", QByteArray(15, 'r'));
    const QString y = u.k->paths.datFile("Y.DAT");
    EXPECT_TRUE(Dateipruefung::melden(*u.k, {{pfad, 10}}).isEmpty());
    EXPECT_TRUE(u.dialogs.shown.isEmpty());
    EXPECT_EQ(Dateipruefung::melden(*u.k, {{pfad, 10, 4}, {y, 10}}), (QStringList{pfad, y}));
    EXPECT_EQ(u.dialogs.texts(), QStringList{"T79\r\n" + pfad + "\r\n" + y});
    EXPECT_EQ(u.dialogs.shown[0].title, "ZEV 8173 SOFTWARE SYSTEM");
}

TEST(Dateipruefung, FilesThatCannotBeReadAreToldBeforeTheLengths)
{
    // A file whose reading fails, a folder where a file should be, a file of a wrong length and a
    // missing one: the first two in one message (text 291), the third in another (text 79).
    TestUmgebung u;
    u.k->texte.text[79] = QStringLiteral("T79");
    u.k->texte.text[291] = QStringLiteral("T291");
    const QString x = u.k->paths.datFile("X.DAT");
    const QString ordner = u.k->paths.datFile("O.DAT");
    const QString y = u.k->paths.datFile("Y.DAT");
    const QString fehlt = u.k->paths.datFile("F.DAT");
    ASSERT_TRUE(u.unlesbar("DAT/X.DAT"));
    ASSERT_TRUE(QDir(u.dir()).mkpath("DAT/O.DAT"));
    u.schreiben("DAT/Y.DAT", QByteArray(15, 'r'));
    EXPECT_FALSE(Dateipruefung::lesbar(x));
    EXPECT_FALSE(Dateipruefung::lesbar(ordner));
    EXPECT_TRUE(Dateipruefung::lesbar(y));
    EXPECT_TRUE(Dateipruefung::lesbar(fehlt));
    EXPECT_EQ(Dateipruefung::melden(*u.k, {{y, 10}, {x, 10}, {fehlt, 10}, {ordner, 10}, {x, 10}}), (QStringList{x, ordner, y}));
    EXPECT_EQ(u.dialogs.texts(), (QStringList{"T291\r\n" + x + "\r\n" + ordner, "T79\r\n" + y}));
}

// Telling whether a file can be read, and whether its length fits, reads no more than its first
// byte, however large the file is (here 256 MiB, as a stray file of that size would be).
TEST(Dateipruefung, ALargeFileIsNotReadWholeToTellIt)
{
    const auto gelesen = [] { // bytes this process has read so far
        QFile io("/proc/self/io");
        if (!io.open(QIODevice::ReadOnly))
            return qint64(-1);
        for (const QByteArray& zeile : io.readAll().split('\n'))
            if (zeile.startsWith("rchar:"))
                return zeile.mid(6).trimmed().toLongLong();
        return qint64(-1);
    };
    TestUmgebung u;
    const QString pfad = u.k->paths.datFile("GROSS.DAT");
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(256) << 20)); // sparse: no disk space taken
    }
    const qint64 vorher = gelesen();
    ASSERT_GE(vorher, 0);
    EXPECT_TRUE(Dateipruefung::lesbar(pfad));
    EXPECT_TRUE(Dateipruefung::melden(*u.k, {{pfad, 1024, 8}}).isEmpty());
    EXPECT_LT(gelesen() - vorher, 64 * 1024);
    EXPECT_TRUE(u.dialogs.shown.isEmpty());
}
