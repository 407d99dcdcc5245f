/*
 * Turns the whole visible and stored state of the main window into lines of text, so a test can
 * compare two snapshots with one list equality. The anonymous helpers each append lines to the
 * same list that finalState builds. The four tables are read through Module1::myDB, and the two
 * lists through ListBox. Panel, header, buttons, context fields and Module1::actualUID are read
 * straight from the window. The window, its panel and the database must exist when finalState is
 * called, since every pointer is dereferenced unchecked.
 */
#include "MainWindowState.h"

#include "functions/ContainerControlSubAtts.h"
#include "shell/Window1.h"
#include "store/Module1.h"
#include "ui/ListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

namespace {

// Writes a header line with the row count, then one indented line per row. A row holding 3, NULL
// and DIM becomes "  3|NULL|DIM".
void addTable(QStringList& state, const char* name, const char* sql) {
    bool ok = false;
    const store::Rows rows = Module1::myDB->query(sql, {}, &ok);
    // ok starts false, so a query that never reports success is marked " (failed)" even when it
    // returns rows.
    state << QStringLiteral("%1: %2 rows%3").arg(QLatin1StringView(name)).arg(rows.size()).arg(ok ? "" : " (failed)");
    for (const store::Row& row : rows) {
        QStringList values;
        for (int i = 0; i < row.size(); ++i)
            values << (row.at(i).isNull() ? QStringLiteral("NULL") : row.at(i).toText());
        state << QStringLiteral("  ") + values.join(u'|');
    }
}

// Besides the text, records each list's selection, current row and whether it repaints, so a
// snapshot also catches a list left frozen.
void addList(QStringList& state, const char* name, const ListBox* list) {
    state << QStringLiteral("%1: %2 rows, selected %3, current %4, %5 selected, %6")
                 .arg(QLatin1StringView(name))
                 .arg(list->rowCount())
                 .arg(list->selectedRow())
                 .arg(list->currentRow())
                 .arg(list->selectedRowCount())
                 .arg(list->updatesEnabled() ? "drawn" : "not drawn");
    for (int r = 0; r < list->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c) {
            // Each cell is text/tag, then an optional tick and border mark. A ticked checkbox cell
            // "PAN" with tag "1" and a plain border gives "PAN/1/[x]".
            QString cell = list->cell(r, c) + u'/' + list->cellTag(r, c);
            if (list->cellType(r, c) == ListBox::CellType::CheckBox)
                cell += list->cellCheck(r, c) ? QStringLiteral("/[x]") : QStringLiteral("/[ ]");
            if (list->cellTopBorder(r, c) != ListBox::Border::None)
                cell += QStringLiteral("/double line");
            cells << cell;
        }
        state << QStringLiteral("  ") + cells.join(u'|');
    }
}

// Gives "enabled", "disabled" or either with " hidden". isHidden reports an explicit hide, not
// whether a parent is shown.
QString onOff(const QWidget* w) {
    return QStringLiteral("%1%2").arg(w->isEnabled() ? "enabled" : "disabled", w->isHidden() ? " hidden" : "");
}

} // namespace

// The line order is fixed, so two snapshots line up for a direct comparison.
QStringList finalState(Window1* w, const QStringList& messages) {
    QStringList state;
    state << QStringLiteral("messages: ") + messages.join(QStringLiteral(" | "));
    // ORDER BY P_KEY keeps row order stable between two snapshots of the same data.
    addTable(state, "channeltype_table", "SELECT * FROM channeltype_table ORDER BY P_KEY");
    addTable(state, "channelfunction_table", "SELECT * FROM channelfunction_table ORDER BY P_KEY");
    addTable(state, "wheel_table", "SELECT * FROM wheel_table ORDER BY P_KEY");
    addTable(state, "macro_table", "SELECT * FROM macro_table ORDER BY P_KEY");
    addList(state, "DMX list", w->ListBoxDMXChannels);
    addList(state, "channel-set list", w->ListBoxChannelSets);
    // The multi-argument arg call fills %2 to %7 at once from the six strings, after %1 takes the
    // row. %8 takes the set row.
    state << QStringLiteral("context: row %1 uid %2 attribute %3 coarse %4 fine %5 highlight %6 subattribute %7 "
                            "set row %8")
                 .arg(w->mRowDmxChannels)
                 .arg(w->mUIDCurrent, w->mAttributeNameDmxChannels, w->mAttributeCoarseDmxChannels,
                      w->mAttributeFineDmxChannels, w->mAttributeHighlightValue, w->mSubAttributeChannelSets)
                 .arg(w->mRowChannelset);
    state << QStringLiteral("columns clicked: %1 %2, last start address %3")
                 .arg(w->mColumnDmxChannels)
                 .arg(w->mColumnChannelset)
                 .arg(w->BiggestBreakNumber);
    state << QStringLiteral("warnings: channel %1 attribute %2 fifth start address %3")
                 .arg(w->WarningDuplicateChannel)
                 .arg(w->WarningDuplicateAttribute)
                 .arg(w->WarningFifthStartAddress);
    // The six range fields go through one table of names and editors, so each gets the same
    // text-and-state line.
    const ContainerControlSubAtts* panel = w->ContainerControlSubAtts1;
    const std::pair<const char*, const QLineEdit*> fields[] = {
        {"from", panel->TextFieldFeatureFrom},
        {"to", panel->TextFieldFeatureTo},
        {"physical from", panel->TextFieldFeaturePhysicalFrom},
        {"physical to", panel->TextFieldFeaturePhysicalTo},
        {"dmx from", panel->TextFieldFeatureDmxRangeFrom},
        {"dmx to", panel->TextFieldFeatureDmxRangeTo},
    };
    for (const auto& [name, field] : fields)
        state << QStringLiteral("panel %1: %2 %3").arg(QLatin1StringView(name), field->text(), onOff(field));
    state << QStringLiteral("panel labels: %1 | %2 | %3 | chip %4 | allow %5")
                 .arg(panel->LabelSubAttributeCurrent->text(), panel->LabelFeaturePhysical->text(),
                      panel->LabelFeatureDmxRange->text(), onOff(panel->RectangleColourChip),
                      onOff(panel->CheckBox1));
    state << QStringLiteral("group box: ") + w->GroupBox1->title();
    // All nine values go through one multi-argument arg, which takes only strings. The slider
    // value is therefore converted with QString::number.
    state << QStringLiteral("header: %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9")
                 .arg(w->TextFieldFixTypeName->text(), w->TextFieldFixTypeMode->text(),
                      w->TextFieldFixTypeShortName->text(), w->TextFieldManufacturer->text(),
                      w->TextFieldShortManufacturer->text(), w->PopupMenuModuleClass->currentText(),
                      w->PopupMenuModuleBeam->currentText(), QString::number(w->SliderBeamInt->value()),
                      w->TextFieldFixTypeBeamAngle->text());
    state << QStringLiteral("intensity shown: ") + w->SliderBeamIntLabel->text();
    // The second filename label's hidden flag is recorded because its text alone would not show
    // whether the user sees it.
    state << QStringLiteral("file name: ") + w->LabelFilename->text() + u'|' + w->LabelFilename1->text() +
                 (w->LabelFilename1->isHidden() ? QStringLiteral(" hidden") : QString());
    state << QStringLiteral("functions caption: ") + w->LabelFunctions->text();
    state << QStringLiteral("buttons: delete all %1, delete %2, edit %3, add set %4")
                 .arg(onOff(w->PushButtonDeleteAllRows), onOff(w->PushButtonDeleteRow), onOff(w->PushButtonEditRow),
                      onOff(w->PushButtonAddRowChannelset));
    state << QStringLiteral("working: %1 %2").arg(onOff(w->WorkingLabel), onOff(w->WorkingProgressWheel));
    // Records the next UID, so an import that used up UIDs differs from one that did not even when
    // the tables match.
    state << QStringLiteral("next uid after %1").arg(Module1::actualUID);
    return state;
}
