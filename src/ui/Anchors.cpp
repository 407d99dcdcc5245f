#include "ui/Anchors.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

Anchors::Anchors(QWidget* container, QSize designSize)
    : QObject(container), container_(container), designSize_(designSize) {
    container->installEventFilter(this);
}

void Anchors::add(QWidget* child, const QRect& geometry, int edges) {
    children_.append({child, geometry, edges});
    follow(child, geometry, edges);
}

void Anchors::follow(QWidget* child, const QRect& design, int edges) const {
    const int dw = container_->width() - designSize_.width();
    const int dh = container_->height() - designSize_.height();
    QRect r = design;
    if ((edges & Left) && (edges & Right))
        r.setWidth(design.width() + dw);
    else if (edges & Right)
        r.moveLeft(design.left() + dw);
    if ((edges & Top) && (edges & Bottom))
        r.setHeight(design.height() + dh);
    else if (edges & Bottom)
        r.moveTop(design.top() + dh);
    child->setGeometry(r);
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
    if (watched == container_ && event->type() == QEvent::Resize) {
        for (const Anchored& a : children_) {
            if (a.child)
                follow(a.child, a.design, a.edges);
        }
    }
    return QObject::eventFilter(watched, event);
}

void applyTabOrder(QList<std::pair<int, QWidget*>> widgets) {
    // A control that never takes the focus (a button under a list, a mouse popup) has
    // no place in the chain; left in, a compound one can carry the next control off to
    // where its own parts lie in the chain.
    widgets.removeIf([](const auto& w) { return w.second->focusPolicy() == Qt::NoFocus; });
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1].second, widgets[i].second);
    // The window opens with the focus on the first control of its order: left to the
    // platform, a window that opens without a window manager may give it to none.
    if (!widgets.isEmpty())
        widgets.first().second->setFocus(Qt::OtherFocusReason);
}
