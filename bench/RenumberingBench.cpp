// Storing the DMX list's order and renumbering the channel rows, set against the least
// that reading the same rows once can cost. The main window does the first after every
// channel-set row it writes, the export once with channel functions and sets.

#include "BenchSupport.h"

#include "store/DBAccessController.h"
#include "store/Module1.h"
#include "store/WindowLinks.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int kChannels = 64;
constexpr int kFunctionsPerChannel = 4;
constexpr int kSetsPerFunction = 4; // 16 sets per channel

// The DMX channel list: 64 channels, a start address every 16.
class BenchList : public MainWindowListsLink {
public:
    QString currentChannelUid() const override { return {}; }
    int dmxChannelRowCount() const override { return kChannels; }
    QString dmxChannelUid(int row) const override { return QString::number(1001 + row); }
    bool dmxChannelStartsAddress(int row) const override { return row % 16 == 0; }
    void removeAllChannelSetRows() override {}
    void removeAllDmxChannelRows() override {}
};

BenchList& benchList() {
    static BenchList list;
    return list;
}

// Fills the fixture-type tables with 64 channels of 16 sets each, stored in an order
// that the numbering has to turn round: functions by falling lowest DMX value, sets by
// falling lower value.
void fillChannels() {
    if (!Module1::myDB)
        Module1::initialiseDBEncrypt(QStringLiteral("DoEncryption=True"), QStringLiteral("DoInMemory=True"));
    Module1::myDB->write("DELETE FROM channeltype_table");
    for (int ch = 0; ch < kChannels; ++ch) {
        const QString uid = QString::number(1001 + ch);
        const QString attribute = QStringLiteral("ATTR%1").arg(ch, 2, 10, QLatin1Char('0'));
        for (int f = 0; f < kFunctionsPerChannel; ++f) {
            for (int s = 0; s < kSetsPerFunction; ++s) {
                DBAccessController c;
                c.ACTUAL_UID = uid;
                c.CHANNELTYPE_ATTRIBUTE_NAME = attribute;
                c.CHANNELTYPE_COARSE_VALUE = QString::number(ch % 16 + 1);
                c.CHANNELFUNCTION_SUBATTRIBUTE = attribute + QStringLiteral("_F%1").arg(f);
                c.CHANNELFUNCTION_ATTRIBUTE_NAME = attribute;
                c.CHANNELFUNCTION_MIN_DMX_24 = QString::number((kFunctionsPerChannel - 1 - f) * 4194304);
                c.CHANNELFUNCTION_MAX_DMX_24 = QStringLiteral("16777215");
                c.CHANNELSET_NAME = QStringLiteral("Set %1").arg(s);
                c.CHANNELSET_FROM_DMX = QString::number((kSetsPerFunction - 1 - s) * 64);
                c.CHANNELSET_TO_DMX = QString::number((kSetsPerFunction - s) * 64 - 1);
                c.CHANNELSET_SLOT_INDEX = QStringLiteral("-");
                c.CommitToDB();
            }
        }
    }
}

void clearNumbers() {
    Module1::myDB->write("UPDATE channeltype_table SET LISTBOX_INDEX = NULL, DMX_BREAK_FLAG = NULL, "
                         "CHANNELTYPE_PART = NULL, CHANNELTYPE_INDEX = NULL, CHANNELFUNCTION_INDEX = NULL, "
                         "CHANNELSET_INDEX = NULL");
}

void storeOrderAndRenumber(bool forExport) {
    DBAccessController c;
    c.UpdateAllDmxRows();
    c.ThisUpdateIsForTheExport = forExport;
    c.UpdateIndex01Type();
}

// Skips the case with a reason when a message was shown or the numbers came out wrong.
bool checkResult(benchmark::State& state, bool forExport) {
    if (!bench::silent().messages.isEmpty()) {
        state.SkipWithError(
            ("the case showed: " + bench::silent().messages.join(QStringLiteral(" | ")).toStdString()).c_str());
        return false;
    }
    const store::Rows rows = Module1::myDB->query(
        "SELECT COUNT(DISTINCT CHANNELTYPE_INDEX) AS TYPES, MAX(CHANNELTYPE_PART) AS PARTS, "
        "MAX(CHANNELFUNCTION_INDEX) AS FUNCTIONS, MAX(CHANNELSET_INDEX) AS SETS, COUNT(*) AS N "
        "FROM channeltype_table");
    const bool numbered = !rows.empty() && rows[0].integer("TYPES") == kChannels && rows[0].integer("PARTS") == 4 &&
                          rows[0].integer("N") == kChannels * kFunctionsPerChannel * kSetsPerFunction;
    const bool exported = rows[0].integer("FUNCTIONS") == kFunctionsPerChannel - 1 &&
                          rows[0].integer("SETS") == kSetsPerFunction - 1;
    if (!numbered || (forExport && !exported)) {
        state.SkipWithError("the rows were not numbered as expected");
        return false;
    }
    state.counters["rows"] = double(rows[0].integer("N"));
    return true;
}

void setUp() {
    bench::silent().messages.clear();
    WindowLinks::setMainWindowLists(&benchList());
    fillChannels();
}

void tearDown() { WindowLinks::setMainWindowLists(nullptr); }

// The floor: every row of the table read once, all columns, as the numbering's own
// read would be if it needed them all.
void BM_SelectAllChannelRows(benchmark::State& state) {
    setUp();
    size_t n = 0;
    for (auto _ : state) {
        const store::Rows rows = Module1::myDB->query("SELECT * FROM channeltype_table");
        n = rows.size();
        benchmark::DoNotOptimize(n);
    }
    if (n != size_t(kChannels * kFunctionsPerChannel * kSetsPerFunction))
        state.SkipWithError("the rows were not all read");
    state.counters["rows"] = double(n);
    tearDown();
}
BENCHMARK(BM_SelectAllChannelRows)->Unit(benchmark::kMicrosecond);

// What the export runs before it builds the file, on a table that an earlier store
// has already numbered (the usual case).
void BM_StoreOrderAndRenumberForExport(benchmark::State& state) {
    setUp();
    storeOrderAndRenumber(true);
    for (auto _ : state)
        storeOrderAndRenumber(true);
    checkResult(state, true);
    tearDown();
}
BENCHMARK(BM_StoreOrderAndRenumberForExport)->Unit(benchmark::kMicrosecond);

// The same on rows that carry no numbers yet, so that every row is written.
void BM_StoreOrderAndRenumberForExportFromScratch(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        state.PauseTiming();
        clearNumbers();
        state.ResumeTiming();
        storeOrderAndRenumber(true);
    }
    checkResult(state, true);
    tearDown();
}
BENCHMARK(BM_StoreOrderAndRenumberForExportFromScratch)->Unit(benchmark::kMicrosecond);

// What the main window runs after each channel-set row it writes.
void BM_StoreOrderAndRenumberAfterARow(benchmark::State& state) {
    setUp();
    storeOrderAndRenumber(false);
    for (auto _ : state)
        storeOrderAndRenumber(false);
    checkResult(state, false);
    tearDown();
}
BENCHMARK(BM_StoreOrderAndRenumberAfterARow)->Unit(benchmark::kMicrosecond);

const bool comparedExport = bench::compareAfterRun("Export renumbering against one read of all rows",
                                                   "BM_StoreOrderAndRenumberForExport", "BM_SelectAllChannelRows");
const bool comparedScratch =
    bench::compareAfterRun("Export renumbering from scratch against one read of all rows",
                           "BM_StoreOrderAndRenumberForExportFromScratch", "BM_SelectAllChannelRows");
const bool comparedRow = bench::compareAfterRun("Renumbering after a row against one read of all rows",
                                                "BM_StoreOrderAndRenumberAfterARow", "BM_SelectAllChannelRows");

} // namespace
