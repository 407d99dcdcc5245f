#include "store/ValueConverter.h"

#include <gtest/gtest.h>
#include <limits>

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

} // namespace
