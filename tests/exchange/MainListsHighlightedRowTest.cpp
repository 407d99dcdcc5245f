#include "WheelWizardDriver.h"
#include "support/QtPrinters.h"

#include "ui/HighlightWays.h"

#include <QComboBox>
#include <functional>


// The main window's two lists, started from channels made with "+" and the DMX channel
// dialog, every way their highlight moves, another window rewriting their rows
// included: the row the window remembers, and the channel or set it works on, are
// those of the row the user sees highlighted, and "…" and "-" act on that row.

namespace {

using namespace highlight;

class MainListsHighlightTest : public WheelWizardDriver {
protected:
    // Five channels made with "+" and the dialog, the wheel channel among them.
    void fiveChannels() {
        int coarse = 1;
        for (const char* attribute : {"DIM", "PAN", "TILT", "COLOR3", "ZOOM"})
            ASSERT_TRUE(addChannel({attribute, QString::number(coarse++)})) << attribute;
    }

    // A COLOR3 channel made with "+" and the dialog; the wizard's "Done" after three
    // gels; then three sets of the spin function added at the end, "Spin B" highlighted.
    void wheelChannelWithSpinSets() {
        ASSERT_TRUE(addChannel({"COLOR3", "1"}));
        clickCell(dmx(), 0, 2);
        ASSERT_NE(openWizard(), nullptr);
        for (int gel = 0; gel < 3; ++gel)
            doubleClickGel(gel);
        click(wizard()->PushButton1);
        ASSERT_EQ(wizard(), nullptr) << scripted().messages.join("|").toStdString();
        int from = 10;
        for (const char* name : {"Spin A", "Spin B", "Spin C"}) {
            clickCell(sets(), sets()->rowCount() - 1, 1);
            addSet("COLOR3_SPIN", name, QString::number(from), QString::number(from + 9));
            from += 20;
        }
        clickCell(sets(), rowWith(sets(), 1, "Spin B"), 1);
    }

    // The selection context is that of the highlighted row.
    void expectContextOf(const ListBox* list) {
        const int row = list->highlightedRow();
        if (list == dmx()) {
            EXPECT_EQ(main->mRowDmxChannels, row) << "the remembered channel row follows the highlight";
            if (row >= 0) {
                EXPECT_EQ(main->mUIDCurrent, dmx()->cell(row, 3));
                EXPECT_EQ(main->mAttributeNameDmxChannels, dmx()->cell(row, 2));
            }
        } else {
            EXPECT_EQ(main->mRowChannelset, row) << "the remembered set row follows the highlight";
            if (row >= 0) {
                EXPECT_EQ(main->mSubAttributeChannelSets, sets()->cell(row, 0));
            }
        }
    }

    // "…" opens the dialog on the highlighted row and Cancel closes it; "-" deletes the
    // highlighted row and stores that. Answers the rows "…" and "-" acted on, as they
    // stood before, "|"-joined; empty texts where they acted on none.
    QString editThenDelete(ListBox* list) {
        const bool channels = list == dmx();
        if (!channels)
            focusList(list);
        QString edited;
        if (const std::optional<QString> shown = pressEdit(list)) {
            edited = rowText(list, rowWith(list, editedColumn(list), *shown));
            if (channels)
                cancelDmxDialog();
            else
                click(setDialog()->PushButtonCancel);
        }
        if (!channels)
            focusList(list);
        return edited + " / " + pressMinus(list);
    }

    // One of the two lists, as the table drives it.
    struct List {
        const char* name;
        std::function<void(MainListsHighlightTest&)> build;
        std::function<ListBox*(MainListsHighlightTest&)> list;
        // The row the table highlights before each move.
        std::function<int(MainListsHighlightTest&)> start;
        int clickColumn;
        bool arrowRule = true;
        bool drags = true;
        bool sorts = false;
        bool refills = false;
        bool programRows = false;
    };

    static QList<List> mainLists() {
        return {
            {"DMX channels", [](MainListsHighlightTest& t) { t.fiveChannels(); },
             [](MainListsHighlightTest& t) { return t.dmx(); }, [](MainListsHighlightTest&) { return kStart; }, 2},
            {"channel sets", [](MainListsHighlightTest& t) { t.wheelChannelWithSpinSets(); },
             [](MainListsHighlightTest& t) { return t.sets(); },
             [](MainListsHighlightTest& t) { return rowWith(t.sets(), 1, "Spin B"); }, 1,
             // A set moves only among its own function's sets: its own way below.
             true, false},
        };
    }

    // The wizard on the wheel channel, its frames changed, then "Done" (or "Cancel").
    // On the DMX list the selection is moved back to the start row first: "Done" writes
    // to its own channel, which it makes the highlighted one.
    void wizardRewrites(const std::function<void()>& changeFrames, bool done) {
        const int start = dmx()->highlightedRow();
        clickCell(dmx(), rowWith(dmx(), 2, "COLOR3"), 2);
        ASSERT_NE(openWizard(), nullptr);
        changeFrames();
        if (start >= 0 && dmx()->cell(start, 2) != "COLOR3")
            clickCell(dmx(), start, 2);
        click(done ? wizard()->PushButton1 : wizard()->PushButton2);
        ASSERT_EQ(wizard(), nullptr) << scripted().messages.join("|").toStdString();
    }

    using MainWay = Way<List>;
    QList<MainWay> rewritingWays() {
        const auto everyList = [](const List&) { return true; };
        const auto onSets = [](const List& l) { return QLatin1StringView(l.name) == "channel sets"; };
        const auto onChannels = [](const List& l) { return QLatin1StringView(l.name) == "DMX channels"; };
        // On the DMX list "Done" leaves the wizard's channel highlighted. On the set list
        // a highlight that stays is on the set it was on; whether the rewrite keeps one
        // is the wizard's affair.
        const auto afterDone = [](const ListBox* list, const List& l, int) {
            return QLatin1StringView(l.name) == "DMX channels" ? rowWith(list, 2, "COLOR3") : kTheStartRowOrNone;
        };
        return {
            {"the wizard's \"Done\" after frame 2 was dragged above frame 1",
             [this](ListBox*, const List&, int) {
                 wizardRewrites(
                     [] {
                         ListBox* frames = wizard()->ListboxSlots;
                         if (frames->rowCount() < 2) {
                             for (int gel = 0; gel < 3; ++gel)
                                 doubleClickGel(gel);
                         }
                         dragAbove(frames, 1, 0);
                     },
                     true);
             },
             afterDone, everyList},
            {"the wizard's \"Done\" after a frame was added",
             [this](ListBox*, const List&, int) { wizardRewrites([] { doubleClickGel(5); }, true); }, afterDone,
             everyList},
            {"the wizard's \"Done\" after a frame was removed",
             [this](ListBox*, const List&, int) {
                 wizardRewrites(
                     [] {
                         ListBox* frames = wizard()->ListboxSlots;
                         for (int gel = frames->rowCount(); gel < 3; ++gel)
                             doubleClickGel(gel);
                         clickCell(frames, 0, 0);
                         click(wizard()->PushButtonRemove);
                     },
                     true);
             },
             afterDone, everyList},
            {"the wizard's \"Cancel\" after frames were changed",
             [this](ListBox*, const List&, int) {
                 wizardRewrites(
                     [] {
                         doubleClickGel(4);
                         dragAbove(wizard()->ListboxSlots, 1, 0);
                     },
                     false);
             },
             [](const ListBox* list, const List& l, int start) {
                 return QLatin1StringView(l.name) == "DMX channels" ? start : rowWith(list, 1, "Spin B");
             },
             everyList},
            {"a drag to the top of its function's sets",
             [](ListBox* list, const List&, int start) {
                 int top = start;
                 while (top > 0 && list->cell(top - 1, 0) == list->cell(start, 0))
                     --top;
                 dragAbove(list, start, top);
             },
             [](const ListBox* list, const List&, int) {
                 const int dragged = rowWith(list, 1, "Spin B");
                 EXPECT_EQ(list->cell(dragged + 1, 1), "Spin A");
                 return dragged;
             },
             onSets},
            {"a set added below it and saved",
             [this](ListBox*, const List&, int) { addSet("COLOR3_SPIN", "Added", "200", "210"); },
             [](const ListBox* list, const List&, int) { return rowWith(list, 1, "Added"); }, onSets},
            {"the set itself edited and saved",
             [this](ListBox*, const List&, int) {
                 focusList(sets());
                 ASSERT_TRUE(press(main->PushButtonEditRowChannelset));
                 ASSERT_NE(setDialog(), nullptr);
                 setDialog()->TextFieldName->setText("Spin B2");
                 click(setDialog()->PushButtonUpdate);
                 ASSERT_EQ(setDialog(), nullptr);
             },
             [](const ListBox* list, const List&, int) { return rowWith(list, 1, "Spin B2"); }, onSets},
            {"a channel added below it and saved",
             [this](ListBox*, const List&, int) { ASSERT_TRUE(addChannel({"IRIS", "9"})); },
             [](const ListBox* list, const List&, int) { return rowWith(list, 2, "IRIS"); }, onChannels},
            {"the channel itself edited and saved",
             [this](ListBox* list, const List&, int start) {
                 ASSERT_TRUE(press(main->PushButtonEditRow));
                 ASSERT_NE(dmxDialog(), nullptr);
                 fillDmxDialog({"FOCUS", list->cell(start, 0)});
                 click(dmxDialog()->PushButtonUpdate);
                 ASSERT_EQ(dmxDialog(), nullptr);
             },
             [](const ListBox* list, const List&, int) { return rowWith(list, 2, "FOCUS"); }, onChannels},
            {"an export imported into a new fixture type",
             [this](ListBox*, const List&, int) { newAndImport(exportNow()); },
             [](const ListBox*, const List&, int) { return kNoFixedRow; }, everyList},
        };
    }
};

TEST_F(MainListsHighlightTest, TheRememberedRowAndContextFollowTheHighlightAndMinusAndEditActOnIt) {
    QList<MainWay> ways = keyAndMouseWays<List>();
    ways.append(rewritingWays());
    for (const List& l : mainLists()) {
        for (const MainWay& way : ways) {
            if (!way.applies(l))
                continue;
            SCOPED_TRACE(std::string(l.name) + ", " + way.what);
            scripted().answers = {"Delete All", "Delete All"};
            trigger("FileNewFixtureType");
            scripted().reset();
            main->TextFieldManufacturer->setText("Maker");
            main->TextFieldFixTypeName->setText("Sequence");
            l.build(*this);
            ASSERT_FALSE(HasFatalFailure());
            ListBox* list = l.list(*this);
            ASSERT_GE(list->rowCount(), 5);
            const int start = l.start(*this);
            clickCell(list, start, l.clickColumn);
            ASSERT_EQ(list->highlightedRow(), start);
            expectContextOf(list);
            const QString startRow = rowText(list, start);

            way.move(list, l, start);
            if (main->DragReorderTimer->isActive()) {
                main->DragReorderTimer->stop();
                main->DragReorderTimer_Action();
            }
            ASSERT_FALSE(HasFatalFailure());

            expectHighlighted(list, way.expected(list, l, start), start, startRow);
            expectContextOf(list);
            const QString seen = rowText(list, list->highlightedRow());
            EXPECT_EQ(editThenDelete(list), seen + " / " + seen) << "\"…\" and \"-\" act on the row the user sees";
            expectContextOf(list);
            expectListMatchesStore();
            for (const QString& message : scripted().messages)
                EXPECT_TRUE(message.startsWith("Your fixture file ")) << message.toStdString();
            if (HasFailure())
                return;
        }
    }
}

} // namespace

namespace {

// Every list whose cells open for editing on a click: the first row highlighted by a
// click that edits nothing, the second row's cell clicked, typed into and ended with
// Return. The edited row is then the highlighted one, the remembered one, and the one
// the list's remove command takes.
TEST_F(MainListsHighlightTest, AClickThatOpensACellHighlightsItsRowAndTheCommandTakesThatRow) {
    struct Case {
        const char* name;
        // Two rows made as a user makes them; answers the lis
        std::function<ListBox*()> open;
        // Highlights the first row without opening a cell.
        std::function<void(ListBox*)> highlightFirst;
        int editColumn;
        std::function<int()> remembered;
        QPushButton* (*remove)();
    };
    const auto wizardFrames = [this] {
        EXPECT_TRUE(addChannel({"COLOR3", "1"}));
        clickCell(dmx(), 0, 2);
        if (!openWizard())
            return static_cast<ListBox*>(nullptr);
        doubleClickGel(0);
        doubleClickGel(1);
        return wizard()->ListboxSlots;
    };
    const auto macroSteps = [this] {
        EXPECT_TRUE(addChannel({"DIM", "1"}));
        trigger("ToolsMacros");
        WindowMacros* w = WindowMacros::existing();
        if (!w)
            return static_cast<ListBox*>(nullptr);
        w->ListboxMacroActions->removeAllRows();
        click(w->PushButtonAddRowChannelset);
        click(w->PushButtonAddRowChannelset);
        return w->ListboxMacroActions;
    };
    const auto pickAttribute = [](ListBox* steps) {
        clickCell(steps, 0, 0);
        ListBox* chooser = WindowMacros::existing()->AttributePopupBox;
        ASSERT_TRUE(chooser->isVisible());
        clickCell(chooser, rowWith(chooser, 0, "DIM"), 0);
    };
    const auto macroRemember = [] { return WindowMacros::existing()->mRow; };
    const auto macroMinus = [] { return WindowMacros::existing()->PushButtonDeleteRowChannelset; };
    const Case cases[] = {
        {"the wizard's frames, a name", wizardFrames, [](ListBox* frames) { clickCell(frames, 0, 0); }, 1,
         [] { return wizard()->mRowSlotList; }, [] { return wizard()->PushButtonRemove; }},
        {"the macro steps, a value", macroSteps, pickAttribute, 1, macroRemember, macroMinus},
        {"the macro steps, a duration", macroSteps, pickAttribute, 2, macroRemember, macroMinus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListBox* list = c.open();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->rowCount(), 2);
        list->setFocus();
        const auto inStep = [&](int row) {
            EXPECT_EQ(list->highlightedRow(), row);
            EXPECT_EQ(list->selectedRowCount(), row >= 0 ? 1 : 0);
            EXPECT_EQ(c.remembered(), row) << "the remembered row is the highlighted one";
        };
        c.highlightFirst(list);
        inStep(0);
        const QString first = rowText(list, 0);

        clickCell(list, 1, c.editColumn);
        ASSERT_TRUE(list->isEditingCell());
        inStep(1);
        QLineEdit* editor = list->cellEditor();
        editor->selectAll();
        QTest::keyClicks(editor, "42");
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(list->isEditingCell());
        EXPECT_EQ(list->cell(1, c.editColumn), "42");
        inStep(1);

        QPushButton* remove = c.remove();
        ASSERT_TRUE(remove->isEnabled());
        click(remove);
        ASSERT_EQ(list->rowCount(), 1);
        EXPECT_EQ(rowText(list, 0).section(u'|', 1), first.section(u'|', 1))
            << "the row typed into went, the first row stays";
        EXPECT_EQ(c.remembered(), list->highlightedRow());

        delete WindowScollerWizard::existing();
        delete WindowMacros::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scripted().answers = {"Delete All", "Delete All"};
        trigger("FileNewFixtureType");
        scripted().reset();
    }
}

} // namespace
