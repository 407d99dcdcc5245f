/*
 * Opens WindowChannelsetAdd through the ChannelSetTest fixture and checks its behaviour.
 * showChannel puts a channel and its sets in the main window. add() opens the dialog for a new set
 * and edit(n) opens it on set n. dialog() returns the open dialog, or nullptr once it has closed.
 * The tests check the dialog's layout, the unit labels, the chooser rows with their wheel-only
 * controls, key filtering in the fields, Return and Escape, and the position kept in Module1's
 * DmxMapWindowLocation values.
 */
#include "ChannelSetFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {

using WindowChannelsetAddTest = ChannelSetTest;

// One row per type; these always come after the attribute's own rows in the chooser.
const QStringList kMoreRows = {"More of type DIMMER...",  "More of type POSITION...", "More of type GOBO...",
                               "More of type COLOR...",   "More of type BEAM...",     "More of type FOCUS...",
                               "More of type CONTROL...", "More of type SHAPERS...",  "More of type VIDEO..."};

TEST_F(WindowChannelsetAddTest, OpensAsLaidOutForAnAdd) {
    showChannel({"1", "", "SCROLLER", 1001, true, {{"SCROLLERSELECT", "min", "0", "0"}}});
    clickCell(sets(), 0, 1);
    add();
    WindowChannelsetAdd* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Add Function");
    EXPECT_EQ(d->size(), QSize(520, 334));
    // The main window's flag stays set while the dialog is open.
    EXPECT_TRUE(window->isOpenOtherWindow);
    EXPECT_EQ(d->LabelWhatsThis->text(), "");
    EXPECT_TRUE(d->CheckBoxAutoCreate->isChecked());
    EXPECT_EQ(d->LabelUID->text(), "1001");
    // The label holds the channel's id, 1001, but is not shown.
    EXPECT_FALSE(d->LabelUID->isVisibleTo(d));
    EXPECT_FALSE(d->LabelSubattributeDescription->isVisibleTo(d));
    EXPECT_TRUE(d->RadioButtonFeatureDecimal->isChecked());
    EXPECT_EQ(d->LabelUnits1->text(), "(0-255)");
    EXPECT_EQ(chooserRows(), QStringList({"Scroller : SCROLLERSELECT", "ScrollerSpin : SCROLLERSPIN",
                                          "ScrollerRandom : SCROLLERRANDOM"}) +
                                 kMoreRows);
    EXPECT_EQ(d->PopupMenu1->currentIndex(), 0);
    // The first row is a wheel row, so its controls show.
    EXPECT_TRUE(d->TextFieldSlotNumber->isVisibleTo(d));
    EXPECT_TRUE(d->RectangleColorMedia->isVisibleTo(d));
    EXPECT_EQ(d->RectangleColorMedia->FillColor(), QColor(0, 0, 0)) << "no gel yet: a save stores black";
    for (QPushButton* b : {d->PushButtonUpdate, d->PushButtonCancel, d->PushButtonUpdateNew})
        EXPECT_EQ(b->width(), 110);
}

TEST_F(WindowChannelsetAddTest, UnitsFollowTheChannelAndTheRadioButtons) {
    // A fine channel "2" makes the dialog open with 16-bit units selected.
    showChannel({"1", "2", "DIM", 1001, true, {{"DIM", "closed", "0", "0"}}});
    edit(0);
    WindowChannelsetAdd* d = dialog();
    EXPECT_TRUE(d->RadioButtonFeature16Bit->isChecked());
    EXPECT_TRUE(d->UnitsAre16Bit);
    const std::pair<QRadioButton*, const char*> cases[] = {{d->RadioButtonFeaturePercent, "(0-100)"},
                                                           {d->RadioButtonFeatureDecimal, "(0-255)"},
                                                           {d->RadioButtonFeature16Bit, "(0-65535)"}};
    // Each radio button sets both unit labels, the one for the from field and the one for the to
    // field, to the same range.
    for (const auto& [radio, label] : cases) {
        click(radio);
        EXPECT_EQ(d->LabelUnits1->text(), label);
        EXPECT_EQ(d->LabelUnits2->text(), label);
    }
}

TEST_F(WindowChannelsetAddTest, ChoosingAWheelRowShowsTheSlotAndHidingKeepsIt) {
    showChannel({"1", "", "COLOR2", 1001, true, {{"COLOR2", "min", "0", "0"}}});
    clickCell(sets(), 0, 1);
    add();
    WindowChannelsetAdd* d = dialog();
    choose("Spin : COLOR2_SPIN");
    // Spin and random rows hide the slot and media controls; only the Select row shows them.
    EXPECT_FALSE(d->TextFieldSlotNumber->isVisibleTo(d));
    EXPECT_FALSE(d->LabelWheelMedia->isVisibleTo(d));
    choose("Select : COLOR2");
    for (QWidget* w : {static_cast<QWidget*>(d->LabelSlot), static_cast<QWidget*>(d->LabelWheelMedia),
                       static_cast<QWidget*>(d->TextFieldSlotNumber), static_cast<QWidget*>(d->RectangleColorMedia)})
        EXPECT_TRUE(w->isVisibleTo(d));
    retype(d->TextFieldSlotNumber, "4");
    choose("Rnd : COLOR2WHEELRANDOM");
    EXPECT_FALSE(d->TextFieldSlotNumber->isVisibleTo(d));
    // Hiding the slot field keeps its typed value, so choosing Select again shows 4.
    EXPECT_EQ(d->TextFieldSlotNumber->text(), "4");
}

TEST_F(WindowChannelsetAddTest, MoreOfATypeReplacesTheRows) {
    showChannel({"1", "", "NOT_IN_CATALOGUE", 1001, true, {{"ODD", "a", "0", "0"}}});
    clickCell(sets(), 0, 1);
    add();
    // With an attribute the catalogue does not list, only the type rows appear and nothing is
    // selected.
    EXPECT_EQ(chooserRows(), kMoreRows) << "an attribute outside the catalogue";
    EXPECT_EQ(dialog()->PopupMenu1->currentIndex(), -1) << "nothing chosen";

    choose("More of type CONTROL...");
    const QStringList rows = chooserRows();
    QStringList expectedMore = kMoreRows;
    expectedMore.removeAll("More of type CONTROL...");
    ASSERT_GT(rows.size(), expectedMore.size());
    // Choosing a type row replaces the list with that type's rows, followed by the other eight
    // type rows.
    EXPECT_EQ(rows.mid(rows.size() - expectedMore.size()), expectedMore);
    QStringList names;
    for (const QString& row : rows.mid(0, rows.size() - expectedMore.size()))
        names << row.split(' ').last();
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted) << "by subattribute name";
    EXPECT_EQ(dialog()->PopupMenu1->currentIndex(), 0);
    // After the switch, the first row is selected and becomes the chosen subattribute.
    EXPECT_EQ(dialog()->chosenSubAttribute(), names.first());
}

TEST_F(WindowChannelsetAddTest, WhatsThisShowsWhileThePointerIsOverTheChooser) {
    showChannel({"1", "", "DIM", 1001, true, {{"DIM", "closed", "0", "0"}}});
    edit(0);
    WindowChannelsetAdd* d = dialog();
    QEvent enter(QEvent::Enter);
    // Enter and Leave events are sent straight to the chooser, so no real pointer movement is
    // needed.
    QCoreApplication::sendEvent(d->PopupMenu1, &enter);
    EXPECT_EQ(d->LabelWhatsThis->text(), "What's this?");
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(d->PopupMenu1, &leave);
    EXPECT_EQ(d->LabelWhatsThis->text(), "");
    // The click shows its explanation as a message, which scripted() captures.
    QTest::mouseClick(d->LabelWhatsThis, Qt::LeftButton);
    EXPECT_EQ(scripted().messages,
              QStringList({"This is where you select the sort of visualisation that this attribute performs in ZQ3D"}));
}

TEST_F(WindowChannelsetAddTest, FieldsTakeOnlyTheirKeys) {
    showChannel({"1", "", "DIM", 1001, true, {{"DIM", "closed", "0", "0"}}});
    edit(0);
    WindowChannelsetAdd* d = dialog();
    for (QLineEdit* f : {d->TextFieldDmxFrom, d->TextFieldDmxTo, d->TextFieldSlotNumber}) {
        f->show();
        retype(f, "1a-2.3");
        // Number fields keep only digits: "1a-2.3" becomes "123".
        EXPECT_EQ(f->text(), "123");
    }
    retype(d->TextFieldName, "Deep Blue_2-b!?");
    // The name keeps letters, digits, spaces, underscores and hyphens, and drops "!?".
    EXPECT_EQ(d->TextFieldName->text(), "Deep Blue_2-b");
}

TEST_F(WindowChannelsetAddTest, ReturnSavesAndEscapeCancels) {
    showChannel({"1", "", "DIM", 1001, true, {{"DIM", "closed", "0", "0"}}});
    clickCell(sets(), 0, 1);
    add();
    dialog()->activateWindow();
    // Keys reach the field only once the dialog's window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog()));
    retype(dialog()->TextFieldDmxTo, "12");
    QTest::keyClick(dialog()->TextFieldDmxTo, Qt::Key_Escape);
    // Escape closes the dialog without a save, so the typed 12 is lost and the one set stays.
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(sets()->rowCount(), 1);

    edit(0);
    dialog()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog()));
    retype(dialog()->TextFieldDmxTo, "12");
    QTest::keyClick(dialog()->TextFieldDmxTo, Qt::Key_Return);
    EXPECT_EQ(dialog(), nullptr);
    // Return saves, and 12 lands in the set's DMX-to column.
    EXPECT_EQ(sets()->cell(0, 3), "12");
}

TEST_F(WindowChannelsetAddTest, OpensWhereADialogLastClosedHeldOnTheScreen) {
    showChannel({"1", "", "DIM", 1001, true, {{"DIM", "closed", "0", "0"}}});
    Module1::DmxMapWindowLocationLeft = 120;
    Module1::DmxMapWindowLocationTop = 80;
    edit(0);
    EXPECT_EQ(dialog()->pos(), QPoint(120, 80));
    dialog()->move(150, 90);
    click(dialog()->PushButtonCancel);
    // Closing writes the dialog's position back to Module1, with Cancel as well as Save.
    EXPECT_EQ(Module1::DmxMapWindowLocationLeft, 150);
    EXPECT_EQ(Module1::DmxMapWindowLocationTop, 90);

    Module1::DmxMapWindowLocationLeft = 100000;
    Module1::DmxMapWindowLocationTop = -5000;
    edit(0);
    // Within a few pixels: the frame the system adds once the dialog shows.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry().adjusted(-4, -4, 4, 4);
    EXPECT_TRUE(area.contains(dialog()->geometry())) << dialog()->x() << "," << dialog()->y();
}

// Run by hand to refresh the picture of the dialog in the docs:
//   test_functions --gtest_also_run_disabled_tests --gtest_filter='*DialogPicture*'
TEST_F(WindowChannelsetAddTest, DISABLED_DialogPicture) {
    // Disabled by default. It opens set 1, a wheel set with a gel, and saves a picture of the
    // dialog under the source tree's docs folder.
    showChannelWithWheel({"1", "", "SCROLLER", 1001, true,
                          {{"SCROLLERSELECT", "Open", "0", "0"},
                           {"SCROLLERSELECT", "Primary Red", "10", "20", "1", "218 0 0"}}});
    edit(1);
    const QString path = QStringLiteral(QUORVANE_SOURCE_DIR "/docs/channel-set-dialog.png");
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(dialog()->grab().save(path));
}

} // namespace
