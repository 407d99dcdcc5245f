/*
 * Tests of the controller's read-only look-ups: duplicate checks for attribute names and
 * coarse/fine channels, a channel's stored start address, catalogue look-ups in the reference
 * tables, bit depth and zoom, and the listing of instance attributes into the faked window.
 * Channels are first written with storeChannel or storeNumberedChannel, then asked about.
 * FeatureDatabase swaps in a database holding only a feature-descriptions table, both to control
 * units and to make every channel look-up fail. Each test also checks the messages shown: none on
 * a normal answer, one "DB Error: " message on refused input or a failed query.
 */
#include "DBAccessFixtures.h"

#include <functional>
#include <memory>

namespace {

class Lookups : public WorkingDatabaseTest {
protected:
    // A fixture member, so the windows are registered before SetUp and stay so for the whole test.
    FakeWindows windows;

    // Stores channels with the given coarse/fine channels and start-address numbers.
    static void storeNumberedChannel(const QString& uid, const QString& attribute, const QString& coarse,
                                     const QString& fine, const QString& startAddress, int sets = 1) {
        QList<SetRow> rows;
        for (int i = 0; i < sets; ++i)
            rows.append({attribute, QString::number(i), QString::number(i), QString::number(i)});
        storeChannel(uid, attribute, coarse, fine, rows);
        // The start address goes into CHANNELTYPE_PART of all the channel's rows afterwards,
        // because storeChannel does not set CHANNELTYPE_DMX_BREAK, which the controller stores in
        // that column.
        DBAccessController().UpdateRecords(uid, "CHANNELTYPE_PART", startAddress);
    }
};

// Swaps the working database for a small one holding only the feature descriptions a
// test needs, and puts the working database back afterwards.
class FeatureDatabase {
public:
    // saved_ takes the working database first, which leaves Module1::myDB empty before the
    // in-memory one is put in; only featuredescriptions_table exists there, so any query on the
    // channel tables fails.
    FeatureDatabase() : saved_(std::move(Module1::myDB)) {
        Module1::myDB = std::make_unique<store::Database>();
        Module1::myDB->openInMemory();
        Module1::myDB->write("CREATE TABLE featuredescriptions_table (P_KEY integer PRIMARY KEY ASC, FEATURE_NAME text, "
                             "FEATURE_NAME_ZQ text, FEATURE_DESCRIPTION text, FEATURE_UNIT_NAME text, "
                             "FEATURE_DEFAULT_VALUE text)");
    }
    // Moving saved_ back restores the working database for the rest of the test and for TearDown.
    ~FeatureDatabase() { Module1::myDB = std::move(saved_); }
    // The key goes into both FEATURE_NAME and FEATURE_NAME_ZQ; FEATURE_DEFAULT_VALUE stays NULL.
    void add(const QString& key, const QString& description, const QString& unit) {
        Module1::myDB->write("INSERT INTO featuredescriptions_table (FEATURE_NAME, FEATURE_NAME_ZQ, "
                             "FEATURE_DESCRIPTION, FEATURE_UNIT_NAME) VALUES (?, ?, ?, ?)",
                             {key, key, description, unit});
    }

private:
    std::unique_ptr<store::Database> saved_;
};

TEST_F(Lookups, DuplicateAttributeNameCheckerCountsChannelsNotRows) {
    struct Case {
        const char* name;
        QList<std::pair<QString, QString>> channels; // uid, attribute
        QString asked;
        QString answer;
    };
    // Channels count, not rows: one DIM channel with three sets is Unique. DUMMY in any letter
    // case answers empty once two or more channels carry it, yet one DUMMY channel answers Unique.
    // Other names compare with their letter case, so DIM beside dim is Unique. An apostrophe in
    // the name is matched like any other character.
    const std::vector<Case> cases = {
        {"two DIM channels", {{"1001", "DIM"}, {"1002", "DIM"}}, "DIM", "Duplicate"},
        {"one DIM channel with three sets", {{"1001", "DIM"}}, "DIM", "Unique"},
        {"three DUMMY channels", {{"1001", "DUMMY"}, {"1002", "DUMMY"}, {"1003", "DUMMY"}}, "DUMMY", ""},
        {"one DUMMY channel", {{"1001", "DUMMY"}}, "DUMMY", "Unique"},
        {"two dummy channels in lower case", {{"1001", "dummy"}, {"1002", "dummy"}}, "dummy", ""},
        {"an attribute no channel carries", {{"1001", "DIM"}}, "PAN", "Unique"},
        {"letter case counts in the table", {{"1001", "DIM"}, {"1002", "dim"}}, "DIM", "Unique"},
        {"an apostrophe", {{"1001", "O'DIM"}, {"1002", "O'DIM"}}, "O'DIM", "Duplicate"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from an empty database so earlier cases' channels do not count; every
        // channel gets three sets at start address 1.
        useFreshWorkingDatabase();
        for (const auto& [uid, attribute] : k.channels)
            storeNumberedChannel(uid, attribute, "1", "", "1", 3);
        EXPECT_EQ(DBAccessController().DuplicateAttributeNameChecker(k.asked), k.answer);
    }
    // Checked once after the loop, since no case may show a message.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Lookups, DuplicateCoarseFineCheckerLooksWithinOneStartAddress) {
    storeNumberedChannel("1001", "PAN", "5", "6", "1", 3);
    storeNumberedChannel("1002", "TILT", "6", "", "1", 2);
    storeNumberedChannel("1003", "ZOOM", "7", "7", "1", 2);
    storeNumberedChannel("1004", "DIM", "6", "", "2");
    struct Case {
        QString channel, startAddress, answer;
    };
    // Coarse and fine both count, within one start address only. "6" is 1001's fine and 1002's
    // coarse, so it is Duplicate; "5" occurs once; "7" is coarse and fine of the same channel,
    // which still counts as one; in address 2 only 1004 uses 6. " 6 " answers like "6", so
    // surrounding blanks do not matter.
    const std::vector<Case> cases = {
        {"6", "1", "Duplicate"}, {"5", "1", "Unique"},  {"6", "2", "Unique"},
        {"7", "1", "Unique"},    {"9", "1", "Unique"},  {" 6 ", "1", "Duplicate"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE((k.channel + " in " + k.startAddress).toStdString());
        EXPECT_EQ(DBAccessController().DuplicateCoarseFineChecker(k.channel, k.startAddress), k.answer);
    }
    EXPECT_TRUE(messages().isEmpty());

    // An empty channel, a start address that is not a number, or either argument carrying extra
    // SQL text answers empty and shows exactly one "DB Error: " message; the reset per case keeps
    // each count to that call.
    for (const auto& [channel, startAddress] : {std::pair<QString, QString>{"", "1"}, {"6", "x"},
                                                {"6) OR (1=1", "1"}, {"6", "1 OR 1=1"}}) {
        SCOPED_TRACE((channel + " in " + startAddress).toStdString());
        scripted().reset();
        EXPECT_EQ(DBAccessController().DuplicateCoarseFineChecker(channel, startAddress), "");
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].startsWith("DB Error: "));
    }
}

TEST_F(Lookups, FindDmxBreakNumberAnswersTheStoredStartAddress) {
    // Both channels are marked, so once UpdateAllDmxRows stores list order and marks,
    // UpdateIndex01Type gives them start addresses 1 and 2, counting marks from the top.
    windows.dmxRows = {{"1001", true}, {"1002", true}};
    storeChannel("1001", "DIM", "1", "", {{"DIM", "a", "0", "1"}});
    storeChannel("1002", "PAN", "1", "", {{"PAN", "b", "0", "1"}, {"PAN", "c", "0", "1"}});
    DBAccessController numbering;
    numbering.UpdateAllDmxRows();
    numbering.UpdateIndex01Type();

    DBAccessController c;
    EXPECT_EQ(c.FindDmxBreakNumber("1001"), "1");
    EXPECT_EQ(c.FindDmxBreakNumber("1002"), "2");
    EXPECT_EQ(c.FindDmxBreakNumber("4711"), "") << "a UID without rows";
    EXPECT_EQ(c.FindDmxBreakNumber(""), "") << "the empty row of a channel being added";
    // A UID carrying quotes and SQL text matches no row and, unlike refused input to the
    // coarse/fine checker, shows no message.
    EXPECT_EQ(c.FindDmxBreakNumber("1001' OR '1'='1"), "");
    EXPECT_TRUE(messages().isEmpty());
}

// The fresh working database already holds the reference tables these look-ups read. Units come
// back in parentheses, and a feature without a unit gives "".
TEST_F(Lookups, CatalogueLookupsAnswerFromTheReferenceTables) {
    DBAccessController c;
    EXPECT_EQ(c.FindAttributeName("COLOR1_SPIN"), "COLOR1");
    EXPECT_EQ(c.FindFeatureName("COLOR1"), "COLOR1");
    EXPECT_EQ(c.FindPresetTypeName("COLOR1"), "COLOR");
    EXPECT_EQ(c.FindPresetTypeName("ZOOM"), "FOCUS");
    EXPECT_EQ(c.FindFeatureName("PAN"), "POSITION");
    EXPECT_EQ(c.FindSubAttrPrettyName("COLOR1WHEELRANDOM"), "Rnd");
    EXPECT_EQ(c.GetSubAttributeDescription("PAN"), "Moves the beam horizontally, around the pan axis.");
    EXPECT_EQ(c.GetSubAttributePhysicalUnits("PAN"), "(deg)");
    EXPECT_EQ(c.GetSubAttributePhysicalUnits("DIM"), "(%)");
    EXPECT_EQ(c.GetSubAttributePhysicalUnits("DIGITALIRISSTROBE"), "(Hz)");
    EXPECT_EQ(c.GetSubAttributePhysicalUnits("DIMMERCURVE"), "") << "a feature without unit";
    // Every look-up answers empty for the empty key, an unknown key, a key with an apostrophe, or
    // a known key in lower case, and shows nothing.
    for (const QString missing : {"", "NOSUCHATTRIBUTE", "O'DIM", "color1"}) {
        SCOPED_TRACE(missing.toStdString());
        EXPECT_EQ(c.FindAttributeName(missing), "");
        EXPECT_EQ(c.FindFeatureName(missing), "");
        EXPECT_EQ(c.FindPresetTypeName(missing), "");
        EXPECT_EQ(c.FindSubAttrPrettyName(missing), "");
        EXPECT_EQ(c.GetSubAttributeDescription(missing), "");
        EXPECT_EQ(c.GetSubAttributePhysicalUnits(missing), "");
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Lookups, FeatureDescriptionAndUnitSuffix) {
    FeatureDatabase features;
    // Each stored unit name with the suffix expected for it. Both spellings tried for degrees and
    // rpm map to one suffix; a unit outside the list and an empty one give "".
    const std::vector<std::pair<QString, QString>> units = {
        {"Seconds", "(s)"}, {"Hertz", "(Hz)"}, {"Percent", "(%)"}, {"Degrees", "(deg)"}, {"degrees", "(deg)"},
        {"RPM", "(rpm)"},   {"rpm", "(rpm)"},   {"Meters", ""},     {"", ""},
    };
    // Key i is "KEY<i>" with description "Feature <i>'s text", so KEY3 is the Degrees entry, and
    // every description holds an apostrophe.
    for (size_t i = 0; i < units.size(); ++i)
        features.add(QStringLiteral("KEY%1").arg(i), QStringLiteral("Feature %1's text").arg(i), units[i].first);

    DBAccessController c;
    for (size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(units[i].first.toStdString());
        EXPECT_EQ(c.GetSubAttributePhysicalUnits(QStringLiteral("KEY%1").arg(i)), units[i].second);
    }
    EXPECT_EQ(c.GetSubAttributeDescription("KEY3"), "Feature 3's text");
    EXPECT_EQ(c.GetSubAttributeDescription("NOKEY"), "");
    EXPECT_EQ(c.GetSubAttributePhysicalUnits("NOKEY"), "");
    // "key3" misses because the stored key is upper case and the database compares it with its
    // letter case.
    EXPECT_EQ(c.GetSubAttributeDescription("key3"), "") << "the key compares as the database does";
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Lookups, AFailedQueryShowsDbErrorAndAnswersEmpty) {
    // A database without the fixture-type tables: every channel look-up fails.
    FeatureDatabase features;
    DBAccessController c;
    // A marker value: when its query fails, GetSubAttributeData must leave the controller's
    // properties as they were.
    c.CHANNELFUNCTION_FROM = "kept";
    // Each case names a look-up and says whether it gave its empty answer: empty text, 0, false,
    // untouched properties, or no appended window rows.
    const std::vector<std::pair<const char*, std::function<bool()>>> cases = {
        {"DuplicateAttributeNameChecker", [&] { return c.DuplicateAttributeNameChecker("DIM").isEmpty(); }},
        {"DuplicateCoarseFineChecker", [&] { return c.DuplicateCoarseFineChecker("1", "1").isEmpty(); }},
        {"FindAttributeName", [&] { return c.FindAttributeName("DIM").isEmpty(); }},
        {"FindDmxBreakNumber", [&] { return c.FindDmxBreakNumber("1001").isEmpty(); }},
        {"GetSubAttributeCount", [&] { return c.GetSubAttributeCount("DIM", "DIM") == 0; }},
        {"GetSubAttributeData",
         [&] {
             c.GetSubAttributeData("DIM", "DIM");
             return c.CHANNELFUNCTION_FROM == "kept";
         }},
        {"Lookup8Bit16Bit", [&] { return c.Lookup8Bit16Bit("DIM", "DIM") == 0; }},
        {"LookupZoomExists", [&] { return !c.LookupZoomExists(); }},
        {"LoadInstanceAttributes",
         [&] {
             c.LoadInstanceAttributes();
             return windows.instanceRows.isEmpty();
         }},
    };
    // The reset per case makes the message check cover only that one call, which must show exactly
    // one "DB Error: no such table" message.
    for (const auto& [name, answersEmpty] : cases) {
        SCOPED_TRACE(name);
        scripted().reset();
        EXPECT_TRUE(answersEmpty());
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].startsWith("DB Error: no such table")) << messages()[0].toStdString();
    }
}

TEST_F(Lookups, Lookup8Bit16BitAndZoom) {
    DBAccessController c;
    // Asked on an empty table, the zoom look-up answers false without a message.
    EXPECT_FALSE(c.LookupZoomExists()) << "an empty fixture type";
    storeChannel("1001", "PAN", "1", "2", {{"PAN", "Pan", "0", "65535"}});
    storeChannel("1002", "DIM", "3", "", {{"DIM", "Open", "0", "255"}});
    storeChannel("1003", "zoom", "4", "", {{"ZOOM", "Zoom", "0", "255"}});
    // Both arguments must match a stored channel. A fine channel gives 16 and no fine gives 8; no
    // channel with the pair gives 0.
    EXPECT_EQ(c.Lookup8Bit16Bit("PAN", "PAN"), 16);
    EXPECT_EQ(c.Lookup8Bit16Bit("DIM", "DIM"), 8);
    EXPECT_EQ(c.Lookup8Bit16Bit("IRIS", "DIM"), 0);
    EXPECT_EQ(c.Lookup8Bit16Bit("PAN", "TILT"), 0);
    // Channel 1003 has attribute "zoom" and subattribute ZOOM and still answers false; only 1004,
    // with attribute ZOOM, makes it true.
    EXPECT_FALSE(c.LookupZoomExists()) << "the name compares with its letter case";
    storeChannel("1004", "ZOOM", "5", "", {{"ZOOM", "Zoom", "0", "255"}});
    EXPECT_TRUE(c.LookupZoomExists());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Lookups, LoadInstanceAttributesListsOneRowPerAttributeByStartAddress) {
    windows.instanceRows.append({"99", "9", "ALREADY THERE"});
    storeNumberedChannel("1001", "DIM", "3", "", "2", 2);
    storeNumberedChannel("1002", "PAN", "2", "3", "1", 2);
    storeNumberedChannel("1003", "DUMMY", "1", "", "1");
    storeNumberedChannel("1004", "DUMMY", "5", "", "1");
    storeNumberedChannel("1005", "TILT", "1", "", "2");
    storeNumberedChannel("0", "GHOST", "1", "", "1");

    // Rows are appended after the one already there, never replacing it.
    DBAccessController().LoadInstanceAttributes();

    QStringList got;
    for (const FakeWindows::InstanceRow& r : windows.instanceRows)
        got << r.patch + "|" + r.startAddress + "|" + r.attribute;
    // Format patch|start address|attribute, where patch is the coarse channel. Multi-set channels
    // give one row each, ordered by start address and then patch. The two DUMMY channels of
    // address 1 give the single row with patch 1, and UID 0 gives none.
    EXPECT_EQ(got, QStringList({"99|9|ALREADY THERE", "1|1|DUMMY", "2|1|PAN", "1|2|TILT", "3|2|DIM"}));
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace
