#include "support/KeyboardWalk.h"
#include "ui/WindowKinds.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

// A window's own keys and the focus given back when a window closes, with plain
// windows: an owner, a tool window of it and a third window elsewhere.
namespace {

using keyboard::activate;
using keyboard::becomesActive;

struct Windows {
    Windows() {
        owner.resize(200, 100);
        ownerField = new QLineEdit(&owner);
        other = new QLineEdit(&owner);
        other->move(0, 40);
        tool = new QWidget(&owner, Qt::Tool);
        tool->resize(100, 60);
        toolField = new QLineEdit(tool);
        third.resize(100, 60);
        thirdField = new QLineEdit(&third);
        addWindowKey(&owner, QKeySequence(Qt::Key_Return), [this] { ++pressed; });
        owner.show();
    }
    QWidget owner;
    QLineEdit* ownerField;
    QLineEdit* other;
    QWidget* tool;
    QLineEdit* toolField;
    QWidget third;
    QLineEdit* thirdField;
    int pressed = 0;
};

TEST(WindowKeys, AWindowKeyActsOnlyWhileTheFocusIsInItsOwnWindow) {
    Windows w;
    activate(&w.owner);
    w.ownerField->setFocus();
    QTest::keyClick(w.ownerField, Qt::Key_Return);
    EXPECT_EQ(w.pressed, 1);

    w.tool->show();
    activate(w.tool);
    w.toolField->setFocus();
    QTest::keyClick(w.toolField, Qt::Key_Return);
    EXPECT_EQ(w.pressed, 1) << "a key typed in the tool window stays there";
}

TEST(WindowKeys, ClosingGivesTheFocusBackToTheOpenerUnlessTheUserWentElsewhere) {
    Windows w;
    holdKeysWhileOpen(w.tool, &w.owner);
    activate(&w.owner);
    w.other->setFocus();

    w.tool->show();
    activate(w.tool);
    w.tool->close();
    ASSERT_TRUE(becomesActive(&w.owner));
    EXPECT_EQ(QApplication::focusWidget(), w.other) << "back to the control that had the focus";

    // Closed while the user works in a third window: that window keeps the keys.
    w.tool->show();
    w.third.show();
    activate(&w.third);
    w.thirdField->setFocus();
    w.tool->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &w.third);
    EXPECT_EQ(QApplication::focusWidget(), w.thirdField);
}

} // namespace
