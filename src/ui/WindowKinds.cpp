#include "ui/WindowKinds.h"

#include "store/UserInteraction.h"
#include "ui/ListBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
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

namespace {

// Takes Return and Escape for the widget it watches while that widget is shown, before
// any shortcut can.
class ReturnAndEscapeKeeper : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const auto* widget = qobject_cast<QWidget*>(watched);
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
                if (widget && widget->isVisible())
                    event->accept();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// While a popup list is open, Return and Escape are its own (to pick a row, to close
// the list), whatever shortcut its window has for them.
void givePopupListsTheirKeys(QWidget* window) {
    const char* const given = "popupListsHaveTheirKeys";
    if (window->property(given).toBool())
        return;
    window->setProperty(given, true);
    for (QComboBox* box : window->findChildren<QComboBox*>())
        keepReturnAndEscape(box->view());
}

} // namespace

void keepReturnAndEscape(QWidget* widget) {
    widget->installEventFilter(new ReturnAndEscapeKeeper(widget));
}

QShortcut* addWindowKey(QWidget* window, const QKeySequence& key, std::function<void()> action) {
    givePopupListsTheirKeys(window);
    auto* shortcut = new QShortcut(key, window);
    // A window shortcut would also fire while a tool window of this one is active;
    // following the focus up stops at every window, tool windows included.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [action = std::move(action)] {
        if (QApplication::activePopupWidget())
            return;
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
            if (auto* list = qobject_cast<ListBox*>(w)) {
                list->commitCellEdit();
                break;
            }
        }
        action();
    });
    return shortcut;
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
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        addWindowKey(window, QKeySequence(key), pressDefault);
    addWindowKey(window, QKeySequence(Qt::Key_Escape), [cancel = QPointer<QPushButton>(cancel)] {
        if (cancel)
            cancel->click();
    });
}

namespace {

// Whether `active` is `window` or a window that `window` owns (a tool window of it).
bool ownedBy(const QWidget* active, const QWidget* window) {
    for (const QWidget* w = active; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        if (w == window)
            return true;
    }
    return false;
}

QWidget* mainWindowShown() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(top) && top->isVisible())
            return top;
    }
    return nullptr;
}

class KeysWhileOpen : public QObject {
public:
    KeysWhileOpen(QWidget* window, QWidget* opener) : QObject(window), window_(window), opener_(opener) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && !event->spontaneous()) {
            if (event->type() == QEvent::Show)
                window_->activateWindow();
            else if (event->type() == QEvent::Hide)
                giveBack();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void giveBack() {
        // The platform may still name the closing window (or a tool window of it) as
        // active; any other window shown active is where the user works now.
        QWidget* active = QApplication::activeWindow();
        if (active && active->isVisible() && !ownedBy(active, window_))
            return;
        QWidget* target = opener_ && opener_->isVisible() ? opener_->window() : mainWindowShown();
        if (!target || target == window_ || !target->isVisible())
            return;
        QWidget* focus = target->focusWidget();
        target->activateWindow();
        if (focus && focus->isVisible() && focus->isEnabled())
            focus->setFocus(Qt::ActiveWindowFocusReason);
    }

    QWidget* window_;
    QPointer<QWidget> opener_;
};

} // namespace

void holdKeysWhileOpen(QWidget* window, QWidget* opener) {
    new KeysWhileOpen(window, opener);
}

bool refuseField(const QString& message, QWidget* field) {
    UserInteraction::current().showMessage(message);
    field->activateWindow();
    field->setFocus();
    return false;
}
