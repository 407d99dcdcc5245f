// What a channel starts with once it has an attribute: default channel sets in the
// main window's channel-set list, and remembered channel-function values.

#include "channel_editor/WindowDmxAdd.h"
#include "shell/Window1.h"
#include "store/ChannelFunctionDefaults.h"
#include "store/ConsoleValues.h"
#include "store/DBAccessController.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "ui/ListBox.h"

namespace {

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
    // An attribute the catalogue does not know (one that came with an imported file)
    // has no first subattribute to build sets for: the list stays as it is.
    const QString sub = channelfunctiondefaults::firstSubattribute(main->mAttributeNameDmxChannels);
    if (sub.isEmpty())
        return false;

    main->ListBoxChannelSets->removeAllRows();
    const bool sixteenBit = consolevalues::isSixteenBitChannel(main->mAttributeFineDmxChannels);
    for (const channelfunctiondefaults::DefaultSet& set :
         channelfunctiondefaults::defaultSets(sub, sixteenBit, lastColourButton))
        appendRow(*main, sub, set.name, set.from, set.to, set.defaultValue);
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
