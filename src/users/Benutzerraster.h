#pragma once

#include "common/Zeitgruppen.h"

#include <QString>

class AppPaths;
class GridModel;
class Schlossnamen;
struct Sprachtexte;

// The user grid FGK4 without widgets: its set-up, its headers and lock names, the person time
// groups it offers and the colour of its E-Key cells (Benutzerspalten names the rows and columns).
namespace Benutzerraster {

// The set-up of the window's loading: 252 x 210 cells, two fixed rows and one fixed column,
// widths, heights, alignments, the colours of the fixed cells, the headers of row 1 and the slot
// numbers of column 0.
void einrichten(GridModel& m, const Sprachtexte& texte);
// The headers of columns 0 to 6 (texts 37, 54, 39, 40, 41, 42, 43), so a language change shows.
void kopfBeschriften(GridModel& m, const Sprachtexte& texte);

// Text_Strecken: each character of the text followed by a blank, trimmed.
QString Text_Strecken(const QString& tx1);
// Grup_Name: lock nr + 1's name written down row 0 of column nr + 8, one character per line (a
// blank inside the name gives two empty lines), 8 points, blue.
void Grup_Name(GridModel& m, int nr, const QString& name);
// Schlossnamen_Laden: every lock's name into row 0; the length of the longest (0 to 20). A lock
// list that cannot be had leaves the names as they are (and answers 0).
int Schlossnamen_Laden(GridModel& m, const Schlossnamen& quelle);
// Row 0 grows to hold the lock name of the most lines whole (`twipsJeZeile`: the height of one
// line of its 8-point text) when that is more than 2000 twips.
void Namenszeile_Anpassen(GridModel& m, int twipsJeZeile);

// PbGruppen_Laden: records 1 to 7 of the person time-group file into entries 0 to 6 (entry 7 and,
// without the file, every entry keep what they hold).
void PbGruppen_Laden(const AppPaths& paths, Zeitgruppen::Tabelle& pb);
// The items of the group list List1: " - ", then the name field of groups 1 to 7 without leading
// blanks (trailing blanks kept).
QStringList Gruppenliste(const Zeitgruppen::Tabelle& pb);
// The 40-character name field of an entry, as text (trailing blanks included), cut at its first
// NUL.
QString Gruppenname(const QByteArray& eintrag);

// EKey_Farben_Setzen: the ID cells of slots 1 to 200 red where the radio key's channel record
// says it is not on the system channel, black otherwise (transponders, "#...", are never red).
// Without the channel file all of them black; a file that cannot be read changes nothing.
void EKey_Farben_Setzen(GridModel& m, const AppPaths& paths);

} // namespace Benutzerraster
