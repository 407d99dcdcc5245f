/*
 * Checks how the main window turns the selected DMX channel and its channel-set list into rows of
 * channeltype_table, one row per set. Channels are added through the fixture's addChannel and sets
 * through fillSets. Results are read back with direct queries, stored() lists and the
 * start-address tags in column 4 of the channel list. The tests cover the columns a row carries,
 * replacing only one channel's rows, rollback with a single message on failure, and refusal
 * without a numeric UID. They also cover attributes missing from the catalogue, and check that one
 * store leaves the same table as storing set by set.
 */
#include "MainWindowFixture.h"

#include "store/DBAccessController.h"

namespace {

using Window1StoreTest = MainWindowTest;

// A 16-bit dimmer with coarse 5, fine 6, UID 1001, a start mark and highlight 200. Its two sets
// give subattribute, name, DMX from and to, slot index, a further value, slot from and to,
// auto-create and default, in the order the expectations below read them back.
const MainWindowTest::Channel kDimmer{
    "5",
    "6",
    "DIM",
    1001,
    true,
    {{"DIM", "closed", "0", "0", "-", {}, "0", "0", true, "32768"},
     {"DIM", "open", "1", "65535", "2", "255 0 0", "-0.50", "0.50", false, "32768"}},
    "200"};

TEST_F(Window1StoreTest, WritesOneRowPerSetWithTheChannelsOwnValues) {
    // addChannel already stores each channel as it is added, so both channels and their
    // renumbering are in the table by the time of the query.
    addChannel(kDimmer);
    addChannel({"7", "", "PAN", 1002, false, {{"PAN", "home", "0", "255"}}});

    // Ordered by P_KEY, so rows[0] is the first set (closed) and rows[1] the second (open),
    // matching the order of expected below.
    const store::Rows rows = Module1::myDB->query("SELECT * FROM channeltype_table WHERE ACTUAL_UID = ? ORDER BY P_KEY",
                                                  {1001});
    ASSERT_EQ(rows.size(), 2u);
    // The feature name comes from the catalogue rather than a literal; asserting it is non-empty
    // keeps the comparison below from passing when the row's feature column is empty as well.
    const QString feature = DBAccessController().FindFeatureName("DIM");
    ASSERT_FALSE(feature.isEmpty());
    // Columns every row of the channel shares, after the renumbering of the store.
    const std::pair<const char*, QString> shared[] = {
        {"CHANNELTYPE_INDEX", "0"},          {"CHANNELTYPE_ATTRIBUTE_NAME", "DIM"},
        {"CHANNELTYPE_FEATURE_NAME", feature}, {"CHANNELTYPE_PRESETTYPE_NAME", "DIMMER"},
        {"CHANNELTYPE_COARSE_VALUE", "5"},   {"CHANNELTYPE_FINE_VALUE", "6"},
        {"CHANNELTYPE_HIGHLIGHT_VALUE", "200"}, {"CHANNELTYPE_DEFAULT", "32768"},
        {"CHANNELTYPE_PART", "1"},           {"CHANNELFUNCTION_FROM", "0"},
        {"CHANNELFUNCTION_TO", "100"},       {"CHANNELFUNCTION_MIN_DMX_24", "0"},
        {"CHANNELFUNCTION_MAX_DMX_24", "16777215"}, {"CHANNELFUNCTION_PHYSFROM", "0"},
        {"CHANNELFUNCTION_PHYSTO", "1"},     {"CHANNELFUNCTION_SUBATTRIBUTE", "DIM"},
        {"CHANNELFUNCTION_ATTRIBUTE_NAME", "DIM"}, {"CHANNELSET_INDEX", ""},
        {"DMX_BREAK_FLAG", "yes"},           {"LISTBOX_INDEX", "0"},
    };
    // The channel-level values are copied into every set's row, so both rows of UID 1001 must
    // carry the same 20 values.
    for (const store::Row& row : rows) {
        for (const auto& [column, value] : shared)
            EXPECT_EQ(row.text(column), value) << column;
    }
    // Columns of each set; the range marks land as numbers in their integer columns.
    const char* const perSet[] = {"CHANNELSET_NAME",      "CHANNELSET_FROM_DMX", "CHANNELSET_TO_DMX",
                                  "CHANNELSET_SLOT_INDEX", "CHANNELSET_SLOT_FROM", "CHANNELSET_SLOT_TO",
                                  "CHANNELSET_AUTO_CREATE"};
    // Values come back normalised: the slot marks -0.50 and 0.50 read as -0.5 and 0.5, and
    // auto-create true (closed) reads as empty text while false (open) reads as "false".
    const QStringList expected[] = {{"closed", "0", "0", "-", "0", "0", ""},
                                    {"open", "1", "65535", "2", "-0.5", "0.5", "false"}};
    for (int i = 0; i < 2; ++i) {
        for (int c = 0; c < int(std::size(perSet)); ++c)
            EXPECT_EQ(rows[i].text(perSet[c]), expected[i][c]) << perSet[c] << " of set " << i;
    }

    // The second channel: next in the list, in the first channel's start address.
    EXPECT_EQ(stored("SELECT CHANNELTYPE_INDEX FROM channeltype_table WHERE ACTUAL_UID = ?", 1002), QStringList{"1"});
    // The PAN channel has no start mark, so it shares part 1 with the dimmer, and the tags of both
    // list rows read "1".
    EXPECT_EQ(stored("SELECT CHANNELTYPE_PART FROM channeltype_table WHERE ACTUAL_UID = ?", 1002), QStringList{"1"});
    EXPECT_EQ(tags(window->ListBoxDMXChannels, 4), (QStringList{"1", "1"}));
    // The messages are joined into the failure text, so any unexpected dialog is shown by its
    // wording.
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
}

// Both channels are stored first, so the restore of the dimmer below has a neighbour whose two
// rows must stay untouched.
TEST_F(Window1StoreTest, StoringAgainReplacesOnlyThatChannelsRows) {
    addChannel(kDimmer);
    addChannel({"7", "", "PAN", 1002, false, {{"PAN", "min", "0", "0"}, {"PAN", "max", "255", "255"}}});

    // These fields stand for the selection that StoreSelectedChannel stores: list row 0, UID 1001
    // and attribute DIM.
    window->mRowDmxChannels = 0;
    window->mUIDCurrent = "1001";
    window->mAttributeNameDmxChannels = "DIM";
    fillSets(window->ListBoxChannelSets, {{"DIM", "full", "0", "255"}}, 1001);
    EXPECT_TRUE(window->StoreSelectedChannel());
    EXPECT_EQ(stored("SELECT CHANNELSET_NAME FROM channeltype_table WHERE ACTUAL_UID = ?", 1001), QStringList{"full"});
    EXPECT_EQ(stored("SELECT CHANNELSET_NAME FROM channeltype_table WHERE ACTUAL_UID = ?", 1002),
              (QStringList{"min", "max"}));

    // No sets: the channel's rows go, and its start-address number with them. Its
    // start mark has no row to be stored in, so the channel below is renumbered
    // without it.
    window->ListBoxChannelSets->removeAllRows();
    EXPECT_TRUE(window->StoreSelectedChannel());
    EXPECT_TRUE(stored("SELECT P_KEY FROM channeltype_table WHERE ACTUAL_UID = ?", 1001).isEmpty());
    // With the dimmer's rows gone its tag is empty, and the PAN channel below now counts as part
    // 0.
    EXPECT_EQ(tags(window->ListBoxDMXChannels, 4), (QStringList{"", "0"}));
}

// The delete and the rewrite commit together or not at all.
TEST_F(Window1StoreTest, AFailureKeepsTheOldRowsAndSaysSoOnce) {
    // Each case runs setUp SQL that makes one step of the store fail and tearDown to undo it;
    // message is the single text the failure must report.
    struct Case {
        const char* what;
        const char* setUp;
        const char* tearDown;
        const char* message;
        // The attribute stored: the catalogue is read for a channel given another one.
        const char* attribute = "DIM";
    };
    // The insert trigger fires only on the set named boom, the second of three, so one new row is
    // already written when the store fails. The delete trigger stops the store before anything is
    // written. The third case puts a temporary presettypes_table without FEATURE_NAME in front of
    // the catalogue, so reading the catalogue fails.
    const Case cases[] = {
        {"an insert fails",
         "CREATE TEMP TRIGGER refuse BEFORE INSERT ON channeltype_table WHEN NEW.CHANNELSET_NAME = 'boom' "
         "BEGIN SELECT RAISE(ABORT, 'forced'); END",
         "DROP TRIGGER refuse", "Error: forced"},
        {"the delete fails",
         "CREATE TEMP TRIGGER refuse BEFORE DELETE ON channeltype_table BEGIN SELECT RAISE(ABORT, 'forced'); "
         "END",
         "DROP TRIGGER refuse", "Error: forced"},
        {"the catalogue cannot be read", "CREATE TEMP TABLE presettypes_table (ATTRIBUTE_NAME text)",
         "DROP TABLE temp.presettypes_table", "DB Error: no such column: FEATURE_NAME", "IRIS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh database and an emptied list holding one stored channel
        // with the sets closed and open, so the old rows expected afterwards are the same each
        // time.
        useFreshWorkingDatabase();
        window->ListBoxDMXChannels->removeAllRows();
        addChannel({"1", "", "DIM", 1001, true, {{"DIM", "closed", "0", "0"}, {"DIM", "open", "1", "255"}}});
        // "kept" is not a number any renumbering would write, so finding it afterwards shows that
        // the failed store did not refresh the start-address tags.
        window->ListBoxDMXChannels->setCellTag(0, 4, "kept");
        // Cleared after addChannel, so only messages from the failing store are counted.
        scripted().reset();

        ASSERT_TRUE(Module1::myDB->execute(c.setUp));
        fillSets(window->ListBoxChannelSets,
                 {{"DIM", "first", "0", "9"}, {"DIM", "boom", "10", "19"}, {"DIM", "third", "20", "29"}}, 1001);
        // The attribute is swapped in only for the store and set back before tearDown, so the
        // store after the loop uses DIM.
        window->mAttributeNameDmxChannels = c.attribute;
        EXPECT_FALSE(window->StoreSelectedChannel());
        window->mAttributeNameDmxChannels = "DIM";
        ASSERT_TRUE(Module1::myDB->execute(c.tearDown));

        // Exactly one message per failure, not one per set.
        EXPECT_EQ(scripted().messages, QStringList{c.message});
        EXPECT_EQ(stored("SELECT CHANNELSET_NAME FROM channeltype_table WHERE ACTUAL_UID = ?", 1001),
                  (QStringList{"closed", "open"}));
        EXPECT_EQ(window->ListBoxDMXChannels->cellTag(0, 4), "kept") << "the start-address tags stay";
    }

    // Afterwards the database takes the next store as usual.
    scripted().reset();
    // The set list still holds first, boom and third from the last case; with the trigger and the
    // temporary table gone, all three are stored.
    EXPECT_TRUE(window->StoreSelectedChannel());
    EXPECT_EQ(stored("SELECT CHANNELSET_NAME FROM channeltype_table WHERE ACTUAL_UID = ?", 1001),
              (QStringList{"first", "boom", "third"}));
    EXPECT_TRUE(scripted().messages.isEmpty());
}

TEST_F(Window1StoreTest, AChannelWithoutANumberedUidIsNotStored) {
    // Both the list row's UID cell and mUIDCurrent are empty, so the store has no number to write
    // as ACTUAL_UID.
    window->ListBoxDMXChannels->addRow({"1", "", "DIM", "", "", ""});
    window->mUIDCurrent = "";
    window->mAttributeNameDmxChannels = "DIM";
    fillSets(window->ListBoxChannelSets, {{"DIM", "open", "0", "255"}}, 1001);

    EXPECT_FALSE(window->StoreSelectedChannel());
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages[0].startsWith("DB Error: "));
    // No channel was added in this test, so a count of 0 shows the failed store wrote no row at
    // all.
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM channeltype_table"), 0) << "nothing beside rows that were never deleted";
}

TEST_F(Window1StoreTest, AttributesOutsideTheCatalogueAreStoredWithoutNames) {
    // IT'S carries a single quote into the stored attribute, and it must come back unchanged and
    // without an error message; only UID 1001 gets a start mark.
    const std::pair<const char*, int> attributes[] = {{"NOSUCH", 1001}, {"IT'S", 1002}};
    for (const auto& [attribute, uid] : attributes)
        addChannel({"1", "", attribute, uid, uid == 1001, {{"X", "a", "0", "255"}}});

    const store::Rows rows = Module1::myDB->query(
        "SELECT CHANNELTYPE_ATTRIBUTE_NAME, CHANNELTYPE_FEATURE_NAME, CHANNELTYPE_PRESETTYPE_NAME "
        "FROM channeltype_table ORDER BY P_KEY");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].text("CHANNELTYPE_ATTRIBUTE_NAME"), "IT'S");
    // Neither attribute is in the catalogue, so the feature and preset-type names are stored as
    // empty text instead of failing the store.
    for (const store::Row& row : rows) {
        EXPECT_EQ(row.text("CHANNELTYPE_FEATURE_NAME"), "");
        EXPECT_EQ(row.text("CHANNELTYPE_PRESETTYPE_NAME"), "");
    }
    EXPECT_TRUE(scripted().messages.isEmpty());
}

// Every stored row, value by value with its kind, so that "1" and 1 tell apart.
QStringList channelTable() {
    // Rows are read in P_KEY order, one line each with values joined by '|', so comparing two
    // lists also compares row order and column order.
    QStringList lines;
    for (const store::Row& row : Module1::myDB->query("SELECT * FROM channeltype_table ORDER BY P_KEY")) {
        QStringList values;
        for (int i = 0; i < row.size(); ++i)
            values << QString::number(int(row.at(i).kind())) + u':' + row.at(i).toText();
        lines << values.join(u'|');
    }
    return lines;
}

// The store renumbers once after the last row of a channel. Storing each set on its
// own, the list order stored and the channels renumbered after every one of them,
// must leave the same table row for row, before and after the export's numbering.
TEST_F(Window1StoreTest, RenumberingOnceLeavesTheTableRenumberingAfterEveryRowLeaves) {
    using Sets = QList<Set>;
    // A later store of an already-added list row with new sets; an empty Sets list stores the
    // channel with no sets, which removes its rows.
    struct Restore {
        int row;
        Sets sets;
    };
    struct Fixture {
        const char* what;
        QList<Channel> channels;
        QList<Restore> restores = {};
    };
    // The fixtures cover mixed 8- and 16-bit channels with several start marks, repeated DUMMY
    // attributes, and sets listed out of DMX and subattribute order. The last one re-stores rows 0
    // and 2 after all three channels exist.
    const Fixture fixtures[] = {
        {"8 and 16 bit over several start addresses",
         {{"1", "", "DIM", 1001, true, {{"DIM", "closed", "0", "0"}, {"DIM", "open", "1", "255"}}},
          {"2", "3", "PAN", 1002, false, {{"PAN", "left", "0", "32767"}, {"PAN", "right", "32768", "65535"}}},
          {"1", "2", "TILT", 1003, true, {{"TILT", "all", "0", "65535"}}},
          {"3", "", "IRIS", 1004, false, {{"IRIS", "open", "0", "127"}, {"IRIS", "closed", "128", "255"}}},
          {"1", "", "FROST", 1005, true, {{"FROST", "in", "0", "255"}}}}},
        {"several DUMMY channels among others",
         {{"1", "", "DUMMY", 1001, true, {{"DUMMY", "a", "0", "255"}}},
          {"2", "", "DUMMY", 1002, false, {{"DUMMY", "b", "0", "127"}, {"DUMMY", "c", "128", "255"}}},
          {"3", "", "DIM", 1003, false, {{"DIM", "full", "0", "255"}}},
          {"1", "", "DUMMY", 1004, true, {{"DUMMY", "d", "0", "255"}}}}},
        {"sets and functions out of order",
         {{"1", "", "GOBO1", 1001, true,
           {{"GOBO1_INDEX", "three", "200", "255"}, {"GOBO1_SPIN", "slow", "100", "149"},
            {"GOBO1_INDEX", "one", "0", "49"}, {"GOBO1_SPIN", "fast", "150", "199"},
            {"GOBO1_INDEX", "two", "50", "99"}}},
          {"2", "", "DIM", 1002, false, {{"DIM", "top", "128", "255"}, {"DIM", "low", "0", "127"}}}}},
        {"a channel stored again above others",
         {{"1", "", "DIM", 1001, true, {{"DIM", "full", "0", "255"}}},
          {"2", "3", "PAN", 1002, false, {{"PAN", "all", "0", "65535"}}},
          {"4", "", "IRIS", 1003, true, {{"IRIS", "all", "0", "255"}}}},
         {{0, {{"DIM", "low", "0", "99"}, {"DIM", "mid", "100", "199"}, {"DIM", "high", "200", "255"}}},
          {2, {}}}},
    };

    // Selects a channel of the list with the sets to store for it.
    const auto select = [this](int row, int uid, const Sets& sets) {
        // Loads the selection fields from the list row's cells (column 0 coarse, 1 fine, 2
        // attribute, 5 highlight), so both runs store from the same fields.
        ListBox* dmx = window->ListBoxDMXChannels;
        window->mRowDmxChannels = row;
        window->mUIDCurrent = QString::number(uid);
        window->mAttributeNameDmxChannels = dmx->cell(row, 2);
        window->mAttributeCoarseDmxChannels = dmx->cell(row, 0);
        window->mAttributeFineDmxChannels = dmx->cell(row, 1);
        window->mAttributeHighlightValue = dmx->cell(row, 5);
        fillSets(window->ListBoxChannelSets, sets, uid);
    };
    // The same store, one set at a time, each followed by the list order and the numbering.
    const auto storeSetBySet = [&](int row, int uid, const Sets& sets) {
        select(row, uid, sets);
        // The channel's old rows are deleted once up front; each flush below then adds one set,
        // where a single store handles all sets together.
        DBAccessController().PreFlushDelete();
        if (sets.isEmpty())
            window->FlushFromListboxToDB(); // writes nothing, refreshes the start-address tags
        for (const Set& set : sets) {
            fillSets(window->ListBoxChannelSets, {set}, uid);
            window->FlushFromListboxToDB();
        }
    };
    const auto run = [&](const Fixture& f, bool setBySet) {
        // Both runs start from a fresh database, an empty list and a cleared break flag, so the
        // first run leaves nothing behind for the second.
        useFreshWorkingDatabase();
        window->ListBoxDMXChannels->removeAllRows();
        window->mIsDmxBreak.clear();
        for (const Channel& c : f.channels) {
            if (!setBySet) {
                addChannel(c);
                continue;
            }
            ListBox* dmx = window->ListBoxDMXChannels;
            // The set-by-set run builds the list row itself instead of using addChannel: the UID
            // goes in column 3 and the start mark becomes a checkbox in column 4.
            dmx->addRow({c.coarse, c.fine, c.attribute, QString::number(c.uid), {}, c.highlight});
            dmx->setCellType(dmx->lastIndex(), 4, ListBox::CellType::CheckBox);
            dmx->setCellCheck(dmx->lastIndex(), 4, c.startMark);
            if (c.startMark)
                window->mIsDmxBreak = QStringLiteral("yes");
            storeSetBySet(dmx->lastIndex(), c.uid, c.sets);
        }
        // Restores run after all channels exist, so each re-store happens above channels that are
        // already numbered.
        for (const Restore& r : f.restores) {
            const int uid = f.channels[r.row].uid;
            if (setBySet) {
                storeSetBySet(r.row, uid, r.sets);
            } else {
                select(r.row, uid, r.sets);
                EXPECT_TRUE(window->StoreSelectedChannel());
            }
        }
        // The table is captured both before and after the export's numbering, so a difference in
        // either state shows up.
        QStringList tables = channelTable();
        DBAccessController forExport;
        forExport.UpdateAllDmxRows();
        // The export flag is set after UpdateAllDmxRows and before UpdateIndex01Type, so only the
        // index numbering runs in export mode.
        forExport.ThisUpdateIsForTheExport = true;
        forExport.UpdateIndex01Type();
        tables << QStringLiteral("after the export's numbering") << channelTable();
        tables << tags(window->ListBoxDMXChannels, 4).join(u',');
        return tables;
    };

    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.what);
        const QStringList once = run(f, false);
        const QStringList everyRow = run(f, true);
        // Comparing the joined text prints both tables in full when they differ.
        EXPECT_EQ(once.join(u'\n').toStdString(), everyRow.join(u'\n').toStdString());
        // Guards against two equal but empty results. With r stored rows the list has 2r + 2
        // lines, so more than 3 lines needs at least one row.
        EXPECT_GT(once.size(), 3);
    }
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
}

} // namespace
