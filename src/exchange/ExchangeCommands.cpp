#include "exchange/ExchangeLinks.h"
#include "exchange/ExchangedWork.h"
#include "exchange/XmlReadFixtureTypes.h"
#include "exchange/XmlWriteFixtureType.h"
#include "shell/FileTypes.h"
#include "store/ChannelFunctionDefaults.h"
#include "store/DBAccessController.h"
#include "store/MacroSteps.h"
#include "store/Module1.h"
#include "store/UserInteraction.h"
#include "store/XmlEventReader.h"
#include "ui/ChannelWindows.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

namespace {

// Empties the four tables of the fixture type and the main window's lists, inside the
// import's transaction. False when the tables could not be emptied: the import must
// not then mix the file's rows with the old ones.
bool emptyFixtureType() {
    DBAccessController access;
    access.DeleteAllDBRows();
    store::Rows left;
    const bool counted = Module1::myDB->select(
        "SELECT (SELECT COUNT(*) FROM channeltype_table) + (SELECT COUNT(*) FROM channelfunction_table) + "
        "(SELECT COUNT(*) FROM macro_table) + (SELECT COUNT(*) FROM wheel_table) AS LEFT_ROWS",
        {}, &left);
    return counted && !left.empty() && left.front().integer("LEFT_ROWS") == 0;
}

// Shows the working label for as long as the file is parsed and read, however the
// reading ends.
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

// Every refusal of a file reads alike: its name first, then why.
QString notImported(const QString& fileName, const QString& reason) {
    return fileName + QStringLiteral(" was not imported: ") + reason;
}

// A reason as the end of a sentence.
QString sentence(QString reason) {
    reason = reason.trimmed();
    if (!reason.endsWith(u'.'))
        reason += u'.';
    return reason;
}

// Replaces the fixture type with the document's, all of it or none: the old rows are
// deleted and the new ones stored in one transaction, which commits only when the
// whole file has been read and the list's order stored. Answers why it did not, or
// empty text once the new fixture type is committed.
QString storeFixtureType(const XmlDocument& document, ImportTarget* target, qint32* lastUid) {
    store::Database& db = *Module1::myDB;
    // The import says what went wrong, once; the frame keeps the reason.
    store::QuietWrites quiet(db);
    // All rows in one transaction: a commit of the in-memory database passes over
    // every page written so far, so committing each row made the import grow with
    // the square of the file.
    store::WriteFrame rows(db);
    XmlReadFixtureTypes reader;
    reader.Output = target;
    try {
        if (!emptyFixtureType())
            return sentence(QStringLiteral("the fixture type under edit could not be emptied: ") +
                            (rows.failure().isEmpty() ? db.lastError() : rows.failure()));
        reader.walk(document);
        // A set that stands outside any function in the file leaves its function
        // without remembered values; it takes those a new function starts with now,
        // so that the window shows and the export writes what is stored, and no
        // export has to fill them in.
        channelfunctiondefaults::rememberMissing();
        // The macros as the file holds them are written as held, whatever they name.
        macrosteps::rememberImportedSteps();
        if (target)
            target->finishImport();
        if (rows.commit()) {
            *lastUid = reader.actualUIDCounter;
            return {};
        }
    } catch (const XmlReadFixtureTypes::RowRefused& refused) {
        return sentence(refused.reason);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("there was not enough memory to read it.");
    } catch (const std::exception& e) {
        return sentence(QStringLiteral("the reading stopped before its end: ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return QStringLiteral("the reading stopped before its end.");
    }
    const QString failure = rows.failure();
    return sentence(QStringLiteral("the database could not store it: ") +
                    (failure.isEmpty() ? QStringLiteral("the transaction did not commit") : failure));
}

// Why a file the parser refused was not imported, in the words of someone who loads
// files on a console, the parser's own text kept behind them.
QString parseRefusal(const XmlParseFailure& failure) {
    using Kind = XmlParseFailure::Kind;
    const QString at = failure.line > 0 ? QStringLiteral(" (line %1)").arg(failure.line) : QString();
    const QString parserText =
        failure.parserText.isEmpty() ? QString() : QStringLiteral(": ") + failure.parserText;
    switch (failure.kind) {
    case Kind::EndsEarly:
        return sentence(QStringLiteral("the file ends early") + at + parserText);
    case Kind::Empty:
        return QStringLiteral("the file is empty.");
    case Kind::NotUtf8:
        return sentence(QStringLiteral("the file is not valid UTF-8 text") + at + parserText);
    case Kind::Encoding:
        return sentence(QStringLiteral("the file's text cannot be read in the encoding it declares") + at +
                        parserText);
    case Kind::EntitiesTooLarge:
        return sentence(QStringLiteral("the file's entities expand too far") + at + parserText);
    case Kind::OutOfMemory:
        return QStringLiteral("there was not enough memory to read it.");
    case Kind::TooLarge:
        return QStringLiteral("the file is too large to be read (2 GB at most).");
    case Kind::NotWellFormed:
        break;
    }
    return sentence(QStringLiteral("the file is not well-formed XML") + at + parserText);
}

// From the parse of the file to the new fixture type stored, while the working label
// shows. Answers the one message to show, or empty text when the file was imported.
QString importDocument(const QByteArray& bytes, const QString& fileName, ImportTarget* target) {
    // The whole file is parsed before anything changes, so a file that is not
    // well-formed leaves the fixture type under edit as it was.
    XmlParseFailure failure;
    const std::unique_ptr<XmlDocument> document = XmlDocument::parse(bytes, &failure);
    if (!document)
        return notImported(fileName, parseRefusal(failure));

    // A well-formed document of another kind would empty the fixture type for nothing.
    if (!document->hasElement("FixtureType"))
        return notImported(fileName,
                           QStringLiteral("it is not a fixture-type file (it holds no FixtureType)."));

    // Macros the editor would mix up are refused before anything changes.
    if (const QString problem = XmlReadFixtureTypes::macroProblem(*document); !problem.isEmpty())
        return notImported(fileName, problem);
    // So are a fine channel the windows would read apart, and two functions of one
    // subattribute in a channel, which would merge.
    if (const QString problem = XmlReadFixtureTypes::channelProblem(*document); !problem.isEmpty())
        return notImported(fileName, problem);
    XmlReadFixtureTypes::groupChannelsByStartAddress(*document);

    // Imported UIDs start again at 1001: a window left open on a channel could match
    // an imported one and write into it.
    ChannelWindows::closeAllUnsaved();
    if (target)
        target->keepWork();
    qint32 lastUid = 0;
    const QString reason = storeFixtureType(*document, target, &lastUid);
    if (!reason.isEmpty()) {
        // The transaction has been rolled back: the tables hold the previous work.
        if (target)
            target->restoreWork();
        return notImported(fileName, reason);
    }
    // A channel added afterwards must not take a UID that an imported channel carries.
    if (Module1::actualUID < lastUid)
        Module1::actualUID = lastUid;
    return {};
}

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
    // Asked before the file is chosen, as a desktop program asks before it opens
    // another document: "Cancel" leaves the work as it is and opens nothing.
    if (!exchangedwork::mayDiscardWork(QStringLiteral("Import")))
        return;
    if (FileTypes::XMLFileType().name.isEmpty())
        FileTypes::Initialize();
    const QString path = ui.chooseOpenFile(
        QStringLiteral("Import FixtureType"),
        {FileTypes::XMLFileType().nameFilter(), FileTypes::XMLPFileType().nameFilter()});
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    // Refused before anything changes, each in one message that names the file.
    if (!info.exists()) {
        ui.showMessage(notImported(fileName, QStringLiteral("the file does not exist.")));
        return;
    }
    if (FileTypes::typeNameOf(path) == FileTypes::XMLPFileType().name) {
        ui.showMessage(notImported(fileName, QStringLiteral("xmlp files cannot be opened with Quorvane.")));
        return;
    }
    if (!info.isFile()) {
        ui.showMessage(notImported(fileName, QStringLiteral("it is a folder, not a file.")));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui.showMessage(notImported(
            fileName, sentence(QStringLiteral("the file could not be read: ") + file.errorString())));
        return;
    }
    // A read that fails part-way must not pass for a file that ends early.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        ui.showMessage(notImported(
            fileName, sentence(QStringLiteral("the file could not be read: ") + file.errorString())));
        return;
    }
    file.close();

    const exchangedwork::Replacing replacing;
    QString message;
    {
        ImportRunning running(exchange::importTarget());
        message = importDocument(bytes, fileName, exchange::importTarget());
    }
    // Shown once the label has gone and the windows take input again.
    if (!message.isEmpty()) {
        ui.showMessage(message);
        return;
    }
    // The work is now the file's.
    exchangedwork::settled();
}

} // namespace Module1
