// The main window's two heavy paths: storing the selected channel (its rows deleted and
// written anew from the channel-set list, each row followed by the storing of the list
// order and the renumbering, all in one transaction), set against the least that
// inserting the same rows in one transaction can cost; and one tick of the 30 ms
// warning timer over a long DMX list.

#include "BenchSupport.h"

#include "shell/Window1.h"
#include "store/DBAccessController.h"
#include "store/Module1.h"
#include "ui/ListBox.h"

#include <QCoreApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int kChannels = 40;        // in the fixture type, the stored one among them
constexpr int kSetsOfOthers = 4;     // sets of each other channel
constexpr int kSetsStored = 256;     // sets of the channel stored
constexpr int kStoredUid = 1001 + kChannels / 2;
constexpr int kTimerRows = 512;

// The main window with 40 stored channels, a start address every 10; the channel in
// the middle selected, with its 256 sets in the channel-set list.
Window1* buildFixtureType() {
    bench::freshFixtureTables();
    Window1* w = Window1::instance();
    ListBox* dmx = w->ListBoxDMXChannels;
    dmx->removeAllRows();
    for (int i = 0; i < kChannels; ++i) {
        const int uid = 1001 + i;
        dmx->addRow({QString::number(i % 10 + 1), {}, QStringLiteral("DUMMY"), QString::number(uid), {}, {}});
        dmx->setCellType(i, 4, ListBox::CellType::CheckBox);
        dmx->setCellCheck(i, 4, i % 10 == 0);
        bench::selectChannel(w, i);
        bench::fillSets(w->ListBoxChannelSets, QStringLiteral("DUMMY"), uid,
                        uid == kStoredUid ? kSetsStored : kSetsOfOthers);
        w->StoreSelectedChannel();
    }
    bench::selectChannel(w, kStoredUid - 1001);
    bench::fillSets(w->ListBoxChannelSets, QStringLiteral("DUMMY"), kStoredUid, kSetsStored);
    return w;
}

// Skips the case when a message was shown or the rows are not all there, numbered.
bool checkStored(benchmark::State& state) {
    if (!bench::silent().messages.isEmpty()) {
        state.SkipWithError(
            ("the case showed: " + bench::silent().messages.join(QStringLiteral(" | ")).toStdString()).c_str());
        return false;
    }
    const qint64 rows = bench::countRows("SELECT COUNT(*) FROM channeltype_table");
    const qint64 types = bench::countRows("SELECT COUNT(DISTINCT CHANNELTYPE_INDEX) FROM channeltype_table");
    if (rows != (kChannels - 1) * kSetsOfOthers + kSetsStored || types != kChannels) {
        state.SkipWithError("the channel rows were not stored as expected");
        return false;
    }
    state.counters["rows"] = double(kSetsStored);
    return true;
}

void BM_StoreChannelOf256Sets(benchmark::State& state) {
    bench::silent().messages.clear();
    Window1* w = buildFixtureType();
    for (auto _ : state) {
        if (!w->StoreSelectedChannel())
            break;
    }
    checkStored(state);
    bench::closeWindow(w);
}
BENCHMARK(BM_StoreChannelOf256Sets)->Unit(benchmark::kMillisecond);

// The floor: the channel's rows deleted and the same 256 rows inserted in one
// transaction with one prepared statement, nothing stored or renumbered after them.
void BM_Insert256RowsInOneTransaction(benchmark::State& state) {
    bench::silent().messages.clear();
    Window1* w = buildFixtureType();
    ListBox* sets = w->ListBoxChannelSets;
    for (auto _ : state) {
        store::WriteFrame frame(*Module1::myDB);
        frame.execute("DELETE FROM channeltype_table WHERE ACTUAL_UID = ?", {kStoredUid});
        for (int i = 0; i < sets->rowCount(); ++i) {
            frame.execute("INSERT INTO channeltype_table (ACTUAL_UID, CHANNELTYPE_ATTRIBUTE_NAME, "
                          "CHANNELTYPE_COARSE_VALUE, CHANNELTYPE_DEFAULT, CHANNELTYPE_PART, CHANNELTYPE_INDEX, "
                          "CHANNELFUNCTION_SUBATTRIBUTE, CHANNELSET_NAME, CHANNELSET_FROM_DMX, CHANNELSET_TO_DMX, "
                          "CHANNELSET_SLOT_INDEX, CHANNELSET_AUTO_CREATE, DMX_BREAK_FLAG, LISTBOX_INDEX) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {sets->cell(i, 7), w->mAttributeNameDmxChannels, w->mAttributeCoarseDmxChannels,
                           sets->cellTag(i, 6), 3, w->mRowDmxChannels, sets->cell(i, 0), sets->cell(i, 1),
                           sets->cell(i, 2), sets->cell(i, 3), sets->cell(i, 4), QString(), QString(),
                           w->mRowDmxChannels});
        }
        if (!frame.commit())
            break;
    }
    checkStored(state);
    bench::closeWindow(w);
}
BENCHMARK(BM_Insert256RowsInOneTransaction)->Unit(benchmark::kMillisecond);

// One tick of the warning timer with 512 DMX rows, one of them selected, and a
// channel-set list of 256 rows; it must stay far below its 30 ms period.
void BM_WarningTimerTick512Rows(benchmark::State& state) {
    bench::silent().messages.clear();
    bench::freshFixtureTables();
    Window1* w = Window1::instance();
    w->WarningTimer->stop();
    ListBox* dmx = w->ListBoxDMXChannels;
    dmx->removeAllRows();
    for (int i = 0; i < kTimerRows; ++i)
        dmx->addRow({QString::number(i + 1), {}, QStringLiteral("DUMMY"), QString::number(1001 + i), {}, {}});
    dmx->selectOnlyRow(kTimerRows - 1);
    w->mAttributeNameDmxChannels = QStringLiteral("SCROLLER");
    bench::fillSets(w->ListBoxChannelSets, QStringLiteral("DUMMY"), 1001, kSetsStored);
    w->ListBoxChannelSets->selectOnlyRow(kSetsStored - 1);

    for (auto _ : state)
        w->WarningTimer_Action();
    if (!bench::silent().messages.isEmpty())
        state.SkipWithError("the tick showed a message");
    bench::closeWindow(w);
}
BENCHMARK(BM_WarningTimerTick512Rows)->Unit(benchmark::kMicrosecond);

const bool comparedStore = bench::compareAfterRun("Storing a channel of 256 sets against inserting its rows",
                                                  "BM_StoreChannelOf256Sets", "BM_Insert256RowsInOneTransaction");

} // namespace
