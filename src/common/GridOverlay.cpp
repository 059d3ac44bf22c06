/*
 * Shows the grid's model in a frameless, unfocusable table view without scroll bars, headers,
 * selection or editing. followOffsets stores the header offsets GridView hands it and applies
 * them, and updateGeometries reapplies them whenever the base view resets its headers.
 */
#include "common/GridOverlay.h"

#include <QHeaderView>

GridOverlay::GridOverlay(QWidget* parent) : QTableView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAutoScroll(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Moves without a button also reach GridView's event filter.
    viewport()->setMouseTracking(true);
}

void GridOverlay::followOffsets(int horizontal, int vertical)
{
    m_horizontal = horizontal;
    m_vertical = vertical;
    // Unchanged offsets skip the repaint.
    if (horizontalHeader()->offset() == horizontal && verticalHeader()->offset() == vertical)
        return;
    horizontalHeader()->setOffset(horizontal);
    verticalHeader()->setOffset(vertical);
    viewport()->update();
}

void GridOverlay::updateGeometries()
{
    QTableView::updateGeometries();
    horizontalHeader()->setOffset(m_horizontal);
    verticalHeader()->setOffset(m_vertical);
}
