/*
 * Shows a GridModel as a table view whose fixed rows, fixed columns and their corner are drawn by
 * three GridOverlay children placed in the viewport margins, while the scrolling part hides those
 * sections. Model geometry changes schedule a queued relayout, which turns twips into section
 * sizes in all four views; every query first calls ensureLayout so a pending layout runs before
 * it. Scroll bar moves shift the overlays' header offsets to match, dataChanged and cursor moves
 * repaint just the affected cells in each view, and mouse and key input from every part end in
 * mouseOn and navigate, which move the model's cursor and emit the grid's own signals.
 */
#include "common/GridView.h"

#include "common/GridDelegate.h"
#include "common/GridModel.h"
#include "common/GridOverlay.h"
#include "common/GridScrollStyle.h"
#include "common/Twips.h"
#include "common/Wait.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace {
// Interval in milliseconds of the timer that scrolls during a drag outside the viewport.
constexpr int AutoScrollMs = 50;

// Sections may shrink to 0 and cannot be resized by the user; the headers stay hidden, since fixed
// rows and columns are drawn by the overlays.
void prepareHeaders(QTableView* v)
{
    for (QHeaderView* h : {v->horizontalHeader(), v->verticalHeader()}) {
        h->setMinimumSectionSize(0);
        h->setSectionResizeMode(QHeaderView::Fixed);
        h->hide();
    }
}

// Gives section i the size px (hidden when px is 0 or `hide` says so); touches only what differs.
void applySection(QHeaderView* h, int i, int px, bool hide)
{
    // A size of 0 hides the section instead of giving it zero height or width.
    hide = hide || px == 0;
    if (h->isSectionHidden(i) != hide)
        h->setSectionHidden(i, hide);
    if (!hide && h->sectionSize(i) != px)
        h->resizeSection(i, px);
}
} // namespace

// m_delegate takes *m_model, so m_model must already be constructed when it is.
GridView::GridView(QWidget* parent)
    : QTableView(parent),
      m_model(new GridModel(2, 2, this)),
      m_delegate(new GridDelegate(*m_model, *this, this)),
      m_top(new GridOverlay(this)),
      m_left(new GridOverlay(this)),
      m_corner(new GridOverlay(this))
{
    // The item view's own selection and editing are off; the cursor lives in the model.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setCornerButtonEnabled(false);
    // Per-item scrolling makes the scroll bar values count shown rows and columns, which
    // setTopRow, setLeftCol and wholeCellOffsets rely on.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    prepareHeaders(this);
    // The thumb stands out from its groove, so it shows where the view is.
    auto* scrollStyle = new GridScrollStyle(this);
    verticalScrollBar()->setStyle(scrollStyle);
    horizontalScrollBar()->setStyle(scrollStyle);

    for (GridOverlay* o : {m_top, m_left, m_corner}) {
        prepareHeaders(o);
        o->setModel(m_model);
        o->setItemDelegate(m_delegate);
        // Mouse events on the overlays are routed through eventFilter to mouseOn.
        o->viewport()->installEventFilter(this);
    }
    setModel(m_model);
    setItemDelegate(m_delegate);

    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridView::onScrolled);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &GridView::onScrolled);
    // Geometry changes are coalesced into one queued layout, while a reset lays out at once
    // because the number of sections changed.
    connect(m_model, &GridModel::geometryChanged, this, &GridView::scheduleLayout);
    connect(m_model, &QAbstractItemModel::modelReset, this, &GridView::relayout);
    connect(m_model, &GridModel::cursorChanged, this, &GridView::onCursorChanged);

    m_autoScroll.setInterval(Wait::ms(AutoScrollMs));
    connect(&m_autoScroll, &QTimer::timeout, this, &GridView::autoScrollStep);

    relayout();
}

GridView::~GridView() = default;

// --- geometry ---

void GridView::setGeometryTwips(int left, int top, int width, int height)
{
    setGeometry(Twips::toPx(left), Twips::toPx(top), Twips::toPx(width), Twips::toPx(height));
}

void GridView::setSizeTwips(int width, int height)
{
    resize(Twips::toPx(width), Twips::toPx(height));
}

// With one fixed row and column: (0,0) is shown by the corner, (0,3) by the top overlay, (2,0) by
// the left one and (2,3) by the view itself.
QTableView* GridView::viewShowing(int row, int col) const
{
    const bool fr = row < m_model->fixedRows();
    const bool fc = col < m_model->fixedCols();
    if (fr && fc)
        return m_corner;
    if (fr)
        return m_top;
    if (fc)
        return m_left;
    return const_cast<GridView*>(this);
}

QRect GridView::cellRect(int row, int col) const
{
    ensureLayout();
    if (!m_model->contains(row, col))
        return {};
    QTableView* v = viewShowing(row, col);
    const QRect r(v->columnViewportPosition(col), v->rowViewportPosition(row), v->columnWidth(col), v->rowHeight(row));
    // Viewport coordinates of the showing view are translated into GridView coordinates.
    return r.translated(v->viewport()->mapTo(const_cast<GridView*>(this), QPoint(0, 0)));
}

QRect GridView::cellRectTwips(int row, int col) const
{
    const QRect r = cellRect(row, col);
    return {Twips::fromPx(r.x()), Twips::fromPx(r.y()), Twips::fromPx(r.width()), Twips::fromPx(r.height())};
}

bool GridView::shown(int row, int col) const
{
    // Reads the scrolling part's hidden flags, in which fixed rows and columns are hidden, so it
    // is false for them.
    return !isRowHidden(row) && !isColumnHidden(col);
}

// --- scrolling ---

int GridView::topRow() const
{
    ensureLayout();
    const int r = rowAt(0);
    // When no row is at the top of the viewport, the first scrollable row is reported, capped at
    // the last row: one fixed row in a one-row grid gives 0.
    return r >= 0 ? r : std::min(m_model->fixedRows(), std::max(m_model->rows() - 1, 0));
}

int GridView::leftCol() const
{
    ensureLayout();
    const int c = columnAt(0);
    return c >= 0 ? c : std::min(m_model->fixedCols(), std::max(m_model->cols() - 1, 0));
}

void GridView::setTopRow(int row)
{
    ensureLayout();
    int v = 0;
    // The value is the number of rows before the target that the scrolling part shows: with row 0
    // fixed and row 3 hidden, row 5 gives 3 (rows 1, 2 and 4).
    for (int r = 0; r < std::min(row, m_model->rows()); ++r)
        v += isRowHidden(r) ? 0 : 1;
    verticalScrollBar()->setValue(v);
}

void GridView::setLeftCol(int col)
{
    ensureLayout();
    int v = 0;
    for (int c = 0; c < std::min(col, m_model->cols()); ++c)
        v += isColumnHidden(c) ? 0 : 1;
    horizontalScrollBar()->setValue(v);
}

void GridView::showCell(int row, int col)
{
    ensureLayout();
    if (!m_model->contains(row, col))
        return;
    // Fixed rows and columns are always in view: a fixed row or column scrolls nothing its way.
    const int r = row < m_model->fixedRows() ? topRow() : row;
    const int c = col < m_model->fixedCols() ? leftCol() : col;
    // A cell in a hidden row or column cannot be scrolled to.
    if (m_model->contains(r, c) && shown(r, c))
        scrollTo(m_model->index(r, c), QAbstractItemView::EnsureVisible);
}

void GridView::onScrolled()
{
    syncOffsets();
    // The overlays follow every scroll, but scrolled() is not emitted during a layout or when the
    // first shown row and column did not change.
    if (m_inLayout)
        return;
    const int t = topRow();
    const int l = leftCol();
    if (t == m_lastTop && l == m_lastLeft)
        return;
    m_lastTop = t;
    m_lastLeft = l;
    emit scrolled();
}

void GridView::syncOffsets()
{
    // The top overlay moves only sideways and the left one only up and down; the corner never
    // moves.
    m_top->followOffsets(horizontalHeader()->offset(), 0);
    m_left->followOffsets(0, verticalHeader()->offset());
}

void GridView::setGridLines(bool on)
{
    setShowGrid(on);
}

void GridView::setFixedGridLines(bool on)
{
    for (GridOverlay* o : {m_top, m_left, m_corner})
        o->setShowGrid(on);
}

// --- layout: sizes from twips, fixed parts as overlays ---

void GridView::scheduleLayout()
{
    if (m_layoutPending)
        return;
    m_layoutPending = true;
    // The queued call finds nothing to do when ensureLayout already ran the layout in between.
    QMetaObject::invokeMethod(this, [this] { ensureLayout(); }, Qt::QueuedConnection);
}

void GridView::ensureLayout() const
{
    // The layout changes the view while the queries that need it are const.
    if (m_layoutPending)
        const_cast<GridView*>(this)->relayout();
}

void GridView::relayout()
{
    m_layoutPending = false;
    m_inLayout = true;
    // The first row and column in view now: a scroll since the last layout counts. A view at the
    // start of a direction stays at its start: the rows (columns) released from the fixed part
    // show again where they stood, instead of being scrolled out of view.
    const int shownTop = rowAt(0);
    const int shownLeft = columnAt(0);
    // Uses the row now at the top unless it or the last recorded top is negative; a negative
    // result skips the restore below.
    const int oldTop = m_lastTop < 0 || shownTop < 0 ? m_lastTop : shownTop;
    const int oldLeft = m_lastLeft < 0 || shownLeft < 0 ? m_lastLeft : shownLeft;
    const bool topAtStart = verticalScrollBar()->value() == 0;
    const bool leftAtStart = horizontalScrollBar()->value() == 0;
    const int fr = m_model->fixedRows();
    const int fc = m_model->fixedCols();

    // The scrolling part and the top overlay hide fixed columns; the left overlay and the corner
    // keep them all, and their width of the fixed part cuts them off after the last fixed column.
    // Rows follow the same scheme.
    for (int c = 0; c < m_model->cols(); ++c) {
        const int px = Twips::toPx(m_model->colWidth(c));
        applySection(horizontalHeader(), c, px, c < fc);
        applySection(m_top->horizontalHeader(), c, px, c < fc);
        applySection(m_left->horizontalHeader(), c, px, false);
        applySection(m_corner->horizontalHeader(), c, px, false);
    }
    for (int r = 0; r < m_model->rows(); ++r) {
        const int px = Twips::toPx(m_model->rowHeight(r));
        applySection(verticalHeader(), r, px, r < fr);
        applySection(m_left->verticalHeader(), r, px, r < fr);
        applySection(m_top->verticalHeader(), r, px, false);
        applySection(m_corner->verticalHeader(), r, px, false);
    }
    // Margins are set before updateGeometries so the scroll ranges are computed for the reduced
    // viewport.
    placeOverlays();
    updateGeometries();

    // Keep the same first row and column in view when fixed parts change.
    if (oldTop >= 0)
        setTopRow(topAtStart ? fr : std::max(oldTop, fr));
    if (oldLeft >= 0)
        setLeftCol(leftAtStart ? fc : std::max(oldLeft, fc));
    syncOffsets();
    m_inLayout = false;
    // Recorded after the restore, so the next onScrolled compares against the position the layout
    // left.
    m_lastTop = topRow();
    m_lastLeft = leftCol();
    // Section sizes or hidden flags may have changed anywhere, so every part repaints whole.
    for (QTableView* v : views())
        v->viewport()->update();
}

QList<QTableView*> GridView::views() const
{
    return {const_cast<GridView*>(this), m_top, m_left, m_corner};
}

QSize GridView::fixedPartsPx() const
{
    int leftW = 0;
    for (int c = 0; c < m_model->fixedCols(); ++c)
        leftW += Twips::toPx(m_model->colWidth(c));
    int topH = 0;
    for (int r = 0; r < m_model->fixedRows(); ++r)
        topH += Twips::toPx(m_model->rowHeight(r));
    return {leftW, topH};
}

void GridView::placeOverlays()
{
    const int leftW = fixedPartsPx().width();
    const int topH = fixedPartsPx().height();
    // The margins reserve the space left of and above the viewport, where the overlays are placed;
    // an overlay with no extent is hidden.
    setViewportMargins(leftW, topH, 0, 0);
    const QRect vp = viewport()->geometry();
    m_corner->setGeometry(vp.left() - leftW, vp.top() - topH, leftW, topH);
    m_top->setGeometry(vp.left(), vp.top() - topH, vp.width(), topH);
    m_left->setGeometry(vp.left() - leftW, vp.top(), leftW, vp.height());
    m_corner->setVisible(leftW > 0 && topH > 0);
    m_top->setVisible(topH > 0);
    m_left->setVisible(leftW > 0);
}

void GridView::updateGeometries()
{
    QTableView::updateGeometries();
    // The base class sets the scroll ranges first; fitScrollBars then adjusts them and
    // wholeCellOffsets snaps the offsets.
    fitScrollBars();
    wholeCellOffsets();
}

void GridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    wholeCellOffsets();
}

void GridView::wholeCellOffsets()
{
    // At the end of its range the item view would align the last row (column) with the far
    // edge, a few pixels into the first one in view; the grid starts at a whole one instead, as
    // its scroll bar's value says (the rows from there to the end fit: that is the range).
    bool moved = false;
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        QScrollBar* bar = h == horizontalHeader() ? horizontalScrollBar() : verticalScrollBar();
        const int offset = h->offset();
        // Puts the offset at the start of the section at visual index value, so the first shown
        // row or column starts whole.
        h->setOffsetToSectionPosition(bar->value());
        moved = moved || h->offset() != offset;
    }
    if (moved) {
        viewport()->update();
        // The overlays follow the snapped offsets.
        syncOffsets();
    }
}

void GridView::fitScrollBars()
{
    // The area without scroll bars and without the fixed parts against what would scroll in it.
    const QSize fest = fixedPartsPx();
    // The area still includes the space of the scroll bars, so a bar appears only when the content
    // overflows the whole area: a 400-pixel-wide view with a frame of 1 and a fixed part of 60
    // leaves 338.
    const QSize area(width() - 2 * frameWidth() - fest.width(), height() - 2 * frameWidth() - fest.height());
    int breite = 0;
    for (int c = m_model->fixedCols(); c < m_model->cols(); ++c)
        breite += isColumnHidden(c) ? 0 : columnWidth(c);
    int hoehe = 0;
    for (int r = m_model->fixedRows(); r < m_model->rows(); ++r)
        hoehe += isRowHidden(r) ? 0 : rowHeight(r);
    const bool quer = breite > area.width();
    const bool hoch = hoehe > area.height();
    // A range of 0 pins the part that fits at its start.
    if (!quer)
        horizontalScrollBar()->setRange(0, 0);
    if (!hoch)
        verticalScrollBar()->setRange(0, 0);
    const auto politik = [](bool an) { return an ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff; };
    // Set only when it differs, since this runs on every geometry pass.
    if (horizontalScrollBarPolicy() != politik(quer))
        setHorizontalScrollBarPolicy(politik(quer));
    if (verticalScrollBarPolicy() != politik(hoch))
        setVerticalScrollBarPolicy(politik(hoch));
}

void GridView::resizeEvent(QResizeEvent* e)
{
    QTableView::resizeEvent(e);
    ensureLayout();
    // A pending layout runs first; then the overlays are placed against the new viewport geometry.
    placeOverlays();
    syncOffsets();
}

void GridView::showEvent(QShowEvent* e)
{
    // Runs a pending layout before the first paint uses the sizes.
    ensureLayout();
    QTableView::showEvent(e);
}

// --- cursor ---

void GridView::onCursorChanged()
{
    const GridModel& m = *m_model;
    const QRect now(QPoint(std::min(m.currentCol(), m.selEndCol()), std::min(m.currentRow(), m.selEndRow())),
                    QPoint(std::max(m.currentCol(), m.selEndCol()), std::max(m.currentRow(), m.selEndRow())));
    const QRect before = m_shownSel;
    m_shownSel = now;
    // The old and the new block lose or get their highlight.
    for (const QRect& block : {before, now})
        if (block.isValid())
            for (QTableView* v : views())
                updateCells(v, block);
}

// --- repainting ---

void GridView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>&)
{
    QVector<QRect> blocks = m_model->changedBlocks();
    // changedBlocks is filled only while the model emits; otherwise the signalled rectangle is
    // repainted as one block.
    if (blocks.isEmpty())
        blocks = {QRect(QPoint(topLeft.column(), topLeft.row()), QPoint(bottomRight.column(), bottomRight.row()))};
    for (QTableView* v : views())
        for (const QRect& b : blocks)
            updateCells(v, b);
}

// Repaints the part of the cell block (x = column, y = row) that the view shows.
void GridView::updateCells(QTableView* v, const QRect& cells)
{
    const QWidget* vp = v->viewport();
    // A hidden or empty viewport has nothing to repaint.
    if (!v->isVisible() || vp->width() <= 0 || vp->height() <= 0)
        return;
    const int rows = v->model()->rowCount();
    const int cols = v->model()->columnCount();
    int firstRow = v->rowAt(0);
    int lastRow = v->rowAt(vp->height() - 1);
    int firstCol = v->columnAt(0);
    int lastCol = v->columnAt(vp->width() - 1);
    if (firstRow < 0 || firstCol < 0)
        return; // nothing shown
    // rowAt and columnAt give -1 beyond the last section, so the far edge then counts as the
    // model's last row or column.
    lastRow = lastRow < 0 ? rows - 1 : lastRow;
    lastCol = lastCol < 0 ? cols - 1 : lastCol;
    // Only the intersection with the shown range is repainted: block rows 2..40 with rows 10..30
    // in view repaints rows 10..30.
    const int r1 = std::max(cells.top(), firstRow);
    const int r2 = std::min(cells.bottom(), lastRow);
    const int c1 = std::max(cells.left(), firstCol);
    const int c2 = std::min(cells.right(), lastCol);
    if (r2 < r1 || c2 < c1)
        return;
    const int x1 = v->columnViewportPosition(c1);
    const int x2 = v->columnViewportPosition(c2) + v->columnWidth(c2);
    const int y1 = v->rowViewportPosition(r1);
    const int y2 = v->rowViewportPosition(r2) + v->rowHeight(r2);
    // One pixel more on each side for the grid lines.
    v->viewport()->update(QRect(QPoint(x1 - 1, y1 - 1), QPoint(x2, y2)));
}

// --- mouse ---

bool GridView::eventFilter(QObject* watched, QEvent* e)
{
    // Only the overlays' viewports are handled; wheel events are passed to the scrolling viewport,
    // so turning the wheel over a fixed part scrolls the grid.
    for (GridOverlay* o : {m_top, m_left, m_corner}) {
        if (watched != o->viewport())
            continue;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            mouseOn(o, MouseKind::Press, static_cast<QMouseEvent*>(e));
            return true;
        case QEvent::MouseMove:
            mouseOn(o, MouseKind::Move, static_cast<QMouseEvent*>(e));
            return true;
        case QEvent::MouseButtonRelease:
            mouseOn(o, MouseKind::Release, static_cast<QMouseEvent*>(e));
            return true;
        case QEvent::MouseButtonDblClick:
            mouseOn(o, MouseKind::DoubleClick, static_cast<QMouseEvent*>(e));
            return true;
        case QEvent::Wheel:
            QCoreApplication::sendEvent(viewport(), e);
            return true;
        default:
            return false;
        }
    }
    return QTableView::eventFilter(watched, e);
}

void GridView::mousePressEvent(QMouseEvent* e) { mouseOn(this, MouseKind::Press, e); }
void GridView::mouseMoveEvent(QMouseEvent* e) { mouseOn(this, MouseKind::Move, e); }
void GridView::mouseReleaseEvent(QMouseEvent* e) { mouseOn(this, MouseKind::Release, e); }
void GridView::mouseDoubleClickEvent(QMouseEvent* e) { mouseOn(this, MouseKind::DoubleClick, e); }

void GridView::mouseOn(QTableView* view, MouseKind kind, QMouseEvent* e)
{
    ensureLayout();
    // Accepted and handled here in every case; the base view's mouse handling does not run.
    e->accept();
    const QPoint pos = e->position().toPoint();
    const int row = view->rowAt(pos.y());
    const int col = view->columnAt(pos.x());
    const bool onCell = row >= 0 && col >= 0;
    // The last cell under the pointer is kept when the pointer leaves the cells.
    if (onCell) {
        m_mouseRow = row;
        m_mouseCol = col;
    }

    switch (kind) {
    case MouseKind::Move:
        if (m_dragging && !(e->buttons() & Qt::LeftButton)) {
            // The release went elsewhere (a popup menu opened on the press): the drag is over.
            m_dragging = false;
            m_leftDown = false;
            m_autoScroll.stop();
        }
        // Only presses in the scrolling part start a drag, so a drag continues only there.
        if (m_dragging && view == this)
            dragTo(pos);
        if (onCell)
            emit pointerMoved(row, col);
        return;
    case MouseKind::Press:
    case MouseKind::DoubleClick:
        // A press off the cells emits nothing and leaves the cursor as it is.
        if (!onCell)
            return;
        if (e->button() == Qt::LeftButton) {
            pressCell(row, col);
            m_leftDown = true;
            m_pressRow = row;
            m_pressCol = col;
            // The second press of a double click emits cellDoubleClicked instead of cellPressed
            // and marks the release that follows, so it gives no cellClicked.
            if (kind == MouseKind::DoubleClick) {
                m_dragging = false;
                m_suppressClick = true;
                emit cellDoubleClicked(row, col);
                return;
            }
            m_suppressClick = false;
            m_dragging = view == this;
            m_dragPos = pos;
        }
        // Other buttons emit cellPressed without moving the cursor.
        emit cellPressed(row, col, e->button(), e->globalPosition().toPoint());
        return;
    case MouseKind::Release:
        // A release without a matching left press is ignored.
        if (e->button() != Qt::LeftButton || !m_leftDown)
            return;
        m_leftDown = false;
        m_dragging = false;
        m_autoScroll.stop();
        if (m_suppressClick) {
            m_suppressClick = false;
            return;
        }
        // The click reports the pressed cell, wherever the release was.
        emit cellClicked(m_pressRow, m_pressCol);
        return;
    }
}

void GridView::pressCell(int row, int col)
{
    GridModel& m = *m_model;
    const int fr = m.fixedRows();
    const int fc = m.fixedCols();
    const bool fixedRow = row < fr;
    const bool fixedCol = col < fc;
    // A scrollable cell becomes the current cell; a fixed one selects what it heads. With one
    // fixed row and column in a 10 x 5 grid, (0,3) selects (1,3)..(9,3), (2,0) selects
    // (2,1)..(2,4), and (0,0) selects (1,1)..(9,4).
    if (!fixedRow && !fixedCol) {
        m.setCurrent(row, col);
        return;
    }
    // A fixed cell selects what it heads.
    if (fr >= m.rows() || fc >= m.cols())
        return;
    m.setCurrent(fixedRow ? fr : row, fixedCol ? fc : col);
    m.setSelectionEnd(fixedRow ? m.rows() - 1 : row, fixedCol ? m.cols() - 1 : col);
}

void GridView::dragTo(const QPoint& viewportPos)
{
    m_dragPos = viewportPos;
    const QRect vp = viewport()->rect();
    if (vp.isEmpty())
        return;
    // The timer runs only while the pointer is outside the viewport.
    const bool outside = !vp.contains(viewportPos);
    if (outside && !m_autoScroll.isActive())
        m_autoScroll.start();
    else if (!outside)
        m_autoScroll.stop();

    // Clamped to the viewport's edge pixels, so a pointer beyond an edge selects up to the edge
    // cell.
    const int x = std::clamp(viewportPos.x(), 0, vp.width() - 1);
    const int y = std::clamp(viewportPos.y(), 0, vp.height() - 1);
    int row = rowAt(y);
    int col = columnAt(x);
    if (row < 0) // below the last row
        row = m_model->rows() - 1;
    if (col < 0)
        col = m_model->cols() - 1;
    // The selection end never enters the fixed part.
    row = std::max(row, m_model->fixedRows());
    col = std::max(col, m_model->fixedCols());
    if (m_model->contains(row, col))
        m_model->setSelectionEnd(row, col);
}

void GridView::autoScrollStep()
{
    if (!m_dragging) {
        m_autoScroll.stop();
        return;
    }
    const QRect vp = viewport()->rect();
    // One step per tick in each direction the pointer lies outside; dragTo then updates the
    // selection end for the same pointer position over the cells scrolled in.
    if (m_dragPos.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (m_dragPos.y() >= vp.height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (m_dragPos.x() < 0)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (m_dragPos.x() >= vp.width())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    dragTo(m_dragPos);
}

// --- keyboard ---

bool GridView::event(QEvent* e)
{
    // Tab belongs to the grid's key handler, never to the focus chain.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Tab and Backtab are taken here because the widget's event handling would otherwise use
        // them to move the focus.
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QTableView::event(e);
}

void GridView::keyPressEvent(QKeyEvent* e)
{
    ensureLayout();
    e->accept();
    // keyDown is emitted for every key before the key's own handling.
    emit keyDown(e->key(), e->modifiers());
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        navigate(e->key(), e->modifiers());
        return;
    case Qt::Key_Delete:
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter, Tab, Escape and Backspace are reported as their ASCII control codes 13, 9, 27 and
        // 8.
        emit keyChar(13);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        emit keyChar(9);
        return;
    case Qt::Key_Escape:
        emit keyChar(27);
        return;
    case Qt::Key_Backspace:
        emit keyChar(8);
        return;
    default:
        // Other keys report the first UTF-16 unit of their text; keys without text report no
        // character.
        if (!e->text().isEmpty())
            emit keyChar(e->text().at(0).unicode());
        return;
    }
}

void GridView::navigate(int key, Qt::KeyboardModifiers mods)
{
    GridModel& m = *m_model;
    // With Shift the selection end moves from where it is; otherwise the current cell moves and
    // the selection collapses onto it.
    const bool extend = mods & Qt::ShiftModifier;
    int row = extend ? m.selEndRow() : m.currentRow();
    int col = extend ? m.selEndCol() : m.currentCol();
    const int firstRow = m.fixedRows();
    const int firstCol = m.fixedCols();
    // Without scrollable rows or columns there is nowhere to move.
    if (firstRow >= m.rows() || firstCol >= m.cols())
        return;

    // From `from`, `count` shown rows (columns) in direction `dir`, as far as there are any.
    auto step = [&](bool rows, int from, int dir, int count) {
        const int first = rows ? firstRow : firstCol;
        const int end = rows ? m.rows() : m.cols();
        int to = from;
        // Walks only shown rows (columns) between the first scrollable one and the end; when fewer
        // than count remain, the last one reached is returned, and from itself when there is none.
        for (int i = from + dir; i >= first && i < end && count > 0; i += dir)
            if (!(rows ? isRowHidden(i) : isColumnHidden(i))) {
                to = i;
                --count;
            }
        return to;
    };
    auto stepRow = [&](int from, int dir, int count) { return step(true, from, dir, count); };
    auto stepCol = [&](int from, int dir, int count) { return step(false, from, dir, count); };
    // Rows of the current row's height that fit in the viewport, minus one, at least 1: 300 pixels
    // of 20-pixel rows give 14.
    const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(std::max(row, firstRow))) - 1);
    switch (key) {
    case Qt::Key_Up: row = stepRow(row, -1, 1); break;
    case Qt::Key_Down: row = stepRow(row, 1, 1); break;
    case Qt::Key_Left: col = stepCol(col, -1, 1); break;
    case Qt::Key_Right: col = stepCol(col, 1, 1); break;
    case Qt::Key_PageUp: row = stepRow(row, -1, page); break;
    case Qt::Key_PageDown: row = stepRow(row, 1, page); break;
    case Qt::Key_Home:
        // Home searches from just before the first scrollable column, End from just past the last,
        // so each finds the first (last) shown one.
        col = stepCol(firstCol - 1, 1, 1);
        if (mods & Qt::ControlModifier)
            row = stepRow(firstRow - 1, 1, 1);
        break;
    case Qt::Key_End:
        col = stepCol(m.cols(), -1, 1);
        if (mods & Qt::ControlModifier)
            row = stepRow(m.rows(), -1, 1);
        break;
    default: return;
    }
    // A position still in the fixed part after the step moves to the first scrollable row or
    // column.
    row = std::max(row, firstRow);
    col = std::max(col, firstCol);
    if (extend)
        m.setSelectionEnd(row, col);
    else
        m.setCurrent(row, col);
    // The moved corner is scrolled into view.
    showCell(row, col);
}

void GridView::focusInEvent(QFocusEvent* e)
{
    // Not the item view's own: it would move its own current index and scroll to it.
    QWidget::focusInEvent(e);
}

void GridView::focusOutEvent(QFocusEvent* e)
{
    // As with focus in, the item view's own handler is left out.
    QWidget::focusOutEvent(e);
}
