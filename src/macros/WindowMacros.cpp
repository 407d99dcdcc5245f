#include "macros/WindowMacros.h"

#include "store/MacroSteps.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "store/UserInteraction.h"
#include "ui/Anchors.h"
#include "ui/ChannelWindows.h"
#include "ui/ListBox.h"
#include "ui/WindowKinds.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

namespace {

constexpr QSize kDesignSize(515, 322);
constexpr QSize kChooserSize(275, 100);

// The attributes of the fixture type's channels, for the chooser.
constexpr const char* kAttributeQuery = "SELECT DISTINCT CHANNELTYPE_ATTRIBUTE_NAME FROM channeltype_table";

} // namespace

WindowMacros::WindowMacros() {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Macros"));
    setMinimumSize(kDesignSize);
    setMaximumSize(32000, 32000);
    resize(kDesignSize);
    CreateControls();
    // The controls open before the window.
    AttributePopupBox_Open();
    Event_Open();
    // Emptying the fixture type closes the editor unsaved: its steps belong to the
    // fixture type that is going.
    ChannelWindows::add(this, [this] { close(); }, [this] { return holdsUnsavedInput(); });
    // Opened from the menu, from whichever window was active.
    holdKeysWhileOpen(this, QApplication::activeWindow());
}

WindowMacros::~WindowMacros() = default;

void WindowMacros::CreateControls() {
    auto* anchors = new Anchors(this, kDesignSize);
    constexpr int L = Anchors::Left, T = Anchors::Top, R = Anchors::Right, B = Anchors::Bottom;
    QList<std::pair<int, QWidget*>> tabs;

    PopupMenuMacroList = anchors->place(new QComboBox(this), {20, 20, 178, 20}, L | T);
    tabs.append({8, PopupMenuMacroList});

    Label2 = anchors->place(new QLabel(QStringLiteral("Actions"), this), {20, 55, 100, 20}, L | T);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    ListboxMacroActions = anchors->place(new ListBox(this), {20, 78, 475, 182}, L | T | R | B);
    ListboxMacroActions->setHeadings({macrosteps::kAttributeColumn, macrosteps::kValueColumn, macrosteps::kHoldColumn});
    ListboxMacroActions->setColumnWidths({2, 1, 1});
    ListboxMacroActions->setDragReorder(true);
    ListboxMacroActions->setShowGrid(false);
    ListboxMacroActions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabs.append({2, ListboxMacroActions});

    auto rowButton = [&](const QString& caption, const QString& help, const QRect& place, int tab) {
        auto* button = new QPushButton(caption, this);
        button->setToolTip(help);
        button->setAutoDefault(false);
        // Buttons under a list take no focus, so a press leaves the list as it is.
        button->setFocusPolicy(Qt::NoFocus);
        QFont font = button->font();
        font.setPixelSize(15);
        button->setFont(font);
        anchors->place(button, place, L | B);
        tabs.append({tab, button});
        return button;
    };
    PushButtonAddRowChannelset = rowButton(QStringLiteral("+"), QStringLiteral("Add Action"), {20, 272, 30, 30}, 4);
    PushButtonDeleteRowChannelset =
        rowButton(QStringLiteral("-"), QStringLiteral("Delete Selected Row"), {62, 272, 30, 30}, 5);

    // Placed over the clicked step each time it shows.
    AttributePopupBox = anchors->place(new ListBox(this), {132, 279, 122, 23}, L | B);
    AttributePopupBox->setHeadings({QString()});
    AttributePopupBox->setColumnWidths({1});
    AttributePopupBox->horizontalHeader()->hide();
    AttributePopupBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A mouse popup: it never takes the focus, which stays with the steps. Hidden while
    // focused, a list would pass the focus on by moving its own selection a row down.
    AttributePopupBox->setFocusPolicy(Qt::NoFocus);
    AttributePopupBox->setTabKeyNavigation(false);
    AttributePopupBox->hide();
    AttributePopupBox->setEnabled(false);
    tabs.append({9, AttributePopupBox});

    PushButtonDone = anchors->place(new QPushButton(QStringLiteral("Done"), this), {387, 279, 108, 20}, L | T);
    PushButtonDone->setAutoDefault(false);
    tabs.append({10, PushButtonDone});
    applyTabOrder(tabs);

    connect(ListboxMacroActions, &ListBox::highlightMoved, this, [this](int row) { mRow = row; });
    connect(ListboxMacroActions, &QTableWidget::cellChanged, this,
            [this](int row, int column) { checkEndedCellEdit(row, column); });
    ListboxMacroActions->onKeyDown = [this](const QString& key) { return ListboxMacroActions_KeyDown(key); };
    ListboxMacroActions->onCellClick = [this](int row, int column, int, int) {
        return ListboxMacroActions_CellClick(row, column);
    };
    connect(PushButtonAddRowChannelset, &QPushButton::clicked, this, [this] { PushButtonAddRowChannelset_Action(); });
    connect(PushButtonDeleteRowChannelset, &QPushButton::clicked, this,
            [this] { PushButtonDeleteRowChannelset_Action(); });
    // Only the user's pick: the program fills and selects with the signals blocked.
    connect(PopupMenuMacroList, &QComboBox::activated, this, [this] { PopupMenuMacroList_Change(); });
    connect(AttributePopupBox, &ListBox::change, this, [this] { AttributePopupBox_Change(); });
    AttributePopupBox->installEventFilter(this);
    connect(PushButtonDone, &QPushButton::clicked, this, [this] { PushButtonDone_Action(); });

    // "Done" is the window's cancel button: Escape presses it from every control, after
    // the cell being edited has taken what was typed. While the attribute chooser is
    // shown, Escape closes only the chooser, as it closes an open popup list.
    addWindowKey(this, QKeySequence(Qt::Key_Escape), [this] {
        if (AttributePopupBox->isVisible()) {
            AttributePopupBox->hide();
            AttributePopupBox->setEnabled(false);
        } else {
            PushButtonDone->click();
        }
    });
}

bool WindowMacros::eventFilter(QObject* watched, QEvent* event) {
    if (watched == AttributePopupBox && event->type() == QEvent::Leave)
        AttributePopupBox_MouseExit();
    return QWidget::eventFilter(watched, event);
}

void WindowMacros::Event_Open() {
    PopulateMacroList();
}

void WindowMacros::showMacroRow(int row) {
    const QSignalBlocker quiet(PopupMenuMacroList);
    PopupMenuMacroList->setCurrentIndex(row);
    shownRow_ = PopupMenuMacroList->currentIndex();
}

// ---- The step list ----

bool WindowMacros::ListboxMacroActions_KeyDown(const QString& key) {
    // Up and down would move the selection away from the step being edited.
    return ListboxMacroActions->swallowsArrowStep(key);
}

bool WindowMacros::ListboxMacroActions_CellClick(int row, int column) {
    // The step becomes the remembered one as its row is highlighted, by the press or by
    // the edit that opens.
    if (column == 0) {
        // Over the clicked step, kept inside the window for the steps far down the list.
        const QRect list = ListboxMacroActions->geometry();
        const int top = std::min(list.top() + 10 * (row + 1), height() - kChooserSize.height());
        AttributePopupBox->setGeometry(QRect(QPoint(list.left() + 30, std::max(top, 0)), kChooserSize));
        {
            // Cleared, so that picking the attribute picked last time still counts.
            const QSignalBlocker quiet(AttributePopupBox);
            AttributePopupBox->clearSelection();
        }
        AttributePopupBox->setEnabled(true);
        AttributePopupBox->show();
        AttributePopupBox->raise();
    } else {
        ListboxMacroActions->editCell(row, column);
        holdCellEdit(row, column);
    }
    return false;
}

void WindowMacros::holdCellEdit(int row, int column) {
    if (!ListboxMacroActions->isEditingCell()) {
        editedCell_ = QPersistentModelIndex();
        return;
    }
    editedCell_ = QPersistentModelIndex(ListboxMacroActions->model()->index(row, column));
    editedCellText_ = ListboxMacroActions->cell(row, column);
}

void WindowMacros::checkEndedCellEdit(int row, int column) {
    // Only what the user typed, as the edit hands it to the cell; the program's own
    // writes, the old text put back among them, pass.
    if (!editedCell_.isValid() || editedCell_.row() != row || editedCell_.column() != column ||
        !ListboxMacroActions->isEditingCell())
        return;
    editedCell_ = QPersistentModelIndex();
    const QString typed = ListboxMacroActions->cell(row, column);
    const QString problem = column == 1 ? macrosteps::valueProblem(typed) : macrosteps::holdProblem(typed);
    if (problem.isEmpty()) {
        // The number alone, without the blanks typed around it, is what a console reads.
        if (typed.trimmed() != typed)
            ListboxMacroActions->setCell(row, column, typed.trimmed());
        return;
    }
    ListboxMacroActions->setCell(row, column, editedCellText_);
    refusedEdits_.append(problem);
    // Told once the list has closed the editor: a message box would take the focus from
    // an editor still being closed. A command that ends the edit itself tells at once.
    QMetaObject::invokeMethod(this, [this] { showRefusedEdits(); }, Qt::QueuedConnection);
}

bool WindowMacros::showRefusedEdits() {
    if (refusedEdits_.isEmpty())
        return false;
    const QStringList refused = std::exchange(refusedEdits_, {});
    for (const QString& message : refused)
        UserInteraction::current().showMessage(message);
    return true;
}

void WindowMacros::PushButtonAddRowChannelset_Action() {
    ListboxMacroActions->addRow({chooseAttributeText, QString(), QString()});
}

void WindowMacros::PushButtonDeleteRowChannelset_Action() {
    const int removed = mRow;
    if (removed < 0 || removed >= ListboxMacroActions->rowCount())
        return;
    ListboxMacroActions->removeRow(removed);
    // The step that moves up into its place is highlighted, so a second "-" removes
    // that one; after the last step nothing is.
    ListboxMacroActions->selectOnlyRow(removed);
}

// ---- The attribute chooser ----

void WindowMacros::AttributePopupBox_Open() {
    store::Rows attributes;
    if (!select(kAttributeQuery, {}, &attributes))
        return;
    for (const store::Row& row : attributes)
        AttributePopupBox->addRow({row.text("CHANNELTYPE_ATTRIBUTE_NAME")});
}

void WindowMacros::AttributePopupBox_Change() {
    const int picked = AttributePopupBox->selectedRow();
    if (picked < 0)
        return;
    if (mRow >= 0 && mRow < ListboxMacroActions->rowCount())
        ListboxMacroActions->setCell(mRow, 0, AttributePopupBox->cell(picked, 0));
    AttributePopupBox->hide();
    AttributePopupBox->setEnabled(false);
}

void WindowMacros::AttributePopupBox_MouseExit() {
    AttributePopupBox->hide();
    AttributePopupBox->setEnabled(false);
}

// ---- Switching and closing ----

void WindowMacros::PopupMenuMacroList_Change() {
    const int chosen = PopupMenuMacroList->currentIndex();
    if (chosen == shownRow_)
        return;
    if (!UpdateNow()) {
        // Not stored: the macro and its steps stay in the editor.
        showMacroRow(shownRow_);
        return;
    }
    showMacroRow(chosen);
    mMacroIndex = numbers::wholeNumber(PopupMenuMacroList->itemData(chosen).toString());
    PopulateMacroActions();
}

void WindowMacros::PushButtonDone_Action() {
    // A refused save keeps the window open with the steps the user wrote.
    if (UpdateNow())
        close();
}
