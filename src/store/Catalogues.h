#pragma once

#include <QByteArray>

#include <functional>

namespace store {
class Database;
}

// The three reference documents compiled into the program, and their loaders.
namespace catalogues {

// The bytes of a document compiled into the program (":/documents/<name>").
QByteArray resourceDocument(const char* name);

// Each loader parses its document and inserts one row per entry into a table that
// already exists, all rows of the catalogue in one transaction: the table gets the
// whole catalogue or, when a row is refused, nothing, and the refusal is reported.
void loadSwatchbook(store::Database& db);          // swatchbook_table
void loadFeatureDescriptions(store::Database& db); // featuredescriptions_table
void loadAttributeList(store::Database& db);       // presettypes_table

// Runs `load` inside one write frame and commits it. When a row was refused the whole
// catalogue is rolled back and the user is told which one ("The gel catalogue could
// not be stored: " and the database's message), even while the database is quiet.
void storeWhole(store::Database& db, const char* catalogue, const std::function<void()>& load);

} // namespace catalogues
