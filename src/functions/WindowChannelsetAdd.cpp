#include "functions/WindowChannelsetAdd.h"

#include "colour_media/WindowSwatchbook.h"
#include "functions/WheelSlotClass.h"
#include "shell/Window1.h"
#include "store/ConsoleValues.h"
#include "store/ColourText.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "store/UserInteraction.h"
#include "ui/Anchors.h"
#include "ui/ChannelWindows.h"
#include "ui/ColourSwatch.h"
#include "ui/KeyFilter.h"
#include "ui/ListBox.h"
#include "ui/ShownInput.h"
#include "ui/WindowKinds.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <limits>

// The channel-set dialog's window: its controls, the subattribute chooser, the entry
// units and the opening and closing. The save and the cancel are in
// WindowChannelsetAddSave.cpp.

namespace {

constexpr QSize kDesignSize(520, 334);

// The preset types whose subattributes the chooser can offer besides the channel's own.
const char* const kPresetTypes[] = {"DIMMER", "POSITION", "GOBO", "COLOR", "BEAM",
                                    "FOCUS",  "CONTROL",  "SHAPERS", "VIDEO"};

QString moreOfType(const char* presetType) {
    return QStringLiteral("More of type ") + QLatin1StringView(presetType) + QStringLiteral("...");
}

// The chooser rows of catalogue rows: display name, " : ", subattribute name.
QStringList choiceTexts(const store::Rows& rows) {
    QStringList texts;
    for (const store::Row& row : rows)
        texts.append(row.text("SUBATTRIBUTE_PRETTYNAME") + QStringLiteral(" : ") + row.text("SUBATTRIBUTE_NAME"));
    return texts;
}

// The subattribute of a chooser row: what follows the display name and " : ", or the
// whole text of a row that shows a subattribute without a display name. Subattribute
// names may hold blanks ("SHAPER ROT").
QString subAttributeOfChoice(const QString& text) {
    static const QString separator = QStringLiteral(" : ");
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? text : text.mid(at + separator.size());
}

} // namespace

WindowChannelsetAdd::WindowChannelsetAdd() {
    removeCloseBox(this);
    setWindowTitle(QStringLiteral("Add Function"));
    setMinimumSize(520, 64);
    setMaximumSize(32000, 32000);
    resize(kDesignSize);
    CreateControls();
    // The controls open before the window.
    PopupMenu1_Open();
    Event_Open();
    // Emptying the fixture type closes the dialog first, without writing: the rows it
    // would restore or store are about to go.
    ChannelWindows::add(this, [this] { closeUnsaved(); }, [this] { return holdsUnsavedInput(); });
    holdKeysWhileOpen(this, Window1::existing());
}

WindowChannelsetAdd::~WindowChannelsetAdd() = default;

void WindowChannelsetAdd::CreateControls() {
    auto* anchors = new Anchors(this, kDesignSize);
    constexpr int LT = Anchors::Left | Anchors::Top;
    constexpr int RB = Anchors::Right | Anchors::Bottom;
    constexpr int LB = Anchors::Left | Anchors::Bottom;
    const QString helpFrom = QStringLiteral("The first Dmx Value that is used by this function");
    const QString helpTo =
        QStringLiteral("The last Dmx Value that is used by this function (it might be the same as the DMX From value)");
    QList<std::pair<int, QWidget*>> tabs;

    auto commandButton = [&](const QString& caption, const QRect& place, int tab) {
        auto* button = new QPushButton(caption, this);
        // Only the button made the default answers Return, whichever has the focus.
        button->setAutoDefault(false);
        anchors->place(button, place, RB);
        tabs.append({tab, button});
        return button;
    };
    auto label = [&](const QString& text, const QRect& place, Qt::Alignment alignment, const QString& help = {}) {
        auto* l = anchors->place(new QLabel(text, this), place, LT);
        l->setAlignment(alignment | Qt::AlignVCenter);
        l->setToolTip(help);
        return l;
    };
    auto field = [&](const QRect& place, KeyFilter::Filter filter, int tab, const QString& help = {}) {
        auto* f = anchors->place(new QLineEdit(this), place, LT);
        KeyFilter::install(f, filter);
        f->setToolTip(help);
        tabs.append({tab, f});
        return f;
    };
    auto radio = [&](const QString& caption, const QRect& place, const QString& help, int tab) {
        auto* r = anchors->place(new QRadioButton(caption, this), place, LT);
        r->setToolTip(help);
        tabs.append({tab, r});
        return r;
    };

    PushButtonUpdate = commandButton(QStringLiteral("Save"), {280, 296, 110, 24}, 9);
    PushButtonUpdate->setDefault(true);
    PushButtonCancel = commandButton(QStringLiteral("Cancel"), {160, 296, 110, 24}, 10);

    LabelWhatsThis = label(QStringLiteral("What's this?"), {398, 150, 110, 22}, Qt::AlignLeft);
    QPalette help = LabelWhatsThis->palette();
    help.setColor(QPalette::WindowText, QColor(0, 23, 249));
    LabelWhatsThis->setPalette(help);

    PopupMenu1 = anchors->place(new QComboBox(this), {138, 150, 252, 24}, LT);
    tabs.append({7, PopupMenu1});

    Label1 = label(QStringLiteral("3D SubAttribute:"), {8, 150, 124, 22}, Qt::AlignRight);
    Label2 = label(QStringLiteral("Function Name:"), {8, 20, 124, 22}, Qt::AlignRight);
    Label3 = label(QStringLiteral("Dmx From:"), {8, 60, 124, 22}, Qt::AlignRight, helpFrom);
    LabelWheelMedia = label(QStringLiteral("Wheel Media:"), {8, 226, 124, 22}, Qt::AlignRight);
    LabelWheelMedia->hide();

    TextFieldName = field({138, 20, 220, 22}, Module1::AllowOnlyAlphaNum, 0);
    // A set keeps the name the import stored, however long.
    TextFieldName->setMaxLength(std::numeric_limits<int>::max());
    TextFieldDmxFrom = field({138, 60, 80, 22}, Module1::AllowOnlyNumeric, 1, helpFrom);
    TextFieldDmxTo = field({138, 96, 80, 22}, Module1::AllowOnlyNumeric, 2, helpTo);

    CheckBoxAutoCreate = anchors->place(new QCheckBox(QStringLiteral("Auto-Create"), this), {380, 20, 120, 22}, LT);
    CheckBoxAutoCreate->setChecked(true);
    tabs.append({3, CheckBoxAutoCreate});

    Label4 = label(QStringLiteral("Dmx To:"), {8, 96, 124, 22}, Qt::AlignRight, helpTo);

    RadioButtonFeatureDecimal = radio(QStringLiteral("8Bit"), {384, 66, 56, 20}, QStringLiteral("Decimal"), 5);
    RadioButtonFeature16Bit = radio(QStringLiteral("16Bit"), {442, 66, 66, 20}, QStringLiteral("16Bit"), 6);
    RadioButtonFeaturePercent = radio(QStringLiteral("%"), {334, 66, 48, 20}, QStringLiteral("Percent"), 4);
    auto* units = new QButtonGroup(this);
    for (QRadioButton* r : {RadioButtonFeatureDecimal, RadioButtonFeature16Bit, RadioButtonFeaturePercent})
        units->addButton(r);

    LabelUID = anchors->place(new QLabel(this), {420, 296, 64, 20}, LT);
    LabelUID->hide();

    Separator1 = anchors->place(new QFrame(this), {20, 134, 480, 4}, LT | Anchors::Right);
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);

    LabelUnits1 = label(QStringLiteral("units"), {224, 60, 90, 22}, Qt::AlignLeft, helpFrom);
    LabelUnits2 = label(QStringLiteral("units"), {224, 96, 90, 22}, Qt::AlignLeft, helpFrom);
    Label7 = label(QStringLiteral("Entry units:"), {334, 46, 170, 18}, Qt::AlignLeft, helpFrom);

    PushButtonUpdateNew = commandButton(QStringLiteral("Save and Add"), {400, 296, 110, 24}, 11);
    PushButtonUpdateNew->hide();

    LabelSubattributeDescription = anchors->place(new QLabel(QStringLiteral("SubAttributeDescription"), this),
                                                  {10, 266, 140, 56}, LB);
    LabelSubattributeDescription->setWordWrap(true);
    QPalette grey = LabelSubattributeDescription->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    LabelSubattributeDescription->setPalette(grey);
    LabelSubattributeDescription->hide();

    LabelSlot = label(QStringLiteral("Slot:"), {8, 186, 124, 22}, Qt::AlignRight, helpTo);
    LabelSlot->hide();
    TextFieldSlotNumber = field({138, 186, 60, 22}, Module1::AllowOnlyNumeric, 8, helpTo);
    TextFieldSlotNumber->hide();

    RectangleColorMedia = anchors->place(new ColourSwatch(this), {138, 220, 41, 37}, LT);
    RectangleColorMedia->setFillColor(QColor(255, 255, 0));
    RectangleColorMedia->setBorderColor(QColor(101, 101, 0));
    RectangleColorMedia->hide();

    LabelWheelMediaName = label(QString(), {187, 226, 313, 22}, Qt::AlignLeft);
    LabelWheelMediaName->hide();

    applyTabOrder(tabs);

    connect(PushButtonUpdate, &QPushButton::clicked, this, [this] { PushButtonUpdate_Action(); });
    connect(PushButtonCancel, &QPushButton::clicked, this, [this] { PushButtonCancel_Action(); });
    connect(PushButtonUpdateNew, &QPushButton::clicked, this, [this] { PushButtonUpdateNew_Action(); });
    // The chooser reports the user's choices; the program fills and selects it quietly.
    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, [this] { PopupMenu1_Change(); });
    // Typed or filled by the program alike: the slot shown is the slot stored.
    connect(TextFieldSlotNumber, &QLineEdit::textChanged, this, [this] { showSlotMedium(); });
    // A radio button's action runs when it becomes selected, by the user or the program.
    connect(RadioButtonFeatureDecimal, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButtonFeatureDecimal_Action();
    });
    connect(RadioButtonFeature16Bit, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButtonFeature16Bit_Action();
    });
    connect(RadioButtonFeaturePercent, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButtonFeaturePercent_Action();
    });
    for (QWidget* hover : {static_cast<QWidget*>(LabelWhatsThis), static_cast<QWidget*>(PopupMenu1),
                           static_cast<QWidget*>(RectangleColorMedia)})
        hover->installEventFilter(this);

    installCommandKeys(this, {PushButtonUpdate, PushButtonUpdateNew}, PushButtonCancel);
}

bool WindowChannelsetAdd::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == LabelWhatsThis || watched == PopupMenu1) {
        if (type == QEvent::Enter)
            LabelWhatsThis->setText(QStringLiteral("What's this?"));
        else if (type == QEvent::Leave)
            hideWhatsThis();
        else if (type == QEvent::MouseButtonPress && watched == LabelWhatsThis)
            LabelWhatsThis_MouseDown();
    } else if (watched == RectangleColorMedia && type == QEvent::MouseButtonPress) {
        RectangleColorMedia_MouseDown();
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Opening and closing ----

void WindowChannelsetAdd::Event_Open() {
    moveInsideScreen(this, QPoint(Module1::DmxMapWindowLocationLeft, Module1::DmxMapWindowLocationTop));
    hideWhatsThis();
    if (Window1* main = Window1::existing())
        main->isOpenOtherWindow = true;
}

void WindowChannelsetAdd::Event_Close() {
    Module1::DmxMapWindowLocationLeft = x();
    Module1::DmxMapWindowLocationTop = y();
    // While the program shuts down the main window may be gone; it is not built again.
    Window1* main = Window1::existing();
    if (!main)
        return;
    // The DMX channel dialog keeps its own state while it is open.
    if (!main->channelDialogOpenBesides(this)) {
        Module1::editModeStatus = false;
        main->isOpenOtherWindow = false;
    }
    // The mark belongs to the one add that replaces a channel's only set.
    main->userHasDeletedLastChannelSet = false;
    main->channelSetDialogClosing(this);
}

void WindowChannelsetAdd::closeEvent(QCloseEvent* event) {
    // There is no close box; a close that comes from elsewhere is a Cancel, which
    // may keep the dialog open when its restore fails.
    if (!closingByOwner_) {
        if (!undoForCancel()) {
            event->ignore();
            return;
        }
        closingByOwner_ = true;
    }
    closeSwatchbook();
    Event_Close();
    event->accept();
}

void WindowChannelsetAdd::reject() {
    PushButtonCancel_Action();
}

void WindowChannelsetAdd::closeUnsaved() {
    takeBackProvisionalRow();
    closingByOwner_ = true;
    close();
}

QStringList WindowChannelsetAdd::inputNow() const {
    using showninput::tick;
    // A gel picked is input even where it shows the colour the set had: the save
    // makes it the slot's medium, name and all.
    return {TextFieldName->text(),
            TextFieldDmxFrom->text(),
            TextFieldDmxTo->text(),
            TextFieldSlotNumber->text(),
            PopupMenu1->currentText(),
            tick(CheckBoxAutoCreate),
            tick(RadioButtonFeaturePercent),
            tick(RadioButtonFeatureDecimal),
            tick(RadioButtonFeature16Bit),
            gelPicked_ ? gelColour_ + QChar(0) + gelName_ : QString()};
}

void WindowChannelsetAdd::rememberShownInput() {
    shownInput_.remember(inputNow());
}

bool WindowChannelsetAdd::holdsUnsavedInput() const {
    return shownInput_.changed(inputNow());
}

void WindowChannelsetAdd::setEditedRow(const ListBox* list, int row) {
    editedRow_.hold(list, row);
}

int WindowChannelsetAdd::editedRow(const ListBox* list) const {
    return editedRow_.row(list);
}

// ---- The subattribute chooser ----

void WindowChannelsetAdd::PopupMenu1_Open() {
    const QSignalBlocker quiet(PopupMenu1);
    PopupMenu1->clear();
    const Window1* main = Window1::existing();
    bool ok = false;
    const store::Rows rows = Module1::myDB->query(
        "SELECT SUBATTRIBUTE_PRETTYNAME, SUBATTRIBUTE_NAME FROM presettypes_table WHERE ATTRIBUTE_NAME IS ? "
        "ORDER BY FIRSTSUBATTRIBUTE DESC, P_KEY",
        {main ? main->mAttributeNameDmxChannels : QString()}, &ok);
    if (!ok)
        return;
    QStringList own = choiceTexts(rows);
    // A wheel attribute the catalogue lacks (COLOR4) still offers its slot subattribute.
    WheelSlotClass wheel;
    if (main && wheel.setWheelNames(main->mAttributeNameDmxChannels)) {
        bool offered = false;
        for (const QString& text : own)
            offered = offered ||
                      subAttributeOfChoice(text).compare(wheel.WHEEL_SUBATTRIBUTE, Qt::CaseInsensitive) == 0;
        if (!offered)
            own.prepend(QStringLiteral("Select : ") + wheel.WHEEL_SUBATTRIBUTE);
    }
    PopupMenu1->addItems(own);
    for (const char* type : kPresetTypes)
        PopupMenu1->addItem(moreOfType(type));
    // Row 0 only when it is a subattribute; otherwise nothing is chosen until the user
    // picks, and the save asks for a choice.
    PopupMenu1->setCurrentIndex(own.isEmpty() ? -1 : 0);
    showWheelControls();
}

void WindowChannelsetAdd::PopupMenu1_Change() {
    showWheelControls();
    const QString text = PopupMenu1->currentText();
    if (!text.contains(QLatin1StringView("More of type")))
        return;
    for (const char* type : kPresetTypes) {
        if (text == moreOfType(type)) {
            expandPresetType(QString::fromLatin1(type));
            return;
        }
    }
}

void WindowChannelsetAdd::expandPresetType(const QString& presetType) {
    bool ok = false;
    const store::Rows rows = Module1::myDB->query(
        "SELECT SUBATTRIBUTE_PRETTYNAME, SUBATTRIBUTE_NAME FROM presettypes_table WHERE PRESETTYPE_NAME IS ? "
        "ORDER BY SUBATTRIBUTE_NAME ASC, P_KEY",
        {presetType}, &ok);
    if (!ok)
        return;
    const QSignalBlocker quiet(PopupMenu1);
    PopupMenu1->clear();
    const QStringList found = choiceTexts(rows);
    PopupMenu1->addItems(found);
    for (const char* type : kPresetTypes) {
        if (presetType != QLatin1StringView(type))
            PopupMenu1->addItem(moreOfType(type));
    }
    PopupMenu1->setCurrentIndex(found.isEmpty() ? -1 : 0);
    showWheelControls();
}

void WindowChannelsetAdd::showWheelControls() {
    // A wheel's slot subattribute, or the subattribute an imported wheel is kept under
    // on the set being edited (one that has a slot).
    const QString chosen = chosenSubAttribute();
    const bool wheel = WheelSlotClass::isWheelSubAttribute(chosen) ||
                       (!chosen.isEmpty() && chosen == wheelSubAttributeOfRow_);
    // Hiding keeps the slot's text and the rectangle's colour.
    for (QWidget* control : {static_cast<QWidget*>(LabelSlot), static_cast<QWidget*>(LabelWheelMedia),
                             static_cast<QWidget*>(TextFieldSlotNumber), static_cast<QWidget*>(RectangleColorMedia),
                             static_cast<QWidget*>(LabelWheelMediaName)})
        control->setVisible(wheel);
    // Another subattribute may name another wheel.
    showSlotMedium();
}

void WindowChannelsetAdd::chooseSubAttribute(const QString& subAttribute) {
    const QSignalBlocker quiet(PopupMenu1);
    wheelSubAttributeOfRow_ =
        consolevalues::countedSlot(TextFieldSlotNumber->text()) > 0 ? subAttribute : QString();
    if (subAttribute.isEmpty()) {
        PopupMenu1->setCurrentIndex(-1);
        showWheelControls();
        return;
    }
    for (int i = 0; i < PopupMenu1->count(); ++i) {
        const QString text = PopupMenu1->itemText(i);
        if (!text.contains(QLatin1StringView("More of type")) &&
            subAttributeOfChoice(text).compare(subAttribute, Qt::CaseInsensitive) == 0) {
            PopupMenu1->setCurrentIndex(i);
            showWheelControls();
            return;
        }
    }
    // A subattribute the catalogue does not give this attribute (an imported one).
    bool ok = false;
    const store::Rows pretty = Module1::myDB->query(
        "SELECT SUBATTRIBUTE_PRETTYNAME FROM presettypes_table WHERE SUBATTRIBUTE_NAME = ? ORDER BY P_KEY LIMIT 1",
        {subAttribute}, &ok);
    const QString name = pretty.empty() ? QString() : pretty.front().text("SUBATTRIBUTE_PRETTYNAME");
    PopupMenu1->insertItem(0, name.isEmpty() ? subAttribute : name + QStringLiteral(" : ") + subAttribute);
    PopupMenu1->setCurrentIndex(0);
    showWheelControls();
}

QString WindowChannelsetAdd::chosenSubAttribute() const {
    if (PopupMenu1->currentIndex() < 0)
        return {};
    const QString text = PopupMenu1->currentText();
    if (text.contains(QLatin1StringView("More of type")))
        return {};
    return subAttributeOfChoice(text);
}

// ---- "What's this?", units and the colour ----

void WindowChannelsetAdd::hideWhatsThis() {
    LabelWhatsThis->setText(QString());
}

void WindowChannelsetAdd::LabelWhatsThis_MouseDown() {
    UserInteraction::current().showMessage(
        QStringLiteral("This is where you select the sort of visualisation that this attribute performs in ZQ3D"));
}

void WindowChannelsetAdd::RadioButtonFeatureDecimal_Action() {
    LabelUnits1->setText(QStringLiteral("(0-255)"));
    LabelUnits2->setText(QStringLiteral("(0-255)"));
}

void WindowChannelsetAdd::RadioButtonFeature16Bit_Action() {
    LabelUnits1->setText(QStringLiteral("(0-65535)"));
    LabelUnits2->setText(QStringLiteral("(0-65535)"));
}

void WindowChannelsetAdd::RadioButtonFeaturePercent_Action() {
    LabelUnits1->setText(QStringLiteral("(0-100)"));
    LabelUnits2->setText(QStringLiteral("(0-100)"));
}

void WindowChannelsetAdd::RectangleColorMedia_MouseDown() {
    WindowSwatchbook::openFor(this);
}

void WindowChannelsetAdd::closeSwatchbook() {
    WindowSwatchbook::closeFor(this);
}

QWidget* WindowChannelsetAdd::swatchbookOwner() {
    return this;
}

void WindowChannelsetAdd::setMediaComponents(const QString& red, const QString& green, const QString& blue) {
    gelPicked_ = true;
    gelShown_ = true;
    gelColour_ = red + u' ' + green + u' ' + blue;
    // The name comes with the colour, from the same gel; none until it does.
    gelName_.clear();
    mRed = red;
    mGreen = green;
    mBlue = blue;
    showMediaName(gelName_);
}

void WindowChannelsetAdd::setMediaName(const QString& name) {
    gelName_ = name;
    if (gelShown_)
        showMediaName(name);
}

void WindowChannelsetAdd::setRowMedium(const QString& subAttribute, const QString& slot, const QString& colour) {
    rowSubAttribute_ = subAttribute;
    rowSlot_ = slot;
    rowColour_ = colour;
    gelPicked_ = false;
    gelColour_.clear();
    gelName_.clear();
    gelShown_ = false;
    rowMediumSet_ = true;
    showSlotMedium();
}

void WindowChannelsetAdd::showMediaColour(const QString& colour) {
    // The fields as the text holds them, so that a save without a change writes the
    // tag back as it was.
    const QStringList fields = colour.split(u' ');
    mRed = fields.value(0);
    mGreen = fields.value(1);
    mBlue = fields.value(2);
    paintMediaRectangle();
}

void WindowChannelsetAdd::showSlotMedium() {
    // Until the main window has filled the dialog there is no row, so no medium.
    if (!rowMediumSet_)
        return;
    QString colour = gelPicked_ ? gelColour_ : rowColour_;
    QString name = gelPicked_ ? gelName_ : QString();
    gelShown_ = gelPicked_;
    const qint64 slot = consolevalues::countedSlot(TextFieldSlotNumber->text());
    const QString subAttribute = chosenSubAttribute();
    const Window1* main = Window1::existing();
    // The wheel the save would write: that of the channel the dialog was filled for.
    const bool wheelChannel = main && !LabelUID->text().isEmpty() && LabelUID->text() == main->mUIDCurrent &&
                              WheelSlotClass::isWheelAttribute(main->mAttributeNameDmxChannels);
    WheelSlotClass::SlotMedium held;
    if (slot > 0 && !subAttribute.isEmpty() && wheelChannel &&
        WheelSlotClass::heldSlotMedium(main->mUIDCurrent, main->mAttributeNameDmxChannels, subAttribute, slot - 1,
                                       &held)) {
        name = held.name;
        gelShown_ = false;
        // A set on its own slot shows the colour it opened with, which is that slot's;
        // so saving it unchanged writes nothing new.
        const bool ownSlot = !rowSubAttribute_.isEmpty() && rowSubAttribute_ == subAttribute &&
                             consolevalues::countedSlot(rowSlot_) == slot;
        colour = ownSlot ? rowColour_ : held.colour;
    }
    showMediaColour(colour);
    showMediaName(name);
}

void WindowChannelsetAdd::showMediaName(const QString& name) {
    LabelWheelMediaName->setText(name);
    RectangleColorMedia->setToolTip(name);
}

void WindowChannelsetAdd::paintMediaRectangle() {
    RectangleColorMedia->setFillColor(colourtext::colour(mRed + u' ' + mGreen + u' ' + mBlue));
}
