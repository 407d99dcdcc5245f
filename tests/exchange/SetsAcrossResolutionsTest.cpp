// A channel changed between 8 and 16 bits in the DMX channel dialog takes its sets with
// it as a whole, across its functions: each set keeps its level, sets that touched still
// touch (the lower one grows to meet the next), sets apart share no value. Up and back
// down gives the file back byte for byte. Where 8 bits cannot keep two sets apart, or a
// set inside its function, the save is refused naming them, and nothing changes. Whether
// a channel is 16-bit is its fine channel alone, in the dialog as in the file.

#include "ForcedFailures.h"
#include "WheelWizardDriver.h"

#include "functions/ContainerControlSubAtts.h"
#include "support/FixtureTypeFiles.h"

#include <QApplication>
#include <QCheckBox>

namespace {

// One channel of a file: its resolution and, per function, its sets as "name from-to"
// in the file's order.
struct ExportedChannel {
    bool sixteenBit = false;
    QList<std::pair<QString, QStringList>> functions;
};

QList<ExportedChannel> exportedChannels(const QByteArray& xml) {
    QList<ExportedChannel> channels;
    eachElement(xml, [&](const QString& name, const Attributes& a) {
        if (name == "ChannelType")
            channels.append(ExportedChannel{!a.value("fine").isEmpty(), {}});
        else if (name == "ChannelFunction" && !channels.isEmpty())
            channels.last().functions.append({a.value("subattribute"), {}});
        else if (name == "ChannelSet" && !channels.isEmpty() && !channels.last().functions.isEmpty())
            channels.last().functions.last().second.append(a.value("name") + ' ' + a.value("from_dmx") + '-' +
                                                           a.value("to_dmx"));
    });
    return channels;
}

// The sets' ranges of a channel, function by function: "DIM: 0-0 1-255".
QStringList rangesOf(const ExportedChannel& channel) {
    QStringList functions;
    for (const auto& [function, sets] : channel.functions) {
        QStringList ranges;
        for (const QString& set : sets)
            ranges.append(set.section(' ', -1));
        functions.append(function + ": " + ranges.join(' '));
    }
    return functions;
}

// A channel's sets with their functions: "DIM closed", from and to.
struct ListedSet {
    QString name;
    qint64 from;
    qint64 to;
};

QList<ListedSet> setsOf(const ExportedChannel& channel) {
    QList<ListedSet> all;
    for (const auto& [function, sets] : channel.functions) {
        for (const QString& set : sets) {
            const QString range = set.section(' ', -1);
            all.append({function + ' ' + set.section(' ', 0, -2), range.section('-', 0, 0).toLongLong(),
                        range.section('-', 1).toLongLong()});
        }
    }
    return all;
}

// What a channel's sets mean to each other, which a change of resolution keeps, across
// its functions: each set at the top or not, and each pair of sets touching or apart.
QStringList layoutOf(const ExportedChannel& channel) {
    const qint64 top = channel.sixteenBit ? 65535 : 255;
    const QList<ListedSet> sets = setsOf(channel);
    QStringList facts;
    for (const ListedSet& a : sets) {
        if (a.to == top)
            facts.append(a.name + QStringLiteral(" at the top"));
        for (const ListedSet& b : sets) {
            if (a.to + 1 == b.from)
                facts.append(a.name + QStringLiteral(" touches ") + b.name);
            else if (a.to < b.from)
                facts.append(a.name + QStringLiteral(" apart from ") + b.name);
        }
    }
    return facts;
}

// The sets of one value that touch no set after them: a change of resolution keeps them
// so (a one-value set followed by a touching set grows to its step going up), and going
// down makes a set within one step of 8 bits one more.
QStringList oneValueSets(const ExportedChannel& channel) {
    const QList<ListedSet> sets = setsOf(channel);
    QStringList names;
    for (const ListedSet& a : sets) {
        const bool touches = std::any_of(sets.cbegin(), sets.cend(), [&](const ListedSet& b) { return a.to + 1 == b.from; });
        if (a.from == a.to && !touches)
            names.append(a.name);
    }
    return names;
}

class SetsAcrossResolutions : public WheelWizardDriver, public FixtureTypeFiles {
public:
    // The channel's row clicked, "…", the 16-Bit box clicked (or a fine channel typed,
    // which ticks it), "Save". Answers whether the dialog saved.
    bool changeResolution(int row, const QString& fine = {}) {
        clickCell(dmx(), row, 2);
        if (!press(main->PushButtonEditRow) || !dmxDialog())
            return false;
        ContainerControlAttributePicker* picker = dmxDialog()->ContainerControlAttributePicker1;
        if (fine.isEmpty() || picker->CheckBox16Bit->isChecked())
            click(picker->CheckBox16Bit);
        else
            QTest::keyClicks(picker->TextFieldDmxFine, fine);
        click(dmxDialog()->PushButtonUpdate);
        return dmxDialog() == nullptr;
    }

    // A set of the highlighted channel double-clicked open, its range typed, "Save".
    void retypeSet(const QString& name, const QString& from, const QString& to) {
        const int row = int(columnTexts(sets(), 1).indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        clickCell(sets(), row, 1);
        ASSERT_TRUE(press(main->PushButtonEditRowChannelset));
        ASSERT_NE(setDialog(), nullptr);
        setDialog()->TextFieldDmxFrom->setText(from);
        setDialog()->TextFieldDmxTo->setText(to);
        click(setDialog()->PushButtonUpdate);
        ASSERT_EQ(setDialog(), nullptr) << scripted().messages.join(" | ").toStdString();
    }

    // The export, which says nothing but that it was written.
    QByteArray exported() {
        scripted().reset();
        const QByteArray file = exportNow();
        EXPECT_EQ(scripted().messages.size(), 1) << scripted().messages.join(" | ").toStdString();
        EXPECT_TRUE(scripted().messages.value(0).endsWith("has been exported"))
            << scripted().messages.join(" | ").toStdString();
        scripted().reset();
        return file;
    }

    // The set of that name clicked: the range panel shows its function.
    void showFunctionOf(const QString& set) {
        const int row = int(columnTexts(sets(), 1).indexOf(set));
        ASSERT_GE(row, 0) << set.toStdString();
        clickCell(sets(), row, 1);
    }

    // The panel's DMX range of the set's function typed, "Allow Editing" ticked first;
    // each field left as a user leaves it.
    void typeFunctionRange(const QString& set, const QString& from, const QString& to) {
        ASSERT_NO_FATAL_FAILURE(showFunctionOf(set));
        ContainerControlSubAtts* panel = main->ContainerControlSubAtts1;
        main->WarningTimer_Action();
        if (!panel->CheckBox1->isChecked())
            QTest::mouseClick(panel->CheckBox1, Qt::LeftButton);
        const std::pair<QLineEdit*, QString> typed[] = {{panel->TextFieldFeatureDmxRangeFrom, from},
                                                        {panel->TextFieldFeatureDmxRangeTo, to}};
        for (const auto& [field, text] : typed) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
            main->TextFieldFixTypeName->setFocus();
        }
        ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    }

    // The DMX range the panel shows for the set's function, with its resolution:
    // "0-127 (0-255) 8-bit".
    QString shownFunctionRange(const QString& set) {
        showFunctionOf(set);
        const ContainerControlSubAtts* panel = main->ContainerControlSubAtts1;
        return panel->TextFieldFeatureDmxRangeFrom->text() + u'-' + panel->TextFieldFeatureDmxRangeTo->text() + u' ' +
               panel->LabelFeatureDmxRange->text();
    }

    // For each "set:..." given, the set and its function's range as the panel shows it,
    // in the same form, so that a list of expected entries compares whole.
    QStringList shownFunctionRanges(const QStringList& expected) {
        QStringList shown;
        for (const QString& entry : expected) {
            const QString set = entry.section(u':', 0, 0);
            shown.append(set + u':' + shownFunctionRange(set));
        }
        return shown;
    }

    // A file as another program writes it, imported into a new fixture type.
    void importWritten(const QByteArray& xml) {
        scripted().reset();
        newAndImport(xml);
        main->TextFieldFixTypeMode->setText(QString());
        ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    }
};

// A 16-bit shutter whose strobe a step of 8 bits cannot hold apart from its neighbours,
// its sets out of DMX order, beside a second function.
const QByteArray kSqueezedShutter = R"(<?xml version="1.0"?>
<ZQ major_vers="3" minor_vers="1" stream_vers="0">
  <FixtureType index="1" name="Squeezed" mode="">
    <manufacturer>Maker</manufacturer>
    <Modules index="0">
      <Module index="0" name="Main Module" class="Headmover" beamtype="Spot" beam_angle="19" beam_intensity="10000">
        <ChannelType index="0" attribute="SHUTTER" feature="SHUTTER" preset="BEAM" coarse="1" fine="2" default="0">
          <ChannelFunction index="0" from="0" to="1" physfrom="0" physto="1" min_dmx_24="0" max_dmx_24="8421503" subattribute="SHUTTER" attribute="SHUTTER" feature="SHUTTER" preset="BEAM">
            <ChannelSet index="0" name="Open" from_dmx="101" to_dmx="32767"/>
            <ChannelSet index="1" name="Closed" from_dmx="0" to_dmx="0"/>
            <ChannelSet index="2" name="Strobe" from_dmx="1" to_dmx="100"/>
          </ChannelFunction>
          <ChannelFunction index="1" from="0" to="100" physfrom="1" physto="20" min_dmx_24="8421504" max_dmx_24="16777215" subattribute="STROBE" attribute="SHUTTER" feature="SHUTTER" preset="BEAM">
            <ChannelSet index="0" name="Strobe slow to fast" from_dmx="32768" to_dmx="65535"/>
          </ChannelFunction>
        </ChannelType>
      </Module>
    </Modules>
    <Instances index="1">
      <Instance index="0" module_index="0"/>
    </Instances>
  </FixtureType>
</ZQ>
)";

TEST_F(SetsAcrossResolutions, EachChannelKeepsItsSetsLayoutBothWays) {
    struct Case {
        const char* what;
        std::function<void(SetsAcrossResolutions&)> make; // leaves the channel on row `row`
        int row;
        QStringList after; // the channel's sets at the other resolution
        QString fine = {}; // typed where the one proposed is taken
    };
    const Case cases[] = {
        {"a DIM made in the dialog, open moved to touch closed",
         [](SetsAcrossResolutions& t) {
             ASSERT_TRUE(t.addChannel({"DIM", "1"}));
             t.clickCell(t.dmx(), 0, 2);
             ASSERT_NO_FATAL_FAILURE(t.retypeSet("open", "1", "255"));
         },
         0,
         {"DIM: 0-256 257-65535"}},
        {"a DIM made in the dialog with a set apart from its defaults",
         [](SetsAcrossResolutions& t) {
             ASSERT_TRUE(t.addChannel({"DIM", "1"}));
             t.clickCell(t.dmx(), 0, 2);
             ASSERT_NO_FATAL_FAILURE(t.addSet("DIM", "half", "100", "120"));
         },
         0,
         {"DIM: 0-0 25700-30840 65535-65535"}},
        {"a COLOR1 wheel of three gels made in the wizard",
         [](SetsAcrossResolutions& t) {
             ASSERT_TRUE(t.addChannel({"DIM", "1"}));
             ASSERT_TRUE(t.addChannel({"COLOR1", "2"}));
             t.clickCell(t.dmx(), 1, 2);
             ASSERT_NE(t.openWizard(), nullptr);
             for (int gel : {0, 1, 2})
                 doubleClickGel(gel);
             click(wizard()->PushButton1);
             ASSERT_EQ(wizard(), nullptr) << scripted().messages.join(" | ").toStdString();
         },
         1,
         {"COLOR1: 0-16447 16448-49343 49344-65535"}},
        {"a COLOR1 wheel typed in the set dialog beside its default sets",
         [](SetsAcrossResolutions& t) {
             ASSERT_TRUE(t.addChannel({"COLOR1", "1"}));
             t.clickCell(t.dmx(), 0, 2);
             ASSERT_NO_FATAL_FAILURE(t.addSet("COLOR1", "Open", "0", "9", "1"));
             ASSERT_NO_FATAL_FAILURE(t.addSet("COLOR1", "Red", "10", "19", "2"));
         },
         0, {"COLOR1: 0-0 0-2569 2570-4883 65535-65535"}},
        {"an imported COLOR1 wheel: two functions, sets out of DMX order and overlapping",
         [](SetsAcrossResolutions& t) { ASSERT_NO_FATAL_FAILURE(t.importData("sets_out_of_order.xml")); },
         0,
         {"COLOR1: 0-11050 0-32895 11051-22101 22102-32895",
          "COLOR1_SPIN: 32896-48829 48830-49857 49858-65535"},
         "9"},
        {"an imported TILT: two functions touching, out of DMX order",
         [](SetsAcrossResolutions& t) { ASSERT_NO_FATAL_FAILURE(t.importData("sets_out_of_order.xml")); },
         1,
         {"TILT: 0-32895", "TILTROTATE: 32896-51399 51400-65535"},
         "9"},
        {"an imported 16-bit DIM, closed then open",
         [](SetsAcrossResolutions& t) { ASSERT_NO_FATAL_FAILURE(t.importData("wheel_unused_color2.xml")); },
         0,
         {"DIM: 0-0 1-255"}},
        {"an imported 16-bit DIM whose closed set ends within the first step",
         [](SetsAcrossResolutions& t) {
             ASSERT_NO_FATAL_FAILURE(t.importData("fixture_heads_two_shutter_splits.xml"));
         },
         0,
         {"DIM: 0-0 1-255"}},
        {"an imported 16-bit COLOR1 wheel of the second start address",
         [](SetsAcrossResolutions& t) {
             ASSERT_NO_FATAL_FAILURE(t.importData("twin_wheels_own_ranges.xml"));
         },
         1,
         {"COLOR1: 0-127 128-255"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(c.make(*this));
        scripted().reset();
        const QByteArray before = exported();
        const QList<ExportedChannel> channelsBefore = exportedChannels(before);
        ASSERT_GT(channelsBefore.size(), c.row);

        ASSERT_TRUE(changeResolution(c.row, c.fine)) << scripted().messages.join(" | ").toStdString();
        const QByteArray changed = exported();
        const QList<ExportedChannel> channels = exportedChannels(changed);
        ASSERT_EQ(channels.size(), channelsBefore.size());
        EXPECT_NE(channels[c.row].sixteenBit, channelsBefore[c.row].sixteenBit);
        EXPECT_EQ(rangesOf(channels[c.row]), c.after);
        EXPECT_EQ(layoutOf(channels[c.row]), layoutOf(channelsBefore[c.row]));
        for (const QString& set : oneValueSets(channelsBefore[c.row]))
            EXPECT_TRUE(oneValueSets(channels[c.row]).contains(set)) << set.toStdString();
        if (!channelsBefore[c.row].sixteenBit) {
            EXPECT_EQ(oneValueSets(channels[c.row]), oneValueSets(channelsBefore[c.row]));
        }
        for (qsizetype other = 0; other < channels.size(); ++other) {
            if (other != c.row) {
                EXPECT_EQ(rangesOf(channels[other]), rangesOf(channelsBefore[other])) << "channel " << other;
            }
        }
        expectSetListIsItsRebuild(c.what);

        ASSERT_TRUE(changeResolution(c.row)) << scripted().messages.join(" | ").toStdString();
        const QByteArray back = exported();
        EXPECT_EQ(layoutOf(exportedChannels(back)[c.row]), layoutOf(channelsBefore[c.row]));
        if (!channelsBefore[c.row].sixteenBit) {
            EXPECT_EQ(back.toStdString(), before.toStdString()) << "up and back down gives the file back";
        }
    }
}

TEST_F(SetsAcrossResolutions, SetsEightBitsCannotKeepApartKeepTheChannel16BitAndAreNamed) {
    ASSERT_NO_FATAL_FAILURE(importWritten(kSqueezedShutter));
    const QByteArray before = exported();
    const QStringList stored = fixtureTypeTables();

    clickCell(dmx(), 0, 2);
    ASSERT_TRUE(press(main->PushButtonEditRow));
    WindowDmxAdd* d = dmxDialog();
    ASSERT_NE(d, nullptr);
    QCheckBox* sixteenBit = d->ContainerControlAttributePicker1->CheckBox16Bit;
    click(sixteenBit);
    ASSERT_FALSE(sixteenBit->isChecked());
    {
        forced::RowCounter counter;
        click(d->PushButtonUpdate);
        EXPECT_TRUE(counter.counts().empty()) << "nothing is written";
    }
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_EQ(
        scripted().messages.front().toStdString(),
        "The channel SHUTTER cannot be made 8-bit: its sets \"Strobe\" (1\u2013100) and \"Open\" "
        "(101\u201332767) of SHUTTER lie within one step of 8 bits, so at 8 bits they would share a value. "
        "Move one of them apart, or keep the 16-Bit box ticked.");
    ASSERT_EQ(dmxDialog(), d) << "the dialog stays open";
    EXPECT_FALSE(sixteenBit->isChecked()) << "as the user left it";
    EXPECT_EQ(d->focusWidget(), sixteenBit);
    EXPECT_EQ(fixtureTypeTables(), stored);
    EXPECT_EQ(dmx()->cell(0, 1), "2");
    scripted().reset();
    click(d->PushButtonCancel);
    EXPECT_EQ(exported(), before);

    // Open moved up past the first step: now each set keeps a value of its own.
    clickCell(dmx(), 0, 2);
    ASSERT_NO_FATAL_FAILURE(retypeSet("Open", "301", "32767"));
    ASSERT_TRUE(changeResolution(0)) << scripted().messages.join(" | ").toStdString();
    const QList<ExportedChannel> channels = exportedChannels(exported());
    ASSERT_EQ(channels.size(), 1);
    EXPECT_EQ(rangesOf(channels[0]), (QStringList{"SHUTTER: 0-0 1-1 2-127", "STROBE: 128-255"}));
}

// A shutter made in the dialogs: its default sets retyped, a strobe of another function
// between them. Going up, each set grows to meet the next across the two functions, and
// comes back down as it was; at 16 bits a second strobe that 8 bits cannot keep apart
// from the open set is named, with both functions.
TEST_F(SetsAcrossResolutions, AShutterOfTwoFunctionsMadeInTheDialogsKeepsItsSetsTouching) {
    ASSERT_TRUE(addChannel({"SHUTTER", "1"}));
    clickCell(dmx(), 0, 2);
    ASSERT_NO_FATAL_FAILURE(retypeSet("max", "128", "255"));
    ASSERT_NO_FATAL_FAILURE(addSet("STROBE", "Strobe", "1", "127"));
    const QByteArray before = exported();

    ASSERT_TRUE(changeResolution(0)) << scripted().messages.join(" | ").toStdString();
    const QList<ExportedChannel> up = exportedChannels(exported());
    ASSERT_EQ(up.size(), 1);
    EXPECT_EQ(rangesOf(up[0]), (QStringList{"SHUTTER: 0-256 32896-65535", "STROBE: 257-32895"}));
    EXPECT_EQ(layoutOf(up[0]), layoutOf(exportedChannels(before)[0]));
    expectSetListIsItsRebuild("the shutter at 16 bits");

    ASSERT_TRUE(changeResolution(0)) << scripted().messages.join(" | ").toStdString();
    EXPECT_EQ(exported().toStdString(), before.toStdString()) << "up and back down gives the file back";

    // At 16 bits, a fast strobe up to the open set: at 8 bits it would take open's first
    // value.
    ASSERT_TRUE(changeResolution(0)) << scripted().messages.join(" | ").toStdString();
    clickCell(dmx(), 0, 2);
    ASSERT_NO_FATAL_FAILURE(retypeSet("Strobe", "257", "32699"));
    ASSERT_NO_FATAL_FAILURE(addSet("STROBE", "Fast", "32700", "32895"));
    const QByteArray sixteen = exported();
    const QStringList stored = fixtureTypeTables();
    clickCell(dmx(), 0, 2);
    ASSERT_TRUE(press(main->PushButtonEditRow));
    ASSERT_NE(dmxDialog(), nullptr);
    QCheckBox* box = dmxDialog()->ContainerControlAttributePicker1->CheckBox16Bit;
    click(box);
    click(dmxDialog()->PushButtonUpdate);
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_EQ(scripted().messages.front().toStdString(),
              "The channel SHUTTER cannot be made 8-bit: its sets \"Fast\" (32700\u201332895) and \"max\" "
              "(32896\u201365535) of STROBE and SHUTTER lie within one step of 8 bits, so at 8 bits they would "
              "share a value. Move one of them apart, or keep the 16-Bit box ticked.");
    ASSERT_NE(dmxDialog(), nullptr) << "the dialog stays open";
    EXPECT_EQ(dmxDialog()->focusWidget(), box);
    EXPECT_EQ(fixtureTypeTables(), stored);
    scripted().reset();
    click(dmxDialog()->PushButtonCancel);
    EXPECT_EQ(exported(), sixteen);
}

// A file's channel whose fine channel is 0 is 8-bit in every window: the dialog opens
// with the 16-Bit box unticked and the 0 as the file wrote it, and a Save unchanged
// changes nothing. Ticking the box needs a fine channel; one typed converts the sets.
const QByteArray kFineZero = R"(<?xml version="1.0"?>
<ZQ major_vers="3" minor_vers="1" stream_vers="0">
  <FixtureType index="1" name="FineZero" mode="">
    <manufacturer>Maker</manufacturer>
    <Modules index="0">
      <Module index="0" name="Main Module" class="Headmover" beamtype="Spot" beam_angle="19" beam_intensity="10000">
        <ChannelType index="0" attribute="DIM" feature="DIM" preset="DIMMER" coarse="1" fine="0" default="0" highlight_value="255">
          <ChannelFunction index="0" from="0" to="100" physfrom="0" physto="100" min_dmx_24="0" max_dmx_24="16777215" subattribute="DIM" attribute="DIM" feature="DIM" preset="DIMMER">
            <ChannelSet index="0" name="Low" from_dmx="0" to_dmx="127"/>
            <ChannelSet index="1" name="High" from_dmx="128" to_dmx="255"/>
          </ChannelFunction>
        </ChannelType>
      </Module>
    </Modules>
    <Instances index="1">
      <Instance index="0" module_index="0"/>
    </Instances>
  </FixtureType>
</ZQ>
)";

TEST_F(SetsAcrossResolutions, AFilesFineZeroIsEightBitInTheDialog) {
    ASSERT_NO_FATAL_FAILURE(importWritten(kFineZero));
    const QByteArray before = exported();
    ASSERT_EQ(dmx()->cell(0, 1), "0");

    clickCell(dmx(), 0, 2);
    ASSERT_TRUE(press(main->PushButtonEditRow));
    ASSERT_NE(dmxDialog(), nullptr);
    ContainerControlAttributePicker* picker = dmxDialog()->ContainerControlAttributePicker1;
    EXPECT_FALSE(picker->CheckBox16Bit->isChecked());
    EXPECT_EQ(picker->TextFieldDmxFine->text(), "0");
    EXPECT_EQ(picker->TextFieldHighlight->text(), "255");
    click(dmxDialog()->PushButtonUpdate);
    ASSERT_EQ(dmxDialog(), nullptr) << scripted().messages.join(" | ").toStdString();
    EXPECT_EQ(dmx()->cell(0, 1), "0");
    EXPECT_EQ(exported(), before) << "a Save unchanged changes nothing";
    const QStringList stored = fixtureTypeTables();

    // The box ticked over the 0: no fine channel, so no 16-bit channel.
    clickCell(dmx(), 0, 2);
    ASSERT_TRUE(press(main->PushButtonEditRow));
    picker = dmxDialog()->ContainerControlAttributePicker1;
    click(picker->CheckBox16Bit);
    click(dmxDialog()->PushButtonUpdate);
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_EQ(scripted().messages.front(),
              "The 16-Bit box is ticked, so the channel needs a fine channel: Fine channel must be a whole number "
              "from 1 to 512. Untick the box for an 8-bit channel.");
    EXPECT_EQ(dmxDialog()->focusWidget(), picker->TextFieldDmxFine);
    EXPECT_EQ(fixtureTypeTables(), stored);

    // A fine channel typed makes it 16-bit, its sets and highlight with it.
    scripted().reset();
    picker->TextFieldDmxFine->selectAll();
    QTest::keyClicks(picker->TextFieldDmxFine, "2");
    click(dmxDialog()->PushButtonUpdate);
    ASSERT_EQ(dmxDialog(), nullptr) << scripted().messages.join(" | ").toStdString();
    const QByteArray sixteen = exported();
    const QList<ExportedChannel> channels = exportedChannels(sixteen);
    ASSERT_EQ(channels.size(), 1);
    EXPECT_EQ(rangesOf(channels[0]), QStringList{"DIM: 0-32895 32896-65535"});
    EXPECT_TRUE(sixteen.contains(R"(fine="2")"));
    EXPECT_TRUE(sixteen.contains(R"(highlight_value="65535")"));
}

// A 16-Bit box left ticked where the coarse channel was emptied, and so the fine one with
// it, stores no 16-bit values on a channel without a fine channel: the save names Fine
// before the virtual channel's question; unticked, the channel goes virtual as it was.
TEST_F(SetsAcrossResolutions, ATickedBoxWithoutAFineChannelIsRefusedNamingFine) {
    ASSERT_TRUE(addChannel({"DIM", "1"}));
    clickCell(dmx(), 0, 2);
    ASSERT_NO_FATAL_FAILURE(retypeSet("open", "1", "255"));
    const QByteArray before = exported();
    const QStringList stored = fixtureTypeTables();

    clickCell(dmx(), 0, 2);
    ASSERT_TRUE(press(main->PushButtonEditRow));
    ContainerControlAttributePicker* picker = dmxDialog()->ContainerControlAttributePicker1;
    click(picker->CheckBox16Bit);
    ASSERT_EQ(picker->TextFieldDmxFine->text(), "2");
    picker->TextFieldDmxCoarse->selectAll();
    QTest::keyClick(picker->TextFieldDmxCoarse, Qt::Key_Backspace);
    ASSERT_TRUE(picker->CheckBox16Bit->isChecked());
    ASSERT_EQ(picker->TextFieldDmxFine->text(), "");
    scripted().answers = {"actionPressed"};
    click(dmxDialog()->PushButtonUpdate);
    EXPECT_TRUE(scripted().questions.isEmpty()) << "no virtual channel is offered at 16 bits";
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages.front().startsWith("The 16-Bit box is ticked, so the channel needs a fine"));
    ASSERT_NE(dmxDialog(), nullptr);
    EXPECT_EQ(fixtureTypeTables(), stored);

    scripted().reset();
    scripted().answers = {"actionPressed"};
    click(picker->CheckBox16Bit);
    click(dmxDialog()->PushButtonUpdate);
    ASSERT_EQ(dmxDialog(), nullptr) << scripted().messages.join(" | ").toStdString();
    EXPECT_EQ(scripted().questions.size(), 1);
    const QList<ExportedChannel> channels = exportedChannels(exported());
    ASSERT_EQ(channels.size(), 1);
    EXPECT_FALSE(channels[0].sixteenBit);
    EXPECT_EQ(rangesOf(channels[0]), rangesOf(exportedChannels(before)[0])) << "the sets as they were";
}

// One channel type of a file: its attribute, coarse and fine channels, and its functions
// with their 24-bit ranges and sets.
QByteArray channelFile(const char* attribute, const char* fine, const QString& functions) {
    return QStringLiteral(R"(<?xml version="1.0"?>
<ZQ major_vers="3" minor_vers="1" stream_vers="0">
  <FixtureType index="1" name="Ranges" mode="">
    <manufacturer>Maker</manufacturer>
    <Modules index="0">
      <Module index="0" name="Main Module" class="Headmover" beamtype="Spot" beam_angle="19" beam_intensity="10000">
        <ChannelType index="0" attribute="%1" coarse="1"%2 default="0">
%3        </ChannelType>
      </Module>
    </Modules>
    <Instances index="1">
      <Instance index="0" module_index="0"/>
    </Instances>
  </FixtureType>
</ZQ>
)")
        .arg(QLatin1StringView(attribute),
             *fine ? QStringLiteral(R"( fine="%1")").arg(QLatin1StringView(fine)) : QString(), functions)
        .toUtf8();
}

// A function of that subattribute, its 24-bit range and its sets ("name from-to").
QString functionOf(const char* subAttribute, qint64 min24, qint64 max24, const QStringList& sets) {
    QString xml = QStringLiteral(R"(          <ChannelFunction index="0" from="0" to="100" physfrom="0" physto="1" )"
                                 R"(min_dmx_24="%1" max_dmx_24="%2" subattribute="%3">)"
                                 "\n")
                      .arg(min24)
                      .arg(max24)
                      .arg(QLatin1StringView(subAttribute));
    int index = 0;
    for (const QString& set : sets)
        xml += QStringLiteral(R"(            <ChannelSet index="%1" name="%2" from_dmx="%3" to_dmx="%4"/>)"
                              "\n")
                   .arg(index++)
                   .arg(set.section(u' ', 0, -2), set.section(u' ', -1).section(u'-', 0, 0),
                        set.section(u' ', -1).section(u'-', 1));
    return xml + QStringLiteral("          </ChannelFunction>\n");
}

// Channels whose functions end before the next function's sets begin, made as users make
// them: going up, a set grows to meet the next only as far as its own function reaches at
// 16 bits, the panel shows each function's range at both resolutions, and back at the
// first resolution the file is what it was (from 8 bits) or every set lies inside its
// function again (from 16 bits).
TEST_F(SetsAcrossResolutions, ASetGrowsNoFurtherThanItsFunctionAtEitherResolution) {
    struct Case {
        const char* what;
        std::function<void(SetsAcrossResolutions&)> make;
        QStringList shownBefore; // per set named: its function's range in the panel
        QStringList after;       // the sets at the other resolution
        QStringList shownAfter;
        QString fine = {};
        QStringList back = {}; // from 16 bits: the sets after going down and up again
    };
    const Case cases[] = {
        {"a COLOR1 wheel typed in the set dialog, its two functions typed in the panel at 8 bits",
         [](SetsAcrossResolutions& t) {
             ASSERT_TRUE(t.addChannel({"COLOR1", "1"}));
             t.clickCell(t.dmx(), 0, 2);
             ASSERT_NO_FATAL_FAILURE(t.retypeSet("min", "0", "63"));
             ASSERT_NO_FATAL_FAILURE(t.retypeSet("max", "64", "127"));
             ASSERT_NO_FATAL_FAILURE(t.addSet("COLOR1_SPIN", "CW", "128", "191"));
             ASSERT_NO_FATAL_FAILURE(t.addSet("COLOR1_SPIN", "CCW", "192", "255"));
             ASSERT_NO_FATAL_FAILURE(t.typeFunctionRange("min", "0", "127"));
             ASSERT_NO_FATAL_FAILURE(t.typeFunctionRange("CW", "128", "255"));
         },
         {"min:0-127 (0-255) 8-bit", "CW:128-255 (0-255) 8-bit"},
         {"COLOR1: 0-16447 16448-32895", "COLOR1_SPIN: 32896-49343 49344-65535"},
         {"min:0-32895 (0-65535) 16-bit", "CW:32896-65535 (0-65535) 16-bit"}},
        {"a strobe whose range a file wrote with its end at the first value of its step",
         [](SetsAcrossResolutions& t) {
             ASSERT_NO_FATAL_FAILURE(t.importWritten(channelFile(
                 "SHUTTER", "",
                 functionOf("STROBE", 0, 8355711, {"Slow 0-63", "Fast 64-127"}) +
                     functionOf("SHUTTER", 8421504, 16777215, {"Open 128-255"}))));
         },
         {"Slow:0-127 (0-255) 8-bit", "Open:128-255 (0-255) 8-bit"},
         {"STROBE: 0-16447 16448-32639", "SHUTTER: 32896-65535"},
         {"Slow:0-32639 (0-65535) 16-bit", "Open:32896-65535 (0-65535) 16-bit"}},
        {"a shutter made in the dialogs, strobe and open typed in the panel as touching at 8 bits",
         [](SetsAcrossResolutions& t) {
             ASSERT_TRUE(t.addChannel({"SHUTTER", "1"}));
             t.clickCell(t.dmx(), 0, 2);
             ASSERT_NO_FATAL_FAILURE(t.retypeSet("min", "128", "255"));
             ASSERT_NO_FATAL_FAILURE(t.showFunctionOf("max"));
             ASSERT_EQ(t.pressMinus(t.sets()).section(u'|', 1, 1), "max");
             ASSERT_NO_FATAL_FAILURE(t.addSet("STROBE", "Strobe", "0", "127"));
             ASSERT_NO_FATAL_FAILURE(t.typeFunctionRange("Strobe", "0", "127"));
             ASSERT_NO_FATAL_FAILURE(t.typeFunctionRange("min", "128", "255"));
         },
         {"Strobe:0-127 (0-255) 8-bit", "min:128-255 (0-255) 8-bit"},
         {"STROBE: 0-32895", "SHUTTER: 32896-65535"},
         {"Strobe:0-32895 (0-65535) 16-bit", "min:32896-65535 (0-65535) 16-bit"}},
        {"strobe and open that a file wrote as touching within a step",
         [](SetsAcrossResolutions& t) {
             ASSERT_NO_FATAL_FAILURE(t.importWritten(
                 channelFile("SHUTTER", "",
                             functionOf("STROBE", 0, 8421375, {"Strobe 0-127"}) +
                                 functionOf("SHUTTER", 8421376, 16777215, {"Open 128-255"}))));
         },
         // The open function begins on the last 24-bit value of the strobe's last step.
         {"Strobe:0-127 (0-255) 8-bit", "Open:127-255 (0-255) 8-bit"},
         {"STROBE: 0-32895", "SHUTTER: 32896-65535"},
         {"Strobe:0-32895 (0-65535) 16-bit", "Open:32895-65535 (0-65535) 16-bit"}},
        {"a maker's 16-bit gobo: index and rotation",
         [](SetsAcrossResolutions& t) {
             ASSERT_NO_FATAL_FAILURE(t.importWritten(channelFile(
                 "GOBO1_POS", "2",
                 functionOf("GOBO1_POS", 0, 8388607, {"index 0-32767"}) +
                     functionOf("GOBO1_ROT", 8388608, 16777215, {"CW 32768-49151", "CCW 49152-65535"}))));
         },
         {"index:0-32767 (0-65535) 16-bit", "CW:32767-65535 (0-65535) 16-bit"},
         {"GOBO1_POS: 0-127", "GOBO1_ROT: 128-191 192-255"},
         {"index:0-127 (0-255) 8-bit", "CW:127-255 (0-255) 8-bit"},
         {},
         {"GOBO1_POS: 0-32767", "GOBO1_ROT: 32896-49343 49344-65535"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ASSERT_NO_FATAL_FAILURE(c.make(*this));
        scripted().reset();
        EXPECT_EQ(shownFunctionRanges(c.shownBefore), c.shownBefore);
        const QByteArray before = exported();
        const bool fromSixteenBit = exportedChannels(before).value(0).sixteenBit;

        ASSERT_TRUE(changeResolution(0, c.fine)) << scripted().messages.join(" | ").toStdString();
        const QByteArray changed = exported();
        EXPECT_EQ(rangesOf(exportedChannels(changed).value(0)), c.after);
        EXPECT_EQ(shownFunctionRanges(c.shownAfter), c.shownAfter);
        expectSetListIsItsRebuild(c.what);

        ASSERT_TRUE(changeResolution(0)) << scripted().messages.join(" | ").toStdString();
        const QByteArray back = exported();
        EXPECT_EQ(shownFunctionRanges(c.shownBefore), c.shownBefore) << "the functions as they were";
        if (fromSixteenBit)
            EXPECT_EQ(rangesOf(exportedChannels(back).value(0)), c.back);
        else
            EXPECT_EQ(back.toStdString(), before.toStdString()) << "up and back down gives the file back";
    }
}

// A function's DMX range typed in the panel at the channel's resolution: a lower end the
// first 24-bit value of its step, an upper end the last, each shown again as typed, and at
// the other resolution within the same step; functions typed as touching still touch.
TEST_F(SetsAcrossResolutions, AFunctionRangeTypedInThePanelStandsForWholeSteps) {
    struct Case {
        const char* what;
        const char* fine;
        const char* strobe[2]; // STROBE's range typed
        const char* open[2];   // SHUTTER's range typed, where its set "min" lies
        const char* stored;    // both functions' min_dmx_24 and max_dmx_24 as the file writes them
        QStringList shownAfter;
        QStringList setsAfter;
    };
    const Case cases[] = {
        {"typed at 8 bits", "", {"0", "127"}, {"128", "255"}, "0-8421503 8421504-16777215",
         {"Strobe:0-32895 (0-65535) 16-bit", "min:32896-65535 (0-65535) 16-bit"},
         {"STROBE: 0-32895", "SHUTTER: 32896-65535"}},
        {"typed at 8 bits, apart", "", {"0", "99"}, {"100", "255"}, "0-6579299 6579300-16777215",
         {"Strobe:0-25699 (0-65535) 16-bit", "min:25700-65535 (0-65535) 16-bit"},
         {"STROBE: 0-25699", "SHUTTER: 25700-65535"}},
        {"typed at 16 bits", "2", {"0", "32767"}, {"32768", "65535"}, "0-8388734 8388735-16777215",
         {"Strobe:0-127 (0-255) 8-bit", "min:127-255 (0-255) 8-bit"},
         {"STROBE: 0-127", "SHUTTER: 128-255"}},
        {"typed at 16 bits on a step of 8", "2", {"0", "32895"}, {"32896", "65535"}, "0-8421503 8421504-16777215",
         {"Strobe:0-127 (0-255) 8-bit", "min:128-255 (0-255) 8-bit"},
         {"STROBE: 0-127", "SHUTTER: 128-255"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const bool sixteenBit = *c.fine != 0;
        const QString top = sixteenBit ? "65535" : "255";
        ASSERT_TRUE(addChannel({"SHUTTER", "1", false, c.fine}));
        clickCell(dmx(), 0, 2);
        // The default sets made one open set ("min"), a strobe beside it.
        ASSERT_NO_FATAL_FAILURE(retypeSet("min", c.open[0], top));
        ASSERT_NO_FATAL_FAILURE(showFunctionOf("max"));
        ASSERT_EQ(pressMinus(sets()).section(u'|', 1, 1), QString("max"));
        ASSERT_NO_FATAL_FAILURE(addSet("STROBE", "Strobe", c.strobe[0], c.strobe[1]));
        ASSERT_NO_FATAL_FAILURE(typeFunctionRange("Strobe", c.strobe[0], c.strobe[1]));
        ASSERT_NO_FATAL_FAILURE(typeFunctionRange("min", c.open[0], c.open[1]));
        const QString resolution = sixteenBit ? " (0-65535) 16-bit" : " (0-255) 8-bit";
        EXPECT_EQ(shownFunctionRange("Strobe"), QString(c.strobe[0]) + '-' + c.strobe[1] + resolution);
        EXPECT_EQ(shownFunctionRange("min"), QString(c.open[0]) + '-' + c.open[1] + resolution);

        const QByteArray before = exported();
        QStringList stored;
        eachElement(before, [&](const QString& name, const Attributes& a) {
            if (name == "ChannelFunction")
                stored.append(a.value("min_dmx_24") + '-' + a.value("max_dmx_24"));
        });
        std::sort(stored.begin(), stored.end(), [](const QString& a, const QString& b) {
            return a.section('-', 0, 0).toLongLong() < b.section('-', 0, 0).toLongLong();
        });
        EXPECT_EQ(stored.join(' '), c.stored);

        ASSERT_TRUE(changeResolution(0)) << scripted().messages.join(" | ").toStdString();
        EXPECT_EQ(shownFunctionRanges(c.shownAfter), c.shownAfter);
        QStringList setsAfter = rangesOf(exportedChannels(exported()).value(0));
        EXPECT_EQ(setsAfter, c.setsAfter);

        ASSERT_TRUE(changeResolution(0, sixteenBit ? QString() : QString(c.fine))) << scripted().messages.join(" | ").toStdString();
        EXPECT_EQ(shownFunctionRange("Strobe"), QString(c.strobe[0]) + '-' + c.strobe[1] + resolution)
            << "the panel shows what was typed once more";
        if (!sixteenBit)
            EXPECT_EQ(exported().toStdString(), before.toStdString()) << "up and back down gives the file back";
    }
}

} // namespace
