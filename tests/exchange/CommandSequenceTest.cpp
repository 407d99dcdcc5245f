#include "MainWindowState.h"
#include "WheelWizardDriver.h"

#include "functions/WheelSlotClass.h"
#include "macros/WindowMacros.h"
#include "ui/HighlightWays.h"

#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <QStringList>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>

// Seeded sequences of ordinary commands through the real windows, the list, the
// tables and the file checked after every one. A failure names the seed and the
// command, so the sequence can be replayed.

namespace {

const QString kFifth = QStringLiteral(
    "It is not possible to add a fifth start address (Dmx Break).  4 is the highest amount permitted.");
const QString kFramesOverAnotherSet = QStringLiteral("The frames would take the DMX values ");
const QRegularExpression kOnlyAmongItsFunctionsSets(
    QStringLiteral("^The set \".*\" can only be moved among the sets of its own function, .*\\.$"));

// Files of other programs that File > "Import..." brings in over the work.
const char* const kImported[] = {"fixture_names_quotes.xml", "wheel_unused_color3.xml",
                                 "sets_out_of_order.xml", "wheel_two_functions.xml", "fixture_macros.xml"};

// Attributes the catalogue knows; DUMMY may repeat.
const char* const kAttributes[] = {"DIM",   "PAN",   "TILT",   "ZOOM",   "IRIS",  "FOCUS",      "SHUTTER",
                                   "FROST", "GOBO1", "COLOR1", "COLOR3", "DUMMY", "LAMPCONTROL"};

using highlight::goneRow;
using highlight::rowText;

// Where a sequence starts: its seed, and the file it imports first (none: an empty
// fixture type).
struct Start {
    unsigned seed;
    const char* file;
};

void PrintTo(const Start& start, std::ostream* os) {
    *os << "seed " << start.seed << " from " << (start.file ? start.file : "nothing");
}

class CommandSequence : public WheelWizardDriver, public testing::WithParamInterface<Start> {
protected:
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
            int item = below(d->PopupMenu1->count());
            // On a wheel channel, often the function that owns the wheel.
            const QString attribute = main->mAttributeNameDmxChannels;
            if (WheelSlotClass::isWheelAttribute(attribute) && chance(50)) {
                const QString owned = " : " + WheelSlotClass::wheelSubAttributeOf(attribute, {});
                for (int i = 0; i < d->PopupMenu1->count(); ++i)
                    item = d->PopupMenu1->itemText(i).endsWith(owned, Qt::CaseInsensitive) ? i : item;
            }
            d->PopupMenu1->setCurrentIndex(item);
            d->TextFieldName->setText(QString("Set %1").arg(below(1000)));
            const int from = below(200);
            d->TextFieldDmxFrom->setText(QString::number(from));
            d->TextFieldDmxTo->setText(QString::number(from + below(56)));
            // A slot, where the function chosen has a wheel.
            if (d->TextFieldSlotNumber->isVisible() && chance(60))
                d->TextFieldSlotNumber->setText(QString::number(1 + below(4)));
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

    // What a command did that it must not, noted where it happened and reported with
    // the sequence that led to it.
    void fault(const QString& what) { faults.append(what); }

    // Every function whose sets carry a slot names a wheel of its attribute holding it,
    // in the file the export writes now (while no warning refuses the export).
    void checkWheelLinks(const QString& where) {
        exported = false;
        if (main->WarningDuplicateAttribute || main->WarningDuplicateChannel)
            return;
        scripted().reset();
        const QByteArray file = exportNow();
        exported = !file.isEmpty();
        if (file.isEmpty())
            fault(QString("%1: the export wrote nothing: %2").arg(where, scripted().messages.join(" | ")));
        for (const QString& f : wheelLinkFaults(file))
            fault(QString("%1: %2").arg(where, f));
        scripted().reset();
    }

    // The row every list remembers is the row it shows highlighted: both lists of the
    // main window, and the wizard's frames while it is open.
    void checkHighlightIsRemembered(const QString& where) {
        if (dmx()->highlightedRow() != main->mRowDmxChannels)
            fault(QString("%1: DMX row %2 highlighted, %3 remembered")
                      .arg(where)
                      .arg(dmx()->highlightedRow())
                      .arg(main->mRowDmxChannels));
        if (sets()->highlightedRow() != main->mRowChannelset)
            fault(QString("%1: set row %2 highlighted, %3 remembered")
                      .arg(where)
                      .arg(sets()->highlightedRow())
                      .arg(main->mRowChannelset));
        if (WindowScollerWizard* w = wizard(); w && w->ListboxSlots->highlightedRow() != w->mRowSlotList)
            fault(QString("%1: frame %2 highlighted, %3 remembered")
                      .arg(where)
                      .arg(w->ListboxSlots->highlightedRow())
                      .arg(w->mRowSlotList));
    }

    // A key that moves the highlight of a list, as a keyboard user reaches the row "-"
    // and "…" will act on: the list focused as Tab leaves it, then the key. Answers the
    // key's name.
    QString keyMove(ListBox* list) {
        static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_End, Qt::ControlModifier}, {Qt::Key_PageUp, {}},
            {Qt::Key_PageDown, {}}, {Qt::Key_Up, {}}, {Qt::Key_Down, {}}, {Qt::Key_Home, {}}, {Qt::Key_End, {}}};
        focusList(list);
        const auto& [key, modifiers] = keys[below(int(std::size(keys)))];
        QTest::keyClick(list, key, modifiers);
        return QKeySequence(QKeyCombination(modifiers, key)).toString();
    }

    // "…" under a list: the dialog opens on the highlighted row, or none opens.
    bool editHighlighted(ListBox* list) {
        const int row = list->highlightedRow();
        const std::optional<QString> shown = pressEdit(list);
        if (!shown) {
            if (row >= 0)
                fault("\"…\" opened no dialog for the highlighted row");
            return false;
        }
        if (*shown != list->cell(row, editedColumn(list)))
            fault(QString("\"…\" opened \"%1\", row %2 is highlighted").arg(*shown).arg(row));
        return true;
    }

    // "-" under a list (of more than one set): the highlighted row goes, or none.
    void deleteHighlighted(ListBox* list) {
        const int row = list->highlightedRow();
        const QString seen = rowText(list, row);
        const QString gone = pressMinus(list);
        if (gone != seen)
            fault(QString("\"-\" deleted \"%1\", \"%2\" (row %3) was highlighted").arg(gone, seen).arg(row));
    }

    // A wheel the file brought that no function names, of an attribute the wizard
    // serves and no channel has: a channel made for it may take it. Empty for none.
    QString unusedWheelAttribute() const {
        for (const store::Row& row : Module1::myDB->query(
                 "SELECT w.WHEEL_ATTRIBUTE_NAME FROM wheel_table AS w WHERE NOT EXISTS (SELECT 1 FROM "
                 "channeltype_table AS c WHERE c.CHANNELFUNCTION_WHEEL_NUMBER = w.WHEEL_INDEX + 1) "
                 "ORDER BY w.P_KEY")) {
            const QString attribute = row.text("WHEEL_ATTRIBUTE_NAME").toUpper();
            if (QStringList{"SCROLLER", "COLOR1", "COLOR2", "COLOR3"}.contains(attribute) &&
                !attributes().contains(attribute, Qt::CaseInsensitive))
                return attribute;
        }
        return {};
    }

    // The wheel wizard on a COLOR1 channel (one is added when there is none), or on a
    // channel just made beside a wheel no function names: frames added, renamed,
    // removed and dragged, then "Done" or "Cancel".
    QString wizardSession() {
        // A channel just made holds only the dialog's "min" and "max": "Done" makes its
        // wheel function's sets exactly the frames, without a question.
        QString justMade;
        int channel = -1;
        if (const QString attribute = unusedWheelAttribute(); !attribute.isEmpty()) {
            addChannel(randomEntry(attribute));
            cancelDmxDialog();
            channel = rowWith(dmx(), 2, attribute);
            if (channel >= 0)
                justMade = attribute;
        }
        if (channel < 0)
            channel = rowWith(dmx(), 2, "COLOR1");
        if (channel < 0) {
            addChannel(randomEntry("COLOR1"));
            cancelDmxDialog();
            channel = rowWith(dmx(), 2, "COLOR1");
            if (channel < 0)
                return "wizard: no COLOR1 channel";
        }
        // A click on the channel's row unless it is the current one already, whose
        // highlighted set stays.
        if (dmx()->highlightedRow() != channel)
            clickCell(dmx(), channel, 2);
        if (!openWizard()) {
            fault("the wizard did not open");
            return "wizard";
        }
        QStringList steps{QString("wizard on row %1").arg(channel)};
        if (!justMade.isEmpty())
            steps.append(QString("a %1 channel just made beside an unused wheel").arg(justMade));
        checkHighlightIsRemembered(steps.join(", "));
        ListBox* frames = wizard()->ListboxSlots;
        for (int i = 1 + below(5); i > 0; --i) {
            const int n = frames->rowCount();
            const int what = n == 0 ? 0 : below(4);
            const int row = below(n);
            if (what == 0) {
                doubleClickGel(below(8));
                steps.append("add");
            } else if (what == 1) {
                clickCell(frames, row, 1);
                if (QLineEdit* editor = frames->cellEditor()) {
                    editor->selectAll();
                    QTest::keyClicks(editor, QString("Frame %1").arg(below(100)));
                    QTest::keyClick(editor, Qt::Key_Return);
                } else {
                    fault("a click on a frame's name opened no editor");
                }
                steps.append(QString("rename %1").arg(row));
            } else if (what == 2) {
                clickCell(frames, row, 0);
                const QString highlighted = rowText(frames, frames->highlightedRow()).section(u'|', 1);
                const QStringList before = columnTexts(frames, 1);
                click(wizard()->PushButtonRemove);
                const QStringList after = columnTexts(frames, 1);
                if (before.size() == after.size() || goneRow(before, after) != highlighted.section(u'|', 0, 0))
                    fault(QString("\"Remove Frame\" took another frame than %1").arg(highlighted));
                steps.append(QString("remove %1").arg(row));
            } else if (n > 1) {
                const int to = below(n);
                dragAbove(frames, row, to);
                steps.append(QString("drag %1 above %2").arg(row).arg(to));
            }
            checkHighlightIsRemembered(steps.join(", "));
        }
        // A set of the channel clicked in the main window meanwhile: "Done" rewrites the
        // rows around it.
        if (sets()->rowCount() > 0 && chance(50)) {
            const int set = below(sets()->rowCount());
            clickCell(sets(), set, 1);
            steps.append(QString("set %1 clicked").arg(set));
        }
        if (chance(75) && frames->rowCount() > 0) {
            // Where a set that is not a frame would go, the user agrees or goes back.
            const bool agree = chance(50);
            scripted().answers = {agree ? "actionPressed" : "cancelPressed"};
            const qsizetype questionsBefore = scripted().questions.size();
            const QStringList tablesBefore = fixtureTypeTables();
            const QStringList framesAtDone = columnTexts(frames, 1);
            click(wizard()->PushButton1);
            const bool asked = scripted().questions.size() > questionsBefore;
            scripted().answers.clear();
            steps.append(asked ? (agree ? "Done, Replace" : "Done, Go Back") : "Done");
            if (!justMade.isEmpty()) {
                const QString function = WheelSlotClass::wheelSubAttributeOf(justMade, {});
                QStringList setsOfWheel;
                for (int r = 0; r < sets()->rowCount(); ++r) {
                    if (sets()->cell(r, 0) == function)
                        setsOfWheel.append(sets()->cell(r, 1));
                }
                if (asked)
                    fault("\"Done\" asked before the sets of a channel just made went");
                if (wizard() || setsOfWheel != framesAtDone)
                    fault(QString("\"Done\" on a channel just made left %1 as \"%2\", the frames were \"%3\"")
                              .arg(function, setsOfWheel.join(", "), framesAtDone.join(", ")));
            }
            if (wizard()) {
                // Frames over a set of another of the channel's functions are refused,
                // saying so, and "Go Back" returns to the frames with nothing written;
                // anything else that keeps the wizard open is a fault.
                if (asked && !agree) {
                    if (fixtureTypeTables() != tablesBefore)
                        fault("\"Go Back\" wrote");
                } else if (scripted().messages.filter(kFramesOverAnotherSet).isEmpty()) {
                    fault("\"Done\" left the wizard open");
                }
                click(wizard()->PushButton2);
            }
        } else {
            click(wizard()->PushButton2);
            steps.append("Cancel");
        }
        return steps.join(", ");
    }

    // File > "New FixtureType" or File > "Import..." of a file of tests/data, often after
    // a header field typed. Where the work differs from the export the checks of the
    // last command wrote, the question comes: "Cancel" must leave everything as it was
    // and open no file dialog, then the command is agreed to. Where it does not differ
    // (nothing typed), the command goes through unasked. Either way the work is then
    // the command's: empty, or the file's. Its choices come from a generator of their
    // own, so that the other commands of a seed stay the same.
    QString replaceWork() {
        const bool import = replacing() % 2 == 0;
        const char* item = import ? "FileImport" : "FileNewFixtureType";
        const char* file = kImported[replacing() % std::size(kImported)];
        const bool typed = replacing() % 4 != 0;
        QString what = import ? QString("Import %1").arg(file) : QString("New FixtureType");
        if (typed) {
            QTest::keyClicks(main->TextFieldShortManufacturer, "x");
            what = "short manufacturer typed, " + what;
        }
        // Unknown after an export that wrote nothing.
        const std::optional<bool> lost = exported ? std::optional<bool>(typed) : std::nullopt;
        const QStringList before = finalState(main, {});

        scripted().reset();
        scripted().answers = {"cancelPressed"};
        scripted().openFiles = {dataFile(file)};
        trigger(item);
        const bool asked = !scripted().questions.isEmpty();
        if (lost && asked != *lost)
            fault(QString("%1 %2 about work the last export %3")
                      .arg(what, asked ? "asked" : "did not ask", *lost ? "did not write" : "wrote"));
        if (asked) {
            what += ", Cancel";
            if (scripted().questions[0].message != exchangedwork::kChangesLost)
                fault("the question was \"" + scripted().questions[0].message + "\"");
            if (!scripted().fileDialogTitles.isEmpty())
                fault(what + " opened the file dialog");
            if (finalState(main, scripted().messages) != before)
                fault(what + " changed the work");
            scripted().reset();
            scripted().answers = {"actionPressed"};
            scripted().openFiles = {dataFile(file)};
            trigger(item);
            what += ", then agreed";
            if (scripted().questions.size() != 1)
                fault(what + ": the command did not ask again after Cancel");
        }
        scripted().answers.clear();
        scripted().openFiles.clear();

        QStringList expected;
        if (import) {
            const QByteArray bytes = readFile(dataFile(file));
            for (int i = 0; i < elementCount(bytes, "ChannelType"); ++i)
                expected.append(elementAttributes(bytes, "ChannelType", i)->value("attribute"));
            if (main->TextFieldFixTypeName->text() != elementAttributes(bytes, "FixtureType")->value("name"))
                fault(what + ": the name is not the file's");
        } else if (countRows("channeltype_table") + countRows("macro_table") + countRows("wheel_table") > 0 ||
                   !main->TextFieldFixTypeName->text().isEmpty()) {
            fault(what + ": the fixture type was not emptied");
        }
        if (attributes() != expected)
            fault(QString("%1: the list shows %2").arg(what, attributes().join(", ")));
        // The header the exports are named by.
        main->TextFieldManufacturer->setText("Maker");
        main->TextFieldFixTypeName->setText("Sequence");
        main->TextFieldFixTypeMode->setText(QString());
        return what;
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
        if (pick < 34 && chance(40)) {
            const QString key = keyMove(dmx());
            if (editHighlighted(dmx())) {
                const int row = dmx()->highlightedRow();
                const int coarse = 1 + below(6);
                // A fine channel stays one, above the coarse channel.
                fillDmxDialog({{}, QString::number(coarse), dmx()->cellCheck(row, 4),
                               dmx()->cell(row, 1).isEmpty() ? QString() : QString::number(coarse + 1)});
                click(dmxDialog()->PushButtonUpdate);
            }
            cancelDmxDialog();
            return QString("%1 then \"…\"").arg(key);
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
            if (chance(40)) {
                const QString key = keyMove(dmx());
                deleteHighlighted(dmx());
                return QString("%1 then \"-\"").arg(key);
            }
            const int row = below(rows);
            deleteChannel(row);
            return QString("delete row %1").arg(row);
        }
        if (pick < 70)
            return wizardSession();
        // The channel-set commands act on a channel the user clicked.
        int channel = below(rows);
        // Often a wheel channel, whose sets may take slots.
        QList<int> wheelChannels;
        for (int r = 0; r < rows; ++r) {
            if (WheelSlotClass::isWheelAttribute(dmx()->cell(r, 2)))
                wheelChannels.append(r);
        }
        if (!wheelChannels.isEmpty() && chance(40))
            channel = wheelChannels[below(int(wheelChannels.size()))];
        clickCell(dmx(), channel, 2);
        const int setRows = sets()->rowCount();
        if (pick < 74) {
            if (setRows > 0)
                clickCell(sets(), below(setRows), 1);
            if (press(main->PushButtonAddRowChannelset))
                saveSetDialog(chance(10));
            return QString("add set to row %1").arg(channel);
        }
        if (pick < 80 && setRows > 0 && chance(40)) {
            const QString key = keyMove(sets());
            if (editHighlighted(sets())) {
                setDialog()->TextFieldName->setText(QString("Edited %1").arg(below(1000)));
                click(setDialog()->PushButtonUpdate);
            }
            saveSetDialog(true);
            return QString("%1 then \"…\" on the sets of row %2").arg(key).arg(channel);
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
        if (pick < 88 && setRows > 1 && chance(40)) {
            const QString key = keyMove(sets());
            deleteHighlighted(sets());
            return QString("%1 then \"-\" on the sets of row %2").arg(key).arg(channel);
        }
        if (pick < 88 && setRows > 0) {
            clickCell(sets(), below(setRows), 1);
            // The only set: the dialog opens to replace it; Cancel brings defaults back.
            if (press(main->PushButtonDeleteRowChannelset))
                saveSetDialog(chance(50));
            return QString("delete set of row %1 (of %2)").arg(channel).arg(setRows);
        }
        if (pick < 92 && setRows > 1 && chance(50)) {
            // A set dragged by the mouse: among its own function's sets it moves and is
            // stored; among another function's it stays, and the user is told.
            const int from = below(setRows);
            const int to = below(setRows);
            clickCell(sets(), from, 1);
            dragAbove(sets(), from, to);
            return QString("drag set %1 above %2 on the sets of row %3").arg(from).arg(to).arg(channel);
        }
        if (pick < 92) {
            macroStep();
            return "macro step";
        }
        if (replacing() % 2 == 0)
            return replaceWork();
        expectRoundTrip();
        return "export, New FixtureType, import";
    }

    std::mt19937 rng;
    // The choices of New and Import.
    std::mt19937 replacing;
    // Whether the checks after the last command exported the work.
    bool exported = false;
    QStringList faults;
};

TEST_P(CommandSequence, RandomCommandsKeepTheListTheTablesAndTheFileInStep) {
    const auto [seed, file] = GetParam();
    constexpr int kCommands = 40;
    rng.seed(seed);
    replacing.seed(seed + 7919);
    if (file) {
        QFile f(QStringLiteral(QUORVANE_TEST_DATA "/") + file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        newAndImport(f.readAll());
        main->TextFieldFixTypeMode->setText(QString());
    }
    scripted().reset();
    QStringList done;
    for (int i = 0; i < kCommands; ++i) {
        const QString command = runOne();
        done.append(command);
        SCOPED_TRACE(testing::Message() << "seed " << seed << " from " << (file ? file : "nothing") << ", command "
                                        << i << ": " << done.join(" / ").toStdString());
        for (const QString& message : scripted().messages) {
            // Refusals a user can meet on the way; anything else is a fault.
            const bool expected = message == kFifth || message.startsWith(kFramesOverAnotherSet) ||
                                  kOnlyAmongItsFunctionsSets.match(message).hasMatch() ||
                                  message == "Please fix warnings before trying to create a fixturetype" ||
                                  message.startsWith("Your fixture file ");
            EXPECT_TRUE(expected) << message.toStdString();
        }
        scripted().reset();
        checkHighlightIsRemembered(QStringLiteral("after the command"));
        expectSetListIsItsRebuild(QStringLiteral("after the command"));
        checkWheelLinks(QStringLiteral("after the command"));
        expectSetListIsItsRebuild(QStringLiteral("after the export that followed it"));
        checkHighlightIsRemembered(QStringLiteral("after the export that followed it"));
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        faults.clear();
        expectListMatchesStore();
        if (HasFailure())
            return;
    }
    expectRoundTrip();
}

// Each seed starts from an empty fixture type or from a file; most files bring a wheel
// that no function names yet, which the wheel channels added may take, and which the
// wizard shows on a channel made for it; the last ones bring channels of a wheel
// function and a spin function, their sets filed out of DMX order. Each sequence is a
// test of its own, so that the runner spreads them.
const Start kStarts[] = {{1, nullptr},
                         {2, nullptr},
                         {3, nullptr},
                         {5, nullptr},
                         {8, nullptr},
                         {13, nullptr},
                         {21, nullptr},
                         {34, nullptr},
                         {55, "fixture_names_quotes.xml"},
                         {89, "wheel_unused_color3.xml"},
                         {315, "fixture_names_quotes.xml"},
                         {326, "wheel_unused_color3.xml"},
                         {360, "wheel_unused_color3.xml"},
                         {144, "wheel_unused_scroller.xml"},
                         {233, "wheel_unused_color2.xml"},
                         {1065, "sets_out_of_order.xml"},
                         {1145, "sets_out_of_order.xml"},
                         {1226, "wheel_two_functions.xml"}};

INSTANTIATE_TEST_SUITE_P(Seeds, CommandSequence, testing::ValuesIn(kStarts),
                         [](const testing::TestParamInfo<Start>& info) {
                             return "seed" + std::to_string(info.param.seed);
                         });

} // namespace
