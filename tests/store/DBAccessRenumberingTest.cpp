/*
 * Tests of the controller's renumbering. UpdateAllDmxRows stores each listed channel's position
 * and start mark, and UpdateIndex01Type turns these into a channel-type number and start address
 * per channel; in an export run it also numbers channel functions and channel sets.
 * UpdateIndex02Function and UpdateIndex03Set number one channel type's functions or one function's
 * sets directly. Channels are written with storeChannel or storeFunctions, shown with showInList,
 * renumbered with storeOrderAndRenumber, and read back per UID with typeAndStart and
 * functionAndSetNumbers. A temporary trigger, dropped in TearDown, makes a chosen update fail.
 */
#include "DBAccessFixtures.h"

namespace {

struct Channel {
    QString uid;
    QString attribute;
    // Becomes the row's start-address mark in the faked list.
    bool startsAddress = false;
};

// One stored row of a channel function, as a file import leaves it: the function's
// lowest DMX value at 24 bits and whatever numbers the rows carried before.
struct FunctionSet {
    QString subAttribute;
    QString lowestDmx;
    QString setName;
    QString fromDmx;
    // Empty old indexes mean the row starts without a function or set number.
    QString oldFunctionIndex = "";
    QString oldSetIndex = "";
};

class Renumbering : public WorkingDatabaseTest {
protected:
    // Dropped after every test, whether or not it was made, so a refusing trigger never reaches
    // the next test; IF EXISTS keeps the drop itself from failing.
    void TearDown() override { workingDb().write("DROP TRIGGER IF EXISTS temp.refuse_write"); }

    // Stores channels with two sets each and lists them in this order.
    void listChannels(const QList<Channel>& channels) {
        // Every channel gets two sets, "Open" 0..127 and "Shut" 128..255, on coarse channel 1
        // without fine.
        for (const Channel& c : channels)
            storeChannel(c.uid, c.attribute, "1", "", {{c.attribute, "Open", "0", "127"}, {c.attribute, "Shut", "128", "255"}});
        showInList(channels);
    }
    void showInList(const QList<Channel>& channels) {
        // Only the faked list changes; stored rows keep their old positions and marks until
        // storeOrderAndRenumber.
        windows.dmxRows.clear();
        for (const Channel& c : channels)
            windows.dmxRows.append({c.uid, c.startsAddress});
    }
    // What the main window does after a store: list order, then numbering.
    void storeOrderAndRenumber(bool forExport = false) {
        // UpdateAllDmxRows must run first, because it stores the LISTBOX_INDEX and DMX_BREAK_FLAG
        // that UpdateIndex01Type numbers from; the export flag must be set before the numbering
        // call.
        DBAccessController c;
        c.UpdateAllDmxRows();
        c.ThisUpdateIsForTheExport = forExport;
        c.UpdateIndex01Type();
    }
    // "type/start address" of a channel; several values joined by "," if its rows disagree.
    static QString typeAndStart(const QString& uid) {
        // DISTINCT collapses a channel's rows, so a single value means every row agrees, e.g.
        // "2/2" for type 2 at start address 2.
        QStringList values;
        for (const store::Row& r : selectRows("SELECT DISTINCT CHANNELTYPE_INDEX || '/' || CHANNELTYPE_PART "
                                              "FROM channeltype_table WHERE ACTUAL_UID = ?",
                                              {uid}))
            values << r.at(0).toText();
        return values.join(',');
    }
    static void storeFunctions(const QString& uid, const QString& attribute, const QList<FunctionSet>& sets) {
        // Only the named fields are set, one controller per row; lowestDmx goes into
        // CHANNELFUNCTION_MIN_DMX_24 and the old indexes are stored as given.
        for (const FunctionSet& s : sets) {
            DBAccessController c;
            c.ACTUAL_UID = uid;
            c.CHANNELTYPE_ATTRIBUTE_NAME = attribute;
            c.CHANNELFUNCTION_SUBATTRIBUTE = s.subAttribute;
            c.CHANNELFUNCTION_ATTRIBUTE_NAME = attribute;
            c.CHANNELFUNCTION_MIN_DMX_24 = s.lowestDmx;
            c.CHANNELFUNCTION_INDEX = s.oldFunctionIndex;
            c.CHANNELSET_INDEX = s.oldSetIndex;
            c.CHANNELSET_NAME = s.setName;
            c.CHANNELSET_FROM_DMX = s.fromDmx;
            c.CommitToDB();
        }
    }
    // "set=function.set" for each row of a channel, in storage order.
    static QString functionAndSetNumbers(const QString& uid) {
        QStringList values;
        // Ordered by P_KEY, i.e. storage order; empty indexes read as nothing, so an unnumbered
        // row shows as "name=.".
        for (const store::Row& r : selectRows("SELECT CHANNELSET_NAME, CHANNELFUNCTION_INDEX, CHANNELSET_INDEX "
                                              "FROM channeltype_table WHERE ACTUAL_UID = ? ORDER BY P_KEY",
                                              {uid}))
            values << r.at(0).toText() + "=" + r.at(1).toText() + "." + r.at(2).toText();
        return values.join(' ');
    }

    // Constructed with the fixture, before SetUp, so the controller reaches the faked list
    // throughout.
    FakeWindows windows;
};

TEST_F(Renumbering, ChannelTypesFollowTheListAndStartMarksCountFromTheTop) {
    struct Case {
        const char* name;
        QList<Channel> channels;
        QStringList expected; // per channel, "type/start address"
    };
    // Type is the list position from 0; the start address counts the marks from the top up to and
    // including the channel. Channels above the first mark get 0: with a mark only on the second,
    // the numbers are 0/0, 1/1, 2/1. DUMMY channels stay separate types.
    const std::vector<Case> cases = {
        {"marks on the first and third", {{"1001", "DIM", true}, {"1002", "PAN", false}, {"1003", "TILT", true}},
         {"0/1", "1/1", "2/2"}},
        {"no mark on the first", {{"1001", "DIM", false}, {"1002", "PAN", true}, {"1003", "TILT", false}},
         {"0/0", "1/1", "2/1"}},
        {"two DUMMY channels stay two channel types",
         {{"1001", "DUMMY", true}, {"1002", "DIM", false}, {"1003", "DUMMY", true}},
         {"0/1", "1/1", "2/2"}},
        {"three DUMMY channels in a row", {{"1001", "DUMMY", true}, {"1002", "DUMMY", false}, {"1003", "DUMMY", true}},
         {"0/1", "1/1", "2/2"}},
        {"an attribute with an apostrophe", {{"1001", "O'DIM", true}, {"1002", "PAN", false}}, {"0/1", "1/1"}},
        {"four start addresses", {{"1001", "DIM", true}, {"1002", "PAN", true}, {"1003", "TILT", true},
                                  {"1004", "ZOOM", true}},
         {"0/1", "1/2", "2/3", "3/4"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        useFreshWorkingDatabase();
        listChannels(k.channels);
        storeOrderAndRenumber();
        QStringList got;
        for (const Channel& c : k.channels)
            got << typeAndStart(c.uid);
        EXPECT_EQ(got, k.expected);
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_F(Renumbering, AStoredStartMarkCountsInAnyLetterCase) {
    // Rows written directly with position and mark, without UpdateAllDmxRows; any letter case of
    // the mark counts, so 1002 starts address 1 and 1003 below it keeps that address.
    for (const QString mark : {"Yes", "YES", "yes"}) {
        SCOPED_TRACE(mark.toStdString());
        useFreshWorkingDatabase();
        // Rows as an earlier store left them, without a new store of the list.
        for (const auto& [uid, index, flag] :
             {std::tuple{"1001", "0", QString()}, std::tuple{"1002", "1", mark}, std::tuple{"1003", "2", QString()}}) {
            DBAccessController c;
            c.ACTUAL_UID = uid;
            c.CHANNELTYPE_ATTRIBUTE_NAME = QStringLiteral("A") + uid;
            c.LISTBOX_INDEX = index;
            c.DMX_BREAK_FLAG = flag;
            c.CommitToDB();
        }
        DBAccessController().UpdateIndex01Type();
        EXPECT_EQ(typeAndStart("1001"), "0/0");
        EXPECT_EQ(typeAndStart("1002"), "1/1");
        EXPECT_EQ(typeAndStart("1003"), "2/1");
    }
}

TEST_F(Renumbering, DraggingTheLastChannelToTheTopMakesItTheFirstType) {
    const Channel a{"1001", "DIM", true}, b{"1002", "PAN", false}, c{"1003", "TILT", false};
    listChannels({a, b, c});
    storeOrderAndRenumber();
    EXPECT_EQ(QStringList({typeAndStart("1001"), typeAndStart("1002"), typeAndStart("1003")}),
              QStringList({"0/1", "1/1", "2/1"}));

    // After the drag, the unmarked 1003 on top gets 0/0, and the mark travels with 1001, which now
    // starts address 1 at position 1.
    showInList({c, a, b});
    storeOrderAndRenumber();
    EXPECT_EQ(QStringList({typeAndStart("1003"), typeAndStart("1001"), typeAndStart("1002")}),
              QStringList({"0/0", "1/1", "2/1"}));
}

TEST_F(Renumbering, RenumberingAfterEveryRowEndsAsOneRunWould) {
    // The main window renumbers after each channel-set row it writes.
    listChannels({{"1001", "DIM", true}, {"1002", "PAN", false}});
    storeOrderAndRenumber();
    // The new channel stands marked at the end while its rows are written one at a time, each
    // followed by a full renumbering.
    windows.dmxRows.append({"1003", true});
    for (int i = 0; i < 3; ++i) {
        storeChannel("1003", "TILT", "1", "", {{"TILT", QString::number(i), "0", "255"}});
        storeOrderAndRenumber();
    }
    EXPECT_EQ(typeAndStart("1001"), "0/1");
    EXPECT_EQ(typeAndStart("1002"), "1/1");
    EXPECT_EQ(typeAndStart("1003"), "2/2");
}

TEST_F(Renumbering, EqualListPositionsNumberInStorageOrder) {
    // Every row has list position 0, so the tie is broken by the order the rows were written, and
    // a second run gives the same numbers.
    for (const char* uid : {"1002", "1001", "1003"}) {
        DBAccessController c;
        c.ACTUAL_UID = uid;
        c.CHANNELTYPE_ATTRIBUTE_NAME = QStringLiteral("A") + uid;
        c.LISTBOX_INDEX = "0";
        c.CommitToDB();
    }
    for (int run = 0; run < 2; ++run) {
        DBAccessController().UpdateIndex01Type();
        EXPECT_EQ(QStringList({typeAndStart("1002"), typeAndStart("1001"), typeAndStart("1003")}),
                  QStringList({"0/0", "1/0", "2/0"}));
    }
}

TEST_F(Renumbering, RowsWithoutAPositiveUidAreLeftAlone) {
    // The first run, on an empty table, shows nothing.
    DBAccessController().UpdateIndex01Type();
    for (const char* uid : {"0", "-5"}) {
        DBAccessController c;
        c.ACTUAL_UID = uid;
        c.CHANNELTYPE_ATTRIBUTE_NAME = "DIM";
        c.DMX_BREAK_FLAG = "yes";
        c.CommitToDB();
    }
    DBAccessController export_;
    export_.ThisUpdateIsForTheExport = true;
    export_.UpdateIndex01Type();
    // Rows with UID 0 and -5 keep empty type, start address and function index even in an export
    // run, though one carries a mark.
    EXPECT_EQ(countRows("SELECT COUNT(*) FROM channeltype_table WHERE CHANNELTYPE_INDEX = '' "
                        "AND CHANNELTYPE_PART = '' AND CHANNELFUNCTION_INDEX = ''"),
              2);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Renumbering, ExportNumbersFunctionsByLowestDmxAndSetsByLowerValue) {
    storeFunctions("1001", "GOBO1", {
                                        {"GOBO1_A", "512", "a1", "0"},
                                        {"GOBO1_B", "0", "b-high", "128"},
                                        {"GOBO1_B", "0", "b-low", "0"},
                                        {"GOBO1_C", "256", "c1", "7"},
                                    });
    showInList({{"1001", "GOBO1", true}});
    storeOrderAndRenumber(true);
    // Functions are ranked by lowest DMX value: GOBO1_B at 0 gets 0, GOBO1_C at 256 gets 1 and
    // GOBO1_A at 512 gets 2. Within GOBO1_B, sets are ranked by their from value, so b-low at 0
    // gets 0 and b-high at 128 gets 1.
    EXPECT_EQ(functionAndSetNumbers("1001"), "a1=2.0 b-high=0.1 b-low=0.0 c1=1.0");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Renumbering, ExportNumbersEveryFunctionBeforeItsSets) {
    // Numbers left from an earlier order: the first function still carries 1, the
    // second 0, so the two would mix if sets were numbered while functions change.
    storeFunctions("1001", "COLOR1", {
                                         {"WHEEL", "0", "w0", "0", "1", "5"},
                                         {"WHEEL", "0", "w1", "10", "1", "6"},
                                         {"SPIN", "256", "s0", "0", "0", "0"},
                                         {"SPIN", "256", "s1", "20", "0", "1"},
                                         {"SPIN", "256", "s2", "40", "0", "2"},
                                     });
    showInList({{"1001", "COLOR1", true}});
    storeOrderAndRenumber(true);
    // WHEEL, lowest 0, becomes function 0 and SPIN, lowest 256, becomes 1; each function's sets
    // count from 0 by from value, replacing the old set numbers 5, 6 and 0..2.
    EXPECT_EQ(functionAndSetNumbers("1001"), "w0=0.0 w1=0.1 s0=1.0 s1=1.1 s2=1.2");
}

TEST_F(Renumbering, ExportTiesFallBackToStorageOrder) {
    // Channels made in the editor carry 0 as every function's lowest DMX value.
    storeFunctions("1001", "DIM", {
                                      {"DIM_B", "0", "b0", "0"},
                                      {"DIM_A", "0", "a0", "0"},
                                      {"DIM_C", "0", "c0", "0"},
                                      {"DIM_A", "0", "a1", "0"},
                                  });
    showInList({{"1001", "DIM", true}});
    for (int run = 0; run < 2; ++run) {
        storeOrderAndRenumber(true);
        // With every lowest value tied, function numbers follow first appearance in storage: DIM_B
        // 0, DIM_A 1, DIM_C 2. a0 and a1 share DIM_A, both from 0, and are set numbered in storage
        // order; a second run changes nothing.
        EXPECT_EQ(functionAndSetNumbers("1001"), "b0=0.0 a0=1.0 c0=2.0 a1=1.1");
    }
}

TEST_F(Renumbering, ExportKeepsEachChannelsFunctionNumbersToItself) {
    // One subattribute in two channel types, at a different place in each.
    storeFunctions("1001", "COLORMIX", {{"CYAN", "0", "c", "0"}, {"SHARED", "256", "s1", "0"}});
    storeFunctions("1002", "COLORMIX2", {{"SHARED", "0", "s2", "0"}, {"OTHER", "512", "o", "0"}});
    // Two DUMMY channels: each numbers its own sets from 0.
    storeFunctions("1003", "DUMMY", {{"DUMMY", "0", "d1", "0"}, {"DUMMY", "0", "d2", "5"}});
    storeFunctions("1004", "DUMMY", {{"DUMMY", "0", "d3", "0"}, {"DUMMY", "0", "d4", "5"}});
    showInList({{"1001", "COLORMIX", true}, {"1002", "COLORMIX2", false}, {"1003", "DUMMY", false},
                {"1004", "DUMMY", false}});
    storeOrderAndRenumber(true);
    // SHARED is function 1 in channel type 1001 and function 0 in 1002, so function numbers are
    // counted per channel type, not per subattribute.
    EXPECT_EQ(functionAndSetNumbers("1001"), "c=0.0 s1=1.0");
    EXPECT_EQ(functionAndSetNumbers("1002"), "s2=0.0 o=1.0");
    EXPECT_EQ(functionAndSetNumbers("1003"), "d1=0.0 d2=0.1");
    EXPECT_EQ(functionAndSetNumbers("1004"), "d3=0.0 d4=0.1");
    // The DUMMY channels stay types 2 and 3, and both lie in start address 1 because only the
    // first channel is marked.
    EXPECT_EQ(QStringList({typeAndStart("1003"), typeAndStart("1004")}), QStringList({"2/1", "3/1"}));
}

TEST_F(Renumbering, OutsideTheExportFunctionsAndSetsKeepTheirNumbers) {
    storeFunctions("1001", "GOBO1", {{"GOBO1_A", "512", "a", "0", "7", "7"}, {"GOBO1_B", "0", "b", "0"}});
    showInList({{"1001", "GOBO1", true}});
    storeOrderAndRenumber(false);
    // Without the export flag, a keeps its old 7.7 and b stays unnumbered.
    EXPECT_EQ(functionAndSetNumbers("1001"), "a=7.7 b=.");
}

TEST_F(Renumbering, FunctionNumberingReachesOnlyItsChannelType) {
    storeFunctions("1001", "COLORMIX", {{"CYAN", "0", "c", "0"}, {"SHARED", "256", "s1", "0"}});
    storeFunctions("1002", "COLORMIX2", {{"SHARED", "0", "s2", "0"}});
    showInList({{"1001", "COLORMIX", true}, {"1002", "COLORMIX2", false}});
    storeOrderAndRenumber(false);

    // After the plain run 1001 is type 0 and 1002 type 1; numbering type 1 gives s2 function 0 and
    // set 0 and leaves 1001's rows unnumbered.
    DBAccessController().UpdateIndex02Function("1");
    EXPECT_EQ(functionAndSetNumbers("1002"), "s2=0.0");
    EXPECT_EQ(functionAndSetNumbers("1001"), "c=. s1=.");

    DBAccessController().UpdateIndex02Function("0");
    EXPECT_EQ(functionAndSetNumbers("1001"), "c=0.0 s1=1.0");
    EXPECT_EQ(functionAndSetNumbers("1002"), "s2=0.0");
}

TEST_F(Renumbering, SetNumberingReachesOnlyItsChannelFunction) {
    storeFunctions("1001", "GOBO1", {{"A", "0", "a-high", "200", "0", "9"},
                                     {"A", "0", "a-low", "10", "0", "9"},
                                     {"B", "0", "b", "0", "1", "9"}});
    showInList({{"1001", "GOBO1", true}});
    storeOrderAndRenumber(false);
    // First argument the channel type, second the function number: function A's sets are
    // renumbered by from value, a-low at 10 to 0 and a-high at 200 to 1, while function B keeps
    // set 9.
    DBAccessController().UpdateIndex03Set("0", "0");
    EXPECT_EQ(functionAndSetNumbers("1001"), "a-high=0.1 a-low=0.0 b=1.9");
}

TEST_F(Renumbering, IndexArgumentsThatAreNotNumbersAreRefused) {
    storeFunctions("1001", "GOBO1", {{"A", "0", "a", "0", "3", "3"}});
    showInList({{"1001", "GOBO1", true}});
    storeOrderAndRenumber(false);
    scripted().reset();
    // Three refused calls: a type with SQL text, an empty type and a function that is not a
    // number; each shows one "DB Error: " message and no number changes.
    DBAccessController().UpdateIndex02Function("0 OR 1=1");
    DBAccessController().UpdateIndex03Set("", "0");
    DBAccessController().UpdateIndex03Set("0", "x");
    EXPECT_EQ(functionAndSetNumbers("1001"), "a=3.3");
    ASSERT_EQ(messages().size(), 3);
    for (const QString& m : messages())
        EXPECT_TRUE(m.startsWith("DB Error: ")) << m.toStdString();

    // A channel type without rows: nothing to number, nothing to say.
    scripted().reset();
    DBAccessController().UpdateIndex02Function("5");
    DBAccessController().UpdateIndex03Set("5", "0");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Renumbering, AFailedChannelTypeInTheExportCostsOnlyItsOwnNumbers) {
    storeFunctions("1001", "GOBO1", {{"A", "256", "a", "0"}, {"B", "0", "b", "0"}});
    storeFunctions("1002", "GOBO2", {{"C", "256", "c", "0"}, {"D", "0", "d", "0"}});
    showInList({{"1001", "GOBO1", true}, {"1002", "GOBO2", false}});
    // The trigger aborts only the function-number update of 1001's row b, part of the export run's
    // numbering.
    ASSERT_TRUE(workingDb().write("CREATE TEMP TRIGGER refuse_write BEFORE UPDATE OF CHANNELFUNCTION_INDEX "
                                  "ON main.channeltype_table WHEN OLD.ACTUAL_UID = 1001 AND OLD.CHANNELSET_NAME = 'b' "
                                  "BEGIN SELECT RAISE(ABORT, 'row is held'); END"));
    storeOrderAndRenumber(true);
    // One failing row undoes all of 1001's function and set numbers, while 1002 is still numbered:
    // D at lowest 0 gets 0, C at 256 gets 1.
    EXPECT_EQ(functionAndSetNumbers("1001"), "a=. b=.") << "the failed channel type is rolled back whole";
    EXPECT_EQ(functionAndSetNumbers("1002"), "c=1.0 d=0.0");
    // The failed write shows one message, "Error: " followed by the trigger's text.
    EXPECT_EQ(messages(), QStringList({"Error: row is held"}));
}

} // namespace
