#pragma once

#include "MainWindowDriver.h"

#include "colour_media/NumericSearchBox.h"
#include "colour_media/WindowScollerWizard.h"
#include "colour_media/WindowSwatchbook.h"
#include "macros/WindowMacros.h"
#include "ui/HighlightWays.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QXmlStreamReader>

#include <map>
#include <optional>
#include <set>

// The main window with the wheel wizard and the macro editor, driven as a user drives
// them.
class WheelWizardDriver : public MainWindowDriver {
protected:
    void TearDown() override {
        delete WindowSwatchbook::existing();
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
    // A click on a frame's name, the new name typed, Return.
    static void renameFrame(int row, const QString& name) {
        ListBox* frames = wizard()->ListboxSlots;
        clickCell(frames, row, 1);
        ASSERT_TRUE(frames->isEditingCell());
        QLineEdit* editor = frames->cellEditor();
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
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
    // values and slot typed into the dialog, left open for more.
    void fillNewSet(const QString& subAttribute, const QString& name, const QString& from, const QString& to,
                    const QString& slot) {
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
    }
    // The same, then "Save".
    void addSet(const QString& subAttribute, const QString& name, const QString& from, const QString& to,
                const QString& slot = {}) {
        ASSERT_NO_FATAL_FAILURE(fillNewSet(subAttribute, name, from, to, slot));
        click(setDialog()->PushButtonUpdate);
        ASSERT_EQ(setDialog(), nullptr) << scripted().messages.join("|").toStdString();
    }

    // In the open channel-set dialog: the colour box clicked, the gel's number typed
    // into the picker's search, the gel clicked, "Select".
    static void pickGel(const QString& book, const QString& key) {
        QTest::mouseClick(setDialog()->RectangleColorMedia, Qt::LeftButton);
        WindowSwatchbook* picker = WindowSwatchbook::existing();
        ASSERT_NE(picker, nullptr);
        QTest::keyClicks(picker->genericSearch1->cuelistSearchBox, key);
        ListBox* gels = picker->ListboxColourPicker;
        int row = -1;
        for (int r = 0; r < gels->rowCount(); ++r)
            row = gels->cell(r, 0) == book && gels->cell(r, 1) == key ? r : row;
        ASSERT_GE(row, 0) << book.toStdString() << " " << key.toStdString();
        clickCell(gels, row, 2);
        click(picker->PushButton1);
    }

    // New, then the file of tests/data imported; the mode emptied so that the exports
    // keep their one name.
    void importData(const QString& name) {
        QFile f(QStringLiteral(QUORVANE_TEST_DATA "/") + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        scripted().reset();
        newAndImport(f.readAll());
        main->TextFieldFixTypeMode->setText(QString());
    }

    // Where an exported file fails to tie a set to its medium: every function whose
    // sets carry a slot_index names (wheel="n") a Wheel of its channel type's attribute
    // that holds each of those slots. One line per fault, empty when every tie holds.
    static QStringList wheelLinkFaults(const QByteArray& xml) {
        struct Function {
            QString where;
            QString attribute;
            QString wheel;
            QList<qint64> slotIndexes;
        };
        QList<Function> functions;
        std::map<qint64, std::pair<QString, std::set<qint64>>> wheels; // by index: attribute, slots
        QString attribute;
        qint64 wheelIndex = -1;
        const QString unread = eachElement(xml, [&](const QString& name, const Attributes& a) {
            if (name == "ChannelType") {
                attribute = a.value("attribute");
            } else if (name == "ChannelFunction") {
                functions.append({QStringLiteral("%1 function %2").arg(attribute, a.value("subattribute")),
                                  attribute,
                                  a.value("wheel"),
                                  {}});
            } else if (name == "ChannelSet" && !a.value("slot_index").isEmpty() && !functions.isEmpty()) {
                functions.last().slotIndexes.append(a.value("slot_index").toLongLong());
            } else if (name == "Wheel") {
                wheelIndex = a.value("index").toLongLong();
                wheels[wheelIndex].first = a.value("attribute");
            } else if (name == "Slot" && wheelIndex >= 0) {
                wheels[wheelIndex].second.insert(a.value("index").toLongLong());
            }
        });
        QStringList faults;
        if (!unread.isEmpty())
            faults << QStringLiteral("the file does not parse: ") + unread;
        for (const Function& f : functions) {
            if (f.slotIndexes.isEmpty())
                continue;
            bool isNumber = false;
            const qint64 number = f.wheel.toLongLong(&isNumber);
            const auto wheel = wheels.find(number - 1);
            if (!isNumber || wheel == wheels.end()) {
                faults << QStringLiteral(
                              "%1 has sets with slots but names no wheel of the file (wheel=\"%2\")")
                              .arg(f.where, f.wheel);
                continue;
            }
            if (wheel->second.first.compare(f.attribute, Qt::CaseInsensitive) != 0)
                faults << QStringLiteral("%1 names wheel %2, a wheel of %3")
                              .arg(f.where, f.wheel, wheel->second.first);
            for (qint64 slot : f.slotIndexes) {
                if (!wheel->second.second.count(slot))
                    faults << QStringLiteral("%1: wheel %2 has no slot %3").arg(f.where, f.wheel).arg(slot);
            }
        }
        return faults;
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
