#pragma once

#include "store/Database.h"

#include <QString>

#include <functional>
#include <memory>

// The one message of a command whose writes the database did not take: what failed,
// then why, e.g. "The channel DIM was not stored: the database refused it: <text>."
// refused: a statement was refused (else the transaction could not be stored at its
// commit); failure: the database's own text, or empty when it gave none.
QString commandFailureMessage(const QString& whatFailed, bool refused, const QString& failure);

// Every write of one command in one frame (nested frames become its savepoints), the
// per-statement boxes silenced: commit() answers whether all of it was stored and,
// when not, rolls it back and shows one message saying what failed and why.
class CommandFrame {
public:
    explicit CommandFrame(store::Database& db);
    ~CommandFrame();
    CommandFrame(const CommandFrame&) = delete;
    CommandFrame& operator=(const CommandFrame&) = delete;

    store::WriteFrame& frame() { return *frame_; }
    // Whether a write inside has failed already; the command then writes nothing more.
    bool failed() const { return frame_->failedWithin(); }

    // Fails the command for a reason of the program's own (not the database's), which
    // the message then gives.
    void refuse(const QString& reason);
    // Fails the command where the program has told the user why already: the rollback
    // adds no message of its own.
    void abandon();

    // whatFailed begins the message, e.g. "The channel DIM was not stored"; the reason
    // follows it. putBack runs once the frame has rolled back, before the message.
    bool commit(const QString& whatFailed, const std::function<void()>& putBack = {});

private:
    store::QuietWrites quiet_;
    std::unique_ptr<store::WriteFrame> frame_;
    QString ownReason_;
    bool told_ = false;
};
