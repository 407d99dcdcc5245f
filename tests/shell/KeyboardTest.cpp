/*
 * Drives the program from the keyboard and checks Tab order through the main window and the gel
 * picker, arrows kept inside the two lists, the export and quit shortcuts from each window, and
 * the focus returning to the opener when a dialog or tool window closes. KeyboardTest builds on
 * ChannelSetTest with a two-channel setup and with name tables that turn the widgets
 * keyboard::walk visits into readable labels. MenuKeysFromEveryWindow adds one opener per window,
 * and the menu test calls them through member pointers held in a table. Tests that loop over cases
 * flush deferred deletes or delete leftovers between passes, so the next case never meets a window
 * from the last one.
 */
#include "functions/ChannelSetFixture.h"

#include "channel_editor/ContainerControlAttributePicker.h"
#include "colour_media/NumericSearchBox.h"
#include "colour_media/WindowScollerWizard.h"
#include "colour_media/WindowSwatchbook.h"
#include "exchange/WindowExportChooser.h"
#include "functions/ContainerControlSubAtts.h"
#include "macros/WindowMacros.h"
#include "support/KeyboardWalk.h"
#include "ui/ChannelWindows.h"

#include <QAction>
#include <QApplication>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

// The program driven from the keyboard alone, window by window: where Tab goes, what
// Return and Escape do, the menu keys, and where the focus lands when a window closes.
namespace {

using keyboard::activate;
using keyboard::becomesActive;
using keyboard::type;
using keyboard::walk;

// Adds to ChannelSetTest the two-channel start, the readable names that walk reports, and the
// expected main-window Tab order.
class KeyboardTest : public ChannelSetTest {
protected:
    // Tool windows can outlive a test, so any still open are deleted before the base class removes
    // the main window; deleting a null pointer does nothing, so windows that never opened need no
    // check.
    void TearDown() override {
        delete WindowSwatchbook::existing();
        delete WindowMacros::existing();
        delete WindowScollerWizard::existing();
        delete WindowExportChooser::existing();
        ChannelSetTest::TearDown();
    }

    // Two channels of two sets each, the second one current.
    void twoChannels(const char* second = "PAN") {
        // The first channel, DIM with uid 1001, carries the start mark and two sets, and is stored
        // through addChannel without becoming the shown channel.
        addChannel({"1", "", "DIM", 1001, true, {{"DIM", "closed", "0", "0"}, {"DIM", "open", "1", "255"}}});
        // The attribute name doubles as each set's subattribute; both sets fill every Set field,
        // ending with auto-create on and a default tag of "0".
        showChannel({"2",
                     "",
                     second,
                     1002,
                     false,
                     {{second, "left", "0", "127", "-", {}, {}, {}, true, "0"},
                      {second, "right", "128", "255", "-", {}, {}, {}, true, "0"}}});
    }

    // Names every control walk may land on, disabled or hidden ones too, so any focus stop gets a
    // label; mainWindowOrder alone decides which labels are expected.
    keyboard::Names mainWindowNames() const {
        keyboard::Names names{{window->TextFieldFixTypeName, "name"},
                              {window->TextFieldManufacturer, "manufacturer"},
                              {window->TextFieldFixTypeMode, "mode"},
                              {window->PopupMenuModuleClass, "class"},
                              {window->PopupMenuModuleBeam, "beam"},
                              {window->SliderBeamInt, "intensity"},
                              {window->ListBoxDMXChannels, "dmx list"},
                              {window->TextFieldFixTypeShortName, "short name"},
                              {window->TextFieldShortManufacturer, "short manufacturer"},
                              {window->ListBoxChannelSets, "set list"},
                              {window->PushButtonScrollerGelstring, "wheel wizard"},
                              {window->TextFieldFixTypeBeamAngle, "beam angle"}};
        // The panel's labels come from panelOrder, so both tables use the same text for the same
        // control.
        for (const auto& [field, name] : panelOrder())
            names.append({field, name});
        return names;
    }

    // The subattribute panel's controls in their own order, which takes the panel's place.
    keyboard::Names panelOrder() const {
        // The panel's controls are reached through the window's ContainerControlSubAtts1 member.
        const ContainerControlSubAtts* p = window->ContainerControlSubAtts1;
        return {{p->TextFieldFeatureFrom, "readout from"},
                {p->TextFieldFeatureTo, "readout to"},
                {p->TextFieldFeaturePhysicalFrom, "physical from"},
                {p->TextFieldFeaturePhysicalTo, "physical to"},
                {p->TextFieldFeatureDmxRangeFrom, "dmx from"},
                {p->TextFieldFeatureDmxRangeTo, "dmx to"},
                {p->CheckBox1, "allow editing"}};
    }

    // The main window's controls in their tab order, as far as they take the focus now.
    QStringList mainWindowOrder() const {
        // The ten controls that take the focus in every state of the window, in Tab order.
        QStringList order{
            "name",       "manufacturer",       "mode",    "class", "beam", "intensity", "dmx list",
            "short name", "short manufacturer", "set list"};
        for (const auto& [field, name] : panelOrder()) {
            // A disabled widget takes no Tab focus, so a panel field is expected only while "Allow
            // Editing" has it enabled.
            if (field->isEnabled())
                order.append(name);
        }
        // A hidden button takes no focus either; the wheel wizard button only shows for a scroller
        // channel.
        if (window->PushButtonScrollerGelstring->isVisible())
            order.append("wheel wizard");
        order.append("beam angle");
        return order;
    }
};

// Runs once with a PAN channel and once with a SCROLLER channel, so the order is checked both
// without and with the wheel wizard button.
TEST_F(KeyboardTest, TabWalksTheMainWindowInItsOrderThroughBothListsAndBack) {
    for (const char* attribute : {"PAN", "SCROLLER"}) {
        SCOPED_TRACE(attribute);
        // Clears the rows of the previous pass, so twoChannels leaves exactly two channels in the
        // list.
        window->ListBoxDMXChannels->removeAllRows();
        twoChannels(attribute);
        window->WarningTimer_Action(); // shows "Wheel Wizard..." for a scroller, enables "Allow Editing"
        activate(window);
        QCheckBox* allowEditing = window->ContainerControlSubAtts1->CheckBox1;
        // A click toggles the box, so it is clicked only while unchecked; the assert then confirms
        // the panel is enabled before the expected order, which depends on it, is built.
        if (!allowEditing->isChecked())
            QTest::mouseClick(allowEditing, Qt::LeftButton);
        ASSERT_TRUE(window->ContainerControlSubAtts1->TextFieldFeatureFrom->isEnabled())
            << "the panel opens for editing";
        // The current rows are recorded here and compared after both walks.
        const int dmxRow = window->ListBoxDMXChannels->currentRow();
        const int setRow = window->ListBoxChannelSets->currentRow();

        // The forward walk starts on the name field and takes one step fewer than the expected
        // list has entries.
        const QStringList forwards = keyboard::roundTrip(mainWindowOrder());
        EXPECT_EQ(walk(window->TextFieldFixTypeName, int(forwards.size()) - 1, mainWindowNames()), forwards);
        // The backward walk starts on the beam angle field, the last stop, with walk's reverse
        // flag set.
        const QStringList backwards = keyboard::roundTripBack(mainWindowOrder());
        EXPECT_EQ(walk(window->TextFieldFixTypeBeamAngle, int(backwards.size()) - 1, mainWindowNames(), true),
                  backwards);

        // Passing through moves no row, and makes none current where none is highlighted.
        EXPECT_EQ(window->ListBoxDMXChannels->currentRow(), dmxRow);
        EXPECT_EQ(window->ListBoxChannelSets->currentRow(), setRow);
        // Current and selected rows must both still match, so no row was selected along the way
        // either.
        EXPECT_EQ(window->ListBoxChannelSets->selectedRow(), setRow);
    }
}

// Each arrow is tried in each of the two lists, with the focus given as Tab gives it.
TEST_F(KeyboardTest, ArrowKeysStayInsideTheListsAndKeepTheirRule) {
    twoChannels();
    activate(window);
    // Clicking row 1 of the set list gives that list a current and a selected row before the
    // arrows are typed.
    clickCell(sets(), 1, 1);
    for (ListBox* list : {window->ListBoxDMXChannels, window->ListBoxChannelSets}) {
        list->setFocus(Qt::TabFocusReason);
        const int row = list->currentRow();
        for (Qt::Key arrow : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right}) {
            // All four arrows are typed in turn, and after each one the focus must still be on the
            // list.
            type(arrow);
            EXPECT_EQ(QApplication::focusWidget(), list) << "an arrow never leaves the list";
        }
        EXPECT_EQ(list->currentRow(), row) << "up and down are swallowed once a list holds two rows";
        EXPECT_EQ(list->selectedRow(), row);
    }
}

// Each opener opens one window the way a user does and returns it, or null when it did not open;
// mainWindow opens nothing and returns the main window itself.
class MenuKeysFromEveryWindow : public KeyboardTest {
public:
    QWidget* mainWindow() { return window; }
    QWidget* openDmxDialog() {
        // The edit button opens the DMX channel dialog for the current DMX row.
        press(window->PushButtonEditRow);
        return WindowDmxAdd::existing();
    }
    QWidget* openSetDialog() {
        // Row 1 of the set list is clicked so the edit button has a set to open.
        clickCell(sets(), 1, 1);
        press(window->PushButtonEditRowChannelset);
        return dialog();
    }
    QWidget* openPicker() {
        // The picker only opens from a set dialog: an add on the first set, a scroller
        // subattribute chosen, then a click on the dialog's colour-media rectangle.
        clickCell(sets(), 0, 1);
        add();
        choose("Scroller : SCROLLERSELECT");
        QTest::mouseClick(dialog()->RectangleColorMedia, Qt::LeftButton);
        return WindowSwatchbook::existing();
    }
    QWidget* openMacros() {
        // Triggered through the menu bar item, as a user's menu choice would.
        app->menuBar().item("ToolsMacros")->trigger();
        return WindowMacros::existing();
    }
    QWidget* openWizard() {
        // Calls the wheel wizard button's action directly, which opens the wizard even where the
        // button is hidden.
        window->PushButtonScrollerGelstring_Action();
        return WindowScollerWizard::existing();
    }
    QWidget* openExportChooser() {
        app->menuBar().item("FileExport")->trigger();
        return WindowExportChooser::existing();
    }
};

// Every window of the program, opened as a user opens it.
struct OpenWindow {
    const char* name;
    // A pointer to one of the openers above, called on the fixture with the ->* operator.
    QWidget* (MenuKeysFromEveryWindow::*open)();
};

TEST_F(MenuKeysFromEveryWindow, ExportAndQuitKeysWorkFromEveryWindowAndSayWhyTheyRefuse) {
    const OpenWindow windows[] = {
        {"main window", &MenuKeysFromEveryWindow::mainWindow},
        {"DMX channel dialog", &MenuKeysFromEveryWindow::openDmxDialog},
        {"channel-set dialog", &MenuKeysFromEveryWindow::openSetDialog},
        {"gel picker", &MenuKeysFromEveryWindow::openPicker},
        {"macro editor", &MenuKeysFromEveryWindow::openMacros},
        {"scroller wizard", &MenuKeysFromEveryWindow::openWizard},
        {"export chooser", &MenuKeysFromEveryWindow::openExportChooser},
    };
    // A scroller channel gives the picker's dialog its scroller subattribute and the wizard a
    // channel to work on.
    twoChannels("SCROLLER");
    for (const OpenWindow& w : windows) {
        SCOPED_TRACE(w.name);
        // Each pass opens its window with no collision flagged; the flag is raised by hand only
        // once the window is active.
        window->WarningDuplicateChannel = false;
        QWidget* opened = (this->*w.open)();
        ASSERT_NE(opened, nullptr);
        activate(opened);
        // Clears the messages, questions and folder-dialog titles left by opening, so the counts
        // below cover only the keys typed from here on.
        scripted().reset();

        // A collision stands: both exports refuse, from here as from the main window.
        window->WarningDuplicateChannel = true;
        // Ctrl+Shift+S and Ctrl+Shift+E are the two export shortcuts; each refusal adds one
        // message, hence two identical messages.
        type(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        type(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(scripted().messages,
                  QStringList(2, "Please fix warnings before trying to create a fixturetype"));
        // A refused export opens no folder dialog.
        EXPECT_TRUE(scripted().folderDialogTitles.isEmpty());

        // Quit asks first; "Cancel" keeps everything open.
        type(Qt::Key_Q, Qt::ControlModifier);
        // Exactly one question proves Ctrl+Q reached the quit action once from this window.
        ASSERT_EQ(scripted().questions.size(), 1);
        EXPECT_EQ(scripted().questions[0].message, "Any changes made since the last export will be lost.");
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(opened->isVisible());

        // With nothing in the way the folder export asks for its folder.
        window->WarningDuplicateChannel = false;
        type(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // One title, since the refused attempts earlier in this pass opened no folder dialog and
        // the reset cleared any from opening.
        EXPECT_EQ(scripted().folderDialogTitles.size(), 1);

        // The main window's pass has nothing to close down.
        if (opened != window) {
            // Closed as Cancel closes it; a picker goes with its dialog.
            ChannelWindows::closeAllUnsaved();
            delete WindowExportChooser::existing();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Checked after every pass, the main window's too, so each opener starts with no channel
        // window open.
        ASSERT_EQ(ChannelWindows::openCount(), 0);
    }
}

// ---- Closing a window gives the keys back to the window it came from ----

struct Closing {
    const char* name;
    bool setDialog; // else the DMX channel dialog
    // The key or click that closes the open dialog, run with the fixture.
    std::function<void(KeyboardTest&)> close;
};

// Three ways of closing each of the two dialogs: the Return key, the Escape key and a button
// click.
TEST_F(KeyboardTest, ClosingADialogGivesTheFocusBackToTheListRowItActedOn) {
    const Closing closings[] = {
        {"DMX dialog, Return saves", false, [](KeyboardTest&) { type(Qt::Key_Return); }},
        {"DMX dialog, Escape cancels", false, [](KeyboardTest&) { type(Qt::Key_Escape); }},
        {"DMX dialog, Cancel clicked", false,
         [](KeyboardTest&) {
             QTest::mouseClick(WindowDmxAdd::existing()->PushButtonCancel, Qt::LeftButton);
         }},
        {"set dialog, Return saves", true, [](KeyboardTest&) { type(Qt::Key_Return); }},
        {"set dialog, Escape cancels", true, [](KeyboardTest&) { type(Qt::Key_Escape); }},
        {"set dialog, Save clicked", true,
         [](KeyboardTest&) { QTest::mouseClick(dialog()->PushButtonUpdate, Qt::LeftButton); }},
    };
    twoChannels();
    for (const Closing& c : closings) {
        SCOPED_TRACE(c.name);
        activate(window);
        // The set dialog edits a row of the set list and the DMX dialog a row of the DMX list, so
        // the focus is expected back on that list.
        ListBox* list = c.setDialog ? sets() : dmx();
        // Clicking row 1 makes it the row the dialog acts on, and gives its list the focus.
        clickCell(list, 1, 1);
        ASSERT_EQ(QApplication::focusWidget(), list);
        press(c.setDialog ? window->PushButtonEditRowChannelset : window->PushButtonEditRow);
        // The two branches return different pointer types, so one is cast to QWidget* to give the
        // conditional operator a common type.
        QWidget* opened = c.setDialog ? static_cast<QWidget*>(dialog()) : WindowDmxAdd::existing();
        ASSERT_NE(opened, nullptr);
        activate(opened);

        c.close(*this);
        // On failure the scripted messages are printed, since a dialog that stays open usually
        // refused with a message.
        ASSERT_FALSE(opened->isVisible()) << scripted().messages.join(" / ").toStdString();
        ASSERT_TRUE(becomesActive(window)) << "the main window takes the keys again";
        EXPECT_EQ(QApplication::focusWidget(), list);
        // Row 1 must stay current and selected, so closing moved no highlight.
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_TRUE(list->isRowSelected(1));
        // Destroys the dialog that closed before the next pass opens another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(KeyboardTest, ToolWindowsAndMessagesGiveTheFocusBackToTheirOpener) {
    twoChannels("SCROLLER");
    activate(window);
    // Row 1 of the DMX list holds the focus before each tool opens, so it is the opener the focus
    // must return to.
    clickCell(dmx(), 1, 2);

    // The scroller wizard, closed with Cancel, and the macro editor, closed with Escape.
    window->PushButtonScrollerGelstring_Action();
    activate(WindowScollerWizard::existing());
    // PushButton2 is the wizard's Cancel button.
    QTest::mouseClick(WindowScollerWizard::existing()->PushButton2, Qt::LeftButton);
    ASSERT_TRUE(becomesActive(window));
    EXPECT_EQ(QApplication::focusWidget(), dmx());

    app->menuBar().item("ToolsMacros")->trigger();
    activate(WindowMacros::existing());
    type(Qt::Key_Escape);
    // Escape closes and destroys the macro editor, so existing() finds none.
    ASSERT_EQ(WindowMacros::existing(), nullptr);
    ASSERT_TRUE(becomesActive(window));
    EXPECT_EQ(QApplication::focusWidget(), dmx());
    // The DMX list keeps row 1 current through the tool's visit.
    EXPECT_EQ(dmx()->currentRow(), 1);

    // The gel picker, closed with "Select": its dialog takes the keys again, and
    // Escape there cancels the dialog alone.
    clickCell(sets(), 0, 1);
    // add, then choose, opens a set dialog with a scroller subattribute, from which the picker
    // opens.
    add();
    choose("Scroller : SCROLLERSELECT");
    activate(dialog());
    // The focus is put on the name field so it can be checked to come back to that same field.
    dialog()->TextFieldName->setFocus();
    QTest::mouseClick(dialog()->RectangleColorMedia, Qt::LeftButton);
    WindowSwatchbook* picker = WindowSwatchbook::existing();
    ASSERT_NE(picker, nullptr);
    activate(picker);
    // PushButton1 is the picker's Select button.
    QTest::mouseClick(picker->PushButton1, Qt::LeftButton);
    ASSERT_TRUE(becomesActive(dialog()));
    EXPECT_EQ(QApplication::focusWidget(), dialog()->TextFieldName);
    type(Qt::Key_Escape);
    // Escape cancels the dialog, which leaves dialog() null, and the main window takes the keys
    // again.
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_TRUE(becomesActive(window));
}

// ---- Keys typed in a tool window stay there ----

TEST_F(KeyboardTest, ReturnAndEscapeInTheGelPickerNeverReachTheDialogBehindIt) {
    // A scroller channel with its first set clicked, so add opens a dialog the picker can open
    // from.
    twoChannels("SCROLLER");
    clickCell(sets(), 0, 1);
    // Row count and stored sets are taken before the add, to show later that no key saved the
    // dialog.
    const int setsBefore = sets()->rowCount();
    const QStringList storedBefore = storedSets(1002);
    add();
    choose("Scroller : SCROLLERSELECT");
    // The dialog's name field gets "Deep Red", which is checked after every key to prove the
    // dialog kept its content.
    fill("Deep Red", "10", "20", "3");
    QTest::mouseClick(dialog()->RectangleColorMedia, Qt::LeftButton);
    WindowSwatchbook* picker = WindowSwatchbook::existing();
    ASSERT_NE(picker, nullptr);
    activate(picker);

    // The picker's search field sits inside its genericSearch1 search box.
    QLineEdit* search = picker->genericSearch1->cuelistSearchBox;
    const keyboard::Names names{
        {picker->ListboxColourPicker, "gels"}, {search, "search"}, {picker->PushButton1, "Select"}};
    const QStringList order{"gels", "search", "Select"};
    // Three steps through three controls, forwards from the gel list and backwards from Select.
    EXPECT_EQ(walk(picker->ListboxColourPicker, 3, names), keyboard::roundTrip(order));
    EXPECT_EQ(walk(picker->PushButton1, 3, names, true), keyboard::roundTripBack(order));

    // Each key is typed with the focus on each of the picker's three controls.
    const std::pair<const char*, QWidget*> places[] = {
        {"search field", search}, {"gel list", picker->ListboxColourPicker}, {"Select", picker->PushButton1}};
    for (const auto& [place, control] : places) {
        SCOPED_TRACE(place);
        control->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control);
        // Text is typed only in the search field, so the field's handling of Return and Escape is
        // tested with a value present.
        if (control == search)
            QTest::keyClicks(search, "119");
        // Return, the keypad's Enter and Escape are each typed in turn; none may reach the dialog
        // behind the picker.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            type(key);
            ASSERT_NE(dialog(), nullptr) << "the dialog neither saved nor cancelled";
            EXPECT_EQ(dialog()->TextFieldName->text(), "Deep Red");
        }
        // The one extra row is the provisional row the add put into the set list.
        EXPECT_EQ(sets()->rowCount(), setsBefore + 1) << "only the provisional row of the add";
        EXPECT_EQ(storedSets(1002), storedBefore);
    }
    // Checked once after all places, since the search field got its text in the first pass.
    EXPECT_EQ(search->text(), "119") << "the field swallowed the keys and kept the text";

    // Back in the dialog its own keys work again.
    activate(dialog());
    dialog()->TextFieldName->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), dialog()->TextFieldName);
    ASSERT_EQ(QApplication::activeWindow(), dialog());
    type(Qt::Key_Escape);
    EXPECT_EQ(dialog(), nullptr);
    // Cancelling removed the provisional row and stored nothing.
    EXPECT_EQ(sets()->rowCount(), setsBefore);
    EXPECT_EQ(storedSets(1002), storedBefore);
}

} // namespace
