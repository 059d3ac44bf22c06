/*
 * Computes a stable order for a range of grid rows and can apply it. Zeilen_Reihenfolge only reads
 * the grid and returns the permutation. Zeilen_Sortieren hands that permutation to permuteRows,
 * starting at first.
 */
#include "timeprog/Zeilensortierung.h"

#include "common/GridModel.h"

#include <algorithm>
#include <numeric>

QVector<int> Zeilen_Reihenfolge(const GridModel& grid, int first, int last, const QVector<int>& schluessel)
{
    // Row 0 is never sorted. No keys, a last past the grid, or a range of a single row gives an
    // empty order, and Zeilen_Sortieren then leaves the grid alone.
    if (schluessel.isEmpty() || first < 1 || last >= grid.rows() || last <= first)
        return {};
    QVector<int> order(last - first + 1);
    std::iota(order.begin(), order.end(), first);
    const int erste = schluessel.first();
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const bool leerA = grid.text(a, erste).isEmpty();
        const bool leerB = grid.text(b, erste).isEmpty();
        // Only one of the two first keys is empty here. If b is the empty one, a goes first, so
        // empty rows sink to the end.
        if (leerA != leerB)
            return leerB;
        for (int c : schluessel) {
            const int cmp = QString::compare(grid.text(a, c), grid.text(b, c), Qt::CaseInsensitive);
            if (cmp != 0)
                return cmp < 0;
        }
        // Rows whose keys are all equal return false, so stable_sort keeps them in their old
        // order.
        return false;
    });
    return order;
}

void Zeilen_Sortieren(GridModel& grid, int first, int last, const QVector<int>& schluessel)
{
    const QVector<int> order = Zeilen_Reihenfolge(grid, first, last, schluessel);
    if (!order.isEmpty())
        grid.permuteRows(first, order);
}
