#include "common/Wait.h"
#include "link/frames/Pruefsumme.h"
#include "link/frames/Rahmenempfaenger.h"
#include "support/Draht.h"
#include "support/FakeSerialLink.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Draht::bytes;

// A receiver that records every frame handed on (bytes 0..LEN+2).
struct Empfang {
    Empfang()
    {
        empf.setTelegrammAuswerten([this](const Puffer& f) {
            frames.append(QByteArray(reinterpret_cast<const char*>(f.data()), f[1] + 3));
        });
        empf.setNetzAntwortStarten([this] { ++netzStarts; });
    }
    void geben(const QByteArray& draht)
    {
        for (char c : draht)
            empf.Byte_Empfangen(quint8(c));
    }
    Rahmenzustand z;
    Rahmenempfaenger empf{z};
    QList<QByteArray> frames;
    int netzStarts = 0;
};

// A long reply of positions 0..l: command byte 0x90 at 2 and the status at 27.
QByteArray langeAntwort(int l, quint8 status)
{
    QByteArray f(l + 1, '\x11');
    f[0] = 0x02;
    f[1] = 1;
    f[2] = char(0x90);
    f[3] = 3;
    f[4] = char(l >> 8);
    f[5] = char(l & 0xFF);
    f[27] = char(status);
    return f;
}

} // namespace

TEST(Kurzframe, ReceivedAndDropped)
{
    const QByteArray gut = Draht::kurzframe(bytes({8, 0x41, 0x42}));
    const QByteArray gutesFrame = bytes({0x02, 3, 8, 0x41, 0x42, 0}); // position LEN+2 reads 0
    struct Fall {
        const char* name;
        QByteArray draht;
        QList<QByteArray> frames;
        bool unlesbar; // a frame was dropped as unreadable (Antwort_Unlesbar)
    };
    QByteArray falscheSumme = gut;
    falscheSumme[5] = char(quint8(falscheSumme[5]) + 1);
    QByteArray letztesDatenbyteAnders = gut; // LEN+1 lies outside the checksum
    letztesDatenbyteAnders[4] = 0x7F;
    const Fall faelle[] = {
        {"a good frame", gut, {gutesFrame}, false},
        {"noise before STX", bytes({0x00, 0x55, 0xFF}) + gut, {gutesFrame}, false},
        {"LEN 0 is dropped, the next STX starts again", bytes({0x02, 0x00}) + gut, {gutesFrame}, true},
        {"wrong checksum", falscheSumme + gut, {gutesFrame}, true},
        {"byte LEN+1 outside the checksum", letztesDatenbyteAnders, {bytes({0x02, 3, 8, 0x41, 0x7F, 0})}, false},
        {"stuffed 02 00 00 in the data gives 02 00", Draht::kurzframe(bytes({8, 0x02, 0x00})),
         {bytes({0x02, 3, 8, 0x02, 0x00, 0})}, false},
        {"LEN 0x02 followed by its stuffing zero", Draht::kurzframe(bytes({9, 0x33})), {bytes({0x02, 2, 9, 0x33, 0})},
         false},
        {"LEN 0x02 followed by another byte", bytes({0x02, 0x02, 0x09, 0x33, 0x00}) + gut, {gutesFrame}, true},
        {"data 0x02 without its zero", bytes({0x02, 3, 8, 0x02, 0x42, 0x00}) + gut, {gutesFrame}, true},
        {"last data byte 0x02 without its zero", bytes({0x02, 3, 8, 0x41, 0x02, 0x99}) + gut, {gutesFrame}, true},
        {"the byte that breaks a frame is no new STX", bytes({0x02, 3, 8, 0x02}) + gut.mid(0, 1) + gut.mid(1), {}, true},
        {"two frames back to back", gut + gut, {gutesFrame, gutesFrame}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Empfang e;
        e.geben(f.draht);
        EXPECT_EQ(e.frames, f.frames);
        EXPECT_EQ(e.z.Empfang_Status, 0);
        EXPECT_EQ(e.z.Antwort_Unlesbar, f.unlesbar);
    }
}

TEST(Kurzframe, ChecksumByte0x02IsUnstuffed)
{
    // Find answer data whose checksum is 0x02: on the wire it is followed by 0x00.
    for (int b = 0; b < 256; ++b) {
        const QByteArray inhalt = bytes({8, b, 0x41});
        const QByteArray draht = Draht::kurzframe(inhalt);
        if (quint8(draht[draht.size() - 2]) != 0x02 || draht.back() != 0)
            continue;
        Empfang e;
        e.geben(draht);
        ASSERT_EQ(e.frames.size(), 1);
        EXPECT_EQ(e.frames[0].mid(2, 3), inhalt);
        return;
    }
    FAIL() << "no data with checksum 0x02";
}

TEST(Kurzframe, EveryLengthRoundTrips)
{
    Empfang e;
    for (int len = 1; len <= 255; ++len) {
        QByteArray inhalt;
        for (int i = 0; i < len; ++i)
            inhalt.append(char((i * 37 + len) & 0xFF) == '\x02' ? '\x02' : char((i * 37 + len) & 0xFF));
        e.geben(Draht::kurzframe(inhalt));
        ASSERT_EQ(e.frames.size(), len) << len;
        EXPECT_EQ(e.frames.last().mid(2, len), inhalt);
        EXPECT_EQ(e.z.RxBuf[size_t(len + 2)], 0);
    }
}

// Past its own length a frame handed on reads 0, never the rest of a longer frame before it: for
// the handler's copy and RxBuf, after a short frame and after a long reply (with or without its
// checksum test).
TEST(Kurzframe, PastItsLengthAFrameReadsZeroNeverAnEarlierFrame)
{
    Empfang e;
    Puffer gesehen{};
    e.empf.setTelegrammAuswerten([&](const Puffer& f) { gesehen = f; });
    e.geben(Draht::kurzframe(QByteArray(200, '\x44')));
    ASSERT_EQ(gesehen[150], 0x44);
    e.geben(Draht::kurzframe(bytes({4, 0x41})));
    EXPECT_EQ(gesehen[1], 2);
    EXPECT_EQ(gesehen[3], 0x41);
    const auto nurNullen = [](const Puffer& p, int ab) {
        return std::all_of(p.begin() + ab, p.end(), [](quint8 b) { return b == 0; });
    };
    EXPECT_TRUE(nurNullen(gesehen, 4));
    EXPECT_TRUE(nurNullen(e.z.RxBuf, 4));

    for (quint8 status : {20, 12}) {
        SCOPED_TRACE(int(status));
        e.z.EmpfangsModus = Langframe_Erwartet;
        e.geben(Draht::langframe(langeAntwort(900, status)));
        ASSERT_EQ(e.z.RxBuf[800], 0x11);
        e.z.EmpfangsModus = Langframe_Erwartet;
        e.geben(Draht::langframe(langeAntwort(60, status)));
        EXPECT_EQ(e.z.RxBuf[58], 0x11);
        EXPECT_TRUE(nurNullen(e.z.RxBuf, 61));
    }
}

TEST(Langframe, EachStatus)
{
    struct Fall {
        quint8 status;
        bool summeGut;
        bool genommen;
        bool dispatcherGestartet;
    };
    const Fall faelle[] = {
        {12, false, true, true},   {13, false, true, true},    {255, false, true, true},
        {12, true, true, true},    {20, true, true, false},    {20, false, false, false},
        {11, true, true, false},   {31, false, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << int(f.status) << (f.summeGut ? " good sum" : " bad sum"));
        Empfang e;
        e.z.EmpfangsModus = Langframe_Erwartet;
        QByteArray draht = Draht::langframe(langeAntwort(60, f.status));
        if (!f.summeGut) { // the checksum at L-1 made wrong
            QByteArray roh = langeAntwort(60, f.status);
            roh[59] = char(Frame_Pruefsumme(reinterpret_cast<const quint8*>(roh.constData()), 59) ^ 0x40);
            draht = Draht::stopfen(roh, 1);
        }
        e.geben(draht);
        EXPECT_EQ(e.z.NetzAntwortFlag == Antwort_Genommen, f.genommen);
        EXPECT_EQ(e.netzStarts, f.dispatcherGestartet ? 1 : 0);
        // A reply not taken leaves the receiver listening for the one that is.
        EXPECT_EQ(e.z.EmpfangsModus, f.genommen ? 0 : Langframe_Erwartet);
        EXPECT_EQ(e.z.Empfang_Status, 0);
        EXPECT_TRUE(e.frames.isEmpty());
        if (f.genommen) {
            EXPECT_EQ(e.z.RxBuf[2], 0x90);
            EXPECT_EQ(e.z.RxBuf[27], f.status);
        }
    }
}

// Every whole reply is offered to the network transfer's check first. One it refuses leaves the
// receive buffer, the reply flag and the receive mode as they were; the reply right behind it is
// taken.
TEST(Langframe, AReplyTheTransferRefusesChangesNothingAndTheNextIsTaken)
{
    for (quint8 status : {quint8(20), quint8(12)}) { // with a checksum, and without one
        SCOPED_TRACE(int(status));
        Empfang e;
        QList<int> gefragt;
        e.empf.setNetzAntwortPruefen([&](const Puffer& a) {
            gefragt << a[1];
            return a[1] == 2;
        });
        e.z.EmpfangsModus = Langframe_Erwartet;
        e.z.RxBuf.fill(0x33);
        QByteArray erste = langeAntwort(60, status);
        erste[1] = 1;
        QByteArray zweite = langeAntwort(60, status);
        zweite[1] = 2;
        e.geben(Draht::langframe(erste));
        EXPECT_EQ(gefragt, QList<int>{1});
        EXPECT_NE(e.z.NetzAntwortFlag, Antwort_Genommen);
        EXPECT_EQ(e.z.EmpfangsModus, Langframe_Erwartet);
        EXPECT_EQ(e.z.RxBuf[1], 0x33);
        EXPECT_EQ(e.netzStarts, 0);
        e.geben(Draht::langframe(zweite));
        EXPECT_EQ(gefragt, (QList<int>{1, 2}));
        EXPECT_EQ(e.z.NetzAntwortFlag, Antwort_Genommen);
        EXPECT_EQ(e.z.RxBuf[1], 2);
        EXPECT_EQ(e.z.EmpfangsModus, 0);
        EXPECT_EQ(e.netzStarts, status == 12 ? 1 : 0);
    }
}

TEST(Langframe, LengthOutsideTheBufferOrTooShortIsDropped)
{
    for (int l : {1500, 1401, 3, 27, 0, 65535}) {
        SCOPED_TRACE(l);
        Empfang e;
        e.z.EmpfangsModus = Langframe_Erwartet;
        e.z.Empfangspuffer.fill(0xEE);
        QByteArray kopf = bytes({0x02, 0x01, 0x90, 0x03, l >> 8, l & 0xFF});
        e.geben(kopf + QByteArray(1600, '\x11'));
        EXPECT_NE(e.z.NetzAntwortFlag, Antwort_Genommen);
        EXPECT_EQ(e.z.EmpfangsModus, Langframe_Erwartet); // still awaiting a reply
        EXPECT_EQ(e.z.Empfang_Status, 0);
        EXPECT_EQ(e.z.Empfangspuffer[6], 0xEE); // nothing taken beyond the header
    }
    // The limits themselves are taken.
    for (int l : {28, 1400}) {
        SCOPED_TRACE(l);
        Empfang e;
        e.z.EmpfangsModus = Langframe_Erwartet;
        e.geben(Draht::langframe(langeAntwort(l, 20)));
        EXPECT_EQ(e.z.NetzAntwortFlag, Antwort_Genommen);
    }
}

TEST(Langframe, StuffingInHeaderAndBody)
{
    // A good reply whose data hold 0x02 bytes: stuffed and unstuffed.
    QByteArray roh = langeAntwort(40, 20);
    roh[10] = 0x02;
    roh[11] = 0x00;
    roh[3] = 0x02; // in the header
    Empfang e;
    e.z.EmpfangsModus = Langframe_Erwartet;
    e.geben(Draht::langframe(roh));
    ASSERT_EQ(e.z.NetzAntwortFlag, Antwort_Genommen);
    EXPECT_EQ(e.z.RxBuf[3], 0x02);
    EXPECT_EQ(e.z.RxBuf[10], 0x02);
    EXPECT_EQ(e.z.RxBuf[11], 0x00);

    // A 0x02 in the body followed by another byte drops the reply; the receiver still awaits one.
    Empfang b;
    b.z.EmpfangsModus = Langframe_Erwartet;
    QByteArray draht = Draht::langframe(langeAntwort(40, 20));
    draht[12] = 0x02; // followed by 0x11
    b.geben(draht);
    EXPECT_NE(b.z.NetzAntwortFlag, Antwort_Genommen);
    EXPECT_EQ(b.z.EmpfangsModus, Langframe_Erwartet);
}

TEST(Langframe, BytesNeverReachTheShortReceiverMeanwhile)
{
    Empfang e;
    e.z.EmpfangsModus = Langframe_Erwartet;
    e.geben(Draht::kurzframe(bytes({8, 1, 2})));
    EXPECT_TRUE(e.frames.isEmpty());

    // A short frame begun before the mode changed is dropped, not continued by the other receiver.
    Empfang k;
    const QByteArray kurz = Draht::kurzframe(bytes({8, 1, 2}));
    k.geben(kurz.left(3));
    k.z.EmpfangsModus = Langframe_Erwartet;
    k.geben(Draht::langframe(langeAntwort(50, 20)));
    EXPECT_EQ(k.z.NetzAntwortFlag, Antwort_Genommen);
    k.geben(kurz);
    EXPECT_EQ(k.frames.size(), 1);
}

TEST(Kurzframe, FrameArrivingWhileTheLastIsHandledIsReceivedWholeAndOnce)
{
    Wait::setTimeScale(0.05);
    Rahmenzustand z;
    Rahmenempfaenger empf(z);
    FakeSerialLink port;
    port.open();
    QObject::connect(&port, &SerialLink::byteReceived, [&](quint8 b) { empf.Byte_Empfangen(b); });

    QList<QByteArray> gesehen;
    QByteArray ersterNachWarten;
    empf.setTelegrammAuswerten([&](const Puffer& f) {
        gesehen.append(QByteArray(reinterpret_cast<const char*>(f.data()), f[1] + 3));
        if (f[2] == 1) {
            // The handler of the first frame waits; the second frame arrives meanwhile.
            port.receive(Draht::kurzframe(bytes({2, 0x22, 0x23, 0x24})));
            Wait::ticks(100, 400);
            ersterNachWarten = QByteArray(reinterpret_cast<const char*>(f.data()), f[1] + 3);
        }
    });
    port.receive(Draht::kurzframe(bytes({1, 0x11})));
    Wait::until([&] { return !ersterNachWarten.isEmpty(); }, 10);
    Wait::setTimeScale(1.0);

    ASSERT_EQ(gesehen.size(), 2);
    EXPECT_EQ(gesehen[0], bytes({0x02, 2, 1, 0x11, 0}));
    EXPECT_EQ(gesehen[1], bytes({0x02, 4, 2, 0x22, 0x23, 0x24, 0}));
    EXPECT_EQ(ersterNachWarten, gesehen[0]); // the first handler's frame is still its own
    EXPECT_EQ(z.RxBuf[2], 2);
}
