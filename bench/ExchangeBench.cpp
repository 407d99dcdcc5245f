// Import and export of a large fixture type, each set against what libxml2 alone
// needs for the same file: parsing it (the import's floor) and serialising it with
// indentation (the export's floor). The import is measured twice: as the user waits
// for it, through File > "Import..." with the real main window, and as its reading
// and storing alone, with a stand-in that refreshes nothing. On the largest file the
// main window's everyday paths (storing a channel, saving a set, the warning tick)
// are set against their floors too, so that their growth with the fixture shows.

#include "BenchSupport.h"

#include "exchange/ExchangeLinks.h"
#include "exchange/XmlReadFixtureTypes.h"
#include "exchange/XmlWriteFixtureType.h"
#include "shell/App.h"
#include "shell/FileTypes.h"
#include "shell/Window1.h"
#include "store/Module1.h"
#include "store/XmlEventReader.h"
#include "ui/ListBox.h"

#include <QAction>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kChannels = 64;
constexpr int kSetsPerChannel = 16;
constexpr int kWheels = 4;
constexpr int kSlotsPerWheel = 16;
constexpr int kMacros = 8;
constexpr int kStepsPerMacro = 8;
constexpr int kLargestChannels = 512;

// A fixture-type file of the shape the export writes: `channels` channels of one
// function with 16 sets each, spread evenly over `starts` start addresses, 4 wheels of
// 16 slots, 8 macros of 8 steps.
QByteArray fixtureTypeFile(int channels, int starts) {
    const int perStart = channels / starts;
    std::string x = "<?xml version=\"1.0\"?>\n<ZQ major_vers=\"3\" minor_vers=\"1\" stream_vers=\"0\">\n"
                    "  <Info datetime=\"2014-04-05T22:30:00\" showfile=\"zq quorvane\"/>\n"
                    "  <FixtureType index=\"1\" name=\"Bench Spot\" mode=\"Full\">\n"
                    "    <InfoItems>\n      <Info>Created using ZQ Quorvane version v1.2.1.3</Info>\n"
                    "    </InfoItems>\n    <short_name>Bench</short_name>\n"
                    "    <manufacturer>Bench &amp; Co</manufacturer>\n"
                    "    <short_manufacturer>B&amp;C</short_manufacturer>\n"
                    "    <Modules index=\"0\">\n      <Module index=\"0\" name=\"Main Module\" class=\"Headmover\" "
                    "beamtype=\"Spot\" beam_angle=\"19\" beam_intensity=\"12000\">\n"
                    "        <Body>\n          <Size x=\"0.5\" y=\"0.5\" z=\"0.5\"/>\n        </Body>\n";
    for (int c = 0; c < channels; ++c) {
        const std::string n = std::to_string(c);
        const int part = c / perStart + 1;
        x += "        <ChannelType index=\"" + n + "\" attribute=\"ATTR" + n +
             "\" feature=\"FEATURE\" preset=\"PRESET\"" + (part > 1 ? " part=\"" + std::to_string(part) + "\"" : "") +
             " coarse=\"" + std::to_string(2 * (c % perStart) + 1) + "\" fine=\"" +
             std::to_string(2 * (c % perStart) + 2) + "\" default=\"32768\" highlight_value=\"65535\">\n";
        x += "          <ChannelFunction index=\"0\" from=\"0\" to=\"100\" physfrom=\"0\" physto=\"1\" "
             "min_dmx_24=\"0\" max_dmx_24=\"16777215\" wheel=\"" +
             std::to_string(c % kWheels + 1) + "\" subattribute=\"SUB" + n + "\" attribute=\"ATTR" + n +
             "\" feature=\"FEATURE\" preset=\"PRESET\">\n";
        for (int s = 0; s < kSetsPerChannel; ++s) {
            const std::string from = std::to_string(s * 4096), to = std::to_string(s * 4096 + 4095);
            x += "            <ChannelSet index=\"" + std::to_string(s) + "\" name=\"Set &amp; " +
                 std::to_string(s) + "\" from_dmx=\"" + from + "\" to_dmx=\"" + to + "\" slot_index=\"" +
                 std::to_string(s) + "\" slot_from=\"" + from + "\" slot_to=\"" + to + "\" auto_create=\"false\"/>\n";
        }
        x += "          </ChannelFunction>\n        </ChannelType>\n";
    }
    x += "      </Module>\n    </Modules>\n    <Instances index=\"1\">\n"
         "      <Instance index=\"0\" module_index=\"0\"/>\n    </Instances>\n    <Wheels index=\"2\">\n";
    for (int w = 0; w < kWheels; ++w) {
        x += "      <Wheel index=\"" + std::to_string(w) +
             "\" subattribute=\"COLOR1\" attribute=\"COLOR1\" feature=\"COLOR\" preset=\"COLOR\">\n";
        for (int s = 0; s < kSlotsPerWheel; ++s)
            x += "        <Slot index=\"" + std::to_string(s) + "\" media_name=\"Gel " + std::to_string(s) +
                 "\" r=\"255\" g=\"" + std::to_string(s * 16) + "\" b=\"0\"/>\n";
        x += "      </Wheel>\n";
    }
    x += "    </Wheels>\n    <FixtureMacroCollect index=\"5\">\n";
    for (int m = 0; m < kMacros; ++m) {
        x += "      <FixtureMacro index=\"" + std::to_string(m) + "\" name=\"Macro " + std::to_string(m) + "\">\n";
        for (int s = 0; s < kStepsPerMacro; ++s)
            x += "        <FixtureMacroStep index=\"" + std::to_string(s) +
                 "\" duration=\"20\" dmx_value=\"128\" attribute=\"LAMP\" instance_index=\"0\"/>\n";
        x += "      </FixtureMacro>\n";
    }
    x += "    </FixtureMacroCollect>\n  </FixtureType>\n</ZQ>\n";
    return QByteArray::fromStdString(x);
}

// The stand-in's and the export's file: 64 channels in 2 start addresses (about 200 KB).
const QByteArray& largeFixtureType() {
    static const QByteArray file = fixtureTypeFile(kChannels, 2);
    return file;
}

// The files the user imports: N channels in 4 start addresses.
const QByteArray& importFile(int channels) {
    static std::map<int, QByteArray> files;
    auto it = files.find(channels);
    if (it == files.end())
        it = files.emplace(channels, fixtureTypeFile(channels, 4)).first;
    return it->second;
}

// A main window that takes everything and shows nothing, so that only the reading and
// the storing are measured (the stand-in case).
class NoWindow : public ImportTarget {
public:
    void setFixtureTypeName(const QString&) override {}
    void setFixtureTypeMode(const QString&) override {}
    void setFixtureTypeShortName(const QString&) override {}
    void setManufacturer(const QString&) override {}
    void setShortManufacturer(const QString&) override {}
    void selectModuleClassRow(int) override {}
    void selectModuleBeamRow(int) override {}
    void setBeamIntensity(int) override {}
    void setBeamAngle(const QString&) override {}
    void appendDmxChannel(const ImportedDmxChannel&) override { ++channels; }
    void showChannel(const QString&) override {}
    void setImportRunning(bool) override {}
    void keepWork() override {}
    void finishImport() override {}
    void restoreWork() override {}
    int channels = 0;
};

void ensureDatabase() {
    // The channel query goes to the debug log once per export; not once per iteration.
    QLoggingCategory::setFilterRules(QStringLiteral("quorvane.export.debug=false"));
    if (!Module1::myDB)
        Module1::initialiseDBEncrypt(QStringLiteral("DoEncryption=True"), QStringLiteral("DoInMemory=True"));
}

void emptyFixtureType() {
    for (const char* sql : {"DELETE FROM channeltype_table", "DELETE FROM channelfunction_table",
                            "DELETE FROM wheel_table", "DELETE FROM macro_table"})
        Module1::myDB->write(sql);
}

// What the import command does once the file is chosen: parse, empty, read and store.
bool importLarge(NoWindow& window) {
    QString error;
    const auto document = XmlDocument::parse(largeFixtureType(), &error);
    if (!document)
        return false;
    emptyFixtureType();
    XmlReadFixtureTypes reader;
    reader.Output = &window;
    // The command reads the whole file in one transaction.
    store::WriteFrame rows(*Module1::myDB);
    reader.walk(*document);
    return rows.commit();
}

std::string messagesShown() {
    return bench::silent().messages.join(QStringLiteral(" | ")).toStdString();
}

void BM_ImportReadAndStoreWithoutWindow(benchmark::State& state) {
    ensureDatabase();
    bench::silent().messages.clear();
    NoWindow window;
    for (auto _ : state) {
        if (!importLarge(window)) {
            state.SkipWithError("the file did not parse");
            return;
        }
    }
    if (!bench::silent().messages.isEmpty())
        state.SkipWithError(("the import showed: " + messagesShown()).c_str());
    state.counters["rows"] = double(Module1::myDB->query("SELECT COUNT(*) AS N FROM channeltype_table")
                                        .front()
                                        .integer("N"));
    state.SetBytesProcessed(state.iterations() * largeFixtureType().size());
}
BENCHMARK(BM_ImportReadAndStoreWithoutWindow)->Unit(benchmark::kMillisecond);

void BM_ParseLargeFixtureTypeFloor(benchmark::State& state) {
    const QByteArray& file = largeFixtureType();
    for (auto _ : state) {
        xmlDoc* doc = xmlReadMemory(file.constData(), int(file.size()), nullptr, nullptr, XML_PARSE_NONET);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_ParseLargeFixtureTypeFloor)->Unit(benchmark::kMillisecond);

// The working database holds the large fixture type, numbered as an export numbers it.
bool prepareExport() {
    ensureDatabase();
    NoWindow window;
    if (!importLarge(window))
        return false;
    // The file's own indexes are already in the rows; only the channel-type numbers and
    // start addresses come from the channel list.
    Module1::myDB->write("UPDATE channeltype_table SET CHANNELTYPE_INDEX = ACTUAL_UID - 1001, "
                         "CHANNELTYPE_PART = CASE WHEN ACTUAL_UID - 1001 >= 32 THEN 2 ELSE 1 END");
    return true;
}

void BM_ExportLargeFixtureType(benchmark::State& state) {
    bench::silent().messages.clear();
    if (!prepareExport()) {
        state.SkipWithError("the file did not import");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        XmlWriteFixtureType writer;
        XmlDocPtr doc = writer.buildDocument();
        const QByteArray text = doc ? XmlWriteFixtureType::indentedText(doc.get()) : QByteArray();
        if (text.isEmpty()) {
            state.SkipWithError("the document was not built");
            return;
        }
        bytes = size_t(text.size());
    }
    if (!bench::silent().messages.isEmpty())
        state.SkipWithError(("the export showed: " + messagesShown()).c_str());
    state.counters["file_bytes"] = double(bytes);
}
BENCHMARK(BM_ExportLargeFixtureType)->Unit(benchmark::kMillisecond);

void BM_SerialiseLargeFixtureTypeFloor(benchmark::State& state) {
    const QByteArray& file = largeFixtureType();
    xmlDoc* doc =
        xmlReadMemory(file.constData(), int(file.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
    for (auto _ : state) {
        xmlChar* out = nullptr;
        int size = 0;
        xmlDocDumpFormatMemory(doc, &out, &size, 1);
        benchmark::DoNotOptimize(out);
        xmlFree(out);
    }
    xmlFreeDoc(doc);
}
BENCHMARK(BM_SerialiseLargeFixtureTypeFloor)->Unit(benchmark::kMillisecond);

const bool comparedImport =
    bench::compareAfterRun("Import's reading and storing without the main window against libxml2's parse",
                           "BM_ImportReadAndStoreWithoutWindow", "BM_ParseLargeFixtureTypeFloor");
const bool comparedExport =
    bench::compareAfterRun("Export of a large fixture type against libxml2's indented serialisation",
                           "BM_ExportLargeFixtureType", "BM_SerialiseLargeFixtureTypeFloor");

// ---- File > "Import..." with the real main window ----

// Answers the import's file dialog with one file; everything else as the silent
// interaction answers it, its messages kept with the silent interaction's.
class ChoosingInteraction : public UnattendedInteraction {
public:
    QString chooseOpenFile(const QString&, const QStringList&) override { return path; }
    void showMessage(const QString& text) override { bench::silent().showMessage(text); }
    QString path;
};

// The file of `channels` channels on disk, for the import's dialog to name.
QString importFilePath(int channels) {
    static QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/bench_%1.xml").arg(channels);
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(importFile(channels)) != importFile(channels).size())
            return {};
    }
    return path;
}

// The application with its menus and the main window (offscreen), its timers stopped,
// the import's dialog answering with the file of `channels` channels.
struct ImportingApplication {
    explicit ImportingApplication(int channels) {
        ensureDatabase();
        bench::useWorkingDatabase();
        exchange::setImportTarget(nullptr);
        exchange::setHeaderSource(nullptr);
        if (FileTypes::XMLFileType().name.isEmpty())
            FileTypes::Initialize();
        chooser.path = importFilePath(channels);
        UserInteraction::install(&chooser);
        window = bench::emptyMainWindow();
        window->show();
    }
    ~ImportingApplication() {
        bench::closeWindow(window);
        UserInteraction::install(&bench::silent());
    }
    ImportingApplication(const ImportingApplication&) = delete;
    ImportingApplication& operator=(const ImportingApplication&) = delete;

    // File > "Import...", as the menu item runs it.
    void import() { app.menuBar().item(QStringLiteral("FileImport"))->trigger(); }

    // Whether the last import left every channel in the list and every set stored.
    bool imported(int channels) const {
        return window->ListBoxDMXChannels->rowCount() == channels &&
               bench::countRows("SELECT COUNT(*) FROM channeltype_table") == channels * kSetsPerChannel;
    }

    ChoosingInteraction chooser;
    App app;
    Window1* window = nullptr;
};

void BM_ImportInMainWindow(benchmark::State& state) {
    const int channels = int(state.range(0));
    ImportingApplication application(channels);
    if (application.chooser.path.isEmpty()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    for (auto _ : state)
        application.import();
    if (bench::skipOnMessages(state))
        return;
    if (!application.imported(channels))
        state.SkipWithError("the import did not list and store every channel");
    state.SetBytesProcessed(state.iterations() * importFile(channels).size());
}
BENCHMARK(BM_ImportInMainWindow)->Arg(kChannels)->Arg(kLargestChannels)->Unit(benchmark::kMillisecond);

// The floor: libxml2 parsing the same bytes into a tree and freeing it.
void BM_ParseFixtureTypeFloor(benchmark::State& state) {
    const QByteArray& file = importFile(int(state.range(0)));
    for (auto _ : state) {
        xmlDoc* doc = xmlReadMemory(file.constData(), int(file.size()), nullptr, nullptr, XML_PARSE_NONET);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_ParseFixtureTypeFloor)->Arg(kChannels)->Arg(kLargestChannels)->Unit(benchmark::kMillisecond);

const bool comparedImport64 =
    bench::compareAfterRun("Import of 64 channels in the main window against libxml2's parse",
                           "BM_ImportInMainWindow/64", "BM_ParseFixtureTypeFloor/64");
const bool comparedImport512 =
    bench::compareAfterRun("Import of 512 channels in the main window against libxml2's parse",
                           "BM_ImportInMainWindow/512", "BM_ParseFixtureTypeFloor/512");
const bool comparedImportGrowth =
    bench::compareAfterRun("Import in the main window, 512 channels against 64 (8x the file; linear is 8x)",
                           "BM_ImportInMainWindow/512", "BM_ImportInMainWindow/64");

// ---- The main window's everyday paths on the 512-channel fixture ----

// The channel in the middle of the 512, made current as a click makes it.
constexpr int kMiddleRow = kLargestChannels / 2;

struct LargeFixtureInMainWindow : ImportingApplication {
    LargeFixtureInMainWindow() : ImportingApplication(kLargestChannels) {
        import();
        window->makeDmxChannelCurrent(kMiddleRow);
    }
};

// The floor of both writes: the current channel's rows deleted and its 16 rows
// inserted anew in one transaction with one prepared statement.
bool insertCurrentChannelsRows(Window1* w) {
    const ListBox* sets = w->ListBoxChannelSets;
    store::WriteFrame frame(*Module1::myDB);
    frame.execute("DELETE FROM channeltype_table WHERE ACTUAL_UID = ?", {w->mUIDCurrent});
    for (int i = 0; i < sets->rowCount(); ++i) {
        frame.execute("INSERT INTO channeltype_table (ACTUAL_UID, CHANNELTYPE_ATTRIBUTE_NAME, "
                      "CHANNELTYPE_COARSE_VALUE, CHANNELTYPE_FINE_VALUE, CHANNELTYPE_DEFAULT, CHANNELTYPE_PART, "
                      "CHANNELTYPE_INDEX, CHANNELFUNCTION_SUBATTRIBUTE, CHANNELSET_NAME, CHANNELSET_FROM_DMX, "
                      "CHANNELSET_TO_DMX, CHANNELSET_SLOT_INDEX, CHANNELSET_AUTO_CREATE, DMX_BREAK_FLAG, "
                      "LISTBOX_INDEX) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {sets->cell(i, 7), w->mAttributeNameDmxChannels, w->mAttributeCoarseDmxChannels,
                       w->mAttributeFineDmxChannels, sets->cellTag(i, 6), 3, w->mRowDmxChannels, sets->cell(i, 0),
                       sets->cell(i, 1), sets->cell(i, 2), sets->cell(i, 3), sets->cell(i, 4), QStringLiteral("false"),
                       QString(), w->mRowDmxChannels});
    }
    return frame.commit();
}

bool checkLarge(benchmark::State& state) {
    if (bench::skipOnMessages(state))
        return false;
    if (bench::countRows("SELECT COUNT(*) FROM channeltype_table") != kLargestChannels * kSetsPerChannel) {
        state.SkipWithError("the channel rows were not stored as expected");
        return false;
    }
    return true;
}

void BM_StoreChannelOf512(benchmark::State& state) {
    LargeFixtureInMainWindow fixture;
    for (auto _ : state) {
        if (!fixture.window->StoreSelectedChannel())
            break;
    }
    checkLarge(state);
}
BENCHMARK(BM_StoreChannelOf512)->Unit(benchmark::kMillisecond);

// "…" on the channel's ninth set, the name changed, "Save".
void BM_SaveOneSetOf512Channels(benchmark::State& state) {
    LargeFixtureInMainWindow fixture;
    Window1* w = fixture.window;
    int n = 0;
    for (auto _ : state) {
        if (!bench::renameSet(w, kSetsPerChannel / 2, ++n))
            break;
    }
    checkLarge(state);
}
BENCHMARK(BM_SaveOneSetOf512Channels)->Unit(benchmark::kMillisecond);

void BM_InsertOneChannelOf512Floor(benchmark::State& state) {
    LargeFixtureInMainWindow fixture;
    for (auto _ : state) {
        if (!insertCurrentChannelsRows(fixture.window))
            break;
    }
    checkLarge(state);
}
BENCHMARK(BM_InsertOneChannelOf512Floor)->Unit(benchmark::kMillisecond);

void BM_WarningTimerTick512Channels(benchmark::State& state) {
    LargeFixtureInMainWindow fixture;
    for (auto _ : state)
        fixture.window->WarningTimer_Action();
    checkLarge(state);
}
BENCHMARK(BM_WarningTimerTick512Channels)->Unit(benchmark::kMicrosecond);

// The tick's floor: the same tick with no channel at all, what it costs whatever the
// fixture type holds.
void BM_WarningTimerTickNoChannelFloor(benchmark::State& state) {
    ImportingApplication application(kChannels);
    for (auto _ : state)
        application.window->WarningTimer_Action();
    bench::skipOnMessages(state);
}
BENCHMARK(BM_WarningTimerTickNoChannelFloor)->Unit(benchmark::kMicrosecond);

const bool comparedLargeStore =
    bench::compareAfterRun("Storing a channel of the 512-channel fixture against inserting its rows",
                           "BM_StoreChannelOf512", "BM_InsertOneChannelOf512Floor");
const bool comparedLargeSave =
    bench::compareAfterRun("Saving one set of the 512-channel fixture against inserting its channel's rows",
                           "BM_SaveOneSetOf512Channels", "BM_InsertOneChannelOf512Floor");
const bool comparedLargeTick =
    bench::compareAfterRun("Warning tick on the 512-channel fixture against the tick with no channel",
                           "BM_WarningTimerTick512Channels", "BM_WarningTimerTickNoChannelFloor");

} // namespace
