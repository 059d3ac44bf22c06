/*
 * Runs GoogleTest cases against GridModel: Qt's model tester across resizes, cell properties,
 * pictures, batched redraw, sorting and shrinking; then text and property storage, colour
 * fallbacks to the fixed parts, batching of change signals while redraw is off, the cursor and
 * selection rule, and row sorting and permutation. A message handler gathers the model tester's
 * warnings into a global list, and a small helper reads a column's texts for comparison.
 */
#include "common/GridModel.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Collects what QAbstractItemModelTester reports (it warns in the category "qt.modeltest").
QStringList g_modelTestFailures;
// Keeps only non-debug messages whose category starts with "qt.modeltest"; every other message is
// dropped while this handler is installed, not passed on to the previous one.
void collectModelTest(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    if (type != QtDebugMsg && ctx.category && QByteArray(ctx.category).startsWith("qt.modeltest"))
        g_modelTestFailures << msg;
}

// Reads rows first through last inclusive, so column(m, 1, 1, 5) gives five strings.
QStringList column(const GridModel& m, int col, int first, int last)
{
    QStringList out;
    for (int r = first; r <= last; ++r)
        out << m.text(r, col);
    return out;
}

} // namespace

TEST(GridModel, PassesTheModelTesterThroughEveryKindOfChange)
{
    g_modelTestFailures.clear();
    // Installed before the tester exists because Warning mode reports through qWarning instead of
    // aborting; the inner block destroys model and tester before the previous handler returns, so
    // warnings raised during teardown are collected too.
    const QtMessageHandler previous = qInstallMessageHandler(collectModelTest);
    {
        GridModel m(5, 4);
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Warning);
        m.setSize(12, 7);
        m.setText(3, 2, "x");
        m.setCellForeColor(3, 2, QColor(0, 192, 0));
        m.setCellBackColor(4, 4, QColor(1, 2, 3));
        m.setCellFontSize(3, 2, 16);
        m.setCellBold(3, 2, true);
        m.setCellAlignment(3, 2, Qt::AlignHCenter | Qt::AlignTop);
        QPixmap pm(4, 4);
        pm.fill(Qt::red);
        m.setPictureImage(9, pm);
        m.setCellPicture(5, 5, 9);
        // With redraw off, these seven writes reach the tester only as the batched change sent
        // when redraw is switched back on.
        m.setRedraw(false);
        for (int c = 0; c < 7; ++c)
            m.setText(6, c, QString::number(c));
        m.setRedraw(true);
        // Because 7 and 11 are coprime, (r * 7) % 11 differs for each r from 1 to 11 (r = 1 gives
        // 'h', r = 11 gives 'a'), so the sort below has no ties.
        for (int r = 1; r < 12; ++r)
            m.setText(r, 1, QString(QChar('a' + (r * 7) % 11)));
        m.sortRowsByText(1, 11, {1});
        // Shrinking from 12 x 7 to 3 x 2 removes rows and columns under the tester's watch.
        m.setSize(3, 2);
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_modelTestFailures.isEmpty()) << g_modelTestFailures.join('\n').toStdString();
}

TEST(GridModel, CellsKeepTheirPropertiesAndTextUpToNul)
{
    GridModel m(4, 5);
    m.setText(1, 2, QString("ab") + QChar(0) + "cd");
    // Only the part before the NUL is stored, so both text() and the display role give "ab".
    EXPECT_EQ(m.text(1, 2), "ab"); // the grid keeps what it shows
    EXPECT_EQ(m.data(m.index(1, 2)).toString(), "ab");

    m.setCellFontSize(1, 2, 16);
    m.setCellUnderline(1, 2, true);
    EXPECT_EQ(m.cellFontSize(1, 2), 16);
    EXPECT_TRUE(m.cellUnderline(1, 2));
    EXPECT_FALSE(m.cellBold(1, 2));
    EXPECT_EQ(m.data(m.index(1, 2), Qt::FontRole).value<QFont>().pointSize(), 16);

    // Pictures are told apart by value.
    enum { On = 9, Off = 10 };
    m.setCellPicture(2, 3, On);
    EXPECT_EQ(m.cellPicture(2, 3), On);
    EXPECT_NE(m.cellPicture(2, 3), Off);
    // A cell with no picture set reads 0.
    EXPECT_EQ(m.cellPicture(2, 4), 0);

    // Alignment: the cell's own, else the column's.
    m.setColAlignment(3, Qt::AlignCenter);
    EXPECT_EQ(m.effectiveAlignment(1, 3), Qt::AlignCenter);
    m.setCellAlignment(1, 3, Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(m.effectiveAlignment(1, 3), Qt::AlignLeft | Qt::AlignVCenter);

    // Outside the grid: writes are ignored, reads give an empty cell.
    m.setText(4, 0, "x");
    m.setText(-1, 0, "x");
    // The grid has rows 0 to 3, so row 4 is outside and reads as empty.
    EXPECT_EQ(m.text(4, 0), "");
    EXPECT_EQ(m.cellPicture(0, 99), 0);
}

TEST(GridModel, DefaultColoursFollowTheFixedParts)
{
    GridModel m(4, 4);
    m.setBackColor(Qt::white);
    m.setFixedBackColor(QColor(224, 224, 224));
    m.setFixedForeColor(QColor(192, 0, 0));
    EXPECT_EQ(m.effectiveBackColor(2, 1), QColor(Qt::white));
    EXPECT_EQ(m.effectiveBackColor(0, 1), QColor(224, 224, 224));
    EXPECT_EQ(m.effectiveBackColor(2, 0), QColor(224, 224, 224));
    EXPECT_EQ(m.effectiveForeColor(2, 0), QColor(192, 0, 0));

    // Column 1 is now fixed, so without a colour of its own it takes the fixed background.
    m.setFixedCols(2); // the name column freezes and takes the fixed look
    EXPECT_EQ(m.effectiveBackColor(2, 1), QColor(224, 224, 224));

    m.setCellBackColor(2, 1, Qt::white);
    EXPECT_EQ(m.effectiveBackColor(2, 1), QColor(Qt::white));
    EXPECT_EQ(m.cellBackColor(2, 1), QColor(Qt::white));
    // Clearing removes the cell's own colour, so the fixed background applies again.
    m.clearCellBackColor(2, 1);
    EXPECT_FALSE(m.cellBackColor(2, 1).isValid());
    EXPECT_EQ(m.effectiveBackColor(2, 1), QColor(224, 224, 224));

    // Black is a colour of its own, not "none".
    m.setCellForeColor(3, 3, Qt::black);
    EXPECT_EQ(m.cellForeColor(3, 3), QColor(Qt::black));
}

TEST(GridModel, RedrawOffCollectsChangesIntoOneSignal)
{
    GridModel m(252, 210);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    QSignalSpy cursor(&m, &GridModel::cursorChanged);

    m.setText(5, 5, "a");
    // Writing the same text again sends no signal, which keeps the count at 1.
    m.setText(5, 5, "a"); // no change, no signal
    EXPECT_EQ(changed.count(), 1);

    changed.clear();
    m.setRedraw(false);
    m.setBackColorRange(7, 1, 7, 209, QColor(220, 220, 220));
    m.setBackColorRange(2, 30, 251, 30, QColor(220, 220, 220));
    m.setCurrent(7, 30);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(cursor.count(), 0);
    m.setRedraw(true);
    // The single signal covers the bounding box of all batched writes: row 7 across columns 1..209
    // and column 30 across rows 2..251 give top-left (2, 1) and bottom-right (251, 209).
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(cursor.count(), 1);
    const auto tl = changed[0][0].value<QModelIndex>();
    const auto br = changed[0][1].value<QModelIndex>();
    EXPECT_EQ(tl.row(), 2);
    EXPECT_EQ(tl.column(), 1);
    EXPECT_EQ(br.row(), 251);
    EXPECT_EQ(br.column(), 209);

    // Nothing changed while off: no signal when it comes back on.
    changed.clear();
    m.setRedraw(false);
    m.setText(5, 5, "a");
    m.setRedraw(true);
    EXPECT_EQ(changed.count(), 0);
}

TEST(GridModel, CursorAndTheSelectionRule)
{
    GridModel m(20, 10);
    m.setCurrent(5, 3);
    m.setSelectionEnd(8, 6);
    // Rows run from the current row 5 to the selection end 8, so four rows.
    EXPECT_EQ(m.selectedRows().first, 5);
    EXPECT_EQ(m.selectedRows().last, 8);
    EXPECT_EQ(m.selectedRows().count(), 4);
    EXPECT_EQ(m.selectedCols().count(), 4);
    EXPECT_TRUE(m.isSelected(8, 3));
    EXPECT_FALSE(m.isSelected(9, 3));

    // Dragged upward and leftward: the block is selected, but the rule takes no row or column.
    m.setSelectionEnd(2, 1);
    // The block from (2, 1) to (5, 3) holds (3, 2), but with the end above and left of the current
    // cell no rows or columns count as selected.
    EXPECT_TRUE(m.isSelected(3, 2));
    EXPECT_TRUE(m.selectedRows().isEmpty());
    EXPECT_TRUE(m.selectedCols().isEmpty());

    // Moving the current cell collapses the selection onto it.
    m.setCurrentRow(9);
    EXPECT_EQ(m.selEndRow(), 9);
    EXPECT_EQ(m.selEndCol(), 3);
    EXPECT_EQ(m.selectedRows().count(), 1);

    // Row 20 equals the row count, one past the last row.
    m.setCurrent(20, 0); // outside: refused
    EXPECT_EQ(m.currentRow(), 9);

    // The cursor at (9, 3) is clamped to the last row 5 and last column 1.
    m.setSize(6, 2); // shrinking pulls the cursor inside
    EXPECT_EQ(m.currentRow(), 5);
    EXPECT_EQ(m.currentCol(), 1);
}

TEST(GridModel, SortingMovesWholeRowsAndKeepsTheRest)
{
    GridModel m(6, 4);
    // The result below puts "bert" before "Carl", so case is not what orders them, and "Anna" and
    // "anna" keep their input order.
    const QStringList names{"bert", "", "Anna", "anna", "Carl"};
    for (int i = 0; i < names.size(); ++i) {
        m.setText(i + 1, 0, QString::number(i + 1));
        m.setText(i + 1, 1, names[i]);
        m.setText(i + 1, 2, QString("key%1").arg(i + 1));
        m.setCellForeColor(i + 1, 3, QColor(i * 40, 0, 0));
        m.setCellPicture(i + 1, 3, 100 + i);
    }
    m.setRowHeight(2, 500);
    m.setCurrent(2, 2);
    // The persistent index on bert's row moves with that row from 1 to 4.
    QPersistentModelIndex bert(m.index(1, 2));

    m.sortRowsByText(1, 5, {1});
    EXPECT_EQ(column(m, 1, 1, 5), (QStringList{"", "Anna", "anna", "bert", "Carl"})); // stable for equal keys
    EXPECT_EQ(column(m, 2, 1, 5), (QStringList{"key2", "key3", "key4", "key1", "key5"}));
    // Picture 100 and colour (0, 0, 0) were written on bert's row 1 and arrive at row 4 with it.
    EXPECT_EQ(m.cellPicture(4, 3), 100);
    EXPECT_EQ(m.cellForeColor(4, 3), QColor(0, 0, 0));
    EXPECT_EQ(m.cellPicture(2, 3), 102);
    EXPECT_EQ(bert.row(), 4);
    // Row heights and the cursor stay where they are.
    EXPECT_EQ(m.rowHeight(2), 500);
    EXPECT_EQ(m.currentRow(), 2);

    // A second key breaks ties.
    m.setText(2, 1, "anna");
    m.setText(2, 2, "b");
    m.setText(3, 2, "a");
    m.sortRowsByText(2, 3, {1, 2});
    EXPECT_EQ(column(m, 2, 2, 3), (QStringList{"a", "b"}));

    // Orders that are not a permutation of the range change nothing.
    const QStringList before = column(m, 1, 0, 5);
    // Duplicates: row 1 twice.
    EXPECT_FALSE(m.permuteRows(1, {1, 1, 2}));
    // Row 6 does not exist in a 6-row grid.
    EXPECT_FALSE(m.permuteRows(4, {4, 5, 6}));
    // Starting at row 1, the order must name rows 1 and 2; row 0 lies outside the range.
    EXPECT_FALSE(m.permuteRows(1, {0, 1}));
    EXPECT_EQ(column(m, 1, 0, 5), before);
    // Swaps rows 1 and 2, so row 1 now holds what row 2 held.
    EXPECT_TRUE(m.permuteRows(1, {2, 1}));
    EXPECT_EQ(m.text(1, 1), before[2]);
}
