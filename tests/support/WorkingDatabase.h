#pragma once

#include "store/Module1.h"

// Builds the working database in memory with the real catalogues once per test
// program, and empties the fixture-type tables for every test that asks for it. A
// test that dropped the database gets a copy of the one built first, not a new build.
void useFreshWorkingDatabase();

// Puts the module globals back to their start values.
void resetModuleGlobals();
