#include "ui/WindowKinds.h"

#include <QWidget>

void makeFloating(QWidget* window, QWidget* owner) {
    const bool wasVisible = window->isVisible();
    window->setParent(owner, Qt::Tool | (window->windowFlags() & ~Qt::WindowType_Mask));
    if (wasVisible)
        window->show();
}

void removeCloseBox(QWidget* window) {
    const bool wasVisible = window->isVisible();
    Qt::WindowFlags flags = window->windowFlags();
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    flags &= ~(Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    window->setWindowFlags(flags);
    if (wasVisible)
        window->show();
}
