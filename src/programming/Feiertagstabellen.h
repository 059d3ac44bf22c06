#pragma once

#include "common/FeiertagBytes.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <array>

// The holiday tables of a lock's data set, from records 1 to 41 of the holiday file
// "KL10X49WTTI.CZG": records 1 to 20 are single periods "dd.mm.yyyy", 22 to 41 permanent periods
// "dd.mm. - -" that recur every year. A record is in use when its Perm character is "0" or "1".
// A period is sent as its first day and the day after its last.
namespace Feiertagstabellen {

using Tabelle = std::array<FeiertagBytes, 22>;

struct Ergebnis {
    Tabelle Einzel{};
    Tabelle Perm{};
    // 0, or the record (1 to 41) whose dates cannot be read: the tables then hold nothing.
    int Fehlersatz = 0;
};

// `saetze` are records 1 to 41 (record k at index k - 1); `jahr` is the current year.
// - Records 1 to 20 in use go into the single table at their own places (a free record leaves
//   its entry empty), with their two-digit years.
// - Locks without a permanent table (`ohnePerm`): the permanent periods in use go, in record
//   order, into the single table's free entries 0 to 19, as many as fit, taken in the current
//   year; a period that ends before it begins (over the turn of the year) ends in the next year,
//   and one that does not occur this year (29 February alone, in a year without one) is left out.
// - Other locks: the permanent periods into the permanent table at their places, years 99.
// The day after the last day of a permanent period is that of the current year, except that the
// day after 29 February is 1 March in every year.
Ergebnis fuellen(const QList<QByteArray>& saetze, bool ohnePerm, int jahr);

} // namespace Feiertagstabellen
