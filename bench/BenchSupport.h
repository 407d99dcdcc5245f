#pragma once

#include "store/UserInteraction.h"

#include <QStringList>
#include <QtGlobal>

class ListBox;
class QWidget;
class Window1;

namespace benchmark {
class State;
}

// What every benchmark case shares: a user interaction that never waits on anyone,
// and lines printed after the run that set two cases against each other.
namespace bench {

// Answers every question with "cancelPressed" and every dialog with nothing, and
// keeps the messages so that a case can tell a failure from a measurement.
using SilentInteraction = UnattendedInteraction;

// The interaction installed for the whole run.
SilentInteraction& silent();

// The working database with its catalogues, built once for the whole run; the
// messages of earlier cases forgotten.
void useWorkingDatabase();

// When the case showed a message, reports it as the case's error instead of a time and
// answers true.
bool skipOnMessages(benchmark::State& state);

// The working database, built on first use, with the four fixture-type tables empty.
void freshFixtureTables();

// The first value of a one-row count query, -1 when it fails.
qint64 countRows(const char* countSql);

// Deletes a window a case built, and what it closed with it.
void closeWindow(QWidget* window);

// The main window on fresh fixture tables, its timers stopped (a case fires what it
// needs itself) and its DMX list empty.
Window1* emptyMainWindow();

// Makes channel `row` of the main window's DMX list the selected one: its selection
// context set as a click sets it, without loading its sets.
void selectChannel(Window1* window, int row);

// "…" on the main window's set `row`, the name changed to "Renamed <n>", "Save", as
// the user does it. Answers whether the dialog opened and saved.
bool renameSet(Window1* window, int row, int n);

// Fills a channel-set list with `count` sets "Set 0", "Set 1" ... of one subattribute
// and channel, each "Auto-Create" ticked and with the default 0.
void fillSets(ListBox* sets, const QString& subAttribute, int uid, int count);

// After the run, prints how many times the real time per iteration of the case
// `measured` is that of `baseline` (both as reported, e.g. "BM_Name"), when both ran.
// Returns true so that it can initialise a namespace-scope variable.
bool compareAfterRun(const char* label, const char* measured, const char* baseline);

// Runs the benchmarks selected on the command line and then the comparisons.
int runAll(int argc, char** argv);

} // namespace bench
