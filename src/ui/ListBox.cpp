/*
 * Builds the list widget on QTableWidget, keeping each cell's tag, type, check and top border in
 * item data roles beside its text. A private delegate paints every cell from those roles, the
 * list's settings and its hooks, and takes check box clicks so the row selection stays put. Mouse
 * events pass through the list's overrides first, which raise onCellClick, arm or run a row drag
 * and end any open edit before the base view acts. In-place editing opens a frameless QLineEdit
 * through the delegate, which records it in editor_ and editedCell_; closeEditor clears both and
 * removes the editable flag again. Every selection or model change runs followHighlight, which
 * emits highlightMoved only when the highlighted row differs from the last one reported.
 */
#include "ui/ListBox.h"

#include "ui/KeyFilter.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <vector>

namespace {

// The tag lives in Qt::UserRole; the rest of a cell's state beside it.
constexpr int TagRole = Qt::UserRole;
// A cell with no item, or an item that never got one of these roles, reads back 0 or false, which
// is CellType::Normal, unchecked and Border::None.
constexpr int TypeRole = Qt::UserRole + 1;
constexpr int CheckRole = Qt::UserRole + 2;
constexpr int BorderRole = Qt::UserRole + 3;

// Left margin in pixels before a cell's text or check box, and also the gap between a check box
// and its text.
constexpr int kTextInset = 4;

// The box sits kTextInset from the cell's left edge, centred vertically, at the style's indicator
// size. paint passes a cell-local rect, while editorEvent and checkBoxRect pass viewport rects, so
// drawing and hit-testing agree. Example: a 20-pixel-high cell at y 40 with a 13-pixel indicator
// puts the box at y 40 + (20 - 13) / 2 = 43.
QRect checkBoxIn(const QRect& cell, const QStyle* style) {
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight);
    return QRect(cell.x() + kTextInset, cell.y() + (cell.height() - h) / 2, w, h);
}

bool isCheckBox(const QModelIndex& index) {
    return index.data(TypeRole).toInt() == int(ListBox::CellType::CheckBox);
}

} // namespace

// Paints every cell (shade, hooks, check box, text, top border) and turns a click on a
// check box into a toggle that the list reports as the user's.
class ListBoxDelegate : public QStyledItemDelegate {
public:
    // Parented to the list, so Qt destroys the delegate with it and list_ stays valid for the
    // delegate's whole life.
    explicit ListBoxDelegate(ListBox* list) : QStyledItemDelegate(list), list_(list) {}

    // Works in cell-local coordinates: the painter is clipped to the cell and moved to its top
    // left, so (0, 0) to size covers the cell. Each step paints over the ones before it: zebra
    // shade, background hook, highlight, check box, text, border and outline.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int row = index.row();
        const int column = index.column();
        const QSize size = option.rect.size();
        const QRect area(QPoint(0, 0), size);
        const bool selected = option.state & QStyle::State_Selected;
        // Disabled is checked first, so a disabled list inside an active window still uses the
        // disabled colours.
        const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                                   : QPalette::Inactive;

        painter->save();
        painter->setClipRect(option.rect);
        painter->translate(option.rect.topLeft());

        if (list_->zebra() && row % 2 == 0)
            painter->fillRect(area, ListBox::zebraColour);
        bool backgroundDone = false;
        // The hook runs between its own save and restore, so any pen, brush or transform it
        // changes does not leak into the rest of this cell's painting.
        if (list_->onCellBackgroundPaint) {
            painter->save();
            backgroundDone = list_->onCellBackgroundPaint(*painter, size, row, column);
            painter->restore();
        }
        // With outlining on, a selected cell gets no highlight fill and keeps the normal text
        // colour; only the outline drawn last marks it. A background hook that answers true also
        // leaves out the fill.
        const bool outlined = selected && list_->selectionOutline();
        if (!backgroundDone && selected && !outlined)
            painter->fillRect(area, option.palette.brush(group, QPalette::Highlight));

        // The text starts kTextInset in, or kTextInset past a check box. Example: a 13-pixel box
        // at x 4 ends at x 16, so the text starts at 16 + 1 + 4 = 21.
        int textLeft = kTextInset;
        if (isCheckBox(index)) {
            QStyleOptionViewItem box(option);
            box.rect = checkBoxIn(area, list_->style());
            // Only the enabled bit of the row's state is carried over, so selection or hover does
            // not change the indicator's look; the check role picks On or Off.
            box.state = (option.state & QStyle::State_Enabled) |
                        (index.data(CheckRole).toBool() ? QStyle::State_On : QStyle::State_Off);
            list_->style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, list_);
            textLeft = box.rect.right() + 1 + kTextInset;
        }

        painter->setFont(option.font);
        painter->setPen(
            option.palette.color(group, selected && !outlined ? QPalette::HighlightedText : QPalette::Text));
        const QFontMetrics metrics(option.font);
        // Centres the font's full height in the cell. Example: a 22-pixel cell with metrics height
        // 16 and ascent 12 gives a baseline of (22 - 16) / 2 + 12 = 15.
        const int baseline = (size.height() - metrics.height()) / 2 + metrics.ascent();
        bool textDone = false;
        if (list_->onCellTextPaint)
            textDone = list_->onCellTextPaint(*painter, size, row, column, textLeft, baseline);
        if (!textDone)
            painter->drawText(textLeft, baseline, index.data(Qt::DisplayRole).toString());

        // A DoubleThin border is two one-pixel lines across the whole cell, at y 0 and y 2. It is
        // drawn after the text, so it stays on top.
        if (index.data(BorderRole).toInt() == int(ListBox::Border::DoubleThin)) {
            painter->setPen(QColor(80, 80, 80));
            painter->drawLine(0, 0, size.width(), 0);
            painter->drawLine(0, 2, size.width(), 2);
        }
        if (outlined)
            drawRowOutline(*painter, size, column);
        painter->restore();
    }

    // Only press, double-click and release are examined. A toggle needs a left-button press and
    // its release inside the same cell's box; a press on the box released elsewhere does nothing,
    // and so does the reverse. Returning true takes the event, which keeps the view from changing
    // the selection.
    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool onBox = isCheckBox(index) && mouse->button() == Qt::LeftButton &&
                           checkBoxIn(option.rect, list_->style()).contains(mouse->position().toPoint());
        if (type != QEvent::MouseButtonRelease) {
            // A press on a box belongs to the box: the row's selection stays as it is.
            pressedBox_ = onBox ? QPersistentModelIndex(index) : QPersistentModelIndex();
            return onBox;
        }
        // The persistent index from the press must equal the released cell, so a release pairs
        // only with the box that was pressed.
        const bool toggle = onBox && pressedBox_ == index;
        // Cleared on every release, so a stale press can never pair with a later release.
        pressedBox_ = QPersistentModelIndex();
        if (toggle)
            list_->userToggledCheckBox(index.row(), index.column());
        return toggle;
    }

    // Recording the editor in the list is what isEditingCell, shownCell and commitCellEdit rely
    // on. editor_ is a QPointer, so it reads null once the view deletes the editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        list_->editor_ = editor;
        list_->editedCell_ = index;
        return editor;
    }

    // The keys that end an edit keep the typed text, Escape included.
    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        // ShortcutOverride comes before KeyPress. Only the open editor's keys are handled here;
        // every other object goes to the base delegate filter.
        if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) && object == list_->editor_) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Escape:
                // Left unclaimed, a window shortcut for the key goes first; without
                // one the key press arrives here.
                if (type == QEvent::ShortcutOverride)
                    return false;
                // Each of these keys commits and closes the edit here and is never passed to the
                // base filter, so Escape stores the typed text too.
                list_->commitCellEdit();
                return true;
            default:
                break;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    // The part of the selected row's outline that lies in this cell: black outside, white
    // inside, so it shows on a fill of any colour.
    void drawRowOutline(QPainter& painter, const QSize& size, int column) const {
        // Finds the first and last columns that are not hidden, so the outline's left and right
        // edges fall on the row's outer visible cells.
        int first = -1;
        int last = -1;
        for (int c = 0; c < list_->columnCount(); ++c) {
            if (list_->isColumnHidden(c))
                continue;
            if (first < 0)
                first = c;
            last = c;
        }
        const int right = size.width() - 1;
        const int bottom = size.height() - 1;
        // Ring 0 is black on the cell's outermost pixels, and ring 1 is white just inside it. Top
        // and bottom lines go in every cell, side lines only in the outer columns, so together the
        // cells form one frame. Example: a 100 by 20 cell gets black at y 0 and 19 and white at y
        // 1 and 18.
        for (int ring = 0; ring < 2; ++ring) {
            painter.setPen(ring == 0 ? QColor(0, 0, 0) : QColor(255, 255, 255));
            painter.drawLine(0, ring, right, ring);
            painter.drawLine(0, bottom - ring, right, bottom - ring);
            if (column == first)
                painter.drawLine(ring, 0, ring, bottom);
            if (column == last)
                painter.drawLine(right - ring, 0, right - ring, bottom);
        }
    }

    ListBox* list_;
    // The cell whose box took the press, kept from press to release.
    QPersistentModelIndex pressedBox_;
};

// Rows are selected whole, one at a time. No user action opens an editor: editCell sets
// ItemIsEditable only while its editor is open.
ListBox::ListBox(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new ListBoxDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab and Shift+Tab move the focus on to the window's next control, as from any
    // field; inside the list the arrows and the other keys keep their meaning.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setShowGrid(true);
    verticalHeader()->hide();
    // Row height is the font's height plus 6 pixels of padding.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // A heading click never sorts nor selects a column.
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);

    connect(this, &QTableWidget::itemSelectionChanged, this, &ListBox::change);
    // The column already sorted ascending flips to descending; any other click sorts ascending.
    // Example: clicks on column 2, 2, 2 give ascending, descending, ascending, and a click on
    // column 3 between them starts again at ascending.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (!headingSorts_)
            return;
        sortOrder_ = column == sortedColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                 : Qt::AscendingOrder;
        sortedColumn_ = column;
        sortItems(column, sortOrder_);
    });
    // Takes the last row of every insertion, whatever made it, so lastIndex() right after addRow
    // or insertRowAt names the new row.
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int, int last) { lastIndex_ = last; });

    // Everything that can move the highlighted row, or the rows around it. The selection
    // model is connected to the model first, so it has settled when these run.
    QItemSelectionModel* selection = selectionModel();
    connect(selection, &QItemSelectionModel::selectionChanged, this, &ListBox::followHighlight);
    connect(selection, &QItemSelectionModel::currentChanged, this, &ListBox::followHighlight);
    QAbstractItemModel* rows = model();
    connect(rows, &QAbstractItemModel::rowsInserted, this, &ListBox::followHighlight);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &ListBox::followHighlight);
    connect(rows, &QAbstractItemModel::rowsMoved, this, &ListBox::followHighlight);
    connect(rows, &QAbstractItemModel::layoutChanged, this, &ListBox::followHighlight);
    connect(rows, &QAbstractItemModel::modelReset, this, &ListBox::followHighlight);
}

ListBox::~ListBox() {
    // The view tears its model down after this part of it has gone.
    model()->disconnect(this);
    // currentChanged and selectionChanged also feed followHighlight, so the selection model is cut
    // off as well.
    selectionModel()->disconnect(this);
}

// The current row counts only while it is selected; otherwise the lowest selected row counts, or
// -1. Example: with rows 2 and 5 selected, a current row of 5 gives 5, and an unselected current
// row 7 gives 2.
int ListBox::highlightedRow() const {
    const int current = currentRow();
    return current >= 0 && isRowSelected(current) ? current : selectedRow();
}

void ListBox::followHighlight() {
    // While the list's signals are blocked the move is reported by the next change
    // that is not, instead of being taken as reported.
    if (signalsBlocked())
        return;
    // highlighted_ holds the row reported last, so several signals for one change, such as
    // selectionChanged and currentChanged together, emit highlightMoved once.
    const int row = highlightedRow();
    if (row == highlighted_)
        return;
    highlighted_ = row;
    emit highlightMoved(row);
}

// The column count follows the headings, and the shares are reapplied to the new set of columns.
void ListBox::setHeadings(const QStringList& headings) {
    setColumnCount(int(headings.size()));
    setHorizontalHeaderLabels(headings);
    applyColumnWidths();
}

void ListBox::setColumnWidths(const QList<double>& shares) {
    widthShares_ = shares;
    applyColumnWidths();
}

// Only columns that have both a column and a share are touched: extra shares are ignored, and
// columns past the shares keep their width and visibility. A share of 0 or less hides its column.
void ListBox::applyColumnWidths() {
    const int columns = std::min(columnCount(), int(widthShares_.size()));
    double total = 0;
    int lastShown = -1;
    for (int c = 0; c < columns; ++c) {
        const bool shown = widthShares_[c] > 0;
        setColumnHidden(c, !shown);
        if (shown) {
            total += widthShares_[c];
            lastShown = c;
        }
    }
    // With no positive share the visibility is set, but the widths are left as they were.
    if (total <= 0)
        return;
    // The last column shown takes what rounding leaves, so the columns fill the list exactly.
    const int available = viewport()->width();
    int used = 0;
    for (int c = 0; c < columns; ++c) {
        if (widthShares_[c] <= 0)
            continue;
        const int width = c == lastShown ? available - used : int(available * widthShares_[c] / total);
        horizontalHeader()->resizeSection(c, std::max(width, 0));
        used += width;
    }
}

// disconnect(receiver) only breaks signal connections; the hooks are plain std::function members
// and have to be reset one by one.
void ListBox::detachHandlers(const QObject* receiver) {
    disconnect(receiver);
    onCellClick = nullptr;
    onCellBackgroundPaint = nullptr;
    onCellTextPaint = nullptr;
    onKeyDown = nullptr;
    onDragReorderRows = nullptr;
}

void ListBox::addRow(const QStringList& cells) {
    insertRowAt(rowCount(), cells);
}

// The row is clamped into 0..rowCount, so an index past the end appends and a negative one inserts
// at the top. Texts beyond the column count are dropped, and columns without a text stay
// unwritten.
void ListBox::insertRowAt(int row, const QStringList& cells) {
    row = std::clamp(row, 0, rowCount());
    insertRow(row);
    for (int c = 0; c < cells.size() && c < columnCount(); ++c)
        setCell(row, c, cells[c]);
}

void ListBox::removeAllRows() {
    setRowCount(0);
}

// Every setter comes here, so a cell gets an item on its first write, enabled and selectable but
// not editable. Readers call item() directly and treat a missing item as empty, so reading never
// creates one. A cell outside the list logs a warning and gives null, which every setter checks.
QTableWidgetItem* ListBox::cellItem(int row, int column) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        qWarning("ListBox: no cell %d, %d", row, column);
        return nullptr;
    }
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, column, it);
    }
    return it;
}

// Each of the five lists gets one entry per column; unwritten cells copy as empty, Normal,
// unchecked and None.
ListBox::RowCopy ListBox::copyRow(int row) const {
    RowCopy copy;
    for (int c = 0; c < columnCount(); ++c) {
        copy.texts.append(cell(row, c));
        copy.tags.append(cellTag(row, c));
        copy.types.append(cellType(row, c));
        copy.checks.append(cellCheck(row, c));
        copy.borders.append(cellTopBorder(row, c));
    }
    return copy;
}

// Writes only the columns that both the list and the copy have, and creates an item for every one
// of them, even an empty one. A row outside the list makes each setter warn and write nothing.
void ListBox::putRow(int row, const RowCopy& copy) {
    for (int c = 0; c < columnCount() && c < copy.texts.size(); ++c) {
        setCell(row, c, copy.texts[c]);
        setCellTag(row, c, copy.tags[c]);
        setCellType(row, c, copy.types[c]);
        setCellCheck(row, c, copy.checks[c]);
        setCellTopBorder(row, c, copy.borders.value(c, Border::None));
    }
}

QList<ListBox::RowCopy> ListBox::copyAllRows() const {
    QList<RowCopy> copies;
    for (int r = 0; r < rowCount(); ++r)
        copies.append(copyRow(r));
    return copies;
}

// Each addRow fires rowsInserted, which points lastIndex_ at the new row that putRow then fills.
void ListBox::putAllRows(const QList<RowCopy>& copies) {
    removeAllRows();
    for (const RowCopy& copy : copies) {
        addRow();
        putRow(lastIndex(), copy);
    }
}

QString ListBox::cell(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void ListBox::setCell(int row, int column, const QString& text) {
    if (QTableWidgetItem* it = cellItem(row, column))
        it->setText(text);
}

QString ListBox::cellTag(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->data(TagRole).toString() : QString();
}

void ListBox::setCellTag(int row, int column, const QString& tag) {
    if (QTableWidgetItem* it = cellItem(row, column))
        it->setData(TagRole, tag);
}

ListBox::CellType ListBox::cellType(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? CellType(it->data(TypeRole).toInt()) : CellType::Normal;
}

void ListBox::setCellType(int row, int column, CellType type) {
    if (QTableWidgetItem* it = cellItem(row, column))
        it->setData(TypeRole, int(type));
}

bool ListBox::cellCheck(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it && it->data(CheckRole).toBool();
}

void ListBox::setCellCheck(int row, int column, bool checked) {
    if (QTableWidgetItem* it = cellItem(row, column))
        it->setData(CheckRole, checked);
}

ListBox::Border ListBox::cellTopBorder(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? Border(it->data(BorderRole).toInt()) : Border::None;
}

void ListBox::setCellTopBorder(int row, int column, Border border) {
    if (QTableWidgetItem* it = cellItem(row, column))
        it->setData(BorderRole, int(border));
}

// Keeps the smallest row among all selected indexes, so the answer does not depend on the order of
// selection.
int ListBox::selectedRow() const {
    int first = -1;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        if (first < 0 || index.row() < first)
            first = index.row();
    }
    return first;
}

// Counts rows, not indexes, so a row selected across several columns counts once.
int ListBox::selectedRowCount() const {
    int count = 0;
    for (int r = 0; r < rowCount(); ++r)
        count += isRowSelected(r) ? 1 : 0;
    return count;
}

// Only the first character of the key text decides; an empty text, from a key that types nothing,
// is never swallowed.
bool ListBox::swallowsArrowStep(const QString& key) const {
    return rowCount() >= 2 && !key.isEmpty() && (key.at(0) == QChar(30) || key.at(0) == QChar(31));
}

bool ListBox::isRowSelected(int row) const {
    return selectionModel()->rowIntersectsSelection(row, QModelIndex());
}

// Column 0 with the Rows flag selects or clears the whole row, leaving the current row and other
// selected rows alone. Rows outside the list are ignored.
void ListBox::setRowSelected(int row, bool selected) {
    if (row < 0 || row >= rowCount())
        return;
    selectionModel()->select(model()->index(row, 0), (selected ? QItemSelectionModel::Select
                                                                : QItemSelectionModel::Deselect) |
                                                         QItemSelectionModel::Rows);
}

// Setting the current index together with ClearAndSelect also moves the focus row, so
// highlightedRow() then gives this row.
void ListBox::selectOnlyRow(int row) {
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(model()->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The delegate reads the flag on every paint, so a repaint of the viewport is enough to show the
// change.
void ListBox::setSelectionOutline(bool on) {
    selectionOutline_ = on;
    viewport()->update();
}

// Clickable sections make the header emit sectionClicked, which the constructor's handler turns
// into a sort. Turning it off leaves the rows in their present order.
void ListBox::setHeadingSorts(bool on) {
    headingSorts_ = on;
    horizontalHeader()->setSectionsClickable(on);
}

void ListBox::setZebra(bool on) {
    zebra_ = on;
    viewport()->update();
}

// visualRect is in viewport coordinates, so the box rect is too.
QRect ListBox::checkBoxRect(int row, int column) const {
    return checkBoxIn(visualRect(model()->index(row, column)), style());
}

// Any open edit is committed first, so at most one editor is ever open.
void ListBox::editCell(int row, int column) {
    commitCellEdit();
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    // The row being edited is the one the window's commands act on, so it is highlighted
    // first: a press that opens the editor under the pointer leaves the selection where
    // it was.
    selectOnlyRow(row);
    QTableWidgetItem* it = cellItem(row, column);
    // Editable only while the editor is open: no click or key of the user's opens one.
    it->setFlags(it->flags() | Qt::ItemIsEditable);
    const QModelIndex index = model()->index(row, column);
    // Scrolled first, so the editor opens on a visible cell.
    scrollTo(index);
    // When the view opens no editor, the flag goes straight back off; otherwise closeEditor
    // removes it when the edit ends.
    if (!edit(index, QAbstractItemView::AllEditTriggers, nullptr))
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
}

// commitData writes the editor's text into the cell through the delegate, then closeEditor clears
// editor_ and editedCell_. The editor is kept in a local because closeEditor nulls editor_.
void ListBox::commitCellEdit() {
    if (!isEditingCell())
        return;
    QLineEdit* editor = editor_;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// All three must hold: an editor exists, its cell still exists, and the view still shows that
// editor on that cell.
bool ListBox::isEditingCell() const {
    // The view drops an editor by itself when its row goes.
    return editor_ && editedCell_.isValid() && indexWidget(editedCell_) == editor_;
}

QLineEdit* ListBox::cellEditor() const {
    return isEditingCell() ? editor_.data() : nullptr;
}

// Only the cell under edit reads from the editor; every other cell, and every cell while no edit
// is open, reads the stored text.
QString ListBox::shownCell(int row, int column) const {
    if (isEditingCell() && editedCell_.row() == row && editedCell_.column() == column)
        return editor_->text();
    return cell(row, column);
}

// Runs from commitCellEdit and whenever the view ends an edit itself. The cell is kept before the
// state is cleared, so its editable flag can be removed after the base class has closed the
// editor. Only the tracked editor clears the state.
void ListBox::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const QPersistentModelIndex cell = editedCell_;
    if (editor == editor_) {
        editor_ = nullptr;
        editedCell_ = QPersistentModelIndex();
    }
    QTableWidget::closeEditor(editor, hint);
    if (QTableWidgetItem* it = cell.isValid() ? item(cell.row(), cell.column()) : nullptr)
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
}

// The delegate's release on a box is what calls this, so a setCellCheck made by code never emits
// cellAction.
void ListBox::userToggledCheckBox(int row, int column) {
    setCellCheck(row, column, !cellCheck(row, column));
    emit cellAction(row, column);
}

// The hook gets the cell and the press position relative to the cell's top left. Example: a press
// at viewport (130, 47) on a cell whose rect starts at (100, 40) gives x 30, y 7. Off every cell,
// or without a hook, the press is not taken.
bool ListBox::raiseCellClick(const QPoint& pos) {
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || !onCellClick)
        return false;
    const QRect cellRect = visualRect(index);
    return onCellClick(index.row(), index.column(), pos.x() - cellRect.x(), pos.y() - cellRect.y());
}

// Resets the click state on every press except one the view makes itself from a double-click, so
// onCellClick is not raised twice. A swallowed press never reaches the base class, so neither the
// selection nor a check box sees it.
void ListBox::mousePressEvent(QMouseEvent* event) {
    // A press on the list, away from the editor, ends an edit before anything moves.
    commitCellEdit();
    const QPoint pos = event->position().toPoint();
    if (!inDoubleClick_) {
        clickSwallowed_ = false;
        dragging_ = false;
        dragFromRow_ = -1;
        if (raiseCellClick(pos)) {
            clickSwallowed_ = true;
            event->accept();
            return;
        }
    }
    QTableWidget::mousePressEvent(event);
    // The click handler may have changed the rows: look again at what lies under the pointer.
    const QModelIndex index = indexAt(pos);
    // A drag is armed only with dragReorder on, a left press on a cell, and not on that cell's
    // check box, so a box press toggles instead. Arming it draws nothing; the drag begins only
    // once the pointer has moved far enough.
    if (dragReorder_ && event->button() == Qt::LeftButton && index.isValid() &&
        !(isCheckBox(index) && checkBoxRect(index.row(), index.column()).contains(pos))) {
        dragFromRow_ = index.row();
        dragStart_ = pos;
    }
}

// While a swallowed click lasts, moves are eaten, so the base view cannot start sweeping out a
// selection.
void ListBox::mouseMoveEvent(QMouseEvent* event) {
    if (clickSwallowed_) {
        event->accept();
        return;
    }
    if (dragFromRow_ >= 0 && (event->buttons() & Qt::LeftButton)) {
        const QPoint pos = event->position().toPoint();
        // Distance is measured as the Manhattan length from the press. Example: with a start
        // distance of 10, a move of 6 right and 5 down gives 11 and starts the drag.
        if (!dragging_ && (pos - dragStart_).manhattanLength() >= QApplication::startDragDistance())
            dragging_ = true;
        if (dragging_) {
            // dropRow_ is worked out again on each move, and the repaint lets paintEvent draw the
            // drop line there.
            dropRow_ = dropRowAt(pos);
            viewport()->update();
        }
        // Moving with the button down drags rows here; it never sweeps out a selection.
        event->accept();
        return;
    }
    QTableWidget::mouseMoveEvent(event);
}

// A swallowed click ends here, away from the base class. A finished drag moves the row to
// dropRow_, reading dragFromRow_ before clearing it. Any other release drops an armed drag that
// never started and goes to the view.
void ListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (clickSwallowed_) {
        clickSwallowed_ = false;
        event->accept();
        return;
    }
    if (dragging_) {
        dragging_ = false;
        const int from = dragFromRow_;
        dragFromRow_ = -1;
        viewport()->update();
        moveDraggedRows(from, dropRow_);
        event->accept();
        return;
    }
    dragFromRow_ = -1;
    QTableWidget::mouseReleaseEvent(event);
}

// Resets the click state as a press does and raises onCellClick again, because the second press of
// a double-click arrives here instead of at mousePressEvent.
void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    commitCellEdit();
    clickSwallowed_ = false;
    dragging_ = false;
    dragFromRow_ = -1;
    if (raiseCellClick(event->position().toPoint())) {
        clickSwallowed_ = true;
        event->accept();
        return;
    }
    // The view may turn this into a press of its own; the click was raised already.
    inDoubleClick_ = true;
    QTableWidget::mouseDoubleClickEvent(event);
    inDoubleClick_ = false;
    // The handler of the click may have changed the rows: the row is the one there now.
    emit doubleClick(indexAt(event->position().toPoint()).row());
}

// The hook sees the key as filterKeyText's one-character text; true takes it before the view's own
// navigation.
void ListBox::keyPressEvent(QKeyEvent* event) {
    if (onKeyDown && onKeyDown(filterKeyText(event))) {
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void ListBox::focusInEvent(QFocusEvent* event) {
    // Tabbing into a list where no row is highlighted makes none current either: the
    // view would make its first row current without showing it.
    const bool hadCurrent = currentIndex().isValid();
    QTableWidget::focusInEvent(event);
    // Only a current index that appeared during this focus-in, on an unselected row, is cleared;
    // NoUpdate leaves the selection as it is.
    if (!hadCurrent && currentIndex().isValid() && !isRowSelected(currentIndex().row()))
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    emit gotFocus();
}

void ListBox::focusOutEvent(QFocusEvent* event) {
    QTableWidget::focusOutEvent(event);
    emit lostFocus();
}

// The shares are fractions of the viewport width, so a resize must reapply them.
void ListBox::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    applyColumnWidths();
}

// Draws the drop line over the finished table, at the top of row dropRow_, or below the last row
// when dropRow_ equals rowCount. Example: 20-pixel rows, unscrolled, with dropRow_ 3 put the line
// at y 60.
void ListBox::paintEvent(QPaintEvent* event) {
    QTableWidget::paintEvent(event);
    if (!dragging_ || rowCount() == 0)
        return;
    const int last = rowCount() - 1;
    const int y = dropRow_ <= last ? rowViewportPosition(dropRow_)
                                   : rowViewportPosition(last) + rowHeight(last);
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawLine(0, y, viewport()->width(), y);
}

// Gives an insertion point from 0 to rowCount: the upper half of a row gives that row, the lower
// half the one after. Above all rows it gives 0, below them rowCount. Example: a row at y 40, 20
// high, gives its own index for y 45 and the next for y 55.
int ListBox::dropRowAt(const QPoint& pos) const {
    const int row = rowAt(pos.y());
    if (row < 0)
        return pos.y() < 0 ? 0 : rowCount();
    return pos.y() < rowViewportPosition(row) + rowHeight(row) / 2 ? row : row + 1;
}

// dropRow is an insertion point counted before the dragged row leaves, so a move down subtracts
// one. Example: row 1 dropped at 4 lands at 3, and drop points 1 or 2 leave it where it is. The
// hook is asked only about real moves and cancels one by answering true.
void ListBox::moveDraggedRows(int pressedRow, int dropRow) {
    // The edited cell's item is about to move: its text goes with it.
    commitCellEdit();
    const int rows = rowCount();
    if (pressedRow < 0 || pressedRow >= rows)
        return;
    dropRow = std::clamp(dropRow, 0, rows);
    const int newPosition = dropRow > pressedRow ? dropRow - 1 : dropRow;
    if (newPosition == pressedRow)
        return;
    if (onDragReorderRows && onDragReorderRows(newPosition))
        return;
    moveRow(pressedRow, newPosition);
    selectOnlyRow(newPosition);
}

// Positions outside the list, or equal ones, do nothing.
void ListBox::moveRow(int from, int to) {
    const int rows = rowCount();
    if (from < 0 || from >= rows || to < 0 || to >= rows || from == to)
        return;
    // Whole items move, so texts, tags, check boxes and borders stay together; the
    // rows themselves stay, so a row a dialog holds by its place keeps its place.
    const int columns = columnCount();
    std::vector<QTableWidgetItem*> moving(columns);
    for (int c = 0; c < columns; ++c)
        moving[c] = takeItem(from, c);
    // step walks from `from` towards `to`, pulling each next row's items back one place. Example:
    // from 1 to 3 takes row 1's items, moves rows 2 and 3 up into 1 and 2, then puts the taken
    // items into row 3.
    const int step = to > from ? 1 : -1;
    for (int r = from; r != to; r += step) {
        for (int c = 0; c < columns; ++c) {
            if (QTableWidgetItem* it = takeItem(r + step, c))
                setItem(r, c, it);
        }
    }
    for (int c = 0; c < columns; ++c) {
        if (moving[c])
            setItem(to, c, moving[c]);
    }
}

// A persistent index on column 0 follows the row as the model inserts or removes rows around it; a
// row outside the list holds an invalid index.
void HeldRow::hold(const ListBox* list, int row) {
    index_ = row >= 0 && row < list->rowCount() ? QPersistentModelIndex(list->model()->index(row, 0))
                                                : QPersistentModelIndex();
}

// Checking the model makes a row held for one list read -1 when asked about another; a row that
// has been removed also reads -1.
int HeldRow::row(const ListBox* list) const {
    return index_.isValid() && index_.model() == list->model() ? index_.row() : -1;
}
