#pragma once

#include <QByteArray>

class GridModel;

// The user table as the CSV export writes it (Benutzerliste_CSV): one line per grid row 0 to
// 251, the cells of columns 1 to 207 (name to lock 200) each followed by ";", every line ended by
// a carriage return alone. Every lock of the lock table's rows is written, lock 200 included, as
// the lock table's own export does. Row 0's lock names lose their line breaks; pictures, the slot
// numbers and the hidden columns are not written.
namespace Benutzerliste {

QByteArray csv(const GridModel& m);

} // namespace Benutzerliste
