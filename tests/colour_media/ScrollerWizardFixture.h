#pragma once

#include "shell/MainWindowFixture.h"

#include "colour_media/WindowScollerWizard.h"

#include <QCoreApplication>
#include <QPushButton>

// The main window with stored channels, and the scroller wizard driven as a user would.
class ScrollerWizardTest : public MainWindowTest {
protected:
    void TearDown() override {
        delete WindowScollerWizard::existing();
        MainWindowTest::TearDown();
    }

    // Opens the wizard through the main window's button for the channel in that row.
    WindowScollerWizard* openWizardFor(int dmxRow) {
        selectChannel(dmxRow);
        window->PushButtonScrollerGelstring_Action();
        return WindowScollerWizard::existing();
    }

    // Makes a DMX row the current channel, as a click on it does.
    void selectChannel(int dmxRow) { clickCell(window->ListBoxDMXChannels, dmxRow, 2); }

    static WindowScollerWizard* wizard() { return WindowScollerWizard::existing(); }
    static ListBox* frames() { return wizard()->ListboxSlots; }
    static ListBox* gels() { return wizard()->ListboxColourPicker; }

    // Work the wizard leaves for after the click that asked for it (the colour picker).
    static void finishClick() { QCoreApplication::sendPostedEvents(wizard(), QEvent::MetaCall); }

    // Focus moves only within the active window.
    static void activate(QWidget* w) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    static void press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // A frame row as the user sees it: number, name, colour.
    static QStringList frameRow(int row) {
        return {frames()->cell(row, 0), frames()->cell(row, 1), frames()->cell(row, 2)};
    }
    static QList<QStringList> frameRows() {
        QList<QStringList> rows;
        for (int r = 0; r < frames()->rowCount(); ++r)
            rows.append(frameRow(r));
        return rows;
    }
    // Puts frames straight into the list: name and colour each.
    static void setFrames(const QList<std::pair<QString, QString>>& namesAndColours) {
        frames()->removeAllRows();
        for (const auto& [name, colour] : namesAndColours)
            frames()->addRow({QString::number(frames()->rowCount() + 1), name, colour});
    }

    // One stored wheel slot.
    static void storeSlot(const QString& attribute, const QString& subAttribute, int wheelIndex, int slot,
                          const QString& name, int red, int green, int blue) {
        ASSERT_TRUE(Module1::myDB->write(
            "INSERT INTO wheel_table (WHEEL_INDEX, WHEEL_SUBATTRIBUTE, WHEEL_ATTRIBUTE_NAME, WHEEL_FEATURE_NAME, "
            "WHEEL_PRESETTYPE_NAME, WHEEL_SLOT_INDEX, WHEEL_SLOT_MEDIA_RED, WHEEL_SLOT_MEDIA_GREEN, "
            "WHEEL_SLOT_MEDIA_BLUE, WHEEL_SLOT_MEDIA_NAME) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {wheelIndex, subAttribute, attribute, attribute == "SCROLLER" ? QString("COLORALL") : attribute, "COLOR",
             slot, red, green, blue, name}));
    }

    // The stored wheel rows of an attribute in storage order: "index/slot/name/r g b".
    static QStringList storedWheel(const QString& attribute) {
        QStringList texts;
        for (const store::Row& row : Module1::myDB->query(
                 "SELECT WHEEL_INDEX, WHEEL_SLOT_INDEX, WHEEL_SLOT_MEDIA_NAME, WHEEL_SLOT_MEDIA_RED, "
                 "WHEEL_SLOT_MEDIA_GREEN, WHEEL_SLOT_MEDIA_BLUE FROM wheel_table WHERE WHEEL_ATTRIBUTE_NAME = ? "
                 "ORDER BY P_KEY",
                 {attribute}))
            texts.append(QStringLiteral("%1/%2/%3/%4 %5 %6")
                             .arg(row.text("WHEEL_INDEX"), row.text("WHEEL_SLOT_INDEX"),
                                  row.text("WHEEL_SLOT_MEDIA_NAME"), row.text("WHEEL_SLOT_MEDIA_RED"),
                                  row.text("WHEEL_SLOT_MEDIA_GREEN"), row.text("WHEEL_SLOT_MEDIA_BLUE")));
        return texts;
    }

    // Everything the fixture type holds, to show that something left it untouched.
    static QStringList snapshotOfTables() { return fixtureTypeTables(); }

    // A scroller channel as the DMX channel dialog makes one: the sets "min" and "max"
    // of its wheel's function, without a slot (no wheel stored), both carrying its
    // default. The frames "Done" writes replace them.
    static Channel scroller(int uid, const QString& coarse = QStringLiteral("1"), const QString& fine = {},
                            const QString& defaultValue = QStringLiteral("0")) {
        const QString top = fine.isEmpty() ? QStringLiteral("255") : QStringLiteral("65535");
        return {coarse, fine, QStringLiteral("SCROLLER"), uid, false,
                {{QStringLiteral("SCROLLERSELECT"), QStringLiteral("min"), QStringLiteral("0"),
                  QStringLiteral("0"), QStringLiteral("-"), {}, {}, {}, true, defaultValue},
                 {QStringLiteral("SCROLLERSELECT"), QStringLiteral("max"), top, top, QStringLiteral("-"), {}, {},
                  {}, true, defaultValue}}};
    }

    // The scroller of UID 1001 and default 128, stored, its wizard open with three frames.
    void openWizardOnThreeFrames() {
        addChannel(scroller(1001, QStringLiteral("1"), {}, QStringLiteral("128")));
        openWizardFor(0);
        setFrames({{QStringLiteral("L002"), QStringLiteral("255 120 220")},
                   {QStringLiteral("R02"), QStringLiteral("255 209 172")},
                   {QStringLiteral("G100"), QStringLiteral("10 20 30")}});
    }
};
