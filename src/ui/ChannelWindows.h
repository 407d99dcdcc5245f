#pragma once

#include <functional>

class QWidget;

// Every open window that holds a DMX channel or a list row of the fixture type (the
// DMX channel dialog, the channel-set dialog, the gel picker, the scroller wizard, the
// macro editor) registers here. Before the fixture type is emptied (New FixtureType,
// Import, delete-all) they are all closed without saving: imported UIDs start again at
// 1001, so a window left open could otherwise write into a channel it never held.
//
// No window is modal, so what the user has typed, picked or moved in one of them and
// not stored yet is work too: each window answers here whether it holds such input,
// and the commands that would close it unsaved ask before they go.
namespace ChannelWindows {

// Registers an open window with the way to close it unsaved and the way it tells
// whether it holds input not stored yet (none: it never does). The entry goes when
// the window is destroyed; registering the same window again replaces both.
void add(QWidget* window, std::function<void()> closeUnsaved, std::function<bool()> holdsUnsavedInput = {});

// Closes every registered window that is still open, without saving, newest first.
void closeAllUnsaved();

// How many registered windows are still open.
int openCount();

// Whether any registered window still open holds input it has not stored.
bool anyHoldsUnsavedInput();

} // namespace ChannelWindows
