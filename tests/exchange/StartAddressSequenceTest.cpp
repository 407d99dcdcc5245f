/*
 * Tests that each command storing channels (the DMX channel dialog's save, a delete, a tick in the
 * list, a drag, a set saved or removed) leaves the start marks, list order, part numbers, column-4
 * tags and duplicate-channel flag consistent with the store. Most tests are tables of Case run by
 * runCases, which resets the fixture type through a given function, clears the scripted
 * interaction record, runs the commands and then compares every observable result. Drag cases that
 * could produce a fifth start address use their own table. The last two tests cover channel sets
 * regenerated after "-" and an export that cannot write a channel function.
 */
#include "MainWindowDriver.h"

#include "store/ChannelFunctionDefaults.h"

#include <functional>

// After every command that stores — the DMX channel dialog's save, a tick in the list,
// a drag, "-", a set saved or deleted — the first row's start mark, the list order,
// the start-address numbers, the column-4 tags and the collision check follow, in
// that order, on what was just stored.

namespace {

using StartAddressSequence = MainWindowDriver;

// Compared word for word with the scripted messages, so any change to the application's wording
// must be copied here.
const QString kFifth = QStringLiteral(
    "It is not possible to add a fifth start address (Dmx Break).  4 is the highest amount permitted.");

// One scripted scenario: its name labels failures, commands runs on a reset fixture type, and
// parts is checked against both the stored parts and the column-4 tags.
struct Case {
    const char* name;
    std::function<void(MainWindowDriver&)> commands;
    QStringList attributes;
    QStringList parts;
    bool collision;
    // Defaults to empty, so a case that lists no messages asserts that none were shown.
    QStringList messages = {};
};

// The reset runs before scripted() is cleared, because startAgain answers a question itself. A
// failed ASSERT inside commands ends only that lambda, so the expectations below still run and
// report.
void runCases(MainWindowDriver& t, const std::vector<Case>& cases, void (*reset)(MainWindowDriver&)) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset(t);
        scripted().reset();
        c.commands(t);
        EXPECT_EQ(scripted().messages, c.messages);
        EXPECT_EQ(t.attributes(), c.attributes);
        EXPECT_EQ(t.storedParts(), c.parts);
        // The tags shown in column 4 must equal the stored parts exactly, so both are compared
        // with the same list.
        EXPECT_EQ(t.startTags(), c.parts);
        EXPECT_EQ(t.main->WarningDuplicateChannel, c.collision);
        t.expectListMatchesStore();
        t.expectRoundTrip();
    }
}

// Every case starts from an empty fixture type.
void startAgain(MainWindowDriver& t) {
    // A Save and Add case can leave the DMX dialog open, so it is cancelled before Delete All. The
    // scripted "Delete All" answers the confirmation and is then cleared, so no later question
    // gets that answer.
    t.cancelDmxDialog();
    scripted().answers = {"Delete All"};
    t.press(t.main->PushButtonDeleteAllRows);
    scripted().answers.clear();
}

} // namespace

TEST_F(StartAddressSequence, TheDialogsSaveStoresTheStartMarkItShows) {
    using E = ChannelEntry;
    const std::vector<Case> cases = {
        {"Save with the box ticked, coarse 1",
         [](MainWindowDriver& t) {
             // The first row gets the start mark without a tick and is part 1; PAN's ticked box
             // starts part 2.
             ASSERT_TRUE(t.addChannel(E{"DIM", "1"}));
             ASSERT_TRUE(t.addChannel(E{"PAN", "1", true}));
         },
         {"DIM", "PAN"}, {"1", "2"}, false},
        {"Save and Add, the next add cancelled",
         [](MainWindowDriver& t) {
             // The second argument chooses Save and Add, which opens the dialog again for the next
             // channel; that is why one is cancelled at the end.
             ASSERT_TRUE(t.addChannel(E{"DIM", "1"}, true));
             ASSERT_TRUE(t.addChannel(E{"PAN", "1", true}, true));
             ASSERT_NE(t.dmxDialog(), nullptr);
             t.cancelDmxDialog();
         },
         {"DIM", "PAN"}, {"1", "2"}, false},
        {"Save and Add all the way: four start addresses",
         [](MainWindowDriver& t) {
             // All four rows ticked, the first included, gives parts 1 to 4, the most allowed.
             ASSERT_TRUE(t.addChannel(E{"DIM", "1", true}, true));
             ASSERT_TRUE(t.addChannel(E{"PAN", "1", true}, true));
             ASSERT_TRUE(t.addChannel(E{"TILT", "1", true}, true));
             ASSERT_TRUE(t.addChannel(E{"ZOOM", "1", true}, true));
             t.cancelDmxDialog();
         },
         {"DIM", "PAN", "TILT", "ZOOM"}, {"1", "2", "3", "4"}, false},
        {"a channel added between two, ticked, renumbers the one below",
         [](MainWindowDriver& t) {
             ASSERT_TRUE(t.addChannel(E{"DIM", "1"}));
             ASSERT_TRUE(t.addChannel(E{"PAN", "2"}));
             // Selecting DIM puts the new channel below it: TILT, ticked, starts part 2, and PAN
             // joins that part. TILT has coarse 1 and PAN coarse 2, so they do not collide.
             clickCell(t.dmx(), 0, 2);
             ASSERT_TRUE(t.addChannel(E{"TILT", "1", true}));
         },
         {"DIM", "TILT", "PAN"}, {"1", "2", "2"}, false},
        {"an edit ticks the box",
         [](MainWindowDriver& t) {
             ASSERT_TRUE(t.addChannel(E{"DIM", "1"}));
             ASSERT_TRUE(t.addChannel(E{"PAN", "2"}));
             ASSERT_TRUE(t.addChannel(E{"TILT", "3"}));
             // An empty attribute leaves PAN as it is. Ticking it makes PAN start part 2, and TILT
             // below it joins part 2.
             ASSERT_TRUE(t.editChannel(1, E{{}, "1", true}));
         },
         {"DIM", "PAN", "TILT"}, {"1", "2", "2"}, false},
        {"an edit clears the box: the channel joins the start address above and collides",
         [](MainWindowDriver& t) {
             ASSERT_TRUE(t.addChannel(E{"DIM", "1"}));
             ASSERT_TRUE(t.addChannel(E{"PAN", "1", true}));
             ASSERT_TRUE(t.addChannel(E{"TILT", "2"}));
             // Unticked, PAN (coarse 1) joins part 1 beside DIM (coarse 1), which sets the
             // duplicate flag; TILT joins part 1 too.
             ASSERT_TRUE(t.editChannel(1, E{{}, "1", false}));
         },
         {"DIM", "PAN", "TILT"}, {"1", "1", "1"}, true},
        {"an edit clears the first row's box: the first row keeps its mark",
         [](MainWindowDriver& t) {
             ASSERT_TRUE(t.addChannel(E{"DIM", "1"}));
             ASSERT_TRUE(t.addChannel(E{"PAN", "2"}));
             // DIM stays part 1 despite the cleared box. PAN joins it with coarse 2, so nothing
             // collides.
             ASSERT_TRUE(t.editChannel(0, E{{}, "1", false}));
         },
         {"DIM", "PAN"}, {"1", "1"}, false},
    };
    runCases(*this, cases, startAgain);
}

TEST_F(StartAddressSequence, DeletingAChannelRenumbersAndChecksWhatIsLeft) {
    using E = ChannelEntry;
    // DIM 1 (start), PAN 2, TILT 1 (start), ZOOM 2.
    auto four = [](MainWindowDriver& t) {
        startAgain(t);
        ASSERT_TRUE(t.addChannel(E{"DIM", "1"}));
        ASSERT_TRUE(t.addChannel(E{"PAN", "2"}));
        ASSERT_TRUE(t.addChannel(E{"TILT", "1", true}));
        ASSERT_TRUE(t.addChannel(E{"ZOOM", "2"}));
        ASSERT_FALSE(t.main->WarningDuplicateChannel);
    };
    // Traces: deleting TILT (row 2) puts ZOOM (coarse 2) in part 1 with PAN (coarse 2), a
    // collision. Deleting DIM (row 0) makes PAN the first row with a mark, giving 1, 2, 2.
    const std::vector<Case> cases = {
        {"the start that kept two channels apart goes: ZOOM joins PAN on channel 2",
         [](MainWindowDriver& t) { ASSERT_TRUE(t.deleteChannel(2)); }, {"DIM", "PAN", "ZOOM"}, {"1", "1", "1"}, true},
        {"the first row goes: the new first row starts an address",
         [](MainWindowDriver& t) { ASSERT_TRUE(t.deleteChannel(0)); }, {"PAN", "TILT", "ZOOM"}, {"1", "2", "2"},
         false},
        {"the last row goes", [](MainWindowDriver& t) { ASSERT_TRUE(t.deleteChannel(3)); },
         {"DIM", "PAN", "TILT"}, {"1", "1", "2"}, false},
        {"two go, the collision they made goes with them",
         [](MainWindowDriver& t) {
             ASSERT_TRUE(t.deleteChannel(2));
             // Confirms the collision exists between the two deletes, so the final false shows
             // that removing PAN cleared it.
             ASSERT_TRUE(t.main->WarningDuplicateChannel);
             ASSERT_TRUE(t.deleteChannel(1));
         },
         {"DIM", "ZOOM"}, {"1", "1"}, false},
    };
    // Each case rebuilds the four-channel setup through the lambda above, which also starts from
    // empty.
    runCases(*this, cases, four);
}

TEST_F(StartAddressSequence, TheListsTickCountsTheStartAddressesItShows) {
    using E = ChannelEntry;
    // Four start addresses that no tick in the list made, then a fifth row.
    const std::vector<std::pair<const char*, std::function<void(MainWindowDriver&)>>> ways = {
        {"through the dialog",
         [](MainWindowDriver& t) {
             // Marks on rows 0 to 3 make four start addresses; IRIS is unticked and joins part 4.
             ASSERT_TRUE(t.addChannel(E{"DIM", "1"}));
             ASSERT_TRUE(t.addChannel(E{"PAN", "1", true}));
             ASSERT_TRUE(t.addChannel(E{"TILT", "1", true}));
             ASSERT_TRUE(t.addChannel(E{"ZOOM", "1", true}));
             ASSERT_TRUE(t.addChannel(E{"IRIS", "2"}));
         }},
        {"through an import",
         [](MainWindowDriver& t) {
             ASSERT_TRUE(t.addChannel(E{"DIM", "1"}));
             ASSERT_TRUE(t.addChannel(E{"PAN", "1", true}));
             ASSERT_TRUE(t.addChannel(E{"TILT", "1", true}));
             ASSERT_TRUE(t.addChannel(E{"ZOOM", "1", true}));
             ASSERT_TRUE(t.addChannel(E{"IRIS", "2"}));
             // Exporting and importing into a new fixture type means the four marks come from the
             // file rather than from any tick.
             const QByteArray file = t.exportNow();
             ASSERT_FALSE(file.isEmpty());
             t.newAndImport(file);
         }},
        {"through a drag that moved a mark",
         [](MainWindowDriver& t) {
             ASSERT_TRUE(t.addChannel(E{"DIM", "1"}));
             ASSERT_TRUE(t.addChannel(E{"PAN", "1", true}));
             ASSERT_TRUE(t.addChannel(E{"TILT", "1", true}));
             ASSERT_TRUE(t.addChannel(E{"IRIS", "2"}));
             ASSERT_TRUE(t.addChannel(E{"ZOOM", "1", true}));
             // Moving the ticked ZOOM above IRIS carries its mark along, giving the same order and
             // parts as the other two ways.
             t.drag(4, 3);
         }},
    };
    for (const auto& [name, make] : ways) {
        SCOPED_TRACE(name);
        startAgain(*this);
        make(*this);
        ASSERT_EQ(attributes(), (QStringList{"DIM", "PAN", "TILT", "ZOOM", "IRIS"}));
        ASSERT_EQ(storedParts(), (QStringList{"1", "2", "3", "4", "4"}));
        scripted().reset();

        // Ticking IRIS (row 4, column 4) would make a fifth start address. It is refused with
        // kFifth, the box stays clear, and the export still writes part 4 for the fifth
        // ChannelType.
        clickBox(dmx(), 4, 4);
        EXPECT_EQ(scripted().messages, QStringList{kFifth});
        EXPECT_FALSE(dmx()->cellCheck(4, 4));
        EXPECT_EQ(storedParts(), (QStringList{"1", "2", "3", "4", "4"}));
        expectListMatchesStore();
        const QByteArray file = expectRoundTrip();
        EXPECT_EQ(elementAttributes(file, "ChannelType", 4)->value("part"), "4");

        // One cleared makes room for another.
        scripted().reset();
        // Unticking TILT puts it in part 2 and makes ZOOM part 3, which leaves room for IRIS to
        // start part 4: 1, 2, 2, 3, 4, with no message.
        clickBox(dmx(), 2, 4);
        clickBox(dmx(), 4, 4);
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join("|").toStdString();
        EXPECT_EQ(storedParts(), (QStringList{"1", "2", "2", "3", "4"}));
        expectListMatchesStore();
    }
}

TEST_F(StartAddressSequence, ADragMarksTheNewFirstRowBeforeItRenumbersAndChecks) {
    using E = ChannelEntry;
    // DIM 1, PAN 5, TILT 5: PAN and TILT collide.
    auto three = [](MainWindowDriver& t) {
        startAgain(t);
        ASSERT_TRUE(t.addChannel(E{"DIM", "1"}));
        ASSERT_TRUE(t.addChannel(E{"PAN", "5"}));
        ASSERT_TRUE(t.addChannel(E{"TILT", "5"}));
        ASSERT_TRUE(t.main->WarningDuplicateChannel);
    };
    // Traces: after drag(0,2), PAN is first and marked, TILT (5) joins PAN (5) in part 1, and DIM
    // keeps its earlier mark as part 2. After drag(1,2), all three share part 1, so PAN and TILT
    // collide again.
    const std::vector<Case> cases = {
        {"the first row dragged to the end: the collision stands",
         [](MainWindowDriver& t) { t.drag(0, 2); }, {"PAN", "TILT", "DIM"}, {"1", "1", "2"}, true},
        {"the first row dragged one down", [](MainWindowDriver& t) { t.drag(0, 1); }, {"PAN", "DIM", "TILT"},
         {"1", "2", "2"}, false},
        {"the last row dragged to the top", [](MainWindowDriver& t) { t.drag(2, 0); }, {"TILT", "DIM", "PAN"},
         {"1", "2", "2"}, false},
        {"a middle row dragged to the end", [](MainWindowDriver& t) { t.drag(1, 2); }, {"DIM", "TILT", "PAN"},
         {"1", "1", "1"}, true},
        {"dragged away and back", [](MainWindowDriver& t) {
             // Moving DIM back to the top leaves PAN marked, so PAN and TILT, both coarse 5,
             // collide in part 2.
             t.drag(0, 2);
             t.drag(2, 0);
         },
         // PAN keeps the mark it got as the first row.
         {"DIM", "PAN", "TILT"}, {"1", "2", "2"}, true},
    };
    // Each case starts from DIM 1, PAN 5, TILT 5, with the collision already asserted.
    runCases(*this, cases, three);
}

TEST_F(StartAddressSequence, ADragThatWouldMakeAFifthStartAddressIsPutBack) {
    using E = ChannelEntry;
    // Five channels; the ticks given, the first row's mark included.
    auto five = [](MainWindowDriver& t, QList<bool> ticks) {
        // Coarse values 1 to 5 are all different, so no placement of these channels can collide.
        startAgain(t);
        const char* names[] = {"DIM", "PAN", "TILT", "ZOOM", "IRIS"};
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(t.addChannel(E{names[i], QString::number(i + 1), ticks[i]}));
    };
    // There is no collision field, since every case here expects none.
    struct DragCase {
        const char* name;
        QList<bool> ticks;
        int from, to;
        QStringList attributes;
        QStringList parts;
        QStringList messages;
    };
    // Traces: IRIS dragged to the top would need a new first-row mark on top of four existing
    // ones, so the drag is undone with kFifth. DIM dragged away from an unticked PAN would mark
    // PAN as a fifth. With three ticks, IRIS at the top becomes the fourth: IRIS 1, DIM 2, PAN 3,
    // TILT 4, ZOOM 4.
    const DragCase cases[] = {
        {"the unticked last row to the top", {true, true, true, true, false}, 4, 0,
         {"DIM", "PAN", "TILT", "ZOOM", "IRIS"}, {"1", "2", "3", "4", "4"}, {kFifth}},
        {"the first row away from an unticked second", {true, false, true, true, true}, 0, 4,
         {"DIM", "PAN", "TILT", "ZOOM", "IRIS"}, {"1", "1", "2", "3", "4"}, {kFifth}},
        {"a ticked row to the top", {true, true, true, true, false}, 3, 0, {"ZOOM", "DIM", "PAN", "TILT", "IRIS"},
         {"1", "2", "3", "4", "4"}, {}},
        {"three marks leave room for the new first row", {true, true, true, false, false}, 4, 0,
         {"IRIS", "DIM", "PAN", "TILT", "ZOOM"}, {"1", "2", "3", "4", "4"}, {}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        five(*this, c.ticks);
        // Precondition: building the five channels raised no message, so any message after the
        // drag comes from the drag itself.
        ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join("|").toStdString();
        drag(c.from, c.to);
        EXPECT_EQ(scripted().messages, c.messages);
        EXPECT_EQ(attributes(), c.attributes);
        EXPECT_EQ(storedParts(), c.parts);
        EXPECT_FALSE(main->WarningDuplicateChannel);
        expectListMatchesStore();
        expectRoundTrip();
        // Clears this case's messages so the next case's precondition starts empty.
        scripted().reset();
    }
}

// A channel whose sets are generated again keeps its channel function's values, and
// the export never leaves a stored channel out.
TEST_F(StartAddressSequence, RegeneratedDefaultSetsKeepTheChannelInTheExport) {
    using E = ChannelEntry;
    // imported chooses whether the fixture type is exported and imported again before "-" is
    // pressed. endDialog chooses how the set dialog ends.
    struct Ending {
        const char* name;
        bool imported;
        std::function<void(MainWindowDriver&)> endDialog;
    };
    const Ending endings[] = {
        {"Cancel after an import", true, [](MainWindowDriver& t) { click(t.setDialog()->PushButtonCancel); }},
        {"the dialog closed after an import", true, [](MainWindowDriver& t) { t.setDialog()->close(); }},
        {"Cancel without an import", false, [](MainWindowDriver& t) { click(t.setDialog()->PushButtonCancel); }},
        {"a new set saved after an import", true,
         [](MainWindowDriver& t) {
             // Replaces the set with a new Lamp Off set named Off covering DMX 0 to 9.
             WindowChannelsetAdd* d = t.setDialog();
             d->PopupMenu1->setCurrentIndex(d->PopupMenu1->findText("Lamp Off : LAMPOFF"));
             d->TextFieldName->setText("Off");
             d->TextFieldDmxFrom->setText("0");
             d->TextFieldDmxTo->setText("9");
             click(d->PushButtonUpdate);
         }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        startAgain(*this);
        ASSERT_TRUE(addChannel(E{"DIM", "1"}));
        ASSERT_TRUE(addChannel(E{"LAMPCONTROL", "2"}));
        // One set left, made "Lamp On".
        ASSERT_EQ(sets()->rowCount(), 2);
        clickCell(sets(), 1, 1);
        ASSERT_TRUE(press(main->PushButtonDeleteRowChannelset));
        ASSERT_EQ(sets()->rowCount(), 1);
        clickCell(sets(), 0, 1);
        ASSERT_TRUE(press(main->PushButtonEditRowChannelset));
        ASSERT_NE(setDialog(), nullptr);
        setDialog()->PopupMenu1->setCurrentIndex(setDialog()->PopupMenu1->findText("Lamp On : LAMPON"));
        ASSERT_EQ(setDialog()->PopupMenu1->currentText(), "Lamp On : LAMPON");
        click(setDialog()->PushButtonUpdate);
        // The dialog closes only when Update stored the set; otherwise the messages explain why.
        ASSERT_EQ(setDialog(), nullptr) << scripted().messages.join("|").toStdString();
        if (ending.imported) {
            const QByteArray file = exportNow();
            ASSERT_EQ(elementCount(file, "ChannelType"), 2);
            newAndImport(file);
        }
        scripted().reset();

        // "-" on the only set opens the dialog to replace it.
        clickCell(dmx(), 1, 2);
        // Confirms LAMPCONTROL is selected, so "-" acts on its only set.
        ASSERT_EQ(main->mAttributeNameDmxChannels, "LAMPCONTROL");
        clickCell(sets(), 0, 1);
        // With one set left, "-" opens the dialog to replace it rather than deleting the set.
        ASSERT_TRUE(press(main->PushButtonDeleteRowChannelset));
        ASSERT_NE(setDialog(), nullptr);
        ending.endDialog(*this);
        EXPECT_EQ(setDialog(), nullptr);
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join("|").toStdString();
        // Whatever the ending, the channel keeps at least one set.
        EXPECT_GE(sets()->rowCount(), 1);
        expectListMatchesStore();
        // The call must return an empty list; any entries are joined into the failure text.
        EXPECT_TRUE(channelfunctiondefaults::pairsWithoutRememberedValues().isEmpty())
            << channelfunctiondefaults::pairsWithoutRememberedValues().join("|").toStdString();

        const QByteArray file = expectRoundTrip();
        ASSERT_EQ(elementCount(file, "ChannelType"), 2);
        // The second ChannelType in the export must still be LAMPCONTROL.
        EXPECT_EQ(elementAttributes(file, "ChannelType", 1)->value("attribute"), "LAMPCONTROL");
        EXPECT_EQ(attributes(), (QStringList{"DIM", "LAMPCONTROL"})) << "the channel is still there after the import";
    }
}

// What the export does when a channel function's values cannot be stored: it names the
// channel and writes nothing.
TEST_F(StartAddressSequence, AnExportThatCannotCompleteAFunctionNamesItAndWritesNothing) {
    using E = ChannelEntry;
    ASSERT_TRUE(addChannel(E{"DIM", "1"}));
    ASSERT_TRUE(addChannel(E{"PAN", "2"}));
    // Remembered values that cannot be written: the table refuses every new row.
    ASSERT_TRUE(Module1::myDB->write("DELETE FROM channelfunction_table WHERE CFT_CHANNELFUNCTION_ATTRIBUTE_NAME = ?",
                                     {"PAN"}));
    // PAN's remembered rows are deleted first, and this temporary trigger aborts every insert into
    // channelfunction_table, so the export cannot write them back.
    ASSERT_TRUE(Module1::myDB->write("CREATE TEMP TRIGGER no_new_functions BEFORE INSERT ON channelfunction_table "
                                     "BEGIN SELECT RAISE(ABORT, 'read only'); END"));
    scripted().reset();
    // A failed export returns no bytes at all.
    EXPECT_TRUE(exportNow().isEmpty());
    ASSERT_FALSE(scripted().messages.isEmpty());
    EXPECT_EQ(scripted().messages.back(),
              "The channel function PAN : PAN (channel 1002) has no values, so the fixture type was not exported.");
    // Drops the trigger so later inserts work again; it is reached only if every ASSERT above
    // passed.
    ASSERT_TRUE(Module1::myDB->write("DROP TRIGGER no_new_functions"));
}
