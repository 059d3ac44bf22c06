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

// A day code the time switches cannot show (11 shows an empty day, above 11 the row is not
// shown), and which no lock takes.
inline bool tagUnbekannt(int code)
{
    return code >= TagCodes;
}

// A slot as read: its day code and both times as stored (cut at a NUL, without trailing blanks).
struct Slot {
    int tag = 0;
    QString von;
    QString bis;
};

QString pfad(const AppPaths& paths);

// The off slot: day code 0 from "00:00" to "00:00", as a new file holds fifteen of them.
QByteArray aus();
// The record was never written (zero bytes only: past the end of a short file, or in a gap).
// The time switches show and store it as the off slot.
bool nieGeschrieben(const QByteArray& satz);

// The records in order, up to the first whose day code is above TagLeer: the reading ends there,
// so the list may be shorter.
QList<Slot> zerlegen(const QList<QByteArray>& saetze);

// Records erster .. erster + anzahl - 1 as slots (above). Records past the end of the file (and
// all of them when it is missing) read as off slots with empty times. Nothing when the file
// exists but cannot be read.
std::optional<QList<Slot>> lesen(const AppPaths& paths, int erster, int anzahl);

// The rows of a time switch showing `saetze` (row r = saetze[r - 1]) that have to be set, a day or
// a time entered, before the slots of the rows `gebraucht` can be sent as the switch shows them:
// each of those rows whose day the switch cannot show, and each row before the last of them whose
// day ends the reading (the rows after it are not shown). In ascending order.
QList<int> zuSetzen(const QList<QByteArray>& saetze, const QList<int>& gebraucht);

// Rows named for the operator: `nummer` (the slot grid's number header, text 37), a blank and the
// rows joined by ", " ("No. 2, 4").
QString zeilenNennen(const QString& nummer, const QList<int>& zeilen);

} // namespace Zeitfenster
