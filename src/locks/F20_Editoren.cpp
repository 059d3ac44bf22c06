// The attached-unit window's grid handlers and cell editors.
#include "locks/F20.h"

#include "common/Dialogs.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Kontext.h"
#include "common/Loeschfrage.h"
#include "common/ZusatzTexte.h"
#include "locks/Namensfeld.h"
#include "locks/Serienboxen.h"
#include "locks/Seriennummer.h"

#include <QLineEdit>
#include <QMenu>

using Z = Zusatzeinheiten;

void F20::FGK20_KeyPress(int code)
{
    const int spalte = m_fgk20->gridModel().currentCol();
    if (spalte != Z::Name && spalte != Z::SerienNr)
        return;
    m_startTaste = code;
    FGK20_DblClick();
}

void F20::FGK20_DblClick()
{
    const GridModel& g = m_fgk20->gridModel();
    const int zeile = g.currentRow();
    const int spalte = g.currentCol();
    if (zeile < 1 || (spalte != Z::Name && spalte != Z::SerienNr)) {
        m_startTaste = 0;
        return;
    }
    // An editor that is open goes into its cell first, so that nothing typed is lost.
    if (!Editoren_schliessen())
        return;
    if (spalte == Z::Name)
        namenfeldOeffnen(zeile);
    else
        serienboxenOeffnen(zeile);
}

void F20::FGK20_MouseDown(int zeile, int spalte, Qt::MouseButton button, const QPoint& globalPos)
{
    // The popup of the cell under the pointer (a right press does not move the current cell):
    // that cell becomes the current one, so the operator sees which unit the items act on.
    if (button != Qt::RightButton || zeile < 1 || (spalte != Z::SerienNr && spalte != Z::Name))
        return;
    m_fgk20->gridModel().setCurrent(zeile, spalte);
    m_menueZeile = zeile;
    (spalte == Z::SerienNr ? m_popup : m_loeschen)->popup(globalPos);
}

// --- name editor ---

void F20::namenfeldOeffnen(int zeile)
{
    m_namen->oeffnen(*m_fgk20, zeile, Z::Name, m_startTaste);
    m_startTaste = 0;
}

void F20::Text1_DblClick()
{
    if (!m_namen->offen() || !m_namen->eintragen())
        return; // a name another unit holds: the editor stays open with it
    m_fgk20->gridModel().setCurrent(m_namen->zeile(), Z::SerienNr);
    m_fgk20->setFocus();
}

// --- serial boxes ---

void F20::serienboxenOeffnen(int zeile)
{
    m_editZeile = zeile;
    m_alterText = m_fgk20->gridModel().text(zeile, Z::SerienNr);
    int erste = m_startTaste;
    m_startTaste = 0;
    Seriennummer::SN_ASCII_FILTER(erste);
    const bool ziffer = (erste >= '0' && erste <= '9') || (erste >= 'A' && erste <= 'F');
    m_boxen->oeffnen(*m_fgk20, zeile, Z::SerienNr, ziffer ? QString(QChar(erste)) : QString());
}

void F20::falscheEinheitMelden()
{
    // "Wrong Modul", then what to do.
    m_k.dialogs.show(Titel::Info,
                     m_k.texte.oder(ZusatzTexte::FalschesModul, QStringLiteral("Wrong Modul")) + QStringLiteral("\r\n") +
                         m_k.text(ZusatzTexte::KeineEinheitSeriennummer),
                     Dialogs::Icon::None, Dialogs::Buttons::Ok, Dialogs::Answer::Ok);
}

void F20::SN_uebernehmen()
{
    if (!m_boxen->offen())
        return;
    const QByteArray typ = m_einheiten.eintippen(m_editZeile, m_boxen->texte());
    m_boxen->schliessen();
    m_fgk20->setFocus();
    if (typ == "0")
        falscheEinheitMelden();
    else if (typ == "1")
        keypadAnbieten(m_editZeile);
}

void F20::SN_abbrechen()
{
    if (!m_boxen->offen())
        return;
    m_fgk20->gridModel().setText(m_editZeile, Z::SerienNr, m_alterText);
    m_boxen->schliessen();
    m_fgk20->setFocus();
}

bool F20::Editoren_schliessen()
{
    if (m_namen->offen() && !m_namen->eintragen()) {
        m_namen->feld()->setFocus();
        return false;
    }
    // A serial typed into the boxes goes in as Enter puts it in (its type, "Wrong Modul", the
    // keypad's offer); boxes left empty keep the cell's serial.
    if (m_boxen->getippt())
        SN_uebernehmen();
    else
        SN_abbrechen();
    return true;
}

// --- popup items ---

void F20::SN_Msave_Click()
{
    m_startTaste = 0;
    m_fgk20->gridModel().setCurrent(m_menueZeile, Z::SerienNr);
    FGK20_DblClick();
}

void F20::F20_deleate_Click()
{
    if (!Editoren_schliessen())
        return;
    // The unit's name, serial number, type and channel go: only on a Yes.
    const GridModel& g = m_fgk20->gridModel();
    if (!Loeschfrage::bestaetigt(m_k, ZusatzTexte::EinheitLoeschen,
                                 {{g.text(m_menueZeile, Z::Nr), g.text(m_menueZeile, Z::Name)}}))
        return;
    m_einheiten.zeileLeeren(m_menueZeile);
}
