/*
 * Fills and searches the history grid through the grid model alone. aufbauen sizes it once and
 * numbers the rows, laden reads a file line by line into columns 1 to 4 and shades rows, and
 * suchen marks matching cells. Bulk changes run with redraw off and end by turning it on again.
 */
#include "app/Historienraster.h"

#include "common/CodePage.h"
#include "common/GridModel.h"
#include "common/Sprachtexte.h"
#include "common/Twips.h"

#include <QFile>

namespace {

// A line longer than this is cut; the rest of it is skipped. History lines are about 60 bytes.
constexpr qint64 MaxZeile = 64 * 1024;

// Trailing blanks (only blanks) removed.
QString ohneEndblanks(const QString& s)
{
    // Tabs and other white space stay.
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// The next line of the file without its CR LF; false at the end or on a read error.
bool zeileLesen(QFile& f, QByteArray& zeile)
{
    zeile = f.readLine(MaxZeile);
    // An empty line still carries its line end, so only the end of the file or an error gives an
    // empty result.
    if (zeile.isEmpty())
        return false;
    if (!zeile.endsWith('\n')) {
        // Overlong: skip the rest of it (or it was the last line, without an end).
        for (QByteArray rest = f.readLine(MaxZeile); !rest.isEmpty() && !rest.endsWith('\n');
             rest = f.readLine(MaxZeile)) {
        }
    }
    while (zeile.endsWith('\n') || zeile.endsWith('\r'))
        zeile.chop(1);
    return true;
}

} // namespace

Historienraster::Historienraster(GridModel& model, const Sprachtexte& texte) : m_m(model), m_t(texte) {}

void Historienraster::aufbauen()
{
    m_m.setRedraw(false);
    // One header row and one fixed column of row numbers; name and event are left-aligned, the
    // rest centred.
    m_m.setSize(Zeilen + 1, 5);
    m_m.setFixedRows(1);
    m_m.setFixedCols(1);
    const int breiten[] = {53, 233, 133, 133, 233};
    for (int c = 0; c < 5; ++c) {
        m_m.setColWidth(c, Twips::fromPx(breiten[c]));
        m_m.setColAlignment(c, (c == 1 || c == 4 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    }
    for (int r = 1; r <= Zeilen; ++r)
        m_m.setText(r, 0, QString::number(r));
    beschriften();
    m_m.setRedraw(true);
}

void Historienraster::beschriften()
{
    const int texte[] = {37, 54, 55, 56, 57};
    for (int c = 0; c < 5; ++c)
        m_m.setText(0, c, m_t[texte[c]]);
}

bool Historienraster::laden(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        leeren();
        return false;
    }

    // A text the language file does not give marks nothing.
    auto ist = [this](const QString& w, int n) { return !m_t[n].isEmpty() && w == m_t[n]; };

    m_m.setRedraw(false);
    zeilenLeeren();

    // Text 16 switches before the row is painted, so the row takes the new colour and keeps it;
    // texts 17 and 20 switch back after their row. Example, starting unshaded: rows A, 16, B, 20,
    // C come out normal, grey, grey, normal, grey.
    QColor schatten; // invalid: the normal background
    auto umschalten = [&schatten] { schatten = schatten.isValid() ? QColor() : Grau; };
    QByteArray zeile;
    for (int r = 1; r <= Zeilen && zeileLesen(f, zeile); ++r) {
        const QList<QByteArray> felder = zeile.split('\t');
        // Fields past the fourth are dropped; missing ones leave cells empty, as zeilenLeeren
        // cleared them.
        for (int k = 0; k < 4 && k < felder.size(); ++k)
            m_m.setText(r, k + 1, CodePage::fromCp1252(felder[k]));
        const QString w = ohneEndblanks(m_m.text(r, 4));
        if (ist(w, 16) || ist(w, 17) || ist(w, 20))
            umschalten();
        m_m.setBackColorRange(r, 2, r, 4, schatten);
        if (ist(w, 17) || ist(w, 20))
            umschalten();
    }
    m_m.setRedraw(true);
    m_m.setCurrent(1, 1);
    // The loop ends at a read error as at the end of the file; the error state tells which.
    return f.error() == QFileDevice::NoError;
}

void Historienraster::leeren()
{
    m_m.setRedraw(false);
    zeilenLeeren();
    m_m.setRedraw(true);
    m_m.setCurrent(1, 1);
}

void Historienraster::zeilenLeeren()
{
    // Column 0 and the header row keep their texts.
    for (int r = 1; r <= Zeilen; ++r)
        for (int c = 1; c <= 4; ++c)
            m_m.setText(r, c, QString());
    farbenLoeschen();
}

void Historienraster::farbenLoeschen()
{
    m_m.setBackColorRange(1, 1, Zeilen, 4, QColor());
}

Historienraster::Treffer Historienraster::suchen(int spalte, const QString& text)
{
    const QString gesucht = text.toUpper();
    Treffer t;
    m_m.setRedraw(false);
    for (int i = 1; i <= Zeilen; ++i) {
        if (ohneEndblanks(m_m.text(i, spalte).toUpper()) != gesucht) {
            // Only the searched column changes; the other columns keep their colours.
            m_m.clearCellBackColor(i, spalte);
            continue;
        }
        m_m.setCellBackColor(i, spalte, Gelb);
        t.liste += m_m.text(i, 1) + QString(13, QLatin1Char(' ')) + m_m.text(i, 2) + QString(17, QLatin1Char(' ')) +
                   m_m.text(i, 3) + QString(17, QLatin1Char(' ')) + m_m.text(i, 4) + QStringLiteral("\r\n");
        if (t.erste == 0)
            t.erste = i;
    }
    m_m.setRedraw(true);
    return t;
}
