#pragma once

#include <QVector>

class GridModel;

// The sort of the time-program windows: rows first..last of the grid, whole rows, ascending by
// the texts of `schluessel` (compared without regard to letter case, the first column first),
// rows whose first key is empty after all others; rows that compare equal keep their order.
void Zeilen_Sortieren(GridModel& grid, int first, int last, const QVector<int>& schluessel);

// The rows first..last in the order Zeilen_Sortieren puts them, the grid left as it is; nothing
// when it would not sort them.
QVector<int> Zeilen_Reihenfolge(const GridModel& grid, int first, int last, const QVector<int>& schluessel);
