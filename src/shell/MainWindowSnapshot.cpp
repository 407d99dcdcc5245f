/*
 * Copies what the main window shows and tracks into a private Work record and writes it back on
 * request. The constructor only reads the window; restore writes the same items in matching
 * groups. keepList and restoreList carry each channel list's rows together with its highlighted
 * rows, current cell and scroll position, and panelFields hands both sides the same six panel
 * fields in the same order, so their texts line up by index. Restore silences the header fields,
 * popups, slider and lists while writing, so their change handling does not run again over values
 * that are being put back.
 */
#include "shell/MainWindowSnapshot.h"

#include "functions/ContainerControlSubAtts.h"
#include "shell/Window1.h"
#include "ui/ListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// The panel's six range fields.
QList<QLineEdit*> panelFields(const ContainerControlSubAtts* panel) {
    // This order is the index order of panelTexts and panelFieldsEnabled; the constructor and
    // restore both go through this function, so a change here keeps both sides matched.
    return {panel->TextFieldFeatureFrom,         panel->TextFieldFeatureTo,
            panel->TextFieldFeaturePhysicalFrom, panel->TextFieldFeaturePhysicalTo,
            panel->TextFieldFeatureDmxRangeFrom, panel->TextFieldFeatureDmxRangeTo};
}

// A list's rows as they stand, with its highlighted rows and where it is scrolled to.
struct KeptList {
    QList<ListBox::RowCopy> rows;
    QList<int> selected;
    // Both copied from the list and handed back to its model unchanged by restoreList.
    int currentRow = -1;
    int currentColumn = -1;
    // The vertical scroll bar's value, in the bar's own units.
    int scroll = 0;
};

// Selection is read row by row through isRowSelected, so it is kept as whole rows: a list of 3
// rows with row 1 highlighted keeps selected = {1}.
KeptList keepList(const ListBox* list) {
    KeptList kept;
    kept.rows = list->copyAllRows();
    for (int r = 0; r < list->rowCount(); ++r) {
        if (list->isRowSelected(r))
            kept.selected.append(r);
    }
    kept.currentRow = list->currentRow();
    kept.currentColumn = list->currentColumn();
    kept.scroll = list->verticalScrollBar()->value();
    return kept;
}

// Without the list's signals: the context that goes with the rows is put back beside them.
void restoreList(ListBox* list, const KeptList& kept) {
    // The blocker lasts until the function returns, so no row change, selection or current-cell
    // move below sends a signal.
    const QSignalBlocker quiet(list);
    // Row by row in the rows that are there: a row a dialog holds (the one a channel is
    // being added in) stays the same row.
    while (list->rowCount() > kept.rows.size())
        list->removeRow(list->rowCount() - 1);
    while (list->rowCount() < kept.rows.size())
        list->addRow();
    for (int r = 0; r < kept.rows.size(); ++r)
        list->putRow(r, kept.rows[r]);
    // Cleared first, so rows highlighted since the snapshot are not left selected beside the kept
    // ones.
    list->clearSelection();
    for (int r : kept.selected)
        list->setRowSelected(r, true);
    // NoUpdate moves the current cell without touching the selection just rebuilt.
    list->selectionModel()->setCurrentIndex(list->model()->index(kept.currentRow, kept.currentColumn),
                                            QItemSelectionModel::NoUpdate);
    // QScrollBar clamps the value to its current range.
    list->verticalScrollBar()->setValue(kept.scroll);
}

} // namespace

// Filled once by the constructor and only read afterwards, as restore is const, so one snapshot
// can be restored more than once.
struct MainWindowSnapshot::Work {
    QString name, mode, shortName, manufacturer, shortManufacturer, beamAngle;
    // The beam angle's entry: whether the user is in the middle of one, and the angle
    // a refusal of it goes back to.
    bool beamAngleEntered = false;
    QString beamAngleBeforeEntry;
    int beamIntensity = 0;
    int moduleClassRow = 0;
    int moduleBeamRow = 0;
    QString intensityShown;
    QString fileName;
    bool fileNameShown = false;

    KeptList dmx;
    KeptList sets;

    // The defaults are always overwritten by the constructor; these fields mirror Window1's
    // members one to one.
    qint32 rowDmxChannels = -1;
    qint32 columnDmxChannels = 0;
    QString uidCurrent;
    QString attributeName;
    QString attributeCoarse;
    QString attributeFine;
    QString highlightValue;
    QString isDmxBreak;
    qint32 biggestBreakNumber = 0;
    qint32 rowChannelset = -1;
    qint32 columnChannelset = 0;
    QString subAttribute;
    bool warningChannel = false;
    bool warningAttribute = false;
    bool warningFifthStart = false;
    QString functionsCaption;
    bool deleteAllEnabled = false;
    bool deleteRowEnabled = false;
    bool editRowEnabled = false;
    bool addSetEnabled = false;

    // Six entries each, in panelFields order.
    QStringList panelTexts;
    // Whatever the panel's shownTexts gives, handed back whole to setShownTexts.
    QStringList panelShown;
    QList<bool> panelFieldsEnabled;
    QString panelSubAttribute;
    QString panelPhysical;
    QString panelDmxRange;
    QString groupBoxTitle;
    bool allowEditing = false;
    bool allowEditingEnabled = false;
    qint32 bitSize = 0;
    bool drawColourChip = false;
    QColor colourChip;
    QPalette chipPalette;
    bool chipShown = false;
};

// Takes the window as const and changes nothing, so it can run before a command makes its first
// change.
MainWindowSnapshot::MainWindowSnapshot(const Window1& window) : work_(std::make_unique<Work>()) {
    const Window1* w = &window;
    Work* work = work_.get();
    work->name = w->TextFieldFixTypeName->text();
    work->mode = w->TextFieldFixTypeMode->text();
    work->shortName = w->TextFieldFixTypeShortName->text();
    work->manufacturer = w->TextFieldManufacturer->text();
    work->shortManufacturer = w->TextFieldShortManufacturer->text();
    work->beamAngle = w->TextFieldFixTypeBeamAngle->text();
    // Kept apart from the text because QLineEdit::setText clears the modified flag; restore sets
    // it again after the text.
    work->beamAngleEntered = w->TextFieldFixTypeBeamAngle->isModified();
    work->beamAngleBeforeEntry = w->beamAngleBeforeEntry;
    work->beamIntensity = w->SliderBeamInt->value();
    work->moduleClassRow = w->PopupMenuModuleClass->currentIndex();
    work->moduleBeamRow = w->PopupMenuModuleBeam->currentIndex();
    work->intensityShown = w->SliderBeamIntLabel->text();
    work->fileName = w->LabelFilename->text();
    // Read as not hidden rather than visible, so the flag holds even while the window itself is
    // not on screen.
    work->fileNameShown = !w->LabelFilename1->isHidden();

    work->dmx = keepList(w->ListBoxDMXChannels);
    work->sets = keepList(w->ListBoxChannelSets);

    work->rowDmxChannels = w->mRowDmxChannels;
    work->columnDmxChannels = w->mColumnDmxChannels;
    work->uidCurrent = w->mUIDCurrent;
    work->attributeName = w->mAttributeNameDmxChannels;
    work->attributeCoarse = w->mAttributeCoarseDmxChannels;
    work->attributeFine = w->mAttributeFineDmxChannels;
    work->highlightValue = w->mAttributeHighlightValue;
    work->isDmxBreak = w->mIsDmxBreak;
    work->biggestBreakNumber = w->BiggestBreakNumber;
    work->rowChannelset = w->mRowChannelset;
    work->columnChannelset = w->mColumnChannelset;
    work->subAttribute = w->mSubAttributeChannelSets;
    work->warningChannel = w->WarningDuplicateChannel;
    work->warningAttribute = w->WarningDuplicateAttribute;
    work->warningFifthStart = w->WarningFifthStartAddress;
    work->functionsCaption = w->LabelFunctions->text();
    work->deleteAllEnabled = w->PushButtonDeleteAllRows->isEnabled();
    work->deleteRowEnabled = w->PushButtonDeleteRow->isEnabled();
    work->editRowEnabled = w->PushButtonEditRow->isEnabled();
    work->addSetEnabled = w->PushButtonAddRowChannelset->isEnabled();

    // The panel's range fields, labels, check box, bit size and colour chip are copied as they
    // stand.
    const ContainerControlSubAtts* panel = w->ContainerControlSubAtts1;
    for (const QLineEdit* field : panelFields(panel)) {
        work->panelTexts.append(field->text());
        work->panelFieldsEnabled.append(field->isEnabled());
    }
    work->panelShown = panel->shownTexts();
    work->panelSubAttribute = panel->LabelSubAttributeCurrent->text();
    work->panelPhysical = panel->LabelFeaturePhysical->text();
    work->panelDmxRange = panel->LabelFeatureDmxRange->text();
    work->groupBoxTitle = w->GroupBox1->title();
    work->allowEditing = panel->CheckBox1->isChecked();
    work->allowEditingEnabled = panel->CheckBox1->isEnabled();
    work->bitSize = panel->mBitSize;
    work->drawColourChip = panel->DrawColourChip;
    work->colourChip = panel->ColourChip;
    // The chip's colour shows through its palette, so the palette is kept alongside ColourChip.
    work->chipPalette = panel->RectangleColourChip->palette();
    work->chipShown = !panel->RectangleColourChip->isHidden();
}

MainWindowSnapshot::~MainWindowSnapshot() = default;

// Writes back in the groups the constructor read them, leaving the snapshot as it was.
void MainWindowSnapshot::restore(Window1& window) const {
    Window1* w = &window;
    const Work& work = *work_;
    // The fields as they were, without their change handling: the short names and the
    // file name are put back as they stood, not worked out again.
    const std::pair<QLineEdit*, const QString*> fields[] = {
        {w->TextFieldFixTypeName, &work.name},
        {w->TextFieldFixTypeMode, &work.mode},
        {w->TextFieldFixTypeShortName, &work.shortName},
        {w->TextFieldManufacturer, &work.manufacturer},
        {w->TextFieldShortManufacturer, &work.shortManufacturer},
        {w->TextFieldFixTypeBeamAngle, &work.beamAngle},
    };
    for (const auto& [field, text] : fields) {
        // One blocker per field, released at the end of each pass.
        const QSignalBlocker quiet(field);
        field->setText(*text);
    }
    // After the text, since setText has just cleared the flag.
    w->TextFieldFixTypeBeamAngle->setModified(work.beamAngleEntered);
    w->beamAngleBeforeEntry = work.beamAngleBeforeEntry;
    {
        // All three blockers stay until the closing brace, covering the popups and the slider.
        const QSignalBlocker quietClass(w->PopupMenuModuleClass);
        const QSignalBlocker quietBeam(w->PopupMenuModuleBeam);
        const QSignalBlocker quietSlider(w->SliderBeamInt);
        w->PopupMenuModuleClass->setCurrentIndex(work.moduleClassRow);
        w->PopupMenuModuleBeam->setCurrentIndex(work.moduleBeamRow);
        w->SliderBeamInt->setValue(work.beamIntensity);
    }
    // The intensity label is written from the kept text, not worked out from the slider's value.
    w->SliderBeamIntLabel->setText(work.intensityShown);
    w->LabelFilename->setText(work.fileName);
    w->LabelFilename1->setVisible(work.fileNameShown);

    restoreList(w->ListBoxDMXChannels, work.dmx);
    restoreList(w->ListBoxChannelSets, work.sets);

    // Plain assignments to the window's members; nothing is recomputed from the lists just
    // restored.
    w->mRowDmxChannels = work.rowDmxChannels;
    w->mColumnDmxChannels = work.columnDmxChannels;
    w->mUIDCurrent = work.uidCurrent;
    w->mAttributeNameDmxChannels = work.attributeName;
    w->mAttributeCoarseDmxChannels = work.attributeCoarse;
    w->mAttributeFineDmxChannels = work.attributeFine;
    w->mAttributeHighlightValue = work.highlightValue;
    w->mIsDmxBreak = work.isDmxBreak;
    w->BiggestBreakNumber = work.biggestBreakNumber;
    w->mRowChannelset = work.rowChannelset;
    w->mColumnChannelset = work.columnChannelset;
    w->mSubAttributeChannelSets = work.subAttribute;
    w->WarningDuplicateChannel = work.warningChannel;
    w->WarningDuplicateAttribute = work.warningAttribute;
    w->WarningFifthStartAddress = work.warningFifthStart;
    w->LabelFunctions->setText(work.functionsCaption);
    w->PushButtonDeleteAllRows->setEnabled(work.deleteAllEnabled);
    w->PushButtonDeleteRow->setEnabled(work.deleteRowEnabled);
    w->PushButtonEditRow->setEnabled(work.editRowEnabled);
    w->PushButtonAddRowChannelset->setEnabled(work.addSetEnabled);

    ContainerControlSubAtts* panel = w->ContainerControlSubAtts1;
    const QList<QLineEdit*> panelFieldList = panelFields(panel);
    // value(i) gives an empty text and false for an index the kept lists lack; unlike the header
    // fields, these are written without a signal blocker.
    for (int i = 0; i < panelFieldList.size(); ++i) {
        panelFieldList[i]->setText(work.panelTexts.value(i));
        panelFieldList[i]->setEnabled(work.panelFieldsEnabled.value(i));
    }
    panel->setShownTexts(work.panelShown);
    panel->LabelSubAttributeCurrent->setText(work.panelSubAttribute);
    panel->LabelFeaturePhysical->setText(work.panelPhysical);
    panel->LabelFeatureDmxRange->setText(work.panelDmxRange);
    w->GroupBox1->setTitle(work.groupBoxTitle);
    panel->CheckBox1->setChecked(work.allowEditing);
    panel->CheckBox1->setEnabled(work.allowEditingEnabled);
    panel->mBitSize = work.bitSize;
    panel->DrawColourChip = work.drawColourChip;
    panel->ColourChip = work.colourChip;
    // Palette and visibility together bring back the chip as it was shown.
    panel->RectangleColourChip->setPalette(work.chipPalette);
    panel->RectangleColourChip->setVisible(work.chipShown);
}
