#pragma once

#include <QList>

class QPoint;
class QPushButton;
class QRect;
class QSize;
class QWidget;

// A window that floats above its owner (and goes with it) instead of a document window
// of its own.
void makeFloating(QWidget* window, QWidget* owner);

// Takes the close box off a window's title bar. A close that arrives anyway (a shortcut
// of the system, the window manager) still reaches closeEvent, which treats it as Cancel.
void removeCloseBox(QWidget* window);

// Where a window of this size (its frame included) placed at wanted stays wholly
// inside area: moved left and up as far as needed, never past area's left or top edge.
QPoint placeInside(const QRect& area, const QPoint& wanted, const QSize& size);

// Moves a window to wanted, kept inside the available area (no task bar, no dock) of
// the screen that holds that point.
void moveInsideScreen(QWidget* window, const QPoint& wanted);

// Return and Enter press whichever of `defaults` is the default button (when it is
// visible and enabled), Escape presses `cancel`, from every field of the window: also
// from number fields, whose key filter swallows Return. While a popup list of the
// window is open, Escape closes only the list.
void installCommandKeys(QWidget* window, const QList<QPushButton*>& defaults, QPushButton* cancel);
