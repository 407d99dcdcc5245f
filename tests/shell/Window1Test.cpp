/*
 * Checks the main window as it opens and as a user drives it. This covers its placement, minimum
 * size and anchors, the menu bar and shortcuts, and the header fields that derive short names and
 * the export file name. It also covers key filters, the snapping intensity slider, the beam-angle
 * hint, the close question, its role as Module1's main window, the starting states of its
 * controls, the list columns and the subattribute panel. The fixture supplies window, app and
 * scripted(), which records messages and questions and answers questions from a preset list. A
 * disabled test builds a sample fixture type and saves a picture of the window.
 */
#include "MainWindowFixture.h"

#include "store/DBAccessController.h"

#include "functions/ContainerControlSubAtts.h"
#include "ui/ListBox.h"
#include "ui/WindowKinds.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>

namespace {

using Window1Test = ShellTest;

// Requires a header item in every column; returns the header texts from left to right.
QStringList headings(const ListBox* list) {
    QStringList texts;
    for (int c = 0; c < list->columnCount(); ++c)
        texts.append(list->horizontalHeaderItem(c)->text());
    return texts;
}

TEST_F(Window1Test, OpensTitledAtAQuarterOfTheScreenAndOnlyGrows) {
    // geometry is the whole screen and availableGeometry the part left free; the quarter point
    // comes from the former, and the room the window must fit in from the latter.
    const QRect screen = QGuiApplication::screens().first()->geometry();
    const QRect area = QGuiApplication::screens().first()->availableGeometry();
    EXPECT_EQ(window->windowTitle(), "ZQ Quorvane [v1.2.1.3]");
    // A quarter of the way in, as far as the screen leaves room for the whole window.
    const QPoint quarter(screen.width() / 4, screen.height() / 4);
    // placeInside moves the quarter point back wherever the window would otherwise run past the
    // available area.
    EXPECT_EQ(window->pos(), placeInside(area, quarter, window->size()));
    // 996 by 599 is the central widget's starting size and its smallest.
    EXPECT_EQ(window->centralWidget()->size(), QSize(996, 599));

    // Shrinking the window below that leaves the central widget at 996 by 599, while growing the
    // window widens it.
    window->resize(400, 300);
    EXPECT_EQ(window->centralWidget()->size(), QSize(996, 599));
    window->resize(1200, 800);
    EXPECT_GT(window->centralWidget()->width(), 996);
}

TEST_F(Window1Test, ControlsFollowTheirAnchorsAsTheWindowGrows) {
    // Each control's expected shift and growth after the window grows by 100 in width and 50 in
    // height. ListBoxChannelSets grows by 100 by 50, so it follows all four edges. Label9 moves
    // 100 right and 50 down at constant size, so it stays at the bottom right.
    struct Expect {
        QWidget* control;
        QPoint moves;  // by how much of the growth (+100, +50)
        QSize stretches;
    };
    const Expect expected[] = {
        {window->TextFieldFixTypeName, {0, 0}, {0, 0}},
        {window->ListBoxDMXChannels, {0, 0}, {0, 50}},
        {window->ListBoxChannelSets, {0, 0}, {100, 50}},
        {window->GroupBox1, {0, 50}, {100, 0}},
        {window->ContainerControlSubAtts1, {0, 50}, {0, 0}},
        {window->PushButtonAddRow, {0, 50}, {0, 0}},
        {window->PushButtonEditRowChannelset, {0, 50}, {0, 0}},
        {window->PushButtonScrollerGelstring, {100, 50}, {0, 0}},
        {window->Label9, {100, 50}, {0, 0}},
    };
    // Geometries are taken before the resize, so only the differences are compared.
    QList<QRect> before;
    for (const Expect& e : expected)
        before.append(e.control->geometry());

    window->resize(window->width() + 100, window->height() + 50);

    for (int i = 0; i < int(std::size(expected)); ++i) {
        const QRect now = expected[i].control->geometry();
        EXPECT_EQ(now.topLeft() - before[i].topLeft(), expected[i].moves) << i;
        EXPECT_EQ(now.size() - before[i].size(), expected[i].stretches) << i;
    }
}

TEST_F(Window1Test, MenuBarHoldsFileEditAndToolsWithTheirShortcuts) {
    const QList<QAction*> top = window->menuBar()->actions();
    // Exactly three top-level menus.
    ASSERT_EQ(top.size(), 3);
    QStringList titles;
    for (QAction* a : top)
        titles.append(a->text());
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "Tools"}));

    // Lists only visible items, with separators written as "-", so hidden items such as New
    // Scroller do not appear.
    auto shown = [](QMenu* menu) {
        QStringList items;
        for (QAction* a : menu->actions()) {
            if (a->isVisible())
                items.append(a->isSeparator() ? "-" : a->text());
        }
        return items;
    };
    EXPECT_EQ(shown(top[0]->menu()), (QStringList{"New FixtureType", "-", "Import...", "-", "Export to Folder...",
                                                  "Export to USB Drive...", "-", "&Quit"}));
    EXPECT_EQ(shown(top[1]->menu()),
              (QStringList{"&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All"}));
    EXPECT_EQ(shown(top[2]->menu()), QStringList{"Macros"});

    // The scroller item exists under its name but is both hidden and disabled.
    QAction* scroller = app->menuBar().item("FileNewScroller");
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->text(), "New Scroller");
    EXPECT_FALSE(scroller->isVisible());
    EXPECT_FALSE(scroller->isEnabled());

    // An empty key string builds an empty QKeySequence, so the items paired with one must have no
    // shortcut.
    const std::pair<const char*, const char*> shortcuts[] = {
        {"FileNewFixtureType", ""},  {"FileImport", ""},      {"FileExportToFolder", "Ctrl+Shift+S"},
        {"FileExport", "Ctrl+Shift+E"}, {"FileQuit", "Ctrl+Q"}, {"EditUndo", "Ctrl+Z"},
        {"EditCut", "Ctrl+X"},        {"EditCopy", "Ctrl+C"},  {"EditPaste", "Ctrl+V"},
        {"EditClear", ""},            {"EditSelectAll", "Ctrl+A"}, {"ToolsMacros", ""},
    };
    for (const auto& [name, keys] : shortcuts) {
        QAction* item = app->menuBar().item(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(keys))) << name;
        EXPECT_TRUE(item->isEnabled()) << name;
    }
    // Each separator is looked up by object name and must exist as a separator.
    for (const char* separator :
         {"UntitledSeparator", "UntitledSeparator1", "UntitledSeparator0", "EditSeparator1", "EditSeparator2"})
        EXPECT_TRUE(app->menuBar().item(separator)->isSeparator()) << separator;
}

TEST_F(Window1Test, NameAndManufacturerGiveShortNamesAndTheFileName) {
    EXPECT_TRUE(window->LabelFilename1->isHidden());
    // A short name typed by hand is overwritten as soon as the name changes.
    window->TextFieldFixTypeShortName->setText("typed");

    QTest::keyClicks(window->TextFieldFixTypeName, "My Spot 2000");
    // Worked through: "My Spot 2000" loses its spaces and is cut to eight characters, giving
    // MySpot20. In the file name the spaces become underscores, and the empty fields give the
    // defaults manufacturer and 00.
    EXPECT_EQ(window->TextFieldFixTypeShortName->text(), "MySpot20");
    EXPECT_FALSE(window->LabelFilename1->isHidden());
    EXPECT_EQ(window->LabelFilename->text(), "manufacturer@My_Spot_2000@00.xml");

    QTest::keyClicks(window->TextFieldManufacturer, "A B");
    // "A B" gives the short manufacturer AB, and A_B in the file name below.
    EXPECT_EQ(window->TextFieldShortManufacturer->text(), "AB");

    window->TextFieldFixTypeShortName->setText("mine");
    QTest::keyClicks(window->TextFieldFixTypeMode, "1 2");
    EXPECT_EQ(window->TextFieldFixTypeShortName->text(), "mine") << "the mode leaves the short names";
    EXPECT_EQ(window->TextFieldShortManufacturer->text(), "AB");
    // The mode "1 2" enters the file name as 1_2.
    EXPECT_EQ(window->LabelFilename->text(), "A_B@My_Spot_2000@1_2.xml");

    // Emptied again, the fields give their defaults and the caption stays.
    window->TextFieldFixTypeName->clear();
    window->TextFieldManufacturer->clear();
    window->TextFieldFixTypeMode->clear();
    // Clearing the name empties the short name rather than bringing back the hand-typed one.
    EXPECT_EQ(window->TextFieldFixTypeShortName->text(), "");
    EXPECT_EQ(window->LabelFilename->text(), "manufacturer@name@00.xml");
    EXPECT_FALSE(window->LabelFilename1->isHidden());
}

TEST_F(Window1Test, AnyOfTheThreeFieldsShowsTheFileNameCaption) {
    for (int field = 0; field < 3; ++field) {
        // A fresh window for each field, so the caption starts hidden and only the one field typed
        // into can show it.
        delete window.data();
        window = Window1::instance();
        QLineEdit* const fields[] = {window->TextFieldFixTypeName, window->TextFieldManufacturer,
                                     window->TextFieldFixTypeMode};
        ASSERT_TRUE(window->LabelFilename1->isHidden());
        QTest::keyClicks(fields[field], "x");
        EXPECT_FALSE(window->LabelFilename1->isHidden()) << field;
    }
}

TEST_F(Window1Test, KeyFiltersGuardTheHeaderFieldsButPasteStillWorks) {
    struct Case {
        QLineEdit* field;
        const char* typed;
        const char* kept;
    };
    // Each field with what it keeps of the typed text. The name drops '.' and '/' but keeps '-',
    // '_' and spaces. The beam angle keeps digits only, so "1a-.9" becomes 19.
    const Case cases[] = {
        {window->TextFieldFixTypeName, "a.b/c-1_ x", "abc-1_ x"},
        {window->TextFieldFixTypeShortName, "S+p:ot", "Spot"},
        {window->TextFieldManufacturer, "Z&Q", "ZQ"},
        {window->TextFieldShortManufacturer, "z.q", "zq"},
        {window->TextFieldFixTypeMode, "m,1", "m1"},
        {window->TextFieldFixTypeBeamAngle, "1a-.9", "19"},
    };
    for (const Case& c : cases) {
        c.field->clear();
        QTest::keyClicks(c.field, c.typed);
        EXPECT_EQ(c.field->text(), c.kept) << c.typed;
    }

    window->TextFieldFixTypeBeamAngle->clear();
    // Pasting goes past the key filter, so "x-1" lands whole in the digits-only beam-angle field.
    QApplication::clipboard()->setText("x-1");
    QTest::keyClick(window->TextFieldFixTypeBeamAngle, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window->TextFieldFixTypeBeamAngle->text(), "x-1");
}

TEST_F(Window1Test, BeamIntensitySnapsToWholeThousands) {
    // Each value set and the nearest thousand it snaps to: 12499 goes down to 12000, 19600 goes up
    // to 20000, and 5000 and 20000 stay as they are.
    const std::pair<int, int> cases[] = {
        {12345, 12000}, {19600, 20000}, {5000, 5000}, {20000, 20000}, {12499, 12000}, {5499, 5000},
    };
    // The slider starts at 12000, with the label showing the same number.
    EXPECT_EQ(window->SliderBeamInt->value(), 12000);
    EXPECT_EQ(window->SliderBeamIntLabel->text(), "12000");
    for (const auto& [set, snapped] : cases) {
        window->SliderBeamInt->setValue(set);
        EXPECT_EQ(window->SliderBeamInt->value(), snapped) << set;
        EXPECT_EQ(window->SliderBeamIntLabel->text(), QString::number(snapped)) << set;
    }

    // A page step of the keyboard (20) is too small to leave the thousand.
    window->SliderBeamInt->setValue(12000);
    // PageUp turns 12000 into 12020, which snaps back to 12000; End then reaches the top value,
    // 20000.
    QTest::keyClick(window->SliderBeamInt, Qt::Key_PageUp);
    EXPECT_EQ(window->SliderBeamInt->value(), 12000);
    QTest::keyClick(window->SliderBeamInt, Qt::Key_End);
    EXPECT_EQ(window->SliderBeamIntLabel->text(), "20000");
}

TEST_F(Window1Test, BeamAngleHintOnlyWhileAZoomChannelExists) {
    // Without a ZOOM row in channeltype_table, typing a beam angle shows nothing.
    QTest::keyClicks(window->TextFieldFixTypeBeamAngle, "19");
    EXPECT_TRUE(scripted().messages.isEmpty());

    // One ZOOM row is enough to make every change to the beam-angle field show the hint.
    ASSERT_TRUE(Module1::myDB->write(
        "INSERT INTO channeltype_table (ACTUAL_UID, CHANNELTYPE_ATTRIBUTE_NAME) VALUES (?, ?)", {1001, "ZOOM"}));
    window->TextFieldFixTypeBeamAngle->clear();
    QTest::keyClicks(window->TextFieldFixTypeBeamAngle, "1");
    const QString hint = "The Physical From To values of the ZOOM subattribtue will determine the beam angle, "
                         "please enter '1' in this field.";
    EXPECT_EQ(scripted().messages, (QStringList{hint, hint})) << "the clear and the typed 1 are both changes";
    EXPECT_EQ(window->TextFieldFixTypeBeamAngle->text(), "1");
}

TEST_F(Window1Test, CloseAsksAndCancelKeepsEverything) {
    // storeFixtureTypeRows writes the four fixture-type rows that are counted at the end.
    storeFixtureTypeRows();
    window->ListBoxDMXChannels->addRow({"1", "", "DIM", "1001"});
    window->ListBoxChannelSets->addRow({"DIM", "open"});
    window->ContainerControlSubAtts1->TextFieldFeatureFrom->setText("5");
    window->TextFieldFixTypeName->setText("Spot");

    // The scripted answer picks Cancel, so close() returns false and nothing is emptied.
    scripted().answers = {"cancelPressed"};
    EXPECT_FALSE(window->close());
    ASSERT_EQ(scripted().questions.size(), 1);
    const ScriptedInteraction::Question& q = scripted().questions[0];
    EXPECT_EQ(q.message, "Any changes made since the last export will be lost.");
    EXPECT_EQ(q.action, "Close");
    EXPECT_EQ(q.cancel, "Cancel");
    // The question carries an alternate button text, but that button is not shown.
    EXPECT_EQ(q.alternate, "NOT VISIBLE--->");
    EXPECT_FALSE(q.showAlternate);
    EXPECT_EQ(Window1::existing(), window.data());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->ListBoxDMXChannels->rowCount(), 1);
    EXPECT_EQ(window->ListBoxChannelSets->rowCount(), 1);
    EXPECT_EQ(window->ContainerControlSubAtts1->TextFieldFeatureFrom->text(), "5");
    EXPECT_EQ(window->TextFieldFixTypeName->text(), "Spot");
    // The stored fixture-type rows survive the cancelled close.
    EXPECT_EQ(fixtureTypeRows(), 4);
}

TEST_F(Window1Test, CloseAnsweredCloseEmptiesTheFixtureTypeAndGoes) {
    storeFixtureTypeRows();
    window->ListBoxDMXChannels->addRow({"1", "", "DIM", "1001"});
    window->ListBoxChannelSets->addRow({"DIM", "open"});
    window->ContainerControlSubAtts1->TextFieldFeatureDmxRangeTo->setText("255");

    // Answering Close makes close() return true and empties the lists, the panel fields and the
    // fixture-type rows, while the catalogue tables stay.
    scripted().answers = {"actionPressed"};
    EXPECT_TRUE(window->close());
    // The window is deleted later, not at once, so it can still be inspected here.
    ASSERT_NE(window.data(), nullptr) << "the window goes with the event loop";
    EXPECT_EQ(window->ListBoxDMXChannels->rowCount(), 0);
    EXPECT_EQ(window->ListBoxChannelSets->rowCount(), 0);
    EXPECT_EQ(window->ContainerControlSubAtts1->TextFieldFeatureDmxRangeTo->text(), "");
    EXPECT_EQ(fixtureTypeRows(), 0);
    EXPECT_TRUE(cataloguesKept());
    // Once closed, existing() no longer returns the window even though the object still lives.
    EXPECT_EQ(Window1::existing(), nullptr) << "a closed window is not handed out";

    // Running the deferred deletes destroys the window, and with it Module1's reference to its
    // main window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.data(), nullptr);
    EXPECT_EQ(Module1::mainWindow(), nullptr);

    // The next reference builds a fresh main window.
    window = Window1::instance();
    EXPECT_EQ(Module1::mainWindow(), window.data());
    EXPECT_EQ(window->TextFieldFixTypeName->text(), "");
}

TEST_F(Window1Test, QuitGoesThroughTheCloseQuestion) {
    // Quit asks the same close question, so the count of recorded questions rises by one per
    // trigger.
    QAction* quit = app->menuBar().item("FileQuit");
    window->TextFieldFixTypeName->setText("Spot");
    scripted().answers = {"cancelPressed"};
    quit->trigger();
    EXPECT_EQ(scripted().questions.size(), 1);
    EXPECT_EQ(Window1::existing(), window.data()) << "Cancel keeps the program with its window";

    scripted().answers = {"actionPressed"};
    quit->trigger();
    EXPECT_EQ(scripted().questions.size(), 2);
    EXPECT_EQ(Window1::existing(), nullptr);
}

TEST_F(Window1Test, MovingTheWindowMovesWhereTheDialogsOpen) {
    // Moving to (100, 50) puts the dialogs at left 400 and top 40, that is 300 to the right of the
    // window's position and 10 above it.
    window->move(100, 50);
    EXPECT_EQ(Module1::DmxMapWindowLocationLeft, 400);
    EXPECT_EQ(Module1::DmxMapWindowLocationTop, 40);
}

TEST_F(Window1Test, IsTheMainWindowOfTheSharedModuleWhileItLives) {
    EXPECT_EQ(Module1::mainWindow(), window.data());
    window->TextFieldManufacturer->setText("ZQ");
    window->TextFieldFixTypeName->setText("Beam 1");
    // GenerateFileName gives the file name without the .xml ending; spaces in the name become
    // underscores, as in Beam_1.
    EXPECT_EQ(Module1::GenerateFileName(), "ZQ@Beam_1@00");

    EXPECT_TRUE(window->LabelDBEncrypted->isHidden());
    // The label is reached through Module1's main window, which is this window.
    Module1::mainWindow()->setDatabaseNotEncryptedVisible(true);
    EXPECT_FALSE(window->LabelDBEncrypted->isHidden());

    // With the window deleted, Module1 falls back to the default names.
    delete window.data();
    EXPECT_EQ(Module1::mainWindow(), nullptr);
    EXPECT_EQ(Module1::GenerateFileName(), "manufacturer@name@00");
}

TEST_F(Window1Test, StartsWithTheLayoutsStatesAndCaptions) {
    // !isHidden() is checked rather than isVisible(), so a control counts as shown by its own flag
    // whatever its parents show; s - states gives the failing entry's index.
    struct State {
        QWidget* control;
        bool shown;
        bool enabled;
    };
    const State states[] = {
        {window->PushButtonAddRow, true, true},
        {window->PushButtonEditRow, true, false},
        {window->PushButtonDeleteRow, true, false},
        {window->PushButtonDeleteAllRows, true, false},
        {window->PushButtonAddRowChannelset, true, true},
        {window->PushButtonEditRowChannelset, true, true},
        {window->PushButtonDeleteRowChannelset, true, true},
        {window->PushButtonScrollerGelstring, false, true},
        {window->LabelDuplicateAttribtues, true, true},
        {window->LabelDuplicateChannel, false, false},
        {window->Label9, false, true},
        {window->LabelFilename1, false, true},
        {window->LabelDBEncrypted, false, false},
        {window->WorkingProgressWheel, false, false},
        {window->WorkingLabel, false, false},
    };
    for (const State& s : states) {
        EXPECT_EQ(!s.control->isHidden(), s.shown) << s.control->objectName().toStdString() << &s - states;
        EXPECT_EQ(s.control->isEnabled(), s.enabled) << &s - states;
    }
    EXPECT_EQ(window->PushButtonDeleteAllRows->text(), QString::fromUtf8("\u21A9\uFE0E"));
    EXPECT_EQ(window->PushButtonEditRow->text(), QString::fromUtf8("\u2026"));
    EXPECT_EQ(window->LabelDuplicateChannel->text(), QString::fromUtf8("\u26A0\uFE0F Dmx Collision"));
    EXPECT_EQ(window->GroupBox1->title(), "Sub Attributes");
    EXPECT_EQ(window->PopupMenuModuleClass->currentText(), "Headmover");
    EXPECT_EQ(window->PopupMenuModuleClass->count(), 4);
    EXPECT_EQ(window->PopupMenuModuleBeam->currentText(), "Spot");
    EXPECT_EQ(window->PopupMenuModuleBeam->itemText(3), "Fibre");
    EXPECT_EQ(window->TextFieldFixTypeBeamAngle->placeholderText(), "19");
    {
        // The fixture stopped the timers of its window; a new one starts them.
        delete window.data();
        // Only a newly built window shows its timers running; stopPendingTimers stops them again
        // so they do not fire during the rest of the test.
        window = Window1::instance();
        EXPECT_TRUE(window->WarningTimer->isActive());
        EXPECT_TRUE(window->DragReorderTimer->isActive());
        stopPendingTimers();
    }
    // Intervals are in milliseconds: the warning timer repeats every 30, and the drag-reorder
    // timer fires once after 25.
    EXPECT_EQ(window->WarningTimer->interval(), 30);
    EXPECT_FALSE(window->WarningTimer->isSingleShot());
    EXPECT_TRUE(window->DragReorderTimer->isSingleShot());
    EXPECT_EQ(window->DragReorderTimer->interval(), 25);

    // All of the window's state flags start false.
    const bool flags[] = {window->isOpenOtherWindow, window->WarningDuplicateChannel,
                          window->WarningDuplicateAttribute, window->userHasDeletedLastChannelSet,
                          window->userPressedChannelSetMinus};
    for (bool flag : flags)
        EXPECT_FALSE(flag);
}

TEST_F(Window1Test, ListsHaveTheirColumnsWithTheUidHidden) {
    const ListBox* dmx = window->ListBoxDMXChannels;
    EXPECT_EQ(headings(dmx), (QStringList{"Coarse", "Fine", "Attribute", "UID", "StartAddr", "Highlight"}));
    // Column 3 holds the UID and is hidden.
    EXPECT_TRUE(dmx->isColumnHidden(3));
    EXPECT_EQ(dmx->selectionMode(), QAbstractItemView::SingleSelection);
    // The attribute column is three times as wide as the coarse column.
    EXPECT_EQ(dmx->columnWidth(2), 3 * dmx->columnWidth(0));

    const ListBox* sets = window->ListBoxChannelSets;
    EXPECT_EQ(headings(sets), (QStringList{"3D Subattribute", "Function Name", "DmxFrom", "DmxTo", "Slot",
                                           "Auto-Create", "Default", "UID"}));
    // The sets list hides its UID in column 7 and allows selecting several rows.
    EXPECT_TRUE(sets->isColumnHidden(7));
    EXPECT_EQ(sets->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(sets->rowCount(), 0);
}

TEST_F(Window1Test, SubattributePanelSitsInTheGroupBoxFrame) {
    ContainerControlSubAtts* panel = window->ContainerControlSubAtts1;
    // The panel is a child of the central widget, lying over the group box frame rather than
    // inside it.
    EXPECT_EQ(panel->parentWidget(), window->centralWidget()) << "beside the group box, not inside it";
    // The panel's rectangle is fixed. The check below shifts childrenRect from the panel's own
    // coordinates by its position, so it is compared in the same coordinates as the group box.
    EXPECT_EQ(panel->geometry(), QRect(402, 426, 561, 128));
    // The panel's own box reaches past the frame's bottom edge; what it shows lies within.
    EXPECT_TRUE(window->GroupBox1->geometry().contains(panel->childrenRect().translated(panel->pos())));
    EXPECT_EQ(panel->ColourChip, QColor(Qt::black));
    EXPECT_FALSE(panel->DrawColourChip);
    EXPECT_EQ(panel->mBitSize, 0);
    EXPECT_EQ(panel->LabelSubAttributeCurrent->text(), "LABEL");
    EXPECT_TRUE(panel->LabelSubAttributeCurrent->isHidden());
    EXPECT_FALSE(panel->CheckBox1->isChecked());
    EXPECT_FALSE(panel->CheckBox1->isEnabled());
    EXPECT_EQ(panel->LabelFeature5->text(), "Minumum");

    // The range fields start disabled; once enabled they take numbers only, the
    // encoder and physical ones a minus as well, the physical ones a decimal point.
    const std::pair<QLineEdit*, const char*> fields[] = {
        {panel->TextFieldFeatureFrom, "-12"},          {panel->TextFieldFeatureTo, "-12"},
        {panel->TextFieldFeaturePhysicalFrom, "-1.2"}, {panel->TextFieldFeaturePhysicalTo, "-1.2"},
        {panel->TextFieldFeatureDmxRangeFrom, "12"},  {panel->TextFieldFeatureDmxRangeTo, "12"},
    };
    // Each range field keeps part of "-1a.2": from and to keep -12, the physical ones -1.2 and the
    // DMX-range ones 12.
    for (const auto& [field, kept] : fields) {
        EXPECT_FALSE(field->isEnabled());
        // Enabled by hand, because a disabled field takes no key clicks.
        field->setEnabled(true);
        QTest::keyClicks(field, "-1a.2");
        EXPECT_EQ(field->text(), kept);
    }
}

// Run by hand to refresh the picture of the window in the docs:
//   test_shell --gtest_also_run_disabled_tests --gtest_filter='*MainWindowPicture*'
using Window1PictureTest = MainWindowTest;
// Builds a sample fixture type from the header fields, five channels of 8 and 16 bits, wheel slot
// colours for COLOR1 and subattribute defaults. It then selects cells and saves a grab of the
// window as a PNG in the source tree's docs folder.
TEST_F(Window1PictureTest, DISABLED_MainWindowPicture) {
    QTest::keyClicks(window->TextFieldManufacturer, "ZQ");
    QTest::keyClicks(window->TextFieldFixTypeName, "My Spot 2000");
    QTest::keyClicks(window->TextFieldFixTypeMode, "16bit");
    addChannel({"1", "", "DIM", 1001, true, {{"DIM", "closed", "0", "0", "-", {}, {}, {}, true, "0"},
                                             {"DIM", "open", "1", "255", "-", {}, {}, {}, true, "0"}}});
    addChannel({"2", "3", "PAN", 1002, false,
                {{"PAN", "min", "0", "0", "-", {}, {}, {}, true, "32768"},
                 {"PAN", "home", "32768", "32768", "-", {}, {}, {}, true, "32768"},
                 {"PAN", "max", "65535", "65535", "-", {}, {}, {}, true, "32768"}}});
    addChannel({"4", "5", "TILT", 1003, false, {{"TILT", "min", "0", "0"}, {"TILT", "max", "65535", "65535"}}});
    addChannel({"6", "", "COLOR1", 1004, false,
                {{"COLOR1", "Open", "0", "63", "1", "255 255 255", "0", "0.50", true, "0"},
                 {"COLOR1", "Red", "64", "127", "2", "230 30 40", "-0.50", "0.50", true, "0"},
                 {"COLOR1", "Green", "128", "191", "3", "40 180 70", "-0.50", "0.50", false, "0"},
                 {"COLOR1", "Blue", "192", "255", "4", "40 70 200", "-0.50", "0", true, "0"}}});
    addChannel({"1", "", "STROBE", 1005, true, {{"STROBE", "min", "0", "0"}, {"STROBE", "max", "255", "255"}}});
    // One wheel row for each COLOR1 slot from 0 to 3, with its red, green and blue values.
    const char* const slot = "INSERT INTO wheel_table (WHEEL_INDEX, WHEEL_SUBATTRIBUTE, WHEEL_ATTRIBUTE_NAME, "
                             "WHEEL_SLOT_INDEX, WHEEL_SLOT_MEDIA_RED, WHEEL_SLOT_MEDIA_GREEN, WHEEL_SLOT_MEDIA_BLUE) "
                             "VALUES (0, 'COLOR1', 'COLOR1', ?, ?, ?, ?)";
    const int colours[][3] = {{255, 255, 255}, {230, 30, 40}, {40, 180, 70}, {40, 70, 200}};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Module1::myDB->write(slot, {i, colours[i][0], colours[i][1], colours[i][2]}));
    DBAccessController defaults;
    defaults.CHANNELFUNCTION_SUBATTRIBUTE = "COLOR1";
    defaults.CHANNELFUNCTION_ATTRIBUTE_NAME = "COLOR1";
    // Each pair holds a pointer to a DBAccessController member and the text assigned to that
    // member.
    for (auto [field, value] : {std::pair{&DBAccessController::CHANNELFUNCTION_FROM, "0"},
                                {&DBAccessController::CHANNELFUNCTION_TO, "100"},
                                {&DBAccessController::CHANNELFUNCTION_MIN_DMX_24, "0"},
                                {&DBAccessController::CHANNELFUNCTION_MAX_DMX_24, "16777215"},
                                {&DBAccessController::CHANNELFUNCTION_PHYSFROM, "0"},
                                {&DBAccessController::CHANNELFUNCTION_PHYSTO, "1"}})
        defaults.*field = value;
    defaults.UpdateSubAttributeDefaults();

    // CheckForErrors runs before the grab, so the warning labels match the channels.
    window->CheckForErrors();
    // Row 3 of the channel list is the COLOR1 channel.
    clickCell(window->ListBoxDMXChannels, 3, 2);
    // Clicks set row 1, then clears the selection in that list before the picture is taken.
    clickCell(window->ListBoxChannelSets, 1, 1);
    window->ListBoxChannelSets->clearSelection();
    // Called directly because the fixture's timers do not run; processEvents then lets the window
    // repaint before grab().
    window->WarningTimer_Action();
    QCoreApplication::processEvents();
    const QString path = QStringLiteral(QUORVANE_SOURCE_DIR "/docs/main-window.png");
    // Creates the docs folder if it is missing, so save() has somewhere to write.
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(window->grab().save(path));
}

} // namespace
