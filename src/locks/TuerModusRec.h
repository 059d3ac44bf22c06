#pragma once

// The door-mode file "DOOR1MODEDT.DTA" in DAT: record k (30 bytes, blank-padded) is lock k's door
// mode "AA" or "BB" (blanks: none), its serial parts and the day stamp of mode "AA" (days since
// 01.01.2000 as decimal text). The guest-card window reads it.
namespace TuerModusRec {

inline constexpr char Dateiname[] = "DOOR1MODEDT.DTA";
constexpr int Laenge = 30;
constexpr int Mode = 0, Mode_Breite = 2;
constexpr int SN1 = 2; // SN1..SN4 at 2, 5, 8, 11, 3 bytes each
constexpr int Stamp = 14, Stamp_Breite = 16;
inline constexpr char ModusA[] = "AA";
inline constexpr char ModusB[] = "BB";

} // namespace TuerModusRec
