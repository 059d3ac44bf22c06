// The history reading: answers to command 23 and gateway history replies turned into history
// files, compared byte for byte.
#include "common/FileStore.h"
#include "common/ZusatzTexte.h"
#include "link/views/BatterieView.h"
#include "link/frames/Funkauftrag.h"
#include "link/transfer/Historienlesung.h"
#include "link/transfer/Historienzustand.h"

#include "support/Fakes.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using Schritt = Historienlesung::Schritt;

struct RecordingBatterie : BatterieView {
    void batterieZeigen(int stufe) override { log << QStringLiteral("zeigen %1").arg(stufe); }
    void batterieVerbergen() override { log << QStringLiteral("verbergen"); }
    QStringList log;
};

// One event record as a lock keeps it.
struct Satz {
    int tag, monat, jahr, stunde, minute;
    QByteArray name; // code page 850, padded with blanks to 16
    quint8 ereignis;

    QByteArray bytes() const
    {
        QByteArray b;
        b.append(char(tag)).append(char(monat)).append(char(jahr)).append(char(stunde)).append(char(minute));
        b.append(name.leftJustified(16, ' ', true));
        b.append(char(ereignis));
        return b;
    }
};

// An answer to command 23 from the lock at `adresse` carrying `s`.
Puffer antwort(const Satz& s, std::array<quint8, 4> adresse = {0x01, 0x50, 0x0A, 0xFF})
{
    Puffer p{};
    p[0] = 0x02;
    p[1] = 36;
    p[2] = 23;
    std::copy(adresse.begin(), adresse.end(), p.begin() + 7);
    const QByteArray b = s.bytes();
    std::copy(b.begin(), b.end(), p.begin() + 14);
    return p;
}

// The lock's answer when it has no further record.
Puffer keinSatz()
{
    Puffer p = antwort({1, 1, 10, 0, 0, "", 0});
    p[35] = 255;
    return p;
}

struct Lesung {
    Lesung()
    {
        for (int n = 1; n < Sprachtexte::Anzahl; ++n)
            u.k->texte.text[size_t(n)] = QStringLiteral("T%1").arg(n);
        u.k->texte.text[16] = QStringLiteral("Öffnen"); // a Windows-1252 letter in a medium text
        u.clock.current = QDateTime(QDate(2010, 11, 16), QTime(14, 30, 5));
        a.Schlossname = QStringLiteral("Tuer 1");
        lesung.setBatterieView(&batterie);
    }

    // Hands the answers to the reading one by one, as the dispatcher does while it goes on.
    QList<Schritt> lesen(const QList<Puffer>& antworten)
    {
        QList<Schritt> schritte;
        for (const Puffer& p : antworten)
            schritte << lesung.Historie_Naechster(p);
        return schritte;
    }
    QStringList histDateien() const { return QDir(u.dir() + "/HIST").entryList(QDir::Files | QDir::Hidden); }
    QByteArray datei(const QString& name = QStringLiteral("H_20101116_143005_Tuer 1.HST")) const
    {
        return u.lesen("HIST/" + name);
    }
    // Line n (0 = head line) of the only history file.
    QList<QByteArray> zeilen() const { return FileStore::splitLines(datei(histDateien().value(0))); }

    TestUmgebung u;
    Funkauftrag a;
    Historienzustand z;
    Historienlesung lesung{*u.k, a, z};
    RecordingBatterie batterie;
};

// Hands a gateway's history reply to the reading: block number, length field L = 32 + data
// size, the data from position 32 (checksum bytes included where the caller put them).
bool netzAntwort(Historienlesung& lesung, quint8 blockNr, const QByteArray& daten)
{
    Puffer p{};
    p[0] = 0x02;
    p[1] = blockNr;
    p[2] = 0x90;
    p[27] = 12;
    std::copy(daten.begin(), daten.end(), p.begin() + 32);
    return lesung.NetHistory_Speichern(p, 32 + int(daten.size()));
}

} // namespace

TEST(Historienlesung, DirectReadingWritesTheFileAndStopsAfterTheFirstOlderRecord)
{
    Lesung l;
    l.z.HistorieAbDatum = QStringLiteral("05.02.2010");
    const QList<Schritt> schritte = l.lesen({
        antwort({16, 11, 10, 14, 7, "MEIER", 0x13}),
        antwort({5, 2, 10, 9, 5, QByteArray("M\x9aLLER\x01\x1f", 8), 0x24}), // the start date itself
        antwort({4, 2, 10, 23, 59, "KEY 7", 0x0C}), // older: written, one more request
        antwort({3, 2, 10, 8, 0, "NOT WRITTEN", 0x01}),
    });
    EXPECT_EQ(schritte, (QList<Schritt>{Schritt::NaechsterSatz, Schritt::NaechsterSatz, Schritt::NaechsterSatz,
                                        Schritt::Ende}));
    EXPECT_EQ(l.histDateien(), QStringList{"H_20101116_143005_Tuer 1.HST"});
    EXPECT_EQ(l.datei(), QByteArray("SNA : 1.50.A.FF\r\n"
                                    "MEIER           \t16.11.2010\t14:07\t\xd6" "ffnen\r\n"
                                    "\t\t\tT13\r\n"
                                    "M\xdcLLER          \t05.02.2010\t09:05\tT17\r\n"
                                    "\t\t\tT14\r\n"
                                    "KEY 7           \t04.02.2010\t23:59\t  -   -  \r\n"));
    EXPECT_EQ(l.z.HistDatei_Pfad, l.u.dir() + "/HIST/H_20101116_143005_Tuer 1.HST");
    EXPECT_EQ(l.lesung.Datei(), "H_20101116_143005_Tuer 1.HST"); // what the end of the reading names
    // The first battery level of the transfer is shown, the second is not.
    EXPECT_EQ(l.batterie.log, QStringList{"zeigen 1"});
    EXPECT_EQ(l.z.Batterie_Gezeigt, 1);
    EXPECT_TRUE(l.u.dialogs.shown.isEmpty());

    // The lock with no record at all: nothing is written.
    Lesung leer;
    EXPECT_EQ(leer.lesen({keinSatz()}), QList<Schritt>{Schritt::Ende});
    EXPECT_TRUE(leer.histDateien().isEmpty());
    EXPECT_EQ(leer.lesung.Datei(), QString());

    // With an empty start date the reading keeps today's records only.
    Lesung heute;
    EXPECT_EQ(heute.lesen({antwort({16, 11, 10, 8, 0, "A", 1}), antwort({15, 11, 10, 23, 0, "B", 1}),
                           antwort({14, 11, 10, 8, 0, "C", 1})}),
              (QList<Schritt>{Schritt::NaechsterSatz, Schritt::NaechsterSatz, Schritt::Ende}));
    EXPECT_EQ(heute.z.HistorieAbDatum, "16.11.2010");
    EXPECT_EQ(heute.zeilen().size(), 3);

    // Two readings of the lock in the same second go into one file.
    Lesung zweimal;
    zweimal.lesen({antwort({16, 11, 10, 8, 0, "A", 1}), keinSatz()});
    zweimal.lesung.neueDatei(); // the next transfer
    zweimal.a.Historie_Stop = 0;
    zweimal.lesen({antwort({16, 11, 10, 9, 0, "B", 1}), keinSatz()});
    EXPECT_EQ(zweimal.histDateien().size(), 1);
    EXPECT_EQ(zweimal.zeilen().size(), 4);
    EXPECT_EQ(zweimal.zeilen()[2], "SNA : 1.50.A.FF");
}

TEST(Historienlesung, EventLinesByMediumAndExtraCode)
{
    struct Fall {
        quint8 ereignis;
        QByteArray medium;
        QByteArray extra; // empty: no extra line
        QStringList batterie;
    };
    const QByteArray unbekannt = "  -   -  ";
    const Fall faelle[] = {
        {0x00, unbekannt, "", {}},
        {0x01, "T15", "", {}},
        {0x02, "E-Key", "", {}},
        {0x13, "\xd6" "ffnen", "T13", {"zeigen 1"}},
        {0x24, "T17", "T14", {"zeigen 2"}},
        {0x35, "Fingerscan", "T112", {"zeigen 3"}},
        {0x46, "T18", "T113", {"zeigen 4"}},
        {0x57, "T19", "T114", {"zeigen 5"}},
        {0x08, "T20", "", {}},
        {0x09, "T196", "", {}},
        {0x0A, "Transponder", "", {}},
        {0x0B, "Guest card", "", {}},
        {0x0C, unbekannt, "", {}},
        {0x0F, unbekannt, "", {}},
        // Extra codes without a text: an extra line all the same, the battery label without a
        // picture, and no index past the texts.
        {0x60, unbekannt, unbekannt, {"zeigen 0"}},
        {0xF8, "T20", unbekannt, {"zeigen 0"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.ereignis));
        Lesung l;
        l.lesen({antwort({5, 2, 10, 14, 7, "MEIER", f.ereignis})});
        QList<QByteArray> erwartet{"SNA : 1.50.A.FF", "MEIER           \t05.02.2010\t14:07\t" + f.medium};
        if (!f.extra.isEmpty())
            erwartet << "\t\t\t" + f.extra;
        EXPECT_EQ(l.zeilen(), erwartet);
        EXPECT_EQ(l.batterie.log, f.batterie);
    }
}

TEST(Historienlesung, DatesTimesNamesAndAddresses)
{
    struct Fall {
        Satz satz;
        std::array<quint8, 4> adresse;
        QByteArray kopf;
        QByteArray zeile;
    };
    const Fall faelle[] = {
        {{1, 1, 9, 0, 0, "A", 0x01}, {0, 0, 0, 0}, "SNA : 0.0.0.0", "A               \t01.01.2009\t00:00\tT15"},
        {{31, 12, 10, 23, 59, "B", 0x01}, {0xFF, 0x10, 0x01, 0xAB}, "SNA : FF.10.1.AB",
         "B               \t31.12.2010\t23:59\tT15"},
        {{7, 3, 99, 7, 5, "C", 0x01}, {1, 2, 3, 4}, "SNA : 1.2.3.4", "C               \t07.03.2099\t07:05\tT15"},
        // Control bytes become blanks; a name of 16 letters fills the field.
        {{7, 3, 26, 7, 5, QByteArray("\x00X\x0d\x0aY\x7f", 6), 0x01}, {1, 2, 3, 4}, "SNA : 1.2.3.4",
         QByteArray(" X  Y\x7f", 6) + "          \t07.03.2026\t07:05\tT15"},
        {{7, 3, 26, 7, 5, "ABCDEFGHIJKLMNOP", 0x01}, {1, 2, 3, 4}, "SNA : 1.2.3.4",
         "ABCDEFGHIJKLMNOP\t07.03.2026\t07:05\tT15"},
        // Code page 850 back to Windows-1252: ä ö ü ß é.
        {{7, 3, 26, 7, 5, "\x84\x94\x81\xe1\x82", 0x01}, {1, 2, 3, 4}, "SNA : 1.2.3.4",
         "\xe4\xf6\xfc\xdf\xe9           \t07.03.2026\t07:05\tT15"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kopf.toStdString());
        Lesung l;
        l.lesen({antwort(f.satz, f.adresse)});
        EXPECT_EQ(l.zeilen(), (QList<QByteArray>{f.kopf, f.zeile}));
    }
}

TEST(Historienlesung, ABadDateIsReportedOncePerReading)
{
    Lesung l;
    l.z.HistorieAbDatum = QStringLiteral("01.01.2010");
    EXPECT_EQ(l.lesen({antwort({5, 2, 100, 1, 2, "A", 1}), antwort({5, 2, 255, 1, 2, "B", 1}),
                       antwort({5, 2, 10, 1, 2, "C", 1})}),
              QList<Schritt>(3, Schritt::NaechsterSatz)); // a record without a date does not stop
    EXPECT_EQ(l.u.dialogs.texts(), QStringList{"T170"});
    const QList<QByteArray> z = l.zeilen();
    ASSERT_EQ(z.size(), 4);
    EXPECT_EQ(z[1], "A               \t\t01:02\tT15");
    EXPECT_EQ(z[2], "B               \t\t01:02\tT15");
    EXPECT_EQ(z[3], "C               \t05.02.2010\t01:02\tT15");

    // The next reading says it again.
    l.z.HistDatei_Status = 0;
    l.lesen({antwort({5, 2, 100, 1, 2, "D", 1})});
    EXPECT_EQ(l.u.dialogs.texts(), (QStringList{"T170", "T170"}));
}

TEST(Historienlesung, ALockNameNeverLeadsOutOfHist)
{
    const QDateTime t(QDate(2010, 11, 16), QTime(14, 30, 5));
    struct Fall {
        const char* name;
        const char* datei;
    };
    const Fall faelle[] = {
        {"Tuer 1", "H_20101116_143005_Tuer 1.HST"},
        {"../x", "H_20101116_143005_x.HST"},
        {"..", "H_20101116_143005_.HST"},
        {"/etc/passwd", "H_20101116_143005_etcpasswd.HST"},
        {"a\\b:c*?\r\n.d", "H_20101116_143005_abcd.HST"},
        {"Büro Süd 2", "H_20101116_143005_Büro Süd 2.HST"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Historienlesung::Dateiname(t, QString::fromUtf8(f.name)), QString::fromUtf8(f.datei)) << f.name;

    for (const QString& name : {QStringLiteral("../x"), QStringLiteral("../../HIST/../y")}) {
        Lesung l;
        l.a.Schlossname = name;
        l.lesen({antwort({16, 11, 10, 8, 0, "A", 1})});
        ASSERT_EQ(l.histDateien().size(), 1) << name.toStdString();
        EXPECT_EQ(QDir(l.u.dir()).entryList(QDir::Files), QStringList{});
        EXPECT_EQ(l.zeilen().size(), 2);
    }
}

TEST(Historienlesung, ALineThatCannotBeWrittenIsReportedOnceAndEndsTheReading)
{
    Lesung l;
    // Something that is no folder stands where HIST should be.
    ASSERT_TRUE(QDir(l.u.dir()).rmdir("HIST"));
    l.u.schreiben("HIST", "not a folder");
    // The reading ends as one whose record was lost, not as one read to its end.
    EXPECT_EQ(l.lesen({antwort({16, 11, 10, 8, 0, "A", 0x21})}), QList<Schritt>{Schritt::Verloren});
    ASSERT_EQ(l.u.dialogs.shown.size(), 1);
    const QString text = l.u.dialogs.shown[0].text;
    EXPECT_TRUE(text.startsWith("T283\r\n" + l.u.dir() + "/HIST/H_20101116_143005_Tuer 1.HST\r\n")) << text.toStdString();
    EXPECT_EQ(l.u.dialogs.shown[0].title, Titel::Programm);
    // The battery level still shows.
    EXPECT_EQ(l.batterie.log, QStringList{"zeigen 2"});

    // The network road cannot stop the gateway: one message for the reading, nothing more.
    l.a.Einheit_SNA = "SN";
    l.z.Hist_ErsterBlock = 1;
    EXPECT_FALSE(netzAntwort(l.lesung, 1, Satz{1, 1, 10, 0, 0, "N", 1}.bytes()));
    l.z.Hist_ErsterBlock = 2;
    EXPECT_FALSE(netzAntwort(l.lesung, 2, Satz{1, 1, 10, 0, 0, "M", 1}.bytes()));
    EXPECT_EQ(l.u.dialogs.shown.size(), 2);
}

TEST(Historienlesung, NetworkRepliesAreCutIntoRecordsAcrossBlocksAndReplies)
{
    Lesung l;
    l.a.Einheit_SNA = "01.50.0A.FF";
    QByteArray strom;
    QList<QByteArray> erwartet{"Tuer 1  /  SNA : 01.50.0A.FF"};
    for (int i = 0; i < 9; ++i) {
        const quint8 ereignis = i == 6 ? 0x70 : quint8(0x10 * (i % 3) + 2);
        const QByteArray name = "NET" + QByteArray::number(i);
        strom += Satz{i + 1, 3, 26, 10, i, name, ereignis}.bytes();
        erwartet << name.leftJustified(16, ' ') + "\t0" + QByteArray::number(i + 1) + ".03.2026\t10:0" +
                        QByteArray::number(i) + (i == 6 ? "\t  -   -  " : "\tE-Key");
        if (ereignis >> 4)
            erwartet << (i == 6 ? QByteArray("\t\t\t  -   -  ") : "\t\t\tT" + QByteArray::number(12 + (ereignis >> 4)));
    }
    ASSERT_EQ(strom.size(), 9 * 22);

    // Reply 1: a whole block of 128 bytes, its checksum byte, 30 more bytes: seven records and
    // 4 bytes of the eighth. Reply 2: the rest.
    const QByteArray daten1 = strom.left(128) + char(0xEE) + strom.mid(128, 30);
    l.z.Hist_ErsterBlock = 1;
    netzAntwort(l.lesung, 1, daten1);
    EXPECT_EQ(l.z.Hist_BlockNr, 1);
    EXPECT_EQ(l.z.Hist_ErsterBlock, 2);
    EXPECT_EQ(l.z.Hist_RestAnzahl, 4);
    EXPECT_EQ(l.zeilen().size(), 1 + 7 + 5); // head line, seven event lines, five extra lines
    l.z.Hist_ErsterBlock++; // as the reply dispatcher does after a block

    netzAntwort(l.lesung, 2, strom.mid(158));
    EXPECT_EQ(l.z.Hist_BlockNr, 2);
    EXPECT_EQ(l.z.Hist_RestAnzahl, 0);
    EXPECT_EQ(l.histDateien(), QStringList{"H_20101116_143005_Tuer 1.HST"});
    EXPECT_EQ(l.datei(), FileStore::joinLines(erwartet));
    EXPECT_TRUE(l.batterie.log.isEmpty()); // no battery display on the network road
}

TEST(Historienlesung, ANetworkReadingWhoseFirstReplyHoldsNoWholeRecordOpensItsOwnFile)
{
    Lesung l;
    // A file of an earlier reading.
    l.u.schreiben("HIST/H_20100101_000000_Alt.HST", "Alt  /  SNA : 1\r\n");
    l.z.HistDatei_Pfad = l.u.dir() + "/HIST/H_20100101_000000_Alt.HST";
    l.z.Hist_RestAnzahl = 5; // left behind by that reading, though the batch should have dropped it

    l.a.Schlossname = "Neu";
    l.a.Einheit_SNA = "SN";
    const QByteArray satz = Satz{2, 3, 26, 10, 0, "NEU", 1}.bytes();
    l.z.Hist_ErsterBlock = 1;
    netzAntwort(l.lesung, 1, satz.left(10));
    EXPECT_EQ(l.z.Hist_RestAnzahl, 10);
    EXPECT_EQ(l.histDateien().size(), 1);
    l.z.Hist_ErsterBlock++;
    l.u.clock.current = l.u.clock.current.addSecs(1);
    netzAntwort(l.lesung, 2, satz.mid(10));
    EXPECT_EQ(l.u.lesen("HIST/H_20100101_000000_Alt.HST"), "Alt  /  SNA : 1\r\n");
    EXPECT_EQ(l.datei("H_20101116_143006_Neu.HST"), "Neu  /  SNA : SN\r\nNEU             \t02.03.2026\t10:00\tT15\r\n");
}
