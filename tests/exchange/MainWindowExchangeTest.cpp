/*
 * Tests that run the real main window's import and export menu commands, and the beam-angle
 * checks, the way a user would. Each test first loads scripted() with the files, folders or
 * answers a command will ask for, then triggers the menu item by name, then reads the window's
 * fields, scripted().messages or the exported file. The fixture starts a fresh main window and
 * adds the same three catalogue entries for every test. Teardown deletes any export window a test
 * left open. DialogsRoundTrip builds a fixture type only through the DMX channel and channel-set
 * dialogs, then checks that export, import and a second export give the same bytes.
 */
#include "RealAppFixture.h"

#include "channel_editor/ContainerControlAttributePicker.h"
#include "channel_editor/WindowDmxAdd.h"
#include "exchange/WindowExportChooser.h"
#include "functions/WindowChannelsetAdd.h"
#include "store/Module1.h"
#include "ui/ListBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>
#include <QTimer>

#include <memory>

namespace {

// The export and the import working with the real main window and menus.
class MainWindowExchange : public RealAppExchangeTest {
protected:
    void SetUp() override {
        RealAppExchangeTest::SetUp();
        main = startMainWindow();
        // Every test, and the dialogs' attribute pickers, see the same three catalogue entries.
        insertCatalogueEntry("DIMMER", "DIMMER", "RT_DIM", "RTDIM");
        insertCatalogueEntry("COLOR", "COLOR", "RT_COLOR", "RTCOLOR1");
        insertCatalogueEntry("CONTROL", "CONTROL", "RT_DUMMY", "RTDUMMY");
    }
    void TearDown() override {
        // FileExport can leave an export window open; it is deleted before the base teardown.
        if (WindowExportChooser* chooser = WindowExportChooser::existing())
            delete chooser;
        RealAppExchangeTest::TearDown();
    }

    // Fires the action as a menu choice would, so scripted() must already hold whatever the
    // command will ask for.
    void trigger(const char* item) { app->menuBar().item(item)->trigger(); }

    // A QPointer, because a test deletes the window and main must then read as null rather than
    // dangle.
    QPointer<Window1> main;
};

TEST_F(MainWindowExchange, ImportFillsTheHeaderAndTheChannelList) {
    // Both are set before the import, so the later checks show it was the import that set the
    // class to "Mirror" and kept the label hidden.
    main->PopupMenuModuleClass->setCurrentIndex(0);
    main->WorkingLabel->setVisible(false);
    // Answers the import's open-file question; any message the import shows fails the next check
    // and is printed joined by "|".
    scripted().openFiles = {dataFile("fixture_roundtrip.xml")};
    trigger("FileImport");
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join("|").toStdString();

    EXPECT_EQ(main->TextFieldFixTypeName->text(), "Round & Trip");
    EXPECT_EQ(main->TextFieldFixTypeMode->text(), "Mode 16");
    EXPECT_EQ(main->TextFieldFixTypeShortName->text(), "RT");
    EXPECT_EQ(main->TextFieldManufacturer->text(), "Smith & Co");
    EXPECT_EQ(main->TextFieldShortManufacturer->text(), "S&C");
    EXPECT_EQ(main->PopupMenuModuleClass->currentText(), "Mirror");
    EXPECT_EQ(main->PopupMenuModuleBeam->currentText(), "Effect");
    EXPECT_EQ(main->SliderBeamInt->value(), 14000);
    EXPECT_EQ(main->TextFieldFixTypeBeamAngle->text(), "25");

    ListBox* list = main->ListBoxDMXChannels;
    // Four rows with two start addresses: rows 0 and 2 are ticked as starts, and each row's
    // column-4 tag holds its start-address number, 1, 1, 2, 2.
    ASSERT_EQ(list->rowCount(), 4);
    EXPECT_EQ(list->cell(0, 0), "1");
    EXPECT_EQ(list->cell(0, 1), "2");
    EXPECT_EQ(list->cell(0, 2), "DIM");
    EXPECT_EQ(list->cell(0, 3), "1001");
    EXPECT_EQ(list->cell(0, 5), "255");
    // Row 1 has no fine channel, so its fine cell stays empty.
    EXPECT_EQ(list->cell(1, 1), "");
    const bool ticks[] = {true, false, true, false};
    const char* tags[] = {"1", "1", "2", "2"};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(list->cellType(row, 4), ListBox::CellType::CheckBox);
        EXPECT_EQ(list->cellCheck(row, 4), ticks[row]) << row;
        EXPECT_EQ(list->cellTag(row, 4), tags[row]) << row;
    }
    // The channel shown last is the current one, its whole context loaded from its row.
    EXPECT_EQ(main->mUIDCurrent, "1004");
    // Every remembered value of the current channel is compared with the cells of row 3, the last
    // row.
    EXPECT_EQ(list->selectedRow(), 3);
    EXPECT_EQ(main->mRowDmxChannels, 3);
    EXPECT_EQ(main->mAttributeNameDmxChannels, list->cell(3, 2));
    EXPECT_EQ(main->mAttributeCoarseDmxChannels, list->cell(3, 0));
    EXPECT_EQ(main->mAttributeFineDmxChannels, list->cell(3, 1));
    EXPECT_EQ(main->mAttributeHighlightValue, list->cell(3, 5));
    // Column 7 of each channel-set row carries the uid of the channel it belongs to.
    for (int r = 0; r < main->ListBoxChannelSets->rowCount(); ++r)
        EXPECT_EQ(main->ListBoxChannelSets->cell(r, 7), "1004");
    EXPECT_TRUE(main->WorkingLabel->isHidden());
    EXPECT_FALSE(main->WorkingProgressWheel->isEnabled());
    EXPECT_EQ(Module1::actualUID, 1004);
}

TEST_F(MainWindowExchange, ImportedFileExportsBackFromTheMainWindow) {
    scripted().openFiles = {dataFile("fixture_roundtrip.xml")};
    trigger("FileImport");
    // Clears the import's record, so the export's single message stands alone.
    scripted().reset();
    scripted().folders = {temp.path()};
    trigger("FileExportToFolder");
    // The name joins manufacturer, type name and mode with "@", spaces turned into underscores:
    // "Smith & Co" becomes "Smith_&_Co".
    const QString path = temp.path() + "/Smith_&_Co@Round_&_Trip@Mode_16.xml";
    EXPECT_EQ(scripted().messages, QStringList{"Your fixture file Smith_&_Co@Round_&_Trip@Mode_16 has been exported"});
    const QByteArray exported = readFile(path);
    ASSERT_FALSE(exported.isEmpty());
    // Both files pass through canonical() before the comparison, so only what canonical() keeps is
    // compared.
    EXPECT_EQ(canonical(exported).toStdString(), canonical(readFile(dataFile("fixture_roundtrip.xml"))).toStdString());
}

TEST_F(MainWindowExchange, DriveExportCommandOpensTheExportWindowOnce) {
    trigger("FileExport");
    WindowExportChooser* chooser = WindowExportChooser::existing();
    ASSERT_NE(chooser, nullptr);
    // Marks the open window; if the second command refilled it, this value would change.
    chooser->mPopupValue = "kept";
    // The main window comes to the front first, so the check below shows that the second command
    // raised the chooser.
    main->activateWindow();
    QCoreApplication::processEvents();
    trigger("FileExport");
    EXPECT_EQ(WindowExportChooser::existing(), chooser);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), chooser) << "the open window comes to the front";
    EXPECT_EQ(chooser->mPopupValue, "kept") << "the open window is not listed again";

    delete chooser;
    // With the duplicate-channel warning set, the command opens no window at all.
    main->WarningDuplicateChannel = true;
    trigger("FileExport");
    EXPECT_EQ(WindowExportChooser::existing(), nullptr);
}

TEST_F(MainWindowExchange, ExportWithoutAMainWindowReadsEmptyFields) {
    delete main.data();
    // Runs any deletions posted while the window was destroyed, so nothing of it is left when the
    // writer reads the fields.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With no window to read, the document still carries "Fixture Type" as the name and
    // "Headmover" as the class.
    XmlWriteFixtureType writer;
    XmlDocPtr doc = writer.buildDocument();
    ASSERT_TRUE(doc);
    const QByteArray text = XmlWriteFixtureType::indentedText(doc.get());
    EXPECT_EQ(elementAttributes(text, "FixtureType")->value("name"), "Fixture Type");
    EXPECT_EQ(elementAttributes(text, "Module")->value("class"), "Headmover");
}

// The beam angle as users enter it, typed (the key filter lets digits through) or
// pasted (nothing filters a paste): what a console cannot use is refused as the entry
// ends, naming the field and its range, and the angle held before stays, in the field
// and in the file.
TEST_F(MainWindowExchange, BeamAngleEntryIsCheckedAsItEnds) {
    // One entry and its expected outcome: whether it was refused, the field's text afterwards, and
    // the file's beam_angle.
    struct Case {
        const char* entry;
        bool paste;
        bool refused;
        const char* shown; // the field once the entry ended
        const char* file;  // beam_angle of the export that follows
    };
    const QString refusal = "Beam angle must be a whole number from 0 to 360.";
    // Typed "-3" is not refused but shows "3": the key filter drops the minus. Typed "361" passes
    // the filter and is refused, so "40" comes back. Pasted " 30 " is accepted as "30".
    const Case cases[] = {
        {"25 deg", true, true, "40", "40"},  {"12.5", true, true, "40", "40"}, {"-3", true, true, "40", "40"},
        {"9999", true, true, "40", "40"},    {"1e3", true, true, "40", "40"},  {"abc", true, true, "40", "40"},
        {"361", false, true, "40", "40"},    {"-3", false, false, "3", "3"},   {" 30 ", true, false, "30", "30"},
        {"360", false, false, "360", "360"}, {"0", false, false, "0", "0"},    {"", true, false, "", "19"},
    };
    main->TextFieldManufacturer->setText("Maker");
    main->TextFieldFixTypeName->setText("Angles");
    QLineEdit* field = main->TextFieldFixTypeBeamAngle;
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.entry << '"' << (c.paste ? " pasted" : " typed"));
        // Each case starts from the angle 40, the value a refusal must bring back.
        field->setText("40");
        scripted().reset();
        field->setFocus();
        // Selecting all makes the entry replace the 40 instead of adding to it.
        field->selectAll();
        if (c.paste) {
            QApplication::clipboard()->setText(c.entry);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(field, c.entry);
        }
        // Moving the focus away ends the entry, which is when the check runs.
        main->TextFieldFixTypeMode->setFocus();
        EXPECT_EQ(scripted().messages, c.refused ? QStringList{refusal} : QStringList{});
        EXPECT_EQ(field->text(), c.shown);
        // Only the export's own messages follow; the refusal has already been checked.
        scripted().reset();
        EXPECT_EQ(elementAttributes(exportToFolder(), "Module")->value("beam_angle"), c.file);
    }
}

// An entry not ended yet (a menu's shortcut pressed in the field) exports the angle held
// before it while it is unusable; an angle the program set, an imported file's, is
// never checked, whatever it holds.
TEST_F(MainWindowExchange, BeamAngleOfTheFileIsNeverAnEntryRefused) {
    main->TextFieldManufacturer->setText("Maker");
    main->TextFieldFixTypeName->setText("Angles");
    QLineEdit* field = main->TextFieldFixTypeBeamAngle;
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    // The paste below is never ended by leaving the field, so no refusal comes, and the unusable
    // text must not reach the file.
    field->setText("40");
    field->setFocus();
    field->selectAll();
    QApplication::clipboard()->setText("25 deg");
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(elementAttributes(exportToFolder(), "Module")->value("beam_angle"), "40");
    // A usable angle goes into the file even before the entry ends.
    field->selectAll();
    QTest::keyClicks(field, "35");
    EXPECT_EQ(elementAttributes(exportToFolder(), "Module")->value("beam_angle"), "35");

    // The import sets the field while the user is in it: the file's angle is no entry.
    scripted().reset();
    // Two "Delete All" answers stand ready for the questions the import may ask before it replaces
    // the work.
    scripted().answers = {"Delete All", "Delete All"};
    scripted().openFiles = {dataFile("fixture_non_numeric.xml")};
    trigger("FileImport");
    ASSERT_EQ(field->text(), "wide");
    // The focus leaves, enters and leaves the field again; an entry ending here must still not
    // check the file's "wide".
    main->TextFieldFixTypeMode->setFocus();
    field->setFocus();
    main->TextFieldFixTypeMode->setFocus();
    EXPECT_EQ(field->text(), "wide");
    EXPECT_TRUE(scripted().messages.filter("Beam angle").isEmpty()) << scripted().messages.join("|").toStdString();
    EXPECT_EQ(elementAttributes(exportToFolder(), "Module")->value("beam_angle"), "wide");
}

// A fixture type made only through the dialogs: channels through the DMX channel
// dialog, sets added, edited and deleted through the channel-set commands, slots with
// colours, a default from the list's box.
class DialogsRoundTrip : public MainWindowExchange {
protected:
    // Runs the warning timer's action first, so the button's enabled state is current before the
    // test requires it to be enabled.
    void press(QPushButton* button) {
        main->WarningTimer_Action();
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void clickCell(ListBox* list, int row, int column) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, column)).center());
    }
    void addChannel(const char* attribute, const char* coarse) {
        press(main->PushButtonAddRow);
        WindowDmxAdd* d = WindowDmxAdd::existing();
        ASSERT_NE(d, nullptr);
        d->ContainerControlAttributePicker1->ComboBox1->setEditText(attribute);
        d->ContainerControlAttributePicker1->TextFieldDmxCoarse->setText(coarse);
        QTest::mouseClick(d->PushButtonUpdate, Qt::LeftButton);
        // "Save" closes the dialog; if it stays open, the messages explaining why are printed.
        ASSERT_EQ(WindowDmxAdd::existing(), nullptr) << scripted().messages.join("|").toStdString();
    }
    // Adds a set below the row last clicked; a slot with a colour when given.
    void addSet(int below, const char* choice, const char* name, const char* from, const char* to,
                const char* slot = "", const char* r = "", const char* g = "", const char* b = "") {
        // The row clicked here is the one the new set goes below.
        clickCell(main->ListBoxChannelSets, below, 1);
        press(main->PushButtonAddRowChannelset);
        WindowChannelsetAdd* d = WindowChannelsetAdd::existing();
        ASSERT_NE(d, nullptr);
        // The choice is found by its shown text, "Function : SUBATTRIBUTE".
        d->PopupMenu1->setCurrentIndex(d->PopupMenu1->findText(choice));
        d->TextFieldName->setText(name);
        d->TextFieldDmxFrom->setText(from);
        d->TextFieldDmxTo->setText(to);
        d->TextFieldSlotNumber->setText(slot);
        // A gel only for a set with a colour, as the picker hands one only when clicked.
        if (*r)
            d->setMediaComponents(r, g, b);
        QTest::mouseClick(d->PushButtonUpdate, Qt::LeftButton);
        ASSERT_EQ(WindowChannelsetAdd::existing(), nullptr) << scripted().messages.join("|").toStdString();
    }
};

TEST_F(DialogsRoundTrip, ExportImportExportIsIdenticalWithWheelsAndSlots) {
    main->TextFieldManufacturer->setText("Maker");
    main->TextFieldFixTypeName->setText("Dialogs");
    // The first channel is the dimmer on coarse channel 1; the next two channels take coarse 2 and
    // 3.
    addChannel("DIM", "1");
    // The default from the "open" set's box: 255.
    QTest::mouseClick(main->ListBoxChannelSets->viewport(), Qt::LeftButton, {},
                      main->ListBoxChannelSets->checkBoxRect(1, 6).center());

    addChannel("SCROLLER", "2");
    // Red and Blue become slots 1 and 2 of the scroller wheel, each with a colour; the spin set
    // has no slot.
    addSet(0, "Scroller : SCROLLERSELECT", "Red", "10", "20", "1", "218", "0", "0");
    addSet(1, "Scroller : SCROLLERSELECT", "Blue", "21", "40", "2", "0", "0", "255");
    addSet(2, "ScrollerSpin : SCROLLERSPIN", "Spin", "41", "200");
    // Edit a name, delete the generated "max".
    clickCell(main->ListBoxChannelSets, 2, 1);
    press(main->PushButtonEditRowChannelset);
    WindowChannelsetAdd::existing()->TextFieldName->setText("Deep Blue");
    QTest::mouseClick(WindowChannelsetAdd::existing()->PushButtonUpdate, Qt::LeftButton);
    // The spin set stands below the scroller's sets, "max" the last of them.
    ASSERT_EQ(main->ListBoxChannelSets->cell(4, 1), "Spin");
    clickCell(main->ListBoxChannelSets, 3, 1);
    ASSERT_EQ(main->ListBoxChannelSets->cell(3, 1), "max");
    press(main->PushButtonDeleteRowChannelset);

    // A second wheel: COLOR1 with a Green slot 1.
    addChannel("COLOR1", "3");
    addSet(1, "Select : COLOR1", "Green", "100", "120", "1", "0", "200", "0");
    ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join("|").toStdString();

    scripted().folders = {temp.path()};
    trigger("FileExportToFolder");
    const QString path = temp.path() + "/Maker@Dialogs@00.xml";
    const QByteArray first = readFile(path);
    ASSERT_FALSE(first.isEmpty()) << scripted().messages.join("|").toStdString();

    // Two wheels, one each for SCROLLERSELECT and COLOR1, and three slots: Red, Deep Blue and
    // Green.
    EXPECT_EQ(elementCount(first, "Wheel"), 2);
    EXPECT_EQ(elementCount(first, "Slot"), 3);
    QStringList wheels, functions;
    for (int i = 0; i < elementCount(first, "Wheel"); ++i) {
        const Attributes w = *elementAttributes(first, "Wheel", i);
        wheels << w.value("index") + " " + w.value("attribute") + " " + w.value("subattribute");
    }
    EXPECT_EQ(wheels, QStringList({"0 SCROLLER SCROLLERSELECT", "1 COLOR1 COLOR1"}));
    for (int i = 0; i < elementCount(first, "ChannelFunction"); ++i) {
        const Attributes f = *elementAttributes(first, "ChannelFunction", i);
        functions << f.value("subattribute") + ":" + f.value("wheel");
    }
    // A Wheel index counts from 0, but a function names its wheel counting from 1:
    // SCROLLERSELECT's wheel has index 0 and is named "1".
    EXPECT_EQ(functions, QStringList({"DIM:", "SCROLLERSELECT:1", "SCROLLERSPIN:", "COLOR1:2"}));
    const Attributes slot = *elementAttributes(first, "Slot", 1);
    // The second slot, entered as slot 2, is exported as index 1 and carries the edited name.
    EXPECT_EQ(slot.value("index") + " " + slot.value("media_name") + " " + slot.value("b"), "1 Deep Blue 255");
    // The 255 comes from the box clicked after the dimmer was added.
    EXPECT_EQ(elementAttributes(first, "ChannelType", 0)->value("default"), "255");

    scripted().reset();
    scripted().openFiles = {path};
    trigger("FileImport");
    ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join("|").toStdString();
    // The file is removed, so what is read afterwards can only be the second export.
    QFile::remove(path);
    scripted().folders = {temp.path()};
    trigger("FileExportToFolder");
    EXPECT_EQ(readFile(path).toStdString(), first.toStdString());
}

} // namespace
