#pragma once

// The station assignment "LOCKCLASSCOMX.CMB" in DAT: record k (48 bytes, blank-padded) is the
// radio station that serves lock k, by name and serial, with the lock's serial parts; 48 blanks
// for a lock without serial number. Lock programming picks the station from it.
namespace StationZuordnung {

inline constexpr char Dateiname[] = "LOCKCLASSCOMX.CMB";
constexpr int Laenge = 48;
constexpr int StationName = 0, StationName_Breite = 16;
constexpr int StationSerial = 16, StationSerial_Breite = 20;
constexpr int SN1 = 36; // SN1..SN4 at 36, 39, 42, 45, 3 bytes each

} // namespace StationZuordnung
