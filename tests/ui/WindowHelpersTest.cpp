/*
 * Tests three window helpers. ImplicitInstance gives a window class one shown instance built on
 * demand. makeFloating with removeCloseBox turns a widget into an owned tool window without a
 * close button. placeInside moves a wanted position so the whole window lies in an available area.
 */
#include "ui/ImplicitInstance.h"
#include "ui/WindowKinds.h"

#include <QCoreApplication>
#include <QRect>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class SomeWindow : public QWidget, public ImplicitInstance<SomeWindow> {};

TEST(ImplicitInstance, BuiltOnFirstUseAndAfterClosingOnly) {
    EXPECT_EQ(SomeWindow::existing(), nullptr) << "asking never builds one";
    SomeWindow* first = SomeWindow::instance();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(SomeWindow::instance(), first);
    EXPECT_EQ(SomeWindow::existing(), first);

    QPointer<SomeWindow> closed(first);
    // Closing makes existing() answer null at once, though the object lives until deferred
    // deletion runs; instance() then builds a new window.
    first->close();
    EXPECT_EQ(SomeWindow::existing(), nullptr) << "closed, though not yet deleted";
    SomeWindow* second = SomeWindow::instance();
    EXPECT_NE(second, first);

    // Running the pending deferred deletions destroys the closed window and leaves the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull()) << "a closed window deletes itself";
    EXPECT_EQ(SomeWindow::existing(), second);
    delete second;
    EXPECT_EQ(SomeWindow::existing(), nullptr);
}

TEST(WindowKinds, AFloatingWindowWithoutCloseBoxGoesWithItsOwner) {
    auto* owner = new QWidget;
    QPointer<QWidget> dialog(new QWidget);
    makeFloating(dialog, owner);
    removeCloseBox(dialog);
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->parentWidget(), owner);
    EXPECT_EQ(dialog->windowType(), Qt::Tool);
    EXPECT_TRUE(dialog->windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowTitleHint);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    // Deleting the owner deletes the floating child with it.
    delete owner;
    EXPECT_TRUE(dialog.isNull());
}

TEST(WindowKinds, AWindowIsPlacedWhollyInsideTheAvailableArea) {
    struct Case {
        const char* what;
        QRect area;
        QPoint wanted;
        QSize size;
        QPoint placed;
    };
    // A coordinate is shifted back by what overhangs. 320 + 996 passes 1280 by 36, giving 284; 900
    // + 338 passes 1024 by 214, giving 686. 2900 + 514 passes the area's right edge at 3200 by
    // 214, giving 2686, and y 10 rises to the area's top at 30. A window larger than the area goes
    // to the area's top left.
    const Case cases[] = {
        {"fits where wanted", {0, 0, 1920, 1080}, {480, 270}, {996, 620}, {480, 270}},
        {"a 1280 x 1024 screen: moved left by what stuck out", {0, 0, 1280, 1024}, {320, 256}, {996, 620}, {284, 256}},
        {"past the bottom", {0, 0, 1280, 1024}, {100, 900}, {514, 338}, {100, 686}},
        {"a task bar at the top and a second screen to the right", {1920, 30, 1280, 994}, {2900, 10}, {514, 338},
         {2686, 30}},
        {"larger than the area: its top left corner shows", {0, 0, 800, 600}, {200, 150}, {996, 620}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeInside(c.area, c.wanted, c.size), c.placed) << c.what;
}

} // namespace
