#pragma once

#include <memory>

class Window1;

// Everything of the main window that a command may change, taken as it stands: the
// header fields and labels, both lists (cells, tags, ticks, borders, highlighted rows,
// current cell, scroll), the selection context, the warning flags, the buttons and the
// subattribute panel. A command that fails puts it back as it was; nothing is read back
// from the database to do so, so the window is exactly as the user left it.
class MainWindowSnapshot {
public:
    explicit MainWindowSnapshot(const Window1& window);
    ~MainWindowSnapshot();
    MainWindowSnapshot(const MainWindowSnapshot&) = delete;
    MainWindowSnapshot& operator=(const MainWindowSnapshot&) = delete;

    // Puts the window back, without the change handling of its fields and lists.
    void restore(Window1& window) const;

private:
    struct Work;
    std::unique_ptr<Work> work_;
};
