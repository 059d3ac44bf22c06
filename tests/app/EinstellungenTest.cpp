/*
 * Checks the two settings files under DAT: how Einstellungen_Laden reads them into Einstellungen,
 * with defaults for missing, short, damaged or unreadable parts; how Einstellungen_Speichern
 * writes them back at fixed widths and reports a file it cannot write; and how Port_Einstellen
 * passes the port on. Each case works on a fresh TestUmgebung folder, writes the files as raw
 * bytes, loads them, and compares fields or the bytes written back.
 */
#include "app/EinstellungenDatei.h"
#include "common/Einstellungen.h"

#include "support/Fakes.h"
#include "support/FakeSerialLink.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace EinstellungenDatei;

namespace {
const QString I1 = "DAT/EST7CSB29A.I_1";
// The second file holds the automatic-port flag line followed by five reserved lines.
const QString I2 = "DAT/CHEUSB25C.I_2";
} // namespace

TEST(Einstellungen, FirstStartGivesTheDefaultsAndWritesThemByteForByte)
{
    TestUmgebung u;
    u.schreiben(I2, "SET\r\n"); // not read while the first file is missing
    Einstellungen e;
    Einstellungen_Laden(u.k->paths, e);
    EXPECT_EQ(e.Sprachname, "Deutsch");
    EXPECT_EQ(e.PortName, "USB-PORT");
    EXPECT_EQ(e.PortNr, 1);
    // No channel chosen yet: the program works on channel 1, and line 4 stays empty in the file.
    EXPECT_EQ(e.funkkanalZahl(), 1);
    EXPECT_FALSE(e.RFK_alt.has_value());
    EXPECT_FALSE(e.automatischerPort());

    ASSERT_TRUE(Einstellungen_Speichern(u.k->paths, e));
    // With no channel chosen, the fourth line is written empty, not as " 1 ", although
    // funkkanalZahl gives 1.
    EXPECT_EQ(u.lesen(I1), QByteArray("Deutsch\r\n 1 \r\nUSB-PORT\r\n\r\n"));
    // With no second file read, the flag and the five reserved fields are written as NUL bytes at
    // their widths: ten, then five for each.
    EXPECT_EQ(u.lesen(I2), QByteArray(10, '\0') + "\r\n" + (QByteArray(5, '\0') + "\r\n").repeated(5));
}

TEST(Einstellungen, ValuesComeBackAsTheyWereWritten)
{
    TestUmgebung u;
    u.schreiben(I1, "English\r\n 1 \r\nUSB-Port12\r\n 7 \r\n");
    u.schreiben(I2, "SET\r\nab\r\n\r\n12345678\r\nx\r\ny\r\n");
    Einstellungen e;
    Einstellungen_Laden(u.k->paths, e);
    EXPECT_EQ(e.Sprachname, "English");
    EXPECT_EQ(e.PortNr, 12);
    // The channel line is kept as it was read, blanks included; funkkanalZahl and RFK_alt give its
    // number.
    EXPECT_EQ(e.Funkkanal, " 7 ");
    EXPECT_EQ(e.funkkanalZahl(), 7);
    EXPECT_EQ(e.RFK_alt, 7);
    EXPECT_TRUE(e.automatischerPort());
    EXPECT_EQ(e.AutoPortFlag, "SET       ");

    ASSERT_TRUE(Einstellungen_Speichern(u.k->paths, e));
    EXPECT_EQ(u.lesen(I1), "English\r\n 1 \r\nUSB-Port12\r\n 7 \r\n");
    // Every line of the second file is padded or cut to its width: "ab" becomes "ab   ", and
    // "12345678" becomes "12345".
    EXPECT_EQ(u.lesen(I2), "SET       \r\nab   \r\n     \r\n12345\r\nx    \r\ny    \r\n");

    e.setFunkkanalZahl(9);
    e.setPort(3);
    e.setAutoPortFlag("RESET");
    ASSERT_TRUE(Einstellungen_Speichern(u.k->paths, e));
    EXPECT_EQ(u.lesen(I1), "English\r\n 1 \r\nUSB-Port3\r\n 9 \r\n");
    // The flag set by hand is padded to ten characters the same way.
    EXPECT_TRUE(u.lesen(I2).startsWith("RESET     \r\n"));
}

// Every part of the program reads the channel line as one number: blank is channel 1, a number
// is taken from the start of the line, anything else is no channel (0).
TEST(Einstellungen, TheChannelLineAsANumber)
{
    // The line is read from its start: "3x" gives 3, while "300" and "abc" give 0; an empty or
    // blank line gives 1.
    const std::pair<QByteArray, int> faelle[] = {{"", 1},     {"   ", 1},  {" 7 ", 7},  {"12", 12}, {" 13 ", 13},
                                                 {" 0 ", 0},  {"abc", 0},  {"3x", 3},   {"300", 0}};
    for (const auto& [zeile, kanal] : faelle) {
        Einstellungen e;
        e.Funkkanal = zeile;
        EXPECT_EQ(e.funkkanalZahl(), kanal) << zeile.constData();
    }
}

TEST(Einstellungen, PortNumberAndModeFromTheirLines)
{
    struct Case {
        const char* portName;
        int portNr;
    };
    // The number after "USB-Port" may follow a blank and be followed by other characters
    // ("USB-Port 5x" gives 5); 12 and 16 are kept, but 0, 17, no number or "-3" give port 1.
    const Case cases[] = {{"USB-Port12", 12}, {"USB-Port17", 1}, {"USB-Port0", 1}, {"USB-PORT", 1}, {"USB-Port 5x", 5},
                          {"USB-Portabc", 1}, {"USB", 1},         {"", 1},         {"USB-Port16", 16}, {"USB-Port-3", 1}};
    for (const Case& c : cases) {
        TestUmgebung u;
        u.schreiben(I1, QByteArray("Deutsch\r\n1\r\n") + c.portName + "\r\n3\r\n");
        Einstellungen e;
        Einstellungen_Laden(u.k->paths, e);
        EXPECT_EQ(e.PortNr, c.portNr) << c.portName;
    }
    for (const char* flag : {"set", "SETX", "RESET", " SET"}) {
        TestUmgebung u;
        u.schreiben(I1, "Deutsch\r\n1\r\nUSB-Port2\r\n3\r\n");
        u.schreiben(I2, QByteArray(flag) + "\r\n");
        Einstellungen e;
        Einstellungen_Laden(u.k->paths, e);
        // Of these flags only " SET" turns the automatic port on: a lower-case "set", a longer
        // "SETX" or "RESET" do not.
        EXPECT_EQ(e.automatischerPort(), QByteArray(flag) == " SET") << flag;
    }
}

TEST(Einstellungen, ShortOrDamagedFilesGiveTheDefaultsForWhatIsMissing)
{
    struct Case {
        QByteArray i1;
        QByteArray sprache, zeile2, portName, kanal;
        int portNr;
    };
    // A missing second line becomes " 1 ", a missing port line "USB-PORT", and a channel line of
    // "abc", "256" or "-3" falls back to "1"; " 12 " is kept as written, and NUL bytes in the
    // language name are kept too.
    const Case cases[] = {
        {"", "Deutsch", " 1 ", "USB-PORT", "1", 1},
        {"English\r\n", "English", " 1 ", "USB-PORT", "1", 1},
        {"English\r\n2\r\nUSB-Port4", "English", "2", "USB-Port4", "1", 4},
        {"English\r\n2\r\nUSB-Port4\r\n\r\n", "English", "2", "USB-Port4", "1", 4},
        {"English\r\n2\r\nUSB-Port4\r\nabc\r\n", "English", "2", "USB-Port4", "1", 4},
        {"English\r\n2\r\nUSB-Port4\r\n256\r\n", "English", "2", "USB-Port4", "1", 4},
        {"English\r\n2\r\nUSB-Port4\r\n-3\r\n", "English", "2", "USB-Port4", "1", 4},
        {"English\r\n2\r\nUSB-Port4\r\n 12 \r\n", "English", "2", "USB-Port4", " 12 ", 4},
        {QByteArray("\0\0\r\n", 4), QByteArray("\0\0", 2), " 1 ", "USB-PORT", "1", 1},
    };
    for (const Case& c : cases) {
        TestUmgebung u;
        u.schreiben(I1, c.i1);
        // The short "SE" is padded to the flag's ten characters, and the reserved lines missing
        // from the file come back as five NUL bytes each.
        u.schreiben(I2, "SE");
        Einstellungen e;
        Einstellungen_Laden(u.k->paths, e);
        EXPECT_EQ(e.Sprachname, c.sprache) << c.i1.constData();
        EXPECT_EQ(e.Zeile2, c.zeile2) << c.i1.constData();
        EXPECT_EQ(e.PortName, c.portName) << c.i1.constData();
        EXPECT_EQ(e.Funkkanal, c.kanal) << c.i1.constData();
        EXPECT_EQ(e.PortNr, c.portNr) << c.i1.constData();
        EXPECT_EQ(e.AutoPortFlag, "SE        ");
        EXPECT_EQ(e.Reserviert[4], QByteArray(5, '\0'));
    }
}

TEST(Einstellungen, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept)
{
    TestUmgebung u;
    Einstellungen e;
    Einstellungen_Laden(u.k->paths, e);
    // Without DAT neither file can be written; the error and the file name returned belong to the
    // first file tried.
    ASSERT_TRUE(QDir(u.dir() + "/DAT").removeRecursively());
    QString error, datei;
    EXPECT_FALSE(Einstellungen_Speichern(u.k->paths, e, &error, &datei));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(datei, u.dir() + "/" + I1); // the first of the two

    TestUmgebung v;
    v.schreiben(I1, "English\r\n1\r\nUSB-Port2\r\n3\r\n");
    QDir(v.dir()).mkpath(I2); // a folder in the way of the second file
    EXPECT_FALSE(Einstellungen_Speichern(v.k->paths, e, &error, &datei));
    EXPECT_EQ(datei, v.dir() + "/" + I2);
    // The files are written one after the other with no undo, so the first file is replaced even
    // though the second fails.
    EXPECT_EQ(v.lesen(I1), "Deutsch\r\n 1 \r\nUSB-PORT\r\n\r\n"); // the first one was still written
}

// A file that exists but cannot be read gives what a missing one gives, and the loader names it.
TEST(Einstellungen, AFileThatCannotBeReadIsNamed)
{
    for (const QString& welche : {I1, I2}) {
        SCOPED_TRACE(welche.toStdString());
        TestUmgebung u;
        const QByteArray i1 = "English\r\n1\r\nUSB-Port2\r\n3\r\n", i2 = "SET\r\n";
        u.schreiben(I1, i1);
        u.schreiben(I2, i2);
        ASSERT_TRUE(u.unlesbar(welche));
        Einstellungen e;
        const QStringList unlesbar = Einstellungen_Laden(u.k->paths, e);
        // Only the unreadable file is named, with its full path; the other file is still read.
        EXPECT_EQ(unlesbar, QStringList{u.dir() + "/" + welche});
        EXPECT_EQ(e.Sprachname, welche == I1 ? "Deutsch" : "English");
        EXPECT_EQ(e.PortNr, welche == I1 ? 1 : 2);
        // An unreadable second file counts as a missing one, so the automatic port stays off even
        // though the file says SET.
        EXPECT_FALSE(e.automatischerPort());
        u.schreiben(welche, welche == I1 ? i1 : i2); // readable again
        EXPECT_TRUE(Einstellungen_Laden(u.k->paths, e).isEmpty());
    }
}

TEST(Einstellungen, PortSettingsReachThePort)
{
    TestUmgebung u;
    u.schreiben(I1, "Deutsch\r\n1\r\nUSB-Port5\r\n3\r\n");
    Einstellungen e;
    Einstellungen_Laden(u.k->paths, e);
    FakeSerialLink port;
    Port_Einstellen(port, e);
    EXPECT_EQ(port.portNumber(), 5);
    // The port number comes from the first file, and the line settings are fixed at 19200 baud, no
    // parity, 8 data bits and 1 stop bit.
    EXPECT_EQ(port.lineSettings, "19200,N,8,1");

    // An open port refuses the number and keeps its own.
    FakeSerialLink open;
    open.setPortNumber(2);
    open.open();
    Port_Einstellen(open, e);
    // Port_Einstellen does not change the number of a port that is already open, so it keeps 2
    // instead of 5.
    EXPECT_EQ(open.portNumber(), 2);
}
