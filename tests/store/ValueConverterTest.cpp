#include "store/ValueConverter.h"

#include <QHash>
#include <QStringList>

#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

constexpr qint32 kMax = std::numeric_limits<qint32>::max();
constexpr qint32 kMin = std::numeric_limits<qint32>::min();

struct ConvertCase {
    const char* unit;
    qint32 outputUnits;
    qint32 input;
    qint32 expected;
    bool capped;
};

TEST(ValueConverter, ConvertsBetweenUnitsAndCaps) {
    const ConvertCase cases[] = {
        // Between the resolutions, at their ends.
        {"Decimal", 1, 255, 65535, false},
        {"Decimal", 2, 255, 16777215, false},
        {"Decimal", 1, 128, 32896, false}, // x 257, not x 256
        {"16Bit", 0, 65535, 255, false},
        {"16Bit", 2, 65535, 16777215, false},
        {"16Bit", 0, 32768, 127, false}, // 127.5 is dropped, not rounded
        {"24Bit", 0, 16777215, 255, false},
        {"24Bit", 1, 8388608, 32768, false},
        {"16Bit", 1, 1234, 1234, false},
        {"24Bit", 2, 1234, 1234, false},
        // Percent: 100 % is the top of every resolution, though 100 x 2.55 is a hair below 255.
        {"Percent", 0, 100, 255, false},
        {"Percent", 1, 100, 65535, false},
        {"Percent", 2, 100, 16777215, false},
        {"Percent", 0, 0, 0, false},
        {"Percent", 1, 0, 0, false},
        {"Percent", 2, 0, 0, false},
        {"Percent", 0, 50, 127, false},
        // Above the target's maximum: capped and flagged.
        {"Decimal", 0, 256, 255, true},
        {"Percent", 0, 101, 255, true},
        {"16Bit", 0, 65536, 255, true},
        {"24Bit", 1, 16777215, 65535, true}, // 65535.996: down by 256 overshoots, capped
        {"Decimal", 2, 32641, 16777215, true}, // the first product past 32 bits
        // Letter case of the unit does not count.
        {"percent", 0, 100, 255, false},
        {"DECIMAL", 1, 1, 257, false},
        {"16bit", 2, 1, 256, false},
        {"24BIT", 0, 65793, 1, false},
        // No lower limit: a negative result comes back unflagged.
        {"Decimal", 0, -5, -5, false},
        {"Decimal", 2, -1, -65793, false},
        {"16Bit", 0, -257, -1, false},
        // Units and resolutions it does not know.
        {"", 0, 100, 0, false},
        {"Bogus", 1, 100, 0, false},
        {"Decimal ", 0, 100, 0, false},
        {"Decimal", 3, 100, 0, false},
        {"Decimal", -1, 100, 0, false},
        {"Percent", kMax, kMax, 0, false},
        // The ends of Int32: nothing overflows, results stay within 32 bits.
        {"Decimal", 0, kMax, 255, true},
        {"Decimal", 1, kMax, 65535, true},
        {"Decimal", 2, kMax, 16777215, true},
        {"Percent", 2, kMax, 16777215, true},
        {"16Bit", 2, kMax, 16777215, true},
        {"24Bit", 0, kMax, 255, true},
        {"Decimal", 0, kMin, kMin, false},
        {"Decimal", 1, kMin, kMin, false},
        {"Decimal", 2, kMin, kMin, false},
        {"Percent", 2, kMin, kMin, false},
        {"16Bit", 2, kMin, kMin, false},
        {"16Bit", 0, kMin, -8355967, false},
        {"24Bit", 1, kMin, -8388608, false},
    };
    for (const auto& c : cases) {
        ValueConverter converter;
        converter.InputUnitsRadioButton = QString::fromUtf8(c.unit);
        converter.OutputUnits = c.outputUnits;
        converter.InputValue = c.input;
        const qint32 result = converter.convert();
        EXPECT_EQ(result, c.expected) << c.unit << " " << c.input << " to " << c.outputUnits;
        EXPECT_EQ(converter.UserEnteredOutOfRange, c.capped) << c.unit << " " << c.input << " to " << c.outputUnits;
    }
}

TEST(ValueConverter, FlagStaysSetAcrossLaterConversions) {
    ValueConverter converter;
    converter.InputUnitsRadioButton = QStringLiteral("Decimal");
    converter.OutputUnits = 0;
    converter.InputValue = 300;
    EXPECT_EQ(converter.convert(), 255);
    converter.InputValue = 10;
    EXPECT_EQ(converter.convert(), 10);
    converter.InputUnitsRadioButton = QStringLiteral("nothing known");
    EXPECT_EQ(converter.convert(), 0);
    EXPECT_TRUE(converter.UserEnteredOutOfRange);
}

TEST(ValueConverter, RescalesBetween8And16BitAtTheSameLevel) {
    // Every 8-bit value comes back from 16 bits as it was.
    for (qint64 value = 0; value <= 255; ++value)
        EXPECT_EQ(rescaleBetween8And16Bit(rescaleBetween8And16Bit(value, true), false), value) << value;
    const struct {
        qint64 value;
        bool toSixteenBit;
        qint32 expected;
    } cases[] = {
        {200, true, 51400},
        {255, true, 65535},
        {65535, false, 255},
        // Down, a part of a step is dropped.
        {40000, false, 155},
        {256, false, 0},
        {257, false, 1},
        // Beyond the target's top: capped.
        {256, true, 65535},
        {65536, false, 255},
        // A stored number beyond 32 bits is clamped before it is converted.
        {5000000000LL, true, 65535},
        {5000000000LL, false, 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rescaleBetween8And16Bit(c.value, c.toSixteenBit), c.expected) << c.value << " " << c.toSixteenBit;
}


// Sets written as "from-to", one function; "F:from-to" names another function.
QList<ChannelSetRange> ranges(const QStringList& sets, qint64 defaultValue = 0) {
    QList<ChannelSetRange> rows;
    for (QString set : sets) {
        QString function = QStringLiteral("F");
        if (set.contains(u':')) {
            function = set.section(u':', 0, 0);
            set = set.section(u':', 1);
        }
        rows.append({function, set.section(u'-', 0, 0).toLongLong(), set.section(u'-', 1).toLongLong(), defaultValue});
    }
    return rows;
}

QStringList texts(const QList<ChannelSetRange>& rows) {
    QStringList sets;
    for (const ChannelSetRange& row : rows)
        sets.append(QStringLiteral("%1-%2").arg(row.from).arg(row.to));
    return sets;
}

// A function's DMX range as the panel stores it at 24 bits from 8-bit values.
constexpr qint64 at24(qint64 eightBit) {
    return eightBit * 65793;
}

// The layouts both ways: each set at its level, touching sets grown to meet
// across functions, and back down exactly as they were.
TEST(SetsAcrossResolutions, EachSetKeepsItsLevelAndTouchingSetsGrowToMeet) {
    struct Case {
        const char* what;
        QStringList at8Bit;
        QStringList at16Bit;
    };
    const Case cases[] = {
        {"closed, then open to the top", {"0-0", "1-255"}, {"0-256", "257-65535"}},
        {"a run of one-value sets from the bottom",
         {"0-0", "1-1", "2-2", "3-255"},
         {"0-256", "257-513", "514-770", "771-65535"}},
        {"a run of one-value sets up to the top",
         {"0-0", "1-252", "253-253", "254-254", "255-255"},
         {"0-256", "257-65020", "65021-65277", "65278-65534", "65535-65535"}},
        {"strobe and open, two functions", {"STROBE:0-127", "OPEN:128-255"}, {"0-32895", "32896-65535"}},
        {"two sets apart", {"0-10", "20-255"}, {"0-2570", "5140-65535"}},
        {"one value alone", {"128-128"}, {"32896-32896"}},
        {"the whole range", {"0-255"}, {"0-65535"}},
        {"the DIM's defaults", {"0-0", "255-255"}, {"0-0", "65535-65535"}},
        {"the PAN's defaults", {"0-0", "128-128", "255-255"}, {"0-0", "32896-32896", "65535-65535"}},
        {"two touching sets of a wheel", {"0-9", "10-19"}, {"0-2569", "2570-4883"}},
        {"out of DMX order", {"192-255", "0-63", "64-191"}, {"49344-65535", "0-16447", "16448-49343"}},
        {"a run in the middle",
         {"0-99", "100-100", "101-101", "102-255"},
         {"0-25699", "25700-25956", "25957-26213", "26214-65535"}},
        {"a one-value set that ends a run at the top, the set before it apart",
         {"0-200", "250-250", "251-251", "255-255"},
         {"0-51400", "64250-64506", "64507-64507", "65535-65535"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChannelSetsRescaled up = rescaleSetsBetween8And16Bit(ranges(c.at8Bit), true);
        ASSERT_TRUE(up.kept());
        EXPECT_EQ(texts(up.rows), c.at16Bit);
        const ChannelSetsRescaled down = rescaleSetsBetween8And16Bit(up.rows, false);
        ASSERT_TRUE(down.kept());
        EXPECT_EQ(texts(down.rows), texts(ranges(c.at8Bit))) << "back where it started";
    }
}

// A set that ended at its function's last value ends at that function's last value as
// the panel shows it at 16 bits, but never beyond its own step; and comes back.
TEST(SetsAcrossResolutions, ASetAtItsFunctionsEndEndsThereWithinItsStep) {
    struct Case {
        const char* what;
        qint64 functionMax24;
        QStringList at8Bit;
        QStringList at16Bit;
    };
    const Case cases[] = {
        {"a function typed at 8 bits", at24(127), {"100-127"}, {"25700-32639"}},
        {"a function whose 16-bit end fills the step", 8421375, {"100-127"}, {"25700-32895"}},
        {"a function whose 16-bit end reaches the next level", 8421503, {"100-127"}, {"25700-32895"}},
        {"a one-value set at the function's end", 8421375, {"127-127"}, {"32639-32895"}},
        {"a set short of the function's end", 8421375, {"100-120"}, {"25700-30840"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<ChannelSetRange> sets = ranges(c.at8Bit);
        for (ChannelSetRange& set : sets) {
            set.functionMin24 = 0;
            set.functionMax24 = c.functionMax24;
        }
        const ChannelSetsRescaled up = rescaleSetsBetween8And16Bit(sets, true);
        ASSERT_TRUE(up.kept());
        EXPECT_EQ(texts(up.rows), c.at16Bit);
        const ChannelSetsRescaled down = rescaleSetsBetween8And16Bit(up.rows, false);
        ASSERT_TRUE(down.kept());
        EXPECT_EQ(texts(down.rows), c.at8Bit);
    }
}

// Sets laid out at 16 bits that no 8-bit layout gave: they go down where a step of 8 bits
// leaves each its own values, and where it does not, nothing changes and the two sets
// that would share a value, or the set that would leave its function, are named.
TEST(SetsAcrossResolutions, SixteenBitSetsGoDownOrWhatStopsThemIsNamed) {
    struct Case {
        const char* what;
        QStringList at16Bit;
        QStringList at8Bit; // empty: refused
        qsizetype first = -1;
        qsizetype second = -1;
    };
    const Case cases[] = {
        {"two halves", {"0-32767", "32768-65535"}, {"0-127", "128-255"}},
        {"the PAN's defaults", {"0-0", "32768-32768", "65535-65535"}, {"0-0", "128-128", "255-255"}},
        {"apart by less than a step", {"0-1000", "1002-2000"}, {"0-3", "4-7"}},
        {"a set within one step, alone", {"300-400"}, {"2-2"}},
        {"sets of two functions that overlapped", {"A:300-400", "B:350-360"}, {"2-2", "2-2"}},
        {"a set squeezed between its neighbours", {"0-0", "1-100", "101-65535"}, {}, 1, 2},
        {"two sets apart within one step", {"300-400", "450-460"}, {}, 0, 1},
        {"out of DMX order, within one step", {"450-460", "0-65", "300-400"}, {}, 2, 0},
        {"a strobe of two speeds beside open, another function",
         {"STROBE:0-32699", "STROBE:32700-32767", "OPEN:32768-65535"},
         {},
         1,
         2},
        {"a run of one-value sets that 8 bits cannot hold",
         {"65520-65520", "65521-65521", "65522-65522", "65523-65530"},
         {},
         0,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<ChannelSetRange> given = ranges(c.at16Bit);
        const ChannelSetsRescaled down = rescaleSetsBetween8And16Bit(given, false);
        if (c.at8Bit.isEmpty()) {
            ASSERT_FALSE(down.kept());
            EXPECT_EQ(std::pair(down.clash[0], down.clash[1]), std::pair(c.first, c.second));
            EXPECT_EQ(texts(down.rows), texts(given)) << "nothing converted";
            continue;
        }
        ASSERT_TRUE(down.kept());
        EXPECT_EQ(texts(down.rows), c.at8Bit);
    }

    // A set its function held would leave it: the set alone is named.
    QList<ChannelSetRange> strobe = ranges({"STROBE:0-32699", "STROBE:32700-32767"});
    for (ChannelSetRange& set : strobe) {
        set.functionMin24 = 0;
        set.functionMax24 = 8388479; // 0-32767 at 16 bits, 0-127 at 8
    }
    const ChannelSetsRescaled down = rescaleSetsBetween8And16Bit(strobe, false);
    ASSERT_FALSE(down.kept());
    EXPECT_TRUE(down.leavesItsFunction());
    EXPECT_EQ(down.clash[0], 1);
    EXPECT_EQ(texts(down.rows), texts(strobe));
}

// Random channels of several functions, their sets touching, apart, of one value, out of
// DMX order, each function with a range around its sets: going up, every promise of the
// rule holds; coming back down gives every range and default back.
TEST(SetsAcrossResolutions, EveryEightBitLayoutKeepsEachPromiseAndComesBack) {
    std::mt19937 draw(20261215);
    const auto pick = [&](qint64 low, qint64 high) { return std::uniform_int_distribution<qint64>(low, high)(draw); };
    for (int n = 0; n < 3000; ++n) {
        QList<ChannelSetRange> sets;
        qint64 at = pick(0, 3);
        const qint64 functions = pick(1, 3);
        qint64 function = 0;
        while (at <= 255) {
            const qint64 length = pick(0, 9) < 4 ? 1 : pick(2, 60);
            const qint64 to = std::min<qint64>(at + length - 1, 255);
            if (function + 1 < functions && pick(0, 4) == 0)
                ++function;
            sets.append({QStringLiteral("F%1").arg(function), at, to, 0});
            at = to + 1 + (pick(0, 3) == 0 ? pick(1, 10) : 0);
        }
        // Each function's range holds its sets; its end at 24 bits anywhere in the step
        // of its last set, as a file may give it.
        QHash<QString, std::pair<qint64, qint64>> bounds;
        for (const ChannelSetRange& set : sets) {
            const auto known = bounds.constFind(set.function);
            bounds.insert(set.function, known == bounds.cend() ? std::pair(set.from, set.to)
                                                               : std::pair(std::min(known->first, set.from),
                                                                           std::max(known->second, set.to)));
        }
        QHash<QString, std::pair<qint64, qint64>> at24Bits;
        for (auto it = bounds.cbegin(); it != bounds.cend(); ++it)
            at24Bits.insert(it.key(), {at24(it->first), at24(it->second) + (pick(0, 1) ? pick(0, 65792) : 0)});
        const qint64 defaultValue = sets[pick(0, sets.size() - 1)].from;
        for (ChannelSetRange& set : sets) {
            set.functionMin24 = at24Bits[set.function].first;
            set.functionMax24 = std::min<qint64>(at24Bits[set.function].second, 16777215);
            set.defaultValue = defaultValue;
        }
        std::shuffle(sets.begin(), sets.end(), draw);
        const std::string shown = texts(sets).join(' ').toStdString();

        const ChannelSetsRescaled up = rescaleSetsBetween8And16Bit(sets, true);
        ASSERT_TRUE(up.kept()) << shown;
        for (qsizetype a = 0; a < sets.size(); ++a) {
            const ChannelSetRange& was = sets[a];
            const ChannelSetRange& now = up.rows[a];
            // Level first: each end at its own level, the last value within its step.
            ASSERT_EQ(now.from, was.from * 257) << shown;
            ASSERT_GE(now.to, was.to * 257) << shown;
            ASSERT_LE(now.to, was.to * 257 + 256) << shown;
            bool touches = false;
            for (qsizetype b = 0; b < sets.size(); ++b) {
                if (was.to + 1 == sets[b].from) {
                    touches = true;
                    ASSERT_EQ(now.to + 1, up.rows[b].from) << "touching sets still touch: " << shown;
                } else if (was.to < sets[b].from) {
                    ASSERT_LT(now.to + 1, up.rows[b].from) << "apart sets stay apart: " << shown;
                }
            }
            if (!touches) {
                const qint64 functionEnd = functionValueAt(was.functionMax24, false);
                const qint64 expected = was.to == functionEnd
                                            ? std::min(functionValueAt(was.functionMax24, true), was.to * 257 + 256)
                                            : was.to * 257;
                ASSERT_EQ(now.to, expected) << "grows only to meet or to its function's end: " << shown;
            }
            ASSERT_EQ(now.defaultValue, defaultValue * 257) << shown;
        }
        const ChannelSetsRescaled down = rescaleSetsBetween8And16Bit(up.rows, false);
        ASSERT_TRUE(down.kept()) << shown;
        ASSERT_EQ(texts(down.rows), texts(sets)) << shown;
        for (const ChannelSetRange& row : down.rows)
            ASSERT_EQ(row.defaultValue, defaultValue) << shown;
    }
}

// Random 16-bit sets going down: refused, or each set at its level, touching sets still
// touching, sets that shared no value sharing none, and sets inside their function
// staying inside it.
TEST(SetsAcrossResolutions, EverySixteenBitLayoutGoesDownKeepingItsPromisesOrIsRefused) {
    std::mt19937 draw(15122026);
    const auto pick = [&](qint64 low, qint64 high) { return std::uniform_int_distribution<qint64>(low, high)(draw); };
    int kept = 0;
    for (int n = 0; n < 3000; ++n) {
        QList<ChannelSetRange> sets;
        qint64 at = pick(0, 300);
        while (at <= 65535) {
            const qint64 to = std::min<qint64>(at + (pick(0, 4) == 0 ? 0 : pick(1, 20000)), 65535);
            sets.append({QStringLiteral("F%1").arg(pick(0, 1)), at, to, 0, true, 0, 16777215});
            at = to + 1 + (pick(0, 2) == 0 ? pick(1, 600) : 0);
        }
        std::shuffle(sets.begin(), sets.end(), draw);
        const std::string shown = texts(sets).join(' ').toStdString();
        const ChannelSetsRescaled down = rescaleSetsBetween8And16Bit(sets, false);
        if (!down.kept()) {
            ASSERT_EQ(texts(down.rows), texts(sets)) << "nothing converted: " << shown;
            continue;
        }
        ++kept;
        for (qsizetype a = 0; a < sets.size(); ++a) {
            const ChannelSetRange& now = down.rows[a];
            ASSERT_EQ(now.from, (sets[a].from + 256) / 257) << shown;
            ASSERT_LE(now.from, now.to) << shown;
            ASSERT_LE(now.to, 255) << shown;
            for (qsizetype b = 0; b < sets.size(); ++b) {
                if (sets[a].to + 1 == sets[b].from)
                    ASSERT_EQ(now.to + 1, down.rows[b].from) << shown;
                else if (sets[a].to < sets[b].from)
                    ASSERT_LT(now.to, down.rows[b].from) << shown;
            }
        }
    }
    EXPECT_GT(kept, 0) << "the draw gives layouts 8 bits can hold";
}

// The default follows the level rule and stays inside the set that held it; rows that
// are no set of the layout follow the level rule alone.
TEST(SetsAcrossResolutions, TheDefaultStaysInItsSetAndOddRowsFollowTheLevelRule) {
    struct Case {
        const char* what;
        QStringList sets;
        qint64 defaultValue;
        bool toSixteenBit;
        qint64 expected;
    };
    const Case cases[] = {
        {"the middle of the whole range", {"0-255"}, 128, true, 32896},
        {"the PAN's home", {"0-0", "32768-32768", "65535-65535"}, 32768, false, 128},
        {"a set of a run", {"0-0", "1-1", "2-2", "3-255"}, 1, true, 257},
        {"the start of a set within the first step", {"0-0", "200-1000"}, 210, false, 1},
        {"in no set", {"0-0", "255-255"}, 200, true, 51400},
        {"at 16 bits in no set", {"0-0", "65535-65535"}, 40000, false, 155},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChannelSetsRescaled r =
            rescaleSetsBetween8And16Bit(ranges(c.sets, c.defaultValue), c.toSixteenBit);
        ASSERT_TRUE(r.kept());
        for (const ChannelSetRange& row : r.rows)
            EXPECT_EQ(row.defaultValue, c.expected);
    }

    // The placeholder of a function without sets, a range upside down or beyond the
    // resolution: each value on its own.
    QList<ChannelSetRange> odd = ranges({"0-0", "A:0-0", "B:200-100", "C:0-300"});
    odd[1].laidOut = false;
    const ChannelSetsRescaled up = rescaleSetsBetween8And16Bit(odd, true);
    ASSERT_TRUE(up.kept());
    EXPECT_EQ(texts(up.rows), (QStringList{"0-0", "0-0", "51400-25700", "0-65535"}));
}

} // namespace
