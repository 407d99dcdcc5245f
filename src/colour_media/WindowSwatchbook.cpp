#include "colour_media/WindowSwatchbook.h"

#include "colour_media/NumericSearchBox.h"
#include "colour_media/SwatchList.h"
#include "colour_media/SwatchbookHost.h"
#include "store/ColourText.h"
#include "store/Module1.h"
#include "ui/Anchors.h"
#include "ui/ChannelWindows.h"
#include "ui/ListBox.h"
#include "ui/WindowKinds.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr QSize kDesignSize(503, 350);

QPointer<WindowSwatchbook>& openPicker() {
    static QPointer<WindowSwatchbook> picker;
    return picker;
}

} // namespace

WindowSwatchbook* WindowSwatchbook::existing() {
    WindowSwatchbook* picker = openPicker().data();
    // A closed picker lives on until the event loop deletes it; Qt clears its
    // delete-on-close flag when the close goes through.
    return picker && picker->testAttribute(Qt::WA_DeleteOnClose) ? picker : nullptr;
}

WindowSwatchbook* WindowSwatchbook::openFor(SwatchbookHost* host) {
    if (!host || !host->swatchbookOwner())
        return nullptr;
    if (WindowSwatchbook* open = existing()) {
        if (open->host() == host) {
            open->show();
            open->raise();
            return open;
        }
        open->close();
    }
    auto* picker = new WindowSwatchbook(host);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    openPicker() = picker;
    picker->show();
    return picker;
}

void WindowSwatchbook::closeFor(const SwatchbookHost* host) {
    if (WindowSwatchbook* open = existing(); open && open->host_ == host)
        open->close();
}

WindowSwatchbook::WindowSwatchbook(SwatchbookHost* host) : host_(host), owner_(host->swatchbookOwner()) {
    makeFloating(this, owner_);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Swatchbook"));
    setMinimumSize(503, 64);
    setMaximumSize(32000, 32000);
    resize(kDesignSize);
    CreateControls();
    // The controls open before the window.
    ListboxColourPicker_Open();
    Event_Open();
    // A gel clicked is handed to the dialog at once: the dialog holds it as input not
    // saved yet, so the picker itself holds none.
    ChannelWindows::add(this, [this] { close(); });
    // Whichever way the dialog closes, the picker goes with it.
    owner_->installEventFilter(this);
    holdKeysWhileOpen(this, owner_);
}

bool WindowSwatchbook::eventFilter(QObject* watched, QEvent* event) {
    if (watched == owner_ && event->type() == QEvent::Hide && isVisible())
        close();
    return QWidget::eventFilter(watched, event);
}

WindowSwatchbook::~WindowSwatchbook() = default;

void WindowSwatchbook::CreateControls() {
    auto* anchors = new Anchors(this, kDesignSize);

    ListboxColourPicker = anchors->place(new ListBox(this), {20, 61, 463, 229},
                                         Anchors::Left | Anchors::Top | Anchors::Bottom);
    swatchlist::setUp(ListboxColourPicker);

    genericSearch1 = anchors->place(new genericSearchSwatchbook(this), {118, 20, 144, 37},
                                    Anchors::Left | Anchors::Top);

    PushButton1 = anchors->place(new QPushButton(QStringLiteral("Select"), this), {371, 310, 112, 20},
                                 Anchors::Right | Anchors::Bottom);
    PushButton1->setAutoDefault(false);
    PushButton1->setDefault(false);

    applyTabOrder({{0, ListboxColourPicker},
                   {1, static_cast<QWidget*>(genericSearch1->cuelistSearchBox)},
                   {2, PushButton1}});

    ListboxColourPicker->onCellBackgroundPaint = [this](QPainter& g, const QSize& cell, int row, int column) {
        return ListboxColourPicker_CellBackgroundPaint(g, cell, row, column);
    };
    ListboxColourPicker->onCellTextPaint = [this](QPainter& g, const QSize&, int row, int column, int, int) {
        return ListboxColourPicker_CellTextPaint(g, row, column);
    };
    ListboxColourPicker->onCellClick = [this](int row, int column, int, int) {
        return ListboxColourPicker_CellClick(row, column);
    };
    ListboxColourPicker->onKeyDown = [this](const QString& key) { return ListboxColourPicker_KeyDown(key); };
    // A gel highlighted by a key or a sort is picked as a click picks it, so "Select"
    // paints the gel the user sees; a refill leaves none highlighted and hands on nothing.
    connect(ListboxColourPicker, &ListBox::highlightMoved, this, [this](int row) {
        if (row == mRowColorPicker)
            return;
        mRowColorPicker = row;
        SetCurrentColour();
    });
    connect(ListboxColourPicker, &ListBox::doubleClick, this, [this] { ListboxColourPicker_DoubleClick(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
}

SwatchbookHost* WindowSwatchbook::host() const {
    // The dialog has closed (or is closing) once its window is gone or hidden.
    return owner_ && owner_->isVisible() ? host_ : nullptr;
}

// ---- Handlers ----

bool WindowSwatchbook::ListboxColourPicker_CellBackgroundPaint(QPainter& g, const QSize& cell, int row, int) {
    return swatchlist::paintCellBackground(*ListboxColourPicker, g, cell, row, swatchlist::kColourColumn);
}

bool WindowSwatchbook::ListboxColourPicker_CellTextPaint(QPainter& g, int row, int) {
    return swatchlist::paintCellText(*ListboxColourPicker, g, row, swatchlist::kColourColumn);
}

bool WindowSwatchbook::ListboxColourPicker_KeyDown(const QString& key) {
    return ListboxColourPicker->swallowsArrowStep(key);
}

bool WindowSwatchbook::ListboxColourPicker_CellClick(int row, int) {
    mRowColorPicker = row;
    SetCurrentColour();
    return false;
}

void WindowSwatchbook::ListboxColourPicker_DoubleClick() {
    DoneButton();
}

void WindowSwatchbook::ListboxColourPicker_Open() {
    PopulateSwatchList(QString());
}

void WindowSwatchbook::PushButton1_Action() {
    DoneButton();
}

void WindowSwatchbook::Event_Open() {
    // Left of where the dialogs open, but never off the screen.
    moveInsideScreen(this, QPoint(Module1::DmxMapWindowLocationLeft - 400, Module1::DmxMapWindowLocationTop));
}

// ---- Methods ----

void WindowSwatchbook::DoneButton() {
    if (SwatchbookHost* dialog = host())
        dialog->paintMediaRectangle();
    close();
}

QString WindowSwatchbook::GetIndividualRgbValue(const QString& rgbText, const QString& componentName) {
    return colourtext::component(rgbText, componentName);
}

void WindowSwatchbook::PopulateSwatchList(const QString& searchText) {
    swatchlist::populate(ListboxColourPicker, searchText);
}

void WindowSwatchbook::SetCurrentColour() {
    SwatchbookHost* dialog = host();
    if (!dialog || mRowColorPicker < 0 || mRowColorPicker >= ListboxColourPicker->rowCount())
        return;
    const QString rgb = ListboxColourPicker->cell(mRowColorPicker, swatchlist::kColourColumn);
    dialog->setMediaComponents(GetIndividualRgbValue(rgb, QStringLiteral("Red")),
                               GetIndividualRgbValue(rgb, QStringLiteral("Green")),
                               GetIndividualRgbValue(rgb, QStringLiteral("Blue")));
    dialog->setMediaName(swatchlist::mediaNameOfRow(*ListboxColourPicker, mRowColorPicker));
    // What the rectangle shows is what the save will store.
    dialog->paintMediaRectangle();
}
