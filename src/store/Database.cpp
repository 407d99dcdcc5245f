/*
 * Wraps one SQLite connection (the SQLCipher build) as Database, keeps one prepared statement per
 * SQL text, and turns result columns into SqlValue and Row values. Writes go through WriteFrame:
 * the outermost frame issues BEGIN and COMMIT, nested frames use savepoints numbered by depth, and
 * a failure inside a nested frame sets poisoned_ so every enclosing frame can only roll back. The
 * state the frames share lives on the connection: frameDepth_, poisoned_ and frameFailure_. The
 * beforeNextChange_ hook is taken and run once by changeStarts, when the outermost frame opens,
 * before a writing statement outside any frame, or before copyFrom.
 */
#include "store/Database.h"

#include "store/Numbers.h"
#include "store/UserInteraction.h"

#include <sqlcipher/sqlite3.h>

namespace store {

namespace {
// What a statement inside a frame fails with once the frame's transaction has gone.
const char* const kRolledBack = "the database rolled the transaction back";
} // namespace

QString SqlValue::toText() const {
    switch (kind_) {
    case Kind::Null:
        return QString();
    case Kind::Integer:
        return QString::number(integer_);
    case Kind::Real:
        // Fifteen significant digits, so 0.1 reads "0.1" rather than a longer binary expansion.
        return QString::number(real_, 'g', 15);
    case Kind::Text:
        return text_;
    }
    return QString();
}

qint64 SqlValue::toInteger() const {
    switch (kind_) {
    case Kind::Null:
        return 0;
    case Kind::Integer:
        return integer_;
    case Kind::Real:
        return numbers::toWhole(real_);
    case Kind::Text: {
        qint64 v = 0;
        if (numbers::parseInteger(text_, &v))
            return v;
        return numbers::wholeNumber(text_);
    }
    }
    return 0;
}

const SqlValue& Row::value(const char* column) const {
    // A static null, so the reference handed back for a missing column stays valid after the call.
    static const SqlValue none;
    const QLatin1StringView name(column);
    // Callers nearly always spell the column as the query does; that match is cheap.
    for (size_t i = 0; i < columns_->size(); ++i) {
        if ((*columns_)[i] == name)
            return values_[i];
    }
    // Only when no exact spelling matched: "p_key" then finds "P_KEY", and the first column
    // matching without case wins.
    for (size_t i = 0; i < columns_->size(); ++i) {
        if (QString::compare((*columns_)[i], name, Qt::CaseInsensitive) == 0)
            return values_[i];
    }
    return none;
}

Database::~Database() {
    // Cached statements are finalized first, since sqlite3_close refuses to close a connection
    // that still has unfinalized statements.
    finalizeAll();
    if (db_)
        sqlite3_close(db_);
}

void Database::finalizeAll() {
    for (auto& [sql, stmt] : statements_)
        sqlite3_finalize(stmt);
    statements_.clear();
}

bool Database::openInMemory() {
    if (db_) {
        // Statements cached for the previous handle belong to it and go with it.
        finalizeAll();
        sqlite3_close(db_);
        db_ = nullptr;
    }
    inMemory_ = true;
    keyed_ = false;
    const int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        rememberError();
        return false;
    }
    return true;
}

bool Database::openFile(const QString& path) {
    if (db_) {
        finalizeAll();
        sqlite3_close(db_);
        db_ = nullptr;
    }
    inMemory_ = false;
    keyed_ = false;
    const QByteArray p = path.toUtf8();
    const int rc = sqlite3_open_v2(p.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        rememberError();
        // sqlite3_open_v2 can hand back a handle even when it fails; it is closed so db_ stays
        // null and isOpen() answers false.
        if (db_) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
        return false;
    }
    return true;
}

bool Database::setKey(const QByteArray& key) {
    if (!db_) {
        lastError_ = QStringLiteral("no database is open");
        return false;
    }
    // No key is applied in memory, so keyed_ stays false and usesKey() answers false.
    if (inMemory_) {
        key_ = key;
        return true;
    }
    if (keyed_ && key == key_)
        return true;
    // sqlite3_key applies a first key; once keyed, sqlite3_rekey re-encrypts the file with the new
    // one.
    const int rc = keyed_ ? sqlite3_rekey(db_, key.constData(), int(key.size()))
                          : sqlite3_key(db_, key.constData(), int(key.size()));
    if (rc != SQLITE_OK) {
        rememberError();
        return false;
    }
    key_ = key;
    keyed_ = true;
    return true;
}

bool Database::connect() {
    if (db_)
        return true;
    lastError_ = QStringLiteral("no database is open");
    return false;
}

bool Database::copyFrom(Database& source) {
    if (!db_ || !source.db_) {
        lastError_ = QStringLiteral("no database is open");
        return false;
    }
    // The hook runs against the database as it stands, before the backup replaces its contents.
    changeStarts();
    // Statements prepared against the old tables must not outlive them.
    finalizeAll();
    sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source.db_, "main");
    if (!backup) {
        rememberError();
        return false;
    }
    // Step count -1 copies every page in one step; success is judged by sqlite3_backup_finish.
    sqlite3_backup_step(backup, -1);
    if (sqlite3_backup_finish(backup) != SQLITE_OK) {
        rememberError();
        return false;
    }
    return true;
}

void Database::rememberError() {
    // Without a handle there is no error text to ask for; this is the case where opening left
    // none.
    lastError_ = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
}

qint64 Database::lastInsertRowId() const {
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

int Database::changes() const {
    return db_ ? sqlite3_changes(db_) : 0;
}

qint64 Database::totalChanges() const {
    return db_ ? sqlite3_total_changes(db_) : 0;
}

sqlite3_stmt* Database::prepare(const char* sql) {
    if (!db_) {
        lastError_ = QStringLiteral("no database is open");
        return nullptr;
    }
    // Keyed by SQL text, so identical texts share one statement; reset and cleared bindings keep
    // the previous run's position and values out of the next.
    auto it = statements_.find(sql);
    if (it != statements_.end()) {
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK || !stmt) {
        rememberError();
        // SQL holding no statement answers SQLITE_OK with a null statement, which counts as a
        // failure here.
        if (stmt)
            sqlite3_finalize(stmt);
        return nullptr;
    }
    statements_.emplace(sql, stmt);
    return stmt;
}

bool Database::bindAll(sqlite3_stmt* stmt, const SqlParams& params) {
    // Counts must match exactly: three placeholders with two values fail before anything is bound.
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != int(params.size())) {
        lastError_ = QStringLiteral("statement expects %1 values, %2 given").arg(expected).arg(params.size());
        return false;
    }
    for (int i = 0; i < int(params.size()); ++i) {
        const SqlValue& v = params[i];
        int rc = SQLITE_OK;
        switch (v.kind()) {
        case SqlValue::Kind::Null:
            rc = sqlite3_bind_null(stmt, i + 1);
            break;
        case SqlValue::Kind::Integer:
            rc = sqlite3_bind_int64(stmt, i + 1, v.toInteger());
            break;
        case SqlValue::Kind::Real:
            // A real is bound through its 15-digit text form.
            rc = sqlite3_bind_double(stmt, i + 1, v.toText().toDouble());
            break;
        case SqlValue::Kind::Text: {
            // Bound text takes the column's affinity, as a quoted literal did: "12" in an
            // integer column is stored as the number 12, "" stays text.
            const QByteArray utf8 = v.toText().toUtf8();
            // SQLITE_TRANSIENT makes the engine copy the bytes, since utf8 is destroyed when the
            // case ends.
            rc = sqlite3_bind_text(stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK) {
            rememberError();
            return false;
        }
    }
    return true;
}

bool Database::execute(const char* sql, const SqlParams& params) {
    // Once the database has rolled a frame's transaction back by itself, a statement
    // run now would be stored on its own, outside the frame, and survive the frame's
    // rollback.
    if (frameDepth_ > 0 && !inTransaction()) {
        lastError_ = QString::fromLatin1(kRolledBack);
        return false;
    }
    sqlite3_stmt* stmt = prepare(sql);
    if (!stmt)
        return false;
    // Only statements that write and run outside every frame fire the hook here; the outermost
    // WriteFrame fires it for statements inside frames.
    if (beforeNextChange_ && frameDepth_ == 0 && !sqlite3_stmt_readonly(stmt)) {
        changeStarts();
        // The hook may have run the same statement: it is taken again as it is now.
        stmt = prepare(sql);
        if (!stmt)
            return false;
    }
    if (!bindAll(stmt, params)) {
        sqlite3_reset(stmt);
        return false;
    }
    int rc;
    // Rows a writing statement yields are stepped through and dropped.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        rememberError();
        sqlite3_reset(stmt);
        return false;
    }
    sqlite3_reset(stmt);
    return true;
}

void Database::changeStarts() {
    // Taken out first: whatever the hook writes itself must not run it again.
    const std::function<void()> hook = std::move(beforeNextChange_);
    beforeNextChange_ = nullptr;
    if (hook)
        hook();
}

bool Database::inTransaction() const {
    // Autocommit off means a transaction is open.
    return db_ && !sqlite3_get_autocommit(db_);
}

void Database::noteFrameFailure(const QString& reason) {
    // Only the first reason within one outermost frame is kept; outside frames nothing is
    // recorded.
    if (frameDepth_ > 0 && frameFailure_.isEmpty())
        frameFailure_ = reason;
}

bool Database::select(const char* sql, const SqlParams& params, Rows* out) {
    out->clear();
    sqlite3_stmt* stmt = prepare(sql);
    if (!stmt)
        return false;
    if (!bindAll(stmt, params)) {
        sqlite3_reset(stmt);
        return false;
    }
    const int n = sqlite3_column_count(stmt);
    // One column-name list is shared by every row of this result.
    auto columns = std::make_shared<std::vector<QString>>();
    columns->reserve(n);
    for (int i = 0; i < n; ++i)
        columns->push_back(QString::fromUtf8(sqlite3_column_name(stmt, i)));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<SqlValue> values;
        values.reserve(n);
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_NULL:
                values.emplace_back();
                break;
            case SQLITE_INTEGER:
                values.emplace_back(qint64(sqlite3_column_int64(stmt, i)));
                break;
            case SQLITE_FLOAT:
                values.emplace_back(sqlite3_column_double(stmt, i));
                break;
            // Text and blobs alike are read as UTF-8 text of the reported byte length.
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                const int bytes = sqlite3_column_bytes(stmt, i);
                values.emplace_back(QString::fromUtf8(text, bytes));
                break;
            }
            }
        }
        out->emplace_back(columns, std::move(values));
    }
    if (rc != SQLITE_DONE) {
        rememberError();
        sqlite3_reset(stmt);
        // Rows read before the error are dropped, so a failed select answers none.
        out->clear();
        return false;
    }
    sqlite3_reset(stmt);
    return true;
}

Rows Database::query(const char* sql, const SqlParams& params, bool* ok) {
    Rows rows;
    const bool done = select(sql, params, &rows);
    if (!done)
        UserInteraction::current().showMessage(QStringLiteral("DB Error: ") + lastError_);
    if (ok)
        *ok = done;
    return rows;
}

bool Database::write(const char* sql, const SqlParams& params) {
    if (frameDepth_ > 0) {
        // Inside another frame one statement needs no savepoint of its own: the
        // database undoes a failed statement by itself, and the failure poisons the
        // enclosing frame as a failed nested frame would. Rows written one by one
        // inside a long frame then cost no more than the statements themselves.
        if (poisoned_)
            return false;
        if (execute(sql, params))
            return true;
        noteFrameFailure(lastError_);
        if (!quiet_)
            UserInteraction::current().showMessage(QStringLiteral("Error: ") + lastError_);
        poisoned_ = true;
        return false;
    }
    // Outside any frame the statement gets a frame of its own; a failed execute fails the frame,
    // and commit then answers false.
    WriteFrame frame(*this);
    frame.execute(sql, params);
    return frame.commit();
}

bool Database::raw(const char* sql) {
    if (!db_)
        return false;
    char* err = nullptr;
    // Used for transaction control; the error text sqlite3_exec allocates is released with
    // sqlite3_free.
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        lastError_ = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_free(err);
        return false;
    }
    return true;
}

WriteFrame::WriteFrame(Database& db) : db_(db) {
    // Only the outermost frame fires the hook, before BEGIN, so it runs with no transaction open.
    if (db_.frameDepth_ == 0)
        db_.changeStarts();
    nested_ = db_.frameDepth_ > 0;
    ++db_.frameDepth_;
    if (nested_) {
        // Under a poisoned outer frame a nested one starts failed and sends nothing.
        if (db_.poisoned_) {
            failed_ = true;
            return;
        }
        // Without the outer transaction a savepoint would open a transaction of its
        // own, and its release would commit what the outer frame meant to hold.
        if (!db_.inTransaction()) {
            db_.lastError_ = QString::fromLatin1(kRolledBack);
            failOnDatabase("Error: ");
            return;
        }
        // Named by depth, e.g. the frame opened inside one outer frame is "frame2", unique along
        // the current chain of frames.
        savepoint_ = "frame" + std::to_string(db_.frameDepth_);
        if (!db_.raw(("SAVEPOINT " + savepoint_).c_str()))
            failOnDatabase("Error: ");
    } else {
        // The outermost frame starts clear of failures left by earlier frames.
        db_.poisoned_ = false;
        db_.frameFailure_.clear();
        if (!db_.raw("BEGIN"))
            failOnDatabase("Error: ");
    }
}

WriteFrame::~WriteFrame() {
    if (!done_)
        rollback();
    --db_.frameDepth_;
    if (!nested_)
        db_.poisoned_ = false;
}

void WriteFrame::rollback() {
    if (done_)
        return;
    done_ = true;
    if (nested_) {
        // Empty when construction failed before SAVEPOINT ran, so there is nothing to undo.
        if (!savepoint_.empty()) {
            // ROLLBACK TO undoes the savepoint's work but keeps it open; RELEASE then removes it.
            // The poison makes the enclosing frames roll back too.
            db_.raw(("ROLLBACK TO " + savepoint_).c_str());
            db_.raw(("RELEASE " + savepoint_).c_str());
        }
        db_.poisoned_ = true;
    } else {
        db_.raw("ROLLBACK");
    }
}

bool WriteFrame::execute(const char* sql, const SqlParams& params) {
    // A nested frame also stops when a sibling nested frame has poisoned the outer one.
    if (failed_ || done_ || (nested_ && db_.poisoned_)) {
        failed_ = true;
        return false;
    }
    if (!db_.execute(sql, params)) {
        failOnDatabase("Error: ");
        return false;
    }
    return true;
}

Rows WriteFrame::query(const char* sql, const SqlParams& params, bool* ok) {
    Rows rows;
    bool done = false;
    if (!failed_ && !done_) {
        done = db_.select(sql, params, &rows);
        if (!done)
            failOnDatabase("DB Error: ");
    }
    if (ok)
        *ok = done;
    return rows;
}

void WriteFrame::failOnDatabase(const char* prefix) {
    if (failed_)
        return;
    // Copied first: the rollback that fail() runs may overwrite lastError_. Recording it here
    // means frameFailure_ keeps the database's own text, without the prefix.
    const QString reason = db_.lastError_;
    db_.noteFrameFailure(reason);
    fail(QLatin1StringView(prefix) + reason);
}

void WriteFrame::fail(const QString& message) {
    if (failed_)
        return;
    db_.noteFrameFailure(message);
    failed_ = true;
    if (!message.isEmpty() && !db_.quiet_)
        UserInteraction::current().showMessage(message);
    rollback();
}

bool WriteFrame::commit() {
    // A second commit answers the outcome of the first.
    if (done_)
        return !failed_;
    if (failed_ || (nested_ && db_.poisoned_)) {
        failed_ = true;
        rollback();
        return false;
    }
    if (!nested_ && db_.poisoned_) {
        // A nested frame failed and has already said so; undo everything quietly.
        failed_ = true;
        rollback();
        return false;
    }
    if (nested_) {
        // The savepoint is gone when the database rolled everything back by itself.
        if (!db_.raw(("RELEASE " + savepoint_).c_str())) {
            failOnDatabase("Error: ");
            return false;
        }
        done_ = true;
        return true;
    }
    // A failed COMMIT fails the frame, which rolls the whole transaction back.
    if (!db_.raw("COMMIT")) {
        failOnDatabase("Error: ");
        return false;
    }
    done_ = true;
    return true;
}

} // namespace store
