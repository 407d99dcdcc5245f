#include "MainWindowDriver.h"

#include "support/ConsoleFileCheck.h"
#include "support/FixtureTypeFiles.h"

// What a channel function is called in the file: the catalogue's names where the
// catalogue knows its subattribute, and otherwise the names the imported file gave it,
// so that an import followed by an export keeps what the catalogue cannot say.

namespace {

// Functions as another editor names them: a wheel function the catalogue knows but the
// file names otherwise, a spin function as the catalogue names it, a shake function
// and a whole channel the catalogue does not know, one name with an ampersand.
const char kOtherEditor[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ZQ major_vers="3" minor_vers="1" stream_vers="0">
  <Info datetime="2019-11-02T10:00:00" showfile="another editor"/>
  <FixtureType index="1" name="Gobo Spot" mode="Basic">
    <InfoItems><Info>Written by another editor</Info></InfoItems>
    <short_name>GS</short_name>
    <manufacturer>Other</manufacturer>
    <short_manufacturer>OT</short_manufacturer>
    <Modules index="0">
      <Module index="0" name="Main Module" class="Headmover" beamtype="Spot" beam_angle="19" beam_intensity="10000">
        <Body><Size x="0.3" y="0.4" z="0.6"/></Body>
        <ChannelType index="0" attribute="GOBO1" feature="GOBO1" preset="GOBO" coarse="1">
          <ChannelFunction index="0" from="0" to="1" physfrom="0" physto="1" min_dmx_24="0" max_dmx_24="6710885" subattribute="GOBO1" attribute="GOBO_WHEEL" feature="GOBO" preset="GOBO">
            <ChannelSet index="1" name="Gobo 1" from_dmx="10" to_dmx="19"/>
            <ChannelSet index="0" name="Open" from_dmx="0" to_dmx="9"/>
          </ChannelFunction>
          <ChannelFunction index="2" from="0" to="1" physfrom="0" physto="1" min_dmx_24="13421772" max_dmx_24="16777215" subattribute="GOBO1_SHAKE" attribute="GOBO1" feature="GOBO" preset="GOBO">
            <ChannelSet index="0" name="Shake slow" from_dmx="205" to_dmx="255"/>
          </ChannelFunction>
          <ChannelFunction index="1" from="-100" to="100" physfrom="-2.5" physto="2.5" min_dmx_24="6710886" max_dmx_24="13421771" subattribute="GOBO1_SPIN" attribute="GOBO1" feature="GOBO1" preset="GOBO"/>
        </ChannelType>
        <ChannelType index="1" attribute="HAZER" feature="EFFECTS" preset="CONTROL" coarse="2">
          <ChannelFunction index="0" from="0" to="100" physfrom="0" physto="100" min_dmx_24="0" max_dmx_24="16777215" subattribute="HAZER_FAN" attribute="HAZER" feature="R&amp;D" preset="CONTROL">
            <ChannelSet index="0" name="Fan" from_dmx="0" to_dmx="255"/>
          </ChannelFunction>
        </ChannelType>
      </Module>
    </Modules>
    <Instances index="1"><Instance index="0" module_index="0"/></Instances>
    <Wheels index="2"/>
    <FixtureMacroCollect index="5"/>
  </FixtureType>
</ZQ>
)";

// "subattribute: attribute / feature / preset" of every channel function, in file order.
QStringList functionNames(const QByteArray& xml) {
    QStringList names;
    eachElement(xml, [&](const QString& name, const Attributes& a) {
        if (name == "ChannelFunction")
            names.append(QStringLiteral("%1: %2 / %3 / %4")
                             .arg(a.value("subattribute"), a.value("attribute"), a.value("feature"), a.value("preset")));
    });
    return names;
}

class FunctionNames : public MainWindowDriver, protected FixtureTypeFiles {};

TEST_F(FunctionNames, AnImportAndAnExportKeepWhatTheCatalogueCannotSay) {
    const QByteArray roundTrip = readFile(dataFile("fixture_roundtrip.xml"));
    ASSERT_FALSE(roundTrip.isEmpty());
    const struct {
        const char* what;
        QByteArray file;
        QStringList exported;
        QList<consolefile::Allowance> unusable;
    } cases[] = {
        // None of its subattributes is in the catalogue: the file comes back as it was.
        {"fixture_roundtrip.xml", roundTrip, functionNames(roundTrip),
         consolefile::unusableOnPurpose("fixture_roundtrip.xml")},
        {"another editor's names",
         kOtherEditor,
         {"GOBO1: GOBO1 / GOBO1 / GOBO", "GOBO1_SPIN: GOBO1 / GOBO1 / GOBO", "GOBO1_SHAKE: GOBO1 / GOBO / GOBO",
          "HAZER_FAN: HAZER / R&D / CONTROL"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scripted().reset();
        newThenImport(c.file);
        ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
        const QByteArray first = exportFixtureType();
        ASSERT_FALSE(first.isEmpty()) << scripted().messages.join(" | ").toStdString();
        EXPECT_EQ(functionNames(first), c.exported);
        EXPECT_EQ(consolefile::unallowed(first, c.unusable), QStringList());
        if (c.file == roundTrip) {
            EXPECT_EQ(first.toStdString(), roundTrip.toStdString());
        }

        // The file exported is read back as it was written.
        newThenImport(first);
        const QByteArray second = exportFixtureType();
        EXPECT_EQ(second.toStdString(), first.toStdString());
    }
}

} // namespace
