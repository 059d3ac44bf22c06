// The user window's cell editors: name, group list, status list, PIN code and designation.
#include "users/F5.h"

#include "common/CellEditor.h"
#include "common/Dialogs.h"
#include "common/Eingabefilter.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Hilfsroutinen.h"
#include "common/Kontext.h"
#include "common/Listengroesse.h"
#include "common/ZusatzTexte.h"
#include "users/Benutzerbearbeitung.h"
#include "users/Benutzerspalten.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVariant>

using namespace Benutzerspalten;

namespace {

// What a list item writes into its cell: the text it stands for, when it shows it shortened.
QString zellText(const QListWidgetItem* item)
{
    // A list item that shows a shortened text keeps the full text under Qt::UserRole. Without that
    // data, the visible text is what gets written.
    const QVariant ganz = item->data(Qt::UserRole);
    return ganz.isValid() ? ganz.toString() : item->text();
}

// The editor opened over its cell with the cell's text, or with the start key's character when
// the key stands for one (CellEditor::startText).
void oeffnenMit(CellEditor* editor, QLineEdit* text, const QString& zelle, int taste)
{
    CellEditor::startText(*text, zelle, taste);
    editor->open();
}

} // namespace

bool F5::editorOffen() const
{
    for (const CellEditor* e : {m_namenEditor, m_codeEditor, m_bezeichnungEditor, m_gruppenEditor, m_statusEditor})
        if (e->isOpen())
            return true;
    return false;
}

void F5::FGK4_DblClick()
{
    // A code that breaks the rules keeps its editor open (the click before told the rule).
    if (m_codeEditor->isOpen()) {
        m_text2->setFocus();
        return;
    }
    GridModel& m = raster();
    // The edit cell is fixed here. Every editor later writes to m_editZeile and m_editSpalte, not
    // to the current cell, which may move while the editor is open.
    m_editZeile = m.currentRow();
    m_editSpalte = m.currentCol();
    int taste = m_startTaste;
    // The start key is used once. It is reset so that a later mouse double click does not open the
    // editor with a stale character.
    m_startTaste = 0;
    const QString zelle = m.text(m_editZeile, m_editSpalte);

    switch (m_editSpalte) {
    case Name: {
        m_alterText = zelle;
        Hilfsroutinen::Namen_Filter(taste);
        // The name cell is emptied while its editor is open. m_alterText lets a refused name put
        // the old text back.
        m.setText(m_editZeile, m_editSpalte, QString());
        m_namenEditor->placeOverCell(*m_fgk4, m_editZeile, m_editSpalte);
        oeffnenMit(m_namenEditor, m_text1, zelle, taste);
        break;
    }
    case Gruppe: listeOeffnen(m_gruppenEditor, m_list1, 3, 500); break;
    case Status: listeOeffnen(m_statusEditor, m_list2, 5, 1300); break;
    case Code: {
        m_alterText = zelle;
        Benutzerbearbeitung::F5_ASCII_FILTER(taste);
        m_codeEditor->placeOverCell(*m_fgk4, m_editZeile, m_editSpalte);
        oeffnenMit(m_codeEditor, m_text2, zelle, taste);
        break;
    }
    case Bezeichnung: {
        m_alterText = zelle;
        // A slot held by a fingerprint user keeps its designation. m_alterText is already set, but
        // no editor opens.
        if (zelle.startsWith(QStringLiteral("Slot_Nr:")))
            return; // a fingerprint user's slot is not edited here
        Hilfsroutinen::Namen_Filter(taste);
        m_bezeichnungEditor->placeOverCell(*m_fgk4, m_editZeile, m_editSpalte);
        m_text7->setEnabled(true);
        // A designation that holds only blanks opens as an empty field.
        oeffnenMit(m_bezeichnungEditor, m_text7, zelle.trimmed().isEmpty() ? QString() : zelle, taste);
        break;
    }
    default: break;
    }
}

void F5::listeOeffnen(CellEditor* editor, QListWidget* liste, int zellen, int hoeher)
{
    const QRect z = m_fgk4->cellRectTwips(m_editZeile, m_editSpalte);
    // The list opens above its cell when the mouse row is 18 or more rows below the top visible
    // row. Example: topRow 10 and mouseRow 30 give 20, so the group list's top is z.y() minus 500
    // twips.
    const int oben = m_fgk4->mouseRow() - m_fgk4->topRow() >= 18 ? z.y() - hoeher : z.y();
    // The list is 8 twips narrower than the cell and as tall as 3 cells for groups or 5 for
    // status.
    editor->placeTwips(*m_fgk4, z.x(), oben, z.width() - 8, zellen * z.height());
    Listengroesse::anpassen(*liste);
    editor->open();
    liste->setFocus();
}

void F5::gridFreigeben()
{
    m_fgk4->setEnabled(true);
    m_fgk4->setFocus();
}

// --- name editor

void F5::Text1_KeyPress(int& code)
{
    // Enter (13) or Tab (9) commits. The code is set to 0 so the line edit never gets the key.
    if (code == 13 || code == 9) {
        code = 0;
        Text1_DblClick();
    } else if (code == 27) {
        code = 0;
        m_text1->setText(m_alterText);
        Text1_DblClick();
    } else {
        Hilfsroutinen::Namen_Filter(code);
    }
}

void F5::Text1_DblClick()
{
    GridModel& m = raster();
    const QString text = m_text1->text();
    // A duplicate name brings text 75, puts the old name back and closes the editor without moving
    // to the next column.
    if (!text.isEmpty() && Benutzerbearbeitung::nameVergeben(m, text)) {
        m_k.dialogs.info(Titel::Info, m_k.text(75));
        m.setText(m_editZeile, m_editSpalte, m_alterText);
        m_text1->clear();
        m_namenEditor->close();
        gridFreigeben();
        return;
    }
    m_namenEditor->close();
    m.setText(m_editZeile, m_editSpalte, text);
    // A non-empty name fills the row's defaults and sets the current cell to the Status column
    // before naechsteSpalte runs.
    if (!text.isEmpty()) {
        Benutzerbearbeitung::Namensvorgaben(m, m_editZeile);
        m.setCurrent(m_editZeile, Status);
    }
    naechsteSpalte();
    gridFreigeben();
}

// --- group and status lists

void F5::Liste_KeyPress(QListWidget* liste, int& code)
{
    if (code == 13 || code == 9) {
        code = 0;
        Liste_DblClick(liste);
    } else if (code == 27) {
        // Esc is swallowed, and the list stays open.
        code = 0;
    }
}

void F5::Liste_DblClick(QListWidget* liste)
{
    CellEditor* editor = liste == m_list1 ? m_gruppenEditor : m_statusEditor;
    // A second commit after the editor has already closed does nothing.
    if (!editor->isOpen())
        return;
    editor->close();
    // With no current item the cell keeps its text, but the grid still moves on.
    if (const QListWidgetItem* item = liste->currentItem())
        raster().setText(m_editZeile, m_editSpalte, zellText(item));
    naechsteSpalte();
    gridFreigeben();
}

// --- code editor

void F5::Text2_KeyPress(int& code)
{
    if (code == 27) {
        code = 0;
        // Esc discards the typed code. The cell was never cleared, so it keeps its old code.
        m_text2->clear();
        m_codeEditor->close();
        gridFreigeben();
    } else if (code == 13 || code == 9) {
        code = 0;
        Text2_DblClick();
    } else if (m_text2->text().size() < 6) {
        Benutzerbearbeitung::F5_ASCII_FILTER(code);
    } else if (code != 8) {
        code = 0; // six characters typed: only Backspace
    }
}

bool F5::codeErlaubt(const QString& code)
{
    // Example: "" gives true, "12345" (5 characters) gives false, "123456" gives true, "123456789"
    // gives false.
    return code.isEmpty() || (code.size() >= 6 && code.size() <= 8);
}

void F5::codeRegelZeigen()
{
    // The rule, and the operator stays in the code editor until the code keeps it (or Esc).
    m_k.dialogs.info(Titel::Info, m_k.text(ZusatzTexte::PinRegel));
    m_text2->setFocus();
}

void F5::Text2_DblClick()
{
    const QString text = m_text2->text();
    if (!codeErlaubt(text)) {
        codeRegelZeigen();
        return; // stays open until the code has 6 to 8 characters (or none)
    }
    m_codeEditor->close();
    GridModel& m = raster();
    // The editor is already closed here, so a duplicate code leaves the cell's old text in place
    // after text 75.
    if (!text.isEmpty() && Benutzerbearbeitung::codeVergeben(m, text, m_editZeile)) {
        m_k.dialogs.info(Titel::Info, m_k.text(75));
        gridFreigeben();
        return;
    }
    m.setText(m_editZeile, m_editSpalte, text);
    naechsteSpalte();
    gridFreigeben();
}

// --- designation editor

void F5::Text7_KeyPress(int& code)
{
    if (code == 27) {
        code = 0;
        m_text7->clear();
        m_bezeichnungEditor->close();
        gridFreigeben();
    } else if (code == 13 || code == 9) {
        code = 0;
        Text7_DblClick();
    } else if ((m_text7->text().size() >= 16 && code != 8) || (code >= 32 && !Eingabefilter::cp1252Zeichen(QChar(code)))) {
        code = 0; // a character the user file cannot hold is not taken
    }
}

void F5::Text7_DblClick()
{
    GridModel& m = raster();
    const QString text = m_text7->text();
    // A duplicate designation brings text 75 and restores the old text, and the grid stays on this
    // column.
    if (!text.isEmpty() && Benutzerbearbeitung::bezeichnungVergeben(m, text, m_editZeile)) {
        m_k.dialogs.info(Titel::Info, m_k.text(75));
        m.setText(m_editZeile, m_editSpalte, m_alterText);
    } else {
        m.setText(m_editZeile, m_editSpalte, text);
        naechsteSpalte();
    }
    m_text7->clear();
    m_bezeichnungEditor->close();
    gridFreigeben();
}

// --- every open editor into its cell, without tests but the code's rules

bool F5::Editoren_Uebernehmen()
{
    if (!editorOffen())
        return true;
    // The code rule is checked before anything is written, so a refused code leaves every open
    // editor as it was.
    if (m_codeEditor->isOpen() && !codeErlaubt(m_text2->text())) {
        codeRegelZeigen();
        return false;
    }
    GridModel& m = raster();
    if (m_namenEditor->isOpen()) {
        // Each open editor is written straight into the one edit cell, with no duplicate test and
        // no name defaults.
        m.setText(m_editZeile, m_editSpalte, m_text1->text());
        m_text1->clear();
        m_namenEditor->close();
    }
    if (m_codeEditor->isOpen()) {
        m.setText(m_editZeile, m_editSpalte, m_text2->text());
        m_text2->clear();
        m_codeEditor->close();
    }
    for (auto [editor, liste] : {std::pair{m_gruppenEditor, m_list1}, std::pair{m_statusEditor, m_list2}}) {
        if (!editor->isOpen())
            continue;
        if (const QListWidgetItem* item = liste->currentItem())
            m.setText(m_editZeile, m_editSpalte, zellText(item));
        editor->close();
    }
    if (m_bezeichnungEditor->isOpen()) {
        m.setText(m_editZeile, m_editSpalte, m_text7->text());
        m_text7->clear();
        m_bezeichnungEditor->close();
    }
    return true;
}
