// The channel file: records of 15 bytes, worked out again for a new system channel and changed one
// record at a time, byte for byte.
#include "link/stations/KanalDiffDatei.h"
#include "link/stations/RfxDatei.h"

#include "support/Fakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QByteArray Null3(3, '\0');

QByteArray satz(const QByteArray& schloss, const QByteArray& ekold, const QByteArray& system, const QByteArray& diff,
                const QByteArray& ekey)
{
    auto f = [](const QByteArray& v) { return v.size() == 3 ? v : v.leftJustified(3, ' '); };
    return f(schloss) + f(ekold) + f(system) + f(diff) + f(ekey);
}

QByteArray satzAus(const QByteArray& datei, int k) { return datei.mid((k - 1) * 15, 15); }

} // namespace

TEST(KanalDiffDatei, ANewSystemChannelWorksOutEveryFlag)
{
    TestUmgebung u;
    QByteArray datei = satz("3", "3", "3", "0", "0")   // on the old channel
                       + satz("5", "5", "3", "1", "1") // already on the new one
                       + satz("", "", "3", "0", "0")   // channels never set
                       + QByteArray(15, '\0');         // a record of zero bytes
    for (int k = 5; k <= 250; ++k)
        datei += satz("9", "9", "9", "1", "1");
    u.schreiben("DAT/RFCHANDIF12.RFX", datei);

    ASSERT_TRUE(KanalDiffDatei::Abgleichen(u.k->paths, 5));
    const QByteArray neu = u.lesen("DAT/RFCHANDIF12.RFX");
    ASSERT_EQ(neu.size(), 250 * 15);
    EXPECT_EQ(satzAus(neu, 1), satz("3", "3", "5", "1", "1"));
    EXPECT_EQ(satzAus(neu, 2), satz("5", "5", "5", "0", "0"));
    EXPECT_EQ(satzAus(neu, 3), satz("1", "1", "5", "1", "1"));
    EXPECT_EQ(satzAus(neu, 4), satz(Null3, Null3, "5", "1", "1")); // zero bytes are not blank
    EXPECT_EQ(satzAus(neu, 201), satz("9", "9", "5", "1", "1"));
    // Records 202 to 250 (user slots only) are not worked out.
    EXPECT_EQ(satzAus(neu, 202), satz("9", "9", "9", "1", "1"));
    EXPECT_EQ(satzAus(neu, 250), satz("9", "9", "9", "1", "1"));

    // A short file grows to the 201 records worked out. The records past its end are empty ones:
    // their locks and keys count as on channel 1, so on channel 1 none of them is to be moved.
    for (int kanal : {12, 1}) {
        SCOPED_TRACE(kanal);
        u.schreiben("DAT/RFCHANDIF12.RFX", satz("12", "12", "3", "1", "1"));
        ASSERT_TRUE(KanalDiffDatei::Abgleichen(u.k->paths, kanal));
        const QByteArray kurz = u.lesen("DAT/RFCHANDIF12.RFX");
        ASSERT_EQ(kurz.size(), 201 * 15);
        const QByteArray k = QByteArray::number(kanal);
        const QByteArray anders = kanal == 1 ? "0" : "1";
        EXPECT_EQ(satzAus(kurz, 1), satz("12", "12", k, kanal == 12 ? "0" : "1", kanal == 12 ? "0" : "1"));
        EXPECT_EQ(satzAus(kurz, 2), satz("1", "1", k, anders, anders));
        EXPECT_EQ(satzAus(kurz, 201), satz("1", "1", k, anders, anders));
    }
}

TEST(KanalDiffDatei, AMissingFileIsNotWorkedOutButSingleRecordsCreateIt)
{
    TestUmgebung u;
    ASSERT_TRUE(KanalDiffDatei::Abgleichen(u.k->paths, 5));
    EXPECT_FALSE(QFileInfo::exists(KanalDiffDatei::pfad(u.k->paths)));

    // A lock marked in a missing file: its record is an empty one with the flag set, and the
    // records before it are empty ones.
    ASSERT_TRUE(KanalDiffDatei::RFX_Markieren(u.k->paths, 7));
    QByteArray d = u.lesen("DAT/RFCHANDIF12.RFX");
    ASSERT_EQ(d.size(), 7 * 15);
    EXPECT_EQ(d.left(6 * 15), QByteArray(6 * 15, ' '));
    EXPECT_EQ(satzAus(d, 7), satz("", "", "", "1", ""));

    // Worked out later, the blank channels count as channel 1; but the lock marked to be moved
    // stays marked, its channel unknown, whatever the system channel (also channel 1, and again).
    ASSERT_TRUE(KanalDiffDatei::Abgleichen(u.k->paths, 5));
    d = u.lesen("DAT/RFCHANDIF12.RFX");
    EXPECT_EQ(satzAus(d, 3), satz("1", "1", "5", "1", "1"));
    EXPECT_EQ(satzAus(d, 7), satz("", "1", "5", "1", "1"));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(KanalDiffDatei::Abgleichen(u.k->paths, 1));
        d = u.lesen("DAT/RFCHANDIF12.RFX");
        EXPECT_EQ(satzAus(d, 3), satz("1", "1", "1", "0", "0"));
        EXPECT_EQ(satzAus(d, 7), satz("", "1", "1", "1", "0"));
    }
    // Once moved, it is on the system channel.
    ASSERT_TRUE(KanalDiffDatei::RFX_Kanal_Setzen(u.k->paths, 7, 1));
    ASSERT_TRUE(KanalDiffDatei::Abgleichen(u.k->paths, 1));
    EXPECT_EQ(satzAus(u.lesen("DAT/RFCHANDIF12.RFX"), 7), satz("1", "1", "1", "0", "0"));

    // A record written past the end of a shorter file: the gap holds empty records; a record
    // that the file holds keeps its zero bytes.
    u.schreiben("DAT/RFCHANDIF12.RFX", QByteArray(15, '\0'));
    ASSERT_TRUE(KanalDiffDatei::RFX_Markieren(u.k->paths, 3));
    d = u.lesen("DAT/RFCHANDIF12.RFX");
    EXPECT_EQ(d, QByteArray(15, '\0') + satz("", "", "", "", "") + satz("", "", "", "1", ""));
}

TEST(KanalDiffDatei, SingleRecordRoutines)
{
    TestUmgebung u;
    QByteArray datei;
    for (int k = 1; k <= 12; ++k)
        datei += satz("3", QByteArray::number(k % 4), "4", "1", "1");
    u.schreiben("DAT/RFCHANDIF12.RFX", datei);

    // The lock was moved to the system channel.
    ASSERT_TRUE(KanalDiffDatei::RFX_Kanal_Setzen(u.k->paths, 2, 4));
    EXPECT_EQ(satzAus(u.lesen("DAT/RFCHANDIF12.RFX"), 2), satz("4", "2", "4", "0", "1"));

    // The E-Key of grid row 11 (user slot 10) was synchronised.
    ASSERT_TRUE(KanalDiffDatei::RFX_Zuruecksetzen(u.k->paths, 11));
    QByteArray d = u.lesen("DAT/RFCHANDIF12.RFX");
    EXPECT_EQ(satzAus(d, 10), satz("3", "4", "4", "1", "0"));
    EXPECT_EQ(satzAus(d, 11), satz("3", "3", "4", "1", "1"));

    // The lock's unit was found on channel 5 (system channel 1) or on the system channel 4: the
    // E-Key fields stay.
    ASSERT_TRUE(KanalDiffDatei::RFX_Einheit_Setzen(u.k->paths, 5, 5, 1));
    EXPECT_EQ(satzAus(u.lesen("DAT/RFCHANDIF12.RFX"), 5), satz("5", "1", "1", "1", "1"));
    ASSERT_TRUE(KanalDiffDatei::RFX_Einheit_Setzen(u.k->paths, 5, 4, 4));
    EXPECT_EQ(satzAus(u.lesen("DAT/RFCHANDIF12.RFX"), 5), satz("4", "1", "4", "0", "1"));

    ASSERT_TRUE(KanalDiffDatei::RFX_Markieren(u.k->paths, 2));
    EXPECT_EQ(satzAus(u.lesen("DAT/RFCHANDIF12.RFX"), 2), satz("4", "2", "4", "1", "1"));
    const auto r = KanalDiffDatei::lesen(u.k->paths, 2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Schlosskanal, "4  ");
    // A record past the end reads as an empty one, at one read as at many.
    EXPECT_EQ(KanalDiffDatei::lesen(u.k->paths, 40)->satz(), QByteArray(15, ' '));
    const auto alle = KanalDiffDatei::alleLesen(u.k->paths, 40);
    ASSERT_TRUE(alle);
    ASSERT_EQ(alle->size(), 40);
    EXPECT_EQ(alle->at(1).satz(), r->satz());
    EXPECT_EQ(alle->at(39).satz(), QByteArray(15, ' '));

    // Row 1 is the user grid's header: no record; nor is there a record 0 or beyond slot 250.
    const QByteArray vorher = u.lesen("DAT/RFCHANDIF12.RFX");
    EXPECT_FALSE(KanalDiffDatei::RFX_Zuruecksetzen(u.k->paths, 1));
    EXPECT_FALSE(KanalDiffDatei::RFX_Markieren(u.k->paths, 0));
    EXPECT_FALSE(KanalDiffDatei::RFX_Markieren(u.k->paths, 251));
    EXPECT_EQ(u.lesen("DAT/RFCHANDIF12.RFX"), vorher);
}

TEST(KanalDiffDatei, AFileThatCannotBeWrittenIsReported)
{
    TestUmgebung u;
    ASSERT_TRUE(QDir(u.dir()).mkpath("DAT/RFCHANDIF12.RFX"));
    QString fehler;
    EXPECT_FALSE(KanalDiffDatei::RFX_Markieren(u.k->paths, 3, &fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

TEST(KanalDiffDatei, TheDoorTransferKeepsTheFileUpToDateAndAFailureIsReported)
{
    TestUmgebung u;
    u.k->einstellungen.Funkkanal = " 9 ";
    u.k->texte.text[283] = "nicht gespeichert";
    RfxDatei rfx(*u.k);
    KanalDatei& datei = rfx;
    datei.RFX_Markieren(4);
    datei.RFX_Kanal_Setzen(2);
    const QByteArray d = u.lesen("DAT/RFCHANDIF12.RFX");
    ASSERT_EQ(d.size(), 4 * 15);
    EXPECT_EQ(satzAus(d, 2), satz("9", "", "9", "0", ""));
    EXPECT_EQ(satzAus(d, 4), satz("", "", "", "1", ""));
    EXPECT_TRUE(u.dialogs.shown.isEmpty());
    // Lock number 0 is no lock: nothing is written for it, and nothing reported.
    datei.RFX_Markieren(0);
    datei.RFX_Kanal_Setzen(0);
    EXPECT_EQ(u.lesen("DAT/RFCHANDIF12.RFX"), d);
    EXPECT_TRUE(u.dialogs.shown.isEmpty());

    // Where the settings hold no channel yet (a first start), the lock is on channel 1.
    u.k->einstellungen.Funkkanal.clear();
    datei.RFX_Kanal_Setzen(3);
    EXPECT_EQ(satzAus(u.lesen("DAT/RFCHANDIF12.RFX"), 3), satz("1", "", "1", "0", ""));

    ASSERT_TRUE(QFile::remove(KanalDiffDatei::pfad(u.k->paths)));
    ASSERT_TRUE(QDir(u.dir()).mkpath("DAT/RFCHANDIF12.RFX"));
    datei.RFX_Kanal_Setzen(3);
    ASSERT_EQ(u.dialogs.shown.size(), 1);
    EXPECT_EQ(u.dialogs.shown[0].title, "ZEV 8173 SOFTWARE SYSTEM");
    EXPECT_TRUE(u.dialogs.shown[0].text.startsWith("nicht gespeichert\r\n" + KanalDiffDatei::pfad(u.k->paths)));
}
