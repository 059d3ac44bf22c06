/*
 * Edits a grid's name cell in a line edit laid over that cell. oeffnen keeps the cell's text and
 * empties the cell; taste turns Enter, Tab and Esc into the uebernehmen signal; eintragen then
 * refuses a name another row holds, or writes the name back and closes the editor. eintragen
 * writes to the grid, row and column that oeffnen stored, so oeffnen must be called first.
 */
#include "locks/Namensfeld.h"

#include "common/CellEditor.h"
#include "common/Dialogs.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Kontext.h"

#include <QLineEdit>

Namensfeld::Namensfeld(QWidget* fenster, int maxLaenge, const Kontext& kontext,
                       std::function<bool(const QString&)> vergeben)
    : QObject(fenster), m_k(kontext), m_vergeben(std::move(vergeben)), m_feld(new QLineEdit(fenster))
{
    m_feld->setObjectName(QStringLiteral("Text1"));
    m_feld->setMaxLength(maxLaenge);
    m_editor = new CellEditor(m_feld);
    m_editor->setKeyHandler([this](int& code) { taste(code); });
    connect(m_editor, &CellEditor::doubleClicked, this, &Namensfeld::uebernehmen);
}

void Namensfeld::oeffnen(GridView& grid, int zeile, int spalte, int startTaste)
{
    GridModel& g = grid.gridModel();
    m_grid = &g;
    m_zeile = zeile;
    m_spalte = spalte;
    m_editor->placeOverCell(grid, zeile, spalte);
    m_alterText = g.text(zeile, spalte);
    CellEditor::startText(*m_feld, m_alterText, startTaste);
    g.setText(zeile, spalte, QString());
    m_editor->open();
}

void Namensfeld::schliessen()
{
    m_editor->close();
    m_feld->clear();
}

bool Namensfeld::offen() const
{
    return m_editor->isOpen();
}

QString Namensfeld::text() const
{
    return m_feld->text();
}

bool Namensfeld::eintragen()
{
    const QString name = text();
    // An empty name is never checked, so any number of rows may stay nameless.
    if (!name.isEmpty() && m_vergeben(name)) {
        m_k.dialogs.info(Titel::Info, m_k.text(62));
        return false;
    }
    m_grid->setText(m_zeile, m_spalte, name);
    schliessen();
    return true;
}

void Namensfeld::taste(int& code)
{
    // Key codes 13, 9 and 27 are Enter, Tab and Esc. Setting code to 0 drops the key, just as the
    // filter's 0 does.
    if (code == 13 || code == 9) {
        code = 0;
        emit uebernehmen();
    } else if (code == 27) {
        code = 0;
        // Esc still commits, but with the old text, so the cell gets its old name back by the same
        // path.
        m_feld->setText(m_alterText);
        emit uebernehmen();
    } else if (m_filter) {
        m_filter(code);
    }
}
