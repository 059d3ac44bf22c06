/*
 * Builds the three frames of a guest card for the card station from a Gastkarte. laenge gives each
 * part's LEN and rejects a card whose slot count is out of range or a part the card lacks. fuellen
 * first zeroes positions 14 to LEN and then writes the part's fields. Part 1 carries the head and
 * slots 0 to 4; parts 2 and 3 carry the slots that follow.
 */
#include "guest/Kartenrahmen.h"

#include <algorithm>

namespace Kartenrahmen {

namespace {

constexpr int Teil1Laenge = 60;
// Indexed by part number: part 2 starts at slot 5, part 3 at slot 16; entries 0 and 1 are unused.
constexpr int ErsterFolgeslot[] = {0, 0, 5, 16}; // by part

// The full slots of part 2 or 3.
int slotsImTeil(const Gastkarte& k, int teil)
{
    const int n = k.Slotanzahl;
    if (teil == 2)
        return n <= 16 ? n - 5 : 11;
    return n - 16;
}

void slotsSchreiben(const Gastkarte& k, int erster, int anzahl, Puffer& tx, int ab)
{
    for (int s = erster; s < erster + anzahl; ++s)
        for (int b = 0; b < 4; ++b)
            tx[size_t(ab++)] = k.Slottabelle[size_t(s)][size_t(b)];
}

} // namespace

quint8 laenge(const Gastkarte& karte, int teil)
{
    // Checked first, so part 1 too yields 0 for a card whose slot count is out of range.
    if (karte.Slotanzahl < Gastkarte::MinSlots || karte.Slotanzahl > Gastkarte::Slots)
        return 0;
    if (teil == 1)
        return Teil1Laenge;
    // teile() decides whether parts 2 and 3 exist, which keeps slotsImTeil from counting slots a
    // card does not have.
    if ((teil != 2 && teil != 3) || karte.teile() < teil)
        return 0;
    return quint8(4 * slotsImTeil(karte, teil) + 16);
}

quint8 fuellen(const Gastkarte& k, int teil, Puffer& tx)
{
    const quint8 len = laenge(k, teil);
    if (len == 0)
        return 0;
    // The end iterator is begin + LEN + 1, so position LEN itself is cleared too; it takes the
    // byte after the slots.
    std::fill(tx.begin() + 14, tx.begin() + len + 1, quint8(0));
    if (teil == 1) {
        const int n = k.Slotanzahl;
        tx[14] = quint8(k.teile());
        tx[15] = 0;
        tx[16] = quint8(n);
        tx[17] = k.Timermaske != 0 ? quint8(n) : 0;
        tx[18] = k.Timermaske;
        tx[19] = 1;
        std::copy(k.GueltigAb.begin(), k.GueltigAb.end(), tx.begin() + 20);
        std::copy(k.GueltigBis.begin(), k.GueltigBis.end(), tx.begin() + 25);
        tx[30] = quint8(k.Kartenstempel >> 8);
        tx[31] = quint8(k.Kartenstempel & 0xFF);
        for (int e = 0; e < Gastkarte::Offsets; ++e) {
            tx[size_t(32 + 2 * e)] = k.OffsetStunde[size_t(e)];
            tx[size_t(33 + 2 * e)] = k.OffsetMinute[size_t(e)];
        }
        // With m = 5 the slots fill positions 40 to 59 and Kartenmodus lands at 60, the LEN of
        // part 1.
        const int m = std::min(n, 5);
        slotsSchreiben(k, 0, m, tx, 40);
        tx[size_t(40 + 4 * m)] = k.Kartenmodus;
        return len;
    }
    const int c = slotsImTeil(k, teil);
    const int erster = ErsterFolgeslot[teil];
    tx[14] = teil == 3 ? 0 : quint8(k.teile());
    tx[15] = teil == 2 ? 1 : 3;
    slotsSchreiben(k, erster, c, tx, 16);
    const int folgender = erster + c;
    // This byte sits at 16 + 4c, which is LEN. It is the first byte of the next slot in the table,
    // or 0 when no slot follows it.
    tx[size_t(16 + 4 * c)] = folgender < Gastkarte::Slots ? k.Slottabelle[size_t(folgender)][0] : 0;
    return len;
}

} // namespace Kartenrahmen
