#include "colour_media/WindowScollerWizard.h"

#include "colour_media/NumericSearchBox.h"
#include "colour_media/SwatchList.h"
#include "shell/Window1.h"
#include "store/ColourText.h"
#include "store/UserInteraction.h"
#include "ui/Anchors.h"
#include "ui/ChannelWindows.h"
#include "ui/ListBox.h"
#include "ui/WindowKinds.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr QSize kDesignSize(826, 450);
constexpr int L = Anchors::Left;
constexpr int T = Anchors::Top;
constexpr int R = Anchors::Right;
constexpr int B = Anchors::Bottom;

// The compact buttons under the frame list. They take no focus: a press that took it
// from the list would disable "Remove Frame" between press and release.
QPushButton* makeListButton(QWidget* parent, const QString& caption, const QString& help) {
    auto* button = new QPushButton(caption, parent);
    button->setToolTip(help);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void setCaptionSize(QWidget* w, int points) {
    QFont f = w->font();
    f.setPointSize(points);
    w->setFont(f);
}

} // namespace

WindowScollerWizard::WindowScollerWizard() : QWidget(nullptr, Qt::Window) {
    setWindowTitle(QStringLiteral("Scroller Wizard"));
    setMinimumSize(826, 64);
    setMaximumSize(32000, 32000);
    resize(kDesignSize);

    // The wizard belongs to the channel selected now; a later selection in the main
    // window does not take it over.
    if (Window1* main = Window1::existing()) {
        channelUid_ = main->mUIDCurrent;
        channelAttribute_ = main->mAttributeNameDmxChannels;
    }

    CreateControls();
    // The controls open in the order they were created.
    ListboxSlots_Open();
    ListboxColourPicker_Open();
    PushButtonRemove_Open();
    PushButtonRemove1_Open();

    // Emptying the fixture type closes the wizard unsaved: its channel is about to go.
    ChannelWindows::add(this, [this] { close(); }, [this] { return holdsUnsavedInput(); });
    holdKeysWhileOpen(this, Window1::existing());
}

WindowScollerWizard::~WindowScollerWizard() {
    // Nothing the lists raise while they are torn down may reach this window.
    for (ListBox* list : {ListboxSlots, ListboxColourPicker})
        list->detachHandlers(this);
}

void WindowScollerWizard::CreateControls() {
    auto* anchors = new Anchors(this, kDesignSize);

    ListboxSlots = anchors->place(new ListBox(this), {519, 20, 287, 327}, L | T | R | B);
    ListboxSlots->setObjectName(QStringLiteral("ListboxSlots"));
    ListboxSlots->setHeadings({QStringLiteral("Frame"), QStringLiteral("Name"), QStringLiteral("RGB")});
    ListboxSlots->setColumnWidths({0.35, 1, 0.3});
    ListboxSlots->setDragReorder(true);
    // The frame picked keeps its colour on show.
    ListboxSlots->setSelectionOutline(true);
    ListboxSlots->setShowGrid(false);
    ListboxSlots->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    ListboxColourPicker = anchors->place(new ListBox(this), {20, 61, 463, 286}, L | T | B);
    ListboxColourPicker->setObjectName(QStringLiteral("ListboxColourPicker"));
    swatchlist::setUp(ListboxColourPicker);
    // Here the gels stay in the books' order whatever heading is clicked.
    ListboxColourPicker->setHeadingSorts(false);

    genericSearch1 = anchors->place(
        new genericSearch(this, [this](const QString& text) { PopulateSwatchList(text); }), {118, 20, 144, 37},
        L | T);
    genericSearch1->setObjectName(QStringLiteral("genericSearch1"));

    Label1 = anchors->place(new QLabel(QStringLiteral("(Double-click a row to add a new frame)"), this),
                            {29, 359, 444, 20}, L | B);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    Label1->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette black = Label1->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    Label1->setPalette(black);

    PushButton1 = anchors->place(new QPushButton(QStringLiteral("Done"), this), {694, 410, 112, 20}, R | B);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setAutoDefault(false);

    PushButtonRemove = anchors->place(
        makeListButton(this, QStringLiteral("Remove Frame"), QStringLiteral("Remove current selected row")),
        {519, 354, 106, 25}, L | B);
    PushButtonRemove->setObjectName(QStringLiteral("PushButtonRemove"));
    PushButtonRemove->setEnabled(false);

    PushButtonRemove1 =
        anchors->place(makeListButton(this, QStringLiteral("Remove All"), QStringLiteral("Start again")),
                       {645, 354, 106, 25}, L | B);
    PushButtonRemove1->setObjectName(QStringLiteral("PushButtonRemove1"));

    PushButton2 = anchors->place(new QPushButton(QStringLiteral("Cancel"), this), {562, 410, 112, 20}, R | B);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setAutoDefault(false);

    applyTabOrder({{0, ListboxSlots},
                   {3, ListboxColourPicker},
                   {4, static_cast<QWidget*>(genericSearch1->cuelistSearchBox)},
                   {7, PushButton1},
                   {10, PushButton2}});

    ListBox* frameList = ListboxSlots;
    frameList->onCellTextPaint = [this](QPainter& g, const QSize& cell, int row, int column, int, int) {
        return ListboxSlots_CellTextPaint(g, cell, row, column);
    };
    frameList->onCellBackgroundPaint = [this](QPainter& g, const QSize& cell, int row, int column) {
        return ListboxSlots_CellBackgroundPaint(g, cell, row, column);
    };
    frameList->onKeyDown = [this](const QString& key) { return ListboxSlots_KeyDown(key); };
    frameList->onDragReorderRows = [this](int newPosition) { return ListboxSlots_DragReorderRows(newPosition); };
    frameList->onCellClick = [this](int row, int column, int, int) { return ListboxSlots_CellClick(row, column); };
    connect(frameList, &ListBox::change, this, [this] { ListboxSlots_Change(); });
    connect(frameList, &ListBox::highlightMoved, this, [this](int row) { mRowSlotList = row; });
    connect(frameList, &ListBox::lostFocus, this, [this] { ListboxSlots_LostFocus(); });

    ListBox* gels = ListboxColourPicker;
    gels->onCellBackgroundPaint = [this](QPainter& g, const QSize& cell, int row, int column) {
        return ListboxColourPicker_CellBackgroundPaint(g, cell, row, column);
    };
    gels->onCellTextPaint = [this](QPainter& g, const QSize&, int row, int column, int, int) {
        return ListboxColourPicker_CellTextPaint(g, row, column);
    };
    gels->onCellClick = [this](int row, int column, int, int) { return ListboxColourPicker_CellClick(row, column); };
    gels->onKeyDown = [this](const QString& key) { return ListboxColourPicker_KeyDown(key); };
    connect(gels, &ListBox::doubleClick, this, [this](int row) { ListboxColourPicker_DoubleClick(row); });
    connect(gels, &ListBox::highlightMoved, this, [this](int row) { mRowColorPicker = row; });

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButtonRemove, &QPushButton::clicked, this, [this] { PushButtonRemove_Action(); });
    connect(PushButtonRemove1, &QPushButton::clicked, this, [this] { PushButtonRemove1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
}

// ---- The frame list ----

// The frames are painted by the gel lists' rule, with the colour in their "RGB" column.
bool WindowScollerWizard::ListboxSlots_CellTextPaint(QPainter& g, const QSize&, int row, int) {
    return swatchlist::paintCellText(*ListboxSlots, g, row, 2);
}

bool WindowScollerWizard::ListboxSlots_CellBackgroundPaint(QPainter& g, const QSize& cell, int row, int) {
    return swatchlist::paintCellBackground(*ListboxSlots, g, cell, row, 2);
}

bool WindowScollerWizard::ListboxSlots_KeyDown(const QString& key) {
    return ListboxSlots->swallowsArrowStep(key);
}

bool WindowScollerWizard::ListboxSlots_DragReorderRows(int newPosition) {
    RefreshFrameNumber();
    mRowSlotList = newPosition;
    // The list moves the row itself; the selection it then gives the row renumbers.
    return false;
}

void WindowScollerWizard::ListboxSlots_Change() {
    RefreshFrameNumber();
}

bool WindowScollerWizard::ListboxSlots_CellClick(int row, int column) {
    // The frame becomes the remembered one as its row is highlighted, by the press or
    // by the edit that opens.
    PushButtonRemove->setEnabled(true);
    // The name is typed in place; nothing checks or limits it.
    if (column == 1)
        ListboxSlots->editCell(row, 1);
    // The picker is modal: it opens once this press has been handled, so the list
    // finishes the click first. It works on the frame clicked, wherever that is then.
    // The second press of a double-click asks for no second picker.
    if (column == 2 && !colourPickPending_) {
        colourPickPending_ = true;
        const QPersistentModelIndex frame(ListboxSlots->model()->index(row, 2));
        QMetaObject::invokeMethod(
            this,
            [this, frame] {
                colourPickPending_ = false;
                if (frame.isValid())
                    pickFrameColour(frame.row());
            },
            Qt::QueuedConnection);
    }
    return false;
}

void WindowScollerWizard::pickFrameColour(int row) {
    if (row < 0 || row >= ListboxSlots->rowCount())
        return;
    const QColor had = colourtext::colour(ListboxSlots->cell(row, 2));
    const QColor picked =
        UserInteraction::current().chooseColour(had, QStringLiteral("Select a Colour")).value_or(had);
    // The dialog is modal, but the frame may have gone with the window meanwhile.
    if (row >= ListboxSlots->rowCount())
        return;
    ListboxSlots->setCell(row, 2,
                          QStringLiteral("%1 %2 %3").arg(picked.red()).arg(picked.green()).arg(picked.blue()));
}

void WindowScollerWizard::ListboxSlots_Open() {
    LoadFromWheelsDB();
}

void WindowScollerWizard::ListboxSlots_LostFocus() {
    // A name being typed in place keeps the focus within the list.
    const QWidget* now = QApplication::focusWidget();
    if (now && ListboxSlots->isAncestorOf(now))
        return;
    PushButtonRemove->setEnabled(false);
}

// ---- The swatch list ----

bool WindowScollerWizard::ListboxColourPicker_CellClick(int row, int) {
    mRowColorPicker = row;
    return false;
}

bool WindowScollerWizard::ListboxColourPicker_CellBackgroundPaint(QPainter& g, const QSize& cell, int row, int) {
    return swatchlist::paintCellBackground(*ListboxColourPicker, g, cell, row, swatchlist::kColourColumn);
}

bool WindowScollerWizard::ListboxColourPicker_CellTextPaint(QPainter& g, int row, int) {
    return swatchlist::paintCellText(*ListboxColourPicker, g, row, swatchlist::kColourColumn);
}

bool WindowScollerWizard::ListboxColourPicker_KeyDown(const QString& key) {
    return ListboxColourPicker->swallowsArrowStep(key);
}

void WindowScollerWizard::ListboxColourPicker_DoubleClick(int row) {
    // A double-click below the last gel adds nothing.
    if (row < 0)
        return;
    AddFrame();
}

void WindowScollerWizard::ListboxColourPicker_Open() {
    PopulateSwatchList(QString());
}

// ---- The buttons ----

void WindowScollerWizard::PushButton1_Action() {
    if (ListboxSlots->rowCount() == 0) {
        close();
        return;
    }
    DoneButton();
}

void WindowScollerWizard::PushButtonRemove_Action() {
    // The row clicked may have gone meanwhile ("Remove All" with the focus kept in the list).
    if (mRowSlotList >= 0 && mRowSlotList < ListboxSlots->rowCount())
        ListboxSlots->removeRow(mRowSlotList);
    PushButtonRemove->setEnabled(false);
    // Whether the list reports the removal as a selection change is its own affair;
    // the numbers shown follow at once either way.
    RefreshFrameNumber();
}

void WindowScollerWizard::PushButtonRemove_Open() {
    setCaptionSize(PushButtonRemove, 9);
}

void WindowScollerWizard::PushButtonRemove1_Action() {
    if (ListboxSlots->rowCount() > 0)
        ListboxSlots->removeAllRows();
}

void WindowScollerWizard::PushButtonRemove1_Open() {
    setCaptionSize(PushButtonRemove1, 9);
}

void WindowScollerWizard::PushButton2_Action() {
    close();
}
