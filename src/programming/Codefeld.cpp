/*
 * Keeps the line editor to showing asterisks. keyPressEvent() turns every key into a code for the
 * handler and never lets the editor edit. anzeigen() sets as many asterisks as the handler's entry
 * asks for, and textGeaendert() puts them back whenever the text changes some other way.
 */
#include "programming/Codefeld.h"

#include <QKeyEvent>

Codefeld::Codefeld(QWidget* parent) : QLineEdit(parent)
{
    setAcceptDrops(false);
    setDragEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(this, &QLineEdit::textChanged, this, &Codefeld::textGeaendert);
}

void Codefeld::anzeigen(int anzahl)
{
    // A negative count shows none.
    m_sterne = QString(qMax(anzahl, 0), QLatin1Char('*'));
    setText(m_sterne);
    setCursorPosition(int(m_sterne.size()));
}

void Codefeld::textGeaendert()
{
    // The second textChanged finds the asterisks and stops, so this runs at most twice per change.
    if (text() != m_sterne) {
        setText(m_sterne); // emits again, with the asterisks
        setCursorPosition(int(m_sterne.size()));
    }
}

void Codefeld::keyPressEvent(QKeyEvent* e)
{
    int code = 0;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: code = 13; break;
    case Qt::Key_Escape: code = 27; break;
    case Qt::Key_Backspace: code = 8; break;
    case Qt::Key_Delete: code = 127; break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: QLineEdit::keyPressEvent(e); return; // the focus moves on
    default:
        // Ctrl and Alt combinations and keys without text give 0 and reach no handler.
        if (!e->text().isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            code = e->text().at(0).unicode();
        break;
    }
    // Accepted in every case, so the editor's own key handling never runs.
    e->accept();
    if (code != 0 && m_taste)
        m_taste(code);
}

void Codefeld::inputMethodEvent(QInputMethodEvent* e)
{
    e->ignore();
}

void Codefeld::contextMenuEvent(QContextMenuEvent* e)
{
    e->ignore();
}

void Codefeld::dropEvent(QDropEvent* e)
{
    e->ignore();
}

void Codefeld::dragEnterEvent(QDragEnterEvent* e)
{
    e->ignore();
}

void Codefeld::mouseDoubleClickEvent(QMouseEvent* e)
{
    e->accept();
}

void Codefeld::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
}

void Codefeld::mouseReleaseEvent(QMouseEvent* e)
{
    // Not the line editor's: it pastes the desktop's selection on a middle click and copies the
    // asterisks into it on a left one.
    e->accept();
}
