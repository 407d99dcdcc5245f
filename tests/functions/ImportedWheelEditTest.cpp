// Edits of an imported fixture type change what the user changed and nothing else:
// the channel-set dialog, the wheel rebuild it runs and the scroller wizard keep every
// other set, slot, name and wheel as imported.

#include "ImportedFileFixture.h"

#include "channel_editor/ContainerControlAttributePicker.h"
#include "colour_media/WindowScollerWizard.h"
#include "functions/ContainerControlSubAtts.h"
#include "functions/WheelSlotClass.h"
#include "store/DBAccessController.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "support/FixtureTypeFiles.h"

#include <QRegularExpression>

#include <functional>

namespace {

// Rows of the DMX list in neutral_wheels.xml.
enum WheelsRow { Dim = 0, Color1 = 1, RtColor1 = 2, Color4 = 3, LowerScroller = 4, LowerColor2 = 5 };

// Fixture for edits of imported fixture types, adding a reader for the wheel table. Each test
// imports its own file or builds its own channel, so no wheel rows carry over between tests.
class ImportedWheelEdit : public ImportedFileTest {
protected:
    // The rows of one wheel, "slot name r g b", in slot order.
    static QStringList wheel(const QString& attribute, const QString& subAttribute) {
        QStringList rows;
        // The attribute and subattribute are bound as parameters, and the rows come back by slot
        // index and then by key. A wheel matches only under the spelling it was stored with: the
        // lower-case "scroller" wheel is not found as "SCROLLER". The result is empty when nothing
        // matches, and tests use that to check that a wheel has gone.
        for (const store::Row& r : Module1::myDB->query(
                 "SELECT WHEEL_INDEX, WHEEL_SLOT_INDEX, WHEEL_SLOT_MEDIA_NAME, WHEEL_SLOT_MEDIA_RED, "
                 "WHEEL_SLOT_MEDIA_GREEN, WHEEL_SLOT_MEDIA_BLUE FROM wheel_table WHERE WHEEL_ATTRIBUTE_NAME "
                 "= ? AND "
                 "WHEEL_SUBATTRIBUTE = ? ORDER BY WHEEL_SLOT_INDEX, P_KEY",
                 {attribute, subAttribute}))
            rows << QStringLiteral("%1/%2 %3 %4 %5 %6")
                        .arg(r.at(0).toText(), r.at(1).toText(), r.at(2).toText(), r.at(3).toText(),
                             r.at(4).toText(), r.at(5).toText());
        return rows;
    }

};

// ---- The set save and the wheel rebuild ----

TEST_F(ImportedWheelEdit, ASetSaveChangesOnlyItsOwnSlotAndEveryOtherWheelStays) {
    importData("neutral_wheels.xml");
    // No row of the DMX list holds COLOR3, so this wheel belongs to no channel. It is read before
    // any save and compared at the end, to show that the rebuilds left it alone.
    const QStringList orphan = wheel("COLOR3", "COLOR3");
    // Each case renames one set and gives its channel's whole wheel as expected afterwards, in
    // slot order, written as wheel/slot, name and red, green and blue.
    const struct {
        const char* what;
        int channel;
        const char* set;
        const char* name;
        const char* attribute;
        const char* subAttribute;
        QStringList wheelAfter;
    } cases[] = {
        // Media names differ from set names: only the renamed set's slot takes its name.
        {"renamed slot set",
         Color1,
         "Blue",
         "Deep Blue",
         "COLOR1",
         "COLOR1",
         {"0/0 Open White 255 255 255", "0/1 Lee 106 Primary Red 255 0 0", "0/2 Deep Blue 0 0 200",
          "0/3 Spare 10 20 30"}},
        // A wheel under a subattribute of its own is found and rewritten there.
        {"wheel of its own subattribute",
         RtColor1,
         "Green",
         "Verde",
         "COLOR1",
         "RTCOLOR1",
         {"1/0 White 250 250 250", "1/1 Verde 0 200 0"}},
        // Attribute names compare without letter case.
        {"lower-case attribute", LowerColor2, "Pink", "Rose", "color2", "COLOR2", {"4/0 Rose 255 100 100"}},
        // COLOR4 slot sets behave like the other wheels'.
        {"COLOR4",
         Color4,
         "Amber",
         "Orange",
         "COLOR4",
         "COLOR4",
         {"2/0 Orange 255 190 0", "2/1 Cyan 0 255 255"}},
    };
    // All cases run on one import, so each rename sees the ones before it. This works because each
    // case touches a different wheel.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The messages are cleared first, so the empty check below covers only this case's save.
        scripted().reset();
        renameSet(c.channel, c.set, c.name);
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
        EXPECT_EQ(wheel(c.attribute, c.subAttribute), c.wheelAfter);
        // The list still finds every slot's colour.
        for (int r = 0; r < sets()->rowCount(); ++r) {
            // Only rows with a slot number above zero in column 4 are slot sets. Each of them must
            // still carry a colour tag after the rebuild.
            if (numbers::wholeNumber(sets()->cell(r, 4)) > 0) {
                EXPECT_NE(sets()->cellTag(r, 4).trimmed(), "") << r;
            }
        }
    }
    // No save touched a wheel that was not its channel's.
    EXPECT_EQ(wheel("COLOR3", "COLOR3"), orphan);
    // The scroller wheel keeps its two imported slots, L002 and R02.
    EXPECT_EQ(wheel("scroller", "SCROLLERSELECT").size(), 2);
    const QByteArray exported = exportFixtureType();
    const QStringList functions = openingTags(exported, "ChannelFunction");
    // The wheel numbers are collected in the order the functions are exported. Functions without a
    // wheel attribute add nothing.
    QStringList wheels;
    for (const QString& f : functions) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(" wheel=\"(\\d+)\"")).match(f);
        if (m.hasMatch())
            wheels << m.captured(1);
    }
    // An exported wheel number is the stored wheel index plus one. For example, the scroller wheel
    // at index 3 exports as wheel="4" in the wizard test below.
    EXPECT_EQ(wheels, (QStringList{"1", "2", "3", "4", "5"}));
    // There are six Wheel elements but only five wheel numbers on functions, so one wheel is
    // exported even though no function names it.
    EXPECT_EQ(openingTags(exported, "Wheel").size(), 6);
}

TEST_F(ImportedWheelEdit, ASlotSetAddedToAColor4ChannelShowsTheSlotAndJoinsTheWheel) {
    importData("neutral_wheels.xml");
    selectChannel(Color4);
    add();
    ASSERT_TRUE(dialog());
    // The set chooser must offer a COLOR4 select row, and picking it shows both the slot field and
    // the colour swatch.
    EXPECT_TRUE(chooserRows().contains("Select : COLOR4")) << chooserRows().join(" | ").toStdString();
    choose("Select : COLOR4");
    EXPECT_TRUE(dialog()->TextFieldSlotNumber->isVisibleTo(dialog()));
    EXPECT_TRUE(dialog()->RectangleColorMedia->isVisibleTo(dialog()));
    // The slot is typed as 3 and stored at index 2, so a typed slot number counts from one and a
    // stored index counts from zero. No colour is picked, which gives 0 0 0.
    fill("Magenta", "200", "255", "3");
    click(dialog()->PushButtonUpdate);
    EXPECT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
    // The new slot joins the end of the existing COLOR4 wheel, and the two imported slots keep
    // their indices and colours.
    EXPECT_EQ(wheel("COLOR4", "COLOR4"),
              (QStringList{"2/0 Amber 255 190 0", "2/1 Cyan 0 255 255", "2/2 Magenta 0 0 0"}));

    // Deleting it takes its slot out again; the others stay.
    selectChannel(Color4);
    // The row is looked up by name, so the test does not depend on where the list places the new
    // set.
    remove(setRow("Magenta"));
    EXPECT_EQ(wheel("COLOR4", "COLOR4"), (QStringList{"2/0 Amber 255 190 0", "2/1 Cyan 0 255 255"}));
}

TEST_F(ImportedWheelEdit, SaveKeepsSubattributesWithBlanksAndNamesTheCatalogueLacks) {
    importData("neutral_names.xml");
    // Each case renames one set and then looks for a single exported function tag that holds both
    // the subattribute and the ranges. Finding them in separate tags does not count.
    const struct {
        const char* what;
        int channel;
        const char* set;
        const char* subAttribute;
        // The ranges are written at 24 bits. Left ends at 8388607 and Right begins at 8388608,
        // which splits the range 0 to 16777215 into two halves.
        const char* functionTag; // what the exported function keeps
    } cases[] = {
        {"catalogued subattribute with a blank", 0, "Left", "SHAPER ROT",
         R"(from="-45" to="0" physfrom="-45" physto="0" min_dmx_24="0" max_dmx_24="8388607")"},
        {"imported subattribute with a blank", 0, "Right", "DIM CURVE",
         R"(from="0" to="45" physfrom="0" physto="45" min_dmx_24="8388608" max_dmx_24="16777215")"},
        {"uncatalogued attribute", 1, "none defined", "HAZEPUMP",
         R"(from="0" to="100" physfrom="0" physto="100" min_dmx_24="0" max_dmx_24="16777215")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scripted().reset();
        const QString renamed = QStringLiteral("Renamed ") + c.set;
        renameSet(c.channel, c.set, renamed);
        EXPECT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
        selectChannel(c.channel);
        const int row = setRow(renamed);
        ASSERT_GE(row, 0);
        EXPECT_EQ(sets()->cell(row, 0), c.subAttribute);
        const QByteArray exported = exportFixtureType();
        bool found = false;
        for (const QString& f : openingTags(exported, "ChannelFunction"))
            found = found || (f.contains(QStringLiteral("subattribute=\"%1\"").arg(c.subAttribute)) &&
                              f.contains(QLatin1StringView(c.functionTag)));
        EXPECT_TRUE(found) << openingTags(exported, "ChannelFunction").join("\n").toStdString();
    }
    const QStringList types = openingTags(exportFixtureType(), "ChannelType");
    ASSERT_GE(types.size(), 2);
    // The test reads the second ChannelType as channel 1's: the uncatalogued HAZEPUMP keeps its
    // attribute and is exported with feature EFFECTS and preset CONTROL.
    EXPECT_TRUE(types[1].contains(R"(attribute="HAZEPUMP" feature="EFFECTS" preset="CONTROL")"))
        << types[1].toStdString();
}

TEST_F(ImportedWheelEdit, ALongNameSurvivesAnUnchangedSave) {
    importData("neutral_names.xml");
    selectChannel(1);
    // The name is "Long" followed by 40000 x's. setRow matches the exact text, so any shortening
    // on import or save would lose the row.
    const QString name = QStringLiteral("Long") + QString(40000, u'x');
    const int row = setRow(name);
    ASSERT_GE(row, 0);
    edit(row);
    click(dialog()->PushButtonUpdate);
    EXPECT_EQ(dialog(), nullptr);
    selectChannel(1);
    // The save changed nothing, so the set must come back at the same row.
    EXPECT_EQ(setRow(name), row);
}

TEST_F(ImportedWheelEdit, TheNameKeptForPlaceholdersIsRefusedForANewNameOrFrame) {
    importData("neutral_wheels.xml");
    // The refusal ignores letter case: each spelling must be refused.
    for (const char* name : {"none defined", "None Defined", "NONE DEFINED"}) {
        SCOPED_TRACE(name);
        scripted().reset();
        const QStringList before = storedSets(1002);
        renameSet(Color1, "Open", name);
        ASSERT_TRUE(dialog());
        ASSERT_EQ(scripted().messages.size(), 1);
        EXPECT_TRUE(scripted().messages[0].contains("cannot be named"))
            << scripted().messages[0].toStdString();
        // The refused rename leaves the dialog open with one message, and the stored sets stay
        // exactly as they were.
        EXPECT_EQ(storedSets(1002), before);
        // Cancel closes the dialog, so the next spelling's rename starts from the main window.
        dialog()->PushButtonCancel_Action();
    }
    selectChannel(Color1);
    click(window->PushButtonScrollerGelstring);
    ListBox* frames = WindowScollerWizard::existing()->ListboxSlots;
    // The same reserved name is typed as a frame name in the wizard.
    frames->setCell(0, 1, "none defined");
    scripted().reset();
    const QStringList wheelBefore = wheel("COLOR1", "COLOR1");
    // A refused frame keeps the wizard open, shows one message and writes nothing to the wheel.
    click(WindowScollerWizard::existing()->PushButton1);
    ASSERT_TRUE(WindowScollerWizard::existing());
    EXPECT_EQ(scripted().messages.size(), 1);
    EXPECT_EQ(wheel("COLOR1", "COLOR1"), wheelBefore);
}

// ---- The wizard ----

TEST_F(ImportedWheelEdit, ARenamedFrameWithoutASetRenamesOnlyItsSlot) {
    importData("neutral_wheels.xml");
    selectChannel(Color1);
    // Every set of the channel is captured as subattribute, name, from-to and slot, and compared
    // after the wizard closes.
    QStringList before;
    for (int r = 0; r < sets()->rowCount(); ++r)
        before << QStringLiteral("%1 %2 %3-%4 %5")
                      .arg(sets()->cell(r, 0), sets()->cell(r, 1), sets()->cell(r, 2), sets()->cell(r, 3),
                           sets()->cell(r, 4));
    click(window->PushButtonScrollerGelstring);
    WindowScollerWizard* w = WindowScollerWizard::existing();
    ASSERT_TRUE(w);
    // The wizard lists the frames from the wheel's slot names, not from the set names.
    ASSERT_EQ(column(w->ListboxSlots, 1),
              (QStringList{"Open White", "Lee 106 Primary Red", "Lee 119 Dark Blue", "Spare"}));
    // Row 3 is "Spare", which no set points to. Renaming it must not create a set or ask a
    // question.
    w->ListboxSlots->setCell(3, 1, "Lee 101 Yellow");
    click(w->PushButton1);
    EXPECT_EQ(WindowScollerWizard::existing(), nullptr) << scripted().messages.join(" | ").toStdString();
    EXPECT_TRUE(scripted().questions.isEmpty());

    // The wheel's fourth slot has no set: every set, "Rainbow" and the spin function's
    // too, stays as it was; only the slot takes the name, on the wheel's number.
    selectChannel(Color1);
    QStringList shown;
    for (int r = 0; r < sets()->rowCount(); ++r)
        shown << QStringLiteral("%1 %2 %3-%4 %5")
                     .arg(sets()->cell(r, 0), sets()->cell(r, 1), sets()->cell(r, 2), sets()->cell(r, 3),
                          sets()->cell(r, 4));
    EXPECT_EQ(shown, before);
    // The slot keeps its index, 0/3, and its colour, 10 20 30; only the name changes. The RTCOLOR1
    // wheel under the same attribute keeps its two slots.
    EXPECT_EQ(wheel("COLOR1", "COLOR1").value(3), "0/3 Lee 101 Yellow 10 20 30");
    EXPECT_EQ(wheel("COLOR1", "COLOR1").size(), 4);
    EXPECT_EQ(wheel("COLOR1", "RTCOLOR1").size(), 2);
}

TEST_F(ImportedWheelEdit, TheWizardWritesALowerCaseAttributesWheelWhereItWasRead) {
    importData("neutral_wheels.xml");
    selectChannel(LowerScroller);
    click(window->PushButtonScrollerGelstring);
    WindowScollerWizard* w = WindowScollerWizard::existing();
    ASSERT_EQ(w->ListboxSlots->rowCount(), 2);
    // The added frame row gives the slot number as 3, which is stored at index 2, next to the two
    // imported slots.
    w->ListboxSlots->addRow({"3", "G100", "10 20 30"});
    click(w->PushButton1);
    EXPECT_EQ(WindowScollerWizard::existing(), nullptr);
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    EXPECT_EQ(wheel("scroller", "SCROLLERSELECT"),
              (QStringList{"3/0 L002 255 120 220", "3/1 R02 255 209 172", "3/2 G100 10 20 30"}));
    // No second wheel appears under the upper-case spelling, so the wizard wrote into the row it
    // read from.
    EXPECT_TRUE(wheel("SCROLLER", "SCROLLERSELECT").isEmpty());

    selectChannel(LowerScroller);
    click(window->PushButtonScrollerGelstring);
    EXPECT_EQ(column(WindowScollerWizard::existing()->ListboxSlots, 1), (QStringList{"L002", "R02", "G100"}));
    const QStringList functions = openingTags(exportFixtureType(), "ChannelFunction");
    // The select function points to wheel="4", that is, stored wheel index 3 plus one.
    EXPECT_TRUE(functions.filter("SCROLLERSELECT").value(0).contains(R"(wheel="4")"))
        << functions.join("\n").toStdString();
}

// ---- Unrelated saves and the clean-up ----

TEST_F(ImportedWheelEdit, OnlyAnAttributeChangeOrADeleteTakesAWheelAway) {
    importData("neutral_wheels.xml");
    // The whole wheel table is counted before the edits, so a save that changes nothing must leave
    // the count the same.
    const int before = int(Module1::myDB->query("SELECT * FROM wheel_table").size());
    // An unrelated channel saved: the orphan wheel stays.
    selectChannel(Dim);
    // The first DIM set is opened and saved unchanged, which must not remove any wheel, the orphan
    // COLOR3 included.
    edit(0);
    click(dialog()->PushButtonUpdate);
    EXPECT_EQ(int(Module1::myDB->query("SELECT * FROM wheel_table").size()), before);
    EXPECT_EQ(wheel("COLOR3", "COLOR3").size(), 1);

    // The first COLOR1 channel made a GOBO1 channel: the wheel only it named goes; the
    // other COLOR1 channel's wheel stays.
    changeAttribute(Color1, "GOBO1");
    // Changing the attribute clears the COLOR1/COLOR1 wheel, but the RTCOLOR1 wheel that another
    // channel names stays.
    EXPECT_TRUE(wheel("COLOR1", "COLOR1").isEmpty());
    EXPECT_EQ(wheel("COLOR1", "RTCOLOR1").size(), 2);

    // The lower-case COLOR2 channel deleted: its wheel goes, the others stay.
    selectChannel(LowerColor2);
    window->WarningTimer_Action();
    // The "Delete" answer is queued before the click, because the delete asks before it removes
    // the channel.
    scripted().answers.append("Delete");
    click(window->PushButtonDeleteRow);
    EXPECT_TRUE(wheel("color2", "COLOR2").isEmpty());
    EXPECT_EQ(wheel("COLOR3", "COLOR3").size(), 1);
    EXPECT_EQ(wheel("COLOR1", "RTCOLOR1").size(), 2);
}

// ---- Function order ----

TEST_F(ImportedWheelEdit, TheFirstExportOrdersFunctionsAsTheFileReadsBack) {
    window->TextFieldFixTypeName->setText("Order");
    window->TextFieldManufacturer->setText("Scrollers Inc");
    // This test imports no file: the type is built here, with a select set at 128-255 and a spin
    // set at 0-127.
    showChannel({"1", "", "SCROLLER", 1001, false,
                 {{"SCROLLERSELECT", "Frame", "128", "255"}, {"SCROLLERSPIN", "ScrollerSpin", "0", "127"}}});
    // Both functions remembered as a new channel's are; then the panel gives the
    // select function the upper half and the spin the lower.
    for (const char* subAttribute : {"SCROLLERSELECT", "SCROLLERSPIN"}) {
        // The defaults are written for both subattributes, each over the full 24-bit range 0 to
        // 16777215. The panel edits below then narrow each function to its own half.
        DBAccessController c;
        c.CHANNELFUNCTION_SUBATTRIBUTE = subAttribute;
        c.CHANNELFUNCTION_ATTRIBUTE_NAME = "SCROLLER";
        c.CHANNELFUNCTION_FROM = "0";
        c.CHANNELFUNCTION_TO = "100";
        c.CHANNELFUNCTION_PHYSFROM = "0";
        c.CHANNELFUNCTION_PHYSTO = "1";
        c.CHANNELFUNCTION_MIN_DMX_24 = "0";
        c.CHANNELFUNCTION_MAX_DMX_24 = "16777215";
        c.UpdateSubAttributeDefaults();
    }
    ContainerControlSubAtts* panel = window->ContainerControlSubAtts1;
    // Focus moves, and so the panel stores, only within the active window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->WarningTimer->stop();
    window->DragReorderTimer->stop();
    // Unlike the fixture's typeInto, there is no Backspace here: the selected text is replaced by
    // the first key. Moving focus to the name field then makes the panel store the value.
    const auto typeInto = [this](QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        window->TextFieldFixTypeName->setFocus();
    };
    const struct {
        int row;
        const char* from;
        const char* to;
    } ranges[] = {{0, "128", "255"}, {1, "0", "127"}};
    for (const auto& r : ranges) {
        clickCell(sets(), r.row, 1);
        window->WarningTimer_Action();
        if (!panel->CheckBox1->isChecked())
            QTest::mouseClick(panel->CheckBox1, Qt::LeftButton);
        typeInto(panel->TextFieldFeatureDmxRangeFrom, r.from);
        typeInto(panel->TextFieldFeatureDmxRangeTo, r.to);
    }
    ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    const QByteArray first = exportFixtureType();
    ASSERT_FALSE(first.isEmpty());
    const QStringList order = openingTags(first, "ChannelFunction");
    ASSERT_EQ(order.size(), 2);
    // Spin, which holds the lower DMX range, must be exported first. Reading the file back and
    // exporting again must then give the same bytes.
    EXPECT_TRUE(order[0].contains("SCROLLERSPIN")) << order.join("\n").toStdString();
    scripted().reset();
    importPath(lastExport);
    EXPECT_EQ(QString::fromUtf8(exportFixtureType()).toStdString(), QString::fromUtf8(first).toStdString());
}

} // namespace

namespace {

// ---- The Default box after a save ----

TEST_F(ImportedWheelEdit, AfterASaveTheDefaultTickSitsWhereAReadingOfTheListPutsIt) {
    showChannel({"1", "", "DIM", 1001, false, {{"DIM", "closed", "0", "0"}, {"DIM", "open", "255", "255"}}});
    // The tick on "open" makes 255 the default value.
    clickBox(sets(), 1, 6); // "open" gives the default, 255
    ASSERT_TRUE(sets()->cellCheck(1, 6));
    clickCell(sets(), 0, 1);
    // With row 0 selected, the new set goes between "closed" and "open".
    add(); // below "closed", above "open"
    ASSERT_TRUE(dialog());
    fill("bright", "200", "255");
    click(dialog()->PushButtonUpdate);
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
    const auto ticks = [this] {
        QStringList t;
        for (int r = 0; r < sets()->rowCount(); ++r)
            t << sets()->cell(r, 1) + (sets()->cellCheck(r, 6) ? "+" : "");
        return t;
    };
    const QStringList afterSave = ticks();
    window->PopulateChannelSetListbox();
    EXPECT_EQ(afterSave, ticks());
    // Reading down the list, "bright" (200-255) is the first set that holds the default of 255, so
    // the tick moves there. Repopulating the list must agree with where the save put it.
    EXPECT_EQ(afterSave, (QStringList{"closed", "bright+", "open"}));
}

} // namespace

namespace {

// ---- Many frames on a 16-bit channel ----

TEST_F(ImportedWheelEdit, ManyFramesOnASixteenBitChannelTileItsValues) {
    // Both counts are far above 256, so the frames can only get distinct values on the 16-bit
    // channel built with coarse 1 and fine 2.
    for (int count : {1001, 3100}) {
        SCOPED_TRACE(count);
        useFreshWorkingDatabase();
        window->ListBoxDMXChannels->removeAllRows();
        // Each count starts from a fresh database and an empty DMX list, so the second run does
        // not see the first run's frames.
        showChannel({"1", "2", "SCROLLER", 1001, false, {{"SCROLLERSELECT", "min", "0", "0"}}});
        click(window->PushButtonScrollerGelstring);
        WindowScollerWizard* w = WindowScollerWizard::existing();
        ASSERT_TRUE(w);
        for (int i = 0; i < count; ++i)
            w->ListboxSlots->addRow({QString::number(i + 1), QStringLiteral("F%1").arg(i), "1 2 3"});
        // "min" is not a frame: agreed to.
        scripted().answers = {"actionPressed"};
        // The one question, whether "min" is a frame, is answered in advance so that the wizard
        // can close.
        click(w->PushButton1);
        ASSERT_EQ(WindowScollerWizard::existing(), nullptr) << scripted().messages.join(" | ").toStdString();
        qint64 next = 0;
        int slotSets = 0;
        // Slot sets must tile the range with no gap or overlap: each starts one above the previous
        // set's maximum, and the first starts at 0.
        for (int r = 0; r < sets()->rowCount(); ++r) {
            if (numbers::wholeNumber(sets()->cell(r, 4)) <= 0)
                continue;
            ++slotSets;
            ASSERT_EQ(numbers::wholeNumber(sets()->cell(r, 2)), next) << r;
            ASSERT_LE(numbers::wholeNumber(sets()->cell(r, 2)), numbers::wholeNumber(sets()->cell(r, 3)))
                << r;
            next = numbers::wholeNumber(sets()->cell(r, 3)) + 1;
        }
        EXPECT_EQ(slotSets, count);
        // The last slot set must end at 65535, the top of the 16-bit range, which leaves next at
        // 65536.
        EXPECT_EQ(next, 65536);
    }
}

} // namespace
