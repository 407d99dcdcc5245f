#pragma once

#include "exchange/ExchangeLinks.h"
#include "shell/MainWindowSnapshot.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <memory>

class ImportInputFilter;

// The main window as the export reads it and the import fills it: its header fields,
// its DMX channel list, the working label and the refreshing of the channel-set list
// and the subattribute panel. Reaches the open main window only; with none open the
// header reads as empty fields and the import's writes go nowhere.
//
// While an import runs (between setImportRunning(true) and (false)) the channel to
// show is only remembered: the selection context, the channel-set list and the panel
// are loaded once, for the channel shown last, when the file has been read. Loading
// them for every element would cost a query per element over a growing table, and
// nobody sees those states. Instead the application handles its events every frame or
// so, so that the progress wheel turns; meanwhile what the user types or clicks in any
// window is dropped, not queued, and every close request is refused.
class MainWindowExchange : public FixtureTypeHeaderSource, public ImportTarget {
public:
    MainWindowExchange();
    ~MainWindowExchange() override;

    FixtureTypeHeader fixtureTypeHeader() const override;

    void setFixtureTypeName(const QString& text) override;
    void setFixtureTypeMode(const QString& text) override;
    void setFixtureTypeShortName(const QString& text) override;
    void setManufacturer(const QString& text) override;
    void setShortManufacturer(const QString& text) override;
    void selectModuleClassRow(int row) override;
    void selectModuleBeamRow(int row) override;
    void setBeamIntensity(int value) override;
    void setBeamAngle(const QString& text) override;
    void appendDmxChannel(const ImportedDmxChannel& channel) override;
    void showChannel(const QString& uid) override;
    void setImportRunning(bool running) override;
    void keepWork() override;
    void finishImport() override;
    void restoreWork() override;

private:
    // Lets the window paint and its timers run once a frame's time has passed.
    void keepTurning();
    // Makes the channel of this uid the highlighted one and loads its context.
    void loadChannel(const QString& uid);

    bool importing_ = false;
    bool channelToShow_ = false;
    QString uidToShow_;
    QElapsedTimer sinceEvents_;
    QPointer<ImportInputFilter> inputFilter_;
    // What the main window showed before the import, as keepWork() found it.
    std::unique_ptr<MainWindowSnapshot> kept_;
};
