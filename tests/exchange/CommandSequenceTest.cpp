#include "MainWindowDriver.h"

#include "macros/WindowMacros.h"

#include <QStringList>

#include <cstdint>
#include <random>

// Seeded sequences of ordinary commands through the real windows, the list, the
// tables and the file checked after every one. A failure names the seed and the
// command, so the sequence can be replayed.

namespace {

const QString kFifth = QStringLiteral(
    "It is not possible to add a fifth start address (Dmx Break).  4 is the highest amount permitted.");

// Attributes the catalogue knows; DUMMY may repeat.
const char* const kAttributes[] = {"DIM",  "PAN",   "TILT",   "ZOOM",    "IRIS",  "FOCUS",
                                   "SHUTTER", "FROST", "GOBO1", "COLOR1", "DUMMY", "LAMPCONTROL"};

class CommandSequence : public MainWindowDriver {
protected:
    void TearDown() override {
        if (WindowMacros* open = WindowMacros::existing())
            delete open;
        MainWindowDriver::TearDown();
    }

    // A number below n from the seeded generator (the same on every platform, which
    // the standard distributions are not).
    int below(int n) { return n <= 1 ? 0 : int(rng() % std::uint32_t(n)); }
    bool chance(int percent) { return below(100) < percent; }

    QString unusedAttribute() {
        QStringList free;
        for (const char* name : kAttributes) {
            if (QLatin1StringView(name) == QLatin1StringView("DUMMY") || !attributes().contains(name))
                free.append(name);
        }
        return free.value(below(int(free.size())));
    }

    ChannelEntry randomEntry(const QString& attribute) {
        ChannelEntry e{attribute, QString::number(1 + below(6)), chance(25)};
        if (chance(15))
            e.fine = QString::number(e.coarse.toInt() + 1);
        return e;
    }

    // The channel-set dialog's save, or its Cancel when the save was refused.
    void saveSetDialog(bool cancel) {
        WindowChannelsetAdd* d = setDialog();
        if (!d)
            return;
        if (!cancel) {
            d->PopupMenu1->setCurrentIndex(below(d->PopupMenu1->count()));
            d->TextFieldName->setText(QString("Set %1").arg(below(1000)));
            const int from = below(200);
            d->TextFieldDmxFrom->setText(QString::number(from));
            d->TextFieldDmxTo->setText(QString::number(from + below(56)));
            click(d->PushButtonUpdate);
        }
        if (WindowChannelsetAdd* open = setDialog())
            click(open->PushButtonCancel);
    }

    void macroStep() {
        app->menuBar().item("ToolsMacros")->trigger();
        WindowMacros* w = WindowMacros::existing();
        ASSERT_NE(w, nullptr);
        ListBox* steps = w->ListboxMacroActions;
        click(w->PushButtonAddRowChannelset);
        const int row = steps->rowCount() - 1;
        ASSERT_GE(row, 0);
        clickCell(steps, row, 0);
        ListBox* chooser = w->AttributePopupBox;
        if (chooser->isVisible() && chooser->rowCount() > 0)
            clickCell(chooser, below(chooser->rowCount()), 0);
        for (const auto& [column, text] : {std::pair{1, QString::number(below(256))}, {2, QString::number(below(10))}}) {
            clickCell(steps, row, column);
            if (QLineEdit* editor = steps->cellEditor())
                QTest::keyClicks(editor, text);
        }
        click(w->PushButtonDone);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // One command chosen by the generator; answers its name for the failure report.
    QString runOne() {
        const int rows = dmx()->rowCount();
        const int pick = below(100);
        if (pick < 22 || rows == 0) {
            const bool saveAndAdd = chance(30);
            addChannel(randomEntry(unusedAttribute()), saveAndAdd);
            // Another channel in the dialog "Save and Add" opened, or none.
            if (saveAndAdd && dmxDialog() && chance(50))
                addChannel(randomEntry(unusedAttribute()));
            cancelDmxDialog();
            return saveAndAdd ? "add (Save and Add)" : "add";
        }
        if (pick < 34) {
            const int row = below(rows);
            ChannelEntry e{{}, chance(70) ? QString::number(1 + below(6)) : QString(), dmx()->cellCheck(row, 4)};
            if (chance(40))
                e.start = !e.start;
            // A fine channel stays one, above the coarse channel.
            const int coarse = (e.coarse.isEmpty() ? dmx()->cell(row, 0) : e.coarse).toInt();
            if (!dmx()->cell(row, 1).isEmpty())
                e.fine = QString::number(coarse + 1);
            editChannel(row, e);
            cancelDmxDialog();
            return QString("edit row %1").arg(row);
        }
        if (pick < 46) {
            const int row = below(rows);
            clickBox(dmx(), row, 4);
            return QString("tick row %1").arg(row);
        }
        if (pick < 58 && rows > 1) {
            const int from = below(rows);
            int to = below(rows - 1);
            if (to >= from)
                ++to;
            drag(from, to);
            return QString("drag %1 to %2").arg(from).arg(to);
        }
        if (pick < 64) {
            const int row = below(rows);
            deleteChannel(row);
            return QString("delete row %1").arg(row);
        }
        // The channel-set commands act on a channel the user clicked.
        const int channel = below(rows);
        clickCell(dmx(), channel, 2);
        const int setRows = sets()->rowCount();
        if (pick < 74) {
            if (setRows > 0)
                clickCell(sets(), below(setRows), 1);
            if (press(main->PushButtonAddRowChannelset))
                saveSetDialog(chance(10));
            return QString("add set to row %1").arg(channel);
        }
        if (pick < 80 && setRows > 0) {
            clickCell(sets(), below(setRows), 1);
            if (press(main->PushButtonEditRowChannelset)) {
                if (WindowChannelsetAdd* d = setDialog()) {
                    d->TextFieldName->setText(QString("Edited %1").arg(below(1000)));
                    click(d->PushButtonUpdate);
                }
                saveSetDialog(true);
            }
            return QString("edit set of row %1").arg(channel);
        }
        if (pick < 88 && setRows > 0) {
            clickCell(sets(), below(setRows), 1);
            // The only set: the dialog opens to replace it; Cancel brings defaults back.
            if (press(main->PushButtonDeleteRowChannelset))
                saveSetDialog(chance(50));
            return QString("delete set of row %1 (of %2)").arg(channel).arg(setRows);
        }
        if (pick < 92) {
            macroStep();
            return "macro step";
        }
        expectRoundTrip();
        return "export, New FixtureType, import";
    }

    std::mt19937 rng;
};

TEST_F(CommandSequence, RandomCommandsKeepTheListTheTablesAndTheFileInStep) {
    const unsigned seeds[] = {1, 2, 3, 5, 8, 13, 21, 34};
    constexpr int kCommands = 40;
    for (unsigned seed : seeds) {
        rng.seed(seed);
        scripted().answers = {"Delete All"};
        press(main->PushButtonDeleteAllRows);
        scripted().reset();
        QStringList done;
        for (int i = 0; i < kCommands; ++i) {
            const QString command = runOne();
            done.append(command);
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", command " << i << ": "
                                            << done.join(" / ").toStdString());
            for (const QString& message : scripted().messages) {
                // Refusals a user can meet on the way; anything else is a fault.
                const bool expected = message == kFifth ||
                                      message == "Please fix warnings before trying to create a fixturetype" ||
                                      message.startsWith("Your fixture file ");
                EXPECT_TRUE(expected) << message.toStdString();
            }
            scripted().reset();
            expectListMatchesStore();
            if (HasFailure())
                return;
        }
        expectRoundTrip();
        if (HasFailure())
            return;
    }
}

} // namespace
