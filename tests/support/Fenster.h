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
