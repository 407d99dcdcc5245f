// What a channel starts with once it has an attribute: default channel sets in the
// main window's channel-set list, and remembered channel-function values.

#include "channel_editor/WindowDmxAdd.h"
#include "shell/Window1.h"
#include "store/ChannelFunctionDefaults.h"
#include "store/DBAccessController.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "ui/ListBox.h"

namespace {

bool is(const QString& text, const char* name) {
    return text.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0;
}

using channelfunctiondefaults::isColourMix;
using channelfunctiondefaults::subtractive;

void appendRow(Window1& main, const QString& subAttribute, const QString& name, const QString& from,
               const QString& to, const QString& defaultValue) {
    ListBox* list = main.ListBoxChannelSets;
    list->addRow({subAttribute});
    const int row = list->lastIndex();
    list->setCell(row, 1, name);
    list->setCell(row, 2, from);
    list->setCell(row, 3, to);
    list->setCell(row, 4, QStringLiteral("-"));
    list->setCellType(row, 5, ListBox::CellType::CheckBox);
    list->setCellCheck(row, 5, true);
    list->setCellType(row, 6, ListBox::CellType::CheckBox);
    list->setCellCheck(row, 6, false);
    list->setCellTag(row, 6, defaultValue);
    list->setCell(row, 7, main.mUIDCurrent);
}

} // namespace

void WindowDmxAdd::generateMaxMinChannelsets() {
    generateDefaultSets(mLastColourButtonPressed);
}

void WindowDmxAdd::generateMaxMinChannelsetsForOpenDialog() {
    if (WindowDmxAdd* dialog = existing())
        dialog->generateMaxMinChannelsets();
    else
        generateDefaultSets(QString());
}

void WindowDmxAdd::generateRowChannelSets(const QString& subAttribute, const QString& name, const QString& from,
                                          const QString& to, const QString& defaultValue) {
    if (Window1* main = Window1::existing())
        appendRow(*main, subAttribute, name, from, to, defaultValue);
}

bool WindowDmxAdd::generateDefaultSets(const QString& lastColourButton) {
    Window1* main = Window1::existing();
    if (!main)
        return false;
    bool ok = false;
    const store::Rows first = Module1::myDB->query(
        "SELECT SUBATTRIBUTE_NAME FROM presettypes_table WHERE ATTRIBUTE_NAME IS ? "
        "ORDER BY FIRSTSUBATTRIBUTE DESC, P_KEY LIMIT 1",
        {main->mAttributeNameDmxChannels}, &ok);
    // An attribute the catalogue does not know (one that came with an imported file)
    // has no first subattribute to build sets for: the list stays as it is.
    if (!ok || first.empty())
        return false;
    const QString sub = first.front().text("SUBATTRIBUTE_NAME");

    main->ListBoxChannelSets->removeAllRows();
    const bool sixteenBit = numbers::leadingNumber(main->mAttributeFineDmxChannels) > 0;
    const QString max = sixteenBit ? QStringLiteral("65535") : QStringLiteral("255");
    const QString mid = sixteenBit ? QStringLiteral("32768") : QStringLiteral("128");
    const QString zero = QStringLiteral("0");
    auto row = [&](const char* name, const QString& from, const QString& to, const QString& defaultValue) {
        appendRow(*main, sub, QString::fromLatin1(name), from, to, defaultValue);
    };

    if (is(sub, "DIM")) {
        row("closed", zero, zero, zero);
        row("open", max, max, zero);
    } else if (is(sub, "PAN") || is(sub, "TILT")) {
        row("min", zero, zero, mid);
        row("home", mid, mid, mid);
        row("max", max, max, mid);
    } else if (isColourMix(sub) && !subtractive(lastColourButton)) {
        // An additive colour starts at full.
        row("min", zero, zero, max);
        row("max", max, max, max);
    } else {
        row("min", zero, zero, zero);
        row("max", max, max, zero);
    }
    main->mSubAttributeChannelSets = sub;
    return true;
}

void WindowDmxAdd::UpdateSubattributeDefaults() {
    // The values depend on the shortcut, which is forgotten once they are taken.
    storeChannelFunctionDefaults(this);
}

void WindowDmxAdd::UpdateSubattributeDefaultsForOpenDialog() {
    if (WindowDmxAdd* dialog = existing())
        dialog->UpdateSubattributeDefaults();
    else
        storeChannelFunctionDefaults(nullptr);
}

void WindowDmxAdd::storeChannelFunctionDefaults(WindowDmxAdd* dialog) {
    Window1* main = Window1::existing();
    if (!main)
        return;
    const QString lastColourButton = dialog ? dialog->mLastColourButtonPressed : QString();
    if (dialog)
        dialog->CancelColourShortcuts();
    channelfunctiondefaults::remember(main->mSubAttributeChannelSets, main->mAttributeNameDmxChannels,
                                      lastColourButton);
}
