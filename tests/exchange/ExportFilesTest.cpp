/*
 * Covers the file writing of an export through two paths. The export chooser's drive path writes
 * the same document into obl2/library and tam3/library on the chosen volume.
 * Module1::ChooseExportFile writes into the chosen folder itself. Volumes, overwrite answers,
 * chosen folders, questions and messages all go through scripted(), so tests set the volumes they
 * need and read back what was asked and shown. The tests also cover how file names are built and
 * limited, errors that must stop an export and be reported, and that an export keeps the
 * database's rows and prints nothing. Every drive export must leave Module1::chosenFolder empty.
 */
#include "ExchangeFixture.h"

#include "exchange/WindowExportChooser.h"
#include "store/Module1.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

class ExportFiles : public ExchangeTest {
protected:
    // Two volumes are offered. The "system" path is never created, and only the USBSTICK folder
    // exists under the temporary directory.
    void SetUp() override {
        ExchangeTest::SetUp();
        drive = QDir(temp.path()).filePath("USBSTICK");
        ASSERT_TRUE(QDir().mkpath(drive));
        scripted().volumes = {{"Macintosh HD", QDir(temp.path()).filePath("system")},
                              {"USBSTICK", drive}};
    }
    void TearDown() override {
        if (WindowExportChooser* w = WindowExportChooser::existing())
            delete w;
        ExchangeTest::TearDown();
    }

    // Built from the header at call time, so a test that changes the header gets the new name.
    QString name() const { return Module1::GenerateFileName() + ".xml"; }
    QString obl2File() const { return drive + "/obl2/library/" + name(); }
    QString tam3File() const { return drive + "/tam3/library/" + name(); }

    // Chooses the volume in the export window and presses "Save to USB".
    void saveToUsb(const QString& volume) {
        // instance() makes the chooser if none is open. The volume is picked by its text, so its
        // position in the list does not matter.
        WindowExportChooser* w = WindowExportChooser::instance();
        w->PopupMenu1->setCurrentIndex(w->PopupMenu1->findText(volume));
        QTest::mouseClick(w->PushButton1, Qt::LeftButton);
        // The chooser closes by deferred delete, and this flush lets existing() report null
        // afterwards.
        flushClosedWindows();
    }
    static void flushClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QString drive;
};

TEST_F(ExportFiles, DriveExportCreatesBothConsoleFoldersWithTheSameFile) {
    saveToUsb("USBSTICK");
    const QByteArray first = readFile(obl2File());
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(readFile(tam3File()), first);
    EXPECT_TRUE(first.startsWith("<?xml version=\"1.0\"?>\n<ZQ "));
    EXPECT_EQ(scripted().messages, QStringList{"Your fixture file ZQ@Spot_575@Mode_1 has been exported"});
    EXPECT_TRUE(scripted().questions.isEmpty());
    EXPECT_FALSE(Module1::chosenFolder.has_value());
    // Nothing may be created beside the drive, only inside it.
    EXPECT_FALSE(QFileInfo::exists(temp.path() + "/obl2")) << "nothing above the drive";
    EXPECT_EQ(WindowExportChooser::existing(), nullptr) << "the window closed";
}

TEST_F(ExportFiles, ExistingConsoleFoldersAreKeptAndOnlyMissingOnesMade) {
    writeFile(drive + "/obl2/library/other.xml", "keep me");
    // Index 2 is USBSTICK in the list built at open time. The volumes are then renamed to
    // "usbstick", so the name is looked up again at save time without regard to case. The existing
    // other.xml must survive the folder checks.
    WindowExportChooser::instance()->PopupMenu1->setCurrentIndex(2);
    // Volume names compare without regard to case.
    scripted().volumes = {{"usbstick", drive}};
    QTest::mouseClick(WindowExportChooser::existing()->PushButton1, Qt::LeftButton);
    EXPECT_EQ(readFile(drive + "/obl2/library/other.xml"), "keep me");
    EXPECT_TRUE(QFileInfo(tam3File()).isFile());
    EXPECT_TRUE(QFileInfo(obl2File()).isFile());
}

TEST_F(ExportFiles, OverwriteQuestionGuardsTheObl2Copy) {
    struct Case {
        const char* answer;
        bool written;
    };
    // A Case pairs the scripted answer to the overwrite question with whether the new file should
    // be on the drive afterwards.
    for (const Case& c : {Case{"cancelPressed", false}, Case{"actionPressed", true}}) {
        SCOPED_TRACE(c.answer);
        scripted().reset();
        scripted().volumes = {{"USBSTICK", drive}};
        writeFile(obl2File(), "old obl2");
        writeFile(tam3File(), "old tam3");
        scripted().answers = {c.answer};
        saveToUsb("USBSTICK");
        // One question only, although both copies exist. The alternate button is named but not
        // shown.
        ASSERT_EQ(scripted().questions.size(), 1);
        EXPECT_EQ(scripted().questions[0].message, "FixtureType file: ZQ@Spot_575@Mode_1.xml already exists");
        EXPECT_EQ(scripted().questions[0].action, "Overwrite");
        EXPECT_EQ(scripted().questions[0].cancel, "Cancel");
        EXPECT_EQ(scripted().questions[0].alternate, "FALSE>>>>");
        EXPECT_FALSE(scripted().questions[0].showAlternate);
        if (c.written) {
            EXPECT_TRUE(readFile(obl2File()).startsWith("<?xml"));
            EXPECT_EQ(readFile(tam3File()), readFile(obl2File()));
            EXPECT_EQ(scripted().messages, QStringList{"Your fixture file ZQ@Spot_575@Mode_1 has been exported"});
        } else {
            // Cancelling leaves both old copies as they were, and no message is shown.
            EXPECT_EQ(readFile(obl2File()), "old obl2");
            EXPECT_EQ(readFile(tam3File()), "old tam3");
            EXPECT_TRUE(scripted().messages.isEmpty());
        }
        EXPECT_FALSE(Module1::chosenFolder.has_value());
    }
}

// An existing tam3 copy alone raises no question, and it is replaced by the obl2 copy's bytes.
TEST_F(ExportFiles, AFileOnlyInTam3IsReplacedWithoutAQuestion) {
    writeFile(tam3File(), "old tam3");
    saveToUsb("USBSTICK");
    EXPECT_TRUE(scripted().questions.isEmpty());
    EXPECT_EQ(readFile(tam3File()), readFile(obl2File()));
}

TEST_F(ExportFiles, NoDriveChosenIsRefusedAndTheWindowStays) {
    // Two ways to have no drive: the placeholder row, or a volume that is unmounted after being
    // chosen. Both leave the window open and no folder made.
    for (const char* row : {"Select USB device", "Gone"}) {
        scripted().reset();
        scripted().volumes = {{"USBSTICK", drive}};
        WindowExportChooser* w = WindowExportChooser::instance();
        if (QString(row) == "Gone") {
            // Chosen while mounted, unmounted before "Save to USB".
            w->PopupMenu1->setCurrentIndex(1);
            scripted().volumes.clear();
        } else {
            w->PopupMenu1->setCurrentIndex(0);
        }
        QTest::mouseClick(w->PushButton1, Qt::LeftButton);
        EXPECT_EQ(scripted().messages, QStringList{"You haven't chosen a drive"}) << row;
        EXPECT_EQ(WindowExportChooser::existing(), w);
        EXPECT_FALSE(Module1::chosenFolder.has_value());
    }
    EXPECT_FALSE(QFileInfo::exists(drive + "/obl2"));
}

// The list holds the placeholder followed by each scripted volume in order. Refresh rebuilds the
// list from the current volumes and resets mPopupValue to the placeholder. Cancel closes the
// window.
TEST_F(ExportFiles, WindowListsEveryVolumeAndRefreshes) {
    WindowExportChooser* w = WindowExportChooser::instance();
    EXPECT_EQ(w->windowTitle(), "Export");
    ASSERT_EQ(w->PopupMenu1->count(), 3);
    EXPECT_EQ(w->PopupMenu1->itemText(0), "Select USB device");
    EXPECT_EQ(w->PopupMenu1->itemText(1), "Macintosh HD");
    EXPECT_EQ(w->PopupMenu1->itemText(2), "USBSTICK");
    EXPECT_EQ(WindowExportChooser::instance(), w) << "one window";
    scripted().volumes.append({"Second", drive});
    QTest::mouseClick(w->PushButton2, Qt::LeftButton);
    EXPECT_EQ(w->PopupMenu1->count(), 4);
    EXPECT_EQ(w->mPopupValue, "Select USB device");
    QTest::mouseClick(w->PushButton3, Qt::LeftButton);
    flushClosedWindows();
    EXPECT_EQ(WindowExportChooser::existing(), nullptr);
}

// "Stick" and "STICK" match the same choice, and only the first listed volume receives the files.
TEST_F(ExportFiles, TwoVolumesOfOneNameTakeTheFirst) {
    const QString other = QDir(temp.path()).filePath("other");
    QDir().mkpath(other);
    scripted().volumes = {{"Stick", drive}, {"STICK", other}};
    saveToUsb("Stick");
    EXPECT_TRUE(QFileInfo(obl2File()).isFile());
    EXPECT_FALSE(QFileInfo::exists(other + "/obl2"));
}

// A drive whose own folder is named obl2 still gets obl2 and tam3 made inside it, and nothing is
// written in its parent.
TEST_F(ExportFiles, DriveNamedLikeAConsoleFolderIsNeverClimbedOutOf) {
    const QString obl2Drive = QDir(temp.path()).filePath("obl2");
    QDir().mkpath(obl2Drive);
    scripted().volumes = {{"obl2", obl2Drive}};
    saveToUsb("obl2");
    EXPECT_TRUE(QFileInfo(obl2Drive + "/obl2/library/" + name()).isFile());
    EXPECT_TRUE(QFileInfo(obl2Drive + "/tam3/library/" + name()).isFile());
    EXPECT_FALSE(QFileInfo::exists(temp.path() + "/tam3"));
    EXPECT_FALSE(QFileInfo::exists(temp.path() + "/library"));
}

TEST_F(ExportFiles, ConsoleFolderThatLinksOffTheDriveIsRefused) {
    const QString outside = QDir(temp.path()).filePath("outside");
    QDir().mkpath(outside + "/library");
    // obl2 on the drive is a link to a folder outside it. The export must refuse it and say so,
    // and write nothing through the link.
    ASSERT_TRUE(QFile::link(outside, drive + "/obl2"));
    saveToUsb("USBSTICK");
    EXPECT_FALSE(QFileInfo::exists(outside + "/library/" + name()));
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages[0].contains("outside the drive"));
    EXPECT_FALSE(Module1::chosenFolder.has_value());
}

TEST_F(ExportFiles, FailedWritesAreReportedAndNeverCalledASuccess) {
    // A folder in the target's place makes the write fail, even for root.
    QDir().mkpath(tam3File());
    saveToUsb("USBSTICK");
    ASSERT_EQ(scripted().messages.size(), 1);
    const QString message = scripted().messages[0];
    EXPECT_TRUE(message.startsWith("The fixture file " + QDir::toNativeSeparators(tam3File()) + " could not be written"))
        << message.toStdString();
    EXPECT_TRUE(message.contains("The copy " + QDir::toNativeSeparators(obl2File()) + " was written."));
    EXPECT_FALSE(message.contains("has been exported"));
    EXPECT_FALSE(Module1::chosenFolder.has_value());

    scripted().reset();
    scripted().volumes = {{"USBSTICK", drive}};
    QDir(drive).removeRecursively();
    QDir().mkpath(obl2File());
    // A folder at the obl2 target path counts as an existing file, so the question is asked first.
    // Overwrite then fails, and tam3 is never tried.
    scripted().answers = {"actionPressed"}; // something is there: the question comes first
    saveToUsb("USBSTICK");
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages[0].startsWith("The fixture file " + QDir::toNativeSeparators(obl2File()) +
                                                  " could not be written"));
    EXPECT_FALSE(scripted().messages[0].contains("was written"));
    EXPECT_FALSE(QFileInfo::exists(tam3File())) << "the second copy follows only a written first";
}

TEST_F(ExportFiles, FolderThatCannotBeMadeEndsTheExport) {
    // A plain file where the tam3 folder belongs stops the export before any file is written, so
    // the folders are made before the first copy.
    writeFile(drive + "/tam3", "a file where a folder belongs");
    saveToUsb("USBSTICK");
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages[0].startsWith("The folder ")) << scripted().messages[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(obl2File()));
    EXPECT_FALSE(Module1::chosenFolder.has_value());
}

TEST_F(ExportFiles, FolderExportWritesIntoTheChosenFolderItself) {
    // The folder is named tam3 to show it is used as is: the file lands directly in it, with no
    // tam3/library added and nothing else created.
    const QString folder = QDir(temp.path()).filePath("tam3");
    QDir().mkpath(folder);
    scripted().folders = {folder};
    Module1::ChooseExportFile();
    EXPECT_EQ(scripted().folderDialogTitles, QStringList{"Choose Destination Folder for your fixture XML file"});
    EXPECT_EQ(scripted().folderDialogActions, QStringList{"Save To Folder"});
    EXPECT_TRUE(QFileInfo(folder + "/" + name()).isFile());
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{name()});
    EXPECT_EQ(scripted().messages, QStringList{"Your fixture file ZQ@Spot_575@Mode_1 has been exported"});

    // Again: one question, and "Overwrite" leaves one file with the new text.
    scripted().reset();
    // A new beam angle makes the second file's content differ, so the check can see that the
    // overwrite happened.
    window.header.beamAngle = "33";
    scripted().folders = {folder};
    scripted().answers = {"actionPressed"};
    Module1::ChooseExportFile();
    EXPECT_EQ(scripted().questions.size(), 1);
    EXPECT_EQ(elementAttributes(readFile(folder + "/" + name()), "Module")->value("beam_angle"), "33");
}

TEST_F(ExportFiles, CancelledFolderDialogDoesNothing) {
    // No folders are scripted, which counts as a cancelled dialog: no message and no file.
    Module1::ChooseExportFile();
    EXPECT_TRUE(scripted().messages.isEmpty());
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{});
}

// A drive export cancelled at the question must not leave the drive chosen, and the folder export
// that follows writes only into its own folder.
TEST_F(ExportFiles, FolderExportAfterACancelledDriveExportStaysOffTheDrive) {
    writeFile(obl2File(), "old");
    scripted().answers = {"cancelPressed"};
    saveToUsb("USBSTICK");
    const QString folder = QDir(temp.path()).filePath("chosen");
    QDir().mkpath(folder);
    scripted().folders = {folder};
    Module1::ChooseExportFile();
    EXPECT_TRUE(QFileInfo(folder + "/" + name()).isFile());
    EXPECT_EQ(readFile(obl2File()), "old");
    EXPECT_FALSE(QFileInfo::exists(tam3File()));
}

// Header text for manufacturer, name and mode, with the file name expected from them.
struct FileNameCase {
    const char* manufacturer;
    const char* name;
    const char* mode;
    const char* expected;
};

TEST_F(ExportFiles, FileNameHoldsOnlyCharactersAFileNameMay) {
    // Empty parts give manufacturer@name@00. Slashes, backslash, colon, * ? " < > |, tab and bell
    // each become _. For example, "*?\"<>|" is six characters and gives six underscores. ".." is
    // kept as it is in each part.
    const FileNameCase cases[] = {
        {"", "", "", "manufacturer@name@00"},
        {"Clay Paky", "Sharpy Wash", "Mode 2", "Clay_Paky@Sharpy_Wash@Mode_2"},
        {"A/B", "C\\D:E", "*?\"<>|", "A_B@C_D_E@______"},
        {"..", "..", "..", "..@..@.."},
        {"Tab\tBell\a", "x", "y", "Tab_Bell_@x@y"},
    };
    for (const FileNameCase& c : cases) {
        window.header.manufacturer = c.manufacturer;
        window.header.name = c.name;
        window.header.mode = c.mode;
        EXPECT_EQ(Module1::GenerateFileName(), c.expected);
    }
}

TEST_F(ExportFiles, UnusableFileNamesAreRefused) {
    // "." and ".." are refused outright. The limit is 200 bytes of UTF-8.
    EXPECT_FALSE(XmlWriteFixtureType::fileNameProblem(".").isEmpty());
    EXPECT_FALSE(XmlWriteFixtureType::fileNameProblem("..").isEmpty());
    EXPECT_TRUE(XmlWriteFixtureType::fileNameProblem(QString(200, 'a')).isEmpty());
    EXPECT_FALSE(XmlWriteFixtureType::fileNameProblem(QString(201, 'a')).isEmpty());
    // Bytes count, not characters: 100 two-byte letters are 200 bytes, 101 are too many.
    EXPECT_TRUE(XmlWriteFixtureType::fileNameProblem(QString(100, QChar(0xE9))).isEmpty());
    EXPECT_FALSE(XmlWriteFixtureType::fileNameProblem(QString(101, QChar(0xE9))).isEmpty());

    // A 250-character name makes the whole file name too long, so the folder export reports it and
    // writes nothing.
    window.header.name = QString(250, 'n');
    scripted().folders = {temp.path()};
    Module1::ChooseExportFile();
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages[0].contains("too long"));
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{});
}

TEST_F(ExportFiles, BothFileModesKeepTheirRowsAcrossAnExport) {
    insertChannelRow({});
    // The working database as file mode builds it: a copy on disk of the one in memory,
    // once without a key and once encrypted with the program's key.
    const QString plainPath = QDir(temp.path()).filePath("plain.sqlite");
    const QString keyedPath = QDir(temp.path()).filePath("keyed.sqlite");
    // A key that travels as text, so the copy can be encrypted with it in SQL.
    qputenv("QUORVANE_DB_KEY", "5175307276");
    const QString key = QString::fromLatin1(Module1::databaseKey());
    // Each pass attaches a file database, with an empty key for the plain copy, copies the
    // in-memory data into it with sqlcipher_export, and detaches it.
    for (const auto& [path, copyKey] : {std::pair{plainPath, QString()}, std::pair{keyedPath, key}}) {
        ASSERT_TRUE(Module1::myDB->execute("ATTACH DATABASE ? AS copy KEY ?", {path, copyKey}));
        store::Rows done;
        ASSERT_TRUE(Module1::myDB->select("SELECT sqlcipher_export('copy')", {}, &done));
        ASSERT_TRUE(Module1::myDB->execute("DETACH DATABASE copy"));
    }

    struct Case {
        const char* what;
        QString path;
        bool keyed;
    };
    const Case cases[] = {{"without a key", plainPath, false}, {"encrypted", keyedPath, true}};
    // The in-memory database is set aside while each file copy is opened as Module1::myDB, and it
    // is put back afterwards.
    std::unique_ptr<store::Database> inMemory = std::move(Module1::myDB);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scripted().reset();
        Module1::myDB = std::make_unique<store::Database>();
        ASSERT_TRUE(Module1::myDB->openFile(c.path));
        if (c.keyed)
            ASSERT_TRUE(Module1::myDB->setKey(Module1::databaseKey()));
        EXPECT_FALSE(exportToFolder().isEmpty());
        EXPECT_EQ(scripted().messages, QStringList{"Your fixture file ZQ@Spot_575@Mode_1 has been exported"});
        // The one channel row is still in the file database after the export.
        EXPECT_EQ(countRows("channeltype_table"), 1);
        Module1::myDB.reset();
    }
    Module1::myDB = std::move(inMemory);
    qunsetenv("QUORVANE_DB_KEY");
}

TEST_F(ExportFiles, AnExportWritesNothingOnTheTerminal) {
    insertChannelRow({});
    // As the program runs: no logging rules of the tests' own.
    QLoggingCategory::setFilterRules(QString());
    // Static because the handler lambda captures nothing and can convert to QtMessageHandler only
    // that way, yet it must still reach the list.
    static QStringList printed;
    printed.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext& context, const QString& text) {
            printed.append(QString::fromLatin1(context.category) + ": " + text);
        });
    exportToFolder();
    // The previous handler is restored before checking, so a failure report does not go through
    // the capturing handler.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(printed.isEmpty()) << printed.join('\n').toStdString();
}

} // namespace
