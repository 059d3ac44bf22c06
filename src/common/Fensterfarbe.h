#pragma once

#include <QColor>
#include <QWidget>

// The grey of the small dialog windows (the wait box, the user search): the widget's background
// and button colour, filled.
inline void grauFaerben(QWidget* w, const QColor& grau = QColor(127, 127, 127))
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, grau);
    p.setColor(QPalette::Button, grau);
    w->setPalette(p);
}
