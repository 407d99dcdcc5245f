// Every command that writes is one unit. From work made through the dialogs (four
// channels with their default sets, a COLOR1 with a wheel of two slots, a macro), each
// command is run once cleanly, counting the rows it writes to each table, and then
// under each forced failure: a trigger raising ABORT or ROLLBACK at the first and at the
// last row it writes to each table in each way, a database with no page to spare, a
// COMMIT failed by a deferred foreign key. After each the tables, the main window and
// the next export must be as before, one message must pass on the database's reason, no
// question may be asked that the clean run does not ask, and the same command, repeated
// without the fault, must end exactly as the clean run.

#include "ForcedFailures.h"
#include "MainWindowState.h"
#include "WheelWizardDriver.h"

#include "functions/ContainerControlSubAtts.h"
#include "support/FixtureTypeFiles.h"

#include <QCheckBox>
#include <QFocusEvent>

#include <functional>

namespace {

class EveryCommandOneUnit;

struct Command {
    const char* name;
    // What the user does before the command: the rows clicked, the dialog filled.
    std::function<void(EveryCommandOneUnit&)> prepare;
    // The command itself: a button, a tick, a drag, a menu item.
    std::function<void(EveryCommandOneUnit&)> act;
    // What the user answers to the questions the command asks.
    QStringList answers = {};
};

void PrintTo(const Command& command, std::ostream* os) { *os << command.name; }

class EveryCommandOneUnit : public WheelWizardDriver,
                            public FixtureTypeFiles,
                            public testing::WithParamInterface<Command> {
public:
    int rowWithAttribute(const QString& attribute) const { return rowWith(dmx(), 2, attribute); }

    // The row of that attribute highlighted by a click.
    void highlight(const QString& attribute) {
        const int row = rowWithAttribute(attribute);
        ASSERT_GE(row, 0) << attribute.toStdString();
        clickCell(dmx(), row, 2);
    }

    // The channel's row clicked, "…", the entry typed; the dialog stays open.
    void openEdit(const QString& attribute, const ChannelEntry& entry) {
        highlight(attribute);
        ASSERT_TRUE(press(main->PushButtonEditRow));
        ASSERT_NE(dmxDialog(), nullptr);
        fillDmxDialog(entry);
    }

    // A click in the cell of a check box but beside the box: the row and column the
    // click on the box reaches, without the tick.
    static void clickBesideBox(ListBox* list, int row, int column) {
        const QRect cell = list->visualRect(list->model()->index(row, column));
        const QRect box = list->checkBoxRect(row, column);
        QPoint at(cell.left() + 2, cell.center().y());
        if (box.contains(at))
            at.setX(cell.right() - 2);
        ASSERT_FALSE(box.contains(at));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // A step's cell clicked and text typed into the editor that opens.
    void typeIntoStep(ListBox* steps, int row, int column, const QString& text) {
        clickCell(steps, row, column);
        QLineEdit* editor = steps->cellEditor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }

protected:
    // The work as the user makes it, every time the same, from a fresh start.
    void makeWork() {
        scripted().reset();
        ASSERT_TRUE(addChannel({"DIM", "1", true}));
        ASSERT_TRUE(addChannel({"COLOR1", "2"}));
        ASSERT_TRUE(addChannel({"TILT", "3", false, "4"}));
        ASSERT_TRUE(addChannel({"PAN", "5"}));
        // A wheel of two slots on COLOR1, through the wizard.
        highlight("COLOR1");
        ASSERT_NE(openWizard(), nullptr);
        doubleClickGel(0);
        doubleClickGel(1);
        click(wizard()->PushButton1);
        ASSERT_EQ(wizard(), nullptr) << scripted().messages.join(" | ").toStdString();
        // A macro of one step, through the editor.
        trigger("ToolsMacros");
        WindowMacros* editor = WindowMacros::existing();
        ASSERT_NE(editor, nullptr);
        ListBox* steps = editor->ListboxMacroActions;
        click(editor->PushButtonAddRowChannelset);
        const int row = steps->rowCount() - 1;
        ASSERT_GE(row, 0);
        clickCell(steps, row, 0);
        ListBox* chooser = editor->AttributePopupBox;
        ASSERT_TRUE(chooser->isVisible());
        ASSERT_GT(chooser->rowCount(), 0);
        clickCell(chooser, 0, 0);
        typeIntoStep(steps, row, 1, "128");
        typeIntoStep(steps, row, 2, "3");
        click(editor->PushButtonDone);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(WindowMacros::existing(), nullptr);
        ASSERT_GT(countRows("macro_table"), 0);
        ASSERT_GT(countRows("wheel_table"), 0);
        ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    }

    // The program as it starts, the work made again, the command's preparation done.
    void startOver(const Command& command) {
        TearDown();
        SetUp();
        makeWork();
        prepare(command);
    }

    // The preparation, then the refresh the window's timer makes of the buttons and
    // captions before the user acts.
    void prepare(const Command& command) {
        command.prepare(*this);
        main->WarningTimer_Action();
        scripted().reset();
    }

    void runCommand(const Command& command) {
        scripted().reset();
        scripted().answers = command.answers;
        command.act(*this);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QStringList questionTexts() {
        QStringList texts;
        for (const ScriptedInteraction::Question& q : scripted().questions)
            texts.append(q.message);
        return texts;
    }

    QString state() { return finalState(main, {}).join(u'\n'); }
};

TEST_P(EveryCommandOneUnit, CompletesOrChangesNothingAndSaysSoOnce) {
    const Command& command = GetParam();

    // The clean run, and what it writes.
    makeWork();
    prepare(command);
    // Exported before, as every forced run below is: the export numbers what it writes.
    exportFixtureType();
    std::map<std::pair<QString, QString>, int> written;
    {
        forced::RowCounter counter;
        runCommand(command);
        written = counter.counts();
    }
    const QStringList cleanMessages = scripted().messages;
    const QStringList cleanQuestions = questionTexts();
    EXPECT_TRUE(cleanMessages.isEmpty()) << cleanMessages.join(" | ").toStdString();
    ASSERT_FALSE(written.empty()) << "the command writes";
    const QString clean = state();
    const QByteArray cleanExport = exportFixtureType();

    std::vector<forced::Failure> failures;
    for (const auto& [where, rows] : written) {
        const auto& [table, op] = where;
        for (const char* kind : {"ABORT", "ROLLBACK"}) {
            failures.push_back(forced::raisingAtRow(kind, table, op, 1));
            if (rows > 1)
                failures.push_back(forced::raisingAtRow(kind, table, op, rows));
        }
    }
    failures.push_back(forced::fullDatabase());
    const auto& [firstTable, firstOp] = written.begin()->first;
    failures.push_back(forced::failingCommit(firstTable, firstOp));

    for (const forced::Failure& failure : failures) {
        SCOPED_TRACE(failure.what.toStdString());
        startOver(command);
        // The export numbers what it writes in the tables: it comes first.
        const QByteArray exported = exportFixtureType();
        const QString before = state();

        failure.arrange();
        runCommand(command);
        failure.undo();
        const QStringList messages = scripted().messages;
        const QStringList questions = questionTexts();

        if (messages.isEmpty()) {
            // Only a full database may leave a command room to complete: one that
            // writes no new page. It then ends as the clean run.
            EXPECT_EQ(failure.reason, "database or disk is full") << "a forced failure went unnoticed";
            EXPECT_EQ(state().toStdString(), clean.toStdString());
            continue;
        }
        ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
        EXPECT_TRUE(messages.front().contains(failure.reason)) << messages.front().toStdString();
        EXPECT_FALSE(messages.front().startsWith("Error:")) << messages.front().toStdString();
        EXPECT_EQ(questions, cleanQuestions.mid(0, questions.size())) << "no question the clean run does not ask";
        EXPECT_EQ(state().toStdString(), before.toStdString());
        scripted().reset();
        EXPECT_EQ(exportFixtureType(), exported);

        // Once more, nothing in the way: as the clean run.
        runCommand(command);
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
        EXPECT_EQ(state().toStdString(), clean.toStdString());
        scripted().reset();
        EXPECT_EQ(exportFixtureType(), cleanExport);
    }
}

using Driver = EveryCommandOneUnit;

// "Save" of a dialog that a failed save must have left open.
template <typename Dialog>
void clickSave(Dialog* dialog) {
    ASSERT_NE(dialog, nullptr) << "the dialog stays open";
    Driver::click(dialog->PushButtonUpdate);
}

// "Done" of a wizard that a failed Done must have left open.
void pressWizardDone() {
    ASSERT_NE(Driver::wizard(), nullptr) << "the wizard stays open";
    Driver::click(Driver::wizard()->PushButton1);
}

const Command kCommands[] = {
    {"DmxSaveOfANewChannel",
     [](Driver& t) {
         ASSERT_TRUE(t.press(t.main->PushButtonAddRow));
         ASSERT_NE(Driver::dmxDialog(), nullptr);
         Driver::fillDmxDialog({"ZOOM", "9"});
     },
     [](Driver&) { clickSave(Driver::dmxDialog()); }},
    {"DmxSaveOfAnAttributeChange", [](Driver& t) { t.openEdit("PAN", {"ZOOM", "5"}); },
     [](Driver&) { clickSave(Driver::dmxDialog()); }},
    {"DmxSaveOfAnAttributeChangeThatDropsTheWheel", [](Driver& t) { t.openEdit("COLOR1", {"COLOR2", "2"}); },
     [](Driver&) { clickSave(Driver::dmxDialog()); }, {"actionPressed"}},
    {"DmxSaveFrom8To16Bit", [](Driver& t) { t.openEdit("DIM", {"DIM", "1", true, "12"}); },
     [](Driver&) { clickSave(Driver::dmxDialog()); }},
    {"DmxSaveFrom16To8Bit", [](Driver& t) { t.openEdit("TILT", {"TILT", "3"}); },
     [](Driver&) { clickSave(Driver::dmxDialog()); }},
    {"DmxSaveOfAnEditedChannel", [](Driver& t) { t.openEdit("TILT", {"TILT", "6", false, "7"}); },
     [](Driver&) { clickSave(Driver::dmxDialog()); }},
    {"DmxMinus", [](Driver& t) { t.highlight("COLOR1"); },
     [](Driver& t) { ASSERT_TRUE(t.press(t.main->PushButtonDeleteRow)); }},
    // The drag's first click highlights the row it moves: made before, as the user's.
    {"DmxRowDragged", [](Driver& t) { Driver::clickCell(t.dmx(), 0, 2); }, [](Driver& t) { t.drag(0, 2); }},
    {"StartAddressTicked", [](Driver& t) { Driver::clickBesideBox(t.dmx(), t.rowWithAttribute("TILT"), 4); },
     [](Driver& t) { Driver::clickBox(t.dmx(), t.rowWithAttribute("TILT"), 4); }},
    {"StartAddressCleared",
     [](Driver& t) {
         Driver::clickBox(t.dmx(), t.rowWithAttribute("TILT"), 4);
         ASSERT_TRUE(t.dmx()->cellCheck(t.rowWithAttribute("TILT"), 4));
         Driver::clickBesideBox(t.dmx(), t.rowWithAttribute("TILT"), 4);
     },
     [](Driver& t) { Driver::clickBox(t.dmx(), t.rowWithAttribute("TILT"), 4); }},
    {"NewFixtureType", [](Driver&) {}, [](Driver& t) { t.trigger("FileNewFixtureType"); }},
    {"StartAgain", [](Driver&) {}, [](Driver& t) { ASSERT_TRUE(t.press(t.main->PushButtonDeleteAllRows)); },
     {"Delete All"}},
    {"SetDialogSave",
     [](Driver& t) {
         t.highlight("TILT");
         Driver::clickCell(t.sets(), 1, 1);
         ASSERT_TRUE(t.press(t.main->PushButtonEditRowChannelset));
         ASSERT_NE(Driver::setDialog(), nullptr);
         Driver::setDialog()->TextFieldName->setText("centre");
     },
     [](Driver&) { clickSave(Driver::setDialog()); }},
    // Added below "min", a set of another function goes below "max": the save moves it,
    // and a failed save puts it back where the dialog holds it.
    {"SetDialogSaveOfANewSetOfAnotherFunction",
     [](Driver& t) {
         t.highlight("TILT");
         Driver::clickCell(t.sets(), 0, 1);
         ASSERT_NO_FATAL_FAILURE(t.fillNewSet("TILTROTATE", "spin", "100", "120", {}));
     },
     [](Driver&) { clickSave(Driver::setDialog()); }},
    // The drag's first click highlights the set it moves: made before, as the user's.
    {"SetRowDragged",
     [](Driver& t) {
         t.highlight("TILT");
         Driver::clickCell(t.sets(), 1, 0);
     },
     [](Driver& t) { Driver::dragAbove(t.sets(), 1, 0); }},
    {"SetMinus",
     [](Driver& t) {
         t.highlight("TILT");
         Driver::clickCell(t.sets(), 1, 1);
     },
     [](Driver& t) { ASSERT_TRUE(t.press(t.main->PushButtonDeleteRowChannelset)); }},
    {"DefaultTicked",
     [](Driver& t) {
         t.highlight("TILT");
         Driver::clickBesideBox(t.sets(), 0, 6);
     },
     [](Driver& t) { Driver::clickBox(t.sets(), 0, 6); }},
    {"AutoCreateCleared",
     [](Driver& t) {
         t.highlight("TILT");
         Driver::clickBesideBox(t.sets(), 0, 5);
     },
     [](Driver& t) { Driver::clickBox(t.sets(), 0, 5); }},
    {"WizardDone",
     [](Driver& t) {
         t.highlight("COLOR1");
         ASSERT_NE(t.openWizard(), nullptr);
         Driver::doubleClickGel(2);
     },
     [](Driver&) { pressWizardDone(); }},
    {"WizardDoneOfARenamedFrame",
     [](Driver& t) {
         t.highlight("COLOR1");
         ASSERT_NE(t.openWizard(), nullptr);
         Driver::renameFrame(1, "Second");
     },
     [](Driver&) { pressWizardDone(); }},
    {"SubAttributeRangeField",
     [](Driver& t) {
         t.highlight("DIM");
         t.main->WarningTimer_Action();
         ContainerControlSubAtts* panel = t.main->ContainerControlSubAtts1;
         if (!panel->CheckBox1->isChecked())
             Driver::click(panel->CheckBox1);
         ASSERT_TRUE(panel->TextFieldFeatureDmxRangeTo->isEnabled());
         panel->TextFieldFeatureDmxRangeTo->selectAll();
         QTest::keyClicks(panel->TextFieldFeatureDmxRangeTo, "200");
     },
     [](Driver& t) {
         // The field left, as a Tab or a click elsewhere leaves it.
         QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
         QCoreApplication::sendEvent(t.main->ContainerControlSubAtts1->TextFieldFeatureDmxRangeTo, &out);
     }},
    {"MacroEditorDone",
     [](Driver& t) {
         t.trigger("ToolsMacros");
         ASSERT_NE(WindowMacros::existing(), nullptr);
         t.typeIntoStep(WindowMacros::existing()->ListboxMacroActions, 0, 1, "64");
     },
     [](Driver&) {
         ASSERT_NE(WindowMacros::existing(), nullptr) << "the editor stays open";
         Driver::click(WindowMacros::existing()->PushButtonDone);
     }},
};

INSTANTIATE_TEST_SUITE_P(WritingCommands, EveryCommandOneUnit, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

} // namespace
