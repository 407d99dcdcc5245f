#pragma once

#include <QPointer>
#include <QWidget>

// The one instance of a window class: instance() builds and shows it on first use and
// after it has closed; existing() answers it only while it is open, so code that merely
// wants to close it or hand it a value never builds one.
//
//     class WindowMacros : public QWidget, public ImplicitInstance<WindowMacros> { ... };
//     WindowMacros::instance()->show();
//     if (auto* w = WindowMacros::existing()) w->close();
//
// The window deletes itself when it closes. Its constructor must not reach its own
// instance(): the instance is recorded once the constructor has returned.
template <typename T>
class ImplicitInstance {
public:
    static T* instance() {
        if (T* open = existing())
            return open;
        T* window = new T();
        window->setAttribute(Qt::WA_DeleteOnClose);
        current_ = window;
        window->show();
        return window;
    }

    static T* existing() {
        T* window = current_.data();
        // A closed window lives on until the event loop deletes it; Qt clears its
        // delete-on-close flag when the close goes through, which tells the two apart.
        return window && window->testAttribute(Qt::WA_DeleteOnClose) ? window : nullptr;
    }

protected:
    ImplicitInstance() = default;

private:
    static inline QPointer<T> current_;
};
