// What reaches a console from the macro editor: a value or hold typed into a step is
// checked as its edit ends, and the export refuses, naming them, steps a console cannot
// run; macros imported from other editors' files are written as their file holds them.

#include "MacroEditorFixture.h"

#include "support/FixtureTypeFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

const QString kValueRule = QStringLiteral("Value (0-255) must be a whole number from 0 to 255.");
const QString kHoldRule =
    QStringLiteral("Hold Duration (sec) must be a number of 0 or more, with at most one decimal point.");
const QString kHoldDigits = QStringLiteral(
    "Hold Duration (sec) must be a number of at most 15 digits, at most 4 of them after the decimal point.");
const QString kRefused = QStringLiteral("The fixture type was not exported: a console cannot run these macro "
                                        "steps. Please correct them in Tools > Macros.\n");

class MacroStepChecks : public MacroEditorTest, protected FixtureTypeFiles {
protected:
    // The program as it starts: the file a test imports brings the channels.
    void SetUp() override {
        ShellTest::SetUp();
        QLoggingCategory::setFilterRules(QStringLiteral("quorvane.export.debug=false"));
    }

public:
    void import(const char* file) {
        scripted().reset();
        importFixtureType(*app, QStringLiteral(QUORVANE_TEST_DATA "/") + file);
        ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    }

    // Exported as the user exports; the report of a written file is left out.
    QByteArray exportNow() {
        scripted().reset();
        const QByteArray file = exportFixtureType();
        scripted().messages.removeIf([](const QString& m) { return m.startsWith("Your fixture file "); });
        return file;
    }

    // A click on the cell, all of its text selected, the text typed over it (an empty
    // text deletes it); the edit stays open.
    static void typeOver(int row, int column, const QString& text) {
        clickCell(steps(), row, column);
        QLineEdit* cellEditor = steps()->cellEditor();
        ASSERT_NE(cellEditor, nullptr);
        QTest::keyClick(cellEditor, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(cellEditor, Qt::Key_Backspace);
        else
            QTest::keyClicks(cellEditor, text);
    }

    // What the editor has queued to tell arrives.
    static void deliverQueued() {
        if (WindowMacros* w = editor())
            QCoreApplication::sendPostedEvents(w, QEvent::MetaCall);
    }

    // A channel of the main window's list deleted with its "-".
    void deleteChannel(const QString& attribute) {
        ListBox* dmx = window->ListBoxDMXChannels;
        for (int r = 0; r < dmx->rowCount(); ++r) {
            if (dmx->cell(r, 2) == attribute) {
                clickCell(dmx, r, 2);
                window->WarningTimer_Action();
                ASSERT_TRUE(window->PushButtonDeleteRow->isEnabled());
                click(window->PushButtonDeleteRow);
                ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
                return;
            }
        }
        FAIL() << "no channel " << attribute.toStdString();
    }
};

// The ways an edit of a cell ends.
enum class End { Return, Tab, ClickOnAnotherStep, FocusLeaves, Done, Escape, PickAnotherMacro };

const char* named(End end) {
    switch (end) {
    case End::Return:
        return "Return";
    case End::Tab:
        return "Tab";
    case End::ClickOnAnotherStep:
        return "a click on another step";
    case End::FocusLeaves:
        return "the focus leaving";
    case End::Done:
        return "Done";
    case End::Escape:
        return "Escape";
    case End::PickAnotherMacro:
        return "another macro picked";
    }
    return "";
}

TEST_F(MacroStepChecks, AValueOrHoldIsCheckedAsItsEditEndsHoweverItEnds) {
    const struct {
        int column;
        const char* typed;
        End end;
        // The message of a refusal; empty for a text that is kept.
        QString refusal;
        // The step's value and hold in the file afterwards.
        const char* exported;
    } cases[] = {
        {1, "300", End::Return, kValueRule, nullptr},
        {1, "256", End::Tab, kValueRule, nullptr},
        {1, "-1", End::ClickOnAnotherStep, kValueRule, nullptr},
        {1, "12.5", End::FocusLeaves, kValueRule, nullptr},
        {1, "", End::Return, kValueRule, nullptr},
        {1, "it's 300", End::Done, kValueRule, nullptr},
        {1, "300", End::Escape, kValueRule, nullptr},
        {1, "300", End::PickAnotherMacro, kValueRule, nullptr},
        {2, "abc", End::Return, kHoldRule, nullptr},
        {2, "-2", End::Tab, kHoldRule, nullptr},
        {2, "1,5", End::FocusLeaves, kHoldRule, nullptr},
        {2, "", End::ClickOnAnotherStep, kHoldRule, nullptr},
        {2, "2'30\"", End::Escape, kHoldRule, nullptr},
        // The working database would give them back as "1e+20" and "1e-05".
        {2, "99999999999999999999", End::Return, kHoldDigits, nullptr},
        {2, "0.00001", End::Tab, kHoldDigits, nullptr},
        {1, "255", End::Return, {}, R"(duration="20" dmx_value="255")"},
        {1, " 64 ", End::Tab, {}, R"(duration="20" dmx_value="64")"},
        {2, "2.5", End::ClickOnAnotherStep, {}, R"(duration="2.5" dmx_value="200")"},
        {2, "0", End::FocusLeaves, {}, R"(duration="0" dmx_value="200")"},
        {1, "7", End::Done, {}, R"(duration="20" dmx_value="7")"},
        {2, "3", End::Escape, {}, R"(duration="3" dmx_value="200")"},
        {1, "9", End::PickAnotherMacro, {}, R"(duration="20" dmx_value="9")"},
    };
    // "Lamp On" holds DIM 200 for 20 s, then DIM 0 for 5 s.
    const QByteArray held = R"(duration="20" dmx_value="200")";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.typed << "\" in column " << c.column << ", ended by "
                                        << named(c.end));
        import("fixture_macros.xml");
        const QByteArray before = exportNow();
        ASSERT_FALSE(before.isEmpty()) << scripted().messages.join(" | ").toStdString();
        ASSERT_EQ(before.count(held), 1);
        const QStringList storedBefore = storedSteps();

        WindowMacros* w = openEditor();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(popup()->currentText(), "Lamp On");
        const QString old = steps()->cell(0, c.column);
        scripted().reset();
        typeOver(0, c.column, QString::fromUtf8(c.typed));
        switch (c.end) {
        case End::Return:
            QTest::keyClick(steps()->cellEditor(), Qt::Key_Return);
            break;
        case End::Tab:
            QTest::keyClick(steps()->cellEditor(), Qt::Key_Tab);
            break;
        case End::ClickOnAnotherStep:
            clickCell(steps(), 1, 1);
            break;
        case End::FocusLeaves:
            popup()->setFocus(Qt::OtherFocusReason);
            break;
        case End::Done:
            click(w->PushButtonDone);
            break;
        case End::Escape:
            QTest::keyClick(steps()->cellEditor(), Qt::Key_Escape);
            break;
        case End::PickAnotherMacro:
            pickMacro(1);
            break;
        }
        deliverQueued();
        const bool refused = !c.refusal.isEmpty();
        EXPECT_EQ(scripted().messages, refused ? QStringList{c.refusal} : QStringList{});
        if (refused) {
            // The old text back, on the macro being edited, the editor open.
            ASSERT_EQ(editor(), w) << "a refusal keeps the editor open";
            EXPECT_EQ(popup()->currentText(), "Lamp On");
            EXPECT_EQ(w->mMacroIndex, 1);
            EXPECT_EQ(steps()->cell(0, c.column), old);
            EXPECT_EQ(storedSteps(), storedBefore) << "nothing stored";
        }
        scripted().reset();
        if (editor())
            click(editor()->PushButtonDone);
        ASSERT_EQ(editor(), nullptr) << scripted().messages.join(" | ").toStdString();

        QByteArray expected = before;
        if (!refused)
            expected.replace(held, c.exported);
        EXPECT_EQ(exportNow().toStdString(), expected.toStdString());
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    }
}

// Each refused export says why in one message naming the macro and the step as the
// editor lists them, and writes nothing: the file of the last export stays as it was.
TEST_F(MacroStepChecks, TheExportRefusesStepsAConsoleCannotRunAndWritesNothing) {
    const QString noAttribute = QStringLiteral("no attribute is chosen.");
    const struct {
        const char* what;
        const char* file;
        std::function<void(MacroStepChecks&)> make;
        QStringList named;
    } cases[] = {
        {"a step added and left as it came", "fixture_macros.xml",
         [](MacroStepChecks&) { click(editor()->PushButtonAddRowChannelset); },
         {"Macro \"Lamp On\", step 3 (Choose Attribute...): " + noAttribute + " " + kValueRule + " " +
          kHoldRule}},
        {"a step given its attribute and value, its hold left empty", "fixture_macros.xml",
         [](MacroStepChecks&) {
             click(editor()->PushButtonAddRowChannelset);
             chooseAttribute(2, "DIM");
             typeOver(2, 1, "128");
         },
         {"Macro \"Lamp On\", step 3 (DIM): " + kHoldRule}},
        {"a step on COLOR1, then the COLOR1 channel deleted", "fixture_roundtrip.xml",
         [](MacroStepChecks& t) {
             click(editor()->PushButtonAddRowChannelset);
             chooseAttribute(2, "COLOR1");
             typeOver(2, 1, "10");
             typeOver(2, 2, "1");
             click(editor()->PushButtonDone);
             t.deleteChannel("COLOR1");
         },
         {"Macro \"Lamp On\", step 3 (COLOR1): no channel of the fixture type has the attribute COLOR1."}},
        {"the ZOOM channel the file's steps use deleted", "fixture_macro_index_edges.xml",
         [](MacroStepChecks& t) {
             click(editor()->PushButtonDone);
             t.deleteChannel("ZOOM");
         },
         {"Macro \"Below\", step 1 (ZOOM): no channel of the fixture type has the attribute ZOOM.",
          "Macro \"Reset\", step 1 (ZOOM): no channel of the fixture type has the attribute ZOOM.",
          "Macro \"Seven\", step 1 (ZOOM): no channel of the fixture type has the attribute ZOOM.",
          "Macro \"Last\", step 1 (ZOOM): no channel of the fixture type has the attribute ZOOM."}},
        {"a step of the file on LAMP, which it has no channel of, given a new hold", "fixture_roundtrip.xml",
         [](MacroStepChecks&) { typeOver(1, 2, "6"); },
         {"Macro \"Lamp On\", step 2 (LAMP): no channel of the fixture type has the attribute LAMP."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        import(c.file);
        // The last export, into the folder the refused one goes to.
        QTemporaryDir folder;
        scripted().reset();
        scripted().folders = {folder.path()};
        Module1::ChooseExportFile();
        const QStringList written = QDir(folder.path()).entryList({"*.xml"}, QDir::Files);
        ASSERT_EQ(written.size(), 1) << scripted().messages.join(" | ").toStdString();
        const QString path = QDir(folder.path()).filePath(written.front());
        QFile previous(path);
        ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
        const QByteArray last = previous.readAll();
        previous.close();
        scripted().reset();

        ASSERT_NE(openEditor(), nullptr);
        c.make(*this);
        if (editor())
            click(editor()->PushButtonDone);
        ASSERT_EQ(editor(), nullptr);
        const QStringList stored = storedSteps();

        scripted().reset();
        scripted().folders = {folder.path()};
        Module1::ChooseExportFile();
        EXPECT_EQ(scripted().messages, QStringList{kRefused + c.named.join(u'\n')});
        EXPECT_TRUE(scripted().questions.isEmpty()) << "refused before the file is looked at";
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), written);
        ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
        EXPECT_EQ(previous.readAll(), last);
        previous.close();
        EXPECT_EQ(storedSteps(), stored) << "the refusal changes nothing";
    }
}

// Once the last channel has gone, the steps left on it can still be reached and
// removed, and the export then goes through.
TEST_F(MacroStepChecks, StepsLeftOnTheLastChannelCanBeRemovedInTheEditor) {
    import("fixture_macro_index_edges.xml");
    deleteChannel("ZOOM");
    ASSERT_EQ(window->ListBoxDMXChannels->rowCount(), 0);
    ASSERT_TRUE(exportNow().isEmpty());
    ASSERT_EQ(scripted().messages.size(), 1);

    scripted().reset();
    WindowMacros* w = openEditor();
    ASSERT_NE(w, nullptr) << scripted().messages.join(" | ").toStdString();
    EXPECT_EQ(chooser()->rowCount(), 0) << "no attribute left to choose";
    for (const char* macro : {"Below", "Reset", "Seven", "Last"}) {
        const int row = popup()->findText(macro);
        ASSERT_GE(row, 0) << macro;
        if (row != popup()->currentIndex())
            pickMacro(row);
        ASSERT_EQ(shownSteps().size(), 1) << macro;
        clickCell(steps(), 0, 1);
        click(w->PushButtonDeleteRowChannelset);
        EXPECT_TRUE(shownSteps().isEmpty()) << macro;
    }
    click(w->PushButtonDone);
    ASSERT_EQ(editor(), nullptr);
    EXPECT_TRUE(storedSteps().isEmpty());

    const QByteArray file = exportNow();
    EXPECT_FALSE(file.isEmpty()) << scripted().messages.join(" | ").toStdString();
    EXPECT_TRUE(openingTags(file, "FixtureMacro").isEmpty());

    // With neither a channel nor a macro, there is nothing to edit.
    scripted().reset();
    app->menuBar().item("ToolsMacros")->trigger();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(scripted().messages, QStringList{"You have not created any attributes yet."});
}

// Files from other editors carry steps on attributes they have no channel of, and
// values of their own: each macro opened and saved, and a channel the steps do not
// use deleted, they are written as the file holds them.
TEST_F(MacroStepChecks, ImportedMacrosAreWrittenAsTheirFileHoldsThem) {
    QByteArray imported;
    for (const char* file : {"fixture_macros.xml", "fixture_names_quotes.xml", "fixture_roundtrip.xml"}) {
        SCOPED_TRACE(file);
        import(file);
        imported = exportNow();
        ASSERT_FALSE(imported.isEmpty()) << scripted().messages.join(" | ").toStdString();

        ASSERT_NE(openEditor(), nullptr);
        for (int row = 1; row < popup()->count(); ++row)
            pickMacro(row);
        pickMacro(0);
        click(editor()->PushButtonDone);
        ASSERT_EQ(editor(), nullptr);
        EXPECT_EQ(exportNow().toStdString(), imported.toStdString());
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    }
    // The LAMP steps of the last file stay writable once its DUMMY channels have gone.
    deleteChannel("DUMMY");
    deleteChannel("DUMMY");
    const QByteArray without = exportNow();
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    ASSERT_EQ(openingTags(without, "FixtureMacroStep").size(), 2);
    EXPECT_EQ(openingTags(without, "FixtureMacroStep"), openingTags(imported, "FixtureMacroStep"));
}

// What the import remembers of its macros is part of the import: a file refused
// part-way leaves the previous file's macros writable as they were.
TEST_F(MacroStepChecks, ARefusedImportKeepsThePreviousMacrosAsTheirFileHeldThem) {
    import("fixture_roundtrip.xml");
    const QByteArray before = exportNow();
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(Module1::myDB->write("CREATE TEMP TRIGGER refuse AFTER INSERT ON macro_imported_table "
                                     "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
    scripted().reset();
    importFixtureType(*app, QStringLiteral(QUORVANE_TEST_DATA "/fixture_macros.xml"));
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages.front().startsWith("fixture_macros.xml was not imported: "))
        << scripted().messages.front().toStdString();
    EXPECT_TRUE(scripted().messages.front().contains("disk is full")) << scripted().messages.front().toStdString();
    ASSERT_TRUE(Module1::myDB->write("DROP TRIGGER temp.refuse"));

    EXPECT_EQ(exportNow().toStdString(), before.toStdString());
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
}

} // namespace
