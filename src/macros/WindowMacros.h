#pragma once

#include "store/Database.h"
#include "ui/ImplicitInstance.h"

#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>
#include <QWidget>

class ListBox;
class QComboBox;
class QLabel;
class QPushButton;

// The fixture-macro editor: one macro at a time, its steps (attribute, DMX value, hold
// duration) in a list. A macro is stored when the user picks another one or presses
// "Done" (or Escape); the close box closes without storing. Tools > "Macros" opens it.
class WindowMacros : public QWidget, public ImplicitInstance<WindowMacros> {
public:
    WindowMacros();
    ~WindowMacros() override;

    // The index of the macro being edited.
    qint32 mMacroIndex = 0;
    // The highlighted step row, however the highlight got there (a click in any column,
    // a key, a drag, the program); -1 while none is. What "-" removes and what the
    // attribute chooser writes into. At open the step in its place is highlighted.
    qint32 mRow = 0;
    // The step row that DBCommitNew inserts next, one text per column of that name.
    QString MACRO_FIXTUREMACRO_INDEX;
    QString MACRO_FIXTUREMACRO_NAME;
    QString MACRO_FIXTUREMACROSTEP_INDEX;
    QString MACRO_FIXTUREMACROSTEP_ATTRIBUTE;
    QString MACRO_FIXTUREMACROSTEP_DMX_VALUE;
    QString MACRO_FIXTUREMACROSTEP_DURATION;

    // The placeholder of a step whose attribute is not chosen yet.
    static inline const QString chooseAttributeText = QStringLiteral("Choose Attribute...");

    // ---- Controls, in the order they are created ----
    QComboBox* PopupMenuMacroList;
    QLabel* Label2;
    ListBox* ListboxMacroActions;
    QPushButton* PushButtonAddRowChannelset;
    QPushButton* PushButtonDeleteRowChannelset;
    ListBox* AttributePopupBox;
    QPushButton* PushButtonDone;

    // ---- Handlers ----
    bool ListboxMacroActions_KeyDown(const QString& key);
    bool ListboxMacroActions_CellClick(int row, int column);
    void PushButtonAddRowChannelset_Action();
    void PushButtonDeleteRowChannelset_Action();
    // The user picked a macro in the popup (never run for a choice made by the program).
    void PopupMenuMacroList_Change();
    void AttributePopupBox_Change();
    void AttributePopupBox_MouseExit();
    void AttributePopupBox_Open();
    void PushButtonDone_Action();
    void Event_Open();

    // ---- Methods ----
    // Fills the popup with the stored macros, then each default macro whose index is not
    // stored, shows the first and loads its steps.
    void PopulateMacroList();
    // Loads the steps of macro mMacroIndex into the step list, in step order, and
    // highlights the step at row mRow when there is one.
    void PopulateMacroActions();
    // Stores the step list as macro mMacroIndex under the name the popup shows for it:
    // its old steps deleted and the list inserted, all or nothing. False (after one
    // message) when the database refused it, or when the value being typed was refused
    // as its edit ended; the list is then as it was.
    bool UpdateNow();
    // Deletes the stored steps of macro mMacroIndex.
    bool DBFlush(store::WriteFrame& frame);
    // Inserts the step row held in the six step properties.
    bool DBCommitNew(store::WriteFrame& frame);
    // Whether the steps shown differ from those of the macro as it was loaded: a step
    // added, deleted or dragged, an attribute picked, a value or hold typed (also one
    // still being typed), not stored yet by "Done" or a switch of macro.
    bool holdsUnsavedInput() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    // A query of the editor's; false after "DB Error: " when the database refused it.
    static bool select(const char* sql, const store::SqlParams& params, store::Rows* rows);
    // Shows row `row` of the popup as the macro being edited, without raising a change.
    void showMacroRow(int row);
    // A value or hold typed into a cell is checked as its edit ends, however it ends:
    // text a console cannot run gives way to the cell's old text, and the user is told.
    void holdCellEdit(int row, int column);
    void checkEndedCellEdit(int row, int column);
    // The refusals not shown yet, each in a message of its own; false when there were none.
    bool showRefusedEdits();

    // The steps as the user sees them, one text per cell, typing not ended included.
    QList<QStringList> shownSteps() const;

    // The popup row of the macro being edited; -1 while the popup shows none.
    int shownRow_ = -1;
    // The macro's steps as they were loaded into the list.
    QList<QStringList> loadedSteps_;
    // The cell being edited in place and its text when the edit began.
    QPersistentModelIndex editedCell_;
    QString editedCellText_;
    // Why typed texts were refused, until the user has been told.
    QStringList refusedEdits_;
};
