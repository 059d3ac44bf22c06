#include "common/CellEditor.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Twips.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window in the shape the table windows have: a grid, a name box and a list over it, with
// rules like theirs: Enter or Tab commits into the edit cell, Esc puts the old text back, a
// click on the grid commits without tests.
class CellEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        grid = new GridView(window.get());
        grid->setGeometryTwips(300, 600, 10500, 6000);
        GridModel& m = grid->gridModel();
        m.setSize(60, 12);
        for (int c = 0; c < 12; ++c)
            m.setColWidth(c, 1200);
        m.setDefaultRowHeight(350);
        m.setText(8, 2, "old");

        box = new QLineEdit(window.get());
        boxEditor = new CellEditor(box);
        boxEditor->setKeyHandler([this](int& code) {
            if (code == 13 || code == 9) {
                code = 0;
                commit();
            } else if (code == 27) {
                code = 0;
                box->setText(oldText);
                commit();
            } else if (code >= 'a' && code <= 'z') {
                code -= 32; // typed upper-case
            } else if (code == '#') {
                code = 0; // refused
            }
        });
        QObject::connect(boxEditor, &CellEditor::doubleClicked, [this] { commit(); });
        QObject::connect(grid, &GridView::cellClicked, [this] {
            if (boxEditor->isOpen())
                commit();
        });

        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void openOn(int row, int col)
    {
        editRow = row;
        editCol = col;
        oldText = grid->gridModel().text(row, col);
        box->setText(oldText);
        box->selectAll();
        boxEditor->placeOverCell(*grid, row, col);
        boxEditor->open();
    }
    void commit()
    {
        grid->gridModel().setText(editRow, editCol, box->text());
        boxEditor->close();
        grid->setFocus();
    }

    std::unique_ptr<QWidget> window;
    GridView* grid = nullptr;
    QLineEdit* box = nullptr;
    CellEditor* boxEditor = nullptr;
    int editRow = 0;
    int editCol = 0;
    QString oldText;
};

} // namespace

TEST_F(CellEditorTest, OpensOverTheRightCellAndCommitsOnEnter)
{
    grid->setTopRow(5);
    openOn(8, 2);
    const QRect cell = grid->cellRect(8, 2);
    const QRect over(grid->mapFromGlobal(box->mapToGlobal(QPoint(0, 0))), box->size());
    EXPECT_EQ(over.topLeft(), cell.topLeft());
    EXPECT_NEAR(over.width(), cell.width() - 1, 1);  // 8 twips smaller
    EXPECT_NEAR(over.height(), cell.height() - 1, 1);
    EXPECT_TRUE(box->hasFocus());

    QTest::keyClicks(box, "ab#c");
    EXPECT_EQ(box->text(), "ABC"); // changed and dropped keys
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(boxEditor->isOpen());
    EXPECT_EQ(grid->gridModel().text(8, 2), "ABC");
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(CellEditorTest, TabEscDoubleClickAndClickAwayFollowTheWindowsRules)
{
    openOn(8, 2);
    QTest::keyClicks(box, "x");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(grid->gridModel().text(8, 2), "old");

    openOn(8, 2);
    QTest::keyClicks(box, "new");
    QTest::keyClick(box, Qt::Key_Tab); // reaches the handler, does not wander off
    EXPECT_EQ(grid->gridModel().text(8, 2), "NEW");

    openOn(9, 3);
    QTest::keyClicks(box, "dbl");
    QTest::mouseDClick(box, Qt::LeftButton);
    EXPECT_FALSE(boxEditor->isOpen());
    EXPECT_EQ(grid->gridModel().text(9, 3), "DBL");

    // A click on another grid cell commits the open editor into its own cell.
    openOn(10, 4);
    QTest::keyClicks(box, "away");
    const QPoint p = grid->viewport()->mapFrom(grid, grid->cellRect(20, 6).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_FALSE(boxEditor->isOpen());
    EXPECT_EQ(grid->gridModel().text(10, 4), "AWAY");
    EXPECT_EQ(grid->gridModel().currentRow(), 20);
}

TEST_F(CellEditorTest, ListsArePlacedByTheirOwnFormulaAndReportKeysAndDoubleClicks)
{
    auto* list = new QListWidget(window.get());
    list->addItems({"1", "2", "3", "4", "5"});
    CellEditor listEditor(list);
    QList<int> keys;
    listEditor.setKeyHandler([&](int& code) { keys << code; });
    QSignalSpy dbl(&listEditor, &CellEditor::doubleClicked);
    QSignalSpy pressed(&listEditor, &CellEditor::pressed);

    const QRect z = grid->cellRectTwips(6, 5);
    listEditor.placeTwips(*grid, z.x() - 1400, z.y(), z.width() + 1400, 3 * z.height());
    listEditor.open();
    const QRect cell = grid->cellRect(6, 5);
    const QRect at(grid->mapFromGlobal(list->mapToGlobal(QPoint(0, 0))), list->size());
    EXPECT_EQ(at.right(), cell.right());
    EXPECT_EQ(at.left(), cell.left() - Twips::toPx(1400));
    EXPECT_EQ(at.height(), 3 * cell.height());

    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Tab);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(keys, (QList<int>{13, 9, 27}));
    EXPECT_TRUE(list->hasFocus());

    const QPoint item = list->visualItemRect(list->item(2)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item);
    QMouseEvent d(QEvent::MouseButtonDblClick, item, list->viewport()->mapToGlobal(item), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &d);
    EXPECT_EQ(dbl.count(), 1);
    EXPECT_GE(pressed.count(), 1);
    EXPECT_EQ(list->currentItem()->text(), "3");
}

// A cancelable list: Esc closes it (the key handler sees Esc first and may keep it), and so does a
// press anywhere else in its window, which goes no further; presses inside it and in other windows
// leave it open. An editor that is not cancelable ignores presses elsewhere.
TEST_F(CellEditorTest, ACancelableListClosesOnEscAndOnAPressElsewhereInItsWindow)
{
    auto* list = new QListWidget(window.get());
    list->addItems({"1", "2", "3"});
    CellEditor listEditor(list);
    listEditor.setCancelable(true);
    bool escBehalten = false;
    listEditor.setKeyHandler([&](int& code) {
        if (code == 27 && escBehalten)
            code = 0;
    });
    QSignalSpy cancelled(&listEditor, &CellEditor::cancelled);
    QSignalSpy gridPressed(grid, &GridView::cellPressed);
    auto oeffnen = [&] {
        listEditor.placeTwips(*grid, 0, 0, 1200, 1050);
        listEditor.open();
        ASSERT_TRUE(listEditor.isOpen());
    };

    oeffnen();
    escBehalten = true;
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_TRUE(listEditor.isOpen());
    escBehalten = false;
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(listEditor.isOpen());
    EXPECT_EQ(cancelled.count(), 1);

    oeffnen();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QWidget anderes;
    anderes.show();
    QTest::mouseClick(&anderes, Qt::LeftButton);
    EXPECT_TRUE(listEditor.isOpen());
    EXPECT_EQ(cancelled.count(), 1);
    const QPoint p = grid->viewport()->mapFrom(grid, grid->cellRect(20, 6).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_FALSE(listEditor.isOpen());
    EXPECT_EQ(cancelled.count(), 2);
    EXPECT_EQ(gridPressed.count(), 0); // the press closed the list and did nothing else
    EXPECT_NE(grid->gridModel().currentRow(), 20);

    // Closed: presses reach the grid again; and an open editor that is not cancelable stays.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_EQ(gridPressed.count(), 1);
    openOn(8, 2);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(boxEditor->isOpen());
}
