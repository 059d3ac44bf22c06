/*
 * Keeps a grid's cells in one row-major vector, next to per-column widths, alignments and tooltips
 * and per-row heights, and serves them to Qt views through the table-model interface. Most setters
 * compare with the stored value and return early when nothing changes. A cell change passes its
 * rectangle to changed(), which either emits dataChanged at once or, with redraw off, gathers it
 * into m_dirty and m_dirtyBlocks until setRedraw(true) emits one signal. Size and fixed-part
 * changes emit geometryChanged, cursor moves go through cursorMoved with the same deferral, and
 * colours are stored as QRgb where 0 means the cell has none of its own.
 */
#include "common/GridModel.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {
// Width in twips that setSize gives to each column it adds.
constexpr int DefaultColWidth = 960;
// Once more than this many blocks are recorded, the list collapses into the single bounding
// rectangle.
constexpr int MaxDirtyBlocks = 32;
// Returned by reference from cell() for addresses outside the grid, so readers get a valid cell
// without one being stored.
const GridCell EmptyCell{};
} // namespace

// m_rows and m_cols start at 0, so setSize below builds the vectors; the cursor members start at
// 1,1, which a 2 x 2 grid keeps, since clamp(1, 0, 1) is 1.
GridModel::GridModel(int rows, int cols, QObject* parent)
    : QAbstractTableModel(parent),
      m_back(qRgb(255, 255, 255)),
      m_fore(qRgb(0, 0, 0)),
      m_fixedBack(buttonFace().rgb()),
      m_fixedFore(qRgb(0, 0, 0))
{
    // With rows or cols of 0 or less, setSize returns early and every vector stays empty, matching
    // the 0-sized table.
    setSize(rows, cols);
}

// Read from the application palette at call time; a later palette change does not touch colours
// already stored.
QColor GridModel::buttonFace()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
}

// --- size ---

void GridModel::setSize(int rows, int cols)
{
    // Negative sizes count as 0.
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (rows == m_rows && cols == m_cols)
        return;
    // A full reset rather than row or column insert signals, because the whole cell vector is
    // rebuilt.
    beginResetModel();
    QVector<GridCell> cells(qsizetype(rows) * cols);
    const int keepRows = std::min(rows, m_rows);
    const int keepCols = std::min(cols, m_cols);
    // The row stride changes with the column count, so the overlapping top-left block is moved
    // cell by cell: going from 3 x 4 to 5 x 2, old cell (1,1) at index 1*4+1=5 lands at 1*2+1=3.
    for (int r = 0; r < keepRows; ++r)
        for (int c = 0; c < keepCols; ++c)
            cells[qsizetype(r) * cols + c] = std::move(m_cells[qsizetype(r) * m_cols + c]);
    m_cells = std::move(cells);
    // resize keeps existing entries and fills only new ones; new rows get -1, which rowHeight
    // reads as the default height.
    m_colWidths.resize(cols, DefaultColWidth);
    m_colAlign.resize(cols, quint16(Qt::AlignLeft | Qt::AlignVCenter));
    m_colToolTips.resize(cols);
    m_rowHeights.resize(rows, -1);
    m_rows = rows;
    m_cols = cols;
    // The fixed counts may not exceed the new size.
    m_fixedRows = std::min(m_fixedRows, rows);
    m_fixedCols = std::min(m_fixedCols, cols);
    // Clamps into 0..n-1, or to 0 when n is 0, so in an empty grid the cursor rests at 0,0 even
    // though contains() rejects it.
    auto inside = [](int v, int n) { return std::clamp(v, 0, std::max(n - 1, 0)); };
    m_row = inside(m_row, rows);
    m_col = inside(m_col, cols);
    m_selRow = inside(m_selRow, rows);
    m_selCol = inside(m_selCol, cols);
    // The reset repaints everything and pending blocks would refer to the old layout, so they are
    // dropped.
    m_dirty = QRect();
    m_dirtyBlocks.clear();
    endResetModel();
    // Emitted directly, not through cursorMoved, so these go out even with redraw off.
    emit geometryChanged();
    emit cursorChanged();
}

void GridModel::setFixedRows(int n)
{
    // Clamped to 0..m_rows; only geometryChanged is emitted.
    n = std::clamp(n, 0, m_rows);
    if (n == m_fixedRows)
        return;
    m_fixedRows = n;
    emit geometryChanged();
}

void GridModel::setFixedCols(int n)
{
    n = std::clamp(n, 0, m_cols);
    if (n == m_fixedCols)
        return;
    m_fixedCols = n;
    emit geometryChanged();
}

// --- geometry ---

int GridModel::colWidth(int col) const
{
    // Out-of-range columns read as width 0, the same as a hidden column.
    return col >= 0 && col < m_cols ? m_colWidths[col] : 0;
}

void GridModel::setColWidth(int col, int twips)
{
    if (col < 0 || col >= m_cols)
        return;
    // Negative widths become 0, which hides the column in GridView.
    twips = std::max(twips, 0);
    if (m_colWidths[col] == twips)
        return;
    m_colWidths[col] = twips;
    emit geometryChanged();
}

int GridModel::rowHeight(int row) const
{
    if (row < 0 || row >= m_rows)
        return 0;
    // -1 marks a row without its own height; setRowHeight stores at least 0, so once set, a row no
    // longer follows setDefaultRowHeight.
    return m_rowHeights[row] < 0 ? m_defaultRowHeight : m_rowHeights[row];
}

void GridModel::setRowHeight(int row, int twips)
{
    if (row < 0 || row >= m_rows)
        return;
    twips = std::max(twips, 0);
    if (m_rowHeights[row] == twips)
        return;
    m_rowHeights[row] = twips;
    emit geometryChanged();
}

void GridModel::setDefaultRowHeight(int twips)
{
    twips = std::max(twips, 0);
    if (twips == m_defaultRowHeight)
        return;
    m_defaultRowHeight = twips;
    emit geometryChanged();
}

Qt::Alignment GridModel::colAlignment(int col) const
{
    // Out-of-range columns get the same left, vertically centred alignment that setSize gives new
    // columns.
    return col >= 0 && col < m_cols ? Qt::Alignment(m_colAlign[col]) : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void GridModel::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= m_cols || m_colAlign[col] == quint16(alignment))
        return;
    m_colAlign[col] = quint16(alignment);
    // Every cell of the column is signalled, since any cell without its own alignment shows the
    // column's.
    changed(0, col, m_rows - 1, col);
}

void GridModel::setColToolTip(int col, const QString& text)
{
    // No change signal is emitted; out-of-range columns are ignored.
    if (col >= 0 && col < m_cols)
        m_colToolTips[col] = text;
}

void GridModel::setWordWrap(bool on)
{
    if (on == m_wordWrap)
        return;
    m_wordWrap = on;
    // Wrapping affects every cell's layout. In a grid with no rows or columns the rectangle is
    // empty and changed() ignores it.
    changed(0, 0, m_rows - 1, m_cols - 1);
}

// --- default colours ---

void GridModel::setDefaultColor(QRgb& slot, const QColor& c)
{
    // Always signals the whole grid, even when the colour is the same, since any cell without its
    // own colour may show it.
    slot = rgbOf(c);
    changed(0, 0, m_rows - 1, m_cols - 1);
}

void GridModel::setBackColor(const QColor& c) { setDefaultColor(m_back, c); }
void GridModel::setForeColor(const QColor& c) { setDefaultColor(m_fore, c); }
void GridModel::setFixedBackColor(const QColor& c) { setDefaultColor(m_fixedBack, c); }
void GridModel::setFixedForeColor(const QColor& c) { setDefaultColor(m_fixedFore, c); }

// --- cells ---

GridCell* GridModel::at(int row, int col)
{
    // The single write path for cells: a bad address warns and gives null, and every caller
    // returns on null.
    if (!contains(row, col)) {
        qWarning("GridModel: cell %d,%d outside the %d x %d grid", row, col, m_rows, m_cols);
        return nullptr;
    }
    // qsizetype keeps row * m_cols from overflowing int on large grids.
    return &m_cells[qsizetype(row) * m_cols + col];
}

const GridCell& GridModel::cell(int row, int col) const
{
    return contains(row, col) ? m_cells[qsizetype(row) * m_cols + col] : EmptyCell;
}

void GridModel::setText(int row, int col, const QString& text)
{
    GridCell* c = at(row, col);
    if (!c)
        return;
    // Only the part before the first NUL is stored, so "ab" followed by NUL and "cd" stores "ab",
    // and setting "ab" afterwards changes nothing.
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul < 0) {
        if (c->text == text)
            return;
        c->text = text;
    } else {
        const QString shown = text.left(nul);
        if (c->text == shown)
            return;
        c->text = shown;
    }
    changed(row, col, row, col);
}

QColor GridModel::cellForeColor(int row, int col) const
{
    const QRgb v = cell(row, col).fore;
    // 0 means no own colour; rgbOf sets the alpha bits of every valid colour, so even black is
    // stored as a nonzero value.
    return v ? QColor::fromRgb(v) : QColor();
}

QColor GridModel::cellBackColor(int row, int col) const
{
    const QRgb v = cell(row, col).back;
    return v ? QColor::fromRgb(v) : QColor();
}

// Both parameters deduce T, so callers pass a value of the field's exact type, hence the quint8
// and quint16 casts below.
template <typename T>
void GridModel::setField(int row, int col, T GridCell::*field, T value)
{
    GridCell* c = at(row, col);
    if (!c || c->*field == value)
        return;
    c->*field = value;
    changed(row, col, row, col);
}

// An invalid colour becomes 0 through rgbOf, which removes the cell's own colour.
void GridModel::setCellForeColor(int row, int col, const QColor& color) { setField(row, col, &GridCell::fore, rgbOf(color)); }
void GridModel::setCellBackColor(int row, int col, const QColor& color) { setField(row, col, &GridCell::back, rgbOf(color)); }

void GridModel::setBackColorRange(int r1, int c1, int r2, int c2, const QColor& color)
{
    // Parts of the range outside the grid are dropped rather than rejected: rows 0..100 on a
    // 10-row grid become 0..9; a grid with no rows gives r2 = -1 and returns.
    r1 = std::max(r1, 0);
    c1 = std::max(c1, 0);
    r2 = std::min(r2, m_rows - 1);
    c2 = std::min(c2, m_cols - 1);
    if (r2 < r1 || c2 < c1)
        return;
    const QRgb v = rgbOf(color);
    int fr = -1, fc = -1, lr = -1, lc = -1; // extent of the cells that really changed
    for (int r = r1; r <= r2; ++r) {
        GridCell* rowCells = &m_cells[qsizetype(r) * m_cols];
        for (int c = c1; c <= c2; ++c) {
            if (rowCells[c].back == v)
                continue;
            rowCells[c].back = v;
            // Rows are visited in increasing order, so fr is set once and lr ends on the last
            // changed row; columns can differ per row, hence min and max.
            if (fr < 0)
                fr = r;
            lr = r;
            fc = fc < 0 ? c : std::min(fc, c);
            lc = std::max(lc, c);
        }
    }
    // Only the bounding box of cells that really changed is signalled: in rows 1..3 and columns
    // 1..3 with only (2,2) and (3,1) differing, that is changed(2,1,3,2).
    if (fr >= 0)
        changed(fr, fc, lr, lc);
}

QColor GridModel::effectiveForeColor(int row, int col) const
{
    const QRgb v = cell(row, col).fore;
    // A cell counts as fixed when it lies in a fixed row or a fixed column.
    return QColor::fromRgb(v ? v : (isFixed(row, col) ? m_fixedFore : m_fore));
}

QColor GridModel::effectiveBackColor(int row, int col) const
{
    const QRgb v = cell(row, col).back;
    return QColor::fromRgb(v ? v : (isFixed(row, col) ? m_fixedBack : m_back));
}

void GridModel::setCellFontSize(int row, int col, int points)
{
    // Clamped to 0..255 to fit the quint8 field; 0 means the grid's font size.
    setField(row, col, &GridCell::fontSize, quint8(std::clamp(points, 0, 255)));
}

void GridModel::setCellBold(int row, int col, bool on) { setField(row, col, &GridCell::bold, on); }
void GridModel::setCellUnderline(int row, int col, bool on) { setField(row, col, &GridCell::underline, on); }

void GridModel::setCellAlignment(int row, int col, Qt::Alignment alignment)
{
    setField(row, col, &GridCell::alignment, quint16(alignment));
}

Qt::Alignment GridModel::effectiveAlignment(int row, int col) const
{
    const quint16 own = cell(row, col).alignment;
    // An alignment of 0 means the cell has none and takes the column's.
    return own ? Qt::Alignment(own) : colAlignment(col);
}

void GridModel::setCellPicture(int row, int col, int picture) { setField(row, col, &GridCell::picture, picture); }

void GridModel::setPictureImage(int picture, const QPixmap& image)
{
    // Replaces any earlier image for this value; the whole grid is signalled because any cell may
    // carry the value.
    m_pictures.insert(picture, image);
    changed(0, 0, m_rows - 1, m_cols - 1);
}

// --- redraw ---

void GridModel::changed(int r1, int c1, int r2, int c2)
{
    // Empty rectangles, such as 0..-1 from a grid with no rows, are ignored.
    if (r2 < r1 || c2 < c1)
        return;
    const QRect block(QPoint(c1, r1), QPoint(c2, r2));
    if (m_redraw) {
        // With redraw on, changedBlocks holds this one block just while dataChanged is being
        // emitted, so a view's slot can read it.
        m_changedBlocks = {block};
        emit dataChanged(index(r1, c1), index(r2, c2));
        m_changedBlocks.clear();
        return;
    }
    m_dirty |= block;
    // Only the last recorded block is checked, so repeated changes to the same cell add one block,
    // while an older block can still be repeated.
    if (!m_dirtyBlocks.isEmpty() && m_dirtyBlocks.last().contains(block))
        return;
    m_dirtyBlocks << block;
    // The 33rd block replaces the list with the one bounding rectangle.
    if (m_dirtyBlocks.size() > MaxDirtyBlocks)
        m_dirtyBlocks = {m_dirty};
}

void GridModel::setRedraw(bool on)
{
    // Turning redraw off only sets the flag; changed() and cursorMoved collect from then on.
    m_redraw = on;
    if (!on)
        return;
    // m_dirty is invalid when nothing changed while redraw was off, and then no dataChanged is
    // emitted.
    if (m_dirty.isValid()) {
        const QRect d = m_dirty;
        m_dirty = QRect();
        // The collected blocks become changedBlocks for the duration of the signal, and the dirty
        // list is left empty for the next batch.
        m_changedBlocks = std::exchange(m_dirtyBlocks, {});
        emit dataChanged(index(d.top(), d.left()), index(d.bottom(), d.right()));
        m_changedBlocks.clear();
    }
    if (m_cursorDirty) {
        m_cursorDirty = false;
        emit cursorChanged();
    }
}

// --- cursor ---

void GridModel::cursorMoved()
{
    // With redraw off, the move is remembered and setRedraw(true) emits one cursorChanged.
    if (m_redraw)
        emit cursorChanged();
    else
        m_cursorDirty = true;
}

void GridModel::setCurrent(int row, int col)
{
    if (!contains(row, col)) {
        qWarning("GridModel: current cell %d,%d outside the %d x %d grid", row, col, m_rows, m_cols);
        return;
    }
    // Returns only when both corners already sit on this cell; otherwise the selection collapses
    // onto it.
    if (row == m_row && col == m_col && row == m_selRow && col == m_selCol)
        return;
    m_row = m_selRow = row;
    m_col = m_selCol = col;
    cursorMoved();
}

void GridModel::setSelectionEnd(int row, int col)
{
    if (!contains(row, col)) {
        qWarning("GridModel: selection end %d,%d outside the %d x %d grid", row, col, m_rows, m_cols);
        return;
    }
    if (row == m_selRow && col == m_selCol)
        return;
    m_selRow = row;
    m_selCol = col;
    cursorMoved();
}

bool GridModel::isSelected(int row, int col) const
{
    // Inclusive in either drag direction: current (5,2) with selection end (3,4) selects rows 3..5
    // and columns 2..4.
    return row >= std::min(m_row, m_selRow) && row <= std::max(m_row, m_selRow)
        && col >= std::min(m_col, m_selCol) && col <= std::max(m_col, m_selCol);
}

// --- sorting ---

bool GridModel::permuteRows(int first, const QVector<int>& order)
{
    const int n = int(order.size());
    // All checks run before anything moves, so a refused order leaves the model untouched.
    if (n == 0 || first < 0 || first + n > m_rows)
        return false;
    QVector<bool> seen(n, false);
    for (int from : order) {
        // n in-range values with no repeat are exactly a permutation of first..first+n-1.
        if (from < first || from >= first + n || seen[from - first])
            return false;
        seen[from - first] = true;
    }

    // The layout signals bracket the move so views and persistent indexes can follow it.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // A scratch block is needed because moving rows in place would overwrite rows not yet read.
    QVector<GridCell> moved(qsizetype(n) * m_cols);
    for (int i = 0; i < n; ++i)
        std::move(m_cells.begin() + qsizetype(order[i]) * m_cols, m_cells.begin() + qsizetype(order[i] + 1) * m_cols,
                  moved.begin() + qsizetype(i) * m_cols);
    std::move(moved.begin(), moved.end(), m_cells.begin() + qsizetype(first) * m_cols);

    // Persistent indexes follow their rows.
    QVector<int> newRowOf(n);
    // The inverse mapping: with first = 1 and order {3,1,2}, old row 3 goes to row 1, old 1 to 2
    // and old 2 to 3, so newRowOf is {2,3,1}.
    for (int i = 0; i < n; ++i)
        newRowOf[order[i] - first] = first + i;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& idx : before) {
        const int r = idx.row();
        // Indexes outside the permuted rows keep their place.
        after << (r >= first && r < first + n ? index(newRowOf[r - first], idx.column()) : idx);
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return true;
}

void GridModel::sortRowsByText(int first, int last, const QVector<int>& keyCols)
{
    first = std::max(first, 0);
    last = std::min(last, m_rows - 1);
    // Fewer than two rows in the clipped range leave nothing to sort.
    if (last <= first)
        return;
    QVector<int> order(last - first + 1);
    std::iota(order.begin(), order.end(), first);
    // Key columns are compared in turn; when all are equal (or keyCols is empty) the comparator
    // says false and stable_sort keeps the original order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (int c : keyCols) {
            // A key column outside the grid reads as empty text for both rows.
            const int cmp = QString::compare(text(a, c), text(b, c), Qt::CaseInsensitive);
            if (cmp != 0)
                return cmp < 0;
        }
        return false;
    });
    // The result is a permutation of first..last, so permuteRows accepts it and emits the layout
    // signals even when the order is unchanged.
    permuteRows(first, order);
}

// --- QAbstractItemModel ---

int GridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows and columns.
    return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !contains(index.row(), index.column()))
        return {};
    const int r = index.row();
    const int c = index.column();
    const GridCell& cl = cell(r, c);
    switch (role) {
    case Qt::DisplayRole:
        return cl.text;
    case Qt::ForegroundRole:
        return QBrush(effectiveForeColor(r, c));
    case Qt::BackgroundRole:
        return QBrush(effectiveBackColor(r, c));
    case Qt::TextAlignmentRole:
        return int(effectiveAlignment(r, c));
    case Qt::FontRole:
        // A font is returned only when the cell sets something of its own; otherwise the view uses
        // its own font.
        if (cl.fontSize || cl.bold || cl.underline) {
            QFont f;
            if (cl.fontSize)
                f.setPointSize(cl.fontSize);
            f.setBold(cl.bold);
            f.setUnderline(cl.underline);
            return f;
        }
        return {};
    case Qt::DecorationRole:
        // Picture 0 or a value without a registered image shows no decoration.
        if (cl.picture && m_pictures.contains(cl.picture))
            return m_pictures.value(cl.picture);
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    // Enabled and selectable, never editable.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
