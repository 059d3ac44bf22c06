#include "common/GridHighlight.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Wait.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QColor Grey(220, 220, 220);

// The user grid's shape: 252 x 210, two fixed rows, one fixed column.
void shapeAsUserGrid(GridModel& m)
{
    m.setSize(252, 210);
    m.setFixedRows(2);
    m.setFixedCols(1);
}

int countShaded(const GridModel& m)
{
    int n = 0;
    for (int r = 0; r < m.rows(); ++r)
        for (int c = 0; c < m.cols(); ++c)
            n += m.cellBackColor(r, c) == Grey ? 1 : 0;
    return n;
}

void pointTo(GridHighlight& h, int row, int col)
{
    h.pointerMoved(row, col);
    h.samplerTick();
    h.painterTick();
}

} // namespace

TEST(GridHighlight, CrossFollowsThePointerAndClearsWhatItLeaves)
{
    GridModel m(252, 210);
    m.setFixedRows(2);
    GridHighlight h(m, GridHighlight::Form::Cross);

    pointTo(h, 5, 10);
    EXPECT_EQ(m.cellBackColor(5, 1), Grey);
    EXPECT_EQ(m.cellBackColor(5, 209), Grey);
    EXPECT_EQ(m.cellBackColor(2, 10), Grey);
    EXPECT_EQ(m.cellBackColor(251, 10), Grey);
    EXPECT_FALSE(m.cellBackColor(5, 0).isValid()); // fixed column untouched
    EXPECT_FALSE(m.cellBackColor(1, 10).isValid()); // header rows untouched
    EXPECT_EQ(countShaded(m), 209 + 250 - 1);
    EXPECT_EQ(m.currentRow(), 5);
    EXPECT_EQ(m.currentCol(), 10);

    // A cell coloured by someone else in the old row loses its colour once the cross leaves.
    m.setCellBackColor(5, 50, QColor(255, 255, 0));
    m.setCellBackColor(100, 100, QColor(255, 255, 0));
    m.setCurrent(9, 9);
    m.setSelectionEnd(12, 12);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    pointTo(h, 7, 12);
    EXPECT_EQ(changed.count(), 1); // one change signal per move
    EXPECT_FALSE(m.cellBackColor(5, 50).isValid());
    EXPECT_FALSE(m.cellBackColor(5, 1).isValid());
    EXPECT_FALSE(m.cellBackColor(200, 10).isValid());
    EXPECT_EQ(m.cellBackColor(100, 100), QColor(255, 255, 0));
    EXPECT_EQ(m.cellBackColor(7, 3), Grey);
    EXPECT_EQ(m.cellBackColor(30, 12), Grey);
    EXPECT_EQ(countShaded(m), 209 + 250 - 1);
    // The current cell follows the pointer and the selection collapses onto it.
    EXPECT_EQ(m.currentRow(), 7);
    EXPECT_EQ(m.selEndRow(), 7);
    EXPECT_EQ(m.selEndCol(), 12);
}

TEST(GridHighlight, NoCrossOverFixedPartsAndNoRepaintWithoutAMove)
{
    GridModel m;
    shapeAsUserGrid(m);
    GridHighlight h(m, GridHighlight::Form::Cross);
    struct Case {
        int row, col;
        bool paints;
    };
    for (const Case& c : {Case{0, 10, false}, Case{1, 10, false}, Case{20, 0, false}, Case{2, 1, true}}) {
        GridModel fresh;
        shapeAsUserGrid(fresh);
        GridHighlight hh(fresh, GridHighlight::Form::Cross);
        pointTo(hh, c.row, c.col);
        EXPECT_EQ(countShaded(fresh) > 0, c.paints) << c.row << "," << c.col;
    }

    // With the name column frozen the name column paints nothing either.
    m.setFixedCols(2);
    pointTo(h, 20, 1);
    EXPECT_EQ(countShaded(m), 0);

    pointTo(h, 20, 30);
    ASSERT_EQ(h.paintedRow(), 20);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    h.samplerTick();
    h.painterTick();
    EXPECT_EQ(changed.count(), 0);

    // remove() clears the cross but keeps the painted cell, so resting there paints nothing.
    h.remove();
    EXPECT_EQ(countShaded(m), 0);
    pointTo(h, 20, 30);
    EXPECT_EQ(countShaded(m), 0);
    pointTo(h, 21, 30);
    EXPECT_GT(countShaded(m), 0);
}

TEST(GridHighlight, RowFormShadesTheRowAndClearsRowAndColumnItLeaves)
{
    GridModel m(201, 16);
    m.setFixedRows(1);
    m.setFixedCols(1);
    GridHighlight h(m, GridHighlight::Form::Row);
    pointTo(h, 5, 9);
    EXPECT_EQ(countShaded(m), 15);
    EXPECT_EQ(m.cellBackColor(5, 15), Grey);
    EXPECT_FALSE(m.cellBackColor(6, 9).isValid());

    m.setCellBackColor(100, 9, Qt::white); // in the old column: cleared like the old row
    m.setCellBackColor(100, 8, Qt::white);
    pointTo(h, 6, 9);
    EXPECT_FALSE(m.cellBackColor(5, 3).isValid());
    EXPECT_FALSE(m.cellBackColor(100, 9).isValid());
    EXPECT_EQ(m.cellBackColor(100, 8), QColor(Qt::white));
    EXPECT_EQ(m.cellBackColor(6, 3), Grey);
}

TEST(GridHighlight, TimersDriveItFromTheGridsPointerMoves)
{
    QWidget window;
    window.resize(500, 400);
    auto* grid = new GridView(&window);
    grid->setGeometry(0, 0, 500, 400);
    grid->gridModel().setSize(30, 20);
    grid->gridModel().setFixedRows(2);
    GridHighlight h(grid->gridModel(), GridHighlight::Form::Cross);
    QObject::connect(grid, &GridView::pointerMoved, &h, &GridHighlight::pointerMoved);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    Wait::setTimeScale(0.1);
    h.start(800);
    EXPECT_TRUE(h.isRunning());
    EXPECT_FALSE(h.ticking()); // nothing moves yet
    const QPoint at = grid->viewport()->mapFrom(grid, grid->cellRect(6, 4).center());
    QMouseEvent move(QEvent::MouseMove, at, grid->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    Wait::ticks(10, 20000, [&] { return h.paintedRow() == 6; });
    EXPECT_EQ(grid->gridModel().currentRow(), 6);
    EXPECT_EQ(grid->gridModel().currentCol(), 4);
    EXPECT_EQ(grid->gridModel().cellBackColor(6, 10), Grey);
    h.stop();
    EXPECT_FALSE(h.isRunning());
    Wait::setTimeScale(1.0);

    // What the screen shows: the cross moved, only the strips it touched were repainted.
    auto shown = [&](int row, int col) {
        QApplication::processEvents();
        const QPoint p = grid->mapTo(&window, grid->cellRect(row, col).center() + QPoint(0, 6));
        return window.screen()->grabWindow(window.winId()).toImage().pixelColor(p);
    };
    EXPECT_EQ(shown(6, 2), Grey);
    EXPECT_EQ(shown(12, 4), Grey);
    h.pointerMoved(9, 7);
    h.samplerTick();
    h.painterTick();
    EXPECT_EQ(shown(6, 2), QColor(Qt::white));
    EXPECT_EQ(shown(12, 4), QColor(Qt::white));
    EXPECT_EQ(shown(9, 2), Grey);
    EXPECT_EQ(shown(12, 7), Grey);
}

// The timers tick while the pointer moves to other cells and stop once it rests and the cross
// is painted; a window with the pointer still keeps no timer running.
TEST(GridHighlight, TimersTickOnlyWhileThePointerMoves)
{
    GridModel m;
    shapeAsUserGrid(m);
    GridHighlight h(m, GridHighlight::Form::Cross);
    Wait::setTimeScale(0.1);
    auto ruhtNach = [&](int row, int col) {
        h.pointerMoved(row, col);
        EXPECT_TRUE(h.ticking()) << row << "," << col;
        Wait::ticks(5, 20000, [&] { return !h.ticking(); });
        return !h.ticking();
    };

    h.start();
    EXPECT_TRUE(h.isRunning());
    EXPECT_FALSE(h.ticking());
    EXPECT_TRUE(ruhtNach(5, 10));
    EXPECT_EQ(h.paintedRow(), 5);
    EXPECT_EQ(countShaded(m), 209 + 250 - 1);
    // Resting: no timer, and a move within the same cell starts none.
    h.pointerMoved(5, 10);
    EXPECT_FALSE(h.ticking());
    // Over a header row nothing is painted, and the timers stop all the same.
    EXPECT_TRUE(ruhtNach(1, 10));
    EXPECT_EQ(h.paintedRow(), 5);
    EXPECT_TRUE(ruhtNach(8, 12));
    EXPECT_EQ(h.paintedRow(), 8);
    EXPECT_EQ(m.currentCol(), 12);

    // Off, a move starts nothing; switched on again, the move made meanwhile is taken up.
    h.stop();
    h.pointerMoved(9, 9);
    EXPECT_FALSE(h.ticking());
    h.start();
    EXPECT_TRUE(h.ticking());
    Wait::ticks(5, 20000, [&] { return !h.ticking(); });
    EXPECT_FALSE(h.ticking());
    EXPECT_EQ(h.paintedRow(), 9);
    Wait::setTimeScale(1.0);
}
