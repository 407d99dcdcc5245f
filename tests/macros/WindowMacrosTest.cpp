/*
 * Drives the macro editor window through the MacroEditorTest fixture the way a user would: opening
 * it, adding and deleting steps, picking attributes from the chooser, typing into cells, switching
 * macros in the popup, and pressing Done or the close box. Each test then compares what the window
 * shows with what the database holds. storedSteps gives the stored rows as macro index|name|step
 * index|attribute|value|third column, and exportedMacros gives the export lines. Done, Escape and
 * a switch of macro each save the macro being left, while the close box and each way of emptying
 * the fixture type store nothing. Other tests import XML files and check two things: a refused
 * file changes nothing, and an accepted one round-trips unchanged.
 */
#include "MacroEditorFixture.h"

#include <QApplication>
#include <QEvent>
#include <QMap>
#include <functional>

namespace {

// With no macro stored, the popup offers the three default macros as name=index rows. The editor
// opens on the first of them, Reset, with an empty step table and the attribute chooser hidden.
TEST_F(MacroEditorTest, OpensOnTheDefaultMacrosWhileNoneIsStored) {
    WindowMacros* w = openEditor();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Macros");
    EXPECT_EQ(w->size(), QSize(515, 322));
    EXPECT_EQ(popupRows(), (QStringList{"Reset=0", "Lamp On=1", "Lamp Off=2"}));
    EXPECT_EQ(popup()->currentText(), "Reset");
    EXPECT_EQ(w->mMacroIndex, 0);
    EXPECT_TRUE(shownSteps().isEmpty());
    EXPECT_FALSE(chooser()->isVisible());
    EXPECT_EQ(chooser()->rowCount(), 2) << "the attributes of the stored channels";
    EXPECT_EQ(steps()->horizontalHeaderItem(1)->text(), "Value (0-255)");

    // Done with no steps closes the editor without writing a row or showing a message.
    click(w->PushButtonDone);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_TRUE(storedSteps().isEmpty()) << "an empty list stores nothing";
    EXPECT_TRUE(scripted().messages.isEmpty());
}

// A full edit cycle. The new step starts as the placeholder attribute with an empty value and
// third cell. A click on its attribute cell shows the chooser over that step, and a pick writes
// the attribute and hides and disables the chooser again.
TEST_F(MacroEditorTest, AStepWrittenAndDoneIsStoredAndExported) {
    WindowMacros* w = openEditor();
    click(w->PushButtonAddRowChannelset);
    ASSERT_EQ(shownSteps(), QStringList{"Choose Attribute...||"});

    clickCell(steps(), 0, 0);
    EXPECT_TRUE(chooser()->isVisible());
    EXPECT_TRUE(chooser()->isEnabled());
    EXPECT_EQ(chooser()->geometry(), QRect(50, 88, 275, 100)) << "over the clicked step";
    chooseAttribute(0, "DIM");
    EXPECT_FALSE(chooser()->isVisible());
    EXPECT_FALSE(chooser()->isEnabled());
    typeIntoCell(0, 1, "255");
    typeIntoCell(0, 2, "2");
    click(w->PushButtonDone);

    EXPECT_EQ(editor(), nullptr);
    // The stored row reads macro 0, Reset, step 0, DIM, value 255, and 2 in the third column. The
    // export line puts the third column before the value, giving step 0 2 255 DIM.
    EXPECT_EQ(storedSteps(), QStringList{"0|Reset|0|DIM|255|2"});
    EXPECT_EQ(exportedMacros(), (QStringList{"macro 0 Reset", "step 0 2 255 DIM"}));
    EXPECT_TRUE(scripted().messages.isEmpty());
}

// A stored macro comes first in the popup, ahead of the defaults that have no rows, and the editor
// opens on it with mMacroIndex 1.
TEST_F(MacroEditorTest, OpensOnTheFirstStoredMacroAndStoresUnderItsIndex) {
    storeStep(1, "Lamp On", 0, "DIM", "200", "20");

    WindowMacros* w = openEditor();
    EXPECT_EQ(popupRows(), (QStringList{"Lamp On=1", "Reset=0", "Lamp Off=2"}))
        << "the stored macros, then the default ones not stored";
    EXPECT_EQ(popup()->currentText(), "Lamp On");
    EXPECT_EQ(w->mMacroIndex, 1);
    EXPECT_EQ(shownSteps(), QStringList{"DIM|200|20"});

    click(w->PushButtonAddRowChannelset);
    click(w->PushButtonDone);
    // The added step is stored as step 1, after the loaded step 0, with the placeholder attribute
    // and an empty value and third column.
    EXPECT_EQ(storedSteps(), (QStringList{"1|Lamp On|0|DIM|200|20", "1|Lamp On|1|Choose Attribute...||"}));
}

TEST_F(MacroEditorTest, PickingAnotherMacroStoresTheOneLeftUnderItsOwnName) {
    storeStep(0, "Reset", 0, "DIM", "0", "1");
    storeStep(1, "Lamp On", 0, "COLOR1", "10", "2");
    storeStep(1, "Lamp On", 1, "DIM", "255", "3");
    WindowMacros* w = openEditor();
    ASSERT_EQ(shownSteps(), QStringList{"DIM|0|1"});

    click(w->PushButtonAddRowChannelset);
    typeIntoCell(1, 1, "7"); // still open when the popup is used
    // The pick commits the open edit, so Reset is saved with the typed 7 in its second step before
    // Lamp On's two steps load.
    pickMacro(1);

    EXPECT_EQ(w->mMacroIndex, 1);
    EXPECT_EQ(shownSteps(), (QStringList{"COLOR1|10|2", "DIM|255|3"}));
    EXPECT_EQ(storedSteps(), (QStringList{"1|Lamp On|0|COLOR1|10|2", "1|Lamp On|1|DIM|255|3", "0|Reset|0|DIM|0|1",
                                          "0|Reset|1|Choose Attribute...|7|"}));

    // Back again: the first macro as stored, the second stored unchanged.
    pickMacro(0);
    EXPECT_EQ(shownSteps(), (QStringList{"DIM|0|1", "Choose Attribute...|7|"}));
    // Switching back reloads Reset from the table and stores Lamp On again without adding rows.
    EXPECT_EQ(storedSteps().size(), 4);

    // Picking the macro shown stores and reloads nothing; a choice made by the program
    // is no pick at all and deletes nothing.
    steps()->removeAllRows();
    pickMacro(0);
    EXPECT_TRUE(shownSteps().isEmpty());
    popup()->setCurrentIndex(1);
    // Four rows still stored means the emptied table was never saved over Reset's two steps.
    EXPECT_EQ(storedSteps().size(), 4);
    EXPECT_EQ(w->mMacroIndex, 0);
}

TEST_F(MacroEditorTest, DraggedStepsAreStoredAndLoadedInTheirNewOrder) {
    storeStep(0, "Reset", 0, "A");
    storeStep(0, "Reset", 1, "B");
    storeStep(0, "Reset", 2, "C");
    WindowMacros* w = openEditor();

    // The drag starts in the middle of the last step and ends just inside the top edge of the
    // first, so the moved step lands above row 0. Two moves carry the pressed button to the target
    // before the release.
    const QPoint from = steps()->visualRect(steps()->model()->index(2, 0)).center();
    const QPoint to = steps()->visualRect(steps()->model()->index(0, 0)).topLeft() + QPoint(5, 2);
    QTest::mousePress(steps()->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(steps()->viewport(), (from + to) / 2);
    QTest::mouseMove(steps()->viewport(), to);
    QTest::mouseRelease(steps()->viewport(), Qt::LeftButton, {}, to);
    chooser()->hide(); // the press on an attribute cell showed it
    ASSERT_EQ(steps()->cell(0, 0), "C");
    click(w->PushButtonDone);

    // The step indices are renumbered 0 to 2 in the new order. storeStep's omitted value and third
    // column show as 0 and 1.
    EXPECT_EQ(storedSteps(), (QStringList{"0|Reset|0|C|0|1", "0|Reset|1|A|0|1", "0|Reset|2|B|0|1"}));
    openEditor();
    EXPECT_EQ(shownSteps(), (QStringList{"C|0|1", "A|0|1", "B|0|1"}));
}

// The steps are inserted as C, A, B but load by step index, not in insertion order.
TEST_F(MacroEditorTest, StepsLoadInStepOrderWhateverTheirInsertionOrder) {
    storeStep(0, "Reset", 2, "C");
    storeStep(0, "Reset", 0, "A");
    storeStep(0, "Reset", 1, "B");
    openEditor();
    EXPECT_EQ(shownSteps(), (QStringList{"A|0|1", "B|0|1", "C|0|1"}));
}

TEST_F(MacroEditorTest, TextBeingTypedIsStoredByEscapeAndByDone) {
    WindowMacros* w = openEditor();
    click(w->PushButtonAddRowChannelset);
    typeIntoCell(0, 1, "128");
    ASSERT_TRUE(steps()->isEditingCell());
    // The value 128 still in the cell editor is committed before the save that Escape starts.
    QTest::keyClick(steps()->cellEditor(), Qt::Key_Escape);
    EXPECT_EQ(editor(), nullptr) << "Escape presses Done";
    EXPECT_EQ(storedSteps(), QStringList{"0|Reset|0|Choose Attribute...|128|"});

    w = openEditor();
    typeIntoCell(0, 2, "4");
    click(w->PushButtonDone); // takes no focus from the editor
    // Done stored the 4 still in the cell editor, next to the 128 stored before.
    EXPECT_EQ(storedSteps(), QStringList{"0|Reset|0|Choose Attribute...|128|4"});
}

TEST_F(MacroEditorTest, TheCloseBoxStoresNothing) {
    storeStep(0, "Reset", 0, "DIM");
    WindowMacros* w = openEditor();
    click(w->PushButtonAddRowChannelset);
    typeIntoCell(0, 1, "9");
    // Closing the window discards the added step and the typed 9; only the step stored before
    // opening remains.
    w->close();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(storedSteps(), QStringList{"0|Reset|0|DIM|0|1"});
}

TEST_F(MacroEditorTest, MinusRemovesTheRowLastClickedWhileItExists) {
    storeStep(0, "Reset", 0, "A");
    storeStep(0, "Reset", 1, "B");
    storeStep(0, "Reset", 2, "C");
    storeStep(1, "Lamp On", 0, "D");
    WindowMacros* w = openEditor();

    click(w->PushButtonDeleteRowChannelset); // no click on a step yet: the first
    EXPECT_EQ(shownSteps(), (QStringList{"B|0|1", "C|0|1"}));
    // Clicking step 1 remembers row 1, so the next minus removes C.
    clickCell(steps(), 1, 2);
    click(w->PushButtonDeleteRowChannelset);
    EXPECT_EQ(shownSteps(), QStringList{"B|0|1"});
    click(w->PushButtonDeleteRowChannelset); // row 1 has gone: nothing
    EXPECT_EQ(shownSteps(), QStringList{"B|0|1"});

    pickMacro(1);
    click(w->PushButtonDeleteRowChannelset);
    EXPECT_EQ(shownSteps(), QStringList{"D|0|1"}) << "the remembered row is past this macro's end";

    // A macro whose steps are all removed leaves the table.
    pickMacro(0);
    // Removing B leaves Reset with no steps, so Done deletes its rows and only Lamp On's step
    // stays.
    clickCell(steps(), 0, 1);
    click(w->PushButtonDeleteRowChannelset);
    click(w->PushButtonDone);
    EXPECT_EQ(storedSteps(), QStringList{"1|Lamp On|0|D|0|1"});
}

// ListboxMacroActions_KeyDown returns true, swallowing the key, only for the up and down
// characters while the table holds two or more steps. With none or one step, and for any other
// key, it returns false.
TEST_F(MacroEditorTest, ArrowKeysAreSwallowedFromTwoSteps) {
    WindowMacros* w = openEditor();
    const QString up(QChar(30)), down(QChar(31));
    EXPECT_FALSE(w->ListboxMacroActions_KeyDown(up));
    click(w->PushButtonAddRowChannelset);
    EXPECT_FALSE(w->ListboxMacroActions_KeyDown(down));
    click(w->PushButtonAddRowChannelset);
    EXPECT_TRUE(w->ListboxMacroActions_KeyDown(up));
    EXPECT_TRUE(w->ListboxMacroActions_KeyDown(down));
    EXPECT_FALSE(w->ListboxMacroActions_KeyDown("a"));
}

TEST_F(MacroEditorTest, TheChooserWritesOnlyAPick) {
    WindowMacros* w = openEditor();
    // Thirty steps make the table scroll, for the check near the bottom.
    for (int i = 0; i < 30; ++i)
        click(w->PushButtonAddRowChannelset);

    // The mouse leaving it hides it and writes nothing.
    clickCell(steps(), 0, 0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(chooser(), &leave);
    EXPECT_FALSE(chooser()->isVisible());
    EXPECT_EQ(steps()->cell(0, 0), "Choose Attribute...");

    // The attribute picked last time can be picked again for another step.
    chooseAttribute(0, "COLOR1");
    // Picking COLOR1 again, the same entry as the last pick, still writes it into row 1.
    chooseAttribute(1, "COLOR1");
    EXPECT_EQ(steps()->cell(1, 0), "COLOR1");

    // Far down the list it still shows inside the window.
    steps()->scrollToBottom();
    // Row 29 is reached only after scrolling. The chooser is still placed wholly inside the
    // window, and mRow records the clicked row.
    clickCell(steps(), 29, 0);
    EXPECT_TRUE(w->rect().contains(chooser()->geometry()));
    EXPECT_EQ(w->mRow, 29);
}

TEST_F(MacroEditorTest, ARefusedSaveKeepsTheStoredStepsAndTheEditorOpen) {
    storeStep(0, "Reset", 0, "DIM", "1", "1");
    storeStep(1, "Lamp On", 0, "DIM", "2", "2");
    WindowMacros* w = openEditor();
    click(w->PushButtonAddRowChannelset);
    click(w->PushButtonAddRowChannelset);
    // The temporary trigger aborts any insert of step index 2. Saving Reset therefore fails on its
    // third step, after steps 0 and 1 were written.
    ASSERT_TRUE(Module1::myDB->write("CREATE TEMP TRIGGER refuse AFTER INSERT ON macro_table "
                                     "WHEN NEW.MACRO_FIXTUREMACROSTEP_INDEX = 2 "
                                     "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));

    // The save fails while writing Reset's third step. The message names the macro and quotes the
    // trigger's text.
    click(w->PushButtonDone);
    EXPECT_EQ(scripted().messages, QStringList{"The macro Reset was not stored: the database refused it: disk is full."});
    EXPECT_EQ(editor(), w) << "the editor stays open";
    EXPECT_EQ(storedSteps(), (QStringList{"0|Reset|0|DIM|1|1", "1|Lamp On|0|DIM|2|2"})) << "all or nothing";
    EXPECT_EQ(shownSteps().size(), 3);

    // A switch that cannot store stays on the macro and its steps.
    scripted().reset();
    pickMacro(1);
    EXPECT_EQ(scripted().messages, QStringList{"The macro Reset was not stored: the database refused it: disk is full."});
    EXPECT_EQ(popup()->currentIndex(), 0);
    EXPECT_EQ(w->mMacroIndex, 0);
    EXPECT_EQ(shownSteps().size(), 3);

    // With the trigger gone, the same three Reset steps store, which with Lamp On's one step makes
    // four rows.
    ASSERT_TRUE(Module1::myDB->write("DROP TRIGGER temp.refuse"));
    click(w->PushButtonDone);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(storedSteps().size(), 4);
}

TEST_F(MacroEditorTest, TheMenuCommandShowsTheOpenEditorAsItIs) {
    WindowMacros* w = openEditor();
    click(w->PushButtonAddRowChannelset);
    storeStep(5, "Strobe", 0, "DIM");
    // Asking for the editor again returns the same window without reloading it. The added step
    // stays unsaved on screen, and the Strobe macro stored meanwhile is not added to the popup.
    EXPECT_EQ(openEditor(), w);
    EXPECT_EQ(shownSteps().size(), 1) << "nothing reloaded";
    EXPECT_EQ(popup()->count(), 3);
}

TEST_F(MacroEditorTest, AnImportedMacroSavedUnchangedExportsAsItCame) {
    // The scripted answer and the open file are handed to the import's question and file dialog.
    scripted().answers = {"actionPressed"};
    scripted().openFiles = {QStringLiteral(QUORVANE_TEST_DATA "/fixture_macros.xml")};
    app->menuBar().item("FileImport")->trigger();
    ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();
    const QStringList imported = exportedMacros();
    ASSERT_EQ(imported, (QStringList{"macro 1 Lamp On", "step 0 20 200 DIM", "step 1 5 0 DIM", "macro 4 Home & Douse",
                                     "step 0 1 O'Neil DIM", "step 1 3 0 DIM"}));

    WindowMacros* w = openEditor();
    EXPECT_EQ(popupRows(), (QStringList{"Lamp On=1", "Home & Douse=4", "Reset=0", "Lamp Off=2"}));
    // Row 1 of the popup is Home & Douse, index 4, whose value O'Neil keeps its apostrophe.
    pickMacro(1);
    EXPECT_EQ(shownSteps(), (QStringList{"DIM|O'Neil|1", "DIM|0|3"}));
    click(w->PushButtonDone);

    // Saved unchanged, the name with an ampersand and the value with an apostrophe export exactly
    // as imported.
    EXPECT_EQ(exportedMacros(), imported);
    // Saving drops what the editor does not write.
    const store::Rows rest = Module1::myDB->query(
        "SELECT COUNT(*) AS N FROM macro_table WHERE MACRO_FIXTUREMACRO_INDEX = 4 "
        "AND (MACRO_PHYSICALFEATURE_SUBATTRIBIUTE IS NOT NULL OR MACRO_FIXTUREMACROSTEP_INSTANCE_INDEX IS NOT NULL)");
    EXPECT_EQ(rest.front().integer("N"), 0);
}

TEST_F(MacroEditorTest, AFileWhoseMacrosTheEditorWouldMixUpIsRefusedWithNothingChanged) {
    // The range is that of a signed 32-bit integer, so 4294967296 is refused while 2147483647 in
    // the edges file is accepted.
    const QString range = QStringLiteral(", which is not a whole number from -2147483648 to 2147483647.");
    const struct {
        const char* file;
        QString problem;
    } cases[] = {
        {"fixture_macro_index_empty.xml", "the macro \"Strobe\" has the index \"\"" + range},
        {"fixture_macro_index_letters.xml", "the macro \"Strobe\" has the index \"x1\"" + range},
        {"fixture_macro_index_fraction.xml", "the macro \"Strobe\" has the index \"1.5\"" + range},
        {"fixture_macro_index_beyond_32_bits.xml", "the macro \"Strobe\" has the index \"4294967296\"" + range},
        {"fixture_macro_index_twice.xml", "the macros \"Reset\" and \"Strobe\" have the same index, 0."},
        {"fixture_macro_step_before_macro.xml", "a macro step stands before the first macro, so it belongs to none."},
    };
    // Each round stores one Reset step, sets a fixture type name and counts the channels first, so
    // any partial import would show as a change.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        scripted().reset();
        Module1::myDB->write("DELETE FROM macro_table");
        storeStep(0, "Reset", 0, "DIM", "7", "7");
        window->TextFieldFixTypeName->setText("Before");
        const qint64 channels = rowsOf("SELECT COUNT(*) FROM channeltype_table");

        scripted().answers = {"actionPressed"};
        scripted().openFiles = {QStringLiteral(QUORVANE_TEST_DATA "/") + c.file};
        app->menuBar().item("FileImport")->trigger();

        // The one message names the file and then the problem.
        EXPECT_EQ(scripted().messages, QStringList{QString::fromLatin1(c.file) + " was not imported: " + c.problem});
        EXPECT_EQ(storedSteps(), QStringList{"0|Reset|0|DIM|7|7"});
        EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM channeltype_table"), channels);
        EXPECT_EQ(window->TextFieldFixTypeName->text(), "Before");
        // The editor still shows each macro with its own steps.
        WindowMacros* w = openEditor();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(popupRows(), (QStringList{"Reset=0", "Lamp On=1", "Lamp Off=2"}));
        EXPECT_EQ(shownSteps(), QStringList{"DIM|7|7"});
        w->close();
    }
}

// Macro indices at the edges, negative, zero and the 32-bit maximum, import and export unchanged.
TEST_F(MacroEditorTest, EveryImportedMacroShowsAndKeepsItsOwnSteps) {
    scripted().answers = {"actionPressed"};
    scripted().openFiles = {QStringLiteral(QUORVANE_TEST_DATA "/fixture_macro_index_edges.xml")};
    app->menuBar().item("FileImport")->trigger();
    ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();
    const QStringList imported = exportedMacros();
    ASSERT_EQ(imported, (QStringList{"macro -5 Below", "step 0 4 40 ZOOM", "macro 0 Reset", "step 0 1 0 ZOOM",
                                     "macro 7 Seven", "step 0 5 50 ZOOM", "macro 2147483647 Last",
                                     "step 0 3 30 ZOOM"}));

    WindowMacros* w = openEditor();
    // The popup lists the stored macros by ascending index, then Lamp On and Lamp Off, the
    // defaults whose index is not stored. Reset=0 is now stored, so it is not repeated.
    ASSERT_EQ(popupRows(), (QStringList{"Below=-5", "Reset=0", "Seven=7", "Last=2147483647", "Lamp On=1",
                                        "Lamp Off=2"}));
    // own holds each popup row's expected steps; the two defaults have none.
    const QStringList own[] = {{"ZOOM|40|4"}, {"ZOOM|0|1"}, {"ZOOM|50|5"}, {"ZOOM|30|3"}, {}, {}};
    // The visit order jumps back and forth and ends on row 0 again, so each switch must load that
    // macro's own steps. The row already shown is not picked, since picking it reloads nothing.
    for (int row : {0, 3, 2, 1, 4, 5, 0}) {
        SCOPED_TRACE(popup()->itemText(row).toStdString());
        if (row != popup()->currentIndex())
            pickMacro(row);
        EXPECT_EQ(shownSteps(), own[row]);
    }
    click(w->PushButtonDone);
    EXPECT_EQ(exportedMacros(), imported) << "picked and saved unchanged, every macro exports as it came";
}

// In each order, each round makes one macro with a single DIM step whose value is 1 followed by
// the macro's index, so Lamp On gets 11.
TEST_F(MacroEditorTest, EachDefaultMacroCanBeMadeOnceOthersAreStored) {
    const QList<QStringList> orders{
        {"Lamp On", "Lamp Off"},
        {"Lamp Off", "Reset", "Lamp On"},
        {"Reset", "Lamp Off"},
    };
    const QMap<QString, QString> indexOf{{"Reset", "0"}, {"Lamp On", "1"}, {"Lamp Off", "2"}};
    for (const QStringList& order : orders) {
        SCOPED_TRACE(order.join(", ").toStdString());
        Module1::myDB->write("DELETE FROM macro_table");
        QStringList made;
        for (const QString& name : order) {
            WindowMacros* w = openEditor();
            ASSERT_NE(w, nullptr);
            // The stored macros by index, then each default not made yet.
            QStringList expected;
            for (const QString& stored : {"Reset", "Lamp On", "Lamp Off"}) {
                if (made.contains(stored))
                    expected.append(stored + "=" + indexOf[stored]);
            }
            for (const QString& fresh : {"Reset", "Lamp On", "Lamp Off"}) {
                if (!made.contains(fresh))
                    expected.append(fresh + "=" + indexOf[fresh]);
            }
            EXPECT_EQ(popupRows(), expected);

            const int row = popup()->findText(name);
            ASSERT_GE(row, 0);
            // A name already on the current row is used without a pick, since picking the shown
            // macro does nothing.
            if (row != popup()->currentIndex())
                pickMacro(row);
            click(w->PushButtonAddRowChannelset);
            chooseAttribute(0, "DIM");
            typeIntoCell(0, 1, "1" + indexOf[name]);
            click(w->PushButtonDone);
            made.append(name);
            EXPECT_EQ(editor(), nullptr);
        }
        // Only what was saved with a step reached the table: picking a default and
        // leaving it empty stored nothing.
        QStringList exported;
        for (const QString& name : {"Reset", "Lamp On", "Lamp Off"}) {
            if (made.contains(name))
                exported << "macro " + indexOf[name] + " " + name << "step 0  1" + indexOf[name] + " DIM";
        }
        // Defaults never chosen, such as Reset in the first order, get no export lines.
        EXPECT_EQ(exportedMacros(), exported);
    }
}

TEST_F(MacroEditorTest, EmptyingTheFixtureTypeClosesTheEditorUnsaved) {
    const QStringList imported{"1|Lamp On|0|DIM|200|20", "1|Lamp On|1|DIM|0|5", "4|Home & Douse|1|DIM|0|3",
                               "4|Home & Douse|0|DIM|O'Neil|1"};
    // Each way of emptying the fixture type runs on an editor holding an unsaved edit, and left
    // names the rows expected afterwards. Only the import leaves rows, those from its file.
    const struct {
        const char* how;
        std::function<void()> empty;
        QStringList left;
    } ways[] = {
        {"import",
         [this] {
             scripted().answers = {"actionPressed"};
             scripted().openFiles = {QStringLiteral(QUORVANE_TEST_DATA "/fixture_macros.xml")};
             app->menuBar().item("FileImport")->trigger();
         },
         imported},
        {"new fixture type",
         [this] {
             scripted().answers = {"actionPressed"};
             app->menuBar().item("FileNewFixtureType")->trigger();
         },
         {}},
        {"delete all",
         [this] {
             window->ListBoxDMXChannels->addRow({"1", "", "DIM", "1001"});
             scripted().answers = {"actionPressed"};
             window->PushButtonDeleteAllRows_Action();
         },
         {}},
    };
    for (const auto& way : ways) {
        scripted().reset();
        Module1::myDB->write("DELETE FROM macro_table");
        storeStep(1, "Lamp On", 0, "DIM", "200", "20");
        WindowMacros* w = openEditor();
        ASSERT_NE(w, nullptr) << way.how;
        click(w->PushButtonAddRowChannelset);
        typeIntoCell(0, 1, "17"); // an edit still open

        // Emptying closes the editor without saving, so the added step and its typed 17 never
        // reach the table.
        way.empty();

        EXPECT_EQ(editor(), nullptr) << way.how;
        EXPECT_EQ(storedSteps(), way.left) << way.how << ": nothing of the old macro in what follows";
        // A DIM channel is stored again so the next round starts with a channel.
        storeChannel("DIM", 1001);
    }
}

// Cancelling the delete-all question empties nothing, so the editor and its stored step remain.
TEST_F(MacroEditorTest, AnsweringNoToDeleteAllKeepsTheEditorAndItsEdit) {
    storeStep(1, "Lamp On", 0, "DIM", "200", "20");
    WindowMacros* w = openEditor();
    ASSERT_NE(w, nullptr);
    window->ListBoxDMXChannels->addRow({"1", "", "DIM", "1001"});
    scripted().answers = {"cancelPressed"};
    window->PushButtonDeleteAllRows_Action();

    EXPECT_EQ(editor(), w) << "nothing was emptied, so nothing is closed";
    EXPECT_EQ(storedSteps(), (QStringList{"1|Lamp On|0|DIM|200|20"}));
}

// Run by hand to refresh the picture in the docs:
//   test_macros --gtest_also_run_disabled_tests --gtest_filter='*MacrosPicture*'
TEST_F(MacroEditorTest, DISABLED_MacrosPicture) {
    // Three stored steps and an added fourth, with the chooser shown over the fourth, make up the
    // picture.
    storeStep(1, "Lamp On", 0, "DIM", "0", "1");
    storeStep(1, "Lamp On", 1, "COLOR1", "255", "3");
    storeStep(1, "Lamp On", 2, "DIM", "200", "20");
    WindowMacros* w = openEditor();
    click(w->PushButtonAddRowChannelset);
    clickCell(steps(), 3, 0);
    const QString path = QStringLiteral(QUORVANE_SOURCE_DIR "/docs/macros.png");
    ASSERT_TRUE(w->grab().save(path));
}

} // namespace
