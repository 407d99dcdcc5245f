// New FixtureType, Import and closing the main window replace or drop the fixture type
// under edit. They ask "Any changes made since the last export will be lost." when the
// work differs from what the last export wrote or the last import read, and only then:
// "Cancel" leaves everything as it was, going on does what the command does.

#include "MainWindowState.h"
#include "WheelWizardDriver.h"

#include "exchange/WindowExportChooser.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSlider>

#include <functional>
#include <ostream>

namespace {

const QString kLost = QStringLiteral("Any changes made since the last export will be lost.");

// The file the work starts from: functions side by side on a channel, sets filed out
// of DMX order, a wheel; the export that follows the import numbers them anew.
const char* const kStartFile = "sets_out_of_order.xml";
// The file Import brings in over it.
const char* const kOtherFile = "fixture_macros.xml";

class ReplacingWork : public WheelWizardDriver {
protected:
    void TearDown() override {
        delete WindowExportChooser::existing();
        WheelWizardDriver::TearDown();
    }

public:
    // The start file imported, named as the exports name it, then exported or not:
    // nothing has changed since the last export or import.
    void startFromWork(bool exported) {
        if (exported) {
            importData(kStartFile);
            ASSERT_FALSE(exportNow().isEmpty()) << scripted().messages.join('|').toStdString();
        } else {
            scripted().reset();
            replaceWork("FileNewFixtureType");
            scripted().openFiles = {dataFile(kStartFile)};
            replaceWork("FileImport");
            scripted().openFiles.clear();
            ASSERT_EQ(attributes().size(), 2) << scripted().messages.join('|').toStdString();
        }
        scripted().reset();
    }

    // A click on the channel, then on its set.
    void clickSet(int channel, int set) {
        clickCell(dmx(), channel, 2);
        clickCell(sets(), set, 1);
    }

    // Tools > "Macros", a step added to the macro shown: its attribute picked, a value
    // and a hold typed; "Done".
    void addMacroStep() {
        trigger("ToolsMacros");
        WindowMacros* w = WindowMacros::existing();
        ASSERT_NE(w, nullptr);
        ListBox* steps = w->ListboxMacroActions;
        click(w->PushButtonAddRowChannelset);
        const int row = steps->rowCount() - 1;
        ASSERT_GE(row, 0);
        clickCell(steps, row, 0);
        ASSERT_TRUE(w->AttributePopupBox->isVisible());
        clickCell(w->AttributePopupBox, 0, 0);
        for (const auto& [column, text] : {std::pair{1, QStringLiteral("128")}, {2, QStringLiteral("3")}}) {
            clickCell(steps, row, column);
            QLineEdit* editor = steps->cellEditor();
            ASSERT_NE(editor, nullptr);
            QTest::keyClicks(editor, text);
        }
        click(w->PushButtonDone);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(WindowMacros::existing(), nullptr) << scripted().messages.join('|').toStdString();
    }

    // Everything the user sees or the export writes, and what was said about it.
    QStringList everything() { return finalState(main, scripted().messages); }

    // The fixture type holds nothing: no channel listed, no row in any table.
    bool holdsNothing() {
        return dmx()->rowCount() == 0 && countRows("channeltype_table") == 0 &&
               countRows("wheel_table") == 0 && countRows("macro_table") == 0 &&
               countRows("channelfunction_table") == 0;
    }

    // File > "New FixtureType", or File > "Import..." of the other file when it asks for one.
    void command(const char* item) {
        scripted().openFiles = {dataFile(kOtherFile)};
        trigger(item);
    }

    // What the command leaves when it went through: New an empty fixture type with empty
    // name, manufacturer and mode; Import the other file's channels and name.
    void expectDone(const char* item) {
        if (QLatin1StringView(item) == QLatin1StringView("FileNewFixtureType")) {
            EXPECT_TRUE(holdsNothing());
            EXPECT_EQ(main->TextFieldFixTypeName->text(), "");
            EXPECT_EQ(main->TextFieldManufacturer->text(), "");
            EXPECT_EQ(main->TextFieldFixTypeMode->text(), "");
        } else {
            EXPECT_EQ(attributes(), QStringList{"DIM"});
            EXPECT_EQ(main->TextFieldFixTypeName->text(), "Macro Lamp");
            EXPECT_EQ(countRows("macro_table"), 4);
        }
    }
};

struct Change {
    const char* name; // the test's name
    const char* what;
    std::function<void(ReplacingWork&)> make;
    bool lost; // whether the change is work the commands ask about
};

void PrintTo(const Change& change, std::ostream* os) {
    *os << change.what;
}

const Change kChanges[] = {
    {"Nothing", "nothing since the export", [](ReplacingWork&) {}, false},
    {"ChannelAdded", "a channel added through the DMX channel dialog",
     [](ReplacingWork& t) {
         ASSERT_TRUE(t.addChannel({"DIM", "3"}));
     },
     true},
    {"SetAdded", "a set added through the channel-set dialog",
     [](ReplacingWork& t) {
         t.clickSet(0, 0);
         t.addSet("COLOR1", "Amber", "128", "140");
     },
     true},
    {"SetRenamed", "a set renamed in its dialog",
     [](ReplacingWork& t) {
         t.clickSet(1, 1);
         ASSERT_TRUE(t.pressEdit(t.sets()));
         t.setDialog()->TextFieldName->setText("rotate medium");
         t.click(t.setDialog()->PushButtonUpdate);
         ASSERT_EQ(t.setDialog(), nullptr);
     },
     true},
    {"MacroStep", "a macro step added", [](ReplacingWork& t) { t.addMacroStep(); }, true},
    {"ShortManufacturer", "the short manufacturer typed",
     [](ReplacingWork& t) { QTest::keyClicks(t.main->TextFieldShortManufacturer, "X"); }, true},
    {"BeamType", "another beam type chosen",
     [](ReplacingWork& t) { t.main->PopupMenuModuleBeam->setCurrentIndex(2); }, true},
    {"Intensity", "the beam intensity moved",
     [](ReplacingWork& t) { t.main->SliderBeamInt->setValue(17000); }, true},
    {"ModeTypedBack", "the mode typed and typed back",
     [](ReplacingWork& t) {
         const QString before = t.main->TextFieldFixTypeMode->text();
         t.main->TextFieldFixTypeMode->end(false);
         QTest::keyClicks(t.main->TextFieldFixTypeMode, "2");
         QTest::keyClick(t.main->TextFieldFixTypeMode, Qt::Key_Backspace);
         ASSERT_EQ(t.main->TextFieldFixTypeMode->text(), before);
     },
     false},
    {"ChannelSavedUnchanged", "a channel opened in its dialog and saved unchanged",
     [](ReplacingWork& t) {
         t.clickCell(t.dmx(), 1, 2);
         ASSERT_TRUE(t.pressEdit(t.dmx()));
         t.click(t.dmxDialog()->PushButtonUpdate);
         ASSERT_EQ(t.dmxDialog(), nullptr);
     },
     false},
    {"SetSavedUnchanged", "a set out of DMX order opened in its dialog and saved unchanged",
     [](ReplacingWork& t) {
         t.clickSet(0, 4);
         ASSERT_TRUE(t.pressEdit(t.sets()));
         t.click(t.setDialog()->PushButtonUpdate);
         ASSERT_EQ(t.setDialog(), nullptr);
     },
     false},
    {"MacrosDone", "the macro editor opened and closed with \"Done\"",
     [](ReplacingWork& t) {
         t.trigger("ToolsMacros");
         ASSERT_NE(WindowMacros::existing(), nullptr);
         t.click(WindowMacros::existing()->PushButtonDone);
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
     },
     false},
    {"Clicks", "another channel and set clicked, a dialog cancelled",
     [](ReplacingWork& t) {
         t.clickSet(1, 2);
         ASSERT_TRUE(t.press(t.main->PushButtonAddRow));
         t.cancelDmxDialog();
     },
     false},
    // The list moves before the rows are written.
    {"ChannelDragged", "a channel dragged below another",
     [](ReplacingWork& t) {
         const QStringList before = t.attributes();
         t.drag(0, 1);
         ASSERT_NE(t.attributes(), before);
     },
     true},
    {"StartTicked", "a channel ticked as a start address",
     [](ReplacingWork& t) {
         const QList<bool> before = t.startTicks();
         t.clickBox(t.dmx(), 1, 4);
         ASSERT_NE(t.startTicks(), before);
     },
     true},
    {"StartTickedAndUnticked", "a channel ticked as a start address and unticked again",
     [](ReplacingWork& t) {
         const QList<bool> before = t.startTicks();
         t.clickBox(t.dmx(), 1, 4);
         t.clickBox(t.dmx(), 1, 4);
         ASSERT_EQ(t.startTicks(), before);
     },
     false},
};

class ReplacingWorkAfter : public ReplacingWork, public testing::WithParamInterface<Change> {};

TEST_P(ReplacingWorkAfter, NewAndImportAskOnlyWhenWorkWouldBeLostAndCancelKeepsEverything) {
    const Change& change = GetParam();
    for (const auto& [item, exported] : {std::pair{"FileNewFixtureType", true}, {"FileImport", true},
                                         {"FileNewFixtureType", false}, {"FileImport", false}}) {
        SCOPED_TRACE(testing::Message() << item << (exported ? " after the export" : " after the import"));
        ASSERT_NO_FATAL_FAILURE(startFromWork(exported));
        ASSERT_NO_FATAL_FAILURE(change.make(*this));
        scripted().reset();
        const QStringList before = everything();

        scripted().answers = {"cancelPressed"};
        command(item);
        ASSERT_EQ(scripted().questions.size(), change.lost ? 1 : 0);
        if (change.lost) {
            const ScriptedInteraction::Question& q = scripted().questions[0];
            EXPECT_EQ(q.message, kLost);
            EXPECT_EQ(q.action,
                      QLatin1StringView(item) == QLatin1StringView("FileImport") ? "Import" : "New");
            EXPECT_EQ(q.cancel, "Cancel");
            EXPECT_FALSE(q.showAlternate);
            EXPECT_TRUE(scripted().fileDialogTitles.isEmpty()) << "the file dialog never opened";
            EXPECT_EQ(everything(), before) << "Cancel changes nothing";

            // Cancel left the work as unexported as it was: the command asks again.
            scripted().reset();
            scripted().answers = {"actionPressed"};
            command(item);
            EXPECT_EQ(scripted().questions.size(), 1);
        }
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();
        expectDone(item);

        // Right after it nothing would be lost.
        scripted().reset();
        trigger("FileNewFixtureType");
        EXPECT_TRUE(scripted().questions.isEmpty());
        EXPECT_TRUE(holdsNothing());
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, ReplacingWorkAfter, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change>& info) {
                             return std::string(info.param.name);
                         });

// An editor without work, and one that the last command filled from a file or emptied:
// New and Import go through at once, and so does closing the main window.
TEST_F(ReplacingWork, NothingIsAskedOnAnEmptyEditorNorRightAfterNewOrAnImport) {
    const struct {
        const char* what;
        std::function<void(ReplacingWork&)> make;
    } states[] = {
        {"a fresh main window",
         [](ReplacingWork& t) {
             t.main->TextFieldManufacturer->clear();
             t.main->TextFieldFixTypeName->clear();
         }},
        {"a channel added and deleted again, the header typed and emptied",
         [](ReplacingWork& t) {
             t.main->TextFieldManufacturer->clear();
             t.main->TextFieldFixTypeName->clear();
             ASSERT_TRUE(t.addChannel({"PAN", "1"}));
             ASSERT_TRUE(t.deleteChannel(0));
             ASSERT_EQ(t.dmx()->rowCount(), 0);
         }},
        {"right after an import",
         [](ReplacingWork& t) {
             scripted().openFiles = {dataFile(kStartFile)};
             t.replaceWork("FileImport");
         }},
        {"right after New, the header's other fields as they were",
         [](ReplacingWork& t) {
             t.main->PopupMenuModuleClass->setCurrentIndex(3);
             t.main->TextFieldFixTypeBeamAngle->setText("25");
             ASSERT_TRUE(t.addChannel({"DIM", "1"}));
             t.replaceWork("FileNewFixtureType");
         }},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.what);
        delete main.data();
        delete WindowDmxAdd::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        useFreshWorkingDatabase();
        main = startMainWindow();
        main->TextFieldManufacturer->setText("Maker");
        main->TextFieldFixTypeName->setText("Sequence");
        ASSERT_NO_FATAL_FAILURE(state.make(*this));
        scripted().reset();

        trigger("FileNewFixtureType");
        EXPECT_TRUE(scripted().questions.isEmpty());
        EXPECT_TRUE(holdsNothing());
        command("FileImport");
        EXPECT_TRUE(scripted().questions.isEmpty());
        EXPECT_EQ(attributes(), QStringList{"DIM"});
        EXPECT_TRUE(main->close());
        EXPECT_TRUE(scripted().questions.isEmpty());
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();
    }
}

// A header field typed into an editor without channels is work too.
TEST_F(ReplacingWork, AHeaderTypedIntoAnEmptyEditorIsAskedAbout) {
    main->TextFieldManufacturer->clear();
    main->TextFieldFixTypeName->clear();
    QTest::keyClicks(main->TextFieldFixTypeName, "Spot");
    trigger("FileNewFixtureType");
    EXPECT_EQ(scripted().questions.size(), 1);
    EXPECT_EQ(main->TextFieldFixTypeName->text(), "Spot");
}

// Only an export that wrote its file counts: one refused, declined or failed leaves
// the work unexported, and the next New asks.
TEST_F(ReplacingWork, AnExportThatWroteNoFileLeavesTheWorkToBeAskedAbout) {
    const QString folder = temp.path();
    const QString exported = folder + "/Maker@Sequence@00.xml";
    const struct {
        const char* what;
        std::function<void(ReplacingWork&)> exportAttempt;
    } attempts[] = {
        {"refused while a collision warning stands",
         [folder](ReplacingWork& t) {
             ASSERT_TRUE(t.addChannel({"PAN", "1"}));
             t.main->WarningTimer_Action();
             ASSERT_TRUE(t.main->WarningDuplicateChannel);
             scripted().folders = {folder};
             t.trigger("FileExportToFolder");
             ASSERT_EQ(scripted().messages,
                       QStringList{"Please fix warnings before trying to create a fixturetype"});
         }},
        {"the folder dialog cancelled",
         [](ReplacingWork& t) {
             scripted().folders = {""};
             t.trigger("FileExportToFolder");
         }},
        {"the overwrite question answered \"Cancel\"",
         [folder, exported](ReplacingWork& t) {
             writeFile(exported, "old");
             scripted().folders = {folder};
             scripted().answers = {"cancelPressed"};
             t.trigger("FileExportToFolder");
             ASSERT_EQ(readFile(exported), "old");
         }},
        {"the file could not be written",
         [folder, exported](ReplacingWork& t) {
             // A folder where the file would go.
             ASSERT_TRUE(QFile::remove(exported));
             ASSERT_TRUE(QDir().mkpath(exported));
             scripted().folders = {folder};
             scripted().answers = {"actionPressed"};
             t.trigger("FileExportToFolder");
             ASSERT_EQ(scripted().messages.size(), 1);
             ASSERT_TRUE(QDir(exported).removeRecursively());
         }},
    };
    for (const auto& attempt : attempts) {
        SCOPED_TRACE(attempt.what);
        ASSERT_NO_FATAL_FAILURE(startFromWork(true));
        QTest::keyClicks(main->TextFieldShortManufacturer, "X");
        ASSERT_NO_FATAL_FAILURE(attempt.exportAttempt(*this));
        scripted().reset();
        trigger("FileNewFixtureType");
        EXPECT_EQ(scripted().questions.size(), 1);
        EXPECT_FALSE(holdsNothing()) << "not agreed to";
    }
}

// An export to a drive counts as the folder export does.
TEST_F(ReplacingWork, AfterADriveExportClosingAsksNothing) {
    const QString drive = temp.path() + "/STICK";
    ASSERT_TRUE(QDir().mkpath(drive));
    ASSERT_NO_FATAL_FAILURE(startFromWork(true));
    ASSERT_TRUE(addChannel({"DIM", "3"}));
    scripted().volumes = {{"STICK", drive}};
    trigger("FileExport");
    WindowExportChooser* chooser = WindowExportChooser::existing();
    ASSERT_NE(chooser, nullptr);
    chooser->PopupMenu1->setCurrentIndex(chooser->PopupMenu1->findText("STICK"));
    click(chooser->PushButton1);
    ASSERT_EQ(scripted().messages, QStringList{"Your fixture file Maker@Sequence@00 has been exported"});
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(scripted().questions.isEmpty()) << "closing after the drive export";
}

// "Import" agreed to, then no file: the file dialog cancelled, or a file the import
// refuses. The work stays as it was, and it is still work no export holds.
TEST_F(ReplacingWork, AnImportThatReadNoFileKeepsTheWorkAndItsQuestion) {
    for (const char* file : {"", "fixture_truncated.xml"}) {
        SCOPED_TRACE(file);
        ASSERT_NO_FATAL_FAILURE(startFromWork(true));
        ASSERT_TRUE(addChannel({"DIM", "3"}));
        const QStringList before = everything();
        scripted().answers = {"actionPressed"};
        scripted().openFiles = {*file ? dataFile(file) : QString()};
        trigger("FileImport");
        EXPECT_EQ(scripted().questions.size(), 1) << "one question for the one command";
        EXPECT_EQ(scripted().fileDialogTitles, QStringList{"Import FixtureType"});
        EXPECT_EQ(scripted().messages.size(), *file ? 1 : 0);
        scripted().messages.clear();
        EXPECT_EQ(everything(), before);

        scripted().reset();
        trigger("FileNewFixtureType");
        EXPECT_EQ(scripted().questions.size(), 1);
        EXPECT_FALSE(holdsNothing());
    }
}

// "Cancel" keeps the windows that edit a channel open with what they hold.
TEST_F(ReplacingWork, CancelKeepsAnOpenDialogWithWhatWasTypedIntoIt) {
    ASSERT_NO_FATAL_FAILURE(startFromWork(true));
    QTest::keyClicks(main->TextFieldShortManufacturer, "X");
    clickCell(dmx(), 1, 2);
    ASSERT_TRUE(pressEdit(dmx()));
    dmxDialog()->ContainerControlAttributePicker1->TextFieldHighlight->setText("77");
    const QStringList before = everything();

    for (const char* item : {"FileNewFixtureType", "FileImport"}) {
        scripted().reset();
        command(item);
        EXPECT_EQ(scripted().questions.size(), 1) << item;
        ASSERT_NE(dmxDialog(), nullptr) << item;
        EXPECT_EQ(dmxDialog()->ContainerControlAttributePicker1->TextFieldHighlight->text(), "77");
        EXPECT_EQ(everything(), before) << item;
    }
    scripted().reset();
    scripted().answers = {"actionPressed"};
    trigger("FileNewFixtureType");
    EXPECT_EQ(dmxDialog(), nullptr) << "closed unsaved";
    EXPECT_TRUE(holdsNothing());
}

// Closing the main window (and so quitting) asks by the same rule.
TEST_F(ReplacingWork, ClosingAsksOnlyWhenWorkWouldBeLost) {
    ASSERT_NO_FATAL_FAILURE(startFromWork(true));
    QTest::keyClicks(main->TextFieldFixTypeMode, "2");
    const QStringList before = everything();
    scripted().answers = {"cancelPressed"};
    EXPECT_FALSE(main->close());
    ASSERT_EQ(scripted().questions.size(), 1);
    EXPECT_EQ(scripted().questions[0].message, kLost);
    EXPECT_EQ(scripted().questions[0].action, "Close");
    scripted().questions.clear();
    EXPECT_EQ(everything(), before);

    QTest::keyClick(main->TextFieldFixTypeMode, Qt::Key_Backspace);
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(scripted().questions.isEmpty()) << "the mode typed back";
    EXPECT_TRUE(holdsNothing());
}

} // namespace
