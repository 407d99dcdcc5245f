#pragma once

#include "store/Database.h"

#include <QString>

// Shared by the parts of DBAccessController; not for other callers.
namespace dbaccess {

// The working database, or null before it exists.
store::Database* database();
// The same for an operation about to write: without a database, "Error: no database is
// open" has been shown when it answers null.
store::Database* databaseForWrite();

// A query under the read convention: on failure "DB Error: " and the database's text,
// no rows, and ok (when given) false. Without a database it fails the same way.
store::Rows query(const char* sql, const store::SqlParams& params = {}, bool* ok = nullptr);

// The two message forms, for failures found before anything reaches the database.
void reportQueryFailure(const QString& text); // "DB Error: " + text
void reportWriteFailure(const QString& text); // "Error: " + text

// The explanation shown when a text that must be a number is not one.
QString notANumber(const QString& text);

// Orders two stored values the way the database's ORDER BY does: NULL first, then
// numbers by value, then texts by their bytes.
int compareInSqlOrder(const store::SqlValue& a, const store::SqlValue& b);

// A key that tells stored values apart the way GROUP BY does (1001 and "1001" are
// different values, all NULLs are one).
QString groupKey(const store::SqlValue& value);

// Whether a stored value is already the integer n, so that an update can be skipped.
inline bool holdsInteger(const store::SqlValue& value, qint64 n) {
    return value.kind() == store::SqlValue::Kind::Integer && value.toInteger() == n;
}

} // namespace dbaccess
