// The guest card's frames byte for byte from their layout: part 1 of every card, part 2 and 3 of
// the larger ones, for cards of 4, 6, 17 and 27 slots; every position up to LEN is written.
#include "guest/Kartenrahmen.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A card of n slots whose slot s holds A0+s, s, 02, FF (so empty slots past n show as zeros).
Gastkarte karte(int n)
{
    Gastkarte k;
    k.Slotanzahl = quint8(n);
    for (int s = 0; s < n; ++s)
        k.Slottabelle[size_t(s)] = {quint8(0xA0 + s), quint8(s), 0x02, 0xFF};
    k.Timermaske = 0x05;
    k.OffsetStunde = {0xC1, 0x22, 0, 0x45};
    k.OffsetMinute = {30, 0, 0, 59};
    k.GueltigAb = {5, 3, 26, 14, 0};
    k.GueltigBis = {7, 3, 26, 11, 15};
    k.Kartenstempel = 0x2558;
    k.Kartenmodus = Gastkarte::Hotel;
    return k;
}

// Positions 14..LEN of a part, as hex.
QByteArray teil(const Gastkarte& k, int nr, quint8* len = nullptr)
{
    Puffer tx;
    tx.fill(0xEE); // what earlier frames left
    const quint8 l = Kartenrahmen::fuellen(k, nr, tx);
    if (len)
        *len = l;
    if (l == 0)
        return {};
    EXPECT_EQ(tx[13], 0xEE) << "position 13 is the sender's";
    EXPECT_EQ(tx[size_t(l) + 1], 0xEE) << "nothing past LEN";
    return QByteArray(reinterpret_cast<const char*>(tx.data()) + 14, l - 13).toHex(' ');
}

// Slots von..bis of karte(): A0+s s 02 FF each.
QByteArray slotHex(int von, int bis)
{
    QByteArray s;
    for (int i = von; i <= bis; ++i)
        s += QByteArray::number(0xA0 + i, 16) + ' ' + QByteArray::number(i, 16).rightJustified(2, '0') + " 02 ff ";
    return s;
}

} // namespace

TEST(Kartenrahmen, PartOneCarriesTheHeadTheFirstFiveSlotsAndTheMode)
{
    // 14 parts, 15 part 1, 16 n, 17 n (a time slot applies), 18 mask, 19 1, validity, stamp,
    // offsets, then the slots and the mode.
    auto kopf = [](const QByteArray& n) { return "00 " + n + ' ' + n + " 05 01 05 03 1a 0e 00 07 03 1a 0b 0f 25 58 c1 1e 22 00 00 00 45 3b "; };
    struct Fall {
        int n;
        QByteArray erwartet;
    };
    const Fall faelle[] = {
        // Four slots: the mode in 56, 57 to 60 zero.
        {4, "01 " + kopf("04") + slotHex(0, 3) + "80 00 00 00 00"},
        {6, "02 " + kopf("06") + slotHex(0, 4) + "80"},
        {17, "03 " + kopf("11") + slotHex(0, 4) + "80"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.n);
        quint8 len = 0;
        EXPECT_EQ(teil(karte(f.n), 1, &len), f.erwartet);
        EXPECT_EQ(len, 60);
    }
    // No time slot: 17 and 18 both 0. An object card: mode 129.
    Gastkarte k = karte(4);
    k.Timermaske = 0;
    k.Kartenmodus = Gastkarte::Objekt;
    const QByteArray t = teil(k, 1);
    EXPECT_EQ(t.mid(3 * 2, 3 * 3), "04 00 00 ");
    EXPECT_EQ(t.mid(3 * 42, 2), "81");
}

TEST(Kartenrahmen, PartsTwoAndThreeCarryTheirSlotsAndTheFirstByteOfTheNext)
{
    struct Fall {
        int n;
        int nr;
        int len;
        QByteArray erwartet; // positions 14..LEN
    };
    const Fall faelle[] = {
        // Six slots: slot 5, then slot 6 (empty) begins with 0.
        {6, 2, 20, "02 01 " + slotHex(5, 5) + "00"},
        // Seventeen: part 2 slots 5 to 15 and the first byte of slot 16; part 3 slot 16 again.
        {17, 2, 60, "03 01 " + slotHex(5, 15) + "b0"},
        {17, 3, 20, "00 03 " + slotHex(16, 16) + "00"},
        // Twenty-seven: part 3 slots 16 to 26; nothing lies past slot 26.
        {27, 2, 60, "03 01 " + slotHex(5, 15) + "b0"},
        {27, 3, 60, "00 03 " + slotHex(16, 26) + "00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("n %1 part %2").arg(f.n).arg(f.nr).toStdString());
        quint8 len = 0;
        EXPECT_EQ(teil(karte(f.n), f.nr, &len), f.erwartet);
        EXPECT_EQ(len, f.len);
    }
}

TEST(Kartenrahmen, APartTheCardDoesNotHaveIsNotBuilt)
{
    const std::pair<int, int> ohne[] = {{4, 2}, {5, 2}, {16, 3}, {6, 3}, {6, 4}, {6, 0}};
    for (const auto& [n, nr] : ohne) {
        EXPECT_EQ(Kartenrahmen::laenge(karte(n), nr), 0) << n << " " << nr;
        EXPECT_EQ(teil(karte(n), nr), QByteArray()) << n << " " << nr;
    }
    EXPECT_EQ(Kartenrahmen::laenge(karte(16), 2), 60);
    EXPECT_EQ(Kartenrahmen::laenge(karte(28), 1), 0);
}
