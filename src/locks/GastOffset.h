#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

class AppPaths;

// The four guest offsets of the guest-offset file "T4OFFSETGST.FST" in DAT (the guest-timer
// window keeps it: 38-byte records, Name 20, Zeit 5, Bezug 5, Id 8, records 1 to 4). The lock
// table takes Name and Id of each and gives a lock one of them by its Id.
namespace GastOffset {

inline constexpr char Dateiname[] = "T4OFFSETGST.FST";
constexpr int Laenge = 38;
constexpr int Name = 0, Name_Breite = 20;
constexpr int Zeit = 20, Zeit_Breite = 5;   // the offset "hh:mm"
constexpr int Bezug = 25, Bezug_Breite = 5; // a copy of the guest start or end time "hh:mm"
constexpr int Id = 30, Id_Breite = 8;
constexpr int Anzahl = 4;

// A whole record, each field as stored: trailing blanks kept, a field cut at its first NUL.
struct Gast_Offset {
    QString Name;
    QString Zeit;
    QString Bezug;
    QString Id;
};
Gast_Offset satzLesen(const QByteArray& satz);
// The record of the fields, each blank-padded or cut to its width.
QByteArray satzBilden(const Gast_Offset& offset);
// Record k (1 to 4) as a new offset file has it: "OFF", "00:00", "00:00", "OFST0x0" and k.
Gast_Offset vorgabe(int k);

using Offsets = std::array<Gast_Offset, Anzahl>;

// Records 1 to 4, each field as stored: the one reader of the file, for the lock table, the
// guest timer and the guest card alike. A record the file does not hold (past its end, or never
// written: all zero bytes) gives its default record, so an offset never loses its identifier;
// a missing file gives the four defaults. Nothing when the file exists but cannot be read.
std::optional<Offsets> laden(const AppPaths& paths);

// An offset as the lock table holds it: both fields at full width as stored.
struct Eintrag {
    QString Name;
    QString Id;
};
// OffsetTab: entry i - 1 holds record i.
using Tabelle = std::array<Eintrag, Anzahl>;

// Offsets_laden: Name and Id of records 1 to 4 (as `laden` gives them) into `tab`. When the file
// exists but cannot be read `tab` keeps what it holds.
void Offsets_laden(const AppPaths& paths, Tabelle& tab);

} // namespace GastOffset
