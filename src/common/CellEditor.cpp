/*
 * Places one of a window's own controls over a grid cell, shows it, and turns the mouse and key
 * events that reach it into the signals and key codes the windows' rules use. The constructor
 * hides the control and filters its events, and its viewport's too for a scroll area. open and
 * close show and hide it; for a cancelable editor, open also puts the nested Elsewhere filter on
 * the whole application until close removes it. eventFilter passes keys through the key handler
 * and may send a changed key again, guarded by m_retyping.
 */
#include "common/CellEditor.h"

#include "common/GridView.h"
#include "common/Twips.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

// While a cancelable editor is open: a mouse press on any other widget of its window closes it.
class CellEditor::Elsewhere : public QObject {
public:
    explicit Elsewhere(CellEditor& owner) : QObject(&owner), m_owner(owner) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        QWidget* editor = m_owner.m_editor;
        // Presses on the editor or inside it are left alone, and so are presses in another window
        // such as a message box; only a press elsewhere in the editor's own window closes it.
        if (!w || w == editor || editor->isAncestorOf(w) || w->window() != editor->window())
            return false;
        if (!editor->isVisible()) { // hidden with its window: nothing left to close
            qApp->removeEventFilter(this);
            return false;
        }
        m_owner.cancel();
        return true;
    }

private:
    CellEditor& m_owner;
};

CellEditor::CellEditor(QWidget* editor) : QObject(editor), m_editor(editor)
{
    m_editor->hide();
    m_editor->installEventFilter(this);
    // A list's items lie in its viewport, so double-clicks and presses there reach this filter
    // too; keys are taken only from the editor itself (see KeyPress).
    if (auto* area = qobject_cast<QAbstractScrollArea*>(m_editor))
        area->viewport()->installEventFilter(this);
}

void CellEditor::startText(QLineEdit& box, const QString& cellText, int startKey)
{
    if (isStartCharacter(startKey)) {
        box.setText(QString(QChar(startKey)));
        box.end(false);
    } else {
        box.setText(cellText);
        box.selectAll();
    }
}

void CellEditor::placeTwips(const GridView& grid, int left, int top, int width, int height)
{
    QPoint origin = grid.mapToGlobal(QPoint(0, 0));
    if (QWidget* parent = m_editor->parentWidget())
        origin = parent->mapFromGlobal(origin);
    // The grid's top-left corner in the editor's parent's coordinates, plus the twips offsets; a
    // negative width or height, e.g. a cell narrower than 8 twips in placeOverCell, becomes 0.
    m_editor->setGeometry(origin.x() + Twips::toPx(left), origin.y() + Twips::toPx(top), std::max(Twips::toPx(width), 0),
                          std::max(Twips::toPx(height), 0));
}

void CellEditor::placeOverCell(const GridView& grid, int row, int col)
{
    const QRect z = grid.cellRectTwips(row, col);
    placeTwips(grid, z.x(), z.y(), z.width() - 8, z.height() - 8);
}

void CellEditor::open()
{
    m_editor->show();
    m_editor->raise();
    m_editor->setFocus(Qt::OtherFocusReason);
    if (m_cancelable) {
        if (!m_elsewhere)
            m_elsewhere = new Elsewhere(*this);
        qApp->installEventFilter(m_elsewhere);
    }
}

void CellEditor::close()
{
    if (m_elsewhere)
        qApp->removeEventFilter(m_elsewhere);
    m_editor->hide();
}

void CellEditor::cancel()
{
    close();
    emit cancelled();
}

bool CellEditor::isOpen() const
{
    return m_editor->isVisible();
}

bool CellEditor::offenIn(const QWidget& fenster)
{
    const QList<CellEditor*> editoren = fenster.findChildren<CellEditor*>();
    return std::any_of(editoren.begin(), editoren.end(),
                       [&fenster](const CellEditor* e) { return e->m_editor->isVisibleTo(&fenster); });
}

bool CellEditor::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonDblClick:
        emit doubleClicked();
        return true;
    case QEvent::MouseButtonPress:
        emit pressed(static_cast<QMouseEvent*>(e)->button());
        return false;
    case QEvent::KeyPress: {
        // m_retyping lets the replacement key sent below pass straight to the editor instead of
        // running the handler a second time.
        if (watched != m_editor || m_retyping)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        int code = 0;
        switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: code = 13; break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: code = 9; break;
        case Qt::Key_Escape: code = 27; break;
        case Qt::Key_Backspace: code = 8; break;
        case Qt::Key_Delete: return false; // an editing key, no character
        default:
            if (k->text().isEmpty() || k->modifiers() & Qt::ControlModifier)
                return false; // arrows, Home, shortcuts: the editor's own
            code = k->text().at(0).unicode();
        }
        const int typed = code;
        // Enter, Tab, Esc and Backspace reach the handler as 13, 9, 27 and 8. For example, a
        // handler that changes 97 ('a') to 65 has 'A' sent below, and one that sets 0 drops the
        // key.
        if (m_keyHandler)
            m_keyHandler(code);
        if (code == 27 && m_cancelable) {
            cancel();
            return true;
        }
        // A 0 was dropped by the handler; a Tab left at 9 is taken here, so the focus never moves.
        if (code == 0 || code == 9)
            return true;
        if (code == typed)
            return false; // the editor handles its own key
        // The handler turned the key into another character: type that one instead.
        m_retyping = true;
        // Only the four control codes have a Qt key; any other character goes with key 0 and its
        // text, and Ctrl is removed so that the editor types it rather than treating it as a
        // shortcut.
        const int key = code == 13 ? Qt::Key_Return : code == 27 ? Qt::Key_Escape : code == 8 ? Qt::Key_Backspace : 0;
        QKeyEvent replacement(QEvent::KeyPress, key, k->modifiers() & ~Qt::ControlModifier, QString(QChar(code)));
        QCoreApplication::sendEvent(m_editor, &replacement);
        m_retyping = false;
        return true;
    }
    default:
        return false;
    }
}
