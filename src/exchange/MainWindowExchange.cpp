#include "exchange/MainWindowExchange.h"

#include "store/DBAccessController.h"

#include "shell/Window1.h"
#include "ui/ListBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>

namespace {

// The columns of the DMX channel list.
enum DmxColumn { Coarse = 0, Fine = 1, Attribute = 2, Uid = 3, StartAddr = 4, Highlight = 5 };

// About one frame: the longest the window goes without handling its events.
constexpr qint64 kEventsEveryMs = 16;

// Refuses the main window's close while an import fills it; the user can close it
// once the import is done.
class CloseBlocker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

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
    if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventsEveryMs)
        return;
    // Painting and timers only: a click or a key now would act on a half-read fixture type.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceEvents_.start();
}

void MainWindowExchange::setImportRunning(bool running) {
    Window1* w = Window1::existing();
    if (running) {
        importing_ = true;
        channelToShow_ = false;
        uidToShow_.clear();
        sinceEvents_.start();
        if (w) {
            if (!closeBlocker_) {
                closeBlocker_ = new CloseBlocker(w);
                w->installEventFilter(closeBlocker_);
            }
            // The growing list is drawn once, when it is whole: redrawing it every
            // frame would cost more than reading the file.
            w->ListBoxDMXChannels->setUpdatesEnabled(false);
        }
    } else if (importing_) {
        importing_ = false;
        // What the last element showed, loaded once.
        if (channelToShow_)
            showChannel(uidToShow_);
        channelToShow_ = false;
        uidToShow_.clear();
        delete closeBlocker_.data();
        if (w)
            w->ListBoxDMXChannels->setUpdatesEnabled(true);
    }
    if (!w)
        return;
    w->WorkingLabel->setVisible(running);
    w->WorkingLabel->setEnabled(running);
    w->WorkingProgressWheel->setVisible(running);
    w->WorkingProgressWheel->setEnabled(running);
    if (!running) {
        // The rows read keep the file's start-address numbers; their order and marks
        // are stored as the list shows them, and a collision the file brings shows.
        DBAccessController().UpdateAllDmxRows();
        w->CheckForErrors();
    }
}
