#pragma once

#include <QTableView>
#include <QTimer>

class GridDelegate;
class GridModel;
class GridOverlay;

// The grid control (`FGK<n>`) of the program's table windows: a QTableView over its own
// GridModel, with the model's fixed rows and columns kept in view while the rest scrolls, and the
// mouse and keyboard behaviour the windows' rules are written for. Cells, colours, geometry in
// twips and the cursor all live in gridModel(); the view only shows them and turns operator
// input into cursor moves and signals. Never a widget per cell.
//
// Set-up, typically:
//     auto* grid = new GridView(this);
//     grid->setObjectName("FGK12");
//     GridModel& m = grid->gridModel();
//     m.setSize(201, 19); m.setFixedRows(1); m.setFixedCols(1);
//     m.setColWidth(1, 3100); m.setColAlignment(1, Qt::AlignCenter); m.setRowHeight(0, 500);
//     grid->setGeometryTwips(120, 600, 15100, 28 * m.defaultRowHeight());
//     connect(grid, &GridView::cellClicked, this, &F12::gridClick);
//
// Fixed rows and columns: the rows above fixedRows() and the columns left of fixedCols() stay
// in view; three overlay views on the same model show them (top, left and their corner) while
// this view scrolls by whole rows and columns. Raising fixedCols from 1 to 2 freezes the next
// column on demand; lowering it releases it: a view scrolled to its leftmost column shows the
// released column in its place again, one scrolled further keeps its first column. topRow()/leftCol() are the first scrollable row and
// column in view; scrolled() tells every change of either, by the operator or by code. A grid
// scrolls only in a direction in which its rows (columns) do not fit its whole area: the few
// pixels of the last row (column) that the other scroll bar covers do not make it scroll.
//
// Mouse (row and column are the cell under the pointer, in the window's numbers):
//   - left press on a scrollable cell: that cell becomes the current cell; dragging with the
//     button held moves only the selection end (the current cell stays where the drag started),
//     scrolling when the pointer leaves the grid.
//   - left press on a fixed cell selects the whole row (fixed column), the whole column (fixed
//     row) or everything (corner): the current cell is then the first scrollable cell of that
//     row or column, e.g. a press on a frozen name column 1 makes column 2 current.
//   - a right (or middle) press never moves the current cell.
//   Signals, in the order they come: cellPressed (every button, after the cursor moved),
//   cellClicked (left button released, also after a drag), cellDoubleClicked (instead of the
//   second press and click of a double-click). mouseRow()/mouseCol() are the cell under the
//   pointer at the last mouse event; pointerMoved tells every move.
//
// Keyboard: keyDown comes first for every key (Qt key codes, e.g. Qt::Key_Delete). The arrow
// keys, Page Up/Down, Home and End then move the current cell (with Shift the selection end)
// and scroll it into view. Characters come as keyChar with the program's codes: Enter 13, Tab 9
// (Tab and Shift+Tab never move the focus away from the grid), Esc 27, Backspace 8, any other
// character its code (Delete gives none).
//
// Geometry: widths, heights and alignments are the model's (in twips); do not use the item view's
// own setColumnWidth/setRowHeight, the next layout would undo them. The grid's font is the
// widget's font (setFont); a cell's font size 0 means its size. cellRect()/cellRectTwips() give a
// cell's rectangle relative to the grid's own top-left corner as shown now (scrolled cells move);
// CellEditor places its editors with them. Disabling the grid (setEnabled(false)) stops all
// mouse and key input, so no pointerMoved reaches a pointer highlight meanwhile.
//
// Drawing: a cell shows its own or the default background, its picture centred at the top, its
// text (up to the first NUL, CR LF starting new lines) in its colour, font and alignment. The
// block between the current cell and the selection end is highlighted in the desktop's selection
// colours, except the current cell itself, which gets a dotted frame; fixed cells are never
// highlighted. Changes made with the model's redraw off repaint only the cells that changed.
class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);
    ~GridView() override;

    GridModel& gridModel() { return *m_model; }
    const GridModel& gridModel() const { return *m_model; }

    // Position and size in twips, in the parent's coordinates.
    void setGeometryTwips(int left, int top, int width, int height);
    void setSizeTwips(int width, int height);

    // A cell's rectangle relative to this widget's top-left corner, in pixels or in twips.
    // A hidden column gives a rectangle of width 0 at the place it would have.
    QRect cellRect(int row, int col) const;
    QRect cellRectTwips(int row, int col) const;

    int mouseRow() const { return m_mouseRow; }
    int mouseCol() const { return m_mouseCol; }

    int topRow() const;
    int leftCol() const;
    void setTopRow(int row);
    void setLeftCol(int col);
    // Scrolls the least needed to bring a scrollable cell into view.
    void showCell(int row, int col);

    // Grid lines between the scrollable cells and between the fixed cells (both on at first).
    void setGridLines(bool on);
    void setFixedGridLines(bool on);

signals:
    void cellPressed(int row, int col, Qt::MouseButton button, const QPoint& globalPos);
    void cellClicked(int row, int col);
    void cellDoubleClicked(int row, int col);
    void pointerMoved(int row, int col);
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void keyChar(int code);
    void scrolled();

protected:
    // Repaints the changed cells in this view and in the overlays.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class MouseKind { Press, Move, Release, DoubleClick };

    QTableView* viewShowing(int row, int col) const;
    void mouseOn(QTableView* view, MouseKind kind, QMouseEvent* e);
    void pressCell(int row, int col);
    void dragTo(const QPoint& viewportPos);
    void autoScrollStep();
    void navigate(int key, Qt::KeyboardModifiers mods);
    bool shown(int row, int col) const;
    static void updateCells(QTableView* view, const QRect& cells);
    QList<QTableView*> views() const;

    void scheduleLayout();
    void ensureLayout() const;
    void relayout();
    // Width of the fixed columns and height of the fixed rows, in pixels.
    QSize fixedPartsPx() const;
    void placeOverlays();
    void syncOffsets();
    void fitScrollBars();
    void wholeCellOffsets();
    void onScrolled();
    void onCursorChanged();

    GridModel* m_model;
    GridDelegate* m_delegate;
    GridOverlay* m_top;
    GridOverlay* m_left;
    GridOverlay* m_corner;

    bool m_layoutPending = false;
    bool m_inLayout = false;
    int m_lastTop = -1;
    int m_lastLeft = -1;
    QRect m_shownSel; // cursor block drawn last (x = column, y = row)

    int m_mouseRow = 0;
    int m_mouseCol = 0;
    bool m_leftDown = false;
    bool m_dragging = false;
    bool m_suppressClick = false;
    int m_pressRow = 0;
    int m_pressCol = 0;
    QPoint m_dragPos;
    QTimer m_autoScroll;
};
