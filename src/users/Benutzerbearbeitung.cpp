/*
 * Applies the user grid's editing rules directly to a GridModel, with no widget involved.
 * Selection operations first clamp the selected rows to the user rows through ausgewaehlteZeilen.
 * Setting a mark always goes through markeSetzen, which drops the kept mark from Behaltenes before
 * writing text, colour and size. Deleting rows ends in Benutzer_Sortieren, which reorders the rows
 * with permuteRows and renumbers the slot column. The duplicate tests share one scan over the user
 * rows.
 */
#include "users/Benutzerbearbeitung.h"

#include "common/GridModel.h"
#include "users/Behaltenes.h"
#include "users/Benutzerspalten.h"
#include "common/Leerzeichen.h"

#include <algorithm>
#include <numeric>

namespace Benutzerbearbeitung {

using namespace Benutzerspalten;

namespace {

bool hatFinger(const GridModel& m, int zeile)
{
    // A row has a finger when its FsId cell is not empty after Leerzeichen::beide.
    return !Leerzeichen::beide(m.text(zeile, FsId)).isEmpty();
}

// The mark that follows "X" for this user.
Marke nachZutritt(const GridModel& m, int zeile)
{
    return hatFinger(m, zeile) ? Marke::Finger : Marke::Keine;
}

// A name as the sort compares it: small letters, umlauts as their base letter.
QString sortierschluessel(const QString& name)
{
    QString s = name.toLower();
    // Umlauts are folded after toLower, so capital ones fold too: "Öl" and "ol" give the same key,
    // and ß becomes "ss".
    s.replace(QChar(0xE4), QLatin1Char('a')).replace(QChar(0xF6), QLatin1Char('o')).replace(QChar(0xFC), QLatin1Char('u'));
    s.replace(QChar(0xDF), QStringLiteral("ss"));
    return s;
}

bool vergeben(const GridModel& m, int spalte, const QString& text, int ausser)
{
    // An empty text never counts as taken. An ausser of -1, as nameVergeben passes, checks every
    // user row.
    if (text.isEmpty())
        return false;
    for (int r = ErsteZeile; r <= LetzteZeile; ++r)
        if (r != ausser && m.text(r, spalte) == text)
            return true;
    return false;
}

} // namespace

GridModel::Span ausgewaehlteZeilen(const GridModel& m)
{
    GridModel::Span s = m.selectedRows();
    s.first = std::max(s.first, int(ErsteZeile));
    s.last = std::min(s.last, int(LetzteZeile));
    return s;
}

int zeileVon(const GridModel& m, int zeile, const QString& name)
{
    const QString gesucht = name.trimmed();
    // Example: a request for row 5 "Anna" after a sort put Anna in row 3. Row 5 no longer holds
    // "Anna", so the loop below returns 3.
    if (istBenutzerzeile(zeile) && m.text(zeile, Name).trimmed() == gesucht)
        return zeile;
    if (gesucht.isEmpty())
        return 0; // a row without a name that another user has taken
    for (int r = ErsteZeile; r <= LetzteZeile; ++r)
        if (m.text(r, Name).trimmed() == gesucht)
            return r;
    return 0;
}

bool benannteZeile(const GridModel& m, int zeile)
{
    return istBenutzerzeile(zeile) && !m.text(zeile, Name).isEmpty();
}

bool benannteSchlossspalte(const GridModel& m, int spalte)
{
    return istSchlossspalte(spalte) && !m.text(Namenszeile, spalte).isEmpty();
}

void markeSetzen(GridModel& m, int zeile, int spalte, Marke marke)
{
    Behaltenes::Marke_Vergessen(m, zeile, spalte); // the operator's mark counts from now on
    switch (marke) {
    case Marke::Zutritt:
        m.setText(zeile, spalte, QStringLiteral("X"));
        m.setCellForeColor(zeile, spalte, Gruen);
        m.setCellFontSize(zeile, spalte, 16);
        break;
    case Marke::Finger:
        m.setText(zeile, spalte, QStringLiteral("F"));
        m.setCellForeColor(zeile, spalte, Grau);
        m.setCellFontSize(zeile, spalte, 16);
        break;
    case Marke::Keine:
        m.setText(zeile, spalte, QString());
        m.setCellForeColor(zeile, spalte, Weiss);
        m.setCellFontSize(zeile, spalte, 8);
        break;
    }
}

void Marke_Weiterschalten(GridModel& m)
{
    const int r = m.currentRow();
    const int c = m.currentCol();
    if (!benannteZeile(m, r) || !benannteSchlossspalte(m, c))
        return;
    const QString t = m.text(r, c);
    const QColor farbe = m.cellForeColor(r, c);
    // The colour takes part here: an "X" or "F" not in its mark colour goes to "X" like any other
    // text.
    if (t == QLatin1String("X") && farbe == Gruen)
        markeSetzen(m, r, c, nachZutritt(m, r));
    else if (t == QLatin1String("F") && farbe == Grau)
        markeSetzen(m, r, c, Marke::Keine);
    else
        markeSetzen(m, r, c, Marke::Zutritt);
}

void Zutritt_Umschalten(GridModel& m)
{
    if (!benannteZeile(m, m.currentRow()) || !benannteSchlossspalte(m, m.currentCol()))
        return;
    const GridModel::Span reihe = ausgewaehlteZeilen(m);
    GridModel::Span spalten = m.selectedCols();
    spalten.last = std::min(spalten.last, int(LetztesSchloss));
    if (reihe.isEmpty() || spalten.isEmpty())
        return;
    m.setRedraw(false);
    for (int c = spalten.first; c <= spalten.last; ++c) {
        for (int r = reihe.first; r <= reihe.last; ++r) {
            const QString t = m.text(r, c);
            if (t == QLatin1String("X"))
                markeSetzen(m, r, c, nachZutritt(m, r));
            else if (t == QLatin1String("F"))
                markeSetzen(m, r, c, Marke::Keine);
            else
                markeSetzen(m, r, c, Marke::Zutritt);
        }
    }
    // Example: with rows 4 to 6 selected, the current cell moves to row 7; when the selection ends
    // at LetzteZeile, the current cell stays there.
    m.setCurrent(std::min(reihe.last + 1, int(LetzteZeile)), spalten.last);
    m.setRedraw(true);
}

void Zellen_Leeren(GridModel& m)
{
    const GridModel::Span reihe = ausgewaehlteZeilen(m);
    const int c = m.currentCol();
    m.setRedraw(false);
    for (int r = reihe.first; r <= reihe.last; ++r) {
        m.setText(r, c, QString());
        // Marke_Vergessen does nothing outside lock columns, so any column can be emptied this
        // way.
        Behaltenes::Marke_Vergessen(m, r, c);
    }
    m.setRedraw(true);
}

void Zeilen_Loeschen(GridModel& m)
{
    const GridModel::Span reihe = ausgewaehlteZeilen(m);
    m.setRedraw(false);
    for (int r = reihe.first; r <= reihe.last; ++r) {
        for (int c = Name; c < Spalten; ++c) // what the row keeps unseen too
            m.setText(r, c, QString());
        m.setCellPicture(r, Finger, BildLeer);
    }
    m.setRedraw(true);
    Benutzer_Sortieren(m);
}

void Benutzer_Sortieren(GridModel& m)
{
    QVector<int> reihenfolge(LetzteZeile - ErsteZeile + 1);
    std::iota(reihenfolge.begin(), reihenfolge.end(), int(ErsteZeile));
    QVector<QString> schluessel(Zeilen);
    for (int r = ErsteZeile; r <= LetzteZeile; ++r)
        schluessel[r] = sortierschluessel(m.text(r, Name));
    // Unnamed rows sort after named ones: for a named a and an unnamed b, only (a, b) compares
    // true. stable_sort keeps rows with equal keys, and all unnamed rows, in their earlier order.
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(), [&](int a, int b) {
        const bool leerA = m.text(a, Name).isEmpty();
        const bool leerB = m.text(b, Name).isEmpty();
        if (leerA != leerB)
            return leerB;
        return schluessel[a] < schluessel[b];
    });
    m.setRedraw(false);
    // permuteRows applies the new order from ErsteZeile on. The slot column is then rewritten so
    // that it counts down the rows again, with row r showing r - 1.
    m.permuteRows(ErsteZeile, reihenfolge);
    const QColor knopf = GridModel::buttonFace();
    for (int r = ErsteZeile; r <= LetzteZeile; ++r) {
        m.setText(r, Slot, QString::number(r - 1));
        m.setCellBackColor(r, Slot, knopf);
    }
    m.setRedraw(true);
}

void Neu(GridModel& m)
{
    m.setRedraw(false);
    for (int r = ErsteZeile; r <= LetzteZeile; ++r) {
        for (int c = Name; c < Spalten; ++c) // what the row keeps unseen too
            m.setText(r, c, QString());
        m.setCellPicture(r, Finger, BildLeer);
    }
    m.setCurrent(ErsteZeile, Gruppe);
    m.setRedraw(true);
}

bool nameVergeben(const GridModel& m, const QString& name)
{
    return vergeben(m, Name, name, -1);
}

bool codeVergeben(const GridModel& m, const QString& code, int zeile)
{
    return vergeben(m, Code, code, zeile);
}

bool bezeichnungVergeben(const GridModel& m, const QString& bezeichnung, int zeile)
{
    return vergeben(m, Bezeichnung, bezeichnung, zeile);
}

void Namensvorgaben(GridModel& m, int zeile)
{
    // Only empty cells get a default, so a group or status already set stays.
    if (m.text(zeile, Gruppe).isEmpty())
        m.setText(zeile, Gruppe, QStringLiteral("-"));
    if (m.text(zeile, Status).isEmpty())
        m.setText(zeile, Status, QStringLiteral("1"));
    m.setCellPicture(zeile, Finger, hatFinger(m, zeile) ? BildFinger : BildLeer);
}

int F5_ASCII_FILTER(int& zeichen)
{
    const int z = zeichen;
    if ((z >= '0' && z <= '9') || (z >= 'A' && z <= 'Z') || z == 8 || z == 27 || z == 127)
        return zeichen;
    // Example: 'q' becomes 'Q', ';' becomes '0', '.' becomes '1' and '#' becomes 0. The changed
    // value is written back through zeichen and also returned.
    if (z >= 'a' && z <= 'z')
        zeichen = z - 'a' + 'A';
    else if (z == ':' || z == ';' || z == '_')
        zeichen = '0';
    else if (z == '+' || z == ',' || z == '-' || z == '.')
        zeichen = '1';
    else
        zeichen = 0;
    return zeichen;
}

} // namespace Benutzerbearbeitung
