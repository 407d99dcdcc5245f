#pragma once

#include "support/QtPrinters.h"
#include "exchange/ExchangeLinks.h"
#include "exchange/XmlWriteFixtureType.h"
#include "store/MainWindowLink.h"
#include "store/WindowLinks.h"
#include "support/ScriptedInteraction.h"
#include "support/WorkingDatabase.h"
#include "support/ConsoleFileCheck.h"

#include <QByteArray>
#include <functional>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Stands in for the main window: its header fields, its DMX channel list and what the
// import asked it to show. Setting the name or the manufacturer generates the short
// one, as the real fields' change handling does.
class FakeMainWindow : public FixtureTypeHeaderSource,
                       public ImportTarget,
                       public MainWindowLink,
                       public MainWindowListsLink {
public:
    FixtureTypeHeader header;
    QList<ImportedDmxChannel> dmxRows;
    QStringList shownChannels;
    QList<bool> runningStates;
    int listClears = 0;
    // Rows of the channel-set list and values of the panel: emptied by a clear.
    bool listsHoldSomething = true;

    FixtureTypeHeader fixtureTypeHeader() const override { return header; }

    void setFixtureTypeName(const QString& text) override {
        header.name = text;
        header.shortName = Module1::ShortNameGenerator(text);
    }
    void setFixtureTypeMode(const QString& text) override { header.mode = text; }
    void setFixtureTypeShortName(const QString& text) override { header.shortName = text; }
    void setManufacturer(const QString& text) override {
        header.manufacturer = text;
        header.shortManufacturer = Module1::ShortNameGenerator(text);
    }
    void setShortManufacturer(const QString& text) override { header.shortManufacturer = text; }
    void selectModuleClassRow(int row) override {
        static const char* rows[] = {"Headmover", "Conventional", "Mirror", "LED"};
        header.moduleClass = QString::fromLatin1(rows[row]);
    }
    void selectModuleBeamRow(int row) override {
        static const char* rows[] = {"Spot", "Wash", "Effect", "Fibre"};
        header.beamType = QString::fromLatin1(rows[row]);
    }
    void setBeamIntensity(int value) override {
        value = qBound(5000, value, 20000);
        header.beamIntensity = (value + 500) / 1000 * 1000;
    }
    void setBeamAngle(const QString& text) override { header.beamAngle = text; }
    QString currentChannelUid() const override { return shownChannels.value(shownChannels.size() - 1); }
    int dmxChannelRowCount() const override { return int(dmxRows.size()); }
    QString dmxChannelUid(int row) const override { return dmxRows.value(row).uid; }
    QString dmxChannelAttribute(int row) const override { return dmxRows.value(row).attribute; }
    bool dmxChannelStartsAddress(int row) const override { return dmxRows.value(row).startTicked; }
    void removeAllChannelSetRows() override { listsHoldSomething = false; }
    void removeAllDmxChannelRows() override {
        ++listClears;
        dmxRows.clear();
    }
    void appendDmxChannel(const ImportedDmxChannel& channel) override { dmxRows.append(channel); }
    void showChannel(const QString& uid) override { shownChannels.append(uid); }
    void setImportRunning(bool running) override { runningStates.append(running); }
    void keepWork() override { kept = {header, dmxRows, shownChannels, listsHoldSomething}; }
    void finishImport() override {}
    void restoreWork() override {
        header = kept.header;
        dmxRows = kept.dmxRows;
        shownChannels = kept.shownChannels;
        listsHoldSomething = kept.listsHoldSomething;
    }

    QString manufacturerText() const override { return header.manufacturer; }
    QString fixtureTypeNameText() const override { return header.name; }
    QString fixtureTypeModeText() const override { return header.mode; }
    void setDatabaseNotEncryptedVisible(bool) override {}

private:
    struct Kept {
        FixtureTypeHeader header;
        QList<ImportedDmxChannel> dmxRows;
        QStringList shownChannels;
        bool listsHoldSomething = true;
    } kept;
};

// One channel-set row as the main window writes it. The export numbers channel
// types, functions and sets itself; the indexes given here only stand until then.
struct ChannelRow {
    QString uid = "1001";
    QString typeIndex = "0";
    QString attribute = "DIM";
    QString feature = "DIMMER";
    QString preset = "DIMMER";
    QString coarse = "1";
    QString fine = "";
    QString highlight = "";
    QString defaultValue = "";
    QString part = "1";
    QString functionIndex = "0";
    QString subattribute = "DIM";
    // The function's own ranges, which the export writes.
    QString from = "0";
    QString to = "100";
    QString minDmx24 = "0";
    QString maxDmx24 = "16777215";
    QString physFrom = "0";
    QString physTo = "1";
    QString setIndex = "0";
    QString setName = "Open";
    QString fromDmx = "0";
    QString toDmx = "255";
    QString slotIndex = "-";
    QString slotFrom = "";
    QString slotTo = "";
    QString autoCreate = "false";
    QString breakFlag = "yes";
    QString listIndex = "0";
    // The wheel the function names; none when null.
    QString wheelNumber;
};

struct RememberedFunction {
    QString subattribute = "DIM";
    QString attribute = "DIM";
    QString from = "0";
    QString to = "100";
    QString minDmx24 = "0";
    QString maxDmx24 = "16777215";
    QString physFrom = "0";
    QString physTo = "1";
    QString wheelNumber = "";
};

void insertChannelRow(const ChannelRow& row);
void insertRemembered(const RememberedFunction& function);
void insertSlot(const QString& wheelIndex, const QString& slotIndex, const QString& mediaName,
                const QString& subattribute = "COLOR1", const QString& attribute = "COLOR1");
void insertMacroStep(const QString& macroIndex, const QString& name, const QString& stepIndex,
                     const QString& attribute = "DIM");
// A catalogue entry of the tests' own (removed again after each test).
void insertCatalogueEntry(const QString& preset, const QString& feature, const QString& attribute,
                          const QString& subattribute);

qint64 countRows(const char* table);

// The file's bytes, or empty.
QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

// The document reduced to a canonical form (no whitespace between elements, attributes
// sorted), so that two files of the same content compare equal.
QByteArray canonical(const QByteArray& xml);

// The attributes of the n-th element of that name in document order, or nothing.
using Attributes = QMap<QString, QString>;
std::optional<Attributes> elementAttributes(const QByteArray& xml, const char* name, int n = 0);
int elementCount(const QByteArray& xml, const char* name);
// Hands `visit` the name and attributes of every element, in document order. Answers
// why the file could not be read to its end, empty when it could.
QString eachElement(const QByteArray& xml,
                    const std::function<void(const QString& name, const Attributes& attributes)>& visit);
// Names of the child elements of the n-th element of that name.
QStringList childNames(const QByteArray& xml, const char* name, int n = 0);
QString elementText(const QByteArray& xml, const char* name);

class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Exports through the folder command into the temporary folder; the file's bytes, or
    // empty when no file was written. The file is held to the console's rules, but for
    // what the test's rows bring on purpose.
    QByteArray exportToFolder(const QList<consolefile::Allowance>& onPurpose = {});
    QString exportedPath() const;
    // Imports a file through the import command.
    void importFile(const QString& path);
    void importText(const QByteArray& xml);

    FakeMainWindow window;
    QTemporaryDir temp;
};

inline QString dataFile(const char* name) {
    return QStringLiteral(QUORVANE_TEST_DATA "/") + QLatin1StringView(name);
}
