/*
 * Stores a row's kept lock marks and group identifier as text in the hidden columns
 * BehalteneMarken and BehalteneGruppe. The marks are read back by character position and the
 * identifier by hex decoding.
 */
#include "users/Behaltenes.h"

#include "common/GridModel.h"
#include "users/Benutzerspalten.h"

namespace Behaltenes {

using namespace Benutzerspalten;

namespace {

// A string of only blanks, as left once every mark is forgotten, is stored as an empty cell.
void markenSchreiben(GridModel& m, int zeile, QString marken)
{
    // An empty cell for a row that keeps nothing.
    m.setText(zeile, BehalteneMarken, marken.trimmed().isEmpty() ? QString() : marken);
}

} // namespace

void Marken_Setzen(GridModel& m, int zeile, const QString& marken)
{
    markenSchreiben(m, zeile, marken);
}

char Marke(const GridModel& m, int zeile, int spalte)
{
    if (!istSchlossspalte(spalte))
        return 0;
    const QString marken = m.text(zeile, BehalteneMarken);
    // Lock column ErstesSchloss maps to character 0. A string too short for the index, or any
    // character other than X or F, means no kept mark.
    const int i = spalte - ErstesSchloss;
    if (i >= marken.size())
        return 0;
    const QChar z = marken[i];
    return z == QLatin1Char('X') || z == QLatin1Char('F') ? char(z.unicode()) : 0;
}

void Marke_Vergessen(GridModel& m, int zeile, int spalte)
{
    // Marke returns a mark only for a lock column whose index lies inside the string, so the write
    // below stays in range.
    if (!Marke(m, zeile, spalte))
        return;
    QString marken = m.text(zeile, BehalteneMarken);
    marken[spalte - ErstesSchloss] = QLatin1Char(' ');
    markenSchreiben(m, zeile, marken);
}

void Fingermarken_Vergessen(GridModel& m, int zeile)
{
    QString marken = m.text(zeile, BehalteneMarken);
    if (!marken.contains(QLatin1Char('F')))
        return;
    marken.replace(QLatin1Char('F'), QLatin1Char(' '));
    markenSchreiben(m, zeile, marken);
}

void Gruppe_Setzen(GridModel& m, int zeile, const QByteArray& kennung)
{
    // As hexadecimal digits: the grid keeps a text only up to a NUL, the field may hold some.
    m.setText(zeile, BehalteneGruppe, QString::fromLatin1(kennung.toHex()));
}

QByteArray Gruppe(const GridModel& m, int zeile)
{
    return QByteArray::fromHex(m.text(zeile, BehalteneGruppe).toLatin1());
}

} // namespace Behaltenes
