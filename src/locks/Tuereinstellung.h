#pragma once

// The lock list "C64UX12H3D.EZG" in DAT: record k (45 bytes, no header) is lock k, row k of the
// lock table. Single-byte text: the name is followed by NUL bytes when not empty (20 blanks when
// empty); the other fields are blank-padded. The serial groups are two hexadecimal digits and a
// blank when typed ("0B "), the options "X" on, " " off. The user window, lock programming and
// the guest cards read this file too.
namespace Tuereinstellung {

inline constexpr char Dateiname[] = "C64UX12H3D.EZG";
constexpr int Laenge = 45;

constexpr int Name = 0, Name_Breite = 20;
constexpr int OffsetId = 20, OffsetId_Breite = 8; // the lock's guest offset (Id of T4OFFSETGST.FST)
constexpr int SN1 = 28, SN_Breite = 3;            // SN1..SN4 at 28, 31, 34, 37
constexpr int Opt1 = 40;                          // Opt1..Opt5 at 40..44, one byte each
constexpr int Optionen = 5;

constexpr int SN(int n) { return SN1 + (n - 1) * SN_Breite; } // n = 1..4

} // namespace Tuereinstellung
