#pragma once

#include "ExchangeFixture.h"

#include "shell/App.h"
#include "shell/FileTypes.h"
#include "shell/Window1.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>

// The export and the import with the real application object and its menus: the
// stand-in main window is unhooked, and the real one reports the header and takes the
// imported channels once a test opens it.
class RealAppExchangeTest : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        exchange::setHeaderSource(nullptr);
        exchange::setImportTarget(nullptr);
        FileTypes::Initialize();
        app = std::make_unique<App>();
    }
    void TearDown() override {
        delete Window1::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        ExchangeTest::TearDown();
    }

    // The main window, opened when none is. The tests fire its timer actions themselves.
    static Window1* startMainWindow() {
        Window1* w = Window1::instance();
        w->WarningTimer->stop();
        w->DragReorderTimer->stop();
        return w;
    }

    std::unique_ptr<App> app;
};
