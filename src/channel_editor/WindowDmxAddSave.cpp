// Ending the DMX channel dialog: saving the channel into the main window's lists and
// the working database, cancelling, and the start-address box.

#include "channel_editor/ContainerControlAttributePicker.h"
#include "channel_editor/WindowDmxAdd.h"
#include "shell/CommandUnit.h"
#include "shell/Window1.h"
#include "store/ChannelFunctionDefaults.h"
#include "store/AttributesAlreadyUsed.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "store/UserInteraction.h"
#include "store/ValueConverter.h"
#include "ui/ListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

namespace {

void tell(const QString& message) {
    UserInteraction::current().showMessage(message);
}

// The row that holds the channel shown in the dialog: the provisional row of an add,
// the row carrying the channel's UID for an edit; -1 when the channel has left the
// list (an import or a start again emptied it while the dialog stayed open).
int rowOfChannelShown(const WindowDmxAdd& dialog, const ListBox& list) {
    if (dialog.ButtonAddedNewRow)
        return dialog.provisionalRow(&list);
    const QString uid = dialog.LabelUID->text();
    if (uid.isEmpty())
        return -1;
    for (int r = 0; r < list.rowCount(); ++r) {
        if (list.cell(r, 3) == uid)
            return r;
    }
    return -1;
}

// Converts the stored channel-set ranges and default of a channel between 8 and 16
// bits. All rows change together or none does.
bool rescaleStoredValues(const QString& uid, bool toSixteenBit) {
    qint64 id = 0;
    if (!numbers::parseInteger(uid, &id)) {
        tell(QStringLiteral("DB Error: ") + QStringLiteral("not a channel UID: ") + uid);
        return false;
    }
    ValueConverter converter;
    converter.InputUnitsRadioButton = toSixteenBit ? QStringLiteral("Decimal") : QStringLiteral("16Bit");
    converter.OutputUnits = toSixteenBit ? 1 : 0;
    auto convert = [&converter](qint64 value) {
        converter.InputValue = qint32(std::clamp<qint64>(value, INT32_MIN, INT32_MAX));
        return converter.convert();
    };

    store::Database& db = *Module1::myDB;
    store::WriteFrame frame(db);
    bool ok = false;
    const store::Rows rows = frame.query(
        "SELECT P_KEY, CHANNELSET_FROM_DMX, CHANNELSET_TO_DMX, CHANNELTYPE_DEFAULT FROM channeltype_table "
        "WHERE ACTUAL_UID = ?",
        {id}, &ok);
    if (!ok)
        return false;
    for (const store::Row& row : rows) {
        const bool written = frame.execute(
            "UPDATE channeltype_table SET CHANNELSET_FROM_DMX = ?, CHANNELSET_TO_DMX = ?, CHANNELTYPE_DEFAULT = ? "
            "WHERE P_KEY = ?",
            {convert(row.integer("CHANNELSET_FROM_DMX")), convert(row.integer("CHANNELSET_TO_DMX")),
             convert(row.integer("CHANNELTYPE_DEFAULT")), row.integer("P_KEY")});
        if (!written)
            return false;
    }
    return frame.commit();
}

} // namespace

void WindowDmxAdd::PushButtonUpdate_Action() {
    savePushbutton();
}

void WindowDmxAdd::PushButtonUpdateNew_Action() {
    if (!savePushbutton())
        return;
    if (Window1* main = Window1::existing())
        main->PushButtonAddRowAction();
}

void WindowDmxAdd::CheckBoxDmxBreak_Action() {
    // Channel numbers count within a start address, so its first channel is 1.
    if (CheckBoxDmxBreak->isChecked())
        ContainerControlAttributePicker1->TextFieldDmxCoarse->setText(QStringLiteral("1"));
}

bool WindowDmxAdd::savePushbutton() {
    Window1* main = Window1::existing();
    if (!main)
        return false;
    ContainerControlAttributePicker* picker = ContainerControlAttributePicker1;
    ListBox* dmxList = main->ListBoxDMXChannels;

    // 1. Channel numbers.
    const qint32 coarse = numbers::wholeNumber(picker->TextFieldDmxCoarse->text());
    const qint32 fine = numbers::wholeNumber(picker->TextFieldDmxFine->text());
    if (coarse < 1 && fine < 1) {
        const QString answer = Module1::displayDialogBox(
            QStringLiteral("There is no Coarse or Fine channel entered.  Do you really want to create a virtual "
                           "channel for this attribute?"),
            QStringLiteral("Yes"), QStringLiteral("Cancel"), QStringLiteral("FALSE>>>>"), false);
        if (answer == QLatin1StringView("cancelPressed"))
            return false;
    } else if (coarse < 1 && fine > 0) {
        tell(QStringLiteral("A Coarse Channel is required."));
        picker->TextFieldDmxCoarse->setFocus();
        return false;
    } else if (fine == coarse) {
        tell(QStringLiteral("The Fine Channel cannot be the same as the Coarse Channel."));
        picker->TextFieldDmxFine->setFocus();
        return false;
    }

    // The save writes only the channel the dialog holds, wherever its row is now.
    const int row = rowOfChannelShown(*this, *dmxList);
    const QString previousAttribute = ButtonAddedNewRow ? QStringLiteral("notSet_addButtonWasPressed")
                                      : row >= 0        ? dmxList->cell(row, 2)
                                                        : QString();

    // 2. An attribute of the catalogue, or the one the channel has: an imported channel
    // keeps its attribute as stored, in its own letters, also one the catalogue lacks.
    QString attribute = picker->attributeText().toUpper();
    if (!ButtonAddedNewRow && row >= 0 && attribute.compare(previousAttribute, Qt::CaseInsensitive) == 0) {
        attribute = previousAttribute;
    } else {
        bool ok = false;
        const store::Rows known = Module1::myDB->query(
            "SELECT 1 FROM presettypes_table WHERE ATTRIBUTE_NAME IS ? LIMIT 1", {attribute}, &ok);
        if (!ok)
            return false;
        if (known.empty()) {
            tell(QStringLiteral("Please check you have chosen an attribute from the drop down list."));
            return false;
        }
    }
    if (row < 0) {
        tell(QStringLiteral("The channel shown is no longer in the list of DMX channels, so it cannot be saved."));
        return false;
    }
    const bool attributeChanged = attribute.compare(previousAttribute, Qt::CaseInsensitive) != 0;

    // 3. One channel per attribute, but for any number of "DUMMY" channels.
    if (attributeChanged) {
        const QString used = AttributesAlreadyUsed().CheckAttributeAlreadyUsed(attribute);
        if (used == QLatin1StringView("used") && attribute != QLatin1StringView("DUMMY")) {
            tell(QStringLiteral("You have already used this attribute, please choose another."));
            return false;
        }
    }

    // A start mark that the channel did not carry yet counts against the four start
    // addresses a fixture type may have, as it does in the list.
    if (CheckBoxDmxBreak->isChecked() && !dmxList->cellCheck(row, 4) && main->startAddressWouldBeFifth(row)) {
        Window1::tellNoFifthStartAddress();
        return false;
    }

    // 4. Physical ranges for the channel-function defaults.
    const qint32 entry1 = numbers::wholeNumber(picker->TextFieldPhysEntry1->text());
    const qint32 entry2 = numbers::wholeNumber(picker->TextFieldPhysEntry2->text());
    if (attribute == QLatin1StringView("PAN")) {
        Module1::PhysicalPanRange = entry1;
    } else if (attribute == QLatin1StringView("TILT")) {
        Module1::PhysicalTiltRange = entry1;
    } else if (attribute == QLatin1StringView("ZOOM")) {
        Module1::PhysicalZoomRangeMin = entry1;
        Module1::PhysicalZoomRangeMax = entry2;
    }

    // From here on the save is one unit: the window as it stands now comes back, with
    // the tables, when anything of it cannot be stored.
    CommandUnit unit(*main);

    // 5. The channel's row of the DMX list.
    const bool sixteenBit = picker->CheckBox16Bit->isChecked();
    const QString uid = LabelUID->text();
    main->mRowDmxChannels = row;
    main->mUIDCurrent = uid;
    dmxList->setCellType(row, 4, ListBox::CellType::CheckBox);
    dmxList->setCellCheck(row, 4, CheckBoxDmxBreak->isChecked());
    if (CheckBoxDmxBreak->isChecked())
        main->mIsDmxBreak = QStringLiteral("yes");
    dmxList->setCell(row, 0, picker->TextFieldDmxCoarse->text());
    dmxList->setCell(row, 1, sixteenBit ? picker->TextFieldDmxFine->text() : QString());
    dmxList->setCell(row, 2, attribute);
    dmxList->setCell(row, 3, uid);
    dmxList->setCell(row, 5, picker->TextFieldHighlight->text());

    // 6. The selection context.
    main->mAttributeNameDmxChannels = attribute;
    main->mAttributeCoarseDmxChannels = picker->TextFieldDmxCoarse->text();
    main->mAttributeFineDmxChannels = picker->TextFieldDmxFine->text();
    main->mAttributeHighlightValue = picker->TextFieldHighlight->text();
    main->mUID = numbers::wholeNumber(uid);

    // 7. Default channel sets for a new channel or a new attribute.
    const bool generated = ButtonAddedNewRow || attributeChanged;
    if (ButtonAddedNewRow) {
        generateMaxMinChannelsets();
    } else if (attributeChanged) {
        main->ListBoxChannelSets->removeAllRows();
        generateMaxMinChannelsets();
    }

    // 8. The channel's rows, replaced as a whole.
    main->StoreSelectedChannel();

    // 9. Kept sets follow a change between 8 and 16 bits.
    const bool rescale = !generated && sixteenBit != UnitsWere16Bit;
    if (rescale && !unit.failed())
        rescaleStoredValues(uid, sixteenBit);

    // 10. The channel-function defaults of the sets just generated, with the colour
    // shortcut chosen; the shortcut is forgotten once they are stored.
    if (generated && !unit.failed())
        channelfunctiondefaults::remember(main->mSubAttributeChannelSets, main->mAttributeNameDmxChannels,
                                          mLastColourButtonPressed);

    // Nothing of it, the list's row and the sets included, stays unless all of it does;
    // the dialog then stays open as it is.
    if (!unit.commit(QStringLiteral("The channel %1 was not stored").arg(attribute)))
        return false;
    if (rescale)
        UnitsWere16Bit = sixteenBit;
    if (generated)
        CancelColourShortcuts();

    // 11. Refresh the main window and close. The store has run the list's sequence
    // (start mark, order, numbers, tags, collisions) on what it just wrote.
    dmxList->viewport()->update();
    main->populateSubAttContainer();
    main->PopulateChannelSetListbox();
    Close();
    return true;
}

void WindowDmxAdd::PushButtonCancel_Action() {
    hide();
    takeBackProvisionalRow();
    Close();
}

void WindowDmxAdd::takeBackProvisionalRow() {
    Window1* main = Window1::existing();
    if (!main)
        return;
    if (!ButtonAddedNewRow) {
        main->PopulateChannelSetListbox();
        main->populateSubAttContainer();
        return;
    }
    ListBox* list = main->ListBoxDMXChannels;
    const int provisional = provisionalRow(list);
    if (provisional >= 0) {
        // Removing the row is no user's change of the selection.
        const QSignalBlocker quiet(list);
        list->removeRow(provisional);
    }
    // The row above becomes current again; the first row leaves none current.
    const int above = provisional - 1;
    if (above >= 0 && above < list->rowCount())
        list->setFocus();
    main->makeDmxChannelCurrent(above >= 0 && above < list->rowCount() ? above : -1);
}
