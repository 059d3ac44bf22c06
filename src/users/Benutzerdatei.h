#pragma once

#include "common/Zeitgruppen.h"

#include <QByteArray>
#include <QList>
#include <QString>

class AppPaths;
class GridModel;
struct Sprachtexte;

// The user file "BX10X52WUJ9.UZG" and the user grid: record k of the file is grid row k + 1. The
// grid is the working copy; the file changes only when the window saves (and by the start-up
// conversion of older files).
namespace Benutzerdatei {

QString pfad(const AppPaths& paths);

// Benutzer_Laden: when the file exists, records 1 to 250 into rows 2 to 251 (a record past the
// end of the file as an empty slot). The lock names must stand in row 0 before: marks of a lock
// without a name are not shown but kept (Behaltenes), and so is a group identifier that names no
// group of `pb`. Every text is shown as stored (the name filter is for typing). False when the
// file exists but cannot be read (the grid is left as it was).
bool Benutzer_Laden(const AppPaths& paths, GridModel& m, const Zeitgruppen::Tabelle& pb);
// One record into row r.
void satzLaden(GridModel& m, int r, const QByteArray& satz, const Zeitgruppen::Tabelle& pb);

// Benutzer_Pruefen's test: 0 when the grid may be saved, else the first slot 1 to 249 that is
// unnamed while the next slot has a name, or that holds a key ID without a name.
int Luecke_Suchen(const GridModel& m);
// The message that names that slot: text 163, LF CR, 141, LF CR, " [" 54 " - " 162 " " slot "]",
// LF CR and the rule it breaks with the way out: a key without a name (text 318) when the slot
// holds one, else the gap (text 317).
QString Lueckentext(const GridModel& m, int slot, const Sprachtexte& texte);

// Row r as its record; what the row keeps of its record (Behaltenes) goes back as stored.
QByteArray satz(const GridModel& m, int r, const Zeitgruppen::Tabelle& pb);

// Records 1 to 250 as rows 2 to 251 give them: what a save writes.
QList<QByteArray> saetze(const GridModel& m, const Zeitgruppen::Tabelle& pb);

// Benutzer_Speichern's writing: records 1 to 250 from rows 2 to 251, the whole file replaced at
// once; records beyond 250 stay. A file that exists but cannot be read is not overwritten. False
// with the reason in *fehler.
bool schreiben(const AppPaths& paths, const GridModel& m, const Zeitgruppen::Tabelle& pb, QString* fehler = nullptr);

} // namespace Benutzerdatei
