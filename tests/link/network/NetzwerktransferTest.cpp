// The network transfer against the simulated gateway: a lock programmed through a batch, a
// history reading, a busy gateway, an unanswered frame, a reply with a wrong checksum, a port that
// cannot be opened, and the dispatcher's answers to repeated or unexpected replies.
#include "common/Programmierdaten.h"
#include "common/Wait.h"
#include "common/ZusatzTexte.h"
#include "link/views/BatchView.h"
#include "link/frames/Codepacken.h"
#include "link/frames/Funkauftrag.h"
#include "link/transfer/Historienlesung.h"
#include "link/transfer/Historienzustand.h"
#include "link/views/NetzBatchView.h"
#include "link/network/Netzwerktransfer.h"
#include "link/network/Netzwerkzustand.h"
#include "link/frames/Rahmenempfaenger.h"
#include "link/port/QtSerialLink.h"
#include "Netztestdaten.h"
#include "support/FakeSerialLink.h"
#include "support/PseudoTerminal.h"
#include "support/Fakes.h"
#include "support/SimAnschluss.h"
#include "support/Warten.h"
#include "support/funksim/Netzsimulator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

using namespace Netztestdaten;

namespace {

// The batch: row marks, phase line, progress, and each batch step (or the programming of a row
// after its history) runs `schritt` outside the event that asked for it, as the batch's timer
// does; the end of the last row's job is counted.
struct F91Aufzeichnung : BatchView, NetzBatchView {
    bool laeuft() const override { return offen; }
    void zeileMarkieren(int zeile, const QString& marke, const QString& text) override
    {
        marken[zeile] = marke + QStringLiteral(" ") + text;
    }
    void blinkenAnhalten(bool) override { phasen << QStringLiteral("-"); }
    void schrittStarten() override
    {
        if (gestoppt) { // a stopped batch starts no further row: it ends
            ++beendet;
            return;
        }
        spaeter();
    }
    void schlossBeendet() override { ++beendet; }
    void anhalten() override { ++angehalten; }
    bool haelt() const override { return gestoppt; }
    void phaseAnzeigen(const QString& text, bool blinkend) override
    {
        phasen << text + (blinkend ? QStringLiteral(" *") : QString());
    }
    void fortschrittAnzeigen(int wert) override { fortschritt << wert; }
    void fortschrittVerbergen() override { fortschritt << -1; }
    void programmieren(int zeile) override
    {
        programmiert << zeile;
        spaeter();
    }
    void spaeter()
    {
        ++schritte;
        if (schritt)
            QMetaObject::invokeMethod(&kontext, schritt, Qt::QueuedConnection);
    }

    bool offen = true;
    int zeilen = 0;
    QMap<int, QString> marken;
    QStringList phasen;
    QList<int> fortschritt;
    QList<int> programmiert;
    int schritte = 0;
    int beendet = 0;
    int angehalten = 0;
    bool gestoppt = false; // the operator's Stop
    std::function<void()> schritt;
    QObject kontext;
};

const QByteArray Schluessel(16, '\x5A');

// Time scales. At the default every wait of the transfer lasts a few milliseconds: a test whose
// replies all come at once is sound there (they are queued before the frame's wait starts, and
// queued bytes are taken before a timer's tick), and so is a test that needs a frame's time-out or
// the long wait to pass. A test in which the gateway answers a frame later, and the answer has to
// come within the frame's time-out, runs on the program's own time (Echtzeit): the time-out is 4 s
// there, far beyond any scheduling delay, and the answer comes a few milliseconds later.
constexpr double Echtzeit = 1.0;

struct Netztransfer {
    // `ueber`: the port the transfer sends through; without one the in-process fake, with the
    // simulated gateway behind it (a real port's far end is the test's to connect).
    explicit Netztransfer(double zeitmass = 0.001, SerialLink* ueber = nullptr) : draht(ueber ? *ueber : port)
    {
        Wait::setTimeScale(zeitmass);
        for (int i = 1; i < Sprachtexte::Anzahl; ++i)
            u.k->texte.text[size_t(i)] = QStringLiteral("T%1").arg(i);
        u.k->einstellungen.setFunkkanalZahl(2);
        std::copy(Schluessel.begin(), Schluessel.end(), key.begin());
        netz.gateway().schluessel = Schluessel;
        if (!ueber) {
            port.open();
            anschliessen(netz, port);
        }
        QObject::connect(&draht, &SerialLink::byteReceived, &draht, [this](quint8 b) { empfaenger.Byte_Empfangen(b); });
        t.empfangen(empfaenger);
        t.setBatchView(&f91);
        t.setNetzBatchView(&f91);
        f91.schritt = [this] { schritt(); };
    }
    ~Netztransfer() { Wait::setTimeScale(1.0); }

    // The batch window's step machine, as far as the network road goes: the next row's data set
    // and its first frame, or its history reading; and after a history the same row programmed.
    void schritt()
    {
        if (a.Prg_Schritt == "NexHstRead" || (a.Prg_Schritt == "PrgNextDataset" && a.Hist_Modus != 0)) {
            a.Prg_Schritt.clear();
            datensatz(a.Prg_Zeile);
            // The history request's header names the row's lock, as the batch sets it.
            std::copy(a.Schlossadresse_Kopie.begin(), a.Schlossadresse_Kopie.end(), n.Netzw_Zieladresse.begin());
            h.Hist_ErsterBlock = 1;
            h.Hist_BlockNr = 1;
            a.Schlossname = QStringLiteral("Tuer %1").arg(a.Prg_Zeile);
            a.Einheit_SNA = QStringLiteral("03.E0.00.%1").arg(a.Prg_Zeile);
            NetzwHistorieStarten();
            return;
        }
        a.Prg_Schritt.clear();
        datensatz(a.Prg_Zeile);
        n.F91_Fortschritt = 0;
        t.NetzwDaten_Senden(0, d.Eintrag_Anzahl);
    }
    void NetzwHistorieStarten()
    {
        n.F91_Fortschritt = 0;
        t.NetzwHistorie_Anfordern(10);
    }
    // Row `zeile`'s lock: `benutzer` PIN users, fingerprint users with templates of `vorlagen`.
    void datensatz(int zeile)
    {
        if (zeileVorbereiten)
            zeileVorbereiten(zeile);
        d = Programmierdaten{};
        d.AdmCode_Bytes = *AdmCode_Packen("123456");
        a.Schlossadresse_Kopie = {0x01, 0x50, 0x0A, quint8(zeile)};
        z.Zieladresse = a.Schlossadresse_Kopie;
        int i = 0;
        for (; i < benutzer; ++i)
            d.PrgEintraege[size_t(i)] = pinBenutzer("USER" + QByteArray::number(i), "1234");
        for (int laenge : vorlagen) {
            d.PrgEintraege[size_t(i)] = fingerBenutzer("FINGER" + QByteArray::number(i), laenge, quint16(i + 1));
            ++i;
            d.Template_Bytes += laenge + 3;
            ++d.Eintrag_Zaehler;
        }
        d.Eintrag_Anzahl = quint16(i);
        if (datensatzAnpassen)
            datensatzAnpassen(zeile);
    }

    // A batch of `zeilen` rows from row 1, run until its last row's job ends, a message, or `ms`.
    void batch(int zeilen, quint8 histModus = 0, int ms = 10000)
    {
        a.Prg_Zeile = 1;
        a.Prg_Zeilen = quint16(zeilen);
        f91.zeilen = zeilen;
        a.Hist_Modus = histModus;
        a.Prg_Schritt = histModus == 0 ? "PrgNextDataset" : "NexHstRead";
        f91.spaeter();
        warten([&] { return f91.beendet > 0 || f91.angehalten > 0; }, ms);
        warten([] { return false; }, 50); // whatever still comes shows up in the logs
    }

    QStringList meldungen() const { return u.dialogs.texts(); }
    // The operator's Stop, as the batch passes it on to the transfer.
    void stoppen()
    {
        f91.gestoppt = true;
        t.stapelAngehalten();
    }

    TestUmgebung u;
    Rahmenzustand z;
    Netzwerkzustand n;
    Programmierdaten d;
    Funkauftrag a;
    Historienzustand h;
    Historienlesung historie{*u.k, a, h};
    FakeSerialLink port;
    SerialLink& draht;
    Netzsimulator netz;
    Rahmenempfaenger empfaenger{z};
    AesBlockCipher cipher;
    BlockCipher::Key key{};
    Netzwerktransfer t{*u.k, z, n, d, a, h, historie, draht, cipher, key};
    F91Aufzeichnung f91;

    int benutzer = 3;
    QList<int> vorlagen;
    std::function<void(int)> zeileVorbereiten;  // before the row's data set is made
    std::function<void(int)> datensatzAnpassen; // after
};

} // namespace

TEST(Netzwerktransfer, BatchOfTwoLocksThroughAGateway)
{
    // Row 1: 25 PIN and 3 fingerprint users (two user-data frames) whose templates take two
    // fingerprint frames; row 2: 25 PIN users, and the gateway reports an error.
    Netztransfer e;
    e.benutzer = 25;
    e.vorlagen = {501, 501, 300}; // 1311 record bytes
    e.zeileVorbereiten = [&](int zeile) {
        if (zeile == 2) {
            e.vorlagen.clear();
            e.netz.gateway().ergebnis = 255;
        }
    };
    e.u.clock.current = QDateTime(QDate(2026, 5, 4), QTime(13, 14, 15));
    e.batch(2);

    EXPECT_TRUE(e.netz.fehlerhafte().isEmpty());
    EXPECT_TRUE(e.netz.verstoesse().isEmpty()) << e.netz.verstoesse().join(" | ").toStdString();
    EXPECT_EQ(e.netz.typen(), (QList<int>{20, 20, 22, 22, 30, 20, 20, 30}));
    EXPECT_EQ(e.netz.stati(), (QList<int>{20, 21, 22, 22, 32, 20, 21, 255}));
    const QList<SimNetzRahmen>& p = e.netz.protokoll();
    ASSERT_EQ(p.size(), 8);
    // Frame numbers and the frame count the first frame announced (2 user + 2 fingerprint frames).
    EXPECT_EQ(p[0].nummer, 1);
    EXPECT_EQ(p[1].nummer, 2);
    EXPECT_EQ(p[2].nummer, 3);
    EXPECT_EQ(p[3].nummer, 4);
    EXPECT_EQ(p[0].anzahl, 4);
    EXPECT_EQ(p[0].ziel, (SimAdresse{0x01, 0x50, 0x0A, 0x01}));
    EXPECT_EQ(p[5].ziel, (SimAdresse{0x01, 0x50, 0x0A, 0x02}));
    EXPECT_EQ(p[0].verschluesselteEinheiten, 76);
    EXPECT_EQ(p[4].verschluesselteEinheiten, 0);

    // What the gateway took of row 2 (the last lock): its settings and users; of row 1 the
    // fingerprint stream and the clock were checked as they came.
    EXPECT_EQ(e.netz.gateway().benutzerAnzahl, 25);
    const QList<QByteArray> plaetze = e.netz.gateway().alleBenutzer();
    ASSERT_EQ(plaetze.size(), 25);
    EXPECT_EQ(plaetze[24].mid(1, 16), name16("USER24"));
    EXPECT_EQ(quint8(plaetze[24][0]), 1);
    ASSERT_GE(e.netz.gateway().einstellungen.size(), 13);
    EXPECT_EQ(e.netz.gateway().einstellungen.mid(2, 6).toHex(' '), "12 34 56 ee ee 12");
    EXPECT_EQ(quint8(e.netz.gateway().einstellungen[12]), 1); // channel 2
    EXPECT_EQ(e.netz.gateway().uhrzeit.toHex(' '), "04 05 1a 0d 0e 0f");

    EXPECT_EQ(e.f91.marken.value(1), QStringLiteral(">> T266"));
    EXPECT_EQ(e.f91.marken.value(2), QStringLiteral("# T66"));
    EXPECT_EQ(e.f91.beendet, 1);
    EXPECT_TRUE(e.meldungen().isEmpty());
    EXPECT_EQ(e.f91.fortschritt.mid(0, 6), (QList<int>{6, 12, 18, 24, 30, 6}));
    EXPECT_EQ(e.z.EmpfangsModus, 0);
    EXPECT_FALSE(e.t.Timer3.isActive());
}

namespace {

// The record stream of the fingerprint users after `benutzer` PIN users, one record after the
// other: number, premium flag, the template's bytes.
QByteArray fingerabdruckStrom(int benutzer, const QList<int>& vorlagen)
{
    QByteArray strom;
    int nr = benutzer;
    for (int laenge : vorlagen) {
        ++nr;
        strom += char(0);
        strom += char(nr);
        strom += char(0);
        strom += char(laenge & 0xFF);
        strom += char(laenge >> 8);
        for (int i = 2; i < laenge; ++i)
            strom += char(i % 256);
    }
    return strom;
}

} // namespace

TEST(Netzwerktransfer, FingerprintStreamReachesTheGatewayWhole)
{
    Netztransfer e;
    e.benutzer = 1;
    e.vorlagen = {501, 501, 300};
    e.batch(1);
    ASSERT_EQ(e.netz.stati(), (QList<int>{21, 22, 22, 32}));
    EXPECT_EQ(e.netz.gateway().fingerabdruckStrom(), fingerabdruckStrom(e.benutzer, e.vorlagen));
    EXPECT_EQ(e.f91.marken.value(1), QStringLiteral(">> T266"));
}

// While the gateway's reply to a fingerprint frame is awaited, another reply comes first: a
// second copy of the reply to the frame before (21 to the last user-data frame, 22 to the first
// fingerprint frame), or a 23 for a frame answered long ago. None of them moves the transfer on:
// the record stream reaches the gateway whole and in order, each frame goes out only once the
// one before is answered, the date-and-time frame comes last, and only then is the row marked
// programmed.
TEST(Netzwerktransfer, RepeatedAndUnaskedRepliesMoveNothing)
{
    Netztransfer e(Echtzeit);
    e.benutzer = 1;
    e.vorlagen = {501, 501, 501, 501, 501, 501}; // 3024 record bytes: three fingerprint frames
    const int spaeter = 100; // the real reply comes 100 ms after the stray one (the time-out is 4 s)
    e.netz.eingreifen({SimNetzEingriff::Art::Wiederholt, 22, spaeter});     // 21 again
    e.netz.eingreifen({SimNetzEingriff::Art::Wiederholt, 22, spaeter});     // 22 again
    e.netz.eingreifen({SimNetzEingriff::Art::Ungefragt, 22, spaeter, 1, 0, 23}); // 23 for frame 3
    e.batch(1);

    EXPECT_TRUE(e.netz.verstoesse().isEmpty()) << e.netz.verstoesse().join(" | ").toStdString();
    EXPECT_TRUE(e.netz.fehlerhafte().isEmpty());
    EXPECT_EQ(e.netz.typen(), (QList<int>{20, 22, 22, 22, 30}));
    QList<int> nummern;
    for (const SimNetzRahmen& r : e.netz.protokoll())
        nummern << r.nummer;
    EXPECT_EQ(nummern, (QList<int>{1, 2, 3, 4, 1}));
    EXPECT_EQ(e.netz.stati(), (QList<int>{21, 21, 22, 22, 22, 23, 22, 32}));
    EXPECT_EQ(e.netz.gateway().fingerabdruckStrom(), fingerabdruckStrom(e.benutzer, e.vorlagen));
    EXPECT_EQ(e.f91.marken.value(1), QStringLiteral(">> T266"));
    EXPECT_EQ(e.f91.beendet, 1);
    EXPECT_TRUE(e.meldungen().isEmpty());
}

TEST(Netzwerktransfer, GatewayHistoryReadingIntoAHistoryFile)
{
    Netztransfer e;
    e.netz.gateway().liestErst = true;
    e.netz.gateway().historieBytesJeAntwort = 100; // records cut between replies
    for (int i = 0; i < 12; ++i)
        e.netz.gateway().historie.append(
            {QDateTime(QDate(2026, 3, 1 + i), QTime(8, i)), "GAST " + QByteArray::number(i), quint8(1)});
    e.batch(1, 128);

    EXPECT_TRUE(e.netz.fehlerhafte().isEmpty());
    EXPECT_EQ(e.netz.typen(), (QList<int>{10, 12, 12}));
    EXPECT_EQ(e.netz.stati(), (QList<int>{11, 12, 12, 13}));
    ASSERT_FALSE(e.f91.phasen.isEmpty());
    EXPECT_EQ(e.f91.phasen.first(), QStringLiteral("T81. T264 *"));
    EXPECT_EQ(e.f91.marken.value(1), QStringLiteral("<< T263"));
    EXPECT_EQ(e.f91.beendet, 1);
    EXPECT_TRUE(e.meldungen().isEmpty());
    // Each request carries the admin code and the number of the last block received.
    ASSERT_EQ(e.netz.protokoll().size(), 3);
    ASSERT_EQ(e.netz.gateway().historienanfragen.size(), 3);
    EXPECT_EQ(e.netz.protokoll()[1].nummer, 1);
    EXPECT_EQ(e.netz.protokoll()[2].nummer, 2);
    EXPECT_EQ(e.netz.gateway().historienanfragen[0].toHex(' '), "12 34 56 ee ee");

    const QStringList dateien = QDir(e.u.dir() + "/HIST").entryList(QDir::Files);
    ASSERT_EQ(dateien.size(), 1);
    const QList<QByteArray> zeilen = e.u.lesen("HIST/" + dateien[0]).split('\n');
    ASSERT_EQ(zeilen.size(), 14); // head line, 12 records, and the end of the last line
    EXPECT_EQ(zeilen[0], "Tuer 1  /  SNA : 03.E0.00.1\r");
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(zeilen[i + 1].startsWith(name16("GAST " + QByteArray::number(i)).replace('\0', ' ')))
            << zeilen[i + 1].constData();
    EXPECT_EQ(e.h.Hist_RestAnzahl, 0);
}

TEST(Netzwerktransfer, HistoryThenProgrammingOfTheSameLock)
{
    Netztransfer e;
    e.netz.gateway().historie.append({QDateTime(QDate(2026, 3, 1), QTime(8, 0)), "A", quint8(1)});
    e.batch(1, 255);
    EXPECT_EQ(e.netz.typen(), (QList<int>{10, 20, 30}));
    EXPECT_EQ(e.netz.stati(), (QList<int>{13, 21, 32}));
    EXPECT_EQ(e.f91.programmiert, QList<int>{1});
    EXPECT_EQ(e.f91.marken.value(1), QStringLiteral(">> T266"));
}

TEST(Netzwerktransfer, BusyGatewayIsWaitedFor)
{
    Netztransfer e;
    e.netz.eingreifen({SimNetzEingriff::Art::Belegt, 20, 50000}); // busy for 50 s
    e.batch(1);
    EXPECT_EQ(e.netz.typen(), (QList<int>{20, 30}));
    EXPECT_EQ(e.netz.stati(), (QList<int>{31, 21, 32}));
    EXPECT_TRUE(e.f91.phasen.contains(QStringLiteral("T81. T267 *")));
    EXPECT_TRUE(e.f91.fortschritt.contains(-1)); // the bar hidden while the gateway is busy
    EXPECT_EQ(e.f91.marken.value(1), QStringLiteral(">> T266"));
}

// A loaded machine may stall the program at any moment; here right after it took the gateway's
// busy answer (31) or its "reading the lock" (11), for longer than the gateway then takes for its
// real answer in the tests' time. The receiver has listened on since it took the busy answer, so
// the real answer that arrives meanwhile is taken, and the lock is read or programmed as without
// the stall.
TEST(Netzwerktransfer, AStallAfterTheGatewaysBusyAnswerChangesNothing)
{
    struct Fall {
        const char* name;
        quint8 status;      // the busy answer
        quint8 histModus;   // 0: programming, 128: history reading
        QList<int> typen;
        QString zeile;
    };
    const Fall faelle[] = {
        {"busy while programming", 31, 0, {20, 30}, ">> T266"},
        {"reading the lock before the history", 11, 128, {10, 12, 12}, "<< T263"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Netztransfer e;
        if (f.histModus == 0) {
            e.netz.eingreifen({SimNetzEingriff::Art::Belegt, 20, 50000}); // busy for 50 s (50 ms)
        } else {
            e.netz.gateway().liestErst = true; // the first block 40 ms (1 ms) after the 11
            for (int i = 0; i < 12; ++i)
                e.netz.gateway().historie.append(
                    {QDateTime(QDate(2026, 3, 1 + i), QTime(8, i)), "GAST " + QByteArray::number(i), quint8(1)});
        }
        bool gestockt = false;
        QObject::connect(&e.port, &SerialLink::byteReceived, &e.port, [&] {
            if (!gestockt && e.z.NetzAntwortFlag == Antwort_Genommen && e.z.RxBuf[27] == f.status) {
                gestockt = true;
                QThread::msleep(100);
            }
        });
        e.batch(1, f.histModus);
        EXPECT_TRUE(gestockt);
        EXPECT_EQ(e.netz.typen(), f.typen);
        EXPECT_EQ(e.f91.marken.value(1), f.zeile);
        EXPECT_EQ(e.f91.beendet, 1);
        EXPECT_TRUE(e.meldungen().isEmpty());
    }
}

// The whole long wait (an hour) passes without a later reply: the row fails, saying that the
// gateway does not answer also when a reply for another frame came a minute into the wait, and the
// batch goes on with the next lock.
TEST(Netzwerktransfer, GatewayBusyForGoodGivesTheRowUp)
{
    for (const bool fremd : {false, true}) {
        SCOPED_TRACE(fremd ? "a reply for another frame" : "silence");
        Netztransfer e(0.0001);
        e.netz.eingreifen({SimNetzEingriff::Art::Belegt, 20, -1});
        bool gekommen = false;
        bool imWarten = false; // the reply came while row 1 waited
        QObject::connect(&e.netz, &Netzsimulator::empfangen, &e.netz, [&](const SimNetzRahmen& r) {
            if (!fremd || r.nummer != 1 || std::exchange(gekommen, true))
                return;
            QTimer::singleShot(Wait::ms(60000), &e.netz, [&] {
                imWarten = !e.f91.marken.contains(1);
                e.netz.senden(e.netz.statusRahmen(20, 2));
            });
        });
        e.batch(2);
        EXPECT_EQ(imWarten, fremd);
        EXPECT_EQ(e.f91.marken.value(1), QStringLiteral("# T%1").arg(ZusatzTexte::GatewayAntwortetNicht));
        EXPECT_EQ(e.f91.marken.value(2), QStringLiteral(">> T266"));
        EXPECT_EQ(e.f91.beendet, 1);
        EXPECT_TRUE(e.meldungen().isEmpty());
    }
}

TEST(Netzwerktransfer, UnansweredFrameGoesOutFiveTimesThenTheRowIsGivenUp)
{
    Netztransfer e;
    e.netz.eingreifen({SimNetzEingriff::Art::Schweigen, 20, 0, 5});
    e.batch(2);
    const QList<SimNetzRahmen>& p = e.netz.protokoll();
    ASSERT_GE(p.size(), 5);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(p[i].roh, p[0].roh) << "attempt " << i + 1 << " sends the same bytes";
    EXPECT_EQ(e.netz.typen(), (QList<int>{20, 20, 20, 20, 20, 20, 30}));
    EXPECT_EQ(e.f91.marken.value(1), QStringLiteral("# T%1").arg(ZusatzTexte::GatewayAntwortetNicht));
    EXPECT_EQ(e.f91.marken.value(2), QStringLiteral(">> T266"));
    EXPECT_EQ(e.f91.beendet, 1);
    EXPECT_TRUE(e.meldungen().isEmpty());
}

TEST(Netzwerktransfer, ReplyWithAWrongChecksumIsNotTakenAndTheFrameGoesAgain)
{
    Netztransfer e;
    e.netz.eingreifen({SimNetzEingriff::Art::PruefsummeFalsch, 20});
    e.batch(1);
    EXPECT_EQ(e.netz.typen(), (QList<int>{20, 20, 30}));
    ASSERT_EQ(e.netz.protokoll().size(), 3);
    EXPECT_EQ(e.netz.protokoll()[1].roh, e.netz.protokoll()[0].roh);
    EXPECT_EQ(e.netz.stati(), (QList<int>{21, 21, 32}));
    EXPECT_EQ(e.f91.marken.value(1), QStringLiteral(">> T266"));
}

TEST(Netzwerktransfer, PortThatCannotBeOpenedGivesTheRowUp)
{
    Netztransfer e;
    e.port.close();
    e.port.openFails = true;
    e.batch(2);
    EXPECT_TRUE(e.port.written.isEmpty());
    EXPECT_EQ(e.f91.marken.value(1), QStringLiteral("# T66"));
    EXPECT_EQ(e.f91.marken.value(2), QStringLiteral("# T66"));
    EXPECT_EQ(e.meldungen(), (QStringList{QStringLiteral("T286"), QStringLiteral("T286")}));
    EXPECT_EQ(e.f91.beendet, 1);
    EXPECT_EQ(e.z.EmpfangsModus, 0);
}

TEST(Netzwerktransfer, UserWhoseKeyCannotBeReadGivesTheRowUpWithHisName)
{
    Netztransfer e;
    e.datensatzAnpassen = [&](int) { e.d.PrgEintraege[1].EKeyID = "1 : 2"; };
    e.batch(1);
    EXPECT_TRUE(e.port.written.isEmpty());
    EXPECT_EQ(e.meldungen(), QStringList{QStringLiteral("T%1\r\nUSER1").arg(ZusatzTexte::SchluesselUnlesbar)});
    EXPECT_EQ(e.f91.beendet, 1);
    EXPECT_EQ(e.f91.marken.value(1), QStringLiteral("# T66"));
}

TEST(Netzwerktransfer, LastUserFrameConfirmedWithTwentyOrAskedForTheClock)
{
    for (quint8 nach : {quint8(20), quint8(23)}) {
        Netztransfer e;
        e.benutzer = 10; // two user-data frames
        e.netz.gateway().nachBenutzern = nach;
        e.batch(1);
        EXPECT_EQ(e.netz.typen(), (QList<int>{20, 20, 30})) << int(nach);
        EXPECT_EQ(e.f91.marken.value(1), QStringLiteral(">> T266")) << int(nach);
    }

    // The gateway asks for the clock itself while fingerprint records are still due: the
    // date-and-time frame goes out (the gateway decides), and the gateway's answer to it counts;
    // the row names the fingerprint that never went out.
    Netztransfer e;
    e.benutzer = 1;
    e.vorlagen = {300};
    e.netz.gateway().nachBenutzern = 23;
    e.batch(1);
    EXPECT_EQ(e.netz.typen(), (QList<int>{20, 30}));
    EXPECT_TRUE(e.netz.verstoesse().isEmpty()) << e.netz.verstoesse().join(" | ").toStdString();
    EXPECT_EQ(e.f91.marken.value(1), QStringLiteral(">> T384 T386 1"));
}

// While frame 2 of three user-data frames waits for its reply, which never comes, a reply that
// does not answer it arrives: the same reply to frame 1 again, a reply for frame 3, another command
// byte, an unknown status, and, for frame 2, "all users taken", "programmed" and a history block.
// None is taken: frame 2 keeps every attempt (five sends, each after its time-out), nothing else
// goes out, and the row is given up. It names what ended it: a gateway that does not answer when
// the stray reply came to the first attempt only, one that answered something not asked for when
// it came to every attempt.
TEST(Netzwerktransfer, RepliesThatAnswerNothingAreNotTaken)
{
    struct Fall {
        quint8 befehl, nummer, status;
    };
    for (const bool jedesMal : {false, true}) {
        for (const Fall& f : {Fall{0x90, 1, 20}, Fall{0x90, 3, 20}, Fall{0x91, 2, 20}, Fall{0x90, 2, 99},
                              Fall{0x90, 2, 21}, Fall{0x90, 2, 32}, Fall{0x90, 2, 12}}) {
            SCOPED_TRACE(testing::Message() << int(f.befehl) << " " << int(f.nummer) << " " << int(f.status)
                                            << (jedesMal ? " every attempt" : " the first attempt"));
            Netztransfer e(0.01);
            e.benutzer = 29;
            e.netz.eingreifen({SimNetzEingriff::Art::Schweigen, 20, 0, SimNetzEingriff::Immer, 1});
            int gekommen = 0;
            QObject::connect(&e.netz, &Netzsimulator::empfangen, &e.netz, [&](const SimNetzRahmen& r) {
                if (r.nummer != 2 || (gekommen > 0 && !jedesMal))
                    return;
                ++gekommen;
                QByteArray antwort = e.netz.statusRahmen(f.status, f.nummer);
                antwort[2] = char(f.befehl);
                antwort[4] = 0;
                antwort[5] = 32; // a history block without records
                e.netz.senden(antwort);
            });
            e.batch(1);
            EXPECT_EQ(gekommen, jedesMal ? 5 : 1);
            QList<int> nummern;
            for (const SimNetzRahmen& r : e.netz.protokoll())
                nummern << r.nummer;
            EXPECT_EQ(nummern, (QList<int>{1, 2, 2, 2, 2, 2}));
            EXPECT_EQ(e.f91.marken.value(1),
                      QStringLiteral("# T%1").arg(jedesMal ? ZusatzTexte::GatewayAntwortPasstNicht
                                                           : ZusatzTexte::GatewayAntwortetNicht));
            EXPECT_EQ(e.f91.beendet, 1);
            EXPECT_EQ(e.z.EmpfangsModus, 0);
            EXPECT_TRUE(QDir(e.u.dir() + "/HIST").entryList(QDir::Files).isEmpty());
        }
    }
}

// A reply the transfer refuses changes nothing. The gateway loses the first attempt of frame 2
// and answers with a copy of its reply to frame 1 instead: frame 2 goes out again after its
// time-out and the lock is programmed. The gateway's real reply right behind a copy, in the same
// burst of bytes, is taken.
TEST(Netzwerktransfer, ARefusedReplyCostsTheFrameNothing)
{
    struct Fall {
        const char* name;
        SimNetzEingriff eingriff;
        int benutzer;
        QList<int> vorlagen;
        QList<int> nummern;
    };
    const Fall faelle[] = {
        {"first attempt lost, a copy instead", {SimNetzEingriff::Art::Verloren, 20, 0, 1, 1}, 10, {}, {1, 2, 2, 1}},
        {"the real reply right behind a copy", {SimNetzEingriff::Art::Wiederholt, 20, 0, 1, 1}, 10, {}, {1, 2, 1}},
        {"the real reply right behind a late one", {SimNetzEingriff::Art::Ungefragt, 22, 0, 1, 0, 21}, 1, {300},
         {1, 2, 1}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Netztransfer e(0.01);
        e.benutzer = f.benutzer;
        e.vorlagen = f.vorlagen;
        e.netz.eingreifen(f.eingriff);
        e.batch(1);
        QList<int> nummern;
        for (const SimNetzRahmen& r : e.netz.protokoll())
            nummern << r.nummer;
        EXPECT_EQ(nummern, f.nummern);
        EXPECT_TRUE(e.netz.verstoesse().isEmpty()) << e.netz.verstoesse().join(" | ").toStdString();
        EXPECT_EQ(e.f91.marken.value(1), QStringLiteral(">> T266"));
        EXPECT_TRUE(e.meldungen().isEmpty());
    }
}

// A second copy of history block 1 arrives while the program waits for block 2 (as when a gateway
// answers both a slow request and its retry), at once or right behind the real block: it is not
// stored, no further request goes out for it, and the history file equals a reading without it.
TEST(Netzwerktransfer, ACopyOfAHistoryBlockIsNotStoredAsTheNext)
{
    const auto lesen = [](std::optional<SimNetzEingriff> eingriff) {
        Netztransfer e(Echtzeit); // the real block comes in time: the request's time-out is 8 s
        for (int i = 0; i < 25; ++i)
            e.netz.gateway().historie.append({QDateTime(QDate(2026, 3, 1 + i), QTime(8, i)),
                                              "GAST " + QByteArray::number(i), quint8(0x11)});
        e.netz.gateway().historieBytesJeAntwort = 300; // 550 record bytes: block 1, and the last, 2
        if (eingriff)
            e.netz.eingreifen(*eingriff);
        e.batch(1, 128);
        EXPECT_EQ(e.netz.typen(), (QList<int>{10, 12}));
        EXPECT_EQ(e.f91.marken.value(1), QStringLiteral("<< T263"));
        EXPECT_EQ(e.f91.beendet, 1);
        const QStringList dateien = QDir(e.u.dir() + "/HIST").entryList(QDir::Files);
        EXPECT_EQ(dateien.size(), 1);
        return e.u.lesen("HIST/" + dateien.value(0));
    };
    const QByteArray ohne = lesen(std::nullopt);
    EXPECT_EQ(ohne.count('\n'), 1 + 2 * 25); // the head line, each event with its battery line
    for (int ms : {100, 0}) {
        SCOPED_TRACE(ms);
        EXPECT_EQ(lesen(SimNetzEingriff{SimNetzEingriff::Art::Wiederholt, 12, ms}), ohne);
    }
}

// The gateway reads a lock's history while a frame of the data set waits (11): the wait text
// shows, and its reply, 10 s later, carries the transfer on.
TEST(Netzwerktransfer, GatewayReadingWhileAFrameWaitsIsWaitedFor)
{
    Netztransfer e(0.01);
    e.netz.eingreifen({SimNetzEingriff::Art::Belegt, 20, 10000, 1, 0, 11});
    e.batch(1);
    EXPECT_EQ(e.netz.typen(), (QList<int>{20, 30}));
    EXPECT_EQ(e.netz.stati(), (QList<int>{11, 21, 32}));
    EXPECT_TRUE(e.f91.phasen.contains(QStringLiteral("T81. T264 *")));
    EXPECT_EQ(e.f91.marken.value(1), QStringLiteral(">> T266"));
}

// A late copy of the previous row's reply (the gateway answers on the request's header: bytes 6..9
// name the lock) decides nothing for the next row; a gateway that puts anything else there is
// answered as before.
TEST(Netzwerktransfer, ALateCopyOfAnotherRowsReplyDecidesNothing)
{
    struct Fall {
        const char* name;
        quint8 ergebnis1, ergebnis2; // each row's answer to its date-and-time frame
        SimNetzEingriff eingriff;    // on row 2's frame
        QString zeile1, zeile2;
    };
    const Fall faelle[] = {
        {"row 1's 32 while row 2's clock waits", 32, 255, {SimNetzEingriff::Art::Frueher, 30, 100, 1, 1, 32},
         ">> T266", "# T66"},
        {"row 1's 255 while row 2's first frame waits", 255, 32, {SimNetzEingriff::Art::Frueher, 20, 100, 1, 1, 255},
         "# T66", ">> T266"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Netztransfer e(Echtzeit); // the real reply, 100 ms after the copy, comes within the 4 s time-out
        e.zeileVorbereiten = [&](int zeile) { e.netz.gateway().ergebnis = zeile == 1 ? f.ergebnis1 : f.ergebnis2; };
        e.netz.eingreifen(f.eingriff);
        e.batch(2);
        EXPECT_EQ(e.f91.marken.value(1), f.zeile1);
        EXPECT_EQ(e.f91.marken.value(2), f.zeile2);
        EXPECT_EQ(e.f91.beendet, 1);
    }

    Netztransfer e;
    e.netz.gateway().antwortAdresse = QByteArray(4, '\0');
    e.batch(2);
    EXPECT_EQ(e.f91.marken.value(1), QStringLiteral(">> T266"));
    EXPECT_EQ(e.f91.marken.value(2), QStringLiteral(">> T266"));
}

TEST(Netzwerktransfer, AdapterUnpluggedWhileAFrameWaitsStopsTheBatch)
{
    Netztransfer e;
    e.netz.eingreifen({SimNetzEingriff::Art::Schweigen, 20, 0, SimNetzEingriff::Immer});
    QObject::connect(&e.netz, &Netzsimulator::empfangen, &e.netz, [&] {
        QMetaObject::invokeMethod(&e.netz, [&] {
            e.port.unplug();
            e.t.Adapter_Verloren();
        }, Qt::QueuedConnection);
    });
    e.batch(2);
    EXPECT_EQ(e.netz.typen(), QList<int>{20}); // not sent again
    EXPECT_EQ(e.f91.marken.value(1), QStringLiteral("# T66"));
    EXPECT_EQ(e.f91.marken.size(), 1);
    EXPECT_EQ(e.f91.angehalten, 1);
    EXPECT_EQ(e.meldungen(), QStringList{QStringLiteral("T%1").arg(ZusatzTexte::AdapterGetrennt)});
    EXPECT_EQ(e.z.EmpfangsModus, 0);

    // Outside a job a lost adapter is not the network transfer's matter.
    e.t.Adapter_Verloren();
    EXPECT_EQ(e.meldungen().size(), 1);
}

// A reply counts only when it answers the frame sent. While the gateway is busy with a history
// request, a reply with a programming status (all users taken, the clock asked for, programmed)
// sends no frame of the data set and marks nothing; while it is busy with a frame of the data
// set, a history block writes no history file and asks for no further block. The real reply
// that follows carries the job on as it would have gone.
TEST(Netzwerktransfer, AReplyToAnotherKindOfFrameIsNotTaken)
{
    struct Fall {
        const char* name;
        int typ;      // the frame the gateway is busy with
        quint8 histModus;
        quint8 status; // the reply that does not answer it
        QList<int> typen;
        QString zeile;
    };
    const Fall faelle[] = {
        {"history request, all users taken", 10, 128, 21, {10}, "<< T263"},
        {"history request, the clock asked for", 10, 128, 23, {10}, "<< T263"},
        {"history request, programmed", 10, 128, 32, {10}, "<< T263"},
        {"user data, a history block", 20, 0, 12, {20, 30}, ">> T266"},
        {"user data, the history's end", 20, 0, 13, {20, 30}, ">> T266"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Netztransfer e(0.01);
        e.netz.gateway().historie.append({QDateTime(QDate(2026, 3, 1), QTime(8, 0)), "A", quint8(1)});
        e.netz.eingreifen({SimNetzEingriff::Art::Belegt, f.typ, 5000}); // the real reply 5 s later
        // The reply that answers nothing comes once the transfer waits for the busy gateway.
        QTimer warteAufBelegt;
        QObject::connect(&warteAufBelegt, &QTimer::timeout, &e.netz, [&] {
            if (!e.f91.phasen.contains(QStringLiteral("T81. T267 *")))
                return;
            warteAufBelegt.stop();
            QByteArray r = e.netz.statusRahmen(f.status, 1).left(32);
            for (int i = 32; i < 32 + 22; ++i)
                r += char(i); // a record
            r += '\0';
            r[4] = 0;
            r[5] = char(r.size() - 1);
            e.netz.senden(r);
        });
        warteAufBelegt.start(1);
        e.batch(1, f.histModus, 20000);
        EXPECT_EQ(e.netz.typen(), f.typen);
        EXPECT_EQ(e.f91.marken.value(1), f.zeile);
        EXPECT_EQ(e.f91.beendet, 1);
        EXPECT_TRUE(e.meldungen().isEmpty()) << e.meldungen().join(" | ").toStdString();
        if (f.typ == 20) {
            EXPECT_TRUE(QDir(e.u.dir() + "/HIST").entryList(QDir::Files).isEmpty());
        }
    }
}

// A gateway's history reading whose file cannot be written (something that is no folder stands
// where HIST should be) has kept nothing: its row is marked failed, not read.
TEST(Netzwerktransfer, AHistoryReadingThatCannotBeWrittenMarksTheRowFailed)
{
    Netztransfer e;
    ASSERT_TRUE(QDir(e.u.dir() + "/HIST").removeRecursively());
    e.u.schreiben("HIST", "not a folder");
    e.netz.gateway().historie.append({QDateTime(QDate(2026, 3, 1), QTime(8, 0)), "A", quint8(1)});
    e.batch(1, 128);
    EXPECT_EQ(e.netz.typen(), QList<int>{10});
    EXPECT_EQ(e.f91.marken.value(1), QStringLiteral("# T66"));
    EXPECT_EQ(e.f91.beendet, 1);
    ASSERT_EQ(e.meldungen().size(), 1);
    EXPECT_TRUE(e.meldungen()[0].startsWith("T283"));
}

namespace {

// Ends every wait after `ms` of real time: a transfer left in a busy gateway's long wait (an hour
// at the real time scale) fails its test then instead of holding it.
struct Wachhund {
    explicit Wachhund(int ms)
    {
        uhr.setSingleShot(true);
        QObject::connect(&uhr, &QTimer::timeout, [] { Wait::abortAll(); });
        uhr.start(ms);
    }
    ~Wachhund() { Wait::resetAbort(); }
    QTimer uhr;
};

QList<int> rahmennummern(const Netzsimulator& netz)
{
    QList<int> nummern;
    for (const SimNetzRahmen& r : netz.protokoll())
        nummern << r.nummer;
    return nummern;
}

} // namespace

// The gateway's real reply comes right behind its busy reply (31) or its "reading the lock" (11),
// in the same burst of bytes or 5 ms later, at the real time scale: the receiver listens on from
// the moment the busy reply is taken, so the real reply is taken and, after the busy reply,
// evaluated: the transfer goes on at once (a lost one would leave it in the hour-long wait).
TEST(Netzwerktransfer, AReplyRightBehindABusyReplyIsTaken)
{
    struct Fall {
        const char* name;
        int typ;     // the frame the gateway is busy with
        quint8 status; // its busy reply
        quint8 histModus;
        QList<int> typen;
        QString zeile;
    };
    const Fall faelle[] = {
        {"31 at a user-data frame", 20, 31, 0, {20, 30}, ">> T266"},
        {"11 at a user-data frame", 20, 11, 0, {20, 30}, ">> T266"},
        {"31 at the date-and-time frame", 30, 31, 0, {20, 30}, ">> T266"},
        {"11 at the history start", 10, 11, 128, {10, 12}, "<< T263"},
        {"31 at a history request", 12, 31, 128, {10, 12}, "<< T263"},
    };
    for (const Fall& f : faelle) {
        for (int ms : {0, 5}) {
            SCOPED_TRACE(testing::Message() << f.name << ", " << ms << " ms behind");
            Netztransfer e(1.0);
            for (int i = 0; i < 25; ++i)
                e.netz.gateway().historie.append({QDateTime(QDate(2026, 3, 1 + i), QTime(8, i)),
                                                  "GAST " + QByteArray::number(i), quint8(0x11)});
            e.netz.gateway().historieBytesJeAntwort = 300; // two blocks
            e.netz.eingreifen({SimNetzEingriff::Art::Belegt, f.typ, ms, 1, 0, f.status});
            const Wachhund wachhund(5000);
            e.batch(1, f.histModus);
            EXPECT_FALSE(Wait::aborted()) << "still waiting for the busy gateway";
            EXPECT_EQ(e.netz.typen(), f.typen);
            // The busy reply is evaluated as well, before the reply behind it.
            EXPECT_TRUE(e.f91.phasen.contains(f.status == 11 ? QStringLiteral("T81. T264 *") : QStringLiteral("T81. T267 *")))
                << e.f91.phasen.join(" | ").toStdString();
            EXPECT_EQ(e.f91.marken.value(1), f.zeile);
            EXPECT_EQ(e.f91.beendet, 1);
            EXPECT_TRUE(e.meldungen().isEmpty());
            EXPECT_EQ(e.z.EmpfangsModus, 0);
        }
    }
}

// The same over the real serial port code and a pseudo-terminal, the gateway at its far end, at
// the real time scale.
TEST(Netzwerktransfer, OnARealPortTheReplyRightBehindABusyReplyIsTaken)
{
    for (int ms : {0, 5}) {
        SCOPED_TRACE(testing::Message() << ms << " ms behind");
        PseudoTerminal pty(3);
        ASSERT_TRUE(pty.ok());
        QtSerialLink echt;
        ASSERT_TRUE(echt.setPortNumber(3));
        Netztransfer e(1.0, &echt);
        QObject::connect(&e.netz, &Netzsimulator::zumPc, &e.netz, [&](const QByteArray& b) { pty.schreiben(b); });
        QTimer abholen; // the gateway reads what the program wrote
        QObject::connect(&abholen, &QTimer::timeout, &e.netz, [&] {
            const QByteArray b = pty.lesen();
            if (!b.isEmpty())
                e.netz.vomPc(b);
        });
        abholen.start(1);
        e.netz.eingreifen({SimNetzEingriff::Art::Belegt, 20, ms});
        const Wachhund wachhund(5000);
        e.batch(1);
        EXPECT_FALSE(Wait::aborted()) << "still waiting for the busy gateway";
        EXPECT_TRUE(e.netz.fehlerhafte().isEmpty());
        EXPECT_EQ(e.netz.typen(), (QList<int>{20, 30}));
        EXPECT_EQ(e.netz.stati(), (QList<int>{31, 21, 32}));
        EXPECT_EQ(e.f91.marken.value(1), QStringLiteral(">> T266"));
    }
}

// On the programming road a busy reply (31, 11) or a gateway error (255) answers only the frame
// whose number it carries. One that carries another number - the frame before, or a number never
// sent - is refused like any other stray reply: the frame waiting keeps its time-out and every
// attempt, and the gateway's real reply decides. On the history road they answer the request
// whatever their number.
TEST(Netzwerktransfer, BusyAndErrorRepliesAnswerOnlyTheFrameOfTheirNumber)
{
    struct Fall {
        const char* name;
        int typ;          // the frame the stray reply comes at
        int nummer;       // that frame's number
        quint8 status, fuer; // the stray reply and the frame number it carries
        bool verloren;    // the gateway loses that frame's first attempt
        quint8 histModus;
        QList<int> nummern;
        QString zeile;
    };
    const Fall faelle[] = {
        {"31 for frame 1 while frame 2 waits", 20, 2, 31, 1, true, 0, {1, 2, 2, 1}, ">> T266"},
        {"11 for frame 1 while frame 2 waits", 20, 2, 11, 1, true, 0, {1, 2, 2, 1}, ">> T266"},
        {"255 for a frame never sent while frame 1 waits", 20, 1, 255, 7, false, 0, {1, 2, 1}, ">> T266"},
        {"history start, 11 with another number", 10, 1, 11, 5, false, 128, {1}, "<< T263"},
        {"history start, 255 with another number", 10, 1, 255, 5, false, 128, {1}, "# T66"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Netztransfer e(0.01);
        e.benutzer = 10; // two user-data frames
        e.netz.gateway().historie.append({QDateTime(QDate(2026, 3, 1), QTime(8, 0)), "A", quint8(1)});
        if (f.verloren)
            e.netz.eingreifen({SimNetzEingriff::Art::Schweigen, 20, 0, 1, 1});
        bool gekommen = false;
        QObject::connect(&e.netz, &Netzsimulator::empfangen, &e.netz, [&](const SimNetzRahmen& r) {
            if (r.typ != f.typ || r.nummer != f.nummer || std::exchange(gekommen, true))
                return;
            // Sent before the gateway's own answer to the frame, on the lock's header.
            QByteArray stray = e.netz.statusRahmen(f.status, f.fuer);
            stray[2] = char(Netzwerkrahmen::Befehl_Netzwerk);
            stray.replace(6, 4, QByteArray::fromHex("01500a01"));
            e.netz.senden(stray);
        });
        const Wachhund wachhund(10000);
        e.batch(1, f.histModus);
        ASSERT_TRUE(gekommen);
        EXPECT_FALSE(Wait::aborted()) << "still waiting for the busy gateway";
        EXPECT_EQ(rahmennummern(e.netz), f.nummern);
        EXPECT_EQ(e.f91.marken.value(1), f.zeile);
        EXPECT_EQ(e.f91.beendet, 1);
    }
}

// The gateway asks for the date and time (23) before it has the whole data set: the frame goes
// out and the gateway's confirmation marks the row programmed, and the row names what never left
// the PC. A run with nothing left reads as before.
TEST(Netzwerktransfer, ARunTheGatewayCutShortNamesWhatWasLeft)
{
    struct Fall {
        const char* name;
        int benutzer;
        QList<int> vorlagen;
        int typ, nach; // the 23 comes in place of the answer to the frame of this type after `nach` of them
        QList<int> typen;
        QString zeile;
    };
    const Fall faelle[] = {
        {"users and fingerprints left", 30, {300, 300}, 20, 0, {20, 30}, ">> T384 T385 23, T386 2"},
        {"every fingerprint left", 1, {501, 501, 501}, 20, 0, {20, 30}, ">> T384 T386 3"},
        {"the last fingerprint cut at a frame's end", 1, {501, 501, 501}, 22, 0, {20, 22, 30}, ">> T384 T386 1"},
        {"nothing left", 1, {501, 501, 501}, 22, 1, {20, 22, 22, 30}, ">> T266"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Netztransfer e(0.01);
        e.benutzer = f.benutzer;
        e.vorlagen = f.vorlagen;
        e.netz.eingreifen({SimNetzEingriff::Art::Statt, f.typ, 0, 1, f.nach, 23});
        e.batch(1);
        EXPECT_EQ(e.netz.typen(), f.typen);
        EXPECT_TRUE(e.netz.verstoesse().isEmpty()) << e.netz.verstoesse().join(" | ").toStdString();
        EXPECT_EQ(e.f91.marken.value(1), f.zeile);
        EXPECT_EQ(e.f91.beendet, 1);
        EXPECT_TRUE(e.meldungen().isEmpty());
    }
}

// Stop while the batch waits for a busy gateway (31 on the programming road, 11 on the history
// road) ends the wait at once: the row is not done and says why, the phase line and the progress
// bar are cleared, the transfer listens no more, and a reply that comes after changes nothing.
// Stop before the busy reply comes ends the wait as it begins.
TEST(Netzwerktransfer, StopEndsTheWaitForABusyGateway)
{
    struct Fall {
        const char* name;
        int typ;
        quint8 status, histModus;
        bool vorher; // Stop comes before the busy reply
    };
    const Fall faelle[] = {
        {"31 at a user-data frame", 20, 31, 0, false},
        {"11 at the history start", 10, 11, 128, false},
        {"Stop before the 31 comes", 20, 31, 0, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Netztransfer e(1.0);
        e.netz.gateway().historie.append({QDateTime(QDate(2026, 3, 1), QTime(8, 0)), "A", quint8(1)});
        e.netz.eingreifen({SimNetzEingriff::Art::Belegt, f.typ, -1, 1, 0, f.status}); // no reply ever
        if (f.vorher)
            QObject::connect(&e.netz, &Netzsimulator::empfangen, &e.netz, [&] { e.stoppen(); });
        QElapsedTimer uhr;
        QTimer stop; // the operator, once the wait shows
        QObject::connect(&stop, &QTimer::timeout, &e.netz, [&] {
            if (e.f91.phasen.isEmpty() || !e.f91.phasen.last().endsWith(QStringLiteral(" *")))
                return;
            stop.stop();
            uhr.start();
            e.stoppen();
        });
        stop.start(10);
        const Wachhund wachhund(5000);
        e.batch(2, f.histModus);
        EXPECT_FALSE(Wait::aborted()) << "the wait went on after Stop";
        if (!f.vorher) { // the operator pressed Stop during the wait
            ASSERT_TRUE(uhr.isValid());
            EXPECT_LT(uhr.elapsed(), 1000);
        }
        EXPECT_EQ(e.f91.marken.value(1), QStringLiteral("# T%1").arg(ZusatzTexte::GatewayBelegtAngehalten));
        EXPECT_FALSE(e.f91.marken.contains(2));
        ASSERT_FALSE(e.f91.phasen.isEmpty());
        EXPECT_EQ(e.f91.phasen.last(), QStringLiteral("-"));
        ASSERT_FALSE(e.f91.fortschritt.isEmpty());
        EXPECT_EQ(e.f91.fortschritt.last(), -1);
        EXPECT_EQ(e.z.EmpfangsModus, 0);
        EXPECT_FALSE(e.t.Timer3.isActive());
        // The reply that comes now: nothing is taken, sent or marked.
        const qsizetype gesendet = e.netz.protokoll().size();
        e.netz.melden(f.histModus ? 13 : 21, 1);
        warten([] { return false; }, 100);
        EXPECT_EQ(e.netz.protokoll().size(), gesendet);
        EXPECT_EQ(e.f91.marken.value(1), QStringLiteral("# T%1").arg(ZusatzTexte::GatewayBelegtAngehalten));
        EXPECT_TRUE(QDir(e.u.dir() + "/HIST").entryList(QDir::Files).isEmpty());
    }
}
