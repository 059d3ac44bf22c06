#include "common/Wait.h"
#include "link/frames/Rahmenempfaenger.h"
#include "link/frames/Rahmensender.h"
#include "link/port/QtSerialLink.h"
#include "support/Draht.h"
#include "support/Fakes.h"
#include "support/FakeSerialLink.h"
#include "support/SimAnschluss.h"
#include "support/Warten.h"
#include "support/funksim/Funksimulator.h"
#include "support/funksim/SimCodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

using Draht::bytes;

const SimAdresse Tuer{0x01, 0x50, 0x0A, 0xFF};

// The payload of a code change from "120345" to `neu` (packed), with the fixed bytes `kopf`
// (0x33 twice) and `ende` (0xEE twice after each code).
QByteArray codeAenderung(quint8 kopf, quint8 ende, const QByteArray& neu = bytes({0x65, 0x43, 0x21}),
                         const QByteArray& alt = bytes({0x12, 0xA3, 0x45}))
{
    return bytes({kopf, kopf}) + alt + bytes({ende, ende}) + neu + bytes({ende, ende});
}

// The program's frame layer over a port, recording every short frame its receiver hands on.
struct Strecke {
    explicit Strecke(SerialLink& port) : sender(z, port)
    {
        QObject::connect(&port, &SerialLink::byteReceived, &port, [this](quint8 b) { empfaenger.Byte_Empfangen(b); });
        empfaenger.setTelegrammAuswerten([this](const Puffer& f) {
            frames.append(QByteArray(reinterpret_cast<const char*>(f.data()), f[1] + 3));
        });
    }

    // The login as a lock takes it: admin code "120345" packed (0 as 0xA), 0xEE, the
    // channel, 0xAA, 0x55.
    void anmelden(const SimAdresse& ziel, int kanal, quint8 codeMitte = 0xA3)
    {
        lang(ziel, 4, bytes({0x12, codeMitte, 0x45, 0xEE, kanal, 0xAA, 0x55}));
    }
    // A long-header frame with its payload from position 14.
    void lang(const SimAdresse& ziel, quint8 code, const QByteArray& nutz = {})
    {
        for (int i = 0; i < nutz.size(); ++i)
            z.TxBuf[14 + i] = quint8(nutz[i]);
        z.Zieladresse = ziel;
        sender.Frame_Kopf_Setzen(quint8(13 + nutz.size()), code);
        ASSERT_TRUE(sender.Frame_Senden());
    }
    // A short station frame: positions 3.. from `bytes`, LEN as given.
    void kurz(quint8 len, quint8 code, const QByteArray& ab3)
    {
        z.TxBuf[0] = 0x02;
        z.TxBuf[1] = len;
        z.TxBuf[2] = code;
        for (int i = 0; i < ab3.size(); ++i)
            z.TxBuf[3 + i] = quint8(ab3[i]);
        ASSERT_TRUE(sender.Frame_Senden_Direkt());
    }
    // Waits until `n` frames have come, at most about a second.
    bool kommen(int n) { return warten([&] { return frames.size() >= n; }, 1000); }

    Rahmenzustand z;
    Rahmensender sender;
    Rahmenempfaenger empfaenger{z};
    QList<QByteArray> frames;
};

struct ImProzess {
    ImProzess()
    {
        port.open();
        anschliessen(sim, port);
    }
    FakeSerialLink port;
    Funksimulator sim;
    Strecke strecke{port};
};

// The program's own serial port opened on `geraet` as COM 9 (ZEV_COM9), the login to the lock
// Tuer sent on `kanal`: the frames that came back (none when the port did not open).
QList<QByteArray> ueberPortAnmelden(const QByteArray& geraet, int kanal)
{
    qputenv("ZEV_COM9", geraet);
    QList<QByteArray> frames;
    QtSerialLink port;
    if (port.setPortNumber(9) && port.open()) {
        QCoreApplication::processEvents();
        if (port.isOpen()) {
            Strecke strecke(port);
            strecke.anmelden(Tuer, kanal);
            strecke.kommen(1);
            frames = strecke.frames;
        }
        port.close();
    }
    qunsetenv("ZEV_COM9");
    return frames;
}

// Starts the tool with `argumente`: the path of its terminal, which it prints first (empty when
// it did not start or print it).
QByteArray werkzeugStarten(QProcess& tool, const QStringList& argumente)
{
    tool.start(QStringLiteral(ZEV_FUNKSIM), argumente);
    if (!tool.waitForStarted(5000) || !tool.waitForReadyRead(5000))
        return {};
    return tool.readLine().trimmed();
}

} // namespace

// A lock answers its login only on its channel and with its admin code; otherwise the station
// reports that nobody answered. The answers pass the program's own receiver.
TEST(Funksimulator, LoginAndEndRoundTrip)
{
    struct Fall {
        const char* name;
        int schlossKanal;
        int anmeldung;
        quint8 codeMitte;
        SimAdresse ziel;
        QByteArray antwort; // positions 2.. of the answer the receiver handed on, up to 14
    };
    const QByteArray kopf = bytes({4, 0, 0xC4, 1, 0, 0x01, 0x50, 0x0A, 0xFF, 0, 0, 0});
    const Fall faelle[] = {
        {"accepted", 3, 0, 0xA3, Tuer, kopf + bytes({4})},
        {"wrong admin code", 3, 0, 0xA4, Tuer, kopf + bytes({1})},
        {"refused by the lock with 2", 3, 2, 0xA3, Tuer, kopf + bytes({2})},
        {"lock on another channel", 5, 0, 0xA3, Tuer, bytes({105, 100})},
        {"no lock at that address", 3, 0, 0xA3, SimAdresse{1, 2, 3, 4}, bytes({105, 100})},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ImProzess p;
        SimEinheit& s = p.sim.schloss(Tuer, f.schlossKanal, QStringLiteral("120345"));
        s.anmeldung = f.anmeldung;
        p.strecke.anmelden(f.ziel, 3, f.codeMitte);
        p.strecke.kommen(1);
        ASSERT_EQ(p.strecke.frames.size(), 1);
        EXPECT_EQ(p.strecke.frames[0].mid(2, f.antwort.size()).toHex(' '), f.antwort.toHex(' '));

        ASSERT_EQ(p.sim.protokoll().size(), 1);
        const SimRahmen& r = p.sim.protokoll()[0];
        EXPECT_TRUE(r.gut()) << r.text().toStdString();
        EXPECT_EQ(r.code, 4);
        EXPECT_EQ(r.ziel, f.ziel);
        EXPECT_EQ(r.kanal, 3);
        EXPECT_EQ(r.nutzdaten, bytes({0x12, f.codeMitte, 0x45, 0xEE, 3, 0xAA, 0x55}));
    }

    ImProzess p;
    p.sim.schloss(Tuer, 3, QStringLiteral("120345"));
    p.strecke.anmelden(Tuer, 3);
    p.strecke.lang(Tuer, 5);
    p.strecke.kommen(2);
    ASSERT_EQ(p.strecke.frames.size(), 2);
    EXPECT_EQ(quint8(p.strecke.frames[1][2]), 5);
    EXPECT_EQ(p.sim.befehle(), (QList<int>{4, 5}));
    EXPECT_TRUE(p.sim.fehlerhafte().isEmpty());
}

// The card station takes a guest card part by part: part 1, then part 2 only once it asked for
// it with status 1, then the final status. A part whose layout does not hold together, or that
// it did not ask for, is faulty and gets no answer.
TEST(Funksimulator, TheCardStationTakesACardOnlyAsItsLayoutHoldsTogether)
{
    // A card of 6 slots: part 1 (positions 14..60) and part 2 (14..20).
    auto teil1 = [](int n, int teile, int mark17, int modus) {
        QByteArray t = bytes({teile, 0, n, mark17, 0, 1}) + QByteArray(20, '\0');
        for (int s = 0; s < 5; ++s)
            t += bytes({0x1A, 0x02, 0, s});
        return t + bytes({modus});
    };
    const QByteArray gut1 = teil1(6, 2, 0, 128);
    const QByteArray gut2 = bytes({2, 1, 0x1A, 0x02, 0, 5, 0});
    struct Fall {
        const char* name;
        QList<QByteArray> teile;
        QString fehler; // of the last part; empty: all good
        QByteArray antwort; // positions 2..3 of the last answer
    };
    const Fall faelle[] = {
        {"a card of two parts", {gut1, gut2}, {}, bytes({111, 209})},
        {"part 1 asks for part 2", {gut1}, {}, bytes({111, 1})},
        {"a part mark of none", {bytes({2, 2}) + gut1.mid(2)}, QStringLiteral("card part mark 2 at 15"), {}},
        {"three slots", {teil1(3, 1, 0, 128)}, QStringLiteral("card of 3 slots"), {}},
        {"one part for six slots", {teil1(6, 1, 0, 128)}, QStringLiteral("1 parts announced for 6 slots"), {}},
        {"17 without time slots", {teil1(6, 2, 6, 128)}, QStringLiteral("card head 17..19: 6 0 1"), {}},
        {"no card mode", {teil1(6, 2, 0, 0)}, QStringLiteral("card mode 0"), {}},
        {"part 2 first", {gut2}, QStringLiteral("card part 2 not asked for"), {}},
        {"part 2 too long", {gut1, gut2 + bytes({0, 0, 0, 0})}, QStringLiteral("card part 2 of 6 slots with LEN 24"), {}},
        {"part 2 ends with a byte", {gut1, gut2.left(6) + bytes({7})}, QStringLiteral("byte 20 after the last slot is not 0"), {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ImProzess p;
        for (const QByteArray& t : f.teile)
            p.strecke.lang(Tuer, 111, t);
        ASSERT_EQ(p.sim.protokoll().size(), f.teile.size());
        EXPECT_EQ(p.sim.protokoll().last().fehler, f.fehler);
        if (f.antwort.isEmpty()) {
            QTest::qWait(20);
            EXPECT_EQ(p.strecke.frames.size(), f.teile.size() - 1);
        } else {
            ASSERT_TRUE(p.strecke.kommen(int(f.teile.size())));
            EXPECT_EQ(p.strecke.frames.last().mid(2, 2), f.antwort);
        }
    }
}

// Strict as a real lock: a session opened only by an accepted login and closed by the end
// command (a unit's program job needs none for its channel and key commands); the header mark
// 195 in part 2 of the key command and nowhere else; channel bytes that fit the channel; the
// date and time of the test's clock. A frame the lock does not take is logged with
// the reason, and the station reports that nobody answered.
TEST(Funksimulator, TakesOnlyWhatARealLockTakes)
{
    FakeClock uhr;
    uhr.current = QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9));
    struct Fall {
        const char* name;
        std::function<void(Strecke&)> vorher; // frames before the one looked at
        quint8 code;
        QByteArray nutz;
        quint8 kennung;
        QString fehler;     // a fault of the frame (no answer)
        QString abgewiesen; // refused by the lock (status 100)
        bool einheit = false; // to an attached unit, not a lock
    };
    const auto angemeldet = [](Strecke& s) { s.anmelden(Tuer, 1); };
    const auto beendet = [](Strecke& s) {
        s.anmelden(Tuer, 1);
        s.lang(Tuer, 5);
    };
    const auto abgelehnt = [](Strecke& s) { s.anmelden(Tuer, 1, 0xA4); };
    const QString nicht = QStringLiteral("not logged in");
    const Fall faelle[] = {
        {"priority after the login", angemeldet, 47, bytes({2}), 17, {}, {}},
        {"priority before a login", nullptr, 47, bytes({2}), 17, {}, nicht},
        {"priority after the end", beendet, 47, bytes({2}), 17, {}, nicht},
        {"priority after a refused login", abgelehnt, 47, bytes({2}), 17, {}, nicht},
        {"the end twice", beendet, 5, {}, 17, {}, nicht},
        {"header mark 195 on part 1 of the key", angemeldet, 67, QByteArray(19, '\1'), 195,
         QStringLiteral("header mark 195 outside part 2 of command 67"), {}},
        {"header mark 195 on the priority", angemeldet, 47, bytes({2}), 195,
         QStringLiteral("header mark 195 outside part 2 of command 67"), {}},
        {"header mark 195 on part 2 of the key", angemeldet, 67, bytes({1, 2}) + QByteArray(14, '\1'), 195, {}, {}},
        {"part 2 of the key with header mark 17", angemeldet, 67, bytes({1, 2}) + QByteArray(14, '\1'), 17,
         QStringLiteral("part 2 of command 67 without header mark 195"), {}},
        {"end of a channel change to its channel", angemeldet, 41, bytes({0}), 17, {}, {}},
        {"end of a channel change to another one", angemeldet, 41, bytes({4}), 17, {},
         QStringLiteral("end of a channel change to 5 while on channel 1")},
        {"channel change to 13", angemeldet, 40, bytes({12}), 17, {}, QStringLiteral("channel change to 13")},
        {"a unit's channel change before its login", nullptr, 40, bytes({1}), 17, {}, {}, true},
        {"a unit's channel change to 13 before its login", nullptr, 40, bytes({12}), 17, {},
         QStringLiteral("channel change to 13"), true},
        {"a unit's end of a channel change to another one before its login", nullptr, 41, bytes({4}), 17, {},
         QStringLiteral("end of a channel change to 5 while on channel 1"), true},
        {"a unit's priority before its login", nullptr, 47, bytes({2}), 17, {}, nicht, true},
        {"a login on channel 0", nullptr, 4, bytes({0x12, 0xA3, 0x45, 0xEE, 0, 0xAA, 0x55}), 17,
         QStringLiteral("login channel 0"), {}},
        {"a login on channel 13", nullptr, 4, bytes({0x12, 0xA3, 0x45, 0xEE, 13, 0xAA, 0x55}), 17,
         QStringLiteral("login channel 13"), {}},
        {"the station to channel 13", angemeldet, 102, bytes({12}), 17, QStringLiteral("station channel 13"), {}},
        {"a code change", angemeldet, 18, codeAenderung(0x33, 0xEE), 17, {}, {}},
        {"a code change before a login", nullptr, 18, codeAenderung(0x33, 0xEE), 17, {}, nicht},
        {"a code change without its fixed bytes", angemeldet, 18, codeAenderung(0x00, 0xEE), 17, {},
         QStringLiteral("code change without its fixed bytes 0x33 0x33 / 0xEE 0xEE")},
        {"a code change with its new code unended", angemeldet, 18, codeAenderung(0x33, 0x00), 17, {},
         QStringLiteral("code change without its fixed bytes 0x33 0x33 / 0xEE 0xEE")},
        {"the clock's date", angemeldet, 7, bytes({5, 3, 26}), 17, {}, {}},
        {"another date", angemeldet, 7, bytes({6, 3, 26}), 17, {}, QStringLiteral("date 6.3.26 is not the clock's 05.03.26")},
        {"the clock's time", angemeldet, 9, bytes({7, 8, 9}), 17, {}, {}},
        {"a time an hour off", angemeldet, 9, bytes({8, 8, 9}), 17, {}, QStringLiteral("time 8:8:9 is not the clock's 07:08:09")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ImProzess p;
        p.sim.setUhr(&uhr);
        if (f.einheit)
            p.sim.einheit(Tuer, 1, QStringLiteral("120345"));
        else
            p.sim.schloss(Tuer, 1, QStringLiteral("120345"));
        if (f.vorher)
            f.vorher(p.strecke);
        const int vorher = int(p.sim.protokoll().size());
        p.strecke.z.Kopf_Kennung = f.kennung;
        p.strecke.lang(f.code == 102 ? SimAdresse{} : Tuer, f.code, f.nutz);
        p.strecke.z.Kopf_Kennung = 17;
        Wait::ticks(10, 30);
        ASSERT_EQ(p.sim.protokoll().size(), vorher + 1);
        const SimRahmen& r = p.sim.protokoll().last();
        EXPECT_EQ(r.fehler, f.fehler);
        EXPECT_EQ(r.abgewiesen, f.abgewiesen);
        EXPECT_EQ(p.sim.fehlerhafte().size(), f.fehler.isEmpty() && f.abgewiesen.isEmpty() ? 0 : 1);
        const QByteArray letzte = p.sim.antworten().size() > vorher ? p.sim.antworten().last() : QByteArray();
        if (!f.fehler.isEmpty() || f.code == 102)
            EXPECT_EQ(p.sim.antworten().size(), vorher) << "no answer";
        else if (!f.abgewiesen.isEmpty())
            EXPECT_EQ(letzte.left(2), bytes({105, 100}));
        else
            EXPECT_EQ(quint8(letzte[0]), f.code);
    }
}

// A code change: the lock takes a new code of six digits when the old one is its own; it refuses
// a wrong old code with result 1 and a new code that is no six digits with result 2.
TEST(Funksimulator, CodeChangeResults)
{
    struct Fall {
        const char* name;
        QByteArray neu, alt;
        int ergebnis;
        QString code;
    };
    const Fall faelle[] = {
        {"taken", bytes({0x65, 0x43, 0x2A}), bytes({0x12, 0xA3, 0x45}), 4, "654320"},
        {"wrong old code", bytes({0x65, 0x43, 0x21}), bytes({0x12, 0xA3, 0x46}), 1, "120345"},
        {"a half 0 in the new code", bytes({0x65, 0x43, 0x20}), bytes({0x12, 0xA3, 0x45}), 2, "120345"},
        {"the new code cut short", bytes({0x65, 0x43, 0x2E}), bytes({0x12, 0xA3, 0x45}), 2, "120345"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ImProzess p;
        SimEinheit& s = p.sim.schloss(Tuer, 1, QStringLiteral("120345"));
        p.strecke.anmelden(Tuer, 1);
        p.strecke.lang(Tuer, 18, codeAenderung(0x33, 0xEE, f.neu, f.alt));
        ASSERT_TRUE(p.strecke.kommen(2));
        EXPECT_EQ(quint8(p.strecke.frames[1][2]), 18);
        EXPECT_EQ(quint8(p.strecke.frames[1][14]), f.ergebnis);
        EXPECT_EQ(s.admincode, f.code);
    }
}

// An answer spoilt on the wire is dropped by the program's receiver without a trace, and the
// receiver takes the next good answer.
TEST(Funksimulator, CorruptedAnswerDropped)
{
    for (const auto art : {SimEingriff::Art::PruefsummeFalsch, SimEingriff::Art::StopfungKaputt}) {
        SCOPED_TRACE(int(art));
        ImProzess p;
        p.sim.schloss(Tuer, 1, QStringLiteral("120345"));
        p.sim.eingreifen({art, 4});
        p.strecke.anmelden(Tuer, 1);
        Wait::ticks(10, 50);
        EXPECT_TRUE(p.strecke.frames.isEmpty());
        EXPECT_EQ(p.sim.antworten().size(), 1);

        p.strecke.anmelden(Tuer, 1);
        p.strecke.kommen(1);
        ASSERT_EQ(p.strecke.frames.size(), 1);
        EXPECT_EQ(quint8(p.strecke.frames[0][14]), 4);
    }
}

// A scripted world answers where the program reads: a lock off the system channel found, moved by
// 40, 102 and 41, read (history with the battery level), given slots, its admin code changed; a
// keypad found by the search; the station's identity; a radio key held to the station.
TEST(Funksimulator, AnswersWhereTheProgramReads)
{
    ImProzess p;
    SimEinheit& s = p.sim.schloss(Tuer, 7, QStringLiteral("120345"));
    s.historie = {{QDateTime(QDate(2010, 2, 5), QTime(14, 7)), "MEIER", 0x03},
                  {QDateTime(QDate(2009, 12, 31), QTime(23, 59)), "KEY", 0x12}};
    s.batterie = 4;
    const SimAdresse tasten{0x01, 0xC0, 0x00, 0xB1};
    p.sim.tastatur(tasten, 5);
    p.sim.station().ekey = SimStation::EKey{{12, 0, 255, 7}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
    const SimAdresse null{};
    auto& st = p.strecke;

    st.anmelden(Tuer, 7);
    st.lang(Tuer, 40, bytes({0}));    // to system channel 1
    st.lang(null, 102, bytes({0}));   // the station follows, no answer
    st.lang(Tuer, 41, bytes({0}));
    st.lang(Tuer, 23, bytes({0}));
    st.lang(Tuer, 23, bytes({2}));
    st.lang(Tuer, 23, bytes({2}));
    st.lang(Tuer, 10);
    st.lang(Tuer, 10);
    st.lang(Tuer, 18, bytes({0x33, 0x33, 0x12, 0xA3, 0x45, 0xEE, 0xEE, 0x65, 0x43, 0x21, 0xEE, 0xEE}));
    st.kurz(14, 107, bytes({5, 0, 0, 0, 0}));           // channel 5, no answer
    p.strecke.z.Adressmodus = 1;
    st.lang(null, 75);
    st.kurz(14, 108, bytes({0xAA, 0xBB, 0xCC, 0xDD, 0xEE}));
    st.lang(null, 103, bytes({1, 0}));
    st.kommen(12);

    EXPECT_EQ(p.sim.befehle(), (QList<int>{4, 40, 102, 41, 23, 23, 23, 10, 10, 18, 107, 75, 108, 103}));
    EXPECT_TRUE(p.sim.fehlerhafte().isEmpty());
    ASSERT_EQ(st.frames.size(), 12);
    QList<int> codes;
    for (const QByteArray& f : st.frames)
        codes.append(quint8(f[2]));
    EXPECT_EQ(codes, (QList<int>{4, 40, 41, 23, 23, 23, 10, 10, 18, 75, 108, 129}));
    auto ab = [&](int frame, int pos, int n) { return st.frames[frame].mid(pos, n); };
    EXPECT_EQ(ab(0, 14, 1), bytes({4}));
    EXPECT_EQ(ab(3, 7, 4), bytes({0x01, 0x50, 0x0A, 0xFF}));
    EXPECT_EQ(ab(3, 14, 22), bytes({5, 2, 10, 14, 7}) + QByteArray("MEIER           ") + bytes({0x43}));
    EXPECT_EQ(ab(4, 14, 5), bytes({31, 12, 9, 23, 59}));
    EXPECT_EQ(ab(4, 35, 1), bytes({0x12}));
    EXPECT_EQ(ab(5, 35, 1), bytes({255}));
    EXPECT_EQ(ab(6, 14, 2), bytes({0, 1}));
    EXPECT_EQ(ab(7, 14, 2), bytes({0, 2}));
    EXPECT_EQ(ab(8, 14, 1), bytes({4}));
    EXPECT_EQ(s.admincode, QStringLiteral("654321"));
    EXPECT_EQ(ab(9, 7, 4), bytes({0x01, 0xC0, 0x00, 0xB1}));
    EXPECT_EQ(ab(10, 1, 1), bytes({46}));
    EXPECT_EQ(ab(10, 3, 16), bytes({1, 2, 30, 4, 255}) + QByteArray("VODAREVOVIV"));
    EXPECT_EQ(ab(10, 30, 16), SimCodec::schluesselVerwuerfeln(QByteArray(16, '\x11'), bytes({1, 2, 30, 4})));
    EXPECT_EQ(ab(11, 14, 4), bytes({12, 0, 255, 7}));
    EXPECT_EQ(ab(11, 18, 16), bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));

    const QList<int> kanaele{7, 7, 1, 1, 1, 1, 1, 1, 1, 1, 5, 5, 5, 5};
    for (int i = 0; i < kanaele.size(); ++i)
        EXPECT_EQ(p.sim.protokoll()[i].kanal, kanaele[i]) << i;
    EXPECT_EQ(s.kanal, 1);
}

// The station reads the PC's wire bytes with its own codec: the poll example of the frame
// layer decodes, and frames the program could get wrong are logged with their fault and left
// unanswered.
TEST(Funksimulator, ReadsThePcsFramesItself)
{
    const QByteArray abfrage = bytes({0x02, 0x0D, 0x08, 0x01, 0x02, 0x00, 0x03, 0x04, 0x11, 0x00, 0x33, 0x88, 0x01, 0x00, 0x00, 0x1E});
    struct Fall {
        const char* name;
        QByteArray draht;
        QString fehler; // empty: good
    };
    // Positions 0..LEN of the poll, with the checksum and the stuffing of the PC added.
    const QByteArray poll = bytes({0x02, 0x0D, 0x08, 1, 2, 3, 4, 0x11, 0, 0x33, 0x88, 1, 0, 0});
    auto draht = [](QByteArray f) {
        f.append(char(SimCodec::pruefsumme(f, 0, int(f.size()) - 1)));
        return Draht::stopfen(f, 2);
    };
    QByteArray summe = abfrage;
    summe[15] = 0x1F;
    QByteArray kopf = poll;
    kopf[11] = 0; // must be 1
    QByteArray laenge = poll;
    laenge[1] = 14;
    laenge.append('\0');
    const Fall faelle[] = {
        {"the poll to 01.02.03.04", abfrage, {}},
        {"the same built here", draht(poll), {}},
        {"wrong checksum", summe, QStringLiteral("checksum")},
        {"0x02 without its zero", abfrage.left(5) + abfrage.mid(6), QStringLiteral("0x02 at position 4 not followed by 0x00")},
        {"header byte 11 not 1", draht(kopf), QStringLiteral("header bytes 9..13 are not 33 88 01 00 00")},
        {"LEN of another command", draht(laenge), QStringLiteral("LEN 14 is not that of command 8")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Funksimulator sim;
        sim.schloss({1, 2, 3, 4});
        QList<QByteArray> antworten;
        QObject::connect(&sim, &Funksimulator::zumPc, [&](const QByteArray& b) { antworten.append(b); });
        sim.vomPc(f.draht);
        ASSERT_EQ(sim.protokoll().size(), 1);
        const SimRahmen& r = sim.protokoll()[0];
        EXPECT_EQ(r.fehler, f.fehler);
        EXPECT_EQ(r.code, 8);
        EXPECT_EQ(antworten.size(), f.fehler.isEmpty() ? 1 : 0);
        if (f.fehler.isEmpty()) {
            EXPECT_EQ(r.ziel, (SimAdresse{1, 2, 3, 4}));
            EXPECT_EQ(r.kennung, 17);
        }
    }
}

// Paced, an answer takes the bytes of both frames at 520 us each plus the turnaround.
TEST(Funksimulator, PacedLikeTheLink)
{
    ImProzess p;
    p.sim.schloss(Tuer, 1, QStringLiteral("120345"));
    p.sim.setZeitmodell({true, 520, 40});
    QElapsedTimer uhr;
    uhr.start();
    p.strecke.anmelden(Tuer, 1);
    EXPECT_TRUE(p.strecke.frames.isEmpty());
    p.strecke.kommen(1);
    ASSERT_EQ(p.strecke.frames.size(), 1);
    // 22 bytes out, 18 back: 40 x 0.52 ms + 40 ms.
    EXPECT_GE(uhr.elapsed(), 60);
}

// An unasked answer behind the answer (SimEingriff::Unverlangt) comes from the answering device:
// at distance 0 in one piece with the answer, else that many ms after it - at once and paced alike.
TEST(Funksimulator, AnUnaskedAnswerBehindTheAnswer)
{
    struct Fall {
        const char* name;
        bool getaktet;
        int abstandMs;
    };
    const Fall faelle[] = {
        {"at once, in one piece", false, 0},
        {"at once, later", false, 100},
        {"paced, in one piece", true, 0},
        {"paced, later", true, 100},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ImProzess p;
        p.sim.schloss(Tuer, 1, QStringLiteral("120345"));
        p.sim.setZeitmodell({f.getaktet, 520, 0});
        p.sim.eingreifen({SimEingriff::Art::Unverlangt, 4, 23, 1, 0, f.abstandMs});
        QList<qint64> stuecke; // when each piece went on the wire
        QElapsedTimer uhr;
        uhr.start();
        QObject::connect(&p.sim, &Funksimulator::zumPc, [&](const QByteArray&) { stuecke.append(uhr.elapsed()); });
        p.strecke.anmelden(Tuer, 1);
        ASSERT_TRUE(p.strecke.kommen(2));
        const QList<QByteArray>& frames = p.strecke.frames;
        EXPECT_EQ(quint8(frames[0][2]), 4);
        EXPECT_EQ(quint8(frames[1][2]), 23);
        EXPECT_EQ(frames[1].mid(7, 4), frames[0].mid(7, 4)); // the lock's address
        EXPECT_EQ(quint8(frames[1][1]), 14);                 // no payload
        ASSERT_EQ(stuecke.size(), f.abstandMs ? 2 : 1);
        if (f.abstandMs) {
            EXPECT_GE(stuecke[1] - stuecke[0], f.abstandMs - 5);
        }
    }
}

// The tool serves a pseudo-terminal that the program's serial port opens by ZEV_COM<n>.
TEST(Funksimulator, ToolServesAPseudoTerminal)
{
    QProcess tool;
    const QByteArray pfad = werkzeugStarten(tool, {"--kanal", "3", "--schloss", "01.50.0A.FF:3:120345"});
    ASSERT_TRUE(pfad.startsWith("/dev/")) << pfad.toStdString();

    const QList<QByteArray> antworten = ueberPortAnmelden(pfad, 3);
    ASSERT_EQ(antworten.size(), 1);
    EXPECT_EQ(quint8(antworten[0][2]), 4);
    EXPECT_EQ(quint8(antworten[0][14]), 4);

    warten([&] { return tool.canReadLine(); }, 2000);
    EXPECT_TRUE(tool.readLine().startsWith("4 -> 01.50.0A.FF [12 A3 45 EE 03 AA 55]"));
    tool.terminate();
    EXPECT_TRUE(tool.waitForFinished(5000));
}

// With --link the terminal is also reached by a fixed path, so the program's ZEV_COM<n> stays
// the same when the tool is started again: a link left by a tool that was killed is replaced, the
// link goes when the tool ends, and a file that is no link is never replaced.
TEST(Funksimulator, ToolKeepsAFixedLinkToItsTerminal)
{
    QTemporaryDir ordner;
    const QString link = ordner.path() + "/com9";
    auto starten = [&](QProcess& tool) { return werkzeugStarten(tool, {"--link", link, "--schloss", "01.50.0A.FF:1:120345"}); };

    QProcess erster;
    const QByteArray pfad1 = starten(erster);
    ASSERT_TRUE(pfad1.startsWith("/dev/")) << pfad1.toStdString();
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), QString::fromLocal8Bit(pfad1));
    erster.kill(); // no chance to remove its link
    ASSERT_TRUE(erster.waitForFinished(5000));
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    QProcess zweiter;
    const QByteArray pfad2 = starten(zweiter);
    ASSERT_TRUE(pfad2.startsWith("/dev/")) << pfad2.toStdString();
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), QString::fromLocal8Bit(pfad2));
    const QList<QByteArray> antworten = ueberPortAnmelden(link.toLocal8Bit(), 1);
    ASSERT_EQ(antworten.size(), 1);
    EXPECT_EQ(quint8(antworten[0][14]), 4);
    zweiter.terminate();
    ASSERT_TRUE(zweiter.waitForFinished(5000));
    EXPECT_EQ(zweiter.exitCode(), 0);
    EXPECT_FALSE(QFileInfo(link).isSymLink());

    QFile datei(link);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("keep");
    datei.close();
    QProcess dritter;
    dritter.start(QStringLiteral(ZEV_FUNKSIM), {"--link", link});
    ASSERT_TRUE(dritter.waitForFinished(5000));
    EXPECT_EQ(dritter.exitCode(), 2);
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_EQ(datei.readAll(), "keep");
}

// A fault on demand from the command line spoils the answer it names; a fault it does not know
// ends the tool before it serves anything.
TEST(Funksimulator, ToolSpoilsAnswersOnDemand)
{
    QProcess tool;
    const QByteArray pfad = werkzeugStarten(tool, {"--schloss", "01.50.0A.FF:3:120345", "--stoerung", "ergebnis:4:1"});
    ASSERT_TRUE(pfad.startsWith("/dev/")) << pfad.toStdString();
    const QList<QByteArray> antworten = ueberPortAnmelden(pfad, 3);
    ASSERT_EQ(antworten.size(), 1);
    EXPECT_EQ(quint8(antworten[0][14]), 1); // the login refused
    tool.terminate();
    EXPECT_TRUE(tool.waitForFinished(5000));

    // An unasked answer 23 behind the login answer: the login is answered first.
    QProcess mitNachsatz;
    const QByteArray pfad2 =
        werkzeugStarten(mitNachsatz, {"--schloss", "01.50.0A.FF:3:120345", "--stoerung", "unverlangt:4:23:1:0:20"});
    ASSERT_TRUE(pfad2.startsWith("/dev/")) << pfad2.toStdString();
    const QList<QByteArray> mitAntwort = ueberPortAnmelden(pfad2, 3);
    ASSERT_FALSE(mitAntwort.isEmpty());
    EXPECT_EQ(quint8(mitAntwort[0][2]), 4);
    mitNachsatz.terminate();
    EXPECT_TRUE(mitNachsatz.waitForFinished(5000));

    for (const char* falsch : {"nix:4", "pruefsumme", "pruefsumme:x", "schweigen:4:0:1:-1", "unverlangt:4:23:1:0:x",
                               "unverlangt:4:23:1:0:-1", "unverlangt:4:300", "ergebnis:4:1:1:0:20"}) {
        QProcess ungueltig;
        ungueltig.start(QStringLiteral(ZEV_FUNKSIM), {"--stoerung", falsch});
        ASSERT_TRUE(ungueltig.waitForFinished(5000)) << falsch;
        EXPECT_EQ(ungueltig.exitCode(), 2) << falsch;
        EXPECT_TRUE(ungueltig.readAllStandardOutput().isEmpty()) << falsch;
    }
}
