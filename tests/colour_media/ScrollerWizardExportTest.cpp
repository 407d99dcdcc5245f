#include "ScrollerWizardFixture.h"

#include "support/FixtureTypeFiles.h"

#include <QLineEdit>

namespace {

class ScrollerWizardExportTest : public ScrollerWizardTest, protected FixtureTypeFiles {};

TEST_F(ScrollerWizardExportTest, AWizardWheelExportsAndComesBackUnchanged) {
    window->TextFieldFixTypeName->setText("Gel String");
    window->TextFieldManufacturer->setText("Scrollers Inc");
    window->TextFieldFixTypeMode->setText("Mode 1");
    openWizardOnThreeFrames();
    ASSERT_TRUE(wizard()->DoneButton());

    const QByteArray first = exportFixtureType();
    ASSERT_FALSE(first.isEmpty()) << scripted().messages.join("|").toStdString();
    const QStringList types = openingTags(first, "ChannelType");
    ASSERT_EQ(types.size(), 1);
    EXPECT_TRUE(types[0].contains(R"(attribute="SCROLLER")")) << types[0].toStdString();
    EXPECT_TRUE(types[0].contains(R"(default="128")")) << types[0].toStdString();
    const QStringList functions = openingTags(first, "ChannelFunction");
    ASSERT_EQ(functions.size(), 1);
    EXPECT_TRUE(functions[0].contains(R"(wheel="1")")) << functions[0].toStdString();
    EXPECT_TRUE(functions[0].contains(R"(subattribute="SCROLLERSELECT")")) << functions[0].toStdString();
    EXPECT_EQ(openingTags(first, "ChannelSet").size(), 3);
    EXPECT_EQ(openingTags(first, "Slot"),
              (QStringList{R"(<Slot index="0" media_name="L002" r="255" g="120" b="220"/>)",
                           R"(<Slot index="1" media_name="R02" r="255" g="209" b="172"/>)",
                           R"(<Slot index="2" media_name="G100" r="10" g="20" b="30"/>)"}));

    importFixtureType(*app, lastExport);
    EXPECT_TRUE(scripted().messages.filter("Error").isEmpty()) << scripted().messages.join("|").toStdString();
    EXPECT_EQ(exportFixtureType(), first);
}

// A scroller imported with a spin function only: the wizard's wheel makes it a
// scroller with frames, and the export keeps the channel, its default and its wheel.
TEST_F(ScrollerWizardExportTest, AnImportedSpinOnlyScrollerKeepsItsChannel) {
    importFixtureType(*app, QStringLiteral(QUORVANE_TEST_DATA "/scroller_spin_only.xml"));
    ASSERT_EQ(window->ListBoxDMXChannels->rowCount(), 2);
    openWizardFor(1);
    EXPECT_EQ(wizard()->channelAttribute(), "SCROLLER");
    setFrames({{"L002", "255 120 220"}, {"R02", "255 209 172"}});
    scripted().reset();
    ASSERT_TRUE(wizard()->DoneButton()) << scripted().messages.join("|").toStdString();

    const QByteArray xml = exportFixtureType();
    const QStringList types = openingTags(xml, "ChannelType");
    ASSERT_EQ(types.size(), 2) << xml.toStdString();
    EXPECT_TRUE(types[1].contains(R"(attribute="SCROLLER")"));
    EXPECT_TRUE(types[1].contains(R"(default="128")"));
    // The spin function stays beside the frames' function.
    const QStringList functions = openingTags(xml, "ChannelFunction");
    ASSERT_EQ(functions.size(), 3);
    EXPECT_TRUE(functions[1].contains(R"(subattribute="SCROLLERSPIN")")) << functions[1].toStdString();
    EXPECT_TRUE(functions[2].contains(R"(subattribute="SCROLLERSELECT")"));
    EXPECT_TRUE(functions[2].contains(R"(wheel="1")"));
    EXPECT_EQ(openingTags(xml, "ChannelSet").size(), 5);
    EXPECT_EQ(openingTags(xml, "Slot").size(), 2);
}

} // namespace
