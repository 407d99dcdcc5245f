// No window is modal: what the user has typed, picked or moved in an open window and
// not stored yet is work. New FixtureType, Import and closing the main window ask
// "Any changes made since the last export will be lost." before it goes, also right
// after an export, when every stored row is as the file holds it. "Cancel" keeps the
// window with what was typed; going on lets it go. A window opened and left as it
// opened, or typed back to what it showed, asks nothing.

#include "MainWindowState.h"
#include "WheelWizardDriver.h"

#include "functions/ContainerControlSubAtts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <functional>
#include <ostream>

namespace {

// A COLOR1 wheel channel (sets out of DMX order, a function beside the wheel's) and a
// TILT channel, with no macro.
const char* const kStartFile = "sets_out_of_order.xml";
// The file Import brings in over it.
const char* const kOtherFile = "fixture_macros.xml";

// Rows of the DMX list of the start file.
constexpr int kColourRow = 0;
constexpr int kTiltRow = 1;

class UnsavedInput : public WheelWizardDriver {
public:
    // The start file imported and exported: nothing stored differs from the file.
    void startFromExport() {
        importData(kStartFile);
        ASSERT_FALSE(exportNow().isEmpty()) << scripted().messages.join('|').toStdString();
        scripted().reset();
    }

    // Everything the user sees or the export writes, and what was said about it.
    QStringList everything() { return finalState(main, scripted().messages); }

    bool holdsNothing() {
        return (main.isNull() || dmx()->rowCount() == 0) && countRows("channeltype_table") == 0 &&
               countRows("wheel_table") == 0 && countRows("macro_table") == 0;
    }

    // The channel's row clicked, then "…" under the list.
    void editChannel(int row) {
        clickCell(dmx(), row, 2);
        ASSERT_TRUE(pressEdit(dmx()));
        ASSERT_NE(dmxDialog(), nullptr);
    }
    // The channel clicked, its set of that name clicked, then "…" under the sets.
    void editSet(int channel, const QString& name) {
        clickCell(dmx(), channel, 2);
        const int row = int(columnTexts(sets(), 1).indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        clickCell(sets(), row, 1);
        ASSERT_TRUE(pressEdit(sets()));
        ASSERT_NE(setDialog(), nullptr);
    }
    void openMacros() {
        trigger("ToolsMacros");
        ASSERT_NE(WindowMacros::existing(), nullptr);
    }
    void openWizardOnColour() {
        clickCell(dmx(), kColourRow, 2);
        ASSERT_NE(openWizard(), nullptr);
        ASSERT_EQ(wizard()->ListboxSlots->rowCount(), 3);
    }
    // The TILT function shown in the range panel with "Allow Editing" ticked.
    ContainerControlSubAtts* openPanel() {
        clickCell(dmx(), kTiltRow, 2);
        clickCell(sets(), 0, 1);
        main->WarningTimer_Action();
        ContainerControlSubAtts* panel = main->ContainerControlSubAtts1;
        if (!panel->CheckBox1->isChecked())
            click(panel->CheckBox1);
        EXPECT_TRUE(panel->TextFieldFeatureFrom->isEnabled());
        return panel;
    }

    // In the macro editor: "+", an attribute picked for the new step, a value typed
    // into its cell; Return ends the edit when asked to.
    static void addMacroStep(const QString& value, bool pressReturn) {
        WindowMacros* w = WindowMacros::existing();
        ListBox* steps = w->ListboxMacroActions;
        click(w->PushButtonAddRowChannelset);
        const int row = steps->rowCount() - 1;
        clickCell(steps, row, 0);
        ASSERT_TRUE(w->AttributePopupBox->isVisible());
        clickCell(w->AttributePopupBox, 0, 0);
        clickCell(steps, row, 1);
        QLineEdit* editor = steps->cellEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, value);
        if (pressReturn)
            QTest::keyClick(editor, Qt::Key_Return);
    }
    // In the wizard: a click on the frame's name and the name typed, the edit left open
    // unless Return ends it.
    static void typeFrameName(int row, const QString& name, bool pressReturn) {
        ListBox* frames = wizard()->ListboxSlots;
        clickCell(frames, row, 1);
        QLineEdit* editor = frames->cellEditor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, name);
        if (pressReturn)
            QTest::keyClick(editor, Qt::Key_Return);
    }
    // In the open channel-set dialog: the colour box clicked and a gel clicked in the
    // picker, which stays open; neither "Select" nor "Save".
    static void clickGel() {
        QTest::mouseClick(setDialog()->RectangleColorMedia, Qt::LeftButton);
        WindowSwatchbook* picker = WindowSwatchbook::existing();
        ASSERT_NE(picker, nullptr);
        ASSERT_GT(picker->ListboxColourPicker->rowCount(), 5);
        clickCell(picker->ListboxColourPicker, 5, 2);
    }

    // What Import brings and New leaves, as ReplacingWork checks it.
    void expectDone(const char* item) {
        if (QLatin1StringView(item) == QLatin1StringView("FileNewFixtureType")) {
            EXPECT_TRUE(holdsNothing());
        } else {
            EXPECT_EQ(attributes(), QStringList{"DIM"});
            EXPECT_EQ(countRows("macro_table"), 4);
        }
    }
};

// One open window: how it opens, what the user types into it, what shows the typing
// (to see it kept), and how the typing is undone by hand where a user can.
struct OpenWindow {
    const char* name;
    const char* what;
    std::function<void(UnsavedInput&)> open;
    std::function<void(UnsavedInput&)> type;
    std::function<QString(UnsavedInput&)> typed; // empty once the window has gone
    std::function<void(UnsavedInput&)> typeBack;
};

void PrintTo(const OpenWindow& w, std::ostream* os) {
    *os << w.what;
}

QString cellOf(ListBox* list, int row, int column) {
    return row < list->rowCount() ? list->shownCell(row, column) : QStringLiteral("<no row>");
}

const OpenWindow kWindows[] = {
    {"MacroStep", "the macro editor: a step added, its attribute picked, 200 typed and Return, no \"Done\"",
     [](UnsavedInput& t) { t.openMacros(); },
     [](UnsavedInput&) { UnsavedInput::addMacroStep("200", true); },
     [](UnsavedInput&) {
         WindowMacros* w = WindowMacros::existing();
         return w ? cellOf(w->ListboxMacroActions, 0, 0) + '=' + cellOf(w->ListboxMacroActions, 0, 1) : QString();
     },
     [](UnsavedInput&) {
         // The step removed again: the macro as it was loaded.
         WindowMacros* w = WindowMacros::existing();
         w->ListboxMacroActions->selectOnlyRow(0);
         UnsavedInput::click(w->PushButtonDeleteRowChannelset);
         ASSERT_EQ(w->ListboxMacroActions->rowCount(), 0);
     }},
    {"MacroValueBeingTyped", "the macro editor: a step's value still being typed",
     [](UnsavedInput& t) { t.openMacros(); },
     [](UnsavedInput&) { UnsavedInput::addMacroStep("12", false); },
     [](UnsavedInput&) {
         WindowMacros* w = WindowMacros::existing();
         return w ? cellOf(w->ListboxMacroActions, 0, 1) : QString();
     },
     nullptr},
    {"SetName", "the channel-set dialog: a set's name retyped, no \"Save\"",
     [](UnsavedInput& t) { t.editSet(kTiltRow, "rotate fast"); },
     [](UnsavedInput&) {
         QLineEdit* name = UnsavedInput::setDialog()->TextFieldName;
         name->selectAll();
         QTest::keyClicks(name, "rotate quick");
     },
     [](UnsavedInput&) { return UnsavedInput::setDialog() ? UnsavedInput::setDialog()->TextFieldName->text() : QString(); },
     [](UnsavedInput&) {
         QLineEdit* name = UnsavedInput::setDialog()->TextFieldName;
         name->selectAll();
         QTest::keyClicks(name, "rotate fast");
     }},
    {"SetUnits", "the channel-set dialog: the entry units changed to %",
     [](UnsavedInput& t) { t.editSet(kTiltRow, "rotate fast"); },
     [](UnsavedInput&) { UnsavedInput::click(UnsavedInput::setDialog()->RadioButtonFeaturePercent); },
     [](UnsavedInput&) {
         return UnsavedInput::setDialog() && UnsavedInput::setDialog()->RadioButtonFeaturePercent->isChecked()
                    ? QStringLiteral("%")
                    : QString();
     },
     [](UnsavedInput&) { UnsavedInput::click(UnsavedInput::setDialog()->RadioButtonFeatureDecimal); }},
    {"GelPicked", "the gel picker: a gel clicked for a slot set, neither \"Select\" nor \"Save\"",
     [](UnsavedInput& t) { t.editSet(kColourRow, "Green"); },
     [](UnsavedInput&) { UnsavedInput::clickGel(); },
     [](UnsavedInput&) {
         return UnsavedInput::setDialog() && WindowSwatchbook::existing()
                    ? UnsavedInput::setDialog()->LabelWheelMediaName->text()
                    : QString();
     },
     nullptr},
    {"DmxHighlight", "the DMX channel dialog: a highlight typed, no \"Save\"",
     [](UnsavedInput& t) { t.editChannel(kTiltRow); },
     [](UnsavedInput&) {
         QTest::keyClicks(UnsavedInput::dmxDialog()->ContainerControlAttributePicker1->TextFieldHighlight, "200");
     },
     [](UnsavedInput&) {
         return UnsavedInput::dmxDialog()
                    ? UnsavedInput::dmxDialog()->ContainerControlAttributePicker1->TextFieldHighlight->text()
                    : QString();
     },
     [](UnsavedInput&) {
         QLineEdit* highlight = UnsavedInput::dmxDialog()->ContainerControlAttributePicker1->TextFieldHighlight;
         for (int i = 0; i < 3; ++i)
             QTest::keyClick(highlight, Qt::Key_Backspace);
     }},
    {"DmxStartMark", "the DMX channel dialog of a new channel: the start address ticked",
     [](UnsavedInput& t) { ASSERT_TRUE(t.press(t.main->PushButtonAddRow)); },
     [](UnsavedInput&) { UnsavedInput::click(UnsavedInput::dmxDialog()->CheckBoxDmxBreak); },
     [](UnsavedInput&) {
         return UnsavedInput::dmxDialog() && UnsavedInput::dmxDialog()->CheckBoxDmxBreak->isChecked()
                    ? UnsavedInput::dmxDialog()->ContainerControlAttributePicker1->TextFieldDmxCoarse->text()
                    : QString();
     },
     nullptr},
    {"FrameRenamed", "the wheel wizard: a frame renamed and Return, no \"Done\"",
     [](UnsavedInput& t) { t.openWizardOnColour(); },
     [](UnsavedInput&) { UnsavedInput::typeFrameName(1, "Moss", true); },
     [](UnsavedInput&) { return UnsavedInput::wizard() ? cellOf(UnsavedInput::wizard()->ListboxSlots, 1, 1) : QString(); },
     [](UnsavedInput&) { UnsavedInput::typeFrameName(1, "Lee 139 Primary Green", true); }},
    {"FrameNameBeingTyped", "the wheel wizard: a frame's name still being typed",
     [](UnsavedInput& t) { t.openWizardOnColour(); },
     [](UnsavedInput&) { UnsavedInput::typeFrameName(0, "Ruby", false); },
     [](UnsavedInput&) { return UnsavedInput::wizard() ? cellOf(UnsavedInput::wizard()->ListboxSlots, 0, 1) : QString(); },
     nullptr},
    {"FrameRemoved", "the wheel wizard: a frame removed",
     [](UnsavedInput& t) { t.openWizardOnColour(); },
     [](UnsavedInput&) {
         UnsavedInput::clickCell(UnsavedInput::wizard()->ListboxSlots, 2, 0);
         UnsavedInput::click(UnsavedInput::wizard()->PushButtonRemove);
         ASSERT_EQ(UnsavedInput::wizard()->ListboxSlots->rowCount(), 2);
     },
     [](UnsavedInput&) {
         return UnsavedInput::wizard() ? QString::number(UnsavedInput::wizard()->ListboxSlots->rowCount())
                                       : QString();
     },
     nullptr},
    {"RangeField", "the main window's range panel: a value typed, the field not left",
     [](UnsavedInput& t) { t.openPanel(); },
     [](UnsavedInput& t) {
         QLineEdit* field = t.main->ContainerControlSubAtts1->TextFieldFeatureTo;
         field->setFocus();
         field->selectAll();
         QTest::keyClicks(field, "130");
     },
     [](UnsavedInput& t) { return t.main->ContainerControlSubAtts1->TextFieldFeatureTo->text(); },
     [](UnsavedInput& t) {
         QLineEdit* field = t.main->ContainerControlSubAtts1->TextFieldFeatureTo;
         field->selectAll();
         QTest::keyClicks(field, "135");
     }},
};

struct Command {
    const char* item; // the menu item; null for the main window's close
    const char* caption;
};

const Command kCommands[] = {
    {"FileNewFixtureType", "New"},
    {"FileImport", "Import"},
    {nullptr, "Close"},
};

class UnsavedInputIn : public UnsavedInput, public testing::WithParamInterface<OpenWindow> {
public:
    // Runs the command as the user gives it; answers whether it went through (for
    // closing: whether the main window closed).
    bool run(const Command& command) {
        if (!command.item)
            return main->close();
        scripted().openFiles = {dataFile(kOtherFile)};
        trigger(command.item);
        return true;
    }
};

TEST_P(UnsavedInputIn, NewImportAndClosingAskAndCancelKeepsTheWindowWithItsTyping) {
    const OpenWindow& window = GetParam();
    for (const Command& command : kCommands) {
        SCOPED_TRACE(command.caption);
        if (main.isNull()) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            main = startMainWindow();
            main->TextFieldManufacturer->setText("Maker");
            main->TextFieldFixTypeName->setText("Sequence");
        }
        ASSERT_NO_FATAL_FAILURE(startFromExport());
        ASSERT_NO_FATAL_FAILURE(window.open(*this));
        ASSERT_NO_FATAL_FAILURE(window.type(*this));
        const QString typed = window.typed(*this);
        scripted().reset();
        const QStringList before = everything();

        scripted().answers = {"cancelPressed"};
        EXPECT_EQ(run(command), command.item != nullptr) << "Cancel keeps the main window open";
        ASSERT_EQ(scripted().questions.size(), 1);
        const ScriptedInteraction::Question& q = scripted().questions[0];
        EXPECT_EQ(q.message, exchangedwork::kChangesLost);
        EXPECT_EQ(q.action, command.caption);
        EXPECT_EQ(q.cancel, "Cancel");
        EXPECT_TRUE(scripted().fileDialogTitles.isEmpty()) << "no file is asked for";
        EXPECT_EQ(window.typed(*this), typed) << "the window keeps what was typed";
        EXPECT_EQ(everything(), before) << "the lists, fields and tables as they were";
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();

        scripted().reset();
        scripted().answers = {"actionPressed"};
        EXPECT_TRUE(run(command));
        EXPECT_EQ(scripted().questions.size(), 1);
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();
        if (command.item) {
            expectDone(command.item);
            if (QLatin1StringView(window.name) != QLatin1StringView("RangeField")) {
                EXPECT_TRUE(window.typed(*this).isEmpty()) << "the window closed unsaved";
            }
        } else {
            EXPECT_TRUE(holdsNothing());
        }
    }
}

// Opened and left as it opened, or typed and typed back: nothing to lose.
TEST_P(UnsavedInputIn, AWindowAsItOpenedOrTypedBackAsksNothing) {
    const OpenWindow& window = GetParam();
    ASSERT_NO_FATAL_FAILURE(startFromExport());
    ASSERT_NO_FATAL_FAILURE(window.open(*this));
    trigger("FileNewFixtureType");
    EXPECT_TRUE(scripted().questions.isEmpty()) << "untouched";
    EXPECT_TRUE(holdsNothing());
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();

    if (!window.typeBack)
        return;
    ASSERT_NO_FATAL_FAILURE(startFromExport());
    ASSERT_NO_FATAL_FAILURE(window.open(*this));
    ASSERT_NO_FATAL_FAILURE(window.type(*this));
    ASSERT_NO_FATAL_FAILURE(window.typeBack(*this));
    scripted().openFiles = {dataFile(kOtherFile)};
    trigger("FileImport");
    EXPECT_TRUE(scripted().questions.isEmpty()) << "typed back";
    expectDone("FileImport");
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, UnsavedInputIn, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<OpenWindow>& info) { return std::string(info.param.name); });

// Stored work changed as well as typing in a window: one question, and "Cancel" keeps both.
TEST_F(UnsavedInput, ChangedWorkAndTypingAreAskedAboutOnce) {
    ASSERT_NO_FATAL_FAILURE(startFromExport());
    const QString shortManufacturer = main->TextFieldShortManufacturer->text() + "X";
    QTest::keyClicks(main->TextFieldShortManufacturer, "X");
    ASSERT_NO_FATAL_FAILURE(editSet(kTiltRow, "tilt"));
    QTest::keyClicks(setDialog()->TextFieldName, "ed");
    scripted().answers = {"cancelPressed"};
    trigger("FileNewFixtureType");
    EXPECT_EQ(scripted().questions.size(), 1);
    ASSERT_NE(setDialog(), nullptr);
    EXPECT_EQ(setDialog()->TextFieldName->text(), "tilted");
    EXPECT_EQ(main->TextFieldShortManufacturer->text(), shortManufacturer);
}

// A typing saved is stored work like any other: after its export, nothing is asked.
TEST_F(UnsavedInput, TypingSavedAndExportedAsksNothing) {
    ASSERT_NO_FATAL_FAILURE(startFromExport());
    ASSERT_NO_FATAL_FAILURE(editSet(kTiltRow, "tilt"));
    QTest::keyClicks(setDialog()->TextFieldName, "ed");
    click(setDialog()->PushButtonUpdate);
    ASSERT_EQ(setDialog(), nullptr) << scripted().messages.join('|').toStdString();
    ASSERT_FALSE(exportNow().isEmpty());
    scripted().reset();
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(scripted().questions.isEmpty());
}

} // namespace
