#include "macros/WindowMacros.h"

#include "store/Database.h"
#include "store/CommandFailure.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "ui/ListBox.h"

#include <QComboBox>
#include <QSet>
#include <QSignalBlocker>

namespace {

// One row per macro, by ascending index; the name is that of its first stored step.
constexpr const char* kMacroListQuery =
    "SELECT MIN(P_KEY) AS FIRST_KEY, MACRO_FIXTUREMACRO_INDEX, MACRO_FIXTUREMACRO_NAME FROM macro_table "
    "GROUP BY MACRO_FIXTUREMACRO_INDEX ORDER BY MACRO_FIXTUREMACRO_INDEX";

// In step order, whatever order the rows were inserted in.
constexpr const char* kStepQuery =
    "SELECT MACRO_FIXTUREMACROSTEP_ATTRIBUTE, MACRO_FIXTUREMACROSTEP_DMX_VALUE, MACRO_FIXTUREMACROSTEP_DURATION "
    "FROM macro_table WHERE MACRO_FIXTUREMACRO_INDEX = ? ORDER BY MACRO_FIXTUREMACROSTEP_INDEX, P_KEY";

constexpr const char* kStepDelete = "DELETE FROM macro_table WHERE MACRO_FIXTUREMACRO_INDEX = ?";

// All six values as text: the integer columns keep a decimal text as a number.
constexpr const char* kStepInsert =
    "INSERT INTO macro_table (MACRO_FIXTUREMACRO_INDEX, MACRO_FIXTUREMACRO_NAME, MACRO_FIXTUREMACROSTEP_INDEX, "
    "MACRO_FIXTUREMACROSTEP_DURATION, MACRO_FIXTUREMACROSTEP_DMX_VALUE, MACRO_FIXTUREMACROSTEP_ATTRIBUTE) "
    "VALUES (?, ?, ?, ?, ?, ?)";

// Offered, with the indexes 0, 1 and 2, for as long as no macro of that index is stored.
const char* const kDefaultMacros[] = {"Reset", "Lamp On", "Lamp Off"};

} // namespace

bool WindowMacros::select(const char* sql, const store::SqlParams& params, store::Rows* rows) {
    if (!Module1::myDB)
        return false;
    bool ok = false;
    *rows = Module1::myDB->query(sql, params, &ok);
    return ok;
}

void WindowMacros::PopulateMacroList() {
    store::Rows macros;
    if (!select(kMacroListQuery, {}, &macros))
        return;
    {
        const QSignalBlocker quiet(PopupMenuMacroList);
        PopupMenuMacroList->clear();
        QSet<qint32> stored;
        for (const store::Row& macro : macros) {
            const QString index = macro.text("MACRO_FIXTUREMACRO_INDEX");
            PopupMenuMacroList->addItem(macro.text("MACRO_FIXTUREMACRO_NAME"), index);
            stored.insert(numbers::wholeNumber(index));
        }
        // A default macro not made yet can still be started once others are stored; it
        // reaches the table only when saved with a step.
        qint32 index = 0;
        for (const char* name : kDefaultMacros) {
            if (!stored.contains(index))
                PopupMenuMacroList->addItem(QString::fromLatin1(name), QString::number(index));
            ++index;
        }
    }
    // The first macro is the one edited: the steps shown then always belong to the
    // macro whose name is shown, and go back under its index and name.
    showMacroRow(0);
    mMacroIndex = numbers::wholeNumber(PopupMenuMacroList->itemData(0).toString());
    PopulateMacroActions();
}

void WindowMacros::PopulateMacroActions() {
    store::Rows steps;
    if (!select(kStepQuery, {mMacroIndex}, &steps))
        return;
    // Emptying the list clears the highlight, and with it mRow: the row is kept first.
    const int row = mRow;
    ListboxMacroActions->removeAllRows();
    for (const store::Row& step : steps) {
        ListboxMacroActions->addRow({step.text("MACRO_FIXTUREMACROSTEP_ATTRIBUTE"),
                                     step.text("MACRO_FIXTUREMACROSTEP_DMX_VALUE"),
                                     step.text("MACRO_FIXTUREMACROSTEP_DURATION")});
    }
    ListboxMacroActions->selectOnlyRow(row);
    loadedSteps_ = shownSteps();
}

QList<QStringList> WindowMacros::shownSteps() const {
    QList<QStringList> steps;
    const ListBox* list = ListboxMacroActions;
    for (int row = 0; row < list->rowCount(); ++row)
        steps.append({list->shownCell(row, 0), list->shownCell(row, 1), list->shownCell(row, 2)});
    return steps;
}

bool WindowMacros::holdsUnsavedInput() const {
    return shownSteps() != loadedSteps_;
}

bool WindowMacros::UpdateNow() {
    // A value still being typed belongs to the steps, once it passes its check. A
    // refusal the user has not been told of yet (this edit's, or one the press that
    // started the command ended) keeps the editor on the macro, the old text back, for
    // the user to correct.
    ListboxMacroActions->commitCellEdit();
    if (showRefusedEdits())
        return false;
    // No macro shown (the popup could not be filled): there is nothing to store, and
    // no stored macro may be replaced by an empty list.
    if (shownRow_ < 0)
        return true;
    if (!Module1::myDB)
        return false;
    const QString name = PopupMenuMacroList->itemText(shownRow_);
    // The steps replace the macro's stored steps whole, or none of them do.
    CommandFrame unit(*Module1::myDB);
    store::WriteFrame& frame = unit.frame();
    DBFlush(frame);
    for (int row = 0; row < ListboxMacroActions->rowCount(); ++row) {
        MACRO_FIXTUREMACRO_INDEX = QString::number(mMacroIndex);
        MACRO_FIXTUREMACRO_NAME = name;
        MACRO_FIXTUREMACROSTEP_INDEX = QString::number(row);
        MACRO_FIXTUREMACROSTEP_ATTRIBUTE = ListboxMacroActions->cell(row, 0);
        MACRO_FIXTUREMACROSTEP_DMX_VALUE = ListboxMacroActions->cell(row, 1);
        MACRO_FIXTUREMACROSTEP_DURATION = ListboxMacroActions->cell(row, 2);
        DBCommitNew(frame);
    }
    return unit.commit(QStringLiteral("The macro %1 was not stored").arg(name));
}

bool WindowMacros::DBFlush(store::WriteFrame& frame) {
    return frame.execute(kStepDelete, {mMacroIndex});
}

bool WindowMacros::DBCommitNew(store::WriteFrame& frame) {
    return frame.execute(kStepInsert, {MACRO_FIXTUREMACRO_INDEX, MACRO_FIXTUREMACRO_NAME,
                                       MACRO_FIXTUREMACROSTEP_INDEX, MACRO_FIXTUREMACROSTEP_DURATION,
                                       MACRO_FIXTUREMACROSTEP_DMX_VALUE, MACRO_FIXTUREMACROSTEP_ATTRIBUTE});
}
