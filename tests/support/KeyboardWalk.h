#pragma once

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <utility>

// Driving windows from the keyboard alone.
namespace keyboard {

// Text pasted over the field's text, as Ctrl+V does: a field's key filter stops keys,
// not a paste.
inline void paste(QLineEdit* field, const QString& text) {
    QApplication::clipboard()->setText(text);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// Waits for the platform to make the window the active one. A tool window's owner
// counts as active (isActiveWindow) while the tool window is, which is not enough for
// keys: they go to the window that is really active.
inline bool becomesActive(QWidget* w) {
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

inline void activate(QWidget* w) {
    w->activateWindow();
    ASSERT_TRUE(becomesActive(w));
}

// A key typed wherever the focus is, as the keyboard sends it.
inline void type(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no control has the focus";
    QTest::keyClick(focus, key, modifiers);
}

using Names = QList<std::pair<QWidget*, QString>>;

// The name of a control of the table (or of the control it passes the focus to);
// another control shows as its class.
inline QString nameOf(QWidget* w, const Names& names) {
    for (const auto& [widget, name] : names) {
        if (widget && (widget == w || widget->focusProxy() == w))
            return name;
    }
    return w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("nothing");
}

// The controls the focus visits from `start` on, one Tab (or Shift+Tab) at a time.
inline QStringList walk(QWidget* start, int steps, const Names& names, bool backwards = false) {
    start->setFocus(Qt::TabFocusReason);
    QStringList visited{nameOf(QApplication::focusWidget(), names)};
    for (int i = 0; i < steps; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            break;
        QTest::keyClick(focus, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        visited.append(nameOf(QApplication::focusWidget(), names));
    }
    return visited;
}

// The order once round and back to the start, forwards and backwards.
inline QStringList roundTrip(QStringList order) {
    order.append(order.first());
    return order;
}
inline QStringList roundTripBack(QStringList order) {
    std::reverse(order.begin(), order.end());
    order.append(order.first());
    return order;
}

} // namespace keyboard
