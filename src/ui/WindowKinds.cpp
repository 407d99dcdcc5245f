#include "ui/WindowKinds.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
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

QPoint placeInside(const QRect& area, const QPoint& wanted, const QSize& size) {
    const int x = std::max(area.left(), std::min(wanted.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - size.height()));
    return {x, y};
}

void moveInsideScreen(QWidget* window, const QPoint& wanted) {
    QScreen* screen = QGuiApplication::screenAt(wanted);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window->move(wanted);
        return;
    }
    // Before the window is first shown its frame is not known yet; its own size is the
    // least the frame takes.
    const QSize size = window->frameGeometry().size().expandedTo(window->size());
    window->move(placeInside(screen->availableGeometry(), wanted, size));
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
    // While a list of the window is open, Escape belongs to that list alone.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, cancel, [cancel] {
        if (!QApplication::activePopupWidget())
            cancel->click();
    });
}
