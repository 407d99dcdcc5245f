/*
 * Drives the module and instance manager window through the ModuleGridTest fixture, which clears
 * module globals and starts each test on a fresh working database. The window is a single
 * instance: open returns it, grid reaches its arrangement list, and TearDown deletes whatever is
 * still open. Tests choose row and column counts in the popups, click grid cells to number them,
 * read the cells back with gridTexts, and inspect pixels of grabbed images for shading and the
 * centred number. Channel rows stored before opening fill the instance attribute list, whose order
 * and lifetime are checked against the store.
 */
#include "macros/WindowModuleManager.h"

#include "store/DBAccessController.h"
#include "support/ScriptedInteraction.h"
#include "support/WorkingDatabase.h"
#include "ui/ListBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ModuleGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both run before each test, so counts, numbers and stored channels start from nothing.
        resetModuleGlobals();
        useFreshWorkingDatabase();
    }
    void TearDown() override {
        // existing returns the open window or null. Deleting it keeps one test's grid and next
        // number out of the next test.
        if (WindowModuleManager* open = WindowModuleManager::existing())
            delete open;
    }

    // One stored channel row.
    static void storeChannel(int uid, const char* attribute, const char* coarse, const char* startAddress) {
        // startAddress is written to CHANNELTYPE_PART and coarse to CHANNELTYPE_COARSE_VALUE. A
        // failed insert is recorded as a fatal failure.
        ASSERT_TRUE(Module1::myDB->write("INSERT INTO channeltype_table (ACTUAL_UID, CHANNELTYPE_ATTRIBUTE_NAME, "
                                         "CHANNELTYPE_COARSE_VALUE, CHANNELTYPE_PART) VALUES (?, ?, ?, ?)",
                                         {uid, attribute, coarse, startAddress}));
    }

    static WindowModuleManager* open() { return WindowModuleManager::instance(); }
    static ListBox* grid() { return WindowModuleManager::existing()->ListboxArrangement; }

    // findText matches the count's text. A count missing from the popup gives -1, which clears the
    // current item.
    static void choose(QComboBox* popup, int count) { popup->setCurrentIndex(popup->findText(QString::number(count))); }

    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    static void clickCell(int row, int column) {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualRect(grid()->model()->index(row, column)).center());
    }

    // The grid's cells row by row, "." for an empty one.
    static QStringList gridTexts() {
        QStringList rows;
        for (int r = 0; r < grid()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid()->columnCount(); ++c)
                cells.append(grid()->cell(r, c).isEmpty() ? "." : grid()->cell(r, c));
            rows.append(cells.join(' '));
        }
        return rows;
    }
};

// A 5 by 5 grid of 100-pixel cells fills a 500 by 500 viewport, with text size 30 and the next
// number 1.
TEST_F(ModuleGridTest, OpensAsAFiveByFiveGridOfHundredPixelCells) {
    WindowModuleManager* w = open();
    EXPECT_EQ(w->windowTitle(), "Module and Instance Manager");
    EXPECT_EQ(w->size(), QSize(950, 682));
    EXPECT_EQ(w->PopupMenuRows->count(), 25);
    EXPECT_EQ(w->PopupMenuRows->itemText(0), "1");
    EXPECT_EQ(w->PopupMenuRows->currentText(), "5");
    EXPECT_EQ(w->PopupMenuColumns->currentText(), "5");
    EXPECT_EQ(grid()->rowCount(), 5);
    EXPECT_EQ(grid()->columnCount(), 5);
    EXPECT_EQ(grid()->viewport()->size(), QSize(500, 500));
    EXPECT_EQ(grid()->pos(), QPoint(397, 55));
    EXPECT_EQ(w->FontSizeListBox, 30);
    EXPECT_EQ(w->TextFieldNextNumber->text(), "1");
    for (QLineEdit* field : {w->TextFieldDistanceX, w->TextFieldDistanceY, w->TextFieldInstanceX1, w->TextFieldInstanceY1})
        EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(w->ListboxInstanceAttributes->rowCount(), 0) << "no channels";
}

// The cases give a cell size of 500 divided by the larger count, truncated, so 3 gives 166 and 13
// gives 38. Text is 30 for counts up to 9, 22 for 10 to 13, 16 for 14 to 16 and 12 from 17. The
// grid stays at 397,55 whatever its size.
TEST_F(ModuleGridTest, CellAndTextSizesFollowTheLargerCount) {
    const struct {
        int rows, columns, cell, textSize;
    } cases[] = {
        {5, 5, 100, 30}, {25, 5, 20, 12}, {10, 4, 50, 22}, {1, 1, 500, 30}, {2, 1, 250, 30}, {3, 3, 166, 30},
        {9, 1, 55, 30},  {1, 10, 50, 22}, {13, 2, 38, 22}, {14, 1, 35, 16}, {16, 16, 31, 16}, {17, 1, 29, 12},
        {20, 20, 25, 12}, {5, 25, 20, 12},
    };
    WindowModuleManager* w = open();
    for (const auto& c : cases) {
        choose(w->PopupMenuRows, c.rows);
        choose(w->PopupMenuColumns, c.columns);
        const std::string label = std::to_string(c.rows) + " x " + std::to_string(c.columns);
        EXPECT_EQ(grid()->rowCount(), c.rows) << label;
        EXPECT_EQ(grid()->columnCount(), c.columns) << label;
        EXPECT_EQ(grid()->viewport()->size(), QSize(c.columns * c.cell, c.rows * c.cell)) << label;
        EXPECT_EQ(grid()->rowHeight(c.rows - 1), c.cell) << label;
        EXPECT_EQ(grid()->columnWidth(c.columns - 1), c.cell) << label;
        EXPECT_EQ(w->FontSizeListBox, c.textSize) << label;
        EXPECT_EQ(grid()->font().pixelSize(), c.textSize) << label;
        EXPECT_EQ(grid()->pos(), QPoint(397, 55)) << label;
    }
}

// Each click writes the next number into the cell and increments it. Clicking 0,0 again therefore
// overwrites 1 with 4 and leaves 5 next.
TEST_F(ModuleGridTest, ClicksNumberTheCellsOneAfterAnother) {
    WindowModuleManager* w = open();
    clickCell(0, 0);
    clickCell(0, 1);
    clickCell(2, 4);
    EXPECT_EQ(w->TextFieldNextNumber->text(), "4");
    clickCell(0, 0);
    EXPECT_EQ(w->TextFieldNextNumber->text(), "5");
    EXPECT_EQ(gridTexts(), (QStringList{"4 2 . . .", ". . . . .", ". . . . 3", ". . . . .", ". . . . ."}));
    EXPECT_EQ(grid()->selectionModel()->selectedIndexes().size(), 0) << "the grid takes no selection";

    // Whatever the field holds goes into the cell; the next number is what it reads as, plus one.
    const struct {
        const char* field;
        const char* cell;
        const char* next;
    } cases[] = {{"", ".", "1"}, {"12", "12", "13"}, {"2147483647", "2147483647", "2147483647"}, {"7x", "7x", "8"}};
    for (const auto& c : cases) {
        w->TextFieldNextNumber->setText(c.field);
        clickCell(1, 1);
        EXPECT_EQ(gridTexts().at(1).split(' ').at(1), c.cell) << c.field;
        EXPECT_EQ(w->TextFieldNextNumber->text(), c.next) << c.field;
    }
}

// Shrinking to 3 rows drops numbers 4 to 10, and growing back to 4 brings an empty row, not the
// old number 4.
TEST_F(ModuleGridTest, FewerRowsDropTheirNumbersAndResetEmptiesEveryCell) {
    WindowModuleManager* w = open();
    choose(w->PopupMenuRows, 10);
    for (int r = 0; r < 10; ++r)
        clickCell(r, 0);
    choose(w->PopupMenuRows, 3);
    EXPECT_EQ(gridTexts(), (QStringList{"1 . . . .", "2 . . . .", "3 . . . ."}));
    choose(w->PopupMenuRows, 4);
    EXPECT_EQ(gridTexts().at(3), ". . . . .");

    // PushButton1 empties every cell and resets the next number to 1, but keeps the chosen size of
    // 4 rows of 100 pixels.
    click(w->PushButton1);
    EXPECT_EQ(gridTexts(), QStringList(4, ". . . . ."));
    EXPECT_EQ(w->TextFieldNextNumber->text(), "1");
    EXPECT_EQ(grid()->rowCount(), 4);
    EXPECT_EQ(grid()->viewport()->size(), QSize(500, 400));
    EXPECT_EQ(w->FontSizeListBox, 30);
}

// With the popup cleared, its current text is empty; ResizeModuleGrid then keeps the 5 by 5 grid
// and text size.
TEST_F(ModuleGridTest, ACountNotChosenChangesNothing) {
    WindowModuleManager* w = open();
    w->PopupMenuRows->clear();
    w->ResizeModuleGrid();
    EXPECT_EQ(grid()->rowCount(), 5);
    EXPECT_EQ(grid()->viewport()->size(), QSize(500, 500));
    EXPECT_EQ(w->FontSizeListBox, 30);
}

// Typing 1a.2-B 3 keeps only 1, 2 and 3, and backspace removes the 3, leaving 12 in every field.
TEST_F(ModuleGridTest, SizeFieldsTakeDigitsOnly) {
    WindowModuleManager* w = open();
    for (QLineEdit* field : {w->TextFieldDistanceX, w->TextFieldDistanceY, w->TextFieldInstanceX1,
                             w->TextFieldInstanceY1, w->TextFieldNextNumber}) {
        field->clear();
        QTest::keyClicks(field, "1a.2-B 3");
        QTest::keyClick(field, Qt::Key_Backspace);
        EXPECT_EQ(field->text(), "12") << field->objectName().toStdString();
    }
}

TEST_F(ModuleGridTest, GridAndListAreShadedAsCheckerboardAndStripes) {
    // Two stored channels give the attribute list the two rows its stripes are checked on.
    storeChannel(1001, "DIM", "1", "1");
    storeChannel(1002, "PAN", "2", "1");
    WindowModuleManager* w = open();
    clickCell(1, 2);
    const QImage image = grid()->viewport()->grab().toImage();
    // Each colour is sampled 5 pixels inside the top-left corner of a cell.
    auto colourAt = [&](int row, int column) {
        const QRect cell = grid()->visualRect(grid()->model()->index(row, column));
        return image.pixelColor(cell.topLeft() + QPoint(5, 5));
    };
    // Cells whose row and column sum is even carry the shade; the others do not.
    const QColor shade(241, 244, 247);
    EXPECT_EQ(colourAt(0, 0), shade);
    EXPECT_EQ(colourAt(1, 1), shade);
    EXPECT_NE(colourAt(0, 1), shade);
    EXPECT_NE(colourAt(1, 0), shade);

    // The number stands in the middle of its cell.
    const QRect cell = grid()->visualRect(grid()->model()->index(1, 2));
    // The bounds start inverted so that any dark pixel, one with lightness under 100, widens them.
    // If none is found, the assert below fails.
    int leftmost = cell.right(), rightmost = cell.left();
    for (int x = cell.left(); x <= cell.right(); ++x) {
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            if (image.pixelColor(x, y).lightness() < 100) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    ASSERT_LT(leftmost, rightmost) << "a number is drawn";
    // The midpoint of the dark pixels must lie within 3 pixels of the cell's centre.
    EXPECT_NEAR((leftmost + rightmost) / 2.0, cell.center().x(), 3);

    ListBox* list = w->ListboxInstanceAttributes;
    const QImage rows = list->viewport()->grab().toImage();
    auto rowColour = [&](int row) {
        // Each row is sampled 60 pixels into column 1: row 0 is shaded, row 1 is not.
        return rows.pixelColor(list->visualRect(list->model()->index(row, 1)).topLeft() + QPoint(60, 3));
    };
    EXPECT_EQ(rowColour(0), shade);
    EXPECT_NE(rowColour(1), shade);
}

// Attributes sort by start address, held as the cell tag, then by coarse value compared as
// numbers, so 3 comes before 12. The repeated COLOR1 row is listed once and the UID 0 row not at
// all.
TEST_F(ModuleGridTest, AttributesAreListedByStartAddressThenPatch) {
    storeChannel(1001, "PAN", "7", "2");
    storeChannel(1002, "DIM", "12", "1");
    storeChannel(1003, "TILT", "5", "2");
    storeChannel(1004, "COLOR1", "3", "1");
    storeChannel(1004, "COLOR1", "3", "1"); // a second set of the same channel
    storeChannel(0, "ZOOM", "1", "1");      // no UID: not a channel of the list
    WindowModuleManager* w = open();

    ListBox* list = w->ListboxInstanceAttributes;
    QStringList rows;
    for (int r = 0; r < list->rowCount(); ++r) {
        rows.append(QStringList{list->cell(r, 0), list->cellTag(r, 0), list->cell(r, 1)}.join('|'));
        // Column 2 of each row is an unchecked check box.
        EXPECT_EQ(list->cellType(r, 2), ListBox::CellType::CheckBox);
        EXPECT_FALSE(list->cellCheck(r, 2));
    }
    EXPECT_EQ(rows, (QStringList{"3|1|COLOR1", "12|1|DIM", "5|2|TILT", "7|2|PAN"}));
    EXPECT_TRUE(scripted().messages.isEmpty());

    // The store reaches the list only while the window is open.
    EXPECT_EQ(WindowLinks::instanceAttributeList(), w);
    w->close();
    // Closing posts a deferred delete. Sending those events destroys the window, after which
    // existing and the link both return null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowModuleManager::existing(), nullptr);
    EXPECT_EQ(WindowLinks::instanceAttributeList(), nullptr);
    DBAccessController().LoadInstanceAttributes(); // goes nowhere

    // A new window starts afresh.
    WindowModuleManager* again = open();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(again->ListboxInstanceAttributes->rowCount(), 4);
    EXPECT_EQ(again->TextFieldNextNumber->text(), "1");
}

// Run by hand to refresh the picture in the docs:
//   test_macros --gtest_also_run_disabled_tests --gtest_filter='*GridPicture*'
TEST_F(ModuleGridTest, DISABLED_GridPicture) {
    // Four columns by two rows, numbered left to right and then right to left, with distances and
    // a first instance position filled in, make up the picture.
    storeChannel(1001, "DIM", "1", "1");
    storeChannel(1002, "PAN", "2", "1");
    storeChannel(1003, "TILT", "4", "1");
    storeChannel(1004, "COLOR1", "6", "1");
    WindowModuleManager* w = open();
    choose(w->PopupMenuColumns, 4);
    choose(w->PopupMenuRows, 2);
    for (int c = 0; c < 4; ++c)
        clickCell(0, c);
    for (int c = 3; c >= 0; --c)
        clickCell(1, c);
    w->TextFieldDistanceX->setText("1200");
    w->TextFieldDistanceY->setText("600");
    w->TextFieldInstanceX1->setText("300");
    w->TextFieldInstanceY1->setText("300");
    w->ListboxInstanceAttributes->setCellCheck(0, 2, true);
    const QString path = QStringLiteral(QUORVANE_SOURCE_DIR "/docs/module-grid.png");
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(w->grab().save(path));
}

} // namespace
