/*
 * Drives the highlight through four cell pairs: the pointer cell, the sampled cell, the target
 * cell and the painted cell. Each timer is single-shot and re-armed in its own timeout handler.
 * After re-arming, sleepWhenIdle() can stop both timers once nothing is left to do, and
 * pointerMoved() wakes them again. paint() switches redraw off for one batch of colour changes and
 * restores the earlier setting afterwards.
 */
#include "common/GridHighlight.h"

#include "common/GridModel.h"
#include "common/Wait.h"

#include <algorithm>

GridHighlight::GridHighlight(GridModel& model, Form form, QObject* parent)
    : QObject(parent), m_model(model), m_form(form)
{
    // Single-shot plus a restart in the handler means stop() in sleepWhenIdle() really ends the
    // ticking; a repeating timer would fire again anyway.
    m_sampler.setSingleShot(true);
    m_painter.setSingleShot(true);
    connect(&m_sampler, &QTimer::timeout, this, [this] {
        samplerTick();
        m_sampler.start(Wait::ms(SampleMs));
        sleepWhenIdle();
    });
    connect(&m_painter, &QTimer::timeout, this, [this] {
        painterTick();
        m_painter.start(Wait::ms(PaintMs));
        sleepWhenIdle();
    });
}

void GridHighlight::start(int firstSampleMs)
{
    m_on = true;
    // Example: after start(800), a move 300 ms later makes wake() wait 500 ms; once the deadline
    // has passed, remainingTime() is 0 and the 20 ms interval is used.
    m_firstSample.setRemainingTime(Wait::ms(firstSampleMs));
    m_sampler.stop();
    m_painter.stop();
    // A pointer already moved to another cell is taken up as if the timers had run from here.
    if (m_pointerRow != m_sampledRow || m_pointerCol != m_sampledCol || painterHasWork())
        wake();
}

void GridHighlight::stop()
{
    m_on = false;
    m_sampler.stop();
    m_painter.stop();
}

void GridHighlight::pointerMoved(int row, int col)
{
    const bool other = row != m_pointerRow || col != m_pointerCol;
    m_pointerRow = row;
    m_pointerCol = col;
    // While the timers already tick, they are left alone; restarting them at every move would keep
    // putting off their next tick.
    if (other && m_on && !ticking())
        wake();
}

void GridHighlight::wake()
{
    m_sampler.start(std::max<int>(Wait::ms(SampleMs), int(m_firstSample.remainingTime())));
    m_painter.start(Wait::ms(PaintMs));
}

void GridHighlight::sleepWhenIdle()
{
    // Resting: the pointer is on the cell sampled last, so the next samples change nothing, and
    // the painter has painted what it would.
    if (m_pointerRow == m_sampledRow && m_pointerCol == m_sampledCol && !painterHasWork()) {
        m_sampler.stop();
        m_painter.stop();
    }
}

bool GridHighlight::painterHasWork() const
{
    // Cell 0 and fixed rows or columns never become a target, and a target that is already painted
    // needs no work.
    return m_targetRow > 0 && m_targetCol > 0 && m_targetRow >= m_model.fixedRows() &&
           m_targetCol >= m_model.fixedCols() && (m_targetRow != m_paintedRow || m_targetCol != m_paintedCol);
}

void GridHighlight::samplerTick()
{
    if (m_pointerRow != m_sampledRow || m_pointerCol != m_sampledCol) {
        m_targetRow = m_pointerRow;
        m_targetCol = m_pointerCol;
    }
    m_sampledRow = m_pointerRow;
    m_sampledCol = m_pointerCol;
}

void GridHighlight::painterTick()
{
    if (!painterHasWork())
        return;
    paint(m_targetRow, m_targetCol);
    m_paintedRow = m_targetRow;
    m_paintedCol = m_targetCol;
}

bool GridHighlight::hasPainted() const
{
    // Starting at 0, the painted row counts as painted only once it is non-zero and scrollable.
    return m_paintedRow > 0 && m_paintedRow >= m_model.fixedRows();
}

void GridHighlight::clearPainted()
{
    const int lastRow = m_model.rows() - 1;
    const int lastCol = m_model.cols() - 1;
    // The old row and the old column are both cleared, even in Form::Row, whatever coloured those
    // cells.
    m_model.setBackColorRange(m_paintedRow, m_model.fixedCols(), m_paintedRow, lastCol, QColor());
    m_model.setBackColorRange(m_model.fixedRows(), m_paintedCol, lastRow, m_paintedCol, QColor());
}

void GridHighlight::paint(int row, int col)
{
    // The guard stops a nested call, for example one reached through setCurrent(), from painting
    // in the middle of this one.
    if (m_painting || !m_model.contains(row, col))
        return;
    m_painting = true;
    // The earlier redraw state is put back afterwards rather than switched on, so a caller that
    // had redraw off keeps it off.
    const bool redraw = m_model.redraw();
    m_model.setRedraw(false);
    if (hasPainted())
        clearPainted();
    m_model.setBackColorRange(row, m_model.fixedCols(), row, m_model.cols() - 1, m_color);
    if (m_form == Form::Cross)
        m_model.setBackColorRange(m_model.fixedRows(), col, m_model.rows() - 1, col, m_color);
    m_model.setCurrent(row, col);
    m_model.setRedraw(redraw);
    m_painting = false;
}

void GridHighlight::remove()
{
    if (!hasPainted())
        return;
    const bool redraw = m_model.redraw();
    m_model.setRedraw(false);
    clearPainted();
    m_model.setRedraw(redraw);
}
