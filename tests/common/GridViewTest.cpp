#include "common/GridDelegate.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Twips.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QSignalSpy>
#include <QScreen>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A window with a 40 x 30 grid: two fixed rows, one fixed column, and a line edit beside it
// that could take the focus.
class GridViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(700, 500);
        grid = new GridView(window.get());
        grid->setObjectName("FGK");
        other = new QLineEdit(window.get());
        other->setGeometry(620, 10, 60, 20);
        GridModel& m = grid->gridModel();
        m.setSize(40, 30);
        m.setFixedRows(2);
        m.setFixedCols(1);
        for (int c = 0; c < 30; ++c)
            m.setColWidth(c, 900); // 60 px
        m.setDefaultRowHeight(300); // 20 px
        m.setRowHeight(0, 600);
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < 30; ++c)
                m.setText(r, c, QString("%1/%2").arg(r).arg(c));
        grid->setGeometry(10, 10, 600, 400);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    GridModel& model() { return grid->gridModel(); }

    // Sends a mouse event to whatever part of the grid shows the point (grid coordinates).
    void mouse(QEvent::Type type, QPoint gridPos, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QWidget* target = grabber ? grabber : grid->childAt(gridPos);
        ASSERT_NE(target, nullptr);
        if (type == QEvent::MouseButtonPress)
            grabber = target; // the pressed part keeps the mouse until release
        const QPoint local = target->mapFrom(grid, gridPos);
        QMouseEvent e(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
        if (type == QEvent::MouseButtonRelease)
            grabber = nullptr;
    }
    QPoint centre(int row, int col) { return grid->cellRect(row, col).center(); }
    void press(int row, int col, Qt::MouseButton b = Qt::LeftButton) { mouse(QEvent::MouseButtonPress, centre(row, col), b, b); }
    void release(int row, int col, Qt::MouseButton b = Qt::LeftButton) { mouse(QEvent::MouseButtonRelease, centre(row, col), b, Qt::NoButton); }
    void click(int row, int col, Qt::MouseButton b = Qt::LeftButton) { press(row, col, b); release(row, col, b); }
    void moveTo(QPoint p, Qt::MouseButtons held = Qt::NoButton) { mouse(QEvent::MouseMove, p, Qt::NoButton, held); }

    // What the window really shows after pending repaints (the offscreen screen hands out its
    // backing store), so a cell that was not repainted shows its old look.
    QColor pixel(QPoint gridPos)
    {
        QApplication::processEvents();
        const QPoint at = grid->mapTo(window.get(), gridPos);
        return window->screen()->grabWindow(window->winId()).toImage().pixelColor(at);
    }

    std::unique_ptr<QWidget> window;
    GridView* grid = nullptr;
    QLineEdit* other = nullptr;
    QWidget* grabber = nullptr;
};

} // namespace

TEST_F(GridViewTest, ClicksDragsAndRightPressesMoveTheCursorAsTheRulesExpect)
{
    QSignalSpy pressed(grid, &GridView::cellPressed);
    QSignalSpy clicked(grid, &GridView::cellClicked);
    QSignalSpy dbl(grid, &GridView::cellDoubleClicked);
    QStringList order;
    QObject::connect(grid, &GridView::cellPressed, [&](int r, int c) {
        order << QString("press %1,%2 current %3,%4").arg(r).arg(c).arg(model().currentRow()).arg(model().currentCol());
    });
    QObject::connect(grid, &GridView::cellClicked, [&](int r, int c) { order << QString("click %1,%2").arg(r).arg(c); });

    click(5, 3);
    EXPECT_EQ(order, (QStringList{"press 5,3 current 5,3", "click 5,3"}));
    EXPECT_EQ(model().selEndRow(), 5);
    EXPECT_TRUE(grid->hasFocus());

    // Drag from (6,2) to (9,4): current where it started, selection end where it ended.
    press(6, 2);
    moveTo(centre(8, 3), Qt::LeftButton);
    moveTo(centre(9, 4), Qt::LeftButton);
    release(9, 4);
    EXPECT_EQ(model().currentRow(), 6);
    EXPECT_EQ(model().currentCol(), 2);
    EXPECT_EQ(model().selEndRow(), 9);
    EXPECT_EQ(model().selEndCol(), 4);
    EXPECT_EQ(clicked.count(), 2);

    // A press whose release went to a popup menu: later moves without the button drag nothing.
    press(4, 4);
    grabber = nullptr;
    moveTo(centre(7, 7));
    EXPECT_EQ(model().selEndRow(), 4);
    EXPECT_EQ(model().selEndCol(), 4);

    // A right press leaves cursor and selection alone, and is no click.
    press(6, 2);
    moveTo(centre(9, 4), Qt::LeftButton);
    release(9, 4);
    clicked.clear();
    pressed.clear();
    click(12, 7, Qt::RightButton);
    EXPECT_EQ(model().currentRow(), 6);
    EXPECT_EQ(model().selEndRow(), 9);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.last()[0].toInt(), 12);
    EXPECT_EQ(pressed.last()[2].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(grid->mouseRow(), 12);
    EXPECT_EQ(grid->mouseCol(), 7);

    // A double-click: press, release, double-click, release gives one click and one double-click.
    clicked.clear();
    pressed.clear();
    press(3, 5);
    release(3, 5);
    mouse(QEvent::MouseButtonDblClick, centre(3, 5), Qt::LeftButton, Qt::LeftButton);
    grabber = nullptr;
    release(3, 5);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(clicked.count(), 1);
    ASSERT_EQ(dbl.count(), 1);
    EXPECT_EQ(dbl[0][0].toInt(), 3);
    EXPECT_EQ(model().currentRow(), 3);
}

TEST_F(GridViewTest, PressOnAFixedCellSelectsWhatItHeads)
{
    click(7, 0); // fixed column: the row
    EXPECT_EQ(model().currentRow(), 7);
    EXPECT_EQ(model().currentCol(), 1);
    EXPECT_EQ(model().selEndCol(), 29);
    EXPECT_EQ(model().selEndRow(), 7);

    click(0, 4); // fixed row: the column
    EXPECT_EQ(model().currentRow(), 2);
    EXPECT_EQ(model().currentCol(), 4);
    EXPECT_EQ(model().selEndRow(), 39);
    EXPECT_EQ(grid->mouseRow(), 0);

    // With the name column frozen, a press on it makes column 2 current.
    model().setFixedCols(2);
    click(9, 1);
    EXPECT_EQ(model().currentRow(), 9);
    EXPECT_EQ(model().currentCol(), 2);
    EXPECT_EQ(grid->mouseCol(), 1);
}

TEST_F(GridViewTest, FixedRowsAndColumnsStayWhileTheRestScrolls)
{
    model().setCellBackColor(0, 12, QColor(255, 0, 0));  // fixed row, scrollable column
    model().setCellBackColor(20, 0, QColor(0, 0, 255));  // fixed column, scrollable row
    model().setCellBackColor(20, 12, QColor(0, 160, 0)); // scrollable both ways
    QSignalSpy scrolled(grid, &GridView::scrolled);

    const QRect corner = grid->cellRect(1, 0);
    EXPECT_EQ(grid->topRow(), 2);
    EXPECT_EQ(grid->leftCol(), 1);
    grid->setTopRow(15);
    grid->setLeftCol(10);
    EXPECT_EQ(grid->topRow(), 15);
    EXPECT_EQ(grid->leftCol(), 10);
    EXPECT_GE(scrolled.count(), 1);

    // The fixed parts kept their places; the scrolled cells moved under them.
    EXPECT_EQ(grid->cellRect(1, 0), corner);
    const QRect head = grid->cellRect(0, 12);
    const QRect side = grid->cellRect(20, 0);
    const QRect body = grid->cellRect(20, 12);
    EXPECT_EQ(head.top(), grid->cellRect(0, 0).top());
    EXPECT_EQ(head.left(), body.left());
    EXPECT_EQ(side.top(), body.top());
    EXPECT_EQ(side.left(), corner.left());
    EXPECT_EQ(body.left(), grid->cellRect(5, 10).left() + 2 * 60);

    // And that is what is drawn.
    EXPECT_EQ(pixel(head.center()), QColor(255, 0, 0));
    EXPECT_EQ(pixel(side.center()), QColor(0, 0, 255));
    EXPECT_EQ(pixel(body.center()), QColor(0, 160, 0));

    // Showing a cell of a fixed row scrolls only sideways.
    grid->showCell(0, 25);
    EXPECT_EQ(grid->topRow(), 15);
    EXPECT_GT(grid->leftCol(), 10);
    grid->setLeftCol(10);

    // Pressing where a fixed cell is shown hits that cell.
    click(20, 0);
    EXPECT_EQ(grid->mouseRow(), 20);
    EXPECT_EQ(model().currentRow(), 20);

    // Freezing the next column keeps the first column in view and puts column 1 beside column 0.
    grid->setLeftCol(1);
    model().setFixedCols(2);
    EXPECT_EQ(grid->leftCol(), 2);
    grid->setLeftCol(10);
    EXPECT_EQ(grid->cellRect(20, 1).left(), corner.right() + 1);
    EXPECT_EQ(grid->cellRect(20, 10).left(), grid->cellRect(20, 1).right() + 1);

    // Released while the view is scrolled further, the view keeps its first column; released at
    // the view's start, column 1 shows where it stood, column 2 beside it, and a press there hits
    // what is drawn.
    model().setFixedCols(1);
    EXPECT_EQ(grid->leftCol(), 10);
    model().setFixedCols(2);
    grid->setLeftCol(2);
    model().setCellBackColor(25, 2, QColor(0, 160, 0));
    model().setFixedCols(1);
    EXPECT_EQ(grid->leftCol(), 1);
    EXPECT_EQ(grid->cellRect(25, 1).left(), corner.right() + 1);
    EXPECT_EQ(grid->cellRect(25, 2).left(), grid->cellRect(25, 1).right() + 1);
    EXPECT_EQ(pixel(grid->cellRect(25, 2).center()), QColor(0, 160, 0));
    click(25, 2);
    EXPECT_EQ(model().currentCol(), 2);
    // Rows alike: a fixed row released at the start shows where it stood.
    grid->setTopRow(2);
    model().setFixedRows(1);
    EXPECT_EQ(grid->topRow(), 1);
    EXPECT_EQ(grid->cellRect(1, 5).top(), grid->cellRect(0, 5).bottom() + 1);
}

TEST_F(GridViewTest, GeometryComesInTwipsAndWidthZeroHidesAColumn)
{
    model().setColWidth(3, 1500);
    model().setRowHeight(4, 350);
    model().setColWidth(5, 0);
    EXPECT_EQ(grid->cellRect(4, 3).width(), 100);
    EXPECT_EQ(grid->cellRect(4, 3).height(), Twips::toPx(350));
    EXPECT_EQ(grid->cellRectTwips(4, 3).width(), 1500);
    EXPECT_EQ(grid->cellRect(4, 5).width(), 0);
    EXPECT_EQ(grid->cellRect(4, 6).left(), grid->cellRect(4, 4).right() + 1);

    // The arrow keys pass over the hidden column; Shift extends the selection end only.
    model().setCurrent(4, 4);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(model().currentCol(), 6);
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(model().currentCol(), 4);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(model().currentRow(), 4);
    EXPECT_EQ(model().selEndRow(), 5);
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Up); // stops at the first scrollable row
    EXPECT_EQ(model().currentRow(), 2);

    // Keys scroll the current cell into view.
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(model().currentRow(), 39);
    EXPECT_EQ(model().currentCol(), 29);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->viewport()->mapFrom(grid, grid->cellRect(39, 29).center())));
}

TEST_F(GridViewTest, KeysReachTheGridWithTheProgramsCodes)
{
    QList<int> chars;
    QList<int> downs;
    QObject::connect(grid, &GridView::keyChar, [&](int c) { chars << c; });
    QObject::connect(grid, &GridView::keyDown, [&](int k) { downs << k; });
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::keyClick(grid, Qt::Key_Tab);
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Escape);
    QTest::keyClick(grid, Qt::Key_Backspace);
    QTest::keyClick(grid, Qt::Key_A, Qt::NoModifier);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(chars, (QList<int>{13, 9, 9, 27, 8, 'a'}));
    downs.removeAll(int(Qt::Key_Shift)); // QTest presses the modifier as a key of its own
    EXPECT_EQ(downs, (QList<int>{Qt::Key_Return, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape, Qt::Key_Backspace,
                                 Qt::Key_A, Qt::Key_Delete}));
    EXPECT_TRUE(grid->hasFocus()); // Tab did not move on to the line edit
}

TEST_F(GridViewTest, PicturesSitCentredAtTheTopAndTextsBreakAtLineEnds)
{
    model().setRowHeight(3, 900); // 60 px
    QPixmap red(10, 10);
    red.fill(QColor(255, 0, 0));
    model().setPictureImage(7, red);
    model().setCellPicture(3, 2, 7);
    model().setText(3, 2, "");
    const QRect cell = grid->cellRect(3, 2);
    const QImage img = grid->grab().toImage();
    EXPECT_EQ(img.pixelColor(cell.center().x(), cell.top() + 4), QColor(255, 0, 0));
    EXPECT_NE(img.pixelColor(cell.center().x(), cell.top() + 20), QColor(255, 0, 0));
    EXPECT_NE(img.pixelColor(cell.left() + 3, cell.top() + 4), QColor(255, 0, 0));

    // Three lines of text reach further down than one.
    auto inkRows = [&](const QString& text) {
        model().setText(3, 4, text);
        model().setCellAlignment(3, 4, Qt::AlignLeft | Qt::AlignTop);
        const QRect c = grid->cellRect(3, 4);
        const QImage shot = grid->grab().toImage();
        int last = -1;
        for (int y = c.top() + 1; y < c.bottom(); ++y)
            for (int x = c.left() + 1; x < c.right(); ++x)
                if (shot.pixelColor(x, y).lightness() < 128)
                    last = y;
        return last - c.top();
    };
    const int one = inkRows("M");
    const int three = inkRows("M\r\nM\r\nM");
    EXPECT_GT(one, 0);
    EXPECT_GT(three, one + grid->fontMetrics().height());
}

TEST_F(GridViewTest, TheSelectedBlockIsDrawnHighlightedAndClearedWhenTheCursorMoves)
{
    model().setCellBackColor(7, 5, QColor(0, 160, 0));
    const QColor highlight = grid->palette().color(QPalette::Active, QPalette::Highlight);
    press(5, 3);
    moveTo(centre(8, 6), Qt::LeftButton);
    release(8, 6);
    QApplication::processEvents();
    EXPECT_EQ(pixel(centre(7, 5)), highlight);
    EXPECT_EQ(pixel(centre(8, 6)), highlight);
    EXPECT_NE(pixel(centre(5, 3)), highlight); // the current cell has a frame instead
    EXPECT_NE(pixel(centre(9, 6)), highlight);

    click(15, 4);
    QApplication::processEvents();
    EXPECT_EQ(pixel(centre(7, 5)), QColor(0, 160, 0));
    EXPECT_EQ(pixel(centre(8, 6)), QColor(Qt::white));
}

TEST(GridDelegate, ATextTheCellCannotHoldEndsInAnEllipsisAndItsTooltipShowsItWhole)
{
    GridModel m;
    m.setSize(3, 3);
    m.setWordWrap(true);
    QWidget schrift;
    GridDelegate d(m, schrift, nullptr);
    const QRect zelle(0, 0, 80, 22);
    const QFont& f = schrift.font();

    // Too long for the cell, wrapped or not: one line, shortened, never cut at the edge.
    m.setText(1, 1, QString::fromUtf8("#4-ID#3:2:3:4:5:6:7:8:9:10"));
    GridDelegate::Text t = d.text(1, 1, zelle, f);
    EXPECT_TRUE(t.cut);
    EXPECT_TRUE(t.shown.endsWith(QChar(0x2026)));
    EXPECT_FALSE(t.flags & Qt::TextWordWrap);
    EXPECT_LE(QFontMetrics(f).horizontalAdvance(t.shown), t.rect.width());
    // What fits stays, without the trailing blanks a padded field brings; lines of their own
    // (the lock names of the user grid) are left to the row's height.
    m.setText(1, 1, QStringLiteral("Tor") + QString(37, ' '));
    t = d.text(1, 1, zelle, f);
    EXPECT_FALSE(t.cut);
    EXPECT_EQ(t.shown, "Tor");
    m.setText(1, 2, QStringLiteral("T\r\n\xfc\r\nr\r\n\r\n\r\n1"));
    EXPECT_FALSE(d.text(1, 2, zelle, f).cut);

    // The tooltip of a shortened cell shows it whole.
    GridView view;
    view.gridModel().setSize(3, 3);
    view.gridModel().setColWidth(1, 900);
    view.gridModel().setText(1, 1, QString::fromUtf8("Spätschicht Lager Süd und Hof"));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The tooltip a pause over the cell shows ("" for none: a tooltip being hidden is waited for,
    // so that an earlier one is not taken for it).
    const auto tipp = [&view](int zeile, int spalte, bool keiner = false) {
        if (keiner) {
            QToolTip::hideText();
            EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000)) << "an earlier tooltip stays";
        }
        const QRect r = view.cellRect(zeile, spalte);
        QWidget* ziel = view.childAt(r.center());
        if (!ziel)
            return QStringLiteral("(no cell)");
        QHelpEvent hilfe(QEvent::ToolTip, ziel->mapFrom(&view, r.center()), view.mapToGlobal(r.center()));
        QApplication::sendEvent(ziel, &hilfe);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipp(1, 1), QString::fromUtf8("Spätschicht Lager Süd und Hof"));
    EXPECT_EQ(tipp(2, 1, true), "");
    // A column's own tooltip shows over its cells, the header's included; a shortened text still
    // shows itself.
    view.gridModel().setColToolTip(1, QStringLiteral("Schicht"));
    EXPECT_EQ(tipp(2, 1), "Schicht");
    EXPECT_EQ(tipp(1, 1), QString::fromUtf8("Spätschicht Lager Süd und Hof"));
    EXPECT_EQ(tipp(0, 1), "Schicht");
    EXPECT_EQ(tipp(2, 2, true), "");
}

// The scroll bars follow the first row and column in view, and their thumb is the part that
// stands out, where the view is: at the start with the first rows in view, further on as the view
// scrolls on.
TEST_F(GridViewTest, TheScrollThumbShowsWhereTheViewIs)
{
    struct Teil {
        QRect rect;
        int grau; // brightness as drawn
    };
    auto teile = [](QScrollBar* bar) {
        QApplication::processEvents();
        QStyleOptionSlider o;
        o.initFrom(bar);
        o.orientation = bar->orientation();
        o.minimum = bar->minimum();
        o.maximum = bar->maximum();
        o.sliderPosition = bar->sliderPosition();
        o.sliderValue = bar->value();
        o.pageStep = bar->pageStep();
        o.singleStep = bar->singleStep();
        o.subControls = QStyle::SC_All;
        if (bar->orientation() == Qt::Horizontal)
            o.state |= QStyle::State_Horizontal;
        const QImage bild = bar->grab().toImage();
        std::map<QStyle::SubControl, Teil> t;
        for (QStyle::SubControl sc : {QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarSlider, QStyle::SC_ScrollBarAddPage}) {
            const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &o, sc, bar);
            t[sc] = {r, r.isEmpty() ? -1 : qGray(bild.pixel(r.center()))};
        }
        return t;
    };
    for (QScrollBar* bar : {grid->verticalScrollBar(), grid->horizontalScrollBar()}) {
        const bool senkrecht = bar->orientation() == Qt::Vertical;
        SCOPED_TRACE(senkrecht ? "vertical" : "horizontal");
        auto anfang = teile(bar);
        EXPECT_EQ(bar->value(), 0);
        // At the start the thumb is at the top (left) end, darker than the groove after it.
        EXPECT_TRUE(anfang[QStyle::SC_ScrollBarSubPage].rect.isEmpty());
        EXPECT_LT(anfang[QStyle::SC_ScrollBarSlider].grau + 20, anfang[QStyle::SC_ScrollBarAddPage].grau);

        if (senkrecht)
            grid->setTopRow(15);
        else
            grid->setLeftCol(10);
        EXPECT_EQ(bar->value(), senkrecht ? 13 : 9); // the hidden fixed rows (column) are not counted
        auto weiter = teile(bar);
        const QRect vorher = anfang[QStyle::SC_ScrollBarSlider].rect;
        const QRect nachher = weiter[QStyle::SC_ScrollBarSlider].rect;
        EXPECT_GT(senkrecht ? nachher.top() : nachher.left(), senkrecht ? vorher.top() : vorher.left());
        EXPECT_LT(weiter[QStyle::SC_ScrollBarSlider].grau + 20, weiter[QStyle::SC_ScrollBarSubPage].grau);
        EXPECT_LT(weiter[QStyle::SC_ScrollBarSlider].grau + 20, weiter[QStyle::SC_ScrollBarAddPage].grau);

        // Back at the start, the thumb is back at the top (left).
        if (senkrecht)
            grid->setTopRow(2);
        else
            grid->setLeftCol(1);
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(teile(bar)[QStyle::SC_ScrollBarSlider].rect, vorher);
    }
}

// A grid whose columns fit its width but for the few pixels the vertical scroll bar covers has
// no horizontal scroll bar and does not scroll sideways; one whose columns do not fit scrolls.
TEST_F(GridViewTest, NothingScrollsThatHasNothingToShow)
{
    // The holiday calendars' shape: a number column and two date columns, 21 rows.
    GridModel& m = model();
    m.setSize(21, 4);
    m.setFixedRows(1);
    m.setFixedCols(1);
    const int breite = grid->frameWidth() * 2 + 3 * 100; // three columns of 100 px and the frame
    for (int c = 0; c < 3; ++c)
        m.setColWidth(c, Twips::fromPx(100));
    m.setColWidth(3, 0);
    grid->resize(breite, 300);
    QApplication::processEvents();
    QScrollBar* quer = grid->horizontalScrollBar();
    ASSERT_TRUE(grid->verticalScrollBar()->isVisible());
    EXPECT_GT(grid->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(quer->isVisible());
    EXPECT_EQ(quer->maximum(), 0);
    grid->setLeftCol(2);
    grid->showCell(5, 2);
    EXPECT_EQ(grid->leftCol(), 1);
    EXPECT_EQ(grid->cellRect(5, 1).left(), grid->cellRect(5, 0).right() + 1);

    // Ten pixels too narrow for its columns: it scrolls sideways.
    grid->resize(breite - 10, 300);
    QApplication::processEvents();
    EXPECT_TRUE(quer->isVisible());
    EXPECT_GT(quer->maximum(), 0);
    quer->setValue(quer->maximum());
    EXPECT_EQ(grid->leftCol(), 2);
    EXPECT_LE(grid->cellRect(5, 2).right(), grid->viewport()->geometry().right());
}

// The grid scrolls by whole rows and columns, to the end too: the first row and column in view
// start at the edge of the scrolling part, so a later layout (a list closing, a font changing)
// keeps the view where it is.
TEST_F(GridViewTest, ScrolledToTheEndTheViewStaysOnWholeColumnsAndRows)
{
    for (QScrollBar* bar : {grid->horizontalScrollBar(), grid->verticalScrollBar()}) {
        bar->setValue(bar->maximum());
        const int links = grid->leftCol();
        const int oben = grid->topRow();
        const QRect ecke = grid->cellRect(oben, links);
        EXPECT_EQ(ecke.left(), grid->cellRect(oben, 0).right() + 1);
        EXPECT_EQ(ecke.top(), grid->cellRect(1, links).bottom() + 1);
        // The last column (row) is in view whole.
        if (bar == grid->horizontalScrollBar())
            EXPECT_LE(grid->cellRect(oben, 29).right(), grid->viewport()->geometry().right());
        else
            EXPECT_LE(grid->cellRect(39, links).bottom(), grid->viewport()->geometry().bottom());

        model().setRowHeight(0, model().rowHeight(0) + 15); // a change of layout
        EXPECT_EQ(grid->leftCol(), links);
        EXPECT_EQ(grid->topRow(), oben);
        EXPECT_EQ(grid->cellRect(oben, links).left(), ecke.left());
        model().setRowHeight(0, model().rowHeight(0) - 15);
    }
}
