#pragma once

#include "store/Database.h"
#include "store/Module1.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

// Ways to make the working database fail a command part-way, as a full volume, a
// refusing constraint or a failing commit would: temporary triggers that raise ABORT or
// ROLLBACK on a chosen row, a page limit that leaves no room, a deferred foreign key
// that fails the COMMIT. Each comes with the statements that take it away again.
namespace forced {

inline void run(const QString& sql) {
    ASSERT_TRUE(Module1::myDB->execute(sql.toUtf8().constData())) << Module1::myDB->lastError().toStdString();
}

struct Failure {
    QString what;
    std::function<void()> arrange;
    std::function<void()> undo;
    // What the database says, which the message must pass on.
    QString reason;
};

// The four tables a command writes to, and the ways it writes.
inline const QStringList& tables() {
    static const QStringList names = {"channeltype_table", "channelfunction_table", "wheel_table", "macro_table"};
    return names;
}
inline const QStringList& writes() {
    static const QStringList ops = {"INSERT", "UPDATE", "DELETE"};
    return ops;
}

// A trigger raising `kind` (ABORT or ROLLBACK) after each `op` on `table` whose row
// meets `when` (SQL over NEW or OLD; empty for every row).
inline Failure raising(const QString& kind, const QString& table, const QString& op, const QString& when,
                       const QString& text) {
    const QString sql = QStringLiteral("CREATE TEMP TRIGGER forced_failure AFTER %1 ON %2 %3 BEGIN "
                                       "SELECT RAISE(%4, '%5'); END")
                            .arg(op, table, when.isEmpty() ? QString() : QStringLiteral("WHEN ") + when, kind, text);
    return {QStringLiteral("%1 at %2 of %3 where %4").arg(kind, op, table, when.isEmpty() ? "any row" : when),
            [sql] { run(sql); }, [] { run("DROP TRIGGER forced_failure"); }, text};
}

// The same at the row-th row (from 1) that `op` writes to `table` from now on.
inline Failure raisingAtRow(const QString& kind, const QString& table, const QString& op, int row) {
    const QString text = QStringLiteral("forced at %1 %2 of %3").arg(op.toLower()).arg(row).arg(table);
    const QString sql = QStringLiteral("CREATE TEMP TRIGGER forced_failure AFTER %1 ON %2 BEGIN "
                                       "UPDATE forced_rows SET n = n + 1; "
                                       "SELECT RAISE(%3, '%4') WHERE (SELECT n FROM forced_rows) = %5; END")
                            .arg(op, table, kind, text)
                            .arg(row);
    return {QStringLiteral("%1 at %2 %3 of %4").arg(kind, op).arg(row).arg(table),
            [sql] {
                run("CREATE TEMP TABLE forced_rows (n integer)");
                run("INSERT INTO forced_rows VALUES (0)");
                run(sql);
            },
            [] {
                run("DROP TRIGGER forced_failure");
                run("DROP TABLE forced_rows");
            },
            text};
}

// No page left beyond those the database has now (plus `spare`).
inline Failure fullDatabase(int spare = 0) {
    return {QStringLiteral("the database full with %1 spare pages").arg(spare),
            [spare] {
                const qint64 pages = Module1::myDB->query("PRAGMA page_count").front().at(0).toInteger();
                run(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + spare));
            },
            [] { run("PRAGMA max_page_count = 1073741823"); }, QStringLiteral("database or disk is full")};
}

// Each `op` on `table` whose row meets `when` leaves a row that points nowhere, under a
// deferred foreign key: every statement goes through, the COMMIT fails.
inline Failure failingCommit(const QString& table, const QString& op, const QString& when = {}) {
    const QString sql = QStringLiteral("CREATE TEMP TRIGGER forced_orphan AFTER %1 ON %2 %3 BEGIN "
                                       "INSERT INTO forced_child (PARENT) VALUES (42); END")
                            .arg(op, table, when.isEmpty() ? QString() : QStringLiteral("WHEN ") + when);
    return {QStringLiteral("a failing commit after %1 of %2").arg(op, table),
            [sql] {
                run("PRAGMA foreign_keys = ON");
                run("CREATE TABLE forced_parent (ID integer PRIMARY KEY)");
                run("CREATE TABLE forced_child (PARENT integer REFERENCES forced_parent (ID) DEFERRABLE INITIALLY "
                    "DEFERRED)");
                run(sql);
            },
            [] {
                run("DROP TRIGGER forced_orphan");
                run("DROP TABLE forced_child");
                run("DROP TABLE forced_parent");
                run("PRAGMA foreign_keys = OFF");
            },
            QStringLiteral("FOREIGN KEY constraint failed")};
}

// Counts the rows each way of writing writes to each table while it lives.
class RowCounter {
public:
    RowCounter() {
        run("CREATE TEMP TABLE forced_counts (tbl text, op text, n integer)");
        for (const QString& table : tables()) {
            for (const QString& op : writes()) {
                run(QStringLiteral("INSERT INTO forced_counts VALUES ('%1', '%2', 0)").arg(table, op));
                run(QStringLiteral("CREATE TEMP TRIGGER forced_count_%1_%2 AFTER %2 ON %1 BEGIN "
                                   "UPDATE forced_counts SET n = n + 1 WHERE tbl = '%1' AND op = '%2'; END")
                        .arg(table, op));
            }
        }
    }
    ~RowCounter() {
        for (const QString& table : tables()) {
            for (const QString& op : writes())
                run(QStringLiteral("DROP TRIGGER forced_count_%1_%2").arg(table, op));
        }
        run("DROP TABLE forced_counts");
    }
    RowCounter(const RowCounter&) = delete;
    RowCounter& operator=(const RowCounter&) = delete;

    // (table, op) → rows written, for those written at all.
    std::map<std::pair<QString, QString>, int> counts() const {
        std::map<std::pair<QString, QString>, int> written;
        for (const store::Row& row : Module1::myDB->query("SELECT tbl, op, n FROM forced_counts WHERE n > 0"))
            written[{row.text("tbl"), row.text("op")}] = int(row.integer("n"));
        return written;
    }
};

} // namespace forced
