/*
 * Builds four hexadecimal byte boxes with their cell editors over a grid cell and routes their
 * keys through taste. taste moves the focus, commits or cancels by signal, and filters digits.
 * oeffnen places and opens all four boxes, and schliessen closes and empties them, so they are
 * always open together.
 */
#include "locks/Serienboxen.h"

#include "common/CellEditor.h"
#include "common/GridView.h"
#include "locks/Seriennummer.h"

#include <QLineEdit>

Serienboxen::Serienboxen(QWidget* fenster, const QColor& hintergrund) : QObject(fenster)
{
    for (int i = 0; i < 4; ++i) {
        auto* box = new QLineEdit(fenster);
        // For i from 0 to 3 this gives the names Text3 to Text6.
        box->setObjectName(QStringLiteral("Text%1").arg(i + 3));
        box->setMaxLength(2);
        QPalette p = box->palette();
        p.setColor(QPalette::Base, hintergrund);
        box->setPalette(p);
        m_box[size_t(i)] = box;
        auto* editor = new CellEditor(box);
        // The editor passes the key by reference. taste sets it to 0 when it handles the key
        // itself, and otherwise leaves it for the box.
        editor->setKeyHandler([this, i](int& code) { taste(i, code); });
        connect(editor, &CellEditor::pressed, this, [box] {
            box->clear();
            box->setCursorPosition(0);
        });
        // Only hexadecimal digits, whatever way they got in.
        connect(box, &QLineEdit::textEdited, this, [box](const QString& text) {
            const QString hex = Seriennummer::hexText(text);
            if (hex != text)
                box->setText(hex);
        });
        m_editor[size_t(i)] = editor;
    }
}

void Serienboxen::oeffnen(const GridView& grid, int zeile, int spalte, const QString& erstes)
{
    const QRect z = grid.cellRectTwips(zeile, spalte);
    // For a cell 1200 twips wide, each box is 300 wide, at x, x+300, x+600 and x+900. Integer
    // division drops any remainder.
    const int breite = z.width() / 4;
    for (int i = 0; i < 4; ++i) {
        m_box[size_t(i)]->clear();
        m_editor[size_t(i)]->placeTwips(grid, z.x() + i * breite, z.y(), breite, z.height() - 8);
        m_editor[size_t(i)]->open();
    }
    m_box[0]->setText(erstes);
    m_box[0]->setFocus();
    // end(false) puts the caret after the text without selecting it.
    m_box[0]->end(false);
}

void Serienboxen::schliessen()
{
    for (int i = 0; i < 4; ++i) {
        m_editor[size_t(i)]->close();
        m_box[size_t(i)]->clear();
    }
}

bool Serienboxen::offen() const
{
    // The boxes open and close together, so the first editor stands for all four.
    return m_editor[0]->isOpen();
}

bool Serienboxen::getippt() const
{
    return offen() && !texte().join(QString()).isEmpty();
}

QStringList Serienboxen::texte() const
{
    QStringList texte;
    for (const QLineEdit* t : m_box)
        texte << t->text();
    return texte;
}

void Serienboxen::taste(int i, int& code)
{
    // Esc is swallowed and cancels from any box.
    if (code == 27) {
        code = 0;
        emit abbrechen();
        return;
    }
    // In the last box a filtered key is left in code, so the box types it itself.
    if (i == 3) {
        if (code == 13 || code == 9) {
            code = 0;
            emit uebernehmen();
        } else {
            Seriennummer::SN_ASCII_FILTER(code);
        }
        return;
    }
    QLineEdit* t = m_box[size_t(i)];
    QLineEdit* naechste = m_box[size_t(i + 1)];
    if (code == 13 || code == 9) {
        code = 0;
        naechste->setFocus();
        return;
    }
    // The length is measured before the key. A box holding "A" that gets "B" becomes "AB", and the
    // focus moves on.
    const bool einZeichen = t->text().size() == 1;
    Seriennummer::SN_ASCII_FILTER(code);
    // After the filter, code is 0, 8, 127 or a hex digit, and 127 and 0 insert nothing.
    if (code == 8)
        t->backspace();
    else if (code >= 32 && code != 127)
        t->insert(QString(QChar(code)));
    code = 0;
    // The second key of a byte moves on to the next box.
    if (einZeichen)
        naechste->setFocus();
}
