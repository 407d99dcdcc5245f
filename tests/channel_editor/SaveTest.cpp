/*
 * Tests what the DMX channel dialog does on save and cancel. Each test opens it through the main
 * window's add or edit action and types into the picker fields. It then clicks a dialog button and
 * checks four things: the scripted messages and questions, whether the dialog still exists, the
 * main window's list and state fields, and how many rows channeltype_table holds. Tests that add
 * start with startAdd, which adds the provisional list row that the checks below count on.
 */
#include "DmxDialogFixture.h"

namespace {

class SaveTest : public DmxDialogTest {
protected:
    // "+" under the DMX list, with the dialog made the active window so that focus
    // and keys behave as for a user.
    WindowDmxAdd* startAdd() {
        window->PushButtonAddRow_Action();
        WindowDmxAdd* d = dialog();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        return d;
    }

    static qint64 storedRows() {
        const store::Rows rows = Module1::myDB->query("SELECT COUNT(*) FROM channeltype_table");
        // An empty result gives -1, so a failed query is not mistaken for an empty table.
        return rows.empty() ? -1 : rows.front().at(0).toInteger();
    }
};

TEST_F(SaveTest, RefusalsSayWhyKeepTheDialogAndChangeNothing) {
    struct Case {
        const char* coarse;
        const char* fine;
        const char* attribute;
        const char* message;
        int focus; // 0 none, 1 coarse, 2 fine
    };
    const Case cases[] = {
        {"", "5", "DIM", "A Coarse Channel is required.", 1},
        {"0", "5", "DIM", "A Coarse Channel is required.", 1},
        {"5", "5", "DIM", "The Fine Channel cannot be the same as the Coarse Channel.", 2},
        {"5", "", "", "Please check you have chosen an attribute from the drop down list.", 0},
        {"5", "", "NOT AN ATTRIBUTE", "Please check you have chosen an attribute from the drop down list.", 0},
        {"5", "", "dim'", "Please check you have chosen an attribute from the drop down list.", 0},
        {"5", "", "iris", "You have already used this attribute, please choose another.", 0},
    };
    // The stored IRIS set is what the last case refuses. The attribute is typed as "iris", so the
    // test expects the duplicate check to match regardless of case.
    appendChannelRow("1", "", "IRIS", "1001", true);
    storeChannelSet("1001", "IRIS", "IRIS", "open", "0", "0");
    for (const Case& c : cases) {
        // Each case starts fresh: any earlier dialog is deleted, the list is cut back to the one
        // seeded row, and row 0 is made current. startAdd then adds exactly one provisional row,
        // so the count of 2 below holds.
        delete WindowDmxAdd::existing();
        while (dmxList()->rowCount() > 1)
            dmxList()->removeRow(1);
        makeCurrent(0);
        WindowDmxAdd* d = startAdd();
        retype(picker()->TextFieldDmxCoarse, QString::fromLatin1(c.coarse));
        QTest::keyClicks(picker()->TextFieldDmxFine, c.fine);
        typeAttribute(QString::fromLatin1(c.attribute));
        // Focus is moved away from the channel fields, so the focus checks show where the refusal
        // put it, not where typing left it.
        picker()->TextFieldHighlight->setFocus();
        // Clearing the recorded prompts here leaves only those raised by this save to compare.
        scripted().reset();

        click(d->PushButtonUpdateNew);
        EXPECT_EQ(scripted().messages, QStringList{QString::fromLatin1(c.message)}) << c.coarse << "/" << c.fine;
        EXPECT_TRUE(scripted().questions.isEmpty());
        EXPECT_EQ(WindowDmxAdd::existing(), d) << "the dialog stays open";
        EXPECT_TRUE(d->ButtonAddedNewRow);
        EXPECT_EQ(picker()->TextFieldDmxCoarse->hasFocus(), c.focus == 1) << c.message;
        EXPECT_EQ(picker()->TextFieldDmxFine->hasFocus(), c.focus == 2) << c.message;
        EXPECT_EQ(dmxList()->rowCount(), 2) << "Save and Add started no further channel";
        EXPECT_EQ(dmxList()->cell(1, 2), "") << "the provisional row is untouched";
        EXPECT_EQ(window->mAttributeNameDmxChannels, "notSet_addButtonWasPressed");
        // The seeded IRIS set is still the only stored row, so no refused save wrote anything.
        EXPECT_EQ(storedRows(), 1);
    }
}

TEST_F(SaveTest, NoChannelNumberAsksForAVirtualChannel) {
    WindowDmxAdd* d = startAdd();
    retype(picker()->TextFieldDmxCoarse, "");
    typeAttribute("DIM");
    // The prepared answer dismisses the virtual-channel question, so the save stops with the
    // dialog and its entries intact.
    scripted().answers = {"cancelPressed"};
    click(d->PushButtonUpdate);
    ASSERT_EQ(scripted().questions.size(), 1);
    const auto& q = scripted().questions.first();
    EXPECT_EQ(q.message, "There is no Coarse or Fine channel entered.  Do you really want to create a virtual channel "
                         "for this attribute?");
    EXPECT_EQ(q.action, "Yes");
    EXPECT_EQ(q.cancel, "Cancel");
    EXPECT_EQ(q.alternate, "FALSE>>>>");
    EXPECT_FALSE(q.showAlternate);
    EXPECT_TRUE(scripted().messages.isEmpty());
    EXPECT_EQ(WindowDmxAdd::existing(), d);
    EXPECT_EQ(dmxList()->cell(0, 2), "");
    EXPECT_EQ(picker()->ComboBox1->currentText(), "DIM") << "the entries stay";
}

TEST_F(SaveTest, ASecondSaveAfterAFirstRefusalChecksAgain) {
    WindowDmxAdd* d = startAdd();
    typeAttribute("nonsense");
    // The first refusal is not cleared from the record, so the later check expects both messages
    // in the order they were raised.
    click(d->PushButtonUpdate);
    typeAttribute("dim");
    retype(picker()->TextFieldDmxCoarse, "5");
    QTest::keyClicks(picker()->TextFieldDmxFine, "5");
    click(d->PushButtonUpdate);
    EXPECT_EQ(scripted().messages, (QStringList{"Please check you have chosen an attribute from the drop down list.",
                                                "The Fine Channel cannot be the same as the Coarse Channel."}));
}

TEST_F(SaveTest, CancelWhileAddingTakesTheProvisionalRowBack) {
    appendChannelRow("1", "", "DIM", "1001", true, "255");
    appendChannelRow("2", "3", "PAN", "1002");
    appendChannelRow("4", "", "SHUTTER", "1003");
    // With row 1 current, the add inserts its provisional row at index 2 (rowCount 4,
    // mRowDmxChannels 2). Cancel must remove that row and go back to row 1 with PAN's values.
    makeCurrent(1);
    WindowDmxAdd* d = startAdd();
    ASSERT_EQ(dmxList()->rowCount(), 4);
    ASSERT_EQ(window->mRowDmxChannels, 2);
    typeAttribute("IRIS");
    click(d->PushButtonCancel);
    EXPECT_EQ(WindowDmxAdd::existing(), nullptr);
    EXPECT_EQ(dmxList()->rowCount(), 3);
    EXPECT_EQ(dmxList()->cell(2, 2), "SHUTTER");
    EXPECT_EQ(window->mRowDmxChannels, 1);
    EXPECT_EQ(dmxList()->selectedRow(), 1);
    EXPECT_EQ(window->mUIDCurrent, "1002");
    EXPECT_EQ(window->mAttributeNameDmxChannels, "PAN");
    EXPECT_EQ(window->mAttributeCoarseDmxChannels, "2");
    EXPECT_EQ(window->mAttributeFineDmxChannels, "3");
    EXPECT_FALSE(window->isOpenOtherWindow);
    // This test stores nothing, so the table stays empty.
    EXPECT_EQ(storedRows(), 0);

    // The only row of the list: the list is empty again and nothing is selected.
    dmxList()->removeAllRows();
    // The row index is reset to match the emptied list before adding again.
    window->mRowDmxChannels = 0;
    startAdd();
    click(dialog()->PushButtonCancel);
    EXPECT_EQ(dmxList()->rowCount(), 0);
    EXPECT_EQ(dmxList()->selectedRow(), -1);
}

TEST_F(SaveTest, CancelWhileEditingChangesNeitherRowNorDatabase) {
    appendChannelRow("1", "2", "DIM", "1001", true, "200");
    storeChannelSet("1001", "DIM", "DIM", "open", "65535", "65535");
    makeCurrent(0);
    // Edit mode works on the existing row, not on a provisional one. Cancel must leave the list
    // cell values and the stored set as they were, even after the fields were changed.
    window->PushButtonEditRow_Action();
    WindowDmxAdd* d = dialog();
    typeAttribute("IRIS");
    retype(picker()->TextFieldDmxCoarse, "7");
    QTest::keyClicks(picker()->TextFieldPhysEntry1, "9");
    click(d->PushButtonCancel);
    EXPECT_EQ(WindowDmxAdd::existing(), nullptr);
    EXPECT_FALSE(Module1::editModeStatus);
    EXPECT_EQ(dmxList()->rowCount(), 1);
    EXPECT_EQ(dmxList()->cell(0, 0), "1");
    EXPECT_EQ(dmxList()->cell(0, 1), "2");
    EXPECT_EQ(dmxList()->cell(0, 2), "DIM");
    EXPECT_EQ(dmxList()->cell(0, 5), "200");
    EXPECT_EQ(window->mAttributeNameDmxChannels, "DIM");
    EXPECT_EQ(storedRows(), 1);
}

// The main window's timers may run while a channel is being added (after a drag, or
// the one started with the window on a busy machine). Storing the list order then
// passes the row being added by without a word, and the save goes on as usual.
TEST_F(SaveTest, TheListOrderStoredDuringAnAddPassesTheNewRowBy) {
    appendChannelRow("1", "", "DIM", "1001", true);
    storeChannelSet("1001", "DIM", "DIM", "open", "0", "255");
    makeCurrent(0);
    WindowDmxAdd* d = startAdd();
    ASSERT_EQ(dmxList()->rowCount(), 2);
    // A blank UID cell marks the provisional row. The timers below must skip it.
    ASSERT_EQ(dmxList()->cell(1, 3), "") << "the new row has no UID until it is saved";
    typeAttribute("IRIS");
    retype(picker()->TextFieldDmxCoarse, "2");

    // Calling the timer actions directly stands in for them firing while the dialog is open.
    window->DragReorderTimer_Action();
    window->WarningTimer_Action();
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    EXPECT_EQ(WindowDmxAdd::existing(), d);

    click(d->PushButtonUpdate);
    EXPECT_EQ(WindowDmxAdd::existing(), nullptr);
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    EXPECT_EQ(dmxList()->cell(1, 2), "IRIS");
    // Once saved, the new row has a UID. Its stored LISTBOX_INDEX should be "1", its position in
    // the list.
    const store::Rows rows = Module1::myDB->query(
        "SELECT DISTINCT LISTBOX_INDEX FROM channeltype_table WHERE ACTUAL_UID = ?", {dmxList()->cell(1, 3)});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().at(0).toText(), "1");
}

} // namespace
