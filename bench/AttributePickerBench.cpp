// Typing into the DMX channel dialog's attribute box searches the catalogue and
// refills the box on every keystroke; it has to stay well under a frame (16 ms).

#include "BenchSupport.h"

#include "channel_editor/ContainerControlAttributePicker.h"
#include "channel_editor/WindowDmxAdd.h"
#include "store/Module1.h"

#include <QComboBox>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The tab with the most attributes in the catalogue.
const QString kTab = QStringLiteral("CONTROL");

void setUp() {
    bench::useWorkingDatabase();
    Module1::myDB->write("DELETE FROM channeltype_table");
    Module1::persitantTabDmxAdd = kTab;
}


// The floor: the search query alone, its rows read.
void BM_AttributeSearchQuery(benchmark::State& state) {
    setUp();
    size_t n = 0;
    for (auto _ : state) {
        const store::Rows rows = Module1::myDB->query(
            "SELECT ATTRIBUTE_NAME FROM presettypes_table WHERE (PRESETTYPE_NAME = ?) "
            "AND (FIRSTSUBATTRIBUTE='True') ORDER BY COMMON DESC, P_KEY",
            {kTab});
        n = rows.size();
        benchmark::DoNotOptimize(n);
    }
    if (!bench::skipOnMessages(state))
        state.counters["attributes"] = double(n);
}
BENCHMARK(BM_AttributeSearchQuery)->Unit(benchmark::kMicrosecond);

// One refill of the panel's box: the query with an empty text, which lists the whole
// tab, and the box emptied and filled again.
void BM_AttributePickerRefill(benchmark::State& state) {
    setUp();
    ContainerControlAttributePicker picker(nullptr);
    for (auto _ : state)
        picker.ComboBox1_TextChanged();
    if (!bench::skipOnMessages(state)) {
        state.counters["attributes"] = double(picker.ComboBox1->count());
        if (picker.ComboBox1->count() < 200)
            state.SkipWithError("the tab's attributes were not all listed");
    }
}
BENCHMARK(BM_AttributePickerRefill)->Unit(benchmark::kMicrosecond);

// A keystroke in the open dialog, everything it sets off included: the search, the
// refill, the physical-range rows and the check of the colour buttons.
void BM_AttributeKeystrokeInTheDialog(benchmark::State& state) {
    setUp();
    std::unique_ptr<WindowDmxAdd> dialog(WindowDmxAdd::instance());
    QComboBox* box = dialog->ContainerControlAttributePicker1->ComboBox1;
    bool typed = false;
    for (auto _ : state) {
        // "L" lists most of the tab; deleting it again lists all of it.
        box->setEditText(typed ? QString() : QStringLiteral("L"));
        typed = !typed;
    }
    if (!bench::skipOnMessages(state))
        state.counters["attributes"] = double(box->count());
}
BENCHMARK(BM_AttributeKeystrokeInTheDialog)->Unit(benchmark::kMicrosecond);

const bool comparedRefill =
    bench::compareAfterRun("Refill of the attribute box against its query", "BM_AttributePickerRefill",
                           "BM_AttributeSearchQuery");
const bool comparedKeystroke = bench::compareAfterRun("A keystroke in the dialog against the query",
                                                      "BM_AttributeKeystrokeInTheDialog", "BM_AttributeSearchQuery");

} // namespace
