#pragma once

// The priority file "CPRT88X3FDA.PRT" in DAT: record k (12 bytes) is lock k. Prio "1" to "5"
// blank-padded to 3, then three reserve fields that always hold "3" and two blanks.
namespace PrioRec {

inline constexpr char Dateiname[] = "CPRT88X3FDA.PRT";
constexpr int Laenge = 12;
constexpr int Prio = 0, Prio_Breite = 3;
constexpr int Reserve[] = {3, 6, 9}; // Reserve1..3, 3 bytes each
inline constexpr char Vorgabe[] = "3";

} // namespace PrioRec
