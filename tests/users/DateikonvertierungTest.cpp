// The start-up conversion of older user and unit files: records byte for byte, the messages,
// what stays of the targets, and a step that fails.
#include "support/Fakes.h"
#include "users/Dateikonvertierung.h"

#include "Benutzertexte.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString Alt1 = QStringLiteral("DAT/BX10Y48WUI8.UZG");
const QString Alt2 = QStringLiteral("DAT/BX08HAZJNT9.UZG");
const QString Neu = QStringLiteral("DAT/BX10X52WUJ9.UZG");
const QString AeAlt = QStringLiteral("DAT/DEVRSSISN.TSD");
const QString Ae = QStringLiteral("DAT/T6WRSSISN.TSD");

// An older user record of the first form (262 bytes).
QByteArray alt1(const QByteArray& name, const QByteArray& zutritt)
{
    return feld(name, 16) + "?" + feld("1/2", 4) + feld("123456", 10) + feld("Tor", 16) + feld("1 : 2 : 3 : 4", 21) +
           feld("9 : 8", 93) + feld(zutritt, 101);
}

bool da(const TestUmgebung& u, const QString& datei)
{
    return QFileInfo::exists(u.dir() + "/" + datei);
}

} // namespace

TEST(Dateikonvertierung, RecordsOfEachFormByteForByte)
{
    const QByteArray a1 = alt1("Anna", "X-X");
    const QByteArray a2 = Dateikonvertierung::alt1NachAlt2(a1);
    EXPECT_EQ(a2, feld("Anna", 16) + QByteArray(15, ' ') + feld("1/2", 4) + feld("123456", 10) + feld("Tor", 16) +
                      feld("1 : 2 : 3 : 4", 21) + feld("9 : 8", 93) + feld("X-X", 101));
    EXPECT_EQ(a2.size(), Dateikonvertierung::Alt2_Laenge);

    const QByteArray neu = Dateikonvertierung::alt2NachBenutzersatz(a2);
    EXPECT_EQ(neu, feld("Anna", 16) + QByteArray(15, ' ') + feld("1/2", 4) + feld("123456", 10) + feld("Tor", 16) +
                       feld("1 : 2 : 3 : 4", 41) + feld("9 : 8", 93) + "  " + QByteArray(21, ' ') + feld("X-X", 201));
    // A name with characters that typing would refuse is carried over as stored.
    EXPECT_EQ(Dateikonvertierung::alt2NachBenutzersatz(feld("Meier-Ost", 16) + a2.mid(16)).left(16), feld("Meier-Ost", 16));

    QByteArray ae("3140FF082015");
    EXPECT_EQ(Dateikonvertierung::aeAltNachAE(ae), QByteArray("31") + QByteArray(4, '\0') + "082015" + QByteArray(229, '\0'));
}

TEST(Dateikonvertierung, NothingToConvertTouchesNothing)
{
    TestUmgebung u;
    u.schreiben(Neu, "unchanged");
    Dateikonvertierung::Dateien_Konvertieren(*u.k);
    EXPECT_TRUE(u.dialogs.shown.isEmpty());
    EXPECT_EQ(u.lesen(Neu), "unchanged");
    EXPECT_FALSE(da(u, Ae));
}

TEST(Dateikonvertierung, TheOldestUserFileReachesTheUserFileInOneStart)
{
    TestUmgebung u;
    benutzerTexte(*u.k);
    u.schreiben(Alt1, alt1("Anna", "X-X") + alt1("Bert", "--X"));
    // The current file: its records 1 to 251 are replaced, record 252 stays; the whole file is
    // kept beside it first (over the copy of an earlier conversion), and the message says where.
    const QByteArray jenseits(419, 'Z');
    const QByteArray aktuell = QByteArray(251 * 419, 'Y') + jenseits;
    u.schreiben(Neu, aktuell);
    u.schreiben(Neu + ".BAK", "earlier copy");

    Dateikonvertierung::Dateien_Konvertieren(*u.k);
    EXPECT_EQ(u.dialogs.texts(), (QStringList{"T182 / Stp_01", "T182 / Stp_02\r\nT299\r\n" + u.dir() + "/" + Neu + ".BAK"}));
    EXPECT_EQ(u.lesen(Neu + ".BAK"), aktuell);
    EXPECT_EQ(u.dialogs.shown[0].title, "ZEV 8173 SOFTWARE SYSTEM");
    EXPECT_EQ(u.dialogs.shown[0].icon, Dialogs::Icon::Information);
    EXPECT_FALSE(da(u, Alt1));
    EXPECT_FALSE(da(u, Alt2));

    const QByteArray datei = u.lesen(Neu);
    ASSERT_EQ(datei.size(), 252 * 419);
    const QByteArray anna = datei.left(419);
    EXPECT_EQ(anna.left(16), feld("Anna", 16));
    EXPECT_EQ(anna.mid(16, 15), QByteArray(15, ' '));
    EXPECT_EQ(anna.mid(195, 23), QByteArray(23, ' '));
    EXPECT_EQ(anna.mid(218), feld("X-X", 201)); // locks 102 to 200 blank
    EXPECT_EQ(datei.mid(419, 16), feld("Bert", 16));
    // Slots past the older file's end become empty records.
    const QByteArray leer = QByteArray(16, '\0') + QByteArray(15, ' ') + QByteArray(4 + 10 + 16 + 21, '\0') +
                            QByteArray(20, ' ') + QByteArray(93, '\0') + QByteArray(23, ' ') + QByteArray(101, '\0') +
                            QByteArray(100, ' ');
    EXPECT_EQ(datei.mid(2 * 419, 419), leer);
    EXPECT_EQ(datei.mid(250 * 419, 419), leer);
    EXPECT_EQ(datei.mid(251 * 419), jenseits);
}

TEST(Dateikonvertierung, TheSecondFormAloneAndTheUnitFile)
{
    TestUmgebung u;
    benutzerTexte(*u.k);
    u.schreiben(Alt2, Dateikonvertierung::alt1NachAlt2(alt1("Carl", "X")));
    u.schreiben(AeAlt, QByteArray("3100FF000130") + QByteArray("1000FF102030"));
    QByteArray ae(202 * 241, 'A');
    u.schreiben(Ae, ae);

    Dateikonvertierung::Dateien_Konvertieren(*u.k);
    // No user file to keep; the unit file is kept beside itself.
    EXPECT_EQ(u.dialogs.texts(), (QStringList{"T182 / Stp_02", "T182 / Stp_03\r\nT299\r\n" + u.dir() + "/" + Ae + ".BAK"}));
    EXPECT_FALSE(da(u, Neu + ".BAK"));
    EXPECT_EQ(u.lesen(Ae + ".BAK"), ae);
    EXPECT_FALSE(da(u, Alt2));
    EXPECT_FALSE(da(u, AeAlt));
    EXPECT_EQ(u.lesen(Neu).size(), 251 * 419);
    EXPECT_EQ(u.lesen(Neu).left(16), feld("Carl", 16));

    const QByteArray t6 = u.lesen(Ae);
    ASSERT_EQ(t6.size(), 202 * 241);
    EXPECT_EQ(t6.left(241), QByteArray("31") + QByteArray(4, '\0') + "000130" + QByteArray(229, '\0'));
    EXPECT_EQ(t6.mid(241, 241), QByteArray("10") + QByteArray(4, '\0') + "102030" + QByteArray(229, '\0'));
    EXPECT_EQ(t6.mid(2 * 241, 241), QByteArray(241, '\0'));      // past the older file's end
    EXPECT_EQ(t6.mid(201 * 241), QByteArray(241, 'A'));          // record 202 stays
}

TEST(Dateikonvertierung, ATargetThatCannotBeWrittenKeepsTheSourceAndTheNextStepRuns)
{
    TestUmgebung u;
    benutzerTexte(*u.k);
    const QByteArray quelle = Dateikonvertierung::alt1NachAlt2(alt1("Dora", "X"));
    u.schreiben(Alt2, quelle);
    u.schreiben(AeAlt, QByteArray("3100FF000130"));
    ASSERT_TRUE(QDir(u.dir()).mkpath(Neu)); // a folder where the user file should be

    Dateikonvertierung::Dateien_Konvertieren(*u.k);
    ASSERT_EQ(u.dialogs.shown.size(), 3);
    EXPECT_EQ(u.dialogs.shown[0].text, "57");
    EXPECT_EQ(u.dialogs.shown[0].title, "");
    EXPECT_EQ(u.dialogs.shown[0].icon, Dialogs::Icon::None);
    EXPECT_TRUE(u.dialogs.shown[1].text.startsWith("57 - USER-Converter ERROR! -\r\n"));
    EXPECT_TRUE(u.dialogs.shown[1].text.contains("BX10X52WUJ9.UZG"));
    EXPECT_EQ(u.dialogs.shown[1].title, "ZEV 8173 SOFTWARE SYSTEM");
    EXPECT_EQ(u.dialogs.shown[2].text, "T182 / Stp_03");
    EXPECT_EQ(u.lesen(Alt2), quelle); // converted again at the next start
    EXPECT_FALSE(da(u, AeAlt));

    // The next start, with the folder gone, converts it.
    QDir(u.dir() + "/" + Neu).removeRecursively();
    u.dialogs.shown.clear();
    Dateikonvertierung::Dateien_Konvertieren(*u.k);
    EXPECT_EQ(u.dialogs.texts(), QStringList{"T182 / Stp_02"});
    EXPECT_FALSE(da(u, Alt2));
    EXPECT_EQ(u.lesen(Neu).left(16), feld("Dora", 16));
}
