// A channel changed between 8 and 16 bits in the DMX channel dialog takes its sets with
// it as a whole: sets that touched still touch, sets apart share no value, a set of one
// value keeps one value and a set at the top stays at the top. Up and back down gives
// the file back byte for byte. Where 8 bits cannot keep two sets apart, the save is
// refused naming both, and nothing changes.

#include "ForcedFailures.h"
#include "WheelWizardDriver.h"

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

// What a channel's sets mean to each other, which a change of resolution keeps: per
// function, each set at the top or not, and each pair of sets touching or apart.
QStringList layoutOf(const ExportedChannel& channel) {
    const qint64 top = channel.sixteenBit ? 65535 : 255;
    QStringList facts;
    for (const auto& [function, sets] : channel.functions) {
        QList<std::pair<qint64, qint64>> ranges;
        for (const QString& set : sets) {
            const QString range = set.section(' ', -1);
            ranges.append({range.section('-', 0, 0).toLongLong(), range.section('-', 1).toLongLong()});
        }
        for (qsizetype a = 0; a < ranges.size(); ++a) {
            const auto [from, to] = ranges[a];
            if (to == top)
                facts.append(QStringLiteral("%1 %2 at the top").arg(function, sets[a].section(' ', 0, -2)));
            for (qsizetype b = 0; b < ranges.size(); ++b) {
                if (to + 1 == ranges[b].first)
                    facts.append(QStringLiteral("%1 %2 touches %3")
                                     .arg(function, sets[a], sets[b].section(' ', 0, -2)));
                else if (to < ranges[b].first)
                    facts.append(QStringLiteral("%1 %2 apart from %3")
                                     .arg(function, sets[a], sets[b].section(' ', 0, -2)));
            }
        }
    }
    // The names above carry the old ranges of the first set of each pair: the facts
    // compare by names alone.
    for (QString& fact : facts)
        fact.remove(QRegularExpression(QStringLiteral(" \\d+-\\d+")));
    return facts;
}

// The sets of one value; a change of resolution keeps them so, and going down makes a
// set within one step of 8 bits one more.
QStringList oneValueSets(const ExportedChannel& channel) {
    QStringList names;
    for (const auto& [function, sets] : channel.functions) {
        for (const QString& set : sets) {
            const QString range = set.section(' ', -1);
            if (range.section('-', 0, 0) == range.section('-', 1))
                names.append(function + ' ' + set.section(' ', 0, -2));
        }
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
         {"DIM: 0-0 1-65535"}},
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
         {"COLOR1: 0-11050 0-32639 11051-22101 22102-32639",
          "COLOR1_SPIN: 32896-48829 48830-49857 49858-65535"},
         "9"},
        {"an imported TILT: two functions touching, out of DMX order",
         [](SetsAcrossResolutions& t) { ASSERT_NO_FATAL_FAILURE(t.importData("sets_out_of_order.xml")); },
         1,
         {"TILT: 0-32639", "TILTROTATE: 32896-51399 51400-65535"},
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

} // namespace
