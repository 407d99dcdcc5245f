/*
 * Tests the main window's channel list commands around the DMX dialog: add, edit, double-click,
 * delete and delete-all. Channels are placed with appendChannelRow and their sets with
 * storeChannelSet. A command then runs on the window, and the dialog, the DMX list, the set list,
 * the stored UIDs and the window's current-channel fields are checked. Add hands out a UID above
 * the highest known one and proposes a coarse channel. Edit loads the current row, delete removes
 * that row's own stored channel, and delete-all asks a scripted question first.
 */
#include "DmxDialogFixture.h"

namespace {

class DmxCommandsTest : public DmxDialogTest {
protected:
    // Three channels as an import writes them, each with one stored set.
    void threeImportedChannels() {
        // Arguments are coarse, fine, attribute, UID, start-address flag and highlight, as
        // EditLoadsTheCurrentRowIntoTheDialog reads them back.
        appendChannelRow("1", "", "DIM", "1001", true, "255");
        appendChannelRow("2", "3", "PAN", "1002", false, "");
        appendChannelRow("4", "", "SHUTTER", "1003", false, "10");
        storeChannelSet("1001", "DIM", "DIM", "open", "255", "255");
        storeChannelSet("1002", "PAN", "PAN", "home", "32768", "32768");
        storeChannelSet("1003", "SHUTTER", "SHUTTER", "open", "0", "255");
    }

    QStringList attributesInList() const {
        QStringList attributes;
        for (int r = 0; r < dmxList()->rowCount(); ++r)
            attributes.append(dmxList()->cell(r, 2));
        return attributes;
    }
};

TEST_F(DmxCommandsTest, AddProposesTheNextChannelBelowTheCurrentRow) {
    struct Case {
        const char* coarse;
        const char* fine;
        const char* proposal;
    };
    // The proposal is one past the fine channel when there is one, otherwise one past coarse: 5/6
    // gives 7, 10/3 gives 4 and 5/20 gives 21. A fine "0" counts as none, so 5/0 gives 6, and an
    // empty row gives 1.
    const Case cases[] = {
        {"5", "6", "7"}, {"5", "", "6"}, {"5", "20", "21"}, {"10", "3", "4"}, {"", "", "1"}, {"5", "0", "6"},
    };
    for (const Case& c : cases) {
        delete WindowDmxAdd::existing();
        dmxList()->removeAllRows();
        appendChannelRow(c.coarse, c.fine, "DIM", "1001", true);
        makeCurrent(0);
        window->PushButtonAddRow_Action();
        EXPECT_EQ(picker()->TextFieldDmxCoarse->text(), QString::fromLatin1(c.proposal)) << c.coarse << "/" << c.fine;
        EXPECT_EQ(dmxList()->rowCount(), 2);
        EXPECT_EQ(window->mRowDmxChannels, 1);
    }
}

// On an empty list the add appends one row, clears the set list, sets a placeholder attribute name
// and takes UID 1001. The counter therefore starts at 1000 in a fresh fixture.
TEST_F(DmxCommandsTest, TheFirstChannelIsAppendedWithProposalOneAndUidOneThousandAndOne) {
    setList()->addRow({"DIM", "left over"});
    window->PushButtonAddRow_Action();
    WindowDmxAdd* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(dmxList()->rowCount(), 1);
    EXPECT_EQ(window->mRowDmxChannels, 0);
    EXPECT_TRUE(dmxList()->isRowSelected(0));
    EXPECT_EQ(setList()->rowCount(), 0);
    EXPECT_EQ(window->mAttributeNameDmxChannels, "notSet_addButtonWasPressed");
    EXPECT_TRUE(d->ButtonAddedNewRow);
    EXPECT_EQ(d->windowTitle(), "Add Dmx Channel");
    EXPECT_TRUE(d->PushButtonUpdateNew->isDefault());
    EXPECT_EQ(picker()->TextFieldDmxCoarse->text(), "1");
    EXPECT_EQ(d->LabelUID->text(), "1001");
    EXPECT_EQ(window->mUIDCurrent, "1001");
    EXPECT_EQ(Module1::actualUID, 1001);
    EXPECT_FALSE(d->CheckBoxDmxBreak->isChecked());
    EXPECT_TRUE(window->DmxDialogIsAddingChannel());
}

TEST_F(DmxCommandsTest, AddInsertsInsideTheListWhereverTheCurrentRowPoints) {
    struct Case {
        int current;
        int inserted;
        const char* proposal;
    };
    // The new row goes right after the current row. A current row at or past the last index, or
    // -1, appends at index 5. Row i has coarse i+1, so the proposal is the coarse of the row
    // before plus one: current 2 gives 4.
    const Case cases[] = {{2, 3, "4"}, {0, 1, "2"}, {4, 5, "6"}, {5, 5, "6"}, {9, 5, "6"}, {-1, 5, "6"}};
    for (const Case& c : cases) {
        delete WindowDmxAdd::existing();
        dmxList()->removeAllRows();
        for (int i = 0; i < 5; ++i)
            appendChannelRow(QString::number(i + 1), "", QStringLiteral("A%1").arg(i), QString::number(1001 + i));
        window->mRowDmxChannels = c.current;
        window->PushButtonAddRowAction();
        EXPECT_EQ(dmxList()->rowCount(), 6) << c.current;
        EXPECT_EQ(window->mRowDmxChannels, c.inserted) << c.current;
        EXPECT_EQ(dmxList()->cell(c.inserted, 2), "") << c.current;
        EXPECT_EQ(dmxList()->selectedRow(), c.inserted) << c.current;
        EXPECT_EQ(picker()->TextFieldDmxCoarse->text(), QString::fromLatin1(c.proposal)) << c.current;
    }
}

// The next UID lies above the highest in the list, 1003, and each add uses up one even when
// cancelled. A later row with 1009 raises the next UID to 1010.
TEST_F(DmxCommandsTest, NewUidsLieAboveImportedAndDeletedOnes) {
    threeImportedChannels();
    makeCurrent(2);
    window->PushButtonAddRowAction();
    EXPECT_EQ(dialog()->LabelUID->text(), "1004");
    dialog()->PushButtonCancel->click();

    // Handed out once, never again, also when taken back.
    window->PushButtonAddRowAction();
    EXPECT_EQ(dialog()->LabelUID->text(), "1005");
    dialog()->PushButtonCancel->click();
    window->PushButtonAddRowAction();
    EXPECT_EQ(dialog()->LabelUID->text(), "1006");
    dialog()->PushButtonCancel->click();

    // A channel numbered above the counter (a later import) raises it.
    appendChannelRow("9", "", "IRIS", "1009");
    window->PushButtonAddRowAction();
    EXPECT_EQ(dialog()->LabelUID->text(), "1010");
    EXPECT_EQ(window->mUIDCurrent, "1010");
    EXPECT_EQ(Module1::actualUID, 1010);
}

TEST_F(DmxCommandsTest, EditLoadsTheCurrentRowIntoTheDialog) {
    struct Case {
        int row;
        const char* coarse;
        const char* fine;
        bool sixteenBit;
        const char* attribute;
        const char* highlight;
        bool start;
    };
    threeImportedChannels();
    // Only row 1 has a fine channel, so only it loads as 16-bit, and only row 0 was stored with
    // the start flag.
    const Case cases[] = {
        {0, "1", "", false, "DIM", "255", true},
        {1, "2", "3", true, "PAN", "", false},
        {2, "4", "", false, "SHUTTER", "10", false},
    };
    for (const Case& c : cases) {
        delete WindowDmxAdd::existing();
        makeCurrent(c.row);
        window->PushButtonEditRow_Action();
        WindowDmxAdd* d = dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Edit Dmx Channel");
        EXPECT_FALSE(d->ButtonAddedNewRow);
        EXPECT_TRUE(Module1::editModeStatus);
        EXPECT_EQ(picker()->TextFieldDmxCoarse->text(), QString::fromLatin1(c.coarse)) << c.row;
        EXPECT_EQ(picker()->TextFieldDmxFine->text(), QString::fromLatin1(c.fine)) << c.row;
        EXPECT_EQ(picker()->CheckBox16Bit->isChecked(), c.sixteenBit) << c.row;
        EXPECT_EQ(d->UnitsWere16Bit, c.sixteenBit) << c.row;
        EXPECT_EQ(picker()->ComboBox1->currentText(), QString::fromLatin1(c.attribute)) << c.row;
        EXPECT_EQ(picker()->TextFieldHighlight->text(), QString::fromLatin1(c.highlight)) << c.row;
        EXPECT_EQ(d->CheckBoxDmxBreak->isChecked(), c.start) << c.row;
        EXPECT_EQ(d->LabelUID->text(), dmxList()->cell(c.row, 3));
        EXPECT_EQ(window->mUIDCurrent, dmxList()->cell(c.row, 3));
        EXPECT_FALSE(d->PushButtonUpdateNew->isVisible());
        EXPECT_TRUE(d->PushButtonUpdate->isDefault());
        EXPECT_FALSE(window->DmxDialogIsAddingChannel());
    }
    // Edits alone leave the counter at its starting 1000.
    EXPECT_EQ(Module1::actualUID, 1000) << "an edit hands out no UID";
}

// Loading a start-address row keeps its stored coarse 3 instead of forcing 1. A virtual row stays
// empty until the user ticks: the first click unticks and the second ticks, which writes 1.
TEST_F(DmxCommandsTest, AStartAddressChannelKeepsItsStoredCoarseChannelWhenLoaded) {
    appendChannelRow("3", "4", "DIM", "1001", true);
    appendChannelRow("", "", "DUMMY", "1002", true);
    makeCurrent(0);
    window->PushButtonEditRow_Action();
    EXPECT_TRUE(dialog()->CheckBoxDmxBreak->isChecked());
    EXPECT_EQ(picker()->TextFieldDmxCoarse->text(), "3");
    EXPECT_EQ(picker()->TextFieldDmxFine->text(), "4");

    // A virtual channel that starts an address stays virtual.
    dialog()->Close();
    makeCurrent(1);
    window->PushButtonEditRow_Action();
    EXPECT_EQ(picker()->TextFieldDmxCoarse->text(), "");

    // A tick of the user's still makes it channel 1.
    click(dialog()->CheckBoxDmxBreak);
    click(dialog()->CheckBoxDmxBreak);
    EXPECT_EQ(picker()->TextFieldDmxCoarse->text(), "1");
}

// The edit button opens on the tab of the channel's attribute, index 7 for PAN, and stores
// POSITION as the remembered tab. The double-click opens index 1 instead.
TEST_F(DmxCommandsTest, TheEditButtonOpensOnTheRememberedTabADoubleClickOnTheChannels) {
    threeImportedChannels();
    Module1::persitantTabDmxAdd = QStringLiteral("SHAPERS");
    makeCurrent(1); // PAN
    window->PushButtonEditRow_Action();
    EXPECT_EQ(dialog()->TabPanel1->currentIndex(), 7);
    EXPECT_EQ(Module1::persitantTabDmxAdd, "POSITION");
    EXPECT_TRUE(listedAttributes().contains("PAN")) << "the search runs on the channel's preset type";
    dialog()->Close();

    Module1::persitantTabDmxAdd = QStringLiteral("SHAPERS");
    window->ListBoxDMXChannels_DoubleClick();
    EXPECT_EQ(dialog()->TabPanel1->currentIndex(), 1);
    EXPECT_EQ(dialog()->windowTitle(), "Edit Dmx Channel");
    EXPECT_TRUE(Module1::editModeStatus);
}

TEST_F(DmxCommandsTest, WhileAddingNoOtherChannelCanBeLoaded) {
    threeImportedChannels();
    makeCurrent(0);
    window->PushButtonAddRowAction();
    ASSERT_TRUE(window->DmxDialogIsAddingChannel());
    // Pointing the current row elsewhere and then trying a double-click, the edit button and
    // populateWindowEditPopup must all leave the add and its UID 1004 in place.
    window->mRowDmxChannels = 2;
    window->ListBoxDMXChannels_DoubleClick();
    window->PushButtonEditRow_Action();
    window->populateWindowEditPopup("editbuttonpressed");
    EXPECT_TRUE(dialog()->ButtonAddedNewRow);
    EXPECT_EQ(dialog()->windowTitle(), "Add Dmx Channel");
    EXPECT_EQ(dialog()->LabelUID->text(), "1004");
    EXPECT_EQ(picker()->ComboBox1->currentText(), "");
}

TEST_F(DmxCommandsTest, DeleteRemovesTheRowsOwnChannelAndMakesTheRowAboveCurrent) {
    struct Case {
        int deleted;
        int current;
        QStringList left;
        QStringList uidsLeft;
    };
    // Deleting row 0 keeps index 0 current, now the former row 1. Any other deletion makes the row
    // above current.
    const Case cases[] = {
        {1, 0, {"DIM", "SHUTTER"}, {"1001", "1003"}},
        {0, 0, {"PAN", "SHUTTER"}, {"1002", "1003"}},
        {2, 1, {"DIM", "PAN"}, {"1001", "1002"}},
    };
    for (const Case& c : cases) {
        useFreshWorkingDatabase();
        dmxList()->removeAllRows();
        threeImportedChannels();
        makeCurrent(c.deleted);
        // Whatever the selection context last held, the row's own channel goes.
        window->mUIDCurrent = QStringLiteral("1003");
        // The warning flags are raised so the test can see that delete clears them.
        window->WarningDuplicateChannel = true;
        window->WarningDuplicateAttribute = true;
        window->PushButtonDeleteRow_Action();
        EXPECT_EQ(attributesInList(), c.left) << c.deleted;
        EXPECT_EQ(storedUids(), c.uidsLeft) << c.deleted;
        EXPECT_EQ(window->mRowDmxChannels, c.current) << c.deleted;
        EXPECT_EQ(dmxList()->selectedRow(), c.current) << c.deleted;
        EXPECT_EQ(window->mUIDCurrent, dmxList()->cell(c.current, 3));
        EXPECT_EQ(window->mAttributeNameDmxChannels, dmxList()->cell(c.current, 2));
        EXPECT_EQ(window->mAttributeCoarseDmxChannels, dmxList()->cell(c.current, 0));
        EXPECT_EQ(window->mAttributeFineDmxChannels, dmxList()->cell(c.current, 1));
        EXPECT_EQ(window->mAttributeHighlightValue, dmxList()->cell(c.current, 5));
        // Each channel has one stored set, so the set list shows exactly the new current channel's
        // set, tagged with its UID in column 7.
        ASSERT_EQ(setList()->rowCount(), 1) << "the sets of the now current channel";
        EXPECT_EQ(setList()->cell(0, 7), dmxList()->cell(c.current, 3));
        EXPECT_FALSE(window->WarningDuplicateChannel);
        EXPECT_FALSE(window->WarningDuplicateAttribute);
        EXPECT_EQ(WindowDmxAdd::existing(), nullptr) << "no dialog is opened to be closed";
    }
}

TEST_F(DmxCommandsTest, DeletingTheOnlyChannelEmptiesListAndTable) {
    appendChannelRow("1", "", "DIM", "1001", true);
    storeChannelSet("1001", "DIM", "DIM", "open", "255", "255");
    storeChannelSet("1001", "DIM", "DIM", "closed", "0", "0");
    makeCurrent(0);
    window->WarningDuplicateChannel = true;
    window->PushButtonDeleteRow_Action();
    EXPECT_EQ(dmxList()->rowCount(), 0);
    EXPECT_EQ(setList()->rowCount(), 0);
    EXPECT_TRUE(storedUids().isEmpty());
    EXPECT_FALSE(window->WarningDuplicateChannel);
    // With no row left, the current index is -1 and the UID empty.
    EXPECT_EQ(window->mRowDmxChannels, -1) << "no channel is current any more";
    EXPECT_EQ(window->mUIDCurrent, "");
}

TEST_F(DmxCommandsTest, DeleteEndsAnOpenDialogFirst) {
    threeImportedChannels();
    makeCurrent(1);
    window->PushButtonEditRow_Action();
    ASSERT_TRUE(Module1::editModeStatus);
    // The move gives a known position to find in DmxMapWindowLocationLeft after delete closes the
    // dialog.
    dialog()->move(333, 222);
    window->PushButtonDeleteRow_Action();
    EXPECT_EQ(WindowDmxAdd::existing(), nullptr);
    EXPECT_FALSE(Module1::editModeStatus);
    EXPECT_FALSE(window->isOpenOtherWindow);
    EXPECT_EQ(Module1::DmxMapWindowLocationLeft, 333);
    EXPECT_EQ(attributesInList(), (QStringList{"DIM", "SHUTTER"}));
}

TEST_F(DmxCommandsTest, StartAgainAsksAndEmptiesEverythingOnlyOnDeleteAll) {
    struct Case {
        const char* answer;
        bool emptied;
    };
    // The scripted answer decides the question: cancelPressed keeps everything and actionPressed
    // empties the list, the set list and the stored UIDs.
    const Case cases[] = {{"cancelPressed", false}, {"actionPressed", true}};
    for (const Case& c : cases) {
        useFreshWorkingDatabase();
        dmxList()->removeAllRows();
        setList()->removeAllRows();
        threeImportedChannels();
        setList()->addRow({"DIM", "open"});
        window->WarningDuplicateChannel = true;
        // reset clears the questions of earlier cases so exactly one is counted here.
        scripted().reset();
        scripted().answers = {QString::fromLatin1(c.answer)};
        window->PushButtonDeleteAllRows_Action();
        ASSERT_EQ(scripted().questions.size(), 1);
        const auto& q = scripted().questions.first();
        EXPECT_EQ(q.message, "Do you really want to delete everything and start again?");
        EXPECT_EQ(q.action, "Delete All");
        EXPECT_EQ(q.cancel, "No");
        EXPECT_EQ(q.alternate, "FALSE>>>>");
        EXPECT_FALSE(q.showAlternate);
        EXPECT_EQ(dmxList()->rowCount(), c.emptied ? 0 : 3) << c.answer;
        EXPECT_EQ(setList()->rowCount(), c.emptied ? 0 : 1) << c.answer;
        EXPECT_EQ(storedUids().size(), c.emptied ? 0 : 3) << c.answer;
        EXPECT_FALSE(window->WarningDuplicateChannel) << "either answer clears the flags";
    }

    // An empty list: no question, the flags cleared.
    window->WarningDuplicateChannel = true;
    scripted().reset();
    window->PushButtonDeleteAllRows_Action();
    EXPECT_TRUE(scripted().questions.isEmpty());
    EXPECT_FALSE(window->WarningDuplicateChannel);
    EXPECT_EQ(WindowDmxAdd::existing(), nullptr);
}

} // namespace
