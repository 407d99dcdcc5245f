/*
 * Tests of the controller's writes to the fixture-type tables: CommitToDB inserting one row per
 * call, PreFlushDelete removing the current channel's rows, DeleteAllDBRows emptying four tables
 * and then the windows, UpdateAllDmxRows storing list position and start mark, and UpdateRecords
 * setting one allowed column. Each test checks what is stored, what is left, and which messages
 * appear. refuse installs a temporary trigger that aborts one kind of statement; the failing call
 * must then leave the tables as they were and show one "Error: " message with the trigger's text.
 * TearDown drops that trigger after every test.
 */
#include "DBAccessFixtures.h"

namespace {

class ChannelRowWrites : public WorkingDatabaseTest {
protected:
    void TearDown() override { workingDb().write("DROP TRIGGER IF EXISTS temp.refuse_write"); }

    // Makes the database refuse one kind of write, so a frame can be seen failing.
    static void refuse(const char* triggerSql) { ASSERT_TRUE(workingDb().write(triggerSql)); }

    // The UID is bound as an integer, matching ACTUAL_UID, which is stored as integer.
    static qint64 rowsOf(qint64 uid) {
        return countRows("SELECT COUNT(*) FROM channeltype_table WHERE ACTUAL_UID = ?", {uid});
    }
};

TEST_F(ChannelRowWrites, CommitToDBWritesEveryColumnOfTheRow) {
    DBAccessController c;
    struct Case {
        QString* property;
        QString value;
        const char* column;
        const char* storedAs; // typeof() of the stored value
    };
    // Quotes, a semicolon and a comment marker in one value, which must be stored and read back as
    // typed.
    const QString setName = QStringLiteral("Tom's \"open\" white; --");
    // Each entry gives property, value, the column it lands in and the expected storage type;
    // CHANNELTYPE_DMX_BREAK is stored in the CHANNELTYPE_PART column.
    const std::vector<Case> cases = {
        {&c.ACTUAL_UID, "1001", "ACTUAL_UID", "integer"},
        {&c.CHANNELTYPE_INDEX, "", "CHANNELTYPE_INDEX", "text"},
        {&c.CHANNELTYPE_ATTRIBUTE_NAME, "DIM", "CHANNELTYPE_ATTRIBUTE_NAME", "text"},
        {&c.CHANNELTYPE_FEATURE_NAME, "INTENSITY", "CHANNELTYPE_FEATURE_NAME", "text"},
        {&c.CHANNELTYPE_PRESETTYPE_NAME, "DIMMER", "CHANNELTYPE_PRESETTYPE_NAME", "text"},
        {&c.CHANNELTYPE_COARSE_VALUE, "5", "CHANNELTYPE_COARSE_VALUE", "integer"},
        {&c.CHANNELTYPE_FINE_VALUE, "", "CHANNELTYPE_FINE_VALUE", "text"},
        {&c.CHANNELTYPE_HIGHLIGHT_VALUE, "255", "CHANNELTYPE_HIGHLIGHT_VALUE", "integer"},
        {&c.CHANNELTYPE_DEFAULT, "128", "CHANNELTYPE_DEFAULT", "integer"},
        {&c.CHANNELTYPE_DMX_BREAK, "Yes", "CHANNELTYPE_PART", "text"},
        {&c.CHANNELFUNCTION_INDEX, "", "CHANNELFUNCTION_INDEX", "text"},
        {&c.CHANNELFUNCTION_FROM, "0", "CHANNELFUNCTION_FROM", "integer"},
        {&c.CHANNELFUNCTION_TO, "100", "CHANNELFUNCTION_TO", "integer"},
        {&c.CHANNELFUNCTION_MIN_DMX_24, "0", "CHANNELFUNCTION_MIN_DMX_24", "integer"},
        {&c.CHANNELFUNCTION_MAX_DMX_24, "16777215", "CHANNELFUNCTION_MAX_DMX_24", "integer"},
        {&c.CHANNELFUNCTION_PHYSFROM, "-270", "CHANNELFUNCTION_PHYSFROM", "integer"},
        {&c.CHANNELFUNCTION_PHYSTO, "1", "CHANNELFUNCTION_PHYSTO", "integer"},
        {&c.CHANNELFUNCTION_SUBATTRIBUTE, "DIM", "CHANNELFUNCTION_SUBATTRIBUTE", "text"},
        {&c.CHANNELFUNCTION_ATTRIBUTE_NAME, "", "CHANNELFUNCTION_ATTRIBUTE_NAME", "text"},
        {&c.CHANNELFUNCTION_FEATURE_NAME, "", "CHANNELFUNCTION_FEATURE_NAME", "text"},
        {&c.CHANNELFUNCTION_PRESETTYPE_NAME, "", "CHANNELFUNCTION_PRESETTYPE_NAME", "text"},
        {&c.CHANNELSET_INDEX, "", "CHANNELSET_INDEX", "text"},
        {&c.CHANNELSET_NAME, setName, "CHANNELSET_NAME", "text"},
        {&c.CHANNELSET_FROM_DMX, "0", "CHANNELSET_FROM_DMX", "integer"},
        {&c.CHANNELSET_TO_DMX, "255", "CHANNELSET_TO_DMX", "integer"},
        {&c.CHANNELSET_SLOT_INDEX, "-", "CHANNELSET_SLOT_INDEX", "text"},
        {&c.CHANNELSET_SLOT_FROM, "-0.50", "CHANNELSET_SLOT_FROM", "real"},
        {&c.CHANNELSET_SLOT_TO, "0", "CHANNELSET_SLOT_TO", "integer"},
        {&c.CHANNELSET_AUTO_CREATE, "false", "CHANNELSET_AUTO_CREATE", "text"},
        {&c.DMX_BREAK_FLAG, "yes", "DMX_BREAK_FLAG", "text"},
        {&c.LISTBOX_INDEX, "3", "LISTBOX_INDEX", "integer"},
    };
    // All values are assigned through the pointers before the single commit, so one row carries
    // every column.
    for (const Case& k : cases)
        *k.property = k.value;
    c.CommitToDB();
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();

    const store::Rows rows = selectRows("SELECT * FROM channeltype_table");
    ASSERT_EQ(rows.size(), 1u);
    const store::Row& row = rows.front();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.column);
        const QString typeSql = QStringLiteral("SELECT typeof(%1) FROM channeltype_table").arg(k.column);
        const QByteArray typeSqlBytes = typeSql.toUtf8();
        // Numeric text is stored as integer or real and anything else, the empty value included,
        // as text.
        EXPECT_EQ(selectRows(typeSqlBytes.constData()).front().at(0).toText(), k.storedAs);
        // "-0.50" is stored as a real, so it is not compared as text.
        if (QString(k.storedAs) != "real") {
            EXPECT_EQ(row.text(k.column), k.value);
        }
    }
    EXPECT_EQ(row.text("CHANNELSET_NAME"), setName) << "the apostrophe comes back as typed";
    // Columns CommitToDB does not write stay NULL.
    for (const char* unwritten : {"MEDIA_RED", "MEDIA_GREEN", "MEDIA_BLUE", "CHANNELFUNCTION_WHEEL_NUMBER",
                                  "CHANNELFUNCTION_WHEEL_INDEX"}) {
        EXPECT_TRUE(row.isNull(unwritten)) << unwritten;
    }
    // The empty fine channel is text and matches no channel number.
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM channeltype_table WHERE CHANNELTYPE_FINE_VALUE = ?", {qint64(0)}), 0);
}

TEST_F(ChannelRowWrites, CommitToDBFailureShowsOneErrorAndAddsNothing) {
    refuse("CREATE TEMP TRIGGER refuse_write BEFORE INSERT ON main.channeltype_table "
           "BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    DBAccessController c;
    c.ACTUAL_UID = "1001";
    c.CommitToDB();
    // The aborted insert adds no row for 1001.
    EXPECT_EQ(rowsOf(1001), 0);
    ASSERT_EQ(messages().size(), 1);
    // Exactly one message: "Error: " followed by the trigger's text.
    EXPECT_EQ(messages()[0], "Error: refused by test");
    EXPECT_EQ(c.ACTUAL_UID, "1001") << "the properties keep their values";
}

TEST_F(ChannelRowWrites, PreFlushDeleteRemovesExactlyTheSelectedChannel) {
    FakeWindows windows;
    QList<SetRow> twelve;
    // Twelve sets, set i from i*20 to i*20+19, e.g. set 11 from 220 to 239.
    for (int i = 0; i < 12; ++i)
        twelve.append({"DIM", QString::number(i), QString::number(i * 20), QString::number(i * 20 + 19)});
    storeChannel("1001", "DIM", "1", "", twelve);
    storeChannel("1002", "PAN", "2", "3", {{"PAN", "Pan", "0", "65535"}, {"PAN", "Pan 2", "0", "1"}});
    storeChannel("10010", "TILT", "4", "", {{"TILT", "Tilt", "0", "255"}});

    windows.uidCurrent = "1001";
    DBAccessController().PreFlushDelete();
    EXPECT_EQ(rowsOf(1001), 0);
    EXPECT_EQ(rowsOf(1002), 2);
    // 10010 begins with 1001's digits yet keeps its row, so the delete matches the whole UID.
    EXPECT_EQ(rowsOf(10010), 1);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ChannelRowWrites, PreFlushDeleteRefusesAUidThatIsNotANumber) {
    FakeWindows windows;
    storeChannel("1001", "DIM", "1", "", {{"DIM", "Open", "0", "255"}});
    storeChannel("1002", "PAN", "2", "", {{"PAN", "Pan", "0", "255"}});
    // Blank, empty, lettered, decimal, or with SQL text appended: each is refused with one "DB
    // Error: " message and both channels keep their rows.
    for (const QString uid : {"", " ", "abc", "1001 OR 1=1", "1001; DELETE FROM channeltype_table", "10.5"}) {
        SCOPED_TRACE(uid.toStdString());
        scripted().reset();
        windows.uidCurrent = uid;
        DBAccessController().PreFlushDelete();
        EXPECT_EQ(countRows("SELECT COUNT(*) FROM channeltype_table"), 2);
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].startsWith("DB Error: ")) << messages()[0].toStdString();
    }
}

TEST_F(ChannelRowWrites, DeleteAllDBRowsEmptiesTheFixtureTypeThenTheWindows) {
    FakeWindows windows;
    storeChannel("1001", "DIM", "1", "", {{"DIM", "Open", "0", "255"}});
    DBAccessController defaults;
    defaults.CHANNELFUNCTION_SUBATTRIBUTE = "DIM";
    defaults.CHANNELFUNCTION_ATTRIBUTE_NAME = "DIM";
    // All six range properties set to "1" so UpdateSubAttributeDefaults writes a channelfunction
    // row for DIM.
    for (QString* range : {&defaults.CHANNELFUNCTION_FROM, &defaults.CHANNELFUNCTION_TO,
                           &defaults.CHANNELFUNCTION_MIN_DMX_24, &defaults.CHANNELFUNCTION_MAX_DMX_24,
                           &defaults.CHANNELFUNCTION_PHYSFROM, &defaults.CHANNELFUNCTION_PHYSTO})
        *range = "1";
    defaults.UpdateSubAttributeDefaults();
    workingDb().write("INSERT INTO wheel_table (WHEEL_INDEX) VALUES (0)");
    workingDb().write("INSERT INTO macro_table (MACRO_FIXTUREMACRO_INDEX) VALUES (0)");
    workingDb().write("INSERT INTO gobo_table (GOBO_FILENAME) VALUES ('kept.png')");
    // The three reference tables' counts joined as "a/b/c", read before and after to show the
    // delete leaves them alone.
    const char* const referenceCounts =
        "SELECT (SELECT COUNT(*) FROM presettypes_table) || '/' || (SELECT COUNT(*) FROM featuredescriptions_table) "
        "|| '/' || (SELECT COUNT(*) FROM swatchbook_table)";
    const QString referenceBefore = selectRows(referenceCounts).front().at(0).toText();
    windows.dmxRows = {{"1001", true}};

    DBAccessController().DeleteAllDBRows();

    // Channeltype, channelfunction, wheel and macro rows are all gone, while the gobo row and the
    // reference tables stay.
    for (const char* table : {"channeltype_table", "channelfunction_table", "wheel_table", "macro_table"}) {
        const QByteArray sql = QByteArray("SELECT COUNT(*) FROM ") + table;
        EXPECT_EQ(countRows(sql.constData()), 0) << table;
    }
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM gobo_table"), 1);
    EXPECT_EQ(selectRows(referenceCounts).front().at(0).toText(), referenceBefore);
    // Windows are emptied after the tables, in this order: channel sets, DMX channels, range
    // fields.
    EXPECT_EQ(windows.events,
              QStringList({"channel sets emptied", "DMX channels emptied", "range fields emptied"}));
    EXPECT_TRUE(messages().isEmpty());
    // The gobo row is removed by hand, since DeleteAllDBRows keeps it.
    workingDb().write("DELETE FROM gobo_table");

    // An empty fixture type: nothing to say, the windows are emptied all the same.
    windows.events.clear();
    // On empty tables nothing is shown and all three window calls are still made.
    DBAccessController().DeleteAllDBRows();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(windows.events.size(), 3);
}

TEST_F(ChannelRowWrites, DeleteAllDBRowsFailureKeepsAllFourTablesAndTheWindows) {
    FakeWindows windows;
    windows.dmxRows = {{"1001", true}};
    storeChannel("1001", "DIM", "1", "", {{"DIM", "Open", "0", "255"}});
    workingDb().write("INSERT INTO channelfunction_table (CFT_CHANNELFUNCTION_SUBATTRIBUTE) VALUES ('DIM')");
    workingDb().write("INSERT INTO macro_table (MACRO_FIXTUREMACRO_INDEX) VALUES (0)");
    workingDb().write("INSERT INTO wheel_table (WHEEL_INDEX) VALUES (0)");
    // The last of the four deletes fails.
    refuse("CREATE TEMP TRIGGER refuse_write BEFORE DELETE ON main.wheel_table "
           "BEGIN SELECT RAISE(ABORT, 'wheel rows are held'); END");

    DBAccessController().DeleteAllDBRows();

    // Each table keeps its one row, so the three deletes before the failing one are undone with
    // it.
    for (const char* table : {"channeltype_table", "channelfunction_table", "wheel_table", "macro_table"}) {
        const QByteArray sql = QByteArray("SELECT COUNT(*) FROM ") + table;
        EXPECT_EQ(countRows(sql.constData()), 1) << table;
    }
    EXPECT_EQ(messages(), QStringList({"Error: wheel rows are held"}));
    // With the tables kept, no window is emptied and the faked DMX list keeps its row.
    EXPECT_TRUE(windows.events.isEmpty()) << "the lists still show what the tables hold";
    EXPECT_EQ(windows.dmxRows.size(), 1);
}

TEST_F(ChannelRowWrites, UpdateAllDmxRowsStoresPositionAndStartMarkInEveryRowOfEachChannel) {
    FakeWindows windows;
    storeChannel("1001", "DIM", "1", "", {{"DIM", "Open", "0", "255"}, {"DIM", "Shut", "0", "0"}});
    storeChannel("1002", "PAN", "2", "", {{"PAN", "Pan", "0", "255"}});
    storeChannel("1003", "TILT", "1", "", {{"TILT", "Tilt", "0", "255"}, {"TILT", "T2", "0", "1"}});
    // Positions count from 0 in list order, the mark is stored as "yes" or "", and 4711 has no
    // rows.
    windows.dmxRows = {{"1001", true}, {"1002", false}, {"1003", true}, {"4711", false}};

    DBAccessController().UpdateAllDmxRows();

    const store::Rows rows = selectRows(
        "SELECT DISTINCT ACTUAL_UID, LISTBOX_INDEX, typeof(LISTBOX_INDEX), DMX_BREAK_FLAG FROM channeltype_table "
        "ORDER BY ACTUAL_UID");
    // Only three distinct rows, so both rows of 1001 and of 1003 carry their channel's values;
    // LISTBOX_INDEX is stored as integer.
    ASSERT_EQ(rows.size(), 3u) << "every row of a channel carries the same values";
    const QStringList expected = {"1001|0|integer|yes", "1002|1|integer|", "1003|2|integer|yes"};
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString got = QStringList({rows[i].at(0).toText(), rows[i].at(1).toText(), rows[i].at(2).toText(),
                                         rows[i].at(3).toText()})
                                .join('|');
        EXPECT_EQ(got, expected[int(i)]);
    }
    EXPECT_TRUE(messages().isEmpty()) << "a UID without rows changes nothing and says nothing";

    // Dragged: the new order replaces the old one; a cleared box clears the mark.
    windows.dmxRows = {{"1003", true}, {"1001", false}, {"1002", false}};
    DBAccessController().UpdateAllDmxRows();
    // 1001 moves to position 1 and its cleared box stores "" in both its rows, while 1003 moves to
    // 0.
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM channeltype_table WHERE ACTUAL_UID = 1001 AND LISTBOX_INDEX = 1 "
                        "AND DMX_BREAK_FLAG = ''"),
              2);
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM channeltype_table WHERE ACTUAL_UID = 1003 AND LISTBOX_INDEX = 0"), 2);
}

// A channel's rows need not follow each other: a set saved later, or a row between
// them already right, lies among other channels' rows; each row still takes its own
// channel's values and no other's.
TEST_F(ChannelRowWrites, UpdateAllDmxRowsKeepsEachChannelsValuesWhereItsRowsAreSplit) {
    FakeWindows windows;
    storeChannel("1001", "DIM", "1", "", {{"DIM", "Open", "0", "255"}, {"DIM", "Shut", "0", "0"}});
    // A 1002 row already holding position 0 and no mark lies between 1001's rows, and later 1001
    // rows follow 1002's own.
    workingDb().write("INSERT INTO channeltype_table (ACTUAL_UID, CHANNELSET_NAME, LISTBOX_INDEX, DMX_BREAK_FLAG) "
                      "VALUES (1002, 'right already', 0, '')");
    workingDb().write("INSERT INTO channeltype_table (ACTUAL_UID, CHANNELSET_NAME) VALUES (1001, 'saved later')");
    storeChannel("1002", "PAN", "2", "", {{"PAN", "Pan", "0", "255"}});
    workingDb().write("INSERT INTO channeltype_table (ACTUAL_UID, CHANNELSET_NAME) VALUES (1001, 'last')");
    // 1002 first and unmarked, 1001 second and marked: every 1001 row must get 1 and "yes" and
    // every 1002 row 0 and "", wherever it lies.
    windows.dmxRows = {{"1002", false}, {"1001", true}};

    DBAccessController().UpdateAllDmxRows();

    QStringList stored;
    for (const store::Row& r : selectRows("SELECT CHANNELSET_NAME, LISTBOX_INDEX, typeof(LISTBOX_INDEX), "
                                          "DMX_BREAK_FLAG FROM channeltype_table ORDER BY P_KEY"))
        stored << QStringList({r.at(0).toText(), r.at(1).toText(), r.at(2).toText(), r.at(3).toText()}).join('|');
    EXPECT_EQ(stored, QStringList({"Open|1|integer|yes", "Shut|1|integer|yes", "right already|0|integer|",
                                   "saved later|1|integer|yes", "Pan|0|integer|", "last|1|integer|yes"}));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ChannelRowWrites, UpdateAllDmxRowsPassesTheRowBeingAddedSilentlyAndReportsOtherBadUids) {
    FakeWindows windows;
    storeChannel("1001", "DIM", "1", "", {{"DIM", "Open", "0", "255"}});
    storeChannel("1002", "PAN", "2", "", {{"PAN", "Pan", "0", "255"}});
    struct Case {
        const char* what;
        QList<FakeWindows::DmxRow> rows;
        QStringList messages;
    };
    const Case cases[] = {
        // The empty row that adding a channel puts into the list until its dialog saves.
        {"the row being added", {{"1001", true}, {"", false, true}, {"1002", false}}, {}},
        {"an empty UID of a listed channel",
         {{"1001", true}, {"", false}, {"1002", false}},
         {"Error: not a number: \"\""}},
        {"a UID that is no number, beside the row being added",
         {{"1001", true}, {"", false, true}, {"12a", false}, {"1002", false}},
         {"Error: not a number: \"12a\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scripted().reset();
        // Positions are cleared before each case, so the values read back come from that case's
        // run only.
        ASSERT_TRUE(workingDb().write("UPDATE channeltype_table SET LISTBOX_INDEX = NULL"));
        windows.dmxRows = c.rows;
        DBAccessController().UpdateAllDmxRows();
        // The empty row being added is passed without a message, but an empty or non-numeric UID
        // of a listed channel shows one "Error: not a number: " message with the UID quoted.
        EXPECT_EQ(messages(), c.messages);
        // 1001 is first in every case, so its position is 0; 1002 is last, so its position is
        // rows.size()-1.
        EXPECT_EQ(countRows("SELECT LISTBOX_INDEX FROM channeltype_table WHERE ACTUAL_UID = 1001"), 0);
        EXPECT_EQ(countRows("SELECT LISTBOX_INDEX FROM channeltype_table WHERE ACTUAL_UID = 1002"),
                  c.rows.size() - 1) << "the others are stored all the same";
    }

    scripted().reset();
    windows.dmxRows.clear();
    DBAccessController().UpdateAllDmxRows();
    // An empty list writes nothing and shows nothing.
    EXPECT_TRUE(messages().isEmpty()) << "an empty list sends nothing";
}

TEST_F(ChannelRowWrites, UpdateAllDmxRowsFailureLeavesTheTableUnchangedWithOneError) {
    FakeWindows windows;
    storeChannel("1001", "DIM", "1", "", {{"DIM", "Open", "0", "255"}});
    storeChannel("1002", "PAN", "2", "", {{"PAN", "Pan", "0", "255"}});
    windows.dmxRows = {{"1001", true}, {"1002", false}};
    // A first run stores 1001 at position 0 with its mark.
    DBAccessController().UpdateAllDmxRows();
    refuse("CREATE TEMP TRIGGER refuse_write BEFORE UPDATE OF LISTBOX_INDEX ON main.channeltype_table "
           "WHEN OLD.ACTUAL_UID = 1002 BEGIN SELECT RAISE(ABORT, 'row is held'); END");

    windows.dmxRows = {{"1002", true}, {"1001", false}};
    DBAccessController().UpdateAllDmxRows();

    // The trigger refuses 1002's update, and the whole second run is undone: 1001 keeps position 0
    // and "yes" rather than taking its new position 1.
    EXPECT_EQ(countRows("SELECT LISTBOX_INDEX FROM channeltype_table WHERE ACTUAL_UID = 1001"), 0);
    EXPECT_EQ(selectRows("SELECT DMX_BREAK_FLAG FROM channeltype_table WHERE ACTUAL_UID = 1001")
                  .front()
                  .text("DMX_BREAK_FLAG"),
              "yes");
    EXPECT_EQ(messages(), QStringList({"Error: row is held"}));
}

TEST_F(ChannelRowWrites, UpdateRecordsSetsOneAllowedColumnOfOneChannel) {
    storeChannel("1001", "DIM", "1", "", {{"DIM", "Open", "0", "255"}, {"DIM", "Shut", "0", "0"}});
    storeChannel("1002", "PAN", "2", "", {{"PAN", "Pan", "0", "255"}});
    struct Case {
        const char* column;
        QString value;
        const char* check; // the stored value, read back for channel 1001
    };
    const std::vector<Case> cases = {
        {"LISTBOX_INDEX", "7", "SELECT DISTINCT LISTBOX_INDEX FROM channeltype_table WHERE ACTUAL_UID = 1001"},
        {"DMX_BREAK_FLAG", "it's", "SELECT DISTINCT DMX_BREAK_FLAG FROM channeltype_table WHERE ACTUAL_UID = 1001"},
        {"CHANNELTYPE_PART", "3", "SELECT DISTINCT CHANNELTYPE_PART FROM channeltype_table WHERE ACTUAL_UID = 1001"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.column);
        DBAccessController().UpdateRecords("1001", k.column, k.value);
        const store::Rows rows = selectRows(k.check);
        ASSERT_EQ(rows.size(), 1u);
        // Each column is set on both of 1001's rows, so DISTINCT gives one value; the apostrophe
        // in "it's" is stored as given.
        EXPECT_EQ(rows.front().at(0).toText(), k.value);
    }
    // Channel 1002 keeps the empty position that storeChannel's commit gave it.
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM channeltype_table WHERE ACTUAL_UID = 1002 AND LISTBOX_INDEX = ''"), 1)
        << "the other channel keeps what it had";
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ChannelRowWrites, UpdateRecordsRefusesOtherColumnsAndNonNumericUids) {
    storeChannel("1001", "DIM", "1", "", {{"DIM", "Open", "0", "255"}});
    const char* const snapshot = "SELECT group_concat(ACTUAL_UID || ':' || CHANNELSET_NAME || ':' || "
                                 "ifnull(LISTBOX_INDEX, 'null')) FROM channeltype_table";
    const QString before = selectRows(snapshot).front().at(0).toText();
    struct Case {
        QString uid;
        QString column;
        const char* message;
    };
    // A column outside the allowed ones is refused with "Error: no such column: " and the text as
    // given; a UID that is not a number is refused with "Error: not a number: " and the UID
    // quoted.
    const std::vector<Case> cases = {
        {"1001", "CHANNELSET_NAME", "Error: no such column: CHANNELSET_NAME"},
        {"1001", "LISTBOX_INDEX = 0, CHANNELSET_NAME", "Error: no such column: LISTBOX_INDEX = 0, CHANNELSET_NAME"},
        {"1001", "", "Error: no such column: "},
        {"", "LISTBOX_INDEX", "Error: not a number: \"\""},
        {"1001 OR 1=1", "LISTBOX_INDEX", "Error: not a number: \"1001 OR 1=1\""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.column.toStdString() + " / " + k.uid.toStdString());
        scripted().reset();
        DBAccessController().UpdateRecords(k.uid, k.column, "9");
        EXPECT_EQ(messages(), QStringList({k.message}));
        // The snapshot joins every row's UID, set name and position, so it shows that no case
        // changed any row.
        EXPECT_EQ(selectRows(snapshot).front().at(0).toText(), before);
    }
    // A UID without rows changes nothing, silently.
    scripted().reset();
    // A numeric UID without rows updates nothing and shows nothing.
    DBAccessController().UpdateRecords("4711", "LISTBOX_INDEX", "9");
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace
