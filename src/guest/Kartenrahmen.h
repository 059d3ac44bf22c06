#pragma once

#include "guest/Gastkarte.h"
#include "link/frames/Rahmenzustand.h"

// The guest card's frames to the card station, command 111 with the long header: part 1 with the
// card's head and slots 0 to 4, part 2 with slots 5 to 15, part 3 with slots 16 to 26. The card
// station asks for part 2 and part 3 itself (answer 111 with status 1 or 2).
//
// Part 1, LEN 60: 14 the number of parts, 15 0, 16 n, 17 n when a time slot applies (else 0),
// 18 Timermaske, 19 1, 20..24 validity start, 25..29 validity end, 30 and 31 Kartenstempel (high,
// low), 32..39 the four offsets (hours, minutes), from 40 slots 0 to m - 1 (m = the smaller of n
// and 5), then Kartenmodus.
// Parts 2 and 3, LEN 4c + 16: 14 the number of parts (2 or 3; 0 in part 3), 15 1 or 3, from 16
// their c slots, then the first byte of the slot after them (0 past slot 26).
namespace Kartenrahmen {

constexpr quint8 Befehl_Gastkarte = 111;

// The LEN of part `teil` (1 to 3) of the card; 0 when the card has no such part.
quint8 laenge(const Gastkarte& karte, int teil);

// Writes TxBuf positions 14 to LEN of part `teil`: every one of them, those the part leaves
// undefined as 0, so nothing of an earlier frame goes out with it. Positions 0 to 13 are the
// sender's. Returns LEN, or 0 (nothing written) when the card has no such part.
quint8 fuellen(const Gastkarte& karte, int teil, Puffer& tx);

} // namespace Kartenrahmen
