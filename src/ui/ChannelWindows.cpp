#include "ui/ChannelWindows.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace ChannelWindows {
namespace {

struct Entry {
    QPointer<QWidget> window;
    std::function<void()> closeUnsaved;
    std::function<bool()> holdsUnsavedInput;
};

QList<Entry>& entries() {
    static QList<Entry> list;
    return list;
}

void dropClosed() {
    entries().removeIf([](const Entry& e) { return e.window.isNull(); });
}

} // namespace

void add(QWidget* window, std::function<void()> closeUnsaved, std::function<bool()> holdsUnsavedInput) {
    dropClosed();
    for (Entry& e : entries()) {
        if (e.window == window) {
            e.closeUnsaved = std::move(closeUnsaved);
            e.holdsUnsavedInput = std::move(holdsUnsavedInput);
            return;
        }
    }
    entries().append({window, std::move(closeUnsaved), std::move(holdsUnsavedInput)});
}

void closeAllUnsaved() {
    dropClosed();
    // A closer may close another registered window (a dialog closes its picker), so
    // work from a copy and skip what has gone meanwhile.
    const QList<Entry> open = entries();
    for (auto it = open.crbegin(); it != open.crend(); ++it) {
        if (!it->window.isNull() && it->window->isVisible() && it->closeUnsaved)
            it->closeUnsaved();
    }
    dropClosed();
}

int openCount() {
    dropClosed();
    int n = 0;
    for (const Entry& e : entries())
        n += e.window->isVisible() ? 1 : 0;
    return n;
}

bool anyHoldsUnsavedInput() {
    dropClosed();
    // A copy: asking a window must not be able to change what is asked next.
    const QList<Entry> open = entries();
    for (const Entry& e : open) {
        if (!e.window.isNull() && e.window->isVisible() && e.holdsUnsavedInput && e.holdsUnsavedInput())
            return true;
    }
    return false;
}

} // namespace ChannelWindows
