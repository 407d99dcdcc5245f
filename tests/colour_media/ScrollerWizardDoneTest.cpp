/*
 * Tests the Done button (PushButton1) of the scroller wizard WindowScollerWizard through the
 * ScrollerWizardTest fixture. The tests cover when Done refuses, how frames become channel sets
 * and wheel slots, how DMX ranges are split by the channel's resolution, and how a database
 * failure is undone. The helpers read channeltype_table, channelfunction_table and the shown set
 * list as compact strings, so each expectation is a single list comparison. A typical test adds a
 * channel, opens the wizard on it, sets frames, presses Done, and compares snapshotOfTables() with
 * a snapshot taken before.
 */
#include "ScrollerWizardFixture.h"

#include "channel_editor/WindowDmxAdd.h"
#include "functions/ContainerControlSubAtts.h"
#include "functions/WindowChannelsetAdd.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// One stored channel row: "subattribute/name/from-to/slot/slot marks/default".
QStringList storedSets(int uid) {
    // Rows come in P_KEY order, so the list follows the order in which the sets were inserted.
    QStringList texts;
    for (const store::Row& row : Module1::myDB->query(
             "SELECT CHANNELFUNCTION_SUBATTRIBUTE, CHANNELSET_NAME, CHANNELSET_FROM_DMX, CHANNELSET_TO_DMX, "
             "CHANNELSET_SLOT_INDEX, CHANNELSET_SLOT_FROM, CHANNELSET_SLOT_TO, CHANNELTYPE_DEFAULT "
             "FROM channeltype_table WHERE ACTUAL_UID = ? ORDER BY P_KEY",
             {uid}))
        texts.append(QStringLiteral("%1/%2/%3-%4/%5/%6 %7/%8")
                         .arg(row.text("CHANNELFUNCTION_SUBATTRIBUTE"), row.text("CHANNELSET_NAME"),
                              row.text("CHANNELSET_FROM_DMX"), row.text("CHANNELSET_TO_DMX"),
                              row.text("CHANNELSET_SLOT_INDEX"), row.text("CHANNELSET_SLOT_FROM"),
                              row.text("CHANNELSET_SLOT_TO"), row.text("CHANNELTYPE_DEFAULT")));
    return texts;
}

// The remembered channel functions of a pair: "from-to DMX/wheel number/wheel index".
QStringList remembered(const QString& subAttribute, const QString& attribute) {
    QStringList texts;
    for (const store::Row& row : Module1::myDB->query(
             "SELECT CFT_CHANNELFUNCTION_MIN_DMX_24, CFT_CHANNELFUNCTION_MAX_DMX_24, CFT_CHANNELFUNCTION_WHEEL_NUMBER, "
             "CFT_CHANNELFUNCTION_WHEEL_INDEX FROM channelfunction_table WHERE CFT_CHANNELFUNCTION_SUBATTRIBUTE = ? "
             "AND CFT_CHANNELFUNCTION_ATTRIBUTE_NAME = ? ORDER BY P_KEY",
             {subAttribute, attribute}))
        texts.append(QStringLiteral("%1-%2/%3/%4")
                         .arg(row.text("CFT_CHANNELFUNCTION_MIN_DMX_24"), row.text("CFT_CHANNELFUNCTION_MAX_DMX_24"),
                              row.text("CFT_CHANNELFUNCTION_WHEEL_NUMBER"), row.text("CFT_CHANNELFUNCTION_WHEEL_INDEX")));
    return texts;
}

// The channel-set list as the main window shows it: subattribute, name, from (mark),
// to (mark), slot (colour), auto-create, UID.
QStringList shownSet(const ListBox* l, int r) {
    // The mark of each from, to and slot cell is its tag. Column 6, the default tick, is left out
    // here and checked separately.
    return {l->cell(r, 0),
            l->cell(r, 1),
            l->cell(r, 2) + " (" + l->cellTag(r, 2) + ")",
            l->cell(r, 3) + " (" + l->cellTag(r, 3) + ")",
            l->cell(r, 4) + " (" + l->cellTag(r, 4) + ")",
            l->cellCheck(r, 5) ? "ticked" : "clear",
            l->cell(r, 7)};
}

// "Done" refuses, says why, writes nothing and leaves the wizard open with its frames.
TEST_F(ScrollerWizardTest, DoneRefusesWhatTheChannelCannotTake) {
    // Each case's arrange step runs after the frames are set and the messages reset, so only
    // Done's refusal is recorded. frameCount is also the row count the wizard must still show.
    const struct {
        const char* why;
        std::function<void()> arrange;
        int frameCount;
        const char* message;
    } cases[] = {
        {"a DMX channel dialog is open", [] { WindowDmxAdd::instance(); }, 3,
         "Please close the DMX channel dialog and the channel-set dialog before the wizard writes its frames."},
        {"a channel-set dialog is open", [this] { window->PushButtonAddRowChannelset_Action(); }, 3,
         "Please close the DMX channel dialog and the channel-set dialog before the wizard writes its frames."},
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
        // Taken before the wizard opens, so any write made by a refused Done shows up as a
        // difference.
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

        // Deletes any open wizard and dialogs and resets the list and database, so the next case
        // starts from nothing.
        delete WindowScollerWizard::existing();
        delete WindowDmxAdd::existing();
        delete WindowChannelsetAdd::existing();
        window->ListBoxDMXChannels->removeAllRows();
        useFreshWorkingDatabase();
    }
}

TEST_F(ScrollerWizardTest, DoneRefusesAWizardOpenedWithoutAStoredChannel) {
    // With no channel highlighted the button opens nothing.
    addChannel(scroller(1001));
    // With no row current, the gel-string button opens no wizard.
    window->makeDmxChannelCurrent(-1);
    window->PushButtonScrollerGelstring_Action();
    EXPECT_EQ(wizard(), nullptr);

    // Reached otherwise, the wizard has no channel to write to.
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
    // Removing the only frame leaves none. Done then closes without a message and leaves the
    // stored slot and the set list unchanged.
    press(w->PushButtonRemove1);
    press(w->PushButton1);
    EXPECT_EQ(wizard(), nullptr);
    EXPECT_TRUE(scripted().messages.isEmpty());
    EXPECT_EQ(snapshotOfTables(), before);
    EXPECT_EQ(column(window->ListBoxChannelSets, 1), setsBefore);
}

TEST_F(ScrollerWizardTest, ThreeFramesBecomeTheWheelAndTheSetsOfAnEightBitScroller) {
    // With three frames on an 8-bit channel, the frame centres are spread evenly over 0..255 and
    // the boundaries fall halfway between them. This gives 0-63, 64-191 and 192-255, and the
    // -0.50/0.50 marks show the half steps.
    openWizardOnThreeFrames();

    press(wizard()->PushButton1);
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join("|").toStdString();
    EXPECT_EQ(wizard(), nullptr);

    ListBox* sets = window->ListBoxChannelSets;
    ASSERT_EQ(sets->rowCount(), 3);
    EXPECT_EQ(shownSet(sets, 0), (QStringList{"SCROLLERSELECT", "L002", "0 (0)", "63 (0.50)", "1 (255 120 220)",
                                              "ticked", "1001"}));
    EXPECT_EQ(shownSet(sets, 1), (QStringList{"SCROLLERSELECT", "R02", "64 (-0.50)", "191 (0.50)",
                                              "2 (255 209 172)", "ticked", "1001"}));
    EXPECT_EQ(shownSet(sets, 2), (QStringList{"SCROLLERSELECT", "G100", "192 (-0.50)", "255 (0)", "3 (10 20 30)",
                                              "ticked", "1001"}));
    // The set that holds the channel's default is ticked as its default.
    EXPECT_EQ(tags(sets, 6), (QStringList{"128", "128", "128"}));
    EXPECT_FALSE(sets->cellCheck(0, 6));
    EXPECT_TRUE(sets->cellCheck(1, 6));
    // The channel's default stays with it.
    // The marks' columns hold numbers, so "0.50" is stored as 0.5.
    EXPECT_EQ(storedSets(1001), (QStringList{"SCROLLERSELECT/L002/0-63/1/0 0.5/128",
                                             "SCROLLERSELECT/R02/64-191/2/-0.5 0.5/128",
                                             "SCROLLERSELECT/G100/192-255/3/-0.5 0/128"}));
    EXPECT_EQ(storedWheel("SCROLLER"),
              (QStringList{"0/0/L002/255 120 220", "0/1/R02/255 209 172", "0/2/G100/10 20 30"}));
    // The pair had no remembered function: it has one now, pointing at the wheel.
    EXPECT_EQ(remembered("SCROLLERSELECT", "SCROLLER"), QStringList{"0-16777215/1/0"});
    // The panel shows the wheel's subattribute.
    EXPECT_EQ(window->mSubAttributeChannelSets, "SCROLLERSELECT");
    EXPECT_EQ(window->ContainerControlSubAtts1->LabelSubAttributeCurrent->text(), "SCROLLERSELECT");

    // Reopening reads the frames back from the stored wheel, numbered from 1 in slot order.
    openWizardFor(0);
    EXPECT_EQ(frameRows(), (QList<QStringList>{{"1", "L002", "255 120 220"},
                                                {"2", "R02", "255 209 172"},
                                                {"3", "G100", "10 20 30"}}));
}

// The rule is the same at both resolutions: with n frames the first and last ranges are half as
// wide as the others. For 3 frames at 16-bit, 65535 / 4 = 16383.75, giving 0-16383, 16384-49151
// and 49152-65535. A fine channel of "2" makes the channel 16-bit.
TEST_F(ScrollerWizardTest, FramesSpreadOverTheChannelsResolution) {
    const struct {
        const char* fine;
        int frames;
        QStringList ranges; // from-to (marks) per frame
    } cases[] = {
        {"", 1, {"0-255 (0 0)"}},
        {"", 2, {"0-127 (0 0.50)", "128-255 (-0.50 0)"}},
        {"", 4, {"0-42 (0 0.50)", "43-127 (-0.50 0.50)", "128-212 (-0.50 0.50)", "213-255 (-0.50 0)"}},
        {"2", 1, {"0-65535 (0 0)"}},
        {"2", 2, {"0-32767 (0 0.50)", "32768-65535 (-0.50 0)"}},
        {"2", 3, {"0-16383 (0 0.50)", "16384-49151 (-0.50 0.50)", "49152-65535 (-0.50 0)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("fine '%1', %2 frames").arg(c.fine).arg(c.frames).toStdString());
        addChannel(scroller(1001, "1", c.fine));
        openWizardFor(0);
        QList<std::pair<QString, QString>> wanted;
        for (int i = 0; i < c.frames; ++i)
            wanted.append({QString("F%1").arg(i), "1 2 3"});
        setFrames(wanted);
        // DoneButton() is called directly here; it returns true when the frames were written.
        ASSERT_TRUE(wizard()->DoneButton());
        const ListBox* sets = window->ListBoxChannelSets;
        QStringList ranges;
        for (int r = 0; r < sets->rowCount(); ++r)
            ranges.append(QString("%1-%2 (%3 %4)")
                              .arg(sets->cell(r, 2), sets->cell(r, 3), sets->cellTag(r, 2), sets->cellTag(r, 3)));
        EXPECT_EQ(ranges, c.ranges);
        window->ListBoxDMXChannels->removeAllRows();
        useFreshWorkingDatabase();
    }
}

TEST_F(ScrollerWizardTest, DoneWritesTheFramesInTheOrderDraggedInto) {
    addChannel(scroller(1001));
    openWizardFor(0);
    setFrames({{"A", "1 1 1"}, {"B", "2 2 2"}, {"C", "3 3 3"}});
    const QRect a = frames()->visualRect(frames()->model()->index(0, 1));
    const QRect c = frames()->visualRect(frames()->model()->index(2, 1));
    // The drop point sits near the bottom of C's cell, so A lands after C. The intermediate move
    // starts the drag.
    const QPoint to(c.center().x(), c.bottom() - 2);
    QTest::mousePress(frames()->viewport(), Qt::LeftButton, {}, a.center());
    QTest::mouseMove(frames()->viewport(), (a.center() + to) / 2);
    QTest::mouseMove(frames()->viewport(), to);
    QTest::mouseRelease(frames()->viewport(), Qt::LeftButton, {}, to);

    press(wizard()->PushButton1);
    EXPECT_EQ(storedWheel("SCROLLER"), (QStringList{"0/0/B/2 2 2", "0/1/C/3 3 3", "0/2/A/1 1 1"}));
    EXPECT_EQ(column(window->ListBoxChannelSets, 1), (QStringList{"B", "C", "A"}));
    // Slot numbers follow the new order, not the frames' first order.
    EXPECT_EQ(column(window->ListBoxChannelSets, 4), (QStringList{"1", "2", "3"}));
}

TEST_F(ScrollerWizardTest, ANameTypedInPlaceIsTheNameDoneWrites) {
    addChannel(scroller(1001));
    WindowScollerWizard* w = openWizardFor(0);
    activate(w);
    setFrames({{"L002", "1 1 1"}, {"R02", "2 2 2"}});

    // Opens an in-place editor on the second frame's name. The test presses Done while it is still
    // open.
    clickCell(frames(), 1, 1);
    ASSERT_TRUE(frames()->isEditingCell());
    QLineEdit* editor = frames()->cellEditor();
    editor->selectAll();
    QTest::keyClicks(editor, "Deep 'Blue' & <more>");
    // Pressed while the name is still being typed.
    press(w->PushButton1);
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join("|").toStdString();
    // Done takes the name being typed. Quotes, ampersand and angle brackets are stored as typed.
    EXPECT_EQ(storedWheel("SCROLLER"), (QStringList{"0/0/L002/1 1 1", "0/1/Deep 'Blue' & <more>/2 2 2"}));
    EXPECT_EQ(column(window->ListBoxChannelSets, 1), (QStringList{"L002", "Deep 'Blue' & <more>"}));
}

TEST_F(ScrollerWizardTest, DoneWritesToItsOwnChannelWhereverTheSelectionWent) {
    addChannel({"1", "", "DIM", 1000, false,
                {{"DIM", "closed", "0", "0"}, {"DIM", "open", "255", "255"}}});
    addChannel(scroller(1001, "2"));
    openWizardFor(1);
    setFrames({{"A", "1 1 1"}, {"B", "2 2 2"}});
    // Moves the selection to the dimmer channel, UID 1000, while the wizard belongs to channel
    // 1001.
    selectChannel(0);
    ASSERT_EQ(window->mUIDCurrent, "1000");
    const QStringList dimRows = storedSets(1000);

    press(wizard()->PushButton1);
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join("|").toStdString();
    // The dimmer's sets are untouched. Done writes to the wizard's own channel and then selects
    // that channel.
    EXPECT_EQ(storedSets(1000), dimRows);
    EXPECT_EQ(storedSets(1001).size(), 2);
    // Its channel is the one now shown.
    EXPECT_EQ(window->mUIDCurrent, "1001");
    EXPECT_EQ(window->ListBoxDMXChannels->selectedRow(), 1);
    EXPECT_EQ(column(window->ListBoxChannelSets, 1), (QStringList{"A", "B"}));
}

TEST_F(ScrollerWizardTest, DoneReplacesOnlyItsAttributesWheelAndKeepsItsIndex) {
    // Each wheel has its channel: a wheel no channel uses goes when a channel is stored.
    addChannel({"1", "", "SCROLLER", 1002, false, {{"SCROLLERSELECT", "S", "0", "255", "1"}}});
    addChannel({"2", "", "COLOR1", 1003, false, {{"COLOR1", "C1", "0", "255", "1"}}});
    addChannel({"3", "", "COLOR2", 1001, false, {{"COLOR2", "Open", "0", "255"}}});
    storeSlot("SCROLLER", "SCROLLERSELECT", 0, 0, "S", 1, 1, 1);
    storeSlot("COLOR1", "COLOR1", 1, 0, "C1", 2, 2, 2);
    storeSlot("COLOR2", "COLOR2", 2, 0, "Old", 3, 3, 3);
    storeSlot("COLOR2", "COLOR2", 2, 1, "Older", 4, 4, 4);

    // The wizard opens on COLOR2's stored slots, "Old" and "Older".
    openWizardFor(2);
    EXPECT_EQ(column(frames(), 1), (QStringList{"Old", "Older"}));
    setFrames({{"New", "5 5 5"}});
    // "Open" is not a frame: agreed to.
    scripted().answers = {"actionPressed"};
    press(wizard()->PushButton1);
    EXPECT_EQ(scripted().questions.size(), 1);

    // Only COLOR2's wheel is replaced, and it keeps its wheel index 2. The other two wheels stay
    // as stored.
    EXPECT_EQ(storedWheel("SCROLLER"), QStringList{"0/0/S/1 1 1"});
    EXPECT_EQ(storedWheel("COLOR1"), QStringList{"1/0/C1/2 2 2"});
    EXPECT_EQ(storedWheel("COLOR2"), QStringList{"2/0/New/5 5 5"});
    // The replaced wheel keeps its preset type, feature and subattribute names.
    const store::Rows names = Module1::myDB->query(
        "SELECT WHEEL_PRESETTYPE_NAME, WHEEL_FEATURE_NAME, WHEEL_ATTRIBUTE_NAME, WHEEL_SUBATTRIBUTE FROM wheel_table "
        "WHERE WHEEL_ATTRIBUTE_NAME = 'COLOR2'");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].text("WHEEL_PRESETTYPE_NAME"), "COLOR");
    EXPECT_EQ(names[0].text("WHEEL_FEATURE_NAME"), "COLOR2");
    EXPECT_EQ(names[0].text("WHEEL_SUBATTRIBUTE"), "COLOR2");
    EXPECT_EQ(remembered("COLOR2", "COLOR2"), QStringList{"0-16777215/3/2"});
}

TEST_F(ScrollerWizardTest, AFailedDoneUndoesEverythingAndKeepsTheFrames) {
    addChannel(scroller(1001));
    storeSlot("SCROLLER", "SCROLLERSELECT", 0, 0, "L002", 255, 120, 220);
    // A temporary trigger makes every insert into wheel_table abort with a known text.
    ASSERT_TRUE(Module1::myDB->execute("CREATE TEMP TRIGGER refuse_slot BEFORE INSERT ON wheel_table "
                                       "BEGIN SELECT RAISE(ABORT, 'no slots today'); END"));
    const QStringList before = snapshotOfTables();
    const QStringList setsShown = column(window->ListBoxChannelSets, 1);

    openWizardFor(0);
    setFrames({{"A", "1 1 1"}, {"B", "2 2 2"}});
    press(wizard()->PushButton1);
    // The trigger is dropped at once, so the retry below succeeds.
    Module1::myDB->execute("DROP TRIGGER refuse_slot");

    // The message quotes the database's own error text. The wizard keeps its frames, the tables
    // match the snapshot, and the set list still shows what is stored.
    EXPECT_EQ(scripted().messages, QStringList{"The frames of SCROLLERSELECT were not stored: the database refused it: no slots today."});
    ASSERT_NE(wizard(), nullptr);
    EXPECT_EQ(column(frames(), 1), (QStringList{"A", "B"}));
    EXPECT_EQ(snapshotOfTables(), before);
    EXPECT_EQ(column(window->ListBoxChannelSets, 1), setsShown) << "the list shows what is stored";

    // The same Done goes through once the database takes it.
    scripted().reset();
    // The same frames, pressed again, are written in full.
    press(wizard()->PushButton1);
    EXPECT_TRUE(scripted().messages.isEmpty());
    EXPECT_EQ(storedWheel("SCROLLER"), (QStringList{"0/0/A/1 1 1", "0/1/B/2 2 2"}));
}

} // namespace
