/*
 * Exercises the application shell through the ShellTest fixture. Menu commands are triggered by
 * name from the menu bar, scripted answers reply to the questions asked, and messages are
 * collected for checking. The tests cover four things: export refusal while a collision warning is
 * set, the macro editor's need for a stored channel, emptying the fixture type after confirmation,
 * and edit commands on the focused field. The file type table and its lookup by extension are
 * checked too.
 */
#include "ShellFixture.h"

#include "functions/ContainerControlSubAtts.h"
#include "macros/WindowMacros.h"
#include "ui/ListBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace {

using AppTest = ShellTest;

TEST_F(AppTest, ExportsRefuseWhileACollisionWarningStands) {
    struct Case {
        bool duplicateChannel;
        bool duplicateAttribute;
        bool refused;
    };
    // Either duplicate warning alone refuses the export; only with both cleared is no message
    // shown.
    const Case cases[] = {{true, false, true}, {false, true, true}, {true, true, true}, {false, false, false}};
    // Both export commands check the same warnings.
    for (const char* command : {"FileExport", "FileExportToFolder"}) {
        for (const Case& c : cases) {
            scripted().reset();
            window->WarningDuplicateChannel = c.duplicateChannel;
            window->WarningDuplicateAttribute = c.duplicateAttribute;
            app->menuBar().item(command)->trigger();
            const QStringList expected =
                c.refused ? QStringList{"Please fix warnings before trying to create a fixturetype"} : QStringList{};
            EXPECT_EQ(scripted().messages, expected) << command << c.duplicateChannel << c.duplicateAttribute;
        }
    }
}

TEST_F(AppTest, MacrosNeedAChannelFirst) {
    // Without any channel row, the command refuses and reports that no attributes exist.
    EXPECT_FALSE(app->ToolsMacros_Action());
    EXPECT_EQ(scripted().messages, QStringList{"You have not created any attributes yet."});

    scripted().reset();
    ASSERT_TRUE(Module1::myDB->write(
        "INSERT INTO channeltype_table (ACTUAL_UID, CHANNELTYPE_ATTRIBUTE_NAME) VALUES (?, ?)", {1001, "DIM"}));
    EXPECT_TRUE(app->ToolsMacros_Action());
    EXPECT_TRUE(scripted().messages.isEmpty());
    WindowMacros* editor = WindowMacros::existing();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // The editor is a single instance that outlives the call, so it is deleted here.
    delete editor;
}

TEST_F(AppTest, NewFixtureTypeEmptiesTheFixtureTypeOnceTheUserLetsTheWorkGo) {
    window->TextFieldFixTypeName->setText("Spot");
    window->TextFieldManufacturer->setText("ZQ");
    window->TextFieldFixTypeMode->setText("2");
    window->TextFieldFixTypeBeamAngle->setText("19");
    window->ListBoxDMXChannels->addRow({"1", "", "DIM", "1001"});
    window->ListBoxChannelSets->addRow({"DIM", "open"});
    window->ContainerControlSubAtts1->TextFieldFeaturePhysicalTo->setText("1");
    // actualUID is set so the test can check that emptying leaves it alone.
    Module1::actualUID = 1005;
    storeFixtureTypeRows();

    // The one question asked is answered with its action, New, so the emptying goes ahead.
    scripted().answers = {"actionPressed"};
    app->menuBar().item("FileNewFixtureType")->trigger();

    ASSERT_EQ(scripted().questions.size(), 1);
    EXPECT_EQ(scripted().questions[0].message, "Any changes made since the last export will be lost.");
    EXPECT_EQ(scripted().questions[0].action, "New");
    EXPECT_EQ(scripted().questions[0].cancel, "Cancel");
    EXPECT_FALSE(scripted().questions[0].showAlternate);
    EXPECT_EQ(window->TextFieldFixTypeName->text(), "");
    EXPECT_EQ(window->TextFieldManufacturer->text(), "");
    EXPECT_EQ(window->TextFieldFixTypeMode->text(), "");
    EXPECT_EQ(window->TextFieldFixTypeBeamAngle->text(), "19") << "only name, manufacturer and mode";
    EXPECT_EQ(window->ListBoxDMXChannels->rowCount(), 0);
    EXPECT_EQ(window->ListBoxChannelSets->rowCount(), 0);
    EXPECT_EQ(window->ContainerControlSubAtts1->TextFieldFeaturePhysicalTo->text(), "");
    EXPECT_EQ(Module1::actualUID, 1005);
    EXPECT_EQ(fixtureTypeRows(), 0);
    EXPECT_TRUE(cataloguesKept());
}

TEST_F(AppTest, EditItemsWorkOnTheFocusedField) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QLineEdit* field = window->TextFieldFixTypeName;
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);
    field->setText("Spot");

    app->menuBar().item("EditSelectAll")->trigger();
    app->menuBar().item("EditCut")->trigger();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(QApplication::clipboard()->text(), "Spot");
    app->menuBar().item("EditPaste")->trigger();
    // Two pastes give SpotSpot, and one undo takes back only the second.
    app->menuBar().item("EditPaste")->trigger();
    EXPECT_EQ(field->text(), "SpotSpot");
    app->menuBar().item("EditUndo")->trigger();
    EXPECT_EQ(field->text(), "Spot");
    app->menuBar().item("EditSelectAll")->trigger();
    app->menuBar().item("EditClear")->trigger();
    EXPECT_EQ(field->text(), "");

    // A list with the focus knows none of the text commands; nothing happens.
    window->ListBoxDMXChannels->setFocus();
    app->menuBar().item("EditClear")->trigger();
    app->menuBar().item("EditCopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "Spot");
}

TEST(FileTypes, TheFourTypesAndTheImportFilter) {
    FileTypes::Initialize();
    EXPECT_EQ(FileTypes::XMLFileType().nameFilter(), "XML File Type (*.xml)");
    EXPECT_EQ(FileTypes::XMLPFileType().nameFilter(), "XMLP File Type (*.xmlp)");
    EXPECT_EQ(FileTypes::pASCIIFileType.name, "ASCII File Tipe");
    EXPECT_EQ(FileTypes::pCSVFileType.extensions, QStringList{"csv"});
    EXPECT_TRUE(FileTypes::pXMLFileType.macType.isEmpty());
    EXPECT_TRUE(FileTypes::pXMLFileType.macCreator.isEmpty());

    // The lookup goes by the last extension, whatever its case. A name with no extension or an
    // unknown one gives an empty type.
    const std::pair<const char*, const char*> files[] = {
        {"/v/Spot.xml", "XML File Type"}, {"/v/Spot.XMLP", "XMLP File Type"}, {"a.b.csv", "CSV File Type"},
        {"a.asc", "ASCII File Tipe"},     {"a.txt", ""},                      {"xml", ""},
    };
    for (const auto& [path, type] : files)
        EXPECT_EQ(FileTypes::typeNameOf(path), type) << path;
}

} // namespace
