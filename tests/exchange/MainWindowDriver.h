#pragma once

#include "RealAppFixture.h"

#include "channel_editor/ContainerControlAttributePicker.h"
#include "channel_editor/WindowDmxAdd.h"
#include "exchange/ExchangedWork.h"
#include "functions/WindowChannelsetAdd.h"
#include "shell/MainWindowSnapshot.h"
#include "store/ColourText.h"
#include "store/Module1.h"
#include "support/ConsoleFileCheck.h"
#include "ui/ListBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>
#include <set>

// The real main window, its dialogs and menus, driven as a user drives them, with the
// checks that hold after every command: the DMX list shows what is stored, the
// collision warning stands exactly when two channels of one start address share a
// DMX channel, and the file exports, imports and exports again unchanged.
class MainWindowDriver : public RealAppExchangeTest {
protected:
    void SetUp() override {
        RealAppExchangeTest::SetUp();
        main = startMainWindow();
        main->TextFieldManufacturer->setText("Maker");
        main->TextFieldFixTypeName->setText("Sequence");
    }
    void TearDown() override {
        for (QWidget* w : {static_cast<QWidget*>(WindowDmxAdd::existing()),
                           static_cast<QWidget*>(WindowChannelsetAdd::existing())})
            delete w;
        RealAppExchangeTest::TearDown();
    }

public:
    // Used by the table helpers of the tests as well as by the tests themselves.
    ListBox* dmx() const { return main->ListBoxDMXChannels; }
    ListBox* sets() const { return main->ListBoxChannelSets; }
    static WindowDmxAdd* dmxDialog() { return WindowDmxAdd::existing(); }
    static WindowChannelsetAdd* setDialog() { return WindowChannelsetAdd::existing(); }

    void trigger(const char* item) { app->menuBar().item(item)->trigger(); }
    // A command that replaces the work (New FixtureType, Import...), the question whether
    // the work may go answered as given when it comes; an answer it did not take is not
    // left for a later question. Answers whether it was asked.
    bool replaceWork(const char* item, const QString& answer = QStringLiteral("actionPressed")) {
        const qsizetype asked = scripted().questions.size();
        scripted().answers.prepend(answer);
        trigger(item);
        if (scripted().questions.size() == asked) {
            scripted().answers.removeFirst();
            return false;
        }
        return scripted().questions[asked].message == exchangedwork::kChangesLost;
    }

    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // A button under a list, as the warning timer has left it.
    bool press(QPushButton* button) {
        main->WarningTimer_Action();
        if (!button->isEnabled())
            return false;
        click(button);
        return true;
    }
    static void clickCell(ListBox* list, int row, int column) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, column)).center());
    }
    static void clickBox(ListBox* list, int row, int column) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->checkBoxRect(row, column).center());
    }

    // What the user puts into the DMX channel dialog.
    struct ChannelEntry {
        QString attribute;
        QString coarse;
        bool start = false;
        QString fine = {};
    };

    // Fills the open DMX channel dialog. The start box first: ticking it proposes
    // coarse channel 1, which the coarse typed afterwards replaces.
    static void fillDmxDialog(const ChannelEntry& e) {
        WindowDmxAdd* d = dmxDialog();
        ContainerControlAttributePicker* p = d->ContainerControlAttributePicker1;
        if (d->CheckBoxDmxBreak->isChecked() != e.start)
            click(d->CheckBoxDmxBreak);
        if (!e.attribute.isEmpty())
            p->ComboBox1->setEditText(e.attribute);
        if (!e.coarse.isEmpty())
            p->TextFieldDmxCoarse->setText(e.coarse);
        if (p->CheckBox16Bit->isChecked() != !e.fine.isEmpty())
            click(p->CheckBox16Bit);
        p->TextFieldDmxFine->setText(e.fine);
    }

    // "+", the entry, then "Save" (or "Save and Add", which opens the next add).
    // Answers whether the dialog saved.
    bool addChannel(const ChannelEntry& e, bool saveAndAdd = false) {
        if (dmxDialog() == nullptr && !press(main->PushButtonAddRow))
            return false;
        if (!dmxDialog())
            return false;
        fillDmxDialog(e);
        WindowDmxAdd* d = dmxDialog();
        const QString uid = d->LabelUID->text();
        click(saveAndAdd ? d->PushButtonUpdateNew : d->PushButtonUpdate);
        return rowOf(uid) >= 0 && !uid.isEmpty() &&
               !Module1::myDB->query("SELECT 1 FROM channeltype_table WHERE ACTUAL_UID = ?", {uid.toLongLong()})
                    .empty();
    }

    // A click on the row, "…", the changes, then "Save".
    bool editChannel(int row, const ChannelEntry& e) {
        clickCell(dmx(), row, 2);
        if (!press(main->PushButtonEditRow) || !dmxDialog())
            return false;
        fillDmxDialog(e);
        click(dmxDialog()->PushButtonUpdate);
        return dmxDialog() == nullptr;
    }

    void cancelDmxDialog() {
        if (WindowDmxAdd* d = dmxDialog())
            click(d->PushButtonCancel);
    }

    // A click on the row, then "-".
    bool deleteChannel(int row) {
        clickCell(dmx(), row, 2);
        return press(main->PushButtonDeleteRow);
    }

    // Drags row `from` onto row `to` and fires the drag timer.
    void drag(int from, int to) {
        clickCell(dmx(), from, 2);
        const QRect target = dmx()->visualRect(dmx()->model()->index(to, 2));
        const QPoint start = dmx()->visualRect(dmx()->model()->index(from, 2)).center();
        // Below the middle of a row drops under it, above it over it.
        const QPoint end(target.center().x(), to > from ? target.bottom() - 2 : target.top() + 2);
        QTest::mousePress(dmx()->viewport(), Qt::LeftButton, {}, start);
        QTest::mouseMove(dmx()->viewport(), (start + end) / 2);
        QTest::mouseMove(dmx()->viewport(), end);
        QTest::mouseRelease(dmx()->viewport(), Qt::LeftButton, {}, end);
        main->DragReorderTimer->stop();
        main->DragReorderTimer_Action();
    }

    int rowOf(const QString& uid) const {
        for (int r = 0; r < dmx()->rowCount(); ++r) {
            if (dmx()->cell(r, 3) == uid)
                return r;
        }
        return -1;
    }

    // The texts of one column of a list, top to bottom.
    static QStringList columnTexts(const ListBox* list, int column) {
        QStringList texts;
        for (int r = 0; r < list->rowCount(); ++r)
            texts.append(list->cell(r, column));
        return texts;
    }
    QStringList attributes() const { return columnTexts(dmx(), 2); }
    QStringList startTags() const {
        QStringList tags;
        for (int r = 0; r < dmx()->rowCount(); ++r)
            tags.append(dmx()->cellTag(r, 4));
        return tags;
    }
    QList<bool> startTicks() const {
        QList<bool> ticks;
        for (int r = 0; r < dmx()->rowCount(); ++r)
            ticks.append(dmx()->cellCheck(r, 4));
        return ticks;
    }

    // Each stored channel's start-address number, in list order.
    QStringList storedParts() const {
        QStringList parts;
        for (int r = 0; r < dmx()->rowCount(); ++r) {
            const store::Rows rows = Module1::myDB->query(
                "SELECT CHANNELTYPE_PART FROM channeltype_table WHERE ACTUAL_UID = ? ORDER BY P_KEY LIMIT 1",
                {dmx()->cell(r, 3).toLongLong()});
            parts.append(rows.empty() ? QStringLiteral("none") : rows.front().text("CHANNELTYPE_PART"));
        }
        return parts;
    }

    // Export to the folder: the file's bytes, empty when none was written.
    QByteArray exportNow() {
        const QString path = temp.path() + "/Maker@Sequence@00.xml";
        QFile::remove(path);
        scripted().folders = {temp.path()};
        trigger("FileExportToFolder");
        scripted().folders.clear();
        const QByteArray written = readFile(path);
        consolefile::expectUsable(written);
        return written;
    }

    // File > "New FixtureType", agreed to, then the file imported, named as the exports
    // name it.
    void newAndImport(const QByteArray& file) {
        newThenImport(file);
        main->TextFieldManufacturer->setText("Maker");
        main->TextFieldFixTypeName->setText("Sequence");
    }

    // File > "New FixtureType", agreed to, then the file imported as it stands: the
    // header is the file's.
    void newThenImport(const QByteArray& file) {
        const QString path = temp.path() + "/import.xml";
        writeFile(path, file);
        const qsizetype asked = scripted().questions.size();
        scripted().answers = {"Delete All", "Delete All"};
        trigger("FileNewFixtureType");
        scripted().answers.clear();
        // Agreed to above, the question whether the work may go is no part of what the
        // caller counts.
        scripted().questions.remove(asked, scripted().questions.size() - asked);
        scripted().openFiles = {path};
        trigger("FileImport");
        scripted().openFiles.clear();
    }

    // What the stored channels say about collisions: two channels of one start address
    // that share a DMX channel, as coarse or fine channel.
    static bool storedCollision() {
        struct Channel {
            qint64 part;
            std::set<qint64> numbers;
        };
        std::map<qint64, Channel> channels;
        for (const store::Row& row : Module1::myDB->query(
                 "SELECT ACTUAL_UID, CHANNELTYPE_PART, CHANNELTYPE_COARSE_VALUE, CHANNELTYPE_FINE_VALUE "
                 "FROM channeltype_table ORDER BY P_KEY")) {
            Channel c{row.integer("CHANNELTYPE_PART"), {}};
            for (const char* column : {"CHANNELTYPE_COARSE_VALUE", "CHANNELTYPE_FINE_VALUE"}) {
                if (row.integer(column) > 0)
                    c.numbers.insert(row.integer(column));
            }
            channels.emplace(row.integer("ACTUAL_UID"), c);
        }
        for (auto a = channels.begin(); a != channels.end(); ++a) {
            for (auto b = std::next(a); b != channels.end(); ++b) {
                if (a->second.part != b->second.part)
                    continue;
                for (qint64 n : a->second.numbers) {
                    if (b->second.numbers.count(n))
                        return true;
                }
            }
        }
        return false;
    }

    // The list against the tables: every row a stored channel with the row's values,
    // its list position, its start mark and its start-address number; no stored
    // channel without a row; the first row marked, every number from 1 to 4; the
    // warning exactly when the stored channels collide; the channel-set list the
    // current channel's stored sets.
    void expectListMatchesStore() {
        ListBox* list = dmx();
        std::set<QString> listed;
        for (int r = 0; r < list->rowCount(); ++r) {
            SCOPED_TRACE(testing::Message() << "row " << r << " " << list->cell(r, 2).toStdString());
            const QString uid = list->cell(r, 3);
            listed.insert(uid);
            const store::Rows rows = Module1::myDB->query(
                "SELECT DISTINCT CHANNELTYPE_COARSE_VALUE, CHANNELTYPE_FINE_VALUE, CHANNELTYPE_ATTRIBUTE_NAME, "
                "DMX_BREAK_FLAG, LISTBOX_INDEX, CHANNELTYPE_PART FROM channeltype_table WHERE ACTUAL_UID = ?",
                {uid.toLongLong()});
            ASSERT_EQ(rows.size(), 1u) << "one set of channel values per channel";
            const store::Row& s = rows.front();
            EXPECT_EQ(s.text("CHANNELTYPE_COARSE_VALUE"), list->cell(r, 0));
            EXPECT_EQ(s.text("CHANNELTYPE_FINE_VALUE"), list->cell(r, 1));
            EXPECT_EQ(s.text("CHANNELTYPE_ATTRIBUTE_NAME"), list->cell(r, 2));
            EXPECT_EQ(s.integer("LISTBOX_INDEX"), r);
            EXPECT_EQ(s.text("DMX_BREAK_FLAG").compare("yes", Qt::CaseInsensitive) == 0, list->cellCheck(r, 4));
            EXPECT_EQ(s.text("CHANNELTYPE_PART"), list->cellTag(r, 4));
            EXPECT_GE(s.integer("CHANNELTYPE_PART"), 1);
            EXPECT_LE(s.integer("CHANNELTYPE_PART"), 4);
        }
        if (list->rowCount() > 0) {
            EXPECT_TRUE(list->cellCheck(0, 4)) << "the first channel starts an address";
        }
        std::set<QString> storedUids;
        for (const store::Row& row : Module1::myDB->query("SELECT DISTINCT ACTUAL_UID FROM channeltype_table"))
            storedUids.insert(row.text("ACTUAL_UID"));
        EXPECT_EQ(storedUids, listed);
        EXPECT_EQ(main->WarningDuplicateChannel, storedCollision());

        QStringList shown, stored;
        for (int r = 0; r < sets()->rowCount(); ++r)
            shown.append(sets()->cell(r, 0) + "|" + sets()->cell(r, 1) + "|" + sets()->cell(r, 2) + "|" +
                         sets()->cell(r, 3));
        if (!main->mUIDCurrent.isEmpty()) {
            for (const store::Row& row : Module1::myDB->query(
                     "SELECT CHANNELFUNCTION_SUBATTRIBUTE, CHANNELSET_NAME, CHANNELSET_FROM_DMX, CHANNELSET_TO_DMX "
                     "FROM channeltype_table WHERE ACTUAL_UID = ?",
                     {main->mUIDCurrent.toLongLong()}))
                stored.append(row.at(0).toText() + "|" + row.at(1).toText() + "|" + row.at(2).toText() + "|" + row.at(3).toText());
        }
        shown.sort();
        stored.sort();
        EXPECT_EQ(shown, stored) << "the channel-set list shows the current channel's stored sets";
    }

    // The channel-set list as it shows each set: every cell, the stored values its
    // tags carry, the colour of its medium and its ticks.
    QStringList setRowsShown() const {
        QStringList rows;
        const ListBox* list = sets();
        for (int r = 0; r < list->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells.append(list->cell(r, c));
            // The slot marks by value: the database keeps "0.50" as the number 0.5.
            for (const int c : {2, 3}) {
                bool number = false;
                const double value = list->cellTag(r, c).toDouble(&number);
                cells << (number ? QString::number(value) : list->cellTag(r, c));
            }
            cells << list->cellTag(r, 5) << list->cellTag(r, 6)
                  << colourtext::colour(list->cellTag(r, 4)).name() << QString::number(list->cellCheck(r, 5))
                  << QString::number(list->cellCheck(r, 6));
            rows.append(cells.join(u'|'));
        }
        return rows;
    }
    // What a click on the channel would list: the list read again from the store, the
    // window then put back exactly as it was.
    QStringList setRowsRebuilt() {
        const MainWindowSnapshot before(*main);
        main->PopulateChannelSetListbox();
        const QStringList rebuilt = setRowsShown();
        before.restore(*main);
        return rebuilt;
    }
    // The subattributes whose sets the list shows apart from each other; empty when
    // every function's sets stand together.
    QStringList functionsSplit() const {
        QStringList seen, split;
        for (int r = 0; r < sets()->rowCount(); ++r) {
            const QString function = sets()->cell(r, 0);
            if (r > 0 && function == sets()->cell(r - 1, 0))
                continue;
            if (seen.contains(function) && !split.contains(function))
                split.append(function);
            seen.append(function);
        }
        return split;
    }
    // The channel-set list is what the store holds, order included: listing it again
    // changes nothing, and no function's sets stand apart.
    void expectSetListIsItsRebuild(const QString& where = {}) {
        const QStringList shown = setRowsShown();
        EXPECT_EQ(setRowsRebuilt(), shown) << where.toStdString() << ": the channel-set list read again differs";
        EXPECT_EQ(setRowsShown(), shown) << "the window put back";
        EXPECT_EQ(functionsSplit(), QStringList()) << where.toStdString() << ": " << shown.join("\n").toStdString();
    }

    // Export, import into a new fixture type, export again: the two files are the
    // same, every channel of the list is in the file, no start address above 4. With
    // a collision standing the export is refused instead. Answers the first file.
    QByteArray expectRoundTrip() {
        const int channels = dmx()->rowCount();
        const bool collision = main->WarningDuplicateChannel;
        scripted().reset();
        const QByteArray first = exportNow();
        if (collision) {
            EXPECT_TRUE(first.isEmpty());
            EXPECT_EQ(scripted().messages, QStringList{"Please fix warnings before trying to create a fixturetype"});
            return {};
        }
        EXPECT_FALSE(first.isEmpty()) << scripted().messages.join("|").toStdString();
        if (first.isEmpty())
            return {};
        EXPECT_EQ(elementCount(first, "ChannelType"), channels);
        for (int i = 0; i < elementCount(first, "ChannelType"); ++i)
            EXPECT_LE(elementAttributes(first, "ChannelType", i)->value("part", "1").toInt(), 4);
        newAndImport(first);
        const QByteArray second = exportNow();
        EXPECT_EQ(second.toStdString(), first.toStdString());
        return first;
    }

    QPointer<Window1> main;
};
