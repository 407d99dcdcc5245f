// Import and export of a large fixture type, each set against what libxml2 alone
// needs for the same file: parsing it (the import's floor) and serialising it with
// indentation (the export's floor).

#include "BenchSupport.h"

#include "exchange/ExchangeLinks.h"
#include "exchange/XmlReadFixtureTypes.h"
#include "exchange/XmlWriteFixtureType.h"
#include "store/Module1.h"
#include "store/XmlEventReader.h"

#include <QLoggingCategory>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>

namespace {

constexpr int kChannels = 64;
constexpr int kSetsPerChannel = 16;
constexpr int kWheels = 4;
constexpr int kSlotsPerWheel = 16;
constexpr int kMacros = 8;
constexpr int kStepsPerMacro = 8;

// A fixture-type file of the shape the export writes: 64 channels of one function with
// 16 sets each, 4 wheels of 16 slots, 8 macros of 8 steps.
const QByteArray& largeFixtureType() {
    static const QByteArray file = [] {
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
        for (int c = 0; c < kChannels; ++c) {
            const std::string n = std::to_string(c);
            x += "        <ChannelType index=\"" + n + "\" attribute=\"ATTR" + n +
                 "\" feature=\"FEATURE\" preset=\"PRESET\"" + (c >= 32 ? " part=\"2\"" : "") + " coarse=\"" +
                 std::to_string(2 * (c % 32) + 1) + "\" fine=\"" + std::to_string(2 * (c % 32) + 2) +
                 "\" default=\"32768\" highlight_value=\"65535\">\n";
            x += "          <ChannelFunction index=\"0\" from=\"0\" to=\"100\" physfrom=\"0\" physto=\"1\" "
                 "min_dmx_24=\"0\" max_dmx_24=\"16777215\" wheel=\"" +
                 std::to_string(c % kWheels + 1) + "\" subattribute=\"SUB" + n + "\" attribute=\"ATTR" + n +
                 "\" feature=\"FEATURE\" preset=\"PRESET\">\n";
            for (int s = 0; s < kSetsPerChannel; ++s) {
                const std::string from = std::to_string(s * 4096), to = std::to_string(s * 4096 + 4095);
                x += "            <ChannelSet index=\"" + std::to_string(s) + "\" name=\"Set &amp; " +
                     std::to_string(s) + "\" from_dmx=\"" + from + "\" to_dmx=\"" + to + "\" slot_index=\"" +
                     std::to_string(s) + "\" slot_from=\"" + from + "\" slot_to=\"" + to +
                     "\" auto_create=\"false\"/>\n";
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
            x += "      <FixtureMacro index=\"" + std::to_string(m) + "\" name=\"Macro " + std::to_string(m) +
                 "\">\n";
            for (int s = 0; s < kStepsPerMacro; ++s)
                x += "        <FixtureMacroStep index=\"" + std::to_string(s) +
                     "\" duration=\"20\" dmx_value=\"128\" attribute=\"LAMP\" instance_index=\"0\"/>\n";
            x += "      </FixtureMacro>\n";
        }
        x += "    </FixtureMacroCollect>\n  </FixtureType>\n</ZQ>\n";
        return QByteArray::fromStdString(x);
    }();
    return file;
}

// A main window that takes everything and shows nothing, so that only the reading and
// the storing are measured.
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
    reader.walk(*document);
    return true;
}

std::string messagesShown() {
    return bench::silent().messages.join(QStringLiteral(" | ")).toStdString();
}

void BM_ImportLargeFixtureType(benchmark::State& state) {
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
BENCHMARK(BM_ImportLargeFixtureType)->Unit(benchmark::kMillisecond);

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

const bool comparedImport = bench::compareAfterRun("Import of a large fixture type against libxml2's parse",
                                                   "BM_ImportLargeFixtureType", "BM_ParseLargeFixtureTypeFloor");
const bool comparedExport =
    bench::compareAfterRun("Export of a large fixture type against libxml2's indented serialisation",
                           "BM_ExportLargeFixtureType", "BM_SerialiseLargeFixtureTypeFloor");

} // namespace
