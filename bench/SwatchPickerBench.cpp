// Typing into the gel picker's search box refills its list of up to 1,219 gels on every
// keystroke; the refill with its painting has to stay inside one 60 Hz frame (16 ms).

#include "BenchSupport.h"

#include "colour_media/NumericSearchBox.h"
#include "colour_media/SwatchbookHost.h"
#include "colour_media/WindowSwatchbook.h"
#include "store/Module1.h"
#include "ui/ListBox.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// The channel-set dialog as far as the picker needs one.
class BenchDialog : public QWidget, public SwatchbookHost {
public:
    QWidget* swatchbookOwner() override { return this; }
    void setMediaComponents(const QString&, const QString&, const QString&) override {}
    void setMediaName(const QString&) override {}
    void paintMediaRectangle() override {}
};



// The floor: the search query of an empty search, every gel read.
void BM_SwatchSearchQuery(benchmark::State& state) {
    bench::useWorkingDatabase();
    size_t n = 0;
    for (auto _ : state) {
        const store::Rows rows = Module1::myDB->query(
            "SELECT GELPOOL_NAME, GEL_KEY, GEL_NAME, RED, GREEN, BLUE FROM swatchbook_table "
            "WHERE GEL_KEY LIKE ? ORDER BY P_KEY",
            {QStringLiteral("%%")});
        n = rows.size();
        benchmark::DoNotOptimize(n);
    }
    if (!bench::skipOnMessages(state))
        state.counters["gels"] = double(n);
}
BENCHMARK(BM_SwatchSearchQuery)->Unit(benchmark::kMicrosecond);

// One keystroke that empties the search box of the open picker: the text handed to the
// picker, every gel listed again, and the visible rows painted in their colours.
void BM_SwatchSearchKeystroke(benchmark::State& state) {
    bench::useWorkingDatabase();
    BenchDialog dialog;
    dialog.show();
    WindowSwatchbook* picker = WindowSwatchbook::openFor(&dialog);
    ListBox* list = picker->ListboxColourPicker;
    for (auto _ : state) {
        picker->genericSearch1->cuelistSearchBox_TextChange();
        list->viewport()->repaint();
    }
    if (!bench::skipOnMessages(state)) {
        state.counters["gels"] = double(list->rowCount());
        if (list->rowCount() < 1219)
            state.SkipWithError("the gels were not all listed");
    }
    picker->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_SwatchSearchKeystroke)->Unit(benchmark::kMicrosecond);

// A click on the dialog's colour rectangle: the picker built, every gel listed, shown
// and painted once; then closed again.
void BM_SwatchPickerOpen(benchmark::State& state) {
    bench::useWorkingDatabase();
    BenchDialog dialog;
    dialog.show();
    for (auto _ : state) {
        WindowSwatchbook* picker = WindowSwatchbook::openFor(&dialog);
        picker->repaint();
        state.PauseTiming();
        picker->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    bench::skipOnMessages(state);
}
BENCHMARK(BM_SwatchPickerOpen)->Unit(benchmark::kMillisecond);

const bool comparedKeystroke = bench::compareAfterRun("A keystroke in the gel picker against its query",
                                                      "BM_SwatchSearchKeystroke", "BM_SwatchSearchQuery");

} // namespace
