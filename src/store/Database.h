#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

// One value bound into a statement or read from a row.
class SqlValue {
public:
    enum class Kind { Null, Integer, Real, Text };

    SqlValue() = default;
    SqlValue(std::nullptr_t) {}
    SqlValue(int v) : kind_(Kind::Integer), integer_(v) {}
    SqlValue(qint64 v) : kind_(Kind::Integer), integer_(v) {}
    SqlValue(double v) : kind_(Kind::Real), real_(v) {}
    SqlValue(const QString& v) : kind_(Kind::Text), text_(v) {}
    SqlValue(const char* v) : kind_(Kind::Text), text_(QString::fromUtf8(v)) {}

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    // Null reads as empty text; numbers as their decimal text.
    QString toText() const;
    // Null reads as 0; text as its leading number.
    qint64 toInteger() const;

private:
    Kind kind_ = Kind::Null;
    qint64 integer_ = 0;
    double real_ = 0;
    QString text_;
};

using SqlParams = std::vector<SqlValue>;

// One materialised result row; fields are looked up by column name, ignoring case.
class Row {
public:
    Row(std::shared_ptr<const std::vector<QString>> columns, std::vector<SqlValue> values)
        : columns_(std::move(columns)), values_(std::move(values)) {}

    QString text(const char* column) const { return value(column).toText(); }
    qint64 integer(const char* column) const { return value(column).toInteger(); }
    bool isNull(const char* column) const { return value(column).isNull(); }
    // A missing column reads as null, so a caller asking for the wrong name gets
    // the empty answer rather than another column's value.
    const SqlValue& value(const char* column) const;
    const SqlValue& at(int index) const { return values_.at(index); }
    int size() const { return int(values_.size()); }

private:
    std::shared_ptr<const std::vector<QString>> columns_;
    std::vector<SqlValue> values_;
};

using Rows = std::vector<Row>;

// The connection to the working database (SQLCipher). SQL text is always constant;
// every value is bound. Prepared statements are kept per SQL text and reused.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens a new, empty database held in memory.
    bool openInMemory();
    // Opens (creating when missing) a database file.
    bool openFile(const QString& path);
    bool isOpen() const { return db_ != nullptr; }
    bool isInMemory() const { return inMemory_; }

    // Sets the encryption key of the connection. On a file that has no key yet this
    // encrypts it; the same key again changes nothing; a new key re-encrypts the file.
    // A database in memory is never encrypted: the key is only remembered.
    bool setKey(const QByteArray& key);
    // Whether a key encrypts the file this connection works on.
    bool usesKey() const { return keyed_; }
    // Connecting an open connection keeps it, with all its tables and rows.
    bool connect();
    // Makes this database a copy of another, tables and rows alike (the engine's
    // online backup), replacing whatever it held.
    bool copyFrom(Database& source);

    // Low level: run one statement; false on failure, with lastError() set.
    bool execute(const char* sql, const SqlParams& params = {});
    bool select(const char* sql, const SqlParams& params, Rows* out);

    // The program's conventions: a failed query shows "DB Error: " and the database's
    // message and answers no rows (ok, when given, tells which).
    Rows query(const char* sql, const SqlParams& params = {}, bool* ok = nullptr);
    // One statement in its own write frame: "Error: " and a rollback on failure.
    // Inside a frame already open it runs as one statement of that frame; a failure
    // then says "Error: " (unless quiet) and makes that frame roll back.
    bool write(const char* sql, const SqlParams& params = {});

    QString lastError() const { return lastError_; }
    qint64 lastInsertRowId() const;
    int changes() const;
    // Rows inserted, updated or deleted on this connection since it opened, committed or
    // rolled back: while it stays the same, no row was written.
    qint64 totalChanges() const;

    // Runs once, right before the next change of the database starts: before the
    // outermost write frame begins, or before a statement that writes runs outside any
    // frame. It runs with no transaction open and the database as it stands; then it is
    // gone. A new hook replaces one not yet run; an empty one removes it.
    void setBeforeNextChange(std::function<void()> hook) { beforeNextChange_ = std::move(hook); }
    bool awaitsChange() const { return bool(beforeNextChange_); }

    // While the working database is built, failed writes are rolled back silently.
    void setQuiet(bool quiet) { quiet_ = quiet; }
    bool isQuiet() const { return quiet_; }

    // Whether a transaction is open on the connection. Inside a frame it always is,
    // unless the database rolled it back on its own (a full database, a trigger's
    // ROLLBACK): then execute() fails every statement until the frame ends.
    bool inTransaction() const;

private:
    friend class WriteFrame;
    sqlite3_stmt* prepare(const char* sql);
    bool bindAll(sqlite3_stmt* stmt, const SqlParams& params);
    void rememberError();
    void finalizeAll();
    bool raw(const char* sql);

    sqlite3* db_ = nullptr;
    bool inMemory_ = false;
    QByteArray key_;
    bool keyed_ = false;
    bool quiet_ = false;
    QString lastError_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    int frameDepth_ = 0;
    // Set when a frame nested inside another failed: the outermost frame then rolls
    // back everything and nothing more runs inside it.
    bool poisoned_ = false;
    // Why the outermost frame open now failed first, nested frames and writes included.
    QString frameFailure_;
    void noteFrameFailure(const QString& reason);
    std::function<void()> beforeNextChange_;
    void changeStarts();
};

// The write frame: BEGIN (or a savepoint inside another frame), the statements, then
// COMMIT, or on the first failure ROLLBACK and one "Error: " message. A frame that is
// neither committed nor failed when it ends rolls back, so an early return or an
// exception never leaves a half-written change behind.
class WriteFrame {
public:
    explicit WriteFrame(Database& db);
    ~WriteFrame();
    WriteFrame(const WriteFrame&) = delete;
    WriteFrame& operator=(const WriteFrame&) = delete;

    // Runs one statement inside the frame. After a failure nothing more is sent and
    // every further call answers false.
    bool execute(const char* sql, const SqlParams& params = {});
    // A query inside the frame; a failure shows "DB Error: " and fails the frame.
    Rows query(const char* sql, const SqlParams& params = {}, bool* ok = nullptr);
    // Fails the frame on the caller's behalf with a message of its own (shown unless
    // the database is quiet). Empty text fails it silently.
    void fail(const QString& message = {});
    // Commits (or releases the savepoint). Answers whether everything went through.
    bool commit();
    bool failed() const { return failed_; }
    // Whether anything inside the frame failed, a nested frame or write included: the
    // frame can then only roll back.
    bool failedWithin() const { return failed_ || db_.poisoned_; }
    // Why the outermost frame failed first, whichever frame or write inside it failed:
    // the database's own text, or the message a caller failed it with. Empty while
    // nothing failed, or when the failure gave no reason.
    QString failure() const { return db_.frameFailure_; }

private:
    void rollback();
    // Fails the frame for the database's last error, saying so with that prefix.
    void failOnDatabase(const char* prefix);

    Database& db_;
    bool nested_ = false;
    bool done_ = false;
    bool failed_ = false;
    std::string savepoint_;
};

// Failed writes stay silent for as long as it lives; then the database is as quiet as
// it was before.
class QuietWrites {
public:
    explicit QuietWrites(Database& db) : db_(db), was_(db.isQuiet()) { db_.setQuiet(true); }
    ~QuietWrites() { db_.setQuiet(was_); }
    QuietWrites(const QuietWrites&) = delete;
    QuietWrites& operator=(const QuietWrites&) = delete;

private:
    Database& db_;
    bool was_;
};

} // namespace store
