#pragma once

#include <QByteArray>

// The holiday file "KL10X49WTTI.CZG" in DAT: records of 21 bytes, no header.
//   records 1-20   single holiday periods, "dd.mm.yyyy"
//   record 21      never written (zero bytes when it came into being as a gap)
//   records 22-41  permanent holiday periods, "dd.mm. - -" (day and month, every year)
// A record: Von 10 | Bis 10 | Perm 1, single-byte text. In use, Perm is "0" or "1" (the single
// window writes "1" for a row of the permanent kind); a free record is 21 blanks.
namespace FeiertagEintrag {

inline constexpr char Dateiname[] = "KL10X49WTTI.CZG";
constexpr int Laenge = 21;
constexpr int Von = 0, Von_Breite = 10;
constexpr int Bis = 10, Bis_Breite = 10;
constexpr int Perm = 20;

constexpr int Zeilen = 20;      // periods in each range
constexpr int ErsterEinzel = 1; // record of the first single period
constexpr int ErsterPerm = 22;  // record of the first permanent period

inline QByteArray frei() { return QByteArray(Laenge, ' '); }

} // namespace FeiertagEintrag
