/*
 * Tests the channel-set commands end to end: the add, edit and delete buttons under the lists, the
 * dialog's Save, Save and Add and Cancel, and the default and auto-create boxes in the list. Each
 * test stores channels through the fixture and drives the window and dialog as a user would. It
 * then compares the list rows, the channel's channeltype_table rows and the wheel_table rows.
 * Writes are made to fail with a trigger named refuse, which the fixture drops on teardown.
 * Messages are read from scripted(), which tests reset wherever they count them.
 */
#include "ChannelSetFixture.h"

#include "store/DBAccessController.h"
#include "ui/ChannelWindows.h"

namespace {

using ChannelSetSave = ChannelSetTest;

// An eight-bit dimmer with two sets, both marked auto-create with default 0; tests copy it and
// change single fields.
const MainWindowTest::Channel kDim8{"1", "", "DIM", 1001, true,
                                    {{"DIM", "closed", "0", "0", "-", {}, {}, {}, true, "0"},
                                     {"DIM", "open", "255", "255", "-", {}, {}, {}, true, "0"}}};

TEST_F(ChannelSetSave, ValuesAreConvertedFromTheEntryUnitsOrRefused) {
    struct Case {
        const char* fine;
        const char* units; // radio caption
        const char* from;
        const char* to;
        const char* stored; // "from-to", or the message
    };
    // Percent maps onto 0..255, so 50 gives 127 and 100 gives 255. On an 8-bit channel, 16-bit
    // values are divided by 256, so 257 gives 1 and 65535 gives 255. On a channel with a fine
    // part, 8-bit values scale up, so 1 gives 257 and 255 gives 65535. An empty From with a letter
    // typed as To stores 0-0. Equal ends are accepted.
    const Case cases[] = {
        {"", "8Bit", "0", "255", "0-255"},
        {"", "8Bit", "0", "256", "Dmx To value is out of range for the units selected by the radio button."},
        {"", "%", "50", "100", "127-255"},
        {"", "16Bit", "257", "65535", "1-255"},
        {"", "8Bit", "", "x", "0-0"},
        {"", "8Bit", "-5", "10", "Dmx From must be a whole number of 0 or more."},
        {"2", "8Bit", "1", "255", "257-65535"},
        {"2", "16Bit", "0", "65536", "Dmx To value is out of range for the units selected by the radio button."},
        {"2", "%", "101", "0", "Dmx From value is out of range for the units selected by the radio button."},
        {"", "8Bit", "200", "100",
         "Dmx From (200) lies above Dmx To (100): a set's DMX range runs from its first value up to its last."},
        {"2", "16Bit", "40000", "30000",
         "Dmx From (40000) lies above Dmx To (30000): a set's DMX range runs from its first value up to its last."},
        // Above only once converted: 100 % is 255, 99 % is 252.
        {"", "%", "100", "99",
         "Dmx From (100) lies above Dmx To (99): a set's DMX range runs from its first value up to its last."},
        {"", "8Bit", "7", "7", "7-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.units) + " " + c.from + "-" + c.to + (*c.fine ? " 16-bit" : " 8-bit"));
        // Each case restarts on a fresh database, with no messages and no channels, so no case
        // sees another case's rows.
        useFreshWorkingDatabase();
        scripted().reset();
        dmx()->removeAllRows();
        Channel channel = kDim8;
        channel.fine = c.fine;
        showChannel(channel);
        const QStringList before = storedSets(1001);
        // Adding after a click on row 0 puts the provisional row at 1, which is why the checks
        // below read row 1 and expect three rows.
        clickCell(sets(), 0, 1);
        add();
        ASSERT_NE(dialog(), nullptr);
        // The units start on 16-bit for a channel with a fine part and on decimal otherwise.
        EXPECT_EQ((*c.fine ? dialog()->RadioButtonFeature16Bit : dialog()->RadioButtonFeatureDecimal)->isChecked(),
                  true);
        for (QRadioButton* r : {dialog()->RadioButtonFeatureDecimal, dialog()->RadioButtonFeature16Bit,
                                dialog()->RadioButtonFeaturePercent}) {
            // The units button is found by its caption, as the case names it.
            if (r->text() == QLatin1StringView(c.units))
                click(r);
        }
        fill("mid", c.from, c.to);
        // A minus sign can only be pasted.
        if (c.from[0] == '-')
            dialog()->TextFieldDmxFrom->setText(c.from);
        click(dialog()->PushButtonUpdate);
        const QString expected = QString::fromLatin1(c.stored);
        // A message rather than a stored range.
        if (expected.startsWith("Dmx")) {
            EXPECT_EQ(scripted().messages, QStringList({expected}));
            ASSERT_NE(dialog(), nullptr) << "the dialog stays open";
            EXPECT_EQ(dialog()->TextFieldDmxFrom->text(), c.from);
            EXPECT_EQ(dialog()->TextFieldDmxTo->text(), c.to);
            EXPECT_EQ(storedSets(1001), before) << "nothing written";
            EXPECT_EQ(sets()->cell(1, 1), "") << "the provisional row stays empty";
            dialog()->PushButtonCancel->click();
            continue;
        }
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();
        EXPECT_EQ(dialog(), nullptr);
        ASSERT_EQ(sets()->rowCount(), 3);
        EXPECT_EQ(sets()->cell(1, 2) + "-" + sets()->cell(1, 3), expected);
        const QStringList stored = storedSets(1001);
        ASSERT_EQ(stored.size(), 3);
        // Fields 2 and 3 of a stored row are from and to; joining them with a dash gives the same
        // text as the list check.
        EXPECT_EQ(stored[1].section('|', 2, 3).replace('|', '-'), expected);
    }
}

// The new set copies the default 128 from the channel's existing set. A slot typed as 007 is
// stored as 7, and its wheel row takes slot index 6, one below the slot number. Auto-create starts
// ticked, so the click clears it and the row shows manual.
TEST_F(ChannelSetSave, AnAddedSetTakesTheChannelsDefaultAndTheSlotAsANumber) {
    Channel channel = kDim8;
    channel.attribute = "COLOR1";
    channel.sets = {{"COLOR1", "open", "0", "0", "-", {}, {}, {}, true, "128"}};
    showChannel(channel);
    clickCell(sets(), 0, 1);
    add();
    choose("Select : COLOR1");
    EXPECT_TRUE(dialog()->TextFieldSlotNumber->isVisibleTo(dialog()));
    click(dialog()->CheckBoxAutoCreate);
    fill("Red 1", "10", "20", "007");
    // The colour is set on the dialog directly and painted, and the rectangle is checked before
    // the save.
    dialog()->setMediaComponents("255", "0", "0");
    dialog()->paintMediaRectangle();
    EXPECT_EQ(dialog()->RectangleColorMedia->FillColor(), QColor(255, 0, 0));
    click(dialog()->PushButtonUpdate);
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
    EXPECT_EQ(listRow(1), "COLOR1|Red 1|10|20|7|255 0 0|manual|128|1001");
    EXPECT_EQ(storedSets(1001), QStringList({"COLOR1|open|0|0|-||128", "COLOR1|Red 1|10|20|7|false|128"}));
    EXPECT_EQ(wheelRows(), QStringList({"0 COLOR1 COLOR1 6 255,0,0 Red 1"}));
    EXPECT_EQ(rememberedWheel("COLOR1", "COLOR1"), "1/0") << "the channel function made first, then numbered";
    EXPECT_EQ(window->mSubAttributeChannelSets, "COLOR1");
    EXPECT_FALSE(window->isOpenOtherWindow);
}

// The four rows cover a set without a slot and auto-create off, two slotted sets with colours, and
// a set with an imported subattribute.
TEST_F(ChannelSetSave, AnEditShowsAndKeepsWhatTheRowHolds) {
    showChannelWithWheel({"1", "", "SCROLLER", 1001, true,
                          {{"SCROLLERSPIN", "spin", "0", "99", "-", {}, {}, {}, false, "0"},
                           {"SCROLLERSELECT", "Red", "100", "150", "1", "255 0 0"},
                           {"SCROLLERSELECT", "Blue", "151", "255", "2", "0 0 255"},
                           {"IMPORTEDSUB", "odd", "0", "0"}}});
    const QStringList listBefore = listRows();
    const QStringList storedBefore = storedSets(1001);

    // An unchanged save of each row changes nothing.
    for (int row = 0; row < 4; ++row) {
        edit(row);
        ASSERT_NE(dialog(), nullptr);
        // When editing, the title still reads "Add Function" and Save and Add is hidden. The box
        // shows each row's own auto-create value: only row 0 has it clear.
        EXPECT_EQ(dialog()->windowTitle(), "Add Function");
        EXPECT_FALSE(dialog()->PushButtonUpdateNew->isVisibleTo(dialog()));
        EXPECT_EQ(dialog()->chosenSubAttribute(), sets()->cell(row, 0));
        EXPECT_EQ(dialog()->CheckBoxAutoCreate->isChecked(), row != 0);
        click(dialog()->PushButtonUpdate);
        ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
    }
    // Sets without a slot are written with an empty colour, not the rebuild's blanks.
    EXPECT_EQ(listRows(), QStringList(listBefore).replaceInStrings("|-|  |", "|-||"));
    EXPECT_EQ(storedSets(1001), storedBefore);

    // Renaming a slot keeps its number and colour; its wheel row takes the new name.
    edit(2);
    EXPECT_EQ(dialog()->RectangleColorMedia->FillColor(), QColor(0, 0, 255));
    retype(dialog()->TextFieldName, "Deep Blue");
    click(dialog()->PushButtonUpdate);
    // Slot 2 keeps its colour 0 0 255. Its wheel row, at slot index 1, takes the new name, while
    // slot 1's row at index 0 is unchanged.
    EXPECT_EQ(listRow(2), "SCROLLERSELECT|Deep Blue|151|255|2|0 0 255|auto||1001");
    EXPECT_EQ(wheelRows(), QStringList({"0 SCROLLER SCROLLERSELECT 0 255,0,0 Red",
                                        "0 SCROLLER SCROLLERSELECT 1 0,0,255 Deep Blue"}));
}

// A subattribute that the chooser does not otherwise list is put first and chosen, so an unchanged
// edit keeps it.
TEST_F(ChannelSetSave, AnImportedSubattributeIsOfferedFirst) {
    showChannel({"1", "", "DIM", 1001, true, {{"IMPORTEDSUB", "odd", "0", "0"}}});
    edit(0);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(chooserRows().value(0), "IMPORTEDSUB");
    EXPECT_EQ(dialog()->PopupMenu1->currentIndex(), 0);
}

// The first two channels take wheel indexes 0 and 1, so COLOR2 takes 2. Only a slot of 1 or more
// gets a wheel row, at slot minus one: three gives 2, one gives 0 and two gives 1. The sets with
// "-" and 0 get no row. Empty and blank colours are written as 0,0,0.
TEST_F(ChannelSetSave, WheelRebuildNumbersWheelsByTheLowestFreeIndex) {
    showChannelWithWheel({"1", "", "SCROLLER", 1001, true, {{"SCROLLERSELECT", "a", "0", "9", "1", "1 1 1"}}});
    showChannelWithWheel({"2", "", "COLOR1", 1002, false, {{"COLOR1", "b", "0", "9", "1", "2 2 2"}}});
    showChannelWithWheel({"3", "", "COLOR2", 1003, false,
                 {{"COLOR2", "three", "0", "9", "3", "3 3 3"},
                  {"COLOR2", "none", "10", "19", "-", "9 9 9"},
                  {"COLOR2", "one", "20", "29", "1", ""},
                  {"COLOR2", "zero", "30", "39", "0", "9 9 9"},
                  {"COLOR2", "two", "40", "49", "2", "  "}}});
    const QStringList colour2 = {"2 COLOR2 COLOR2 2 3,3,3 three", "2 COLOR2 COLOR2 0 0,0,0 one",
                                 "2 COLOR2 COLOR2 1 0,0,0 two"};
    EXPECT_EQ(wheelRows().mid(2), colour2) << "list order, each with its own number";
    EXPECT_EQ(rememberedWheel("COLOR2", "COLOR2"), "none") << "no channel function yet, nothing to number";

    // Rebuilt again it keeps its index.
    ASSERT_TRUE(window->StoreSelectedChannelAndWheel());
    EXPECT_EQ(wheelRows().mid(2), colour2);

    // A rebuild touches only what a command changed: sets that lost their slots in the
    // list alone take no slot away, and a wheel keeps its index when a lower one is free.
    clickCell(dmx(), 0, 2);
    // The slots are cleared only in the list, with no command, so the rebuild of channel 0 keeps
    // its wheel row.
    for (int r = 0; r < sets()->rowCount(); ++r)
        sets()->setCell(r, 4, "-");
    ASSERT_TRUE(window->StoreSelectedChannelAndWheel());
    EXPECT_EQ(wheelRows().value(0), "0 SCROLLER SCROLLERSELECT 0 1,1,1 a");
    // Freeing index 0 does not pull COLOR2 down: its rebuild keeps index 2.
    ASSERT_TRUE(Module1::myDB->write("DELETE FROM wheel_table WHERE WHEEL_INDEX = 0"));
    clickCell(dmx(), 2, 2);
    ASSERT_TRUE(window->StoreSelectedChannelAndWheel());
    EXPECT_EQ(wheelRows().mid(1), colour2);
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();
}

TEST_F(ChannelSetSave, AFailedWriteLeavesRowsWheelAndListAsTheyWere) {
    showChannelWithWheel({"1", "", "COLOR1", 1001, true,
                          {{"COLOR1", "a", "0", "9", "1", "10 20 30"}, {"COLOR1", "b", "10", "19", "2", "1 2 3"}}});
    const QStringList storedBefore = storedSets(1001);
    const QStringList wheelBefore = wheelRows();

    // Each trigger breaks another step of the save.
    const char* triggers[] = {
        "CREATE TRIGGER refuse AFTER INSERT ON channeltype_table WHEN NEW.CHANNELSET_NAME = 'new' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END",
        "CREATE TRIGGER refuse BEFORE UPDATE ON wheel_table WHEN NEW.WHEEL_SLOT_MEDIA_NAME = 'new' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END",
        "CREATE TRIGGER refuse BEFORE DELETE ON channeltype_table "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END",
    };
    for (const char* trigger : triggers) {
        SCOPED_TRACE(trigger);
        ASSERT_TRUE(Module1::myDB->write(trigger));
        scripted().reset();
        const QStringList listBefore = listRows();
        edit(1);
        retype(dialog()->TextFieldName, "new");
        click(dialog()->PushButtonUpdate);
        // Whichever step is refused, the message names the set and the database's reason. The
        // list, stored sets and wheel stay as they were, and the dialog stays open with the flag
        // still set.
        EXPECT_EQ(scripted().messages, QStringList({"The set new was not stored: the database refused it: refused."}));
        ASSERT_NE(dialog(), nullptr) << "the dialog stays open";
        EXPECT_EQ(listRows(), listBefore);
        EXPECT_EQ(storedSets(1001), storedBefore);
        EXPECT_EQ(wheelRows(), wheelBefore);
        EXPECT_TRUE(window->isOpenOtherWindow);
        click(dialog()->PushButtonCancel);
        // Each trigger is dropped before the next is created, since all of them use the same name.
        ASSERT_TRUE(Module1::myDB->write("DROP TRIGGER refuse"));
    }
}

TEST_F(ChannelSetSave, DeletingARowStoresTheRestAndSelectsTheRowAbove) {
    showChannelWithWheel({"1", "", "COLOR1", 1001, true,
                          {{"COLOR1", "a", "0", "9", "1", "1 1 1"},
                           {"COLOR1", "b", "10", "19", "2", "2 2 2"},
                           {"COLOR1", "c", "20", "29", "3", "3 3 3"}}});
    // Deleting row 2 selects the row above, 1. Deleting row 0 has no row above, so row 0 is
    // selected.
    remove(2);
    EXPECT_EQ(column(sets(), 1), QStringList({"a", "b"}));
    EXPECT_EQ(sets()->selectedRow(), 1);
    EXPECT_EQ(window->mRowChannelset, 1);
    EXPECT_EQ(storedSets(1001).size(), 2);
    // The remaining slots 1 and 2 keep wheel slot indexes 0 and 1.
    EXPECT_EQ(wheelRows(), QStringList({"0 COLOR1 COLOR1 0 1,1,1 a", "0 COLOR1 COLOR1 1 2,2,2 b"}))
        << "the wheel follows";
    remove(0);
    EXPECT_EQ(column(sets(), 1), QStringList({"b"}));
    EXPECT_EQ(sets()->selectedRow(), 0);
    EXPECT_EQ(dialog(), nullptr) << "no dialog is opened only to be closed";

    // A refused delete leaves the row where it was.
    ASSERT_TRUE(Module1::myDB->write("CREATE TRIGGER refuse BEFORE DELETE ON channeltype_table "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The second channel is only stored; the click on its list row makes it current, so the
    // refused delete concerns its set y.
    addChannel({"2", "", "DIM", 1002, false, {{"DIM", "x", "0", "0"}, {"DIM", "y", "1", "1"}}});
    clickCell(dmx(), 1, 2);
    const QStringList before = listRows();
    scripted().reset();
    remove(1);
    EXPECT_EQ(scripted().messages, QStringList({"The set y was not deleted: the database refused it: refused."}));
    EXPECT_EQ(listRows(), before);
}

// Deleting the only set opens an add flagged as a replacement. The stored set stays until the
// save, which then writes the new set in its place.
TEST_F(ChannelSetSave, DeletingTheOnlySetOpensAnAddThatReplacesIt) {
    showChannel({"1", "", "DIM", 1001, true, {{"DIM", "only", "0", "255"}}});
    remove(0);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->ButtonAddedNewChanSet);
    EXPECT_EQ(sets()->rowCount(), 1) << "the provisional row";
    EXPECT_EQ(sets()->cell(0, 1), "");
    EXPECT_EQ(storedSets(1001).size(), 1) << "nothing deleted yet";
    EXPECT_TRUE(window->userHasDeletedLastChannelSet);
    fill("full", "0", "255");
    click(dialog()->PushButtonUpdate);
    EXPECT_EQ(storedSets(1001), QStringList({"DIM|full|0|255|-||"}));
    EXPECT_FALSE(window->userHasDeletedLastChannelSet) << "the mark ends with its dialog";

    // A later cancelled add is an ordinary one.
    add();
    click(dialog()->PushButtonCancel);
    EXPECT_EQ(column(sets(), 1), QStringList({"full"}));
    EXPECT_EQ(storedSets(1001), QStringList({"DIM|full|0|255|-||"}));
}

// Cancelling the replacement writes back the catalogue's sets for SCROLLER, min and max, each with
// default 0. It removes the channel's wheel rows and opens no DMX channel dialog.
TEST_F(ChannelSetSave, CancellingTheReplacementBringsSetsBack) {
    // The catalogue's defaults where it has some, for the scroller with its wheel.
    showChannelWithWheel({"1", "", "SCROLLER", 1001, true, {{"SCROLLERSELECT", "only", "0", "255", "1", "9 9 9"}}});
    remove(0);
    click(dialog()->PushButtonCancel);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(WindowDmxAdd::existing(), nullptr) << "no DMX channel dialog opens in passing";
    EXPECT_EQ(storedSets(1001),
              QStringList({"SCROLLERSELECT|min|0|0|-||0", "SCROLLERSELECT|max|255|255|-||0"}));
    EXPECT_EQ(column(sets(), 1), QStringList({"min", "max"}));
    EXPECT_TRUE(sets()->cellCheck(0, 6)) << "the default's set is ticked";
    EXPECT_TRUE(wheelRows().isEmpty()) << "the wheel follows its sets";
    EXPECT_FALSE(window->userHasDeletedLastChannelSet);
    EXPECT_FALSE(window->isOpenOtherWindow);

    // The stored sets where the catalogue has none for the attribute.
    addChannel({"2", "", "NOT_IN_CATALOGUE", 1002, false, {{"ODD", "kept", "3", "4"}}});
    clickCell(dmx(), 1, 2);
    remove(0);
    click(dialog()->PushButtonCancel);
    EXPECT_EQ(column(sets(), 1), QStringList({"kept"}));
    EXPECT_EQ(storedSets(1002), QStringList({"ODD|kept|3|4|-||"}));
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();
}

// Cancel removes only its own provisional row and writes nothing, whether that row was moved, the
// edit was changed, or the dialog was closed from outside.
TEST_F(ChannelSetSave, CancelTakesBackOnlyItsOwnRowAndWritesNothing) {
    showChannel(kDim8);
    const QStringList stored = storedSets(1001);
    clickCell(sets(), 0, 1);
    add();
    EXPECT_EQ(sets()->rowCount(), 3);
    EXPECT_EQ(sets()->selectedRow(), 1);
    EXPECT_EQ(window->mSubAttributeChannelSets, "DIM") << "the panel keeps the set clicked";
    // Rows moving around the provisional row do not redirect the cancel.
    sets()->insertRowAt(0, {"DIM", "above"});
    click(dialog()->PushButtonCancel);
    EXPECT_EQ(column(sets(), 1), QStringList({"above", "closed", "open"}));
    // "closed" was clicked at row 0. The row inserted above it moves it to 1, and the cancel
    // selects it there.
    EXPECT_EQ(window->mRowChannelset, 1) << "the row clicked before the add, where it is now";
    EXPECT_EQ(storedSets(1001), stored);

    edit(1);
    retype(dialog()->TextFieldName, "changed");
    click(dialog()->PushButtonCancel);
    EXPECT_EQ(column(sets(), 1), QStringList({"above", "closed", "open"}));

    // A close from outside (there is no close box) is a Cancel.
    add();
    ASSERT_EQ(sets()->rowCount(), 4);
    dialog()->close();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(column(sets(), 1), QStringList({"above", "closed", "open"}));
    EXPECT_FALSE(window->isOpenOtherWindow);
}

// In add mode, Save and Add is the default button, so Return picks it.
TEST_F(ChannelSetSave, SaveAndAddOpensTheNextAddWithTheSameChoice) {
    showChannel({"1", "", "SCROLLER", 1001, true, {{"SCROLLERSELECT", "min", "0", "0"}}});
    clickCell(sets(), 0, 1);
    add();
    EXPECT_TRUE(dialog()->PushButtonUpdateNew->isDefault());
    EXPECT_FALSE(dialog()->PushButtonUpdate->isDefault());
    choose("Scroller : SCROLLERSELECT");
    fill("Red", "10", "20", "1");
    WindowChannelsetAdd* first = dialog();
    click(first->PushButtonUpdateNew);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_NE(dialog(), first);
    // Save and Add stores Red and opens a new dialog with a new provisional row at 2. The chosen
    // subattribute is listed first and chosen, and it also stays in its usual place, so it appears
    // twice.
    EXPECT_EQ(column(sets(), 1), QStringList({"min", "Red", ""}));
    EXPECT_EQ(window->mRowChannelset, 2);
    EXPECT_EQ(dialog()->PopupMenu1->currentIndex(), 0);
    EXPECT_EQ(chooserRows().value(0), "Scroller : SCROLLERSELECT");
    EXPECT_EQ(chooserRows().count("Scroller : SCROLLERSELECT"), 2);
    EXPECT_TRUE(dialog()->TextFieldSlotNumber->isVisibleTo(dialog()));

    // A refused value adds nothing.
    fill("Green", "300", "0", "2");
    // 300 is out of range for 8 bits, so the save is refused with one message and no further row;
    // Cancel then removes the provisional row.
    click(dialog()->PushButtonUpdateNew);
    EXPECT_EQ(sets()->rowCount(), 3);
    EXPECT_EQ(scripted().messages.size(), 1);
    click(dialog()->PushButtonCancel);
    EXPECT_EQ(column(sets(), 1), QStringList({"min", "Red"}));
}

// With an attribute the catalogue does not hold, an add starts with nothing chosen, and Save
// refuses until a subattribute is picked.
TEST_F(ChannelSetSave, AChoiceOfSubattributeIsRequired) {
    showChannel({"1", "", "NOT_IN_CATALOGUE", 1001, true, {{"ODD", "a", "0", "0"}}});
    clickCell(sets(), 0, 1);
    add();
    EXPECT_EQ(dialog()->PopupMenu1->currentIndex(), -1);
    fill("b", "1", "2");
    click(dialog()->PushButtonUpdate);
    EXPECT_EQ(scripted().messages, QStringList({"Please choose a 3D SubAttribute for this function."}));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(storedSets(1001).size(), 1);
}

TEST_F(ChannelSetSave, TheDialogHoldsItsChannel) {
    showChannel(kDim8);
    addChannel({"2", "", "COLOR1", 1002, false, {{"COLOR1", "x", "0", "0"}}});
    clickCell(dmx(), 1, 2);
    // The second click makes channel 1001 current again before the add.
    clickCell(dmx(), 0, 2);
    clickCell(sets(), 1, 1);
    add();
    // Clicks and double-clicks on another channel are refused while the dialog is open.
    clickCell(dmx(), 1, 2);
    QTest::mouseDClick(dmx()->viewport(), Qt::LeftButton, {}, centreOf(dmx(), 1, 2));
    EXPECT_EQ(window->mUIDCurrent, "1001");
    EXPECT_EQ(WindowDmxAdd::existing(), nullptr);
    EXPECT_EQ(sets()->rowCount(), 3);
    fill("half", "100", "150");
    click(dialog()->PushButtonUpdate);
    EXPECT_EQ(storedSets(1001).size(), 3);
    EXPECT_EQ(storedSets(1002).size(), 1);

    // A channel that left the list while the dialog stayed open is not saved.
    clickCell(sets(), 0, 1);
    add();
    {
        // Blocking the list's signals removes the row without telling the window. The dialog still
        // holds channel 1001, and Save then refuses it with a message.
        const QSignalBlocker quiet(dmx());
        dmx()->removeRow(0);
    }
    fill("late", "1", "1");
    click(dialog()->PushButtonUpdate);
    EXPECT_EQ(scripted().messages,
              QStringList({"The channel shown is no longer in the list of DMX channels, so it cannot be saved."}));
    EXPECT_EQ(storedSets(1001).size(), 3);
}

// Closing all unsaved windows ends a pending replacement without restoring defaults or writing;
// the deleted set stays stored and both flags clear.
TEST_F(ChannelSetSave, EmptyingTheFixtureTypeClosesTheDialogWithoutWriting) {
    showChannel({"1", "", "DIM", 1001, true, {{"DIM", "only", "0", "255"}}});
    remove(0);
    ASSERT_NE(dialog(), nullptr);
    ChannelWindows::closeAllUnsaved();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(storedSets(1001), QStringList({"DIM|only|0|255|-||"})) << "no defaults restored";
    EXPECT_FALSE(window->isOpenOtherWindow);
    EXPECT_FALSE(window->userHasDeletedLastChannelSet);
}

// Opening either dialog sets the flag, and it clears only when both have closed, in either order.
TEST_F(ChannelSetSave, TheFlagStaysWhileEitherDialogIsOpen) {
    showChannel(kDim8);
    WindowDmxAdd::instance();
    WindowChannelsetAdd::instance();
    EXPECT_TRUE(window->isOpenOtherWindow);
    WindowChannelsetAdd::existing()->closeUnsaved();
    EXPECT_TRUE(window->isOpenOtherWindow) << "the DMX channel dialog is still open";
    WindowDmxAdd::existing()->Close();
    EXPECT_FALSE(window->isOpenOtherWindow);
}

// ---- The list's boxes ----

TEST_F(ChannelSetSave, TheDefaultBoxSetsThisChannelsDefaultOnly) {
    // The default is the midpoint of two ends given in either order, with a half rounded up: 0 and
    // 255 give 128. The extreme pair must give 0, so the sum cannot overflow.
    EXPECT_EQ(Window1::DefaultValueCalculator(5, 5), 5);
    EXPECT_EQ(Window1::DefaultValueCalculator(10, 20), 15);
    EXPECT_EQ(Window1::DefaultValueCalculator(20, 10), 15);
    EXPECT_EQ(Window1::DefaultValueCalculator(0, 100), 50);
    EXPECT_EQ(Window1::DefaultValueCalculator(0, 255), 128);
    EXPECT_EQ(Window1::DefaultValueCalculator(INT32_MIN, INT32_MAX), 0);

    // Two channels share the attribute DUMMY. Ticking row 1 (10 to 20) of channel 1002 stores 15
    // on each of its sets, leaves channel 1001 at 0, and shows the tick on that row only.
    addChannel({"1", "", "DUMMY", 1001, true, {{"DUMMY", "a", "0", "0", "-", {}, {}, {}, true, "0"}}});
    showChannel({"2", "", "DUMMY", 1002, false,
                 {{"DUMMY", "low", "0", "9", "-", {}, {}, {}, true, "0"},
                  {"DUMMY", "high", "10", "20", "-", {}, {}, {}, true, "0"}}});
    clickBox(sets(), 1, 6);
    EXPECT_EQ(storedSets(1002), QStringList({"DUMMY|low|0|9|-||15", "DUMMY|high|10|20|-||15"}));
    EXPECT_EQ(storedSets(1001), QStringList({"DUMMY|a|0|0|-||0"})) << "the other DUMMY channel keeps its own";
    EXPECT_TRUE(sets()->cellCheck(1, 6));
    EXPECT_FALSE(sets()->cellCheck(0, 6));

    // Ignored while a dialog holds a row of the list.
    edit(0);
    clickBox(sets(), 0, 6);
    EXPECT_FALSE(sets()->cellCheck(0, 6));
    EXPECT_EQ(storedSets(1002).value(0), "DUMMY|low|0|9|-||15");
}

TEST_F(ChannelSetSave, AnAutoCreateTickIsStoredAtOnce) {
    showChannel(kDim8);
    // Clearing the auto-create box of "open" stores false at once. Rebuilding the list from
    // storage by clicking the channel keeps it clear.
    clickBox(sets(), 1, 5);
    EXPECT_EQ(storedSets(1001).value(1), "DIM|open|255|255|-|false|0");
    clickCell(dmx(), 0, 2);
    EXPECT_FALSE(sets()->cellCheck(1, 5)) << "still clear once the list is rebuilt";
}

} // namespace
