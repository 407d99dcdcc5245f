#include "shell/Window1.h"

#include "shell/CommandUnit.h"
#include "shell/MainWindowSnapshot.h"

#include "store/ConsoleValues.h"
#include "store/DBAccessController.h"
#include "store/Module1.h"
#include "store/ColourText.h"
#include "store/Numbers.h"
#include "store/UserInteraction.h"
#include "ui/ListBox.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

// The events of the DMX channel list and the channel-set list, the drag-reorder timer
// and the wiring of the buttons under the lists.

namespace {


const QColor kDuplicateRed(255, 40, 40);

// Where a row stands after the list moved row `from` to `to`.
int rowAfterMove(int row, int from, int to) {
    if (from < 0 || from == to)
        return row;
    if (row == from)
        return to;
    if (from < row && row <= to)
        return row - 1;
    if (to <= row && row < from)
        return row + 1;
    return row;
}

} // namespace

void Window1::connectListHandlers() {
    ListBox* dmx = ListBoxDMXChannels;
    dmx->onCellTextPaint = [this](QPainter& g, const QSize&, int row, int column, int, int) {
        return ListBoxDMXChannels_CellTextPaint(g, row, column);
    };
    dmx->onCellClick = [this](int row, int column, int, int) { return ListBoxDMXChannels_CellClick(row, column); };
    dmx->onDragReorderRows = [this](int newPosition) { return ListBoxDMXChannels_DragReorderRows(newPosition); };
    dmx->onKeyDown = [this](const QString& key) { return ListBoxDMXChannels_KeyDown(key); };
    connect(dmx, &ListBox::change, this, &Window1::ListBoxDMXChannels_Change);
    connect(dmx, &ListBox::highlightMoved, this, &Window1::ListBoxDMXChannels_HighlightMoved);
    connect(dmx, &ListBox::cellAction, this, &Window1::ListBoxDMXChannels_CellAction);
    connect(dmx, &ListBox::doubleClick, this, &Window1::ListBoxDMXChannels_DoubleClick);

    ListBox* sets = ListBoxChannelSets;
    sets->onCellBackgroundPaint = [this](QPainter& g, const QSize& cell, int row, int column) {
        return ListBoxChannelSets_CellBackgroundPaint(g, cell, row, column);
    };
    sets->onCellTextPaint = [this](QPainter& g, const QSize& cell, int row, int column, int x, int y) {
        return ListBoxChannelSets_CellTextPaint(g, cell, row, column, x, y);
    };
    sets->onCellClick = [this](int row, int column, int, int) { return ListBoxChannelSets_CellClick(row, column); };
    sets->onDragReorderRows = [this](int newPosition) { return ListBoxChannelSets_DragReorderRows(newPosition); };
    sets->onKeyDown = [this](const QString& key) { return ListBoxChannelSets_KeyDown(key); };
    connect(sets, &ListBox::change, this, &Window1::ListBoxChannelSets_Change);
    connect(sets, &ListBox::highlightMoved, this, &Window1::ListBoxChannelSets_HighlightMoved);
    connect(sets, &ListBox::gotFocus, this, &Window1::ListBoxChannelSets_GotFocus);
    connect(sets, &ListBox::lostFocus, this, &Window1::ListBoxChannelSets_LostFocus);
    connect(sets, &ListBox::doubleClick, this, &Window1::ListBoxChannelSets_DoubleClick);
    connect(sets, &ListBox::cellAction, this, &Window1::ListBoxChannelSets_CellAction);

    connect(PushButtonAddRow, &QPushButton::clicked, this, &Window1::PushButtonAddRow_Action);
    connect(PushButtonEditRow, &QPushButton::clicked, this, &Window1::PushButtonEditRow_Action);
    connect(PushButtonDeleteRow, &QPushButton::clicked, this, &Window1::PushButtonDeleteRow_Action);
    connect(PushButtonDeleteAllRows, &QPushButton::clicked, this, &Window1::PushButtonDeleteAllRows_Action);
    connect(PushButtonAddRowChannelset, &QPushButton::clicked, this, &Window1::PushButtonAddRowChannelset_Action);
    connect(PushButtonEditRowChannelset, &QPushButton::clicked, this, &Window1::PushButtonEditRowChannelset_Action);
    connect(PushButtonDeleteRowChannelset, &QPushButton::clicked, this,
            &Window1::PushButtonDeleteRowChannelset_Action);
    connect(PushButtonScrollerGelstring, &QPushButton::clicked, this, &Window1::PushButtonScrollerGelstring_Action);

    connect(WarningTimer, &QTimer::timeout, this, &Window1::WarningTimer_Action);
    connect(DragReorderTimer, &QTimer::timeout, this, &Window1::DragReorderTimer_Action);
}

void Window1::disconnectListHandlers() {
    for (ListBox* list : {ListBoxDMXChannels, ListBoxChannelSets})
        list->detachHandlers(this);
    WarningTimer->disconnect(this);
    DragReorderTimer->disconnect(this);
}

// ---- The DMX channel list ----

bool Window1::ListBoxDMXChannels_CellTextPaint(QPainter& g, int row, int column) {
    ListBox* list = ListBoxDMXChannels;
    // The first channel always starts a start address, which every command's sequence
    // sees to. A row put there by other means gets its mark through the same sequence;
    // painting must not write, so it runs right after the paint.
    if (!firstStartMarkPending_ && list->rowCount() > 0 && !list->cell(0, 3).isEmpty() && !list->cellCheck(0, 4)) {
        firstStartMarkPending_ = true;
        QTimer::singleShot(0, this, [this] {
            firstStartMarkPending_ = false;
            // The rows may have changed since the paint that asked for it.
            const ListBox* l = ListBoxDMXChannels;
            if (l->rowCount() > 0 && !l->cell(0, 3).isEmpty() && !l->cellCheck(0, 4))
                settleDmxList();
        });
    }
    if ((column == 0 || column == 1) &&
        list->cellTag(row, column).compare(QLatin1StringView("Duplicate"), Qt::CaseInsensitive) == 0) {
        g.setPen(kDuplicateRed);
        WarningDuplicateChannel = true;
    }
    return false;
}

bool Window1::ListBoxDMXChannels_CellClick(int row, int column) {
    Q_UNUSED(row);
    // The row being added is the current one until the dialog saves or cancels it;
    // another channel made current now would leave it without its channel.
    if (channelChangeIsLocked())
        return true;
    // The row itself becomes current through the selection change the click makes.
    mColumnDmxChannels = column;
    return false;
}

void Window1::ListBoxDMXChannels_Change() {
    // Only a change of this list's selection enables the start-again button again.
    PushButtonDeleteAllRows->setEnabled(ListBoxDMXChannels->rowCount() > 0);
    if (channelChangeIsLocked()) {
        keepAddedRowHighlighted();
        return;
    }
    loadDmxChannelContext();
}

void Window1::ListBoxDMXChannels_HighlightMoved(int row) {
    if (row == mRowDmxChannels)
        return;
    // Rows inserted, removed or moved around the highlighted channel (another window
    // rewrote the list, or a change made while the list was quiet is reported now):
    // the same channel keeps its context at its new row.
    if (row >= 0 && !mUIDCurrent.isEmpty() && ListBoxDMXChannels->cell(row, 3) == mUIDCurrent) {
        mRowDmxChannels = row;
        return;
    }
    if (channelChangeIsLocked()) {
        const int held = keepAddedRowHighlighted();
        if (held >= 0)
            mRowDmxChannels = held;
        return;
    }
    loadDmxChannelContext();
}

void Window1::loadDmxChannelContext() {
    ListBox* list = ListBoxDMXChannels;
    const int row = list->highlightedRow();
    mRowDmxChannels = row;
    mUIDCurrent = list->cell(row, 3);
    mAttributeNameDmxChannels = list->cell(row, 2);
    mAttributeCoarseDmxChannels = list->cell(row, 0);
    mAttributeFineDmxChannels = list->cell(row, 1);
    mAttributeHighlightValue = list->cell(row, 5);
    PopulateChannelSetListbox();
    mSubAttributeChannelSets = ListBoxChannelSets->rowCount() > 0 ? ListBoxChannelSets->cell(0, 0) : QString();
    populateSubAttContainer();
    // An open edit follows the channel, so its "Save" writes the channel shown.
    if (row >= 0 && Module1::editModeStatus)
        populateWindowEditPopup(QStringLiteral("editbuttonpressed"));

    const bool highlighted = row >= 0;
    PushButtonDeleteAllRows->setEnabled(list->rowCount() > 0);
    PushButtonDeleteRow->setEnabled(highlighted);
    PushButtonEditRow->setEnabled(highlighted);
    if (list->rowCount() > 0)
        PushButtonAddRowChannelset->setEnabled(true);
    list->viewport()->update();
}

void Window1::makeDmxChannelCurrent(int row) {
    {
        // The program's choice of row, loaded once below.
        const QSignalBlocker quiet(ListBoxDMXChannels);
        ListBoxDMXChannels->selectOnlyRow(row);
    }
    loadDmxChannelContext();
}

void Window1::ListBoxDMXChannels_CellAction(int row, int column) {
    ListBox* list = ListBoxDMXChannels;
    if (column == 4) {
        // Counted from the ticks the list shows, however they came (the dialog, an
        // import, the first-row rule), not from the last tick made here.
        const bool ticked = list->cellCheck(row, 4);
        if (ticked && startAddressWouldBeFifth(row)) {
            tellNoFifthStartAddress();
            list->setCellCheck(row, 4, false);
            return;
        }
        if (!Module1::myDB)
            return;
        // The window as it was before the click, to put back if the tick cannot be
        // stored: the box as well as the rest.
        list->setCellCheck(row, 4, !ticked);
        CommandUnit unit(*this);
        list->setCellCheck(row, 4, ticked);
        storeWithListOrder({});
        const QString what = ticked ? QStringLiteral("The start address at channel %1 was not stored")
                                    : QStringLiteral("The start address at channel %1 was not removed");
        if (unit.commit(what.arg(list->cell(row, 2))))
            makeDmxChannelCurrent(row);
    }
    list->viewport()->update();
}

int Window1::startMarksShown(int besides) const {
    const ListBox* list = ListBoxDMXChannels;
    int marks = 0;
    for (int r = 0; r < list->rowCount(); ++r) {
        if (r != besides && list->cellCheck(r, 4))
            ++marks;
    }
    return marks;
}

int Window1::startAddressesShown(int besides) const {
    const ListBox* list = ListBoxDMXChannels;
    int starts = startMarksShown(besides);
    // The first channel always starts an address, ticked already or at the next paint.
    if (besides != 0 && list->rowCount() > 0 && !list->cellCheck(0, 4))
        ++starts;
    return starts;
}

bool Window1::startAddressWouldBeFifth(int row) const {
    return 1 + startAddressesShown(row) > 4;
}

void Window1::tellNoFifthStartAddress() {
    UserInteraction::current().showMessage(Module1::fifthStartAddressRefusal());
}

bool Window1::dragWouldMakeFifthStartAddress(int from, int to) const {
    const ListBox* list = ListBoxDMXChannels;
    if (from < 0 || from >= list->rowCount() || from == to)
        return false;
    // The row that stands first once the move is done.
    const int first = to == 0 ? from : (from == 0 ? 1 : 0);
    if (first >= list->rowCount() || list->cellCheck(first, 4) || list->cell(first, 3).isEmpty())
        return false;
    // The mark the new first row would get, beside those shown.
    return 1 + startMarksShown() > 4;
}

bool Window1::ListBoxDMXChannels_DragReorderRows(int newPosition) {
    const int from = ListBoxDMXChannels->currentRow();
    // The first row always starts an address: a row that would stand first without a
    // mark, beside four marks, stays where it was. The message waits for the timer,
    // so that no box opens in the middle of the drop.
    if (dragWouldMakeFifthStartAddress(from, newPosition)) {
        dragRefused_ = true;
        DragReorderTimer->start();
        return true;
    }
    // The first of several drags before the timer stores them is the order to go back to.
    if (!beforeDrag_)
        beforeDrag_ = std::make_unique<MainWindowSnapshot>(*this);
    // The list moves the row under the pointer, which the press made current; the
    // current row goes with it, so "-" and "…" keep acting on the same channel.
    mRowDmxChannels = rowAfterMove(mRowDmxChannels, from, newPosition);
    DragReorderTimer->start();
    return false;
}

void Window1::DragReorderTimer_Action() {
    if (dragRefused_) {
        dragRefused_ = false;
        tellNoFifthStartAddress();
    }
    if (!beforeDrag_ || !Module1::myDB) {
        settleDmxList();
        return;
    }
    // The rows go back to where they were unless their new order is stored.
    CommandUnit unit(*this, std::move(beforeDrag_));
    storeWithListOrder({});
    unit.commit(QStringLiteral("The new order of the DMX channels was not stored"));
}

bool Window1::ListBoxDMXChannels_KeyDown(const QString& key) {
    // While the current channel is locked no key may move the highlight. Otherwise
    // the arrows stay with the list's own rule (a long list is walked by clicks, not
    // stepped through by accident); every other move (Home, End, pages, a typed
    // search) loads the context through the selection change.
    if (channelChangeIsLocked())
        return true;
    return ListBoxDMXChannels->swallowsArrowStep(key);
}

// ---- The channel-set list ----

bool Window1::ListBoxChannelSets_CellBackgroundPaint(QPainter& g, const QSize& cell, int row, int column) {
    if (column != 4 || row >= ListBoxChannelSets->rowCount())
        return false;
    // A set with a slot shows its slot's medium, black as well: the colour the file
    // gives that slot (a slot saved without a gel is black there). A set without a
    // slot, or with a file's own text for one, has no medium and no swatch. The slot
    // number keeps the first 20 pixels.
    const QString slot = ListBoxChannelSets->cell(row, 4);
    const QString tag = ListBoxChannelSets->cellTag(row, 4);
    if (consolevalues::countedSlot(slot) > 0 && !consolevalues::isFilesOwnSlot(slot, tag))
        g.fillRect(QRect(20, 0, cell.width() - 20, cell.height()), colourtext::colour(tag));
    return false;
}

bool Window1::ListBoxChannelSets_CellTextPaint(QPainter& g, const QSize& cell, int row, int column, int, int y) {
    if ((column != 2 && column != 3) || row < 0 || row >= ListBoxChannelSets->rowCount())
        return false;
    const QString text = ListBoxChannelSets->cell(row, column);
    const int x = numbers::toWhole(cell.width() / 2.0 - g.fontMetrics().horizontalAdvance(text) / 2.0);
    g.drawText(x, y, text);
    return true;
}

bool Window1::ListBoxChannelSets_CellClick(int row, int column) {
    Q_UNUSED(row);
    // The row itself becomes current through the selection change the click makes.
    mColumnChannelset = column;
    return false;
}

void Window1::ListBoxChannelSets_Change() {
    loadChannelSetContext();
}

void Window1::ListBoxChannelSets_HighlightMoved(int row) {
    if (row == mRowChannelset)
        return;
    // Rows inserted or removed around the highlighted set (the wizard's frames, a set
    // saved): the same set is remembered at its new row, and the panel keeps showing its
    // function.
    if (row >= 0 && ListBoxChannelSets->cell(row, 0) == mSubAttributeChannelSets) {
        mRowChannelset = row;
        return;
    }
    loadChannelSetContext();
}

void Window1::loadChannelSetContext() {
    ListBox* sets = ListBoxChannelSets;
    // Of several highlighted rows, the one with the focus counts.
    const int row = sets->highlightedRow();
    mRowChannelset = row;
    // With no set highlighted the panel keeps the subattribute it shows.
    if (row < 0)
        return;
    mSubAttributeChannelSets = sets->cell(row, 0);
    populateSubAttContainer();
}

void Window1::ListBoxChannelSets_GotFocus() {
    PushButtonAddRowChannelset->setEnabled(true);
    PushButtonDeleteRowChannelset->setEnabled(true);
    PushButtonEditRowChannelset->setEnabled(true);
}

void Window1::ListBoxChannelSets_LostFocus() {
    PushButtonAddRowChannelset->setEnabled(false);
    PushButtonDeleteRowChannelset->setEnabled(false);
    PushButtonEditRowChannelset->setEnabled(false);
}

bool Window1::ListBoxChannelSets_KeyDown(const QString& key) {
    // Every other move of the highlight loads the current set through the selection
    // change.
    return ListBoxChannelSets->swallowsArrowStep(key);
}

bool Window1::ListBoxChannelSets_DragReorderRows(int newPosition) {
    ListBox* list = ListBoxChannelSets;
    const int from = list->currentRow();
    // A dialog holds a row of the list by its place; nothing moves under it.
    if (channelDialogOpenBesides(nullptr) || from < 0 || from >= list->rowCount() || !Module1::myDB)
        return true;
    // The sets of a function stand together, in the list as in the store and the file.
    QStringList functions;
    for (int r = 0; r < list->rowCount(); ++r)
        functions.append(list->cell(r, 0));
    functions.move(from, newPosition);
    for (int r = 1; r < functions.size(); ++r) {
        if (functions[r] != functions[r - 1] && functions.indexOf(functions[r]) < r) {
            UserInteraction::current().showMessage(
                QStringLiteral("The set \"%1\" can only be moved among the sets of its own function, %2.")
                    .arg(list->cell(from, 1), list->cell(from, 0)));
            return true;
        }
    }
    // The new order is stored at once, as every command stores what it changed; the
    // rows go back where they were when it cannot be.
    CommandUnit unit(*this);
    list->moveRow(from, newPosition);
    // The dragged set arrives highlighted, the one "-" and "…" act on.
    list->selectOnlyRow(newPosition);
    StoreSelectedChannel();
    // Of two sets that hold the default, the first one listed is ticked.
    if (unit.commit(QStringLiteral("The new order of the sets of %1 was not stored").arg(mAttributeNameDmxChannels)))
        tickDefaultSet();
    return true;
}

void Window1::ListBoxChannelSets_DoubleClick() {
    // As a click on "…" would, so a disabled button ignores it.
    PushButtonEditRowChannelset->click();
}

QColor Window1::SetFillColour(const QString& colourText) {
    // As the file gets it: a missing component is 0, so a set that has no medium yet
    // shows the black a save without a gel stores.
    return colourtext::colour(colourText);
}
