/*
 * Drives the export chooser by keyboard alone. Each test opens the chooser from the File menu
 * while focus sits on the main window's type-name field. The tests then check the tab cycle over
 * the chooser's four controls in both directions. They also check that Return acts as "Save to
 * USB" and Escape as "Cancel" from a given control, and that the main window takes back activation
 * and that same focus. TearDown deletes any chooser still open, so no test's window carries into
 * the next.
 */
#include "shell/ShellFixture.h"

#include "exchange/WindowExportChooser.h"
#include "support/KeyboardWalk.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// The export chooser from the keyboard: its tab order, Return and Escape from each
// control, and the window it was opened from afterwards.
namespace {

using keyboard::activate;
using keyboard::type;

class ExportChooserKeysTest : public ShellTest {
protected:
    void TearDown() override {
        delete WindowExportChooser::existing();
        ShellTest::TearDown();
    }

    // Focus goes to the type-name field before the menu action fires, so a later check can tell
    // whether closing the chooser returns focus to where it was. Returns null if the action opened
    // no chooser.
    WindowExportChooser* openFromTheMenu() {
        window->show();
        activate(window);
        window->TextFieldFixTypeName->setFocus();
        app->menuBar().item("FileExport")->trigger();
        WindowExportChooser* w = WindowExportChooser::existing();
        if (w)
            activate(w);
        return w;
    }
};

TEST_F(ExportChooserKeysTest, TabOrderIsDriveSaveRefreshCancel) {
    WindowExportChooser* w = openFromTheMenu();
    ASSERT_NE(w, nullptr);
    const keyboard::Names names{{w->PopupMenu1, "drive"},
                                {w->PushButton1, "Save to USB"},
                                {w->PushButton2, "Refresh"},
                                {w->PushButton3, "Cancel"}};
    const QStringList order{"drive", "Save to USB", "Refresh", "Cancel"};
    const QStringList forwards = keyboard::roundTrip(order);
    EXPECT_EQ(keyboard::walk(w->PopupMenu1, int(forwards.size()) - 1, names), forwards);
    const QStringList backwards = keyboard::roundTripBack(order);
    EXPECT_EQ(keyboard::walk(w->PushButton3, int(backwards.size()) - 1, names, true), backwards);
}

TEST_F(ExportChooserKeysTest, ReturnSavesEscapeCancelsAndTheMainWindowTakesTheKeysBack) {
    using Control = QWidget* (*)(WindowExportChooser*);
    // Only the drive list and "Refresh" are tried here. Return from them must still reach "Save to
    // USB".
    const std::pair<const char*, Control> controls[] = {
        {"drive", [](WindowExportChooser* w) -> QWidget* { return w->PopupMenu1; }},
        {"Refresh", [](WindowExportChooser* w) -> QWidget* { return w->PushButton2; }},
    };
    for (const auto& [name, control] : controls) {
        SCOPED_TRACE(name);
        // Clears the recorded messages, so each pass compares against its own list.
        scripted().reset();
        WindowExportChooser* w = openFromTheMenu();
        ASSERT_NE(w, nullptr);
        control(w)->setFocus(Qt::TabFocusReason);

        // With no drive chosen, "Save to USB" only shows the no-drive message and keeps the
        // window. Seeing that message with the same chooser still open is how the test tells that
        // Return pressed that button.
        type(Qt::Key_Return);
        EXPECT_EQ(scripted().messages, QStringList{"You haven't chosen a drive"})
            << "Return pressed \"Save to USB\"";
        ASSERT_EQ(WindowExportChooser::existing(), w);

        type(Qt::Key_Escape);
        EXPECT_EQ(WindowExportChooser::existing(), nullptr) << "Escape pressed \"Cancel\"";
        ASSERT_TRUE(keyboard::becomesActive(window));
        EXPECT_EQ(QApplication::focusWidget(), window->TextFieldFixTypeName);
        // Flushes deferred deletes, so the closed chooser is really gone before the next pass
        // opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
