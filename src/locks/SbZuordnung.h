#pragma once

// The lock-to-group file "SBSCLKZU.SB1" in DAT: record k (55 bytes, blank-padded) is lock k's
// lock time group, by the group's identifier ("-" for none), and the name the lock table showed
// when it saved (for information; nobody reads it). Lock programming reads the identifier.
namespace SbZuordnung {

inline constexpr char Dateiname[] = "SBSCLKZU.SB1";
constexpr int Laenge = 55;
constexpr int ID = 0, ID_Breite = 15;
constexpr int Name = 15, Name_Breite = 40;
inline constexpr char Keine[] = "-";

} // namespace SbZuordnung
