/*
 * Checks consolefile::violations and consolefile::unallowed against kUsable, a hand-written file
 * that must pass, and against copies of it in which one text is replaced. found and line render
 * violations in one format, "rule path/@attribute = "value"", so that whole lists can be compared
 * and a mismatch prints readable text. The tests cover the passing file, one broken rule per case
 * with the place it is reported, the wording of reports, and allowances that silence chosen
 * reports.
 */
#include "support/ConsoleFileCheck.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

// The console-file check on small files written by hand: a usable file as another
// editor writes it, then each rule broken the way a user or a program breaks it.

namespace {

using consolefile::Allowance;
using consolefile::Rule;

// Two channels at two start addresses, a 16-bit dimmer and an 8-bit colour wheel with
// a wheel function and a spin function on one channel, sets filed out of DMX order, a
// slot without the marks of where it lies (as the set dialog writes one), a wheel no
// function names, a macro.
const char kUsable[] = R"(<?xml version="1.0"?>
<ZQ major_vers="3" minor_vers="1" stream_vers="0">
  <Info datetime="2014-04-05T22:30:00" showfile="another editor"/>
  <FixtureType index="1" name="Spot" mode="Mode 1">
    <InfoItems>
      <Info>Written by hand</Info>
    </InfoItems>
    <short_name>SP</short_name>
    <manufacturer>Maker</manufacturer>
    <short_manufacturer>MK</short_manufacturer>
    <Modules index="0">
      <Module index="0" name="Main Module" class="Headmover" beamtype="Spot" beam_angle="19" beam_intensity="10000">
        <Body>
          <Size x="0.5" y="0.5" z="0.5"/>
        </Body>
        <ChannelType index="0" attribute="DIM" feature="DIMMER" preset="DIMMER" coarse="1" fine="2" default="65535" highlight_value="65535">
          <ChannelFunction index="0" from="0" to="100" physfrom="0" physto="1" min_dmx_24="0" max_dmx_24="16777215" subattribute="DIM" attribute="DIM" feature="DIMMER" preset="DIMMER">
            <ChannelSet index="1" name="Open" from_dmx="1" to_dmx="65535"/>
            <ChannelSet index="0" name="Closed" from_dmx="0" to_dmx="0"/>
          </ChannelFunction>
        </ChannelType>
        <ChannelType index="1" attribute="COLOR1" feature="COLOR" preset="COLOR" part="2" coarse="3" default="9" highlight_value="255">
          <ChannelFunction index="0" from="0" to="1" physfrom="0" physto="1" min_dmx_24="0" max_dmx_24="8388607" wheel="1" subattribute="COLOR1" attribute="COLOR1" feature="COLOR" preset="COLOR">
            <ChannelSet index="0" name="Open" from_dmx="0" to_dmx="9" slot_index="0" slot_from="" slot_to="" auto_create=""/>
            <ChannelSet index="1" name="Red" from_dmx="10" to_dmx="19" slot_index="1" slot_from="-0.50" slot_to="0.50" auto_create="false"/>
          </ChannelFunction>
          <ChannelFunction index="1" from="-100" to="100" physfrom="-2.5" physto="2.5" min_dmx_24="8388608" max_dmx_24="16777215" subattribute="COLOR1_SPIN" attribute="COLOR1" feature="COLOR" preset="COLOR"/>
        </ChannelType>
      </Module>
    </Modules>
    <Instances index="1">
      <Instance index="0" module_index="0"/>
    </Instances>
    <Wheels index="2">
      <Wheel index="0" subattribute="COLOR1" attribute="COLOR1" feature="COLOR" preset="COLOR">
        <Slot index="0" media_name="Open" r="255" g="255" b="255"/>
        <Slot index="1" media_name="Lee 106 Primary Red" r="255" g="0" b="0"/>
      </Wheel>
      <Wheel index="1" subattribute="COLOR2" attribute="COLOR2" feature="COLOR" preset="COLOR">
        <Slot index="0" media_name="Open" r="255" g="255" b="255"/>
      </Wheel>
    </Wheels>
    <FixtureMacroCollect index="5">
      <FixtureMacro index="0" name="Dim Up">
        <FixtureMacroStep index="0" duration="0.5" dmx_value="255" attribute="dim" instance_index="0"/>
      </FixtureMacro>
    </FixtureMacroCollect>
  </FixtureType>
</ZQ>
)";

// Paths name elements from the root, with bracket numbers that count from 1. The dimmer is the
// first ChannelType and the colour channel the second.
const QString kDim = QStringLiteral("/ZQ/FixtureType/Modules/Module/ChannelType[1]");
const QString kColour = QStringLiteral("/ZQ/FixtureType/Modules/Module/ChannelType[2]");

// The usable file with one text replaced, which must stand in it exactly once.
QByteArray usableWith(const QByteArray& from, const QByteArray& to) {
    // A fresh copy each call, so no case sees another case's replacement.
    QByteArray file(kUsable);
    // QByteArray::replace changes every occurrence, so a text found twice would break two places
    // at once. EXPECT rather than ASSERT lets the case still run and report.
    EXPECT_EQ(file.count(from), 1) << from.toStdString();
    // replace works in place and returns a reference to file, which is returned here by value.
    return file.replace(from, to);
}

// Each violation as rule, path, attribute and value.
QStringList found(const QByteArray& file) {
    // The rule goes in as its integer, so the expected strings from line() must use the same cast.
    QStringList lines;
    for (const consolefile::Violation& v : consolefile::violations(file))
        lines.append(QStringLiteral("%1 %2/@%3 = \"%4\"").arg(int(v.rule)).arg(v.path, v.attribute, v.value));
    return lines;
}

// Builds an expected entry in exactly the format found() produces.
QString line(Rule rule, const QString& path, const QString& attribute, const QString& value) {
    return QStringLiteral("%1 %2/@%3 = \"%4\"").arg(int(rule)).arg(path, attribute, value);
}

TEST(ConsoleFileCheck, AFileAsAnotherEditorWritesItIsUsable) {
    // With no allowances, an empty list means no rule is broken, including by the sets filed out
    // of order and the slot with empty slot_from and slot_to.
    EXPECT_EQ(consolefile::unallowed(kUsable), QStringList());
}

// Each case replaces one text and expects the complete ordered list of violations. The usable file
// passes only if wheel="1" names the first wheel, whose slots 0 and 1 the sets use, since the
// second wheel holds only slot 0. That is why slot_index="2" fails. It is also why wheel="3", or
// no wheel at all, makes both sets' slot_index fail. A placeholder in a macro step breaks two
// rules, and both are listed, Placeholder first.
TEST(ConsoleFileCheck, EachRuleBrokenIsReportedWhereItIs) {
    const struct {
        const char* what;
        QByteArray from, to;
        QStringList expected;
    } cases[] = {
        {"a coarse channel beyond the universe", R"(coarse="3")", R"(coarse="513")",
         {line(Rule::Value, kColour, "coarse", "513")}},
        {"a fine channel typed with a letter", R"(fine="2")", R"(fine="2a")",
         {line(Rule::Value, kDim, "fine", "2a")}},
        // 65535 is the dimmer's top, but the colour channel has no fine channel.
        {"a default above an 8-bit channel's top", R"(default="9")", R"(default="65535")",
         {line(Rule::Value, kColour, "default", "65535")}},
        {"a highlight above an 8-bit channel's top", R"(highlight_value="255")", R"(highlight_value="256")",
         {line(Rule::Value, kColour, "highlight_value", "256")}},
        {"a fifth start address", R"(part="2")", R"(part="5")", {line(Rule::Value, kColour, "part", "5")}},
        {"an encoder value typed with a unit", R"(to="100" physfrom="0")", R"(to="100%" physfrom="0")",
         {line(Rule::Value, kDim + "/ChannelFunction[1]", "to", "100%")}},
        {"a physical value with a decimal comma", R"(physfrom="-2.5")", R"(physfrom="-2,5")",
         {line(Rule::Value, kColour + "/ChannelFunction[2]", "physfrom", "-2,5")}},
        {"a function's DMX range beyond 24 bits", R"(max_dmx_24="8388607")", R"(max_dmx_24="16777216")",
         {line(Rule::Value, kColour + "/ChannelFunction[1]", "max_dmx_24", "16777216")}},
        {"a set's DMX value with the letter O", R"(from_dmx="10")", R"(from_dmx="1O")",
         {line(Rule::Value, kColour + "/ChannelFunction[1]/ChannelSet[2]", "from_dmx", "1O")}},
        {"a set's DMX range backwards", R"(from_dmx="10" to_dmx="19")", R"(from_dmx="20" to_dmx="19")",
         {line(Rule::Order, kColour + "/ChannelFunction[1]/ChannelSet[2]", "to_dmx", "19")}},
        {"a slot the wheel does not hold", R"(slot_index="1")", R"(slot_index="2")",
         {line(Rule::Slot, kColour + "/ChannelFunction[1]/ChannelSet[2]", "slot_index", "2")}},
        {"a wheel the file does not hold", R"(wheel="1")", R"(wheel="3")",
         {line(Rule::Slot, kColour + "/ChannelFunction[1]/ChannelSet[1]", "slot_index", "0"),
          line(Rule::Slot, kColour + "/ChannelFunction[1]/ChannelSet[2]", "slot_index", "1")}},
        {"slots without a wheel", R"(wheel="1" )", "",
         {line(Rule::Slot, kColour + "/ChannelFunction[1]/ChannelSet[1]", "slot_index", "0"),
          line(Rule::Slot, kColour + "/ChannelFunction[1]/ChannelSet[2]", "slot_index", "1")}},
        {"a medium's colour beyond 255", R"(r="255" g="0")", R"(r="256" g="0")",
         {line(Rule::Value, "/ZQ/FixtureType/Wheels/Wheel[1]/Slot[2]", "r", "256")}},
        {"a beam angle pasted with its unit", R"(beam_angle="19")", R"(beam_angle="19 deg")",
         {line(Rule::Value, "/ZQ/FixtureType/Modules/Module", "beam_angle", "19 deg")}},
        {"a macro step's value that is a name", R"(dmx_value="255")", R"(dmx_value="O'Neil")",
         {line(Rule::Value, "/ZQ/FixtureType/FixtureMacroCollect/FixtureMacro[1]/FixtureMacroStep[1]",
               "dmx_value", "O'Neil")}},
        {"a macro step's hold below 0", R"(duration="0.5")", R"(duration="-1")",
         {line(Rule::Value, "/ZQ/FixtureType/FixtureMacroCollect/FixtureMacro[1]/FixtureMacroStep[1]",
               "duration", "-1")}},
        {"a macro step of a channel the fixture type lacks", R"(attribute="dim")", R"(attribute="LAMP")",
         {line(Rule::MacroAttribute, "/ZQ/FixtureType/FixtureMacroCollect/FixtureMacro[1]/FixtureMacroStep[1]",
               "attribute", "LAMP")}},
        {"a macro step left on the chooser's placeholder", R"(attribute="dim")",
         R"(attribute="Choose Attribute...")",
         {line(Rule::Placeholder, "/ZQ/FixtureType/FixtureMacroCollect/FixtureMacro[1]/FixtureMacroStep[1]",
               "attribute", "Choose Attribute..."),
          line(Rule::MacroAttribute, "/ZQ/FixtureType/FixtureMacroCollect/FixtureMacro[1]/FixtureMacroStep[1]",
               "attribute", "Choose Attribute...")}},
        {"a function named by a placeholder", R"(subattribute="COLOR1_SPIN")",
         R"(subattribute="notSet_addButtonWasPressed")",
         {line(Rule::Placeholder, kColour + "/ChannelFunction[2]", "subattribute", "notSet_addButtonWasPressed")}},
    };
    // The cases share one fixture-free file, so the order of running them does not matter.
    for (const auto& c : cases) {
        // Labels any failure with the case's description, since all cases run in one test.
        SCOPED_TRACE(c.what);
        // Compares whole lists, so an extra report fails the case as surely as a missing one.
        EXPECT_EQ(found(usableWith(c.from, c.to)), c.expected);
    }
}

// Swaps the spin function's range to min 16777215, max 8388608.
TEST(ConsoleFileCheck, ABackwardsFunctionRangeIsReportedAtItsUpperEnd) {
    // max_dmx_24="16777215" stands on the dimmer's function too, so the second replace adds
    // subattribute to reach only the spin function. It goes unchecked, outside usableWith.
    const QByteArray file = usableWith(R"(min_dmx_24="8388608")", R"(min_dmx_24="16777215")")
                                .replace(R"(max_dmx_24="16777215" subattribute="COLOR1_SPIN")",
                                         R"(max_dmx_24="8388608" subattribute="COLOR1_SPIN")");
    // unallowed reports the wrong value at the upper end and quotes the lower end's value in the
    // reason, after a colon.
    EXPECT_EQ(consolefile::unallowed(file),
              QStringList{kColour + "/ChannelFunction[2]/@max_dmx_24 = \"8388608\": max_dmx_24 lies below "
                                    "min_dmx_24 \"16777215\"."});
}

TEST(ConsoleFileCheck, AReportNamesThePlaceTheValueAndTheRule) {
    // 600 lies beyond the 1 to 512 range the message names, and the report keeps the typed value
    // verbatim.
    EXPECT_EQ(consolefile::unallowed(usableWith(R"(coarse="3")", R"(coarse="600")")),
              QStringList{kColour + "/@coarse = \"600\": coarse must be a whole number from 1 to 512."});
    // The first 900 bytes leave the XML unfinished, and the check must turn that into a single
    // report rather than stop or list partial findings.
    const QStringList cut = consolefile::unallowed(QByteArray(kUsable).left(900));
    // ASSERT, because cut[0] is read on the next line.
    ASSERT_EQ(cut.size(), 1);
    EXPECT_TRUE(cut[0].contains("the file cannot be read to its end")) << cut[0].toStdString();
}

// An Allowance gives an element, an attribute, a value, a rule and a reason. An empty value or
// rule matches any. Each report is silenced only if every given part matches it.
TEST(ConsoleFileCheck, AnAllowanceCoversOnlyWhatItNames) {
    // One replace breaks two rules on one step: a name as dmx_value (Value) and LAMP, a channel
    // the type lacks (MacroAttribute).
    const QByteArray file = usableWith(R"(dmx_value="255" attribute="dim")", R"(dmx_value="O'Neil" attribute="LAMP")");
    // Fixes the starting count, so each left below is what the allowances did not cover.
    ASSERT_EQ(consolefile::unallowed(file).size(), 2);
    const struct {
        const char* what;
        QList<Allowance> allowed;
        int left;
    } cases[] = {
        {"both by value", {{"FixtureMacroStep", "dmx_value", "O'Neil", {}, "a name"},
                           {"FixtureMacroStep", "attribute", "LAMP", {}, "no LAMP channel"}}, 0},
        {"one by value", {{"FixtureMacroStep", "dmx_value", "O'Neil", {}, "a name"}}, 1},
        {"another value", {{"FixtureMacroStep", "dmx_value", "200", {}, "another"}}, 2},
        {"any value of the attribute", {{"FixtureMacroStep", "dmx_value", {}, {}, "any"}}, 1},
        {"the attribute by its rule", {{"FixtureMacroStep", "attribute", {}, Rule::MacroAttribute, "rule"}}, 1},
        {"another rule", {{"FixtureMacroStep", "attribute", {}, Rule::Placeholder, "rule"}}, 2},
        {"another element", {{"ChannelSet", "dmx_value", {}, {}, "elsewhere"}}, 2},
    };
    // Each case runs the check on the same file with only its own allowances.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // For example, allowing dmx_value with value "200" matches neither report and leaves 2.
        // Allowing the attribute only under Placeholder leaves the MacroAttribute report, so 2
        // remain.
        EXPECT_EQ(consolefile::unallowed(file, c.allowed).size(), c.left);
    }
}

} // namespace
