#pragma once

#include <QList>

#include <functional>

class QKeySequence;
class QPoint;
class QPushButton;
class QRect;
class QShortcut;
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

// Return and Escape typed in `widget` (a search field, a popup list) stay there while it
// is shown: no shortcut of its window, or of a window behind it, takes them first.
void keepReturnAndEscape(QWidget* widget);

// A key of the window as a whole (Return for its default button, Escape for Cancel),
// from every field of the window. It acts only while the focus is in the window itself:
// a tool window or picker that the window opened is a window of its own, whose fields
// keep their keys. A list cell being edited is written first, so the action sees what
// was typed. While a popup list of one of the window's combo boxes (those it holds when
// the first key is added) is open, the key belongs to that list.
QShortcut* addWindowKey(QWidget* window, const QKeySequence& key, std::function<void()> action);

// Return and Enter press whichever of `defaults` is the default button (when it is
// visible and enabled), Escape presses `cancel`, from every field of the window: also
// from number fields, whose key filter swallows Return. While a popup list of the
// window is open, Escape closes only the list.
void installCommandKeys(QWidget* window, const QList<QPushButton*>& defaults, QPushButton* cancel);

// While `window` is open it holds the keys: it becomes the active window as it is shown,
// and when it closes, the window it was opened from becomes active again, with the
// control that had the focus there (a list keeps its current row). Without a window
// manager that picks one, or with one that picks another window, the next key would
// otherwise go nowhere. Nothing moves while the user works in a third window. An opener
// that is null or gone by then stands for the application's main window.
void holdKeysWhileOpen(QWidget* window, QWidget* opener);

// Says why a command stops and gives the keys to the field the message names: the
// message box may have handed the activation back to the window behind the field's
// dialog. False, for the command to return.
bool refuseField(const QString& message, QWidget* field);
