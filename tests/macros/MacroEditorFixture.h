/*
 * A Google Test fixture on ShellTest that starts the program with two stored channels, DIM (1001)
 * and COLOR1 (1002), then drives the macro editor through its real widgets. It opens the editor
 * through the menu action, clicks list cells, types into the cell editor and raises popup picks.
 * Readers turn state into flat strings that tests compare: storedSteps reads macro_table,
 * shownSteps reads the step list, popupRows reads the macro popup and exportedMacros reads an XML
 * export. The widget helpers reach the window through WindowMacros::existing(), so they need the
 * editor open, and TearDown deletes any editor still open before the shell goes.
 */
#pragma once

#include "shell/ShellFixture.h"
#include "support/QtPrinters.h"

#include "exchange/XmlWriteFixtureType.h"
#include "macros/WindowMacros.h"
#include "ui/ListBox.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTest>
#include <QXmlStreamReader>


// The program at start with one stored channel, and helpers to drive the macro
// editor as a user would.
class MacroEditorTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Debug messages of the export category are turned off, so exports made by tests do not
        // fill the log.
        QLoggingCategory::setFilterRules(QStringLiteral("quorvane.export.debug=false"));
        storeChannel("DIM", 1001);
        storeChannel("COLOR1", 1002);
    }

    void TearDown() override {
        // An editor a test left open is deleted before the shell is torn down, so no window
        // outlives its test.
        if (WindowMacros* open = WindowMacros::existing())
            delete open;
        ShellTest::TearDown();
    }

    static void storeChannel(const char* attribute, int uid) {
        // ASSERT_TRUE in a void helper returns only from this helper on failure; the calling test
        // goes on with the failure recorded.
        ASSERT_TRUE(Module1::myDB->write(
            "INSERT INTO channeltype_table (ACTUAL_UID, CHANNELTYPE_ATTRIBUTE_NAME) VALUES (?, ?)", {uid, attribute}));
    }

    // One stored step, as an earlier save or an import leaves it.
    static void storeStep(int macro, const char* name, int step, const char* attribute, const char* value = "0",
                          const char* duration = "1") {
        ASSERT_TRUE(Module1::myDB->write(
            "INSERT INTO macro_table (MACRO_FIXTUREMACRO_INDEX, MACRO_FIXTUREMACRO_NAME, MACRO_FIXTUREMACROSTEP_INDEX, "
            "MACRO_FIXTUREMACROSTEP_DURATION, MACRO_FIXTUREMACROSTEP_DMX_VALUE, MACRO_FIXTUREMACROSTEP_ATTRIBUTE) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {macro, name, step, duration, value, attribute}));
    }

    // Every stored step in insertion order: "macro|name|step|attribute|value|duration".
    static QStringList storedSteps() {
        QStringList steps;
        // Ordering by P_KEY gives insertion order; each row's six columns are joined, so macro 0
        // "Reset" step 1 on COLOR1 with the defaults gives "0|Reset|1|COLOR1|0|1".
        for (const store::Row& r : Module1::myDB->query(
                 "SELECT MACRO_FIXTUREMACRO_INDEX, MACRO_FIXTUREMACRO_NAME, MACRO_FIXTUREMACROSTEP_INDEX, "
                 "MACRO_FIXTUREMACROSTEP_ATTRIBUTE, MACRO_FIXTUREMACROSTEP_DMX_VALUE, "
                 "MACRO_FIXTUREMACROSTEP_DURATION FROM macro_table ORDER BY P_KEY")) {
            QStringList fields;
            for (int i = 0; i < r.size(); ++i)
                fields.append(r.at(i).toText());
            steps.append(fields.join('|'));
        }
        return steps;
    }

    // Tools > "Macros".
    WindowMacros* openEditor() {
        // existing() returns null when the action opened no window; callers check the result.
        app->menuBar().item("ToolsMacros")->trigger();
        WindowMacros* w = WindowMacros::existing();
        if (w) {
            w->activateWindow();
            // The window must be active before a test sends keys, or they would go elsewhere.
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }

    static WindowMacros* editor() { return WindowMacros::existing(); }
    // These accessors dereference editor() unchecked, so call them only while an editor is open.
    static ListBox* steps() { return editor()->ListboxMacroActions; }
    static ListBox* chooser() { return editor()->AttributePopupBox; }
    static QComboBox* popup() { return editor()->PopupMenuMacroList; }

    // The rows of the step list: "attribute|value|duration".
    static QStringList shownSteps() {
        QStringList rows;
        for (int r = 0; r < steps()->rowCount(); ++r)
            rows.append(QStringList{steps()->cell(r, 0), steps()->cell(r, 1), steps()->cell(r, 2)}.join('|'));
        return rows;
    }

    static QStringList popupRows() {
        QStringList rows;
        for (int i = 0; i < popup()->count(); ++i)
            rows.append(popup()->itemText(i) + "=" + popup()->itemData(i).toString());
        return rows;
    }

    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    static void clickCell(ListBox* list, int row, int column) {
        // The click lands on the centre of the cell's rectangle, in viewport coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, column)).center());
    }

    // What a user's pick in the popup raises (a choice made by the program raises nothing).
    static void pickMacro(int row) {
        // setCurrentIndex does not raise activated, which Qt raises only for user interaction, so
        // the signal is emitted by hand to act as a user's pick.
        popup()->setCurrentIndex(row);
        emit popup()->activated(row);
    }

    // Clicks the attribute cell of a step and picks the attribute in the chooser.
    static void chooseAttribute(int row, const QString& attribute) {
        clickCell(steps(), row, 0);
        // Clicking the attribute cell must show the chooser; otherwise the helper stops here.
        ASSERT_TRUE(chooser()->isVisible());
        for (int r = 0; r < chooser()->rowCount(); ++r) {
            if (chooser()->cell(r, 0) == attribute) {
                clickCell(chooser(), r, 0);
                return;
            }
        }
        // Reached only when no chooser row carries the attribute.
        FAIL() << "no attribute " << attribute.toStdString();
    }

    // Clicks a value or duration cell and types into the editor that opens.
    static void typeIntoCell(int row, int column, const QString& text) {
        clickCell(steps(), row, column);
        // The cell editor exists only once the click has opened an edit.
        QLineEdit* cellEditor = steps()->cellEditor();
        ASSERT_NE(cellEditor, nullptr);
        // The edit is left open, so the caller decides how it ends.
        QTest::keyClicks(cellEditor, text);
    }

    // The macros of an export now: "macro index name" and "step index duration value attribute".
    static QStringList exportedMacros() {
        XmlWriteFixtureType writer;
        // The export is built in memory; a failed build returns "no document" so the comparison
        // shows it.
        XmlDocPtr doc = writer.buildDocument();
        if (!doc)
            return {"no document"};
        QXmlStreamReader xml(XmlWriteFixtureType::indentedText(doc.get()));
        QStringList lines;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            // Only these two elements are recorded, e.g. a FixtureMacroStep with index 0, duration
            // 1, dmx_value 0 and attribute DIM gives "step 0 1 0 DIM".
            if (xml.name() == QLatin1String("FixtureMacro"))
                lines.append(QStringList{"macro", a.value("index").toString(), a.value("name").toString()}.join(' '));
            else if (xml.name() == QLatin1String("FixtureMacroStep"))
                lines.append(QStringList{"step", a.value("index").toString(), a.value("duration").toString(),
                                         a.value("dmx_value").toString(), a.value("attribute").toString()}
                                 .join(' '));
        }
        return lines;
    }
};
