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

// Whether a set lies inside its function's range as the panel shows it at a resolution.
bool insideAt(const ChannelSetRange& set, bool sixteenBit) {
    return functionValueAt(set.functionMin24, sixteenBit) <= set.from &&
           set.to <= functionValueAt(set.functionMax24, sixteenBit);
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

// Going up, a set grows to meet the next one only as far as its own function reaches
// at 16 bits, so it takes no value that belongs to no function of it; and it comes back.
TEST(SetsAcrossResolutions, GrowingToMeetStopsAtTheFunctionsEnd) {
    struct Case {
        const char* what;
        QHash<QString, std::pair<qint64, qint64>> functions; // 24-bit ranges
        bool sixteenBit;                                      // of the layout given
        QStringList given;
        QStringList other; // at the other resolution
    };
    const Case cases[] = {
        {"a strobe whose range a file wrote with its end at the first value of its step",
         {{"STROBE", {0, 8355711}}, {"OPEN", {8421504, 16777215}}},
         false,
         {"STROBE:0-63", "STROBE:64-127", "OPEN:128-255"},
         {"0-16447", "16448-32639", "32896-65535"}},
        {"functions typed as touching at 8 bits",
         {{"STROBE", {0, 8421503}}, {"OPEN", {8421504, 16777215}}},
         false,
         {"STROBE:0-127", "OPEN:128-255"},
         {"0-32895", "32896-65535"}},
        {"functions a file wrote as touching within a step",
         {{"STROBE", {0, 8421375}}, {"OPEN", {8421376, 16777215}}},
         false,
         {"STROBE:0-127", "OPEN:128-255"},
         {"0-32895", "32896-65535"}},
        {"a maker's 16-bit gobo: index and rotation",
         {{"GOBO1_POS", {0, 8388607}}, {"GOBO1_ROT", {8388608, 16777215}}},
         true,
         {"GOBO1_POS:0-32767", "GOBO1_ROT:32768-49151", "GOBO1_ROT:49152-65535"},
         {"0-127", "128-191", "192-255"}},
    };
    const auto laidOut = [](const Case& c, const QStringList& sets) {
        QList<ChannelSetRange> rows = ranges(sets);
        for (ChannelSetRange& row : rows) {
            row.functionMin24 = c.functions.value(row.function).first;
            row.functionMax24 = c.functions.value(row.function).second;
        }
        return rows;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<ChannelSetRange> given = laidOut(c, c.given);
        const ChannelSetsRescaled other = rescaleSetsBetween8And16Bit(given, !c.sixteenBit);
        ASSERT_TRUE(other.kept());
        EXPECT_EQ(texts(other.rows), c.other);
        const ChannelSetsRescaled back = rescaleSetsBetween8And16Bit(other.rows, c.sixteenBit);
        ASSERT_TRUE(back.kept());
        if (!c.sixteenBit) {
            EXPECT_EQ(texts(back.rows), texts(given)) << "back where it started";
            continue;
        }
        // From 16 bits, down and up again: every set inside its function.
        for (const ChannelSetRange& set : back.rows)
            EXPECT_TRUE(insideAt(set, true)) << set.from << "-" << set.to;
        EXPECT_EQ(texts(back.rows), (QStringList{"0-32767", "32896-49343", "49344-65535"}));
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

// A channel's functions as makers and users give them: the whole channel each, equal
// parts written by a file at 24 bits, ranges typed in the panel at 8 or at 16 bits, ranges
// a file wrote with its upper ends at the first value of their step, and a file's own
// values anywhere.
struct RandomChannel {
    QList<std::pair<qint64, qint64>> functions; // 24-bit ranges, in DMX order
    const char* style = "";
};

template <typename Pick>
RandomChannel randomFunctions(Pick pick) {
    RandomChannel channel;
    const qint64 count = pick(1, 4);
    // Increasing boundaries from 0 to the end of a scale, the first of each function.
    const auto bounds = [&](qint64 end) {
        QList<qint64> b{0};
        for (qint64 i = 1; i < count; ++i)
            b.append(std::min(end - (count - i), std::max(b.last() + 1, pick(b.last() + 1, end - 1))));
        b.append(end);
        return b;
    };
    switch (pick(0, 5)) {
    case 0:
        channel.style = "whole channel";
        for (qint64 i = 0; i < count; ++i)
            channel.functions.append({0, 16777215});
        break;
    case 1:
        channel.style = "equal parts of a file";
        for (qint64 i = 0; i < count; ++i)
            channel.functions.append({i * 16777216 / count, (i + 1) * 16777216 / count - 1});
        break;
    case 2: {
        channel.style = "typed at 8 bits";
        const QList<qint64> b = bounds(256);
        for (qint64 i = 0; i < count; ++i)
            channel.functions.append({functionValueTo24(b[i], false, false), functionValueTo24(b[i + 1] - 1, false, true)});
        break;
    }
    case 3: {
        channel.style = "typed at 16 bits";
        const QList<qint64> b = bounds(65536);
        for (qint64 i = 0; i < count; ++i)
            channel.functions.append({functionValueTo24(b[i], true, false), functionValueTo24(b[i + 1] - 1, true, true)});
        break;
    }
    case 4: {
        channel.style = "upper ends at the first value of their step";
        const QList<qint64> b = bounds(256);
        for (qint64 i = 0; i < count; ++i)
            channel.functions.append({b[i] * 65793, (b[i + 1] - 1) * 65793});
        break;
    }
    default: {
        channel.style = "a file's own values";
        const QList<qint64> b = bounds(16777216);
        for (qint64 i = 0; i < count; ++i)
            channel.functions.append({b[i], std::max(b[i], b[i + 1] - 1 - (pick(0, 2) == 0 ? pick(0, 70000) : 0))});
        break;
    }
    }
    return channel;
}

// Sets laid out function by function at a resolution, inside each function's range as
// the panel shows it: touching, apart, of one value; now and then a set that starts where
// its function begins although the set before it ends there too, and a set a file gave
// beyond its function.
template <typename Pick>
QList<ChannelSetRange> randomSets(Pick pick, const RandomChannel& channel, bool sixteenBit) {
    const qint64 top = sixteenBit ? 65535 : 255;
    const qint64 longest = sixteenBit ? 15000 : 60;
    QList<ChannelSetRange> sets;
    qint64 at = pick(0, sixteenBit ? 300 : 3);
    bool whole = true;
    for (const auto& f : channel.functions)
        whole = whole && f.first == 0 && f.second == 16777215;
    for (qsizetype i = 0; i < channel.functions.size(); ++i) {
        const auto [min24, max24] = channel.functions[i];
        const qint64 low = functionValueAt(min24, sixteenBit);
        const qint64 high = functionValueAt(max24, sixteenBit);
        if (!whole) {
            at = std::max(at, low);
            if (pick(0, 6) == 0)
                at = low;
        }
        // Whole-channel functions share the channel: each takes a stretch of it.
        const qint64 end = whole ? (i + 1 == channel.functions.size() ? top : std::min(top, at + pick(0, top / 2)))
                                 : high;
        while (at <= end) {
            const qint64 length = pick(0, 9) < 4 ? 1 : pick(2, longest);
            qint64 to = std::min(at + length - 1, end);
            if (pick(0, 40) == 0)
                to = std::min(top, to + pick(1, 3 * (top / 255 + 1))); // beyond its function
            sets.append({QStringLiteral("F%1").arg(i), at, to, 0, true, min24, max24});
            at = to + 1 + (pick(0, 3) == 0 ? pick(1, sixteenBit ? 2000 : 10) : 0);
        }
        if (pick(0, 5) == 0)
            at += pick(1, sixteenBit ? 1000 : 4);
    }
    return sets;
}

std::string described(const RandomChannel& channel, const QList<ChannelSetRange>& sets) {
    QStringList functions;
    for (const auto& [low, high] : channel.functions)
        functions.append(QStringLiteral("%1-%2").arg(low).arg(high));
    QStringList laid;
    for (const ChannelSetRange& set : sets)
        laid.append(set.function + u':' + QStringLiteral("%1-%2").arg(set.from).arg(set.to));
    return (QString::fromLatin1(channel.style) + u' ' + functions.join(u' ') + QStringLiteral(" | ") +
            laid.join(u' '))
        .toStdString();
}

// Random channels of one to four functions, their sets touching, apart, of one value,
// out of DMX order: going up, every promise of the rule holds, every set its function
// held stays inside it, and coming back down gives every range and default back.
TEST(SetsAcrossResolutions, EveryEightBitLayoutKeepsEachPromiseAndComesBack) {
    std::mt19937 draw(20261215);
    const auto pick = [&](qint64 low, qint64 high) { return std::uniform_int_distribution<qint64>(low, high)(draw); };
    int grownToItsFunctionsEnd = 0;
    int startedInTheFunctionsFirstStep = 0;
    for (int n = 0; n < 6000; ++n) {
        const RandomChannel channel = randomFunctions(pick);
        QList<ChannelSetRange> sets = randomSets(pick, channel, false);
        if (sets.isEmpty())
            continue;
        const qint64 defaultValue = sets[pick(0, sets.size() - 1)].from;
        for (ChannelSetRange& set : sets)
            set.defaultValue = defaultValue;
        std::shuffle(sets.begin(), sets.end(), draw);
        const std::string shown = described(channel, sets);

        const ChannelSetsRescaled up = rescaleSetsBetween8And16Bit(sets, true);
        ASSERT_TRUE(up.kept()) << shown;
        for (qsizetype a = 0; a < sets.size(); ++a) {
            const ChannelSetRange& was = sets[a];
            const ChannelSetRange& now = up.rows[a];
            const bool inside = insideAt(was, false);
            const qint64 functionEnd16 = functionValueAt(was.functionMax24, true);
            // Level first: each end at its own level, the last value within its step.
            ASSERT_EQ(now.from, was.from * 257) << shown;
            ASSERT_GE(now.to, was.to * 257) << shown;
            ASSERT_LE(now.to, was.to * 257 + 256) << shown;
            if (inside) {
                ASSERT_LE(now.to, functionEnd16) << "a set its function held stays inside it: " << shown;
                // Its first value keeps its level: only a set that starts in the step where
                // its function begins can start before that function's first 16-bit value,
                // at the step's first value, where it started at 8 bits.
                if (now.from < functionValueAt(was.functionMin24, true)) {
                    ASSERT_EQ(was.from, functionValueAt(was.functionMin24, false)) << shown;
                    ++startedInTheFunctionsFirstStep;
                }
            }
            bool touches = false;
            for (qsizetype b = 0; b < sets.size(); ++b) {
                if (was.to + 1 == sets[b].from) {
                    touches = true;
                    if (now.to + 1 != up.rows[b].from) {
                        // Touching sets still touch, unless the lower one's function ends
                        // first: it stops at that end.
                        ASSERT_TRUE(inside) << shown;
                        ASSERT_EQ(now.to, functionEnd16) << shown;
                        ++grownToItsFunctionsEnd;
                    }
                } else if (was.to < sets[b].from) {
                    ASSERT_LT(now.to + 1, up.rows[b].from) << "apart sets stay apart: " << shown;
                }
            }
            if (!touches) {
                // A set that touches nothing grows only to its function's end, within its step.
                qint64 expected = was.to * 257;
                if (was.to == functionValueAt(was.functionMax24, false))
                    expected = std::clamp(functionEnd16, was.to * 257, was.to * 257 + 256);
                ASSERT_EQ(now.to, expected) << shown;
            }
            if (was.from == was.to && !touches)
                ASSERT_TRUE(now.from == now.to || was.to == functionValueAt(was.functionMax24, false))
                    << "a one-value set stays one value: " << shown;
            if (was.to == 255 && inside)
                ASSERT_EQ(now.to, functionEnd16) << "a set at the top stays at its function's top: " << shown;
            ASSERT_EQ(now.defaultValue, defaultValue * 257) << shown;
        }
        const ChannelSetsRescaled down = rescaleSetsBetween8And16Bit(up.rows, false);
        ASSERT_TRUE(down.kept()) << shown;
        ASSERT_EQ(texts(down.rows), texts(sets)) << shown;
        for (const ChannelSetRange& row : down.rows)
            ASSERT_EQ(row.defaultValue, defaultValue) << shown;
    }
    EXPECT_GT(grownToItsFunctionsEnd, 0) << "the draw gives sets whose function ends before the next set";
    EXPECT_GT(startedInTheFunctionsFirstStep, 0) << "the draw gives functions that begin inside a step";
}

// Random 16-bit sets going down: refused exactly where the level rule would make two sets
// that shared no value share one, or take a set out of the function that held it; else
// each set at its level, touching sets still touching, apart ones apart, and every set
// its function held still inside it.
TEST(SetsAcrossResolutions, EverySixteenBitLayoutGoesDownKeepingItsPromisesOrIsRefused) {
    std::mt19937 draw(15122026);
    const auto pick = [&](qint64 low, qint64 high) { return std::uniform_int_distribution<qint64>(low, high)(draw); };
    int kept = 0;
    int refused = 0;
    for (int n = 0; n < 4000; ++n) {
        const RandomChannel channel = randomFunctions(pick);
        QList<ChannelSetRange> sets = randomSets(pick, channel, true);
        if (sets.isEmpty())
            continue;
        std::shuffle(sets.begin(), sets.end(), draw);
        const std::string shown = described(channel, sets);

        // Where the level rule alone puts each set, judged pair by pair.
        QList<std::pair<qint64, qint64>> level;
        for (const ChannelSetRange& a : sets) {
            const bool touches = std::any_of(sets.cbegin(), sets.cend(),
                                             [&](const ChannelSetRange& b) { return a.to + 1 == b.from; });
            const qint64 from = (a.from + 256) / 257;
            level.append({from, std::max(from, touches ? (a.to + 1 + 256) / 257 - 1 : a.to / 257)});
        }
        bool mustRefuse = false;
        for (qsizetype a = 0; a < sets.size(); ++a) {
            ChannelSetRange at8 = sets[a];
            at8.from = level[a].first;
            at8.to = level[a].second;
            mustRefuse = mustRefuse || (insideAt(sets[a], true) && !insideAt(at8, false));
            for (qsizetype b = 0; b < sets.size(); ++b)
                mustRefuse = mustRefuse || (sets[a].to < sets[b].from && level[a].second >= level[b].first);
        }

        const ChannelSetsRescaled down = rescaleSetsBetween8And16Bit(sets, false);
        ASSERT_EQ(down.kept(), !mustRefuse) << shown;
        if (!down.kept()) {
            ++refused;
            ASSERT_EQ(texts(down.rows), texts(sets)) << "nothing converted: " << shown;
            continue;
        }
        ++kept;
        for (qsizetype a = 0; a < sets.size(); ++a) {
            const ChannelSetRange& now = down.rows[a];
            ASSERT_EQ(std::pair(now.from, now.to), level[a]) << shown;
            ASSERT_LE(now.to, 255) << shown;
            if (insideAt(sets[a], true))
                ASSERT_TRUE(insideAt(now, false)) << shown;
            for (qsizetype b = 0; b < sets.size(); ++b) {
                if (sets[a].to + 1 == sets[b].from)
                    ASSERT_EQ(now.to + 1, down.rows[b].from) << shown;
                else if (sets[a].to < sets[b].from)
                    ASSERT_LT(now.to, down.rows[b].from) << shown;
            }
        }
    }
    EXPECT_GT(kept, 0) << "the draw gives layouts 8 bits can hold";
    EXPECT_GT(refused, 0) << "the draw gives layouts 8 bits cannot hold";
}

// A function's range typed at 8 or 16 bits: a lower end is its step's first 24-bit value,
// an upper end its step's last, and each comes back as typed at its resolution; a value
// typed at 8 bits shows at 16 bits within its own step.
TEST(FunctionRanges, ATypedEndStandsForItsStepAndShowsAsTyped) {
    for (qint64 v = 0; v <= 65535; ++v) {
        const qint64 low = functionValueTo24(v, true, false);
        const qint64 high = functionValueTo24(v, true, true);
        ASSERT_EQ(functionValueAt(low, true), v);
        ASSERT_EQ(functionValueAt(high, true), v);
        if (v > 0)
            ASSERT_EQ(functionValueAt(low - 1, true), v - 1) << "the step begins at its lower end";
        if (v < 65535)
            ASSERT_EQ(functionValueTo24(v + 1, true, false), high + 1) << "steps touch";
        ASSERT_EQ(functionValueAt(low, false), v / 257);
    }
    for (qint64 v = 0; v <= 255; ++v) {
        const qint64 low = functionValueTo24(v, false, false);
        const qint64 high = functionValueTo24(v, false, true);
        ASSERT_EQ(low, v * 65793);
        ASSERT_EQ(functionValueAt(low, false), v);
        ASSERT_EQ(functionValueAt(high, false), v);
        ASSERT_EQ(functionValueAt(low, true), v * 257);
        ASSERT_EQ(functionValueAt(high, true), v == 255 ? 65535 : v * 257 + 256);
    }
    const struct {
        qint64 value24;
        qint64 at8;
        qint64 at16;
    } shown[] = {
        {0, 0, 0},
        {8355711, 127, 32639},  // 127 stored as its step's first value
        {8388607, 127, 32767},  // the first half of a file
        {8388608, 127, 32767},  // the second half begins inside the same step of 16 bits
        {8421503, 127, 32895},  // 127 typed as an upper end
        {8421504, 128, 32896},
        {16777214, 254, 65534},
        {16777215, 255, 65535},
        {20000000, 255, 65535}, // beyond the range: the top
    };
    for (const auto& c : shown) {
        EXPECT_EQ(functionValueAt(c.value24, false), c.at8) << c.value24;
        EXPECT_EQ(functionValueAt(c.value24, true), c.at16) << c.value24;
    }
    EXPECT_EQ(functionValueTo24(127, false, true), 8421503);
    EXPECT_EQ(functionValueTo24(255, false, true), 16777215);
    EXPECT_EQ(functionValueTo24(65535, true, true), 16777215);
    EXPECT_EQ(functionValueTo24(100, true, false), 25600);
    EXPECT_EQ(functionValueTo24(100, true, true), 25855);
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
