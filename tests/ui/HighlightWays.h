/*
 * A shared table of highlight moves for ListBox tests. keyAndMouseWays lists each user or program
 * action as a Way with three functions: one performs the action, one gives the row expected to be
 * highlighted after it, and one tells whether it applies to a kind of list. expectHighlighted
 * checks the result, where a negative code below -1 stands for a looser rule than a row number. A
 * list kind L must supply clickColumn, arrowRule, drags, sorts, refills and programRows. rowText
 * and allRows turn rows into text that survives rows being moved.
 */
#pragma once

#include "colour_media/NumericSearchBox.h"
#include "colour_media/WindowScollerWizard.h"
#include "colour_media/WindowSwatchbook.h"
#include "ui/ListBox.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// The ways the highlight of a list moves, as a table shared by the tests of every list:
// the user's clicks, keys and drags, and the program's own changes of the rows.
namespace highlight {

// The row highlighted before each move, far enough from both ends of a five-row list. From row 2,
// Up reaches 1, removing a row above gives 1, and two rows on gives 4.
constexpr int kStart = 2;

// A row out of range, including -1 for no highlight, gives empty text, so a missing highlight
// never reads past the list.
inline QString rowText(const ListBox* list, int row) {
    if (row < 0 || row >= list->rowCount())
        return {};
    QStringList cells;
    for (int c = 0; c < list->columnCount(); ++c)
        cells.append(list->cell(row, c));
    return cells.join(u'|');
}
inline QStringList allRows(const ListBox* list) {
    QStringList rows;
    for (int r = 0; r < list->rowCount(); ++r)
        rows.append(rowText(list, r));
    return rows;
}
// The one row of `before` that `after` lacks.
inline QString goneRow(QStringList before, const QStringList& after) {
    // before is taken by value, so the removals leave the caller's list untouched. removeOne takes
    // out one copy only, so duplicate rows are counted correctly. For example, before A,B,C and
    // after A,C leaves B, while two rows left over gives "(2 rows gone)".
    for (const QString& row : after)
        before.removeOne(row);
    return before.size() == 1 ? before.front() : QStringLiteral("(%1 rows gone)").arg(before.size());
}

// What a way of moving the highlight leaves highlighted, besides a row number.
constexpr int kAnyRowBelow = -2;
// The highlight must be on the row that started highlighted, found by its text after a sort moved
// it.
constexpr int kTheStartRowWhereverItWent = -3;
// Any row or none is accepted; only the count of selected rows is checked.
constexpr int kNoFixedRow = -4;
// Either no highlight, or a highlight on the text of the start row. All four codes lie below -1,
// so none clashes with -1 for no highlight or with a real row.
constexpr int kTheStartRowOrNone = -5;

inline void key(ListBox* list, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(list, k, modifiers);
}

inline bool severalRows(const ListBox* list) {
    // ExtendedSelection is taken as the mark of a list where several rows can be highlighted,
    // which changes what Ctrl+Home and Ctrl+End are expected to do.
    return list->selectionMode() == QAbstractItemView::ExtendedSelection;
}

// One way of moving the highlight of a list of kind L, which tells whether the list
// drags, sorts, refills and follows the arrow rule. The start is the row highlighted
// before the move.
template <class L>
struct Way {
    const char* what;
    // Performs the move on an opened list whose start row is highlighted.
    std::function<void(ListBox*, const L&, int start)> move;
    // The row expected to be highlighted afterwards, -1 for none, or one of the negative codes
    // above.
    std::function<int(const ListBox*, const L&, int start)> expected;
    // False skips the way for a list that lacks the feature, for example a drag on a list that
    // does not drag.
    std::function<bool(const L&)> applies;
};

template <class L>
QList<Way<L>> keyAndMouseWays() {
    const auto every = [](const L&) { return true; };
    const auto stays = [](const ListBox*, const L&, int start) { return start; };
    // Two rows on, round to the top at the end of the list.
    const auto another = [](const ListBox* list, int start) { return (start + 2) % list->rowCount(); };
    // With arrowRule set, Up and Down are expected to leave the highlight where it was; otherwise
    // they move it by one row. Home and End move only along the row, so the highlight stays. Page
    // Up is expected to reach row 0.
    return {
        {"a click on another row",
         [another](ListBox* list, const L& l, int start) {
             // For example, start 2 in a five-row list gives row 4, and start 4 would give row 1.
             const int row = another(list, start);
             // Scrolling first makes visualRect give a point inside the viewport that the click
             // can reach.
             list->scrollToItem(list->item(row, l.clickColumn));
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                               list->visualRect(list->model()->index(row, l.clickColumn)).center());
         },
         [another](const ListBox* list, const L&, int start) { return another(list, start); }, every},
        {"Up", [](ListBox* list, const L&, int) { key(list, Qt::Key_Up); },
         [](const ListBox*, const L& l, int start) { return l.arrowRule ? start : start - 1; }, every},
        {"Down", [](ListBox* list, const L&, int) { key(list, Qt::Key_Down); },
         [](const ListBox*, const L& l, int start) { return l.arrowRule ? start : start + 1; }, every},
        // Where several rows can be highlighted, Ctrl moves only the focus: the highlight stays.
        {"Ctrl+Home", [](ListBox* list, const L&, int) { key(list, Qt::Key_Home, Qt::ControlModifier); },
         [](const ListBox* list, const L&, int start) { return severalRows(list) ? start : 0; }, every},
        {"Ctrl+End", [](ListBox* list, const L&, int) { key(list, Qt::Key_End, Qt::ControlModifier); },
         [](const ListBox* list, const L&, int start) { return severalRows(list) ? start : list->rowCount() - 1; },
         every},
        {"Home, along the row", [](ListBox* list, const L&, int) { key(list, Qt::Key_Home); }, stays, every},
        {"End, along the row", [](ListBox* list, const L&, int) { key(list, Qt::Key_End); }, stays, every},
        {"Page Up", [](ListBox* list, const L&, int) { key(list, Qt::Key_PageUp); },
         [](const ListBox*, const L&, int) { return 0; }, every},
        {"Page Down", [](ListBox* list, const L&, int) { key(list, Qt::Key_PageDown); },
         [](const ListBox*, const L&, int) { return kAnyRowBelow; }, every},
        {"a drag to the top",
         [](ListBox* list, const L&, int start) {
             // The press lands on the start row's first column. The drag passes through the
             // midpoint and ends just inside the top row's corner, so the drop lands on row 0.
             const QPoint from = list->visualRect(list->model()->index(start, 0)).center();
             const QPoint to = list->visualRect(list->model()->index(0, 0)).topLeft() + QPoint(5, 2);
             QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
             QTest::mouseMove(list->viewport(), (from + to) / 2);
             QTest::mouseMove(list->viewport(), to);
             QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, to);
         },
         [](const ListBox*, const L&, int) { return 0; }, [](const L& l) { return l.drags; }},
        {"the program selecting a row", [](ListBox* list, const L&, int) { list->selectOnlyRow(3); },
         [](const ListBox*, const L&, int) { return 3; }, every},
        {"the program removing a row above", [](ListBox* list, const L&, int) { list->removeRow(0); },
         [](const ListBox*, const L&, int start) { return start - 1; }, [](const L& l) { return l.programRows; }},
        {"the program inserting a row above",
         [](ListBox* list, const L&, int) { list->insertRowAt(0, {"new", "1", "2", "3"}); },
         [](const ListBox*, const L&, int start) { return start + 1; }, [](const L& l) { return l.programRows; }},
        {"a heading click sorting the rows",
         [](ListBox* list, const L&, int) {
             QHeaderView* header = list->horizontalHeader();
             // Clicks the middle of heading section 2, the third column. On a list that sorts,
             // this sorts the rows by that column.
             const int x = header->sectionViewportPosition(2) + header->sectionSize(2) / 2;
             QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
         },
         [](const ListBox*, const L&, int) { return kTheStartRowWhereverItWent; }, [](const L& l) { return l.sorts; }},
        {"a search refilling the list",
         [](ListBox*, const L&, int) {
             // The search goes through whichever window is open, the wizard first. Typing "10"
             // refills the list, after which no row is expected to be highlighted.
             QLineEdit* box = WindowScollerWizard::existing()
                                  ? WindowScollerWizard::existing()->genericSearch1->cuelistSearchBox
                                  : WindowSwatchbook::existing()->genericSearch1->cuelistSearchBox;
             box->setText(QStringLiteral("10"));
         },
         [](const ListBox*, const L&, int) { return -1; }, [](const L& l) { return l.refills; }},
    };
}

// Checks the row highlighted after a move against what the way expects.
inline void expectHighlighted(const ListBox* list, int expected, int start, const QString& startRow) {
    const int highlighted = list->highlightedRow();
    if (expected == kAnyRowBelow) {
        // Page Down only has to move the highlight somewhere below the start, since how far it
        // goes depends on the view's height.
        EXPECT_GT(highlighted, start);
    } else if (expected == kTheStartRowWhereverItWent) {
        EXPECT_EQ(rowText(list, highlighted), startRow) << "the highlight stays on its row wherever it went";
    } else if (expected == kTheStartRowOrNone) {
        // Leaving no highlight is also accepted here.
        if (highlighted >= 0) {
            EXPECT_EQ(rowText(list, highlighted), startRow) << "a highlight left standing is on its row";
        }
    } else if (expected != kNoFixedRow) {
        EXPECT_EQ(highlighted, expected);
    }
    // Whatever the rule, exactly one row is selected when a row is highlighted and none otherwise,
    // so highlight and selection never disagree.
    EXPECT_EQ(list->selectedRowCount(), highlighted >= 0 ? 1 : 0);
}

} // namespace highlight
