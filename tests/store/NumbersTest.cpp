/*
 * Tests the numeric helpers. toWhole turns a double into a qint32: it truncates toward zero,
 * reaches a whole number that rounding error left just below, clamps to the Int32 ends and maps
 * NaN to zero. leadingNumber reads the number at the start of text, or zero. parseInteger accepts
 * only a signed whole number with surrounding spaces.
 */
#include "store/Numbers.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct WholeCase {
    double input;
    qint32 expected;
};

TEST(Numbers, RealBecomesWholeByOneRule) {
    const WholeCase cases[] = {
        {0.0, 0},
        {100 * 2.55, 255},                 // 254.99999999999997
        {0.1 * 3 * 10, 3},                 // 3.0000000000000004
        {2.9999999999, 3},                 // within the nudge of 3 after rounding error
        {2.5, 2},                          // truncation, not rounding
        {-2.5, -2},
        {-100 * 2.55, -255},
        {65535.0 / 65535.0 * 16777215.0, 16777215},
        {1e300, std::numeric_limits<qint32>::max()},
        {-1e300, std::numeric_limits<qint32>::min()},
        {2147483647.5, std::numeric_limits<qint32>::max()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<qint32>::max()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numbers::toWhole(c.input), c.expected) << "input " << c.input;
}

TEST(Numbers, EverySixteenBitValueSurvivesTwentyFourBits) {
    for (int v = 0; v <= 65535; ++v) {
        // Up and back down must agree for every 16-bit value: 65535 scales to 16777215, and
        // 16777215 / 256 = 65535.996, which truncates to 65535.
        const qint32 up = numbers::toWhole(v * (16777215.0 / 65535.0));
        // Down again the way the converter goes down: divided by 256.
        ASSERT_EQ(numbers::toWhole(up / 256.0), v);
    }
}

struct LeadingCase {
    const char* text;
    double expected;
};

TEST(Numbers, LeadingNumberOfText) {
    // Reading stops at the first character that cannot continue a number: "0x10" gives 0 and "3e"
    // gives 3.
    const LeadingCase cases[] = {
        {"", 0},      {"abc", 0},     {"12", 12},    {"  12", 12},    {"12abc", 12}, {"-7", -7},
        {"+7", 7},    {"3.75", 3.75}, {".5", 0.5},   {"1e3", 1000},   {"3e", 3},     {"-", 0},
        {"1 2", 1},   {"0x10", 0},    {"255 128", 255},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(numbers::leadingNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Numbers, StrictIntegerRefusesWhatIsNotOne) {
    // v starts at -1 so each accepted parse must overwrite it.
    qint64 v = -1;
    EXPECT_TRUE(numbers::parseInteger(QStringLiteral(" 1001 "), &v));
    EXPECT_EQ(v, 1001);
    EXPECT_TRUE(numbers::parseInteger(QStringLiteral("-3"), &v));
    EXPECT_EQ(v, -3);
    // The last input overflows qint64, so it is refused rather than wrapped.
    for (const char* bad : {"", " ", "-", "1.5", "1) OR (1=1", "12a", "0x10", "99999999999999999999"})
        EXPECT_FALSE(numbers::parseInteger(QString::fromUtf8(bad), &v)) << bad;
}

} // namespace
