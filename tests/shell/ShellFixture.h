#pragma once

#include "shell/App.h"
#include "shell/FileTypes.h"
#include "shell/Window1.h"
#include "support/ScriptedInteraction.h"
#include "support/WorkingDatabase.h"

#include <QCoreApplication>
#include <QPointer>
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
    }

    void TearDown() override {
        delete window.data();
        // A window that closed deletes itself from the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }

    std::unique_ptr<App> app;
    QPointer<Window1> window;
};
