#pragma once

#include <QByteArray>
#include <QString>

class GridModel;

// What a user row keeps of its record without showing it, so that a save does not take from the
// locks what the operator never touched. It lies in two hidden columns of the row, so it moves
// with the row when the users are sorted and goes with it when a user is deleted or "Neu" empties
// the table.
//
// - Access marks ("X", "F") of locks whose column has no name (the lock list is missing or cannot
//   be read, or the lock has no name): such a column shows no mark, and the save writes the stored
//   one back for as long as the cell stays empty. A cell the operator changes (Enter over a
//   selection, emptying it, deleting the finger's "F" marks) drops the stored mark.
// - The person time-group identifier when it names no group loaded (the group file is missing or
//   cannot be read, or the group was deleted in the time switch): the cell shows "-", and the save
//   writes the stored identifier back for as long as the cell shows that "-". A group chosen from
//   the list (" - " included) replaces it.
namespace Behaltenes {

// The marks of locks 1 to 200 (character k - 1 for lock k: 'X', 'F' or a blank for none).
void Marken_Setzen(GridModel& m, int zeile, const QString& marken);
// The kept mark of a lock column: 'X', 'F', or 0 for none.
char Marke(const GridModel& m, int zeile, int spalte);
void Marke_Vergessen(GridModel& m, int zeile, int spalte);
// Every kept "F" of the row dropped (the user's finger is deleted).
void Fingermarken_Vergessen(GridModel& m, int zeile);

// The identifier field as stored (all 15 bytes); empty for none.
void Gruppe_Setzen(GridModel& m, int zeile, const QByteArray& kennung);
QByteArray Gruppe(const GridModel& m, int zeile);

} // namespace Behaltenes
