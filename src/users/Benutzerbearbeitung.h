#pragma once

#include "common/GridModel.h"

#include <QString>

// The editing rules of the user grid, on the model alone: access marks, emptying cells, deleting
// and sorting users, and the tests and defaults of the cell editors. Operations on a selection
// take the rows (columns) from the current cell down to (right to) the selection's end; a
// selection dragged upward (leftward) takes none.
namespace Benutzerbearbeitung {

// The user rows that an operation on the selection takes: from the current row down to the
// selection's end, within the user rows; none for a selection dragged upward.
GridModel::Span ausgewaehlteZeilen(const GridModel& m);

// The row of the user who stood in row `zeile` under `name` (blanks around it not counted): that
// row while it still holds the name, else the row the name has moved to (a sort or a deletion
// moves the users; names are unique); 0 when no user row holds it any more.
int zeileVon(const GridModel& m, int zeile, const QString& name);

// A user row whose name is not empty; a lock column whose row-0 name is not empty.
bool benannteZeile(const GridModel& m, int zeile);
bool benannteSchlossspalte(const GridModel& m, int spalte);

enum class Marke { Keine, Zutritt, Finger };
// Text, colour and font size of the mark: "" white 8, "X" green 16, "F" grey 16. A mark kept
// unseen for the cell (Behaltenes) is dropped: the operator's mark counts.
void markeSetzen(GridModel& m, int zeile, int spalte, Marke marke);

// A click on a lock cell of a named row and a named lock: "X" in green becomes "F" when the user
// has a fingerprint, else no access; "F" in grey becomes no access; anything else "X". Nothing
// happens on other cells.
void Marke_Weiterschalten(GridModel& m);
// Zutritt_Umschalten (Enter on a lock cell): every selected lock cell goes on by its text alone
// ("X" to "F" or no access, "F" to no access, anything else to "X"); the current cell then stands
// in the last column handled, one row below the selection (the last user row stays).
void Zutritt_Umschalten(GridModel& m);
// Zellen_Leeren: the current column's text emptied in the selected user rows (a lock's kept mark
// too, Behaltenes).
void Zellen_Leeren(GridModel& m);
// Zeilen_Loeschen: the selected user rows emptied (name to FsId and what the row keeps unseen, the
// finger column shows "no finger"), then the users sorted so the empty rows go behind the named
// ones.
void Zeilen_Loeschen(GridModel& m);
// Benutzer_Sortieren: user rows by name without regard to case (umlauts with their base letter,
// equal names in their order), every unnamed row behind the named ones; slot numbers 1 to 250
// down column 0 again.
void Benutzer_Sortieren(GridModel& m);
// "Neu": every user row emptied (what it keeps unseen too), the finger column "no finger"; the
// current cell row 2, column 2.
void Neu(GridModel& m);

// --- the cell editors
// The name is held by a user row (exact, with case).
bool nameVergeben(const GridModel& m, const QString& name);
// The code (designation) is held by a user row other than `zeile`.
bool codeVergeben(const GridModel& m, const QString& code, int zeile);
bool bezeichnungVergeben(const GridModel& m, const QString& bezeichnung, int zeile);
// A row named now: an empty group becomes "-", an empty status "1", the finger column shows the
// finger when the row has a fingerprint identifier, else "no finger".
void Namensvorgaben(GridModel& m, int zeile);
// F5_ASCII_FILTER, the key filter of PIN codes: digits, capitals, 8, 27 and 127 pass, small
// letters become capitals, ":" ";" "_" become "0" and "+" "," "-" "." become "1"; any other
// key becomes 0.
int F5_ASCII_FILTER(int& zeichen);

} // namespace Benutzerbearbeitung
