// Files as other editors and makers write them (several heads on start addresses,
// 16-bit splits, shutters of several functions, start addresses out of order, headers
// in other scripts) come back from an import and an export as they went in: every
// channel with its own functions and ranges, its start address and coarse channel,
// and the file's header, whatever fixture type was open before.

#include "MainWindowDriver.h"
#include "MainWindowState.h"

#include "functions/ContainerControlSubAtts.h"
#include "support/FixtureTypeFiles.h"

#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>

#include <map>

namespace {

// One channel type of a file as the user knows it, without the numbers a file may
// count otherwise (the indexes): its start address, attribute and DMX channels, and
// each function with its ranges and its sets, functions and sets in DMX order.
struct Channel {
    QString part; // "1" where the file gives none
    QString description;
};

QList<Channel> channelsOf(const QByteArray& xml) {
    QList<Channel> channels;
    std::map<QString, QStringList> functions; // by lowest DMX value, then subattribute
    QString head;
    QString part;
    QString function;
    QStringList sets;
    const auto closeFunction = [&] {
        if (function.isEmpty())
            return;
        sets.sort();
        functions[function] = sets;
        function.clear();
        sets.clear();
    };
    const auto closeChannel = [&] {
        closeFunction();
        if (head.isEmpty())
            return;
        QString text = head;
        for (const auto& [f, s] : functions)
            text += "\n  " + f + (s.isEmpty() ? QString() : "\n    " + s.join("\n    "));
        channels.append({part, text});
        functions.clear();
        head.clear();
    };
    const QString problem = eachElement(xml, [&](const QString& name, const Attributes& a) {
        if (name == "ChannelType") {
            closeChannel();
            part = a.value("part").isEmpty() ? "1" : a.value("part");
            head = QStringList{a.value("attribute"), "coarse " + a.value("coarse"), "fine " + a.value("fine"),
                               "default " + a.value("default"), "highlight " + a.value("highlight_value")}
                       .join(' ');
        } else if (name == "ChannelFunction") {
            closeFunction();
            function = QStringLiteral("%1 %2 dmx %3-%4 value %5-%6 physical %7-%8 wheel %9")
                           .arg(a.value("min_dmx_24").rightJustified(8, '0'), a.value("subattribute"),
                                a.value("min_dmx_24"), a.value("max_dmx_24"), a.value("from"), a.value("to"),
                                a.value("physfrom"), a.value("physto"), a.value("wheel"));
        } else if (name == "ChannelSet") {
            sets.append(QStringLiteral("%1-%2 %3 slot %4")
                            .arg(a.value("from_dmx").rightJustified(5, '0'), a.value("to_dmx"), a.value("name"),
                                 a.value("slot_index")));
        }
    });
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    closeChannel();
    return channels;
}

// The channels of each start address in file order, the start addresses in order.
std::map<QString, QStringList> byStartAddress(const QList<Channel>& channels) {
    std::map<QString, QStringList> parts;
    for (const Channel& c : channels)
        parts[c.part].append(c.description);
    return parts;
}

QStringList partsInFileOrder(const QList<Channel>& channels) {
    QStringList parts;
    for (const Channel& c : channels)
        parts.append(c.part);
    return parts;
}

struct Header {
    QString name, shortName, manufacturer, shortManufacturer;
};

Header headerOf(const QByteArray& xml) {
    return {elementAttributes(xml, "FixtureType").value_or(Attributes()).value("name"),
            elementText(xml, "short_name"), elementText(xml, "manufacturer"),
            elementText(xml, "short_manufacturer")};
}

class ForeignFiles : public MainWindowDriver, protected FixtureTypeFiles {
protected:
    // The user lets the work under edit go when asked.
    void importThrough(const QString& path) {
        scripted().reset();
        scripted().openFiles = {path};
        replaceWork("FileImport");
    }
    void openPreviousFixtureType() {
        importThrough(dataFile("sets_out_of_order.xml"));
        ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
        ASSERT_EQ(main->TextFieldManufacturer->text(), "Other Editor");
        ASSERT_EQ(main->TextFieldShortManufacturer->text(), "OE");
    }
    QByteArray exportChecked() {
        scripted().reset();
        const QByteArray file = exportFixtureType();
        EXPECT_FALSE(file.isEmpty()) << scripted().messages.join(" | ").toStdString();
        return file;
    }
};

TEST_F(ForeignFiles, ImportThenExportKeepsEveryChannelItsStartAddressAndTheHeader) {
    const struct {
        const char* file;
        Header header; // as exported
        // The start addresses of the exported channels in order, where the file's
        // order is not already that.
        QStringList partsExported = {};
    } cases[] = {
        {"fixture_heads_two_shutter_splits.xml", {"Twin Head Bar", "THB", "Acme", "AC"}},
        {"fixture_heads_four_differing_ranges.xml", {"Quad Batten", "QB", "Acme", "AC"}},
        {"fixture_parts_reversed.xml", {"Reversed Parts", "RP", "Acme", "AC"}, {"1", "1", "2", "2"}},
        {"fixture_parts_interleaved.xml",
         {"Interleaved Parts", "IP", "Acme", "AC"},
         {"1", "1", "1", "2", "2", "2"}},
        {"fixture_header_accented.xml", {"Projecteur Découpe", "PD", "Éclairage Müller", "ÉM"}},
        {"fixture_header_cyrillic.xml", {"Лампа Студийная", "ЛС", "Светотехника", "СТ"}},
        // Blank or missing: empty fields, which the export writes by its own rules.
        {"fixture_header_blank.xml", {"No Maker", "", "Manufacturer", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        openPreviousFixtureType();
        ASSERT_FALSE(HasFatalFailure());
        const QString path = dataFile(c.file);
        importThrough(path);
        ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
        expectListMatchesStore();

        const QByteArray first = exportChecked();
        ASSERT_FALSE(first.isEmpty());
        const QList<Channel> given = channelsOf(readFile(path));
        const QList<Channel> exported = channelsOf(first);
        EXPECT_EQ(byStartAddress(exported), byStartAddress(given));
        QStringList parts = c.partsExported.isEmpty() ? partsInFileOrder(given) : c.partsExported;
        EXPECT_EQ(partsInFileOrder(exported), parts);

        const Header h = headerOf(first);
        EXPECT_EQ(h.name, c.header.name);
        EXPECT_EQ(h.shortName, c.header.shortName);
        EXPECT_EQ(h.manufacturer, c.header.manufacturer);
        EXPECT_EQ(h.shortManufacturer, c.header.shortManufacturer);

        // Read back, the export is the same file again.
        importThrough(lastExport);
        ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
        EXPECT_EQ(exportChecked().toStdString(), first.toStdString());
    }
}

// The list marks a start address where the number changes, so the channels of each
// start address stand together, in the order of their numbers, each channel in its
// own place in the file within them.
TEST_F(ForeignFiles, EachStartAddressKeepsItsChannelsInFileOrder) {
    const struct {
        const char* file;
        QStringList rows; // attribute and coarse channel, list order
        QList<bool> ticks;
    } cases[] = {
        {"fixture_parts_reversed.xml", {"DIM 1", "IRIS 2", "FOCUS 1", "ZOOM 2"}, {true, false, true, false}},
        {"fixture_parts_interleaved.xml",
         {"DIM 1", "IRIS 2", "FROST 3", "FOCUS 1", "ZOOM 2", "SHUTTER 3"},
         {true, false, false, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        importThrough(dataFile(c.file));
        ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
        QStringList rows;
        QList<bool> ticks;
        for (int r = 0; r < dmx()->rowCount(); ++r) {
            rows.append(dmx()->cell(r, 2) + " " + dmx()->cell(r, 0));
            ticks.append(dmx()->cellCheck(r, 4));
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(ticks, c.ticks);
        main->WarningTimer_Action();
        EXPECT_FALSE(main->WarningDuplicateChannel);
    }
}

// Nothing of the previous fixture type's header stays, also after File > New.
TEST_F(ForeignFiles, AHeaderInAnyScriptReplacesThePreviousOne) {
    replaceWork("FileNewFixtureType");
    importThrough(dataFile("fixture_header_cyrillic.xml"));
    ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    EXPECT_EQ(main->TextFieldFixTypeShortName->text(), "ЛС");
    EXPECT_EQ(main->TextFieldManufacturer->text(), "Светотехника");
    EXPECT_EQ(main->TextFieldShortManufacturer->text(), "СТ");

    // A header without short names after one with them: the fields are empty, not the
    // previous file's or the ones the name and manufacturer would generate.
    importThrough(dataFile("fixture_header_blank.xml"));
    ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    EXPECT_EQ(main->TextFieldFixTypeName->text(), "No Maker");
    EXPECT_EQ(main->TextFieldFixTypeShortName->text(), "");
    EXPECT_EQ(main->TextFieldManufacturer->text(), "");
    EXPECT_EQ(main->TextFieldShortManufacturer->text(), "");
}

// The editor holds one function per subattribute in a channel: a file with two is
// refused by name, and the fixture type under edit stays as it was.
TEST_F(ForeignFiles, TwoFunctionsOfOneSubattributeInAChannelAreRefusedByName) {
    openPreviousFixtureType();
    ASSERT_FALSE(HasFatalFailure());
    clickCell(dmx(), 1, 2);
    const QByteArray before = exportChecked();
    const QString state = finalState(main, {}).join(u'\n');

    importThrough(dataFile("refused_repeated_subattribute.xml"));
    ASSERT_EQ(scripted().messages.size(), 1) << scripted().messages.join(" | ").toStdString();
    EXPECT_EQ(scripted().messages[0],
              "refused_repeated_subattribute.xml was not imported: the channel 2 (SHUTTER at coarse channel 2) "
              "has two functions of the subattribute SHUTTER, and a channel holds only one function of each "
              "subattribute.");
    EXPECT_EQ(finalState(main, {}).join(u'\n').toStdString(), state.toStdString());
    EXPECT_EQ(exportChecked().toStdString(), before.toStdString());
}

// Commands that do not edit a function's ranges keep each head's own; a new channel
// starts with the values a new one starts with; a value edited in the range panel
// reaches every channel holding its attribute and subattribute, and the panel says so.
class HeadsOfOneAttribute : public ForeignFiles {
protected:
    void SetUp() override {
        ForeignFiles::SetUp();
        importThrough(dataFile("fixture_heads_two_shutter_splits.xml"));
        ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    }
    // The SHUTTER channels' functions as exported, in list order.
    QStringList shutterFunctions() {
        const QByteArray file = exportChecked();
        QStringList shutters;
        for (const Channel& c : channelsOf(file)) {
            if (c.description.startsWith("SHUTTER "))
                shutters.append(c.description);
        }
        return shutters;
    }
    int rowOfCoarse(const QString& attribute, const QString& part) {
        for (int r = 0; r < dmx()->rowCount(); ++r) {
            if (dmx()->cell(r, 2) == attribute && dmx()->cellTag(r, 4) == part)
                return r;
        }
        return -1;
    }
};

TEST_F(HeadsOfOneAttribute, EachHeadKeepsItsRangesThroughCommandsThatDoNotEditThem) {
    const QStringList imported = shutterFunctions();
    ASSERT_EQ(imported.size(), 2);
    ASSERT_TRUE(imported[0].contains("SHUTTER dmx 0-1052687 value 0-1 physical 0-1"));
    ASSERT_TRUE(imported[0].contains("STROBE dmx 1052688-16777215 value 0-100 physical 0.5-25"));
    ASSERT_TRUE(imported[1].contains("SHUTTER dmx 0-460549 value 0-1 physical 0-1"));
    ASSERT_TRUE(imported[1].contains("STROBE dmx 460550-16777215 value 0-100 physical 1-20"));

    // Head 1's shutter: another coarse channel, a set deleted.
    const int head1 = rowOfCoarse("SHUTTER", "1");
    ASSERT_GE(head1, 0);
    ASSERT_TRUE(editChannel(head1, {"SHUTTER", "5"}));
    clickCell(dmx(), head1, 2);
    main->WarningTimer_Action();
    ASSERT_EQ(sets()->cell(1, 1), "Open");
    clickCell(sets(), 1, 1);
    scripted().reset();
    ASSERT_TRUE(press(main->PushButtonDeleteRowChannelset));
    ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();

    QStringList expected = imported;
    expected[0].replace("coarse 3", "coarse 5");
    expected[0].remove(QRegularExpression("\n    [0-9]+-15 Open slot "));
    EXPECT_EQ(shutterFunctions(), expected);

    // Head 1's dimmer given another attribute: it starts as a new channel starts, and
    // head 2's dimmer keeps its own ranges.
    const QString head2Dim = channelsOf(exportChecked()).value(2).description;
    ASSERT_TRUE(head2Dim.startsWith("DIM ")) << head2Dim.toStdString();
    // The file's dimmer holds more than a new one's defaults: the save asks first.
    scripted().reset();
    scripted().answers = {"actionPressed"};
    ASSERT_TRUE(editChannel(rowOfCoarse("DIM", "1"), {"IRIS", "1", true, "2"}));
    EXPECT_EQ(scripted().questions.size(), 1);
    const QList<Channel> now = channelsOf(exportChecked());
    ASSERT_EQ(now.size(), 4);
    EXPECT_TRUE(now[0].description.startsWith("IRIS coarse 1 fine 2")) << now[0].description.toStdString();
    EXPECT_EQ(now[2].description, head2Dim);
    EXPECT_EQ(shutterFunctions(), expected);
}

// DUMMY may repeat: a new one made in the dialog starts as a new channel starts, and
// the file's keeps its own ranges.
TEST_F(ForeignFiles, ANewChannelOfAnAttributeAnotherHoldsLeavesTheOthersRanges) {
    const QString path = temp.path() + "/dummy.xml";
    writeFile(path, R"(<?xml version="1.0"?>
<ZQ major_vers="3" minor_vers="1" stream_vers="0">
  <FixtureType index="1" name="Dummies" mode="1">
    <short_name>D</short_name>
    <manufacturer>Acme</manufacturer>
    <Modules index="0">
      <Module index="0" name="Main Module" class="LED" beamtype="Wash" beam_angle="20" beam_intensity="9000">
        <ChannelType index="0" attribute="DUMMY" feature="CONTROL" preset="CONTROL" coarse="1">
          <ChannelFunction index="0" from="5" to="50" physfrom="2" physto="9" min_dmx_24="65793" max_dmx_24="13158600" subattribute="DUMMY" attribute="DUMMY" feature="DUMMY" preset="CONTROL">
            <ChannelSet index="0" name="Spare" from_dmx="1" to_dmx="200"/>
          </ChannelFunction>
        </ChannelType>
      </Module>
    </Modules>
  </FixtureType>
</ZQ>
)");
    importThrough(path);
    ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    const QString imported = channelsOf(exportChecked()).value(0).description;
    ASSERT_TRUE(imported.contains("DUMMY dmx 65793-13158600 value 5-50 physical 2-9")) << imported.toStdString();

    scripted().reset();
    ASSERT_TRUE(addChannel({"DUMMY", "2"})) << scripted().messages.join(" | ").toStdString();
    const QList<Channel> now = channelsOf(exportChecked());
    ASSERT_EQ(now.size(), 2);
    EXPECT_EQ(now[0].description, imported);
    EXPECT_TRUE(now[1].description.contains("DUMMY dmx 0-16777215 value 0-100 physical 0-1"))
        << now[1].description.toStdString();
}

TEST_F(HeadsOfOneAttribute, ThePanelSaysItsEditReachesEveryChannelOfTheSubattribute) {
    ContainerControlSubAtts* panel = main->ContainerControlSubAtts1;
    const int head1 = rowOfCoarse("SHUTTER", "1");
    ASSERT_GE(head1, 0);
    clickCell(dmx(), head1, 2);
    main->WarningTimer_Action();
    ASSERT_EQ(panel->LabelSubAttributeCurrent->text(), "SHUTTER");
    EXPECT_FALSE(panel->LabelSharedRanges->isHidden());
    EXPECT_EQ(panel->LabelSharedRanges->text(),
              "Ranges of this channel. 2 channels hold SHUTTER: a value edited here changes in all of them.");

    // The physical maximum typed: both heads take it.
    click(panel->CheckBox1);
    ASSERT_TRUE(panel->TextFieldFeaturePhysicalTo->isEnabled());
    panel->TextFieldFeaturePhysicalTo->setFocus();
    panel->TextFieldFeaturePhysicalTo->selectAll();
    QTest::keyClicks(panel->TextFieldFeaturePhysicalTo, "7");
    click(panel->CheckBox1);
    const QStringList after = shutterFunctions();
    ASSERT_EQ(after.size(), 2);
    for (const QString& head : after)
        EXPECT_TRUE(QRegularExpression("SHUTTER dmx [0-9]+-[0-9]+ value 0-1 physical 0-7 ").match(head).hasMatch())
            << head.toStdString();

    // A channel alone with its subattribute: no line.
    ASSERT_TRUE(addChannel({"IRIS", "9"}));
    main->WarningTimer_Action();
    ASSERT_EQ(panel->LabelSubAttributeCurrent->text(), "IRIS");
    EXPECT_TRUE(panel->LabelSharedRanges->isHidden());
}

} // namespace
