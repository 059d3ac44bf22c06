#pragma once

#include "common/GridCell.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QVector>

// The whole state of one grid control (`FGK<n>`): a dense table of cells addressed by the
// window's own row and column numbers (row 0 is the top header row, column 0 the left one),
// the grid's geometry in twips (column widths, row heights, fixed rows and columns), its default
// colours, and its cursor (current cell and selection end). GridView draws it; window logic that
// only reads and writes cells (loaders, savers, sorting, toggles) works on the model alone and
// can be tested without widgets.
//
// Cells
//   setText / text             the cell's text. The grid keeps a text only up to its first NUL
//                              character, so what text() returns is what the grid shows.
//   setCellForeColor, ...      own text and background colour of a cell; an invalid QColor (or
//                              clearCellBackColor) gives the cell the grid's default back again.
//   setCellFontSize/Bold/Underline   font of a cell; size 0 = the grid's font size.
//   setCellAlignment           own alignment (Qt::Alignment); 0 = the column's alignment.
//   setCellPicture             a picture value (any int the window chooses, 0 = none). A window
//                              registers the image of each value once with setPictureImage and
//                              tells a cell's state by comparing cellPicture() with its values.
//                              Pictures are drawn centred at the top of the cell, under the text.
//   Out-of-range addresses are ignored on write and read as an empty cell.
//
// Default colours
//   A cell without its own colour shows backColor()/foreColor() when it is scrollable and
//   fixedBackColor()/fixedForeColor() when it lies in a fixed row or column. Changing the number
//   of fixed columns therefore changes the look of the cells that become fixed.
//
// Redraw off/on (batch updates)
//   setRedraw(false) collects every change; setRedraw(true) then emits one dataChanged over the
//   rectangle of all changed cells (and one cursorChanged when the cursor moved); the views then
//   repaint only the blocks that changed (changedBlocks). With redraw on, every change is
//   signalled at once. Fill or reload a whole table with redraw off: it is several times faster.
//
// Cursor
//   The current cell (currentRow/currentCol) is the grid's cursor; the selection end
//   (selEndRow/selEndCol) is the other corner of the selected block. setCurrent and its single
//   row/column forms collapse the selection onto the new current cell; setSelectionEnd moves the
//   other corner only. A mouse drag leaves the current cell where the drag started and the
//   selection end where it ended (GridView).
//   selectedRows()/selectedCols() follow the program's own rule for operations on a selection:
//   every row (column) from the current cell's row (column) down to (right to) the selection
//   end; a selection that ends above (left of) the current cell takes none.
//
// Geometry (twips, 1/1440 inch)
//   setColWidth(c, 0) hides column c (it still holds data and can be the current column).
//   Rows that were never given a height use defaultRowHeight(). setColAlignment sets the
//   alignment of every cell of a column that has none of its own. setColToolTip names what a
//   column holds (where its header is a picture): its cells show it as their tooltip, except a
//   text too long for its cell, which shows itself whole. setWordWrap breaks long texts
//   at blanks; CR LF (or LF) inside a text always starts a new line.
//
// Sorting
//   permuteRows moves whole rows (text, colours, font, alignment and picture of every column);
//   sortRowsByText is the grid's own sort: ascending, text compared without regard to case,
//   stable for equal keys. Row heights and the cursor stay where they are.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // A run of rows or columns; empty when last < first.
    struct Span {
        int first = 0;
        int last = -1;
        bool isEmpty() const { return last < first; }
        int count() const { return isEmpty() ? 0 : last - first + 1; }
    };

    explicit GridModel(int rows = 2, int cols = 2, QObject* parent = nullptr);

    // --- size ---
    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    // Keeps the cells that stay inside; new cells are empty. The cursor is pulled inside.
    void setSize(int rows, int cols);
    void setRows(int rows) { setSize(rows, m_cols); }
    void setCols(int cols) { setSize(m_rows, cols); }
    bool contains(int row, int col) const { return row >= 0 && row < m_rows && col >= 0 && col < m_cols; }

    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setFixedRows(int n);
    void setFixedCols(int n);
    bool isFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }

    // --- geometry in twips ---
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);
    int defaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(int twips);
    Qt::Alignment colAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);
    QString colToolTip(int col) const { return col >= 0 && col < m_cols ? m_colToolTips[col] : QString(); }
    void setColToolTip(int col, const QString& text);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);

    // --- default colours ---
    QColor backColor() const { return QColor::fromRgb(m_back); }
    QColor foreColor() const { return QColor::fromRgb(m_fore); }
    QColor fixedBackColor() const { return QColor::fromRgb(m_fixedBack); }
    QColor fixedForeColor() const { return QColor::fromRgb(m_fixedFore); }
    void setBackColor(const QColor& c);
    void setForeColor(const QColor& c);
    void setFixedBackColor(const QColor& c);
    void setFixedForeColor(const QColor& c);
    // The desktop's button-face colour (the default back of fixed cells).
    static QColor buttonFace();

    // --- cells ---
    const GridCell& cell(int row, int col) const;
    QString text(int row, int col) const { return cell(row, col).text; }
    void setText(int row, int col, const QString& text);

    QColor cellForeColor(int row, int col) const; // invalid when the cell has none
    QColor cellBackColor(int row, int col) const; // invalid when the cell has none
    void setCellForeColor(int row, int col, const QColor& c);
    void setCellBackColor(int row, int col, const QColor& c);
    void clearCellBackColor(int row, int col) { setCellBackColor(row, col, QColor()); }
    // Own background of every cell in rows r1..r2 and columns c1..c2 (clipped to the grid).
    void setBackColorRange(int r1, int c1, int r2, int c2, const QColor& c);
    // What the cell shows: its own colour or the default for its kind.
    QColor effectiveForeColor(int row, int col) const;
    QColor effectiveBackColor(int row, int col) const;

    int cellFontSize(int row, int col) const { return cell(row, col).fontSize; }
    void setCellFontSize(int row, int col, int points);
    bool cellBold(int row, int col) const { return cell(row, col).bold; }
    void setCellBold(int row, int col, bool on);
    bool cellUnderline(int row, int col) const { return cell(row, col).underline; }
    void setCellUnderline(int row, int col, bool on);

    Qt::Alignment cellAlignment(int row, int col) const { return Qt::Alignment(cell(row, col).alignment); }
    void setCellAlignment(int row, int col, Qt::Alignment alignment);
    Qt::Alignment effectiveAlignment(int row, int col) const;

    int cellPicture(int row, int col) const { return cell(row, col).picture; }
    void setCellPicture(int row, int col, int picture);
    void setPictureImage(int picture, const QPixmap& image);
    QPixmap pictureImage(int picture) const { return m_pictures.value(picture); }

    // --- redraw off/on ---
    bool redraw() const { return m_redraw; }
    void setRedraw(bool on);
    // While dataChanged is being emitted: the blocks of cells that changed (x = column,
    // y = row), so a view can repaint just those rather than the whole rectangle.
    const QVector<QRect>& changedBlocks() const { return m_changedBlocks; }

    // --- cursor ---
    int currentRow() const { return m_row; }
    int currentCol() const { return m_col; }
    int selEndRow() const { return m_selRow; }
    int selEndCol() const { return m_selCol; }
    void setCurrent(int row, int col);
    void setCurrentRow(int row) { setCurrent(row, m_col); }
    void setCurrentCol(int col) { setCurrent(m_row, col); }
    void setSelectionEnd(int row, int col);
    // The block between the current cell and the selection end, whichever way it was dragged.
    bool isSelected(int row, int col) const;
    Span selectedRows() const { return {m_row, m_selRow}; }
    Span selectedCols() const { return {m_col, m_selCol}; }

    // --- sorting ---
    // Row first + i receives the old row order[i]; order must be a permutation of
    // first .. first + order.size() - 1 (anything else is refused and changes nothing).
    bool permuteRows(int first, const QVector<int>& order);
    void sortRowsByText(int first, int last, const QVector<int>& keyCols);

    // --- QAbstractItemModel ---
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // Current cell or selection end moved (after redraw is on again).
    void cursorChanged();
    // Fixed rows or columns, a column width or a row height changed.
    void geometryChanged();

private:
    GridCell* at(int row, int col);
    template <typename T>
    void setField(int row, int col, T GridCell::*field, T value);
    void setDefaultColor(QRgb& slot, const QColor& c);
    void changed(int r1, int c1, int r2, int c2);
    void cursorMoved();
    static QRgb rgbOf(const QColor& c) { return c.isValid() ? (c.rgba() | 0xFF000000u) : 0u; }

    int m_rows = 0;
    int m_cols = 0;
    QVector<GridCell> m_cells; // row-major
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    QVector<int> m_colWidths;  // twips
    QVector<int> m_rowHeights; // twips, -1 = default
    QVector<quint16> m_colAlign;
    QVector<QString> m_colToolTips;
    int m_defaultRowHeight = 240;
    bool m_wordWrap = false;

    QRgb m_back;
    QRgb m_fore;
    QRgb m_fixedBack;
    QRgb m_fixedFore;
    QHash<int, QPixmap> m_pictures;

    bool m_redraw = true;
    QRect m_dirty;            // x = column, y = row: all changes since redraw went off
    QVector<QRect> m_dirtyBlocks; // the same, block by block (merged into m_dirty when too many)
    QVector<QRect> m_changedBlocks;
    bool m_cursorDirty = false;

    int m_row = 1;
    int m_col = 1;
    int m_selRow = 1;
    int m_selCol = 1;
};
