/*
 * Each test gets a fresh working database with the shipped gel books, and a shown
 * FakeChannelSetDialog that the picker is opened for. The dialog keeps what the picker hands it in
 * public fields and counts hand-ons and paints, so tests can read exactly what reached it. The
 * static helpers read a list column, find a gel's row by book and key, and click or double-click a
 * cell at its centre after scrolling to it.
 */
#pragma once

#include "colour_media/NumericSearchBox.h"
#include "colour_media/SwatchbookHost.h"
#include "colour_media/WindowSwatchbook.h"
#include "store/ColourText.h"
#include "support/ScriptedInteraction.h"
#include "support/WorkingDatabase.h"
#include "ui/ListBox.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

// A channel-set dialog as the picker sees it: it keeps the three components and the
// media name handed to it and fills its rectangle from them, the way the real dialog does.
class FakeChannelSetDialog : public QWidget, public SwatchbookHost {
public:
    FakeChannelSetDialog() {
        resize(300, 200);
        move(400, 400);
    }
    QWidget* swatchbookOwner() override { return this; }
    void setMediaComponents(const QString& red, const QString& green, const QString& blue) override {
        mRed = red;
        mGreen = green;
        mBlue = blue;
        // Components handed on drop the earlier name, so a name read afterwards was set for these
        // components.
        mediaName.clear();
        ++handedOn;
    }
    void setMediaName(const QString& name) override { mediaName = name; }
    void paintMediaRectangle() override {
        // The three components joined by single spaces give the colour text that
        // colourtext::colour reads.
        rectangle = colourtext::colour(mRed + u' ' + mGreen + u' ' + mBlue);
        ++painted;
    }

    QString mRed, mGreen, mBlue;
    QString mediaName;
    // Starts yellow, so a paint to another colour can be told from none.
    QColor rectangle{255, 255, 0};
    int handedOn = 0;
    int painted = 0;
};

// The working database with the shipped gel books, and a dialog to pick for.
class SwatchPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetModuleGlobals();
        useFreshWorkingDatabase();
        dialog = std::make_unique<FakeChannelSetDialog>();
        dialog->show();
    }

    void TearDown() override {
        // The picker is deleted while its dialog still exists; the posted deferred deletes then
        // run, so windows closed during the test are gone before the next one.
        delete WindowSwatchbook::existing();
        dialog.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    WindowSwatchbook* openPicker() { return WindowSwatchbook::openFor(dialog.get()); }

    static QStringList column(const ListBox* list, int c) {
        QStringList texts;
        for (int r = 0; r < list->rowCount(); ++r)
            texts.append(list->cell(r, c));
        return texts;
    }

    // The gel keys of the books as stored, optionally only those holding some digits.
    static QStringList storedKeys(const QString& digits = {}) {
        QStringList keys;
        // An empty digits string is contained in every key, so the default answers every key.
        for (const store::Row& row : Module1::myDB->query("SELECT GEL_KEY FROM swatchbook_table ORDER BY P_KEY")) {
            if (row.text("GEL_KEY").contains(digits))
                keys.append(row.text("GEL_KEY"));
        }
        return keys;
    }

    static int rowOfKey(const ListBox* list, const QString& book, const QString& key) {
        for (int r = 0; r < list->rowCount(); ++r) {
            if (list->cell(r, 0) == book && list->cell(r, 1) == key)
                return r;
        }
        return -1;
    }

    static QPoint centreOf(const ListBox* list, int row, int c) {
        return list->visualRect(list->model()->index(row, c)).center();
    }
    static void clickCell(ListBox* list, int row, int c) {
        list->scrollToItem(list->item(row, c));
        // Scrolled first, so the cell's rectangle lies inside the viewport the click goes to.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centreOf(list, row, c));
    }
    static void doubleClickCell(ListBox* list, int row, int c) {
        list->scrollToItem(list->item(row, c));
        const QPoint at = centreOf(list, row, c);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    std::unique_ptr<FakeChannelSetDialog> dialog;
};
