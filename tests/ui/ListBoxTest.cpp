/*
 * Tests ListBox on a shown table built by the fixture, with five rows and three equal columns.
 * Cases cover the order of the click hook and the selection, check-box toggling, and row
 * reordering by drag with its veto hook. Others cover column width shares, lastIndex bookkeeping,
 * reads and writes outside the table, the key hook and the selection helpers. Painting of zebra
 * shading, paint hooks, borders and an outlined selection is checked pixel by pixel on a grab of
 * the viewport. Mouse events go to points computed from visualRect, so the tests follow whatever
 * row height the style gives.
 */
#include "ui/ListBox.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A shown list of five rows "r0".."r4", each first cell tagged "t0".."t4".
class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        list.setHeadings({"A", "B", "C"});
        list.setColumnWidths({1, 1, 1});
        fill();
        list.resize(300, 200);
        list.show();
    }

    void fill() {
        // Clearing first lets a test refill the list between cases, so each case starts from
        // r0..r4 in order.
        list.removeAllRows();
        for (int r = 0; r < 5; ++r) {
            list.addRow({QString("r%1").arg(r), QString("b%1").arg(r), QString("c%1").arg(r)});
            list.setCellTag(r, 0, QString("t%1").arg(r));
        }
    }

    QPoint centreOf(int row, int column) const {
        return list.visualRect(list.model()->index(row, column)).center();
    }
    // A point in the upper or lower half of a row, in the middle of column 0.
    QPoint inRow(int row, bool lowerHalf) const {
        const QRect r = list.visualRect(list.model()->index(row, 0));
        // Two pixels inside the row's top or bottom edge. The point stays in the row, yet its half
        // decides whether a drop lands above or below it.
        return {r.center().x(), lowerHalf ? r.bottom() - 2 : r.top() + 2};
    }
    void click(const QPoint& at) { QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at); }
    void drag(const QPoint& from, const QPoint& to) {
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, from);
        // Two moves between press and release, so the view sees motion before the button is let
        // go.
        QTest::mouseMove(list.viewport(), (from + to) / 2);
        QTest::mouseMove(list.viewport(), to);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, to);
    }
    QStringList firstColumn() const {
        QStringList texts;
        for (int r = 0; r < list.rowCount(); ++r)
            texts.append(list.cell(r, 0));
        return texts;
    }

    ListBox list;
};

TEST_F(ListBoxTest, CellClickIsRaisedBeforeTheSelectionMoves) {
    list.selectOnlyRow(0);
    QList<QList<int>> clicks; // row, column, selected row at that moment
    // The last two arguments are ignored. Returning false lets the click go on to select the row.
    list.onCellClick = [&](int row, int column, int, int) {
        clicks.append({row, column, list.selectedRow()});
        return false;
    };
    QSignalSpy changes(&list, &ListBox::change);

    click(centreOf(2, 1));

    ASSERT_EQ(clicks.size(), 1);
    // Row 2, column 1 was clicked while row 0 was still selected, so the hook runs before the
    // selection moves; change then fires once.
    EXPECT_EQ(clicks[0], (QList<int>{2, 1, 0}));
    EXPECT_EQ(list.selectedRow(), 2);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ListBoxTest, AnsweringTrueSwallowsTheWholeClick) {
    list.selectOnlyRow(0);
    list.setCellType(3, 1, ListBox::CellType::CheckBox);
    // The hook answers true for row 3 only. A plain click on it, a click on its check box and a
    // drag starting in it must all do nothing and raise no signal.
    list.onCellClick = [](int row, int, int, int) { return row == 3; };
    QSignalSpy changes(&list, &ListBox::change);
    QSignalSpy actions(&list, &ListBox::cellAction);

    click(centreOf(3, 0));
    click(list.checkBoxRect(3, 1).center());
    drag(inRow(3, false), inRow(0, false));

    EXPECT_EQ(list.selectedRow(), 0);
    EXPECT_FALSE(list.cellCheck(3, 1)) << "the box is not toggled";
    EXPECT_EQ(firstColumn(), (QStringList{"r0", "r1", "r2", "r3", "r4"})) << "nor the row dragged";
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(actions.count(), 0);
}

TEST_F(ListBoxTest, DoubleClickRaisesCellClickForTheRowFirst) {
    QStringList events;
    list.onCellClick = [&](int row, int, int, int) {
        events.append(QString("click %1").arg(row));
        return false;
    };
    QObject::connect(&list, &ListBox::doubleClick, [&](int row) { events.append(QString("double %1").arg(row)); });

    // What the system sends for a double-click: press, release, double-click, release.
    auto doubleClick = [&](const QPoint& at) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(centreOf(1, 0));
    // The plain click and the double-click event each raise onCellClick, so row 1 is reported
    // twice before doubleClick.
    EXPECT_EQ(events, (QStringList{"click 1", "click 1", "double 1"}));
    EXPECT_EQ(list.selectedRow(), 1);

    // Below the last row there is no row to click.
    events.clear();
    // Three pixels above the viewport's bottom lies below row 4. onCellClick is not raised there,
    // and doubleClick reports row -1.
    doubleClick({centreOf(4, 0).x(), list.viewport()->height() - 3});
    EXPECT_EQ(events, (QStringList{"double -1"}));
}

TEST_F(ListBoxTest, CellActionOnlyForTheUsersToggle) {
    list.setCellType(1, 2, ListBox::CellType::CheckBox);
    list.selectOnlyRow(0);
    QSignalSpy actions(&list, &ListBox::cellAction);

    list.setCellCheck(1, 2, true); // by code: no event
    EXPECT_EQ(actions.count(), 0);

    click(list.checkBoxRect(1, 2).center());
    ASSERT_EQ(actions.count(), 1);
    EXPECT_EQ(actions[0], (QList<QVariant>{1, 2}));
    // The box was checked by code, so the user's click turns it off. cellAction carries row 1 and
    // column 2.
    EXPECT_FALSE(list.cellCheck(1, 2));
    EXPECT_EQ(list.selectedRow(), 0) << "a click on a box does not select its row";

    click(list.checkBoxRect(1, 2).center());
    EXPECT_EQ(actions.count(), 2);
    EXPECT_TRUE(list.cellCheck(1, 2));

    // The rest of the cell is an ordinary click: it selects and toggles nothing.
    const QRect cell = list.visualRect(list.model()->index(1, 2));
    // Three pixels from the cell's right edge is outside the box.
    click({cell.right() - 3, cell.center().y()});
    EXPECT_EQ(actions.count(), 2);
    EXPECT_TRUE(list.cellCheck(1, 2));
    EXPECT_EQ(list.selectedRow(), 1);

    // A press that starts beside the box and ends on it toggles nothing.
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, {cell.right() - 3, cell.center().y()});
    // A toggle needs both the press and the release on the box.
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, list.checkBoxRect(1, 2).center());
    EXPECT_EQ(actions.count(), 2);

    // Only check-box cells have a box to click.
    click(list.checkBoxRect(2, 2).center());
    EXPECT_EQ(actions.count(), 2);
    EXPECT_FALSE(list.cellCheck(2, 2));
}

TEST_F(ListBoxTest, DraggingMovesWholeRows) {
    struct Case {
        int from;
        int ontoRow;
        bool lowerHalf;
        QStringList order;
        int newPosition;
    };
    // A drop on a row's lower half inserts the dragged row after that row, and the upper half
    // before it. Dragging r0 below r2 gives position 2; dragging it above r2 gives 1.
    const Case cases[] = {
        {0, 2, true, {"r1", "r2", "r0", "r3", "r4"}, 2},  // down, below row 2
        {0, 2, false, {"r1", "r0", "r2", "r3", "r4"}, 1}, // down, above row 2
        {4, 0, false, {"r4", "r0", "r1", "r2", "r3"}, 0}, // up to the top
        {1, 4, true, {"r0", "r2", "r3", "r4", "r1"}, 4},  // to the end
    };
    for (const Case& c : cases) {
        fill();
        for (int r = 0; r < 5; ++r) {
            list.setCellType(r, 2, ListBox::CellType::CheckBox);
            list.setCellCheck(r, 2, r == c.from);
            // Only the dragged row is checked and bordered. The checks below can then see that
            // check state and border travel with the row, not only its texts and tags.
            list.setCellTopBorder(r, 1, r == c.from ? ListBox::Border::DoubleThin : ListBox::Border::None);
        }
        list.setDragReorder(true);
        QList<int> positions;
        list.onDragReorderRows = [&](int newPosition) {
            positions.append(newPosition);
            return false;
        };

        drag(inRow(c.from, false), inRow(c.ontoRow, c.lowerHalf));

        // The trace is from * 10 + onto: 2, 2, 40 and 14 for the four cases.
        SCOPED_TRACE(c.from * 10 + c.ontoRow);
        ASSERT_EQ(firstColumn(), c.order);
        EXPECT_EQ(positions, QList<int>{c.newPosition});
        for (int r = 0; r < 5; ++r) {
            // mid(1) strips the "r", leaving the row's original number to rebuild its expected b
            // and t texts.
            const QString n = list.cell(r, 0).mid(1);
            EXPECT_EQ(list.cell(r, 1), "b" + n);
            EXPECT_EQ(list.cellTag(r, 0), "t" + n);
            EXPECT_EQ(list.cellCheck(r, 2), r == c.newPosition);
            EXPECT_EQ(list.cellTopBorder(r, 1) == ListBox::Border::DoubleThin, r == c.newPosition);
        }
        EXPECT_EQ(list.selectedRow(), c.newPosition) << "the moved row stays selected";
        EXPECT_EQ(list.rowCount(), 5);
    }
}

TEST_F(ListBoxTest, DragReorderAnsweredTrueMovesNothing) {
    list.setDragReorder(true);
    // Returning true vetoes the move.
    list.onDragReorderRows = [](int) { return true; };
    drag(inRow(0, false), inRow(3, true));
    EXPECT_EQ(firstColumn(), (QStringList{"r0", "r1", "r2", "r3", "r4"}));
}

TEST_F(ListBoxTest, DropOnItsOwnPlaceIsNoMove) {
    list.setDragReorder(true);
    int raised = 0;
    list.onDragReorderRows = [&](int) { return ++raised, false; };
    drag(inRow(2, false), inRow(2, true));
    // A drop on the upper half of the next row would put row 2 back at position 2, so it is no
    // move either, and the hook is never raised.
    drag(inRow(2, true), inRow(3, false)); // just below itself
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(firstColumn(), (QStringList{"r0", "r1", "r2", "r3", "r4"}));
}

TEST_F(ListBoxTest, WithoutDragReorderAMoveDragsNothing) {
    // The fixture never calls setDragReorder, so the drag leaves the order alone.
    drag(inRow(0, false), inRow(3, true));
    EXPECT_EQ(firstColumn(), (QStringList{"r0", "r1", "r2", "r3", "r4"}));
}

TEST_F(ListBoxTest, ColumnWidthsAreSharesAndZeroHides) {
    // The shares sum to 4. Column 0 gets a quarter of the viewport width and column 2 the rest, so
    // the visible widths add up exactly; a 280-pixel viewport gives 70 and 210. A zero share hides
    // column 1.
    list.setColumnWidths({1, 0, 3});
    EXPECT_TRUE(list.isColumnHidden(1));
    const int available = list.viewport()->width();
    EXPECT_EQ(list.columnWidth(0), available / 4);
    EXPECT_EQ(list.columnWidth(0) + list.columnWidth(2), available);

    // Widening the list recomputes the shares from the new viewport width.
    list.resize(500, 200);
    const int wider = list.viewport()->width();
    EXPECT_GT(wider, available);
    EXPECT_EQ(list.columnWidth(0), wider / 4);
    EXPECT_EQ(list.columnWidth(0) + list.columnWidth(2), wider);
    EXPECT_TRUE(list.isColumnHidden(1));
    EXPECT_EQ(list.cell(0, 1), "b0") << "a hidden column still holds its cells";
}

TEST_F(ListBoxTest, LastIndexIsTheRowLastAddedOrInserted) {
    EXPECT_EQ(list.lastIndex(), 4);
    list.insertRowAt(1, {"new"});
    // Inserting at 1 moves lastIndex there, even though rows lie below it.
    EXPECT_EQ(list.lastIndex(), 1);
    EXPECT_EQ(list.cell(1, 0), "new");
    EXPECT_EQ(list.cell(2, 0), "r1");
    list.removeRow(3);
    EXPECT_EQ(list.lastIndex(), 1) << "removing rows leaves it";
    list.insertRow(0); // straight through the table, as any code may
    EXPECT_EQ(list.lastIndex(), 0);
    list.addRow();
    EXPECT_EQ(list.lastIndex(), list.rowCount() - 1);
    EXPECT_EQ(list.cell(list.lastIndex(), 0), "") << "a new row reads as empty cells";
}

TEST_F(ListBoxTest, CellsOutsideTheListReadEmptyAndIgnoreWrites) {
    // Row 9 and column 7 lie outside five rows and three columns. The writes neither store
    // anything nor add rows, and reads give an empty string or false.
    list.setCell(9, 0, "x");
    list.setCellTag(0, 7, "x");
    EXPECT_EQ(list.cell(9, 0), "");
    EXPECT_EQ(list.cellTag(0, 7), "");
    EXPECT_FALSE(list.cellCheck(-1, 0));
    EXPECT_EQ(list.rowCount(), 5);
}

TEST_F(ListBoxTest, KeyDownCanSwallowArrows) {
    list.selectOnlyRow(1);
    list.setFocus();
    QStringList keys;
    list.onKeyDown = [&](const QString& key) {
        keys.append(key);
        // Codes 30 and 31 are up and down, as filterKeyText maps them. Swallowing them stops the
        // selection from moving.
        return key == QString(QChar(30)) || key == QString(QChar(31));
    };
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.selectedRow(), 1);
    list.onKeyDown = [](const QString&) { return false; };
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.selectedRow(), 2);
    // Only the first hook recorded keys, so the list holds just the single down press it
    // swallowed.
    EXPECT_EQ(keys, QStringList{QString(QChar(31))});
}

TEST(ListBoxArrowRule, ArrowsAreSwallowedFromTwoRows) {
    const QString up(QChar(30)), down(QChar(31)), home(QChar(1)), letter("a");
    // Up and down are swallowed only once the list has two rows. Home, a letter and the empty
    // string never are.
    const struct {
        int rows;
        QString key;
        bool swallowed;
    } cases[] = {
        {0, up, false}, {1, up, false}, {1, down, false}, {2, up, true},
        {2, down, true}, {5, home, false}, {5, letter, false}, {5, QString(), false},
    };
    for (const auto& c : cases) {
        ListBox list;
        list.setHeadings({"a"});
        for (int r = 0; r < c.rows; ++r)
            list.addRow({"x"});
        EXPECT_EQ(list.swallowsArrowStep(c.key), c.swallowed) << c.rows << " rows, key " << int(c.key.isEmpty() ? 0 : c.key.at(0).unicode());
    }
}

TEST_F(ListBoxTest, SelectionHelpers) {
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.setRowSelected(3, true);
    list.setRowSelected(1, true);
    // With rows 3 and 1 selected, selectedRow answers 1 and selectedRowCount 2. selectOnlyRow
    // drops the other selected rows, and -1 clears the selection.
    EXPECT_EQ(list.selectedRow(), 1);
    EXPECT_EQ(list.selectedRowCount(), 2);
    list.selectOnlyRow(4);
    EXPECT_EQ(list.selectedRowCount(), 1);
    EXPECT_TRUE(list.isRowSelected(4));
    list.selectOnlyRow(-1);
    EXPECT_EQ(list.selectedRow(), -1);
}

// Paints the list and answers the colour at a point of the viewport.
QColor colourAt(ListBox& list, const QPoint& at) {
    const QImage image = list.viewport()->grab().toImage();
    // The grab is in device pixels, so the logical point is scaled by the image's ratio.
    return image.pixelColor(at * image.devicePixelRatio());
}

TEST_F(ListBoxTest, ZebraHooksAndBordersPaint) {
    list.setZebra(true);
    const QRect row0 = list.visualRect(list.model()->index(0, 2));
    const QRect row1 = list.visualRect(list.model()->index(1, 2));
    // Four pixels from the right edge of column 2 is blank, away from any text.
    const QPoint blankOf0(row0.right() - 4, row0.center().y());
    const QPoint blankOf1(row1.right() - 4, row1.center().y());
    // Zebra shading colours row 0 and leaves row 1 unshaded.
    EXPECT_EQ(colourAt(list, blankOf0), ListBox::zebraColour);
    EXPECT_NE(colourAt(list, blankOf1), ListBox::zebraColour);

    // A background hook paints over the shade; the text hook's pen colours the text.
    list.onCellBackgroundPaint = [](QPainter& g, const QSize& cell, int row, int column) {
        if (row == 1 && column == 2)
            g.fillRect(QRect(QPoint(cell.width() / 2, 0), cell), QColor(0, 200, 0));
        return false;
    };
    list.onCellTextPaint = [](QPainter& g, const QSize&, int row, int column, int, int) {
        if (row == 2 && column == 0)
            g.setPen(QColor(255, 40, 40));
        return false;
    };
    list.setCell(2, 0, QString(8, QChar(0x2588))); // solid blocks: plenty of text pixels
    list.setCellTopBorder(3, 1, ListBox::Border::DoubleThin);
    // Each grab repaints, so the hooks set above take effect here.
    EXPECT_EQ(colourAt(list, blankOf1), QColor(0, 200, 0));

    const QImage image = list.viewport()->grab().toImage();
    const QRect text = list.visualRect(list.model()->index(2, 0));
    int red = 0;
    for (int x = text.left(); x <= text.right(); ++x) {
        for (int y = text.top(); y <= text.bottom(); ++y)
            red += image.pixelColor(x, y) == QColor(255, 40, 40) ? 1 : 0;
    }
    // More than 10 red pixels inside cell (2,0) show that its text was drawn with the text hook's
    // pen.
    EXPECT_GT(red, 10);

    const QRect bordered = list.visualRect(list.model()->index(3, 1));
    // A DoubleThin top border paints grey 80,80,80 two pixels below the cell's top.
    EXPECT_EQ(image.pixelColor(bordered.center().x(), bordered.top() + 2), QColor(80, 80, 80));
}

TEST_F(ListBoxTest, OutlinedSelectionKeepsTheRowsOwnFill) {
    const QColor gel(30, 90, 200);
    list.onCellBackgroundPaint = [&](QPainter& g, const QSize& cell, int, int) {
        g.fillRect(QRect(QPoint(0, 0), cell), gel);
        return false;
    };
    list.selectOnlyRow(1);
    const QRect cell = list.visualRect(list.model()->index(1, 1));
    const QPoint inside(cell.right() - 6, cell.center().y());
    EXPECT_NE(colourAt(list, inside), gel) << "by default the highlight covers the fill";

    list.setSelectionOutline(true);
    EXPECT_EQ(colourAt(list, inside), gel);
    const QImage image = list.viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    // With the outline on, the selected row keeps its fill. The cell's top edge is black with a
    // white line just inside it, the first cell's left edge is black, and the next row keeps its
    // fill at the same offset.
    EXPECT_EQ(image.pixelColor(QPoint(cell.center().x(), cell.top()) * ratio), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(QPoint(cell.center().x(), cell.top() + 1) * ratio), QColor(255, 255, 255));
    const QRect first = list.visualRect(list.model()->index(1, 0));
    EXPECT_EQ(image.pixelColor(QPoint(first.left(), first.center().y()) * ratio), QColor(0, 0, 0));
    const QRect unselected = list.visualRect(list.model()->index(2, 1));
    EXPECT_EQ(image.pixelColor(QPoint(unselected.center().x(), unselected.top() + 1) * ratio), gel);
}

TEST_F(ListBoxTest, HeadingClicksSortOnlyWhereAsked) {
    auto clickHeading = [&](int column) {
        QHeaderView* header = list.horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    list.setCell(1, 0, "z");
    const QStringList stored = firstColumn();
    // Before setHeadingSorts, a click on the heading leaves the stored order.
    clickHeading(0);
    EXPECT_EQ(firstColumn(), stored);

    list.setHeadingSorts(true);
    clickHeading(0);
    // The first click sorts ascending, putting "z" last, and its tag t1 goes with it. A second
    // click reverses the order.
    EXPECT_EQ(firstColumn(), (QStringList{"r0", "r2", "r3", "r4", "z"}));
    EXPECT_EQ(list.cellTag(4, 0), "t1") << "tags move with their rows";
    clickHeading(0);
    EXPECT_EQ(firstColumn(), (QStringList{"z", "r4", "r3", "r2", "r0"}));
}

} // namespace
