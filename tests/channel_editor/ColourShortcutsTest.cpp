/*
 * Tests the colour shortcut buttons of the DMX dialog, with SetUp selecting the COLOR tab before
 * each test. A static table links each button, reached through a pointer to a WindowDmxAdd member,
 * with its caption, the attribute it writes into the picker and the swatch colour it shows.
 * disabled() reads back which captions are disabled. The tests check that a click writes the
 * attribute, that the buttons hide on other tabs, and that colours already used by a stored
 * channel are blocked. The block is checked again after a box press, and a failed database check
 * leaves every button enabled.
 */
#include "DmxDialogFixture.h"

namespace {

class ColourShortcutsTest : public DmxDialogTest {
protected:
    void SetUp() override {
        DmxDialogTest::SetUp();
        Module1::persitantTabDmxAdd = QStringLiteral("COLOR");
    }

    struct Shortcut {
        const char* caption;
        // A pointer to member, applied with ->* to whichever dialog is open, so the static table
        // serves every dialog instance.
        QPushButton* WindowDmxAdd::*button;
        const char* attribute;
        QColor swatch; // invalid: hidden
    };
    static const QList<Shortcut>& shortcuts() {
        // COLORRGB1 to 3 each belong to two buttons, so a stored channel on one of them blocks
        // both.
        static const QList<Shortcut> all = {
            {"Cyan", &WindowDmxAdd::PushButton1, "COLORRGB1", QColor(0, 255, 255)},
            {"Red", &WindowDmxAdd::PushButton4, "COLORRGB1", QColor(255, 0, 0)},
            {"Mag", &WindowDmxAdd::PushButton2, "COLORRGB2", QColor(255, 0, 255)},
            {"Green", &WindowDmxAdd::PushButton5, "COLORRGB2", QColor(0, 255, 0)},
            {"Yellow", &WindowDmxAdd::PushButton3, "COLORRGB3", QColor(255, 255, 0)},
            {"Blue", &WindowDmxAdd::PushButton6, "COLORRGB3", QColor(0, 0, 255)},
            {"Amber", &WindowDmxAdd::PushButton7, "COLORRGB4", QColor(255, 255, 150)},
            {"White", &WindowDmxAdd::PushButton8, "COLORRGB5", QColor(255, 255, 255)},
            {"Scroller", &WindowDmxAdd::PushButton9, "SCROLLER", QColor()},
        };
        return all;
    }

    // Captions of the colour buttons that are disabled, in the order above.
    static QStringList disabled() {
        QStringList captions;
        for (const Shortcut& s : shortcuts()) {
            // dialog() must return an open dialog here; every caller opens one first.
            if (!(dialog()->*s.button)->isEnabled())
                captions.append(QString::fromLatin1(s.caption));
        }
        return captions;
    }
};

TEST_F(ColourShortcutsTest, EachButtonWritesItsAttributeAndShowsItsColour) {
    WindowDmxAdd* d = WindowDmxAdd::instance();
    for (const Shortcut& s : shortcuts()) {
        QPushButton* button = d->*s.button;
        ASSERT_TRUE(button->isVisible()) << s.caption;
        EXPECT_EQ(button->text(), QString::fromLatin1(s.caption));
        click(button);
        EXPECT_EQ(d->mLastColourButtonPressed, QString::fromLatin1(s.caption));
        EXPECT_EQ(picker()->ComboBox1->currentText(), QString::fromLatin1(s.attribute)) << s.caption;
        EXPECT_TRUE(listedAttributes().contains(QString::fromLatin1(s.attribute))) << s.caption;
        EXPECT_EQ(picker()->RectangleColorDisplay->isVisible(), s.swatch.isValid()) << s.caption;
        if (s.swatch.isValid()) {
            EXPECT_EQ(picker()->RectangleColorDisplay->FillColor(), s.swatch) << s.caption;
        }
    }
}

TEST_F(ColourShortcutsTest, ButtonsShowOnTheColourTabOnlyAndLeavingKeepsTheShortcut) {
    WindowDmxAdd* d = WindowDmxAdd::instance();
    click(d->PushButton1);
    // The test expects the buttons and swatch hidden on tab 4 and shown again on tab 3, while the
    // last pressed caption survives the switch.
    clickTab(4);
    EXPECT_FALSE(d->PushButton1->isVisible());
    EXPECT_FALSE(d->PushButton9->isVisible());
    EXPECT_FALSE(picker()->RectangleColorDisplay->isVisible());
    EXPECT_EQ(d->mLastColourButtonPressed, "Cyan");
    clickTab(3);
    EXPECT_TRUE(d->PushButton1->isVisible());
    EXPECT_TRUE(d->PushButton9->isVisible());
}

TEST_F(ColourShortcutsTest, ColoursAStoredChannelUsesAreBlocked) {
    struct Case {
        const char* stored; // attribute of the one stored channel; empty: none
        QStringList blocked;
        const char* tag;
    };
    // Matching ignores case, so colorrgb3 blocks Yellow and Blue and the tooltip names the
    // attribute in upper case. Matching is still exact: COLORRGB10 and SCROLLER block nothing.
    const Case cases[] = {
        {"", {}, ""},
        {"COLORRGB1", {"Cyan", "Red"}, "You have already used attribute COLORRGB1"},
        {"COLORRGB2", {"Mag", "Green"}, "You have already used attribute COLORRGB2"},
        {"colorrgb3", {"Yellow", "Blue"}, "You have already used attribute COLORRGB3"},
        {"COLORRGB4", {"Amber"}, "You have already used attribute COLORRGB4"},
        {"COLORRGB5", {"White"}, "You have already used attribute COLORRGB5"},
        {"COLORRGB10", {}, ""},
        {"SCROLLER", {}, ""},
    };
    for (const Case& c : cases) {
        // A fresh database per case ensures at most the one channel stored below is present.
        useFreshWorkingDatabase();
        if (*c.stored)
            storeChannelSet("1001", QString::fromLatin1(c.stored), QString::fromLatin1(c.stored), "min", "0", "0");
        delete WindowDmxAdd::existing();
        WindowDmxAdd* d = WindowDmxAdd::instance();
        EXPECT_EQ(disabled(), c.blocked) << c.stored;
        for (const Shortcut& s : shortcuts()) {
            QPushButton* button = d->*s.button;
            const bool blocked = c.blocked.contains(QString::fromLatin1(s.caption));
            EXPECT_EQ(button->toolTip(), blocked ? QString::fromLatin1(c.tag) : QString()) << c.stored << s.caption;
        }
    }
}

TEST_F(ColourShortcutsTest, TheCheckFollowsChannelsStoredWhileTheDialogIsOpen) {
    WindowDmxAdd* d = WindowDmxAdd::instance();
    EXPECT_TRUE(disabled().isEmpty());
    storeChannelSet("1001", "COLORRGB2", "COLORRGB2", "min", "0", "0");
    // A press on the attribute box checks again.
    QTest::mouseClick(picker()->ComboBox1->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(disabled(), (QStringList{"Mag", "Green"}));

    // Forgetting the shortcut enables the colours without asking the database.
    click(d->PushButton4);
    // CancelColourShortcuts clears the remembered caption and the swatch and re-enables the
    // buttons, even though COLORRGB2 is still stored.
    d->CancelColourShortcuts();
    EXPECT_EQ(d->mLastColourButtonPressed, "");
    EXPECT_FALSE(picker()->RectangleColorDisplay->isVisible());
    EXPECT_TRUE(disabled().isEmpty());

    // With a fresh database, typing in the box reruns the check, finds nothing stored and sets no
    // tooltip.
    useFreshWorkingDatabase();
    typeAttribute("C");
    EXPECT_TRUE(disabled().isEmpty());
    EXPECT_EQ(d->PushButton2->toolTip(), "") << "an enabled button says nothing about a colour in use";
}

// Renaming channeltype_table makes the check fail. The test expects exactly one DB Error message
// and every button enabled again, although COLORRGB1 is stored.
TEST_F(ColourShortcutsTest, AFailingCheckLeavesAllColoursEnabled) {
    storeChannelSet("1001", "COLORRGB1", "COLORRGB1", "min", "0", "0");
    WindowDmxAdd* d = WindowDmxAdd::instance();
    ASSERT_FALSE(d->PushButton1->isEnabled());
    ASSERT_TRUE(Module1::myDB->write("ALTER TABLE channeltype_table RENAME TO channeltype_away"));
    d->SetColourButtonsStatus();
    ASSERT_TRUE(Module1::myDB->write("ALTER TABLE channeltype_away RENAME TO channeltype_table"));
    EXPECT_TRUE(disabled().isEmpty());
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages.first().startsWith("DB Error: "));
}

} // namespace
