#pragma once

#include "exchange/ExchangeLinks.h"

// The main window as the export reads it and the import fills it: its header fields,
// its DMX channel list, the working label and the refreshing of the channel-set list
// and the subattribute panel. Reaches the open main window only; with none open the
// header reads as empty fields and the import's writes go nowhere.
class MainWindowExchange : public FixtureTypeHeaderSource, public ImportTarget {
public:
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
};
