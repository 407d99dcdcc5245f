/*
 * Builds the main window's controls at fixed positions in a design-sized content area, wires the
 * header fields and the beam-intensity slider, and handles moving and closing. The constructor
 * creates the controls, connects the list handlers, registers the window with Module1 and
 * WindowLinks, and only then runs Event_Open; the destructor drops those registrations only while
 * they still name this window. The beam-angle field works with beamAngleBeforeEntry: program-set
 * text updates it, an accepted entry updates it, and a refused entry is put back from it.
 * beamAngleForFile reads the same state, and the link overrides expose the header texts and DMX
 * list cells.
 */
#include "shell/Window1.h"

#include "shell/MainWindowSnapshot.h"

#include "exchange/ExchangedWork.h"
#include "functions/ContainerControlSubAtts.h"
#include "shell/App.h"
#include "store/ConsoleValues.h"
#include "store/DBAccessController.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "store/UserInteraction.h"
#include "ui/Anchors.h"
#include "ui/KeyFilter.h"
#include "ui/ListBox.h"
#include "ui/WindowKinds.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include <algorithm>

namespace {

// The design size of the content area: every rectangle given to place below is in these
// coordinates, and the window starts at this size plus the menu bar's height.
constexpr QSize kContentSize(996, 599);
// Short names for the anchor edges, combined with | in the place calls below.
constexpr int L = Anchors::Left;
constexpr int T = Anchors::Top;
constexpr int R = Anchors::Right;
constexpr int B = Anchors::Bottom;

const QColor kGrey(98, 93, 99);
const QColor kWarningRed(255, 40, 40);
const QColor kRed(255, 0, 0);

// Sets both WindowText (used by labels) and Text (used by line edits), so the colour shows on
// either kind of widget.
void setTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

void setTextSize(QWidget* w, int points) {
    QFont f = w->font();
    f.setPointSize(points);
    w->setFont(f);
}

// Vertical centring is always added to the alignment given, so a right-aligned label still centres
// on its field's line.
QLabel* makeLabel(QWidget* parent, const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// Each header field gets its grey cue text and a key filter that limits what may be typed into it.
QLineEdit* makeField(QWidget* parent, const QString& cue, KeyFilter::Filter filter) {
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(cue);
    KeyFilter::install(field, filter);
    return field;
}

// The buttons under the lists: large glyphs, and no focus, so that pressing one leaves
// the focus (and the selection it goes with) in the list.
QPushButton* makeListButton(QWidget* parent, const QString& caption, const QString& help, bool enabled) {
    auto* button = new QPushButton(caption, parent);
    button->setToolTip(help);
    button->setEnabled(enabled);
    button->setFocusPolicy(Qt::NoFocus);
    setTextSize(button, 15);
    return button;
}

} // namespace

Window1::Window1() {
    // The application's menus are shared into this window's menu bar; without a current App the
    // bar stays empty.
    if (App* app = App::current()) {
        for (QMenu* menu : app->menuBar().menus())
            menuBar()->addMenu(menu);
    }
    setWindowTitle(QStringLiteral("ZQ Quorvane"));
    setMaximumSize(32000, 32000);
    CreateControls();
    connectListHandlers();
    // Sized after the controls exist, so the menu bar's size hint is known and the content keeps
    // its full design height.
    resize(kContentSize.width(), kContentSize.height() + menuBar()->sizeHint().height());
    // Registered only after the controls and list handlers exist, because the link methods read
    // the controls.
    Module1::setMainWindow(this);
    WindowLinks::setMainWindowLists(this);
    // A new main window starts a fixture type of its own, with no work to lose yet.
    exchangedwork::forget();
    Event_Open();
}

Window1::~Window1() {
    disconnectListHandlers();
    // The field loses the focus as the window goes: no entry ends then.
    disconnect(TextFieldFixTypeBeamAngle, nullptr, this, nullptr);
    // Only a registration that still names this window is cleared, so one made by a newer main
    // window stays.
    if (Module1::mainWindow() == this)
        Module1::setMainWindow(nullptr);
    if (WindowLinks::mainWindowLists() == this)
        WindowLinks::setMainWindowLists(nullptr);
    exchangedwork::forget();
}

void Window1::CreateControls() {
    // The content cannot shrink below the design size, so no control is cut off at the smallest
    // window size.
    auto* content = new QWidget(this);
    content->setMinimumSize(kContentSize);
    content->resize(kContentSize);
    setCentralWidget(content);
    auto* anchors = new Anchors(content, kContentSize);
    // Pairs of tab index and control, filled by place and handed to applyTabOrder once every
    // control exists.
    QList<std::pair<int, QWidget*>> tabs;
    // Returns the control with its own type, so each member keeps its concrete pointer type; a
    // negative tabIndex leaves the control out of the tab order.
    auto place = [&](auto* control, const QRect& geometry, int edges, int tabIndex = -1) {
        anchors->place(control, geometry, edges);
        if (tabIndex >= 0)
            tabs.append({tabIndex, control});
        return control;
    };

    // Created first, so that the subattribute panel, created later as a sibling inside its area,
    // stacks above it.
    GroupBox1 = place(new QGroupBox(QStringLiteral("Sub Attributes"), content), {398, 407, 578, 142}, L | R | B);

    // The last argument is the tab index; it is these indices, not the order of creation, that
    // applyTabOrder receives (manufacturer takes 1 although mode, with 2, is created first).
    TextFieldFixTypeName = place(makeField(content, QStringLiteral("name"), Module1::AllowOnlyAlphaNum),
                                 {145, 29, 166, 22}, L | T, 0);
    Label1 = place(makeLabel(content, QStringLiteral("FixtureType Name:"), Qt::AlignRight), {8, 30, 133, 20}, L | T);
    TextFieldFixTypeMode = place(makeField(content, QStringLiteral("00"), Module1::AllowOnlyAlphaNum),
                                 {619, 29, 137, 22}, L | T, 2);
    Label2 = place(makeLabel(content, QStringLiteral("Mode:"), Qt::AlignRight), {567, 30, 46, 20}, L | T);
    TextFieldManufacturer = place(makeField(content, QStringLiteral("manufacturer"), Module1::AllowOnlyAlphaNum),
                                  {145, 65, 166, 22}, L | T, 1);
    Label3 = place(makeLabel(content, QStringLiteral("Manufacturer:"), Qt::AlignRight), {8, 65, 133, 20}, L | T);
    TextFieldShortManufacturer = place(makeField(content, QStringLiteral("manu"), Module1::AllowOnlyAlphaNum),
                                       {464, 64, 91, 22}, L | T, 21);
    Label4 = place(makeLabel(content, QStringLiteral("Short Manufacturer:"), Qt::AlignRight), {323, 66, 137, 20},
                   L | T);
    TextFieldFixTypeShortName = place(makeField(content, QStringLiteral("name"), Module1::AllowOnlyAlphaNum),
                                      {464, 30, 91, 22}, L | T, 20);
    Label5 = place(makeLabel(content, QStringLiteral("Short Name:"), Qt::AlignRight), {341, 29, 119, 20}, L | T);
    Label6 = place(makeLabel(content, QStringLiteral("Type:"), Qt::AlignRight), {768, 29, 47, 20}, L | T);
    PopupMenuModuleClass = place(new QComboBox(content), {827, 29, 137, 20}, L | T, 3);
    PopupMenuModuleClass->addItems({QStringLiteral("Headmover"), QStringLiteral("Conventional"),
                                    QStringLiteral("Mirror"), QStringLiteral("LED")});
    PopupMenuModuleClass->setCurrentIndex(0);
    Label7 = place(makeLabel(content, QStringLiteral("Beam:"), Qt::AlignRight), {768, 62, 47, 20}, L | T);
    PopupMenuModuleBeam = place(new QComboBox(content), {827, 62, 137, 20}, L | T, 4);
    PopupMenuModuleBeam->addItems(
        {QStringLiteral("Spot"), QStringLiteral("Wash"), QStringLiteral("Effect"), QStringLiteral("Fibre")});
    PopupMenuModuleBeam->setCurrentIndex(0);

    SliderBeamInt = place(new QSlider(Qt::Horizontal, content), {835, 97, 129, 23}, L | T, 5);
    // SliderBeamInt_ValueChanged rounds every value to the nearest thousand, so within this range
    // the slider settles only on 5000, 6000, …, 20000.
    SliderBeamInt->setRange(5000, 20000);
    SliderBeamInt->setValue(12000);
    SliderBeamInt->setSingleStep(1);
    SliderBeamInt->setPageStep(20);
    SliderBeamInt->setTracking(true);
    SliderBeamInt->setTickPosition(QSlider::NoTicks);
    Label8 = place(makeLabel(content, QStringLiteral("Beam Intensity:"), Qt::AlignRight), {619, 96, 196, 20},
                   L | T);

    // Delete, edit and start-again begin disabled and add begins enabled.
    PushButtonDeleteRow = place(makeListButton(content, QStringLiteral("-"), QStringLiteral("Delete Selected Row"), false),
                                {104, 519, 30, 30}, L | B);
    PushButtonEditRow = place(makeListButton(content, QStringLiteral("\u2026"), QStringLiteral("Edit selected row"), false),
                              {62, 519, 30, 30}, L | B);
    PushButtonAddRow = place(makeListButton(content, QStringLiteral("+"), QStringLiteral("Add Dmx Channel"), true),
                             {20, 519, 30, 30}, L | B);

    // Column indices are relied on elsewhere: dmxChannelAttribute reads column 2, dmxChannelUid
    // column 3 (given width 0), and dmxChannelStartsAddress the check of column 4.
    ListBoxDMXChannels = place(new ListBox(content), {20, 144, 355, 363}, L | T | B, 8);
    ListBoxDMXChannels->setHeadings({QStringLiteral("Coarse"), QStringLiteral("Fine"), QStringLiteral("Attribute"),
                                     QStringLiteral("UID"), QStringLiteral("StartAddr"), QStringLiteral("Highlight")});
    ListBoxDMXChannels->setColumnWidths({0.5, 0.5, 1.5, 0.0, 0.7, 0.7});
    // One row at a time, since one highlighted row gives the current channel.
    ListBoxDMXChannels->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBoxDMXChannels->setDragReorder(true);
    ListBoxDMXChannels->setZebra(true);

    // Unlike the DMX list, several sets may be selected; its UID sits in the last column, width 0.
    ListBoxChannelSets = place(new ListBox(content), {398, 144, 578, 209}, L | T | R | B, 24);
    ListBoxChannelSets->setHeadings({QStringLiteral("3D Subattribute"), QStringLiteral("Function Name"),
                                     QStringLiteral("DmxFrom"), QStringLiteral("DmxTo"), QStringLiteral("Slot"),
                                     QStringLiteral("Auto-Create"), QStringLiteral("Default"), QStringLiteral("UID")});
    ListBoxChannelSets->setColumnWidths({4, 4, 1.8, 1.5, 1.2, 2.2, 1.5, 0});
    ListBoxChannelSets->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBoxChannelSets->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBoxChannelSets->setAttribute(Qt::WA_MacShowFocusRect, false);
    ListBoxChannelSets->setDragReorder(true);
    ListBoxChannelSets->setZebra(true);

    PushButtonAddRowChannelset =
        place(makeListButton(content, QStringLiteral("+"), QStringLiteral("Add ChannelSet Function"), true),
              {398, 361, 30, 30}, L | B);
    PushButtonDeleteRowChannelset =
        place(makeListButton(content, QStringLiteral("-"), QStringLiteral("Delete Selected Row"), true),
              {482, 361, 30, 30}, L | B);
    PushButtonEditRowChannelset =
        place(makeListButton(content, QStringLiteral("\u2026"), QStringLiteral("Edit selected row"), true),
              {440, 361, 30, 30}, L | B);
    PushButtonDeleteAllRows =
        place(makeListButton(content, QStringLiteral("\u21A9\uFE0E"), QStringLiteral("Start again"), false),
              {146, 519, 30, 30}, L | B);

    SliderBeamIntLabel = place(makeLabel(content, QString(), Qt::AlignHCenter), {835, 120, 129, 15}, L | T);
    setTextSize(SliderBeamIntLabel, 9);
    // Set by hand to match the slider's starting value, because the slider's handler is not yet
    // connected here.
    SliderBeamIntLabel->setText(QStringLiteral("12000"));

    Label9 = place(makeLabel(content, QStringLiteral("BETA VERSION ONLY - NOT FOR DISTRIBUTION"), Qt::AlignRight),
                   {621, 564, 355, 27}, R | B);
    // Runs once Label9 exists, since it shows or hides that label.
    Label9_Open();

    LabelDuplicateAttribtues =
        place(makeLabel(content, QStringLiteral("\u26A0\uFE0F Duplicate Attribtues")), {277, 117, 98, 20}, L | T);
    setTextColour(LabelDuplicateAttribtues, kWarningRed);
    LabelDuplicateChannel =
        place(makeLabel(content, QStringLiteral("\u26A0\uFE0F Dmx Collision")), {160, 117, 114, 20}, L | T);
    setTextColour(LabelDuplicateChannel, kWarningRed);
    LabelDuplicateChannel->hide();
    LabelDuplicateChannel->setEnabled(false);

    // Repeats every 30 ms from here on, for the window's whole life.
    WarningTimer = new QTimer(this);
    WarningTimer->setInterval(30);
    WarningTimer->setSingleShot(false);
    WarningTimer->start();

    ContainerControlSubAtts1 = place(new ContainerControlSubAtts(content), {402, 426, 561, 128}, L | B);

    PushButtonScrollerGelstring = place(new QPushButton(QStringLiteral("Wheel Wizard..."), content),
                                        {834, 361, 142, 30}, R | B, 35);
    PushButtonScrollerGelstring->setToolTip(QStringLiteral("Create gelstring"));
    PushButtonScrollerGelstring->hide();

    // A single shot of 25 ms, started once here.
    DragReorderTimer = new QTimer(this);
    DragReorderTimer->setInterval(25);
    DragReorderTimer->setSingleShot(true);
    DragReorderTimer->start();

    // Stays empty, and its caption hidden, until UpdateFilenameLabel first runs.
    LabelFilename = place(makeLabel(content, QString()), {143, 94, 540, 20}, L | T);
    setTextColour(LabelFilename, kGrey);
    LabelFilename1 = place(makeLabel(content, QStringLiteral("Filename:"), Qt::AlignRight), {22, 94, 119, 20}, L | T);
    setTextColour(LabelFilename1, kGrey);
    LabelFilename1->hide();

    // Hidden until setDatabaseNotEncryptedVisible shows it.
    LabelDBEncrypted = place(makeLabel(content, QStringLiteral("DATABASE IS NOT ENCRYPTED!!!!!!!"), Qt::AlignHCenter),
                             {223, 285, 401, 24}, L | T);
    setTextColour(LabelDBEncrypted, kRed);
    setTextSize(LabelDBEncrypted, 25);
    LabelDBEncrypted->hide();
    LabelDBEncrypted->setEnabled(false);

    // Numeric keys only, and last in the tab order (index 40).
    TextFieldFixTypeBeamAngle = place(makeField(content, QStringLiteral("19"), Module1::AllowOnlyNumeric),
                                      {619, 66, 45, 22}, L | T, 40);
    TextFieldFixTypeBeamAngle->setToolTip(QStringLiteral(
        "This is the beam angle in ZQ3D.  If you have a zoom attribute, this should be set to 1 and the beam will "
        "be visualised using the Physical Minimum Maximum values in the Subattribute pane."));
    Label11 = place(makeLabel(content, QStringLiteral("Beam:"), Qt::AlignRight), {567, 67, 46, 20}, L | T);
    Label12 = place(makeLabel(content, QStringLiteral("(degrees)")), {671, 66, 82, 20}, L | T);
    setTextColour(Label12, kGrey);
    Label13 = place(makeLabel(content, QStringLiteral("Dmx Channels")), {23, 122, 114, 20}, L | T);
    LabelFunctions = place(makeLabel(content, QStringLiteral("Functions")), {400, 122, 402, 20}, L | T);

    WorkingProgressWheel = place(new QProgressBar(content), {12, 5, 16, 24}, L | T);
    // A range of 0 to 0 makes Qt's progress bar show a busy indicator instead of a percentage.
    WorkingProgressWheel->setRange(0, 0);
    WorkingProgressWheel->setTextVisible(false);
    WorkingProgressWheel->hide();
    WorkingProgressWheel->setEnabled(false);

    // Created apart from place so that its font size is set before its size hint is measured for
    // its width.
    WorkingLabel = makeLabel(content, QStringLiteral("Importing... please wait..."));
    setTextColour(WorkingLabel, kGrey);
    setTextSize(WorkingLabel, 11);
    // The design's width fits the text in the design's font only; wherever the font
    // is wider the label grows to its whole text instead of cutting it.
    place(WorkingLabel, {40, 5, std::max(171, WorkingLabel->sizeHint().width()), 24}, L | B);
    WorkingLabel->hide();
    WorkingLabel->setEnabled(false);

    // Beside the list's buttons, under the start marks it is about.
    LabelFifthStartAddress =
        place(makeLabel(content, QStringLiteral("\u26A0\uFE0F Fifth Start Address")), {184, 524, 191, 20}, L | B);
    setTextColour(LabelFifthStartAddress, kWarningRed);
    LabelFifthStartAddress->hide();

    // The panel's own fields take the focus in their order at the panel's place.
    for (QWidget* field : ContainerControlSubAtts1->tabOrder())
        tabs.append({34, field});
    // Run after the panel's fields are collected, so they take their place within the whole
    // window's order.
    applyTabOrder(tabs);

    // Connected last, so the texts and values set while creating the controls run none of these
    // handlers.
    connect(TextFieldFixTypeName, &QLineEdit::textChanged, this, &Window1::TextFieldFixTypeName_TextChange);
    connect(TextFieldFixTypeMode, &QLineEdit::textChanged, this, &Window1::TextFieldFixTypeMode_TextChange);
    connect(TextFieldManufacturer, &QLineEdit::textChanged, this, &Window1::TextFieldManufacturer_TextChange);
    connect(TextFieldFixTypeBeamAngle, &QLineEdit::textChanged, this,
            &Window1::TextFieldFixTypeBeamAngle_TextChange);
    connect(TextFieldFixTypeBeamAngle, &QLineEdit::editingFinished, this,
            &Window1::TextFieldFixTypeBeamAngle_EditingFinished);
    connect(SliderBeamInt, &QSlider::valueChanged, this, &Window1::SliderBeamInt_ValueChanged);
}

void Window1::Label9_Open() {
    if (versionText.contains(QStringLiteral("BETA"))) {
        setTextColour(Label9, kRed);
        Label9->setText(versionText);
        Label9->show();
    } else {
        Label9->hide();
    }
}

void Window1::TextFieldFixTypeName_TextChange() {
    // The short name is generated anew on every change of the name, replacing whatever the
    // short-name field held.
    TextFieldFixTypeShortName->setText(Module1::ShortNameGenerator(TextFieldFixTypeName->text()));
    UpdateFilenameLabel();
}

void Window1::TextFieldFixTypeMode_TextChange() {
    UpdateFilenameLabel();
}

void Window1::TextFieldManufacturer_TextChange() {
    TextFieldShortManufacturer->setText(Module1::ShortNameGenerator(TextFieldManufacturer->text()));
    UpdateFilenameLabel();
}

namespace {

const QString kBeamAngleField = QStringLiteral("Beam angle");

// Empty leaves the file its default angle.
QString beamAngleProblem(const QString& text) {
    // Blank-only text counts as empty, so "  " passes without consulting consolevalues; an empty
    // answer means the text is accepted.
    return text.trimmed().isEmpty() ? QString() : consolevalues::beamAngleProblem(kBeamAngleField, text);
}

} // namespace

void Window1::TextFieldFixTypeBeamAngle_TextChange() {
    // Setting the text clears the field's mark of the user's changes: the program's
    // angle (an import's, as its file has it) is the one a refused entry goes back to.
    if (!TextFieldFixTypeBeamAngle->isModified())
        beamAngleBeforeEntry = TextFieldFixTypeBeamAngle->text();
    // Asked on each text change, including program-set text, so while LookupZoomExists answers
    // true every keystroke shows the message.
    if (DBAccessController().LookupZoomExists()) {
        UserInteraction::current().showMessage(
            QStringLiteral("The Physical From To values of the ZOOM subattribtue will determine the beam angle, "
                           "please enter '1' in this field."));
    }
}

void Window1::TextFieldFixTypeBeamAngle_EditingFinished() {
    QLineEdit* field = TextFieldFixTypeBeamAngle;
    // Only what the user typed or pasted is checked; an angle the program set stays.
    if (!field->isModified())
        return;
    const QString problem = beamAngleProblem(field->text());
    // Without the hint of a change: the user changes nothing here.
    const QSignalBlocker quiet(field);
    if (!problem.isEmpty()) {
        // setText clears the modified flag, so beamAngleForFile then returns this restored angle
        // as it stands.
        field->setText(beamAngleBeforeEntry);
        UserInteraction::current().showMessage(problem);
        return;
    }
    // The number alone, without the blanks typed around it, is what a console reads.
    field->setText(field->text().trimmed());
    field->setModified(false);
    // An accepted entry becomes the angle that a later refused entry goes back to.
    beamAngleBeforeEntry = field->text();
}

QString Window1::beamAngleForFile() const {
    const QLineEdit* field = TextFieldFixTypeBeamAngle;
    // Program-set text goes out as it is; typed text goes out trimmed while it passes the check,
    // else the angle before the entry: field " 25 " gives "25", field "abc" after "19" gives "19"
    // if the check refuses it.
    if (!field->isModified())
        return field->text();
    return beamAngleProblem(field->text()).isEmpty() ? field->text().trimmed() : beamAngleBeforeEntry;
}

void Window1::SliderBeamInt_ValueChanged() {
    // Setting the snapped value re-enters this handler and sets the label there, and the outer
    // call then sets it again to the same value: 12600 shows "12600", then "13000".
    SliderBeamIntLabel->setText(QString::number(SliderBeamInt->value()));
    // Setting the snapped value comes back here once, with a value that no longer moves.
    SliderBeamInt->setValue(qRound(SliderBeamInt->value() / 1000.0) * 1000);
    SliderBeamIntLabel->setText(QString::number(SliderBeamInt->value()));
}

void Window1::UpdateFilenameLabel() {
    LabelFilename1->show();
    // Showing the "Filename:" caption the first time a header field changes; the name is Module1's
    // generated name plus ".xml".
    LabelFilename->setText(Module1::GenerateFileName() + QStringLiteral(".xml"));
}

void Window1::Event_Open() {
    // The first screen in Qt's list; value(0) gives null when there is none, and the window stays
    // where it is.
    if (const QScreen* screen = QGuiApplication::screens().value(0)) {
        // A quarter of the way in, but never past the edge of what the screen shows.
        const QRect area = screen->geometry();
        // On a 1920 × 1080 screen the requested position is (480, 270).
        moveInsideScreen(this, QPoint(numbers::toWhole(area.width() / 4.0), numbers::toWhole(area.height() / 4.0)));
    }
    WarningTimer->setSingleShot(false);
    setWindowTitle(QStringLiteral("ZQ Quorvane [") + versionText + u']');
    // Starts the header empty, each change running its field's handler.
    TextFieldFixTypeName->setText(QString());
    TextFieldManufacturer->setText(QString());
    TextFieldFixTypeMode->setText(QString());
}

void Window1::Event_Moved() {
    // A window at (100, 50) gives the DMX map the place (400, 40).
    Module1::DmxMapWindowLocationLeft = x() + 300;
    Module1::DmxMapWindowLocationTop = y() - 10;
}

bool Window1::Event_CancelClose() {
    // Right after an export or an import, or with no work at all, nothing would be lost.
    return !exchangedwork::mayDiscardWork(QStringLiteral("Close"));
}

void Window1::Event_Close() {
    // Runs only after Event_CancelClose let the close go ahead, and removes every row the program
    // stored.
    DBAccessController().DeleteAllDBRows();
}

void Window1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    Event_Moved();
}

void Window1::closeEvent(QCloseEvent* event) {
    // Asked before anything is deleted: a kept-open window keeps its stored rows.
    if (Event_CancelClose()) {
        event->ignore();
        return;
    }
    Event_Close();
    event->accept();
}

QString Window1::manufacturerText() const {
    return TextFieldManufacturer->text();
}

QString Window1::fixtureTypeNameText() const {
    return TextFieldFixTypeName->text();
}

QString Window1::fixtureTypeModeText() const {
    return TextFieldFixTypeMode->text();
}

void Window1::setDatabaseNotEncryptedVisible(bool visible) {
    LabelDBEncrypted->setVisible(visible);
}

QString Window1::currentChannelUid() const {
    return mUIDCurrent;
}

int Window1::dmxChannelRowCount() const {
    return ListBoxDMXChannels->rowCount();
}

// Reads the hidden column 3 of the DMX list; the row is not range-checked here.
QString Window1::dmxChannelUid(int row) const {
    return ListBoxDMXChannels->cell(row, 3);
}

QString Window1::dmxChannelAttribute(int row) const {
    return ListBoxDMXChannels->cell(row, 2);
}

bool Window1::dmxChannelStartsAddress(int row) const {
    return ListBoxDMXChannels->cellCheck(row, 4);
}

// The list only; the stored rows are not touched here.
void Window1::removeAllChannelSetRows() {
    ListBoxChannelSets->removeAllRows();
}

void Window1::channelSetsRenumbered() {
    // Passing no closing dialog, so while the channel-set dialog holds a row the relist waits
    // until it closes.
    relistChannelSets();
}

void Window1::removeAllDmxChannelRows() {
    {
        // The blocker's scope ends before the context load, so the list stays quiet only for the
        // removal.
        const QSignalBlocker quiet(ListBoxDMXChannels);
        ListBoxDMXChannels->removeAllRows();
    }
    // No row is left, so no channel is current: the lists and the panel show nothing.
    loadDmxChannelContext();
}
