#include "MainWindowFixture.h"

#include "store/DBAccessController.h"

namespace {

using Window1StoreTest = MainWindowTest;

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
    addChannel(kDimmer);
    addChannel({"7", "", "PAN", 1002, false, {{"PAN", "home", "0", "255"}}});

    const store::Rows rows = Module1::myDB->query("SELECT * FROM channeltype_table WHERE ACTUAL_UID = ? ORDER BY P_KEY",
                                                  {1001});
    ASSERT_EQ(rows.size(), 2u);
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
        {"CHANNELFUNCTION_ATTRIBUTE_NAME", ""}, {"CHANNELSET_INDEX", ""},
        {"DMX_BREAK_FLAG", "yes"},           {"LISTBOX_INDEX", "0"},
    };
    for (const store::Row& row : rows) {
        for (const auto& [column, value] : shared)
            EXPECT_EQ(row.text(column), value) << column;
    }
    // Columns of each set; the range marks land as numbers in their integer columns.
    const char* const perSet[] = {"CHANNELSET_NAME",      "CHANNELSET_FROM_DMX", "CHANNELSET_TO_DMX",
                                  "CHANNELSET_SLOT_INDEX", "CHANNELSET_SLOT_FROM", "CHANNELSET_SLOT_TO",
                                  "CHANNELSET_AUTO_CREATE"};
    const QStringList expected[] = {{"closed", "0", "0", "-", "0", "0", ""},
                                    {"open", "1", "65535", "2", "-0.5", "0.5", "false"}};
    for (int i = 0; i < 2; ++i) {
        for (int c = 0; c < int(std::size(perSet)); ++c)
            EXPECT_EQ(rows[i].text(perSet[c]), expected[i][c]) << perSet[c] << " of set " << i;
    }

    // The second channel: next in the list, in the first channel's start address.
    EXPECT_EQ(stored("SELECT CHANNELTYPE_INDEX FROM channeltype_table WHERE ACTUAL_UID = ?", 1002), QStringList{"1"});
    EXPECT_EQ(stored("SELECT CHANNELTYPE_PART FROM channeltype_table WHERE ACTUAL_UID = ?", 1002), QStringList{"1"});
    EXPECT_EQ(tags(window->ListBoxDMXChannels, 4), (QStringList{"1", "1"}));
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
}

TEST_F(Window1StoreTest, StoringAgainReplacesOnlyThatChannelsRows) {
    addChannel(kDimmer);
    addChannel({"7", "", "PAN", 1002, false, {{"PAN", "min", "0", "0"}, {"PAN", "max", "255", "255"}}});

    window->mRowDmxChannels = 0;
    window->mUIDCurrent = "1001";
    window->mAttributeNameDmxChannels = "DIM";
    fillSets(window->ListBoxChannelSets, {{"DIM", "full", "0", "255"}}, 1001);
    EXPECT_TRUE(window->StoreSelectedChannel());
    EXPECT_EQ(stored("SELECT CHANNELSET_NAME FROM channeltype_table WHERE ACTUAL_UID = ?", 1001), QStringList{"full"});
    EXPECT_EQ(stored("SELECT CHANNELSET_NAME FROM channeltype_table WHERE ACTUAL_UID = ?", 1002),
              (QStringList{"min", "max"}));

    // No sets: the channel's rows go, and its start-address number with them.
    window->ListBoxChannelSets->removeAllRows();
    EXPECT_TRUE(window->StoreSelectedChannel());
    EXPECT_TRUE(stored("SELECT P_KEY FROM channeltype_table WHERE ACTUAL_UID = ?", 1001).isEmpty());
    EXPECT_EQ(tags(window->ListBoxDMXChannels, 4), (QStringList{"", "1"}));
}

// The delete and the rewrite commit together or not at all.
TEST_F(Window1StoreTest, AFailureKeepsTheOldRowsAndSaysSoOnce) {
    struct Case {
        const char* what;
        const char* setUp;
        const char* tearDown;
        const char* message;
    };
    const Case cases[] = {
        {"an insert fails",
         "CREATE TEMP TRIGGER refuse BEFORE INSERT ON channeltype_table WHEN NEW.CHANNELSET_NAME = 'boom' "
         "BEGIN SELECT RAISE(ABORT, 'forced'); END",
         "DROP TRIGGER refuse", "Error: forced"},
        {"the delete fails",
         "CREATE TEMP TRIGGER refuse BEFORE DELETE ON channeltype_table BEGIN SELECT RAISE(ABORT, 'forced'); END",
         "DROP TRIGGER refuse", "Error: forced"},
        {"the catalogue cannot be read",
         "CREATE TEMP TABLE presettypes_table (ATTRIBUTE_NAME text)", "DROP TABLE temp.presettypes_table",
         "DB Error: no such column: FEATURE_NAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useFreshWorkingDatabase();
        window->ListBoxDMXChannels->removeAllRows();
        addChannel({"1", "", "DIM", 1001, true, {{"DIM", "closed", "0", "0"}, {"DIM", "open", "1", "255"}}});
        window->ListBoxDMXChannels->setCellTag(0, 4, "kept");
        scripted().reset();

        ASSERT_TRUE(Module1::myDB->execute(c.setUp));
        fillSets(window->ListBoxChannelSets,
                 {{"DIM", "first", "0", "9"}, {"DIM", "boom", "10", "19"}, {"DIM", "third", "20", "29"}}, 1001);
        EXPECT_FALSE(window->StoreSelectedChannel());
        ASSERT_TRUE(Module1::myDB->execute(c.tearDown));

        EXPECT_EQ(scripted().messages, QStringList{c.message});
        EXPECT_EQ(stored("SELECT CHANNELSET_NAME FROM channeltype_table WHERE ACTUAL_UID = ?", 1001),
                  (QStringList{"closed", "open"}));
        EXPECT_EQ(window->ListBoxDMXChannels->cellTag(0, 4), "kept") << "the start-address tags stay";
    }

    // Afterwards the database takes the next store as usual.
    scripted().reset();
    EXPECT_TRUE(window->StoreSelectedChannel());
    EXPECT_EQ(stored("SELECT CHANNELSET_NAME FROM channeltype_table WHERE ACTUAL_UID = ?", 1001),
              (QStringList{"first", "boom", "third"}));
    EXPECT_TRUE(scripted().messages.isEmpty());
}

TEST_F(Window1StoreTest, AChannelWithoutANumberedUidIsNotStored) {
    window->ListBoxDMXChannels->addRow({"1", "", "DIM", "", "", ""});
    window->mUIDCurrent = "";
    window->mAttributeNameDmxChannels = "DIM";
    fillSets(window->ListBoxChannelSets, {{"DIM", "open", "0", "255"}}, 1001);

    EXPECT_FALSE(window->StoreSelectedChannel());
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages[0].startsWith("DB Error: "));
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM channeltype_table"), 0) << "nothing beside rows that were never deleted";
}

TEST_F(Window1StoreTest, AttributesOutsideTheCatalogueAreStoredWithoutNames) {
    const std::pair<const char*, int> attributes[] = {{"NOSUCH", 1001}, {"IT'S", 1002}};
    for (const auto& [attribute, uid] : attributes)
        addChannel({"1", "", attribute, uid, uid == 1001, {{"X", "a", "0", "255"}}});

    const store::Rows rows = Module1::myDB->query(
        "SELECT CHANNELTYPE_ATTRIBUTE_NAME, CHANNELTYPE_FEATURE_NAME, CHANNELTYPE_PRESETTYPE_NAME "
        "FROM channeltype_table ORDER BY P_KEY");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].text("CHANNELTYPE_ATTRIBUTE_NAME"), "IT'S");
    for (const store::Row& row : rows) {
        EXPECT_EQ(row.text("CHANNELTYPE_FEATURE_NAME"), "");
        EXPECT_EQ(row.text("CHANNELTYPE_PRESETTYPE_NAME"), "");
    }
    EXPECT_TRUE(scripted().messages.isEmpty());
}

} // namespace
