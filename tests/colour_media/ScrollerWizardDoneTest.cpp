#include "ScrollerWizardFixture.h"

#include "channel_editor/WindowDmxAdd.h"

namespace {

// "Done" refuses, says why, writes nothing and leaves the wizard open with its frames.
TEST_F(ScrollerWizardTest, DoneRefusesWhatTheChannelCannotTake) {
    const struct {
        const char* why;
        std::function<void()> arrange;
        int frameCount;
        const char* message;
    } cases[] = {
        {"a DMX channel dialog is open", [] { WindowDmxAdd::instance(); }, 3,
         "Please close the DMX channel dialog before the wizard writes its frames."},
        {"the channel has left the list",
         [this] { window->ListBoxDMXChannels->removeRow(0); }, 3,
         "The wizard's channel is no longer in the list of DMX channels, so its frames cannot be written."},
        {"the channel changed its attribute",
         [this] { window->ListBoxDMXChannels->setCell(0, 2, "COLOR1"); }, 3,
         "The wizard's channel is no longer a SCROLLER channel, so its frames cannot be written. Open the wizard "
         "again."},
        {"more frames than an 8-bit channel has values", [] {}, 257,
         "This channel has 256 DMX values, so it cannot hold 257 frames."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        addChannel(scroller(1001));
        const QStringList before = snapshotOfTables();
        openWizardFor(0);
        QList<std::pair<QString, QString>> wanted;
        for (int i = 0; i < c.frameCount; ++i)
            wanted.append({QString("F%1").arg(i), "1 2 3"});
        setFrames(wanted);
        scripted().reset();
        c.arrange();

        press(wizard()->PushButton1);
        EXPECT_EQ(scripted().messages, QStringList{c.message});
        ASSERT_NE(wizard(), nullptr) << "the wizard stays open";
        EXPECT_EQ(frames()->rowCount(), c.frameCount);
        EXPECT_EQ(snapshotOfTables(), before);

        delete WindowScollerWizard::existing();
        delete WindowDmxAdd::existing();
        window->ListBoxDMXChannels->removeAllRows();
        useFreshWorkingDatabase();
    }
}

TEST_F(ScrollerWizardTest, DoneRefusesAWizardOpenedWithoutAStoredChannel) {
    // No channel selected: nothing to bind the wizard to.
    WindowScollerWizard* w = WindowScollerWizard::instance();
    setFrames({{"A", "1 2 3"}});
    press(w->PushButton1);
    EXPECT_EQ(scripted().messages,
              QStringList{"The wizard was not opened on a stored DMX channel, so its frames cannot be written."});
    EXPECT_NE(wizard(), nullptr);
}

TEST_F(ScrollerWizardTest, DoneWithNoFramesClosesWithoutWriting) {
    addChannel(scroller(1001));
    storeSlot("SCROLLER", "SCROLLERSELECT", 0, 0, "L002", 255, 120, 220);
    const QStringList before = snapshotOfTables();
    const QStringList setsBefore = column(window->ListBoxChannelSets, 1);

    WindowScollerWizard* w = openWizardFor(0);
    press(w->PushButtonRemove1);
    press(w->PushButton1);
    EXPECT_EQ(wizard(), nullptr);
    EXPECT_TRUE(scripted().messages.isEmpty());
    EXPECT_EQ(snapshotOfTables(), before);
    EXPECT_EQ(column(window->ListBoxChannelSets, 1), setsBefore);
}

} // namespace
