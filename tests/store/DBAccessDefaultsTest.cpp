/*
 * Exercises DBAccessController's subattribute defaults on the working database from
 * WorkingDatabaseTest. UpdateSubAttributeDefaults remembers six range texts for a subattribute and
 * attribute pair as a new channelfunction_table row. It also copies the ranges into
 * channeltype_table rows whose channel function names the pair. GetSubAttributeData reads back the
 * newest remembered row, and GetSubAttributeCount counts the remembered rows.
 * UpdateSubattributeData sets one channel-function column on every remembered row and matching
 * channel row of the pair. messages() shows what was reported.
 */
#include "DBAccessFixtures.h"

namespace {

// The six range texts in the order the dialog sets them: from, to, minimum DMX, maximum DMX,
// physical from, physical to.
struct Ranges {
    QString from, to, minDmx, maxDmx, physFrom, physTo;
};

class ChannelFunctionDefaults : public WorkingDatabaseTest {
protected:
    // The temp trigger made by one test is dropped after each test so it cannot refuse writes in
    // later ones; IF EXISTS keeps this quiet where no trigger was made.
    void TearDown() override { workingDb().write("DROP TRIGGER IF EXISTS temp.refuse_write"); }

    // What the DMX channel dialog does when it saves a new channel.
    static void storeDefaults(const QString& subAttribute, const QString& attribute, const Ranges& r) {
        DBAccessController c;
        c.CHANNELFUNCTION_SUBATTRIBUTE = subAttribute;
        c.CHANNELFUNCTION_ATTRIBUTE_NAME = attribute;
        c.CHANNELFUNCTION_FROM = r.from;
        c.CHANNELFUNCTION_TO = r.to;
        c.CHANNELFUNCTION_MIN_DMX_24 = r.minDmx;
        c.CHANNELFUNCTION_MAX_DMX_24 = r.maxDmx;
        c.CHANNELFUNCTION_PHYSFROM = r.physFrom;
        c.CHANNELFUNCTION_PHYSTO = r.physTo;
        // One call both remembers the ranges and copies them to matching channel rows; the tests
        // read each effect apart through seen and channelRanges.
        c.UpdateSubAttributeDefaults();
    }
    // A channel row as a file import leaves it: it names its channel function's attribute.
    static void storeImportedRow(const QString& uid, const QString& subAttribute, const QString& attribute) {
        DBAccessController c;
        c.ACTUAL_UID = uid;
        c.CHANNELTYPE_ATTRIBUTE_NAME = attribute;
        c.CHANNELFUNCTION_SUBATTRIBUTE = subAttribute;
        c.CHANNELFUNCTION_ATTRIBUTE_NAME = attribute;
        // These fixed ranges read "0 100 0 16777215 0 1" in channelRanges, which shows when
        // defaults left a channel row alone.
        c.CHANNELFUNCTION_FROM = "0";
        c.CHANNELFUNCTION_TO = "100";
        c.CHANNELFUNCTION_MIN_DMX_24 = "0";
        c.CHANNELFUNCTION_MAX_DMX_24 = "16777215";
        c.CHANNELFUNCTION_PHYSFROM = "0";
        c.CHANNELFUNCTION_PHYSTO = "1";
        c.CommitToDB();
    }
    // The six fields are joined with blanks, so a pair with nothing stored shows as five blanks.
    static QString seen(const QString& subAttribute, const QString& attribute) {
        DBAccessController c;
        c.GetSubAttributeData(subAttribute, attribute);
        return QStringList({c.CHANNELFUNCTION_FROM, c.CHANNELFUNCTION_TO, c.CHANNELFUNCTION_MIN_DMX_24,
                            c.CHANNELFUNCTION_MAX_DMX_24, c.CHANNELFUNCTION_PHYSFROM, c.CHANNELFUNCTION_PHYSTO})
            .join(' ');
    }
    // Gives one text per channel row of the uid, in P_KEY order and joined with commas; a NULL
    // wheel number shows as "null".
    static QString channelRanges(const QString& uid) {
        QStringList values;
        for (const store::Row& r : selectRows(
                 "SELECT CHANNELFUNCTION_FROM || ' ' || CHANNELFUNCTION_TO || ' ' || CHANNELFUNCTION_MIN_DMX_24 || ' ' || "
                 "CHANNELFUNCTION_MAX_DMX_24 || ' ' || CHANNELFUNCTION_PHYSFROM || ' ' || CHANNELFUNCTION_PHYSTO || ' ' || "
                 "ifnull(CHANNELFUNCTION_WHEEL_NUMBER, 'null') FROM channeltype_table WHERE ACTUAL_UID = ? ORDER BY P_KEY",
                 {uid}))
            values << r.at(0).toText();
        return values.join(',');
    }
};

TEST_F(ChannelFunctionDefaults, TheNewestStoredValuesWin) {
    // DIM/DIM is stored twice and SHUTTER/DIM is a separate pair, so the count for DIM/DIM is 2
    // and seen shows the second DIM/DIM row.
    storeDefaults("DIM", "DIM", {"0", "100", "0", "16777215", "0", "100"});
    storeDefaults("DIM", "DIM", {"10", "90", "0", "16777215", "5", "95"});
    storeDefaults("SHUTTER", "DIM", {"1", "2", "3", "4", "5", "6"});
    EXPECT_EQ(seen("DIM", "DIM"), "10 90 0 16777215 5 95");
    EXPECT_EQ(DBAccessController().GetSubAttributeCount("DIM", "DIM"), 2);
    EXPECT_EQ(seen("IRIS", "DIM"), "     ") << "nothing stored: six empty texts";
    EXPECT_EQ(DBAccessController().GetSubAttributeCount("IRIS", "DIM"), 0);

    // Values set in place keep the rows' age: the newest row still wins.
    DBAccessController().UpdateSubattributeData("DIM", "DIM", "CHANNELFUNCTION_FROM", "20");
    EXPECT_EQ(seen("DIM", "DIM"), "20 90 0 16777215 5 95");
    EXPECT_TRUE(messages().isEmpty());
}

// A remembered row stores its index as text, keeps the feature and preset type names as empty text
// rather than NULL, leaves both wheel columns NULL, and stores "-270" as an integer.
TEST_F(ChannelFunctionDefaults, ARememberedRowLeavesWheelAndNamesEmpty) {
    storeDefaults("PAN", "PAN", {"0", "100", "0", "16777215", "-270", "270"});
    const store::Rows rows = selectRows(
        "SELECT typeof(CFT_CHANNELFUNCTION_INDEX), CFT_CHANNELFUNCTION_FEATURE_NAME, "
        "CFT_CHANNELFUNCTION_PRESETTYPE_NAME, CFT_CHANNELFUNCTION_WHEEL_NUMBER, CFT_CHANNELFUNCTION_WHEEL_INDEX, "
        "CFT_CHANNELFUNCTION_PHYSFROM, typeof(CFT_CHANNELFUNCTION_PHYSFROM) FROM channelfunction_table");
    ASSERT_EQ(rows.size(), 1u);
    const store::Row& r = rows.front();
    EXPECT_EQ(r.at(0).toText(), "text");
    EXPECT_EQ(r.at(1).kind(), store::SqlValue::Kind::Text);
    EXPECT_EQ(r.at(1).toText(), "");
    EXPECT_EQ(r.at(2).toText(), "");
    EXPECT_TRUE(r.at(3).isNull());
    EXPECT_TRUE(r.at(4).isNull());
    EXPECT_EQ(r.at(5).toText(), "-270");
    EXPECT_EQ(r.at(6).toText(), "integer");
}

// Names with quotes check that the pair is matched as data; row 1001 from storeChannel keeps its
// own ranges although it is a PAN channel.
TEST_F(ChannelFunctionDefaults, DefaultsReachOnlyChannelRowsThatNameThePair) {
    storeChannel("1001", "PAN", "1", "2", {{"PAN", "Pan", "0", "65535"}}); // written by the main window
    storeImportedRow("1002", "TILT", "TILT");
    storeImportedRow("1003", "O'BRIEN", "ATT'R");

    storeDefaults("PAN", "PAN", {"1", "2", "3", "4", "-5", "6"});
    storeDefaults("TILT", "TILT", {"7", "8", "9", "10", "-11", "12"});
    storeDefaults("O'BRIEN", "ATT'R", {"13", "14", "15", "16", "17", "18"});

    EXPECT_EQ(channelRanges("1001"), "0 100 0 16777215 0 1 null");
    EXPECT_EQ(channelRanges("1002"), "7 8 9 10 -11 12 null");
    EXPECT_EQ(channelRanges("1003"), "13 14 15 16 17 18 null");
    EXPECT_EQ(seen("O'BRIEN", "ATT'R"), "13 14 15 16 17 18");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ChannelFunctionDefaults, ARangeThatIsNotANumberSkipsTheChannelRowsButIsRemembered) {
    storeImportedRow("1002", "TILT", "TILT");
    // Each bad "to" text gives exactly one "not a number" message and leaves the channel row as
    // imported, yet the bad text is still remembered as typed; reset() makes the count cover one
    // call only.
    for (const QString bad : {"", "12abc", "1; DELETE FROM channeltype_table"}) {
        SCOPED_TRACE(bad.toStdString());
        scripted().reset();
        storeDefaults("TILT", "TILT", {"7", bad, "9", "10", "11", "12"});
        EXPECT_EQ(channelRanges("1002"), "0 100 0 16777215 0 1 null");
        ASSERT_EQ(messages().size(), 1);
        EXPECT_EQ(messages()[0], QStringLiteral("Error: not a number: \"%1\"").arg(bad));
        EXPECT_EQ(seen("TILT", "TILT"), "7 " + bad + " 9 10 11 12");
    }
}

// Half of a tilt of 265 degrees is 132.5 either side of home: the physical range keeps
// its decimal, stored as the number it reads; the other four ranges are whole.
TEST_F(ChannelFunctionDefaults, OnlyThePhysicalRangeTakesADecimal) {
    storeImportedRow("1002", "TILT", "TILT");
    storeDefaults("TILT", "TILT", {"-132", "132", "0", "16777215", "-132.5", "132.5"});
    EXPECT_EQ(channelRanges("1002"), "-132 132 0 16777215 -132.5 132.5 null");
    EXPECT_EQ(seen("TILT", "TILT"), "-132 132 0 16777215 -132.5 132.5");
    // The physical "-132.5" is stored as a real in the remembered row, while integers stay
    // integers.
    EXPECT_EQ(selectRows("SELECT typeof(CFT_CHANNELFUNCTION_PHYSFROM) FROM channelfunction_table").front().at(0).toText(),
              "real");
    EXPECT_TRUE(messages().isEmpty());

    // A decimal in "from", a decimal in the minimum DMX or a malformed physical value each give
    // one message and leave the channel row with the ranges from before.
    const Ranges refused[] = {{"-132.5", "132", "0", "16777215", "0", "1"},
                              {"0", "100", "0.5", "16777215", "0", "1"},
                              {"0", "100", "0", "16777215", "1.2.5", "1"}};
    for (const Ranges& r : refused) {
        scripted().reset();
        storeDefaults("TILT", "TILT", r);
        EXPECT_EQ(messages().size(), 1) << r.from.toStdString() << r.minDmx.toStdString() << r.physFrom.toStdString();
        EXPECT_EQ(channelRanges("1002"), "-132 132 0 16777215 -132.5 132.5 null");
    }
}

TEST_F(ChannelFunctionDefaults, UpdateSubattributeDataSetsOneColumnEverywhereForThePair) {
    storeChannel("1001", "PAN", "1", "2", {{"PAN", "Pan", "0", "65535"}}); // written by the main window
    storeImportedRow("1002", "COLOR1", "COLOR1");
    storeDefaults("COLOR1", "COLOR1", {"0", "100", "0", "16777215", "0", "1"});
    storeDefaults("COLOR1", "COLOR1", {"0", "100", "0", "16777215", "0", "2"});
    storeDefaults("PAN", "PAN", {"0", "100", "0", "16777215", "0", "3"});
    const char* const remembered =
        "SELECT group_concat(CFT_CHANNELFUNCTION_SUBATTRIBUTE || ':' || CFT_CHANNELFUNCTION_MAX_DMX_24 || ':' || "
        "CFT_CHANNELFUNCTION_PHYSTO || ':' || ifnull(CFT_CHANNELFUNCTION_WHEEL_NUMBER, 'null'), ' ') "
        "FROM channelfunction_table";

    // Both COLOR1 remembered rows take 65793 while PAN keeps its own; channel row 1002 shows the
    // second COLOR1 defaults (physical to 2) with the new maximum.
    DBAccessController().UpdateSubattributeData("COLOR1", "COLOR1", "CHANNELFUNCTION_MAX_DMX_24", "65793");
    EXPECT_EQ(selectRows(remembered).front().at(0).toText(),
              "COLOR1:65793:1:null COLOR1:65793:2:null PAN:16777215:3:null");
    EXPECT_EQ(channelRanges("1002"), "0 100 0 65793 0 2 null");

    DBAccessController().UpdateSubattributeData("COLOR1", "COLOR1", "CHANNELFUNCTION_WHEEL_NUMBER", "1");
    EXPECT_EQ(selectRows(remembered).front().at(0).toText(), "COLOR1:65793:1:1 COLOR1:65793:2:1 PAN:16777215:3:null");
    EXPECT_EQ(channelRanges("1002"), "0 100 0 65793 0 2 1");

    // Rows the main window wrote keep their constants; only the remembered rows change.
    DBAccessController().UpdateSubattributeData("PAN", "PAN", "CHANNELFUNCTION_PHYSTO", "540");
    EXPECT_EQ(channelRanges("1001"), "0 100 0 16777215 0 1 null");
    EXPECT_EQ(seen("PAN", "PAN"), "0 100 0 16777215 0 540");

    // A pair never stored remembers nothing.
    DBAccessController().UpdateSubattributeData("IRIS", "IRIS", "CHANNELFUNCTION_FROM", "5");
    EXPECT_EQ(DBAccessController().GetSubAttributeCount("IRIS", "IRIS"), 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ChannelFunctionDefaults, UpdateSubattributeDataTakesOnlyChannelFunctionColumns) {
    storeImportedRow("1002", "COLOR1", "COLOR1");
    storeDefaults("COLOR1", "COLOR1", {"0", "100", "0", "16777215", "0", "1"});
    const char* const snapshot =
        "SELECT (SELECT group_concat(CHANNELSET_NAME || CHANNELFUNCTION_FROM) FROM channeltype_table) || '/' || "
        "(SELECT group_concat(CFT_CHANNELFUNCTION_FROM) FROM channelfunction_table)";
    const QString before = selectRows(snapshot).front().at(0).toText();
    // Refused column texts: a channel-type column, a remembered-table name with its CFT_ prefix,
    // text holding an assignment, the key and empty text; each gives "no such column" with the
    // text and changes neither table.
    for (const QString column : {"CHANNELSET_NAME", "CFT_CHANNELFUNCTION_FROM",
                                 "CHANNELFUNCTION_FROM = 1, CHANNELSET_NAME", "P_KEY", ""}) {
        SCOPED_TRACE(column.toStdString());
        scripted().reset();
        DBAccessController().UpdateSubattributeData("COLOR1", "COLOR1", column, "1");
        EXPECT_EQ(messages(), QStringList({"Error: no such column: " + column}));
        EXPECT_EQ(selectRows(snapshot).front().at(0).toText(), before);
    }
}

TEST_F(ChannelFunctionDefaults, AFailedChannelRowUpdateStillRemembersTheValues) {
    storeImportedRow("1002", "TILT", "TILT");
    // The temp trigger aborts every update of main.channeltype_table, so only the
    // channelfunction_table writes can succeed.
    ASSERT_TRUE(workingDb().write("CREATE TEMP TRIGGER refuse_write BEFORE UPDATE ON main.channeltype_table "
                                  "BEGIN SELECT RAISE(ABORT, 'row is held'); END"));
    storeDefaults("TILT", "TILT", {"1", "2", "3", "4", "5", "6"});
    DBAccessController().UpdateSubattributeData("TILT", "TILT", "CHANNELFUNCTION_FROM", "9");
    EXPECT_EQ(channelRanges("1002"), "0 100 0 16777215 0 1 null");
    EXPECT_EQ(seen("TILT", "TILT"), "9 2 3 4 5 6");
    // Both calls report "row is held" once, yet seen shows the remembered row took both the
    // defaults and the later "9".
    EXPECT_EQ(messages(), QStringList({"Error: row is held", "Error: row is held"}));
}

} // namespace
