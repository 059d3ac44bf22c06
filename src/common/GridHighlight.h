#pragma once

#include <QColor>
#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

class GridModel;

// The pointer highlight of a grid: the row under the mouse pointer (Form::Row), or a cross
// through the pointer's row and column (Form::Cross), shaded in the grid's cells, with the cell
// under the pointer made the grid's current cell. Widget-free: it works on the GridModel and is
// told the pointer's cell through pointerMoved (connect GridView::pointerMoved to it).
//
// Two timers drive it, as the windows' rules are written:
//   sampler (every 20 ms; the first tick no earlier than `firstSampleMs` after start()):
//       when the pointer cell differs from the cell sampled last, the target := the pointer
//       cell; then the sampled cell := the pointer cell.
//   painter (every 10 ms): when the target lies in a scrollable row and column other than row 0
//       and column 0 and differs from the painted cell, paint(target).
// The timers tick only while there is something to do: the pointer's move to another cell
// (pointerMoved while the highlight is on) starts them, and they stop once the pointer rests on
// the cell sampled last and the painter has nothing left to paint. A window with the highlight
// on and the pointer still keeps no timer running; what the ticks do is the same as if they ran
// all the time.
// Tests call samplerTick() and painterTick() directly instead of waiting for the timers.
//
// Typical use (a cross over the user grid, started when the window is filled):
//     m_kreuz = new GridHighlight(grid->gridModel(), GridHighlight::Form::Cross, this);
//     connect(grid, &GridView::pointerMoved, m_kreuz, &GridHighlight::pointerMoved);
//     m_kreuz->start();      // a row highlight of a lock list: start(800)
//     ...
//     m_kreuz->stop();       // when the window closes
//
// paint(row, col), with the grid's redraw off for one change signal:
//   1. when a highlight is painted: the painted row (from the first scrollable column) and the
//      painted column (from the first scrollable row) lose their own background, whatever
//      coloured them (in both forms);
//   2. the given row (and, for a cross, the given column) gets the highlight colour;
//   3. the given cell becomes the current cell (which collapses the selection onto it).
//   A paint started while another one runs returns at once.
// remove(): step 1 alone; the painted cell is kept, so the same target is not painted again
// until the pointer moves to another cell.
class GridHighlight : public QObject {
    Q_OBJECT
public:
    enum class Form { Row, Cross };
    static constexpr int SampleMs = 20;
    static constexpr int PaintMs = 10;

    GridHighlight(GridModel& model, Form form, QObject* parent = nullptr);

    void setColor(const QColor& c) { m_color = c; }
    QColor color() const { return m_color; }

    // Switches the highlight on; the sampler's first tick comes no earlier than firstSampleMs.
    void start(int firstSampleMs = SampleMs);
    void stop();
    // On: from start() to stop(), whether or not its timers tick at the moment.
    bool isRunning() const { return m_on; }
    // A timer is running: only while the pointer moves to other cells.
    bool ticking() const { return m_painter.isActive() || m_sampler.isActive(); }

    void pointerMoved(int row, int col);
    void samplerTick();
    void painterTick();
    void paint(int row, int col);
    void remove();

    int paintedRow() const { return m_paintedRow; }
    int paintedCol() const { return m_paintedCol; }
    int targetRow() const { return m_targetRow; }
    int targetCol() const { return m_targetCol; }

private:
    bool hasPainted() const;
    void clearPainted();
    bool painterHasWork() const;
    void wake();
    void sleepWhenIdle();

    GridModel& m_model;
    Form m_form;
    QColor m_color{220, 220, 220};
    QTimer m_sampler;
    QTimer m_painter;
    QDeadlineTimer m_firstSample; // the sampler's first tick after start() not before this
    bool m_on = false;
    bool m_painting = false;

    int m_pointerRow = 0, m_pointerCol = 0;
    int m_sampledRow = 0, m_sampledCol = 0;
    int m_targetRow = 0, m_targetCol = 0;
    int m_paintedRow = 0, m_paintedCol = 0;
};
