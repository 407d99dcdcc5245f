#pragma once

#include "shell/MainWindowFixture.h"
#include "support/QtPrinters.h"

#include "channel_editor/WindowDmxAdd.h"
#include "colour_media/NumericSearchBox.h"
#include "colour_media/WindowSwatchbook.h"
#include "functions/WindowChannelsetAdd.h"
#include "ui/ColourSwatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>


// The main window with stored channels, and helpers to drive the channel-set commands
// and dialog as a user would.
class ChannelSetTest : public MainWindowTest {
protected:
    void TearDown() override {
        for (QWidget* open : {static_cast<QWidget*>(WindowChannelsetAdd::existing()),
                              static_cast<QWidget*>(WindowDmxAdd::existing())})
            delete open;
        // A test that breaks a write leaves its trigger; the next one must not meet it.
        Module1::myDB->write("DROP TRIGGER IF EXISTS refuse");
        MainWindowTest::TearDown();
    }

    static WindowChannelsetAdd* dialog() { return WindowChannelsetAdd::existing(); }
    ListBox* sets() const { return window->ListBoxChannelSets; }
    ListBox* dmx() const { return window->ListBoxDMXChannels; }

    // Stores the channel and makes it current with a click on its row.
    int showChannel(const Channel& c) {
        const int row = addChannel(c);
        clickCell(dmx(), row, 2);
        return row;
    }

    // Stores the channel with its wheel, as the dialog's save does, and makes it
    // current with a click: the list then shows what was stored, colours included.
    int showChannelWithWheel(const Channel& c) {
        const int row = addChannel(c);
        EXPECT_TRUE(window->StoreSelectedChannelAndWheel());
        clickCell(dmx(), row, 2);
        return row;
    }

    // A press on one of the buttons under the lists, once the warning timer has set
    // which of them are enabled.
    void press(QPushButton* button) {
        window->WarningTimer_Action();
        ASSERT_TRUE(button->isEnabled()) << button->toolTip().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void add() { press(window->PushButtonAddRowChannelset); }
    void edit(int row) {
        clickCell(sets(), row, 1);
        press(window->PushButtonEditRowChannelset);
    }
    void remove(int row) {
        clickCell(sets(), row, 1);
        press(window->PushButtonDeleteRowChannelset);
    }

    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    static void retype(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // Picks a row of the chooser by its text, as the user does.
    static void choose(const QString& text) {
        const int i = dialog()->PopupMenu1->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        dialog()->PopupMenu1->setCurrentIndex(i);
    }
    static QStringList chooserRows() {
        QStringList rows;
        for (int i = 0; i < dialog()->PopupMenu1->count(); ++i)
            rows << dialog()->PopupMenu1->itemText(i);
        return rows;
    }

    // A click on the dialog's colour rectangle: the gel picker it opens.
    static WindowSwatchbook* clickMediaRectangle() {
        QTest::mouseClick(dialog()->RectangleColorMedia, Qt::LeftButton);
        return WindowSwatchbook::existing();
    }
    // The picker's row of a gel, -1 when it does not list it.
    static int gelRow(const ListBox* list, const QString& book, const QString& key) {
        for (int r = 0; r < list->rowCount(); ++r) {
            if (list->cell(r, 0) == book && list->cell(r, 1) == key)
                return r;
        }
        return -1;
    }
    // The picker opened from the rectangle, the gel's number typed into its search and
    // the gel clicked, which hands it to the dialog; answers its colour ("R G B"), empty
    // when the picker did not list it. The picker stays open, as a click leaves it.
    static QString pickGel(const QString& book, const QString& key) {
        WindowSwatchbook* picker = clickMediaRectangle();
        if (!picker)
            return {};
        QLineEdit* search = picker->genericSearch1->cuelistSearchBox;
        search->setFocus();
        QTest::keyClicks(search, key);
        ListBox* list = picker->ListboxColourPicker;
        const int row = gelRow(list, book, key);
        if (row < 0)
            return {};
        clickCell(list, row, 2);
        return list->cell(row, 3);
    }

    // Fills the dialog: name, from, to and, when given, the slot.
    static void fill(const QString& name, const QString& from, const QString& to, const QString& slot = {}) {
        retype(dialog()->TextFieldName, name);
        retype(dialog()->TextFieldDmxFrom, from);
        retype(dialog()->TextFieldDmxTo, to);
        if (!slot.isEmpty())
            retype(dialog()->TextFieldSlotNumber, slot);
    }

    // A row of the list: subattribute, name, from, to, slot, slot colour, auto-create,
    // default tag, UID.
    QString listRow(int r) const {
        const ListBox* l = sets();
        return QStringList({l->cell(r, 0), l->cell(r, 1), l->cell(r, 2), l->cell(r, 3), l->cell(r, 4),
                            l->cellTag(r, 4), l->cellCheck(r, 5) ? "auto" : "manual", l->cellTag(r, 6),
                            l->cell(r, 7)})
            .join('|');
    }
    QStringList listRows() const {
        QStringList rows;
        for (int r = 0; r < sets()->rowCount(); ++r)
            rows << listRow(r);
        return rows;
    }

    // The stored sets of a channel in storage order: subattribute, name, from, to,
    // slot, auto-create, default.
    static QStringList storedSets(int uid) {
        QStringList rows;
        for (const store::Row& r : Module1::myDB->query(
                 "SELECT CHANNELFUNCTION_SUBATTRIBUTE, CHANNELSET_NAME, CHANNELSET_FROM_DMX, CHANNELSET_TO_DMX, "
                 "CHANNELSET_SLOT_INDEX, CHANNELSET_AUTO_CREATE, CHANNELTYPE_DEFAULT FROM channeltype_table "
                 "WHERE ACTUAL_UID = ? ORDER BY P_KEY",
                 {uid})) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i)
                cells << r.at(i).toText();
            rows << cells.join('|');
        }
        return rows;
    }

    // The wheel rows in storage order: index, attribute, subattribute, slot index,
    // red green blue, media name.
    static QStringList wheelRows() {
        QStringList rows;
        for (const store::Row& r : Module1::myDB->query(
                 "SELECT WHEEL_INDEX, WHEEL_ATTRIBUTE_NAME, WHEEL_SUBATTRIBUTE, WHEEL_SLOT_INDEX, "
                 "WHEEL_SLOT_MEDIA_RED, WHEEL_SLOT_MEDIA_GREEN, WHEEL_SLOT_MEDIA_BLUE, WHEEL_SLOT_MEDIA_NAME "
                 "FROM wheel_table ORDER BY P_KEY")) {
            rows << QStringLiteral("%1 %2 %3 %4 %5,%6,%7 %8")
                        .arg(r.at(0).toText(), r.at(1).toText(), r.at(2).toText(), r.at(3).toText(),
                             r.at(4).toText(), r.at(5).toText(), r.at(6).toText(), r.at(7).toText());
        }
        return rows;
    }

    // The newest remembered wheel number and index of a pair, "none" without a row.
    static QString rememberedWheel(const char* subAttribute, const char* attribute) {
        const store::Rows rows = Module1::myDB->query(
            "SELECT CFT_CHANNELFUNCTION_WHEEL_NUMBER, CFT_CHANNELFUNCTION_WHEEL_INDEX FROM channelfunction_table "
            "WHERE CFT_CHANNELFUNCTION_SUBATTRIBUTE = ? AND CFT_CHANNELFUNCTION_ATTRIBUTE_NAME = ? "
            "ORDER BY P_KEY DESC LIMIT 1",
            {subAttribute, attribute});
        return rows.empty() ? QStringLiteral("none") : rows[0].at(0).toText() + "/" + rows[0].at(1).toText();
    }
};
