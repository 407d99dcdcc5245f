/*
 * Drives the scroller wizard as a user would: short frame names built from gel book keys, its
 * layout and resizing, loading the stored wheel, adding frames from the gel list, searching,
 * colour display, removal, drag reordering, the colour picker, and closing without writing. Each
 * test reaches the wizard through the fixture's openWizardFor, which selects a DMX row and presses
 * the main window's scroller button. The tests then act on the frames list (ListboxSlots) and the
 * gels list (ListboxColourPicker). Dialogs go through scripted(), which records each colour dialog
 * asked and supplies queued colours or answers.
 */
#include "ScrollerWizardFixture.h"

#include "colour_media/NumericSearchBox.h"
#include "ui/ChannelWindows.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

namespace {

using Wizard = WindowScollerWizard;

// Non-digits are removed wherever they stand ("1-0/2" gives "102"). dropZero removes one leading
// zero only: "SG001" keeps "001" and then drops to "01", and "R000" becomes "00", not empty.
TEST(ScrollerWizardNames, StripLettersAndZeros) {
    const struct {
        const char* text;
        bool dropZero;
        const char* digits;
    } cases[] = {
        {"SG001", true, "01"}, {"R000", true, "00"}, {"R312", true, "312"}, {"105X", false, "105"},
        {"002", false, "002"}, {"002", true, "02"},  {"E", true, ""},       {"", false, ""},
        {"1-0/2", false, "102"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Wizard::StripLettersAndZeros(c.text, c.dropZero), c.digits) << c.text;
}

// Frame names of gels from the shipped books: the gel must be there, and its frame
// name is the book's short code or the gel's own name.
TEST_F(ScrollerWizardTest, ShortNamesOfShippedGels) {
    const struct {
        const char* book;
        const char* key;
        const char* frameName; // nullptr: the gel's own name
    } cases[] = {
        {"Lee", "002", "L002"},       {"Lee", "106", "L106"},         {"Roscolux", "R002", "R02"},
        {"Roscolux", "R000", "R00"},  {"Roscolux", "R312", "R312"},   {"SuperGel", "SG080", "R80"},
        {"GamColor", "105X", "G105"}, {"Cinegel", "3102", nullptr},   {"ZQ colors", "3", "Orange"},
    };
    // The rules differ by book. Lee keeps the key's digits behind "L" ("002" gives "L002").
    // Roscolux drops one zero ("R002" gives "02", then "R02"). SuperGel "SG080" gives "080", then
    // "80", then "R80". GamColor "105X" gives "G105". Cinegel uses the gel's name.
    for (const auto& c : cases) {
        const store::Rows rows = Module1::myDB->query(
            "SELECT GEL_NAME FROM swatchbook_table WHERE GELPOOL_NAME = ? AND GEL_KEY = ?", {c.book, c.key});
        // Each case needs exactly one row in the shipped books, so a lost or duplicated gel also
        // fails here.
        ASSERT_EQ(rows.size(), 1u) << c.book << " " << c.key;
        const QString gelName = rows.front().text("GEL_NAME");
        // The ZQ colors case spells out its expected text, so it also checks the stored gel name.
        EXPECT_EQ(Wizard::shortMediaName(c.book, c.key, gelName), c.frameName ? QString(c.frameName) : gelName)
            << c.book << " " << c.key;
    }
}

TEST(ScrollerWizardNames, BooksMatchWholeAndIgnoringCase) {
    // Book names match ignoring case: "supergel" still turns "SG001" into "R01".
    EXPECT_EQ(Wizard::shortMediaName("supergel", "SG001", "x"), "R01");
    EXPECT_EQ(Wizard::shortMediaName("LEE", "002", "x"), "L002");
    // A book name that only contains a known book's name falls back to the gel's own name.
    EXPECT_EQ(Wizard::shortMediaName("Lee Filters", "002", "Rose"), "Rose");
    EXPECT_EQ(Wizard::shortMediaName("My Roscolux", "R02", "Amber"), "Amber");
    // A key without digits leaves the bare prefix.
    EXPECT_EQ(Wizard::shortMediaName("Roscolux", "RX", "x"), "R");
    // The same holds for GamColor: "X" leaves just "G".
    EXPECT_EQ(Wizard::shortMediaName("GamColor", "X", "x"), "G");
}

TEST_F(ScrollerWizardTest, OpensWithItsLayoutOnTheSelectedChannel) {
    addChannel(scroller(1001));
    Wizard* w = openWizardFor(0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Scroller Wizard");
    EXPECT_EQ(w->size(), QSize(826, 450));
    EXPECT_EQ(w->minimumSize(), QSize(826, 64));
    EXPECT_EQ(w->channelUid(), "1001");
    EXPECT_EQ(w->channelAttribute(), "SCROLLER");
    EXPECT_EQ(w->Label1->text(), "(Double-click a row to add a new frame)");
    EXPECT_EQ(w->PushButton1->text(), "Done");
    EXPECT_EQ(w->PushButton2->text(), "Cancel");
    EXPECT_EQ(w->PushButtonRemove->text(), "Remove Frame");
    EXPECT_EQ(w->PushButtonRemove->toolTip(), "Remove current selected row");
    EXPECT_EQ(w->PushButtonRemove1->text(), "Remove All");
    EXPECT_EQ(w->PushButtonRemove1->toolTip(), "Start again");
    EXPECT_FALSE(w->PushButtonRemove->isEnabled());
    EXPECT_TRUE(w->PushButtonRemove1->isEnabled());
    // No button is default or auto-default, so none of them is picked as the default button on
    // Return.
    for (QPushButton* b : {w->PushButton1, w->PushButton2, w->PushButtonRemove, w->PushButtonRemove1})
        EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->text().toStdString();
    // The remove buttons take no focus, so pressing them leaves focus in the frames list, which
    // keeps Remove Frame enabled.
    EXPECT_EQ(w->PushButtonRemove->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(w->PushButtonRemove1->focusPolicy(), Qt::NoFocus);
    const QStringList frameHeadings{"Frame", "Name", "RGB"};
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(frames()->horizontalHeaderItem(c)->text(), frameHeadings[c]);
    const QStringList gelHeadings{"Swatch", "Number", "Name", "RGB"};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(gels()->horizontalHeaderItem(c)->text(), gelHeadings[c]);
    EXPECT_EQ(frames()->geometry(), QRect(519, 20, 287, 327));
    EXPECT_EQ(gels()->geometry(), QRect(20, 61, 463, 286));

    // The frame list keeps its distance to all four edges; the buttons under it stay
    // under it; "Done" and "Cancel" keep to the bottom right.
    w->resize(1026, 550);
    // Growing the window by 200 by 100 widens the frames list by 200 and lengthens both lists by
    // 100; their positions stay the same.
    EXPECT_EQ(frames()->geometry(), QRect(519, 20, 487, 427));
    EXPECT_EQ(gels()->geometry(), QRect(20, 61, 463, 386));
    // The button stays 7 pixels below the frames list, whose bottom is now at 20 + 427 = 447.
    EXPECT_EQ(w->PushButtonRemove->geometry(), QRect(519, 454, 106, 25));
    // Done stays 20 pixels in from the right and bottom edges: 894 + 112 = 1006 and 510 + 20 =
    // 530.
    EXPECT_EQ(w->PushButton1->geometry(), QRect(894, 510, 112, 20));
}

TEST_F(ScrollerWizardTest, LoadsTheStoredWheelOfItsAttributeInSlotOrder) {
    addChannel(scroller(1001));
    // Stored out of slot order, beside another attribute's wheel.
    storeSlot("SCROLLER", "SCROLLERSELECT", 0, 2, "G100", 10, 20, 30);
    storeSlot("COLOR1", "COLOR1", 1, 0, "Red", 255, 0, 0);
    storeSlot("SCROLLER", "SCROLLERSELECT", 0, 0, "L002", 255, 120, 220);
    storeSlot("SCROLLER", "SCROLLERSELECT", 0, 1, "R02", 255, 209, 172);

    openWizardFor(0);
    EXPECT_EQ(frameRows(), (QList<QStringList>{{"1", "L002", "255 120 220"},
                                                {"2", "R02", "255 209 172"},
                                                {"3", "G100", "10 20 30"}}));
}

TEST_F(ScrollerWizardTest, WheelWizardButtonKeepsAnOpenWizardsFrames) {
    addChannel(scroller(1001));
    storeSlot("SCROLLER", "SCROLLERSELECT", 0, 0, "L002", 255, 120, 220);
    Wizard* w = openWizardFor(0);
    frames()->removeAllRows();
    frames()->addRow({"1", "Mine", "1 2 3"});

    // A second press finds the open wizard and keeps its edited frames instead of reloading
    // storage.
    window->PushButtonScrollerGelstring_Action();
    EXPECT_EQ(WindowScollerWizard::existing(), w);
    EXPECT_EQ(frameRows(), (QList<QStringList>{{"1", "Mine", "1 2 3"}}));

    // Closed, the next one loads what is stored.
    press(w->PushButton2);
    EXPECT_EQ(WindowScollerWizard::existing(), nullptr);
    openWizardFor(0);
    EXPECT_EQ(frameRows(), (QList<QStringList>{{"1", "L002", "255 120 220"}}));
}

TEST_F(ScrollerWizardTest, ADoubleClickedGelBecomesTheNextFrame) {
    addChannel(scroller(1001));
    Wizard* w = openWizardFor(0);
    // Three gels of the shipped books, as the swatch list shows them.
    gels()->removeAllRows();
    // Replaces the full swatch list with three known gels in P_KEY order; per the comments below,
    // that puts ZQ colors first and Lee second.
    for (const store::Row& row : Module1::myDB->query(
             "SELECT GELPOOL_NAME, GEL_KEY, GEL_NAME, RED, GREEN, BLUE FROM swatchbook_table "
             "WHERE (GELPOOL_NAME = 'Lee' AND GEL_KEY = '002') OR (GELPOOL_NAME = 'Roscolux' AND GEL_KEY = 'R002') "
             "OR (GELPOOL_NAME = 'ZQ colors' AND GEL_KEY = '3') ORDER BY P_KEY")) {
        const QString rgb = row.text("RED") + ' ' + row.text("GREEN") + ' ' + row.text("BLUE");
        gels()->addRow({row.text("GELPOOL_NAME"), row.text("GEL_KEY"), row.text("GEL_NAME"), rgb});
        gels()->setCellTag(gels()->lastIndex(), 3, rgb);
    }
    ASSERT_EQ(gels()->rowCount(), 3);
    auto doubleClickGel = [&](int row) {
        const QPoint at = centreOf(gels(), row, 1);
        // A single click comes before each double-click, as from a real mouse; the double-click
        // adds the gel under the cursor.
        QTest::mouseClick(gels()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(gels()->viewport(), Qt::LeftButton, {}, at);
    };

    doubleClickGel(0); // ZQ colors 3
    doubleClickGel(2); // Roscolux R002
    doubleClickGel(1); // Lee 002
    // Frames are appended in click order, each with the gel's short name and the RGB text from its
    // fourth column.
    EXPECT_EQ(frameRows(), (QList<QStringList>{{"1", "Orange", gels()->cell(0, 3)},
                                                {"2", "R02", gels()->cell(2, 3)},
                                                {"3", "L002", gels()->cell(1, 3)}}));
    EXPECT_EQ(frames()->selectedRow(), -1) << "adding selects no frame";
    EXPECT_EQ(gels()->rowCount(), 3) << "the gels stay as they were";

    // After a removal the next frame is numbered by the rows there are.
    clickCell(frames(), 0, 0);
    press(w->PushButtonRemove);
    doubleClickGel(0);
    // Removing frame 1 leaves "1" and "2"; the new frame is numbered rowCount + 1 = 3.
    EXPECT_EQ(column(frames(), 0), (QStringList{"1", "2", "3"}));

    // Below the last gel, or on a gel that a search has taken away, nothing is added.
    const QPoint below(centreOf(gels(), 0, 1).x(), gels()->viewport()->height() - 3);
    QTest::mouseClick(gels()->viewport(), Qt::LeftButton, {}, below);
    QTest::mouseDClick(gels()->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(frames()->rowCount(), 3);
    // The picker row points at row 2, which is removed before AddFrame runs, so the index is past
    // the last gel and nothing is added.
    w->mRowColorPicker = 2;
    gels()->removeRow(2);
    w->AddFrame();
    EXPECT_EQ(frames()->rowCount(), 3);
}

TEST_F(ScrollerWizardTest, TheSearchBoxFiltersTheGelsAndTakesTheFocusAfterEachFrame) {
    addChannel(scroller(1001));
    Wizard* w = openWizardFor(0);
    activate(w);
    const int allGels = int(rowsOf("SELECT COUNT(*) FROM swatchbook_table"));
    EXPECT_EQ(gels()->rowCount(), allGels);
    QLineEdit* search = w->genericSearch1->cuelistSearchBox;
    EXPECT_EQ(search->placeholderText(), "Search Number");

    search->setFocus();
    // The letter R is dropped as it is typed, leaving "106".
    QTest::keyClicks(search, "R106");
    EXPECT_EQ(search->text(), "106") << "only digits are typed";
    ASSERT_GT(gels()->rowCount(), 0);
    for (int r = 0; r < gels()->rowCount(); ++r)
        EXPECT_TRUE(gels()->cell(r, 1).contains("106")) << gels()->cell(r, 1).toStdString();

    // A heading click leaves the gels in the books' order.
    const QStringList keys = column(gels(), 1);
    QHeaderView* header = gels()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(column(gels(), 1), keys);

    int lee106 = -1;
    for (int r = 0; r < gels()->rowCount(); ++r)
        lee106 = gels()->cell(r, 0) == "Lee" && gels()->cell(r, 1) == "106" ? r : lee106;
    ASSERT_GE(lee106, 0);
    const QPoint at = centreOf(gels(), lee106, 2);
    QTest::mouseClick(gels()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(gels()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(column(frames(), 1), QStringList{"L106"});
    // After adding the frame, focus goes back to the search box with its text selected, so the
    // next number typed replaces it.
    EXPECT_TRUE(search->hasFocus());
    EXPECT_EQ(search->selectedText(), "106");
    EXPECT_EQ(column(gels(), 1), keys) << "the search result stays";
}

TEST_F(ScrollerWizardTest, FramesShowTheirColourAndKeepTheArrowRule) {
    addChannel(scroller(1001));
    openWizardFor(0);
    setFrames({{"Dark", "24 25 200"}, {"Light", "250 250 250"}});
    // The grab is in device pixels, so logical points are scaled by the device pixel ratio.
    const QImage image = frames()->viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    for (int c = 0; c < 3; ++c) {
        const QRect cell = frames()->visualRect(frames()->model()->index(0, c));
        // Every column of the row, not only RGB, paints the frame's colour near its top-right
        // corner.
        EXPECT_EQ(image.pixelColor(QPoint(cell.right() - 2, cell.top() + 2) * ratio), QColor(24, 25, 200)) << c;
    }

    const QString down(QChar(31)), up(QChar(30)), letter("a");
    // The handler returns true, swallowing the key, for up and down while there are two or more
    // frames. A letter, or the arrows with one frame, pass through.
    EXPECT_TRUE(wizard()->ListboxSlots_KeyDown(down)) << "two frames: the arrows do not step";
    EXPECT_TRUE(wizard()->ListboxSlots_KeyDown(up));
    EXPECT_FALSE(wizard()->ListboxSlots_KeyDown(letter));
    frames()->removeRow(1);
    EXPECT_FALSE(wizard()->ListboxSlots_KeyDown(down)) << "one frame: they reach the list";
    // The gels list holds every shipped gel, so its down arrow is swallowed too.
    EXPECT_TRUE(wizard()->ListboxColourPicker_KeyDown(down));
}

TEST_F(ScrollerWizardTest, RemoveFrameActsOnTheRowClickedOnly) {
    addChannel(scroller(1001));
    Wizard* w = openWizardFor(0);
    activate(w);
    setFrames({{"A", "1 1 1"}, {"B", "2 2 2"}, {"C", "3 3 3"}});

    frames()->setFocus();
    // Clicking a frame enables Remove Frame; removing the frame disables it until another row is
    // clicked.
    clickCell(frames(), 1, 0);
    EXPECT_TRUE(w->PushButtonRemove->isEnabled());
    press(w->PushButtonRemove);
    EXPECT_FALSE(w->PushButtonRemove->isEnabled());
    ASSERT_EQ(frames()->rowCount(), 2);
    EXPECT_EQ(frames()->cell(0, 1), "A");
    EXPECT_EQ(frames()->cell(1, 1), "C");
    EXPECT_TRUE(frames()->hasFocus()) << "the buttons take no focus from the list";

    // "Remove All" leaves "Remove Frame" as it is; pressing that then removes nothing.
    clickCell(frames(), 1, 0);
    press(w->PushButtonRemove1);
    EXPECT_EQ(frames()->rowCount(), 0);
    EXPECT_TRUE(w->PushButtonRemove->isEnabled());
    press(w->PushButtonRemove);
    EXPECT_EQ(frames()->rowCount(), 0);
    press(w->PushButtonRemove1);
    EXPECT_EQ(frames()->rowCount(), 0);
    EXPECT_TRUE(w->PushButtonRemove1->isEnabled());

    // A name typed in place keeps it; losing the focus disables it.
    setFrames({{"A", "1 1 1"}});
    frames()->setFocus();
    // A click in the name column starts editing in place, and Remove Frame stays enabled during
    // the edit.
    clickCell(frames(), 0, 1);
    ASSERT_TRUE(frames()->isEditingCell());
    EXPECT_TRUE(w->PushButtonRemove->isEnabled());
    frames()->commitCellEdit();
    frames()->setFocus();
    clickCell(frames(), 0, 0);
    // Moving focus from the frames list to Done disables Remove Frame.
    w->PushButton1->setFocus();
    EXPECT_FALSE(w->PushButtonRemove->isEnabled());
}

TEST_F(ScrollerWizardTest, FramesRenumberAfterAMoveOrRemoval) {
    addChannel(scroller(1001));
    Wizard* w = openWizardFor(0);
    setFrames({{"A", "1 1 1"}, {"B", "2 2 2"}, {"C", "3 3 3"}, {"D", "4 4 4"}});

    // Drag "A" below "C".
    const QRect a = frames()->visualRect(frames()->model()->index(0, 1));
    const QRect c = frames()->visualRect(frames()->model()->index(2, 1));
    const QPoint from = a.center();
    // Releasing near C's bottom edge drops the row after C. The move halfway lets the drag start
    // before the release.
    const QPoint to(c.center().x(), c.bottom() - 2);
    QTest::mousePress(frames()->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(frames()->viewport(), (from + to) / 2);
    QTest::mouseMove(frames()->viewport(), to);
    QTest::mouseRelease(frames()->viewport(), Qt::LeftButton, {}, to);

    EXPECT_EQ(frameRows(), (QList<QStringList>{{"1", "B", "2 2 2"},
                                                {"2", "C", "3 3 3"},
                                                {"3", "A", "1 1 1"},
                                                {"4", "D", "4 4 4"}}));
    // The current frame index follows the dragged row to its new place, row 2.
    EXPECT_EQ(w->mRowSlotList, 2);

    clickCell(frames(), 0, 0);
    press(w->PushButtonRemove);
    // After the removal the remaining frames are numbered again from 1.
    EXPECT_EQ(frameRows(), (QList<QStringList>{{"1", "C", "3 3 3"}, {"2", "A", "1 1 1"}, {"3", "D", "4 4 4"}}));
}

TEST_F(ScrollerWizardTest, ColourPickerOpensAfterTheClickOnTheFramesColour) {
    addChannel(scroller(1001));
    openWizardFor(0);
    setFrames({{"A", "1 1 1"}, {"B", "0 128 255"}});

    // Cancelled: the frame keeps its colour.
    clickCell(frames(), 1, 2);
    // The picker is posted rather than opened inside the mouse press; finishClick delivers it.
    EXPECT_TRUE(scripted().colourDialogs.isEmpty()) << "not inside the mouse press";
    finishClick();
    ASSERT_EQ(scripted().colourDialogs.size(), 1);
    EXPECT_EQ(scripted().colourDialogs[0].initial, QColor(0, 128, 255));
    EXPECT_EQ(scripted().colourDialogs[0].prompt, "Select a Colour");
    // No colour was queued, so the dialog returns none and the cell keeps "0 128 255".
    EXPECT_EQ(frames()->cell(1, 2), "0 128 255");

    // Chosen: the frame takes it.
    scripted().colours.append(QColor(12, 34, 56));
    clickCell(frames(), 1, 2);
    finishClick();
    EXPECT_EQ(frames()->cell(1, 2), "12 34 56");
    EXPECT_EQ(frames()->cell(0, 2), "1 1 1");

    // A malformed colour opens as black and is written back in the three-number form.
    frames()->setCell(0, 2, "x");
    clickCell(frames(), 0, 2);
    finishClick();
    // Text that is not three numbers opens as black, and the cell ends as "0 0 0".
    EXPECT_EQ(scripted().colourDialogs.last().initial, QColor(0, 0, 0));
    EXPECT_EQ(frames()->cell(0, 2), "0 0 0");

    // A double-click asks once.
    const QPoint at = centreOf(frames(), 1, 2);
    QTest::mouseClick(frames()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(frames()->viewport(), Qt::LeftButton, {}, at);
    finishClick();
    // Dialogs so far: two, one for "x", and one for the click and double-click together, making
    // four.
    EXPECT_EQ(scripted().colourDialogs.size(), 4);

    // Other columns open nothing.
    const qsizetype asked = scripted().colourDialogs.size();
    // The number and name columns open no dialog.
    clickCell(frames(), 0, 0);
    clickCell(frames(), 0, 1);
    finishClick();
    EXPECT_EQ(scripted().colourDialogs.size(), asked);
}

TEST_F(ScrollerWizardTest, CancelAndEmptyingTheFixtureTypeCloseWithoutWriting) {
    addChannel(scroller(1001));
    storeSlot("SCROLLER", "SCROLLERSELECT", 0, 0, "L002", 255, 120, 220);
    const QStringList before = snapshotOfTables();

    Wizard* w = openWizardFor(0);
    setFrames({{"A", "1 1 1"}});
    // Cancel closes the wizard and writes none of its frames to the tables.
    press(w->PushButton2);
    EXPECT_EQ(WindowScollerWizard::existing(), nullptr);
    EXPECT_EQ(snapshotOfTables(), before);

    openWizardFor(0);
    setFrames({{"A", "1 1 1"}});
    // Closing all unsaved channel windows closes the wizard as well, again without writing.
    ChannelWindows::closeAllUnsaved();
    EXPECT_EQ(WindowScollerWizard::existing(), nullptr);
    EXPECT_EQ(snapshotOfTables(), before);

    // "New FixtureType" closes it before anything is emptied.
    openWizardFor(0);
    // Queues the answer for the dialog New FixtureType may show, so the action runs through.
    scripted().answers = {"actionPressed"};
    app->FileNewFixtureType_Action();
    EXPECT_EQ(WindowScollerWizard::existing(), nullptr);
}

} // namespace

namespace {

// Run by hand to refresh the picture of the wizard in the docs:
//   test_colour_media --gtest_also_run_disabled_tests --gtest_filter='*WizardPicture*'
TEST_F(ScrollerWizardTest, DISABLED_WizardPicture) {
    addChannel(scroller(1001));
    WindowScollerWizard* w = openWizardFor(0);
    const QList<std::pair<const char*, const char*>> picked{
        {"Lee", "106"}, {"Roscolux", "R002"}, {"GamColor", "105X"}, {"SuperGel", "SG080"}, {"ZQ colors", "3"}};
    // Adds a frame for each listed gel by pointing the picker row at it and calling AddFrame, as a
    // double-click does.
    for (const auto& [book, key] : picked) {
        for (int r = 0; r < gels()->rowCount(); ++r) {
            if (gels()->cell(r, 0) == book && gels()->cell(r, 1) == key) {
                w->mRowColorPicker = r;
                w->AddFrame();
            }
        }
    }
    gels()->selectOnlyRow(3);
    const QString path = QStringLiteral(QUORVANE_SOURCE_DIR "/docs/scroller-wizard.png");
    // Writes the grab into the source tree's docs folder; a failed save fails the test.
    ASSERT_TRUE(w->grab().save(path));
}

} // namespace
