/*
 * Gives the controller's parts one route to the working database and one way of reporting
 * problems: database() and query() reach the connection held by Module1 and, when none is open,
 * fail with the same "DB Error: " message the database itself would show. compareInSqlOrder and
 * groupKey reproduce how the database orders and groups stored values, so rows sorted or grouped
 * in memory come out as ORDER BY and GROUP BY would give them.
 */
#include "store/DBAccessSupport.h"

#include "store/Module1.h"
#include "store/UserInteraction.h"

#include <QByteArray>
#include <cstring>

namespace dbaccess {

store::Database* database() { return Module1::myDB.get(); }

store::Database* databaseForWrite() {
    store::Database* db = database();
    if (!db)
        reportWriteFailure(QStringLiteral("no database is open"));
    return db;
}

store::Rows query(const char* sql, const store::SqlParams& params, bool* ok) {
    store::Database* db = database();
    if (!db) {
        reportQueryFailure(QStringLiteral("no database is open"));
        if (ok)
            *ok = false;
        return {};
    }
    return db->query(sql, params, ok);
}

void reportQueryFailure(const QString& text) {
    UserInteraction::current().showMessage(QStringLiteral("DB Error: ") + text);
}

void reportWriteFailure(const QString& text) {
    UserInteraction::current().showMessage(QStringLiteral("Error: ") + text);
}

QString notANumber(const QString& text) {
    return QStringLiteral("not a number: \"%1\"").arg(text);
}

namespace {

// Ranks the kinds as the database does: NULL 0, integers and reals together 1, text 2; 3 is
// reached only for a kind outside the four enumerators.
int storageClass(const store::SqlValue& v) {
    switch (v.kind()) {
    case store::SqlValue::Kind::Null:
        return 0;
    case store::SqlValue::Kind::Integer:
    case store::SqlValue::Kind::Real:
        return 1;
    case store::SqlValue::Kind::Text:
        return 2;
    }
    return 3;
}

} // namespace

int compareInSqlOrder(const store::SqlValue& a, const store::SqlValue& b) {
    const int ca = storageClass(a);
    const int cb = storageClass(b);
    if (ca != cb)
        return ca < cb ? -1 : 1;
    if (ca == 0)
        return 0;
    if (ca == 1) {
        using K = store::SqlValue::Kind;
        if (a.kind() == K::Integer && b.kind() == K::Integer) {
            const qint64 x = a.toInteger();
            const qint64 y = b.toInteger();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        // A mixed pair compares as doubles, e.g. Integer 2 against Real 2.5 reads "2" and "2.5",
        // so the answer is -1.
        const double x = a.toText().toDouble();
        const double y = b.toText().toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // The database compares text by its UTF-8 bytes.
    const QByteArray x = a.toText().toUtf8();
    const QByteArray y = b.toText().toUtf8();
    const int n = std::memcmp(x.constData(), y.constData(), size_t(qMin(x.size(), y.size())));
    if (n != 0)
        return n < 0 ? -1 : 1;
    // With an equal common prefix the shorter text comes first, e.g. "ab" before "abc".
    return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}

// The prefix keeps the kinds apart: Integer 1001 gives "#1001", Text "1001" gives "t1001". A Real
// 1.0 reads as "1", so it shares the key "#1" with Integer 1.
QString groupKey(const store::SqlValue& value) {
    switch (value.kind()) {
    case store::SqlValue::Kind::Null:
        return QStringLiteral("n");
    case store::SqlValue::Kind::Integer:
    case store::SqlValue::Kind::Real:
        return QStringLiteral("#") + value.toText();
    case store::SqlValue::Kind::Text:
        return QStringLiteral("t") + value.toText();
    }
    return {};
}

} // namespace dbaccess
