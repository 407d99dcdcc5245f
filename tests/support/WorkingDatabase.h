#pragma once

#include "store/Module1.h"

// Builds the working database in memory with the real catalogues once per test
// program, and empties the fixture-type tables for every test that asks for it.
void useFreshWorkingDatabase();

// Puts the module globals back to their start values.
void resetModuleGlobals();
