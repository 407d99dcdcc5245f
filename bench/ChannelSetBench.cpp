// The channel-set dialog's two heavy paths: saving one set of a channel with 256 sets
// (the row written, the channel's rows deleted and written anew, its channel function
// looked up, all in one transaction), and rebuilding a wheel of 64 slots from the
// channel-set list; each set against inserting the same rows in one transaction.

#include "BenchSupport.h"

#include "functions/WindowChannelsetAdd.h"
#include "shell/Window1.h"
#include "store/Module1.h"
#include "ui/ListBox.h"

#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int kUid = 1001;
constexpr int kSets = 256;
constexpr int kSlots = 64;

// The main window with one stored channel of `attribute`, selected, whose `sets` sets
// (the first `slotCount` of them wheel slots with a colour) fill the channel-set list.
Window1* buildChannel(const char* attribute, const char* subAttribute, int sets, int slotCount) {
    Window1* w = bench::emptyMainWindow();
    ListBox* dmx = w->ListBoxDMXChannels;
    dmx->addRow({QStringLiteral("1"), {}, QString::fromLatin1(attribute), QString::number(kUid), {}, {}});
    dmx->setCellType(0, 4, ListBox::CellType::CheckBox);
    dmx->setCellCheck(0, 4, true);
    w->mRowDmxChannels = 0;
    w->mUIDCurrent = QString::number(kUid);
    w->mAttributeNameDmxChannels = QString::fromLatin1(attribute);
    w->mAttributeCoarseDmxChannels = QStringLiteral("1");
    w->mAttributeFineDmxChannels = QString();
    w->mSubAttributeChannelSets = QString::fromLatin1(subAttribute);
    ListBox* list = w->ListBoxChannelSets;
    list->removeAllRows();
    for (int s = 0; s < sets; ++s) {
        const bool slot = s < slotCount;
        list->addRow({QString::fromLatin1(subAttribute), QStringLiteral("Set %1").arg(s), QString::number(s % 256),
                      QString::number(s % 256), slot ? QString::number(s + 1) : QStringLiteral("-"), {}, {},
                      QString::number(kUid)});
        const int r = list->lastIndex();
        list->setCellTag(r, 4, slot ? QStringLiteral("%1 %2 %3").arg(s % 256).arg(255 - s % 256).arg(7) : QString());
        list->setCellType(r, 5, ListBox::CellType::CheckBox);
        list->setCellCheck(r, 5, true);
        list->setCellType(r, 6, ListBox::CellType::CheckBox);
        list->setCellTag(r, 6, QStringLiteral("0"));
    }
    w->StoreSelectedChannelAndWheel();
    return w;
}

bool check(benchmark::State& state, const char* countSql, qint64 expected) {
    if (!bench::silent().messages.isEmpty()) {
        state.SkipWithError(
            ("the case showed: " + bench::silent().messages.join(QStringLiteral(" | ")).toStdString()).c_str());
        return false;
    }
    if (bench::countRows(countSql) != expected) {
        state.SkipWithError("the rows were not stored as expected");
        return false;
    }
    return true;
}

// Opens the dialog on set 128 and saves it with a new name, as "…" and "Save" do.
void BM_SaveOneSetOf256(benchmark::State& state) {
    bench::silent().messages.clear();
    Window1* w = buildChannel("DUMMY", "DUMMY", kSets, 0);
    int n = 0;
    for (auto _ : state) {
        if (!bench::renameSet(w, kSets / 2, ++n))
            break;
    }
    check(state, "SELECT COUNT(*) FROM channeltype_table", kSets);
    bench::closeWindow(w);
}
BENCHMARK(BM_SaveOneSetOf256)->Unit(benchmark::kMillisecond);

// The floor: the channel's rows deleted and its 256 rows inserted in one transaction
// with one prepared statement.
void BM_InsertTheChannelsRows(benchmark::State& state) {
    bench::silent().messages.clear();
    Window1* w = buildChannel("DUMMY", "DUMMY", kSets, 0);
    const ListBox* sets = w->ListBoxChannelSets;
    for (auto _ : state) {
        store::WriteFrame frame(*Module1::myDB);
        frame.execute("DELETE FROM channeltype_table WHERE ACTUAL_UID = ?", {kUid});
        for (int i = 0; i < sets->rowCount(); ++i) {
            frame.execute("INSERT INTO channeltype_table (ACTUAL_UID, CHANNELTYPE_ATTRIBUTE_NAME, "
                          "CHANNELTYPE_COARSE_VALUE, CHANNELTYPE_DEFAULT, CHANNELFUNCTION_SUBATTRIBUTE, "
                          "CHANNELSET_NAME, CHANNELSET_FROM_DMX, CHANNELSET_TO_DMX, CHANNELSET_SLOT_INDEX, "
                          "CHANNELSET_AUTO_CREATE, LISTBOX_INDEX) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {sets->cell(i, 7), w->mAttributeNameDmxChannels, w->mAttributeCoarseDmxChannels,
                           sets->cellTag(i, 6), sets->cell(i, 0), sets->cell(i, 1), sets->cell(i, 2),
                           sets->cell(i, 3), sets->cell(i, 4), QString(), 0});
        }
        if (!frame.commit())
            break;
    }
    check(state, "SELECT COUNT(*) FROM channeltype_table", kSets);
    bench::closeWindow(w);
}
BENCHMARK(BM_InsertTheChannelsRows)->Unit(benchmark::kMillisecond);

// The scroller's wheel written from a list of 64 slot sets. A rebuild writes only the
// slots that are not stored yet, so each pass starts without the wheel, as the floor's
// pass deletes it.
void BM_RebuildWheelOf64Slots(benchmark::State& state) {
    bench::silent().messages.clear();
    Window1* w = buildChannel("SCROLLER", "SCROLLERSELECT", kSlots, kSlots);
    for (auto _ : state) {
        store::WriteFrame frame(*Module1::myDB);
        frame.execute("DELETE FROM wheel_table WHERE WHEEL_ATTRIBUTE_NAME = ?", {"SCROLLER"});
        if (!WindowChannelsetAdd::RecalculateAndCommitWheels() || !frame.commit())
            break;
    }
    check(state, "SELECT COUNT(*) FROM wheel_table", kSlots);
    bench::closeWindow(w);
}
BENCHMARK(BM_RebuildWheelOf64Slots)->Unit(benchmark::kMicrosecond);

// The floor: the wheel's rows deleted and its 64 rows inserted in one transaction with
// one prepared statement.
void BM_InsertTheWheelsRows(benchmark::State& state) {
    bench::silent().messages.clear();
    Window1* w = buildChannel("SCROLLER", "SCROLLERSELECT", kSlots, kSlots);
    const ListBox* sets = w->ListBoxChannelSets;
    for (auto _ : state) {
        store::WriteFrame frame(*Module1::myDB);
        frame.execute("DELETE FROM wheel_table WHERE WHEEL_ATTRIBUTE_NAME = ?", {"SCROLLER"});
        for (int i = 0; i < sets->rowCount(); ++i) {
            const QStringList rgb = sets->cellTag(i, 4).split(u' ');
            frame.execute("INSERT INTO wheel_table (WHEEL_INDEX, WHEEL_SUBATTRIBUTE, WHEEL_ATTRIBUTE_NAME, "
                          "WHEEL_FEATURE_NAME, WHEEL_PRESETTYPE_NAME, WHEEL_SLOT_INDEX, WHEEL_SLOT_MEDIA_RED, "
                          "WHEEL_SLOT_MEDIA_GREEN, WHEEL_SLOT_MEDIA_BLUE, WHEEL_SLOT_MEDIA_NAME) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {0, "SCROLLERSELECT", "SCROLLER", "COLORALL", "COLOR", i, rgb.value(0), rgb.value(1),
                           rgb.value(2), sets->cell(i, 1)});
        }
        if (!frame.commit())
            break;
    }
    check(state, "SELECT COUNT(*) FROM wheel_table", kSlots);
    bench::closeWindow(w);
}
BENCHMARK(BM_InsertTheWheelsRows)->Unit(benchmark::kMicrosecond);

const bool comparedSave = bench::compareAfterRun("Saving one set of 256 against inserting the channel's rows",
                                                 "BM_SaveOneSetOf256", "BM_InsertTheChannelsRows");
const bool comparedWheel = bench::compareAfterRun("Rebuilding a wheel of 64 slots against inserting its rows",
                                                  "BM_RebuildWheelOf64Slots", "BM_InsertTheWheelsRows");

} // namespace
