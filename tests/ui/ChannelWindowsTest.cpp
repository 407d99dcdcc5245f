/*
 * Tests the ChannelWindows registry with plain widgets. Each window opened registers a closer that
 * logs the window's name and closes it. The tests check the order in which closeAllUnsaved runs
 * the closers and which windows it skips. They also check how anyHoldsUnsavedInput reads each open
 * window's own answer.
 */
#include "ui/ChannelWindows.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window that records, in a shared log, that it was closed without saving.
struct Closable {
    // The QPointer goes null once the window deletes itself on close, which lets a test tell a
    // deleted window from a hidden one.
    QPointer<QWidget> window;
    QString name;
};

Closable openWindow(const QString& name, QStringList& log) {
    auto* w = new QWidget;
    // WA_DeleteOnClose makes close() delete the widget, and the isNull checks depend on that.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    // The closer captures the log by reference, so the log must outlive it.
    ChannelWindows::add(w, [w, name, &log] {
        log.append(name);
        w->close();
    });
    return {w, name};
}

TEST(ChannelWindows, EmptyingClosesEveryOpenWindowUnsavedNewestFirst) {
    QStringList log;
    const Closable dmx = openWindow("dmx", log);
    const Closable sets = openWindow("sets", log);
    const Closable gel = openWindow("gel", log);
    EXPECT_EQ(ChannelWindows::openCount(), 3);

    ChannelWindows::closeAllUnsaved();
    // Newest first: gel was opened last, so its closer runs first.
    EXPECT_EQ(log, (QStringList{"gel", "sets", "dmx"}));
    EXPECT_EQ(ChannelWindows::openCount(), 0);
    // Each window has either deleted itself or at least been hidden.
    for (const Closable& c : {dmx, sets, gel})
        EXPECT_TRUE(c.window.isNull() || !c.window->isVisible()) << c.name.toStdString();

    log.clear();
    ChannelWindows::closeAllUnsaved();
    EXPECT_TRUE(log.isEmpty()) << "nothing is closed twice";
}

TEST(ChannelWindows, WindowsGoneOrHiddenAreSkippedAndARegistrationReplacesTheCloser) {
    QStringList log;
    Closable deleted = openWindow("deleted", log);
    // The window is destroyed while it is still registered, so closeAllUnsaved meets a window that
    // no longer exists.
    delete deleted.window.data();
    Closable hidden = openWindow("hidden", log);
    hidden.window->hide();
    Closable twice = openWindow("first closer", log);
    ChannelWindows::add(twice.window, [&log, w = twice.window] {
        log.append("second closer");
        w->close();
    });
    // A closer that closes another registered window (a dialog and its picker).
    Closable picker = openWindow("picker", log);
    auto* owner = new QWidget;
    owner->setAttribute(Qt::WA_DeleteOnClose);
    owner->show();
    ChannelWindows::add(owner, [&log, owner, p = picker.window] {
        log.append("owner");
        if (p)
            p->close();
        owner->close();
    });

    // Of the six registrations, the deleted and hidden windows are not counted, and twice counts
    // once. That leaves picker, twice and owner.
    EXPECT_EQ(ChannelWindows::openCount(), 3);
    ChannelWindows::closeAllUnsaved();
    // owner is newest, so its closer runs first and closes picker itself, and picker's own closer
    // never logs. "first closer" is absent because the second registration replaced it.
    EXPECT_EQ(log, (QStringList{"owner", "second closer"}));
    // The hidden window was skipped and is still alive. Deleting it leaves nothing registered.
    delete hidden.window.data();
    EXPECT_EQ(ChannelWindows::openCount(), 0);
}

// Only an open window's own answer counts: a window that answers none holds nothing,
// and a hidden or deleted one is not asked.
TEST(ChannelWindows, UnsavedInputIsWhatAnOpenWindowSaysItHolds) {
    QStringList log;
    bool typed = false;
    const Closable plain = openWindow("plain", log);
    const Closable dialog = openWindow("dialog", log);
    // The third argument is the window's own answer to whether it holds unsaved input. plain
    // registered none, so it never counts.
    ChannelWindows::add(dialog.window, [w = dialog.window] { w->close(); }, [&typed] { return typed; });
    EXPECT_FALSE(ChannelWindows::anyHoldsUnsavedInput());
    typed = true;
    EXPECT_TRUE(ChannelWindows::anyHoldsUnsavedInput());
    dialog.window->hide();
    EXPECT_FALSE(ChannelWindows::anyHoldsUnsavedInput()) << "hidden";
    dialog.window->show();
    EXPECT_TRUE(ChannelWindows::anyHoldsUnsavedInput());
    delete dialog.window.data();
    EXPECT_FALSE(ChannelWindows::anyHoldsUnsavedInput()) << "deleted";
    delete plain.window.data();
}

} // namespace
