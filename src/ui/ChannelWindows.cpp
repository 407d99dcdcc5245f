#include "ui/ChannelWindows.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace ChannelWindows {
namespace {

struct Entry {
    QPointer<QWidget> window;
    std::function<void()> closeUnsaved;
};

QList<Entry>& entries() {
    static QList<Entry> list;
    return list;
}

void dropClosed() {
    entries().removeIf([](const Entry& e) { return e.window.isNull(); });
}

} // namespace

void add(QWidget* window, std::function<void()> closeUnsaved) {
    dropClosed();
    for (Entry& e : entries()) {
        if (e.window == window) {
            e.closeUnsaved = std::move(closeUnsaved);
            return;
        }
    }
    entries().append({window, std::move(closeUnsaved)});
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

} // namespace ChannelWindows
