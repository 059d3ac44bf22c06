#pragma once

#include <QApplication>
#include <QWidget>

// The shown top-level window with this object name ("F7", "F15", ...), or nullptr.
inline QWidget* gezeigtesFenster(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

#include <QAction>
#include <QToolBar>

// The keys of a window's toolbar Toolbar1 as the operator sees them, one line per key:
// "name: picture|no picture, caption, tooltip".
inline QStringList toolbarTasten(const QWidget& fenster)
{
    QStringList out;
    const auto* leiste = fenster.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    if (!leiste)
        return out;
    for (const QAction* a : leiste->actions())
        if (!a->isSeparator())
            out << a->objectName() + QStringLiteral(": ") + (a->icon().isNull() ? QStringLiteral("no picture") : QStringLiteral("picture")) +
                       QStringLiteral(", '") + a->text() + QStringLiteral("', ") + a->toolTip();
    return out;
}

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QMenu>

// A caption as a button, check box, group title or menu entry shows it: a single '&' marks a
// keyboard mnemonic and does not show, "&&" shows one '&'.
inline QString gezeigteBeschriftung(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && ++i >= text.size())
            break;
        out += text[i];
    }
    return out;
}

// The captions of every control of the program made so far (buttons, check and option boxes,
// toolbar keys, group titles, menus and their entries) that make a keyboard mnemonic of an '&',
// each with the control's object name: none when every '&' shows as it is.
inline QStringList beschriftungenMitKuerzel()
{
    QStringList out;
    auto pruefen = [&out](const QObject* o, const QString& text) {
        if (!QKeySequence::mnemonic(text).isEmpty())
            out << o->objectName() + QStringLiteral(": ") + text;
    };
    for (const QWidget* w : QApplication::allWidgets()) {
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            pruefen(b, b->text());
        else if (const auto* g = qobject_cast<const QGroupBox*>(w))
            pruefen(g, g->title());
        else if (const auto* m = qobject_cast<const QMenu*>(w))
            for (const QAction* a : m->actions())
                pruefen(a, a->text()); // a submenu's title is its action's text
    }
    return out;
}
