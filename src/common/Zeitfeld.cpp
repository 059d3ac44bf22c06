/*
 * Keeps a QLineEdit holding a valid "hh:mm" time at all times, working together with its
 * CellEditor. Each typed key goes through taste, through the editor's key handler, which drops it,
 * clamps its digit or turns it into an overwrite. Each text change goes through textGeaendert:
 * aenderung applies the hour cap and caret rule, then the text is either accepted into m_gueltig
 * with geaendert() emitted, or replaced by m_gueltig. m_intern marks the class's own setText
 * calls, so textGeaendert ignores them.
 */
#include "common/Zeitfeld.h"

#include "common/CellEditor.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTime>

#include <algorithm>

Zeitfeld::Zeitfeld(QLineEdit* box) : QObject(box), m_box(box), m_editor(new CellEditor(box))
{
    QFont f = box->font();
    f.setPointSize(12);
    box->setFont(f);
    box->setAlignment(Qt::AlignCenter);
    box->setMaxLength(5);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    box->setDragEnabled(false);
    box->installEventFilter(this); // after the cell editor's filter, so it sees the keys first
    // taste rewrites the key code in place: 0 for a dropped key, or the clamped digit.
    m_editor->setKeyHandler([this](int& code) { taste(code); });
    connect(m_editor, &CellEditor::doubleClicked, this, &Zeitfeld::doppelklick);
    connect(box, &QLineEdit::textChanged, this, &Zeitfeld::textGeaendert);
}

bool Zeitfeld::istZeit(const QString& text)
{
    return text.size() == 5 && QTime::fromString(text, QStringLiteral("hh:mm")).isValid();
}

void Zeitfeld::setzen(const QString& text, int caret)
{
    // Because setText fires textChanged, m_intern stops textGeaendert from treating it as the
    // operator's change. m_gueltig is taken after aenderung, so setzen("25:10") stores "23:10".
    m_intern = true;
    m_box->setText(text);
    m_box->setCursorPosition(caret);
    aenderung();
    m_gueltig = m_box->text();
    m_intern = false;
}

void Zeitfeld::textGeaendert()
{
    if (m_intern)
        return;
    aenderung();
    if (!istZeit(m_box->text())) {
        // Not a time: the box gets its time back, the caret where the change left it.
        const int caret = std::min(m_box->cursorPosition(), 4);
        m_intern = true;
        m_box->setText(m_gueltig);
        m_box->setCursorPosition(caret == 2 ? 3 : caret);
        m_intern = false;
        return;
    }
    m_gueltig = m_box->text();
    emit geaendert();
}

void Zeitfeld::taste(int& code)
{
    const int pos = m_box->cursorPosition();
    // Position 2 is tested first, so Enter, Tab and Esc are dropped there as well.
    if (pos == 2) {
        code = 0;
    } else if (code == 13 || code == 9) {
        code = 0;
        emit weiter();
    } else if (code == 27) {
        code = 0;
        emit abbrechen();
    } else if (code >= '0' && code <= '9') {
        // Only the tens digits are clamped, so "29" can still be typed and aenderung then caps it
        // to 23.
        if (pos == 0 && code > '2')
            code = '2';
        else if (pos == 3 && code > '5')
            code = '5';
        m_box->setSelection(pos, 1); // typed over
    } else {
        code = 0;
    }
}

void Zeitfeld::aenderung()
{
    // aenderung is called with m_intern already true from setzen and false from textGeaendert, so
    // the previous value is restored on leaving.
    const bool vorher = m_intern;
    m_intern = true; // the rule's own change is no second change
    const QString text = m_box->text();
    bool ok = false;
    // With a two-digit hour above 23, "27:45" becomes "23:45". When the first two characters are
    // not a number, ok is false and the text stays as it is.
    const int stunden = text.left(2).toInt(&ok);
    if (ok && stunden > 23) {
        m_box->setText(QStringLiteral("23:") + text.right(2));
        m_box->setCursorPosition(3);
    } else if (m_box->cursorPosition() == 2) {
        m_box->setCursorPosition(3);
    }
    m_intern = vorher;
}

bool Zeitfeld::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Delete || k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut) ||
            k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
