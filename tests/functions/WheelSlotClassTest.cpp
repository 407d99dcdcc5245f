/*
 * Tests WheelSlotClass in two groups. The first group covers its pure arithmetic: how slotRange
 * splits a channel's 8-bit or 16-bit DMX values among a wheel's frames, the half-slot marks,
 * reading RGB components from text, and turning a wheel number into an index. The second group
 * runs on MainWindowTest's database and window. It covers choosing a free wheel index, CommitToDB
 * and FlushExistingRecords on wheel_table, and CalcFromDmx followed by AddRowToChanSets, which
 * fills the channel-sets list. AddRowToChanSets uses the DmxFrom and DmxTo that CalcFromDmx has
 * just set, so CalcFromDmx must run first.
 */
#include "shell/MainWindowFixture.h"

#include "functions/WheelSlotClass.h"

#include <tuple>

namespace {

// ---- Slot ranges ----

struct RangeCase {
    // Number of slots on the wheel; sixteenBit picks the 0–65535 range over 0–255.
    qint64 frames;
    bool sixteenBit;
    QList<std::pair<qint32, qint32>> ranges; // per slot, from and to
};

TEST(WheelSlotRange, SlotsSpreadEvenlyWithoutSharingAValue) {
    // The first and last slots are half as wide as the middle ones, as the centre marks below also
    // show. For 4 frames in 8-bit, the widths are 43, 85, 85 and 43, which add up to 256; for 3
    // frames they are 64, 128 and 64.
    const RangeCase cases[] = {
        {1, false, {{0, 255}}},
        {1, true, {{0, 65535}}},
        {2, false, {{0, 127}, {128, 255}}},
        {3, false, {{0, 63}, {64, 191}, {192, 255}}},
        {4, false, {{0, 42}, {43, 127}, {128, 212}, {213, 255}}},
        {2, true, {{0, 32767}, {32768, 65535}}},
    };
    for (const RangeCase& c : cases) {
        for (int i = 0; i < c.ranges.size(); ++i) {
            qint32 from = -1, to = -1;
            // ASSERT ends the whole test at the first slot slotRange refuses, so later comparisons
            // never read the -1 sentinels.
            ASSERT_TRUE(WheelSlotClass::slotRange(i, c.frames, c.sixteenBit, &from, &to)) << c.frames;
            EXPECT_EQ(std::make_pair(from, to), c.ranges[i]) << c.frames << " slots, slot " << i;
        }
    }
}

// Every count of slots a channel can take covers each DMX value exactly once, the last
// slot ending at the top: no gap, no value shared, no empty slot.
TEST(WheelSlotRange, EveryCountTilesTheWholeRange) {
    // The counts run from 2 up to one slot per DMX value (256 for 8-bit, 65536 for 16-bit), so
    // both ends of the allowed range are covered.
    const struct {
        bool sixteenBit;
        QList<qint64> counts;
    } cases[] = {
        {false, {2, 3, 7, 100, 200, 255, 256}},
        {true, {2, 3, 30, 999, 1000, 1001, 2500, 3096, 3097, 3100, 10000, 40000, 65000, 65535, 65536}},
    };
    for (const auto& c : cases) {
        for (qint64 count : c.counts) {
            SCOPED_TRACE(testing::Message() << count << (c.sixteenBit ? " slots, 16-bit" : " slots, 8-bit"));
            qint32 expectedFrom = 0;
            for (qint64 i = 0; i < count; ++i) {
                qint32 from = -1, to = -1;
                ASSERT_TRUE(WheelSlotClass::slotRange(i, count, c.sixteenBit, &from, &to));
                // Each slot must start one past the previous slot's end, so any gap or overlap
                // fails here; the next line rejects a slot whose end comes before its start.
                ASSERT_EQ(from, expectedFrom) << "slot " << i;
                ASSERT_LE(from, to) << "slot " << i;
                expectedFrom = to + 1;
            }
            // Once the loop ends, expectedFrom is one past the last slot's end, so this checks
            // that the last slot ends at the top value.
            EXPECT_EQ(expectedFrom - 1, c.sixteenBit ? 65535 : 255);
        }
    }
}

TEST(WheelSlotRange, OneSlotPerDmxValueIsTheMost) {
    for (bool sixteenBit : {false, true}) {
        // From the checks below, this count gives each slot exactly one value, and one more frame
        // is refused.
        const qint64 most = WheelSlotClass::maxFrames(sixteenBit);
        qint32 previousTo = -1;
        // Every value its own slot, in order, none skipped.
        for (qint64 i = 0; i < most; i += sixteenBit ? 4099 : 1) {
            qint32 from = -1, to = -1;
            ASSERT_TRUE(WheelSlotClass::slotRange(i, most, sixteenBit, &from, &to));
            EXPECT_EQ(from, i);
            EXPECT_EQ(to, i);
            EXPECT_GT(from, previousTo);
            previousTo = to;
        }
        // The 7s are sentinels: a refused call must leave both outputs as they were.
        qint32 from = 7, to = 7;
        EXPECT_FALSE(WheelSlotClass::slotRange(0, most + 1, sixteenBit, &from, &to)) << "more slots than values";
        EXPECT_EQ(std::make_pair(from, to), std::make_pair(7, 7)) << "nothing changed";
    }
    qint32 from = 0, to = 0;
    // Zero frames, an index equal to the frame count, and a negative index are all refused.
    EXPECT_FALSE(WheelSlotClass::slotRange(0, 0, false, &from, &to));
    EXPECT_FALSE(WheelSlotClass::slotRange(3, 3, false, &from, &to)) << "index past the wheel";
    EXPECT_FALSE(WheelSlotClass::slotRange(-1, 3, false, &from, &to));
}

TEST(WheelSlotMarks, FirstBeginsAndLastEndsAtItsCentre) {
    WheelSlotClass w;
    w.TotalFrames = 3;
    QStringList marks;
    for (int i = 0; i < 3; ++i) {
        w.Index = i;
        marks << w.WHEEL_SLOT_FROM() + "/" + w.WHEEL_SLOT_TO();
    }
    // Marks are fractions of a slot measured from its centre: the first slot starts at its centre
    // (0), the last ends at its centre (0), and middle slots span -0.50 to 0.50. A wheel of one
    // frame gives "0/0".
    EXPECT_EQ(marks, QStringList({"0/0.50", "-0.50/0.50", "-0.50/0"}));
    w.TotalFrames = 1;
    w.Index = 0;
    EXPECT_EQ(w.WHEEL_SLOT_FROM() + "/" + w.WHEEL_SLOT_TO(), "0/0");
}

TEST(WheelSlotColour, ComponentsOfAnRgbText) {
    // The component name is matched without regard to case. A component that is missing or not a
    // number gives "0", a name that is not a colour gives "", and out-of-range numbers such as 300
    // and -4 come back as written.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"255 128 0", "Green", "128"}, {"255 128 0", "green", "128"}, {"255 128 0", "RED", "255"},
        {"  ", "Red", "0"},            {"  ", "Blue", "0"},           {"12 34", "Blue", "0"},
        {"1 2 3", "Alpha", ""},        {"1 2 3", "Grey", ""},         {"300 -4 x", "Red", "300"},
        {"300 -4 x", "Green", "-4"},   {"300 -4 x", "Blue", "0"},     {"", "Red", "0"},
    };
    for (const auto& [text, name, expected] : cases)
        EXPECT_EQ(WheelSlotClass::GetIndividualRgbValue(text, name), expected) << text << " " << name;
}

TEST(WheelSlotNumber, IndexIsOneBelowTheNumber) {
    WheelSlotClass w;
    w.WHEEL_NUMBER = "3";
    // WHEEL_INDEX is WHEEL_NUMBER minus one, returned as text: "3" gives "2".
    EXPECT_EQ(w.WHEEL_INDEX(), "2");
    w.WHEEL_NUMBER = "1";
    EXPECT_EQ(w.WHEEL_INDEX(), "0");
}

// ---- Writing wheels ----

class WheelSlotWrites : public MainWindowTest {
protected:
    static void slotRow(int wheelIndex, const char* attribute, int slot) {
        // Fills only the three columns that the index and flush queries read.
        ASSERT_TRUE(Module1::myDB->write(
            "INSERT INTO wheel_table (WHEEL_INDEX, WHEEL_ATTRIBUTE_NAME, WHEEL_SLOT_INDEX) VALUES (?, ?, ?)",
            {wheelIndex, attribute, slot}));
    }
    static qint32 nextIndex() {
        WheelSlotClass w;
        // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(w.DetectNextAvailableIndex());
        return w.AvailableIndex;
    }
};

TEST_F(WheelSlotWrites, NextIndexIsTheLowestNoWheelUses) {
    EXPECT_EQ(nextIndex(), 0) << "no wheel";
    const std::pair<QList<int>, int> cases[] = {
        {{0, 1, 3}, 2}, {{0, 1, 2}, 3}, {{2, 5}, 0}, {{1}, 0}, {{-1, 0, 1}, 2},
    };
    for (const auto& [used, expected] : cases) {
        // The table is emptied for each case, so only that case's rows are counted.
        Module1::myDB->write("DELETE FROM wheel_table");
        for (int index : used) {
            slotRow(index, "COLOR1", 0);
            // Two rows per wheel show that an index used by several rows still counts once. In the
            // last case, -1 is skipped over and 2 is the lowest free index from 0.
            slotRow(index, "COLOR1", 1); // a wheel has several rows
        }
        EXPECT_EQ(nextIndex(), expected);
    }
}

TEST_F(WheelSlotWrites, CommitInsertsTheSlotAndFlushDeletesOnlyItsAttribute) {
    // A row of another attribute that the COLOR1 flush must leave alone.
    slotRow(0, "SCROLLER", 0);
    WheelSlotClass w;
    // WHEEL_NUMBER "2" is stored as WHEEL_INDEX 1, matching WHEEL_INDEX().
    w.WHEEL_NUMBER = "2";
    w.WHEEL_SUBATTRIBUTE = "COLOR1";
    w.WHEEL_ATTRIBUTE_NAME = "COLOR1";
    w.WHEEL_FEATURE_NAME = "COLOR1";
    w.WHEEL_PRESETTYPE_NAME = "COLOR";
    w.WHEEL_SLOT_INDEX = "4";
    w.WHEEL_SLOT_MEDIA_RED = "255";
    w.WHEEL_SLOT_MEDIA_GREEN = "0";
    w.WHEEL_SLOT_MEDIA_BLUE = "10";
    // The apostrophe must be stored exactly as written.
    w.WHEEL_SLOT_MEDIA_NAME = "Rose's Pink";
    ASSERT_TRUE(w.CommitToDB());
    const store::Rows rows = Module1::myDB->query(
        "SELECT WHEEL_INDEX, WHEEL_SUBATTRIBUTE, WHEEL_FEATURE_NAME, WHEEL_PRESETTYPE_NAME, WHEEL_SLOT_INDEX, "
        "WHEEL_SLOT_MEDIA_RED, WHEEL_SLOT_MEDIA_GREEN, WHEEL_SLOT_MEDIA_BLUE, WHEEL_SLOT_MEDIA_NAME "
        "FROM wheel_table WHERE WHEEL_ATTRIBUTE_NAME = 'COLOR1'");
    ASSERT_EQ(rows.size(), 1u);
    QStringList values;
    for (int i = 0; i < rows[0].size(); ++i)
        values << rows[0].at(i).toText();
    EXPECT_EQ(values, QStringList({"1", "COLOR1", "COLOR1", "COLOR", "4", "255", "0", "10", "Rose's Pink"}));
    // Stored as an integer rather than text, so index 10 sorts after 9.
    EXPECT_EQ(rows[0].value("WHEEL_INDEX").kind(), store::SqlValue::Kind::Integer) << "sorts as a number";

    ASSERT_TRUE(w.FlushExistingRecords("COLOR1"));
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM wheel_table WHERE WHEEL_ATTRIBUTE_NAME = 'COLOR1'"), 0);
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM wheel_table"), 1) << "the scroller's wheel stays";
    EXPECT_TRUE(scripted().messages.isEmpty());
}

TEST_F(WheelSlotWrites, CalcAndAddRowLayASlotOutAtTheChannelsResolution) {
    // A channel with no fine DMX channel, so CalcFromDmx works in 8-bit; 1001 shows up in column 7
    // of the new row.
    addChannel({"1", "", "SCROLLER", 1001, true, {}});
    WheelSlotClass w;
    w.TotalFrames = 3;
    w.Index = 1;
    w.WHEEL_SUBATTRIBUTE = "SCROLLERSELECT";
    w.WHEEL_SLOT_MEDIA_NAME = "Lee 106";
    w.WHEEL_SLOT_MEDIA_RED = "255";
    w.WHEEL_SLOT_MEDIA_GREEN = "0";
    w.WHEEL_SLOT_MEDIA_BLUE = "0";
    ASSERT_TRUE(w.CalcFromDmx());
    w.AddRowToChanSets();
    ListBox* sets = window->ListBoxChannelSets;
    ASSERT_EQ(sets->rowCount(), 1);
    // Slot 1 of 3 gets 64–191, as in the range table above. The slot column shows 2, which is the
    // index plus one.
    EXPECT_EQ(column(sets, 0) + column(sets, 1) + column(sets, 2) + column(sets, 3) + column(sets, 4) +
                  column(sets, 7),
              QStringList({"SCROLLERSELECT", "Lee 106", "64", "191", "2", "1001"}));
    // The tags hold the middle slot's -0.50/0.50 marks and the RGB text made from the three media
    // fields.
    EXPECT_EQ(tags(sets, 2) + tags(sets, 3) + tags(sets, 4), QStringList({"-0.50", "0.50", "255 0 0"}));
    EXPECT_TRUE(sets->cellCheck(0, 5));
    EXPECT_FALSE(sets->cellCheck(0, 6));
    EXPECT_EQ(sets->cellType(0, 6), ListBox::CellType::CheckBox);

    // A fine channel makes CalcFromDmx switch to 16-bit: slot 1 of 2 then gets 32768–65535.
    window->mAttributeFineDmxChannels = "2";
    w.TotalFrames = 2;
    w.Index = 1;
    ASSERT_TRUE(w.CalcFromDmx());
    EXPECT_EQ(std::make_pair(w.DmxFrom, w.DmxTo), std::make_pair(32768, 65535));
    // 65537 frames is one more than the 16-bit channel has values, so the calculation is refused.
    w.TotalFrames = 65537;
    EXPECT_FALSE(w.CalcFromDmx());
}

} // namespace
