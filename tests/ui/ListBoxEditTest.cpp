/*
 * Exercises in-place cell editing of ListBox. editCell opens a line editor over a cell with its
 * text selected, and the cell keeps its old text until the edit is committed. Every way of leaving
 * the editor commits rather than discards, Escape included. The fixture puts the list in an active
 * window beside a second field, so focus can be moved away. Further cases check that a window's
 * Escape shortcut still reaches its handler, that the user alone cannot open an editor, and that
 * inserting, dragging or removing rows keeps an open edit tied to its row or drops it.
 */
#include "ui/ListBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A window with a list of three rows "a0".."a2" / "b0".."b2" and a field beside it
// that can take the focus away.
class ListBoxEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(420, 240);
        list = new ListBox(&window);
        list->setGeometry(10, 10, 300, 200);
        list->setHeadings({"A", "B"});
        list->setColumnWidths({1, 1});
        for (int r = 0; r < 3; ++r) {
            list->addRow({QString("a%1").arg(r), QString("b%1").arg(r)});
            list->setCellTag(r, 1, QString("t%1").arg(r));
        }
        field = new QLineEdit(&window);
        field->setGeometry(320, 10, 90, 22);
        window.show();
        window.activateWindow();
        // The window must be active for focus to reach the editor and the field. The ASSERT stops
        // the test when the window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Opens the cell and types over its text.
    void typeInto(int row, int column, const QString& text) {
        // Because the editor opens with its whole text selected, the typed characters replace the
        // cell's text rather than append to it.
        list->editCell(row, column);
        ASSERT_NE(list->cellEditor(), nullptr);
        QTest::keyClicks(list->cellEditor(), text);
    }

    QPoint centreOf(int row, int column) const { return list->visualRect(list->model()->index(row, column)).center(); }

    QWidget window;
    ListBox* list = nullptr;
    QLineEdit* field = nullptr;
};

TEST_F(ListBoxEditTest, EditorOpensOnTheCellWithItsTextSelected) {
    list->editCell(1, 1);

    ASSERT_TRUE(list->isEditingCell());
    QLineEdit* editor = list->cellEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "b1");
    EXPECT_EQ(editor->selectedText(), "b1") << "typing replaces the text";
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_TRUE(list->visualRect(list->model()->index(1, 1)).intersects(editor->geometry()));
}

TEST_F(ListBoxEditTest, CommitWritesTheTypedTextAndKeepsTheRest) {
    typeInto(1, 1, "it's 255");
    EXPECT_EQ(list->cell(1, 1), "b1") << "the cell keeps its text while the edit is open";

    list->commitCellEdit();

    EXPECT_FALSE(list->isEditingCell());
    EXPECT_EQ(list->cellEditor(), nullptr);
    EXPECT_EQ(list->cell(1, 1), "it's 255");
    EXPECT_EQ(list->cellTag(1, 1), "t1");
    EXPECT_EQ(list->cell(1, 0), "a1");
    EXPECT_EQ(list->cell(0, 1), "b0");

    list->commitCellEdit(); // nothing open: nothing happens
    EXPECT_EQ(list->cell(1, 1), "it's 255");
}

TEST_F(ListBoxEditTest, EveryWayOfEndingTheEditKeepsTheTypedText) {
    const struct {
        const char* how;
        std::function<void()> end;
    } ways[] = {
        {"Return", [this] { QTest::keyClick(list->cellEditor(), Qt::Key_Return); }},
        {"Enter", [this] { QTest::keyClick(list->cellEditor(), Qt::Key_Enter); }},
        {"Tab", [this] { QTest::keyClick(list->cellEditor(), Qt::Key_Tab); }},
        {"Escape", [this] { QTest::keyClick(list->cellEditor(), Qt::Key_Escape); }},
        {"focus elsewhere", [this] { field->setFocus(); }},
        {"click on another cell",
         [this] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOf(2, 0)); }},
        {"another cell opened", [this] { list->editCell(0, 0); }},
    };
    for (const auto& way : ways) {
        // Each round resets the cell first and ends with commitCellEdit. That commit closes any
        // editor a way left open, such as the one on (0,0) opened by the last way.
        list->setCell(1, 1, "b1");
        typeInto(1, 1, "77");
        way.end();
        EXPECT_EQ(list->cell(1, 1), "77") << way.how;
        list->commitCellEdit();
    }
    EXPECT_EQ(list->cell(0, 0), "a0") << "the cell opened last was left unchanged";
}

TEST_F(ListBoxEditTest, TheWindowsEscapeShortcutStillFiresAndCanCommitFirst) {
    // A window whose cancel button reads the list, as a "Done" button does.
    QString readOnCancel;
    auto* cancel = new QPushButton("Done", &window);
    // The button takes no focus, so clicking it does not pull focus from the editor; only its own
    // commitCellEdit call writes the typed text.
    cancel->setFocusPolicy(Qt::NoFocus);
    QObject::connect(cancel, &QPushButton::clicked, [&] {
        list->commitCellEdit();
        readOnCancel = list->cell(0, 1);
    });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    // Escape typed into the editor must still trigger this window-level shortcut. The handler
    // commits before it reads, so it sees "12" rather than "b0".
    QObject::connect(escape, &QShortcut::activated, cancel, &QPushButton::click);

    typeInto(0, 1, "12");
    QTest::keyClick(list->cellEditor(), Qt::Key_Escape);

    EXPECT_EQ(readOnCancel, "12");
    EXPECT_FALSE(list->isEditingCell());

    // A button takes no focus: pressing it leaves the editor open until it commits.
    typeInto(2, 1, "9");
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(list->cell(2, 1), "9");
}

TEST_F(ListBoxEditTest, OnlyTheProgramOpensAnEditor) {
    // Clicks and keys of the user open none, also on a cell edited before.
    typeInto(0, 0, "x");
    list->commitCellEdit();
    for (int column : {0, 1}) {
        const QPoint at = centreOf(0, column);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_F2);
        QTest::keyClicks(list, "q");
        EXPECT_FALSE(list->isEditingCell()) << column;
    }
    EXPECT_EQ(list->cell(0, 0), "x");

    // A cell outside the list opens nothing.
    for (const QPoint& cell : {QPoint(-1, 0), QPoint(3, 0), QPoint(0, 2)}) {
        // Each point is a row, column pair: row -1, row 3 past the three rows, and column 2 past
        // the two columns.
        list->editCell(cell.x(), cell.y());
        EXPECT_FALSE(list->isEditingCell());
    }
}

TEST_F(ListBoxEditTest, RowsMovingAroundTheEditKeepItInItsCell) {
    typeInto(1, 1, "new");
    // Inserting a row at the top shifts the edited row from index 1 to 2. The commit lands there,
    // not in the row now at index 1.
    list->insertRowAt(0, {"top", "first"});
    list->commitCellEdit();
    EXPECT_EQ(list->cell(2, 1), "new") << "the edit follows its row";
    EXPECT_EQ(list->cell(0, 1), "first");

    // A drag ends the edit first; the typed text moves with its row.
    list->setDragReorder(true);
    typeInto(3, 1, "moved");
    const QPoint from = centreOf(3, 0);
    // Dropping a few pixels below the top of row 0 puts the dragged row above it. After the
    // earlier insert, row 3 holds a2 with tag t2.
    const QPoint to = list->visualRect(list->model()->index(0, 0)).topLeft() + QPoint(5, 2);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(list->viewport(), (from + to) / 2);
    QTest::mouseMove(list->viewport(), to);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, to);
    EXPECT_FALSE(list->isEditingCell());
    EXPECT_EQ(list->cell(0, 0), "a2");
    EXPECT_EQ(list->cell(0, 1), "moved");
    EXPECT_EQ(list->cellTag(0, 1), "t2");
}

TEST_F(ListBoxEditTest, RemovingTheEditedRowDropsTheEdit) {
    typeInto(1, 0, "gone");
    list->removeRow(1);
    EXPECT_FALSE(list->isEditingCell());
    // This commit finds no edit open, so "gone" is written nowhere; the rows left are a0 and a2.
    list->commitCellEdit();
    EXPECT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->cell(1, 0), "a2") << "the typed text lands in no other row";

    typeInto(0, 0, "gone too");
    list->removeAllRows();
    EXPECT_FALSE(list->isEditingCell());
    list->addRow({"fresh"});
    // removeAllRows dropped the old edit too, so committing cannot overwrite the new row's
    // "fresh".
    list->commitCellEdit();
    EXPECT_EQ(list->cell(0, 0), "fresh");
}

} // namespace
