/*
 * Builds the unit from the snapshot it is given, or one taken now, and a frame on the working
 * database; a failed commit restores that snapshot.
 */
#include "shell/CommandUnit.h"

#include "store/Module1.h"

CommandUnit::CommandUnit(Window1& window, std::unique_ptr<MainWindowSnapshot> before)
    : window_(window), before_(before ? std::move(before) : std::make_unique<MainWindowSnapshot>(window)),
      frame_(*Module1::myDB) {}

CommandUnit::~CommandUnit() = default;

bool CommandUnit::commit(const QString& whatFailed) {
    return frame_.commit(whatFailed, [this] { before_->restore(window_); });
}
