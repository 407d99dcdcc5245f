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
    h.beamAngle = w->beamAngleForFile();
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
    if (const Window1* w = Window1::existing())
        kept_ = std::make_unique<MainWindowSnapshot>(*w);
}

void MainWindowExchange::restoreWork() {
    Window1* w = Window1::existing();
    if (!w || !kept_)
        return;
    kept_->restore(*w);
    kept_.reset();
}
