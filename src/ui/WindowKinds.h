#pragma once

class QWidget;

// A window that floats above its owner (and goes with it) instead of a document window
// of its own.
void makeFloating(QWidget* window, QWidget* owner);

// Takes the close box off a window's title bar. A close that arrives anyway (a shortcut
// of the system, the window manager) still reaches closeEvent, which treats it as Cancel.
void removeCloseBox(QWidget* window);
