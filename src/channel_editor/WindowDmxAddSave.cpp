// Ending the DMX channel dialog: saving the channel into the main window's lists and
// the working database, cancelling, and the start-address box.

#include "channel_editor/ContainerControlAttributePicker.h"
#include "channel_editor/WindowDmxAdd.h"
#include "shell/CommandUnit.h"
#include "shell/Window1.h"
#include "store/AttributesAlreadyUsed.h"
#include "store/ChannelFunctionDefaults.h"
#include "store/ChannelSetOrder.h"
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
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <optional>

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

// A value of the channel-set list: its whole number, or for a text a file brought
// (which the store keeps as text) its leading number, as the store reads it.
qint64 listedValue(const QString& text) {
    return consolevalues::isWholeNumberText(text, false) ? consolevalues::wholeValue(text)
                                                          : numbers::wholeNumber(text);
}

// A function's DMX range at 24 bits as the store holds it; negative where it is text.
qint64 storedFunctionValue(const QString& text) {
    return consolevalues::isWholeNumberText(text, false) ? consolevalues::wholeValue(text) : -1;
}

// The channel's sets as the list shows them, which is what the store holds, as the
// rule for its sets takes them: the placeholder of a function without sets, and a
// range a file gave as text, are no sets to lay out. Each set carries its function's
// range as the panel shows it: the first stored row of the function. False when the
// store could not be read (the message has been shown).
bool listedRanges(const ListBox& sets, const QString& uid, QList<ChannelSetRange>* ranges) {
    qint64 id = 0;
    QHash<QString, std::pair<qint64, qint64>> functionRanges;
    if (numbers::parseInteger(uid, &id)) {
        bool ok = false;
        const store::Rows rows = Module1::myDB->query(
            "SELECT CHANNELFUNCTION_SUBATTRIBUTE, CHANNELFUNCTION_MIN_DMX_24, CHANNELFUNCTION_MAX_DMX_24 "
            "FROM channeltype_table WHERE ACTUAL_UID = ? ORDER BY P_KEY",
            {id}, &ok);
        if (!ok)
            return false;
        for (const store::Row& row : rows) {
            const QString function = row.text("CHANNELFUNCTION_SUBATTRIBUTE");
            if (!functionRanges.contains(function))
                functionRanges.insert(function, {storedFunctionValue(row.text("CHANNELFUNCTION_MIN_DMX_24")),
                                                 storedFunctionValue(row.text("CHANNELFUNCTION_MAX_DMX_24"))});
        }
    }
    for (int r = 0; r < sets.rowCount(); ++r) {
        const QString from = sets.cell(r, 2);
        const QString to = sets.cell(r, 3);
        const auto functionRange = functionRanges.value(sets.cell(r, 0), {-1, -1});
        ranges->append({sets.cell(r, 0), listedValue(from), listedValue(to), listedValue(sets.cellTag(r, 6)),
                        consolevalues::isWholeNumberText(from, false) && consolevalues::isWholeNumberText(to, false) &&
                            sets.cell(r, 1).compare(QLatin1StringView("none defined"), Qt::CaseInsensitive) != 0,
                        functionRange.first, functionRange.second});
    }
    return true;
}

// Why the channel's sets cannot be taken to the other resolution, naming the two sets
// that would share a value, or the set that would leave its function; empty when they
// can.
QString rescaleRefusal(const QString& attribute, const ListBox& sets, const QList<ChannelSetRange>& given,
                       const ChannelSetsRescaled& rescaled, bool toSixteenBit) {
    if (rescaled.kept())
        return {};
    const auto named = [&](qsizetype i) {
        const int r = int(i);
        return QStringLiteral("\"%1\" (%2\u2013%3)").arg(sets.cell(r, 1), sets.cell(r, 2), sets.cell(r, 3));
    };
    const QString bits = toSixteenBit ? QStringLiteral("16") : QStringLiteral("8");
    if (rescaled.leavesItsFunction()) {
        const ChannelSetRange& set = given[rescaled.clash[0]];
        const auto range = [&](bool sixteenBit) {
            return QStringLiteral("%1\u2013%2")
                .arg(functionValueAt(set.functionMin24, sixteenBit))
                .arg(functionValueAt(set.functionMax24, sixteenBit));
        };
        return QStringLiteral(
                   "The channel %1 cannot be made %2-bit: its set %3 would leave the range of its function %4 "
                   "(%5), which is %6 at %2 bits. Move the set into it, or keep the 16-Bit box %7.")
            .arg(attribute, bits, named(rescaled.clash[0]), set.function, range(!toSixteenBit), range(toSixteenBit),
                 toSixteenBit ? QStringLiteral("unticked") : QStringLiteral("ticked"));
    }
    const auto function = [&](qsizetype i) { return sets.cell(int(i), 0); };
    const QString functions = function(rescaled.clash[0]) == function(rescaled.clash[1])
                                  ? function(rescaled.clash[0])
                                  : function(rescaled.clash[0]) + QStringLiteral(" and ") + function(rescaled.clash[1]);
    if (toSixteenBit)
        return QStringLiteral(
                   "The channel %1 cannot be made 16-bit: its sets %2 and %3 of %4 would share a value "
                   "at 16 bits. Move one of them, then save again.")
            .arg(attribute, named(rescaled.clash[0]), named(rescaled.clash[1]), functions);
    return QStringLiteral(
               "The channel %1 cannot be made 8-bit: its sets %2 and %3 of %4 lie within one step of "
               "8 bits, so at 8 bits they would share a value. Move one of them apart, or keep the "
               "16-Bit box ticked.")
        .arg(attribute, named(rescaled.clash[0]), named(rescaled.clash[1]), functions);
}

// The sets at the channel's new resolution, into the list that the store then writes.
// A default the row does not carry stays none.
void listRescaled(ListBox& sets, const ChannelSetsRescaled& rescaled) {
    for (int r = 0; r < sets.rowCount(); ++r) {
        const ChannelSetRange& now = rescaled.rows[r];
        sets.setCell(r, 2, QString::number(now.from));
        sets.setCell(r, 3, QString::number(now.to));
        if (!sets.cellTag(r, 6).isEmpty())
            sets.setCellTag(r, 6, QString::number(now.defaultValue));
    }
}

// The first entry a console could not use, said and given the focus; false when every
// entry is usable. An entry is checked where the user typed it; one left as loaded is
// written back as it was, unless the resolution its rule depends on changed.
bool refuseUnusableEntry(const WindowDmxAdd& dialog, const ListBox& list, int row) {
    const ContainerControlAttributePicker* picker = dialog.ContainerControlAttributePicker1;
    auto typed = [&](const QLineEdit* field, int column) {
        return showninput::enteredByUser(dialog.ButtonAddedNewRow, list, row, field, column);
    };
    const bool sixteenBit = picker->CheckBox16Bit->isChecked();
    const bool resolutionChanged = !dialog.ButtonAddedNewRow && row >= 0 && sixteenBit != dialog.UnitsWere16Bit;
    // A physical entry is named by the label beside it.
    auto degrees = [](const QLabel* label) {
        QString name = label->text().trimmed();
        if (name.endsWith(u':'))
            name.chop(1);
        return name;
    };
    auto physical = [&](const QLineEdit* entry, const QLabel* label) {
        return entry->text().trimmed().isEmpty() ? QString()
                                                 : consolevalues::physicalValueProblem(degrees(label), entry->text());
    };

    QLineEdit* coarse = picker->TextFieldDmxCoarse;
    QLineEdit* fine = picker->TextFieldDmxFine;
    QLineEdit* highlight = picker->TextFieldHighlight;
    // A ticked box with no fine channel would store an 8-bit channel whose values the
    // box took to 16 bits: the channel is 16-bit by its fine channel alone.
    QString fineProblem =
        typed(fine, 1) ? consolevalues::channelNumberProblem(QStringLiteral("Fine channel"), fine->text()) : QString();
    if (fineProblem.isEmpty() && sixteenBit && !consolevalues::isSixteenBitChannel(fine->text()))
        fineProblem = QStringLiteral("The 16-Bit box is ticked, so the channel needs a fine channel: Fine channel "
                                     "must be a whole number from 1 to 512. Untick the box for an 8-bit channel.");
    const bool checkHighlight =
        !highlight->text().trimmed().isEmpty() && (typed(highlight, 5) || resolutionChanged);
    const std::pair<QLineEdit*, QString> checks[] = {
        {coarse, typed(coarse, 0) ? consolevalues::channelNumberProblem(QStringLiteral("Coarse channel"), coarse->text())
                                  : QString()},
        {fine, fineProblem},
        {picker->TextFieldPhysEntry1, physical(picker->TextFieldPhysEntry1, picker->LabelPhys1)},
        {picker->TextFieldPhysEntry2, physical(picker->TextFieldPhysEntry2, picker->LabelPhys2)},
        {highlight, checkHighlight ? consolevalues::dmxValueProblem(QStringLiteral("Highlight"), highlight->text(),
                                                                    consolevalues::dmxTop(sixteenBit))
                                   : QString()},
    };
    for (const auto& [field, problem] : checks) {
        if (problem.isEmpty())
            continue;
        refuseField(problem, field);
        return true;
    }
    return false;
}

// The text a checked number is stored as: its digits without blanks or leading zeros,
// so that the list shows what the database holds. An entry left as loaded stays.
QString storedNumberText(const QString& text, bool typed) {
    if (!typed || !consolevalues::isWholeNumberText(text, false))
        return text;
    return QString::number(consolevalues::wholeValue(text));
}

// A physical entry as degrees; an empty one is a range not entered.
double degreesEntered(const QLineEdit* entry) {
    return entry->text().trimmed().isEmpty() ? 0 : consolevalues::decimalValue(entry->text());
}

// The wheels that storing a channel under another attribute deletes with it, as
// DBAccessController::DeleteUnusedWheels finds them once the channel's rows are gone:
// those its functions name, and those of its old attribute whose function no other
// channel of that attribute has; either only while no other channel's function names
// it. One row per slot.
constexpr const char* kWheelsThatGo =
    "SELECT w.WHEEL_INDEX, w.WHEEL_SLOT_INDEX, w.WHEEL_SLOT_MEDIA_NAME FROM wheel_table AS w "
    "WHERE (w.WHEEL_INDEX + 1 IN (SELECT c.CHANNELFUNCTION_WHEEL_NUMBER FROM channeltype_table AS c "
    "WHERE c.ACTUAL_UID = ?1) "
    "OR (w.WHEEL_ATTRIBUTE_NAME = ?2 COLLATE NOCASE AND NOT EXISTS (SELECT 1 FROM channeltype_table AS c "
    "WHERE c.ACTUAL_UID IS NOT ?1 AND c.CHANNELTYPE_ATTRIBUTE_NAME = w.WHEEL_ATTRIBUTE_NAME COLLATE NOCASE "
    "AND c.CHANNELFUNCTION_SUBATTRIBUTE IS w.WHEEL_SUBATTRIBUTE))) "
    "AND NOT EXISTS (SELECT 1 FROM channeltype_table AS c WHERE c.ACTUAL_UID IS NOT ?1 "
    "AND c.CHANNELFUNCTION_WHEEL_NUMBER = w.WHEEL_INDEX + 1) "
    "ORDER BY w.WHEEL_INDEX, w.WHEEL_SLOT_INDEX, w.P_KEY";

// More sets or slots than this are counted rather than named.
constexpr qsizetype kNamedAtMost = 6;

// "a", "a and b", "a, b and c".
QString asSentence(QStringList parts) {
    if (parts.size() < 2)
        return parts.join(QString());
    const QString last = parts.takeLast();
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// Whether the stored rows of a channel are the sets and function values a new channel
// of its attribute gets, untouched since: one function, the attribute's first
// subattribute, its default sets at the channel's resolution with their default value
// and no slot, and the function values the dialog gave it (with or without a
// subtractive colour shortcut, as its default value tells): the channel's own, which
// another channel of the attribute does not share.
bool holdsOnlyDefaults(const store::Rows& rows, const QString& attribute, bool* ok) {
    *ok = true;
    if (rows.empty())
        return true;
    const QString sub = channelfunctiondefaults::firstSubattribute(attribute);
    if (sub.isEmpty())
        return false;
    const bool sixteenBit = consolevalues::isSixteenBitChannel(rows.front().text("CHANNELTYPE_FINE_VALUE"));
    QList<channelfunctiondefaults::DefaultSet> shown;
    for (const store::Row& row : rows) {
        if (row.text("CHANNELFUNCTION_SUBATTRIBUTE") != sub || row.text("CHANNELSET_SLOT_INDEX") != u'-' ||
            !row.text("CHANNELSET_AUTO_CREATE").isEmpty())
            return false;
        shown.append({row.text("CHANNELSET_NAME"), row.text("CHANNELSET_FROM_DMX"), row.text("CHANNELSET_TO_DMX"),
                      row.text("CHANNELTYPE_DEFAULT")});
    }
    if (!channelfunctiondefaults::areDefaultSets(shown, sub, sixteenBit))
        return false;
    // Every row of the function carries its values.
    QStringList values;
    for (const char* column : {"CHANNELFUNCTION_FROM", "CHANNELFUNCTION_TO", "CHANNELFUNCTION_PHYSFROM",
                               "CHANNELFUNCTION_PHYSTO", "CHANNELFUNCTION_MIN_DMX_24", "CHANNELFUNCTION_MAX_DMX_24"})
        values.append(rows.front().text(column));
    for (const QString& shortcut : {QString(), QStringLiteral("Cyan")}) {
        const QString start = channelfunctiondefaults::defaultSets(sub, sixteenBit, shortcut).front().defaultValue;
        const bool sameStart = std::all_of(shown.cbegin(), shown.cend(),
                                           [&](const auto& set) { return set.defaultValue == start; });
        if (sameStart && values == channelfunctiondefaults::rememberedTexts(sub, shortcut))
            return true;
    }
    return false;
}

// What storing the channel under another attribute removes that a new channel of its
// attribute would not hold, named as the question names it: "\"Open\" (0–9), the
// function X and its wheel of 2 slots (Open, Red)"; empty when it holds nothing else.
// Null when the store could not be read (the message has been shown).
std::optional<QString> workAnAttributeChangeRemoves(const QString& uid, const QString& attribute) {
    qint64 id = 0;
    if (!numbers::parseInteger(uid, &id))
        return QString();
    bool ok = false;
    const store::Rows rows = channelsetorder::channelRows(
        *Module1::myDB, id,
        "CHANNELTYPE_FINE_VALUE, CHANNELFUNCTION_SUBATTRIBUTE, CHANNELSET_NAME, CHANNELSET_FROM_DMX, "
        "CHANNELSET_TO_DMX, CHANNELSET_SLOT_INDEX, CHANNELSET_AUTO_CREATE, CHANNELTYPE_DEFAULT, "
        "CHANNELFUNCTION_FROM, CHANNELFUNCTION_TO, CHANNELFUNCTION_PHYSFROM, CHANNELFUNCTION_PHYSTO, "
        "CHANNELFUNCTION_MIN_DMX_24, CHANNELFUNCTION_MAX_DMX_24",
        &ok);
    if (!ok)
        return std::nullopt;
    const store::Rows wheelRows = Module1::myDB->query(kWheelsThatGo, {id, attribute}, &ok);
    if (!ok)
        return std::nullopt;
    const bool onlyDefaults = holdsOnlyDefaults(rows, attribute, &ok);
    if (!ok)
        return std::nullopt;

    QStringList parts;
    if (!onlyDefaults) {
        QStringList sets;
        QStringList functionsWithoutSets;
        for (const store::Row& row : rows) {
            const QString name = row.text("CHANNELSET_NAME");
            // A function the file gave without sets stands as a placeholder row.
            if (name.compare(QLatin1StringView("none defined"), Qt::CaseInsensitive) == 0)
                functionsWithoutSets.append(QStringLiteral("the function ") +
                                            row.text("CHANNELFUNCTION_SUBATTRIBUTE"));
            else
                sets.append(QStringLiteral("\"%1\" (%2\u2013%3)")
                                .arg(name, row.text("CHANNELSET_FROM_DMX"), row.text("CHANNELSET_TO_DMX")));
        }
        if (sets.size() > kNamedAtMost)
            parts.append(QStringLiteral("its %1 sets").arg(sets.size()));
        else
            parts.append(sets);
        parts.append(functionsWithoutSets);
    }
    // Each wheel with its slots, in slot order; a slot stored twice counts once.
    for (size_t i = 0; i < wheelRows.size();) {
        const qint64 wheel = wheelRows[i].integer("WHEEL_INDEX");
        QList<qint64> slotsSeen;
        QStringList media;
        for (; i < wheelRows.size() && wheelRows[i].integer("WHEEL_INDEX") == wheel; ++i) {
            const qint64 slot = wheelRows[i].integer("WHEEL_SLOT_INDEX");
            if (slotsSeen.contains(slot))
                continue;
            slotsSeen.append(slot);
            media.append(wheelRows[i].text("WHEEL_SLOT_MEDIA_NAME").trimmed());
        }
        QString named = slotsSeen.size() == 1 ? QStringLiteral("its wheel of 1 slot")
                                              : QStringLiteral("its wheel of %1 slots").arg(slotsSeen.size());
        if (media.size() <= kNamedAtMost && !media.contains(QString()))
            named += QStringLiteral(" (%1)").arg(media.join(QStringLiteral(", ")));
        parts.append(named);
    }
    return asSentence(parts);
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

    // The save writes only the channel the dialog holds, wherever its row is now.
    const int row = rowOfChannelShown(*this, *dmxList);

    // Numbers a console can use, each by its one rule; the first that is not is named
    // and nothing is stored.
    if (refuseUnusableEntry(*this, *dmxList, row))
        return false;
    auto typed = [&](const QLineEdit* field, int column) {
        return showninput::enteredByUser(ButtonAddedNewRow, *dmxList, row, field, column);
    };
    const QString coarseText =
        storedNumberText(picker->TextFieldDmxCoarse->text(), typed(picker->TextFieldDmxCoarse, 0));
    QString fineText = storedNumberText(picker->TextFieldDmxFine->text(), typed(picker->TextFieldDmxFine, 1));
    // A fine channel of 0 typed is none: stored empty, as the list shows an 8-bit
    // channel. One left as loaded stays as its file has it, in the list too.
    if (!picker->CheckBox16Bit->isChecked() && typed(picker->TextFieldDmxFine, 1))
        fineText.clear();
    const QString highlightText =
        storedNumberText(picker->TextFieldHighlight->text(), typed(picker->TextFieldHighlight, 5));

    // 1. Channel numbers.
    const qint32 coarse = numbers::wholeNumber(coarseText);
    const qint32 fine = numbers::wholeNumber(fineText);
    if (coarse < 1 && fine < 1) {
        const QString answer = Module1::displayDialogBox(
            QStringLiteral("There is no Coarse or Fine channel entered.  Do you really want to create a virtual "
                           "channel for this attribute?"),
            QStringLiteral("Yes"), QStringLiteral("Cancel"), QStringLiteral("FALSE>>>>"), false);
        if (answer == QLatin1StringView("cancelPressed"))
            return false;
    } else if (coarse < 1 && fine > 0) {
        return refuseField(QStringLiteral("A Coarse Channel is required."), picker->TextFieldDmxCoarse);
    } else if (fine == coarse) {
        return refuseField(QStringLiteral("The Fine Channel cannot be the same as the Coarse Channel."),
                           picker->TextFieldDmxFine);
    }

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

    // A channel that holds more than a new one of its attribute would loses it with its
    // attribute: the user says so first, or returns to the dialog with nothing stored.
    if (attributeChanged && !ButtonAddedNewRow) {
        const std::optional<QString> removed = workAnAttributeChangeRemoves(LabelUID->text(), previousAttribute);
        if (!removed)
            return false;
        if (!removed->isEmpty()) {
            const QString answer = Module1::displayDialogBox(
                QStringLiteral("Save replaces the sets of %1 with the default sets of %2; %3 will be removed.")
                    .arg(previousAttribute, attribute, *removed),
                QStringLiteral("Replace"), QStringLiteral("Go Back"), QString(), false);
            if (answer != QLatin1StringView("actionPressed"))
                return false;
        }
    }

    // Kept sets follow a change between 8 and 16 bits as a whole; where they cannot,
    // nothing is stored and the two sets are named.
    // They change exactly when the save gives the channel a fine channel or takes it away.
    const bool sixteenBit = consolevalues::isSixteenBitChannel(fineText);
    const bool rescale = !ButtonAddedNewRow && !attributeChanged && sixteenBit != UnitsWere16Bit;
    std::optional<ChannelSetsRescaled> rescaled;
    if (rescale) {
        QList<ChannelSetRange> ranges;
        if (!listedRanges(*main->ListBoxChannelSets, LabelUID->text(), &ranges))
            return false;
        rescaled = rescaleSetsBetween8And16Bit(ranges, sixteenBit);
        const QString refusal = rescaleRefusal(attribute, *main->ListBoxChannelSets, ranges, *rescaled, sixteenBit);
        if (!refusal.isEmpty())
            return refuseField(refusal, picker->CheckBox16Bit);
    }

    // 4. Physical ranges for the channel-function defaults, with their decimals.
    const double entry1 = degreesEntered(picker->TextFieldPhysEntry1);
    const double entry2 = degreesEntered(picker->TextFieldPhysEntry2);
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
    const QString uid = LabelUID->text();
    main->mRowDmxChannels = row;
    main->mUIDCurrent = uid;
    dmxList->setCellType(row, 4, ListBox::CellType::CheckBox);
    dmxList->setCellCheck(row, 4, CheckBoxDmxBreak->isChecked());
    if (CheckBoxDmxBreak->isChecked())
        main->mIsDmxBreak = QStringLiteral("yes");
    dmxList->setCell(row, 0, coarseText);
    dmxList->setCell(row, 1, fineText);
    dmxList->setCell(row, 2, attribute);
    dmxList->setCell(row, 3, uid);
    dmxList->setCell(row, 5, highlightText);

    // 6. The selection context.
    main->mAttributeNameDmxChannels = attribute;
    main->mAttributeCoarseDmxChannels = coarseText;
    main->mAttributeFineDmxChannels = fineText;
    main->mAttributeHighlightValue = highlightText;
    main->mUID = numbers::wholeNumber(uid);

    // 7. Default channel sets for a new channel or a new attribute.
    const bool generated = ButtonAddedNewRow || attributeChanged;
    if (ButtonAddedNewRow) {
        generateMaxMinChannelsets();
    } else if (attributeChanged) {
        main->ListBoxChannelSets->removeAllRows();
        generateMaxMinChannelsets();
    }

    // 8. The channel's rows, replaced as a whole. Kept sets follow a change between 8
    // and 16 bits, as the highlight did in the panel when the change was made: the
    // list takes them at the new resolution, so the store writes them once.
    if (rescaled)
        listRescaled(*main->ListBoxChannelSets, *rescaled);
    main->StoreSelectedChannel();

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
