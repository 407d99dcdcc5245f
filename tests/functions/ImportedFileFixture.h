#pragma once

#include "ChannelSetFixture.h"

#include "channel_editor/ContainerControlAttributePicker.h"
#include "colour_media/WindowScollerWizard.h"
#include "functions/ContainerControlSubAtts.h"
#include "support/FixtureTypeFiles.h"

// A fixture type read from a file through File > Import, and the edits a user makes
// on it through the main window and the channel-set dialog.
class ImportedFileTest : public ChannelSetTest, protected FixtureTypeFiles {
protected:
    void TearDown() override {
        delete WindowScollerWizard::existing();
        ChannelSetTest::TearDown();
    }

    void importData(const char* name) {
        importPath(QStringLiteral(QUORVANE_TEST_DATA "/") + QLatin1StringView(name));
    }
    void importPath(const QString& path) {
        importFixtureType(*app, path);
        ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    }

    void selectChannel(int row) {
        clickCell(dmx(), row, 2);
        window->WarningTimer_Action();
    }

    // The row of the selected channel's set of that name, -1 when none.
    int setRow(const QString& name) const { return int(column(sets(), 1).indexOf(name)); }

    // "…" on a set, the name retyped, "Save".
    void renameSet(int channelRow, const QString& setName, const QString& name) {
        selectChannel(channelRow);
        const int row = setRow(setName);
        ASSERT_GE(row, 0) << setName.toStdString();
        edit(row);
        ASSERT_TRUE(dialog());
        retype(dialog()->TextFieldName, name);
        click(dialog()->PushButtonUpdate);
    }

    // "…" on the channel, another attribute typed, "Save", and "Replace" where the save
    // asks before what the channel holds goes.
    void changeAttribute(int channelRow, const QString& attribute) {
        selectChannel(channelRow);
        press(window->PushButtonEditRow);
        ASSERT_TRUE(WindowDmxAdd::existing());
        QLineEdit* field = WindowDmxAdd::existing()->ContainerControlAttributePicker1->ComboBox1->lineEdit();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, attribute);
        const qsizetype asked = scripted().questions.size();
        scripted().answers.append(QStringLiteral("actionPressed"));
        click(WindowDmxAdd::existing()->PushButtonUpdate);
        if (scripted().questions.size() == asked)
            scripted().answers.removeLast();
        ASSERT_EQ(WindowDmxAdd::existing(), nullptr) << scripted().messages.join(" | ").toStdString();
    }

    // A DIM channel on 3 made with "+" under the DMX list, so with the default sets the
    // dialog gives it (closed 0-0, open 255-255); answers its row.
    int makeDimChannel() {
        press(window->PushButtonAddRow);
        WindowDmxAdd* d = WindowDmxAdd::existing();
        EXPECT_NE(d, nullptr);
        if (!d)
            return -1;
        QLineEdit* attribute = d->ContainerControlAttributePicker1->ComboBox1->lineEdit();
        attribute->selectAll();
        QTest::keyClick(attribute, Qt::Key_Backspace);
        QTest::keyClicks(attribute, "DIM");
        retype(d->ContainerControlAttributePicker1->TextFieldDmxCoarse, "3");
        click(d->PushButtonUpdate);
        EXPECT_EQ(WindowDmxAdd::existing(), nullptr) << scripted().messages.join(" | ").toStdString();
        const int row = int(column(dmx(), 2).indexOf("DIM"));
        selectChannel(row);
        EXPECT_EQ(column(sets(), 1), QStringList({"closed", "open"}));
        return row;
    }

    // A save that passed: no message, and the dialog gone. "Save and Add" has opened the
    // next add, its fields empty, which the user cancels.
    void expectSavedAndClosed(bool saveAndAdd) {
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
        if (saveAndAdd) {
            ASSERT_NE(dialog(), nullptr) << "the next add opens";
            for (const QLineEdit* f : {dialog()->TextFieldName, dialog()->TextFieldDmxFrom, dialog()->TextFieldDmxTo,
                                       dialog()->TextFieldSlotNumber})
                EXPECT_EQ(f->text(), "");
            click(dialog()->PushButtonCancel);
        }
        EXPECT_EQ(dialog(), nullptr);
    }

    // "+" on the channel's sets, a set with a slot, "Save".
    void addSlotSet(int channelRow, const QString& chooserRow, const QString& name, const QString& from,
                    const QString& to, const QString& slot) {
        selectChannel(channelRow);
        add();
        ASSERT_TRUE(dialog());
        choose(chooserRow);
        fill(name, from, to, slot);
        click(dialog()->PushButtonUpdate);
        ASSERT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
    }
};

// The same, with the main window's subattribute range panel at hand: the window is
// active, since the focus moves, and so the panel stores, only within it.
class ImportedFilePanelTest : public ImportedFileTest {
protected:
    void SetUp() override {
        ImportedFileTest::SetUp();
        panel = window->ContainerControlSubAtts1;
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        stopPendingTimers();
    }

    // The channel clicked, then its set of that name: the panel shows the set's function.
    void showSet(int channelRow, const QString& setName) {
        selectChannel(channelRow);
        const int row = setRow(setName);
        ASSERT_GE(row, 0) << setName.toStdString();
        clickCell(sets(), row, 1);
        window->WarningTimer_Action();
    }

    // The field's text replaced by keys, and the field left for the name field, as a
    // click there leaves it.
    void typeInto(QLineEdit* f, const QString& text) {
        f->setFocus();
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, text);
        window->TextFieldFixTypeName->setFocus();
    }

    // Encoder, physical and DMX range, each from and to.
    QStringList shown() const {
        return {panel->TextFieldFeatureFrom->text(),         panel->TextFieldFeatureTo->text(),
                panel->TextFieldFeaturePhysicalFrom->text(), panel->TextFieldFeaturePhysicalTo->text(),
                panel->TextFieldFeatureDmxRangeFrom->text(), panel->TextFieldFeatureDmxRangeTo->text()};
    }

    ContainerControlSubAtts* panel = nullptr;
};
