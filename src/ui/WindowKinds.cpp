#include "ui/WindowKinds.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QShortcut>
#include <QScreen>
#include <QWidget>
#include <algorithm>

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

void moveOntoScreen(QWidget* window, const QPoint& wanted) {
    QScreen* screen = QGuiApplication::screenAt(wanted);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window->move(wanted);
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    const int left = std::max(area.left(), std::min(wanted.x(), area.right() + 1 - size.width()));
    const int top = std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - size.height()));
    window->move(left, top);
}

void installCommandKeys(QWidget* window, const QList<QPushButton*>& defaults, QPushButton* cancel) {
    auto pressDefault = [defaults] {
        for (QPushButton* button : defaults) {
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
        }
    };
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* save = new QShortcut(QKeySequence(key), window);
        QObject::connect(save, &QShortcut::activated, window, pressDefault);
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, cancel, &QPushButton::click);
}
