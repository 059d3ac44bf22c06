#pragma once

// Mouse input on a grid cell as the operator gives it: the events go to whichever part of the
// grid shows the cell (the grid's viewport or a fixed overlay).

#include "common/GridView.h"

#include <QApplication>
#include <QMouseEvent>

inline void mausAufZelle(GridView& grid, int row, int col, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint p = grid.cellRect(row, col).center();
    QWidget* ziel = grid.childAt(p);
    if (!ziel)
        ziel = &grid;
    const QPoint lokal = ziel->mapFrom(&grid, p);
    const Qt::MouseButtons gehalten = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent e(type, lokal, ziel->mapToGlobal(lokal), type == QEvent::MouseMove ? Qt::NoButton : button, gehalten,
                  Qt::NoModifier);
    QApplication::sendEvent(ziel, &e);
}

inline void zelleKlicken(GridView& grid, int row, int col, Qt::MouseButton button = Qt::LeftButton)
{
    mausAufZelle(grid, row, col, QEvent::MouseButtonPress, button);
    mausAufZelle(grid, row, col, QEvent::MouseButtonRelease, button);
}

inline void zelleDoppelklicken(GridView& grid, int row, int col)
{
    zelleKlicken(grid, row, col);
    mausAufZelle(grid, row, col, QEvent::MouseButtonDblClick);
    mausAufZelle(grid, row, col, QEvent::MouseButtonRelease);
}
