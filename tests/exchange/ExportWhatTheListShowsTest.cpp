// The export writes every channel the DMX channel list shows, or writes nothing and
// says in one message what keeps it from doing so. What it writes follows from the
// stored work alone: a second export, and an export of the file read back, are the
// same bytes, and no export changes the work it writes.

#include "ForcedFailures.h"
#include "MainWindowDriver.h"

#include "exchange/WindowExportChooser.h"
#include "functions/ContainerControlSubAtts.h"
#include "store/ChannelFunctionDefaults.h"

#include <QDir>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>

#include <sys/mount.h>
#include <sys/resource.h>

namespace {

const QString kFifthStartAddress =
    "It is not possible to add a fifth start address (Dmx Break).  4 is the highest amount permitted.";

class ExportWhatTheListShows : public MainWindowDriver {
protected:
    void TearDown() override {
        delete WindowExportChooser::existing();
        MainWindowDriver::TearDown();
    }

public:
    // File > "Import..." of a file from tests/data, then the header the exports are
    // named by.
    void importData(const char* name) {
        scripted().openFiles = {dataFile(name)};
        replaceWork("FileImport");
        scripted().openFiles.clear();
        main->TextFieldManufacturer->setText("Maker");
        main->TextFieldFixTypeName->setText("Sequence");
        main->TextFieldFixTypeMode->setText("");
    }
    QString exportPath() const { return temp.path() + "/Maker@Sequence@00.xml"; }

    // The work as stored, less the numbers and marks that every export renumbers.
    static QStringList storedWork() {
        QStringList work;
        for (const char* sql :
             {"SELECT P_KEY, ACTUAL_UID, CHANNELTYPE_ATTRIBUTE_NAME, CHANNELTYPE_COARSE_VALUE, CHANNELTYPE_FINE_VALUE, "
              "CHANNELFUNCTION_FROM, CHANNELFUNCTION_TO, CHANNELFUNCTION_MIN_DMX_24, CHANNELFUNCTION_MAX_DMX_24, "
              "CHANNELFUNCTION_PHYSFROM, CHANNELFUNCTION_PHYSTO, CHANNELFUNCTION_SUBATTRIBUTE, CHANNELSET_NAME, "
              "CHANNELSET_FROM_DMX, CHANNELSET_TO_DMX, CHANNELSET_SLOT_INDEX FROM channeltype_table ORDER BY P_KEY",
              "SELECT * FROM channelfunction_table ORDER BY P_KEY"}) {
            for (const store::Row& row : Module1::myDB->query(sql)) {
                QStringList values;
                for (int i = 0; i < row.size(); ++i)
                    values << (row.at(i).isNull() ? QStringLiteral("NULL") : row.at(i).toText());
                work << values.join(u'|');
            }
            work << QStringLiteral("--");
        }
        return work;
    }

    // The "index" of every set of the file, one line per channel function.
    static QStringList setIndexesPerFunction(const QByteArray& xml) {
        QStringList functions;
        const QRegularExpression setIndex(QStringLiteral("<ChannelSet index=\"([^\"]*)\""));
        for (const QString& line : QString::fromUtf8(xml).split(u'\n')) {
            if (line.contains(QLatin1StringView("<ChannelFunction ")))
                functions << QString();
            else if (const QRegularExpressionMatch m = setIndex.match(line); m.hasMatch())
                functions.last() += (functions.last().isEmpty() ? QString() : QStringLiteral(" ")) + m.captured(1);
        }
        return functions;
    }
};

// From each file as another program writes it: the export refuses in one message and
// keeps the old file, or writes every listed channel, numbers the written sets from 0,
// changes nothing of the work, and writes the same bytes again and after a round trip.
// A refused export goes through once the user has mended what the message names.
TEST_F(ExportWhatTheListShows, EveryListedChannelIsWrittenOrTheExportIsRefusedNamingIt) {
    struct Case {
        const char* what;
        const char* file;
        QString refusal; // empty: the export goes through
        bool fifthStartAddress;
        std::function<void(ExportWhatTheListShows&)> mend;
        QStringList setIndexes; // per channel function, of the file written
    };
    const Case cases[] = {
        {"channel types without a channel function",
         "export_refused_channels_without_function.xml",
         "The channels DUMMY in row 2, DUMMY in row 4 of Dmx Channels have no channel function, so the fixture type "
         "was not exported.",
         false,
         [](ExportWhatTheListShows& t) {
             ASSERT_TRUE(t.deleteChannel(3));
             scripted().reset();
             EXPECT_TRUE(t.exportNow().isEmpty());
             EXPECT_EQ(scripted().messages,
                       QStringList{"The channel DUMMY in row 2 of Dmx Channels has no channel function, so the "
                                   "fixture type was not exported."});
             ASSERT_TRUE(t.deleteChannel(1));
             EXPECT_EQ(t.attributes(), (QStringList{"DIM", "PAN"}));
         },
         {"0 1", "0"}},
        {"five start addresses",
         "export_refused_five_start_addresses.xml",
         kFifthStartAddress,
         true,
         [](ExportWhatTheListShows& t) {
             // The fifth channel joins the fourth start address.
             clickBox(t.dmx(), 4, 4);
             EXPECT_EQ(t.startTicks(), (QList<bool>{true, true, true, true, false}));
             EXPECT_EQ(t.storedParts(), (QStringList{"1", "2", "3", "4", "4"}));
         },
         {"0", "0", "0", "0", "0"}},
        {"a set outside any channel function", "fixture_set_outside_function.xml", {}, false, {}, {"0", "0", "0", "0"}},
        {"placeholder sets beside real ones", "fixture_placeholder_set.xml", {}, false, {}, {"0", "0", "0 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scripted().reset();
        importData(c.file);
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join("|").toStdString();
        main->WarningTimer_Action();
        EXPECT_EQ(main->WarningFifthStartAddress, c.fifthStartAddress);
        EXPECT_EQ(!main->LabelFifthStartAddress->isHidden(), c.fifthStartAddress);
        EXPECT_FALSE(main->WarningDuplicateChannel);
        // Every channel function has its values from the moment it is stored.
        EXPECT_TRUE(channelfunctiondefaults::pairsWithoutRememberedValues().isEmpty())
            << channelfunctiondefaults::pairsWithoutRememberedValues().join("|").toStdString();

        if (!c.refusal.isEmpty()) {
            const QStringList work = storedWork();
            writeFile(exportPath(), "old");
            scripted().reset();
            scripted().folders = {temp.path()};
            trigger("FileExportToFolder");
            scripted().folders.clear();
            EXPECT_EQ(scripted().messages, QStringList{c.refusal});
            EXPECT_TRUE(scripted().questions.isEmpty());
            EXPECT_EQ(readFile(exportPath()), "old");
            EXPECT_EQ(storedWork(), work);
            c.mend(*this);
            main->WarningTimer_Action();
            EXPECT_FALSE(main->WarningFifthStartAddress);
            EXPECT_TRUE(main->LabelFifthStartAddress->isHidden());
        }

        const QStringList work = storedWork();
        scripted().reset();
        const QByteArray first = exportNow();
        ASSERT_FALSE(first.isEmpty()) << scripted().messages.join("|").toStdString();
        EXPECT_EQ(scripted().messages, QStringList{"Your fixture file Maker@Sequence@00 has been exported"});
        EXPECT_EQ(storedWork(), work) << "the export changes nothing of the work it writes";
        EXPECT_EQ(elementCount(first, "ChannelType"), dmx()->rowCount());
        for (int i = 0; i < elementCount(first, "ChannelType"); ++i)
            EXPECT_LE(elementAttributes(first, "ChannelType", i)->value("part", "1").toInt(), 4);
        EXPECT_EQ(setIndexesPerFunction(first), c.setIndexes);

        EXPECT_EQ(exportNow().toStdString(), first.toStdString()) << "a second export";
        EXPECT_EQ(storedWork(), work);
        newAndImport(first);
        main->TextFieldFixTypeMode->setText("");
        EXPECT_EQ(exportNow().toStdString(), first.toStdString()) << "export, New, import, export";
    }
}

// The values a function without values in the file is given are stored with the
// import: the panel shows them before any export, and the export writes them.
TEST_F(ExportWhatTheListShows, AFunctionWithoutValuesInTheFileShowsWhatTheExportWrites) {
    importData("fixture_set_outside_function.xml");
    ASSERT_EQ(attributes(), (QStringList{"PAN", "TILT"}));
    clickCell(dmx(), 1, 2);
    int stray = -1;
    for (int r = 0; r < sets()->rowCount(); ++r) {
        if (sets()->cell(r, 1) == "Park")
            stray = r;
    }
    ASSERT_GE(stray, 0);
    clickCell(sets(), stray, 1);
    ContainerControlSubAtts* panel = main->ContainerControlSubAtts1;
    const QStringList shown{panel->TextFieldFeatureFrom->text(), panel->TextFieldFeatureTo->text(),
                            panel->TextFieldFeaturePhysicalFrom->text(), panel->TextFieldFeaturePhysicalTo->text()};
    const QString subAttribute = sets()->cell(stray, 0);

    const QByteArray file = exportNow();
    ASSERT_FALSE(file.isEmpty()) << scripted().messages.join("|").toStdString();
    // The PAN channel has a function of that subattribute too; the TILT channel's comes last.
    std::optional<Attributes> function;
    for (int i = 0; i < elementCount(file, "ChannelFunction"); ++i) {
        const Attributes a = *elementAttributes(file, "ChannelFunction", i);
        if (a.value("subattribute") == subAttribute)
            function = a;
    }
    ASSERT_TRUE(function.has_value());
    EXPECT_EQ(shown, (QStringList{function->value("from"), function->value("to"), function->value("physfrom"),
                                  function->value("physto")}));
    EXPECT_FALSE(shown.contains(QString())) << shown.join("|").toStdString();
}

// A drive export whose window was opened before the file came in: the file's fifth
// start address or channel without a function stops the export there too.
TEST_F(ExportWhatTheListShows, AnExportWindowOpenedBeforeTheImportRefusesWhatTheFileBrought) {
    const struct {
        const char* file;
        QString refusal;
    } cases[] = {
        {"export_refused_five_start_addresses.xml", kFifthStartAddress},
        {"export_refused_channels_without_function.xml",
         "The channels DUMMY in row 2, DUMMY in row 4 of Dmx Channels have no channel function, so the fixture type "
         "was not exported."},
    };
    const QString drive = temp.path() + "/STICK";
    ASSERT_TRUE(QDir().mkpath(drive));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        scripted().answers = {"Delete All", "Delete All"};
        trigger("FileNewFixtureType");
        ASSERT_TRUE(addChannel({"DIM", "1"}));
        scripted().reset();
        scripted().volumes = {{"STICK", drive}};
        trigger("FileExport");
        WindowExportChooser* chooser = WindowExportChooser::existing();
        ASSERT_NE(chooser, nullptr) << scripted().messages.join("|").toStdString();
        importData(c.file);
        scripted().messages.clear();
        chooser->PopupMenu1->setCurrentIndex(chooser->PopupMenu1->findText("STICK"));
        click(chooser->PushButton1);
        EXPECT_EQ(scripted().messages, QStringList{c.refusal});
        EXPECT_TRUE(QDir(drive + "/obl2/library").entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(QDir(drive + "/tam3/library").entryList(QDir::Files).isEmpty());
        delete WindowExportChooser::existing();
    }
}

// Every file this process writes stops at a size, as a full disk stops it; the signal
// such a write raises is ignored meanwhile, so the write fails with the system's reason.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

// A small file system in memory mounted on a folder, for as long as it lives.
class SmallDisk {
public:
    explicit SmallDisk(const QString& folder) : folder_(folder.toLocal8Bit()) {
        mounted_ = mount("tmpfs", folder_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k") == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            umount2(folder_.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

// A copy the disk cannot take: the message names the file and the system's reason, the
// old file stays as it was, and nothing else is left in the folder.
TEST_F(ExportWhatTheListShows, AWriteTheDiskRefusesGivesTheSystemsReasonAndKeepsTheOldFile) {
    ASSERT_TRUE(addChannel({"DIM", "1"}));
    ASSERT_TRUE(addChannel({"PAN", "2"}));
    const qint64 size = exportNow().size();
    ASSERT_GT(size, 1024);

    const struct {
        const char* what;
        int error;
        bool smallDisk; // else the file size limit
    } cases[] = {
        {"the file cut short", EFBIG, false},
        {"a full disk", ENOSPC, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = temp.path() + "/" + QString::fromLatin1(c.what).replace(u' ', u'_');
        ASSERT_TRUE(QDir().mkpath(folder));
        std::optional<SmallDisk> disk;
        if (c.smallDisk) {
            disk.emplace(folder);
            // Mounting needs the right to; without it this case is left out.
            if (!disk->mounted()) {
                std::cout << "[   NOTE   ] left out: " << c.what << " (the test may not mount here)\n";
                continue;
            }
        }
        const QString target = folder + "/Maker@Sequence@00.xml";
        writeFile(target, "old");
        if (c.smallDisk) {
            QFile filler(folder + "/filler");
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            filler.write(QByteArray(64 * 1024, 'x'));
        }
        const QStringList before = QDir(folder).entryList(QDir::Files);
        scripted().reset();
        scripted().folders = {folder};
        scripted().answers = {"actionPressed"};
        {
            std::optional<FileSizeLimit> limit;
            if (!c.smallDisk)
                limit.emplace(rlim_t(size / 2));
            trigger("FileExportToFolder");
        }
        ASSERT_EQ(scripted().questions.size(), 1);
        EXPECT_EQ(scripted().messages, QStringList{"The fixture file " + QDir::toNativeSeparators(target) +
                                                   " could not be written: " +
                                                   QString::fromLocal8Bit(std::strerror(c.error))});
        EXPECT_EQ(readFile(target), "old");
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), before);
    }
}

// The numbers the export stores before it writes: when the database refuses them or
// cannot commit them, no file is written, an old file stays, the tables keep the work
// as it was, and one message says so; the next export then goes through.
TEST_F(ExportWhatTheListShows, NumbersTheDatabaseDoesNotTakeStopTheExportInOneMessage) {
    const forced::Failure failures[] = {
        forced::raising("ABORT", "channeltype_table", "UPDATE", {}, "no numbers"),
        forced::raising("ROLLBACK", "channeltype_table", "UPDATE", {}, "no numbers"),
        forced::failingCommit("channeltype_table", "UPDATE"),
    };
    for (const forced::Failure& failure : failures) {
        SCOPED_TRACE(failure.what.toStdString());
        // Work just made in the dialogs, not yet numbered by an export.
        scripted().answers = {"Delete All", "Delete All"};
        trigger("FileNewFixtureType");
        ASSERT_TRUE(addChannel({"DIM", "1"}));
        ASSERT_TRUE(addChannel({"PAN", "2"}));
        main->TextFieldManufacturer->setText("Maker");
        main->TextFieldFixTypeName->setText("Sequence");
        writeFile(exportPath(), "old");
        const QStringList tables = fixtureTypeTables();

        failure.arrange();
        scripted().reset();
        scripted().folders = {temp.path()};
        scripted().answers = {"actionPressed"};
        trigger("FileExportToFolder");
        failure.undo();

        EXPECT_EQ(scripted().messages,
                  QStringList{"The numbers of the fixture type were not stored, so it was not exported: the "
                              "database " +
                              QString(failure.what.startsWith("a failing commit") ? "could not store" : "refused") +
                              " it: " + failure.reason + "."});
        EXPECT_TRUE(scripted().questions.isEmpty());
        EXPECT_EQ(readFile(exportPath()), "old");
        EXPECT_EQ(fixtureTypeTables(), tables);

        scripted().reset();
        const QByteArray written = exportNow();
        EXPECT_EQ(scripted().messages, QStringList{"Your fixture file Maker@Sequence@00 has been exported"});
        EXPECT_TRUE(written.contains("<ChannelType ")) << written.constData();
    }
}

} // namespace
