#include "store/ValueConverter.h"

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

// What the sets mean to each other, which a change of resolution keeps: each pair of
// one function touching, apart or overlapping, each set of one value or more, each
// set ending at the top or not.
QStringList layout(const QList<ChannelSetRange>& rows, qint64 top) {
    QStringList facts;
    for (qsizetype a = 0; a < rows.size(); ++a) {
        const ChannelSetRange& x = rows[a];
        facts.append(QStringLiteral("%1 %2 %3")
                         .arg(a)
                         .arg(x.from == x.to ? "one" : "more")
                         .arg(x.to == top ? "top" : ""));
        for (qsizetype b = 0; b < rows.size(); ++b) {
            const ChannelSetRange& y = rows[b];
            if (a == b || x.function != y.function)
                continue;
            if (x.to + 1 == y.from)
                facts.append(QStringLiteral("%1 touches %2").arg(a).arg(b));
            else if (x.to < y.from)
                facts.append(QStringLiteral("%1 before %2").arg(a).arg(b));
        }
    }
    return facts;
}

// A channel's sets between 8 and 16 bits keep what they mean to each other, whichever
// way and whatever their order.
TEST(SetsAcrossResolutions, TouchingApartOneValueAndTopSetsKeepTheirLayout) {
    struct Case {
        const char* what;
        QStringList at8Bit;
        QStringList at16Bit;
    };
    const Case cases[] = {
        {"closed, then open to the top", {"0-0", "1-255"}, {"0-0", "1-65535"}},
        {"two touching sets of a wheel", {"0-9", "10-19"}, {"0-2569", "2570-4883"}},
        {"two sets apart", {"0-9", "20-29"}, {"0-2313", "5140-7453"}},
        {"the whole range", {"0-255"}, {"0-65535"}},
        {"the DIM's defaults", {"0-0", "255-255"}, {"0-0", "65535-65535"}},
        {"a run of one-value sets from the bottom",
         {"0-0", "1-1", "2-2", "3-255"},
         {"0-0", "1-1", "2-2", "3-65535"}},
        {"a run of one-value sets in the middle",
         {"0-99", "100-100", "101-101", "102-255"},
         {"0-25699", "25700-25700", "25701-25701", "25702-65535"}},
        {"a run of one-value sets up to the top",
         {"0-253", "254-254", "255-255"},
         {"0-65533", "65534-65534", "65535-65535"}},
        {"three wheel slots", {"0-63", "64-191", "192-255"}, {"0-16447", "16448-49343", "49344-65535"}},
        {"out of DMX order", {"192-255", "0-63", "64-191"}, {"49344-65535", "0-16447", "16448-49343"}},
        {"two functions, each its own",
         {"A:0-0", "B:0-127", "A:1-255", "B:128-255"},
         {"0-0", "0-32895", "1-65535", "32896-65535"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChannelSetsRescaled up = rescaleSetsBetween8And16Bit(ranges(c.at8Bit), true);
        ASSERT_TRUE(up.kept());
        EXPECT_EQ(texts(up.rows), c.at16Bit);
        EXPECT_EQ(layout(up.rows, 65535), layout(ranges(c.at8Bit), 255));
        const ChannelSetsRescaled down = rescaleSetsBetween8And16Bit(up.rows, false);
        ASSERT_TRUE(down.kept());
        EXPECT_EQ(texts(down.rows), texts(ranges(c.at8Bit))) << "back where it started";
    }
}

// Sets laid out at 16 bits that no 8-bit layout gave: they keep their layout where a
// step of 8 bits leaves room, and where it does not, nothing changes and the two sets
// that would share a value are named.
TEST(SetsAcrossResolutions, SixteenBitSetsGoDownOrTheTwoThatWouldShareAValueAreNamed) {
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
        {"sets within one step, of two functions", {"A:300-400", "B:350-360"}, {"2-2", "2-2"}},
        {"a set squeezed between its neighbours", {"0-0", "1-100", "101-65535"}, {}, 1, 2},
        {"two sets apart within one step", {"300-400", "450-460"}, {}, 0, 1},
        {"out of DMX order, within one step", {"450-460", "0-65", "300-400"}, {}, 2, 0},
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
            EXPECT_EQ(texts(down.rows), c.at16Bit) << "nothing converted";
            continue;
        }
        ASSERT_TRUE(down.kept());
        EXPECT_EQ(texts(down.rows), c.at8Bit);
    }
}

// Any 8-bit layout of touching and apart sets, one-value sets and runs of them among
// them, goes up keeping its layout and comes back down as it was.
TEST(SetsAcrossResolutions, EveryEightBitLayoutGoesUpAndComesBack) {
    std::mt19937 draw(20261215);
    for (int n = 0; n < 400; ++n) {
        QList<ChannelSetRange> sets;
        qint64 at = std::uniform_int_distribution<qint64>(0, 3)(draw);
        while (at <= 255) {
            const int kind = std::uniform_int_distribution<int>(0, 9)(draw);
            const qint64 length = kind < 4 ? 1 : std::uniform_int_distribution<qint64>(2, 60)(draw);
            const qint64 to = std::min<qint64>(at + length - 1, 255);
            sets.append({QStringLiteral("F"), at, to, 0});
            at = to + 1 +
                 (std::uniform_int_distribution<int>(0, 3)(draw) == 0
                      ? 1 + std::uniform_int_distribution<qint64>(0, 9)(draw)
                      : 0);
        }
        std::shuffle(sets.begin(), sets.end(), draw);
        const ChannelSetsRescaled up = rescaleSetsBetween8And16Bit(sets, true);
        ASSERT_TRUE(up.kept()) << texts(sets).join(' ').toStdString();
        ASSERT_EQ(layout(up.rows, 65535), layout(sets, 255)) << texts(sets).join(' ').toStdString();
        for (const ChannelSetRange& set : up.rows)
            ASSERT_TRUE(0 <= set.from && set.from <= set.to && set.to <= 65535)
                << texts(up.rows).join(' ').toStdString();
        const ChannelSetsRescaled down = rescaleSetsBetween8And16Bit(up.rows, false);
        ASSERT_TRUE(down.kept()) << texts(up.rows).join(' ').toStdString();
        ASSERT_EQ(texts(down.rows), texts(sets));
    }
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
        {"a set of a run", {"0-0", "1-1", "2-2", "3-255"}, 1, true, 1},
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
