#include "exchange/ExchangeLinks.h"
#include "exchange/XmlReadFixtureTypes.h"
#include "exchange/XmlWriteFixtureType.h"
#include "shell/FileTypes.h"
#include "store/ChannelFunctionDefaults.h"
#include "store/DBAccessController.h"
#include "store/Module1.h"
#include "store/UserInteraction.h"
#include "store/XmlEventReader.h"
#include "ui/ChannelWindows.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

namespace {

// Empties the four tables of the fixture type and the main window's lists. False,
// after its message, when the tables could not be emptied: the import must not then
// mix the file's rows with the old ones.
bool emptyFixtureType() {
    DBAccessController access;
    access.DeleteAllDBRows();
    // The data-access class has shown its message when the delete failed; this check
    // only tells the import to stop, so it shows none of its own.
    store::Rows left;
    const bool counted = Module1::myDB->select(
        "SELECT (SELECT COUNT(*) FROM channeltype_table) + (SELECT COUNT(*) FROM channelfunction_table) + "
        "(SELECT COUNT(*) FROM macro_table) + (SELECT COUNT(*) FROM wheel_table) AS LEFT_ROWS",
        {}, &left);
    return counted && !left.empty() && left.front().integer("LEFT_ROWS") == 0;
}

// Shows the working label for as long as the file is read, however the reading ends.
class ImportRunning {
public:
    explicit ImportRunning(ImportTarget* target) : target_(target) {
        if (target_)
            target_->setImportRunning(true);
    }
    ~ImportRunning() {
        if (target_)
            target_->setImportRunning(false);
    }
    ImportRunning(const ImportRunning&) = delete;
    ImportRunning& operator=(const ImportRunning&) = delete;

private:
    ImportTarget* target_;
};

} // namespace

namespace Module1 {

void ChooseExportFile() {
    const QString folder = UserInteraction::current().chooseFolder(
        QStringLiteral("Choose Destination Folder for your fixture XML file"), QStringLiteral("Save To Folder"));
    if (folder.isEmpty())
        return;
    // A folder export writes into the folder itself, never into a drive's console folders.
    chosenFolder.reset();
    XmlWriteFixtureType writer;
    writer.exportLocationTam3 = folder;
    writer.exportLocationObl2 = folder;
    writer.writeXMLData01();
}

void openOblon2FixtureTypes() {
    UserInteraction& ui = UserInteraction::current();
    if (FileTypes::XMLFileType().name.isEmpty())
        FileTypes::Initialize();
    const QString path = ui.chooseOpenFile(
        QStringLiteral("Import FixtureType"),
        {FileTypes::XMLFileType().nameFilter(), FileTypes::XMLPFileType().nameFilter()});
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    if (!info.exists()) {
        ui.showMessage(QStringLiteral("An unknown error has occured, please describe what steps you took before this "
                                      "error and notify support@zq-quorvane.com."));
        return;
    }
    if (FileTypes::typeNameOf(path) == FileTypes::XMLPFileType().name) {
        ui.showMessage(QStringLiteral("This file cannot be opened with Quorvane."));
        return;
    }
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        ui.showMessage(QStringLiteral("The file %1 could not be read: %2")
                           .arg(info.fileName(), info.isFile() ? file.errorString() : QStringLiteral("it is a folder")));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    // The whole file is parsed before anything changes, so a file that is not
    // well-formed leaves the fixture type under edit as it was.
    QString error;
    const std::unique_ptr<XmlDocument> document = XmlDocument::parse(bytes, &error);
    if (!document) {
        ui.showMessage(QStringLiteral("XML error: ") + error);
        return;
    }

    // A well-formed document of another kind would empty the fixture type for nothing.
    if (!document->hasElement("FixtureType")) {
        ui.showMessage(info.fileName() + QStringLiteral(" is not a fixture-type file; nothing was imported."));
        return;
    }

    // Macros the editor would mix up are refused before anything changes.
    if (const QString problem = XmlReadFixtureTypes::macroProblem(*document); !problem.isEmpty()) {
        ui.showMessage(info.fileName() + QStringLiteral(" was not imported: ") + problem);
        return;
    }

    ImportTarget* target = exchange::importTarget();
    // Imported UIDs start again at 1001: a window left open on a channel could match
    // an imported one and write into it.
    ChannelWindows::closeAllUnsaved();
    if (!emptyFixtureType())
        return;

    XmlReadFixtureTypes reader;
    reader.Output = target;
    {
        ImportRunning running(target);
        // All rows in one transaction: a commit of the in-memory database passes over
        // every page written so far, so committing each row made the import grow with
        // the square of the file. Each row still stands alone (XmlReadFixtureTypes).
        store::WriteFrame rows(*myDB);
        try {
            reader.walk(*document);
        } catch (const std::exception& e) {
            ui.showMessage(QStringLiteral("The import of %1 stopped before its end: %2")
                               .arg(info.fileName(), QString::fromLocal8Bit(e.what())));
        } catch (...) {
            ui.showMessage(QStringLiteral("The import of %1 stopped before its end.").arg(info.fileName()));
        }
        // A set that stands outside any function in the file leaves its function
        // without remembered values; it takes those a new function starts with now,
        // so that the window shows and the export writes what is stored, and no
        // export has to fill them in.
        channelfunctiondefaults::rememberMissing();
        // What was read is kept, as each row's own transaction kept it.
        rows.commit();
    }
    // A channel added afterwards must not take a UID that an imported channel carries.
    if (actualUID < reader.actualUIDCounter)
        actualUID = reader.actualUIDCounter;
}

} // namespace Module1
