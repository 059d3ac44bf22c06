// The lock table window's grid handlers and cell editors.
#include "locks/F12.h"

#include "common/CellEditor.h"
#include "common/Dialogs.h"
#include "common/GridView.h"
#include "common/Hilfsroutinen.h"
#include "common/Clock.h"
#include "common/Kontext.h"
#include "common/Listengroesse.h"
#include "link/stations/KanalDatei.h"
#include "locks/SchlossGitter.h"
#include "locks/Namensfeld.h"
#include "locks/Serienboxen.h"
#include "locks/Seriennummer.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

using namespace SchlossGitter;

namespace {

// A key code that stands for a character of its own (not Backspace, Esc, Del or another control).
bool zeichen(int code)
{
    return code >= 32 && code != 127;
}

} // namespace

// --- grid ---

void F12::FGK12_Click()
{
    // A click in the serial column opens no editor and leaves open ones alone. It releases the
    // frozen name column while two columns are fixed, drops any pending start key, marks the row
    // through RFX_Markieren and shows the serial menu at m_mausPos.
    GridModel& g = m_fgk12->gridModel();
    const int zeile = g.currentRow();
    if (g.currentCol() == SerienNr) {
        if (g.fixedCols() == 2)
            m_tabelle.nameFreigeben();
        m_startTaste = 0;
        m_u.kanaldatei.RFX_Markieren(quint16(zeile));
        m_fgk12an->popup(m_mausPos);
        return;
    }
    // Any other column first puts open editors away; a refused name keeps its box open and the
    // click does nothing more.
    if (!Editoren_schliessen())
        return;
    const int spalte = g.currentCol();
    // Only the columns from Opt1 to Opt5 and Emi toggle on a single click, and focus then returns
    // to the grid.
    if ((spalte >= Opt1 && spalte <= Opt5) || spalte == Emi) {
        m_tabelle.optionKlicken(zeile, spalte);
        m_fgk12->setFocus();
    }
}

void F12::FGK12_DblClick()
{
    const GridModel& g = m_fgk12->gridModel();
    const int zeile = g.currentRow();
    const int spalte = g.currentCol();
    // Each column has its own editor. listeOeffnen takes the list number, an offset for the left
    // edge, extra width, and whether the grid is locked while the list is open. Leer and
    // Prioritaet share list 1, but only Leer locks the grid. Time group, offset and door mode are
    // refused with a warning on a row that gesperrt reports.
    switch (spalte) {
    case Name:
    case SerienNr:
        if (!Editoren_schliessen())
            return;
        if (spalte == Name)
            namenfeldOeffnen(zeile);
        else
            serienboxenOeffnen(zeile);
        return;
    case Leer:
    case Prioritaet:
        listeOeffnen(1, 0, -8, spalte == Leer);
        return;
    case Zeitgruppe:
        if (!gesperrt(zeile))
            listeOeffnen(3, -1400, 1400, false);
        return;
    case StationName:
        listeOeffnen(2, -1400, 1400, true);
        return;
    case OffsetName:
        if (!gesperrt(zeile))
            listeOeffnen(4, -200, 200, true);
        return;
    case Tuermodus:
        if (!gesperrt(zeile))
            listeOeffnen(5, -200, 200, true);
        return;
    default:
        return;
    }
}

// A typed key opens the current cell's editor as a double-click would, with the key kept in
// m_startTaste for that editor. The name column filters it as a name, and every other column
// filters it as a serial.
void F12::FGK12_KeyPress(int code)
{
    GridModel& g = m_fgk12->gridModel();
    if (g.currentCol() == SerienNr && g.fixedCols() == 2)
        m_tabelle.nameFreigeben();
    if (g.currentCol() == Name) {
        Hilfsroutinen::Namen_Filter(code);
    } else {
        Seriennummer::SN_ASCII_FILTER(code);
        // In the column two past Opt1 the key is filtered but opens nothing.
        if (g.currentCol() == Opt1 + 2)
            return;
    }
    m_startTaste = code;
    FGK12_DblClick();
}

void F12::FGK12_MouseDown(Qt::MouseButton button, const QPoint& globalPos)
{
    if (button == Qt::RightButton && m_fgk12->gridModel().currentCol() == Name)
        m_f12del->popup(globalPos);
}

void F12::FGK12_Scroll()
{
    // After a scroll, with one fixed column, the name column is frozen again; this is the
    // counterpart of nameFreigeben at two fixed columns.
    if (m_fgk12->gridModel().fixedCols() == 1)
        m_tabelle.nameFrieren();
}

bool F12::gesperrt(int zeile)
{
    if (!Seriennummer::SN_Sperre_Pruefen(m_fgk12->gridModel().text(zeile, SerienNr).trimmed()))
        return false;
    m_k.dialogs.warning(Titel::Programm, m_k.text(251));
    return true;
}

void F12::gitterZurueck()
{
    m_fgk12->setEnabled(true);
    m_fgk12->setFocus();
}

// --- lists ---

void F12::listeOeffnen(int nummer, int links, int breiteDazu, bool gitterSperren)
{
    if (!Editoren_schliessen())
        return;
    const GridModel& g = m_fgk12->gridModel();
    const int zeile = g.currentRow();
    const int spalte = g.currentCol();
    // The row is kept per list, so the list's double-click writes to the row the list opened on,
    // whatever the current cell is by then.
    m_listenZeile[size_t(nummer)] = zeile;
    if (nummer != 1)
        m_tabelle.nummerMarkieren(zeile);
    QRect z = m_fgk12->cellRectTwips(zeile, spalte);
    if (z.width() == 0) // the hidden column 3: the list as wide as the priority column
        z.setWidth(g.colWidth(Prioritaet));
    if (gitterSperren)
        m_fgk12->setEnabled(false);
    // The left edge is shifted by links and the width grown by breiteDazu: list 3 on a cell at x
    // 5000 that is 1000 wide lands at x 3600, 2400 wide.
    m_listEditor[size_t(nummer)]->placeTwips(*m_fgk12, z.x() + links, z.y(), z.width() + breiteDazu, 3 * z.height());
    // Three rows high is the least: a list of more entries (the seven lock time groups) grows so
    // that each shows whole and none hides behind a scroll bar.
    Listengroesse::anpassen(*m_list[size_t(nummer)]);
    m_listEditor[size_t(nummer)]->open();
}

bool F12::listeSchliessen(int nummer)
{
    CellEditor* e = m_listEditor[size_t(nummer)];
    // A list that is not open returns false, so its double-click handler does nothing. The grid is
    // enabled again whether or not the list had locked it.
    if (!e->isOpen())
        return false;
    m_fgk12->setEnabled(true);
    e->close();
    return true;
}

void F12::List1_DblClick()
{
    if (!listeSchliessen(1))
        return;
    GridModel& g = m_fgk12->gridModel();
    const int zeile = listenZeile(1);
    g.setCurrent(zeile, Prioritaet);
    const Dialogs::Answer antwort =
        m_k.dialogs.show(QStringLiteral("PRIO."), m_k.text(152) + QStringLiteral("\r\n") + m_k.text(153),
                         Dialogs::Icon::Question, Dialogs::Buttons::YesNo, Dialogs::Answer::Yes);
    // No puts the standard 3 over what the cell held; a question left by Esc or its close box
    // changes nothing, as Esc on the list does.
    if (antwort != Dialogs::Answer::Dismissed) {
        // A Yes with no entry selected also writes 3, and the cell always gets font size 16.
        const QListWidgetItem* wahl = m_list[1]->currentItem();
        g.setText(zeile, Prioritaet,
                  antwort == Dialogs::Answer::Yes && wahl ? wahl->text().trimmed() : QStringLiteral("3"));
        g.setCellFontSize(zeile, Prioritaet, 16);
    }
    gitterZurueck();
}

void F12::List2_DblClick()
{
    if (!listeSchliessen(2))
        return;
    const int i = m_list[2]->currentRow();
    const auto& liste = m_tabelle.List2_Eintraege();
    // An index outside the list, such as -1 when nothing is selected, hands nullptr to waehlen.
    m_tabelle.stationen().waehlen(listenZeile(2), i >= 0 && i < liste.size() ? &liste[i] : nullptr);
    gitterZurueck();
}

void F12::List3_DblClick()
{
    if (!listeSchliessen(3))
        return;
    const QListWidgetItem* wahl = m_list[3]->currentItem();
    m_fgk12->gridModel().setText(listenZeile(3), Zeitgruppe, wahl ? wahl->text() : QStringLiteral(" - "));
    gitterZurueck();
}

void F12::List4_DblClick()
{
    if (!listeSchliessen(4))
        return;
    // On refusal the grid has already been enabled by listeSchliessen, but focus is not given back
    // to it.
    if (!m_tabelle.gast().offsetWaehlen(listenZeile(4), m_list[4]->currentRow(), m_tabelle.offsets())) {
        m_k.dialogs.info(m_k.text(89), m_k.text(230));
        return;
    }
    gitterZurueck();
}

void F12::List5_DblClick()
{
    if (!listeSchliessen(5))
        return;
    m_tabelle.gast().modusWaehlen(listenZeile(5), m_list[5]->currentRow(), m_k.clock.today());
    gitterZurueck();
}

// --- name box ---

void F12::namenfeldOeffnen(int zeile)
{
    m_namen->oeffnen(*m_fgk12, zeile, Name, m_startTaste);
    m_startTaste = 0;
}

void F12::Text1_DblClick()
{
    if (!m_namen->offen() || !m_namen->eintragen())
        return; // a name another lock holds: the box stays open with it
    m_fgk12->gridModel().setCurrent(m_namen->zeile(), SerienNr);
    gitterZurueck();
}

// --- serial boxes ---

void F12::serienboxenOeffnen(int zeile)
{
    m_u.kanaldatei.RFX_Markieren(quint16(zeile));
    m_editZeile = zeile;
    // m_editZeile and m_alterText let SN_uebernehmen write to this row and let SN_abbrechen
    // restore the cell as it was.
    m_alterText = m_fgk12->gridModel().text(zeile, SerienNr);
    int erste = m_startTaste;
    m_startTaste = 0;
    // The start key seeds the first box only when it is nonzero, Namen_Filter returns nonzero for
    // it and zeichen accepts it; Esc (27) therefore opens empty boxes.
    const bool zeichenDa = erste != 0 && Hilfsroutinen::Namen_Filter(erste) != 0 && zeichen(erste);
    m_boxen->oeffnen(*m_fgk12, zeile, SerienNr, zeichenDa ? QString(QChar(erste)) : QString());
}

void F12::Serienbox_KeyPress(int box, int& code)
{
    m_boxen->taste(box, code);
}

void F12::serienboxenSchliessen()
{
    m_boxen->schliessen();
    gitterZurueck();
}

void F12::SN_uebernehmen()
{
    if (!m_boxen->offen())
        return;
    // Taken with the flag true, whereas Editoren_schliessen passes false; the cursor then moves on
    // to the row's Emi column.
    m_tabelle.seriennummerEintragen(m_editZeile, m_boxen->texte(), true);
    m_fgk12->gridModel().setCurrent(m_editZeile, Emi);
    serienboxenSchliessen();
}

void F12::SN_abbrechen()
{
    if (!m_boxen->offen())
        return;
    m_fgk12->gridModel().setText(m_editZeile, SerienNr, m_alterText);
    serienboxenSchliessen();
}

bool F12::Editoren_schliessen()
{
    // A name held by another lock is refused here too, so that no two locks share a name.
    if (m_namen->offen() && !m_namen->eintragen()) {
        m_text1->setFocus();
        return false;
    }
    // Open serial boxes are taken, not discarded, when another action closes them; with nothing
    // open the result is true.
    if (m_boxen->offen()) {
        m_tabelle.seriennummerEintragen(m_editZeile, m_boxen->texte(), false);
        serienboxenSchliessen();
    }
    return true;
}
