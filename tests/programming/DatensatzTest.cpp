// The data set of a lock as the assembly puts it together from the files the editors wrote,
// field by field; the serial ranges that decide the lock generation; what missing files give; and
// the slots as a time switch mending a day it did not know saved them.
#include "Datensatzdump.h"
#include "Haus.h"

#include "common/ZusatzTexte.h"
#include "programming/Schlossgenerationen.h"
#include "timeprog/Zeitfenster.h"

#include <gtest/gtest.h>

// The four locks of the installation, each a generation of its own. The holidays show the
// period ending on 31 December (the day after in the next year), the turn of the year, 29
// February (the day after is 1 March; in 2026 the period does not occur when taken into the
// single table) and the free record between used single holidays (its entry stays empty, and the
// permanent holidays taken into the single table fill it first).
TEST(Datensatz, GoldenDataSetsOfFourLockGenerations)
{
    TestUmgebung u;
    Anlage a(u);
    Haus::einrichten(a);
    struct Fall {
        int nr;
        const char* daten;
        QStringList meldungen;
    };
    const Fall faelle[] = {
        {1, R"(Ergebnis 0 Keiner
SN 01200010 Adresse 1 32 0 16 Max_Benutzer 47 Timer_Modus TimerPB_UT
Optionen Benutzercode 1 Zeitumstellung 1 Zeiteinstellung 1 Prio 3 EMI 20
A0: 8 7 0 18 0
A1: 6 8 0 12 0
A2: 10 0 0 23 59
A5: 7 10 0 14 0
A9: 1 6 30 7 15
A10: 8 6 0 20 0
B0: 8 6 0 20 0
B2: 10 0 0 6 0
Einzel0: 1 1 27 2 1 27
Einzel1: 6 4 26 7 4 26
Einzel3: 24 12 26 27 12 26
Perm0: 1 5 99 2 5 99
Perm1: 3 10 99 4 10 99
Perm2: 24 12 99 1 1 99
Perm3: 29 2 99 1 3 99
Perm4: 31 12 99 2 1 99
Eintraege 6 Finger 3 Template_Bytes 427 EKey 1 Fingerabdruck 1 Fortschritt 4000
E0: "Anna Berg~      " "PB_826009692" "1" "1234"
E1: "Torwart~        " "-" "ADMI" "867123"
E2: "Hausmeis_0007_FP" "-" "1" "EEEEEE" kind 180 fp 7 pr 0 template 3000:"100 : 0 : 77"
E3: "Chef_0012_FP    " "-" "FS+" "EEEEEE" kind 180 fp 12 pr 1 template 3000:"65 : 1 : 83 "
E4: "Max M\x81ller~     " "-" "1/2" "0815" key "12 : 34 : 56 : 78" "1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16"
E5: "Finger N_0000_FP" "-" "1" "EEEEEE" kind 180 fp 0 pr 0 template 0:""
Einheiten Rest 3 Modus 1 2 0 0 1 0
U1: "Leser Nord                    " "01 00 12 34 " [Leser Nord 1]
U2: "Tastatur                      " "00 2C 12 34 " [Tastatur 1]
U3: "                              " "00 51 00 00 " [ 0]
U4: "Ohne Adresse                  " "            " [Ohne Adresse 1]
U5: "                              " "02 00 00 01 " [ 0]
F9 Haupteingang | 1 1 | T9 : Haupteingang | T55 :  | T56 :  | 05.03.2026 | 07:08:09)",
         {}},
        {2, R"(Ergebnis 0 Keiner
SN 0b49ffff Adresse 11 73 255 255 Max_Benutzer 299 Timer_Modus Timer_A_B
Optionen Benutzercode 0 Zeitumstellung 1 Zeiteinstellung 0 Prio 2 EMI 10
A0: 8 7 0 18 0
A1: 6 8 0 12 0
A2: 10 0 0 23 59
B0: 7 10 0 14 0
B4: 1 6 30 7 15
Einzel0: 1 1 27 2 1 27
Einzel1: 6 4 26 7 4 26
Einzel2: 1 5 26 2 5 26
Einzel3: 24 12 26 27 12 26
Einzel4: 3 10 26 4 10 26
Einzel5: 24 12 26 1 1 27
Einzel6: 31 12 26 2 1 27
Eintraege 2 Finger 0 Template_Bytes 0 EKey 0 Fingerabdruck 0 Fortschritt 4000
E0: "Anna Berg~      " "PB_826009692" "1" "1234"
E1: "Gast~           " "-" "0" "221210"
Einheiten Rest 0 Modus 0 0 0 0 0 0
F9 Lager | 1 0 |  |  |  | --.--.---- | --:--:--)",
         {"ZEV 8173 SOFTWARE SYSTEM | T180\n\rT181 | 1"}},
        {3, R"(Ergebnis 0 Keiner
SN 0e000001 Adresse 14 0 0 1 Max_Benutzer 299 Timer_Modus Timer_A_B
Optionen Benutzercode 1 Zeitumstellung 1 Zeiteinstellung 1 Prio 0 EMI 10
A0: 8 7 0 18 0
A1: 6 8 0 12 0
A2: 10 0 0 23 59
B0: 7 10 0 14 0
B4: 1 6 30 7 15
Einzel0: 1 1 27 2 1 27
Einzel1: 6 4 26 7 4 26
Einzel3: 24 12 26 27 12 26
Perm0: 1 5 99 2 5 99
Perm1: 3 10 99 4 10 99
Perm2: 24 12 99 1 1 99
Perm3: 29 2 99 1 3 99
Perm4: 31 12 99 2 1 99
Eintraege 3 Finger 1 Template_Bytes 103 EKey 1 Fingerabdruck 1 Fortschritt 4000
E0: "Anna Berg~      " "PB_826009692" "1" "1234"
E1: "Hausmeis_0007_FP" "-" "1" "EEEEEE" kind 180 fp 7 pr 0 template 3000:"100 : 0 : 77"
E2: "Max M\x81ller~     " "-" "1/2" "0815" key "12 : 34 : 56 : 78" "1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16"
Einheiten Rest 0 Modus 0 0 0 0 0 0
F9 Buero | 1 1 | T9 : Buero | T55 :  | T56 :  | 05.03.2026 | 07:08:09)",
         {"ZEV 8173 SOFTWARE SYSTEM | T180\n\rT181 | 1"}},
        {4, R"(Ergebnis 0 Keiner
SN 01d00001 Adresse 1 208 0 1 Max_Benutzer 299 Timer_Modus TimerPB_UT
Optionen Benutzercode 1 Zeitumstellung 1 Zeiteinstellung 1 Prio 2 EMI 255
A0: 8 7 0 18 0
A1: 6 8 0 12 0
A2: 10 0 0 23 59
A5: 7 10 0 14 0
A9: 1 6 30 7 15
A10: 8 6 0 20 0
B1: 9 9 0 13 0
B3: 1 12 0 12 30
Einzel0: 1 1 27 2 1 27
Einzel1: 6 4 26 7 4 26
Einzel3: 24 12 26 27 12 26
Perm0: 1 5 99 2 5 99
Perm1: 3 10 99 4 10 99
Perm2: 24 12 99 1 1 99
Perm3: 29 2 99 1 3 99
Perm4: 31 12 99 2 1 99
Eintraege 1 Finger 0 Template_Bytes 0 EKey 0 Fingerabdruck 0 Fortschritt 4000
E0: "KEY~            " "-" "ADMI" "867123"
Einheiten Rest 0 Modus 0 0 0 0 0 0
F9 Tor | 1 1 | T9 : Tor | T55 :  | T56 :  | 05.03.2026 | 07:08:09)",
         {}},
    };
    for (const Fall& f : faelle) {
        const Datensatz d = a.laden(f.nr);
        EXPECT_EQ(Dump::daten(d), QString::fromUtf8(f.daten)) << "lock " << f.nr;
        EXPECT_EQ(Dump::meldungen(d), f.meldungen) << "lock " << f.nr;
    }
}

namespace {

Schlosszeile zeileMit(quint32 sn, const QString& optionen = "XXXXX", const QString& name = "Tuer")
{
    Schlosszeile z;
    z.Nr = 1;
    z.Name = name;
    z.Adresse = QStringLiteral("%1 .%2 .%3 .%4 ")
                    .arg(sn >> 24, 2, 16, QLatin1Char('0'))
                    .arg((sn >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
                    .arg((sn >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
                    .arg(sn & 0xFF, 2, 16, QLatin1Char('0'))
                    .toUpper();
    for (int i = 0; i < Schlosszeile::Optionen; ++i)
        z.Option_Text[size_t(i)] = optionen.mid(i, 1) == QLatin1String("X") ? QStringLiteral("X") : QStringLiteral(" ");
    return z;
}

} // namespace

// Each bound of the serial table, on both sides: the user limit, the time-table layout (with and
// without the time-program option), the EMI value (the file says on), and whether the permanent
// holidays get a table of their own.
TEST(Datensatz, SerialRangesDecideTheLockGeneration)
{
    TestUmgebung u;
    Anlage a(u);
    a.personSlot(1, 8, "07:00", "18:00");
    a.zeitschalterSpeichern();
    a.einzelFeiertag(1, QDate(2026, 12, 24), QDate(2026, 12, 26));
    a.permFeiertag(1, QDate(2026, 5, 1), QDate(2026, 5, 1));
    a.kalenderSpeichern();
    a.schlossEintragen(1, "Tuer", "01.00.00.01", "XXXXX", "3", 'X');
    a.schloesserSpeichern();

    enum Perm { Eigen, Gefaltet };
    struct Fall {
        quint32 sn;
        quint16 max;
        TimerModus mitProgramm;
        TimerModus ohneProgramm;
        quint8 emi;
        Perm perm;
    };
    const auto PB = TimerModus::TimerPB_UT, AB = TimerModus::Timer_A_B, ER = TimerModus::Timer_ERROR;
    const Fall faelle[] = {
        {0x01000000, 299, ER, PB, 10, Eigen},   {0x01000001, 299, PB, PB, 10, Eigen},
        {0x01004579, 299, PB, PB, 10, Eigen},   {0x0100457A, 299, PB, PB, 10, Eigen},
        {0x01005901, 299, PB, PB, 10, Eigen},   {0x01005902, 47, PB, PB, 10, Eigen},
        {0x01500000, 47, PB, PB, 10, Eigen},    {0x01500001, 1999, PB, PB, 10, Eigen},
        {0x01500424, 1999, PB, PB, 10, Eigen},  {0x01500425, 299, PB, PB, 10, Eigen},
        {0x0150080D, 1999, PB, PB, 10, Eigen},  {0x01600000, 1999, PB, PB, 10, Eigen},
        {0x01600001, 299, ER, PB, 10, Eigen},   {0x01C00000, 299, ER, PB, 10, Eigen},
        {0x01C00001, 299, PB, PB, 10, Eigen},   {0x02000000, 299, PB, PB, 10, Eigen},
        {0x02000001, 299, ER, PB, 10, Eigen},   {0x0A000000, 299, ER, PB, 10, Eigen},
        {0x0A000001, 299, ER, PB, 10, Gefaltet}, {0x0B49FFFE, 299, ER, PB, 10, Gefaltet},
        {0x0B49FFFF, 299, AB, AB, 10, Gefaltet}, {0x0B4A0000, 299, AB, AB, 255, Gefaltet},
        {0x0D912D63, 299, AB, AB, 255, Gefaltet}, {0x0D912D64, 299, AB, AB, 255, Eigen},
        {0x0DFFB9EE, 299, AB, AB, 255, Eigen},  {0x0DFFB9EF, 299, AB, AB, 10, Eigen},
    };
    const FeiertagBytes mai{1, 5, 26, 2, 5, 26};
    const FeiertagBytes maiJaehrlich{1, 5, 99, 2, 5, 99};
    for (const Fall& f : faelle) {
        const QString sn = QString::number(f.sn, 16);
        const Datensatz mit = a.laden(zeileMit(f.sn));
        ASSERT_TRUE(mit.bereit()) << sn.toStdString();
        EXPECT_EQ(mit.Max_Benutzer, f.max) << sn.toStdString();
        EXPECT_EQ(mit.Daten.Timer_Modus, f.mitProgramm) << sn.toStdString();
        EXPECT_EQ(mit.Daten.EMI_Wert, f.emi) << sn.toStdString();
        EXPECT_EQ(mit.Daten.FeiertagTab_Einzel[1].bytes(), (f.perm == Gefaltet ? mai : FeiertagBytes{}).bytes()) << sn.toStdString();
        EXPECT_EQ(mit.Daten.FeiertagTab_Perm[0].bytes(), (f.perm == Eigen ? maiJaehrlich : FeiertagBytes{}).bytes()) << sn.toStdString();
        // The time tables are filled only for the two layouts; timer A/B is announced.
        EXPECT_EQ(mit.Daten.TimerTabA[0].Tag, f.mitProgramm == ER ? 0 : 8) << sn.toStdString();
        EXPECT_EQ(mit.Meldungen.size(), f.mitProgramm == AB ? 1 : 0) << sn.toStdString();

        const Datensatz ohne = a.laden(zeileMit(f.sn, "-XXXX"));
        EXPECT_EQ(ohne.Daten.Timer_Modus, f.ohneProgramm) << sn.toStdString();
        EXPECT_EQ(ohne.Daten.TimerTabA[0].Tag, 0) << sn.toStdString();
        EXPECT_TRUE(ohne.Meldungen.isEmpty()) << sn.toStdString();
    }
}

// Without any data file but the row: every part at its default, and the data set is ready.
TEST(Datensatz, MissingFilesGiveTheDefaults)
{
    TestUmgebung u;
    Anlage a(u);
    const Datensatz pb = a.laden(zeileMit(0x01200010));
    EXPECT_EQ(Dump::daten(pb), QStringLiteral(R"(Ergebnis 0 Keiner
SN 01200010 Adresse 1 32 0 16 Max_Benutzer 47 Timer_Modus TimerPB_UT
Optionen Benutzercode 1 Zeitumstellung 1 Zeiteinstellung 1 Prio 2 EMI 255
Eintraege 0 Finger 0 Template_Bytes 0 EKey 0 Fingerabdruck 0 Fortschritt 20
Einheiten Rest 0 Modus 0 0 0 0 0 0
F9 Tuer | 1 1 | T9 : Tuer | T55 :  | T56 :  | 05.03.2026 | 07:08:09)"));
    EXPECT_TRUE(pb.Meldungen.isEmpty());

    // A timer A/B lock without the time-slot file takes timer A/B silently; without the clock
    // option the transfer window shows no date and time.
    const Datensatz ab = a.laden(zeileMit(0x0E000001, "XXXX-"));
    EXPECT_TRUE(ab.bereit());
    EXPECT_EQ(ab.Daten.Timer_Modus, TimerModus::Timer_A_B);
    EXPECT_TRUE(ab.Meldungen.isEmpty());
    EXPECT_EQ(ab.Fenster.Label8, QStringLiteral("--.--.----"));
    EXPECT_EQ(ab.Fenster.Label9, QStringLiteral("--:--:--"));
    EXPECT_FALSE(ab.Fenster.Kopf_Sichtbar);
}

// A lock takes the slots as the person time switch saved them. A day the switch does not know
// (record 2) refuses the data set; the operator sets that row off in the switch and saves: the
// lock gets it off and the slots after it as the switch now shows them, and a row then switched
// off is off for the lock too.
TEST(Datensatz, SlotsAreTakenAsTheTimeSwitchSavedThem)
{
    TestUmgebung u;
    Anlage a(u);
    Haus::einrichten(a);
    QByteArray unbekannt(Zeitfenster::Laenge, ' ');
    unbekannt[Zeitfenster::Tag] = char(12);
    a.saetzeSchreiben(Zeitfenster::Dateiname, Zeitfenster::Laenge, 2, {unbekannt});
    EXPECT_FALSE(a.laden(1).bereit());

    // The switch as it opens.
    Zeitgruppen gruppen;
    GridModel slotZeilen, gruppenZeilen, info;
    Schaltuhrtabelle schaltuhr(Schaltuhrart::Person, slotZeilen, gruppenZeilen, info, gruppen, u.k->texte);
    schaltuhr.gridsEinrichten();
    schaltuhr.Schaltuhr_GridInit();
    EXPECT_FALSE(schaltuhr.Zeitfenster_Laden(a.paths()));
    auto eintrag = [](const ZeitfensterBytes& z) {
        const auto b = z.bytes();
        return QList<int>(b.begin(), b.end());
    };

    schaltuhr.tagWaehlen(2, 0);
    EXPECT_EQ(slotZeilen.text(3, Schaltuhrtabelle::Von), "00:00");
    EXPECT_EQ(slotZeilen.text(3, Schaltuhrtabelle::Bis), "23:59");
    ASSERT_TRUE(schaltuhr.Zeitfenster_Speichern(a.paths()));
    Datensatz d = a.laden(1);
    ASSERT_TRUE(d.bereit());
    EXPECT_EQ(eintrag(d.Daten.TimerTabA[1]), (QList<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(eintrag(d.Daten.TimerTabA[2]), (QList<int>{10, 0, 0, 23, 59}));
    EXPECT_EQ(eintrag(d.Daten.TimerTabA[5]), (QList<int>{7, 10, 0, 14, 0}));

    schaltuhr.tagWaehlen(3, 0);
    ASSERT_TRUE(schaltuhr.Zeitfenster_Speichern(a.paths()));
    d = a.laden(1);
    ASSERT_TRUE(d.bereit());
    EXPECT_EQ(eintrag(d.Daten.TimerTabA[2]), (QList<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(eintrag(d.Daten.TimerTabA[5]), (QList<int>{7, 10, 0, 14, 0}));
}
