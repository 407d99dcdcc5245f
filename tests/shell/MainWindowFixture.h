#pragma once

#include "ShellFixture.h"

#include "store/Database.h"
#include "ui/ListBox.h"

#include <QTest>

// The main window with channels stored as the DMX channel dialog's save stores them:
// a row in the DMX list, the selection context set from it, the channel's sets in the
// channel-set list, and the one-transaction store.
class MainWindowTest : public ShellTest {
public:
    struct Set {
        QString subAttribute;
        QString name;
        QString from;
        QString to;
        QString slot = QStringLiteral("-");
        QString colour = {}; // tag of the slot cell
        QString slotFrom = {}; // tags of the two DMX cells
        QString slotTo = {};
        bool autoCreate = true;
        QString defaultValue = {}; // tag of the Default cell
    };

    struct Channel {
        QString coarse;
        QString fine;
        QString attribute;
        int uid;
        bool startMark = false;
        QList<Set> sets = {};
        QString highlight = {};
    };

protected:
    static void fillSets(ListBox* list, const QList<Set>& sets, int uid) {
        list->removeAllRows();
        for (const Set& s : sets) {
            list->addRow({s.subAttribute, s.name, s.from, s.to, s.slot, {}, {}, QString::number(uid)});
            const int r = list->lastIndex();
            list->setCellTag(r, 2, s.slotFrom);
            list->setCellTag(r, 3, s.slotTo);
            list->setCellTag(r, 4, s.colour);
            list->setCellType(r, 5, ListBox::CellType::CheckBox);
            list->setCellCheck(r, 5, s.autoCreate);
            list->setCellType(r, 6, ListBox::CellType::CheckBox);
            list->setCellTag(r, 6, s.defaultValue);
        }
    }

    // Appends the channel to the DMX list and stores it; answers its row.
    int addChannel(const Channel& c) {
        ListBox* dmx = window->ListBoxDMXChannels;
        dmx->addRow({c.coarse, c.fine, c.attribute, QString::number(c.uid), {}, c.highlight});
        const int row = dmx->lastIndex();
        dmx->setCellType(row, 4, ListBox::CellType::CheckBox);
        dmx->setCellCheck(row, 4, c.startMark);
        window->mRowDmxChannels = row;
        window->mUIDCurrent = QString::number(c.uid);
        window->mAttributeNameDmxChannels = c.attribute;
        window->mAttributeCoarseDmxChannels = c.coarse;
        window->mAttributeFineDmxChannels = c.fine;
        window->mAttributeHighlightValue = c.highlight;
        if (c.startMark)
            window->mIsDmxBreak = QStringLiteral("yes");
        fillSets(window->ListBoxChannelSets, c.sets, c.uid);
        EXPECT_TRUE(window->StoreSelectedChannel()) << c.attribute.toStdString();
        return row;
    }

    static QPoint centreOf(const ListBox* list, int row, int column) {
        return list->visualRect(list->model()->index(row, column)).center();
    }
    static void clickCell(ListBox* list, int row, int column) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOf(list, row, column));
    }
    static void clickBox(ListBox* list, int row, int column) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->checkBoxRect(row, column).center());
    }

    static QStringList column(const ListBox* list, int c) {
        QStringList texts;
        for (int r = 0; r < list->rowCount(); ++r)
            texts.append(list->cell(r, c));
        return texts;
    }
    static QStringList tags(const ListBox* list, int c) {
        QStringList texts;
        for (int r = 0; r < list->rowCount(); ++r)
            texts.append(list->cellTag(r, c));
        return texts;
    }

    // One text per stored row of a channel, in storage order.
    static QStringList stored(const char* sql, int uid) {
        QStringList texts;
        for (const store::Row& row : Module1::myDB->query(sql, {uid}))
            texts.append(row.at(0).toText());
        return texts;
    }
};
