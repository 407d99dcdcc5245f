// A file's fine channel is read by one rule: empty, 0, or a channel from 1 to 512 in
// plain digits. Such a file imports, and the list, the DMX channel dialog, the range
// panel, the channel-set dialog, the wheel wizard and the export all take the channel at
// the one resolution its fine channel gives. Any other fine text is refused before
// anything changes, with the file, the channel and the text named.

#include "MainWindowState.h"
#include "WheelWizardDriver.h"

#include "functions/ContainerControlSubAtts.h"
#include "support/FixtureTypeFiles.h"

#include <QRadioButton>

#include <optional>

namespace {

// A shutter of two functions, its sets out of DMX order, then a colour wheel channel of
// a wheel function and a spin function whose fine channel is `fine` (none written when
// absent), with an unused wheel beside its own, as another editor writes them. The
// sets are at the resolution the fine channel gives.
QByteArray fileWithFine(const std::optional<QString>& fine, bool sixteenBit) {
    const QString fineAttribute = fine ? QStringLiteral(" fine=\"%1\"").arg(*fine) : QString();
    const QString colourSets =
        sixteenBit ? QStringLiteral(
                         R"(            <ChannelSet index="0" name="Red" from_dmx="5397" to_dmx="10793" slot_index="1" slot_from="-0.5" slot_to="0.5"/>
            <ChannelSet index="1" name="White" from_dmx="0" to_dmx="5396" slot_index="0" slot_from="0" slot_to="0.5"/>
            <ChannelSet index="2" name="Blue" from_dmx="10794" to_dmx="32639" slot_index="2" slot_from="-0.5" slot_to="0.5"/>
          </ChannelFunction>
          <ChannelFunction index="1" from="-100" to="100" physfrom="-60" physto="60" min_dmx_24="8421504" max_dmx_24="16777215" subattribute="COLOR1_SPIN" attribute="COLOR1" feature="COLOR1" preset="COLOR">
            <ChannelSet index="0" name="Stop" from_dmx="45000" to_dmx="49151"/>
            <ChannelSet index="1" name="Spin CW" from_dmx="33000" to_dmx="44999"/>
            <ChannelSet index="2" name="Spin CCW" from_dmx="49152" to_dmx="65535"/>)")
                   : QStringLiteral(
                         R"(            <ChannelSet index="0" name="Red" from_dmx="21" to_dmx="41" slot_index="1" slot_from="-0.5" slot_to="0.5"/>
            <ChannelSet index="1" name="White" from_dmx="0" to_dmx="20" slot_index="0" slot_from="0" slot_to="0.5"/>
            <ChannelSet index="2" name="Blue" from_dmx="42" to_dmx="127" slot_index="2" slot_from="-0.5" slot_to="0.5"/>
          </ChannelFunction>
          <ChannelFunction index="1" from="-100" to="100" physfrom="-60" physto="60" min_dmx_24="8421504" max_dmx_24="16777215" subattribute="COLOR1_SPIN" attribute="COLOR1" feature="COLOR1" preset="COLOR">
            <ChannelSet index="0" name="Stop" from_dmx="176" to_dmx="191"/>
            <ChannelSet index="1" name="Spin CW" from_dmx="128" to_dmx="175"/>
            <ChannelSet index="2" name="Spin CCW" from_dmx="192" to_dmx="255"/>)");
    return QStringLiteral(R"(<?xml version="1.0"?>
<ZQ major_vers="3" minor_vers="1" stream_vers="0">
  <FixtureType index="1" name="Fine Texts" mode="Mode 1">
    <short_name>FT</short_name>
    <manufacturer>Other Editor</manufacturer>
    <short_manufacturer>OE</short_manufacturer>
    <Modules index="0">
      <Module index="0" name="Main Module" class="Headmover" beamtype="Spot" beam_angle="19" beam_intensity="10000">
        <ChannelType index="0" attribute="SHUTTER" feature="SHUTTER" preset="BEAM" coarse="10" default="0">
          <ChannelFunction index="0" from="0" to="1" physfrom="0" physto="1" min_dmx_24="0" max_dmx_24="1052687" subattribute="SHUTTER" attribute="SHUTTER" feature="SHUTTER" preset="BEAM">
            <ChannelSet index="0" name="Open" from_dmx="8" to_dmx="15"/>
            <ChannelSet index="1" name="Closed" from_dmx="0" to_dmx="7"/>
          </ChannelFunction>
          <ChannelFunction index="1" from="0" to="100" physfrom="1" physto="20" min_dmx_24="1052688" max_dmx_24="16777215" subattribute="STROBE" attribute="SHUTTER" feature="SHUTTER" preset="BEAM">
            <ChannelSet index="0" name="Strobe" from_dmx="16" to_dmx="255"/>
          </ChannelFunction>
        </ChannelType>
        <ChannelType index="1" attribute="COLOR1" feature="COLOR" preset="COLOR" coarse="1"%1 default="0">
          <ChannelFunction index="0" from="0" to="1" physfrom="0" physto="1" min_dmx_24="0" max_dmx_24="8421503" wheel="1" subattribute="COLOR1" attribute="COLOR1" feature="COLOR1" preset="COLOR">
%2
          </ChannelFunction>
        </ChannelType>
      </Module>
    </Modules>
    <Instances index="1">
      <Instance index="0" module_index="0"/>
    </Instances>
    <Wheels index="2">
      <Wheel index="0" subattribute="COLOR1" attribute="COLOR1" feature="COLOR1" preset="COLOR">
        <Slot index="0" media_name="Open White" r="255" g="255" b="255"/>
        <Slot index="1" media_name="Lee 106 Primary Red" r="255" g="0" b="0"/>
        <Slot index="2" media_name="Lee 119 Dark Blue" r="0" g="0" b="200"/>
      </Wheel>
      <Wheel index="1" subattribute="COLOR3" attribute="COLOR3" feature="COLOR3" preset="COLOR">
        <Slot index="0" media_name="Congo Blue" r="20" g="0" b="120"/>
      </Wheel>
    </Wheels>
  </FixtureType>
</ZQ>
)")
        .arg(fineAttribute, colourSets)
        .toUtf8();
}

// The sets of the file's colour channel, "function name from-to", in the file's order.
QStringList colourSetsOf(const QByteArray& xml) {
    QStringList sets;
    QString attribute, function;
    eachElement(xml, [&](const QString& name, const Attributes& a) {
        if (name == "ChannelType")
            attribute = a.value("attribute");
        else if (name == "ChannelFunction")
            function = a.value("subattribute");
        else if (name == "ChannelSet" && attribute == "COLOR1")
            sets << QStringLiteral("%1 %2 %3-%4").arg(function, a.value("name"), a.value("from_dmx"), a.value("to_dmx"));
    });
    sets.sort();
    return sets;
}

class FileFineChannel : public WheelWizardDriver, protected FixtureTypeFiles {
protected:
    // File > Import of that file; the user lets the work under edit go when asked.
    void importThrough(const QString& path) {
        scripted().reset();
        scripted().openFiles = {path};
        replaceWork("FileImport");
    }
    QByteArray exportChecked() {
        scripted().reset();
        const QByteArray file = exportFixtureType();
        EXPECT_FALSE(file.isEmpty()) << scripted().messages.join(" | ").toStdString();
        return file;
    }
    static constexpr int kColourRow = 1;
};

TEST_F(FileFineChannel, AFineChannelTheRuleTakesIsOneResolutionInEveryWindowAndTheExport) {
    const struct {
        std::optional<QString> fine; // as the file writes it; none for no attribute
        bool sixteenBit;
        const char* exported; // the fine channel the export writes; empty for none
    } cases[] = {
        {QString(), false, ""}, {std::nullopt, false, ""}, {"0", false, ""},
        {"2", true, "2"},       {"512", true, "512"},
    };
    for (const auto& c : cases) {
        const QString shown = c.fine.value_or(QString());
        SCOPED_TRACE(c.fine ? "fine=\"" + shown.toStdString() + "\"" : std::string("no fine"));
        const QByteArray file = fileWithFine(c.fine, c.sixteenBit);
        const QString path = temp.path() + "/fine.xml";
        writeFile(path, file);
        importThrough(path);
        ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
        expectListMatchesStore();

        // The list shows the text as the file wrote it.
        EXPECT_EQ(dmx()->cell(kColourRow, 1), shown);

        // The DMX channel dialog: the box by the same rule, the text as written.
        clickCell(dmx(), kColourRow, 2);
        ASSERT_TRUE(press(main->PushButtonEditRow));
        ASSERT_NE(dmxDialog(), nullptr);
        ContainerControlAttributePicker* picker = dmxDialog()->ContainerControlAttributePicker1;
        EXPECT_EQ(picker->CheckBox16Bit->isChecked(), c.sixteenBit);
        EXPECT_EQ(picker->TextFieldDmxFine->text(), shown);
        click(dmxDialog()->PushButtonCancel);
        ASSERT_EQ(dmxDialog(), nullptr);

        // The range panel and the channel-set dialog.
        clickCell(dmx(), kColourRow, 2);
        const int blue = rowWith(sets(), 1, "Blue");
        ASSERT_GE(blue, 0);
        clickCell(sets(), blue, 1);
        const ContainerControlSubAtts* panel = main->ContainerControlSubAtts1;
        EXPECT_EQ(panel->LabelFeatureDmxRange->text(), c.sixteenBit ? "(0-65535) 16-bit" : "(0-255) 8-bit");
        const QString top = panel->TextFieldFeatureDmxRangeTo->text();
        EXPECT_EQ(top.toLongLong() > 255, c.sixteenBit) << top.toStdString();
        ASSERT_TRUE(press(main->PushButtonEditRowChannelset));
        ASSERT_NE(setDialog(), nullptr);
        EXPECT_EQ(setDialog()->RadioButtonFeature16Bit->isChecked(), c.sixteenBit);
        click(setDialog()->PushButtonCancel);
        ASSERT_EQ(setDialog(), nullptr);

        // A neutral export: the fine channel where the export writes one, the sets as
        // the file has them.
        const QByteArray exported = exportChecked();
        const auto colour = elementAttributes(exported, "ChannelType", kColourRow);
        ASSERT_TRUE(colour.has_value());
        EXPECT_EQ(colour->value("fine"), c.exported);
        EXPECT_EQ(colour->contains("fine"), c.sixteenBit);
        EXPECT_EQ(colourSetsOf(exported), colourSetsOf(file));

        // The wheel wizard shares the wheel function's values out at the same resolution:
        // its last frame ends where the panel says the function ends.
        clickCell(dmx(), kColourRow, 2);
        main->WarningTimer_Action();
        ASSERT_TRUE(main->PushButtonScrollerGelstring->isVisible());
        click(main->PushButtonScrollerGelstring);
        ASSERT_NE(wizard(), nullptr);
        ASSERT_EQ(wizard()->ListboxSlots->rowCount(), 3);
        clickCell(wizard()->ListboxSlots, 2, 0);
        click(wizard()->PushButtonRemove);
        ASSERT_EQ(wizard()->ListboxSlots->rowCount(), 2);
        scripted().answers = {"actionPressed"};
        click(wizard()->PushButton1);
        ASSERT_EQ(wizard(), nullptr) << scripted().messages.join(" | ").toStdString();
        QStringList colourTops;
        for (int r = 0; r < sets()->rowCount(); ++r) {
            if (sets()->cell(r, 0) == "COLOR1")
                colourTops << sets()->cell(r, 3);
        }
        ASSERT_EQ(colourTops.size(), 2);
        EXPECT_EQ(colourTops.last(), top);
        expectListMatchesStore();
    }
}

// Each text that is none of those: the file is refused, naming the file, the channel by
// its place, attribute and coarse channel, and the text as written; the work under edit
// stays exactly as it was.
TEST_F(FileFineChannel, AnyOtherFineTextIsRefusedByNameAndNothingChanges) {
    importThrough(dataFile("sets_out_of_order.xml"));
    ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    clickCell(dmx(), 1, 2);
    const QByteArray before = exportChecked();
    ASSERT_FALSE(before.isEmpty());
    const QString state = finalState(main, {}).join(u'\n');

    const char* const refused[] = {"+2", "1.5", "3x", "513", "-1", "02", " 2", "2 ", " ", "00", "0x2", "１",
                                   "99999999999999999999", "-- DROP TABLE channeltype_table"};
    for (const char* text : refused) {
        SCOPED_TRACE(std::string("fine=\"") + text + "\"");
        const QString path = temp.path() + "/refused fine.xml";
        writeFile(path, fileWithFine(QString::fromUtf8(text), true));
        importThrough(path);
        ASSERT_EQ(scripted().messages.size(), 1) << scripted().messages.join(" | ").toStdString();
        EXPECT_EQ(scripted().messages[0],
                  QStringLiteral("refused fine.xml was not imported: the channel 2 (COLOR1 at coarse channel 1) has "
                                 "the fine channel \"%1\", and a fine channel is empty, 0, or a channel from 1 to 512 "
                                 "in plain digits (no sign, blank, decimal point or leading zero).")
                      .arg(QString::fromUtf8(text)));
        EXPECT_EQ(finalState(main, {}).join(u'\n').toStdString(), state.toStdString());
        EXPECT_EQ(exportChecked().toStdString(), before.toStdString());
    }
}

} // namespace
