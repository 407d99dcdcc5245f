#include "store/CommandFailure.h"

#include "store/UserInteraction.h"

QString commandFailureMessage(const QString& whatFailed, bool refused, const QString& failure) {
    QString reason = (refused ? QStringLiteral("the database refused it: ")
                              : QStringLiteral("the database could not store it: ")) +
                     (failure.trimmed().isEmpty() ? QStringLiteral("the transaction did not commit") : failure.trimmed());
    if (!reason.endsWith(u'.'))
        reason += u'.';
    return whatFailed + QStringLiteral(": ") + reason;
}

CommandFrame::CommandFrame(store::Database& db) : quiet_(db), frame_(std::make_unique<store::WriteFrame>(db)) {}

CommandFrame::~CommandFrame() = default;

void CommandFrame::refuse(const QString& reason) {
    if (!frame_->failedWithin())
        ownReason_ = reason;
    frame_->fail();
}

void CommandFrame::abandon() {
    if (!frame_->failedWithin())
        told_ = true;
    frame_->fail();
}

bool CommandFrame::commit(const QString& whatFailed, const std::function<void()>& putBack) {
    // A failure before the commit is a statement the database refused; one at the
    // commit is the transaction it could not store.
    const bool refused = frame_->failedWithin();
    if (frame_->commit())
        return true;
    const QString failure = frame_->failure();
    frame_.reset(); // rolled back before anything is put back and anyone is told
    if (putBack)
        putBack();
    if (!told_)
        UserInteraction::current().showMessage(ownReason_.isEmpty()
                                                   ? commandFailureMessage(whatFailed, refused, failure)
                                                   : whatFailed + QStringLiteral(": ") + ownReason_);
    return false;
}
