// The scroller wizard's "Done" on a scroller of 24 frames in a fixture type of 40
// channels, set against the least that writing the same channel rows and wheel slots
// in one transaction can cost.

#include "BenchSupport.h"

#include "colour_media/WindowScollerWizard.h"
#include "shell/Window1.h"
#include "store/Module1.h"
#include "ui/ListBox.h"

#include <QCoreApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int kChannels = 40;
constexpr int kSetsOfOthers = 4;
constexpr int kFrames = 24;
constexpr int kScrollerRow = kChannels / 2;
constexpr int kScrollerUid = 1001 + kScrollerRow;

// 40 stored channels, a start address every 10; the one in the middle a scroller,
// selected.
Window1* buildFixtureType() {
    Window1* w = bench::emptyMainWindow();
    ListBox* dmx = w->ListBoxDMXChannels;
    for (int i = 0; i < kChannels; ++i) {
        const int uid = 1001 + i;
        const bool scroller = i == kScrollerRow;
        const QString attribute = scroller ? QStringLiteral("SCROLLER") : QStringLiteral("DUMMY");
        dmx->addRow({QString::number(i % 10 + 1), {}, attribute, QString::number(uid), {}, {}});
        dmx->setCellType(i, 4, ListBox::CellType::CheckBox);
        dmx->setCellCheck(i, 4, i % 10 == 0);
        bench::selectChannel(w, i);
        bench::fillSets(w->ListBoxChannelSets, scroller ? QStringLiteral("SCROLLERSELECT") : QStringLiteral("DUMMY"),
                        uid, kSetsOfOthers);
        // The scroller's sets are slot sets, which the frames replace.
        for (int r = 0; scroller && r < w->ListBoxChannelSets->rowCount(); ++r)
            w->ListBoxChannelSets->setCell(r, 4, QString::number(r + 1));
        w->StoreSelectedChannel();
    }
    w->makeDmxChannelCurrent(kScrollerRow);
    return w;
}

// Frames named anew for each pass: frames as loaded write nothing. The first pass
// lays the 24 frames out over the scroller's four slot sets; every later one renames
// all 24 frames in place, so the case measures that write: each set's name and each
// wheel slot's medium.
void setFrames(WindowScollerWizard* wizard, int pass, int count = kFrames) {
    ListBox* frames = wizard->ListboxSlots;
    frames->removeAllRows();
    for (int f = 0; f < count; ++f)
        frames->addRow({QString::number(f + 1), QStringLiteral("L%1 %2").arg(100 + f).arg(pass),
                        QStringLiteral("%1 %2 %3").arg(f * 10).arg(255 - f * 10).arg(128)});
}

void closeAll(Window1* w) {
    delete WindowScollerWizard::existing();
    bench::closeWindow(w);
}

// Skips the case when a message was shown or the scroller's rows are not as expected.
void checkStored(benchmark::State& state, int frames = kFrames) {
    if (bench::skipOnMessages(state))
        return;
    if (bench::countRows("SELECT COUNT(*) FROM channeltype_table WHERE ACTUAL_UID = 1021") != frames ||
        bench::countRows("SELECT COUNT(*) FROM wheel_table WHERE WHEEL_ATTRIBUTE_NAME = 'SCROLLER'") != frames ||
        bench::countRows("SELECT COUNT(*) FROM channeltype_table") != (kChannels - 1) * kSetsOfOthers + frames) {
        state.SkipWithError("the frames were not stored as expected");
        return;
    }
    state.counters["frames"] = double(frames);
}

// "Done" timed on each pass, the frames set beforehand to `framesOfPass(pass)` of them;
// the frames of the last pass are checked as stored.
template <typename FramesOfPass>
void timeDone(benchmark::State& state, FramesOfPass framesOfPass) {
    bench::silent().messages.clear();
    Window1* w = buildFixtureType();
    int pass = 0;
    int count = kFrames;
    for (auto _ : state) {
        state.PauseTiming();
        WindowScollerWizard* wizard = WindowScollerWizard::instance();
        count = framesOfPass(pass);
        setFrames(wizard, pass++, count);
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
        const bool done = wizard->DoneButton();
        state.PauseTiming();
        // What the event loop would have done meanwhile: the closed wizard goes and the
        // windows take their posted layout and paint requests, which would otherwise
        // pile up from one iteration to the next.
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
        if (!done)
            break;
    }
    checkStored(state, count);
    closeAll(w);
}

void BM_ScrollerWizardDone24Frames(benchmark::State& state) {
    static_assert(kScrollerUid == 1021, "the check above names the scroller's UID");
    timeDone(state, [](int) { return kFrames; });
}
BENCHMARK(BM_ScrollerWizardDone24Frames)->Unit(benchmark::kMillisecond);

// A frame added or removed on each pass (24 and 25 frames in turn): "Done" spreads the
// frames over the function's range and replaces all its sets and its wheel.
void BM_ScrollerWizardDoneReplaces24Frames(benchmark::State& state) {
    timeDone(state, [](int pass) { return kFrames + pass % 2; });
}
BENCHMARK(BM_ScrollerWizardDoneReplaces24Frames)->Unit(benchmark::kMillisecond);

// The floor: the scroller's channel rows and its wheel deleted, and 24 channel rows and
// 24 wheel slots inserted, in one transaction with one prepared statement each.
void BM_Insert24FramesInOneTransaction(benchmark::State& state) {
    bench::silent().messages.clear();
    Window1* w = buildFixtureType();
    for (auto _ : state) {
        store::WriteFrame frame(*Module1::myDB);
        frame.execute("DELETE FROM channeltype_table WHERE ACTUAL_UID = ?", {kScrollerUid});
        frame.execute("DELETE FROM wheel_table WHERE WHEEL_ATTRIBUTE_NAME = ?", {"SCROLLER"});
        for (int f = 0; f < kFrames; ++f) {
            const QString name = QStringLiteral("L%1").arg(100 + f);
            frame.execute("INSERT INTO wheel_table (WHEEL_INDEX, WHEEL_SUBATTRIBUTE, WHEEL_ATTRIBUTE_NAME, "
                          "WHEEL_FEATURE_NAME, WHEEL_PRESETTYPE_NAME, WHEEL_SLOT_INDEX, WHEEL_SLOT_MEDIA_RED, "
                          "WHEEL_SLOT_MEDIA_GREEN, WHEEL_SLOT_MEDIA_BLUE, WHEEL_SLOT_MEDIA_NAME) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {0, "SCROLLERSELECT", "SCROLLER", "COLORALL", "COLOR", f, f * 10, 255 - f * 10, 128, name});
            frame.execute("INSERT INTO channeltype_table (ACTUAL_UID, CHANNELTYPE_ATTRIBUTE_NAME, "
                          "CHANNELTYPE_COARSE_VALUE, CHANNELTYPE_DEFAULT, CHANNELTYPE_PART, CHANNELTYPE_INDEX, "
                          "CHANNELFUNCTION_SUBATTRIBUTE, CHANNELSET_NAME, CHANNELSET_FROM_DMX, CHANNELSET_TO_DMX, "
                          "CHANNELSET_SLOT_INDEX, CHANNELSET_SLOT_FROM, CHANNELSET_SLOT_TO, CHANNELSET_AUTO_CREATE, "
                          "DMX_BREAK_FLAG, LISTBOX_INDEX) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {kScrollerUid, "SCROLLER", w->mAttributeCoarseDmxChannels, "0", 3, kScrollerRow,
                           "SCROLLERSELECT", name, f * 10, f * 10 + 9, f + 1, "-0.50", "0.50", QString(), QString(),
                           kScrollerRow});
        }
        if (!frame.commit())
            break;
    }
    checkStored(state);
    closeAll(w);
}
BENCHMARK(BM_Insert24FramesInOneTransaction)->Unit(benchmark::kMillisecond);

const bool comparedDone = bench::compareAfterRun("Scroller wizard's Done of 24 frames against inserting its rows",
                                                 "BM_ScrollerWizardDone24Frames",
                                                 "BM_Insert24FramesInOneTransaction");
const bool comparedReplace =
    bench::compareAfterRun("Scroller wizard's Done replacing 24 frames against inserting its rows",
                           "BM_ScrollerWizardDoneReplaces24Frames", "BM_Insert24FramesInOneTransaction");

} // namespace

