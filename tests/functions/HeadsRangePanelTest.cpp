// Several heads of a fixture hold one attribute and subattribute, each with ranges and a
// resolution of its own. The range panel shows the clicked head's own values, those
// the export writes for it; a value edited there reaches that value in every head of
// the pair and nothing else; a DMX range it would turn backwards, the clicked head's
// or another's, is refused.

#include "ImportedFileFixture.h"

#include "functions/ContainerControlSubAtts.h"

#include <QGroupBox>

namespace {

class HeadsRangePanel : public ImportedFilePanelTest {
protected:
    // The DMX row of the channel of that attribute in that start address.
    int rowOf(const QString& attribute, const QString& part) const {
        for (int r = 0; r < dmx()->rowCount(); ++r) {
            if (dmx()->cell(r, 2) == attribute && dmx()->cellTag(r, 4) == part)
                return r;
        }
        return -1;
    }

    // The channel clicked, then its set of that name.
    void showSetOf(const QString& attribute, const QString& part, const QString& setName) {
        const int channel = rowOf(attribute, part);
        ASSERT_GE(channel, 0) << attribute.toStdString() << " " << part.toStdString();
        showSet(channel, setName);
    }

    void allowEditing() {
        if (!panel->CheckBox1->isChecked())
            QTest::mouseClick(panel->CheckBox1, Qt::LeftButton);
        ASSERT_TRUE(panel->TextFieldFeatureDmxRangeTo->isEnabled());
    }

    // The field of that name typed into.
    using ImportedFilePanelTest::typeInto;
    void typeInto(const char* fieldName, const QString& text) {
        auto* f = panel->findChild<QLineEdit*>(QLatin1StringView(fieldName));
        ASSERT_NE(f, nullptr) << fieldName;
        typeInto(f, text);
    }

    QByteArray exported() {
        scripted().reset();
        const QByteArray file = exportFixtureType();
        EXPECT_FALSE(file.isEmpty()) << scripted().messages.join(" | ").toStdString();
        scripted().reset();
        return file;
    }

};

TEST_F(HeadsRangePanel, EachHeadClickedShowsItsOwnValuesAtItsOwnResolution) {
    const QString eight = QStringLiteral("(0-255) 8-bit");
    const QString sixteen = QStringLiteral("(0-65535) 16-bit");
    struct Click {
        const char* attribute;
        const char* part;
        const char* set;
        QStringList shown;
        QString rangeLabel;
        int channelsOfPair;
    };
    const struct {
        const char* file;
        QList<Click> clicks; // in this order: each to another head than the one before
    } files[] = {
        {"fixture_heads_two_shutter_splits.xml",
         {{"SHUTTER", "1", "Closed", {"0", "1", "0", "1", "0", "15"}, eight, 2},
          {"SHUTTER", "2", "Closed", {"0", "1", "0", "1", "0", "6"}, eight, 2},
          {"SHUTTER", "1", "Strobe slow to fast", {"0", "100", "0.5", "25", "16", "255"}, eight, 2},
          {"SHUTTER", "2", "Strobe slow to fast", {"0", "100", "1", "20", "6", "255"}, eight, 2},
          {"DIM", "1", "Full", {"0", "100", "0", "100", "0", "65535"}, sixteen, 2},
          {"DIM", "2", "Full", {"0", "100", "0", "80", "0", "65535"}, sixteen, 2}}},
        {"fixture_heads_four_differing_ranges.xml",
         {{"SHUTTER", "4", "Open", {"0", "1", "0", "1", "0", "19"}, eight, 4},
          {"SHUTTER", "1", "Open", {"0", "1", "0", "1", "0", "15"}, eight, 4},
          {"SHUTTER", "3", "Strobe slow to fast", {"0", "100", "2", "18", "12", "255"}, eight, 4},
          {"SHUTTER", "2", "Open", {"0", "1", "0", "1", "0", "6"}, eight, 4},
          {"DIM", "3", "Dim", {"0", "100", "0", "80", "0", "255"}, eight, 4},
          {"DIM", "2", "Dim", {"0", "100", "0", "90", "0", "255"}, eight, 4}}},
        // Two wheel heads of different resolutions; the second one's values are the
        // newest the file gave the pair.
        {"twin_wheels_own_ranges.xml",
         {{"COLOR1", "1", "Open", {"0", "1", "0", "1", "0", "127"}, eight, 2},
          {"COLOR1", "2", "White", {"0", "1", "0", "1", "0", "65535"}, sixteen, 2},
          {"COLOR1", "1", "Spin", {"0", "100", "0", "60", "128", "255"}, eight, 1}}},
    };
    for (const auto& f : files) {
        importData(f.file);
        for (const Click& c : f.clicks) {
            SCOPED_TRACE(std::string(f.file) + ": " + c.attribute + " of start address " + c.part + ", " + c.set);
            showSetOf(c.attribute, c.part, c.set);
            const QString subAttribute = sets()->cell(setRow(c.set), 0);
            EXPECT_EQ(panel->LabelSubAttributeCurrent->text(), subAttribute);
            EXPECT_EQ(shown(), c.shown);
            EXPECT_EQ(panel->LabelFeatureDmxRange->text(), c.rangeLabel);
            EXPECT_EQ(panel->mBitSize, c.rangeLabel == sixteen ? 16 : 8);
            // What the panel shows is what an edit reaches.
            EXPECT_EQ(panel->LabelSharedRanges->isHidden(), c.channelsOfPair < 2);
            if (c.channelsOfPair > 1) {
                EXPECT_EQ(panel->LabelSharedRanges->text(),
                          QStringLiteral("Ranges of this channel. %1 channels hold %2: a value edited here changes "
                                         "in all of them.")
                              .arg(c.channelsOfPair)
                              .arg(subAttribute));
            }
        }
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    }
}

TEST_F(HeadsRangePanel, AValueEditedOnOneHeadChangesThatValueInEveryHeadAndNothingElse) {
    const struct {
        const char* what;
        const char* file;
        const char* attribute;
        const char* part;
        const char* set;
        const char* field;
        const char* typed;
        // Each function's attributes in the export before and after the edit.
        QList<std::pair<const char*, const char*>> changes;
    } cases[] = {
        {"the physical maximum of head 2's strobe", "fixture_heads_two_shutter_splits.xml", "SHUTTER", "2",
         "Strobe slow to fast", "TextFieldFeaturePhysicalTo", "30",
         {{R"(physfrom="0.5" physto="25" min_dmx_24="1052688")", R"(physfrom="0.5" physto="30" min_dmx_24="1052688")"},
          {R"(physfrom="1" physto="20" min_dmx_24="460550")", R"(physfrom="1" physto="30" min_dmx_24="460550")"}}},
        {"the DMX maximum of head 1's shutter", "fixture_heads_two_shutter_splits.xml", "SHUTTER", "1", "Closed",
         "TextFieldFeatureDmxRangeTo", "20",
         {{R"(min_dmx_24="0" max_dmx_24="1052687")", R"(min_dmx_24="0" max_dmx_24="1381652")"},
          {R"(min_dmx_24="0" max_dmx_24="460549")", R"(min_dmx_24="0" max_dmx_24="1381652")"}}},
        {"the encoder minimum of head 3's dimmer", "fixture_heads_four_differing_ranges.xml", "DIM", "3", "Dim",
         "TextFieldFeatureFrom", "5",
         {{R"(from="0" to="100" physfrom="0" physto="100")", R"(from="5" to="100" physfrom="0" physto="100")"},
          {R"(from="0" to="100" physfrom="0" physto="90")", R"(from="5" to="100" physfrom="0" physto="90")"},
          {R"(from="0" to="100" physfrom="0" physto="80")", R"(from="5" to="100" physfrom="0" physto="80")"},
          {R"(from="0" to="100" physfrom="0" physto="70")", R"(from="5" to="100" physfrom="0" physto="70")"}}},
        // Typed at the 16 bits of head 2, stored at 24 bits for the 8 bits of head 1 too.
        {"the DMX minimum of the 16-bit wheel head", "twin_wheels_own_ranges.xml", "COLOR1", "2", "White",
         "TextFieldFeatureDmxRangeFrom", "256",
         {{R"(min_dmx_24="0" max_dmx_24="8355711" wheel="1")", R"(min_dmx_24="65536" max_dmx_24="8355711" wheel="1")"},
          {R"(min_dmx_24="0" max_dmx_24="16777215" wheel="2")",
           R"(min_dmx_24="65536" max_dmx_24="16777215" wheel="2")"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        importData(c.file);
        const QByteArray before = exported();
        QByteArray expected = before;
        for (const auto& [was, is] : c.changes) {
            ASSERT_EQ(expected.count(was), 1) << was;
            expected.replace(was, is);
        }

        showSetOf(c.attribute, c.part, c.set);
        allowEditing();
        typeInto(c.field, c.typed);
        QTest::mouseClick(panel->CheckBox1, Qt::LeftButton);
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
        EXPECT_EQ(QString::fromUtf8(exported()).toStdString(), QString::fromUtf8(expected).toStdString());
    }
}

TEST_F(HeadsRangePanel, ADmxRangeTurnedBackwardsOnTheClickedHeadOrAnotherIsRefused) {
    const QString rule = QStringLiteral("a DMX range runs from its minimum up to its maximum.");
    const struct {
        const char* file;
        const char* attribute;
        const char* part;
        const char* set;
        const char* field;
        const char* typed;
        QString message;
    } cases[] = {
        // The pair's newest values (head 2's) begin at 6: head 1's own begin at 16.
        {"fixture_heads_two_shutter_splits.xml", "SHUTTER", "1", "Strobe slow to fast",
         "TextFieldFeatureDmxRangeTo", "10",
         "Dmx Range Minumum (16) lies above Dmx Range Maximum (10): " + rule},
        // The head's own minimum lies in the step shown as 6, which a maximum of 6 holds
        // whole: another head's minimum above it refuses it.
        {"fixture_heads_four_differing_ranges.xml", "SHUTTER", "2", "Strobe slow to fast",
         "TextFieldFeatureDmxRangeTo", "6",
         "Dmx Range Maximum (6) would lie below the minimum (16) of the SHUTTER channel at coarse channel 6 of "
         "start address 1, which takes it too: " +
             rule},
        {"fixture_heads_two_shutter_splits.xml", "SHUTTER", "1", "Closed", "TextFieldFeatureDmxRangeFrom", "10",
         "Dmx Range Minumum (10) would lie above the maximum (6) of the SHUTTER channel at coarse channel 3 of "
         "start address 2, which takes it too: " +
             rule},
        {"fixture_heads_two_shutter_splits.xml", "SHUTTER", "2", "Strobe slow to fast",
         "TextFieldFeatureDmxRangeTo", "10",
         "Dmx Range Maximum (10) would lie below the minimum (16) of the SHUTTER channel at coarse channel 3 of "
         "start address 1, which takes it too: " +
             rule},
        // The other head named at its own resolution.
        {"twin_wheels_own_ranges.xml", "COLOR1", "2", "White", "TextFieldFeatureDmxRangeFrom", "40000",
         "Dmx Range Minumum (40000) would lie above the maximum (127) of the COLOR1 channel at coarse channel 1 of "
         "start address 1, which takes it too: " +
             rule},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.attribute + " " + c.part + " " + c.set + ", " + c.typed);
        importData(c.file);
        const QByteArray before = exported();
        showSetOf(c.attribute, c.part, c.set);
        allowEditing();
        const QStringList wasShown = shown();

        typeInto(c.field, c.typed);
        EXPECT_EQ(scripted().messages, QStringList{c.message});
        EXPECT_EQ(shown(), wasShown) << "the stored value is shown again";
        scripted().reset();
        QTest::mouseClick(panel->CheckBox1, Qt::LeftButton);
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
        EXPECT_EQ(exported().toStdString(), before.toStdString());
    }
}

} // namespace
