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
