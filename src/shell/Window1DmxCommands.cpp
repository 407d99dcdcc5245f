#include "shell/Window1.h"

#include "shell/CommandUnit.h"

#include "channel_editor/ContainerControlAttributePicker.h"
#include "channel_editor/WindowDmxAdd.h"
#include "functions/WheelSlotClass.h"
#include "functions/WindowChannelsetAdd.h"
#include "store/ConsoleValues.h"
#include "store/DBAccessController.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "ui/ChannelWindows.h"
#include "ui/ListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

// The main window's commands that add, edit and delete DMX channels through the DMX
// channel dialog.

namespace {

// The delete commands end a dialog that is open; none is opened only to be closed.
void closeDmxDialog(Window1& main) {
    if (WindowDmxAdd* dialog = WindowDmxAdd::existing()) {
        dialog->ButtonAddedNewRow = false;
        dialog->Close();
    }
    Module1::editModeStatus = false;
    main.isOpenOtherWindow = false;
}

} // namespace

void Window1::PushButtonAddRow_Action() {
    PushButtonAddRowAction();
}

void Window1::PushButtonAddRowAction() {
    ListBoxChannelSets->removeAllRows();
    WindowDmxAdd::instance()->ButtonAddedNewRow = true;
    mAttributeNameDmxChannels = QStringLiteral("notSet_addButtonWasPressed");

    ListBox* list = ListBoxDMXChannels;
    {
        // The selection below is the program's, not a user's change of the channel.
        const QSignalBlocker quiet(list);
        // A current row outside the list appends, so the new row always lands in it.
        if (mRowDmxChannels < 0 || mRowDmxChannels >= list->rowCount())
            list->addRow();
        else
            list->insertRowAt(mRowDmxChannels + 1);
        mRowDmxChannels = list->lastIndex();
        list->scrollTo(list->model()->index(mRowDmxChannels, 0), QAbstractItemView::PositionAtTop);
        list->selectOnlyRow(mRowDmxChannels);
    }

    QString proposal = QStringLiteral("1");
    if (mRowDmxChannels > 0) {
        const qint32 nextAfterCoarse = numbers::wholeNumber(list->cell(mRowDmxChannels - 1, 0)) + 1;
        const qint32 nextAfterFine = numbers::wholeNumber(list->cell(mRowDmxChannels - 1, 1)) + 1;
        proposal = QString::number(nextAfterFine > 1 ? nextAfterFine : nextAfterCoarse);
    }
    populateWindowEditPopup(proposal);
}

void Window1::populateWindowEditPopup(const QString& text) {
    ListBox* list = ListBoxDMXChannels;
    const int r = mRowDmxChannels;
    const bool edit = text.compare(QLatin1StringView("editbuttonpressed"), Qt::CaseInsensitive) == 0;

    if (!edit) {
        WindowDmxAdd* dialog = WindowDmxAdd::instance();
        dialog->ButtonAddedNewRow = true;
        // Above every UID in the list and every one handed out before, imported ones
        // and deleted ones included.
        qint32 highest = Module1::actualUID;
        for (int row = 0; row < list->rowCount(); ++row)
            highest = std::max(highest, numbers::wholeNumber(list->cell(row, 3)));
        Module1::actualUID = numbers::toWhole(double(highest) + 1);
        const QString uid = QString::number(Module1::actualUID);
        dialog->LabelUID->setText(uid);
        dialog->ContainerControlAttributePicker1->TextFieldDmxCoarse->setText(text);
        mUIDCurrent = uid;
        dialog->setProvisionalRow(list, r);
        dialog->CheckBoxDmxBreak->setChecked(list->cellCheck(r, 4));
        dialog->rememberShownInput();
        return;
    }

    if (r < 0 || r >= list->rowCount())
        return;
    // A dialog that holds a channel keeps it: loading another would orphan its row.
    if (channelChangeIsLocked())
        return;
    Module1::persitantTabDmxAdd = DBAccessController().FindPresetTypeName(list->cell(r, 2));
    WindowDmxAdd* dialog = WindowDmxAdd::instance();
    ContainerControlAttributePicker* picker = dialog->ContainerControlAttributePicker1;
    dialog->ButtonAddedNewRow = false;
    picker->TextFieldDmxCoarse->setText(list->cell(r, 0));
    dialog->LabelUID->setText(list->cell(r, 3));
    mUIDCurrent = list->cell(r, 3);
    const QString fine = list->cell(r, 1);
    picker->giveFine(fine);
    dialog->UnitsWere16Bit = consolevalues::isSixteenBitChannel(fine);
    picker->ComboBox1->setEditText(list->cell(r, 2));
    picker->giveHighlight(list->cell(r, 5));
    dialog->PushButtonUpdateNew->hide();
    dialog->PushButtonUpdate->setDefault(true);
    {
        // Loading the channel's start mark is no tick of the user's: the coarse
        // channel just loaded must stay as stored.
        const QSignalBlocker asStored(dialog->CheckBoxDmxBreak);
        dialog->CheckBoxDmxBreak->setChecked(list->cellCheck(r, 4));
    }
    dialog->rememberShownInput();
}

bool Window1::dmxRowIsHighlighted(int row) const {
    return row >= 0 && row < ListBoxDMXChannels->rowCount() && ListBoxDMXChannels->isRowSelected(row);
}

void Window1::PushButtonEditRow_Action() {
    // "…" edits the highlighted channel, and with none highlighted opens nothing.
    if (channelChangeIsLocked() || !dmxRowIsHighlighted(mRowDmxChannels))
        return;
    WindowDmxAdd::instance()->ButtonAddedNewRow = false;
    Module1::editModeStatus = true;
    populateWindowEditPopup(QStringLiteral("editbuttonpressed"));
    WindowDmxAdd::instance()->setWindowTitle(QStringLiteral("Edit Dmx Channel"));
}

void Window1::ListBoxDMXChannels_DoubleClick() {
    if (channelChangeIsLocked() || !dmxRowIsHighlighted(mRowDmxChannels))
        return;
    Module1::editModeStatus = true;
    populateWindowEditPopup(QStringLiteral("editbuttonpressed"));
    if (WindowDmxAdd* dialog = WindowDmxAdd::existing())
        dialog->setWindowTitle(QStringLiteral("Edit Dmx Channel"));
}

void Window1::PushButtonDeleteRow_Action() {
    closeDmxDialog(*this);
    ListBox* list = ListBoxDMXChannels;
    const int r = mRowDmxChannels;
    // "-" deletes the highlighted channel, and with none highlighted nothing.
    if (!dmxRowIsHighlighted(r) || !Module1::myDB) {
        settleDmxList();
        list->viewport()->update();
        return;
    }
    // The channel's rows and the order of those left go together or not at all.
    CommandUnit unit(*this);
    const QString attribute = list->cell(r, 2);
    mUIDCurrent = list->cell(r, 3);
    if (deleteCurrentChannelRows()) {
        {
            const QSignalBlocker quiet(list);
            list->removeRow(r);
        }
        // The row above becomes current; after the first row, the new first row.
        makeDmxChannelCurrent(list->rowCount() == 0 ? -1 : std::max(r - 1, 0));
        // The channels that are left are stored in their new order and renumbered
        // before their collisions are checked: a start address that went with the
        // deleted channel joins its channels to the one above.
        storeWithListOrder({});
    }
    unit.commit(QStringLiteral("The channel %1 was not deleted").arg(attribute));
    list->viewport()->update();
}

bool Window1::deleteCurrentChannelRows() {
    if (!Module1::myDB)
        return false;
    // The wheels its functions name go with it, unless another channel names them.
    qint64 uid = 0;
    bool linksRead = true;
    const QList<WheelSlotClass::FunctionLink> links =
        numbers::parseInteger(mUIDCurrent, &uid) ? WheelSlotClass::channelLinks(uid, &linksRead)
                                                 : QList<WheelSlotClass::FunctionLink>();
    if (!linksRead)
        return false;
    store::WriteFrame frame(*Module1::myDB);
    DBAccessController c;
    c.PreFlushDelete();
    c.DeleteUnusedWheels(mAttributeNameDmxChannels, WheelSlotClass::wheelNumbers(links));
    return frame.commit();
}

void Window1::PushButtonDeleteAllRows_Action() {
    // The DMX channel dialog ends before the question, as Cancel would, so the row of
    // a channel being added never stays behind whatever the answer.
    if (WindowDmxAdd* dialog = WindowDmxAdd::existing())
        dialog->PushButtonCancel_Action();
    closeDmxDialog(*this);
    if (ListBoxDMXChannels->rowCount() > 0) {
        const QString answer = Module1::displayDialogBox(
            QStringLiteral("Do you really want to delete everything and start again?"), QStringLiteral("Delete All"),
            QStringLiteral("No"), QStringLiteral("FALSE>>>>"), false);
        if (answer != QLatin1StringView("cancelPressed")) {
            // Before anything is emptied: a window left open could write into a channel
            // of whatever comes next. Only once the user has agreed, so "No" loses no
            // edit of an open window.
            ChannelWindows::closeAllUnsaved();
            // The lists go only with the rows they show: a failed delete leaves both.
            if (!deleteEverything())
                return;
        }
    }
    WarningDuplicateAttribute = false;
    WarningDuplicateChannel = false;
    // Emptied, the list has no start address left; kept ("No"), it keeps its marks.
    if (ListBoxDMXChannels->rowCount() == 0)
        WarningFifthStartAddress = false;
    ListBoxDMXChannels->viewport()->update();
}

bool Window1::deleteEverything() {
    if (!Module1::myDB)
        return false;
    CommandUnit unit(*this);
    DBAccessController().DeleteAllDBRows();
    return unit.commit(QStringLiteral("The fixture type was not emptied"));
}

bool Window1::DmxDialogIsAddingChannel() const {
    const WindowDmxAdd* dialog = WindowDmxAdd::existing();
    return dialog && dialog->ButtonAddedNewRow;
}

int Window1::addedDmxRow() const {
    return DmxDialogIsAddingChannel() ? WindowDmxAdd::existing()->provisionalRow(ListBoxDMXChannels) : -1;
}

bool Window1::channelChangeIsLocked() const {
    // The channel-set dialog holds a row of the current channel's sets.
    return DmxDialogIsAddingChannel() || WindowChannelsetAdd::existing() != nullptr;
}

int Window1::keepAddedRowHighlighted() {
    ListBox* list = ListBoxDMXChannels;
    int added = addedDmxRow();
    if (added < 0 && WindowChannelsetAdd::existing()) {
        for (int r = 0; r < list->rowCount() && added < 0; ++r)
            added = !mUIDCurrent.isEmpty() && list->cell(r, 3) == mUIDCurrent ? r : -1;
    }
    if (added >= 0 && list->selectedRow() != added) {
        const QSignalBlocker quiet(list);
        list->selectOnlyRow(added);
    }
    return added;
}

bool Window1::dmxChannelIsBeingAdded(int row) const {
    // Only while it has no UID: the dialog's save gives it one and then stores it,
    // list order and start mark included.
    return row >= 0 && row == addedDmxRow() && ListBoxDMXChannels->cell(row, 3).isEmpty();
}
