#pragma once

#include "shell/ShellFixture.h"

#include "channel_editor/ContainerControlAttributePicker.h"
#include "channel_editor/WindowDmxAdd.h"
#include "store/DBAccessController.h"
#include "support/WorkingDatabase.h"
#include "ui/ListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <string>

// The program at start with helpers to drive the DMX channel dialog as a user would.
class DmxDialogTest : public ShellTest {
protected:
    void TearDown() override {
        if (WindowDmxAdd* open = WindowDmxAdd::existing())
            delete open;
        ShellTest::TearDown();
    }

    static WindowDmxAdd* dialog() { return WindowDmxAdd::existing(); }
    static ContainerControlAttributePicker* picker() { return dialog()->ContainerControlAttributePicker1; }

    ListBox* dmxList() const { return window->ListBoxDMXChannels; }
    ListBox* setList() const { return window->ListBoxChannelSets; }

    // Every row of the fixture-type tables and of the DMX channel list, and of the
    // channel-set list unless the selection moves between the two looks, to show that a
    // command left them as they were.
    std::string everything(bool setListToo = true) const {
        QStringList lines = fixtureTypeTables();
        for (const ListBox* list : {dmxList(), setList()}) {
            if (list == setList() && !setListToo)
                continue;
            for (int r = 0; r < list->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < list->columnCount(); ++c)
                    cells << list->cell(r, c);
                lines << "list: " + cells.join('|');
            }
        }
        return lines.join('\n').toStdString();
    }

    // A row of the DMX list as the import writes it.
    void appendChannelRow(const QString& coarse, const QString& fine, const QString& attribute, const QString& uid,
                          bool startAddress = false, const QString& highlight = {}) {
        ListBox* list = dmxList();
        list->addRow({coarse, fine, attribute, uid, QString(), highlight});
        const int row = list->lastIndex();
        list->setCellType(row, 4, ListBox::CellType::CheckBox);
        list->setCellCheck(row, 4, startAddress);
    }

    // One stored channel-set row of a channel.
    static void storeChannelSet(const QString& uid, const QString& attribute, const QString& subAttribute,
                                const QString& name, const QString& from, const QString& to,
                                const QString& defaultValue = QStringLiteral("0")) {
        DBAccessController c;
        c.ACTUAL_UID = uid;
        c.CHANNELTYPE_ATTRIBUTE_NAME = attribute;
        c.CHANNELFUNCTION_SUBATTRIBUTE = subAttribute;
        c.CHANNELSET_NAME = name;
        c.CHANNELSET_FROM_DMX = from;
        c.CHANNELSET_TO_DMX = to;
        c.CHANNELTYPE_DEFAULT = defaultValue;
        c.CHANNELSET_SLOT_INDEX = QStringLiteral("-");
        c.CommitToDB();
    }

    // Makes a row current as a click on it would.
    void makeCurrent(int row) {
        window->mRowDmxChannels = row;
        window->mUIDCurrent = dmxList()->cell(row, 3);
        window->mAttributeNameDmxChannels = dmxList()->cell(row, 2);
        window->mAttributeCoarseDmxChannels = dmxList()->cell(row, 0);
        window->mAttributeFineDmxChannels = dmxList()->cell(row, 1);
        window->mAttributeHighlightValue = dmxList()->cell(row, 5);
        dmxList()->selectOnlyRow(row);
    }

    // The UIDs of the channels stored in the working database, in order.
    static QStringList storedUids() {
        QStringList uids;
        for (const store::Row& row :
             Module1::myDB->query("SELECT DISTINCT ACTUAL_UID FROM channeltype_table ORDER BY ACTUAL_UID"))
            uids.append(row.text("ACTUAL_UID"));
        return uids;
    }

    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // A click on a cell of a list, as the user makes it.
    static void clickCell(ListBox* list, int row, int column) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, column)).center());
    }
    static void doubleClickCell(ListBox* list, int row, int column) {
        const QPoint at = list->visualRect(list->model()->index(row, column)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // Empties a field with the keyboard and types the text.
    static void retype(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    static void typeAttribute(const QString& text) {
        QLineEdit* edit = picker()->ComboBox1->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    static void clickTab(int tab) {
        QTabBar* bar = dialog()->TabPanel1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }

    static QStringList listedAttributes() {
        QStringList items;
        for (int i = 0; i < picker()->ComboBox1->count(); ++i)
            items.append(picker()->ComboBox1->itemText(i));
        return items;
    }

    // The texts of a channel-set row: subattribute, name, from, to, slot, auto-create
    // tick, default tick, default tag, UID.
    QStringList setRow(int row) const {
        const ListBox* l = setList();
        return {l->cell(row, 0), l->cell(row, 1), l->cell(row, 2), l->cell(row, 3), l->cell(row, 4),
                l->cellCheck(row, 5) ? "ticked" : "clear", l->cellCheck(row, 6) ? "ticked" : "clear",
                l->cellTag(row, 6), l->cell(row, 7)};
    }

    // The newest remembered channel-function values of a pair: from, to, physical from,
    // physical to, DMX minimum and maximum.
    static QStringList rememberedValues(const QString& subAttribute, const QString& attribute) {
        const store::Rows rows = Module1::myDB->query(
            "SELECT CFT_CHANNELFUNCTION_FROM, CFT_CHANNELFUNCTION_TO, CFT_CHANNELFUNCTION_PHYSFROM, "
            "CFT_CHANNELFUNCTION_PHYSTO, CFT_CHANNELFUNCTION_MIN_DMX_24, CFT_CHANNELFUNCTION_MAX_DMX_24 "
            "FROM channelfunction_table WHERE CFT_CHANNELFUNCTION_SUBATTRIBUTE = ? "
            "AND CFT_CHANNELFUNCTION_ATTRIBUTE_NAME = ? ORDER BY P_KEY DESC LIMIT 1",
            {subAttribute, attribute});
        if (rows.empty())
            return {};
        QStringList values;
        for (int i = 0; i < rows.front().size(); ++i)
            values.append(rows.front().at(i).toText());
        return values;
    }
};
