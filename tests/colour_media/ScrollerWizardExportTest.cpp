/*
 * Checks that frames written by the scroller wizard survive a round trip through the fixture type
 * file, and that Done refuses frames whose function would cover another function's set. Both tests
 * drive the wizard through the ScrollerWizardTest fixture and read files with the FixtureTypeFiles
 * helpers. Exports are compared as raw bytes, so any change in attribute order or formatting fails
 * the round trip.
 */
#include "ScrollerWizardFixture.h"

#include "support/FixtureTypeFiles.h"

#include <QLineEdit>

namespace {

// Joins the wizard fixture with the file helpers; the fixture's TearDown deletes any wizard still
// open.
class ScrollerWizardExportTest : public ScrollerWizardTest, protected FixtureTypeFiles {};

TEST_F(ScrollerWizardExportTest, AWizardWheelExportsAndComesBackUnchanged) {
    window->TextFieldFixTypeName->setText("Gel String");
    window->TextFieldManufacturer->setText("Scrollers Inc");
    window->TextFieldFixTypeMode->setText("Mode 1");
    openWizardOnThreeFrames();
    // Done must accept the three frames here; it returns false when it refuses them, as the second
    // test shows.
    ASSERT_TRUE(wizard()->DoneButton());

    const QByteArray first = exportFixtureType();
    // An empty export prints the collected messages so the failure shows what was reported.
    ASSERT_FALSE(first.isEmpty()) << scripted().messages.join("|").toStdString();
    const QStringList types = openingTags(first, "ChannelType");
    ASSERT_EQ(types.size(), 1);
    EXPECT_TRUE(types[0].contains(R"(attribute="SCROLLER")")) << types[0].toStdString();
    // 128 is the default that scroller() gave both of its sets, and it is carried into the channel
    // type.
    EXPECT_TRUE(types[0].contains(R"(default="128")")) << types[0].toStdString();
    const QStringList functions = openingTags(first, "ChannelFunction");
    ASSERT_EQ(functions.size(), 1);
    EXPECT_TRUE(functions[0].contains(R"(wheel="1")")) << functions[0].toStdString();
    EXPECT_TRUE(functions[0].contains(R"(subattribute="SCROLLERSELECT")")) << functions[0].toStdString();
    // The three frames replace the fixture's "min" and "max" sets, one set per frame.
    EXPECT_EQ(openingTags(first, "ChannelSet").size(), 3);
    // Slot indexes count from 0 in frame order, with names and colours as setFrames gave them.
    EXPECT_EQ(openingTags(first, "Slot"),
              (QStringList{R"(<Slot index="0" media_name="L002" r="255" g="120" b="220"/>)",
                           R"(<Slot index="1" media_name="R02" r="255" g="209" b="172"/>)",
                           R"(<Slot index="2" media_name="G100" r="10" g="20" b="30"/>)"}));

    // Re-importing the file just written and exporting again must give identical bytes.
    importFixtureType(*app, lastExport);
    EXPECT_TRUE(scripted().messages.filter("Error").isEmpty()) << scripted().messages.join("|").toStdString();
    EXPECT_EQ(exportFixtureType(), first);
}

// A scroller imported with a spin function only, its one set over the whole channel:
// the frames' new function would span the channel too, so "Done" refuses to lay them
// over the spin, says why, and the file stays as imported.
TEST_F(ScrollerWizardExportTest, AnImportedSpinOnlyScrollerKeepsItsSpinFromTheFrames) {
    importFixtureType(*app, QStringLiteral(QUORVANE_TEST_DATA "/scroller_spin_only.xml"));
    ASSERT_EQ(window->ListBoxDMXChannels->rowCount(), 2);
    const QByteArray imported = exportFixtureType();
    ASSERT_FALSE(imported.isEmpty());
    const QStringList tables = snapshotOfTables();
    // Row 1 of the two imported channels is the scroller.
    openWizardFor(1);
    EXPECT_EQ(wizard()->channelAttribute(), "SCROLLER");
    setFrames({{"L002", "255 120 220"}, {"R02", "255 209 172"}});
    // Clears earlier messages, so the list below holds only Done's answer.
    scripted().reset();
    EXPECT_FALSE(wizard()->DoneButton());
    EXPECT_EQ(scripted().messages,
              QStringList{"The frames would take the DMX values 0 to 255 of the function SCROLLERSELECT, where the "
                          "set \"spin\" of the function SCROLLERSPIN lies (0 to 255). Please narrow the DMX range of "
                          "SCROLLERSELECT in the Sub Attributes panel, or move that set, first."});
    ASSERT_NE(wizard(), nullptr) << "the wizard keeps its frames for another try";
    EXPECT_EQ(frames()->rowCount(), 2);
    // Tables and the set list are unchanged, so the refusal wrote nothing.
    EXPECT_EQ(snapshotOfTables(), tables);
    EXPECT_EQ(column(window->ListBoxChannelSets, 1), QStringList{"spin"});
    // The export after the refusal matches the one made before it, byte for byte.
    EXPECT_EQ(exportFixtureType(), imported);
}

} // namespace
