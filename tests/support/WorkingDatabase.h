#pragma once

#include "store/Database.h"
#include "store/Module1.h"

#include <QStringList>

// Builds the working database in memory with the real catalogues once per test
// program, and empties the fixture-type tables for every test that asks for it. A
// test that dropped the database gets a copy of the one built first, not a new build.
void useFreshWorkingDatabase();

// Puts the module globals back to their start values.
void resetModuleGlobals();

// The rows a query answers, each as its values joined by "|", in the order answered.
QStringList rowsAsText(const char* sql, const store::SqlParams& params = {});

// Every row of the channel, channel-function and wheel tables, each table closed by
// "--": to show that a command left the fixture type as it was.
QStringList fixtureTypeTables();
