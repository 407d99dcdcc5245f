/*
 * Checks the XML fixture-type document an export writes from the window header and the working
 * database. It covers the exact bytes for an empty fixture type and the defaults for blank header
 * fields. It covers when ChannelType, ChannelFunction and ChannelSet attributes are written, how
 * functions and sets are ordered and nested, and wheels, macros, reserved characters,
 * repeatability and a failed query. Each test fills tables through the fixture's insert helpers,
 * calls exportToFolder, and reads the result back with elementAttributes, elementText,
 * elementCount and childNames. Some exports also pass exportToFolder a named element, attribute
 * and rule with a reason, where the test stores values itself.
 */
#include "ExchangeFixture.h"

#include "store/MacroSteps.h"
#include "store/Module1.h"

#include <QFile>

namespace {

class ExportDocument : public ExchangeTest {};

TEST_F(ExportDocument, EmptyFixtureTypeIsWrittenExactly) {
    // Starts from an empty header, so only the fields set below can show up in the output.
    window.header = FixtureTypeHeader{};
    // The name, short name and manufacturer carry XML-reserved characters, and the expected text
    // shows them escaped as &amp;, &lt; and &gt;. An empty short manufacturer still gets its
    // element, with nothing inside.
    window.header.name = "Spot & Wash";
    window.header.shortName = "Spot&Was";
    window.header.manufacturer = "A<B>";
    window.header.shortManufacturer = "";
    window.header.mode = "16 bit";
    window.header.moduleClass = "LED";
    window.header.beamType = "Wash";
    window.header.beamAngle = "25";
    window.header.beamIntensity = 15000;

    const QByteArray file = exportToFolder();
    const QByteArray expected = "<?xml version=\"1.0\"?>\n"
                                "<ZQ major_vers=\"3\" minor_vers=\"1\" stream_vers=\"0\">\n"
                                "  <Info datetime=\"2014-04-05T22:30:00\" showfile=\"zq quorvane\"/>\n"
                                "  <FixtureType index=\"1\" name=\"Spot &amp; Wash\" mode=\"16 bit\">\n"
                                "    <InfoItems>\n"
                                "      <Info>Created using ZQ Quorvane version v1.2.1.3</Info>\n"
                                "    </InfoItems>\n"
                                "    <short_name>Spot&amp;Was</short_name>\n"
                                "    <manufacturer>A&lt;B&gt;</manufacturer>\n"
                                "    <short_manufacturer></short_manufacturer>\n"
                                "    <Modules index=\"0\">\n"
                                "      <Module index=\"0\" name=\"Main Module\" class=\"LED\" beamtype=\"Wash\" "
                                "beam_angle=\"25\" beam_intensity=\"15000\">\n"
                                "        <Body>\n"
                                "          <Size x=\"0.5\" y=\"0.5\" z=\"0.5\"/>\n"
                                "        </Body>\n"
                                "      </Module>\n"
                                "    </Modules>\n"
                                "    <Instances index=\"1\">\n"
                                "      <Instance index=\"0\" module_index=\"0\"/>\n"
                                "    </Instances>\n"
                                "    <Wheels index=\"2\"/>\n"
                                "    <FixtureMacroCollect index=\"5\"/>\n"
                                "  </FixtureType>\n"
                                "</ZQ>\n";
    // Compared as std::string, so a failure prints both texts in full.
    EXPECT_EQ(file.toStdString(), expected.toStdString());
    // The file name is built from manufacturer, name and mode joined by @. Here "A<B>" becomes
    // "A_B_", because < and > each turn into _. Spaces also turn into _, as in "Spot_&_Wash" and
    // "16_bit", while & is kept.
    EXPECT_EQ(scripted().messages, QStringList{"Your fixture file A_B_@Spot_&_Wash@16_bit has been exported"});
}

TEST_F(ExportDocument, EmptyHeaderFieldsTakeTheirDefaults) {
    // Blank header fields are filled in the document: name "Fixture Type", mode "00", manufacturer
    // "Manufacturer", and the module's class, beam type, angle and intensity. The two short fields
    // stay empty.
    window.header = FixtureTypeHeader{};
    const QByteArray file = exportToFolder();
    const Attributes fixtureType = *elementAttributes(file, "FixtureType");
    EXPECT_EQ(fixtureType.value("name"), "Fixture Type");
    EXPECT_EQ(fixtureType.value("mode"), "00");
    EXPECT_EQ(elementText(file, "manufacturer"), "Manufacturer");
    EXPECT_EQ(elementText(file, "short_name"), "");
    EXPECT_EQ(elementText(file, "short_manufacturer"), "");
    const Attributes module = *elementAttributes(file, "Module");
    EXPECT_EQ(module.value("class"), "Headmover");
    EXPECT_EQ(module.value("beamtype"), "Spot");
    EXPECT_EQ(module.value("beam_angle"), "19");
    EXPECT_EQ(module.value("beam_intensity"), "12000");
}

// A channel whose attribute and subattribute are both ZOOM overrides the header's beam angle of
// 30, and the module carries 1.
TEST_F(ExportDocument, ZoomChannelFixesTheBeamAngleAtOne) {
    window.header.beamAngle = "30";
    ChannelRow zoom;
    zoom.attribute = "ZOOM";
    zoom.subattribute = "ZOOM";
    insertChannelRow(zoom);
    EXPECT_EQ(elementAttributes(exportToFolder(), "Module")->value("beam_angle"), "1");
}

// Each case is one channel; the attributes that must and must not be written.
struct ChannelPresence {
    const char* what;
    const char* fine;
    const char* defaultValue;
    const char* highlight;
    Attributes expected;
};

TEST_F(ExportDocument, ChannelTypeAttributesFollowTheirPresenceRules) {
    // Empty text, "0" and "-" all leave fine, default and highlight_value out. Any nonzero value
    // is written, and a fraction is written as its text, unchanged.
    const ChannelPresence cases[] = {
        {"nothing optional", "", "", "", {}},
        {"zeros are left out", "0", "0", "0", {}},
        {"placeholder text reads as 0", "-", "-", "-", {}},
        {"everything set", "5", "32768", "1", {{"fine", "5"}, {"default", "32768"}, {"highlight_value", "1"}}},
        {"fraction keeps its text", "", "127.5", "255", {{"default", "127.5"}, {"highlight_value", "255"}}},
    };
    for (const ChannelPresence& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh database per pass keeps one channel per export, so ChannelType always finds this
        // pass's row.
        useFreshWorkingDatabase();
        ChannelRow row;
        row.attribute = "DIM";
        row.feature = "DIMMER";
        row.preset = "DIMMER";
        row.coarse = "7";
        row.fine = c.fine;
        row.defaultValue = c.defaultValue;
        row.highlight = c.highlight;
        insertChannelRow(row);
        insertRemembered({});
        Attributes expected = c.expected;
        // The fixed attributes every case writes: index 0 and the attribute, feature, preset and
        // coarse from the row.
        expected.insert("index", "0");
        expected.insert("attribute", "DIM");
        expected.insert("feature", "DIMMER");
        expected.insert("preset", "DIMMER");
        expected.insert("coarse", "7");
        // The writer passes a stored fraction on as its text; no command stores one.
        const auto got = elementAttributes(
            exportToFolder({{"ChannelType", "default", QStringLiteral("127.5"), consolefile::Rule::Value,
                             "a fraction stored by the test"}}),
            "ChannelType");
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, expected);
    }
}

// The stored order A, B, C is replaced by the list order C, A, B. Each uid is 1000 plus the
// letter's character code, so A is 1065, and the list rows carry the same uids to match them up.
TEST_F(ExportDocument, ChannelOrderAndStartAddressesComeFromTheListAtExport) {
    // Stored A, B, C; the list shows C, A, B with start marks on C and B.
    for (const char* attribute : {"A", "B", "C"}) {
        ChannelRow row;
        row.uid = QString::number(1000 + attribute[0]);
        row.attribute = attribute;
        row.subattribute = attribute;
        row.typeIndex = "7";
        row.part = "4";
        insertChannelRow(row);
        RememberedFunction f;
        f.subattribute = attribute;
        f.attribute = attribute;
        insertRemembered(f);
    }
    auto listRow = [](char attribute, bool ticked) {
        return ImportedDmxChannel{"1", "", QString(attribute), QString::number(1000 + attribute), ticked, "", ""};
    };
    // C is ticked but first, and gets no part. A is unticked. B is ticked at list position 2 and
    // gets part "2". The stored part "4" is never written.
    window.dmxRows = {listRow('C', true), listRow('A', false), listRow('B', true)};

    const QByteArray file = exportToFolder();
    ASSERT_EQ(elementCount(file, "ChannelType"), 3);
    const Attributes c = *elementAttributes(file, "ChannelType", 0);
    const Attributes a = *elementAttributes(file, "ChannelType", 1);
    const Attributes b = *elementAttributes(file, "ChannelType", 2);
    EXPECT_EQ(c.value("attribute"), "C");
    EXPECT_EQ(c.value("index"), "0");
    EXPECT_FALSE(c.contains("part"));
    EXPECT_EQ(a.value("attribute"), "A");
    EXPECT_EQ(a.value("index"), "1");
    EXPECT_FALSE(a.contains("part"));
    EXPECT_EQ(b.value("index"), "2");
    EXPECT_EQ(b.value("part"), "2");
    // The numbering stays in the working database.
    const store::Rows kept = Module1::myDB->query(
        "SELECT CHANNELTYPE_INDEX, LISTBOX_INDEX, DMX_BREAK_FLAG FROM channeltype_table WHERE ACTUAL_UID = ?",
        {1000 + 'B'});
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].text("CHANNELTYPE_INDEX"), "2");
    EXPECT_EQ(kept[0].text("LISTBOX_INDEX"), "2");
    EXPECT_EQ(kept[0].text("DMX_BREAK_FLAG"), "yes");
}

// Unlike the optional channel attributes, coarse is written even when empty or "0", with its text
// as stored.
TEST_F(ExportDocument, CoarseIsWrittenEvenWhenEmptyOrZero) {
    for (const char* coarse : {"", "0"}) {
        useFreshWorkingDatabase();
        ChannelRow row;
        row.coarse = coarse;
        insertChannelRow(row);
        insertRemembered({});
        const auto got = elementAttributes(exportToFolder(), "ChannelType");
        ASSERT_TRUE(got);
        EXPECT_TRUE(got->contains("coarse"));
        EXPECT_EQ(got->value("coarse"), coarse);
    }
}

// Two channels of one attribute (two heads) each write their own ranges; the values
// remembered for the pair are what the panel shows and a new function starts with.
TEST_F(ExportDocument, ChannelFunctionTakesItsChannelsOwnValuesItsOwnWheelAndTheCatalogue) {
    // The catalogue entry supplies feature and preset for the TESTATTR/TESTSUB pair. The
    // remembered values (from 1, to 2, wheel 5) appear in neither function.
    insertCatalogueEntry("TESTPRESET", "TESTFEATURE", "TESTATTR", "TESTSUB");
    ChannelRow row;
    row.attribute = "TESTATTR";
    row.subattribute = "TESTSUB";
    row.wheelNumber = "2";
    row.from = "10";
    row.to = "90";
    row.physFrom = "-270";
    row.physTo = "270";
    row.minDmx24 = "65536";
    insertChannelRow(row);
    // The second head copies the first row and then differs in uid, type index, coarse, list
    // position, break flag, wheel and some ranges. Each difference must show up only in its own
    // ChannelFunction.
    ChannelRow head2 = row;
    head2.uid = "1002";
    head2.typeIndex = "1";
    head2.coarse = "2";
    head2.listIndex = "1";
    head2.breakFlag = "";
    head2.wheelNumber = "3";
    head2.from = "20";
    head2.physTo = "180";
    head2.minDmx24 = "0";
    head2.maxDmx24 = "8421503";
    insertChannelRow(head2);
    RememberedFunction remembered;
    remembered.subattribute = "TESTSUB";
    remembered.attribute = "TESTATTR";
    remembered.from = "1";
    remembered.to = "2";
    remembered.wheelNumber = "5";
    insertRemembered(remembered);

    const QByteArray file = exportToFolder();
    ASSERT_EQ(elementCount(file, "ChannelFunction"), 2);
    // The first row sets no maxDmx24, and its function carries 16777215, which is 2^24 − 1, the
    // largest 24-bit value.
    const Attributes expected = {{"index", "0"},         {"from", "10"},           {"to", "90"},
                                 {"physfrom", "-270"},   {"physto", "270"},        {"min_dmx_24", "65536"},
                                 {"max_dmx_24", "16777215"}, {"wheel", "2"},       {"subattribute", "TESTSUB"},
                                 {"attribute", "TESTATTR"}, {"feature", "TESTFEATURE"}, {"preset", "TESTPRESET"}};
    EXPECT_EQ(*elementAttributes(file, "ChannelFunction", 0), expected);
    Attributes expected2 = expected;
    expected2["from"] = "20";
    expected2["physto"] = "180";
    expected2["min_dmx_24"] = "0";
    expected2["max_dmx_24"] = "8421503";
    expected2["wheel"] = "3";
    EXPECT_EQ(*elementAttributes(file, "ChannelFunction", 1), expected2);
}

TEST_F(ExportDocument, WheelNumberIsWrittenOnlyAboveZeroAndUnknownSubattributesGiveEmptyCatalogueValues) {
    // Wheel "0", empty and "-" all leave the wheel attribute out. A subattribute the catalogue
    // lacks makes attribute, feature and preset come out empty.
    for (const char* wheel : {"0", "", "-"}) {
        useFreshWorkingDatabase();
        ChannelRow row;
        row.subattribute = "NOT_IN_CATALOGUE";
        row.wheelNumber = wheel;
        insertChannelRow(row);
        RememberedFunction f;
        f.subattribute = "NOT_IN_CATALOGUE";
        f.wheelNumber = wheel;
        insertRemembered(f);
        const auto got = elementAttributes(exportToFolder(), "ChannelFunction");
        ASSERT_TRUE(got);
        EXPECT_FALSE(got->contains("wheel")) << wheel;
        EXPECT_EQ(got->value("attribute"), "");
        EXPECT_EQ(got->value("feature"), "");
        EXPECT_EQ(got->value("preset"), "");
    }
}

// Three sets on one channel. Slot "-" and slot "0" both mean no slot, so slot_index, slot_from and
// slot_to stay out even though slot_from and slot_to are stored as 3 and 4.
TEST_F(ExportDocument, ChannelSetAttributesFollowTheSlot) {
    ChannelRow row;
    row.setName = "No slot";
    row.slotIndex = "-";
    row.slotFrom = "3";
    row.slotTo = "4";
    insertChannelRow(row);
    row.setIndex = "1";
    row.setName = "Slot zero means none";
    row.slotIndex = "0";
    row.fromDmx = "10";
    insertChannelRow(row);
    row.setIndex = "2";
    row.setName = "First slot";
    row.slotIndex = "1";
    row.fromDmx = "20";
    row.toDmx = "29";
    row.slotFrom = "0";
    row.slotTo = "127";
    row.autoCreate = "";
    insertChannelRow(row);
    insertRemembered({});

    // The rows name no wheel: only the writer's presence rules are shown here.
    const QByteArray file = exportToFolder(
        {{"ChannelSet", "slot_index", std::nullopt, consolefile::Rule::Slot, "no wheel stored by the test"}});
    ASSERT_EQ(elementCount(file, "ChannelSet"), 3);
    // The first set has no from_dmx or to_dmx stored, and it gets 0 and 255.
    EXPECT_EQ(*elementAttributes(file, "ChannelSet", 0),
              (Attributes{{"index", "0"}, {"name", "No slot"}, {"from_dmx", "0"}, {"to_dmx", "255"}}));
    // Only index, name, from_dmx and to_dmx are written for the "0" slot.
    EXPECT_EQ(elementAttributes(file, "ChannelSet", 1)->size(), 4);
    // Stored slot 1 is written as slot_index "0", one lower. slot_from "0" is kept, and
    // auto_create is written even when empty.
    EXPECT_EQ(*elementAttributes(file, "ChannelSet", 2),
              (Attributes{{"index", "2"},
                          {"name", "First slot"},
                          {"from_dmx", "20"},
                          {"to_dmx", "29"},
                          {"slot_index", "0"},
                          {"slot_from", "0"},
                          {"slot_to", "127"},
                          {"auto_create", ""}}));
}

// Set names reading "none defined" in any mix of cases are left out. The first channel's function
// then has no ChannelSet, and the only set written is "Strobe".
TEST_F(ExportDocument, PlaceholderSetsAreSkippedInAnyLetterCase) {
    ChannelRow row;
    row.setName = "NONE Defined";
    insertChannelRow(row);
    insertRemembered({});
    ChannelRow second;
    second.uid = "1002";
    second.typeIndex = "1";
    second.attribute = "SHUTTER";
    second.subattribute = "SHUTTER";
    second.setName = "none defined";
    insertChannelRow(second);
    second.setIndex = "1";
    second.setName = "Strobe";
    second.fromDmx = "128";
    insertChannelRow(second);
    RememberedFunction f;
    f.subattribute = "SHUTTER";
    f.attribute = "SHUTTER";
    insertRemembered(f);

    const QByteArray file = exportToFolder();
    EXPECT_EQ(childNames(file, "ChannelFunction", 0), QStringList{});
    EXPECT_EQ(childNames(file, "ChannelFunction", 1), QStringList{"ChannelSet"});
    EXPECT_EQ(elementAttributes(file, "ChannelSet")->value("name"), "Strobe");
}

// Channel 0 has no remembered function at all. Channel 1 remembers SUB0 and SUB2 but not SUB1.
// Each function has two sets with from_dmx f*80 + s*40, so for example F1S1 starts at 120.
TEST_F(ExportDocument, FunctionsWithoutRememberedValuesAreExportedWithTheirStartingValues) {
    // Channel 0: no remembered values at all. Channel 1: functions 0 and 2 remembered, 1 not.
    ChannelRow none;
    none.subattribute = "FORGOTTEN";
    insertChannelRow(none);
    for (int f = 0; f < 3; ++f) {
        for (int s = 0; s < 2; ++s) {
            ChannelRow row;
            row.uid = "1002";
            row.typeIndex = "1";
            row.attribute = "GOBO1";
            row.subattribute = QString("SUB%1").arg(f);
            row.functionIndex = QString::number(f);
            row.setIndex = QString::number(s);
            row.setName = QString("F%1S%2").arg(f).arg(s);
            row.fromDmx = QString::number(f * 80 + s * 40);
            insertChannelRow(row);
        }
    }
    for (int f : {0, 2}) {
        RememberedFunction r;
        r.subattribute = QString("SUB%1").arg(f);
        r.attribute = "GOBO1";
        insertRemembered(r);
    }

    const QByteArray file = exportToFolder();
    // One message only, and it is the success message: missing remembered values are not reported
    // as a problem.
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages.front().startsWith("Your fixture file ")) << scripted().messages.front().toStdString();
    ASSERT_EQ(elementCount(file, "ChannelType"), 2) << "no channel is left out";
    ASSERT_EQ(elementCount(file, "ChannelFunction"), 4);
    // The missing ones take what a new channel function starts with, stored first.
    const Attributes forgotten = *elementAttributes(file, "ChannelFunction", 0);
    EXPECT_EQ(forgotten.value("subattribute"), "FORGOTTEN");
    // These are the starting values for a new channel function: from 0, to 100, physfrom 0, physto
    // 1, min 0, max 16777215.
    EXPECT_EQ(QStringList({forgotten.value("from"), forgotten.value("to"), forgotten.value("physfrom"),
                           forgotten.value("physto"), forgotten.value("min_dmx_24"), forgotten.value("max_dmx_24")}),
              (QStringList{"0", "100", "0", "1", "0", "16777215"}));
    // ChannelFunction 0 belongs to channel 0, and 1 to 3 belong to channel 1, so index 2 is the
    // unremembered SUB1, still carrying both of its sets.
    EXPECT_EQ(elementAttributes(file, "ChannelFunction", 2)->value("subattribute"), "SUB1");
    EXPECT_EQ(childNames(file, "ChannelFunction", 2), (QStringList{"ChannelSet", "ChannelSet"}));
    // The two remembered rows plus the two filled in by the export give 4. The second export finds
    // all four and adds none.
    EXPECT_EQ(countRows("channelfunction_table"), 4);

    // Exported again, nothing more is remembered and the file is the same.
    scripted().reset();
    const QByteArray again = exportToFolder();
    EXPECT_EQ(again.toStdString(), file.toStdString());
    EXPECT_EQ(countRows("channelfunction_table"), 4);
}

TEST_F(ExportDocument, ThreeFunctionsOfTwoSetsEachNestUnderOneChannelType) {
    for (int f = 0; f < 3; ++f) {
        RememberedFunction r;
        r.subattribute = QString("SUB%1").arg(f);
        r.attribute = "GOBO1";
        // The remembered min_dmx_24 values fall as f rises: SUB0 200, SUB1 100, SUB2 0. Functions
        // are written in rising min_dmx_24 order, so SUB2 comes first.
        r.minDmx24 = QString::number((2 - f) * 100); // what the file carries orders the functions
        insertRemembered(r);
        for (int s = 1; s >= 0; --s) { // stored out of order on purpose
            ChannelRow row;
            row.attribute = "GOBO1";
            row.subattribute = QString("SUB%1").arg(f);
            row.functionIndex = QString::number(f);
            row.setIndex = QString::number(s);
            row.setName = QString("F%1S%2").arg(f).arg(s);
            row.fromDmx = QString::number(s * 10);
            row.minDmx24 = QString::number((2 - f) * 100); // numbered by it: SUB2 first
            insertChannelRow(row);
        }
    }
    const QByteArray file = exportToFolder();
    EXPECT_EQ(childNames(file, "ChannelType"), (QStringList{"ChannelFunction", "ChannelFunction", "ChannelFunction"}));
    QStringList names;
    for (int i = 0; i < 6; ++i)
        names << elementAttributes(file, "ChannelSet", i)->value("name");
    // Within each function the sets come out by set index, 0 before 1, although 1 was stored
    // first.
    EXPECT_EQ(names, (QStringList{"F2S0", "F2S1", "F1S0", "F1S1", "F0S0", "F0S1"}));
}

// Two channels that share the DUMMY pair are not merged. Each keeps its own ChannelType with
// coarse 1 and 2, and its own function with one set.
TEST_F(ExportDocument, DummyChannelsStayChannelsOfTheirOwn) {
    for (int i = 0; i < 2; ++i) {
        ChannelRow row;
        row.uid = QString::number(1001 + i);
        row.typeIndex = QString::number(i);
        row.attribute = "DUMMY";
        row.subattribute = "DUMMY";
        row.coarse = QString::number(i + 1);
        row.setName = QString("Dummy %1").arg(i);
        insertChannelRow(row);
    }
    RememberedFunction r;
    r.subattribute = "DUMMY";
    r.attribute = "DUMMY";
    insertRemembered(r);

    const QByteArray file = exportToFolder();
    ASSERT_EQ(elementCount(file, "ChannelType"), 2);
    EXPECT_EQ(elementAttributes(file, "ChannelType", 0)->value("coarse"), "1");
    EXPECT_EQ(elementAttributes(file, "ChannelType", 1)->value("coarse"), "2");
    EXPECT_EQ(childNames(file, "ChannelFunction", 0), QStringList{"ChannelSet"});
    EXPECT_EQ(elementAttributes(file, "ChannelSet", 1)->value("name"), "Dummy 1");
}

TEST_F(ExportDocument, WheelsAndMacrosOpenAtEveryNewIndexEvenWithoutAFirstMember) {
    // insertSlot takes wheel, slot and name. Wheel 0's slots 0 and 1 are Open and Blue. Wheel 1
    // has only slots 1 and 2, so Red is written as the third Slot overall.
    insertSlot("1", "1", "Red", "COLOR2", "COLOR2"); // wheel 1 has no slot 0
    insertSlot("0", "1", "Blue");
    insertSlot("0", "0", "Open");
    insertSlot("1", "2", "Green", "COLOR2", "COLOR2");
    // insertMacroStep takes the macro, its name and the step. Macro 0 starts at step 1 and is
    // still written, and so is macro 3, as FixtureMacro 1.
    insertMacroStep("0", "Lamp on", "1"); // macro 0 has no step 0
    insertMacroStep("3", "Reset", "0", "CONTROL");
    // As a file brings them (the editor numbers every macro's steps from 0), on
    // attributes that file had no channel of.
    ASSERT_TRUE(macrosteps::rememberImportedSteps());

    const QByteArray file = exportToFolder({{"FixtureMacroStep", "attribute", std::nullopt,
                                             consolefile::Rule::MacroAttribute, "as the file brings them"}});
    ASSERT_EQ(elementCount(file, "Wheel"), 2);
    // Wheel 0's slots were stored without attributes, and the wheel is written with COLOR1 and
    // COLOR values.
    EXPECT_EQ(*elementAttributes(file, "Wheel", 0),
              (Attributes{{"index", "0"}, {"subattribute", "COLOR1"}, {"attribute", "COLOR1"}, {"feature", "COLOR"},
                          {"preset", "COLOR"}}));
    EXPECT_EQ(elementAttributes(file, "Wheel", 1)->value("subattribute"), "COLOR2");
    EXPECT_EQ(childNames(file, "Wheel", 1), (QStringList{"Slot", "Slot"}));
    EXPECT_EQ(*elementAttributes(file, "Slot", 0),
              (Attributes{{"index", "0"}, {"media_name", "Open"}, {"r", "255"}, {"g", "128"}, {"b", "0"}}));
    EXPECT_EQ(elementAttributes(file, "Slot", 2)->value("media_name"), "Red");

    ASSERT_EQ(elementCount(file, "FixtureMacro"), 2);
    EXPECT_EQ(*elementAttributes(file, "FixtureMacro", 0), (Attributes{{"index", "0"}, {"name", "Lamp on"}}));
    // The step keeps its stored index 1. Duration, DMX value, attribute and instance index are the
    // values written for a step stored without them.
    EXPECT_EQ(*elementAttributes(file, "FixtureMacroStep", 0),
              (Attributes{{"index", "1"}, {"duration", "20"}, {"dmx_value", "128"}, {"attribute", "DIM"},
                          {"instance_index", "0"}}));
    EXPECT_EQ(elementAttributes(file, "FixtureMacro", 1)->value("name"), "Reset");
}

TEST_F(ExportDocument, ReservedCharactersSurviveAnXmlReader) {
    // Quotes, apostrophe, ampersand, angle brackets and a tab must all come back unchanged from an
    // XML reader.
    const QString name = "He said \"A&B\" <it's> \t ok";
    ChannelRow row;
    row.setName = name;
    insertChannelRow(row);
    insertRemembered({});
    window.header.shortManufacturer = "Smith & Co";
    window.header.manufacturer = QString::fromUtf8("Müller Licht 光");
    // A control character cannot stand in an XML 1.0 file at all; it is left out so the
    // file stays readable.
    window.header.shortName = QString("Bell") + QChar(7);
    const QByteArray file = exportToFolder();
    // canonical yields "not well-formed" when the bytes cannot be parsed.
    ASSERT_NE(canonical(file), "not well-formed");
    EXPECT_EQ(elementAttributes(file, "ChannelSet")->value("name"), name);
    EXPECT_EQ(elementText(file, "short_manufacturer"), "Smith & Co");
    EXPECT_EQ(elementText(file, "short_name"), "Bell");
    // Written as UTF-8 text, not as character references.
    EXPECT_TRUE(file.contains(QString::fromUtf8("<manufacturer>Müller Licht 光</manufacturer>").toUtf8()));
}

// Three remembered rows per pair, and three sets per function that tie on function and set index.
// Both exports must settle every tie the same way.
TEST_F(ExportDocument, TwoExportsOfTheSameDataAreByteIdentical) {
    // Several remembered rows per pair and sets that tie on everything the order uses.
    for (int f = 0; f < 2; ++f) {
        for (int k = 0; k < 3; ++k) {
            RememberedFunction r;
            r.subattribute = QString("SUB%1").arg(f);
            r.from = QString::number(k);
            insertRemembered(r);
        }
        for (int s = 0; s < 3; ++s) {
            ChannelRow row;
            row.subattribute = QString("SUB%1").arg(f);
            // The tie is kept in storage order, so F0S0, F0S1 and F0S2 keep the order they were
            // inserted in.
            row.functionIndex = "0"; // a tie the renumbering would not leave, resolved by insertion order
            row.setIndex = "0";
            row.setName = QString("F%1S%2").arg(f).arg(s);
            row.from = "7";
            insertChannelRow(row);
        }
    }
    insertSlot("0", "0", "A");
    insertSlot("0", "0", "B");
    const QByteArray first = exportToFolder();
    const QByteArray second = exportToFolder();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first, second);
    EXPECT_EQ(elementAttributes(first, "ChannelFunction", 0)->value("subattribute"), "SUB0");
    // from is the channel's own "7", not 0, 1 or 2 from any remembered row.
    EXPECT_EQ(elementAttributes(first, "ChannelFunction", 0)->value("from"), "7") << "its channel's own";
}

TEST_F(ExportDocument, AFailingQueryAbandonsTheExportWithoutAFile) {
    ChannelRow row;
    insertChannelRow(row);
    insertRemembered({});
    // Each pass hides one table by renaming it, which makes the export's query on it fail, and
    // renames it back before checking. That way the next pass starts with every table in place.
    for (const char* table : {"wheel_table", "macro_table", "channelfunction_table"}) {
        SCOPED_TRACE(table);
        scripted().reset();
        const QByteArray rename = QByteArray("ALTER TABLE ") + table + " RENAME TO hidden_table";
        const QByteArray back = QByteArray("ALTER TABLE hidden_table RENAME TO ") + table;
        ASSERT_TRUE(Module1::myDB->write(rename.constData()));
        const QByteArray file = exportToFolder();
        ASSERT_TRUE(Module1::myDB->write(back.constData()));
        // A failed query leaves no file, and the only message starts "DB Error: ".
        EXPECT_TRUE(file.isEmpty());
        ASSERT_EQ(scripted().messages.size(), 1);
        EXPECT_TRUE(scripted().messages[0].startsWith("DB Error: ")) << scripted().messages[0].toStdString();
    }
}

} // namespace
