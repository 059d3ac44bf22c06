// The guest timer's offset grid with its editors and popup, and the selection grid.
#include "guest/F42.h"

#include "common/CellEditor.h"
#include "common/Eingabefilter.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Leerzeichen.h"
#include "common/Zeitfeld.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

// --- offset grid ---

void F42::FGK42_DblClick()
{
    // The reference list stays usable beside the grid: a new editor closes it unchosen, so its
    // choice cannot land in the cell of the new one.
    if (m_bezugEditor->isOpen())
        m_bezugEditor->close();
    const GridModel& g = m_fgk42->gridModel();
    m_zeile = g.currentRow();
    m_spalte = g.currentCol();
    const int taste = m_taste;
    m_taste = 0; // a pending key serves only the editor its key press opens
    if (m_zeile < 1 || m_zeile > GastOffset::Anzahl)
        return;
    if (m_spalte == Gasttimertabelle::Name) {
        m_fgk42->setEnabled(false);
        m_alterText = g.text(m_zeile, m_spalte);
        // The field's padding is not part of the name.
        CellEditor::startText(*m_text4, Leerzeichen::rechts(m_alterText), taste);
        m_namenEditor->placeOverCell(*m_fgk42, m_zeile, m_spalte);
        m_namenEditor->open();
    } else if (m_spalte == Gasttimertabelle::Zeit) {
        m_fgk42->setEnabled(false);
        m_alterText = g.text(m_zeile, m_spalte);
        if (taste)
            m_zeitEditor->setzen(QChar(taste) + QStringLiteral("0:00"), 1);
        else
            m_zeitEditor->setzen(Zeitfeld::istZeit(m_alterText) ? m_alterText : QStringLiteral("00:00"), 0);
        m_zeitEditor->editor().placeOverCell(*m_fgk42, m_zeile, m_spalte);
        m_zeitEditor->editor().open();
    } else if (m_spalte == Gasttimertabelle::Bezug) {
        m_list1->clear();
        m_list1->addItems({start(), ende()});
        m_list1->setCurrentRow(0);
        const QRect z = m_fgk42->cellRectTwips(m_zeile, m_spalte);
        m_bezugEditor->placeTwips(*m_fgk42, z.x(), z.y(), z.width() - 8, 2 * z.height());
        m_bezugEditor->open();
    }
}

void F42::FGK42_KeyPress(int code)
{
    if (m_fgk42->gridModel().currentCol() == Gasttimertabelle::Name)
        // A character the file can hold starts the name with it; Enter, the other control keys
        // and any other character open the name as it is.
        m_taste = code >= 32 && Eingabefilter::cp1252Zeichen(QChar(code)) ? code : 0;
    else if (code == 13)
        m_taste = 0;
    else if (code >= '0' && code <= '9')
        m_taste = code;
    else
        m_taste = '0';
    FGK42_DblClick();
}

void F42::FGK42_MouseDown(Qt::MouseButton button, const QPoint& globalPos)
{
    const GridModel& g = m_fgk42->gridModel();
    if (button == Qt::RightButton && g.currentCol() == Gasttimertabelle::Name) {
        m_loeschZeile = g.currentRow();
        m_popup->popup(globalPos);
    }
}

void F42::F42Loeschen_Click()
{
    m_tabelle.loeschen(m_loeschZeile);
}

void F42::Text4_KeyPress(int& code)
{
    if (code == 13 || code == 9) {
        code = 0;
        Text4_DblClick();
    } else if (code == 27) {
        code = 0;
        m_namenEditor->close();
        m_fgk42->setEnabled(true);
        m_fgk42->setFocus();
    }
}

void F42::Text4_DblClick()
{
    if (!m_namenEditor->isOpen())
        return;
    m_namenEditor->close();
    m_fgk42->gridModel().setText(m_zeile, m_spalte, m_text4->text());
    m_fgk42->setEnabled(true);
    m_fgk42->setFocus();
}

void F42::Text3_DblClick()
{
    if (!m_zeitEditor->editor().isOpen())
        return;
    m_zeitEditor->editor().close();
    const QString text = m_text3->text();
    if (Zeitfeld::istZeit(text)) // else the cell keeps what it held
        m_fgk42->gridModel().setText(m_zeile, m_spalte, text);
    m_fgk42->setEnabled(true);
    m_fgk42->setFocus();
}

void F42::Text3_Abbrechen()
{
    m_fgk42->gridModel().setText(m_zeile, m_spalte, m_alterText);
    m_fgk42->setEnabled(true);
    m_fgk42->setFocus();
    m_zeitEditor->setzen(QString());
    m_zeitEditor->editor().close();
}

void F42::List1_KeyPress(int& code)
{
    if (code == 13 || code == 9) {
        code = 0;
        List1_DblClick();
    } else if (code == 27) {
        code = 0;
        m_bezugEditor->close();
        m_fgk42->setFocus();
    }
}

void F42::List1_DblClick()
{
    if (!m_bezugEditor->isOpen())
        return;
    m_bezugEditor->close();
    const bool startZeit = m_list1->currentRow() <= 0;
    m_tabelle.bezugWaehlen(m_zeile, startZeit ? Gasttimertabelle::Bezugsart::Start : Gasttimertabelle::Bezugsart::Ende,
                           startZeit ? start() : ende());
    m_fgk42->setEnabled(true);
    m_fgk42->setFocus();
}

bool F42::editorenSchliessen()
{
    if (m_namenEditor->isOpen())
        Text4_DblClick();
    if (m_zeitEditor->editor().isOpen())
        Text3_DblClick();
    if (m_bezugEditor->isOpen())
        m_bezugEditor->close(); // nothing chosen yet
    return true; // neither editor refuses what it holds
}

// --- selection grid ---

void F42::FGK42B_Click()
{
    const GridModel& g = m_fgk42b->gridModel();
    if (g.currentCol() != Gasttimertabelle::Sel)
        return;
    m_tabelle.auswahlUmschalten(g.currentRow());
}
