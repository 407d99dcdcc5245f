// Ending the channel-set dialog: saving the row and the channel, "Save and Add",
// cancelling, and the wheel rebuild that a save of a wheel channel runs.

#include "channel_editor/WindowDmxAdd.h"
#include "functions/WheelSlotClass.h"
#include "functions/WindowChannelsetAdd.h"
#include "shell/Window1.h"
#include "store/DBAccessController.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "store/UserInteraction.h"
#include "store/ValueConverter.h"
#include "ui/ListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <optional>

namespace {

void tell(const QString& message) {
    UserInteraction::current().showMessage(message);
}

// A typed DMX value at the channel's resolution, or nothing when it does not fit: the
// converter caps only above the range, so a pasted negative value is refused here.
std::optional<qint32> convertTyped(ValueConverter& converter, const QString& typed) {
    const qint32 value = numbers::wholeNumber(typed);
    if (value < 0)
        return std::nullopt;
    converter.InputValue = value;
    const qint32 result = converter.convert();
    if (converter.UserEnteredOutOfRange || result < 0)
        return std::nullopt;
    return result;
}

const QString kChannelGone =
    QStringLiteral("The channel shown is no longer in the list of DMX channels, so it cannot be saved.");

} // namespace

void WindowChannelsetAdd::PushButtonUpdate_Action() {
    savePushbutton();
}

void WindowChannelsetAdd::PushButtonUpdateNew_Action() {
    PersistantSubAttPopup = PopupMenu1->currentText();
    if (!savePushbutton())
        return;
    Window1* main = Window1::existing();
    if (!main)
        return;
    main->PushButtonAddRowChannelsetAction();
    // The next dialog offers the same choice first, chosen.
    WindowChannelsetAdd* next = existing();
    if (!next || next == this || PersistantSubAttPopup.isEmpty())
        return;
    {
        const QSignalBlocker quiet(next->PopupMenu1);
        next->PopupMenu1->insertItem(0, PersistantSubAttPopup);
        next->PopupMenu1->setCurrentIndex(0);
    }
    next->showWheelControls();
}

int WindowChannelsetAdd::rowToSave(Window1& main) {
    const QString uid = LabelUID->text();
    bool listed = false;
    const ListBox* dmx = main.ListBoxDMXChannels;
    for (int r = 0; r < dmx->rowCount() && !listed; ++r)
        listed = !uid.isEmpty() && dmx->cell(r, 3) == uid;
    const int row = editedRow(main.ListBoxChannelSets);
    // The lists must still show the channel the dialog was filled for.
    if (!listed || uid != main.mUIDCurrent || row < 0) {
        tell(kChannelGone);
        return -1;
    }
    return row;
}

bool WindowChannelsetAdd::savePushbutton() {
    closeSwatchbook();
    Window1* main = Window1::existing();
    if (!main)
        return false;
    ListBox* sets = main->ListBoxChannelSets;

    // 1. The two values, converted from the entry units to the channel's resolution.
    ValueConverter converter;
    converter.OutputUnits = UnitsAre16Bit ? 1 : 0;
    if (RadioButtonFeaturePercent->isChecked())
        converter.InputUnitsRadioButton = QStringLiteral("Percent");
    else if (RadioButtonFeatureDecimal->isChecked())
        converter.InputUnitsRadioButton = QStringLiteral("Decimal");
    else if (RadioButtonFeature16Bit->isChecked())
        converter.InputUnitsRadioButton = QStringLiteral("16Bit");
    const std::optional<qint32> from = convertTyped(converter, TextFieldDmxFrom->text());
    if (!from) {
        tell(QStringLiteral("Dmx From value is out of range for the units selected by the radio button."));
        return false;
    }
    const std::optional<qint32> to = convertTyped(converter, TextFieldDmxTo->text());
    if (!to) {
        tell(QStringLiteral("Dmx To value is out of range for the units selected by the radio button."));
        return false;
    }

    // 2. A subattribute, not a row that only offers more of them.
    const QString subAttribute = chosenSubAttribute();
    if (subAttribute.isEmpty()) {
        tell(QStringLiteral("Please choose a 3D SubAttribute for this function."));
        return false;
    }

    // 3. The channel and the row the dialog was filled for.
    const int row = rowToSave(*main);
    if (row < 0)
        return false;

    // What a failed store puts back.
    const ListBox::RowCopy before = sets->copyRow(row);
    const QString subAttributeBefore = main->mSubAttributeChannelSets;

    // 4. The row.
    main->mSubAttributeChannelSets = subAttribute;
    sets->setCell(row, 0, subAttribute);
    sets->setCell(row, 1, TextFieldName->text());
    sets->setCell(row, 2, QString::number(*from));
    sets->setCell(row, 3, QString::number(*to));
    const qint32 slot = numbers::wholeNumber(TextFieldSlotNumber->text());
    if (slot > 0) {
        sets->setCell(row, 4, QString::number(slot));
        sets->setCellTag(row, 4, mRed + u' ' + mGreen + u' ' + mBlue);
    } else {
        sets->setCell(row, 4, QStringLiteral("-"));
        sets->setCellTag(row, 4, QString());
    }
    sets->setCellType(row, 5, ListBox::CellType::CheckBox);
    sets->setCellCheck(row, 5, CheckBoxAutoCreate->isChecked());
    sets->setCellType(row, 6, ListBox::CellType::CheckBox);
    // A new set carries the channel's default like its other sets, so that the store
    // keeps it.
    if (ButtonAddedNewChanSet) {
        for (int r = 0; r < sets->rowCount(); ++r) {
            if (r != row && !sets->cellTag(r, 6).isEmpty()) {
                sets->setCellTag(row, 6, sets->cellTag(r, 6));
                break;
            }
        }
    }
    sets->setCell(row, 7, LabelUID->text());

    // 5. The channel's rows, its remembered channel function and its wheel: all of it
    // or none. The channel function comes first, so the wheel's number has a row to
    // be stored on.
    bool stored = false;
    {
        store::WriteFrame frame(*Module1::myDB);
        bool ok = main->StoreSelectedChannel();
        if (ok && DBAccessController().GetSubAttributeCount(subAttribute, main->mAttributeNameDmxChannels) == 0)
            WindowDmxAdd::storeChannelFunctionDefaults(nullptr);
        if (ok)
            ok = RecalculateAndCommitWheels();
        stored = ok && frame.commit();
    }
    if (!stored) {
        sets->putRow(row, before);
        main->mSubAttributeChannelSets = subAttributeBefore;
        return false;
    }

    // 6. Refresh and close.
    main->populateSubAttContainer();
    closingByOwner_ = true;
    close();
    return true;
}

bool WindowChannelsetAdd::RecalculateAndCommitWheels() {
    Window1* main = Window1::existing();
    if (!main || !Module1::myDB)
        return false;
    WheelSlotClass wheel;
    if (!wheel.setWheelNames(main->mAttributeNameDmxChannels))
        return true; // no wheel to rebuild
    const ListBox* sets = main->ListBoxChannelSets;

    store::WriteFrame frame(*Module1::myDB);
    if (!wheel.FlushExistingRecords(wheel.WHEEL_ATTRIBUTE_NAME))
        return false;

    QList<int> slotRows;
    for (int r = 0; r < sets->rowCount(); ++r) {
        if (numbers::wholeNumber(sets->cell(r, 4)) > 0)
            slotRows.append(r);
    }

    // Without slots there is no wheel, and the channel function points at none.
    QString number, index;
    if (!slotRows.isEmpty()) {
        if (!wheel.DetectNextAvailableIndex()) {
            frame.fail();
            return false;
        }
        wheel.WHEEL_NUMBER = QString::number(qint64(wheel.AvailableIndex) + 1);
        // In list order, each with the number its set was given.
        for (int r : slotRows) {
            const QString colour = sets->cellTag(r, 4);
            wheel.WHEEL_SLOT_MEDIA_RED = WheelSlotClass::GetIndividualRgbValue(colour, QStringLiteral("Red"));
            wheel.WHEEL_SLOT_MEDIA_GREEN = WheelSlotClass::GetIndividualRgbValue(colour, QStringLiteral("Green"));
            wheel.WHEEL_SLOT_MEDIA_BLUE = WheelSlotClass::GetIndividualRgbValue(colour, QStringLiteral("Blue"));
            wheel.WHEEL_SLOT_INDEX = QString::number(qint64(numbers::wholeNumber(sets->cell(r, 4))) - 1);
            wheel.WHEEL_SLOT_MEDIA_NAME = sets->cell(r, 1);
            if (!wheel.CommitToDB())
                return false;
        }
        number = wheel.WHEEL_NUMBER;
        index = wheel.WHEEL_INDEX();
    }
    DBAccessController c;
    c.UpdateSubattributeData(wheel.WHEEL_SUBATTRIBUTE, wheel.WHEEL_ATTRIBUTE_NAME,
                             QStringLiteral("CHANNELFUNCTION_WHEEL_NUMBER"), number);
    c.UpdateSubattributeData(wheel.WHEEL_SUBATTRIBUTE, wheel.WHEEL_ATTRIBUTE_NAME,
                             QStringLiteral("CHANNELFUNCTION_WHEEL_INDEX"), index);
    return frame.commit();
}

void WindowChannelsetAdd::PushButtonCancel_Action() {
    if (!undoForCancel())
        return; // the message has been shown; the dialog stays for another try
    closingByOwner_ = true;
    close();
}

bool WindowChannelsetAdd::undoForCancel() {
    closeSwatchbook();
    Window1* main = Window1::existing();
    if (main && main->userHasDeletedLastChannelSet)
        return restoreDefaultSets(*main);
    takeBackProvisionalRow();
    return true;
}

void WindowChannelsetAdd::takeBackProvisionalRow() {
    Window1* main = Window1::existing();
    if (!main || !ButtonAddedNewChanSet)
        return;
    ListBox* sets = main->ListBoxChannelSets;
    const int row = editedRow(sets);
    if (row < 0)
        return;
    sets->removeRow(row);
    // The add put its row below the one remembered; that one is remembered again.
    main->mRowChannelset = row > 0 ? row - 1 : 0;
    sets->selectOnlyRow(main->mRowChannelset < sets->rowCount() ? main->mRowChannelset : -1);
}

bool WindowChannelsetAdd::restoreDefaultSets(Window1& main) {
    ListBox* sets = main.ListBoxChannelSets;
    const QList<ListBox::RowCopy> before = sets->copyAllRows();
    const QString subAttributeBefore = main.mSubAttributeChannelSets;
    // The delete that opened this dialog stored nothing: where the catalogue offers no
    // default sets, the channel's stored sets come back as they were.
    if (!WindowDmxAdd::generateDefaultSets(QString())) {
        main.PopulateChannelSetListbox();
        return true;
    }
    bool stored = false;
    {
        store::WriteFrame frame(*Module1::myDB);
        bool ok = main.StoreSelectedChannel();
        // The regenerated sets' channel function is remembered with them, as a new
        // channel's is: without it the function has no values to show or export.
        if (ok && DBAccessController().GetSubAttributeCount(main.mSubAttributeChannelSets,
                                                            main.mAttributeNameDmxChannels) == 0)
            WindowDmxAdd::storeChannelFunctionDefaults(nullptr);
        stored = ok && RecalculateAndCommitWheels() && frame.commit();
    }
    if (!stored) {
        sets->putAllRows(before);
        main.mSubAttributeChannelSets = subAttributeBefore;
        return false;
    }
    // Listed as stored, so the Default box shows which set holds the default.
    main.PopulateChannelSetListbox();
    main.populateSubAttContainer();
    return true;
}
