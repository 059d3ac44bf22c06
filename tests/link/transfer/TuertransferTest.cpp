#include "Transferumgebung.h"

#include "common/ZusatzTexte.h"
#include "link/transfer/Historienlesung.h"
#include "link/transfer/Historienzustand.h"

#include <QDir>

using namespace Testdaten;
using namespace std::chrono_literals;

// A lock of a key range, off the system channel, with its clock set, both time tables in
// blocks, both holiday tables, the EMI value and 250 users of every kind: exactly the commands
// of a programming run, in order, and the lock holds every user.
TEST(Tuertransfer, FullRunOf250UsersSendsTheCommandsInOrder)
{
    Transferumgebung t;
    SimEinheit& schloss = t.schloss(Schluesselschloss, 5);
    t.a.Kanalwechsel_Modus = 1;
    t.d.Timer_Modus = TimerModus::TimerPB_UT;
    t.d.Opt_Zeiteinstellung = 1;
    t.d.EMI_Wert = 10;
    tabellenFuellen(t.d);
    for (int i = 0; i < 250; ++i)
        t.d.PrgEintraege[size_t(i)] = benutzer(i, artVon(i));

    t.laufen(100000);

    QList<int> erwartet = folge({{4, 40, 102, 41, 7, 9, 47, 39, 8, 37, 59}, {25, 25, 25, 27, 27}, {31, 31, 31, 33, 33, 33}});
    for (int i = 0; i < 250; ++i)
        erwartet += benutzerFolge(artVon(i), true, true);
    erwartet += {35, 50, 21, 5};
    EXPECT_EQ(t.befehle(), erwartet);
    EXPECT_TRUE(t.sim.fehlerhafte().isEmpty());
    EXPECT_TRUE(t.u.dialogs.shown.isEmpty()) << t.u.dialogs.texts().join(QStringLiteral(" | ")).toStdString();

    // The lock was moved to the system channel and its channel record set; the transfer window
    // was reset after the change and ends with the lock ticked and the finished text.
    EXPECT_EQ(schloss.kanal, 1);
    EXPECT_EQ(t.kanaldatei.gesetzt, QList<quint16>{7});
    EXPECT_EQ(t.f18.prozente, QList<int>{96});
    EXPECT_FALSE(t.f18.offen);
    EXPECT_EQ(t.f9.log, (QStringList{"zuruecksetzen", "haken 0", "ende T110"}));

    // Every user arrived in its slot, with its name, key and fingerprint data.
    ASSERT_EQ(schloss.benutzer.size(), 250);
    EXPECT_EQ(schloss.benutzer[1].name, name16("USER0"));
    EXPECT_EQ(schloss.benutzer[250].name, name16("USER249"));
    EXPECT_EQ(schloss.benutzer[2].schluesselart, 1);
    EXPECT_EQ(schloss.benutzer[2].ekeyDaten.toHex(), QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10").toHex());
    EXPECT_EQ(quint8(schloss.benutzer[3].schluessel2.at(5)), 2); // the transponder's identifier
    EXPECT_EQ(schloss.benutzer[4].fpNr, 3);
    EXPECT_EQ(t.a.Template_Index, 62);

    // Only part 2 of a transponder key carries the header mark 195.
    for (const SimRahmen& r : t.sim.protokoll()) {
        if (r.kennung != 17) {
            EXPECT_TRUE(r.code == 67 && r.at(15) == 2) << r.text().toStdString();
        }
    }
    EXPECT_EQ(t.z.Kopf_Kennung, 17);
}

// The three layouts of the time tables; a lock that takes the opening duration gets command 51.
TEST(Tuertransfer, TimeTablesByTheirLayoutAndTheDeviceParameters)
{
    struct Fall {
        TimerModus modus;
        QByteArray art;
        QList<int> erwartet;
    };
    const QList<int> rest = folge({{31, 31, 31, 33, 33, 33}});
    const Fall faelle[] = {
        {TimerModus::TimerPB_UT, "1", folge({{4, 39, 37, 25, 25, 25, 27, 27}})},
        {TimerModus::Timer_A_B, "1", folge({{4, 39, 37, 25, 27}})},
        {TimerModus::Timer_ERROR, "1", folge({{4, 39, 37}})},
        {TimerModus::Timer_A_B, "3", folge({{4, 39, 37, 51, 25, 27}})},
    };
    for (const Fall& f : faelle) {
        Transferumgebung t;
        t.schloss(Direktschloss);
        t.d.Timer_Modus = f.modus;
        t.d.EMI_Wert = 255;
        t.d.AE_Daten.setWert(AE_Einstellung::Art, f.art);
        t.d.PrgEintraege[0] = benutzer(0, Art::Pin);
        t.d.PrgEintraege[1] = benutzer(1, Art::Finger);
        t.d.PrgEintraege[2] = benutzer(2, Art::Transponder); // outside the key ranges: no 67
        t.laufen();

        QList<int> erwartet = f.erwartet + rest;
        const bool blockweise = f.modus == TimerModus::TimerPB_UT;
        for (int i = 0; i < 3; ++i)
            erwartet += benutzerFolge(i == 1 ? Art::Finger : i == 2 ? Art::Transponder : Art::Pin, false, blockweise);
        erwartet += {35, 21, 5};
        EXPECT_EQ(t.befehle(), erwartet) << int(f.modus) << " " << f.art.constData();
        EXPECT_EQ(t.f9.log, (QStringList{"haken 0", "ende T110"}));
    }
}

// Locks of the poll range get their summer-time command after the polls, each lock exactly once;
// 0x02000000 is one of them. Locks above get it at once.
TEST(Tuertransfer, PollRangeAndTheSummerTimeCommandOnce)
{
    struct Fall {
        quint32 sn;
        int unbeantwortet;
        QList<int> erwartet;
    };
    const QList<int> zehnAbfragen(10, 8);
    const Fall faelle[] = {
        {0x01200010, 0, {4, 39, 8, 37}},
        {0x01200010, 3, {4, 39, 8, 8, 8, 8, 37}},
        {0x01200010, 100, QList<int>{4, 39} + zehnAbfragen + QList<int>{37}},
        {0x02000000, 0, {4, 39, 8, 37}},
        {0x02000001, 0, {4, 39, 37}},
    };
    for (const Fall& f : faelle) {
        Transferumgebung t;
        const Testschloss s{{quint8(f.sn >> 24), quint8(f.sn >> 16), quint8(f.sn >> 8), quint8(f.sn)}};
        t.schloss(s).abfragenOhneAntwort = f.unbeantwortet;
        t.d.Timer_Modus = TimerModus::Timer_ERROR;
        t.d.EMI_Wert = 255;
        t.laufen();
        EXPECT_EQ(t.befehle(), f.erwartet + folge({{31, 31, 31, 33, 33, 33, 35, 21, 5}})) << std::hex << f.sn;
        EXPECT_EQ(t.f9.log.last(), "ende T110");
    }
}

// The lock answers from another channel than the system channel: it is moved there, and the
// station follows before the change is ended on the new channel.
TEST(Tuertransfer, ChannelChange)
{
    Transferumgebung t;
    t.u.k->einstellungen.setFunkkanalZahl(9);
    SimEinheit& schloss = t.schloss(Direktschloss, 4);
    t.a.Kanalwechsel_Modus = 1;
    t.d.Timer_Modus = TimerModus::Timer_ERROR;
    t.d.EMI_Wert = 255;
    t.laufen();

    ASSERT_GE(t.sim.protokoll().size(), 5);
    const auto& p = t.sim.protokoll();
    EXPECT_EQ(QList<int>({p[0].code, p[1].code, p[2].code, p[3].code, p[4].code}), QList<int>({4, 40, 102, 41, 39}));
    EXPECT_EQ(p[0].at(18), 4);  // the login on the lock's channel
    EXPECT_EQ(p[1].at(14), 8);  // the system channel - 1
    EXPECT_EQ(p[2].at(14), 8);
    EXPECT_EQ(p[3].kanal, 9);   // the end of the change on the system channel
    EXPECT_EQ(schloss.kanal, 9);
    EXPECT_EQ(t.kanaldatei.gesetzt, QList<quint16>{7});
    EXPECT_EQ(t.f13.log, QStringList{"gitter frei"});
    EXPECT_EQ(t.f9.log, (QStringList{"zuruecksetzen", "haken 0", "ende T110"}));
    EXPECT_EQ(t.a.Kanalwechsel_Modus, 0);
}

// A refused login: outside a batch the refusal's message, text 66 and the refused display;
// in a batch the row is marked failed and the next row is programmed, whether the batch changes
// channels or not.
TEST(Tuertransfer, RefusedLogin)
{
    {
        Transferumgebung t;
        t.schloss(Direktschloss).admincode = QStringLiteral("654321");
        t.laufen();
        EXPECT_EQ(t.befehle(), QList<int>{4});
        EXPECT_EQ(t.u.dialogs.texts(), (QStringList{"T70", "T66"}));
        EXPECT_EQ(t.f9.log, QStringList{"abgelehnt"});
    }
    for (int kanalwechsel : {0, 1}) {
        Transferumgebung t;
        const Testschloss zweites{{0x03, 0x10, 0x20, 0x31}};
        t.sim.schloss(zweites.adresse);
        t.schloss(Direktschloss).anmeldung = 2;
        t.d.Timer_Modus = TimerModus::Timer_ERROR;
        t.d.EMI_Wert = 255;
        t.f91.offen = true;
        t.a.Prg_Zeile = 1;
        t.a.Prg_Zeilen = 2;
        t.a.Kanalwechsel_Modus = quint8(kanalwechsel);
        t.f91.naechste = [&] {
            t.ziel(zweites, 1);
            t.a.Kanalwechsel_Modus = quint8(kanalwechsel);
            t.transfer.Transfer_Starten();
        };
        t.transfer.Transfer_Starten();
        warten([&] { return t.f91.marken.size() == 2; });
        t.nachlauf();

        EXPECT_TRUE(t.u.dialogs.shown.isEmpty()) << kanalwechsel;
        EXPECT_EQ(t.f91.marken.value(1), "# T66  /  T70") << kanalwechsel;
        EXPECT_EQ(t.f91.marken.value(2), ">> T266") << kanalwechsel;
        EXPECT_EQ(t.f91.schritte, 1);
        EXPECT_EQ(t.a.Prg_Schritt, "PrgNextDataset");
        EXPECT_EQ(t.f9.log.last(), "ende T110");
        EXPECT_EQ(t.befehle().first(), 4);
        EXPECT_EQ(t.befehle().count(5), 1) << kanalwechsel;
    }
}

// In a batch the station's error report 101 gives the row up with its text, without a box, and
// the batch goes on; the end of every transfer of a batch is told to the batch, the last row's too.
TEST(Tuertransfer, StationErrorInABatchGivesTheRowUp)
{
    for (int zeilen : {2, 1}) {
        Transferumgebung t;
        t.schloss(Direktschloss);
        t.d.Timer_Modus = TimerModus::Timer_ERROR;
        t.sim.eingreifen({SimEingriff::Art::Status, 37, 101});
        t.f91.offen = true;
        t.a.Prg_Zeile = 1;
        t.a.Prg_Zeilen = quint16(zeilen);
        t.laufen();
        EXPECT_EQ(t.f91.marken.value(1), "# T68") << zeilen;
        EXPECT_EQ(t.f91.schritte, zeilen - 1);
        EXPECT_EQ(t.f91.beendet, 1);
        EXPECT_TRUE(t.u.dialogs.shown.isEmpty());
        EXPECT_FALSE(t.a.Transfer_Laeuft);
    }
}

// The operator cancels in the middle of the user loop: the next answer is met with the end
// command, once, and the transfer ends as cancelled - in a batch the row is failed and the batch
// goes on. Nothing of the job follows the end command.
TEST(Tuertransfer, CancelInTheUserLoop)
{
    for (bool stapel : {false, true}) {
        Transferumgebung t;
        t.schloss(Direktschloss);
        t.d.Timer_Modus = TimerModus::TimerPB_UT;
        for (int i = 0; i < 40; ++i)
            t.d.PrgEintraege[size_t(i)] = benutzer(i, Art::Pin);
        int rechte = 0;
        QObject::connect(&t.sim, &Funksimulator::empfangen, &t.sim, [&](const SimRahmen& r) {
            if (r.code == 14 && ++rechte == 20)
                t.a.Abbruch_Anforderung = 1; // Cancel in the transfer window
        });
        if (stapel) {
            t.f91.offen = true;
            t.a.Prg_Zeile = 1;
            t.a.Prg_Zeilen = 2;
        }
        const int geschlossen = t.port.closeCount;
        t.laufen();

        const QList<int> b = t.befehle();
        ASSERT_GE(b.size(), 2);
        EXPECT_EQ(b.mid(b.size() - 2), (QList<int>{14, 5})) << stapel;
        EXPECT_EQ(b.count(5), 1);
        EXPECT_EQ(t.a.Abbruch_Anforderung, 0);
        EXPECT_EQ(t.port.closeCount, geschlossen + 1); // closed and opened again on the way
        EXPECT_FALSE(t.f9.log.contains("haken 0"));
        if (stapel) {
            EXPECT_EQ(t.f91.marken.value(1), "# T82");
            EXPECT_EQ(t.f91.schritte, 1);
        } else {
            EXPECT_EQ(t.f9.log, QStringList{"ende T82"});
        }
    }
}

// A cancel during the polls of an older lock: the poll timer is stopped with the end command, so
// no poll and no summer-time command follow it, even while the lock's answer to it is still out.
// The end command lost as well, the job's time-out ends it as cancelled.
TEST(Tuertransfer, CancelDuringThePollsStopsThem)
{
    Transferumgebung t;
    t.schloss(Abfrageschloss).abfragenOhneAntwort = 100;
    t.sim.eingreifen({SimEingriff::Art::Schweigen, 5});
    QObject::connect(&t.sim, &Funksimulator::empfangen, &t.sim, [&](const SimRahmen& r) {
        if (r.code == 8 && t.befehle().count(8) == 2)
            t.a.Abbruch_Anforderung = 1;
    });
    t.transfer.Transfer_Starten();
    warten([&] { return t.befehle().contains(5); });
    t.abwarten();
    t.nachlauf(30s);
    EXPECT_EQ(t.befehle(), (QList<int>{4, 39, 8, 8, 5}));
    EXPECT_EQ(t.f9.log, QStringList{"ende T82"});
    EXPECT_TRUE(t.u.dialogs.shown.isEmpty());
}

// A station that falls silent - neither the lock's answer nor its own report on a frame of a door
// job - does not hold the radio for ever: the job's time-out ends it failed (as cancelled when a
// cancel waited for the lock's next frame; a batch gives the row up and goes on), the operator is
// told that the station does not answer (in a batch, in the row's status), the lock's channel
// record stays as it is, no timer of the job runs on, the radio is free, and an answer that comes
// late moves nothing on. An older lock's polls and its summer-time command go out one at each tick
// of the poll timer until the time-out: both run on the clock, and where the ticks come late (a
// busy machine) the time-out cuts the poll road short, but no frame of it goes out without its tick.
TEST(Tuertransfer, ASilentStationEndsTheJobAfterItsTimeOut)
{
    struct Fall {
        const char* name;
        Testschloss schloss;
        int stilleNach; // the station silent after so many frames
        std::function<void(Transferumgebung&)> vorher;
        QList<int> befehle;
        QString ende;         // the transfer window's end display, or the batch row
        QStringList meldungen; // (in a batch: the row under way, then the message)
        int vorDenTakten = -1; // those of `befehle` before the poll timer's, one a tick (-1: all)
    };
    const QString schweigt = QStringLiteral("T%1").arg(ZusatzTexte::StationSchweigt);
    const Fall faelle[] = {
        {"the login of the channel search", Direktschloss, 0,
         [](Transferumgebung& t) { t.a.Kanalwechsel_Modus = 1; t.f18.anzeigen(true); }, {4}, "ende T66", {schweigt}},
        {"the polls of an older lock", Abfrageschloss, 1, {}, folge({{4, 39}, {8, 8, 8, 8, 8, 8, 8, 8, 8, 8}, {37}}),
         "ende T66", {schweigt}, 2},
        {"the history reading", Direktschloss, 2,
         [](Transferumgebung& t) {
             t.sim.finden(Direktschloss.adresse)->historie.append(
                 {QDateTime(QDate(2026, 3, 4), QTime(10, 0)), "MEIER", 3});
             t.a.Upload_Modus = 1;
         },
         {4, 23, 23}, "ende T66", {schweigt}},
        {"a cancel waiting for the lock", Direktschloss, 1,
         [](Transferumgebung& t) {
             QObject::connect(&t.sim, &Funksimulator::empfangen, &t.sim, [&t](const SimRahmen& r) {
                 if (r.code == 39)
                     t.a.Abbruch_Anforderung = 1;
             });
         },
         {4, 39}, "ende T82", {}},
        {"a batch row", Direktschloss, 1,
         [](Transferumgebung& t) {
             t.f91.offen = true;
             t.a.Prg_Zeile = 1;
             t.a.Prg_Zeilen = 2;
         },
         {4, 39}, "# T66", {"1: " + schweigt}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Transferumgebung t;
        Historienzustand hz;
        Historienlesung historie(*t.u.k, t.a, hz);
        t.transfer.kontext().historie = &historie;
        SimEinheit& schloss = t.schloss(f.schloss);
        t.d.Timer_Modus = TimerModus::Timer_ERROR;
        QStringList meldungen;
        if (f.vorher)
            f.vorher(t);
        if (t.f91.offen)
            t.u.k->funkMeldungen.umleiten(
                [&](const QString& m) { meldungen << QString::number(t.a.Prg_Zeile) + QStringLiteral(": ") + m; });
        t.sim.eingreifen({SimEingriff::Art::Schweigen, SimEingriff::JederBefehl, 0, SimEingriff::Immer, f.stilleNach});
        int takte = 0;
        QObject::connect(&t.timers.Timer7, &QTimer::timeout, &t.sim, [&] { ++takte; });
        t.laufen();

        QList<int> befehle = f.befehle;
        if (f.vorDenTakten >= 0) {
            EXPECT_LE(f.vorDenTakten + takte, befehle.size());
            befehle = befehle.mid(0, f.vorDenTakten + takte);
        }
        EXPECT_EQ(t.befehle(), befehle);
        EXPECT_EQ(t.f91.offen ? t.f91.marken.value(1) : t.f9.log.value(t.f9.log.size() - 1), f.ende);
        EXPECT_EQ(t.f91.offen ? meldungen : t.u.dialogs.texts(), f.meldungen);
        EXPECT_EQ(t.f91.schritte, t.f91.offen ? 1 : 0);
        EXPECT_FALSE(t.a.Transfer_Laeuft);
        EXPECT_TRUE(t.funk.belegung().frei());
        EXPECT_FALSE(t.f18.offen);
        EXPECT_TRUE(t.kanaldatei.markiert.isEmpty());
        for (const QTimer* timer : {&t.timers.Timer6, &t.timers.Timer7, &t.timers.Timer8, &t.timers.Timer9,
                                    &t.timers.Timer11, &t.timers.Antwortfrist})
            EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();

        t.sim.melden(schloss, quint8(befehle.last())); // the lock's answer after all
        t.nachlauf();
        EXPECT_EQ(t.befehle(), befehle);
    }
}

// A station that answers, but with nothing the job asked for - the lock answers another command,
// or another lock answers - or with bytes that cannot be read as a frame - the lock's answer with a
// spoilt checksum or broken stuffing, a frame of LEN 0, a frame begun and never ended - is not
// taken for a silent one: once the job's time-out runs out, the operator is told what came (the
// lock answered something the transfer did not ask for, or its answer could not be read; in a
// batch, in the row's status); a lock that is logged in gets the end command and its answer ends
// the job failed, one that is not ends it failed at once. A lock whose login answer could not be
// read may have taken the login: it gets the end command too, and when the station reports it
// silent to it (it is in no session) the job ends failed there, without a channel search and
// without its channel record marked. A reading that ends so names the history file that keeps the
// records read before. No timer of the job runs on, the radio is free.
TEST(Tuertransfer, AnswersThatFitNothingOrCannotBeReadEndTheJobAfterItsTimeOut)
{
    using Stoerung = std::function<void(Funksimulator&, SimEinheit&)>;
    struct Fall {
        const char* name;
        Stoerung stoerung; // what comes in place of the lock's answer
        bool lesen;        // a reading job
        int zeilen;        // batch rows (0: no batch)
        QList<int> befehle;
        QString ende;    // the transfer window's end display, or the batch row
        QString meldung; // the text the operator is told
        bool datei = false;      // followed by the name of the history file written
        bool kanalsuche = false; // the job may search the lock on the other channels
        bool historieZuerst = false; // a programming job that reads the history first
    };
    // The lock's answer to the PC's first frame of `befehl` carries code `anstatt`.
    const auto andererCode = [](int befehl, int anstatt) -> Stoerung {
        return [befehl, anstatt](Funksimulator& sim, SimEinheit& schloss) {
            sim.eingreifen({SimEingriff::Art::Schweigen, befehl});
            QObject::connect(&sim, &Funksimulator::empfangen, &sim, [&sim, &schloss, befehl, anstatt](const SimRahmen& r) {
                if (r.code == befehl && sim.befehle().count(befehl) == 1)
                    sim.melden(schloss, quint8(anstatt));
            });
        };
    };
    const auto eingriff = [](SimEingriff e) -> Stoerung {
        return [e](Funksimulator& sim, SimEinheit&) { sim.eingreifen(e); };
    };
    // These bytes in place of the answer to the PC's first frame of `befehl`.
    const auto bytes = [](int befehl, QByteArray draht) -> Stoerung {
        return [befehl, draht](Funksimulator& sim, SimEinheit&) {
            sim.eingreifen({SimEingriff::Art::Schweigen, befehl});
            QObject::connect(&sim, &Funksimulator::empfangen, &sim, [&sim, befehl, draht](const SimRahmen& r) {
                if (r.code == befehl && sim.befehle().count(befehl) == 1)
                    emit sim.zumPc(draht);
            });
        };
    };
    using A = SimEingriff::Art;
    const QString passtNicht = QStringLiteral("T%1").arg(ZusatzTexte::AntwortPasstNicht);
    const QString unlesbar = QStringLiteral("T%1").arg(ZusatzTexte::AntwortUnlesbar);
    const Fall faelle[] = {
        {"the lock answers another command", andererCode(39, 37), false, 0, {4, 39, 5}, "ende T66", passtNicht},
        {"the lock answers another command, a batch row", andererCode(39, 37), false, 2, {4, 39, 5}, "# T66",
         passtNicht},
        {"the lock answers a record with another command", andererCode(23, 9), true, 0, {4, 23, 5}, "ende T66",
         passtNicht},
        {"another lock answers the login", eingriff({A::Fremdadresse, 4, 0x03102031}), false, 0, {4}, "ende T66",
         passtNicht},
        {"a wrong checksum", eingriff({A::PruefsummeFalsch, 39}), false, 0, {4, 39, 5}, "ende T66", unlesbar},
        {"broken stuffing", eingriff({A::StopfungKaputt, 39}), false, 0, {4, 39, 5}, "ende T66", unlesbar},
        {"a frame of LEN 0", bytes(39, QByteArray("\x02\x00", 2)), false, 0, {4, 39, 5}, "ende T66", unlesbar},
        {"a frame begun and never ended", bytes(39, QByteArray("\x02\x14\x27\x10", 4)), false, 0, {4, 39, 5},
         "ende T66", unlesbar},
        {"a wrong checksum, a batch row", eingriff({A::PruefsummeFalsch, 39}), false, 2, {4, 39, 5}, "# T66",
         unlesbar},
        {"a record of a reading job with a wrong checksum", eingriff({A::PruefsummeFalsch, 23}), true, 0, {4, 23, 5},
         "ende T66", unlesbar},
        {"a second record of a reading job with a wrong checksum", eingriff({A::PruefsummeFalsch, 23, 0, 1, 1}), true,
         0, {4, 23, 23, 5}, "ende T66", unlesbar, true},
        {"a second record with a wrong checksum, history before programming", eingriff({A::PruefsummeFalsch, 23, 0, 1, 1}),
         false, 0, {4, 23, 23, 5}, "ende T66", unlesbar, true, false, true},
        {"the login answer with a wrong checksum", eingriff({A::PruefsummeFalsch, 4}), false, 0, {4, 5}, "ende T66",
         unlesbar},
        {"the answer refusing the login with a wrong checksum",
         [](Funksimulator& sim, SimEinheit& s) {
             s.anmeldung = 2;
             sim.eingreifen({A::PruefsummeFalsch, 4});
         },
         false, 0, {4, 5}, "ende T66", unlesbar, false, true},
        {"the answer refusing the login with a wrong checksum, a batch row",
         [](Funksimulator& sim, SimEinheit& s) {
             s.anmeldung = 2;
             sim.eingreifen({A::PruefsummeFalsch, 4});
         },
         false, 2, {4, 5}, "# T66", unlesbar, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Historienumgebung t;
        SimEinheit& schloss = t.schloss(Direktschloss);
        schloss.historie.append({QDateTime(QDate(2026, 3, 4), QTime(10, 0)), "MEIER", 3});
        t.d.Timer_Modus = TimerModus::Timer_ERROR;
        t.a.Upload_Modus = f.lesen ? 1 : 0;
        t.a.Historie_Zuerst = f.historieZuerst ? 1 : 0;
        t.a.Kanalwechsel_Modus = f.kanalsuche ? 1 : 0;
        QStringList meldungen;
        if (f.zeilen) {
            t.f91.offen = true;
            t.a.Prg_Zeile = 1;
            t.a.Prg_Zeilen = quint16(f.zeilen);
            t.u.k->funkMeldungen.umleiten(
                [&](const QString& m) { meldungen << QString::number(t.a.Prg_Zeile) + QStringLiteral(": ") + m; });
        }
        f.stoerung(t.sim, schloss);
        t.laufen();

        EXPECT_EQ(t.befehle(), f.befehle);
        EXPECT_EQ(f.zeilen ? t.f91.marken.value(1) : t.f9.log.value(t.f9.log.size() - 1), f.ende);
        QString meldung = f.meldung;
        const QStringList dateien = QDir(t.u.dir() + "/HIST").entryList(QDir::Files);
        EXPECT_EQ(dateien.size(), f.datei ? 1 : 0);
        if (f.datei && !dateien.isEmpty())
            meldung += QStringLiteral("\r\nT301 : ") + dateien.first();
        EXPECT_EQ(f.zeilen ? meldungen : t.u.dialogs.texts(), QStringList{(f.zeilen ? "1: " : "") + meldung});
        EXPECT_FALSE(t.a.Transfer_Laeuft);
        EXPECT_TRUE(t.funk.belegung().frei());
        EXPECT_TRUE(t.kanaldatei.markiert.isEmpty());
        for (const QTimer* timer : {&t.timers.Timer6, &t.timers.Timer7, &t.timers.Timer8, &t.timers.Timer9,
                                    &t.timers.Timer11, &t.timers.Antwortfrist})
            EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
    }
}

// An answer with command code 0 ends the transfer with the end command; it ends failed.
TEST(Tuertransfer, AnswerWithCodeZero)
{
    Transferumgebung t;
    t.schloss(Direktschloss);
    t.d.Timer_Modus = TimerModus::Timer_ERROR;
    t.sim.eingreifen({SimEingriff::Art::CodeNull, 31, 0, 1, 1});
    t.laufen();
    EXPECT_EQ(t.befehle(), (QList<int>{4, 39, 37, 31, 31, 5}));
    EXPECT_EQ(t.f9.log, QStringList{"ende T66"});
    EXPECT_TRUE(t.u.dialogs.shown.isEmpty());
}

// A lock that answers nowhere: with the channel search it is looked for on channels 1 to 12
// with the wait box, then the operator is told (in a batch the row fails and the batch goes on);
// without it the lock's channel record is marked and the transfer window closed.
TEST(Tuertransfer, LockThatDoesNotAnswer)
{
    {
        Transferumgebung t;
        t.schloss(Direktschloss, 5).antwortet = false;
        t.a.Kanalwechsel_Modus = 1;
        t.laufen();
        QList<int> kanaele;
        for (const SimRahmen& r : t.sim.protokoll())
            kanaele.append(r.code == 4 ? r.at(18) : -r.code);
        EXPECT_EQ(kanaele, (QList<int>{5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        EXPECT_EQ(t.f18.prozente, (QList<int>{6, 12, 18, 24, 30, 36, 42, 48, 54, 60, 66, 72}));
        EXPECT_TRUE(t.f18.abbruchFrei);
        EXPECT_FALSE(t.f18.offen);
        EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T82"});
        EXPECT_EQ(t.a.Kanalwechsel_Modus, 0);
        EXPECT_TRUE(t.kanaldatei.markiert.isEmpty());
    }
    {
        Transferumgebung t;
        t.schloss(Direktschloss, 5).antwortet = false;
        t.a.Kanalwechsel_Modus = 1;
        t.f91.offen = true;
        t.a.Prg_Zeile = 1;
        t.a.Prg_Zeilen = 3;
        t.laufen();
        EXPECT_EQ(t.befehle(), QList<int>(13, 4));
        EXPECT_EQ(t.f91.marken.value(1), "# T66");
        EXPECT_EQ(t.f91.schritte, 1);
        EXPECT_EQ(t.a.Prg_Zeile, 2);
        EXPECT_TRUE(t.u.dialogs.shown.isEmpty());
    }
    {
        Transferumgebung t;
        t.schloss(Direktschloss).antwortet = false;
        t.laufen();
        EXPECT_EQ(t.befehle(), QList<int>{4});
        EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T67"});
        EXPECT_EQ(t.kanaldatei.markiert, QList<quint16>{7});
        EXPECT_EQ(t.f9.log, QStringList{"schliessen"});
        EXPECT_EQ(t.f13.log, QStringList{"gezeigt"});
        EXPECT_EQ(t.f2.freigegeben, 1);
    }
}

// A transfer given up - a command the lock leaves unanswered (text 67), a station error (text
// 68), a refused login, a cancel, a pulled-out adapter - stops every timer of its job, and an
// answer that comes late moves nothing on: after the failure no frame goes out for the rest of
// the test's time (longer than the whole poll road).
TEST(Tuertransfer, AGivenUpTransferSendsNothingMore)
{
    struct Fall {
        const char* name;
        Testschloss schloss;
        std::function<void(Transferumgebung&, SimEinheit&)> vorher;
        QList<int> befehle; // what went out up to the failure, and ever after
        QStringList texte;
        int spaet;             // the code of the answer that comes late
        QByteArray spaetDaten; // its data from position 14
    };
    const auto stumm39 = [](Transferumgebung& t, SimEinheit&) {
        t.sim.eingreifen({SimEingriff::Art::Status, 39, 100});
    };
    const Fall faelle[] = {
        {"39 unanswered by a lock of the poll range", Abfrageschloss, stumm39, {4, 39}, {"T67"}, 8, {}},
        {"39 unanswered, its answer late", Direktschloss, stumm39, {4, 39}, {"T67"}, 39, {}},
        {"station error on 37", Direktschloss,
         [](Transferumgebung& t, SimEinheit&) { t.sim.eingreifen({SimEingriff::Art::Status, 37, 101}); },
         {4, 39, 37}, {"T68"}, 37, {}},
        {"login refused, an accepted one late", Direktschloss,
         [](Transferumgebung&, SimEinheit& s) { s.anmeldung = 2; }, {4}, {"T71", "T66"}, 4, QByteArray(1, 4)},
        {"cancelled", Direktschloss,
         [](Transferumgebung& t, SimEinheit&) {
             QObject::connect(&t.sim, &Funksimulator::empfangen, &t.sim, [&t](const SimRahmen& r) {
                 if (r.code == 39)
                     t.a.Abbruch_Anforderung = 1;
             });
         },
         {4, 39, 5}, {}, 37, {}},
        {"adapter pulled out", Direktschloss,
         [](Transferumgebung& t, SimEinheit&) {
             QObject::connect(&t.sim, &Funksimulator::empfangen, &t.sim, [&t](const SimRahmen& r) {
                 if (r.code == 39)
                     t.port.unplug();
             });
         },
         {4, 39}, {QStringLiteral("T%1").arg(ZusatzTexte::AdapterGetrennt)}, 39, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Transferumgebung t;
        SimEinheit& schloss = t.schloss(f.schloss);
        t.d.Timer_Modus = TimerModus::Timer_ERROR;
        f.vorher(t, schloss);
        t.laufen();
        EXPECT_EQ(t.befehle(), f.befehle);
        EXPECT_EQ(t.u.dialogs.texts(), f.texte);
        for (const QTimer* timer : {&t.timers.Timer6, &t.timers.Timer7, &t.timers.Timer8, &t.timers.Timer9,
                                    &t.timers.Timer11})
            EXPECT_FALSE(timer->isActive());

        t.port.open(); // a pulled-out adapter is back
        t.sim.melden(schloss, quint8(f.spaet), f.spaetDaten);
        t.nachlauf(30s); // longer than the whole poll road (12 s)
        EXPECT_EQ(t.befehle(), f.befehle);
    }
}

// Status reports that arrive while no transfer runs belong to none: no lock's channel record is
// marked, no message shown, nothing sent. The station's own reports (a card not recognised) are
// still shown.
TEST(Tuertransfer, StatusReportsWithoutATransfer)
{
    for (int status : {100, 101, 103, 106}) {
        SCOPED_TRACE(status);
        Transferumgebung t;
        t.sim.senden(SimCodec::bytes({105, status, 0, 0}));
        t.nachlauf();
        EXPECT_TRUE(t.kanaldatei.markiert.isEmpty());
        EXPECT_TRUE(t.befehle().isEmpty());
        EXPECT_EQ(t.u.dialogs.texts(), status == 106 ? QStringList{"Karte nicht erkannt!"} : QStringList{});
        EXPECT_TRUE(t.f9.log.isEmpty());
    }
}

// The wait box's cancel sets the channel index to 12: the search ends at its next step.
TEST(Tuertransfer, CancelOfTheChannelSearch)
{
    Transferumgebung t;
    t.schloss(Direktschloss, 5).antwortet = false;
    t.a.Kanalwechsel_Modus = 1;
    QObject::connect(&t.sim, &Funksimulator::empfangen, &t.sim, [&](const SimRahmen& r) {
        if (r.code == 4 && r.at(18) == 3)
            t.a.Kanal_Index = 12;
    });
    t.laufen();
    EXPECT_EQ(t.befehle(), QList<int>(4, 4));
    EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T82"});
}

// A lock transferred in two passes: the first without key data and with the activity animation
// after the closing command, then a second login and the whole transfer with the keys. A lock
// that the first pass moved to the system channel is logged in there the second time; the
// channel it was found on stays the job's channel for the door's attached units.
TEST(Tuertransfer, TwoPassLock)
{
    for (int kanal : {1, 5}) {
        SCOPED_TRACE(kanal);
        Transferumgebung t;
        SimEinheit& schloss = t.schloss(Zweipassschloss, kanal);
        t.a.Kanalwechsel_Modus = kanal != 1;
        t.d.Timer_Modus = TimerModus::Timer_A_B;
        t.d.EMI_Wert = 255;
        t.d.Zwei_Durchlaeufe = 1;
        t.d.PrgEintraege[0] = benutzer(1, Art::Funkschluessel);
        t.d.PrgEintraege[1] = benutzer(3, Art::Finger);
        QList<bool> animationBeimEnde;
        QList<int> rechteLaengen;
        QObject::connect(&t.sim, &Funksimulator::empfangen, &t.sim, [&](const SimRahmen& r) {
            if (r.code == 14)
                rechteLaengen.append(r.len);
            if (r.code == 5)
                animationBeimEnde.append(t.timers.Timer6.isActive());
        });
        t.laufen();

        const QList<int> daten = folge({{39, 37, 25, 27, 31, 31, 31, 33, 33, 33, 10, 11, 13, 14, 10, 64, 55, 35, 21, 5}});
        const QList<int> anmeldung = kanal != 1 ? QList<int>{4, 40, 102, 41} : QList<int>{4};
        EXPECT_EQ(t.befehle(), anmeldung + daten + QList<int>{4} + daten);
        QList<int> anmeldekanaele;
        for (const SimRahmen& r : t.sim.protokoll())
            if (r.code == 4)
                anmeldekanaele.append(r.at(18));
        EXPECT_EQ(anmeldekanaele, (QList<int>{kanal, 1}));
        EXPECT_EQ(t.sim.protokoll().last().kanal, 1);
        EXPECT_EQ(schloss.kanal, 1);
        EXPECT_EQ(t.a.Sende_Kanal, kanal);
        EXPECT_EQ(t.kanaldatei.gesetzt, kanal != 1 ? QList<quint16>{7} : QList<quint16>{});
        EXPECT_TRUE(t.u.dialogs.shown.isEmpty()) << t.u.dialogs.texts().join(QStringLiteral(" | ")).toStdString();

        EXPECT_EQ(rechteLaengen, (QList<int>{23, 43}));
        EXPECT_EQ(schloss.benutzer[1].schluesselart, 1);
        EXPECT_EQ(t.d.Zwei_Durchlaeufe, 0);
        EXPECT_FALSE(t.timers.Timer6.isActive());
        EXPECT_EQ(t.a.Template_Index, 1); // the second pass filled the template table afresh
        EXPECT_EQ(animationBeimEnde, (QList<bool>{true, false})); // the first pass shows the animation
        const QStringList ende{"haken 0", "ende T110"};
        EXPECT_EQ(t.f9.log, kanal != 1 ? QStringList{"zuruecksetzen"} + ende : ende);
    }
}

// A cancel for the program's end takes the lock where it stands. It waits for an answer: the
// cancel is asked for and its answer takes it up, the end command follows. It waits for the
// program's next frame (a poll due): the end command goes out at once, and no poll after it. Its
// end command is out already (a two-pass lock's first pass): nothing more goes out, and the answer
// ends the job as cancelled rather than starting the second pass.
TEST(Tuertransfer, ACancelForTheProgramsEndTakesTheLockWhereItStands)
{
    enum class Stand { AntwortErwartet, AbfrageFaellig, EndeGesendet };
    struct Fall {
        const char* name;
        Stand stand;
        Testschloss schloss;
    };
    const Fall faelle[] = {{"an answer awaited", Stand::AntwortErwartet, Direktschloss},
                           {"a poll due", Stand::AbfrageFaellig, Abfrageschloss},
                           {"the end command out", Stand::EndeGesendet, Zweipassschloss}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Transferumgebung t;
        t.schloss(f.schloss).abfragenOhneAntwort = 100;
        t.d.Timer_Modus = TimerModus::Timer_ERROR;
        t.d.EMI_Wert = 255;
        t.d.Zwei_Durchlaeufe = 1;
        if (f.stand != Stand::AbfrageFaellig)
            t.sim.setZeitmodell({true, 520, 500}); // half a second to each answer: one is on its way
        t.transfer.Transfer_Starten();
        ASSERT_TRUE(warten([&] {
            switch (f.stand) {
            case Stand::AntwortErwartet: return t.befehle().contains(31);
            case Stand::AbfrageFaellig: return t.timers.Timer7.isActive() && t.z.Antwort_Erwartet == Keine_Antwort;
            case Stand::EndeGesendet: return !t.befehle().isEmpty() && t.befehle().last() == 5;
            }
            return false;
        }));
        const qsizetype vorher = t.sim.protokoll().size();
        t.transfer.auswertung().Abbruch_Anfordern();
        const bool sofort = f.stand == Stand::AbfrageFaellig;
        EXPECT_EQ(t.sim.protokoll().size(), vorher + (sofort ? 1 : 0));
        EXPECT_EQ(t.a.Abbruch_Anforderung, f.stand == Stand::AntwortErwartet ? 1 : 0);
        t.abwarten();
        QList<int> danach;
        for (const SimRahmen& r : t.sim.protokoll().mid(vorher))
            danach << r.code;
        EXPECT_EQ(danach, f.stand == Stand::EndeGesendet ? QList<int>{} : QList<int>{5});
        EXPECT_EQ(t.f9.log.last(), "ende T82");
        EXPECT_FALSE(t.timers.Timer7.isActive());
        EXPECT_TRUE(t.u.dialogs.shown.isEmpty()) << t.u.dialogs.texts().join('|').toStdString();
    }
}

// The adapter pulled out in the middle of a job: the job ends failed at once and the operator is
// told; nothing of it runs on (no timer sends again, the channel search stops and its wait box
// closes); a batch marks its row failed and stops. Plugged in again, the next transfer runs -
// also after the adapter went while half an answer had come in.
TEST(Tuertransfer, AdapterUnpluggedMidJob)
{
    enum class Wo { Benutzerschleife, Kanalsuche, Abfragen };
    struct Fall {
        const char* name;
        Wo wo;
        bool stapel;
    };
    const Fall faelle[] = {
        {"user loop in a batch", Wo::Benutzerschleife, true},
        {"channel search", Wo::Kanalsuche, false},
        {"polls", Wo::Abfragen, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Transferumgebung t;
        t.d.Timer_Modus = TimerModus::Timer_ERROR;
        t.d.EMI_Wert = 255;
        int befehleBeimZiehen = -1;
        bool warteboxBeimZiehen = false;
        bool abfrageBeimZiehen = false;
        const auto ziehen = [&] {
            befehleBeimZiehen = int(t.befehle().size());
            warteboxBeimZiehen = t.f18.offen;
            abfrageBeimZiehen = t.timers.Timer7.isActive();
            t.port.openFails = true; // the device is gone
            t.port.unplug();
        };
        int rechte = 0;
        int bytes = -1;
        switch (f.wo) {
        case Wo::Benutzerschleife:
            t.schloss(Direktschloss);
            for (int i = 0; i < 40; ++i)
                t.d.PrgEintraege[size_t(i)] = benutzer(i, Art::Pin);
            // Pulled out while the answer to the 20th rights frame comes in.
            QObject::connect(&t.sim, &Funksimulator::empfangen, &t.sim, [&](const SimRahmen& r) {
                if (r.code == 14 && ++rechte == 20)
                    bytes = 0;
            });
            QObject::connect(&t.port, &SerialLink::byteReceived, &t.port, [&](quint8) {
                if (bytes >= 0 && ++bytes == 5) {
                    bytes = -1;
                    ziehen();
                }
            });
            break;
        case Wo::Kanalsuche:
            t.schloss(Direktschloss, 5).antwortet = false;
            t.a.Kanalwechsel_Modus = 1;
            QObject::connect(&t.sim, &Funksimulator::empfangen, &t.sim, [&](const SimRahmen& r) {
                if (r.code == 4 && r.at(18) == 3)
                    ziehen();
            });
            break;
        case Wo::Abfragen:
            t.schloss(Abfrageschloss).abfragenOhneAntwort = 100;
            QObject::connect(&t.sim, &Funksimulator::empfangen, &t.sim, [&](const SimRahmen& r) {
                if (r.code == 8 && t.befehle().count(8) == 2)
                    ziehen();
            });
            break;
        }
        if (f.stapel) {
            t.f91.offen = true;
            t.a.Prg_Zeile = 1;
            t.a.Prg_Zeilen = 3;
        }
        t.laufen();
        t.nachlauf(30s);

        ASSERT_GE(befehleBeimZiehen, 0);
        EXPECT_EQ(t.befehle().size(), befehleBeimZiehen); // nothing went out after it
        EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T290"});
        EXPECT_EQ(t.u.dialogs.shown[0].title, Titel::Programm);
        EXPECT_EQ(t.f9.log, QStringList{"ende T66"}); // the close button shows
        EXPECT_EQ(warteboxBeimZiehen, f.wo == Wo::Kanalsuche);
        EXPECT_FALSE(t.f18.offen);
        EXPECT_EQ(abfrageBeimZiehen, f.wo == Wo::Abfragen);
        for (const QTimer* timer : {&t.timers.Timer6, &t.timers.Timer7, &t.timers.Timer8, &t.timers.Timer9, &t.timers.Timer11})
            EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
        EXPECT_EQ(t.a.Kanalwechsel_Modus, 0);
        EXPECT_FALSE(t.port.isOpen());
        EXPECT_FALSE(t.lampe.gelb());
        const QMap<int, QString> marken = f.stapel ? QMap<int, QString>{{1, "# T66"}} : QMap<int, QString>{};
        EXPECT_EQ(t.f91.marken, marken);
        EXPECT_EQ(t.f91.angehalten, f.stapel ? 1 : 0);
        EXPECT_EQ(t.f91.schritte, 0);

        // Plugged in again: the port is set up, and the next transfer runs to its end.
        t.port.openFails = false;
        t.funk.Geraet_Angekommen(QStringLiteral("/dev/ttyUSB0"));
        ASSERT_TRUE(t.port.isOpen());
        EXPECT_TRUE(t.lampe.gelb());
        t.f91.offen = false;
        t.f9.log.clear();
        t.u.dialogs.shown.clear();
        t.sim.protokollLeeren();
        const Testschloss naechstes{{0x03, 0x10, 0x20, 0x31}};
        t.sim.schloss(naechstes.adresse);
        t.ziel(naechstes, 1);
        t.a.Kanalwechsel_Modus = 0;
        t.d.PrgEintraege[0] = PrgEintrag{};
        t.laufen();
        EXPECT_EQ(t.befehle(), (QList<int>{4, 39, 37, 31, 31, 31, 33, 33, 33, 35, 21, 5}));
        EXPECT_TRUE(t.sim.fehlerhafte().isEmpty());
        EXPECT_TRUE(t.u.dialogs.shown.isEmpty());
        EXPECT_EQ(t.f9.log, (QStringList{"haken 0", "ende T110"}));
    }

    // A batch waiting for its next row stops too, with the row before it left as it was.
    Transferumgebung t;
    t.schloss(Direktschloss);
    t.d.Timer_Modus = TimerModus::Timer_ERROR;
    t.d.EMI_Wert = 255;
    t.f91.offen = true;
    t.a.Prg_Zeile = 1;
    t.a.Prg_Zeilen = 2;
    t.laufen();
    ASSERT_EQ(t.f91.schritte, 1);
    t.port.unplug();
    EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T290"});
    EXPECT_EQ(t.f91.angehalten, 1);
    EXPECT_EQ(t.f91.marken, (QMap<int, QString>{{1, ">> T266"}}));
    EXPECT_EQ(t.f9.log, QStringList{"leeren nach ende"});

    // With no job, the adapter goes without a word.
    t.u.dialogs.shown.clear();
    t.f91.offen = false;
    t.funk.Geraet_Angekommen(QStringLiteral("/dev/ttyUSB0"));
    ASSERT_TRUE(t.port.isOpen());
    t.port.unplug();
    EXPECT_TRUE(t.u.dialogs.shown.isEmpty());
    EXPECT_EQ(t.f91.angehalten, 1);
}

// Status 103 after the end command: the end command again, at most 39 times; then the transfer
// ends failed, never with the finished text (in a batch the row fails and the batch goes on).
TEST(Tuertransfer, Status103AfterTheEndCommand)
{
    struct Fall {
        int mal;
        bool stapel;
        int endebefehle;
        QString ergebnis;
    };
    const Fall faelle[] = {
        {2, false, 3, "ende T110"},
        {SimEingriff::Immer, false, 40, "ende T66"},
        {SimEingriff::Immer, true, 40, "# T66"},
    };
    for (const Fall& f : faelle) {
        Transferumgebung t;
        t.schloss(Direktschloss);
        t.d.Timer_Modus = TimerModus::Timer_ERROR;
        t.d.EMI_Wert = 255;
        t.sim.eingreifen({SimEingriff::Art::Status, 5, 103, f.mal});
        if (f.stapel) {
            t.f91.offen = true;
            t.a.Prg_Zeile = 1;
            t.a.Prg_Zeilen = 2;
        }
        t.laufen();
        EXPECT_EQ(t.befehle().count(5), f.endebefehle) << f.mal;
        EXPECT_EQ(f.stapel ? t.f91.marken.value(1) : t.f9.log.last(), f.ergebnis);
        if (f.mal == SimEingriff::Immer) {
            EXPECT_FALSE(t.f9.log.contains("haken 0"));
        }
    }
}

// A user slot the lock answers outside 1..2999: the operator is told, the lock gets the end
// command, and the transfer ends failed instead of standing still.
TEST(Tuertransfer, InvalidUserSlotEndsTheTransfer)
{
    for (int slot : {0, 3000}) {
        Transferumgebung t;
        t.schloss(Direktschloss);
        t.d.Timer_Modus = TimerModus::Timer_ERROR;
        t.d.PrgEintraege[0] = benutzer(0, Art::Pin);
        t.d.PrgEintraege[1] = benutzer(1, Art::Pin);
        t.sim.eingreifen({SimEingriff::Art::Slot, 10, slot, 1, 1});
        t.laufen();
        EXPECT_EQ(t.befehle().mid(t.befehle().indexOf(10)), (QList<int>{10, 11, 13, 14, 10, 5})) << slot;
        EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T72"});
        EXPECT_EQ(t.f9.log, QStringList{"ende T66"});
    }
}

// Frames that cannot go out end the job with a message: a radio channel outside 1..12, an
// opening duration the lock cannot take, a port that cannot be opened.
TEST(Tuertransfer, FramesThatCannotGoOutEndTheJob)
{
    {
        Transferumgebung t; // the system channel for the channel change
        t.u.k->einstellungen.setFunkkanalZahl(13);
        t.schloss(Direktschloss);
        t.a.Kanalwechsel_Modus = 1;
        t.laufen();
        EXPECT_EQ(t.befehle(), (QList<int>{4, 5}));
        EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T285"});
        EXPECT_EQ(t.f9.log, QStringList{"ende T66"});
    }
    {
        Transferumgebung t; // the channel the job starts on
        t.schloss(Direktschloss);
        t.a.Sende_Kanal = 0;
        t.laufen();
        EXPECT_TRUE(t.befehle().isEmpty());
        EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T285"});
        EXPECT_EQ(t.f9.log, QStringList{"ende T66"});
    }
    {
        Transferumgebung t;
        t.schloss(Direktschloss);
        t.d.AE_Daten.setWert(AE_Einstellung::Art, "3");
        t.d.AE_Daten.setWert(AE_Einstellung::Stunden, "99");
        t.laufen();
        EXPECT_EQ(t.befehle(), (QList<int>{4, 39, 37, 5}));
        EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T287"});
        EXPECT_EQ(t.f9.log, QStringList{"ende T66"});
    }
    for (bool belegt : {false, true}) {
        // The port cannot be opened; when another program holds it, the message says so too.
        Transferumgebung t;
        t.schloss(Direktschloss);
        t.port.close();
        t.port.openFails = true;
        t.port.heldElsewhere = belegt;
        t.f91.offen = true;
        t.a.Prg_Zeile = 1;
        t.a.Prg_Zeilen = 2;
        t.laufen();
        EXPECT_TRUE(t.befehle().isEmpty());
        EXPECT_EQ(t.u.dialogs.texts(), QStringList{belegt ? "T286\r\nT311" : "T286"});
        EXPECT_EQ(t.f91.marken.value(1), "# T66");
    }
    {
        Transferumgebung t; // a user's unreadable transponder, named in the message
        t.schloss(Schluesselschloss);
        t.d.Timer_Modus = TimerModus::Timer_ERROR;
        t.d.PrgEintraege[0] = benutzer(0, Art::Transponder);
        t.d.PrgEintraege[0].EKeyData = "1:2:3";
        t.laufen();
        EXPECT_EQ(t.befehle().mid(t.befehle().indexOf(10)), (QList<int>{10, 11, 13, 14, 5}));
        EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T288\r\nUSER0"});
        EXPECT_EQ(t.f9.log, QStringList{"ende T66"});
    }
}

// Whatever the transfer has to tell the operator when something fails, the frame that follows -
// the end command, or the next frame where the job goes on - is on the wire before the message
// box opens: the lock never waits for the operator's OK.
TEST(Tuertransfer, TheFrameGoesOutBeforeTheOperatorIsTold)
{
    struct Fall {
        const char* name;
        std::function<void(Historienumgebung&)> vorher;
        QString meldung; // the message (its first line)
        QString zuletzt; // the last frame on the wire when it is shown: its code, and the how-manieth
    };
    const auto lesen = [](Historienumgebung& t) {
        SimEinheit& s = *t.sim.finden(Direktschloss.adresse);
        for (int i = 0; i < 3; ++i)
            s.historie.append({QDateTime(t.u.clock.now().date(), QTime(10, i)), "MEIER", 3});
        t.a.Upload_Modus = 1;
    };
    const Fall faelle[] = {
        {"the system channel refused for the channel change",
         [](Historienumgebung& t) {
             t.u.k->einstellungen.setFunkkanalZahl(13);
             t.a.Kanalwechsel_Modus = 1;
         },
         "T285", "5 #1"},
        {"a user slot the lock answers outside 1..2999",
         [](Historienumgebung& t) {
             t.d.PrgEintraege[0] = benutzer(0, Art::Pin);
             t.sim.eingreifen({SimEingriff::Art::Slot, 10, 3000});
         },
         "T72", "5 #1"},
        {"a user's key that cannot be read",
         [](Historienumgebung& t) {
             t.ziel(Schluesselschloss, 1);
             t.sim.schloss(Schluesselschloss.adresse);
             t.d.PrgEintraege[0] = benutzer(0, Art::Transponder);
             t.d.PrgEintraege[0].EKeyData = "1:2:3";
         },
         "T288", "5 #1"},
        {"a history answer cut short in a reading job",
         [lesen](Historienumgebung& t) {
             lesen(t);
             t.sim.eingreifen({SimEingriff::Art::Gekuerzt, 23, 20, 1, 1});
         },
         "T305", "5 #1"},
        {"a history answer cut short before programming",
         [lesen](Historienumgebung& t) {
             lesen(t);
             t.a.Upload_Modus = 0;
             t.a.Historie_Zuerst = 1;
             t.sim.eingreifen({SimEingriff::Art::Gekuerzt, 23, 20, 1, 1});
         },
         "T305", "47 #1"},
        {"a history record whose date cannot be formed",
         [lesen](Historienumgebung& t) {
             lesen(t);
             // The first record in the year byte 200, which no date has.
             t.sim.eingreifen({SimEingriff::Art::Schweigen, 23});
             QObject::connect(&t.sim, &Funksimulator::empfangen, &t.sim, [&t](const SimRahmen& r) {
                 if (r.code == 23 && t.sim.befehle().count(23) == 1)
                     t.sim.melden(*t.sim.finden(Direktschloss.adresse), 23,
                                  QByteArray("\x04\x03\xc8\x0a\x00", 5) + QByteArray("MEIER").leftJustified(16, ' ') +
                                      QByteArray(1, '\x03'));
             });
         },
         "T170", "23 #2"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Historienumgebung t;
        t.schloss(Direktschloss, 5);
        t.d.Timer_Modus = TimerModus::Timer_ERROR;
        t.d.EMI_Wert = 255;
        f.vorher(t);
        QStringList zuletzt;
        t.u.dialogs.beimZeigen = [&](const FakeDialogs::Shown&) {
            const QList<int> b = t.befehle();
            zuletzt << (b.isEmpty() ? QString() : QStringLiteral("%1 #%2").arg(b.last()).arg(b.count(b.last())));
        };
        t.laufen();

        ASSERT_FALSE(t.u.dialogs.shown.isEmpty());
        EXPECT_EQ(t.u.dialogs.shown[0].text.section(QStringLiteral("\r\n"), 0, 0), f.meldung);
        EXPECT_EQ(zuletzt.value(0), f.zuletzt);
    }
}

// Status reports in a door transfer that are messages only.
TEST(Tuertransfer, StatusReportMessages)
{
    struct Fall {
        int status;
        int ekeyModus;
        QString text;
    };
    const Fall faelle[] = {{101, 0, "T68"}, {102, 0, "T69"}, {102, 1, "T145"}, {102, 2, "T144"},
                           {102, 3, ""},    {106, 0, "Karte nicht erkannt!"}, {107, 0, ""}};
    for (const Fall& f : faelle) {
        Transferumgebung t;
        t.schloss(Direktschloss);
        t.a.EKey_Modus = quint8(f.ekeyModus);
        t.sim.eingreifen({SimEingriff::Art::Status, 39, f.status});
        t.transfer.Transfer_Starten();
        warten([&] { return t.f2.freigegeben > 0; });
        t.nachlauf();
        EXPECT_EQ(t.befehle(), (QList<int>{4, 39})) << f.status;
        EXPECT_EQ(t.u.dialogs.texts(), f.text.isEmpty() ? QStringList{} : QStringList{f.text}) << f.status;
        EXPECT_EQ(t.f2.freigegeben, 1);
        EXPECT_EQ(t.f9.log, f.status == 101 ? QStringList{"schliessen"} : QStringList{});
        if (f.status == 106) {
            EXPECT_EQ(t.u.dialogs.shown[0].icon, Dialogs::Icon::None);
        }
    }
}

// An attached unit that does not acknowledge the data start gets it again about 90 ms later, at
// most 20 times, then the end command; its answers 5 and 3 end the door, failed.
TEST(Tuertransfer, UnitDataStartResendsThenEnd)
{
    Transferumgebung t;
    const SimAdresse unit{0x00, 0x40, 0x00, 0x01};
    t.sim.einheit(unit).sitzung = SimEinheit::Sitzung::Offen; // its key confirmation was accepted
    t.z.Zieladresse = unit;
    t.a.Transfer_Laeuft = true; // the unit's job is a part of its door's transfer
    t.a.Einheiten_Modus = 0xFD;
    t.a.Einheiten_Folge.Nr = 1;
    t.sim.eingreifen({SimEingriff::Art::Status, 39, 100, SimEingriff::Immer});
    ASSERT_EQ(t.transfer.steuer().Frame_Datenbeginn_Null_Senden(), Rahmenergebnis::Gesendet);
    t.abwarten();
    const QList<int> erwartet = QList<int>(21, 39) + QList<int>{5, 3};
    EXPECT_EQ(t.befehle(), erwartet);
    EXPECT_EQ(t.f9.log, (QStringList{"ende T66"}));
    EXPECT_EQ(t.a.Einheiten_Modus, 0);
}

// A lock with attached units: its answer 5 hands over to the unit steps 1200 ms later.
TEST(Tuertransfer, LockWithUnitsStartsTheUnitSteps)
{
    Transferumgebung t;
    t.schloss(Direktschloss);
    t.d.Timer_Modus = TimerModus::Timer_ERROR;
    t.a.Einheiten_Folge.Rest = 2;
    t.transfer.Transfer_Starten();
    warten([&] { return t.f9.log.contains("einheiten"); });
    EXPECT_EQ(t.befehle().last(), 5);
    EXPECT_EQ(t.f9.log, QStringList{"einheiten"});
    EXPECT_EQ(t.a.Einheiten_Folge.Haken, 255);
    EXPECT_TRUE(t.timers.Timer9.isActive());
    EXPECT_TRUE(t.timers.Timer9.isSingleShot());
    EXPECT_EQ(t.timers.Timer9.interval(), Wait::ms(1200));
}

// A reading job reads the history after the clock into a history file and ends with the end
// display; a programming run that reads the history first goes on with the priority command.
TEST(Tuertransfer, ReadingJobAndHistoryBeforeProgramming)
{
    for (bool lesen : {true, false}) {
        Transferumgebung t;
        Historienzustand hz;
        Historienlesung historie(*t.u.k, t.a, hz);
        t.transfer.kontext().historie = &historie;
        hz.HistorieAbDatum = QStringLiteral("01.03.2026");
        t.a.Schlossname = QStringLiteral("Tuer 1");
        SimEinheit& schloss = t.schloss(Direktschloss);
        for (int i = 0; i < 3; ++i)
            schloss.historie.append({QDateTime(QDate(2026, 3, 4), QTime(10, i)), "MEIER", 0x03});
        t.d.Opt_Zeiteinstellung = 1;
        t.d.Timer_Modus = TimerModus::Timer_ERROR;
        t.d.EMI_Wert = 255;
        (lesen ? t.a.Upload_Modus : t.a.Historie_Zuerst) = 1;
        t.laufen();

        const QList<int> anfang{4, 7, 9, 23, 23, 23, 23};
        const QList<int> erwartet = lesen ? anfang + QList<int>{5}
                                          : anfang + folge({{47, 39, 37, 31, 31, 31, 33, 33, 33, 35, 21, 5}});
        EXPECT_EQ(t.befehle(), erwartet);
        const QStringList dateien = QDir(t.u.k->paths.histDir()).entryList({"*.HST"});
        ASSERT_EQ(dateien.size(), 1);
        EXPECT_EQ(dateien[0], "H_20260305_070809_Tuer 1.HST");
        EXPECT_EQ(t.u.lesen("HIST/" + dateien[0]).count("MEIER"), 3);
        const QStringList anzeige = lesen ? QStringList{"beendet", "beendet"} : QStringList{"haken 0", "ende T110"};
        EXPECT_EQ(t.f9.log, anzeige);
        EXPECT_EQ(t.a.Historie_Zuerst, 0);
        EXPECT_EQ(t.a.Upload_Modus, lesen ? 1 : 0);
    }
}

// A batch of three locks: each lock's end marks its row done (with the fingerprint status) and
// the batch step starts the next lock; the last row gets its mark and the finished display.
// Numbers left from a batch whose window has closed make a single transfer no batch.
TEST(Tuertransfer, BatchRowsAndASingleTransferAfterABatch)
{
    Transferumgebung t;
    const Testschloss schloesser[] = {{{0x03, 0, 0, 1}}, {{0x03, 0, 0, 2}}, {{0x03, 0, 0, 3}}};
    for (const Testschloss& s : schloesser)
        t.sim.schloss(s.adresse);
    t.d.Timer_Modus = TimerModus::Timer_ERROR;
    t.d.EMI_Wert = 255;
    t.f91.offen = true;
    t.a.Prg_Zeile = 1;
    t.a.Prg_Zeilen = 3;
    t.a.FS_Status_Text = QStringLiteral("FS-ERROR");
    t.f91.naechste = [&] {
        t.a.FS_Status_Text.clear();
        t.ziel(schloesser[t.a.Prg_Zeile - 1], 1);
        t.transfer.Transfer_Starten();
    };
    t.ziel(schloesser[0], 1);
    t.laufen();
    warten([&] { return t.f91.marken.size() == 3; });
    t.nachlauf();

    EXPECT_EQ(t.f91.marken.value(1), ">> T266 - FS-ERROR");
    EXPECT_EQ(t.f91.marken.value(2), ">> T266");
    EXPECT_EQ(t.f91.marken.value(3), ">> T266");
    EXPECT_EQ(t.f91.schritte, 2);
    EXPECT_EQ(t.befehle().count(4), 3);
    EXPECT_EQ(t.f9.log, (QStringList{"leeren nach ende", "leeren nach ende", "haken 0", "ende T110"}));

    // The batch window closed with rows left: the next single transfer writes no row.
    t.f91.offen = false;
    t.a.Prg_Zeile = 1;
    t.f9.log.clear();
    t.ziel(schloesser[0], 1);
    t.laufen();
    EXPECT_EQ(t.f91.schritte, 2);
    EXPECT_EQ(t.a.Prg_Zeile, 1);
    EXPECT_EQ(t.f9.log, (QStringList{"haken 0", "ende T110"}));
}

// The answers to the admin-code change: the lock's title, the numbered suffixes, and for a
// keypad changed from the attached-unit window the move to the system channel and the end.
TEST(Tuertransfer, AdminCodeChangeAnswers)
{
    struct Fall {
        int ergebnis;
        QString text;
    };
    const Fall faelle[] = {{1, "T70  -  Codechange_Error_0x01"}, {2, "T71  -  Codechange_Error_0x02"},
                           {3, "T111  -  Codechange_Error_0x03"}, {4, "T139"}, {7, "T70"}};
    for (const Fall& f : faelle) {
        Transferumgebung t;
        t.schloss(Direktschloss).sitzung = SimEinheit::Sitzung::Offen; // the change's login was accepted
        t.f18.offen = true;
        if (f.ergebnis != 4)
            t.sim.eingreifen({SimEingriff::Art::Ergebnis, 18, f.ergebnis});
        t.d.AdmCode_Alt = *AdmCode_Packen("123456");
        t.d.AdmCode_Neu = *AdmCode_Packen("222222");
        ASSERT_EQ(t.transfer.steuer().Frame_Admincode_Aendern_Senden(), Rahmenergebnis::Gesendet);
        warten([&] { return !t.u.dialogs.shown.isEmpty(); });
        ASSERT_EQ(t.u.dialogs.shown.size(), 1);
        EXPECT_EQ(t.u.dialogs.shown[0].title, Titel::Schloss);
        EXPECT_EQ(t.u.dialogs.shown[0].text, f.text);
        EXPECT_EQ(t.f18.offen, f.ergebnis == 4); // the wait box goes with a failure
    }
    {
        Transferumgebung t;
        t.u.k->einstellungen.setFunkkanalZahl(6);
        SimEinheit& tastatur = t.sim.tastatur({0x00, 0x20, 0x00, 0x05}, 3);
        tastatur.sitzung = SimEinheit::Sitzung::Offen;
        t.z.Zieladresse = tastatur.adresse;
        t.a.Sende_Kanal = 3;
        t.a.AufrufFenster = "F22";
        t.a.Transfer_Laeuft = true; // as the change's starter marks its job running
        t.d.AdmCode_Alt = *AdmCode_Packen("123456");
        t.d.AdmCode_Neu = *AdmCode_Packen("222222");
        t.sim.station().kanal = 3;
        ASSERT_EQ(t.transfer.steuer().Frame_Admincode_Aendern_Senden(), Rahmenergebnis::Gesendet);
        warten([&] { return !t.u.dialogs.shown.isEmpty(); });
        t.nachlauf();
        EXPECT_EQ(t.befehle(), (QList<int>{18, 40, 102, 41, 5}));
        EXPECT_EQ(tastatur.kanal, 6);
        EXPECT_EQ(tastatur.admincode, "222222");
        EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T204"});
        EXPECT_EQ(t.a.AufrufFenster, "");
        EXPECT_TRUE(t.kanaldatei.gesetzt.isEmpty());
    }
}

// A login answer in the channel search whose result no message names: outside a batch the
// operator is told and the wait box does not stay up.
TEST(Tuertransfer, UnknownLoginResultAfterTheSearchClosesTheWaitBox)
{
    Transferumgebung t;
    t.schloss(Direktschloss).anmeldung = 9;
    t.a.Kanalwechsel_Modus = 1;
    t.f18.offen = true;
    t.laufen();
    EXPECT_EQ(t.befehle(), QList<int>{4});
    EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T66"});
    EXPECT_FALSE(t.f18.offen);
    EXPECT_EQ(t.f13.log, QStringList{"frei"});
}
