/*
 * Pins down the consolevalues checks behind the console fields. The shape tests decide whether
 * text is a whole or decimal number, with or without a minus. The value readers turn checked text
 * into numbers. The range rules return an empty text for a usable value or a refusal naming the
 * field and its range. Further checks cover placeholder names and whether a fine channel makes a
 * channel 16-bit.
 */
#include "store/ConsoleValues.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace consolevalues;

// Expected results of isWholeNumberText and isDecimalText for one text, each asked once with a
// minus allowed and once without.
struct ShapeCase {
    const char* text;
    bool whole;        // minus allowed
    bool wholeNoMinus;
    bool decimal;      // minus allowed
    bool decimalNoMinus;
};

TEST(ConsoleValues, TextShapesAsUsersTypeThem) {
    // Blanks around the number are dropped (" 12 "), while a plus sign, comma, exponent, hex
    // prefix or inner blank is refused; a decimal needs a digit on at least one side of the point,
    // so ".5" and "3." pass but "." fails.
    const ShapeCase cases[] = {
        {"0", true, true, true, true},
        {"512", true, true, true, true},
        {" 12 ", true, true, true, true},
        {"-7", true, false, true, false},
        {"", false, false, false, false},
        {"   ", false, false, false, false},
        {"-", false, false, false, false},
        {"--", false, false, false, false},
        {"5-5", false, false, false, false},
        {"-5-", false, false, false, false},
        {"+5", false, false, false, false},
        {"-132.5", false, false, true, false},
        {"2.5", false, false, true, true},
        {".5", false, false, true, true},
        {"3.", false, false, true, true},
        {".", false, false, false, false},
        {"1.2.3", false, false, false, false},
        {"1,5", false, false, false, false},
        {"abc", false, false, false, false},
        {"12abc", false, false, false, false},
        {"1e3", false, false, false, false},
        {"1 2", false, false, false, false},
        {"0x10", false, false, false, false},
    };
    for (const ShapeCase& c : cases) {
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(isWholeNumberText(t, true), c.whole) << '"' << c.text << '"';
        EXPECT_EQ(isWholeNumberText(t, false), c.wholeNoMinus) << '"' << c.text << '"';
        EXPECT_EQ(isDecimalText(t, true), c.decimal) << '"' << c.text << '"';
        EXPECT_EQ(isDecimalText(t, false), c.decimalNoMinus) << '"' << c.text << '"';
    }
}

TEST(ConsoleValues, ValuesOfCheckedTexts) {
    EXPECT_EQ(wholeValue(QStringLiteral(" 512 ")), 512);
    EXPECT_EQ(wholeValue(QStringLiteral("-40")), -40);
    // A whole number too large for qint64 gives its maximum rather than wrapping around.
    EXPECT_EQ(wholeValue(QStringLiteral("99999999999999999999999")), std::numeric_limits<qint64>::max());
    EXPECT_DOUBLE_EQ(decimalValue(QStringLiteral("-132.5")), -132.5);
    EXPECT_DOUBLE_EQ(decimalValue(QStringLiteral(".5")), 0.5);
}

struct RuleCase {
    const char* rule;
    const char* text;
    bool usable;
};

// Maps a rule name to its checker. dmx8 and dmx16 share dmxValueProblem with the top from
// dmxTop(false) or dmxTop(true), which the refusal texts show as 255 and 65535. index and wheel
// share wholeFromProblem with lowest values 0 and 1.
QString problem(const RuleCase& c) {
    const QString field = QStringLiteral("The field");
    const QString t = QString::fromUtf8(c.text);
    const std::string rule = c.rule;
    if (rule == "channel")
        return channelNumberProblem(field, t);
    if (rule == "dmx8")
        return dmxValueProblem(field, t, dmxTop(false));
    if (rule == "dmx16")
        return dmxValueProblem(field, t, dmxTop(true));
    if (rule == "encoder")
        return encoderValueProblem(field, t);
    if (rule == "physical")
        return physicalValueProblem(field, t);
    if (rule == "macroValue")
        return macroValueProblem(field, t);
    if (rule == "macroHold")
        return macroHoldProblem(field, t);
    if (rule == "slot")
        return slotNumberProblem(field, t);
    if (rule == "slotMark")
        return slotMarkProblem(field, t);
    if (rule == "index")
        return wholeFromProblem(field, t, 0);
    if (rule == "wheel")
        return wholeFromProblem(field, t, 1);
    if (rule == "startAddress")
        return startAddressProblem(field, t);
    if (rule == "colour")
        return colourComponentProblem(field, t);
    if (rule == "beamAngle")
        return beamAngleProblem(field, t);
    // An unknown rule would return an empty text, which reads as usable, so the test is failed
    // here so that a misspelled rule cannot pass.
    ADD_FAILURE() << "no rule " << rule;
    return {};
}

TEST(ConsoleValues, EachRuleTakesWhatAConsoleCanUse) {
    // encoder takes the 32-bit signed range; macroHold takes decimals but no minus; slot and
    // slotMark take empty or blank text as none; startAddress runs from 1 to 4; beamAngle takes
    // only whole degrees from 0 to 360.
    const RuleCase cases[] = {
        // Empty or 0 is a channel without that number (a virtual channel's question).
        {"channel", "", true},
        {"channel", "0", true},
        {"channel", "1", true},
        {"channel", "512", true},
        {"channel", "513", false},
        {"channel", "99999", false},
        {"channel", "-1", false},
        {"channel", "abc", false},
        {"channel", "1.5", false},
        {"dmx8", "0", true},
        {"dmx8", "255", true},
        {"dmx8", "256", false},
        {"dmx8", "70000", false},
        {"dmx8", "", false},
        {"dmx16", "65535", true},
        {"dmx16", "65536", false},
        {"encoder", "-100", true},
        {"encoder", "100", true},
        {"encoder", "--", false},
        {"encoder", "5-5", false},
        {"encoder", "2.5", false},
        {"encoder", "", false},
        {"encoder", "-2147483648", true},
        {"encoder", "2147483647", true},
        {"encoder", "2147483648", false},
        {"encoder", "99999999999999999999", false},
        {"physical", "-2.7", true},
        {"physical", "265", true},
        {"physical", "-132.5", true},
        {"physical", "1.2.3", false},
        {"physical", "", false},
        // What the working database gives back as the text typed: 15 digits, 4 of them
        // after the point; more would come back rounded or with an exponent ("1e+20",
        // "1e-05").
        {"physical", "99999999999.9999", true},
        {"physical", "-0.0001", true},
        {"physical", "999999999999999", true},
        {"physical", "9999999999999999", false},
        {"physical", "99999999999999999999", false},
        {"physical", "0.00001", false},
        {"physical", "12.34567", false},
        {"macroValue", "0", true},
        {"macroValue", "255", true},
        {"macroValue", "300", false},
        {"macroValue", "-1", false},
        {"macroValue", "", false},
        {"macroHold", "0", true},
        {"macroHold", "2", true},
        {"macroHold", "0.5", true},
        {"macroHold", "abc", false},
        {"macroHold", "-1", false},
        {"macroHold", "", false},
        {"macroHold", "99999999999999999999", false},
        {"macroHold", "0.00001", false},
        // A set's slot, or none.
        {"slot", "", true},
        {"slot", " ", true},
        {"slot", "1", true},
        {"slot", " 3 ", true},
        {"slot", "256", true},
        {"slot", "257", false},
        {"slot", "0", false},
        {"slot", "-1", false},
        {"slot", "-", false},
        {"slot", "3x", false},
        {"slot", "1e2", false},
        {"slot", "123456789012345678901234567890", false},
        {"slotMark", "-0.50", true},
        {"slotMark", "0.5", true},
        {"slotMark", "", true},
        {"slotMark", "?", false},
        {"slotMark", "0,5", false},
        {"index", "0", true},
        {"index", "4294967296", true},
        {"index", "-1", false},
        {"index", "a", false},
        {"index", "", false},
        {"wheel", "1", true},
        {"wheel", "0", false},
        {"wheel", "-", false},
        {"startAddress", "1", true},
        {"startAddress", "4", true},
        {"startAddress", "5", false},
        {"startAddress", "0", false},
        {"startAddress", "Yes", false},
        {"colour", "0", true},
        {"colour", "255", true},
        {"colour", "256", false},
        {"colour", "-1", false},
        {"colour", "red", false},
        {"beamAngle", "19", true},
        {"beamAngle", "0", true},
        {"beamAngle", "360", true},
        {"beamAngle", "361", false},
        {"beamAngle", "12.5", false},
        {"beamAngle", "25 deg", false},
    };
    // An empty problem text means usable; every refusal starts with the field name passed in, here
    // "The field", followed by a blank.
    for (const RuleCase& c : cases) {
        const QString p = problem(c);
        EXPECT_EQ(p.isEmpty(), c.usable) << c.rule << " \"" << c.text << "\": " << p.toStdString();
        if (!c.usable) {
            EXPECT_TRUE(p.startsWith(QStringLiteral("The field "))) << p.toStdString();
        }
    }
}

// Refusals follow the form "<field> must be a whole number from <low> to <high>.", and the field
// name is used as given; ranges with no top read "of <low> or more".
TEST(ConsoleValues, ARefusalNamesTheFieldAndItsRange) {
    EXPECT_EQ(channelNumberProblem(QStringLiteral("Coarse Channel"), QStringLiteral("99999")),
              QStringLiteral("Coarse Channel must be a whole number from 1 to 512."));
    EXPECT_EQ(dmxValueProblem(QStringLiteral("Highlight"), QStringLiteral("70000"), dmxTop(false)),
              QStringLiteral("Highlight must be a whole number from 0 to 255."));
    EXPECT_EQ(dmxValueProblem(QStringLiteral("Highlight"), QStringLiteral("70000"), dmxTop(true)),
              QStringLiteral("Highlight must be a whole number from 0 to 65535."));
    EXPECT_EQ(slotNumberProblem(QStringLiteral("Slot"), QStringLiteral("0")),
              QStringLiteral("Slot must be a whole number from 1 to 256."));
    EXPECT_EQ(wholeFromProblem(QStringLiteral("wheel"), QStringLiteral("0"), 1),
              QStringLiteral("wheel must be a whole number of 1 or more."));
    EXPECT_EQ(encoderValueProblem(QStringLiteral("Encoder Readout Minumum"), QStringLiteral("99999999999999999999")),
              QStringLiteral("Encoder Readout Minumum must be a whole number from -2147483648 to 2147483647."));
    // The physical refusal states the digit limits rather than a range, matching the 15-digit and
    // 4-decimal cases above.
    EXPECT_EQ(physicalValueProblem(QStringLiteral("Physical Maximum"), QStringLiteral("0.00001")),
              QStringLiteral("Physical Maximum must be a number of at most 15 digits, at most 4 of them after the "
                             "decimal point."));
}

// The two interface placeholder texts count as placeholders, a real attribute name does not, and
// neither does empty text.
TEST(ConsoleValues, PlaceholdersAreNoNames) {
    EXPECT_TRUE(isPlaceholder(QStringLiteral("Choose Attribute...")));
    EXPECT_TRUE(isPlaceholder(QStringLiteral("notSet_addButtonWasPressed")));
    EXPECT_FALSE(isPlaceholder(QStringLiteral("DIM")));
    EXPECT_FALSE(isPlaceholder(QString()));
}

// A channel is 16-bit by its fine channel alone, whatever text a file or a field gives it.
TEST(ConsoleValues, AChannelIsSixteenBitWhenItsFineChannelIsAWholeNumberAboveZero) {
    const std::pair<const char*, bool> cases[] = {
        {"2", true},   {" 12 ", true}, {"512", true}, {"0", false}, {"", false},
        {"00", false}, {"-1", false},  {"2a", false}, {"abc", false}, {"1.5", false},
    };
    for (const auto& [fine, sixteenBit] : cases)
        EXPECT_EQ(isSixteenBitChannel(QString::fromUtf8(fine)), sixteenBit) << fine;
}

} // namespace
