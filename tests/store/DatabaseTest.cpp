/*
 * Tests the store's Database wrapper against an in-memory SQLite table whose rows carry an integer
 * key, a number N and a text S. Each test works on a fresh connection from the fixture. The tests
 * cover how bound values are stored, read back and sorted, and how a failed query or write reports
 * one message through the scripted interaction. They show that a WriteFrame, or a plain write made
 * while one is open, joins the outermost transaction, and that any failure or a rollback by the
 * database undoes all of it. They also check the hook set to run before the next change and
 * reconnecting after a key is set.
 */
#include "store/Database.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

using store::Database;
using store::SqlValue;
using store::WriteFrame;

namespace {

// The fixture gives each test a new in-memory database with table t already created, so no rows or
// triggers carry over between tests.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.openInMemory());
        ASSERT_TRUE(db.write("CREATE TABLE t (P_KEY integer PRIMARY KEY ASC, N integer, S text)"));
    }
    // COUNT(*) always yields exactly one row, so reading row 0 is enough to count the rows of t.
    qint64 count() { return db.query("SELECT COUNT(*) AS C FROM t").at(0).integer("C"); }
    Database db;
};

TEST_F(DatabaseTest, BoundTextTakesTheColumnsAffinity) {
    ASSERT_TRUE(db.write("INSERT INTO t (N, S) VALUES (?, ?)", {QStringLiteral("12"), QStringLiteral("12")}));
    // Empty text bound to the integer-affinity column N cannot be read as a number, so it stays
    // text.
    ASSERT_TRUE(db.write("INSERT INTO t (N, S) VALUES (?, ?)", {QStringLiteral(""), QStringLiteral("")}));
    ASSERT_TRUE(db.write("INSERT INTO t (N, S) VALUES (?, ?)", {QStringLiteral("9"), QStringLiteral("x")}));
    const auto rows = db.query("SELECT typeof(N) AS TN, N, S FROM t ORDER BY N");
    ASSERT_EQ(rows.size(), 3u);
    // Numbers order as numbers (9 before 12); the empty text stays text and sorts last.
    EXPECT_EQ(rows[0].text("N"), "9");
    // SQLite orders integers before any text, so the empty value comes last after ORDER BY N.
    EXPECT_EQ(rows[1].text("N"), "12");
    EXPECT_EQ(rows[1].text("TN"), "integer");
    EXPECT_EQ(rows[2].text("TN"), "text");
    EXPECT_EQ(rows[2].text("N"), "");
    // The lower-case "n" finds column N, which shows that row lookups ignore case.
    EXPECT_EQ(rows[1].integer("n"), 12) << "column names ignore case";
}

TEST_F(DatabaseTest, HostileTextIsStoredAsTyped) {
    const QString name = QStringLiteral("Robert'); DROP TABLE t;-- & \"quotes\"");
    // The quotes and semicolons are bound as a value and never become part of the SQL, so the
    // table survives and the text comes back unchanged.
    ASSERT_TRUE(db.write("INSERT INTO t (S) VALUES (?)", {name}));
    EXPECT_EQ(db.query("SELECT S FROM t").at(0).text("S"), name);
    EXPECT_TRUE(scripted().messages.isEmpty());
}

TEST_F(DatabaseTest, ANewerRowHasAHigherKey) {
    for (int i = 0; i < 5; ++i)
        db.write("INSERT INTO t (N) VALUES (?)", {i});
    db.write("DELETE FROM t WHERE N = ?", {4});
    // Keys run 1 to 5; deleting N = 4 removes key 5, and the new row takes the largest key plus
    // one, 5 again, so it still sorts last by key.
    db.write("INSERT INTO t (N) VALUES (?)", {99});
    EXPECT_EQ(db.query("SELECT N FROM t ORDER BY P_KEY DESC LIMIT 1").at(0).integer("N"), 99);
}

TEST_F(DatabaseTest, FailedQueryShowsDbErrorAndAnswersNothing) {
    bool ok = true;
    // A failed query sets the flag to false, returns no rows and shows one message starting with
    // "DB Error: ".
    const auto rows = db.query("SELECT nope FROM t", {}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(rows.empty());
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages[0].startsWith("DB Error: ")) << scripted().messages[0].toStdString();
}

TEST_F(DatabaseTest, FailedFrameRollsBackEverythingWithOneMessage) {
    db.write("INSERT INTO t (N) VALUES (?)", {1});
    {
        WriteFrame frame(db);
        EXPECT_TRUE(frame.execute("INSERT INTO t (N) VALUES (?)", {2}));
        // The first failure marks the frame failed; a frame's message starts with "Error: ",
        // unlike the "DB Error: " of a failed query.
        EXPECT_FALSE(frame.execute("INSERT INTO missing (N) VALUES (?)", {3}));
        EXPECT_FALSE(frame.execute("INSERT INTO t (N) VALUES (?)", {4})) << "nothing runs after a failure";
        EXPECT_FALSE(frame.commit());
    }
    // Only the row written before the frame remains; rows 2 and 4 are gone and row 3 was never
    // stored.
    EXPECT_EQ(count(), 1);
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages[0].startsWith("Error: "));
}

TEST_F(DatabaseTest, AFrameLeftUncommittedRollsBack) {
    {
        // Leaving the scope without commit rolls back and shows no message, since nothing failed.
        WriteFrame frame(db);
        frame.execute("INSERT INTO t (N) VALUES (?)", {2});
    }
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(scripted().messages.isEmpty());
}

TEST_F(DatabaseTest, ANestedFailureUndoesTheOuterFrameToo) {
    {
        WriteFrame outer(db);
        outer.execute("INSERT INTO t (N) VALUES (?)", {1});
        // A write made while a frame is open acts as a nested frame inside the outer transaction
        // rather than committing on its own.
        EXPECT_TRUE(db.write("INSERT INTO t (N) VALUES (?)", {2})) << "a nested frame that succeeds";
        EXPECT_FALSE(db.write("INSERT INTO missing (N) VALUES (?)", {3}));
        EXPECT_FALSE(db.write("INSERT INTO t (N) VALUES (?)", {4})) << "later frames do not run";
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(scripted().messages.size(), 1);
    // The connection is usable afterwards.
    EXPECT_TRUE(db.write("INSERT INTO t (N) VALUES (?)", {5}));
    EXPECT_EQ(count(), 1);
}

// Once the database has rolled a frame's transaction back by itself (a trigger's
// ROLLBACK, a full database), nothing more is stored: not statement by statement
// outside the frame, not in a nested frame, not when the frame commits.
TEST_F(DatabaseTest, AfterTheDatabaseRolledTheTransactionBackNothingIsStored) {
    // The temporary trigger's RAISE(ROLLBACK) ends the whole transaction as soon as the row 'two'
    // is inserted.
    ASSERT_TRUE(db.write("CREATE TEMP TRIGGER back AFTER INSERT ON t WHEN NEW.S = 'two' "
                         "BEGIN SELECT RAISE(ROLLBACK, 'all back'); END"));
    {
        WriteFrame frame(db);
        EXPECT_TRUE(frame.execute("INSERT INTO t (S) VALUES ('one')"));
        EXPECT_FALSE(db.execute("INSERT INTO t (S) VALUES ('two')"));
        EXPECT_EQ(db.lastError(), "all back");
        EXPECT_FALSE(db.inTransaction());
        // With the transaction gone, the wrapper refuses later statements instead of letting them
        // run in autocommit mode, and reports a fixed reason.
        EXPECT_FALSE(db.execute("INSERT INTO t (S) VALUES ('three')"));
        EXPECT_EQ(db.lastError(), "the database rolled the transaction back");
        {
            WriteFrame nested(db);
            EXPECT_FALSE(nested.execute("INSERT INTO t (S) VALUES ('four')"));
            EXPECT_FALSE(nested.commit());
        }
        EXPECT_FALSE(db.write("INSERT INTO t (S) VALUES ('five')"));
        EXPECT_FALSE(frame.commit());
        EXPECT_EQ(frame.failure(), "the database rolled the transaction back");
    }
    EXPECT_EQ(count(), 0);
    EXPECT_FALSE(db.inTransaction());
    // However many messages were shown, each gives the same rollback reason.
    for (const QString& message : scripted().messages)
        EXPECT_EQ(message, "Error: the database rolled the transaction back");
}

TEST_F(DatabaseTest, NestedFramesCommitTogether) {
    {
        WriteFrame outer(db);
        outer.execute("INSERT INTO t (N) VALUES (?)", {1});
        db.write("INSERT INTO t (N) VALUES (?)", {2});
        // Only the outermost commit ends the transaction, so both rows are stored together.
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(count(), 2);
}

TEST_F(DatabaseTest, QuietDatabaseRollsBackWithoutAMessage) {
    // Quiet mode still rolls back and returns false; it only keeps the message from being shown.
    db.setQuiet(true);
    EXPECT_FALSE(db.write("INSERT INTO missing (N) VALUES (1)"));
    db.setQuiet(false);
    EXPECT_TRUE(scripted().messages.isEmpty());
}

TEST_F(DatabaseTest, WrongNumberOfValuesIsRefused) {
    // Two placeholders with one value is refused before anything is stored, with one message.
    EXPECT_FALSE(db.write("INSERT INTO t (N, S) VALUES (?, ?)", {1}));
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(scripted().messages.size(), 1);
}

// The hook that runs before the next change sees the rows as they stand, with no
// transaction open, once; reads and frames nested in a change do not run it.
TEST_F(DatabaseTest, TheHookBeforeTheNextChangeRunsOnceBeforeItOnRowsAsTheyStand) {
    ASSERT_TRUE(db.write("INSERT INTO t (N) VALUES (1)"));
    struct Seen {
        int runs = 0;
        qint64 rows = -1;
        bool inTransaction = true;
    } seen;
    // The hook counts its runs, records the transaction state and row count it sees, then writes
    // inside its own frame and drops it uncommitted.
    const auto hook = [&] {
        ++seen.runs;
        seen.inTransaction = db.inTransaction();
        seen.rows = count();
        // Its own writes, rolled back, run it no second time.
        WriteFrame probe(db);
        probe.execute("INSERT INTO t (N) VALUES (99)");
    };

    db.setBeforeNextChange(hook);
    ASSERT_EQ(count(), 1);
    store::Rows found;
    // A select runs no hook because it changes nothing.
    ASSERT_TRUE(db.select("SELECT N FROM t", {}, &found));
    EXPECT_EQ(seen.runs, 0) << "a read changes nothing";
    {
        WriteFrame outer(db);
        EXPECT_EQ(seen.runs, 1) << "the outermost frame begins a change";
        EXPECT_FALSE(seen.inTransaction);
        EXPECT_EQ(seen.rows, 1);
        // An inner frame opened after the outer one does not run the hook again.
        WriteFrame inner(db);
        inner.execute("INSERT INTO t (N) VALUES (2)");
        ASSERT_TRUE(inner.commit());
        ASSERT_TRUE(outer.commit());
    }
    EXPECT_EQ(seen.runs, 1);
    // After running once, the hook is used up and nothing is waiting for the next change.
    EXPECT_FALSE(db.awaitsChange());
    EXPECT_EQ(count(), 2) << "the hook's own rows went with its frame";

    // A statement that writes outside any frame runs it too, first.
    seen = Seen{};
    db.setBeforeNextChange(hook);
    // A lone write outside any frame runs the hook before the update, so the hook sees 2 rows.
    ASSERT_TRUE(db.execute("UPDATE t SET N = N + 10"));
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(seen.rows, 2);
    // Rows N = 1 and N = 2 become 11 and 12, which sum to 23.
    EXPECT_EQ(db.query("SELECT SUM(N) AS S FROM t").at(0).integer("S"), 23);

    // Removed, it never runs.
    seen = Seen{};
    db.setBeforeNextChange(hook);
    // Setting nullptr drops the hook set just before, so the delete runs with no hook.
    db.setBeforeNextChange(nullptr);
    ASSERT_TRUE(db.write("DELETE FROM t"));
    EXPECT_EQ(seen.runs, 0);
}

TEST_F(DatabaseTest, ConnectingAgainKeepsTheData) {
    db.write("INSERT INTO t (N) VALUES (?)", {7});
    // The explicit length of 14 keeps the bytes after the embedded zero byte in the key.
    EXPECT_TRUE(db.setKey(QByteArray("key\0with\bbytes", 14)));
    // Reconnecting after the key is set still finds the row written before, so the in-memory data
    // stays.
    EXPECT_TRUE(db.connect());
    EXPECT_EQ(count(), 1);
}

} // namespace
