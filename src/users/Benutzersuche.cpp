/*
 * Searches one column of the user grid for a cell equal to a text, ignoring case, and marks what
 * it finds. F16_Suchen stops at the first hit and paints it yellow with blue text. F16_EkeySuchen
 * visits every row and resets each matching key through Schluesselanlernen. Without a grid in
 * m_raster, both searches return at once, and the m_fenster callbacks are called only when set.
 * Suchfarben_Zuruecksetzen clears the marks in the name, code and designation columns.
 */
#include "users/Benutzersuche.h"

#include "common/Dialogs.h"
#include "common/GridModel.h"
#include "common/Kontext.h"
#include "users/Benutzerspalten.h"
#include "common/Leerzeichen.h"
#include "users/Schluesselanlernen.h"

using namespace Benutzerspalten;

namespace {

const QColor Gelb(255, 255, 0);
const QColor Blau(0, 0, 255);

} // namespace

Benutzersuche::Benutzersuche(Kontext& k, Schluesselanlernen& schluessel) : m_k(k), m_schluessel(schluessel) {}

QString Benutzersuche::schluessel(const QString& text)
{
    // The search key drops blanks on both sides and is upper case. Cells drop only trailing
    // blanks, so a cell with leading blanks never matches.
    return Leerzeichen::beide(text).toUpper();
}

bool Benutzersuche::gleich(int zeile, int spalte, const QString& gesucht) const
{
    return Leerzeichen::rechts(m_raster->text(zeile, spalte)).toUpper() == gesucht;
}

bool Benutzersuche::F16_Suchen(int spalte, const QString& text)
{
    if (!m_raster)
        return false;
    if (text.isEmpty()) {
        m_k.dialogs.info(Titel::Programm, m_k.text(59));
        if (m_fenster.auffrischen)
            m_fenster.auffrischen();
        return false;
    }
    const QString gesucht = schluessel(text);
    GridModel& m = *m_raster;
    m.setRedraw(false);
    for (int r = ErsteZeile; r <= LetzteZeile; ++r) {
        // The current cell moves with the scan, so a hit ends as the current cell; each cell that
        // does not match loses its background colour.
        m.setCurrent(r, spalte);
        if (!gleich(r, spalte, gesucht)) {
            m.clearCellBackColor(r, spalte);
            continue;
        }
        m.setCellBackColor(r, spalte, Gelb);
        m.setCellForeColor(r, spalte, Blau);
        // Redraw is turned back on before the message, so the mark is visible while the message
        // shows.
        m.setRedraw(true);
        if (spalte == Schluessel)
            m_k.dialogs.info(Titel::Programm, m_k.text(37) + QLatin1Char(' ') + m.text(r, Slot) + QLatin1Char('\r') +
                                                  m_k.text(38) + QStringLiteral(": ") + m.text(r, Name));
        return true;
    }
    m.setRedraw(true);
    if (m_fenster.zeigen)
        m_fenster.zeigen(0, spalte);
    if (m_fenster.auffrischen)
        m_fenster.auffrischen();
    return false;
}

int Benutzersuche::F16_EkeySuchen(int spalte, const QString& text)
{
    if (!m_raster)
        return 0;
    const QString gesucht = schluessel(text);
    GridModel& m = *m_raster;
    int letzte = 0;
    int treffer = 0;
    for (int r = ErsteZeile; r <= LetzteZeile; ++r) {
        m.setCurrent(r, spalte);
        if (!gleich(r, spalte, gesucht)) {
            m.clearCellBackColor(r, spalte);
            continue;
        }
        m_schluessel.RFX_Zuruecksetzen(r);
        m_k.dialogs.info(Titel::Info, m_k.text(169));
        letzte = r;
        ++treffer;
    }
    // letzte stays 0 when nothing matches.
    if (m_fenster.zeigen)
        m_fenster.zeigen(letzte, spalte);
    if (m_fenster.auffrischen)
        m_fenster.auffrischen();
    return treffer;
}

void Benutzersuche::Suchfarben_Zuruecksetzen(GridModel& m)
{
    m.setRedraw(false);
    for (int r = ErsteZeile; r <= LetzteZeile; ++r) {
        for (int c : {int(Name), int(Code), int(Bezeichnung)}) {
            m.clearCellBackColor(r, c);
            m.setCellForeColor(r, c, QColor());
        }
    }
    m.setRedraw(true);
}
