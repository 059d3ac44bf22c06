#include "link/frames/Pruefsumme.h"
#include "link/frames/Rahmensender.h"
#include "link/views/TransferView.h"
#include "support/Draht.h"
#include "support/FakeSerialLink.h"

#include <gtest/gtest.h>

namespace {

using Draht::bytes;

struct Sendeumgebung {
    Sendeumgebung() { port.open(); }
    Rahmenzustand z;
    FakeSerialLink port;
    Rahmensender sender{z, port};

    // The poll command 8 to 01.02.03.04.
    void abfrage()
    {
        sender.Frame_Kopf_Setzen(13, 8);
        z.Zieladresse = {1, 2, 3, 4};
    }
};

struct RecordingView : TransferView {
    int fortschrittMaximum() const override { return maximum; }
    void setFortschritt(int w) override { fortschritt.append(w); }
    void setAnimation(int w) override { animation.append(w); }
    int maximum = 420;
    QList<int> fortschritt;
    QList<int> animation;
};

} // namespace

TEST(Pruefsumme, Examples)
{
    struct Fall {
        QByteArray bytes;
        int summe;
    };
    const Fall faelle[] = {
        {bytes({0xFF}), 0xFF},
        {bytes({0x01, 0xFF}), 0x02},
        {bytes({0x80, 0x80}), 0x81},
        {bytes({}), 0x00},
        {bytes({0x02, 0x0D, 0x08, 0x01, 0x02, 0x03, 0x04, 0x11, 0x00, 0x33, 0x88, 0x01, 0x00, 0x00}), 0x1E},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bytes.toHex().toStdString());
        EXPECT_EQ(Frame_Pruefsumme(reinterpret_cast<const quint8*>(f.bytes.constData()), int(f.bytes.size())), f.summe);
    }
}

TEST(Pruefsumme, RangesOfEitherBuffer)
{
    Rahmenzustand z;
    for (int i = 0; i < PufferLaenge; ++i) {
        z.TxBuf[size_t(i)] = quint8(i * 7);
        z.RxBuf[size_t(i)] = quint8(i * 13);
    }
    // (127, 32) covers 32..159, (41, 13) covers 13..54.
    EXPECT_EQ(Pruefsumme_Tx_Bereich(z, 127, 32), Frame_Pruefsumme(z.TxBuf.data() + 32, 128));
    EXPECT_EQ(Pruefsumme_Rx_Bereich(z, 41, 13), Frame_Pruefsumme(z.RxBuf.data() + 13, 42));
    EXPECT_EQ(Pruefsumme_Rx(z, 5), Frame_Pruefsumme(z.RxBuf.data(), 6));
    EXPECT_EQ(Pruefsumme_Rx(z, -1), 0);
    z.TxBuf[1] = 20;
    EXPECT_EQ(Pruefsumme_Tx(z), Frame_Pruefsumme(z.TxBuf.data(), 21));
    // A range reaching past the buffer reads only what lies inside it.
    EXPECT_EQ(Pruefsumme_Rx_Bereich(z, 100, 1390), Frame_Pruefsumme(z.RxBuf.data() + 1390, 11));
}

TEST(Rahmensender, PollFrameOnTheWire)
{
    Sendeumgebung u;
    u.abfrage();
    ASSERT_TRUE(u.sender.Frame_Senden());
    EXPECT_EQ(u.port.written.toHex(' '),
              bytes({0x02, 0x0D, 0x08, 0x01, 0x02, 0x00, 0x03, 0x04, 0x11, 0x00, 0x33, 0x88, 0x01, 0x00, 0x00, 0x1E}).toHex(' '));
    EXPECT_EQ(u.z.TxBuf[14], 0x1E);

    // Adressmodus 1 and 2 go out as they are, any other value as 0; Kopf_Kennung as set.
    for (int modus : {1, 2, 3, 255}) {
        u.z.Adressmodus = quint8(modus);
        u.z.Kopf_Kennung = 195;
        ASSERT_TRUE(u.sender.Frame_Senden());
        EXPECT_EQ(u.z.TxBuf[8], modus <= 2 ? modus : 0);
        EXPECT_EQ(u.z.TxBuf[7], 195);
    }
}

TEST(Rahmensender, StuffingOfEveryPosition)
{
    // A short station frame of LEN 14 with 0x02 at one position p: every 0x02 from position 2 on
    // (the checksum included) is followed by 0x00; STX and the LEN byte never are.
    for (int p = 1; p <= 14; ++p) {
        SCOPED_TRACE(p);
        Sendeumgebung u;
        u.z.TxBuf.fill(0x41);
        u.z.TxBuf[0] = 0x02;
        u.z.TxBuf[1] = 14;
        u.z.TxBuf[2] = 108;
        u.z.TxBuf[size_t(p)] = 0x02;
        ASSERT_TRUE(u.sender.Frame_Senden_Direkt());
        const int len = u.z.TxBuf[1];
        QByteArray erwartet;
        for (int i = 0; i <= len + 1; ++i) {
            erwartet.append(char(u.z.TxBuf[size_t(i)]));
            if (i >= 2 && u.z.TxBuf[size_t(i)] == 0x02)
                erwartet.append('\0');
        }
        EXPECT_EQ(u.port.written.toHex(' '), erwartet.toHex(' '));
        const int nullen = int(u.port.written.size()) - (len + 2);
        const int zweien = int(std::count(u.z.TxBuf.begin() + 2, u.z.TxBuf.begin() + len + 2, 0x02));
        EXPECT_EQ(nullen, zweien);
    }

    // A LEN of 0x02 goes out without a zero after it; a checksum of 0x02 gets one.
    Sendeumgebung u;
    u.z.TxBuf[0] = 0x02;
    u.z.TxBuf[1] = 0x02;
    u.z.TxBuf[2] = 0x00;
    for (int b = 0; b < 256; ++b) { // find a byte at position 2 that makes the checksum 0x02
        u.z.TxBuf[2] = quint8(b);
        if (Pruefsumme_Tx(u.z) == 0x02)
            break;
    }
    ASSERT_EQ(Pruefsumme_Tx(u.z), 0x02);
    ASSERT_TRUE(u.sender.Frame_Senden_Direkt());
    EXPECT_EQ(u.port.written.toHex(' '), bytes({0x02, 0x02, u.z.TxBuf[2], 0x02, 0x00}).toHex(' '));
}

TEST(Rahmensender, HeaderSetterWritesOnlyItsPositions)
{
    Sendeumgebung u;
    u.z.TxBuf.fill(0x55);
    u.sender.Frame_Kopf_Setzen(20, 7);
    for (int i = 0; i < 30; ++i) {
        const int erwartet = i == 0 ? 2 : i == 1 ? 20 : i == 2 ? 7 : i == 11 ? 1 : (i == 12 || i == 13) ? 0 : 0x55;
        EXPECT_EQ(u.z.TxBuf[size_t(i)], erwartet) << i;
    }
}

TEST(Rahmensender, PortThatCannotBeOpenedFailsAndMovesNothing)
{
    Sendeumgebung u;
    RecordingView view;
    u.sender.setTransferView(&view);
    u.port.close();
    u.port.openFails = true;
    u.abfrage();
    u.z.Rahmen_Zaehler = 7;
    EXPECT_FALSE(u.sender.Frame_Senden());
    EXPECT_FALSE(u.sender.Frame_Senden_Direkt());
    EXPECT_TRUE(u.port.written.isEmpty());
    EXPECT_EQ(u.z.Rahmen_Zaehler, 7);
    EXPECT_EQ(u.z.Animation_Zaehler, 0);
    EXPECT_TRUE(view.fortschritt.isEmpty());

    // A closed port that can be opened is opened by the send.
    u.port.openFails = false;
    EXPECT_TRUE(u.sender.Frame_Senden());
    EXPECT_TRUE(u.port.isOpen());
}

TEST(Rahmensender, ProgressCounters)
{
    Sendeumgebung u;
    RecordingView view;
    u.sender.setTransferView(&view);
    u.abfrage();
    for (int i = 0; i < 416; ++i)
        ASSERT_TRUE(u.sender.Frame_Senden());
    // With a maximum of 420 the frame count runs 1..415 and the 416th frame shows 0.
    ASSERT_EQ(view.fortschritt.size(), 416);
    EXPECT_EQ(view.fortschritt.first(), 1);
    EXPECT_EQ(view.fortschritt[414], 415);
    EXPECT_EQ(view.fortschritt.last(), 0);
    // The activity bar: 4, 8, ..., 24, 0, 4, ... and never 28 or more.
    EXPECT_EQ(view.animation.mid(0, 8), QList<int>({4, 8, 12, 16, 20, 24, 0, 4}));
    EXPECT_LT(*std::max_element(view.animation.begin(), view.animation.end()), 28);

    // The direct sender moves no progress.
    view.fortschritt.clear();
    ASSERT_TRUE(u.sender.Frame_Senden_Direkt());
    EXPECT_TRUE(view.fortschritt.isEmpty());
}
