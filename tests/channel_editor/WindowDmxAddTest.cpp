/*
 * Tests the add-DMX-channel dialog WindowDmxAdd through the DmxDialogTest fixture: where and how
 * it opens, how it remembers its tab in Module1::persitantTabDmxAdd, its colour shortcut buttons,
 * its hover help, its resizing, its keys and its ways of closing. WindowDmxAdd::instance() returns
 * the open dialog or creates one, and WindowDmxAdd::existing() reports the open one, or null,
 * without creating it. Close() clears window->isOpenOtherWindow and Module1::editModeStatus, so
 * later tests see those values. Module1 statics are set before instance() because the dialog reads
 * them as it opens.
 */
#include "DmxDialogFixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QEnterEvent>
#include <QPixmap>

namespace {

using WindowDmxAddTest = DmxDialogTest;

// Counts how many of the nine shortcut buttons are visible. A count other than zero or nine fails
// the test and reports the count, but the function still returns false. It returns true only when
// all nine show.
bool colourButtonsShown(WindowDmxAdd* d) {
    const QPushButton* buttons[] = {d->PushButton1, d->PushButton2, d->PushButton3, d->PushButton4, d->PushButton5,
                                    d->PushButton6, d->PushButton7, d->PushButton8, d->PushButton9};
    int shown = 0;
    for (const QPushButton* b : buttons)
        shown += b->isVisible() ? 1 : 0;
    EXPECT_TRUE(shown == 0 || shown == 9) << shown << " of the nine shown";
    return shown == 9;
}

// The two Module1 locations are set before instance(), so the new dialog is placed there.
TEST_F(WindowDmxAddTest, OpensFloatingInAddModeAtTheRememberedPlace) {
    // The place of a start without any move of the main window.
    Module1::DmxMapWindowLocationLeft = 200;
    Module1::DmxMapWindowLocationTop = 150;
    WindowDmxAdd* d = WindowDmxAdd::instance();
    EXPECT_EQ(d->windowTitle(), "Add Dmx Channel");
    EXPECT_EQ(d->size(), QSize(514, 338));
    EXPECT_EQ(d->minimumSize(), QSize(514, 64));
    EXPECT_EQ(d->pos(), QPoint(200, 150));
    EXPECT_EQ(d->windowType(), Qt::Tool);
    EXPECT_EQ(d->parentWidget(), window.data());
    EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(d->ButtonAddedNewRow);
    EXPECT_FALSE(d->UnitsWere16Bit);
    EXPECT_EQ(d->mLastColourButtonPressed, "");
    EXPECT_TRUE(d->PushButtonUpdateNew->isVisible());
    EXPECT_TRUE(d->PushButtonUpdateNew->isDefault());
    EXPECT_FALSE(d->PushButtonUpdate->isDefault());
    EXPECT_FALSE(d->LabelUID->isVisible());
    EXPECT_EQ(d->LabelWhatsThis->text(), "");
    EXPECT_EQ(d->TabPanel1->count(), 8);
    EXPECT_EQ(d->TabPanel1->tabText(3), "Colour");
    // Opening the dialog marks the main window as having another window open.
    EXPECT_TRUE(window->isOpenOtherWindow);
    // A second instance() call while the dialog is open hands back the same object.
    EXPECT_EQ(WindowDmxAdd::instance(), d) << "one dialog at a time";
}

// The first half shows that Close(), not move(), stores the place. The second half shows that
// moving the main window takes precedence over that stored place.
TEST_F(WindowDmxAddTest, OpensWhereTheLastClosedOrBesideTheMovedMainWindow) {
    WindowDmxAdd* d = WindowDmxAdd::instance();
    d->move(250, 200);
    Module1::editModeStatus = true;
    d->Close();
    EXPECT_FALSE(window->isOpenOtherWindow);
    EXPECT_FALSE(Module1::editModeStatus);
    EXPECT_EQ(WindowDmxAdd::existing(), nullptr);
    EXPECT_EQ(WindowDmxAdd::instance()->pos(), QPoint(250, 200)) << "moving stores nothing; closing does";
    // Closes the reopened dialog so the next instance() builds a new one after the main window
    // moves.
    WindowDmxAdd::existing()->Close();

    // Far enough left that the dialog beside it fits on the test screen.
    window->move(-120, 120);
    // Lets the move take effect before the position is read back, since the platform may adjust
    // it.
    QApplication::processEvents();
    const QPoint moved = window->pos();
    // The dialog opens at a fixed offset from the moved main window: for a main window at (-120,
    // 120) it would sit at (180, 110).
    EXPECT_EQ(WindowDmxAdd::instance()->pos(), moved + QPoint(300, -10));
}

// Cases show that keys match without regard to case ("color" opens tab 3 like "COLOR"). Keys with
// no tab ("VIDEO", "ALL", empty, "DIMMER") open tab 0.
TEST_F(WindowDmxAddTest, OpensOnTheRememberedTab) {
    struct Case {
        const char* key;
        int tab;
        bool colourButtons;
    };
    const Case cases[] = {
        {"COLOR", 3, true}, {"color", 3, true},  {"SHAPERS", 7, false}, {"POSITION", 1, false},
        {"VIDEO", 0, false}, {"ALL", 0, false},   {"", 0, false},        {"DIMMER", 0, false},
    };
    for (const Case& c : cases) {
        Module1::persitantTabDmxAdd = QString::fromLatin1(c.key);
        WindowDmxAdd* d = WindowDmxAdd::instance();
        EXPECT_EQ(d->TabPanel1->currentIndex(), c.tab) << c.key;
        EXPECT_EQ(colourButtonsShown(d), c.colourButtons) << c.key;
        // Only the fallback cases check that the stored key is left untouched.
        if (c.tab == 0) {
            EXPECT_EQ(Module1::persitantTabDmxAdd, QString::fromLatin1(c.key)) << "an unknown key stays";
        }
        d->Close();
    }

    // A key of no tab lists that key's attributes until the user picks a tab.
    Module1::persitantTabDmxAdd = QStringLiteral("VIDEO");
    // On tab 0 with the key "VIDEO", the list still holds that key's attributes, such as V_OTYPE.
    WindowDmxAdd::instance();
    EXPECT_TRUE(listedAttributes().contains("V_OTYPE"));
    // Picking tab 2 replaces the stored key with that tab's key, "GOBO".
    clickTab(2);
    EXPECT_EQ(Module1::persitantTabDmxAdd, "GOBO");
    EXPECT_TRUE(listedAttributes().contains("GOBO1"));
}

TEST_F(WindowDmxAddTest, ATabChangeStoresItsKeyEmptiesTheAttributeAndShowsColoursOnColourOnly) {
    WindowDmxAdd* d = WindowDmxAdd::instance();
    // Each pass fills the attribute first so that emptying it on the tab change can be seen.
    for (int tab = 0; tab < 8; ++tab) {
        typeAttribute("DIM");
        // Tab 0 is current at the start, so its pass goes to tab 7 and back to give a real change.
        clickTab(tab == 0 ? 7 : tab); // tab 0 is selected already; come back to it below
        if (tab == 0)
            clickTab(0);
        // tabKeys() gives the stored key for each tab index.
        EXPECT_EQ(Module1::persitantTabDmxAdd, WindowDmxAdd::tabKeys().at(tab));
        EXPECT_EQ(picker()->ComboBox1->currentText(), "") << tab;
        EXPECT_EQ(colourButtonsShown(d), tab == 3) << tab;
        EXPECT_FALSE(picker()->RectangleColorDisplay->isVisible());
    }
    // The tab's attributes are listed even when the text was empty already.
    clickTab(5);
    EXPECT_TRUE(listedAttributes().contains("ZOOM"));
    EXPECT_FALSE(listedAttributes().contains("PAN"));

    d->Close();
    EXPECT_EQ(WindowDmxAdd::instance()->TabPanel1->currentIndex(), 5) << "the next dialog opens on the last tab";
}

TEST_F(WindowDmxAddTest, APressOnTheSelectedTabEmptiesTheAttributeAPressBelowDoesNothing) {
    Module1::persitantTabDmxAdd = QStringLiteral("COLOR");
    WindowDmxAdd* d = WindowDmxAdd::instance();
    // On the colour tab, PushButton7 fills the attribute with "COLORRGB4" and records "Amber" as
    // the last shortcut.
    click(d->PushButton7);
    ASSERT_EQ(picker()->ComboBox1->currentText(), "COLORRGB4");

    // The point lies in the panel below the tab bar, so it hits no tab and changes nothing.
    QTest::mouseClick(d->TabPanel1, Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_EQ(picker()->ComboBox1->currentText(), "COLORRGB4");
    EXPECT_TRUE(picker()->RectangleColorDisplay->isVisible());

    // Pressing the tab that is already selected empties the attribute and hides the colour
    // display. It leaves the remembered shortcut as it was.
    clickTab(3);
    EXPECT_EQ(d->TabPanel1->currentIndex(), 3);
    EXPECT_EQ(picker()->ComboBox1->currentText(), "");
    EXPECT_TRUE(colourButtonsShown(d));
    EXPECT_FALSE(picker()->RectangleColorDisplay->isVisible());
    EXPECT_EQ(d->mLastColourButtonPressed, "Amber") << "a tab change keeps the shortcut";
}

TEST_F(WindowDmxAddTest, WhatsThisShowsOverTheBoxAndExplainsOnAPress) {
    WindowDmxAdd* d = WindowDmxAdd::instance();
    // The checkbox and its help label behave alike: entering either shows the cue and leaving
    // clears it.
    for (QWidget* w : {static_cast<QWidget*>(d->CheckBoxDmxBreak), static_cast<QWidget*>(d->LabelWhatsThis)}) {
        // QEnterEvent takes local, scene and global positions; all three are set near the widget's
        // corner.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(w, &enter);
        EXPECT_EQ(d->LabelWhatsThis->text(), "What's this?");
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(w, &leave);
        EXPECT_EQ(d->LabelWhatsThis->text(), "");
    }
    EXPECT_EQ(d->CheckBoxDmxBreak->toolTip(), "Check this when you start a new DMX Break");
    // Clicking the label shows the explanation as a message, which the fixture's scripted()
    // records.
    QTest::mouseClick(d->LabelWhatsThis, Qt::LeftButton);
    EXPECT_EQ(scripted().messages,
              QStringList{"If you have a fixture that has 2 start addresses, e.g., a Dimmer and a Scroller, check this "
                          "box for the first Dmx channel of each portion."});
}

// Shrinking to the minimum height, 338 down to 64, moves Save and Cancel up by 64 - 338 = -274.
// The picker and the checkbox keep their geometry.
TEST_F(WindowDmxAddTest, ShrinkingMovesOnlyTheCommandButtons) {
    WindowDmxAdd* d = WindowDmxAdd::instance();
    const QRect save = d->PushButtonUpdate->geometry();
    const QRect picker = d->ContainerControlAttributePicker1->geometry();
    const QRect box = d->CheckBoxDmxBreak->geometry();
    d->resize(514, 64);
    EXPECT_EQ(d->size(), QSize(514, 64));
    EXPECT_EQ(d->PushButtonUpdate->geometry(), save.translated(0, 64 - 338));
    EXPECT_EQ(d->PushButtonCancel->geometry().top(), save.top() + 64 - 338);
    EXPECT_EQ(d->ContainerControlAttributePicker1->geometry(), picker);
    EXPECT_EQ(d->CheckBoxDmxBreak->geometry(), box);
    // Growing to 600x400 is 86 wider and 62 taller than 514x338. The button moves by that much
    // from (395, 298) to (481, 360), so it follows the bottom-right corner.
    d->resize(600, 400);
    EXPECT_EQ(d->PushButtonUpdateNew->geometry().topLeft(), QPoint(395 + 86, 298 + 62));
}

TEST_F(WindowDmxAddTest, EscCancelsAndReturnPressesTheDefaultButton) {
    WindowDmxAdd* d = WindowDmxAdd::instance();
    // The dialog must be the active window before the Return and Escape keys reach it.
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    QTest::keyClicks(picker()->TextFieldDmxCoarse, "3");
    // Return presses the default button, Save. With no attribute chosen, Save refuses with a
    // message and the dialog stays open.
    QTest::keyClick(picker()->TextFieldDmxCoarse, Qt::Key_Return);
    EXPECT_EQ(scripted().messages, QStringList{"Please check you have chosen an attribute from the drop down list."})
        << "Return saves";
    EXPECT_EQ(WindowDmxAdd::existing(), d);

    // Escape cancels, which closes the dialog and clears the main window's open-window flag.
    QTest::keyClick(picker()->TextFieldDmxCoarse, Qt::Key_Escape);
    EXPECT_EQ(WindowDmxAdd::existing(), nullptr);
    EXPECT_FALSE(window->isOpenOtherWindow);
}

TEST_F(WindowDmxAddTest, ACloseFromOutsideIsACancel) {
    appendChannelRow("1", "", "DIM", "1001", true);
    makeCurrent(0);
    // Adding a row puts a provisional second row in the list and opens the dialog for it.
    window->PushButtonAddRowAction();
    ASSERT_EQ(dmxList()->rowCount(), 2);
    // A plain QWidget::close() acts as Cancel: the provisional row goes and the current UID
    // returns to the first row's "1001".
    dialog()->close();
    EXPECT_EQ(WindowDmxAdd::existing(), nullptr);
    EXPECT_EQ(dmxList()->rowCount(), 1) << "the provisional row is taken back";
    EXPECT_EQ(window->mUIDCurrent, "1001");
}

// Run by hand to refresh the picture of the dialog in the docs:
//   test_channel_editor --gtest_also_run_disabled_tests --gtest_filter='*DialogPicture*'
TEST_F(WindowDmxAddTest, DISABLED_DialogPicture) {
    // Sets up a filled-in colour channel so the picture shows a typical entry.
    Module1::persitantTabDmxAdd = QStringLiteral("COLOR");
    WindowDmxAdd* d = WindowDmxAdd::instance();
    click(d->PushButton1);
    QTest::keyClicks(picker()->TextFieldDmxCoarse, "4");
    click(picker()->CheckBox16Bit);
    QTest::keyClicks(picker()->TextFieldHighlight, "255");
    const QString path = QStringLiteral(QUORVANE_SOURCE_DIR "/docs/dmx-dialog.png");
    // Creates the docs folder first, because saving into a missing folder fails.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(d->grab().save(path));
}

} // namespace
