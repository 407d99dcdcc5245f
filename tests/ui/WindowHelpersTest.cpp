#include "ui/ImplicitInstance.h"
#include "ui/WindowKinds.h"

#include <QCoreApplication>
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
    first->close();
    EXPECT_EQ(SomeWindow::existing(), nullptr) << "closed, though not yet deleted";
    SomeWindow* second = SomeWindow::instance();
    EXPECT_NE(second, first);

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
    delete owner;
    EXPECT_TRUE(dialog.isNull());
}

} // namespace
