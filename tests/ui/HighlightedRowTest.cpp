#include "colour_media/ScrollerWizardFixture.h"
#include "colour_media/SwatchPickerFixture.h"

#include "macros/WindowMacros.h"
#include "macros/WindowModuleManager.h"

#include <QAction>
#include <QHeaderView>
#include <QSignalSpy>
#include <functional>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '[' << list.join(" | ").toStdString() << ']'; }

// Every list of the tool windows, every way the highlight moves: the row the window
// remembers is the row the user sees highlighted, and its command acts on that row.

namespace {

constexpr int kStart = 2;

class HighlightedRowTest : public ScrollerWizardTest {
protected:
    void SetUp() override {
        ScrollerWizardTest::SetUp();
        // A scroller for the wizard; four more attributes for the chooser and the module list.
        addChannel(scroller(1001));
        int uid = 1002;
        for (const char* attribute : {"DIM", "PAN", "TILT", "ZOOM"})
            ASSERT_TRUE(Module1::myDB->write("INSERT INTO channeltype_table (ACTUAL_UID, CHANNELTYPE_ATTRIBUTE_NAME, "
                                             "CHANNELTYPE_COARSE_VALUE, CHANNELTYPE_PART) VALUES (?, ?, ?, ?)",
                                             {uid++, attribute, uid, 1}));
    }

    void TearDown() override {
        closeAll();
        ScrollerWizardTest::TearDown();
    }

    void closeAll() {
        delete WindowMacros::existing();
        delete WindowScollerWizard::existing();
        delete WindowSwatchbook::existing();
        delete WindowModuleManager::existing();
        pickerHost.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QString rowText(const ListBox* list, int row) {
        if (row < 0 || row >= list->rowCount())
            return {};
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells.append(list->cell(row, c));
        return cells.join(u'|');
    }
    static QStringList allRows(const ListBox* list) {
        QStringList rows;
        for (int r = 0; r < list->rowCount(); ++r)
            rows.append(rowText(list, r));
        return rows;
    }
    // The one row of `before` that `after` lacks.
    static QString goneRow(QStringList before, const QStringList& after) {
        for (const QString& row : after)
            before.removeOne(row);
        return before.size() == 1 ? before.front() : QStringLiteral("(%1 rows gone)").arg(before.size());
    }

    // One list of one window, as the table drives it.
    struct List {
        const char* name;
        std::function<ListBox*()> open; // opens its window on five rows or more
        std::function<int()> remembered;
        int clickColumn;
        // Runs the window's command on its remembered row; answers the text of the row it
        // acted on as it stood before, empty when it acted on none.
        std::function<QString(ListBox*)> command;
        bool arrowRule;
        bool drags;
        bool sorts;
        bool refills;
    };

    std::unique_ptr<FakeChannelSetDialog> pickerHost;
    std::unique_ptr<QSignalSpy> moves;

    QList<List> lists() {
        auto macroEditor = [this] {
            Module1::myDB->write("DELETE FROM macro_table");
            for (int step = 0; step < 6; ++step)
                MacroSteps::store(step);
            app->menuBar().item("ToolsMacros")->trigger();
            return WindowMacros::existing()->ListboxMacroActions;
        };
        auto wizardOnFiveFrames = [this] {
            openWizardFor(0);
            setFrames({{"F0", "10 0 0"}, {"F1", "20 0 0"}, {"F2", "30 0 0"}, {"F3", "40 0 0"}, {"F4", "50 0 0"}});
            return frames();
        };
        return {
            {"macro steps, \"-\"", macroEditor, [] { return WindowMacros::existing()->mRow; }, 2,
             [](ListBox* steps) {
                 const QStringList before = allRows(steps);
                 QTest::mouseClick(WindowMacros::existing()->PushButtonDeleteRowChannelset, Qt::LeftButton);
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
                 while (chooser->cell(zoom, 0) != "ZOOM")
                     ++zoom;
                 clickCell(chooser, zoom, 0);
                 for (int r = 0; r < steps->rowCount(); ++r) {
                     if (steps->cell(r, 0) == "ZOOM")
                         return before.value(r);
                 }
                 return QString();
             },
             true, true, false, false},
            {"scroller frames, \"Remove Frame\"", wizardOnFiveFrames, [] { return wizard()->mRowSlotList; }, 0,
             [](ListBox* list) {
                 // By name: the frames are numbered again after a removal.
                 const QStringList before = allRows(list);
                 const QStringList names = column(list, 1);
                 press(wizard()->PushButtonRemove);
                 const QString gone = names == column(list, 1) ? QString() : goneRow(names, column(list, 1));
                 for (const QString& row : before) {
                     if (!gone.isEmpty() && row.section(u'|', 1, 1) == gone)
                         return row;
                 }
                 return gone;
             },
             true, true, false, false},
            {"the wizard's gels, a new frame",
             [this] {
                 openWizardFor(0);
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
                 pickerHost = std::make_unique<FakeChannelSetDialog>();
                 pickerHost->show();
                 return WindowSwatchbook::openFor(pickerHost.get())->ListboxColourPicker;
             },
             [] { return WindowSwatchbook::existing()->mRowColorPicker; }, 1,
             [this](ListBox* list) {
                 const int row = list->highlightedRow();
                 const QString text = rowText(list, row);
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
            ASSERT_TRUE(Module1::myDB->write(
                "INSERT INTO macro_table (MACRO_FIXTUREMACRO_INDEX, MACRO_FIXTUREMACRO_NAME, "
                "MACRO_FIXTUREMACROSTEP_INDEX, MACRO_FIXTUREMACROSTEP_DURATION, MACRO_FIXTUREMACROSTEP_DMX_VALUE, "
                "MACRO_FIXTUREMACROSTEP_ATTRIBUTE) VALUES (0, 'Reset', ?, ?, ?, ?)",
                {step, step + 1, step * 10, QString(QChar(u'A' + step))}));
        }
    };

    struct Way {
        const char* what;
        std::function<void(ListBox*, const List&)> move;
        // The row highlighted afterwards, from the start row and the list; -2 for any row
        // below the start.
        std::function<int(const ListBox*, const List&)> expected;
        std::function<bool(const List&)> applies = [](const List&) { return true; };
    };

    static void key(ListBox* list, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(list, k, modifiers);
    }

    static QList<Way> ways() {
        const auto last = [](const ListBox* list, const List&) { return list->rowCount() - 1; };
        const auto stays = [](const ListBox*, const List&) { return kStart; };
        return {
            {"a click on another row",
             [](ListBox* list, const List& l) {
                 list->scrollToItem(list->item(4, l.clickColumn));
                 clickCell(list, 4, l.clickColumn);
             },
             [](const ListBox*, const List&) { return 4; }},
            {"Up", [](ListBox* list, const List&) { key(list, Qt::Key_Up); },
             [](const ListBox*, const List& l) { return l.arrowRule ? kStart : kStart - 1; }},
            {"Down", [](ListBox* list, const List&) { key(list, Qt::Key_Down); },
             [](const ListBox*, const List& l) { return l.arrowRule ? kStart : kStart + 1; }},
            {"Ctrl+Home", [](ListBox* list, const List&) { key(list, Qt::Key_Home, Qt::ControlModifier); },
             [](const ListBox*, const List&) { return 0; }},
            {"Ctrl+End", [](ListBox* list, const List&) { key(list, Qt::Key_End, Qt::ControlModifier); }, last},
            {"Home, along the row", [](ListBox* list, const List&) { key(list, Qt::Key_Home); }, stays},
            {"End, along the row", [](ListBox* list, const List&) { key(list, Qt::Key_End); }, stays},
            {"Page Up", [](ListBox* list, const List&) { key(list, Qt::Key_PageUp); },
             [](const ListBox*, const List&) { return 0; }},
            {"Page Down", [](ListBox* list, const List&) { key(list, Qt::Key_PageDown); },
             [](const ListBox*, const List&) { return -2; }},
            {"a drag to the top",
             [](ListBox* list, const List&) {
                 const QPoint from = centreOf(list, kStart, 0);
                 const QPoint to = list->visualRect(list->model()->index(0, 0)).topLeft() + QPoint(5, 2);
                 QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
                 QTest::mouseMove(list->viewport(), (from + to) / 2);
                 QTest::mouseMove(list->viewport(), to);
                 QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, to);
             },
             [](const ListBox*, const List&) { return 0; }, [](const List& l) { return l.drags; }},
            {"the program selecting a row", [](ListBox* list, const List&) { list->selectOnlyRow(3); },
             [](const ListBox*, const List&) { return 3; }},
            {"the program removing a row above", [](ListBox* list, const List&) { list->removeRow(0); },
             [](const ListBox*, const List&) { return kStart - 1; }},
            {"the program inserting a row above",
             [](ListBox* list, const List&) { list->insertRowAt(0, {"new", "1", "2", "3"}); },
             [](const ListBox*, const List&) { return kStart + 1; }},
            {"a heading click sorting the rows",
             [](ListBox* list, const List&) {
                 QHeaderView* header = list->horizontalHeader();
                 const int x = header->sectionViewportPosition(2) + header->sectionSize(2) / 2;
                 QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
             },
             [](const ListBox*, const List&) { return -3; }, [](const List& l) { return l.sorts; }},
            {"a search refilling the list",
             [](ListBox*, const List&) {
                 QLineEdit* box = wizard() ? wizard()->genericSearch1->cuelistSearchBox
                                           : WindowSwatchbook::existing()->genericSearch1->cuelistSearchBox;
                 box->setText(QStringLiteral("10"));
             },
             [](const ListBox*, const List&) { return -1; }, [](const List& l) { return l.refills; }},
        };
    }
};

TEST_F(HighlightedRowTest, TheRememberedRowIsTheHighlightedRowAndCommandsActOnIt) {
    for (const List& l : lists()) {
        for (const Way& way : ways()) {
            if (!way.applies(l))
                continue;
            SCOPED_TRACE(std::string(l.name) + ", " + way.what);
            ListBox* list = l.open();
            ASSERT_NE(list, nullptr);
            ASSERT_GE(list->rowCount(), 5);
            clickCell(list, kStart, l.clickColumn);
            list->commitCellEdit();
            ASSERT_EQ(list->highlightedRow(), kStart);
            ASSERT_EQ(l.remembered(), kStart);
            const QString startRow = rowText(list, kStart);

            way.move(list, l);
            list->commitCellEdit();

            const int highlighted = list->highlightedRow();
            const int expected = way.expected(list, l);
            if (expected == -2)
                EXPECT_GT(highlighted, kStart);
            else if (expected == -3)
                EXPECT_EQ(rowText(list, highlighted), startRow) << "the sorted rows keep the highlight on its row";
            else
                EXPECT_EQ(highlighted, expected);
            EXPECT_EQ(list->selectedRowCount(), highlighted >= 0 ? 1 : 0);
            EXPECT_EQ(l.remembered(), highlighted) << "the remembered row follows the highlight";
            if (l.command) {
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

    const QPoint from = centreOf(steps, 2, 0);
    const QPoint to = steps->visualRect(steps->model()->index(0, 0)).topLeft() + QPoint(5, 2);
    QTest::mousePress(steps->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(steps->viewport(), (from + to) / 2);
    QTest::mouseMove(steps->viewport(), to);
    QTest::mouseRelease(steps->viewport(), Qt::LeftButton, {}, to);
    ASSERT_EQ(allRows(steps), (QStringList{"C|20|3", "A|0|1", "B|10|2"}));
    ASSERT_TRUE(w->AttributePopupBox->isVisible()) << "the press on an attribute cell showed the chooser";
    EXPECT_EQ(steps->highlightedRow(), 0);

    int zoom = 0;
    while (w->AttributePopupBox->cell(zoom, 0) != "ZOOM")
        ++zoom;
    clickCell(w->AttributePopupBox, zoom, 0);
    EXPECT_EQ(allRows(steps), (QStringList{"ZOOM|20|3", "A|0|1", "B|10|2"}));

    QTest::mouseClick(w->PushButtonDeleteRowChannelset, Qt::LeftButton);
    EXPECT_EQ(allRows(steps), (QStringList{"A|0|1", "B|10|2"}));
    EXPECT_EQ(steps->highlightedRow(), 0) << "the step moved into its place, for a second \"-\"";
    QTest::mouseClick(w->PushButtonDone, Qt::LeftButton);
    const store::Rows stored = Module1::myDB->query(
        "SELECT MACRO_FIXTUREMACROSTEP_ATTRIBUTE FROM macro_table ORDER BY MACRO_FIXTUREMACROSTEP_INDEX");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].text("MACRO_FIXTUREMACROSTEP_ATTRIBUTE"), "A");
    EXPECT_EQ(stored[1].text("MACRO_FIXTUREMACROSTEP_ATTRIBUTE"), "B");
}

} // namespace
