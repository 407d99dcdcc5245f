/*
 * Tests how the main window flags colliding DMX channel numbers and how its warning timer reacts.
 * CheckForErrors tags coarse and fine cells in the DMX list and sets WarningDuplicateChannel.
 * WarningTimer_Action turns those flags into visible labels and enables or disables the edit
 * buttons from the current selections. Each test builds channels through the fixture's addChannel,
 * drives the window directly, and reads back cell tags, flags, widget states, painted pixels and
 * the script of message boxes. The last test checks the header and the extra row that the New
 * Scroller menu item fills in.
 */
#include "MainWindowFixture.h"

#include "functions/ContainerControlSubAtts.h"
#include "store/DBAccessController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

using Window1WarningsTest = MainWindowTest;

TEST_F(Window1WarningsTest, CollidingChannelNumbersAreMarkedWithinTheirStartAddress) {
    struct Case {
        const char* what;
        QList<MainWindowTest::Channel> channels;
        QStringList coarseTags;
        QStringList fineTags;
    };
    // A single channel set shared by every case, so only the channel numbers decide whether cells
    // collide.
    const QList<Set> one{{"X", "x", "0", "255"}};
    // coarseTags and fineTags hold the tags of columns 0 and 1, one per row. In the second case,
    // row 0's fine number 2 equals row 1's coarse 2, so row 0 is tagged in column 1 and row 1 in
    // column 0. The third case repeats the numbers but starts a new address on both rows, so
    // nothing collides. The fourth shows that one channel reusing its own number is not a
    // collision, and empty numbers never collide.
    const Case cases[] = {
        {"same coarse channel",
         {{"1", "", "DIM", 1001, true, one}, {"1", "", "PAN", 1002, false, one}},
         {"Duplicate", "Duplicate"},
         {"", ""}},
        {"a fine channel on another's coarse channel",
         {{"1", "2", "DIM", 1001, true, one}, {"2", "", "PAN", 1002, false, one}},
         {"", "Duplicate"},
         {"Duplicate", ""}},
        {"same numbers in two start addresses",
         {{"1", "2", "DIM", 1001, true, one}, {"1", "2", "PAN", 1002, true, one}},
         {"", ""},
         {"", ""}},
        {"one channel using one number twice", {{"3", "3", "DIM", 1001, true, one}}, {""}, {""}},
        {"a virtual channel", {{"", "", "DIM", 1001, true, one}, {"", "", "PAN", 1002, false, one}}, {"", ""}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty database so channels from earlier cases cannot collide
        // with the new ones.
        DBAccessController().DeleteAllDBRows();
        for (const MainWindowTest::Channel& channel : c.channels)
            addChannel(channel);
        ListBox* dmx = window->ListBoxDMXChannels;
        // A stale tag in a column that CheckForErrors never marks must be wiped, which shows it
        // clears old tags before it sets new ones.
        dmx->setCellTag(0, 2, "stale");
        // The flag is preset to true so that cases without a collision show CheckForErrors
        // resetting it, not just leaving it alone.
        window->WarningDuplicateChannel = true;

        window->CheckForErrors();
        EXPECT_EQ(tags(dmx, 0), c.coarseTags);
        EXPECT_EQ(tags(dmx, 1), c.fineTags);
        EXPECT_EQ(dmx->cellTag(0, 2), "");
        // In every colliding case at least one coarse cell is tagged, so the coarse tags alone
        // tell whether the flag should be set.
        EXPECT_EQ(window->WarningDuplicateChannel, c.coarseTags.contains("Duplicate"));
        EXPECT_FALSE(window->WarningDuplicateAttribute);
        // Every start address begins under a double line.
        for (int r = 0; r < dmx->rowCount(); ++r) {
            // The expected border is the same for all six columns of a row: double when column 4
            // is checked, none otherwise.
            for (int column = 0; column < 6; ++column)
                EXPECT_EQ(dmx->cellTopBorder(r, column), dmx->cellCheck(r, 4) ? ListBox::Border::DoubleThin
                                                                              : ListBox::Border::None);
        }
    }
    // None of the cases may pop up a message box, and any that did are listed in the failure text.
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
}

TEST_F(Window1WarningsTest, ACollisionShowsRedWarnsAndStopsTheExport) {
    addChannel({"1", "", "DIM", 1001, true, {{"DIM", "open", "0", "255"}}});
    addChannel({"1", "", "PAN", 1002, false, {{"PAN", "home", "0", "255"}}});
    // The check sets the warning flag and the timer tick then shows the label, so both calls are
    // needed in this order.
    window->CheckForErrors();
    window->WarningTimer_Action();
    EXPECT_FALSE(window->LabelDuplicateChannel->isHidden());

    // Both export actions are called through member pointers, and each must refuse with the same
    // message while the warning stands.
    for (auto command : {&App::FileExport_Action, &App::FileExportToFolder_Action})
        (app.get()->*command)();
    const QString refusal = "Please fix warnings before trying to create a fixturetype";
    EXPECT_EQ(scripted().messages, (QStringList{refusal, refusal}));

    // A tag of any letter case is drawn red and raises the warning again as it is painted.
    ListBox* dmx = window->ListBoxDMXChannels;
    // The tags are swapped to a lower-case one on row 1 and the flag is cleared, so only painting
    // can raise it again.
    dmx->setCellTag(1, 0, "duplicate");
    dmx->setCellTag(0, 0, "");
    window->WarningDuplicateChannel = false;
    // Without a selection, no highlight covers the cell colours that the pixel check reads.
    dmx->clearSelection();
    const QImage image = dmx->viewport()->grab().toImage();
    EXPECT_TRUE(window->WarningDuplicateChannel);
    // Scans every pixel of the column 0 cell and reports whether any is strongly red, that is, red
    // above 200 with green and blue below 120.
    auto hasRedInk = [&](int row) {
        const QRect cell = dmx->visualRect(dmx->model()->index(row, 0));
        for (int x = cell.left(); x <= cell.right(); ++x) {
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                const QColor p(image.pixel(x, y));
                if (p.red() > 200 && p.green() < 120 && p.blue() < 120)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(hasRedInk(1));
    EXPECT_FALSE(hasRedInk(0));

    // Moved apart and checked again: no marks, and the label goes at the next tick.
    window->mRowDmxChannels = 1;
    window->mUIDCurrent = "1002";
    window->mAttributeNameDmxChannels = "PAN";
    window->mAttributeCoarseDmxChannels = "2";
    dmx->setCell(1, 0, "2");
    // The set list must hold the channel's set under its UID for the store to succeed.
    fillSets(window->ListBoxChannelSets, {{"PAN", "home", "0", "255"}}, 1002);
    ASSERT_TRUE(window->StoreSelectedChannel());
    window->CheckForErrors();
    EXPECT_FALSE(window->WarningDuplicateChannel);
    EXPECT_EQ(tags(dmx, 0), (QStringList{"", ""}));
    // The label follows the flag only on the next tick, not when CheckForErrors runs.
    window->WarningTimer_Action();
    EXPECT_TRUE(window->LabelDuplicateChannel->isHidden());
}

TEST_F(Window1WarningsTest, TheTimerEnablesTheButtonsByTheListsAndTheOpenDialog) {
    // Expected enabled state of each widget, in the order that check reads them; wizard means the
    // scroller wizard button is shown.
    struct Expect {
        bool add, edit, remove, addSet, editSet, removeSet, allowEditing, wizard;
    };
    auto check = [&](const char* state, const Expect& e) {
        SCOPED_TRACE(state);
        window->WarningTimer_Action();
        EXPECT_TRUE(window->PushButtonAddRow->isEnabled() == e.add);
        EXPECT_EQ(window->PushButtonEditRow->isEnabled(), e.edit);
        EXPECT_EQ(window->PushButtonDeleteRow->isEnabled(), e.remove);
        EXPECT_EQ(window->PushButtonAddRowChannelset->isEnabled(), e.addSet);
        EXPECT_EQ(window->PushButtonEditRowChannelset->isEnabled(), e.editSet);
        EXPECT_EQ(window->PushButtonDeleteRowChannelset->isEnabled(), e.removeSet);
        EXPECT_EQ(window->ContainerControlSubAtts1->CheckBox1->isEnabled(), e.allowEditing);
        EXPECT_EQ(!window->PushButtonScrollerGelstring->isHidden(), e.wizard);
    };
    // The tick reads widgets only: it runs the same without a database.
    std::unique_ptr<store::Database> database = std::move(Module1::myDB);
    check("empty lists", {true, false, false, false, false, false, false, false});
    Module1::myDB = std::move(database);

    addChannel({"1", "", "SCROLLER", 1001, true, {{"SCROLLERSELECT", "Red", "0", "127", "1"}}});
    addChannel({"2", "", "COLOR4", 1002, false, {{"COLOR4", "Blue", "0", "127", "1"}}});
    // addChannel may leave a row selected and sets listed, so both are cleared to reach the
    // no-selection state.
    window->ListBoxDMXChannels->clearSelection();
    window->ListBoxChannelSets->removeAllRows();
    check("channels, none selected", {true, false, false, true, false, false, true, false});

    // Selecting the SCROLLER row shows the wizard and sets the functions caption from the
    // attribute in column 2.
    clickCell(window->ListBoxDMXChannels, 0, 2);
    check("a scroller selected", {true, true, true, true, false, false, true, true});
    EXPECT_EQ(window->LabelFunctions->text(), "Functions of attribute SCROLLER");

    clickCell(window->ListBoxChannelSets, 0, 1);
    check("a set selected", {true, true, true, true, true, true, true, true});

    // While another window is open, the tick disables every add, edit and delete button, including
    // a Delete All that was forced on. The editing check box and the wizard stay as they were.
    window->isOpenOtherWindow = true;
    window->PushButtonDeleteAllRows->setEnabled(true);
    check("a dialog open", {false, false, false, false, false, false, true, true});
    EXPECT_FALSE(window->PushButtonDeleteAllRows->isEnabled());
    window->isOpenOtherWindow = false;
    check("the dialog closed", {true, true, true, true, true, true, true, true});
    // Closing the dialog brings the row buttons back but not Delete All, which only a new DMX
    // selection turns on again.
    EXPECT_FALSE(window->PushButtonDeleteAllRows->isEnabled()) << "only a DMX selection change enables it";

    clickCell(window->ListBoxDMXChannels, 1, 2);
    check("COLOR4 selected", {true, true, true, true, false, false, true, false});
    EXPECT_EQ(window->LabelFunctions->text(), "Functions of attribute COLOR4");
    EXPECT_TRUE(window->PushButtonDeleteAllRows->isEnabled());

    // The caption stays when the selection goes, and the wizard goes with it.
    window->ListBoxDMXChannels->setCell(1, 2, "scroller");
    check("lower-case scroller", {true, true, true, true, false, false, true, true});
    window->ListBoxDMXChannels->clearSelection();
    check("selection gone", {true, false, false, true, false, false, true, false});
    EXPECT_EQ(window->LabelFunctions->text(), "Functions of attribute COLOR4");

    // The attribute warning label is shown or hidden on each tick from WarningDuplicateAttribute
    // alone.
    window->WarningDuplicateAttribute = true;
    window->WarningTimer_Action();
    EXPECT_FALSE(window->LabelDuplicateAttribtues->isHidden());
    window->WarningDuplicateAttribute = false;
    window->WarningTimer_Action();
    EXPECT_TRUE(window->LabelDuplicateAttribtues->isHidden());
}

TEST_F(Window1WarningsTest, NewScrollerFillsTheHeaderAndAppendsOneChannel) {
    addChannel({"1", "", "DIM", 1001, true, {{"DIM", "open", "0", "255"}}});
    // The menu item is enabled before it is triggered so the action runs whatever state the menu
    // was in.
    app->menuBar().item("FileNewScroller")->setEnabled(true);
    app->menuBar().item("FileNewScroller")->trigger();

    EXPECT_EQ(window->TextFieldFixTypeName->text(), "Great Scroller");
    EXPECT_EQ(window->TextFieldManufacturer->text(), "I Made It");
    EXPECT_EQ(window->TextFieldShortManufacturer->text(), "me");
    EXPECT_EQ(window->TextFieldFixTypeShortName->text(), "GreatScr");
    EXPECT_EQ(window->TextFieldFixTypeMode->text(), "Amazing");
    EXPECT_EQ(window->PopupMenuModuleClass->currentText(), "Conventional");
    EXPECT_EQ(window->PopupMenuModuleBeam->currentText(), "Wash");
    EXPECT_EQ(window->SliderBeamInt->value(), 10000);
    // The file name joins manufacturer, type name and mode with @ and turns spaces into
    // underscores: "I Made It" becomes I_Made_It.
    EXPECT_EQ(window->LabelFilename->text(), "I_Made_It@Great_Scroller@Amazing.xml");
    ListBox* dmx = window->ListBoxDMXChannels;
    ASSERT_EQ(dmx->rowCount(), 2);
    EXPECT_EQ(dmx->cell(0, 2), "DIM");
    // Columns 0, 1, 2, 3 and 5 of the appended row; the new scroller takes coarse number 1 and
    // leaves the others empty.
    const QStringList scroller{dmx->cell(1, 0), dmx->cell(1, 1), dmx->cell(1, 2), dmx->cell(1, 3), dmx->cell(1, 5)};
    EXPECT_EQ(scroller, (QStringList{"1", "", "SCROLLER", "", ""}));
    EXPECT_EQ(dmx->selectedRow(), -1);
    // Only the DIM channel is in channeltype_table; the scroller row exists in the list alone.
    EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM channeltype_table"), 1) << "nothing stored for it";
}

} // namespace
