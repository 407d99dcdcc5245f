/*
 * Runs every move in the highlight table against each list of the tool windows. It checks that the
 * row a window remembers equals the row highlighted, and that the window's command acts on that
 * row. The fixture adds a scroller channel and four attribute channels. lists() describes how to
 * open each list, read its remembered row and run its command. closeAll deletes the windows after
 * every pairing, so each pairing starts fresh. A second test drags a macro step to the top and
 * follows the chooser and "-" on it through to the stored rows.
 */
#include "colour_media/ScrollerWizardFixture.h"
#include "support/QtPrinters.h"
#include "colour_media/SwatchPickerFixture.h"
#include "ui/HighlightWays.h"

#include "macros/WindowMacros.h"
#include "macros/WindowModuleManager.h"

#include <QAction>
#include <QHeaderView>
#include <QSignalSpy>
#include <functional>


// Every list of the tool windows, every way the highlight moves: the row the window
// remembers is the row the user sees highlighted, and its command acts on that row.

namespace {

using namespace highlight;

class HighlightedRowTest : public ScrollerWizardTest {
protected:
    void SetUp() override {
        ScrollerWizardTest::SetUp();
        // A scroller for the wizard; four more attributes for the chooser and the module list.
        addChannel(scroller(1001));
        int uid = 1002;
        // Elements of a braced list are evaluated left to right, so uid++ runs before the later
        // uid. DIM gets UID 1002 and coarse value 1003, PAN gets 1003 and 1004, and so on.
        for (const char* attribute : {"DIM", "PAN", "TILT", "ZOOM"})
            ASSERT_TRUE(Module1::myDB->write("INSERT INTO channeltype_table (ACTUAL_UID, CHANNELTYPE_ATTRIBUTE_NAME, "
                                             "CHANNELTYPE_COARSE_VALUE, CHANNELTYPE_PART) VALUES (?, ?, ?, ?)",
                                             {uid++, attribute, uid, 1}));
    }

    void TearDown() override {
        // closeAll runs first, so no window outlives the base fixture's teardown.
        closeAll();
        ScrollerWizardTest::TearDown();
    }

    void closeAll() {
        delete WindowMacros::existing();
        delete WindowScollerWizard::existing();
        delete WindowSwatchbook::existing();
        delete WindowModuleManager::existing();
        pickerHost.reset();
        // Runs the pending deleteLater deletions now, so nothing from this list is still alive
        // when the next one opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // One list of one window, as the table drives it.
    struct List {
        const char* name;
        std::function<ListBox*()> open; // opens its window on five rows or more
        // The row index the window itself keeps as its current row, compared against the
        // highlighted row.
        std::function<int()> remembered;
        // The column clicked to highlight a row, also the column the click way aims at.
        int clickColumn;
        // Runs the window's command on its remembered row; answers the text of the row it
        // acted on as it stood before, empty when it acted on none.
        std::function<QString(ListBox*)> command;
        // arrowRule, drags, sorts, refills and programRows are read by Way::applies and
        // Way::expected. programRows is true unless an entry gives it, which enables the program's
        // row removal and insertion.
        bool arrowRule;
        bool drags;
        bool sorts;
        bool refills;
        bool programRows = true;
    };

    // Stands in for the dialog that opens the gel picker. Its handedOn count and rectangle colour
    // show what "Select" did.
    std::unique_ptr<FakeChannelSetDialog> pickerHost;
    // Records highlightMoved of the module grid's list. The first argument of its last signal is
    // read as that list's remembered row.
    std::unique_ptr<QSignalSpy> moves;

    QList<List> lists() {
        auto macroEditor = [this] {
            // Six steps, A to F, give the editor more than the five rows the test needs.
            Module1::myDB->write("DELETE FROM macro_table");
            for (int step = 0; step < 6; ++step)
                MacroSteps::store(step);
            app->menuBar().item("ToolsMacros")->trigger();
            return WindowMacros::existing()->ListboxMacroActions;
        };
        const auto removeFrame = [](ListBox* list) {
            // By name: the frames are numbered again after a removal.
            const QStringList before = allRows(list);
            // Frames are compared by name, column 1, because the frames are numbered again after a
            // removal. The full row of the gone name is then found among the rows from before.
            const QStringList names = column(list, 1);
            press(wizard()->PushButtonRemove);
            // If the list of names is unchanged, nothing was removed, and the answer is empty.
            const QString gone = names == column(list, 1) ? QString() : goneRow(names, column(list, 1));
            for (const QString& row : before) {
                if (!gone.isEmpty() && row.section(u'|', 1, 1) == gone)
                    return row;
            }
            return gone;
        };
        auto wizardOnFiveFrames = [this] {
            openWizardFor(0);
            // Five frames, F0 to F4, meet the five-row minimum.
            setFrames({{"F0", "10 0 0"}, {"F1", "20 0 0"}, {"F2", "30 0 0"}, {"F3", "40 0 0"}, {"F4", "50 0 0"}});
            return frames();
        };
        return {
            {"macro steps, \"-\"", macroEditor, [] { return WindowMacros::existing()->mRow; }, 2,
             [](ListBox* steps) {
                 const QStringList before = allRows(steps);
                 QTest::mouseClick(WindowMacros::existing()->PushButtonDeleteRowChannelset, Qt::LeftButton);
                 // The step missing from the second listing is the one "-" acted on. If nothing
                 // changed, the answer is empty.
                 return before == allRows(steps) ? QString() : goneRow(before, allRows(steps));
             },
             true, true, false, false},
            {"macro steps, the attribute chooser", macroEditor, [] { return WindowMacros::existing()->mRow; }, 2,
             [](ListBox* steps) {
                 const QStringList before = allRows(steps);
                 ListBox* chooser = WindowMacros::existing()->AttributePopupBox;
                 chooser->setEnabled(true);
                 chooser->show();
                 chooser->raise();
                 int zoom = 0;
                 // Finds the chooser's ZOOM row by its text; ZOOM is one of the attributes SetUp
                 // inserted.
                 while (chooser->cell(zoom, 0) != "ZOOM")
                     ++zoom;
                 clickCell(chooser, zoom, 0);
                 // The step that now reads ZOOM is the one the chooser acted on, and its text from
                 // before is answered.
                 for (int r = 0; r < steps->rowCount(); ++r) {
                     if (steps->cell(r, 0) == "ZOOM")
                         return before.value(r);
                 }
                 return QString();
             },
             true, true, false, false},
            {"scroller frames, \"Remove Frame\"", wizardOnFiveFrames, [] { return wizard()->mRowSlotList; }, 0,
             removeFrame, true, true, false, false},
            {"scroller frames, a name typed in place", wizardOnFiveFrames, [] { return wizard()->mRowSlotList; },
             1, removeFrame, true, true, false, false},
            {"the wizard's gels, a new frame",
             [this] {
                 openWizardFor(0);
                 // The frame list is emptied, so the single frame AddFrame makes is row 0, which
                 // is read below.
                 frames()->removeAllRows();
                 return gels();
             },
             [] { return wizard()->mRowColorPicker; }, 1,
             [](ListBox* list) {
                 // What a double-click runs once its click has been handled.
                 wizard()->AddFrame();
                 if (frames()->rowCount() == 0)
                     return QString();
                 const QString name = frames()->cell(0, 1), rgb = frames()->cell(0, 2);
                 for (int r = 0; r < list->rowCount(); ++r) {
                     // The frame counts as made from the highlighted gel only when the gel's
                     // colour in column 3 matches the frame's colour, and shortMediaName of the
                     // gel's first three cells matches the frame's name, and that gel is the
                     // highlighted row.
                     if (list->cell(r, 3) == rgb &&
                         WindowScollerWizard::shortMediaName(list->cell(r, 0), list->cell(r, 1), list->cell(r, 2)) ==
                             name && r == list->highlightedRow())
                         return rowText(list, r);
                 }
                 return QStringLiteral("another gel: %1 %2").arg(name, rgb);
             },
             true, false, false, true},
            {"the gel picker, \"Select\"",
             [this] {
                 // The host dialog opens the picker and is kept in pickerHost, so closeAll can
                 // drop it.
                 pickerHost = std::make_unique<FakeChannelSetDialog>();
                 pickerHost->show();
                 return WindowSwatchbook::openFor(pickerHost.get())->ListboxColourPicker;
             },
             [] { return WindowSwatchbook::existing()->mRowColorPicker; }, 1,
             [this](ListBox* list) {
                 const int row = list->highlightedRow();
                 const QString text = rowText(list, row);
                 // The count of handed-on gels before the click, to see whether "Select" handed
                 // one on.
                 const int handedOn = pickerHost->handedOn;
                 QTest::mouseClick(WindowSwatchbook::existing()->PushButton1, Qt::LeftButton);
                 // With none highlighted, no gel is handed on since; "Select" paints the one
                 // picked before, as the dialog holds it.
                 if (row < 0)
                     return pickerHost->handedOn == handedOn ? QString() : QStringLiteral("a gel handed on");
                 // The rectangle shows the highlighted gel's colour.
                 return pickerHost->rectangle == colourtext::colour(text.section(u'|', 3, 3))
                            ? text
                            : QStringLiteral("another colour");
             },
             true, false, true, true},
            {"the module grid's attributes",
             [this] {
                 // This list has no command, so command is nullptr below, and its remembered row
                 // comes from the spy, -1 before any move.
                 ListBox* list = WindowModuleManager::instance()->ListboxInstanceAttributes;
                 moves = std::make_unique<QSignalSpy>(list, &ListBox::highlightMoved);
                 return list;
             },
             [this] { return moves->isEmpty() ? -1 : moves->last().at(0).toInt(); }, 1, nullptr, false, false, false,
             false},
        };
    }

    // The macro editor's steps, each with its own value and duration.
    struct MacroSteps {
        static void store(int step) {
            // Step n stores duration n+1, DMX value 10n and the nth letter from A, so steps 0 to 2
            // list as A|0|1, B|10|2 and C|20|3.
            ASSERT_TRUE(Module1::myDB->write(
                "INSERT INTO macro_table (MACRO_FIXTUREMACRO_INDEX, MACRO_FIXTUREMACRO_NAME, "
                "MACRO_FIXTUREMACROSTEP_INDEX, MACRO_FIXTUREMACROSTEP_DURATION, MACRO_FIXTUREMACROSTEP_DMX_VALUE, "
                "MACRO_FIXTUREMACROSTEP_ATTRIBUTE) VALUES (0, 'Reset', ?, ?, ?, ?)",
                {step, step + 1, step * 10, QString(QChar(u'A' + step))}));
        }
    };
};

TEST_F(HighlightedRowTest, TheRememberedRowIsTheHighlightedRowAndCommandsActOnIt) {
    for (const List& l : lists()) {
        // Every list is paired with every way that applies. Each pairing opens its window fresh
        // and ends with closeAll.
        for (const Way<List>& way : keyAndMouseWays<List>()) {
            if (!way.applies(l))
                continue;
            SCOPED_TRACE(std::string(l.name) + ", " + way.what);
            ListBox* list = l.open();
            ASSERT_NE(list, nullptr);
            ASSERT_GE(list->rowCount(), 5);
            // Highlights the start row with a click, then commits any cell edit the click opened,
            // so the edit does not take the next key.
            clickCell(list, kStart, l.clickColumn);
            list->commitCellEdit();
            // An ASSERT here leaves the whole test, not just this pairing; TearDown still closes
            // the windows.
            ASSERT_EQ(list->highlightedRow(), kStart);
            ASSERT_EQ(l.remembered(), kStart);
            // Kept as text, so a sort that moves the row can still be followed.
            const QString startRow = rowText(list, kStart);

            way.move(list, l, kStart);
            list->commitCellEdit();

            expectHighlighted(list, way.expected(list, l, kStart), kStart, startRow);
            const int highlighted = list->highlightedRow();
            EXPECT_EQ(l.remembered(), highlighted) << "the remembered row follows the highlight";
            if (l.command) {
                // Read before the command runs, since the command may change the rows.
                const QString seen = rowText(list, highlighted);
                EXPECT_EQ(l.command(list), seen) << "the command acts on the row the user sees";
            }
            closeAll();
        }
    }
}

// The steps as the fault showed itself: with A, B and C, C dragged to the top from its
// attribute cell is highlighted, and the chooser and "-" both act on C.
TEST_F(HighlightedRowTest, AStepDraggedToTheTopIsTheOneTheChooserAndMinusActOn) {
    Module1::myDB->write("DELETE FROM macro_table");
    for (int step = 0; step < 3; ++step)
        MacroSteps::store(step);
    app->menuBar().item("ToolsMacros")->trigger();
    WindowMacros* w = WindowMacros::existing();
    ListBox* steps = w->ListboxMacroActions;

    // The press is on row 2, step C, in column 0, its attribute cell, which also shows the
    // chooser.
    const QPoint from = centreOf(steps, 2, 0);
    const QPoint to = steps->visualRect(steps->model()->index(0, 0)).topLeft() + QPoint(5, 2);
    QTest::mousePress(steps->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(steps->viewport(), (from + to) / 2);
    QTest::mouseMove(steps->viewport(), to);
    QTest::mouseRelease(steps->viewport(), Qt::LeftButton, {}, to);
    // Rows read attribute|value|duration: C was step 2, with value 20 and duration 3.
    ASSERT_EQ(allRows(steps), (QStringList{"C|20|3", "A|0|1", "B|10|2"}));
    ASSERT_TRUE(w->AttributePopupBox->isVisible()) << "the press on an attribute cell showed the chooser";
    EXPECT_EQ(steps->highlightedRow(), 0);

    int zoom = 0;
    while (w->AttributePopupBox->cell(zoom, 0) != "ZOOM")
        ++zoom;
    clickCell(w->AttributePopupBox, zoom, 0);
    // Only the dragged step's attribute changed, so the chooser acted on C.
    EXPECT_EQ(allRows(steps), (QStringList{"ZOOM|20|3", "A|0|1", "B|10|2"}));

    QTest::mouseClick(w->PushButtonDeleteRowChannelset, Qt::LeftButton);
    EXPECT_EQ(allRows(steps), (QStringList{"A|0|1", "B|10|2"}));
    EXPECT_EQ(steps->highlightedRow(), 0) << "the step moved into its place, for a second \"-\"";
    // After "Done", the stored steps are read back in step order, and only A and B remain.
    QTest::mouseClick(w->PushButtonDone, Qt::LeftButton);
    const store::Rows stored = Module1::myDB->query(
        "SELECT MACRO_FIXTUREMACROSTEP_ATTRIBUTE FROM macro_table ORDER BY MACRO_FIXTUREMACROSTEP_INDEX");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].text("MACRO_FIXTUREMACROSTEP_ATTRIBUTE"), "A");
    EXPECT_EQ(stored[1].text("MACRO_FIXTUREMACROSTEP_ATTRIBUTE"), "B");
}

} // namespace
