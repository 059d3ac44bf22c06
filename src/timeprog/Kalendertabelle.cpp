/*
 * Holds the holiday grid's rules without any widgets. It sets the grid up, reads the window's 20
 * records of the holiday file into rows, turns rows back into 21-byte records for saving or for a
 * snapshot, and checks and enters calendar dates. Art picks the record range (from 1 or from 22),
 * the date text form and how the type column is handled. Satzbereich reads and writes only that
 * range of records.
 */
#include "timeprog/Kalendertabelle.h"

#include "common/AppPaths.h"
#include "common/CodePage.h"
#include "common/CsvAusgabe.h"
#include "common/FileStore.h"
#include "common/GridModel.h"
#include "common/Hilfsroutinen.h"
#include "common/RecordFile.h"
#include "common/Sprachtexte.h"
#include "timeprog/FeiertagEintrag.h"
#include "common/Satzbereich.h"
#include "timeprog/Zeilensortierung.h"

#include <algorithm>

namespace {
const QString DatumForm = QStringLiteral("dd.MM.yyyy");
const QString PermAnhang = QStringLiteral(" - -");
} // namespace

Kalendertabelle::Kalendertabelle(GridModel& grid, Art art, const Sprachtexte& texte)
    : m_grid(grid), m_art(art), m_texte(texte)
{
}

QString Kalendertabelle::pfad(const AppPaths& paths)
{
    return paths.datFile(QString::fromLatin1(FeiertagEintrag::Dateiname));
}

bool Kalendertabelle::dateiAnlegen(const AppPaths& paths, QString* fehler)
{
    const QString p = pfad(paths);
    // An existing file is left untouched; a missing one is created with zero bytes.
    return Hilfsroutinen::Datei_Existiert(p) || FileStore::saveAll(p, QByteArray(), fehler);
}

int Kalendertabelle::ersterSatz() const
{
    return m_art == Art::Einzel ? FeiertagEintrag::ErsterEinzel : FeiertagEintrag::ErsterPerm;
}

void Kalendertabelle::einrichten()
{
    GridModel& g = m_grid;
    g.setRedraw(false);
    // 21 rows, counting the header row; 6 columns on F3 and 4 on F10.
    g.setSize(Zeilen + 1, m_art == Art::Einzel ? 6 : 4);
    g.setFixedRows(1);
    g.setFixedCols(1);
    // Widths in twips by column; column 3 is one twip wide, and F10 uses only the first four
    // entries.
    const int breiten[] = {1000, 3000, 3000, 1, 0, 0};
    for (int c = 0; c < g.cols(); ++c)
        g.setColWidth(c, breiten[c]);
    g.setRowHeight(0, 2 * g.defaultRowHeight());
    for (int r = 1; r <= Zeilen; ++r) {
        g.setRowHeight(r, 425);
        g.setText(r, 0, QString::number(r));
    }
    for (int c = 0; c <= 2; ++c)
        g.setColAlignment(c, Qt::AlignCenter);
    g.setText(0, 0, m_texte[37]);
    g.setText(0, Von, m_texte[6]);
    g.setText(0, Bis, m_texte[7]);
    g.setText(0, Typ, m_art == Art::Einzel ? QStringLiteral("Perm. Feiertage\\ Einzelfeiertage") : QString());
    g.setRedraw(true);
}

void Kalendertabelle::laden(const AppPaths& paths, QString* nichtAngelegt)
{
    const QString p = pfad(paths);
    if (m_art == Art::Einzel) {
        QString grund;
        if (!dateiAnlegen(paths, &grund) && nichtAngelegt)
            *nichtAngelegt = grund.isEmpty() ? QStringLiteral("cannot be written") : grund;
    } else if (!Hilfsroutinen::Datei_Existiert(p)) {
        return;
    }
    const auto saetze = Satzbereich::lesen(p, FeiertagEintrag::Laenge, ersterSatz(), Zeilen);
    // If the range cannot be read, the grid keeps what einrichten gave it.
    if (!saetze)
        return;
    m_grid.setRedraw(false);
    for (int r = 1; r <= Zeilen; ++r) {
        const QByteArray& s = saetze->at(r - 1);
        // A blank start skips the whole record, so its Bis and Perm are not shown either.
        if (Field::bytes(s, FeiertagEintrag::Von, FeiertagEintrag::Von_Breite).isEmpty())
            continue;
        m_grid.setText(r, Von, CodePage::fromCp1252(Field::raw(s, FeiertagEintrag::Von, FeiertagEintrag::Von_Breite)));
        m_grid.setText(r, Bis, CodePage::fromCp1252(Field::raw(s, FeiertagEintrag::Bis, FeiertagEintrag::Bis_Breite)));
        const char perm = s[FeiertagEintrag::Perm];
        // F10 rows get the permanent type; on F3, '1' gives permanent, '0' gives single, and any
        // other byte leaves the type cell empty.
        if (m_art == Art::Perm || perm == '1')
            m_grid.setText(r, Typ, m_texte.FeiertagTyp[1]);
        else if (perm == '0')
            m_grid.setText(r, Typ, m_texte.FeiertagTyp[0]);
    }
    m_grid.setRedraw(true);
}

int Kalendertabelle::unvollstaendigeZeile() const
{
    for (int r = 1; r <= Zeilen; ++r) {
        const bool von = !m_grid.text(r, Von).isEmpty();
        const bool bis = !m_grid.text(r, Bis).isEmpty();
        if (von != bis)
            return r;
    }
    return 0;
}

bool Kalendertabelle::speichern(const AppPaths& paths, QString* fehler)
{
    m_grid.setRedraw(false);
    // Rows are sorted by their start text, then renumbered so column 0 reads 1-20 again after rows
    // have moved.
    Zeilen_Sortieren(m_grid, 1, Zeilen, {Von});
    for (int r = 1; r <= Zeilen; ++r)
        m_grid.setText(r, 0, QString::number(r));
    m_grid.setRedraw(true);

    QList<QByteArray> saetze;
    for (int r = 1; r <= Zeilen; ++r)
        saetze.append(satz(r, false));
    return Satzbereich::schreiben(pfad(paths), FeiertagEintrag::Laenge, ersterSatz(), saetze, fehler);
}

QList<QByteArray> Kalendertabelle::saetze() const
{
    // In the order the save sorts the rows into (the grid's own when it would not sort them).
    QVector<int> reihenfolge = Zeilen_Reihenfolge(m_grid, 1, Zeilen, {Von});
    // An empty order means the sort would leave the rows in place, so the grid's own order is
    // used.
    if (reihenfolge.isEmpty())
        for (int r = 1; r <= Zeilen; ++r)
            reihenfolge.append(r);
    QList<QByteArray> saetze;
    for (int r : reihenfolge)
        saetze.append(satz(r, true));
    return saetze;
}

QByteArray Kalendertabelle::satz(int r, bool halb) const
{
    QByteArray s = FeiertagEintrag::frei();
    const QString von = m_grid.text(r, Von);
    const QString bis = m_grid.text(r, Bis);
    const QString typ = m_grid.text(r, Typ);
    const bool ganz = !von.isEmpty() && !bis.isEmpty() && !typ.isEmpty();
    // For example, a row with only a start gives a free record on save, but with halb true it
    // gives the start, a blank end and a Perm byte.
    if (ganz || (halb && von.isEmpty() != bis.isEmpty())) {
        Field::setText(s, FeiertagEintrag::Von, FeiertagEintrag::Von_Breite, von);
        Field::setText(s, FeiertagEintrag::Bis, FeiertagEintrag::Bis_Breite, bis);
        // || binds tighter than ?:, so the test is (F10 or permanent type text), giving '1' if
        // true and '0' otherwise.
        s[FeiertagEintrag::Perm] = m_art == Art::Perm || typ == m_texte.FeiertagTyp[1] ? '1' : '0';
    }
    return s;
}

QByteArray Kalendertabelle::csv() const
{
    QByteArray out = CsvAusgabe::zeile({m_texte[6], m_texte[7]});
    for (int r = 1; r <= Zeilen; ++r)
        out += CsvAusgabe::zeile({m_grid.text(r, Von), m_grid.text(r, Bis)});
    return out;
}

void Kalendertabelle::zeilenLeeren(int von, int bis)
{
    m_grid.setRedraw(false);
    // For example (5, 2) empties rows 2-5, and (0, 25) empties rows 1-20.
    for (int r = std::max(1, std::min(von, bis)); r <= std::min(Zeilen, std::max(von, bis)); ++r)
        for (int c = Von; c <= Typ; ++c)
            m_grid.setText(r, c, QString());
    m_grid.setRedraw(true);
}

QString Kalendertabelle::zellText(const QDate& datum) const
{
    const QString text = datum.toString(DatumForm);
    // F10 keeps "dd.MM." and adds the suffix, so the 24th of December becomes "24.12. - -".
    return m_art == Art::Einzel ? text : text.left(6) + PermAnhang;
}

std::optional<QDate> Kalendertabelle::zellDatum(int row, int col, const QDate& heute) const
{
    const QString text = m_grid.text(row, col).trimmed();
    if (m_art == Art::Einzel) {
        const QDate d = QDate::fromString(text, DatumForm);
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    // Year 2000 is a leap year, so "29.02." still parses.
    const QDate tagMonat = QDate::fromString(text.left(6) + QStringLiteral("2000"), DatumForm); // 2000: a leap year
    if (!tagMonat.isValid())
        return std::nullopt;
    // A search of nine years from heute's year finds a 29.02 even across a century year that is
    // not a leap year; other days are found within two years.
    for (int jahr = heute.year(); jahr <= heute.year() + 8; ++jahr) {
        const QDate d(jahr, tagMonat.month(), tagMonat.day());
        if (d.isValid() && d >= heute)
            return d;
    }
    return std::nullopt;
}

bool Kalendertabelle::datumPasst(int row, int col, const QDate& datum, const QDate& heute) const
{
    // A missing or unreadable partner date allows any date.
    if (col == Bis) {
        const auto von = zellDatum(row, Von, heute);
        return !von || datum >= *von;
    }
    if (col == Von) {
        const auto bis = zellDatum(row, Bis, heute);
        return !bis || datum <= *bis;
    }
    return true;
}

void Kalendertabelle::datumEintragen(int row, int col, const QDate& datum)
{
    m_grid.setText(row, col, zellText(datum));
    // F10 sets the permanent type on every date; F3 fills only an empty type and keeps one already
    // chosen.
    if (m_art == Art::Perm)
        m_grid.setText(row, Typ, m_texte.FeiertagTyp[1]);
    else if (m_grid.text(row, Typ).isEmpty())
        m_grid.setText(row, Typ, m_texte.FeiertagTyp[0]);
}

void Kalendertabelle::typUmschalten(int row)
{
    const QString& einzel = m_texte.FeiertagTyp[0];
    // Anything that is not the single type, the permanent type included, becomes single.
    m_grid.setText(row, Typ, m_grid.text(row, Typ) == einzel ? m_texte.FeiertagTyp[1] : einzel);
}
