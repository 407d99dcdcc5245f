/*
 * Drives the channel-set dialog from the keyboard only, on a main window that is shown and made
 * active. Each case opens the dialog through the fixture's list clicks and buttons. It then either
 * walks Tab and Backtab through controls known by name, or presses Return or Escape from one
 * focused control. It checks where focus lands, what the sets list shows and that the main window
 * becomes active again. The dialog is always closed, by Cancel or by the key, before the next case
 * opens a new one.
 */
#include "ChannelSetFixture.h"

#include "support/KeyboardWalk.h"

// The channel-set dialog from the keyboard: its tab order in both modes, and Return
// and Escape from each kind of control.
namespace {

using keyboard::activate;
using keyboard::type;

class ChannelSetKeysTest : public ChannelSetTest {
protected:
    // Opens the dialog on row 1 of a COLOR1 channel, the set "red", so every case starts from a
    // set whose subattribute has a wheel. The window is shown and activated first because focus
    // changes and key presses only reach the widgets of an active window.
    void openOnAWheelChannel(bool adding) {
        window->show();
        activate(window);
        showChannel({"1",
                     "",
                     "COLOR1",
                     1001,
                     true,
                     {{"COLOR1", "open", "0", "0", "-", {}, {}, {}, true, "0"},
                      {"COLOR1", "red", "1", "255", "-", {}, {}, {}, true, "0"}}});
        clickCell(sets(), 1, 1);
        // Adding opens a new provisional row beside the clicked set; otherwise the clicked set
        // itself is edited.
        if (adding)
            add();
        else
            press(window->PushButtonEditRowChannelset);
        ASSERT_NE(dialog(), nullptr);
        // The dialog must be the active window before any walk, or Tab would move focus in the
        // main window instead.
        activate(dialog());
    }

    // Maps each control to the name that a walk reports. The three unit buttons share one name, so
    // a walk that passes through them reports them as one stop.
    static keyboard::Names names() {
        WindowChannelsetAdd* d = dialog();
        return {{d->TextFieldName, "name"},
                {d->TextFieldDmxFrom, "from"},
                {d->TextFieldDmxTo, "to"},
                {d->CheckBoxAutoCreate, "auto-create"},
                // The entry units are one stop, their chosen button; the arrows move
                // between them.
                {d->RadioButtonFeaturePercent, "units"},
                {d->RadioButtonFeatureDecimal, "units"},
                {d->RadioButtonFeature16Bit, "units"},
                {d->PopupMenu1, "subattribute"},
                {d->TextFieldSlotNumber, "slot"},
                {d->PushButtonUpdate, "Save"},
                {d->PushButtonCancel, "Cancel"},
                {d->PushButtonUpdateNew, "Save and Add"}};
    }
};

TEST_F(ChannelSetKeysTest, TabOrderInBothModes) {
    struct Case {
        const char* name;
        bool adding;
        const char* subAttribute;
        QStringList order;
    };
    // Clearing the chooser hides the slot field, so the editing case has no "slot" stop. Save and
    // Add appears only when adding, so only that case ends on it.
    const Case cases[] = {
        {"editing a set without a slot",
         false,
         "",
         {"name", "from", "to", "auto-create", "units", "subattribute", "Save", "Cancel"}},
        {"adding a set of a wheel",
         true,
         "Select : COLOR1",
         {"name", "from", "to", "auto-create", "units", "subattribute", "slot", "Save", "Cancel",
          "Save and Add"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openOnAWheelChannel(c.adding);
        if (*c.subAttribute)
            choose(QString::fromLatin1(c.subAttribute));
        else
            dialog()->PopupMenu1->setCurrentIndex(-1);
        // A walk takes one press fewer than the names listed, because the control it starts on is
        // the first name. Forwards it starts on the name field, backwards on the last visible
        // button.
        const QStringList forwards = keyboard::roundTrip(c.order);
        EXPECT_EQ(keyboard::walk(dialog()->TextFieldName, int(forwards.size()) - 1, names()), forwards);
        const QStringList backwards = keyboard::roundTripBack(c.order);
        QWidget* last =
            c.adding ? static_cast<QWidget*>(dialog()->PushButtonUpdateNew) : dialog()->PushButtonCancel;
        EXPECT_EQ(keyboard::walk(last, int(backwards.size()) - 1, names(), true), backwards);
        // Cancel closes the dialog, so the next case opens a fresh one on the same window.
        dialog()->PushButtonCancel_Action();
        ASSERT_EQ(dialog(), nullptr);
    }
}

TEST_F(ChannelSetKeysTest, ReturnSavesAndEscapeCancelsFromEveryKindOfControl) {
    using Control = QWidget* (*)();
    // Each control is fetched through a function because every round opens a new dialog, and the
    // widgets of the previous one are gone.
    const std::pair<const char*, Control> controls[] = {
        {"text field", [] { return static_cast<QWidget*>(dialog()->TextFieldName); }},
        {"number field", [] { return static_cast<QWidget*>(dialog()->TextFieldDmxTo); }},
        {"check box", [] { return static_cast<QWidget*>(dialog()->CheckBoxAutoCreate); }},
        {"radio button", [] { return static_cast<QWidget*>(dialog()->RadioButtonFeatureDecimal); }},
        {"subattribute chooser", [] { return static_cast<QWidget*>(dialog()->PopupMenu1); }},
        {"Cancel button", [] { return static_cast<QWidget*>(dialog()->PushButtonCancel); }},
    };
    for (const auto& [kind, control] : controls) {
        SCOPED_TRACE(kind);
        openOnAWheelChannel(false);
        // The control is focused before and after retyping, because retyping moves focus to the
        // name field; Return must come from the control under test.
        control()->setFocus(Qt::TabFocusReason);
        retype(dialog()->TextFieldName, "lamp red");
        control()->setFocus(Qt::TabFocusReason);
        type(Qt::Key_Return);
        EXPECT_EQ(dialog(), nullptr) << "Return pressed Save";
        EXPECT_EQ(sets()->cell(1, 1), "lamp red");
        ASSERT_TRUE(keyboard::becomesActive(window));

        // Escape drops what was typed.
        clickCell(sets(), 1, 1);
        press(window->PushButtonEditRowChannelset);
        ASSERT_NE(dialog(), nullptr);
        activate(dialog());
        retype(dialog()->TextFieldName, "dropped");
        control()->setFocus(Qt::TabFocusReason);
        type(Qt::Key_Escape);
        EXPECT_EQ(dialog(), nullptr) << "Escape pressed Cancel";
        EXPECT_EQ(sets()->cell(1, 1), "lamp red");
        ASSERT_TRUE(keyboard::becomesActive(window));
        // After Escape, focus goes back to the sets list and stays on the edited row.
        EXPECT_EQ(QApplication::focusWidget(), sets());
        EXPECT_EQ(sets()->currentRow(), 1);
        // Empties the channel list and flushes deferred deletions, so the next round's showChannel
        // starts from a single channel again.
        window->ListBoxDMXChannels->removeAllRows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
