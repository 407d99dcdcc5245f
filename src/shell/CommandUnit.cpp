#include "shell/CommandUnit.h"

#include "store/CommandFailure.h"
#include "store/Module1.h"
#include "store/UserInteraction.h"

CommandUnit::CommandUnit(Window1& window, std::unique_ptr<MainWindowSnapshot> before)
    : window_(window), before_(before ? std::move(before) : std::make_unique<MainWindowSnapshot>(window)),
      quiet_(*Module1::myDB), frame_(std::make_unique<store::WriteFrame>(*Module1::myDB)) {}

CommandUnit::~CommandUnit() = default;

void CommandUnit::refuse(const QString& reason) {
    if (!frame_->failedWithin())
        ownReason_ = reason;
    frame_->fail();
}

bool CommandUnit::commit(const QString& whatFailed) {
    // A failure before the commit is a statement the database refused; one at the
    // commit is the transaction it could not store.
    const bool refused = frame_->failedWithin();
    if (frame_->commit())
        return true;
    const QString failure = frame_->failure();
    frame_.reset(); // rolled back before the window is put back and anyone is told
    before_->restore(window_);
    UserInteraction::current().showMessage(ownReason_.isEmpty()
                                               ? commandFailureMessage(whatFailed, refused, failure)
                                               : whatFailed + QStringLiteral(": ") + ownReason_);
    return false;
}
