#pragma once

#include <QList>
#include <QString>

#include <optional>

class AppPaths;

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

// A slot as read: its day code and both times as stored (cut at a NUL, without trailing blanks).
struct Slot {
    int tag = 0;
    QString von;
    QString bis;
};

QString pfad(const AppPaths& paths);

// The records in order, up to the first whose day code is above TagLeer: the reading ends there,
// so the list may be shorter.
QList<Slot> zerlegen(const QList<QByteArray>& saetze);

// Records erster .. erster + anzahl - 1 as slots (above). Records past the end of the file (and
// all of them when it is missing) read as off slots with empty times. Nothing when the file
// exists but cannot be read.
std::optional<QList<Slot>> lesen(const AppPaths& paths, int erster, int anzahl);

} // namespace Zeitfenster
