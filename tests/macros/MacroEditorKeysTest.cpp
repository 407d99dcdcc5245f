/*
 * Keyboard tests for the macro editor and the module grid, driven by the keyboard walk helpers.
 * The walk presses Tab, or Shift+Tab when walking back, and returns the names of the widgets
 * reached. In the editor the tests check the Tab cycle of steps, macro popup and Done, and how
 * Return, Enter and Escape end an open cell edit before the window acts. They also check that a
 * first Escape only hides the chooser, and that Escape from any control closes the editor. For the
 * grid, one round of Tab must reach every named control once and come back to the first.
 */
#include "MacroEditorFixture.h"

#include "macros/WindowModuleManager.h"
#include "support/KeyboardWalk.h"

// The macro editor and the module grid from the keyboard.
namespace {

using keyboard::activate;
using keyboard::type;

class MacroEditorKeysTest : public MacroEditorTest {
protected:
    static keyboard::Names names() {
        // These labels are the names the walk reports for each widget it reaches.
        return {{steps(), "steps"}, {popup(), "macro"}, {editor()->PushButtonDone, "Done"}};
    }
};

TEST_F(MacroEditorKeysTest, TabLeavesTheStepsForTheMacroPopupAndDone) {
    storeStep(0, "Reset", 0, "DIM");
    storeStep(0, "Reset", 1, "COLOR1");
    WindowMacros* w = openEditor();
    ASSERT_NE(w, nullptr);
    const QStringList order{"steps", "macro", "Done"};
    const QStringList forwards = keyboard::roundTrip(order);
    // The start widget is the first entry of the result, so one press fewer than the list's length
    // is made.
    EXPECT_EQ(keyboard::walk(steps(), int(forwards.size()) - 1, names()), forwards);
    const QStringList backwards = keyboard::roundTripBack(order);
    // The trailing true makes the walk go backwards, starting from Done.
    EXPECT_EQ(keyboard::walk(w->PushButtonDone, int(backwards.size()) - 1, names(), true), backwards);
    // Moving the focus around must leave the loaded steps unchanged.
    EXPECT_EQ(shownSteps(), (QStringList{"DIM|0|1", "COLOR1|0|1"})) << "walking changed nothing";
}

// Return and Escape with a cell being edited, with the chooser shown and in the other
// controls: the edit ends first, keeping its text, then the window acts on the key.
TEST_F(MacroEditorKeysTest, ReturnAndEscapeEndTheCellEditBeforeTheyActOnTheWindow) {
    struct Case {
        const char* name;
        Qt::Key key;
        bool closes;
    };
    const Case cases[] = {
        {"Return in a cell: the edit ends, the window stays", Qt::Key_Return, false},
        {"Enter in a cell: the same", Qt::Key_Enter, false},
        {"Escape in a cell: the edit ends, then Done", Qt::Key_Escape, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // macro_table is emptied each round, so the stored-steps checks see only this round's
        // step.
        Module1::myDB->write("DELETE FROM macro_table");
        WindowMacros* w = openEditor();
        ASSERT_NE(w, nullptr);
        click(w->PushButtonAddRowChannelset);
        // One new step is added and "200" is typed into its value cell, with the edit left open.
        typeIntoCell(0, 1, "200");
        ASSERT_TRUE(steps()->isEditingCell());
        type(c.key);
        if (c.closes) {
            EXPECT_EQ(editor(), nullptr);
            // Escape ends the edit and then acts as Done, which stores the step with its typed
            // value 200, its attribute still unchosen and its duration empty.
            EXPECT_EQ(storedSteps(), QStringList{"0|Reset|0|Choose Attribute...|200|"});
            continue;
        }
        ASSERT_EQ(editor(), w);
        EXPECT_FALSE(steps()->isEditingCell());
        EXPECT_EQ(steps()->cell(0, 1), "200");
        EXPECT_EQ(QApplication::focusWidget(), steps()) << "the keys stay with the steps";
        EXPECT_TRUE(storedSteps().isEmpty()) << "nothing stored before Done";
        // The editor stayed open, so it is deleted here and the next case opens a fresh one.
        delete w;
    }
}

TEST_F(MacroEditorKeysTest, EscapeClosesTheShownChooserAloneThenPressesDone) {
    WindowMacros* w = openEditor();
    click(w->PushButtonAddRowChannelset);
    clickCell(steps(), 0, 0);
    ASSERT_TRUE(chooser()->isVisible());
    // With the chooser shown, Escape only hides it and the window stays.
    type(Qt::Key_Escape);
    ASSERT_EQ(editor(), w);
    EXPECT_FALSE(chooser()->isVisible());
    EXPECT_EQ(steps()->cell(0, 0), WindowMacros::chooseAttributeText) << "nothing chosen";

    // Escape from the macro popup, the list and Done itself presses Done.
    using Control = QWidget* (*)();
    // Captureless lambdas convert to plain function pointers; each looks its widget up anew
    // because every round opens a new editor.
    const Control controls[] = {[] { return static_cast<QWidget*>(popup()); },
                                [] { return static_cast<QWidget*>(steps()); },
                                [] { return static_cast<QWidget*>(editor()->PushButtonDone); }};
    for (Control control : controls) {
        ASSERT_NE(openEditor(), nullptr);
        control()->setFocus(Qt::TabFocusReason);
        // The class name is read before Escape, since the widget is gone once the window closes.
        const std::string name = control()->metaObject()->className();
        type(Qt::Key_Escape);
        EXPECT_EQ(editor(), nullptr) << name;
    }
}

// ---- The module grid ----

TEST(ModuleGridKeys, TabReachesEveryFieldAndListAndLeavesTheLists) {
    // The grid starts from fresh module state and a fresh working database, because this test has
    // no fixture.
    resetModuleGlobals();
    useFreshWorkingDatabase();
    WindowModuleManager* w = WindowModuleManager::instance();
    activate(w);
    const keyboard::Names names{{w->TextFieldDistanceX, "total X"},
                                {w->TextFieldDistanceY, "total Y"},
                                {w->PopupMenuRows, "rows"},
                                {w->PopupMenuColumns, "columns"},
                                {w->TextFieldInstanceX1, "instance X"},
                                {w->TextFieldInstanceY1, "instance Y"},
                                {w->PushButton1, "Reset"},
                                {w->TextFieldNextNumber, "next number"},
                                {w->ListboxInstanceAttributes, "attributes"}};
    // Every control once in one round, whatever their order, then back to the start.
    const QStringList visited = keyboard::walk(w->TextFieldDistanceX, int(names.size()), names);
    // names.size() presses give start plus one full round; sorting the first round compares it as
    // a set, whatever the tab order, and the final entry must be the start again.
    QStringList once = visited.mid(0, names.size());
    std::sort(once.begin(), once.end());
    QStringList all;
    for (const auto& [widget, name] : names)
        all.append(name);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(once, all) << visited.join(", ").toStdString();
    EXPECT_EQ(visited.last(), "total X");
    delete w;
}

} // namespace
