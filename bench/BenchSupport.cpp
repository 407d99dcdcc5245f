/*
 * Shared support for every benchmark case: one process-wide silent interaction whose collected
 * messages turn a case into an error, helpers that prepare the database and main window and drive
 * the set dialog as a user would, and a list of comparisons filled by namespace-scope initialisers
 * before main runs. runAll installs the silent interaction and runs the selected cases through a
 * reporter that forwards output to the library's display reporter while recording each case's real
 * time. It then prints the ratio of every registered pair whose two cases both produced a time.
 */
#include "BenchSupport.h"

#include "functions/WindowChannelsetAdd.h"
#include "shell/Window1.h"
#include "store/Module1.h"
#include "ui/ListBox.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace bench {

void useWorkingDatabase() {
    silent().messages.clear();
    // The database is built only when none exists, so later cases reuse the same in-memory
    // database and any rows earlier cases left, apart from the tables callers empty themselves.
    if (!Module1::myDB)
        Module1::initialiseDBEncrypt(QStringLiteral("DoEncryption=True"), QStringLiteral("DoInMemory=True"));
}

bool skipOnMessages(benchmark::State& state) {
    if (silent().messages.isEmpty())
        return false;
    state.SkipWithError(("the case showed: " + silent().messages.join(QStringLiteral(" | ")).toStdString()).c_str());
    return true;
}

namespace {

struct Comparison {
    std::string label, measured, baseline;
};

std::vector<Comparison>& comparisons() {
    // A function-local static, so compareAfterRun can register from other files' namespace-scope
    // initialisers before main, whatever order those files are initialised in.
    static std::vector<Comparison> all;
    return all;
}

// Seconds of real time per iteration for each case; a "mean" aggregate, when the run
// was repeated, stands for the case over its single repetitions.
struct Timing {
    double iterationSeconds = 0;
    int iterationRuns = 0;
    double meanSeconds = -1;

    double seconds() const {
        // A mean aggregate wins over the summed repetitions; otherwise repetitions are averaged,
        // e.g. 2 ms and 4 ms give 3 ms. -1 marks a case with no successful run.
        if (meanSeconds >= 0)
            return meanSeconds;
        return iterationRuns > 0 ? iterationSeconds / iterationRuns : -1;
    }
};

// Shows the runs as the command line asks (--benchmark_format, --benchmark_color) and
// keeps their times for the comparisons.
class RecordingReporter : public benchmark::BenchmarkReporter {
public:
    explicit RecordingReporter(benchmark::BenchmarkReporter& shown) : shown_(shown) {}

    bool ReportContext(const Context& context) override { return shown_.ReportContext(context); }
    void Finalize() override { shown_.Finalize(); }

    void ReportRuns(const std::vector<Run>& runs) override {
        shown_.ReportRuns(runs);
        for (const Run& run : runs) {
            // Runs that ended with SkipWithError record no time, so any comparison that names them
            // is dropped.
            if (run.error_occurred)
                continue;
            // The adjusted time is in the run's own unit; 1500 at kMicrosecond gives 1500 / 1e6 =
            // 0.0015 s.
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // Keyed by the reported name with its argument, e.g. "BM_ImportInMainWindow/64", which
            // the names given to compareAfterRun must match.
            Timing& timing = timings[run.run_name.str()];
            if (run.run_type == Run::RT_Iteration) {
                timing.iterationSeconds += seconds;
                ++timing.iterationRuns;
            } else if (run.aggregate_name == "mean") {
                timing.meanSeconds = seconds;
            }
        }
    }

    std::map<std::string, Timing> timings;

private:
    benchmark::BenchmarkReporter& shown_;
};

// On the console the comparisons follow the table; beside JSON or CSV output they go
// to standard error, so that the report stays readable by its tools.
void printComparisons(const RecordingReporter& reporter, std::FILE* out) {
    for (const Comparison& c : comparisons()) {
        const auto measured = reporter.timings.find(c.measured);
        const auto baseline = reporter.timings.find(c.baseline);
        if (measured == reporter.timings.end() || baseline == reporter.timings.end())
            continue;
        const double a = measured->second.seconds();
        const double b = baseline->second.seconds();
        // b <= 0 also keeps the division below from dividing by zero.
        if (a < 0 || b <= 0)
            continue;
        // For a = 0.006 s and b = 0.002 s this prints "3.0x", followed by 6.000 ms and 2.000 ms.
        std::fprintf(out, "%s: %.1fx (%s %.3f ms, %s %.3f ms)\n", c.label.c_str(), a / b, c.measured.c_str(),
                     a * 1e3, c.baseline.c_str(), b * 1e3);
    }
    std::fflush(out);
}

} // namespace

SilentInteraction& silent() {
    // The single instance every case and runAll share, created on first call.
    static SilentInteraction interaction;
    return interaction;
}

void freshFixtureTables() {
    if (!Module1::myDB)
        Module1::initialiseDBEncrypt(QStringLiteral("DoEncryption=True"), QStringLiteral("DoInMemory=True"));
    for (const char* table : {"DELETE FROM channeltype_table", "DELETE FROM channelfunction_table",
                              "DELETE FROM wheel_table", "DELETE FROM macro_table"})
        Module1::myDB->write(table);
}

qint64 countRows(const char* countSql) {
    const store::Rows rows = Module1::myDB->query(countSql);
    // The first column of the first row; a query that yields no row gives -1.
    return rows.empty() ? -1 : rows[0].at(0).toInteger();
}

void closeWindow(QWidget* window) {
    delete window;
    // Processes the deleteLater requests posted while the window was torn down, so those objects
    // are gone before the next case starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Window1* emptyMainWindow() {
    freshFixtureTables();
    Window1* w = Window1::instance();
    w->WarningTimer->stop();
    w->DragReorderTimer->stop();
    w->ListBoxDMXChannels->removeAllRows();
    return w;
}

void selectChannel(Window1* w, int row) {
    ListBox* dmx = w->ListBoxDMXChannels;
    w->mRowDmxChannels = row;
    // Columns of the DMX list: 0 coarse, 1 fine, 2 attribute name, 3 UID, 5 highlight value.
    w->mUIDCurrent = dmx->cell(row, 3);
    w->mAttributeNameDmxChannels = dmx->cell(row, 2);
    w->mAttributeCoarseDmxChannels = dmx->cell(row, 0);
    w->mAttributeFineDmxChannels = dmx->cell(row, 1);
    w->mAttributeHighlightValue = dmx->cell(row, 5);
}

bool renameSet(Window1* w, int row, int n) {
    w->mRowChannelset = row;
    w->PushButtonEditRowChannelset_Action();
    WindowChannelsetAdd* d = WindowChannelsetAdd::existing();
    // Null when the edit action opened no dialog.
    if (!d)
        return false;
    d->TextFieldName->setText(QStringLiteral("Renamed %1").arg(n));
    if (!d->savePushbutton())
        return false;
    // Lets the saved dialog be destroyed before the next rename opens one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

void fillSets(ListBox* sets, const QString& subAttribute, int uid, int count) {
    sets->removeAllRows();
    for (int s = 0; s < count; ++s) {
        // Columns: 0 subattribute, 1 name, 2 and 3 both s as the DMX range, 4 "-" for no slot, 5
        // and 6 checkboxes, 7 channel UID.
        sets->addRow({subAttribute, QStringLiteral("Set %1").arg(s), QString::number(s), QString::number(s),
                      QStringLiteral("-"), {}, {}, QString::number(uid)});
        const int r = sets->lastIndex();
        sets->setCellType(r, 5, ListBox::CellType::CheckBox);
        sets->setCellCheck(r, 5, true);
        sets->setCellType(r, 6, ListBox::CellType::CheckBox);
        // The tag of column 6 carries the set's default value.
        sets->setCellTag(r, 6, QStringLiteral("0"));
    }
}

bool compareAfterRun(const char* label, const char* measured, const char* baseline) {
    // Comparisons print in registration order: definition order within one file, unspecified
    // across files.
    comparisons().push_back({label, measured, baseline});
    return true;
}

int runAll(int argc, char** argv) {
    UserInteraction::install(&silent());
    benchmark::Initialize(&argc, argv);
    // An unrecognised argument ends the run with 1 before any case runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The library keeps the default reporter for the whole process.
    benchmark::BenchmarkReporter* shown = benchmark::CreateDefaultDisplayReporter();
    RecordingReporter reporter(*shown);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Flushes the table the reporter wrote to std::cout, so it appears before the comparisons
    // written with C stdio.
    std::cout.flush();
    const bool console = dynamic_cast<benchmark::ConsoleReporter*>(shown) != nullptr;
    printComparisons(reporter, console ? stdout : stderr);
    benchmark::Shutdown();
    UserInteraction::install(nullptr);
    return 0;
}

} // namespace bench
