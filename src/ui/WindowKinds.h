#pragma once

#include <QList>

class QPoint;
class QPushButton;
class QWidget;

// A window that floats above its owner (and goes with it) instead of a document window
// of its own.
void makeFloating(QWidget* window, QWidget* owner);

// Takes the close box off a window's title bar. A close that arrives anyway (a shortcut
// of the system, the window manager) still reaches closeEvent, which treats it as Cancel.
void removeCloseBox(QWidget* window);

// Moves a window to a wanted top-left place, held inside the available area of the
// screen at that place (or the primary screen), so a place remembered from a larger
// or another screen never puts it out of reach.
void moveOntoScreen(QWidget* window, const QPoint& wanted);

// Return and Enter press whichever of `defaults` is the default button (when it is
// visible and enabled), Escape presses `cancel`, from every field of the window: also
// from number fields, whose key filter swallows Return.
void installCommandKeys(QWidget* window, const QList<QPushButton*>& defaults, QPushButton* cancel);
