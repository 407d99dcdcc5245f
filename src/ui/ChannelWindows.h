#pragma once

#include <functional>

class QWidget;

// Every open window that holds a DMX channel or a list row of the fixture type (the
// DMX channel dialog, the channel-set dialog, the gel picker, the scroller wizard, the
// macro editor) registers here. Before the fixture type is emptied (New FixtureType,
// Import, delete-all) they are all closed without saving: imported UIDs start again at
// 1001, so a window left open could otherwise write into a channel it never held.
namespace ChannelWindows {

// Registers an open window with the way to close it unsaved. The entry goes when the
// window is destroyed; registering the same window again replaces its closer.
void add(QWidget* window, std::function<void()> closeUnsaved);

// Closes every registered window that is still open, without saving, newest first.
void closeAllUnsaved();

// How many registered windows are still open.
int openCount();

} // namespace ChannelWindows
