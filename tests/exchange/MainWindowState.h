#pragma once

#include "exchange/MainWindowExchange.h"

#include <QStringList>

class Window1;

// The main window as the import drives it (MainWindowExchange), with a hook after each
// call for the tests to look in or change what it does.
class ForwardingTarget : public ImportTarget {
public:
    void setFixtureTypeName(const QString& t) override { window.setFixtureTypeName(t); }
    void setFixtureTypeMode(const QString& t) override { window.setFixtureTypeMode(t); }
    void setFixtureTypeShortName(const QString& t) override { window.setFixtureTypeShortName(t); }
    void setManufacturer(const QString& t) override { window.setManufacturer(t); }
    void setShortManufacturer(const QString& t) override { window.setShortManufacturer(t); }
    void selectModuleClassRow(int row) override { window.selectModuleClassRow(row); }
    void selectModuleBeamRow(int row) override { window.selectModuleBeamRow(row); }
    void setBeamIntensity(int value) override { window.setBeamIntensity(value); }
    void setBeamAngle(const QString& t) override { window.setBeamAngle(t); }
    void appendDmxChannel(const ImportedDmxChannel& c) override { window.appendDmxChannel(c); }
    void showChannel(const QString& uid) override { window.showChannel(uid); }
    void setImportRunning(bool running) override { window.setImportRunning(running); }
    void keepWork() override { window.keepWork(); }
    void finishImport() override { window.finishImport(); }
    void restoreWork() override { window.restoreWork(); }

    ::MainWindowExchange window;
};

// Everything an import leaves for the user to see or the export to write: the messages,
// the four tables, both lists (cells, tags, ticks, borders, highlighted rows), the
// selection context, the panel, the header and the counter of UIDs.
QStringList finalState(Window1* w, const QStringList& messages);
