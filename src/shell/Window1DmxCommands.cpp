#include "shell/Window1.h"

// The main window's commands that add, edit and delete DMX channels through the DMX
// channel dialog.

void Window1::PushButtonAddRow_Action() {}

void Window1::PushButtonAddRowAction() {}

void Window1::populateWindowEditPopup(const QString&) {}

void Window1::PushButtonEditRow_Action() {}

void Window1::ListBoxDMXChannels_DoubleClick() {}

void Window1::PushButtonDeleteRow_Action() {}

void Window1::PushButtonDeleteAllRows_Action() {}

bool Window1::DmxDialogIsAddingChannel() const {
    return false;
}
