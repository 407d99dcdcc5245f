#pragma once

#include <QString>

// What the fixture-type exchange reads from and writes into the main window. The main
// window is reached through MainWindowExchange unless a stand-in is registered (tests,
// benchmarks, the fuzzer).

// The header of the fixture type, as the main window's fields hold it at this moment.
struct FixtureTypeHeader {
    QString name;              // TextFieldFixTypeName
    QString shortName;         // TextFieldFixTypeShortName
    QString manufacturer;      // TextFieldManufacturer
    QString shortManufacturer; // TextFieldShortManufacturer
    QString mode;              // TextFieldFixTypeMode
    QString moduleClass = QStringLiteral("Headmover"); // text of PopupMenuModuleClass's selected row
    QString beamType = QStringLiteral("Spot");         // text of PopupMenuModuleBeam's selected row
    QString beamAngle;         // TextFieldFixTypeBeamAngle
    int beamIntensity = 12000; // SliderBeamInt
};

class FixtureTypeHeaderSource {
public:
    virtual ~FixtureTypeHeaderSource() = default;
    virtual FixtureTypeHeader fixtureTypeHeader() const = 0;
};

// One channel of the DMX channel list as the import appends it.
struct ImportedDmxChannel {
    QString coarse;     // "Coarse"
    QString fine;       // "Fine"
    QString attribute;  // "Attribute"
    QString uid;        // "UID" (hidden)
    bool startTicked = false; // "StartAddr" check box
    QString startTag;   // "StartAddr" cell tag: the start-address number
    QString highlight;  // "Highlight"
};

// Everything the import changes in the main window, besides emptying its lists, which
// the data-access class does through the main window's MainWindowListsLink.
//
// An import is one unit: keepWork() before anything changes, then the header, the rows
// and finishImport() inside the import's transaction; when any of it fails, the
// transaction is rolled back and restoreWork() puts the window back as it was.
class ImportTarget {
public:
    virtual ~ImportTarget() = default;

    // Header fields. Setting the name or the manufacturer runs the fields' own change
    // handling (short name, file-name label) exactly as typing would.
    virtual void setFixtureTypeName(const QString& text) = 0;
    virtual void setFixtureTypeMode(const QString& text) = 0;
    virtual void setFixtureTypeShortName(const QString& text) = 0;
    virtual void setManufacturer(const QString& text) = 0;
    virtual void setShortManufacturer(const QString& text) = 0;
    // Rows 0-3 of the two popups ("Headmover".."LED", "Spot".."Fibre").
    virtual void selectModuleClassRow(int row) = 0;
    virtual void selectModuleBeamRow(int row) = 0;
    // The slider applies its own range and snapping.
    virtual void setBeamIntensity(int value) = 0;
    virtual void setBeamAngle(const QString& text) = 0;

    // Appends one row to the DMX channel list.
    virtual void appendDmxChannel(const ImportedDmxChannel& channel) = 0;
    // Makes the channel of this uid the current one, its row highlighted and its whole
    // selection context loaded, and refreshes the channel-set list and the subattribute
    // panel from the working database. Between setImportRunning(true) and (false) the
    // target may wait and load only the channel shown last, when the import ends.
    virtual void showChannel(const QString& uid) = 0;
    // Shows or hides "Importing... please wait..." and the progress wheel. While it
    // shows, what the user types or clicks is dropped and no window can be closed.
    virtual void setImportRunning(bool running) = 0;

    // Keeps what the window shows of the work now: the header, both lists with their
    // highlighted rows, the selection context and the panel.
    virtual void keepWork() = 0;
    // The file has been read: the channel shown last is loaded, and the list's order
    // and start marks are stored in the import's transaction, collisions shown.
    virtual void finishImport() = 0;
    // Puts back what keepWork() kept, once the database holds the previous work again.
    virtual void restoreWork() = 0;
};

namespace exchange {

// The registered stand-in, or else the main window itself (MainWindowExchange).
FixtureTypeHeaderSource* headerSource();
void setHeaderSource(FixtureTypeHeaderSource* source);
ImportTarget* importTarget();
void setImportTarget(ImportTarget* target);

} // namespace exchange
