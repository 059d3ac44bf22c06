#pragma once

// The time-slot file "TX33Y98BSG9.TZG" in DAT: records of 11 bytes, no header.
//   records 1-5    person slots 1-5 (timer A)
//   records 6-10   person slots 6-10 (timer B)
//   records 11-15  lock slots 1-5 (lock slot k = record 10 + k)
// A record: Tag (day code 0 off, 1-7 Monday to Sunday, 8 Monday to Friday, 9 Saturday and
// Sunday, 10 every day; one unsigned byte) | Von "hh:mm" | Bis "hh:mm".
namespace Zeitfenster {

inline constexpr char Dateiname[] = "TX33Y98BSG9.TZG";
constexpr int Laenge = 11;
constexpr int Tag = 0;
constexpr int Von = 1, Bis = 6, Zeit_Breite = 5;

constexpr int Anzahl = 15;    // records a new file gets
constexpr int TagCodes = 11;  // day codes 0..10 have a text
constexpr int TagLeer = 11;   // shows an empty day text; above it a record cannot be read

} // namespace Zeitfenster
