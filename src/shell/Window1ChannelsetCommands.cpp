#include "shell/Window1.h"

#include "shell/CommandUnit.h"

#include "channel_editor/WindowDmxAdd.h"
#include "functions/WindowChannelsetAdd.h"
#include "store/ConsoleValues.h"
#include "store/DBAccessController.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "ui/ListBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

// The main window's commands on the channel sets of the selected channel ("+", "…",
// "-" under the channel-set list), the filling of the channel-set dialog, and the
// channel's default value.

namespace {

bool isRowOf(const ListBox* list, int row) {
    return row >= 0 && row < list->rowCount();
}

} // namespace

bool Window1::channelDialogOpenBesides(const QWidget* closing) const {
    const WindowDmxAdd* dmx = WindowDmxAdd::existing();
    const WindowChannelsetAdd* sets = WindowChannelsetAdd::existing();
    return (dmx && dmx != closing) || (sets && sets != closing);
}

void Window1::PushButtonAddRowChannelset_Action() {
    PushButtonAddRowChannelsetAction();
}

void Window1::PushButtonAddRowChannelsetAction() {
    userPressedChannelSetMinus = false;
    // One dialog at a time, and none beside a DMX channel dialog: each holds a row.
    if (channelDialogOpenBesides(nullptr))
        return;
    WindowChannelsetAdd::instance()->ButtonAddedNewChanSet = true;

    ListBox* list = ListBoxChannelSets;
    {
        // The empty row is the dialog's: the subattribute panel keeps showing the set
        // the user clicked rather than follow the highlight to a row of nothing.
        const QSignalBlocker quiet(list);
        // Below the remembered row when it is one of this list's rows; otherwise, as
        // after the list was rebuilt for another channel, at the end.
        if (isRowOf(list, mRowChannelset) && mRowChannelset + 1 < list->rowCount())
            list->insertRowAt(mRowChannelset + 1);
        else
            list->addRow();
        mRowChannelset = list->lastIndex();
        list->selectOnlyRow(mRowChannelset);
    }
    list->scrollToItem(list->item(mRowChannelset, 0));
    populateChannelsetPopup(QStringLiteral("AddButtonPressed"));
}

void Window1::PushButtonEditRowChannelset_Action() {
    userPressedChannelSetMinus = false;
    if (channelDialogOpenBesides(nullptr) || !isRowOf(ListBoxChannelSets, mRowChannelset))
        return;
    WindowChannelsetAdd::instance()->ButtonAddedNewChanSet = false;
    populateChannelsetPopup(QStringLiteral("EditButtonPressed"));
}

void Window1::populateChannelsetPopup(const QString& mode) {
    ListBox* sets = ListBoxChannelSets;
    const int row = mRowChannelset;
    if (!isRowOf(sets, row))
        return;
    WindowChannelsetAdd* dialog = WindowChannelsetAdd::instance();
    const bool add = mode == QLatin1StringView("AddButtonPressed");
    dialog->ButtonAddedNewChanSet = add;
    if (add) {
        dialog->PushButtonUpdateNew->show();
        dialog->PushButtonUpdateNew->setDefault(true);
        dialog->PushButtonUpdate->setDefault(false);
    }
    dialog->show();
    dialog->setEditedRow(sets, row);

    const ListBox* dmx = ListBoxDMXChannels;
    dialog->LabelUID->setText(isRowOf(dmx, mRowDmxChannels) ? dmx->cell(mRowDmxChannels, 3) : QString());
    const bool sixteenBit = consolevalues::isSixteenBitChannel(mAttributeFineDmxChannels);
    (sixteenBit ? dialog->RadioButtonFeature16Bit : dialog->RadioButtonFeatureDecimal)->setChecked(true);
    dialog->UnitsAre16Bit = sixteenBit;
    dialog->LabelSubattributeDescription->setText(
        DBAccessController().GetSubAttributeDescription(mSubAttributeChannelSets));

    dialog->TextFieldName->setText(sets->cell(row, 1));
    dialog->TextFieldDmxFrom->setText(sets->cell(row, 2));
    dialog->TextFieldDmxTo->setText(sets->cell(row, 3));
    // The row's medium, so a save without a new pick keeps it; a slot the wheel holds
    // shows that slot's medium. The tag of a file's "-", or of its number too long to
    // count, is no medium: it only tells the text apart.
    const QString slotTag = sets->cellTag(row, 4);
    dialog->setRowMedium(add ? QString() : sets->cell(row, 0), sets->cell(row, 4),
                         consolevalues::isFilesOwnSlot(sets->cell(row, 4), slotTag) ? QString() : slotTag);
    dialog->TextFieldSlotNumber->setText(sets->cell(row, 4));

    // An edit shows what the row holds, so that saving it unchanged changes nothing.
    if (!add) {
        dialog->chooseSubAttribute(sets->cell(row, 0));
        const bool autoCreate =
            sets->cellType(row, 5) != ListBox::CellType::CheckBox || sets->cellCheck(row, 5);
        dialog->CheckBoxAutoCreate->setChecked(autoCreate);
    }
    dialog->rememberShownInput();
}

void Window1::PushButtonDeleteRowChannelset_Action() {
    userPressedChannelSetMinus = true;
    // The buttons are disabled while a dialog holds a row; a press from code then
    // does nothing rather than pull the row from under it.
    if (channelDialogOpenBesides(nullptr))
        return;
    ListBox* list = ListBoxChannelSets;
    if (list->rowCount() == 1) {
        // Nothing is deleted yet: the dialog's save replaces the set, its Cancel
        // brings the channel's sets back.
        list->removeAllRows();
        mRowChannelset = 0;
        userHasDeletedLastChannelSet = true;
        PushButtonAddRowChannelsetAction();
        return;
    }
    const int row = mRowChannelset;
    if (!isRowOf(list, row) || !Module1::myDB)
        return;
    // The set's rows, its wheel slot and the list go together or not at all.
    CommandUnit unit(*this);
    userHasDeletedLastChannelSet = false;
    const QString name = list->cell(row, 1);
    // The deleted set's slot leaves the wheel when no other set uses it.
    WheelSlotEdit edit = WheelSlotEdit::before(*list, row);
    edit.row = -1; // no set is saved
    list->removeRow(row);
    mRowChannelset = row > 0 ? row - 1 : 0;
    list->selectOnlyRow(mRowChannelset);
    StoreSelectedChannelAndWheel(&edit);
    // The set that held the default may be gone: the next that holds it is ticked.
    if (unit.commit(QStringLiteral("The set %1 was not deleted").arg(name)))
        tickDefaultSet();
}

void Window1::relistChannelSets(const QWidget* closing) {
    // The dialog holds its row by its place in the list, which a new listing would
    // take from under it; it closes by a save, which stores the order the list shows,
    // or by a cancel, after which the list is brought to the new order.
    const WindowChannelsetAdd* dialog = WindowChannelsetAdd::existing();
    if (dialog && dialog != closing) {
        channelSetsRelistPending_ = true;
        return;
    }
    channelSetsRelistPending_ = false;
    ListBox* list = ListBoxChannelSets;
    // The highlighted set, told apart from sets that show alike by how many of them
    // stand above it.
    const int row = list->highlightedRow();
    const QStringList highlighted = row >= 0 ? list->copyRow(row).texts : QStringList();
    int alikeAbove = 0;
    for (int r = 0; r < row; ++r)
        alikeAbove += list->copyRow(r).texts == highlighted ? 1 : 0;
    PopulateChannelSetListbox();
    if (row < 0)
        return;
    for (int r = 0; r < list->rowCount(); ++r) {
        if (list->copyRow(r).texts != highlighted || alikeAbove-- > 0)
            continue;
        {
            // The same set as before: its function and the panel stay as they are.
            const QSignalBlocker quiet(list);
            list->selectOnlyRow(r);
        }
        mRowChannelset = r;
        list->scrollToItem(list->item(r, 0));
        return;
    }
}

int Window1::keepFunctionTogether(int row) {
    ListBox* list = ListBoxChannelSets;
    const int rows = list->rowCount();
    if (!isRowOf(list, row))
        return row;
    const QString function = list->cell(row, 0);
    int first = -1;
    int last = -1;
    for (int r = 0; r < rows; ++r) {
        if (r != row && list->cell(r, 0) == function) {
            first = first < 0 ? r : first;
            last = r;
        }
    }
    int to = row;
    if (first < 0) {
        // The function's only set: below the sets of the function it would split.
        if (row > 0 && row + 1 < rows && list->cell(row - 1, 0) == list->cell(row + 1, 0)) {
            const QString split = list->cell(row + 1, 0);
            to = row + 1;
            while (to + 1 < rows && list->cell(to + 1, 0) == split)
                ++to;
        }
    } else if (row < first - 1) {
        to = first - 1; // just above its function's sets
    } else if (row > last + 1) {
        to = last + 1; // just below them
    }
    if (to == row)
        return row;
    list->moveRow(row, to);
    {
        // The set keeps its highlight; the caller has loaded its context.
        const QSignalBlocker quiet(list);
        list->selectOnlyRow(to);
    }
    mRowChannelset = to;
    list->scrollToItem(list->item(to, 0));
    return to;
}

bool Window1::StoreSelectedChannelAndWheel(const WheelSlotEdit* edit) {
    if (!Module1::myDB)
        return false;
    store::WriteFrame frame(*Module1::myDB);
    return StoreSelectedChannel() && WindowChannelsetAdd::RecalculateAndCommitWheels(edit) && frame.commit();
}

void Window1::tickDefaultSet() {
    ListBox* list = ListBoxChannelSets;
    bool ticked = false;
    for (int r = 0; r < list->rowCount(); ++r) {
        const qint64 value = numbers::wholeNumber(list->cellTag(r, 6));
        const bool holds = !ticked && numbers::wholeNumber(list->cell(r, 2)) <= value &&
                           value <= numbers::wholeNumber(list->cell(r, 3));
        ticked = ticked || holds;
        if (list->cellType(r, 6) == ListBox::CellType::CheckBox && list->cellCheck(r, 6) != holds)
            list->setCellCheck(r, 6, holds);
    }
}

qint32 Window1::DefaultValueCalculator(qint32 a, qint32 b) {
    if (a == b)
        return a;
    const qint64 hi = std::max(a, b);
    const qint64 lo = std::min(a, b);
    return qint32(hi - numbers::toWhole(double(hi - lo) / 2.0));
}

qint32 Window1::DefaultValueSet(qint32 from, qint32 to) {
    const qint32 value = DefaultValueCalculator(from, to);
    ListBox* list = ListBoxChannelSets;
    const QList<ListBox::RowCopy> before = list->copyAllRows();
    for (int r = 0; r < list->rowCount(); ++r)
        list->setCellTag(r, 6, QString::number(value));
    if (!StoreSelectedChannel())
        list->putAllRows(before);
    return value;
}

void Window1::ListBoxChannelSets_CellAction(int row, int column) {
    ListBox* list = ListBoxChannelSets;
    if (!isRowOf(list, row) || (column != 5 && column != 6))
        return;
    // A dialog holds a row of this list: the box goes back as it was.
    if (channelDialogOpenBesides(nullptr)) {
        list->setCellCheck(row, column, !list->cellCheck(row, column));
        return;
    }
    if (!Module1::myDB)
        return;
    // The window as it was before the click, the box included, to put back if the
    // change cannot be stored.
    const bool ticked = list->cellCheck(row, column);
    list->setCellCheck(row, column, !ticked);
    CommandUnit unit(*this);
    list->setCellCheck(row, column, ticked);
    if (column == 6) {
        // Ticking and clearing both make this row's range give the default; the
        // rebuild ticks the first row whose range holds it.
        DefaultValueSet(numbers::wholeNumber(list->cell(row, 2)), numbers::wholeNumber(list->cell(row, 3)));
        if (unit.commit(QStringLiteral("The default value of channel %1 was not stored").arg(mAttributeNameDmxChannels)))
            PopulateChannelSetListbox();
        return;
    }
    StoreSelectedChannel();
    unit.commit(QStringLiteral("The auto-create box of the set %1 was not stored").arg(list->cell(row, 1)));
}
