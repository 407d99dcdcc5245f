#include "channel_editor/WindowDmxAdd.h"

#include "channel_editor/ContainerControlAttributePicker.h"
#include "shell/Window1.h"
#include "store/AttributesAlreadyUsed.h"
#include "store/Module1.h"
#include "store/UserInteraction.h"
#include "ui/Anchors.h"
#include "ui/ChannelWindows.h"
#include "ui/ListBox.h"
#include "ui/ShownInput.h"
#include "ui/WindowKinds.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

constexpr QSize kDesignSize(514, 338);
constexpr QPoint kPickerPlace(22, 60);
constexpr int kColourTab = 3;

// One colour shortcut: what it writes into the picker and which stored colour
// attribute disables it. No swatch colour means the swatch is hidden.
struct ColourShortcut {
    const char* caption;
    const char* attribute;
    QColor swatch;
};

const ColourShortcut kShortcuts[] = {
    {"Cyan", "COLORRGB1", QColor(0, 255, 255)},     {"Red", "COLORRGB1", QColor(255, 0, 0)},
    {"Mag", "COLORRGB2", QColor(255, 0, 255)},      {"Green", "COLORRGB2", QColor(0, 255, 0)},
    {"Yellow", "COLORRGB3", QColor(255, 255, 0)},   {"Blue", "COLORRGB3", QColor(0, 0, 255)},
    {"Amber", "COLORRGB4", QColor(255, 255, 150)},  {"White", "COLORRGB5", QColor(255, 255, 255)},
    {"Scroller", "SCROLLER", QColor()},
};

} // namespace

const QStringList& WindowDmxAdd::tabKeys() {
    static const QStringList keys{QStringLiteral("DIMMER"), QStringLiteral("POSITION"), QStringLiteral("GOBO"),
                                  QStringLiteral("COLOR"),  QStringLiteral("BEAM"),     QStringLiteral("FOCUS"),
                                  QStringLiteral("CONTROL"), QStringLiteral("SHAPERS")};
    return keys;
}

WindowDmxAdd::WindowDmxAdd() {
    if (Window1* main = Window1::existing())
        makeFloating(this, main);
    removeCloseBox(this);
    setWindowTitle(QStringLiteral("Add Dmx Channel"));
    setMinimumSize(514, 64);
    resize(kDesignSize);
    CreateControls();
    // The controls open before the window.
    TabPanel1_Open();
    Event_Open();
    // Emptying the fixture type ends the dialog as Cancel would: nothing is saved and
    // the row of a channel being added goes with it.
    ChannelWindows::add(this, [this] { PushButtonCancel_Action(); }, [this] { return holdsUnsavedInput(); });
    holdKeysWhileOpen(this, Window1::existing());
}

WindowDmxAdd::~WindowDmxAdd() {
    // The picker outlives this part of the window while it is destroyed: a change its
    // box raises then (the focus leaving it) must not reach the dialog.
    ContainerControlAttributePicker1->ComboBox1->blockSignals(true);
}

void WindowDmxAdd::CreateControls() {
    auto* anchors = new Anchors(this, kDesignSize);
    constexpr int LT = Anchors::Left | Anchors::Top;
    constexpr int RB = Anchors::Right | Anchors::Bottom;
    QList<std::pair<int, QWidget*>> tabs;

    auto commandButton = [&](const QString& caption, const QRect& place, int tab) {
        auto* button = new QPushButton(caption, this);
        // Only the button made the default answers Return, whichever has the focus.
        button->setAutoDefault(false);
        anchors->place(button, place, RB);
        tabs.append({tab, button});
        return button;
    };

    PushButtonUpdate = commandButton(QStringLiteral("Save"), {281, 298, 100, 20}, 2);
    PushButtonCancel = commandButton(QStringLiteral("Cancel"), {167, 298, 100, 20}, 4);
    PushButtonUpdateNew = commandButton(QStringLiteral("Save and Add"), {395, 298, 100, 20}, 6);
    PushButtonUpdateNew->setDefault(true);

    LabelUID = anchors->place(new QLabel(this), {390, 8, 64, 20}, LT);
    LabelUID->hide();

    CheckBoxDmxBreak =
        anchors->place(new QCheckBox(QStringLiteral("DMX Channel is a Start Address"), this), {9, 8, 222, 20}, LT);
    CheckBoxDmxBreak->setToolTip(QStringLiteral("Check this when you start a new DMX Break"));
    tabs.append({3, CheckBoxDmxBreak});

    LabelWhatsThis = anchors->place(new QLabel(QStringLiteral("What's this?"), this), {239, 8, 112, 20}, LT);
    LabelWhatsThis->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette help = LabelWhatsThis->palette();
    help.setColor(QPalette::WindowText, QColor(0, 0, 254));
    LabelWhatsThis->setPalette(help);

    TabPanel1 = anchors->place(new QTabWidget(this), {20, 31, 474, 257}, LT);
    for (const char* label : {"Dimmer", "Position", "Gobo", "Colour", "Beam", "Focus", "Control", "Shapers"})
        TabPanel1->addTab(new QWidget, QString::fromLatin1(label));
    TabPanel1->setCurrentIndex(0);
    tabs.append({1, TabPanel1});

    // A child of the window, not of a tab page, so that it shows on every tab.
    ContainerControlAttributePicker1 =
        anchors->place(new ContainerControlAttributePicker(this, this), {kPickerPlace, QSize(457, 225)}, LT);
    for (QWidget* field : ContainerControlAttributePicker1->tabOrder())
        tabs.append({0, field});

    // The colour shortcuts sit on the picker, beside its attribute and channel fields.
    auto colourButton = [&](const QString& caption, const QRect& windowPlace) {
        auto* button = new QPushButton(caption, ContainerControlAttributePicker1);
        button->setAutoDefault(false);
        button->setGeometry(windowPlace.translated(-kPickerPlace));
        return button;
    };
    PushButton8 = colourButton(QStringLiteral("White"), {418, 143, 53, 20});
    PushButton6 = colourButton(QStringLiteral("Blue"), {418, 114, 53, 20});
    PushButton7 = colourButton(QStringLiteral("Amber"), {353, 143, 53, 20});
    PushButton2 = colourButton(QStringLiteral("Mag"), {353, 90, 53, 20});
    PushButton3 = colourButton(QStringLiteral("Yellow"), {353, 114, 53, 20});
    PushButton4 = colourButton(QStringLiteral("Red"), {418, 65, 53, 20});
    PushButton1 = colourButton(QStringLiteral("Cyan"), {353, 65, 53, 20});
    PushButton5 = colourButton(QStringLiteral("Green"), {418, 90, 53, 20});
    PushButton9 = colourButton(QStringLiteral("Scroller"), {355, 172, 114, 20});
    // Within the panel they follow its fields, in the order created.
    for (QPushButton* button :
         {PushButton8, PushButton6, PushButton7, PushButton2, PushButton3, PushButton4, PushButton1, PushButton5,
          PushButton9})
        tabs.append({0, button});
    applyTabOrder(tabs);

    connect(PushButtonUpdate, &QPushButton::clicked, this, [this] { PushButtonUpdate_Action(); });
    connect(PushButtonCancel, &QPushButton::clicked, this, [this] { PushButtonCancel_Action(); });
    connect(PushButtonUpdateNew, &QPushButton::clicked, this, [this] { PushButtonUpdateNew_Action(); });
    // The box's action runs for every change of its value, the program's too.
    connect(CheckBoxDmxBreak, &QCheckBox::toggled, this, [this] { CheckBoxDmxBreak_Action(); });
    connect(TabPanel1, &QTabWidget::currentChanged, this, [this] { TabPanel1_Change(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Action(); });
    connect(PushButton5, &QPushButton::clicked, this, [this] { PushButton5_Action(); });
    connect(PushButton6, &QPushButton::clicked, this, [this] { PushButton6_Action(); });
    connect(PushButton7, &QPushButton::clicked, this, [this] { PushButton7_Action(); });
    connect(PushButton8, &QPushButton::clicked, this, [this] { PushButton8_Action(); });
    connect(PushButton9, &QPushButton::clicked, this, [this] { PushButton9_Action(); });
    CheckBoxDmxBreak->installEventFilter(this);
    LabelWhatsThis->installEventFilter(this);
    TabPanel1->installEventFilter(this);
    TabPanel1->tabBar()->installEventFilter(this);

    installCommandKeys(this, {PushButtonUpdate, PushButtonUpdateNew}, PushButtonCancel);
}

bool WindowDmxAdd::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == CheckBoxDmxBreak || watched == LabelWhatsThis) {
        if (type == QEvent::Enter)
            LabelWhatsThis->setText(QStringLiteral("What's this?"));
        else if (type == QEvent::Leave)
            hideWhatsThis();
        else if (type == QEvent::MouseButtonPress && watched == LabelWhatsThis)
            LabelWhatsThis_MouseDown();
    } else if (type == QEvent::MouseButtonPress && (watched == TabPanel1 || watched == TabPanel1->tabBar())) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint inPanel = static_cast<QWidget*>(watched)->mapTo(TabPanel1, press->position().toPoint());
        TabPanel1_MouseDown(inPanel.y());
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Opening and closing ----

void WindowDmxAdd::Event_Open() {
    moveInsideScreen(this, QPoint(Module1::DmxMapWindowLocationLeft, Module1::DmxMapWindowLocationTop));
    LabelWhatsThis->setText(QString());
    if (Window1* main = Window1::existing())
        main->isOpenOtherWindow = true;
}

void WindowDmxAdd::Event_Close() {
    Module1::editModeStatus = false;
    Module1::DmxMapWindowLocationLeft = x();
    Module1::DmxMapWindowLocationTop = y();
    // While the program shuts down the main window may be gone; it is not built again.
    // The flag stays while the channel-set dialog is still open.
    if (Window1* main = Window1::existing())
        main->isOpenOtherWindow = main->channelDialogOpenBesides(this);
}

void WindowDmxAdd::Close() {
    closingByOwner_ = true;
    close();
}

void WindowDmxAdd::closeEvent(QCloseEvent* event) {
    // There is no close box; a close that comes from elsewhere is a Cancel.
    if (!closingByOwner_) {
        closingByOwner_ = true;
        takeBackProvisionalRow();
    }
    Event_Close();
    event->accept();
}

void WindowDmxAdd::reject() {
    // While a list of the dialog is open, Escape belongs to that list alone.
    if (QApplication::activePopupWidget())
        return;
    PushButtonCancel_Action();
}

QStringList WindowDmxAdd::inputNow() const {
    const ContainerControlAttributePicker* picker = ContainerControlAttributePicker1;
    using showninput::tick;
    return {tick(CheckBoxDmxBreak),
            picker->attributeText(),
            mLastColourButtonPressed,
            picker->TextFieldDmxCoarse->text(),
            picker->TextFieldDmxFine->text(),
            tick(picker->CheckBox16Bit),
            picker->TextFieldPhysEntry1->text(),
            picker->TextFieldPhysEntry2->text(),
            picker->TextFieldHighlight->text()};
}

void WindowDmxAdd::rememberShownInput() {
    shownInput_.remember(inputNow());
}

bool WindowDmxAdd::holdsUnsavedInput() const {
    return shownInput_.changed(inputNow());
}

void WindowDmxAdd::setProvisionalRow(const ListBox* list, int row) {
    provisionalRow_.hold(list, row);
}

int WindowDmxAdd::provisionalRow(const ListBox* list) const {
    return provisionalRow_.row(list);
}

// ---- Tabs ----

void WindowDmxAdd::TabPanel1_Open() {
    // Small tabs: the size in the pixels of the design, a little smaller where the
    // style's margins would otherwise push the last tabs out of the panel.
    QTabBar* bar = TabPanel1->tabBar();
    QFont f = bar->font();
    for (int pixels = 11; pixels >= 8; --pixels) {
        f.setPixelSize(pixels);
        bar->setFont(f);
        if (bar->sizeHint().width() <= TabPanel1->width() - 8)
            break;
    }
    MakeColorButtonsVisible(false);
    int tab = 0;
    for (int i = 0; i < tabKeys().size(); ++i) {
        if (tabKeys().at(i).compare(Module1::persitantTabDmxAdd, Qt::CaseInsensitive) == 0)
            tab = i;
    }
    // Selecting another tab than the first runs the tab change; any other key leaves
    // the first tab selected and the key as it was.
    TabPanel1->setCurrentIndex(tab);
}

void WindowDmxAdd::TabPanel1_Change() {
    applySelectedTab();
}

void WindowDmxAdd::TabPanel1_MouseDown(int y) {
    // A press on the tab strip applies the selected tab once more; the tab panel
    // handles the press afterwards and runs the change if it lands on another tab.
    if (y < 25)
        applySelectedTab();
}

void WindowDmxAdd::applySelectedTab() {
    MakeColorButtonsVisible(false);
    const int tab = TabPanel1->currentIndex();
    if (tab >= 0 && tab < tabKeys().size())
        Module1::persitantTabDmxAdd = tabKeys().at(tab);
    if (tab == kColourTab)
        MakeColorButtonsVisible(true);
    ContainerControlAttributePicker1->setAttributeTextAndSearch(QString());
}

// ---- "What's this?" ----

void WindowDmxAdd::hideWhatsThis() {
    LabelWhatsThis->setText(QString());
}

void WindowDmxAdd::LabelWhatsThis_MouseDown() {
    UserInteraction::current().showMessage(
        QStringLiteral("If you have a fixture that has 2 start addresses, e.g., a Dimmer and a Scroller, check this "
                       "box for the first Dmx channel of each portion."));
}

// ---- Colour shortcuts ----

QList<QPushButton*> WindowDmxAdd::colourButtons() const {
    // In the order of kShortcuts.
    return {PushButton1, PushButton4, PushButton2, PushButton5, PushButton3,
            PushButton6, PushButton7, PushButton8, PushButton9};
}

void WindowDmxAdd::PushButton1_Action() { colourButtonPressed(PushButton1); }
void WindowDmxAdd::PushButton2_Action() { colourButtonPressed(PushButton2); }
void WindowDmxAdd::PushButton3_Action() { colourButtonPressed(PushButton3); }
void WindowDmxAdd::PushButton4_Action() { colourButtonPressed(PushButton4); }
void WindowDmxAdd::PushButton5_Action() { colourButtonPressed(PushButton5); }
void WindowDmxAdd::PushButton6_Action() { colourButtonPressed(PushButton6); }
void WindowDmxAdd::PushButton7_Action() { colourButtonPressed(PushButton7); }
void WindowDmxAdd::PushButton8_Action() { colourButtonPressed(PushButton8); }
void WindowDmxAdd::PushButton9_Action() { colourButtonPressed(PushButton9); }

void WindowDmxAdd::colourButtonPressed(QPushButton* button) {
    mLastColourButtonPressed = button->text();
    RefreshComboBoxChoice();
}

void WindowDmxAdd::RefreshComboBoxChoice() {
    for (const ColourShortcut& shortcut : kShortcuts) {
        if (mLastColourButtonPressed.compare(QLatin1StringView(shortcut.caption), Qt::CaseInsensitive) != 0)
            continue;
        ContainerControlAttributePicker* picker = ContainerControlAttributePicker1;
        // The picker hides the swatch when its text changes, so the text goes first.
        picker->ComboBox1->setEditText(QString::fromLatin1(shortcut.attribute));
        if (shortcut.swatch.isValid()) {
            picker->RectangleColorDisplay->setFillColor(shortcut.swatch);
            picker->RectangleColorDisplay->show();
        } else {
            picker->RectangleColorDisplay->hide();
        }
        return;
    }
}

void WindowDmxAdd::SetColourButtonsStatus() {
    const QList<QPushButton*> buttons = colourButtons();
    // The eight colours; "Scroller" stays enabled whatever is stored.
    for (int i = 0; i < 8; ++i) {
        buttons[i]->setEnabled(true);
        buttons[i]->setToolTip(QString());
    }
    AttributesAlreadyUsed used;
    used.CheckUsedColours();
    const bool inUse[] = {used.COLORRGB1, used.COLORRGB1, used.COLORRGB2, used.COLORRGB2,
                          used.COLORRGB3, used.COLORRGB3, used.COLORRGB4, used.COLORRGB5};
    for (int i = 0; i < 8; ++i) {
        if (!inUse[i])
            continue;
        buttons[i]->setEnabled(false);
        buttons[i]->setToolTip(QStringLiteral("You have already used attribute ") +
                               QString::fromLatin1(kShortcuts[i].attribute));
    }
}

void WindowDmxAdd::MakeColorButtonsVisible(bool show) {
    for (QPushButton* button : colourButtons())
        button->setVisible(show);
    if (!show)
        ContainerControlAttributePicker1->RectangleColorDisplay->hide();
    SetColourButtonsStatus();
}

void WindowDmxAdd::CancelColourShortcuts() {
    mLastColourButtonPressed.clear();
    ContainerControlAttributePicker1->RectangleColorDisplay->hide();
    const QList<QPushButton*> buttons = colourButtons();
    for (int i = 0; i < 8; ++i)
        buttons[i]->setEnabled(true);
}
