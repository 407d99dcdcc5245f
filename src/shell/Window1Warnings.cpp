#include "shell/Window1.h"

#include "colour_media/WindowScollerWizard.h"
#include "functions/ContainerControlSubAtts.h"
#include "store/DBAccessController.h"
#include "store/Database.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "ui/ListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

// The collision check, the warning timer, the wheel-wizard button and the demo scroller.

namespace {

bool hasWheelWizard(const QString& attribute) {
    for (const char* name : {"SCROLLER", "COLOR1", "COLOR2", "COLOR3"}) {
        if (attribute.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// How many channels use each DMX channel of each start address, as coarse or fine
// channel; a channel whose coarse and fine channel are the same number counts once.
QHash<std::pair<qint64, qint64>, int> channelsPerDmxChannel(const Window1::StoredChannels& stored) {
    QHash<std::pair<qint64, qint64>, int> users;
    for (const Window1::StoredChannelNumbers& c : stored) {
        if (!c.part)
            continue;
        if (c.coarse)
            ++users[{*c.part, *c.coarse}];
        if (c.fine && c.fine != c.coarse)
            ++users[{*c.part, *c.fine}];
    }
    return users;
}

bool hasSelection(const ListBox* list) {
    return list->rowCount() > 0 && list->selectionModel()->hasSelection();
}

} // namespace

void Window1::CheckForErrors() {
    checkCollisions(readStoredChannels());
}

void Window1::checkCollisions(const StoredChannels& stored) {
    // The list order and the numbers are stored by the sequence that calls this
    // (settleDmxList), before the tags it reads were refreshed.
    WarningDuplicateAttribute = false;
    WarningDuplicateChannel = false;
    const QHash<std::pair<qint64, qint64>, int> users = channelsPerDmxChannel(stored);

    ListBox* list = ListBoxDMXChannels;
    // Every editing command refuses a fifth start address, but a file can bring one:
    // it is shown and stops the export like a collision, wherever it came from.
    WarningFifthStartAddress = startAddressesShown() > 4;
    for (int r = 0; r < list->rowCount(); ++r) {
        const QString coarse = list->cell(r, 0);
        const QString fine = list->cell(r, 1);
        const QString startAddress = list->cellTag(r, 4);
        // Only what changes is written: this runs after every command.
        QString marks[3];
        // A channel counts by what is stored, within the start address it is stored in.
        const bool placed = numbers::leadingNumber(startAddress) > 0;
        const std::pair<int, const QString*> channelNumbers[] = {{0, &coarse}, {1, &fine}};
        for (const auto& [column, text] : channelNumbers) {
            // Only a whole number can be a DMX channel another channel shares; an
            // imported text that is none is shown as it is, not reported.
            qint64 number = 0;
            if (!placed || !numbers::parseInteger(*text, &number) || number <= 0)
                continue;
            // A start address that is not a plain number is asked about on its own,
            // which says why it cannot be matched.
            qint64 part = 0;
            const bool duplicate = numbers::parseInteger(startAddress, &part)
                                       ? users.value({part, number}) >= 2
                                       : DBAccessController().DuplicateCoarseFineChecker(*text, startAddress) ==
                                             QLatin1StringView("Duplicate");
            if (duplicate) {
                marks[column] = QStringLiteral("Duplicate");
                WarningDuplicateChannel = true;
            }
        }
        for (int column : {0, 1, 2}) {
            if (list->cellTag(r, column) != marks[column])
                list->setCellTag(r, column, marks[column]);
        }
        // Every start address begins under a double line.
        const ListBox::Border border = list->cellCheck(r, 4) ? ListBox::Border::DoubleThin : ListBox::Border::None;
        for (int column = 0; column < list->columnCount(); ++column) {
            if (list->cellTopBorder(r, column) != border)
                list->setCellTopBorder(r, column, border);
        }
    }
    list->viewport()->update();
}

void Window1::WarningTimer_Action() {
    // Runs every 30 ms: it looks at flags and widgets only, never at the database.
    LabelDuplicateAttribtues->setVisible(WarningDuplicateAttribute);
    LabelDuplicateChannel->setVisible(WarningDuplicateChannel);
    LabelFifthStartAddress->setVisible(WarningFifthStartAddress);

    if (isOpenOtherWindow) {
        for (QPushButton* button : {PushButtonAddRow, PushButtonAddRowChannelset, PushButtonDeleteAllRows,
                                    PushButtonDeleteRow, PushButtonDeleteRowChannelset, PushButtonEditRow,
                                    PushButtonEditRowChannelset})
            button->setEnabled(false);
        return;
    }

    PushButtonAddRow->setEnabled(true);
    const bool hasChannels = ListBoxDMXChannels->rowCount() > 0;
    PushButtonAddRowChannelset->setEnabled(hasChannels);
    ContainerControlSubAtts1->CheckBox1->setEnabled(hasChannels);
    if (!hasChannels)
        PushButtonEditRow->setEnabled(false);

    const bool setSelected = hasSelection(ListBoxChannelSets);
    PushButtonDeleteRowChannelset->setEnabled(setSelected);
    PushButtonEditRowChannelset->setEnabled(setSelected);

    const int selectedChannel = hasSelection(ListBoxDMXChannels) ? ListBoxDMXChannels->selectedRow() : -1;
    PushButtonDeleteRow->setEnabled(selectedChannel >= 0);
    PushButtonEditRow->setEnabled(selectedChannel >= 0);
    if (selectedChannel >= 0) {
        const QString caption = QStringLiteral("Functions of attribute ") + mAttributeNameDmxChannels;
        if (LabelFunctions->text() != caption)
            LabelFunctions->setText(caption);
    }

    // Only a selected channel of a scroller or colour-wheel attribute has a wizard.
    PushButtonScrollerGelstring->setVisible(selectedChannel >= 0 &&
                                            hasWheelWizard(ListBoxDMXChannels->cell(selectedChannel, 2)));
}

void Window1::PushButtonScrollerGelstring_Action() {
    // An open wizard is only brought forward: its unsaved frames stay as they are. A new
    // one belongs to the highlighted channel, so without one it does not open.
    if (!WindowScollerWizard::existing() && !dmxRowIsHighlighted(mRowDmxChannels))
        return;
    WindowScollerWizard* wizard = WindowScollerWizard::instance();
    wizard->show();
    wizard->raise();
    wizard->activateWindow();
}

void Window1::NewScrollerFixtureType() {
    TextFieldFixTypeName->setText(QStringLiteral("Great Scroller"));
    TextFieldManufacturer->setText(QStringLiteral("I Made It"));
    // After the manufacturer, whose change sets it from the manufacturer's name.
    TextFieldShortManufacturer->setText(QStringLiteral("me"));
    TextFieldFixTypeMode->setText(QStringLiteral("Amazing"));
    PopupMenuModuleClass->setCurrentIndex(1);
    PopupMenuModuleBeam->setCurrentIndex(1);
    SliderBeamInt->setValue(10000);
    ListBoxDMXChannels->addRow({QStringLiteral("1"), QString(), QStringLiteral("SCROLLER")});
}
