// The user window's grid events: mouse, keys, the popups they open, and the frozen name column.
#include "users/F5.h"

#include "common/GridHighlight.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Kontext.h"
#include "common/Loeschfrage.h"
#include "common/Twips.h"
#include "common/ZusatzTexte.h"
#include "users/Benutzerbearbeitung.h"
#include "users/Benutzerspalten.h"
#include "users/Benutzerzustand.h"

#include <QMenu>

using namespace Benutzerspalten;

namespace {

// Stripe colour for the name cells while the name column is frozen.
const QColor Schattiert(224, 224, 224);
const QColor FestText(192, 0, 0);
// Name cells from the grid's top row down to this row are shaded when the column is frozen and
// turned white again when it is released.
constexpr int SchattierungBis = 30;

} // namespace

void F5::popupZeigen(QMenu* menue, const QPoint& globalPos)
{
    // QMenu::popup returns at once without waiting for a choice, so the callers must keep state,
    // such as a disabled grid, until the menu closes.
    menue->popup(globalPos);
}

void F5::FGK4_MouseDown(Qt::MouseButton button, const QPoint& globalPos)
{
    GridModel& m = raster();
    // BenutzerZeile[1] is reset on every press, so the fingerprint delete and enrol actions act
    // only on a row whose finger cell this press chose.
    m_z.BenutzerZeile[1] = Benutzerzustand::KeineZeile;
    if (m_fgk4->mouseRow() <= Kopfzeile)
        return;

    // A press on the frozen name column (column 2 becomes current) releases it.
    if (m.currentCol() == Gruppe && m.fixedCols() == 2) {
        // The current cell is saved because changing the frozen columns can move it, and it is
        // restored afterwards.
        const int r = m.currentRow();
        const int c = m.currentCol();
        m_fgk4->setEnabled(false);
        m.setFixedCols(1);
        m_fgk4->setEnabled(true);
        // The flag tells the next FGK4_Click to shrink the selection to the current cell. That
        // click then clears the flag.
        m_freigegeben = true;
        // This undoes the shading FGK4_Scroll gave the name cells.
        for (int z = m_fgk4->topRow(); z <= SchattierungBis; ++z)
            m.setCellBackColor(z, Name, Weiss);
        m.setCurrent(r, c);
    }

    const int spalte = m.currentCol();
    // A popup opens once the open editors are in their cells (a code that breaks the rules keeps
    // the operator in its editor instead).
    if (button == Qt::LeftButton) {
        if (spalte == Schluessel) {
            // BenutzerZeile[0] is the row the key popup's actions take as their target.
            m_z.BenutzerZeile[0] = qint16(m.currentRow());
            if (Editoren_Uebernehmen())
                popupZeigen(m_eKey, globalPos);
        } else if (spalte == Finger) {
            const int zeile = m.currentRow();
            if (!Editoren_Uebernehmen())
                return;
            m_fgk4->setEnabled(false); // enabled again when the popup closes
            // The row is stored only once the editors are accepted. If the editors refuse, the
            // finger actions still have no row.
            m_z.BenutzerZeile[1] = qint16(zeile);
            popupZeigen(m_fingerscan, globalPos);
        }
    } else if (button == Qt::RightButton && (spalte == Name || spalte == Code || spalte > Schluessel)) {
        m_z.BenutzerZeile[0] = qint16(m.currentRow());
        if (Editoren_Uebernehmen())
            popupZeigen(m_mFgk4, globalPos);
    }
}

void F5::FGK4_Click()
{
    GridModel& m = raster();
    if (!Editoren_Uebernehmen())
        return;
    if (m_fgk4->mouseRow() == Namenszeile || m_freigegeben) {
        m_freigegeben = false;
        m.setCurrent(m.currentRow(), m.currentCol()); // the selection shrinks to the current cell
        if (m_fgk4->mouseRow() == Namenszeile)
            return;
    }
    const int c = m.currentCol();
    // A click on the finger column or a lock column steps its mark on. Disabling a focused widget
    // makes Qt move the focus away, so the focus is given back afterwards.
    if (c >= Finger && c <= LetztesSchloss) {
        m_fgk4->setEnabled(false);
        Benutzerbearbeitung::Marke_Weiterschalten(m);
        m_fgk4->setEnabled(true);
        m_fgk4->setFocus();
    }
}

void F5::FGK4_KeyPress(int code)
{
    GridModel& m = raster();
    // The row is stored first, so a key popup opened here acts on the current row.
    m_z.BenutzerZeile[0] = qint16(m.currentRow());
    // Tab (9) moves one column right. In the key column any other key opens the key popup at the
    // cell. Enter (13) in a lock column toggles access. Any other key is kept in m_startTaste and
    // passed on to FGK4_DblClick.
    if (code == 9) {
        naechsteSpalte();
    } else if (m.currentCol() == Schluessel) {
        const QRect z = m_fgk4->cellRect(m.currentRow(), m.currentCol());
        popupZeigen(m_eKey, m_fgk4->mapToGlobal(z.topLeft()));
    } else if (code == 13 && m.currentCol() > Schluessel) {
        Benutzerbearbeitung::Zutritt_Umschalten(m);
    } else {
        m_startTaste = code;
        FGK4_DblClick();
    }
}

void F5::FGK4_KeyDown(int key)
{
    // The Delete key runs the same handler as the delete button.
    if (key == Qt::Key_Delete)
        F5_Loeschen_Click();
}

void F5::F5_Loeschen_Click()
{
    GridModel& m = raster();
    const int c = m.currentCol();
    if (c == Name) {
        // The users go whole (name, code, keys, fingerprint, access marks): only on a Yes.
        const GridModel::Span reihe = Benutzerbearbeitung::ausgewaehlteZeilen(m);
        QList<Loeschfrage::Zeile> zeilen;
        for (int r = reihe.first; r <= reihe.last; ++r)
            zeilen.append({m.text(r, Slot), m.text(r, Name)});
        // The question lists slot and name for each row. An empty span asks nothing and goes
        // straight on to Zeilen_Loeschen.
        if (!zeilen.isEmpty() && !Loeschfrage::bestaetigt(m_k, ZusatzTexte::BenutzerLoeschen, zeilen))
            return;
        Benutzerbearbeitung::Zeilen_Loeschen(m);
    }
    else if (c == Code || c == Bezeichnung || istSchlossspalte(c))
        Benutzerbearbeitung::Zellen_Leeren(m);
}

void F5::naechsteSpalte()
{
    GridModel& m = raster();
    // At column MaxSchlossAnz - 1, Tab stays where it is.
    if (m.currentCol() < Grenzen::MaxSchlossAnz - 1)
        m.setCurrentCol(m.currentCol() + 1);
}

void F5::Markierung_Entfernen()
{
    m_kreuz->remove();
}

void F5::FGK4_Scroll()
{
    GridModel& m = raster();
    // The name column is frozen only when a name is marked, one column is frozen and the window's
    // status is nonzero. Once it is frozen, later scrolls return here.
    if (m_z.Mark_Name == 0 || m.fixedCols() != 1 || m_z.Benutzerfenster_Status == 0)
        return;
    m_fgk4->setEnabled(false);
    const int r = m.currentRow();
    const int c = m.currentCol();
    // Redraw is off while the cells are recoloured, and it comes back on after the current cell is
    // restored.
    m.setRedraw(false);
    m.setFixedCols(2);
    for (int z = m_fgk4->topRow(); z <= SchattierungBis; ++z)
        m.setCellBackColor(z, Name, Schattiert);
    m.setFixedBackColor(Schattiert);
    m.setFixedForeColor(FestText);
    // Every second user row goes back to white, so the shaded name cells alternate with white
    // ones.
    for (int z = ErsteZeile; z <= LetzteZeile; z += 2)
        m.setCellBackColor(z, Name, Weiss);
    m.setCurrent(r, c);
    m.setRedraw(true);
    m_fgk4->setEnabled(true);
    // Status 2 records that the name column is frozen.
    m_z.Benutzerfenster_Status = 2;
}
