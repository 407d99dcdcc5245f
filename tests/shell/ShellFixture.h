#pragma once

#include "shell/App.h"
#include "shell/FileTypes.h"
#include "shell/Window1.h"
#include "support/ScriptedInteraction.h"
#include "support/WorkingDatabase.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

// The program as start-up leaves it: file types, the application object with its
// menus, the main window and an empty working database.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetModuleGlobals();
        useFreshWorkingDatabase();
        FileTypes::Initialize();
        app = std::make_unique<App>();
        window = Window1::instance();
        stopPendingTimers();
    }

    // The window starts its timers as it opens. A test fires their actions itself, so
    // that nothing depends on whether a timer has run by the time it looks (a waiting
    // call, such as one for a window to become active, lets them run on a busy machine).
    void stopPendingTimers() {
        window->WarningTimer->stop();
        window->DragReorderTimer->stop();
    }

    void TearDown() override {
        delete window.data();
        // A window that closed deletes itself from the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }

    // One row in each of the four tables of the fixture type.
    static void storeFixtureTypeRows() {
        auto& db = *Module1::myDB;
        ASSERT_TRUE(db.write("INSERT INTO channeltype_table (ACTUAL_UID, CHANNELTYPE_ATTRIBUTE_NAME) VALUES (?, ?)",
                             {1001, "DIM"}));
        ASSERT_TRUE(db.write("INSERT INTO channelfunction_table (CFT_CHANNELFUNCTION_SUBATTRIBUTE) VALUES (?)",
                             {"DIM"}));
        ASSERT_TRUE(db.write("INSERT INTO wheel_table (WHEEL_INDEX) VALUES (?)", {1}));
        ASSERT_TRUE(db.write("INSERT INTO macro_table (MACRO_FIXTUREMACRO_NAME) VALUES (?)", {"Lamp on"}));
    }

    static qint64 rowsOf(const char* countQuery) {
        const store::Rows rows = Module1::myDB->query(countQuery);
        return rows.empty() ? -1 : rows.front().at(0).toInteger();
    }

    // The rows left in the four fixture-type tables, and whether the catalogues stayed.
    static qint64 fixtureTypeRows() {
        return rowsOf("SELECT COUNT(*) FROM channeltype_table") + rowsOf("SELECT COUNT(*) FROM channelfunction_table") +
               rowsOf("SELECT COUNT(*) FROM wheel_table") + rowsOf("SELECT COUNT(*) FROM macro_table");
    }
    static bool cataloguesKept() {
        return rowsOf("SELECT COUNT(*) FROM presettypes_table") > 0 && rowsOf("SELECT COUNT(*) FROM swatchbook_table") > 0 &&
               rowsOf("SELECT COUNT(*) FROM featuredescriptions_table") > 0;
    }

    std::unique_ptr<App> app;
    QPointer<Window1> window;
};
