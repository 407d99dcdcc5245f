/*
 * End-to-end tests of saving channels: each test presses the main window's buttons, fills the
 * dialog through the picker as a user would, then checks that the DMX row, the channel-set list
 * and the rows in channeltype_table and channelfunction_table of the working database agree.
 * addChannel and editRow run tick() before each main-window button, because the tests rely on that
 * handler to bring the current row and the enabled buttons up to date with the list's selection.
 * CurrentChannelTest rebuilds three imported channels for every case and replays a table of
 * keyboard moves, so deletes, edits and adds can be checked against the row the keys highlighted.
 */
#include "DmxDialogFixture.h"

#include "functions/ContainerControlSubAtts.h"

// Saving channels through the dialog into the main window's lists and the working
// database, driven from the main window's buttons and list.

namespace {

// Helpers shared by the save tests and by CurrentChannelTest; UIDs are handed out from 1001 upward
// in the order channels are added.
class SaveEndToEndTest : public DmxDialogTest {
protected:
    // Filled with designated initializers; a field left empty is not typed, so the dialog keeps
    // whatever it proposed there.
    struct Entry {
        QString attribute;
        QString coarse = {}; // empty: keep the proposal
        bool sixteenBit = false;
        QString highlight = {};
        QString phys1 = {};
        QString phys2 = {};
        QString shortcut = {}; // a colour button clicked instead of typing the attribute
    };

    // Runs the warning timer's handler by hand; after clearSelection one call leaves
    // mRowDmxChannels at -1 and Edit and Delete disabled, so it is called before pressing a
    // main-window button.
    void tick() { window->WarningTimer_Action(); }

    // "+", the entries typed, then "Save"; answers what the save answered.
    bool addChannel(const Entry& e) {
        tick();
        click(window->PushButtonAddRow);
        WindowDmxAdd* d = dialog();
        EXPECT_NE(d, nullptr);
        if (!d)
            return false;
        if (!e.coarse.isEmpty())
            retype(picker()->TextFieldDmxCoarse, e.coarse);
        // A new channel starts at 8 bits, so one click makes it 16-bit and the fine field takes
        // the next address (PAN proposed at 2 gets fine 3).
        if (e.sixteenBit)
            click(picker()->CheckBox16Bit);
        if (!e.shortcut.isEmpty()) {
            // Tab 3 holds the colour buttons; every picker button whose text equals the shortcut
            // is clicked, and the attribute is not typed in this branch, so Entry::attribute only
            // names what the test expects.
            clickTab(3);
            for (QPushButton* b : picker()->findChildren<QPushButton*>()) {
                if (b->text() == e.shortcut)
                    click(b);
            }
        } else {
            typeAttribute(e.attribute);
        }
        // keyClicks with an empty text types nothing, so these leave empty entries at their
        // proposals.
        QTest::keyClicks(picker()->TextFieldHighlight, e.highlight);
        QTest::keyClicks(picker()->TextFieldPhysEntry1, e.phys1);
        QTest::keyClicks(picker()->TextFieldPhysEntry2, e.phys2);
        click(d->PushButtonUpdate);
        // A save counts as done only when the dialog has closed; a refused save keeps it open and
        // answers false.
        return WindowDmxAdd::existing() == nullptr;
    }

    // "…" on a row made current by a click.
    WindowDmxAdd* editRow(int row) {
        // A click on the attribute column selects the row, and the tick then makes it current
        // before Edit is pressed.
        clickCell(dmxList(), row, 2);
        tick();
        click(window->PushButtonEditRow);
        return dialog();
    }

    // One text per stored row of a channel: set name, from, to, default.
    static QStringList storedSets(const QString& uid) {
        // Rows come back in P_KEY order, so the defaults written by a save come before sets stored
        // afterwards; a channel with no stored rows gives an empty list.
        QStringList sets;
        for (const store::Row& row : Module1::myDB->query(
                 "SELECT CHANNELSET_NAME, CHANNELSET_FROM_DMX, CHANNELSET_TO_DMX, CHANNELTYPE_DEFAULT "
                 "FROM channeltype_table WHERE ACTUAL_UID = ? ORDER BY P_KEY",
                 {uid}))
            sets.append(row.text("CHANNELSET_NAME") + ' ' + row.text("CHANNELSET_FROM_DMX") + ' ' +
                        row.text("CHANNELSET_TO_DMX") + ' ' + row.text("CHANNELTYPE_DEFAULT"));
        return sets;
    }

    // The channel's stored values: attribute, coarse, fine, highlight.
    static QStringList storedChannel(const QString& uid) {
        // Reads the channel's oldest stored row only; an unknown UID gives an empty list.
        const store::Rows rows = Module1::myDB->query(
            "SELECT CHANNELTYPE_ATTRIBUTE_NAME, CHANNELTYPE_COARSE_VALUE, CHANNELTYPE_FINE_VALUE, "
            "CHANNELTYPE_HIGHLIGHT_VALUE FROM channeltype_table WHERE ACTUAL_UID = ? ORDER BY P_KEY LIMIT 1",
            {uid});
        if (rows.empty())
            return {};
        return {rows.front().text("CHANNELTYPE_ATTRIBUTE_NAME"), rows.front().text("CHANNELTYPE_COARSE_VALUE"),
                rows.front().text("CHANNELTYPE_FINE_VALUE"), rows.front().text("CHANNELTYPE_HIGHLIGHT_VALUE")};
    }

    // Column 4 is rendered as "start" when its box is ticked, "box" when unticked and empty when
    // the cell is not a check box, so a row without the box cannot pass for an unticked one.
    QStringList dmxRow(int row) const {
        const ListBox* l = dmxList();
        return {l->cell(row, 0), l->cell(row, 1), l->cell(row, 2), l->cell(row, 3),
                l->cellType(row, 4) == ListBox::CellType::CheckBox ? (l->cellCheck(row, 4) ? "start" : "box") : "",
                l->cell(row, 5)};
    }
};

TEST_F(SaveEndToEndTest, ANewChannelGetsItsRowItsDefaultSetsAndItsChannelFunction) {
    // The typed "dim" is stored and shown as "DIM"; as the first channel it is proposed at coarse
    // 1, gets UID 1001 and the start-address tick.
    ASSERT_TRUE(addChannel({.attribute = "dim", .highlight = "200"}));
    EXPECT_EQ(dmxRow(0), (QStringList{"1", "", "DIM", "1001", "start", "200"})) << "the first channel starts an address";
    // DIM's defaults at 8 bits: "closed" at 0 and "open" at 255, each with default 0.
    EXPECT_EQ(storedSets("1001"), (QStringList{"closed 0 0 0", "open 255 255 0"}));
    EXPECT_EQ(storedChannel("1001"), (QStringList{"DIM", "1", "", "200"}));
    EXPECT_EQ(setList()->rowCount(), 2) << "the channel-set list shows the stored sets";
    EXPECT_EQ(setList()->cell(1, 1), "open");
    // The channel function remembered for DIM: from 0 to 100, physical 0 to 1, DMX bounds 0 and
    // 16777215.
    EXPECT_EQ(rememberedValues("DIM", "DIM"), (QStringList{"0", "100", "0", "1", "0", "16777215"}));
    EXPECT_EQ(window->mAttributeNameDmxChannels, "DIM");
    EXPECT_EQ(window->mSubAttributeChannelSets, "DIM");
    EXPECT_EQ(window->mUIDCurrent, "1001");
    EXPECT_FALSE(window->isOpenOtherWindow);
    EXPECT_FALSE(window->WarningDuplicateChannel);
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();

    // The proposal follows the channel above: DIM took coarse 1, so PAN is proposed at 2, and as
    // 16-bit takes fine 3.
    ASSERT_TRUE(addChannel({.attribute = "PAN", .sixteenBit = true}));
    EXPECT_EQ(dmxRow(1), (QStringList{"2", "3", "PAN", "1002", "box", ""}));
    // PAN's 16-bit defaults run from 0 to 65535 with home and the default of every set at 32768.
    EXPECT_EQ(storedSets("1002"), (QStringList{"min 0 0 32768", "home 32768 32768 32768", "max 65535 65535 32768"}));
    EXPECT_EQ(storedSets("1001").size(), 2) << "the other channel keeps its rows";
}

// Save and Add stores the channel and opens a fresh add dialog for a new row below it.
TEST_F(SaveEndToEndTest, SaveAndAddStartsTheNextChannelBelow) {
    tick();
    click(window->PushButtonAddRow);
    // A 16-bit channel at coarse 5 uses addresses 5 and 6, so the next proposal is 7.
    retype(picker()->TextFieldDmxCoarse, "5");
    click(picker()->CheckBox16Bit);
    typeAttribute("DIM");
    click(dialog()->PushButtonUpdateNew);
    WindowDmxAdd* next = dialog();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->ButtonAddedNewRow);
    EXPECT_EQ(next->windowTitle(), "Add Dmx Channel");
    // The next channel is given the following UID before anything is typed.
    EXPECT_EQ(next->LabelUID->text(), "1002");
    EXPECT_EQ(picker()->TextFieldDmxCoarse->text(), "7");
    EXPECT_EQ(picker()->ComboBox1->currentText(), "") << "a fresh dialog";
    EXPECT_EQ(dmxList()->rowCount(), 2);
    // The row added for the next channel sits directly below the saved one and is current.
    EXPECT_EQ(window->mRowDmxChannels, 1);
    EXPECT_EQ(dmxRow(0), (QStringList{"5", "6", "DIM", "1001", "start", ""}));
    // Saved at 16 bits, DIM's "open" set sits at 65535 instead of 255.
    EXPECT_EQ(storedSets("1001"), (QStringList{"closed 0 0 0", "open 65535 65535 0"}));
    EXPECT_EQ(setList()->rowCount(), 0) << "the new channel has no sets yet";
}

// scripted().answers queues the replies to the program's questions; "actionPressed" is the
// agreeing reply, and coarse 0 is what raises the question here.
TEST_F(SaveEndToEndTest, AVirtualChannelIsSavedAfterYes) {
    scripted().answers = {"actionPressed"};
    ASSERT_TRUE(addChannel({.attribute = "DUMMY", .coarse = "0"}));
    EXPECT_EQ(dmxRow(0).mid(0, 3), (QStringList{"0", "", "DUMMY"}));
    // Exactly one question was asked, for the channel at coarse 0.
    ASSERT_EQ(scripted().questions.size(), 1);

    // Any number of DUMMY channels, but one of every other attribute.
    ASSERT_TRUE(addChannel({.attribute = "dummy"}));
    // A second DUMMY is accepted and stored in capitals like the first.
    EXPECT_EQ(dmxList()->cell(1, 2), "DUMMY");
    ASSERT_TRUE(addChannel({.attribute = "SCROLLER"}));
    // Uniqueness ignores case: "scroller" is refused once "SCROLLER" exists, and the dialog stays
    // open.
    EXPECT_FALSE(addChannel({.attribute = "scroller"}));
    EXPECT_EQ(scripted().messages, QStringList{"You have already used this attribute, please choose another."});
}

// Each case pairs what the user enters with the channel function remembered for it and the
// module's physical-range globals, which keep only the values typed (0 where a field was left
// empty).
TEST_F(SaveEndToEndTest, PhysicalRangesBecomeTheChannelFunctionDefaults) {
    struct Case {
        Entry entry;
        const char* sub;
        QStringList remembered;
        qint32 pan, tilt, zoomMin, zoomMax;
    };
    // PAN spreads its range evenly around 0 (540 gives -270 to 270, 360 gives -180 to 180, empty
    // keeps -270 to 270), TILT empty gives -135 to 135, ZOOM takes its physical ends as typed with
    // 14 and 55 for the empty ones, and reversed ends swap from and to.
    const Case cases[] = {
        {{.attribute = "PAN", .phys1 = "540"}, "PAN", {"-270", "270", "-270", "270", "0", "16777215"}, 540, 0, 0, 0},
        {{.attribute = "PAN"}, "PAN", {"-270", "270", "-270", "270", "0", "16777215"}, 0, 0, 0, 0},
        {{.attribute = "PAN", .phys1 = "360"}, "PAN", {"-180", "180", "-180", "180", "0", "16777215"}, 360, 0, 0, 0},
        {{.attribute = "TILT"}, "TILT", {"-135", "135", "-135", "135", "0", "16777215"}, 0, 0, 0, 0},
        {{.attribute = "ZOOM", .phys1 = "10", .phys2 = "40"}, "ZOOM", {"0", "100", "10", "40", "0", "16777215"}, 0, 0, 10, 40},
        {{.attribute = "ZOOM", .phys1 = "40", .phys2 = "10"}, "ZOOM", {"100", "0", "40", "10", "0", "16777215"}, 0, 0, 40, 10},
        {{.attribute = "ZOOM", .phys2 = "30"}, "ZOOM", {"0", "100", "14", "30", "0", "16777215"}, 0, 0, 0, 30},
        {{.attribute = "ZOOM"}, "ZOOM", {"0", "100", "14", "55", "0", "16777215"}, 0, 0, 0, 0},
        {{.attribute = "COLORRGB2", .shortcut = "Mag"}, "COLORRGB2", {"100", "0", "1", "0", "0", "16777215"}, 0, 0, 0, 0},
        {{.attribute = "COLORRGB2", .shortcut = "Green"}, "COLORRGB2", {"0", "100", "0", "1", "0", "16777215"}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh database, an empty list, row 0 and reset globals, so the
        // channel gets UID 1001 again and no range from an earlier case remains.
        useFreshWorkingDatabase();
        dmxList()->removeAllRows();
        window->mRowDmxChannels = 0;
        resetModuleGlobals();
        ASSERT_TRUE(addChannel(c.entry)) << c.entry.attribute.toStdString();
        const QString sub = QString::fromLatin1(c.sub);
        EXPECT_EQ(rememberedValues(sub, c.entry.attribute), c.remembered)
            << c.entry.attribute.toStdString() << " " << c.entry.phys1.toStdString() << "/"
            << c.entry.phys2.toStdString() << c.entry.shortcut.toStdString();
        EXPECT_EQ(Module1::PhysicalPanRange, c.pan);
        EXPECT_EQ(Module1::PhysicalTiltRange, c.tilt);
        EXPECT_EQ(Module1::PhysicalZoomRangeMin, c.zoomMin);
        EXPECT_EQ(Module1::PhysicalZoomRangeMax, c.zoomMax);
    }
    // A colour chosen with "Cyan" starts at 0, one chosen with "Blue" at full.
    useFreshWorkingDatabase();
    dmxList()->removeAllRows();
    window->mRowDmxChannels = 0;
    resetModuleGlobals();
    // A colour added with Cyan gets 0 as the default of both sets.
    ASSERT_TRUE(addChannel({.attribute = "COLORRGB1", .shortcut = "Cyan"}));
    EXPECT_EQ(storedSets("1001"), (QStringList{"min 0 0 0", "max 255 255 0"}));
    // A colour added with Blue gets 255 as the default of both sets.
    ASSERT_TRUE(addChannel({.attribute = "COLORRGB3", .shortcut = "Blue"}));
    EXPECT_EQ(storedSets("1002"), (QStringList{"min 0 0 255", "max 255 255 255"}));
}

// The attribute decides what an edit does to the sets: unchanged keeps them all, taken by another
// channel is refused, and a free one replaces them after a question.
TEST_F(SaveEndToEndTest, EditingKeepsOrReplacesTheSetsByTheAttribute) {
    ASSERT_TRUE(addChannel({.attribute = "IRIS", .highlight = "200"}));
    ASSERT_TRUE(addChannel({.attribute = "DIM"}));
    // The user's own set on the iris channel.
    storeChannelSet("1001", "IRIS", "IRIS", "half", "100", "100");

    // Unchanged attribute: no uniqueness check, sets and highlight kept.
    WindowDmxAdd* d = editRow(0);
    ASSERT_NE(d, nullptr);
    // The edit dialog loads the stored highlight.
    EXPECT_EQ(picker()->TextFieldHighlight->text(), "200");
    retype(picker()->TextFieldDmxCoarse, "8");
    click(d->PushButtonUpdate);
    EXPECT_EQ(WindowDmxAdd::existing(), nullptr);
    EXPECT_EQ(dmxRow(0), (QStringList{"8", "", "IRIS", "1001", "start", "200"}));
    // The hand-made set "half" stays after the default sets, with no question asked.
    EXPECT_EQ(storedSets("1001"), (QStringList{"min 0 0 0", "max 255 255 0", "half 100 100 0"}));
    EXPECT_EQ(storedChannel("1001"), (QStringList{"IRIS", "8", "", "200"}));

    // Another channel's attribute is refused.
    d = editRow(0);
    // Typed in lower case, "dim" still matches the DIM channel and is refused.
    typeAttribute("dim");
    click(d->PushButtonUpdate);
    EXPECT_EQ(scripted().messages, QStringList{"You have already used this attribute, please choose another."});
    EXPECT_EQ(WindowDmxAdd::existing(), d);
    // Cancelling leaves the refused edit unsaved.
    click(d->PushButtonCancel);

    // A free one replaces the sets by its defaults, once the user agreed to lose the
    // set made by hand.
    scripted().reset();
    d = editRow(0);
    typeAttribute("FROST");
    scripted().answers = {"actionPressed"};
    click(d->PushButtonUpdate);
    ASSERT_EQ(scripted().questions.size(), 1);
    // The question names the old and the new attribute and each set that goes, with its range.
    EXPECT_EQ(scripted().questions[0].message,
              "Save replaces the sets of IRIS with the default sets of FROST; \"min\" (0\u20130), \"max\" "
              "(255\u2013255) and \"half\" (100\u2013100) will be removed.");
    EXPECT_EQ(dmxRow(0).at(2), "FROST");
    // Only FROST's default sets remain, and channel 1002 keeps its two rows.
    EXPECT_EQ(storedSets("1001"), (QStringList{"min 0 0 0", "max 255 255 0"}));
    EXPECT_EQ(storedChannel("1001").first(), "FROST");
    EXPECT_FALSE(rememberedValues("FROST", "FROST").isEmpty());
    EXPECT_EQ(storedSets("1002").size(), 2);
}

// In an edit, Return saves that channel only and opens no add dialog, unlike Return during an add.
TEST_F(SaveEndToEndTest, ReturnSavesAnEditWithoutStartingAnotherChannel) {
    ASSERT_TRUE(addChannel({.attribute = "IRIS"}));
    WindowDmxAdd* d = editRow(0);
    // The dialog is made the active window before the keys are sent, as it is when the user types.
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    retype(picker()->TextFieldHighlight, "42");
    QTest::keyClick(picker()->TextFieldHighlight, Qt::Key_Return);
    EXPECT_EQ(WindowDmxAdd::existing(), nullptr);
    EXPECT_EQ(dmxList()->rowCount(), 1);
    EXPECT_EQ(storedChannel("1001"), (QStringList{"IRIS", "1", "", "42"}));
}

// Changing the resolution rescales every kept set by 257: up from 8 bits, 200 becomes 51400 and
// 128 becomes 32896; down from 16 bits, the division drops the remainder, so 32768 becomes 127 and
// 257 becomes 1.
TEST_F(SaveEndToEndTest, ChangingResolutionRescalesKeptSets) {
    struct Case {
        bool wasSixteen;
        QStringList before; // name from to default, as stored
        QStringList after;
        QStringList fineAfter;
    };
    // fineAfter is the fine address after the change: the address after coarse 1 when going to 16
    // bits, empty when going to 8.
    const Case cases[] = {
        {false, {"low 0 0 128", "high 255 255 128", "mid 128 200 128"},
         {"low 0 0 32896", "high 65535 65535 32896", "mid 32896 51400 32896"}, {"2"}},
        {true, {"low 0 0 32768", "high 65535 65535 32768", "mid 257 32768 32768"},
         {"low 0 0 127", "high 255 255 127", "mid 1 127 127"}, {""}},
    };
    for (const Case& c : cases) {
        useFreshWorkingDatabase();
        dmxList()->removeAllRows();
        // The row is seeded with fine 2 for a 16-bit channel, and the dialog takes the resolution
        // from it, as the assertion on UnitsWere16Bit checks.
        appendChannelRow("1", c.wasSixteen ? "2" : "", "IRIS", "1001", true);
        for (const QString& set : c.before) {
            const QStringList v = set.split(' ');
            storeChannelSet("1001", "IRIS", "IRIS", v[0], v[1], v[2], v[3]);
        }
        WindowDmxAdd* d = editRow(0);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->UnitsWere16Bit, c.wasSixteen);
        click(picker()->CheckBox16Bit);
        click(d->PushButtonUpdate);
        EXPECT_EQ(WindowDmxAdd::existing(), nullptr);
        EXPECT_EQ(storedSets("1001"), c.after) << c.wasSixteen;
        EXPECT_EQ(dmxList()->cell(0, 1), c.fineAfter.first());
        // Row 1 of the channel-set list is "high", whose "to" column must show the rescaled value.
        EXPECT_EQ(setList()->cell(1, 3), c.after[1].split(' ')[2]) << "the list shows the rescaled values";
    }

    // Attribute and resolution changed together: the new defaults at the new resolution.
    useFreshWorkingDatabase();
    dmxList()->removeAllRows();
    appendChannelRow("1", "", "IRIS", "1001", true);
    storeChannelSet("1001", "IRIS", "IRIS", "open", "0", "255", "0");
    WindowDmxAdd* d = editRow(0);
    click(picker()->CheckBox16Bit);
    typeAttribute("DIM");
    scripted().answers = {"actionPressed"};
    click(d->PushButtonUpdate);
    // One question, because the IRIS set "open" from 0 to 255 is not a DIM default and goes.
    EXPECT_EQ(scripted().questions.size(), 1) << "the set \"open\" goes";
    EXPECT_EQ(storedSets("1001"), (QStringList{"closed 0 0 0", "open 65535 65535 0"}));
}

// While a channel is added, clicks on other rows must not move the row the add will fill.
TEST_F(SaveEndToEndTest, WhileAddingClicksOnOtherRowsAreIgnored) {
    ASSERT_TRUE(addChannel({.attribute = "DIM"}));
    ASSERT_TRUE(addChannel({.attribute = "IRIS"}));
    clickCell(dmxList(), 0, 2);
    tick();
    click(window->PushButtonAddRow);
    // The add inserted its row directly below the clicked row 0.
    ASSERT_EQ(window->mRowDmxChannels, 1);
    clickCell(dmxList(), 2, 2);
    doubleClickCell(dmxList(), 0, 2);
    EXPECT_EQ(window->mRowDmxChannels, 1);
    // The row being added holds UID 1003, after DIM's 1001 and IRIS's 1002.
    EXPECT_EQ(window->mUIDCurrent, "1003");
    EXPECT_TRUE(dialog()->ButtonAddedNewRow);
    typeAttribute("FROST");
    click(dialog()->PushButtonUpdate);
    // FROST is saved into the inserted row, between DIM and IRIS, and neither neighbour loses its
    // sets.
    EXPECT_EQ(QStringList({dmxList()->cell(0, 2), dmxList()->cell(1, 2), dmxList()->cell(2, 2)}),
              (QStringList{"DIM", "FROST", "IRIS"}));
    EXPECT_EQ(storedSets("1001").size(), 2);
    EXPECT_EQ(storedSets("1002").size(), 2);
    EXPECT_EQ(storedChannel("1003").first(), "FROST");
}

// While editing, a click on another row loads that channel into the dialog, and the save writes
// the channel the dialog shows.
TEST_F(SaveEndToEndTest, WhileEditingAClickLoadsTheChannelAndTheSaveWritesTheOneShown) {
    ASSERT_TRUE(addChannel({.attribute = "DIM", .highlight = "1"}));
    ASSERT_TRUE(addChannel({.attribute = "IRIS", .highlight = "2"}));
    ASSERT_TRUE(addChannel({.attribute = "FROST", .highlight = "3"}));

    WindowDmxAdd* d = editRow(0);
    clickCell(dmxList(), 1, 0);
    EXPECT_EQ(d->LabelUID->text(), "1002");
    EXPECT_EQ(picker()->ComboBox1->currentText(), "IRIS");
    EXPECT_EQ(picker()->TextFieldHighlight->text(), "2");
    EXPECT_EQ(d->windowTitle(), "Edit Dmx Channel");

    // Whatever moved the current row meanwhile, the save goes to the channel shown.
    window->mRowDmxChannels = 2;
    window->mUIDCurrent = QStringLiteral("1003");
    retype(picker()->TextFieldHighlight, "99");
    click(d->PushButtonUpdate);
    EXPECT_EQ(dmxRow(1), (QStringList{"2", "", "IRIS", "1002", "box", "99"}));
    EXPECT_EQ(dmxRow(2), (QStringList{"3", "", "FROST", "1003", "box", "3"}));
    EXPECT_EQ(storedChannel("1002"), (QStringList{"IRIS", "2", "", "99"}));
    EXPECT_EQ(storedChannel("1003"), (QStringList{"FROST", "3", "", "3"}));
    // After the save the current row and UID are back on the saved channel.
    EXPECT_EQ(window->mRowDmxChannels, 1);
    EXPECT_EQ(window->mUIDCurrent, "1002");
}

// A failed write must leave the stored channel, the main window and the dialog as they were, so
// the user can save again.
TEST_F(SaveEndToEndTest, AFailedStoreKeepsTheOldRowsAndTheDialog) {
    ASSERT_TRUE(addChannel({.attribute = "IRIS"}));
    // The temporary trigger aborts every insert into channeltype_table with the text "disk is
    // full", so the replacement of IRIS's rows by FROST's cannot be stored.
    ASSERT_TRUE(Module1::myDB->write("CREATE TEMP TRIGGER refuse BEFORE INSERT ON channeltype_table "
                                     "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
    WindowDmxAdd* d = editRow(0);
    typeAttribute("FROST");
    click(d->PushButtonUpdate);
    // The trigger is dropped right after the failed save, so the retry below can succeed.
    ASSERT_TRUE(Module1::myDB->write("DROP TRIGGER refuse"));

    EXPECT_EQ(WindowDmxAdd::existing(), d);
    ASSERT_FALSE(scripted().messages.isEmpty());
    // The error shown includes the database's own text.
    EXPECT_TRUE(scripted().messages.first().contains("disk is full")) << scripted().messages.first().toStdString();
    EXPECT_EQ(storedChannel("1001").first(), "IRIS");
    EXPECT_EQ(storedSets("1001"), (QStringList{"min 0 0 0", "max 255 255 0"}));
    // The main window goes on showing what is stored.
    EXPECT_EQ(dmxList()->cell(0, 2), "IRIS");
    EXPECT_EQ(window->mAttributeNameDmxChannels, "IRIS");
    EXPECT_EQ(setList()->rowCount(), 2);
    EXPECT_EQ(setList()->cell(0, 0), "IRIS");

    // Saved again once the database takes it.
    scripted().reset();
    // The dialog kept FROST, so the retry stores it without retyping.
    click(d->PushButtonUpdate);
    EXPECT_EQ(WindowDmxAdd::existing(), nullptr);
    EXPECT_EQ(storedChannel("1001").first(), "FROST");
}

// A channel saved while its row was replaced in the list must not overwrite the row now sitting
// there.
TEST_F(SaveEndToEndTest, AChannelThatLeftTheListIsNotSavedIntoAnother) {
    ASSERT_TRUE(addChannel({.attribute = "DIM"}));
    tick();
    click(window->PushButtonAddRow);
    typeAttribute("IRIS");
    // The lists are emptied behind the dialog (an import) and a channel arrives.
    dmxList()->removeAllRows();
    // A different channel, with UID 1001, now sits at row 0, and the current row points at it.
    appendChannelRow("1", "", "SHUTTER", "1001", true);
    window->mRowDmxChannels = 0;
    click(dialog()->PushButtonUpdate);
    // The save is refused with one message; the SHUTTER row is unchanged and nothing is stored
    // under 1002.
    EXPECT_EQ(scripted().messages.size(), 1);
    EXPECT_EQ(dmxRow(0).mid(0, 4), (QStringList{"1", "", "SHUTTER", "1001"}));
    EXPECT_TRUE(storedSets("1002").isEmpty());
}

} // namespace

namespace {

// The main window's commands always act on the channel whose row is highlighted, however
// the highlight moved there.
class CurrentChannelTest : public SaveEndToEndTest {
protected:
    // DIM, IRIS and FROST as the import leaves them, two stored sets each, in a new
    // main window (whose list has no typed search under way).
    void threeChannels() {
        // TearDown and SetUp give a new main window and working database in the middle of a test,
        // so every loop round starts from the same three channels.
        TearDown();
        SetUp();
        const char* attributes[] = {"DIM", "IRIS", "FROST"};
        for (int i = 0; i < 3; ++i) {
            const QString uid = QString::number(1001 + i);
            const QString attribute = QString::fromLatin1(attributes[i]);
            // Rows 1 to 3 at coarse 1, 2 and 3; only the first carries the start-address tick.
            appendChannelRow(QString::number(i + 1), "", attribute, uid, i == 0);
            // Each channel gets "<attribute> closed" from 0 to 0 and "<attribute> open" from 1 to
            // 255.
            storeChannelSet(uid, attribute, attribute, attribute + " closed", "0", "0");
            storeChannelSet(uid, attribute, attribute, attribute + " open", "1", "255");
        }
    }

    // Every stored row, one line each: channel, attribute, subattribute, set, range.
    static std::string everyStoredRow() {
        // The ordering by UID, from and name makes the text independent of insertion order, so a
        // snapshot taken before a command compares line for line with one taken after.
        QStringList rows;
        for (const store::Row& row : Module1::myDB->query(
                 "SELECT ACTUAL_UID, CHANNELTYPE_ATTRIBUTE_NAME, CHANNELFUNCTION_SUBATTRIBUTE, CHANNELSET_NAME, "
                 "CHANNELSET_FROM_DMX, CHANNELSET_TO_DMX FROM channeltype_table "
                 "ORDER BY ACTUAL_UID, CHANNELSET_FROM_DMX, CHANNELSET_NAME"))
            rows.append(QStringList{row.text("ACTUAL_UID"), row.text("CHANNELTYPE_ATTRIBUTE_NAME"),
                                    row.text("CHANNELFUNCTION_SUBATTRIBUTE"), row.text("CHANNELSET_NAME"),
                                    row.text("CHANNELSET_FROM_DMX"), row.text("CHANNELSET_TO_DMX")}
                            .join(' '));
        return rows.join('\n').toStdString();
    }

    // A keyboard move through the three channels, from the row clicked first to the row expected
    // afterwards.
    struct Move {
        const char* what;
        int from; // the row clicked first
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* typed; // typed instead of a key when not null
        int to;            // the row highlighted afterwards
    };

    // The first row clicked, then the move made with the keyboard.
    void moveWithKeys(const Move& m) {
        // The click makes the starting row current, the list needs focus to receive the keys, and
        // the tick afterwards brings the main window's current row up to date.
        clickCell(dmxList(), m.from, 2);
        dmxList()->setFocus();
        if (m.typed)
            QTest::keyClicks(dmxList(), QString::fromLatin1(m.typed));
        else
            QTest::keyClick(dmxList(), m.key, m.modifiers);
        tick();
    }

    // Ctrl+Home, Ctrl+End, Page Up and Page Down reach the first or last of the three rows; plain
    // Up and Down are swallowed and Home and End move only along the row, so the highlight stays;
    // "d" lands on the DIM row and "f" on the FROST row.
    static constexpr Move kMoves[] = {
        {"Ctrl+Home", 2, Qt::Key_Home, Qt::ControlModifier, nullptr, 0},
        {"Ctrl+End", 0, Qt::Key_End, Qt::ControlModifier, nullptr, 2},
        {"Page Up", 2, Qt::Key_PageUp, Qt::NoModifier, nullptr, 0},
        {"Page Down", 0, Qt::Key_PageDown, Qt::NoModifier, nullptr, 2},
        {"Up, swallowed", 2, Qt::Key_Up, Qt::NoModifier, nullptr, 2},
        {"Down, swallowed", 0, Qt::Key_Down, Qt::NoModifier, nullptr, 0},
        {"Home, along the row", 2, Qt::Key_Home, Qt::NoModifier, nullptr, 2},
        {"End, along the row", 1, Qt::Key_End, Qt::NoModifier, nullptr, 1},
        {"a typed letter", 2, Qt::Key_unknown, Qt::NoModifier, "d", 0},
        {"another typed letter", 0, Qt::Key_unknown, Qt::NoModifier, "f", 2},
    };
};

// For every move, the current-channel state follows the highlight and Delete removes that channel
// alone.
TEST_F(CurrentChannelTest, MinusDeletesTheChannelTheKeysHighlighted) {
    for (const Move& m : kMoves) {
        SCOPED_TRACE(m.what);
        threeChannels();
        const std::string before = everyStoredRow();
        const QString uids[] = {"1001", "1002", "1003"};

        moveWithKeys(m);
        ASSERT_EQ(dmxList()->selectedRow(), m.to);
        EXPECT_EQ(window->mRowDmxChannels, m.to);
        EXPECT_EQ(window->mUIDCurrent, uids[m.to]);
        EXPECT_EQ(window->mAttributeNameDmxChannels, dmxList()->cell(m.to, 2));
        EXPECT_EQ(window->mAttributeCoarseDmxChannels, dmxList()->cell(m.to, 0));
        ASSERT_GT(setList()->rowCount(), 0);
        // Column 7 of the channel-set list holds the UID the sets belong to.
        EXPECT_EQ(setList()->cell(0, 7), uids[m.to]) << "the sets shown are the highlighted channel's";

        click(window->PushButtonDeleteRow);
        QStringList left{"1001", "1002", "1003"};
        left.removeAt(m.to);
        EXPECT_EQ(storedUids(), left);
        QStringList attributes;
        // Column 3 holds each row's UID, so this compares the UIDs left in the list.
        for (int r = 0; r < dmxList()->rowCount(); ++r)
            attributes.append(dmxList()->cell(r, 3));
        EXPECT_EQ(attributes, left);
        QStringList kept = QString::fromStdString(before).split('\n');
        // Drops the snapshot lines of the deleted channel; every other line must be unchanged.
        kept.removeIf([&](const QString& row) { return row.startsWith(uids[m.to]); });
        EXPECT_EQ(everyStoredRow(), kept.join('\n').toStdString()) << "the other channels keep every row";
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();
    }
}

// After any move, Edit opens the highlighted channel, and saving it unchanged rewrites nothing.
TEST_F(CurrentChannelTest, EditAndSaveAfterAMoveLeaveEveryChannelAsStored) {
    for (const Move& m : kMoves) {
        SCOPED_TRACE(m.what);
        threeChannels();
        const std::string before = everyStoredRow();

        moveWithKeys(m);
        click(window->PushButtonEditRow);
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->LabelUID->text(), dmxList()->cell(m.to, 3));
        EXPECT_EQ(picker()->ComboBox1->currentText(), dmxList()->cell(m.to, 2));
        click(dialog()->PushButtonUpdate);
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(everyStoredRow(), before);
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();
    }
}

// Once an add has put its row below the clicked row 0, neither keys nor a selection made by code
// move the highlight off that row.
TEST_F(CurrentChannelTest, WhileAChannelIsAddedNoKeyMovesTheHighlight) {
    threeChannels();
    clickCell(dmxList(), 0, 2);
    tick();
    click(window->PushButtonAddRow);
    ASSERT_EQ(dmxList()->selectedRow(), 1);
    dmxList()->setFocus();
    for (const Move& m : kMoves) {
        if (m.typed)
            QTest::keyClicks(dmxList(), QString::fromLatin1(m.typed));
        else
            QTest::keyClick(dmxList(), m.key, m.modifiers);
        EXPECT_EQ(dmxList()->selectedRow(), 1) << m.what;
    }
    // A selection made by code meanwhile does not take the added row's place either.
    dmxList()->selectOnlyRow(3);
    EXPECT_EQ(dmxList()->selectedRow(), 1);
    EXPECT_EQ(window->mRowDmxChannels, 1);
    // While adding, the current attribute name holds this marker, not the name of a stored
    // channel.
    EXPECT_EQ(window->mAttributeNameDmxChannels, "notSet_addButtonWasPressed");
    typeAttribute("ZOOM");
    click(dialog()->PushButtonUpdate);
    EXPECT_EQ(dmxList()->cell(1, 2), "ZOOM");
    // The added ZOOM takes row 1 and the next UID, 1004.
    EXPECT_EQ(storedUids(), (QStringList{"1001", "1002", "1003", "1004"}));
}

// With no row highlighted, Delete, Edit and a double-click do nothing, even when their handlers
// are called directly past the disabled buttons.
TEST_F(CurrentChannelTest, WithNoRowHighlightedTheCommandsDoNothing) {
    threeChannels();
    const std::string before = everyStoredRow();
    clickCell(dmxList(), 1, 2);
    ASSERT_EQ(window->mRowDmxChannels, 1);
    dmxList()->clearSelection();
    tick();
    // The tick takes the cleared selection over: no current row, no UID, no sets shown.
    EXPECT_EQ(window->mRowDmxChannels, -1);
    EXPECT_EQ(window->mUIDCurrent, "");
    EXPECT_EQ(setList()->rowCount(), 0);
    EXPECT_FALSE(window->PushButtonDeleteRow->isEnabled());
    EXPECT_FALSE(window->PushButtonEditRow->isEnabled());
    window->PushButtonDeleteRow_Action();
    window->PushButtonEditRow_Action();
    window->ListBoxDMXChannels_DoubleClick();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(dmxList()->rowCount(), 3);
    EXPECT_EQ(everyStoredRow(), before);
}

// The channel-set list's current row and column follow its own highlight, by click, by key and
// when cleared.
TEST_F(CurrentChannelTest, TheChannelSetListsCurrentRowFollowsItsHighlight) {
    threeChannels();
    clickCell(dmxList(), 1, 2);
    ASSERT_GE(setList()->rowCount(), 2);
    clickCell(setList(), 0, 1);
    EXPECT_EQ(window->mRowChannelset, 0);
    EXPECT_EQ(window->mColumnChannelset, 1);
    setList()->setFocus();
    QTest::keyClick(setList(), Qt::Key_PageDown);
    const int last = setList()->rowCount() - 1;
    // Page Down moves to the last set, which then also names the current subattribute.
    EXPECT_EQ(window->mRowChannelset, last);
    EXPECT_EQ(window->mSubAttributeChannelSets, setList()->cell(last, 0));
    EXPECT_EQ(window->ContainerControlSubAtts1->LabelSubAttributeCurrent->text(), setList()->cell(last, 0));
    setList()->clearSelection();
    // Clearing the selection resets the current set row without a tick.
    EXPECT_EQ(window->mRowChannelset, -1);
}

// A delete recomputes the duplicate marks and moves the highlight to a remaining channel.
TEST_F(CurrentChannelTest, AfterADeleteTheListsAndMarksShowWhatIsLeft) {
    ASSERT_TRUE(addChannel({.attribute = "DIM", .coarse = "1"}));
    ASSERT_TRUE(addChannel({.attribute = "IRIS", .coarse = "1"}));
    ASSERT_TRUE(addChannel({.attribute = "FROST", .coarse = "3"}));
    // The first start address, ticked in the list, places the channels for the check.
    QTest::mouseClick(dmxList()->viewport(), Qt::LeftButton, {}, dmxList()->checkBoxRect(0, 4).center());
    // DIM and IRIS both sit at coarse 1, so the check flags the collision and tags row 0.
    ASSERT_TRUE(window->WarningDuplicateChannel);
    EXPECT_EQ(dmxList()->cellTag(0, 0), "Duplicate");

    clickCell(dmxList(), 1, 2);
    click(window->PushButtonDeleteRow);
    // Deleting IRIS, row 1, ends the collision, so the tag and the flag clear.
    EXPECT_EQ(dmxList()->cellTag(0, 0), "") << "the collision went with the channel";
    EXPECT_FALSE(window->WarningDuplicateChannel);
    EXPECT_EQ(dmxList()->selectedRow(), 0);
    EXPECT_EQ(window->mUIDCurrent, "1001");
    ASSERT_GT(setList()->rowCount(), 0);
    EXPECT_EQ(setList()->cell(0, 7), "1001");
    EXPECT_EQ(window->mSubAttributeChannelSets, setList()->cell(0, 0));

    // The last channels go: nothing is current, nothing is shown.
    click(window->PushButtonDeleteRow);
    // Two more presses delete the remaining channels and empty both lists.
    click(window->PushButtonDeleteRow);
    EXPECT_EQ(dmxList()->rowCount(), 0);
    EXPECT_EQ(setList()->rowCount(), 0);
    EXPECT_EQ(window->mUIDCurrent, "");
    EXPECT_EQ(window->ContainerControlSubAtts1->LabelSubAttributeCurrent->text(), "");
}

// Any command that empties the fixture type first closes an open dialog without saving what was
// typed into it.
TEST_F(CurrentChannelTest, EmptyingTheFixtureTypeFirstClosesTheDialogUnsaved) {
    enum Command { NewFixtureType, DeleteAll, DeleteAllAnsweredNo, Import };
    struct Case {
        const char* what;
        bool adding; // the dialog adds a channel, else it edits FROST
        Command command;
        // rowsAfter is the channel list's size afterwards: empty after New and delete-all, the
        // three stored channels when delete-all is answered No, and the file's channels after an
        // import.
        int rowsAfter;
    };
    const Case cases[] = {
        {"New FixtureType while editing", false, NewFixtureType, 0},
        {"delete-all while adding", true, DeleteAll, 0},
        {"delete-all answered No while adding", true, DeleteAllAnsweredNo, 3},
        {"an import while editing", false, Import, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        threeChannels();
        // Row 2 is FROST, the channel an edit opens; an add puts its new row below it.
        clickCell(dmxList(), 2, 2);
        tick();
        click(c.adding ? window->PushButtonAddRow : window->PushButtonEditRow);
        ASSERT_NE(dialog(), nullptr);
        typeAttribute("ZOOM");
        switch (c.command) {
        case NewFixtureType:
            scripted().answers = {"actionPressed"};
            app->FileNewFixtureType_Action();
            break;
        case DeleteAll:
            scripted().answers = {"actionPressed"};
            window->PushButtonDeleteAllRows_Action();
            break;
        case DeleteAllAnsweredNo:
            // No answer is queued, so the question is answered No, and the three stored channels
            // stay.
            window->PushButtonDeleteAllRows_Action();
            break;
        case Import:
            scripted().answers = {"actionPressed"};
            // openFiles queues the file the program's file chooser returns.
            scripted().openFiles = {QStringLiteral(QUORVANE_TEST_DATA "/fixture_roundtrip.xml")};
            app->FileImport_Action();
            break;
        }
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_FALSE(Module1::editModeStatus);
        EXPECT_FALSE(window->isOpenOtherWindow);
        // Even when the emptying is refused, the row of an unsaved add is gone.
        EXPECT_EQ(dmxList()->rowCount(), c.rowsAfter) << "no row is left of a channel being added";
        for (int r = 0; r < dmxList()->rowCount(); ++r)
            EXPECT_NE(dmxList()->cell(r, 2), "ZOOM");
        const store::Rows zoom =
            Module1::myDB->query("SELECT 1 FROM channeltype_table WHERE CHANNELTYPE_ATTRIBUTE_NAME = 'ZOOM'");
        EXPECT_TRUE(zoom.empty()) << "nothing of the dialog was saved";
    }
}

// A delete-all the database refuses leaves the lists, the stored channels and the duplicate flag
// as they were.
TEST_F(CurrentChannelTest, AFailedDeleteAllLeavesTheListsWithWhatIsStored) {
    threeChannels();
    clickCell(dmxList(), 1, 2);
    // Renaming macro_table away makes the delete-all fail with "no such table", and it is renamed
    // back before the checks so later queries and the teardown find it.
    ASSERT_TRUE(Module1::myDB->write("ALTER TABLE macro_table RENAME TO hidden_table"));
    scripted().answers = {"actionPressed"};
    window->PushButtonDeleteAllRows_Action();
    ASSERT_TRUE(Module1::myDB->write("ALTER TABLE hidden_table RENAME TO macro_table"));
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_EQ(scripted().messages[0],
              "The fixture type was not emptied: the database refused it: no such table: macro_table.");
    EXPECT_EQ(dmxList()->rowCount(), 3);
    EXPECT_EQ(setList()->rowCount(), 2);
    EXPECT_EQ(storedUids(), (QStringList{"1001", "1002", "1003"}));
    EXPECT_FALSE(window->WarningDuplicateChannel);
}

// The dialog counts start addresses across the list and refuses a save that would make a fifth.
TEST_F(CurrentChannelTest, TheDialogRefusesAFifthStartAddress) {
    threeChannels();
    // Three start addresses in the list already; a fourth is allowed, a fifth is not.
    for (int row : {1, 2})
        QTest::mouseClick(dmxList()->viewport(), Qt::LeftButton, {}, dmxList()->checkBoxRect(row, 4).center());
    ASSERT_TRUE(scripted().messages.isEmpty());
    clickCell(dmxList(), 2, 2);
    tick();
    click(window->PushButtonAddRow);
    typeAttribute("ZOOM");
    // Ticked for ZOOM, this makes the fourth start address, which is still allowed.
    click(dialog()->CheckBoxDmxBreak);
    click(dialog()->PushButtonUpdate);
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
    EXPECT_TRUE(dmxList()->cellCheck(3, 4));

    const std::string before = everyStoredRow();
    click(window->PushButtonAddRow);
    typeAttribute("SHUTTER");
    click(dialog()->CheckBoxDmxBreak);
    click(dialog()->PushButtonUpdate);
    EXPECT_EQ(scripted().messages, QStringList{"It is not possible to add a fifth start address (Dmx Break).  4 is "
                                               "the highest amount permitted."});
    ASSERT_NE(dialog(), nullptr) << "the dialog stays open";
    // The refused save stored nothing.
    EXPECT_EQ(everyStoredRow(), before);

    // An edit that keeps a channel's own mark is no new start address.
    click(dialog()->PushButtonCancel);
    scripted().reset();
    // Row 3 is the ZOOM channel, which already carries its mark, so saving it adds no start
    // address.
    clickCell(dmxList(), 3, 2);
    tick();
    click(window->PushButtonEditRow);
    ASSERT_TRUE(dialog()->CheckBoxDmxBreak->isChecked());
    click(dialog()->PushButtonUpdate);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(scripted().messages.isEmpty());
}

// A wheel belongs to the attribute of a channel, and goes when that channel is deleted or given
// another attribute.
TEST_F(CurrentChannelTest, WheelsGoWithTheLastChannelOfTheirAttribute) {
    threeChannels();
    auto addWheel = [](const char* attribute) {
        // Inserted directly into wheel_table with one slot at index 0, so no dialog is involved.
        ASSERT_TRUE(Module1::myDB->write(
            "INSERT INTO wheel_table (WHEEL_INDEX, WHEEL_SUBATTRIBUTE, WHEEL_ATTRIBUTE_NAME, WHEEL_SLOT_INDEX) "
            "VALUES (0, ?, ?, 0)",
            {attribute, attribute}));
    };
    addWheel("IRIS");
    addWheel("FROST");
    auto wheels = [] {
        QStringList names;
        for (const store::Row& row :
             Module1::myDB->query("SELECT WHEEL_ATTRIBUTE_NAME FROM wheel_table ORDER BY WHEEL_ATTRIBUTE_NAME"))
            names.append(row.text("WHEEL_ATTRIBUTE_NAME"));
        return names;
    };

    // Row 1 is IRIS, so its wheel goes and FROST's stays.
    clickCell(dmxList(), 1, 2);
    click(window->PushButtonDeleteRow);
    EXPECT_EQ(wheels(), QStringList{"FROST"}) << "the deleted channel's wheel went with it";

    // A channel given another attribute leaves no wheel behind either, once the user
    // agreed to lose it.
    clickCell(dmxList(), 1, 2);
    tick();
    click(window->PushButtonEditRow);
    typeAttribute("ZOOM");
    scripted().answers = {"actionPressed"};
    click(dialog()->PushButtonUpdate);
    ASSERT_EQ(scripted().questions.size(), 1);
    // The question names the wheel to be removed with its slot count, after the sets.
    EXPECT_TRUE(scripted().questions[0].message.endsWith(" and its wheel of 1 slot will be removed."))
        << scripted().questions[0].message.toStdString();
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
    EXPECT_TRUE(wheels().isEmpty());

    // A save that keeps the attribute keeps its wheel.
    addWheel("DIM");
    // DIM, at row 0, is saved with its attribute unchanged, so its wheel stays.
    clickCell(dmxList(), 0, 2);
    tick();
    click(window->PushButtonEditRow);
    click(dialog()->PushButtonUpdate);
    EXPECT_EQ(wheels(), QStringList{"DIM"});
}

} // namespace
