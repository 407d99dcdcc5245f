#pragma once

#include <QColor>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <functional>

class QLineEdit;
class QPainter;

// The multi-column list of every window. Cells hold text, a text tag and, cell by
// cell, a check box; rows can be dragged into a new order.
//
// Events that need an answer are hooks that answer true to take the event over:
//   onCellClick           a mouse press on a cell, before the selection changes;
//                         true swallows the whole click (no selection, no check box).
//                         A double-click raises it for the row again before doubleClick.
//   onCellBackgroundPaint fill a cell; true leaves out the list's selection highlight.
//   onCellTextPaint       draw a cell's text; false lets the list draw it in the
//                         painter's current pen, so a hook may just set the colour.
//   onKeyDown             a key, as the one-character text of filterKeyText; true swallows it.
//   onDragReorderRows     rows are about to move to newPosition; true cancels the move.
// The paint hooks get a painter whose origin is the cell's top left. They run inside a
// repaint: they must not write to the database or open a message box, but defer such
// work with QTimer::singleShot(0, ...).
//
//
// One cell at a time can be edited in place (editCell), its row highlighted alone
// first. The typed text goes into the
// cell when the edit ends: Return, Enter, Tab or Escape in the editor, a press elsewhere
// in the list, the focus leaving the editor, or commitCellEdit(). The editor never throws
// the typed text away. A window shortcut for one of those keys (Escape for a cancel
// button) still fires while the editor has the focus. Until the edit ends, cell() answers
// the old text: whatever reads the cells while an edit may be open (a button's action:
// buttons take no focus, so pressing one leaves the editor open; a shortcut) calls
// commitCellEdit() first.
//
// Signals report the rest: change (selection changed), cellAction (the user toggled a
// check box; never for a change made by code), doubleClick (with the row under the
// pointer, -1 below the last row), gotFocus and lostFocus.
//
// The highlighted row is the one a window's commands act on. highlightMoved reports
// its index whenever that changes, whatever changed it: a click, a key, a drag, rows
// inserted, removed or sorted around it, or a call of the program's. A window keeps
// its remembered row in step by this one signal, so a command never acts on a row the
// user does not see highlighted.
class ListBox : public QTableWidget {
    Q_OBJECT
public:
    enum class CellType { Normal, CheckBox };
    enum class Border { None, DoubleThin };

    // The shade of every other row, where a list asks for one.
    static inline const QColor zebraColour{241, 244, 247};

    explicit ListBox(QWidget* parent = nullptr);
    ~ListBox() override;

    // Columns: the headings set the column count. Widths are shares of the list's
    // width, kept as the list resizes; a share of 0 hides the column for good.
    void setHeadings(const QStringList& headings);
    void setColumnWidths(const QList<double>& shares);

    // Rows. lastIndex() is the row last appended or inserted, by any means.
    void addRow(const QStringList& cells = {});
    void insertRowAt(int row, const QStringList& cells = {});
    void removeAllRows();
    int lastIndex() const { return lastIndex_; }

    // Cells; a cell that was never written reads as empty.
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    QString cellTag(int row, int column) const;
    void setCellTag(int row, int column, const QString& tag);
    CellType cellType(int row, int column) const;
    void setCellType(int row, int column, CellType type);
    bool cellCheck(int row, int column) const;
    void setCellCheck(int row, int column, bool checked);
    Border cellTopBorder(int row, int column) const;
    void setCellTopBorder(int row, int column, Border border);

    // A copy of one row's cells (texts, tags, kinds, ticks and top borders), to put
    // back after a change that could not be stored.
    struct RowCopy {
        QStringList texts, tags;
        QList<CellType> types;
        QList<bool> checks;
        QList<Border> borders;
    };
    RowCopy copyRow(int row) const;
    // Overwrites an existing row with a copy.
    void putRow(int row, const RowCopy& copy);
    QList<RowCopy> copyAllRows() const;
    // Replaces every row by the copies.
    void putAllRows(const QList<RowCopy>& copies);
    // Moves row `from` to stand at `to`, the rows between shifting by one, as a drag
    // moves it; the selection is the caller's.
    void moveRow(int from, int to);

    // Selection by whole rows. selectedRow() is the first selected row, -1 for none.
    int selectedRow() const;
    int selectedRowCount() const;
    bool isRowSelected(int row) const;
    // The rule of the lists whose highlight moves by clicks: once a list holds two rows
    // or more, the up and down arrows (the key texts 30 and 31) are swallowed.
    bool swallowsArrowStep(const QString& key) const;
    void setRowSelected(int row, bool selected);
    // Selects this row alone; -1 clears the selection.
    void selectOnlyRow(int row);
    // The row the user sees highlighted, -1 for none. Of several selected rows, the one
    // with the focus counts.
    int highlightedRow() const;

    // Even rows (0, 2, 4 ...) shaded with zebraColour, under any background hook.
    void setZebra(bool on);
    bool zebra() const { return zebra_; }
    // A row can be dragged into a new place with the mouse; it arrives selected.
    void setDragReorder(bool on) { dragReorder_ = on; }
    // A selected row keeps its own fill and text colour and is drawn with an outline
    // instead, for lists whose rows show a colour the user is choosing.
    void setSelectionOutline(bool on);
    bool selectionOutline() const { return selectionOutline_; }
    // A click on a heading sorts the rows by that column's text, the other way round at
    // the next click on the same heading.
    void setHeadingSorts(bool on);

    // In-place editing (see above). editCell ends an edit that is open first; a cell
    // outside the list opens nothing.
    void editCell(int row, int column);
    // Writes the open edit into its cell and closes the editor; nothing when none is open.
    void commitCellEdit();
    bool isEditingCell() const;
    // The open editor, or null.
    QLineEdit* cellEditor() const;
    // A cell's text as the user sees it: what is being typed into it while its edit is
    // open, its text otherwise.
    QString shownCell(int row, int column) const;

    // Where the list draws a cell's check box, in viewport coordinates.
    QRect checkBoxRect(int row, int column) const;

    // Drops every hook and every connection to receiver, for a window whose lists
    // outlive its own part of the object while it is destroyed.
    void detachHandlers(const QObject* receiver);

    std::function<bool(int row, int column, int x, int y)> onCellClick;
    std::function<bool(QPainter& g, const QSize& cell, int row, int column)> onCellBackgroundPaint;
    std::function<bool(QPainter& g, const QSize& cell, int row, int column, int x, int y)> onCellTextPaint;
    std::function<bool(const QString& key)> onKeyDown;
    std::function<bool(int newPosition)> onDragReorderRows;

signals:
    void change();
    void cellAction(int row, int column);
    void doubleClick(int row);
    void gotFocus();
    void lostFocus();
    void highlightMoved(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class ListBoxDelegate;

    QTableWidgetItem* cellItem(int row, int column);
    void applyColumnWidths();
    bool raiseCellClick(const QPoint& pos);
    int dropRowAt(const QPoint& pos) const;
    void moveDraggedRows(int pressedRow, int dropRow);
    void userToggledCheckBox(int row, int column);
    // Reports the highlighted row when it is not the one reported last.
    void followHighlight();

    QList<double> widthShares_;
    int lastIndex_ = -1;
    int highlighted_ = -1;
    bool zebra_ = false;
    bool dragReorder_ = false;
    bool selectionOutline_ = false;
    bool headingSorts_ = false;
    int sortedColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;

    // The click in progress: swallowed by onCellClick, or a press that may become a drag.
    bool clickSwallowed_ = false;
    bool inDoubleClick_ = false;
    int dragFromRow_ = -1;
    QPoint dragStart_;
    bool dragging_ = false;
    int dropRow_ = -1;

    // The cell under edit and its editor.
    QPersistentModelIndex editedCell_;
    QPointer<QLineEdit> editor_;
};

// One row of a list, held wherever rows are inserted or removed around it, so that a
// dialog filled from a row writes back to that row.
class HeldRow {
public:
    // Holds the row; a row outside the list holds nothing.
    void hold(const ListBox* list, int row);
    // Its index in that list now; -1 when it has gone or none is held.
    int row(const ListBox* list) const;

private:
    QPersistentModelIndex index_;
};
