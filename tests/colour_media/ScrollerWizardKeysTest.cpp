/*
 * Drives the scroller wizard from the keyboard. It walks the tab order through both lists, the
 * search box and the two buttons in both directions, and presses Return, Enter and Escape, which
 * must leave the wizard open and unchanged. Each test opens the wizard with open(). That stores a
 * scroller with two sets, activates the main window and then the wizard so focus can move, and
 * replaces the frames with two known rows.
 */
#include "ScrollerWizardFixture.h"

#include "colour_media/NumericSearchBox.h"
#include "support/KeyboardWalk.h"

#include <QLineEdit>

// The scroller wizard from the keyboard: its tab order through both lists, and Return
// and Escape, which no button of the wizard answers and the search box swallows.
namespace {

using keyboard::activate;
using keyboard::type;

class ScrollerWizardKeysTest : public ScrollerWizardTest {
protected:
    // Returns nullptr when the wizard did not open, so each test asserts on it before use.
    WindowScollerWizard* open() {
        addChannel(
            {"1",
             "",
             "SCROLLER",
             1001,
             true,
             {{"SCROLLERSELECT", "Frame 1", "0", "127"}, {"SCROLLERSELECT", "Frame 2", "128", "255"}}});
        // The main window is shown first, since only a shown window can be activated.
        window->show();
        activate(window);
        WindowScollerWizard* w = openWizardFor(0);
        if (w) {
            activate(w);
            setFrames({{"Red", "255 0 0"}, {"Blue", "0 0 255"}});
        }
        return w;
    }
};

TEST_F(ScrollerWizardKeysTest, TabWalksFramesGelsSearchDoneCancel) {
    WindowScollerWizard* w = open();
    ASSERT_NE(w, nullptr);
    QLineEdit* search = w->genericSearch1->cuelistSearchBox;
    const keyboard::Names names{{frames(), "frames"},
                                {gels(), "gels"},
                                {search, "search"},
                                {w->PushButton1, "Done"},
                                {w->PushButton2, "Cancel"}};
    const QStringList order{"frames", "gels", "search", "Done", "Cancel"};
    const QStringList forwards = keyboard::roundTrip(order);
    // The forward walk starts on the frames list and the backward walk on Cancel; passing through
    // the gels list must add no frame.
    EXPECT_EQ(keyboard::walk(frames(), int(forwards.size()) - 1, names), forwards);
    const QStringList backwards = keyboard::roundTripBack(order);
    EXPECT_EQ(keyboard::walk(w->PushButton2, int(backwards.size()) - 1, names, true), backwards);
    EXPECT_EQ(frames()->rowCount(), 2) << "walking added no frame";
}

TEST_F(ScrollerWizardKeysTest, ReturnAndEscapeLeaveTheWizardAsItIs) {
    WindowScollerWizard* w = open();
    ASSERT_NE(w, nullptr);
    QLineEdit* search = w->genericSearch1->cuelistSearchBox;
    search->setFocus(Qt::TabFocusReason);
    // Filters the gels, so the count below shows that the filter survived the keys.
    QTest::keyClicks(search, "119");
    const int gelsShown = gels()->rowCount();
    for (QWidget* control : {static_cast<QWidget*>(search), static_cast<QWidget*>(frames()),
                             static_cast<QWidget*>(gels()), static_cast<QWidget*>(w->PushButton1)}) {
        SCOPED_TRACE(control->metaObject()->className());
        control->setFocus(Qt::TabFocusReason);
        // After each of Return, Enter and Escape on each control, the same wizard must still be
        // open.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            type(key);
            ASSERT_EQ(wizard(), w);
        }
    }
    EXPECT_EQ(search->text(), "119") << "the search box swallowed them";
    EXPECT_EQ(gels()->rowCount(), gelsShown);
    EXPECT_EQ(frameRows(), (QList<QStringList>{{"1", "Red", "255 0 0"}, {"2", "Blue", "0 0 255"}}));
    // The stored wheel is still empty, so no key acted as Done.
    EXPECT_TRUE(storedWheel("SCROLLER").isEmpty()) << "nothing committed";
}

} // namespace
