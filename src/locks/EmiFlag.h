#pragma once

// The EMI file "LSOEMIPART.LMT" in DAT: record k (one byte) is lock k's EMI option: "X" on, "Y"
// off, " " not available.
namespace EmiFlag {

inline constexpr char Dateiname[] = "LSOEMIPART.LMT";
constexpr int Laenge = 1;
constexpr char Ein = 'X';
constexpr char Aus = 'Y';
constexpr char NichtVerfuegbar = ' ';

} // namespace EmiFlag
