#pragma once

#include <QByteArray>

namespace store {
class Database;
}

// The three reference documents compiled into the program, and their loaders.
namespace catalogues {

// The bytes of a document compiled into the program (":/documents/<name>").
QByteArray resourceDocument(const char* name);

// Each loader parses its document and inserts one row per entry, each in its own
// write frame, into a table that already exists.
void loadSwatchbook(store::Database& db);          // swatchbook_table
void loadFeatureDescriptions(store::Database& db); // featuredescriptions_table
void loadAttributeList(store::Database& db);       // presettypes_table

} // namespace catalogues
