#pragma once

#include "MainWindowDriver.h"

#include "colour_media/WindowScollerWizard.h"
#include "macros/WindowMacros.h"
#include "ui/HighlightWays.h"

#include <QComboBox>
#include <QTest>

#include <optional>

// The main window with the wheel wizard and the macro editor, driven as a user drives
// them.
class WheelWizardDriver : public MainWindowDriver {
protected:
    void TearDown() override {
        delete WindowScollerWizard::existing();
        delete WindowMacros::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindowDriver::TearDown();
    }

public:
    static WindowScollerWizard* wizard() { return WindowScollerWizard::existing(); }
    static QPoint centreOf(const ListBox* list, int row, int column) {
        return list->visualRect(list->model()->index(row, column)).center();
    }

    // "Wheel Wizard..." under the channel-set list, shown for the highlighted wheel channel.
    WindowScollerWizard* openWizard() {
        main->WarningTimer_Action();
        EXPECT_TRUE(main->PushButtonScrollerGelstring->isVisible());
        click(main->PushButtonScrollerGelstring);
        return wizard();
    }
    static void doubleClickGel(int row) {
        ListBox* gels = wizard()->ListboxColourPicker;
        const QPoint at = centreOf(gels, row, 1);
        QTest::mouseClick(gels->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(gels->viewport(), Qt::LeftButton, {}, at);
    }
    // Drags a row by the mouse and drops it above row `to`.
    static void dragAbove(ListBox* list, int from, int to) {
        const QPoint start = centreOf(list, from, 0);
        const QPoint end = list->visualRect(list->model()->index(to, 0)).topLeft() + QPoint(5, 2);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, start);
        QTest::mouseMove(list->viewport(), (start + end) / 2);
        QTest::mouseMove(list->viewport(), end);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, end);
    }

    // The main window active and the list focused, as Tab leaves it: a keyboard user's
    // way to the buttons under it, which moves no highlight.
    void focusList(ListBox* list) {
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        list->setFocus(Qt::TabFocusReason);
    }

    // "…" under a main-window list. Answers what the dialog it opened shows of its row
    // (the channel's UID, the set's name: the list's cell of column editedColumn),
    // nothing when none opened. The dialog stays open.
    std::optional<QString> pressEdit(ListBox* list) {
        const bool channels = list == dmx();
        press(channels ? main->PushButtonEditRow : main->PushButtonEditRowChannelset);
        if (channels && dmxDialog())
            return dmxDialog()->LabelUID->text();
        if (!channels && setDialog())
            return setDialog()->TextFieldName->text();
        return std::nullopt;
    }
    int editedColumn(const ListBox* list) const { return list == dmx() ? 3 : 1; }

    // "-" under a main-window list. Answers the row it deleted as the list showed it,
    // empty when it deleted none.
    QString pressMinus(ListBox* list) {
        const QStringList before = highlight::allRows(list);
        press(list == dmx() ? main->PushButtonDeleteRow : main->PushButtonDeleteRowChannelset);
        const QStringList after = highlight::allRows(list);
        return before.size() == after.size() ? QString() : highlight::goneRow(before, after);
    }

    // "+" under the channel-set list (below the highlighted set), the function, name,
    // values and slot, then "Save".
    void addSet(const QString& subAttribute, const QString& name, const QString& from, const QString& to,
                const QString& slot = {}) {
        focusList(sets());
        ASSERT_TRUE(press(main->PushButtonAddRowChannelset));
        WindowChannelsetAdd* d = setDialog();
        ASSERT_NE(d, nullptr);
        int item = -1;
        for (int i = 0; i < d->PopupMenu1->count() && item < 0; ++i)
            item = d->PopupMenu1->itemText(i).endsWith(" : " + subAttribute) ? i : -1;
        ASSERT_GE(item, 0) << subAttribute.toStdString();
        d->PopupMenu1->setCurrentIndex(item);
        d->TextFieldName->setText(name);
        d->TextFieldDmxFrom->setText(from);
        d->TextFieldDmxTo->setText(to);
        d->TextFieldSlotNumber->setText(slot);
        click(d->PushButtonUpdate);
        ASSERT_EQ(setDialog(), nullptr) << scripted().messages.join("|").toStdString();
    }

    // The first row whose cell in that column holds the text; -1 for none.
    static int rowWith(const ListBox* list, int column, const QString& text) {
        for (int r = 0; r < list->rowCount(); ++r) {
            if (list->cell(r, column) == text)
                return r;
        }
        return -1;
    }
};
