/*
 * Drives the DMX channel dialog from the keyboard alone, on top of the shared dialog fixture. Each
 * test opens the add dialog through openAdd, which shows and activates the main window first so
 * the dialog can take key focus. The tests then either walk focus with Tab and Shift+Tab and
 * compare the names reported through names() with an expected order, or send Return and Escape
 * from a chosen control. Return and Escape must reach the dialog's save and cancel actions from
 * ordinary controls, but act only on the list while the attribute drop-down is open.
 */
#include "DmxDialogFixture.h"

#include "support/KeyboardWalk.h"

#include <QAbstractItemView>

// The DMX channel dialog from the keyboard: its tab order, Return and Escape from
// each kind of control and from the attribute list, and the main window after it.
namespace {

using keyboard::activate;
using keyboard::type;

class DmxDialogKeysTest : public DmxDialogTest {
protected:
    // The main window is shown and activated before the add action so the dialog opens over an
    // active window; the result is null when no dialog appeared, and callers assert on it before
    // touching picker() or dialog().
    WindowDmxAdd* openAdd() {
        window->show();
        activate(window);
        window->PushButtonAddRow_Action();
        WindowDmxAdd* d = dialog();
        if (d)
            activate(d);
        return d;
    }

    // Each stop of a walk is reported by these labels. The combo box and its line edit share
    // "attribute", and the tab widget and its tab bar share "tabs", so focus landing on either
    // reads as one stop. It dereferences the open dialog, so it is only valid while one exists.
    static keyboard::Names names() {
        ContainerControlAttributePicker* p = picker();
        WindowDmxAdd* d = dialog();
        return {{p->ComboBox1, "attribute"},
                {p->ComboBox1->lineEdit(), "attribute"},
                {p->TextFieldDmxCoarse, "coarse"},
                {p->TextFieldDmxFine, "fine"},
                {p->CheckBox16Bit, "16-bit"},
                {p->TextFieldPhysEntry1, "physical 1"},
                {p->TextFieldPhysEntry2, "physical 2"},
                {p->TextFieldHighlight, "highlight"},
                {d->PushButton8, "White"},
                {d->PushButton6, "Blue"},
                {d->PushButton7, "Amber"},
                {d->PushButton2, "Mag"},
                {d->PushButton3, "Yellow"},
                {d->PushButton4, "Red"},
                {d->PushButton1, "Cyan"},
                {d->PushButton5, "Green"},
                {d->PushButton9, "Scroller"},
                {d->TabPanel1, "tabs"},
                {d->TabPanel1->tabBar(), "tabs"},
                {d->PushButtonUpdate, "Save"},
                {d->CheckBoxDmxBreak, "start address"},
                {d->PushButtonCancel, "Cancel"},
                {d->PushButtonUpdateNew, "Save and Add"}};
    }
};

// Each case gives the tab the dialog opens on, the attribute typed and the full forward order; the
// colour shortcut buttons and physical fields are expected only in the ZOOM case on the Colour
// tab.
TEST_F(DmxDialogKeysTest, TabOrderFollowsThePickerThenTheDialog) {
    struct Case {
        const char* name;
        const char* tab;
        const char* attribute;
        bool edit;
        QStringList order;
    };
    const QStringList colours{"White", "Blue", "Amber", "Mag", "Yellow", "Red", "Cyan", "Green", "Scroller"};
    const Case cases[] = {
        {"adding on the Dimmer tab",
         "DIMMER",
         "",
         false,
         {"attribute", "coarse", "fine", "16-bit", "highlight", "tabs", "Save", "start address", "Cancel",
          "Save and Add"}},
        {"ZOOM on the Colour tab, editing", "COLOR", "ZOOM", true,
         QStringList{"attribute", "coarse", "fine", "16-bit", "physical 1", "physical 2", "highlight"} +
             colours + QStringList{"tabs", "Save", "start address", "Cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog reads its opening tab from this global, so it is set before openAdd.
        Module1::persitantTabDmxAdd = QString::fromLatin1(c.tab);
        WindowDmxAdd* d = openAdd();
        ASSERT_NE(d, nullptr);
        // An edit has no "Save and Add", and the expected order of that case leaves it out.
        if (c.edit)
            d->PushButtonUpdateNew->hide(); // as the main window sets an edit up
        typeAttribute(QString::fromLatin1(c.attribute));

        // Both walks take one step fewer than the expected list has entries, so the length of each
        // walk comes from the case itself.
        const QStringList forwards = keyboard::roundTrip(c.order);
        EXPECT_EQ(keyboard::walk(picker()->ComboBox1, int(forwards.size()) - 1, names()), forwards);
        const QStringList backwards = keyboard::roundTripBack(c.order);
        // The backward walk starts at the last control of the forward order: "Save and Add" while
        // it is visible, else Cancel.
        EXPECT_EQ(keyboard::walk(d->PushButtonUpdateNew->isVisible()
                                     ? static_cast<QWidget*>(d->PushButtonUpdateNew)
                                     : d->PushButtonCancel,
                                 int(backwards.size()) - 1, names(), true),
                  backwards);
        // Closes this dialog so the next case opens a fresh one with its own tab.
        d->PushButtonCancel_Action();
    }
}

// Only the controls' kinds change between rounds; each round opens a new add dialog with no
// attribute, so a Return that saves is answered by the attribute message.
TEST_F(DmxDialogKeysTest, ReturnSavesAndEscapeCancelsFromEveryKindOfControl) {
    using Control = QWidget* (*)();
    const std::pair<const char*, Control> controls[] = {
        {"attribute", [] { return static_cast<QWidget*>(picker()->ComboBox1); }},
        {"number field", [] { return static_cast<QWidget*>(picker()->TextFieldDmxCoarse); }},
        {"check box", [] { return static_cast<QWidget*>(dialog()->CheckBoxDmxBreak); }},
        {"tabs", [] { return static_cast<QWidget*>(dialog()->TabPanel1->tabBar()); }},
        {"Cancel button", [] { return static_cast<QWidget*>(dialog()->PushButtonCancel); }},
    };
    for (const auto& [kind, control] : controls) {
        SCOPED_TRACE(kind);
        // Clears the messages of the previous round so each control's message list is checked
        // alone.
        scripted().reset();
        WindowDmxAdd* d = openAdd();
        ASSERT_NE(d, nullptr);
        control()->setFocus(Qt::TabFocusReason);
        // Focus set on a widget that has a focus proxy lands on the proxy, so the expected focus
        // widget is the proxy where one exists.
        ASSERT_EQ(QApplication::focusWidget(), control()->focusProxy() ? control()->focusProxy() : control());

        type(Qt::Key_Return);
        EXPECT_EQ(scripted().messages,
                  QStringList{"Please check you have chosen an attribute from the drop down list."})
            << "Return pressed \"Save and Add\", which asks for an attribute";
        // The refused save must leave the same dialog open, or the Escape below would have nothing
        // to cancel.
        ASSERT_EQ(dialog(), d);

        type(Qt::Key_Escape);
        EXPECT_EQ(dialog(), nullptr) << "Escape cancelled the add";
        // Escape during an add leaves no row behind, not even the one the add put into the list.
        EXPECT_EQ(dmxList()->rowCount(), 0);
        EXPECT_TRUE(keyboard::becomesActive(window)) << "the main window takes the keys again";
    }
}

// Inside the open drop-down, Escape and Return close only the list; Escape runs first so that
// Return, last, is the one that picks row 1.
TEST_F(DmxDialogKeysTest, ReturnAndEscapeInTheAttributeListActOnTheListAlone) {
    Module1::persitantTabDmxAdd = QStringLiteral("DIMMER");
    WindowDmxAdd* d = openAdd();
    ASSERT_NE(d, nullptr);
    QComboBox* box = picker()->ComboBox1;
    // Row 1 must exist and differ from the starting row, so at least two attributes are needed.
    ASSERT_GE(box->count(), 2);
    const QString second = box->itemText(1);

    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        box->showPopup();
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(list->isVisible());
        list->setCurrentIndex(list->model()->index(1, 0));
        QTest::keyClick(list, key);
        EXPECT_FALSE(list->isVisible()) << "the key closed the list";
        ASSERT_EQ(dialog(), d) << "and neither saved nor cancelled the dialog";
        EXPECT_TRUE(scripted().messages.isEmpty());
    }
    EXPECT_EQ(box->currentText(), second) << "Return picked the row";
    // The row the add put into the list is still there, since neither key ended the add.
    EXPECT_EQ(dmxList()->rowCount(), 1) << "the add goes on";
}

} // namespace
