// Ending the channel-set dialog: saving the row and the channel, "Save and Add",
// cancelling, and the wheel rebuild that a save of a wheel channel runs.

#include "channel_editor/WindowDmxAdd.h"
#include "functions/WheelSlotClass.h"
#include "functions/WindowChannelsetAdd.h"
#include "shell/Window1.h"
#include "store/ChannelFunctionDefaults.h"
#include "store/CommandFailure.h"
#include "store/ConsoleValues.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "store/UserInteraction.h"
#include "store/ValueConverter.h"
#include "ui/ListBox.h"
#include "ui/ShownInput.h"
#include "ui/WindowKinds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <optional>

namespace {

void tell(const QString& message) {
    UserInteraction::current().showMessage(message);
}

// Why the text of a DMX field cannot be read as a value, naming the field; empty when
// it can. Text the user gave the field must be a whole number: read by its leading
// number, a pasted "12abc" would be stored as 12 and "abc" as 0. A blank field reads
// as 0, as it always has. A text left as loaded is the set's own: a file may bring
// what this dialog refuses, and its save reads it as it always has.
QString typedDmxProblem(const QString& field, const QLineEdit* entry, bool typed) {
    if (!typed || entry->text().trimmed().isEmpty())
        return {};
    return consolevalues::wholeFromProblem(field, entry->text(), 0);
}

// A DMX value at the channel's resolution, or nothing when it does not fit: the
// converter caps only above the range, so a negative value a file brought is refused
// here.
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

const QString kPlaceholderName = QStringLiteral("none defined");

// The colour tags of the selected channel's sets on one slot of a function's wheel,
// as a reading of the store would give them.
void showStoredSlotColour(Window1& main, const QString& subAttribute, qint64 slot) {
    WheelSlotClass::SlotMedium held;
    if (slot <= 0 || !WheelSlotClass::isWheelAttribute(main.mAttributeNameDmxChannels) ||
        !WheelSlotClass::heldSlotMedium(main.mUIDCurrent, main.mAttributeNameDmxChannels, subAttribute, slot - 1,
                                        &held))
        return;
    ListBox* sets = main.ListBoxChannelSets;
    for (int r = 0; r < sets->rowCount(); ++r) {
        if (sets->cell(r, 0) == subAttribute && consolevalues::countedSlot(sets->cell(r, 4)) == slot &&
            sets->cellTag(r, 4) != held.colour)
            sets->setCellTag(r, 4, held.colour);
    }
}

const QString kChannelGone =
    QStringLiteral("The channel shown is no longer in the list of DMX channels, so it cannot be saved.");

// The channel's rows, the remembered channel function of `subAttribute` and the
// channel's wheel: all of it or none. The channel function comes first, so the wheel's
// number has a row to be stored on. When the database did not take it, one message
// begins with whatFailed; a refusal of the program's own has said why already.
bool storeChannelAndWheel(Window1& main, const QString& subAttribute, const WheelSlotEdit* edit,
                          const QString& whatFailed) {
    CommandFrame unit(*Module1::myDB);
    bool ok = main.StoreSelectedChannel();
    if (ok)
        channelfunctiondefaults::rememberIfMissing(subAttribute, main.mAttributeNameDmxChannels);
    ok = ok && WindowChannelsetAdd::RecalculateAndCommitWheels(edit);
    if (!ok && !unit.failed())
        unit.abandon();
    return unit.commit(whatFailed);
}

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
    // The choice carried over is where the next set starts, not a change of the user's.
    next->rememberShownInput();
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
    // From before To, each first as text, then as a value of the units chosen.
    const int loadedRow = editedRow(sets);
    const struct {
        QLineEdit* entry;
        int column;
        QString name;
    } fields[] = {{TextFieldDmxFrom, 2, QStringLiteral("Dmx From")}, {TextFieldDmxTo, 3, QStringLiteral("Dmx To")}};
    std::optional<qint32> values[2];
    for (int i = 0; i < 2; ++i) {
        const auto& [entry, column, field] = fields[i];
        const QString problem =
            typedDmxProblem(field, entry, showninput::enteredByUser(ButtonAddedNewChanSet, *sets, loadedRow, entry, column));
        if (!problem.isEmpty())
            return refuseField(problem, entry);
        values[i] = convertTyped(converter, entry->text());
        if (!values[i]) {
            tell(field + QStringLiteral(" value is out of range for the units selected by the radio button."));
            return false;
        }
    }
    const qint32 from = *values[0];
    const qint32 to = *values[1];
    if (from > to) {
        tell(QStringLiteral("Dmx From (%1) lies above Dmx To (%2): a set's DMX range runs from its first value up "
                            "to its last.")
                 .arg(TextFieldDmxFrom->text().trimmed(), TextFieldDmxTo->text().trimmed()));
        return false;
    }

    // 1a. The slot: none, or one a wheel can have. Read by its leading number, a pasted
    // "3x" would be stored as slot 3 and "abc" as no slot. A slot the set brought (the
    // file's own text, or the "-" of a set without one) stays as it came while the user
    // leaves the field. A Slot hidden by the subattribute chosen is not the user's to
    // see: it is neither judged nor stored, and the set keeps the slot it came with only
    // while it stays in its function.
    const bool slotShown = !TextFieldSlotNumber->isHidden();
    const bool slotTyped =
        slotShown && showninput::enteredByUser(ButtonAddedNewChanSet, *sets, loadedRow, TextFieldSlotNumber, 4);
    if (slotTyped) {
        const QString problem =
            consolevalues::slotNumberProblem(QStringLiteral("Slot"), TextFieldSlotNumber->text());
        if (!problem.isEmpty())
            return refuseField(problem, TextFieldSlotNumber);
    }
    const bool slotKept = !slotTyped && !ButtonAddedNewChanSet && loadedRow >= 0 &&
                          (slotShown || sets->cell(loadedRow, 0) == chosenSubAttribute());
    QString slotText = QStringLiteral("-");
    if (slotTyped && !TextFieldSlotNumber->text().trimmed().isEmpty())
        slotText = QString::number(consolevalues::wholeValue(TextFieldSlotNumber->text()));
    else if (slotKept)
        slotText = sets->cell(loadedRow, 4);
    // A file's "-" and its number too long to count keep the tag that tells them apart.
    const bool filesOwnKept = slotKept && consolevalues::isFilesOwnSlot(slotText, sets->cellTag(loadedRow, 4));
    const qint64 slot = consolevalues::wheelSlot(slotText);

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

    // 3a. A gel picked, and still shown, goes into the set's slot of the channel's wheel;
    // without a wheel or a slot it would be lost without a word. No slot helps a channel
    // that has no wheel, so that is said first.
    // A slot typed for a channel without a wheel would reach the file as a slot that no
    // wheel holds, so it is refused alike; a slot the set brought stays as it came.
    const bool gelGoes = slotShown && gelShown_;
    const QString attribute = main->mAttributeNameDmxChannels;
    if (gelGoes && !WheelSlotClass::isWheelAttribute(attribute)) {
        tell(QStringLiteral("The sets of the %1 channel take no gel: only a SCROLLER or COLOR1 to COLOR4 "
                            "channel has a wheel. Cancel to leave the set without it.")
                 .arg(attribute));
        return false;
    }
    if (slotTyped && slot > 0 && !WheelSlotClass::isWheelAttribute(attribute))
        return refuseField(QStringLiteral("The sets of the %1 channel take no Slot: only a SCROLLER or COLOR1 to COLOR4 "
                                     "channel has a wheel. Empty the Slot, or Cancel, to leave the set without one.")
                          .arg(attribute),
                      TextFieldSlotNumber);
    if (gelGoes && slot <= 0)
        return refuseField(QStringLiteral("The gel picked needs a Slot: please give the set the wheel slot (1 to %1) "
                                     "the gel goes into.")
                          .arg(consolevalues::kLastSlot),
                      TextFieldSlotNumber);

    // 3b. A name the file format keeps for a function without sets would leave the
    // export; a set keeps its name only when it has it already.
    const QString name = TextFieldName->text();
    if (name.compare(kPlaceholderName, Qt::CaseInsensitive) == 0 &&
        (ButtonAddedNewChanSet || sets->cell(row, 1) != name)) {
        tell(QStringLiteral(
                 "A function cannot be named \"%1\": the fixture file keeps that name for a channel "
                 "function without sets. Please choose another name.")
                 .arg(name));
        return false;
    }

    // What a failed store puts back, and what the wheel rebuild compares with.
    const ListBox::RowCopy before = sets->copyRow(row);
    const QString subAttributeBefore = main->mSubAttributeChannelSets;
    WheelSlotEdit edit;
    if (ButtonAddedNewChanSet)
        edit.row = row;
    else
        edit = WheelSlotEdit::before(*sets, row);
    // A gel picked for the set, and still shown, becomes its slot's medium.
    edit.gelPicked = gelGoes && !gelName_.isEmpty();
    edit.gelName = gelName_;

    // 4. The row.
    main->mSubAttributeChannelSets = subAttribute;
    sets->setCell(row, 0, subAttribute);
    sets->setCell(row, 1, name);
    sets->setCell(row, 2, QString::number(from));
    sets->setCell(row, 3, QString::number(to));
    if (filesOwnKept) {
        // The file's text and its tag stay as they came.
    } else if (slotText == u'-') {
        sets->setCell(row, 4, QStringLiteral("-"));
        sets->setCellTag(row, 4, QString());
    } else if (slotShown) {
        sets->setCell(row, 4, slotText);
        sets->setCellTag(row, 4, mRed + u' ' + mGreen + u' ' + mBlue);
    }
    // Else neither the hidden Slot nor the medium shown beside it is the user's: the
    // set's slot and its colour stay as they were.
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
    // The set stands among its function's sets, as the list shows them once it is
    // read back; the add put it below whichever set was highlighted.
    const int placed = main->keepFunctionTogether(row);
    edit.row = placed;

    // 5. The channel's rows, its remembered channel function and its wheel: all of it
    // or none.
    if (!storeChannelAndWheel(*main, subAttribute, &edit,
                              QStringLiteral("The set %1 was not stored").arg(sets->cell(placed, 1)))) {
        // Back to its place, which the dialog holds, and as it was there.
        if (placed != row) {
            sets->moveRow(placed, row);
            const QSignalBlocker quiet(sets);
            sets->selectOnlyRow(row);
            main->mRowChannelset = row;
        }
        sets->putRow(row, before);
        main->mSubAttributeChannelSets = subAttributeBefore;
        return false;
    }

    // 6. Refresh and close. The list is not read back, but it ticks the set a reading
    // would tick, and every set on the saved set's slot shows the slot's colour as now
    // stored: a gel picked for one recoloured the slot for all of them.
    main->tickDefaultSet();
    showStoredSlotColour(*main, subAttribute, slot);
    main->populateSubAttContainer();
    closingByOwner_ = true;
    close();
    return true;
}

WheelSlotEdit WheelSlotEdit::before(const ListBox& sets, int row) {
    WheelSlotEdit edit;
    edit.row = row;
    edit.subAttributeBefore = sets.cell(row, 0);
    edit.nameBefore = sets.cell(row, 1);
    edit.slotBefore = sets.cell(row, 4);
    edit.colourBefore = sets.cellTag(row, 4);
    edit.slotsBefore = {{edit.subAttributeBefore, edit.slotBefore}};
    return edit;
}

bool WindowChannelsetAdd::RecalculateAndCommitWheels(const WheelSlotEdit* edit) {
    Window1* main = Window1::existing();
    if (!main || !Module1::myDB)
        return false;
    if (!WheelSlotClass::isWheelAttribute(main->mAttributeNameDmxChannels))
        return true; // no wheel to rebuild
    const ListBox* sets = main->ListBoxChannelSets;
    // Each subattribute whose sets carry slots names a wheel; so does the one a set left.
    QStringList subAttributes;
    for (int r = 0; r < sets->rowCount(); ++r) {
        if (consolevalues::wheelSlot(sets->cell(r, 4)) > 0 && !subAttributes.contains(sets->cell(r, 0)))
            subAttributes.append(sets->cell(r, 0));
    }
    if (edit) {
        for (const auto& [subAttribute, slot] : edit->slotsBefore) {
            if (consolevalues::wheelSlot(slot) > 0 && !subAttributes.contains(subAttribute))
                subAttributes.append(subAttribute);
        }
    }

    store::WriteFrame frame(*Module1::myDB);
    for (const QString& subAttribute : subAttributes) {
        if (!rebuildWheel(subAttribute, edit)) {
            frame.fail();
            return false;
        }
    }
    return frame.commit();
}

namespace {

struct StoredSlot {
    QString name;
    QString red, green, blue;
};

QString rgb(const QString& colour, const char* component) {
    return WheelSlotClass::GetIndividualRgbValue(colour, QLatin1StringView(component));
}

bool sameColour(const QString& a, const QString& b) {
    for (const char* c : {"Red", "Green", "Blue"}) {
        if (rgb(a, c) != rgb(b, c))
            return false;
    }
    return true;
}

// One statement on one slot of the wheel named in `wheel`; the slot index is bound last.
bool writeSlot(const WheelSlotClass& wheel, const char* setClause, store::SqlParams params, qint64 slot) {
    const QByteArray sql = QByteArray("UPDATE wheel_table SET ") + setClause + " WHERE " +
                           WheelSlotClass::kWheelRows + " AND WHEEL_SLOT_INDEX = ?";
    params.emplace_back(wheel.wheelIndex());
    params.emplace_back(slot);
    return Module1::myDB->write(sql.constData(), params);
}

} // namespace

bool WindowChannelsetAdd::rebuildWheel(const QString& subAttribute, const WheelSlotEdit* edit) {
    Window1* main = Window1::existing();
    const QString attribute = main->mAttributeNameDmxChannels;
    const ListBox* sets = main->ListBoxChannelSets;
    WheelSlotClass wheel;
    bool stored = false;
    if (!wheel.nameChannelWheel(main->mUIDCurrent, attribute, subAttribute, &stored))
        return false;

    // The stored slots, the first row of each where a slot was stored twice.
    QHash<qint64, StoredSlot> storedSlots;
    if (stored) {
        bool ok = false;
        const QByteArray sql =
            QByteArray("SELECT WHEEL_SLOT_INDEX, WHEEL_SLOT_MEDIA_NAME, WHEEL_SLOT_MEDIA_RED, "
                       "WHEEL_SLOT_MEDIA_GREEN, WHEEL_SLOT_MEDIA_BLUE FROM wheel_table WHERE ") +
            WheelSlotClass::kWheelRows + " ORDER BY P_KEY";
        const store::Rows rows = Module1::myDB->query(sql.constData(), {wheel.wheelIndex()}, &ok);
        if (!ok)
            return false;
        for (const store::Row& row : rows) {
            const qint64 slot = row.integer("WHEEL_SLOT_INDEX");
            if (!storedSlots.contains(slot))
                storedSlots.insert(slot,
                                   {row.text("WHEEL_SLOT_MEDIA_NAME"), row.text("WHEEL_SLOT_MEDIA_RED"),
                                    row.text("WHEEL_SLOT_MEDIA_GREEN"), row.text("WHEEL_SLOT_MEDIA_BLUE")});
        }
    } else if (!wheel.numberNewWheel()) {
        return false;
    }

    bool added = false;
    bool changed = false; // a stored slot renamed, recoloured or removed
    bool joined = false;  // the set saved came to a slot the wheel held
    // A stored slot's name or colour written where it differs from what it was; false
    // when the write failed.
    const auto rename = [&](qint64 slot, const QString& before, const QString& name) {
        if (before == name)
            return true;
        changed = true;
        return writeSlot(wheel, "WHEEL_SLOT_MEDIA_NAME = ?", {name}, slot);
    };
    const auto recolour = [&](qint64 slot, const QString& before, const QString& colour) {
        if (sameColour(before, colour))
            return true;
        changed = true;
        return writeSlot(wheel, "WHEEL_SLOT_MEDIA_RED = ?, WHEEL_SLOT_MEDIA_GREEN = ?, WHEEL_SLOT_MEDIA_BLUE = ?",
                         {rgb(colour, "Red"), rgb(colour, "Green"), rgb(colour, "Blue")}, slot);
    };
    QSet<qint64> used;
    for (int r = 0; r < sets->rowCount(); ++r) {
        // A slot no wheel can hold (a file's beyond the last, or its own text) makes no
        // wheel slot; the set keeps it as the file wrote it.
        const qint64 slotNumber = consolevalues::wheelSlot(sets->cell(r, 4));
        if (slotNumber <= 0 || sets->cell(r, 0) != subAttribute)
            continue;
        const qint64 slot = slotNumber - 1;
        used.insert(slot);
        const QString name = sets->cell(r, 1);
        const QString colour = sets->cellTag(r, 4);
        // A gel picked for the set just saved is its slot's medium, name and colour.
        const bool gelPicked = edit && edit->row == r && edit->gelPicked;
        const bool arrived = edit && edit->row == r &&
                             (consolevalues::wheelSlot(edit->slotBefore) != slotNumber ||
                              edit->subAttributeBefore != subAttribute);
        // A slot a file's wheel lacks stays missing until a command brings a set to it: a
        // set saved unchanged, or another set, adds nothing to the file.
        if (!storedSlots.contains(slot) && edit && !arrived && !gelPicked)
            continue;
        if (!storedSlots.contains(slot)) {
            wheel.WHEEL_SLOT_INDEX = QString::number(slot);
            wheel.WHEEL_SLOT_MEDIA_NAME = gelPicked ? edit->gelName : name;
            wheel.WHEEL_SLOT_MEDIA_RED = rgb(colour, "Red");
            wheel.WHEEL_SLOT_MEDIA_GREEN = rgb(colour, "Green");
            wheel.WHEEL_SLOT_MEDIA_BLUE = rgb(colour, "Blue");
            if (!wheel.CommitToDB())
                return false;
            storedSlots.insert(slot, {wheel.WHEEL_SLOT_MEDIA_NAME, wheel.WHEEL_SLOT_MEDIA_RED,
                                      wheel.WHEEL_SLOT_MEDIA_GREEN, wheel.WHEEL_SLOT_MEDIA_BLUE});
            added = true;
            continue;
        }
        // A slot that was there already changes only for the set just saved, and only
        // in what that save changed.
        if (!edit || edit->row != r)
            continue;
        joined = joined || arrived;
        const StoredSlot& held = storedSlots[slot];
        const QString heldColour = held.red + u' ' + held.green + u' ' + held.blue;
        if (gelPicked) {
            // The gel replaces the slot's medium, for every set on it, whether the set came
            // to the slot or was on it already.
            if (!rename(slot, held.name, edit->gelName) || !recolour(slot, heldColour, colour))
                return false;
        } else if (arrived) {
            // Without a gel, a set that comes to a slot the wheel holds (a new set, or one
            // moved there) takes the slot's medium as it is: the slot keeps its name, which
            // the sets already on it and every console show.
            if (!recolour(slot, heldColour, colour))
                return false;
        } else if (!rename(slot, edit->nameBefore, name) || !recolour(slot, edit->colourBefore, colour)) {
            return false;
        }
    }

    // The slots that sets used before the command go when no set uses them now.
    bool gone = false;
    const QList<std::pair<QString, QString>> slotsBefore =
        edit && stored ? edit->slotsBefore : QList<std::pair<QString, QString>>();
    for (const auto& [before, slotText] : slotsBefore) {
        const qint64 left = consolevalues::wheelSlot(slotText) - 1;
        if (before != subAttribute || left < 0 || used.contains(left) || !storedSlots.contains(left))
            continue;
        const QByteArray sql =
            QByteArray("DELETE FROM wheel_table WHERE ") + WheelSlotClass::kWheelRows + " AND WHEEL_SLOT_INDEX = ?";
        if (!Module1::myDB->write(sql.constData(), {wheel.wheelIndex(), left}))
            return false;
        storedSlots.remove(left);
        changed = true;
        gone = storedSlots.isEmpty();
    }
    // The function names the wheel its sets' slots went into, so that the export ties
    // the sets to their slots: a new wheel, and also a stored one it found by its names
    // (a wheel a file brought that no function named), also when the set only came to
    // a slot it held. Without slots there is no wheel, and the function names none. A
    // save that wrote nothing into the wheel and brought no set to it leaves the link as
    // stored, so that an unchanged set changes nothing in the file.
    if (gone) {
        wheel.WHEEL_NUMBER.clear();
        return wheel.linkChannelFunction(main->mUIDCurrent, attribute);
    }
    const bool linkWanted = stored ? (added || changed || joined) && !wheel.NamedByFunction : added;
    return !linkWanted || wheel.linkChannelFunction(main->mUIDCurrent, attribute);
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
    // The slots of the sets that were stored give way to the defaults.
    WheelSlotEdit edit;
    qint64 uid = 0;
    if (numbers::parseInteger(main.mUIDCurrent, &uid)) {
        for (const store::Row& r :
             Module1::myDB->query("SELECT CHANNELFUNCTION_SUBATTRIBUTE, CHANNELSET_SLOT_INDEX FROM "
                                  "channeltype_table WHERE ACTUAL_UID = ?",
                                  {uid}))
            edit.slotsBefore.append(
                {r.text("CHANNELFUNCTION_SUBATTRIBUTE"), r.text("CHANNELSET_SLOT_INDEX")});
    }
    // The regenerated sets' channel function is remembered with them, as a new
    // channel's is: without it the function has no values to show or export.
    if (!storeChannelAndWheel(main, main.mSubAttributeChannelSets, &edit,
                              QStringLiteral("The default sets of channel %1 were not stored")
                                  .arg(main.mAttributeNameDmxChannels))) {
        sets->putAllRows(before);
        main.mSubAttributeChannelSets = subAttributeBefore;
        return false;
    }
    // Listed as stored, so the Default box shows which set holds the default.
    main.PopulateChannelSetListbox();
    main.populateSubAttContainer();
    return true;
}
