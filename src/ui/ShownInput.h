#pragma once

#include "ui/ListBox.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// What a dialog showed when its owner filled it, so that only what the user changed
// since counts as the user's input: the text of a field, a tick, a choice.
namespace showninput {

// A dialog's input as it stood when the dialog was filled.
class Snapshot {
public:
    void remember(QStringList input) { shown_ = std::move(input); }
    // Whether the input now differs from what was remembered; never before the dialog
    // was filled.
    bool changed(const QStringList& input) const { return shown_ && input != *shown_; }

private:
    std::optional<QStringList> shown_;
};

// A box's or a radio button's state as one text of a dialog's input.
inline QString tick(const QAbstractButton* box) {
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// Whether the user gave the field its text: anything in a dialog that adds a row, and
// what differs from the cell of the row an edit filled the field from. A text left as
// loaded is the row's own: a file may bring what the dialog refuses.
inline bool enteredByUser(bool adding, const ListBox& list, int row, const QLineEdit* field, int column) {
    return adding || row < 0 || field->text() != list.cell(row, column);
}

} // namespace showninput
