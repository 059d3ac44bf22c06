#pragma once

#include <QColor>
#include <QWidget>

// The grey of the program's windows.
inline const QColor Fenstergrau(127, 127, 127);

// The grey of the small dialog windows (the wait box, the user search): the widget's background
// and button colour, filled.
inline void grauFaerben(QWidget* w, const QColor& grau = Fenstergrau)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, grau);
    p.setColor(QPalette::Button, grau);
    w->setPalette(p);
}

// White bold text, at `punkte` points (0: the widget's own size): the captions on the grey windows.
inline void weissFett(QWidget* w, int punkte = 0)
{
    QFont f = w->font();
    if (punkte > 0)
        f.setPointSize(punkte);
    f.setBold(true);
    w->setFont(f);
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(p);
}

// White text on the windows' grey (background not filled: a window sets that itself); buttons and
// boxes keep their own colours.
inline void weissAufGrau(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Fenstergrau);
    p.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(p);
}
