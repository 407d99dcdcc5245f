#include "exchange/MainWindowExchange.h"

#include "store/DBAccessController.h"

#include "functions/ContainerControlSubAtts.h"
#include "shell/Window1.h"
#include "ui/ListBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QWindow>

namespace {

// The columns of the DMX channel list.
enum DmxColumn { Coarse = 0, Fine = 1, Attribute = 2, Uid = 3, StartAddr = 4, Highlight = 5 };

// About one frame: the longest the window goes without handling its events.
constexpr qint64 kEventsEveryMs = 16;

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// A message the import itself opens is modal, and answered like any other.
bool inModalDialog(QObject* watched) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    if (watched->isWidgetType())
        return static_cast<QWidget*>(watched)->window() == modal;
    return watched->isWindowType() && modal->windowHandle() == watched;
}

bool isMainWindow(const QObject* watched) {
    const Window1* w = Window1::existing();
    return w && (watched == w || watched == w->windowHandle());
}

} // namespace

// Drops what the user types, clicks, scrolls or drops anywhere in the application
// while an import runs, and refuses every request to close a window or quit. The events
// are handled, not held back: input held back would act on the imported fixture type
// once the import ends (keys typed into a header field, a close question after it).
// What the window system reports arrives while the import handles its events; a window
// the program closes itself meanwhile (a dialog closed unsaved before the file is read)
// closes, except the main window, which the import fills.
class ImportInputFilter : public QObject {
public:
    using QObject::QObject;

    void handleEvents() {
        handlingEvents_ = true;
        QCoreApplication::processEvents();
        handlingEvents_ = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool closeRequest = type == QEvent::Quit ||
                                  (type == QEvent::Close && (handlingEvents_ || isMainWindow(watched)));
        if ((!closeRequest && !isUserInput(type)) || inModalDialog(watched))
            return false;
        // Taken by the focus widget (and dropped here), a shortcut key never reaches
        // the menus, also where the platform's menu bar handles its own keys.
        if (type == QEvent::ShortcutOverride)
            event->accept();
        else if (closeRequest)
            event->ignore();
        return true;
    }

private:
    bool handlingEvents_ = false;
};

namespace {

// The panel's six range fields.
QList<QLineEdit*> panelFields(const ContainerControlSubAtts* panel) {
    return {panel->TextFieldFeatureFrom,         panel->TextFieldFeatureTo,
            panel->TextFieldFeaturePhysicalFrom, panel->TextFieldFeaturePhysicalTo,
            panel->TextFieldFeatureDmxRangeFrom, panel->TextFieldFeatureDmxRangeTo};
}

// A list's rows as they stand, with its highlighted rows and where it is scrolled to.
struct KeptList {
    QList<ListBox::RowCopy> rows;
    QList<int> selected;
    int currentRow = -1;
    int currentColumn = -1;
    int scroll = 0;
};

KeptList keepList(const ListBox* list) {
    KeptList kept;
    kept.rows = list->copyAllRows();
    for (int r = 0; r < list->rowCount(); ++r) {
        if (list->isRowSelected(r))
            kept.selected.append(r);
    }
    kept.currentRow = list->currentRow();
    kept.currentColumn = list->currentColumn();
    kept.scroll = list->verticalScrollBar()->value();
    return kept;
}

// Without the list's signals: the context that goes with the rows is put back beside them.
void restoreList(ListBox* list, const KeptList& kept) {
    const QSignalBlocker quiet(list);
    list->putAllRows(kept.rows);
    list->clearSelection();
    for (int r : kept.selected)
        list->setRowSelected(r, true);
    list->selectionModel()->setCurrentIndex(list->model()->index(kept.currentRow, kept.currentColumn),
                                            QItemSelectionModel::NoUpdate);
    list->verticalScrollBar()->setValue(kept.scroll);
}

} // namespace

// Everything of the main window that the import changes, taken as it stands: nothing is
// read back from the database to put it back, so the window is as the user left it.
struct MainWindowExchange::Work {
    FixtureTypeHeader header;
    int moduleClassRow = 0;
    int moduleBeamRow = 0;
    QString intensityShown;
    QString fileName;
    bool fileNameShown = false;

    KeptList dmx;
    KeptList sets;

    qint32 rowDmxChannels = -1;
    qint32 columnDmxChannels = 0;
    QString uidCurrent;
    QString attributeName;
    QString attributeCoarse;
    QString attributeFine;
    QString highlightValue;
    QString isDmxBreak;
    qint32 biggestBreakNumber = 0;
    qint32 rowChannelset = -1;
    qint32 columnChannelset = 0;
    QString subAttribute;
    bool warningChannel = false;
    bool warningAttribute = false;
    bool warningFifthStart = false;
    QString functionsCaption;
    bool deleteAllEnabled = false;
    bool deleteRowEnabled = false;
    bool editRowEnabled = false;
    bool addSetEnabled = false;

    QStringList panelTexts;
    QList<bool> panelFieldsEnabled;
    QString panelSubAttribute;
    QString panelPhysical;
    QString panelDmxRange;
    QString groupBoxTitle;
    bool allowEditing = false;
    bool allowEditingEnabled = false;
    qint32 bitSize = 0;
    bool drawColourChip = false;
    QColor colourChip;
    QPalette chipPalette;
    bool chipShown = false;
};

MainWindowExchange::MainWindowExchange() = default;

MainWindowExchange::~MainWindowExchange() {
    delete inputFilter_.data();
}

FixtureTypeHeader MainWindowExchange::fixtureTypeHeader() const {
    FixtureTypeHeader h;
    Window1* w = Window1::existing();
    if (!w)
        return h;
    h.name = w->TextFieldFixTypeName->text();
    h.shortName = w->TextFieldFixTypeShortName->text();
    h.manufacturer = w->TextFieldManufacturer->text();
    h.shortManufacturer = w->TextFieldShortManufacturer->text();
    h.mode = w->TextFieldFixTypeMode->text();
    h.moduleClass = w->PopupMenuModuleClass->currentText();
    h.beamType = w->PopupMenuModuleBeam->currentText();
    h.beamAngle = w->TextFieldFixTypeBeamAngle->text();
    h.beamIntensity = w->SliderBeamInt->value();
    return h;
}

// Setting a field's text raises its change handling, as typing does: the name and the
// manufacturer generate their short forms and every change shows the new file name.
void MainWindowExchange::setFixtureTypeName(const QString& text) {
    if (Window1* w = Window1::existing())
        w->TextFieldFixTypeName->setText(text);
}

void MainWindowExchange::setFixtureTypeMode(const QString& text) {
    if (Window1* w = Window1::existing())
        w->TextFieldFixTypeMode->setText(text);
}

void MainWindowExchange::setFixtureTypeShortName(const QString& text) {
    if (Window1* w = Window1::existing())
        w->TextFieldFixTypeShortName->setText(text);
}

void MainWindowExchange::setManufacturer(const QString& text) {
    if (Window1* w = Window1::existing())
        w->TextFieldManufacturer->setText(text);
}

void MainWindowExchange::setShortManufacturer(const QString& text) {
    if (Window1* w = Window1::existing())
        w->TextFieldShortManufacturer->setText(text);
}

void MainWindowExchange::selectModuleClassRow(int row) {
    Window1* w = Window1::existing();
    if (w && row >= 0 && row < w->PopupMenuModuleClass->count())
        w->PopupMenuModuleClass->setCurrentIndex(row);
}

void MainWindowExchange::selectModuleBeamRow(int row) {
    Window1* w = Window1::existing();
    if (w && row >= 0 && row < w->PopupMenuModuleBeam->count())
        w->PopupMenuModuleBeam->setCurrentIndex(row);
}

// The slider keeps the value within its range and snaps it to whole thousands itself.
void MainWindowExchange::setBeamIntensity(int value) {
    if (Window1* w = Window1::existing())
        w->SliderBeamInt->setValue(value);
}

void MainWindowExchange::setBeamAngle(const QString& text) {
    if (Window1* w = Window1::existing())
        w->TextFieldFixTypeBeamAngle->setText(text);
}

void MainWindowExchange::appendDmxChannel(const ImportedDmxChannel& channel) {
    Window1* w = Window1::existing();
    if (!w)
        return;
    ListBox* list = w->ListBoxDMXChannels;
    list->addRow({channel.coarse});
    const int row = list->lastIndex();
    list->setCell(row, Fine, channel.fine);
    list->setCell(row, Attribute, channel.attribute);
    list->setCell(row, Uid, channel.uid);
    list->setCellType(row, StartAddr, ListBox::CellType::CheckBox);
    list->setCellCheck(row, StartAddr, channel.startTicked);
    list->setCellTag(row, StartAddr, channel.startTag);
    list->setCell(row, Highlight, channel.highlight);
    keepTurning();
}

void MainWindowExchange::showChannel(const QString& uid) {
    if (importing_) {
        uidToShow_ = uid;
        channelToShow_ = true;
        keepTurning();
        return;
    }
    loadChannel(uid);
}

void MainWindowExchange::loadChannel(const QString& uid) {
    Window1* w = Window1::existing();
    if (!w)
        return;
    // The channel's row becomes the highlighted one, so the whole selection context
    // is that of the channel shown; a channel without a row yet leaves none current.
    const ListBox* list = w->ListBoxDMXChannels;
    int row = -1;
    for (int r = 0; r < list->rowCount() && row < 0 && !uid.isEmpty(); ++r) {
        if (list->cell(r, Uid) == uid)
            row = r;
    }
    w->makeDmxChannelCurrent(row);
}

void MainWindowExchange::keepTurning() {
    if (!importing_ || (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventsEveryMs))
        return;
    // All events, input included: the filter drops the input, so none of it waits to
    // act on the window once the import ends.
    inputFilter_->handleEvents();
    sinceEvents_.start();
}

void MainWindowExchange::setImportRunning(bool running) {
    Window1* w = Window1::existing();
    if (running) {
        importing_ = true;
        channelToShow_ = false;
        uidToShow_.clear();
        if (!inputFilter_) {
            inputFilter_ = new ImportInputFilter(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(inputFilter_);
        }
    }
    if (w) {
        // The growing list is drawn once, when it is whole: redrawing it every frame
        // would cost more than reading the file.
        if (running)
            w->ListBoxDMXChannels->setUpdatesEnabled(false);
        w->WorkingLabel->setVisible(running);
        w->WorkingLabel->setEnabled(running);
        w->WorkingProgressWheel->setVisible(running);
        w->WorkingProgressWheel->setEnabled(running);
    }
    if (running) {
        // The label is drawn before the file is parsed, and whatever the user did
        // since choosing the file is dropped.
        inputFilter_->handleEvents();
        sinceEvents_.start();
        return;
    }
    if (!importing_)
        return;
    // Input that arrived since the events were last handled is dropped too, before
    // the user's input reaches the windows again.
    if (inputFilter_)
        inputFilter_->handleEvents();
    importing_ = false;
    channelToShow_ = false;
    uidToShow_.clear();
    kept_.reset();
    delete inputFilter_.data();
    if (w)
        w->ListBoxDMXChannels->setUpdatesEnabled(true);
}

void MainWindowExchange::finishImport() {
    // What the last element showed, loaded once.
    if (channelToShow_)
        loadChannel(uidToShow_);
    channelToShow_ = false;
    uidToShow_.clear();
    Window1* w = Window1::existing();
    if (!w)
        return;
    // The rows read keep the file's start-address numbers; their order and marks are
    // stored as the list shows them, and a collision the file brings shows.
    DBAccessController().UpdateAllDmxRows();
    w->CheckForErrors();
}

void MainWindowExchange::keepWork() {
    kept_.reset();
    const Window1* w = Window1::existing();
    if (!w)
        return;
    auto work = std::make_unique<Work>();
    work->header = fixtureTypeHeader();
    work->moduleClassRow = w->PopupMenuModuleClass->currentIndex();
    work->moduleBeamRow = w->PopupMenuModuleBeam->currentIndex();
    work->intensityShown = w->SliderBeamIntLabel->text();
    work->fileName = w->LabelFilename->text();
    work->fileNameShown = !w->LabelFilename1->isHidden();

    work->dmx = keepList(w->ListBoxDMXChannels);
    work->sets = keepList(w->ListBoxChannelSets);

    work->rowDmxChannels = w->mRowDmxChannels;
    work->columnDmxChannels = w->mColumnDmxChannels;
    work->uidCurrent = w->mUIDCurrent;
    work->attributeName = w->mAttributeNameDmxChannels;
    work->attributeCoarse = w->mAttributeCoarseDmxChannels;
    work->attributeFine = w->mAttributeFineDmxChannels;
    work->highlightValue = w->mAttributeHighlightValue;
    work->isDmxBreak = w->mIsDmxBreak;
    work->biggestBreakNumber = w->BiggestBreakNumber;
    work->rowChannelset = w->mRowChannelset;
    work->columnChannelset = w->mColumnChannelset;
    work->subAttribute = w->mSubAttributeChannelSets;
    work->warningChannel = w->WarningDuplicateChannel;
    work->warningAttribute = w->WarningDuplicateAttribute;
    work->warningFifthStart = w->WarningFifthStartAddress;
    work->functionsCaption = w->LabelFunctions->text();
    work->deleteAllEnabled = w->PushButtonDeleteAllRows->isEnabled();
    work->deleteRowEnabled = w->PushButtonDeleteRow->isEnabled();
    work->editRowEnabled = w->PushButtonEditRow->isEnabled();
    work->addSetEnabled = w->PushButtonAddRowChannelset->isEnabled();

    const ContainerControlSubAtts* panel = w->ContainerControlSubAtts1;
    for (const QLineEdit* field : panelFields(panel)) {
        work->panelTexts.append(field->text());
        work->panelFieldsEnabled.append(field->isEnabled());
    }
    work->panelSubAttribute = panel->LabelSubAttributeCurrent->text();
    work->panelPhysical = panel->LabelFeaturePhysical->text();
    work->panelDmxRange = panel->LabelFeatureDmxRange->text();
    work->groupBoxTitle = w->GroupBox1->title();
    work->allowEditing = panel->CheckBox1->isChecked();
    work->allowEditingEnabled = panel->CheckBox1->isEnabled();
    work->bitSize = panel->mBitSize;
    work->drawColourChip = panel->DrawColourChip;
    work->colourChip = panel->ColourChip;
    work->chipPalette = panel->RectangleColourChip->palette();
    work->chipShown = !panel->RectangleColourChip->isHidden();
    kept_ = std::move(work);
}

void MainWindowExchange::restoreWork() {
    Window1* w = Window1::existing();
    if (!w || !kept_)
        return;
    const Work& work = *kept_;
    // The fields as they were, without their change handling: the short names and the
    // file name are put back as they stood, not worked out again.
    const std::pair<QLineEdit*, const QString*> fields[] = {
        {w->TextFieldFixTypeName, &work.header.name},
        {w->TextFieldFixTypeMode, &work.header.mode},
        {w->TextFieldFixTypeShortName, &work.header.shortName},
        {w->TextFieldManufacturer, &work.header.manufacturer},
        {w->TextFieldShortManufacturer, &work.header.shortManufacturer},
        {w->TextFieldFixTypeBeamAngle, &work.header.beamAngle},
    };
    for (const auto& [field, text] : fields) {
        const QSignalBlocker quiet(field);
        field->setText(*text);
    }
    {
        const QSignalBlocker quietClass(w->PopupMenuModuleClass);
        const QSignalBlocker quietBeam(w->PopupMenuModuleBeam);
        const QSignalBlocker quietSlider(w->SliderBeamInt);
        w->PopupMenuModuleClass->setCurrentIndex(work.moduleClassRow);
        w->PopupMenuModuleBeam->setCurrentIndex(work.moduleBeamRow);
        w->SliderBeamInt->setValue(work.header.beamIntensity);
    }
    w->SliderBeamIntLabel->setText(work.intensityShown);
    w->LabelFilename->setText(work.fileName);
    w->LabelFilename1->setVisible(work.fileNameShown);

    restoreList(w->ListBoxDMXChannels, work.dmx);
    restoreList(w->ListBoxChannelSets, work.sets);

    w->mRowDmxChannels = work.rowDmxChannels;
    w->mColumnDmxChannels = work.columnDmxChannels;
    w->mUIDCurrent = work.uidCurrent;
    w->mAttributeNameDmxChannels = work.attributeName;
    w->mAttributeCoarseDmxChannels = work.attributeCoarse;
    w->mAttributeFineDmxChannels = work.attributeFine;
    w->mAttributeHighlightValue = work.highlightValue;
    w->mIsDmxBreak = work.isDmxBreak;
    w->BiggestBreakNumber = work.biggestBreakNumber;
    w->mRowChannelset = work.rowChannelset;
    w->mColumnChannelset = work.columnChannelset;
    w->mSubAttributeChannelSets = work.subAttribute;
    w->WarningDuplicateChannel = work.warningChannel;
    w->WarningDuplicateAttribute = work.warningAttribute;
    w->WarningFifthStartAddress = work.warningFifthStart;
    w->LabelFunctions->setText(work.functionsCaption);
    w->PushButtonDeleteAllRows->setEnabled(work.deleteAllEnabled);
    w->PushButtonDeleteRow->setEnabled(work.deleteRowEnabled);
    w->PushButtonEditRow->setEnabled(work.editRowEnabled);
    w->PushButtonAddRowChannelset->setEnabled(work.addSetEnabled);

    ContainerControlSubAtts* panel = w->ContainerControlSubAtts1;
    const QList<QLineEdit*> panelFieldList = panelFields(panel);
    for (int i = 0; i < panelFieldList.size(); ++i) {
        panelFieldList[i]->setText(work.panelTexts.value(i));
        panelFieldList[i]->setEnabled(work.panelFieldsEnabled.value(i));
    }
    panel->LabelSubAttributeCurrent->setText(work.panelSubAttribute);
    panel->LabelFeaturePhysical->setText(work.panelPhysical);
    panel->LabelFeatureDmxRange->setText(work.panelDmxRange);
    w->GroupBox1->setTitle(work.groupBoxTitle);
    panel->CheckBox1->setChecked(work.allowEditing);
    panel->CheckBox1->setEnabled(work.allowEditingEnabled);
    panel->mBitSize = work.bitSize;
    panel->DrawColourChip = work.drawColourChip;
    panel->ColourChip = work.colourChip;
    panel->RectangleColourChip->setPalette(work.chipPalette);
    panel->RectangleColourChip->setVisible(work.chipShown);
    kept_.reset();
}
