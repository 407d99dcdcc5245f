#pragma once

#include "shell/MainWindowSnapshot.h"
#include "store/CommandFailure.h"

#include <QString>

#include <memory>

class Window1;

// One command of the main window as one unit: the window as it stands, then one write
// frame holding every write of the command (the nested frames of the store become its
// savepoints). Failed writes inside say nothing; commit() answers whether all of it was
// stored and, when not, rolls it back, puts the window back as it was and shows one
// message saying what failed and why.
class CommandUnit {
public:
    // before: the window as it was when the command began, where the command changed
    // the window before its writes (a drag moves the rows first); else taken now.
    explicit CommandUnit(Window1& window, std::unique_ptr<MainWindowSnapshot> before = nullptr);
    ~CommandUnit();
    CommandUnit(const CommandUnit&) = delete;
    CommandUnit& operator=(const CommandUnit&) = delete;

    store::WriteFrame& frame() { return frame_.frame(); }
    // Whether a write inside has failed already; the command then writes nothing more.
    bool failed() const { return frame_.failed(); }

    // Fails the unit for a reason of the program's own (not the database's), which the
    // message then gives.
    void refuse(const QString& reason) { frame_.refuse(reason); }

    // whatFailed begins the message, e.g. "The channel DIM was not stored"; the reason
    // follows it.
    bool commit(const QString& whatFailed);

private:
    Window1& window_;
    std::unique_ptr<MainWindowSnapshot> before_;
    CommandFrame frame_;
};
