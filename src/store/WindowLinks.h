#pragma once

#include <QString>

// What the data-access class reads and empties of the windows, without including a
// widget header. Each window implements its interface and registers itself while it
// exists; tests register fakes.

// The main window's two lists and the channel it has selected.
class MainWindowListsLink {
public:
    virtual ~MainWindowListsLink() = default;

    // `Window1.mUIDCurrent`: the UID text of the selected channel.
    virtual QString currentChannelUid() const = 0;

    // `Window1.ListBoxDMXChannels`, one row per channel in list order.
    virtual int dmxChannelRowCount() const = 0;
    // The text of the row's "UID" cell.
    virtual QString dmxChannelUid(int row) const = 0;
    // The text of the row's "Attribute" cell: how a message names the channel.
    virtual QString dmxChannelAttribute(int row) const {
        Q_UNUSED(row);
        return {};
    }
    // Whether the row's "StartAddr" box is ticked.
    virtual bool dmxChannelStartsAddress(int row) const = 0;
    // Whether the row is the one a dialog is adding: it holds no stored channel yet,
    // so storing the list order passes it by without a word.
    virtual bool dmxChannelIsBeingAdded(int row) const {
        Q_UNUSED(row);
        return false;
    }

    // Removes every row of `Window1.ListBoxChannelSets`.
    virtual void removeAllChannelSetRows() = 0;
    // The channel sets have been numbered anew (the export numbers them as it writes
    // them): the channel-set list shows the current channel's sets in their new order.
    virtual void channelSetsRenumbered() {}
    // Removes every row of `Window1.ListBoxDMXChannels`.
    virtual void removeAllDmxChannelRows() = 0;
};

// The subattribute range panel embedded in the main window.
class SubAttributePanelLink {
public:
    virtual ~SubAttributePanelLink() = default;

    // Empties the six range fields: encoder from and to, DMX range from and to,
    // physical from and to, in this order. Labels, check box and chip stay.
    virtual void clearRangeFields() = 0;
    // Whether a range field holds a text typed and not stored yet (its field has not
    // been left since).
    virtual bool holdsUnsavedInput() const { return false; }
};

// The attribute list of the module grid window ("Patch", "Attribute Name", "Included").
class InstanceAttributeListLink {
public:
    virtual ~InstanceAttributeListLink() = default;

    // Appends a row: first cell the coarse channel with the start-address number as
    // its tag, second cell the attribute; the "Included" cell stays as the list makes it.
    virtual void appendInstanceAttribute(const QString& patch, const QString& startAddress,
                                         const QString& attributeName) = 0;
};

// Registration: a window sets itself when it is built and null when it goes.
// Null means the window is not open.
namespace WindowLinks {

MainWindowListsLink* mainWindowLists();
void setMainWindowLists(MainWindowListsLink* link);

SubAttributePanelLink* subAttributePanel();
void setSubAttributePanel(SubAttributePanelLink* link);

InstanceAttributeListLink* instanceAttributeList();
void setInstanceAttributeList(InstanceAttributeListLink* link);

} // namespace WindowLinks
