/*
 * Tests the main window's DMX list and channel-set list with channels stored as
 * MainWindowTest::addChannel stores them. It covers clicks and keys loading a channel, the limit
 * of four start addresses, drag reordering written by the reorder timer, and the set list read
 * back from the database with wheel-slot colours and default ticks. The timer is stopped and its
 * action called by hand, so storing happens at a known moment. SetFillColour's parsing of colour
 * texts is checked last.
 */
#include "MainWindowFixture.h"

#include "functions/ContainerControlSubAtts.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

using Window1ListsTest = MainWindowTest;

// DIM carries the start mark and has no fine channel.
const MainWindowTest::Channel kDim{"1", "", "DIM", 1001, true, {{"DIM", "closed", "0", "0"}, {"DIM", "open", "1", "255"}}};
// PAN has fine channel "3" and highlight "7", which the click test reads back.
const MainWindowTest::Channel kPan{
    "2", "3", "PAN", 1002, false,
    {{"PAN", "min", "0", "0"}, {"PAN", "home", "32768", "32768"}, {"PAN", "max", "65535", "65535"}}, "7"};
const MainWindowTest::Channel kTilt{"4", "", "TILT", 1003, false, {{"TILT", "min", "0", "0"}}};

// The start-address numbers stored for the channels 1001, 1002 ...
QStringList storedParts(int channels) {
    // Reads the first stored row's part for each uid from 1001 up; with five channels that is uids
    // 1001 to 1005, and "none" for a uid with no stored row.
    QStringList parts;
    for (int uid = 1001; uid < 1001 + channels; ++uid) {
        const store::Rows rows = Module1::myDB->query(
            "SELECT CHANNELTYPE_PART FROM channeltype_table WHERE ACTUAL_UID = ? LIMIT 1", {uid});
        parts.append(rows.empty() ? "none" : rows[0].text("CHANNELTYPE_PART"));
    }
    return parts;
}

TEST_F(Window1ListsTest, ClickingARowMakesItsChannelCurrent) {
    addChannel(kDim);
    addChannel(kPan);
    ListBox* dmx = window->ListBoxDMXChannels;

    // Row 1, column 2, so both the row and the column of the click are recorded.
    clickCell(dmx, 1, 2);
    EXPECT_EQ(window->mRowDmxChannels, 1);
    EXPECT_EQ(window->mColumnDmxChannels, 2);
    EXPECT_EQ(window->mUIDCurrent, "1002");
    EXPECT_EQ(window->mAttributeNameDmxChannels, "PAN");
    EXPECT_EQ(window->mAttributeCoarseDmxChannels, "2");
    EXPECT_EQ(window->mAttributeFineDmxChannels, "3");
    EXPECT_EQ(window->mAttributeHighlightValue, "7");
    EXPECT_EQ(dmx->selectedRow(), 1);
    EXPECT_EQ(column(window->ListBoxChannelSets, 1), (QStringList{"min", "home", "max"}));
    // The selection change takes the first set of the channel now shown.
    EXPECT_EQ(window->mSubAttributeChannelSets, "PAN");
    EXPECT_EQ(window->ContainerControlSubAtts1->LabelSubAttributeCurrent->text(), "PAN");

    clickCell(dmx, 0, 0);
    EXPECT_EQ(window->mRowDmxChannels, 0);
    EXPECT_EQ(window->mColumnDmxChannels, 0);
    EXPECT_EQ(window->mUIDCurrent, "1001");
    EXPECT_EQ(window->mAttributeFineDmxChannels, "");
    EXPECT_EQ(window->mAttributeHighlightValue, "");
    EXPECT_EQ(column(window->ListBoxChannelSets, 1), (QStringList{"closed", "open"}));
    EXPECT_EQ(window->mSubAttributeChannelSets, "DIM");

    // The arrows do not step through a list of two rows or more.
    QTest::keyClick(dmx, Qt::Key_Down);
    EXPECT_EQ(dmx->selectedRow(), 0);
    EXPECT_EQ(window->mUIDCurrent, "1001");

    // A key that moves the highlight loads the channel as a click does.
    QTest::keyClick(dmx, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(dmx->selectedRow(), 1);
    EXPECT_EQ(window->mUIDCurrent, "1002");
    EXPECT_EQ(column(window->ListBoxChannelSets, 1), (QStringList{"min", "home", "max"}));
    EXPECT_TRUE(scripted().messages.isEmpty());
}

TEST_F(Window1ListsTest, AFifthStartAddressIsRefused) {
    for (int i = 0; i < 5; ++i)
        addChannel({QString::number(i + 1), "", QString("DUMMY"), 1001 + i, i == 0, {{"DUMMY", "x", "0", "255"}}});
    ListBox* dmx = window->ListBoxDMXChannels;

    // Ticking rows 1, 2 and 3 starts a new part at each, so rows 0 to 3 get parts 1 to 4 and row 4
    // stays in part 4 with row 3.
    for (int row : {1, 2, 3})
        clickBox(dmx, row, 4);
    EXPECT_EQ(storedParts(5), (QStringList{"1", "2", "3", "4", "4"}));
    EXPECT_EQ(tags(dmx, 4), (QStringList{"1", "2", "3", "4", "4"}));
    EXPECT_EQ(window->BiggestBreakNumber, 4);
    EXPECT_EQ(dmx->selectedRow(), 3) << "the ticked row is selected";
    EXPECT_TRUE(scripted().messages.isEmpty());

    // A fifth tick is refused: the box is cleared again and the parts are unchanged.
    clickBox(dmx, 4, 4);
    EXPECT_EQ(scripted().messages, QStringList{"It is not possible to add a fifth start address (Dmx Break).  4 is "
                                               "the highest amount permitted."});
    EXPECT_FALSE(dmx->cellCheck(4, 4));
    EXPECT_EQ(storedParts(5), (QStringList{"1", "2", "3", "4", "4"}));

    // Clearing one of the four makes room for another.
    scripted().reset();
    // Clearing row 2 merges it into row 1's part, and the later parts renumber to 1, 2, 2, 3, 3.
    clickBox(dmx, 2, 4);
    EXPECT_EQ(storedParts(5), (QStringList{"1", "2", "2", "3", "3"}));
    // With three marks left, ticking row 4 gives it part 4.
    clickBox(dmx, 4, 4);
    EXPECT_TRUE(dmx->cellCheck(4, 4));
    EXPECT_EQ(storedParts(5), (QStringList{"1", "2", "2", "3", "4"}));
    EXPECT_TRUE(scripted().messages.isEmpty());
}

TEST_F(Window1ListsTest, DraggedRowsAreStoredInTheirNewOrderAndTheCurrentRowGoesAlong) {
    addChannel(kDim);
    addChannel(kPan);
    addChannel(kTilt);
    ListBox* dmx = window->ListBoxDMXChannels;

    // Drag the first channel below the last.
    const QPoint from = centreOf(dmx, 0, 2);
    const QRect last = dmx->visualRect(dmx->model()->index(2, 2));
    const QPoint to(last.center().x(), last.bottom() - 2);
    QTest::mousePress(dmx->viewport(), Qt::LeftButton, {}, from);
    // The mouse passes a midpoint before the target, so the press, moves and release form a drag.
    QTest::mouseMove(dmx->viewport(), (from + to) / 2);
    QTest::mouseMove(dmx->viewport(), to);
    QTest::mouseRelease(dmx->viewport(), Qt::LeftButton, {}, to);

    EXPECT_EQ(column(dmx, 2), (QStringList{"PAN", "TILT", "DIM"}));
    EXPECT_EQ(window->mRowDmxChannels, 2) << "the clicked channel, where it stands now";
    EXPECT_EQ(window->mUIDCurrent, "1001");
    // The drop only starts the reorder timer; nothing is stored until its action runs.
    EXPECT_TRUE(window->DragReorderTimer->isActive());

    window->DragReorderTimer->stop();
    window->DragReorderTimer_Action();
    // After the action DIM, uid 1001, is stored at index 2 and PAN at index 0.
    EXPECT_EQ(stored("SELECT LISTBOX_INDEX FROM channeltype_table WHERE ACTUAL_UID = ? LIMIT 1", 1001),
              QStringList{"2"});
    EXPECT_EQ(stored("SELECT CHANNELTYPE_INDEX FROM channeltype_table WHERE ACTUAL_UID = ? LIMIT 1", 1002),
              QStringList{"0"});
    EXPECT_EQ(stored("SELECT CHANNELTYPE_INDEX FROM channeltype_table WHERE ACTUAL_UID = ? LIMIT 1", 1001),
              QStringList{"2"});
    // The new first row is marked before the list is renumbered: no channel belongs
    // to no start address, and the moved start mark opens the second.
    EXPECT_TRUE(dmx->cellCheck(0, 4));
    // All three stored rows of PAN, one per set, now carry the start flag.
    EXPECT_EQ(stored("SELECT DMX_BREAK_FLAG FROM channeltype_table WHERE ACTUAL_UID = ?", 1002),
              (QStringList{"yes", "yes", "yes"}));
    // PAN opens part 1 and TILT continues it; DIM's mark, now on the last row, opens part 2.
    EXPECT_EQ(tags(dmx, 4), (QStringList{"1", "1", "2"}));
    EXPECT_EQ(stored("SELECT CHANNELTYPE_PART FROM channeltype_table WHERE ACTUAL_UID = ? LIMIT 1", 1001),
              QStringList{"2"});
    EXPECT_TRUE(scripted().messages.isEmpty());
}

TEST_F(Window1ListsTest, ChannelSetsAreReadBackOncePerSetWithTheirOwnWheelSlot) {
    // Red shows slot "1", Black slot "2" with auto-create off, Open has no slot "-", and Odd has
    // slot "-1".
    const MainWindowTest::Channel wheel{"1",
                                        "",
                                        "COLOR1",
                                        1001,
                                        true,
                                        {{"COLOR1", "Red", "0", "127", "1"},
                                         {"COLOR1", "Black", "100", "200", "2", {}, {}, {}, false},
                                         {"COLOR1", "Open", "128", "255", "-"},
                                         {"COLOR1", "Odd", "0", "0", "-1"}}};
    // The slots of the channel's own wheel, slot 0 stored twice; the same subattribute
    // and slot on another attribute's wheel.
    const char* const insertSlot =
        "INSERT INTO wheel_table (WHEEL_INDEX, WHEEL_SUBATTRIBUTE, WHEEL_ATTRIBUTE_NAME, WHEEL_SLOT_INDEX, "
        "WHEEL_SLOT_MEDIA_RED, WHEEL_SLOT_MEDIA_GREEN, WHEEL_SLOT_MEDIA_BLUE) VALUES (?, ?, ?, ?, ?, ?, ?)";

    // Where the stored default lies decides which box is ticked: the first set whose
    // range holds it; an empty default reads as 0.
    const std::pair<const char*, QList<bool>> defaults[] = {
        {"150", {false, true, false, false}},
        {"", {true, false, false, false}},
    };
    // Each pass starts from a fresh database, so the slot rows are not stored twice over.
    for (const auto& [value, ticks] : defaults) {
        SCOPED_TRACE(value);
        MainWindowTest::Channel c = wheel;
        for (Set& s : c.sets)
            s.defaultValue = value;
        useFreshWorkingDatabase();
        // COLOR1's wheel has slot 0 twice (red, then blue) and slot 1 black; the COLOR2 row has
        // the same subattribute and slot but another attribute, and must not be picked up.
        for (const store::SqlParams& slot : {store::SqlParams{0, "COLOR1", "COLOR1", 0, 255, 0, 0},
                                             store::SqlParams{0, "COLOR1", "COLOR1", 0, 0, 0, 255},
                                             store::SqlParams{0, "COLOR1", "COLOR1", 1, 0, 0, 0},
                                             store::SqlParams{1, "COLOR1", "COLOR2", 0, 0, 255, 0}})
            ASSERT_TRUE(Module1::myDB->write(insertSlot, slot));
        window->ListBoxDMXChannels->removeAllRows();
        addChannel(c);
        // Rebuilds the set list from storage, so everything checked below was read back.
        window->PopulateChannelSetListbox();

        ListBox* sets = window->ListBoxChannelSets;
        // Four rows, one per set, even though slot 0 is stored twice.
        ASSERT_EQ(sets->rowCount(), 4);
        EXPECT_EQ(column(sets, 1), (QStringList{"Red", "Black", "Open", "Odd"}));
        EXPECT_EQ(column(sets, 4), (QStringList{"1", "2", "-", "-1"})) << "shown as stored, on no wheel";
        // Slot "1" takes slot index 0, the first of its two rows (red), and slot "2" takes index 1
        // (black); "-" and "-1" get a tag of two spaces.
        EXPECT_EQ(tags(sets, 4), (QStringList{"255 0 0", "0 0 0", "  ", "  "}));
        EXPECT_EQ(tags(sets, 6), (QStringList{value, value, value, value}));
        EXPECT_EQ(column(sets, 7), (QStringList{"1001", "1001", "1001", "1001"}));
        QList<bool> autoCreate, ticked;
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(sets->cellType(r, 5), ListBox::CellType::CheckBox);
            EXPECT_EQ(sets->cellType(r, 6), ListBox::CellType::CheckBox);
            autoCreate.append(sets->cellCheck(r, 5));
            ticked.append(sets->cellCheck(r, 6));
        }
        EXPECT_EQ(autoCreate, (QList<bool>{true, false, true, true}));
        // With 150, Black (100 to 200) is the first set holding it, though Open (128 to 255) holds
        // it too; an empty default reads as 0, which Red (0 to 127) holds first, ahead of Odd (0
        // to 0).
        EXPECT_EQ(ticked, ticks);
    }

    // The medium shows right of the slot number, black as well, as the file has it; a
    // set without a slot has no medium and shows none.
    ListBox* sets = window->ListBoxChannelSets;
    // The selection is cleared so the highlight does not tint the grabbed pixels.
    sets->clearSelection();
    const QImage image = sets->viewport()->grab().toImage();
    // Samples the slot cell at an offset from its left edge, on its vertical centre.
    auto pixel = [&](int row, int offset) {
        const QRect cell = sets->visualRect(sets->model()->index(row, 4));
        return QColor(image.pixel(cell.left() + offset, cell.center().y()));
    };
    EXPECT_EQ(pixel(0, 30), QColor(255, 0, 0));
    // 10 pixels in lies where the slot number is drawn, not the medium.
    EXPECT_NE(pixel(0, 10), QColor(255, 0, 0)) << "the slot number keeps its place";
    EXPECT_EQ(pixel(1, 30), QColor(0, 0, 0));
    EXPECT_EQ(pixel(2, 30), ListBox::zebraColour) << "an even row without a medium keeps its shade";
    // Row 3 has no medium and no zebra shade, so it shows white.
    EXPECT_EQ(pixel(3, 30), QColor(255, 255, 255));
}

TEST_F(Window1ListsTest, ClickingASetShowsItsSubattributeAndTheRowFollowsADrag) {
    // The PANROTATE set is stored between the two PAN sets.
    addChannel({"1", "", "PAN", 1001, true,
                {{"PAN", "min", "0", "0"}, {"PANROTATE", "slow", "1", "100"}, {"PAN", "max", "255", "255"}}});
    window->PopulateChannelSetListbox();
    ListBox* sets = window->ListBoxChannelSets;
    // Function by function, however the rows were stored.
    EXPECT_EQ(column(sets, 1), (QStringList{"min", "max", "slow"}));

    // Row 2 is the PANROTATE set in the order read back.
    clickCell(sets, 2, 1);
    EXPECT_EQ(window->mRowChannelset, 2);
    EXPECT_EQ(window->mColumnChannelset, 1);
    EXPECT_EQ(window->mSubAttributeChannelSets, "PANROTATE");
    EXPECT_EQ(window->ContainerControlSubAtts1->LabelSubAttributeCurrent->text(), "PANROTATE");

    const QPoint from = centreOf(sets, 2, 1);
    const QRect first = sets->visualRect(sets->model()->index(0, 1));
    // The drop point is 2 pixels below the top of the first row, so the row lands above it.
    const QPoint to(first.center().x(), first.top() + 2);
    QTest::mousePress(sets->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(sets->viewport(), (from + to) / 2);
    QTest::mouseMove(sets->viewport(), to);
    QTest::mouseRelease(sets->viewport(), Qt::LeftButton, {}, to);
    EXPECT_EQ(column(sets, 1), (QStringList{"slow", "min", "max"}));
    // The current set row follows the dragged set to row 0.
    EXPECT_EQ(window->mRowChannelset, 0);
    // Stored so: the list read back is the same.
    window->PopulateChannelSetListbox();
    EXPECT_EQ(column(sets, 1), (QStringList{"slow", "min", "max"}));
}

TEST_F(Window1ListsTest, TheWindowGoesWhileAListHoldsTheFocus) {
    addChannel(kPan);
    window->activateWindow();
    // The window must be active for the clicks to give the lists the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    clickCell(window->ListBoxDMXChannels, 0, 2);
    clickCell(window->ListBoxChannelSets, 1, 1);
    ASSERT_TRUE(window->ListBoxChannelSets->hasFocus());
    // The lists lose the focus and their rows as they go; none of it reaches the window.
    delete window.data();
    // The QPointer clears once the window is destroyed.
    EXPECT_EQ(window.data(), nullptr);
}

TEST_F(Window1ListsTest, FillColourOfAColourText) {
    // Each text is read as red, green and blue in that order; absent parts, an empty text and
    // blanks all count as 0, so "12" is red 12 and two spaces are black.
    const std::pair<const char*, QColor> cases[] = {
        {"255 128 0", QColor(255, 128, 0)}, {"12", QColor(12, 0, 0)}, {"", QColor(0, 0, 0)},
        {"0 0 0", QColor(0, 0, 0)},         {"  ", QColor(0, 0, 0)},  {"0 0 7", QColor(0, 0, 7)},
    };
    for (const auto& [text, colour] : cases)
        EXPECT_EQ(Window1::SetFillColour(text), colour) << text;
}

} // namespace
