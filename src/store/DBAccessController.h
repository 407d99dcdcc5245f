#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The data-access class of the working database. A caller creates one for a task,
// fills the column-named properties where an operation reads them, calls one or a
// few operations and drops it; nothing is kept from one object to the next.
//
// Every operation reports its own failures: a failed query shows "DB Error: " and
// answers its empty value (empty text, 0, false, nothing changed), a failed write
// shows "Error: " and is rolled back. None returns a status; callers carry on.
//
// Values travel as text, as they do in the windows' lists. A channel UID, channel
// number, index or range value that has to be a number is checked before anything
// is sent; a column name that an operation takes as an argument must be one of the
// few it knows.
class DBAccessController {
public:
    // One text per `channeltype_table` column that `CommitToDB` writes, named after
    // it; `CHANNELTYPE_DMX_BREAK` goes into `CHANNELTYPE_PART`.
    QString ACTUAL_UID;
    QString CHANNELFUNCTION_ATTRIBUTE_NAME;
    QString CHANNELFUNCTION_FEATURE_NAME;
    QString CHANNELFUNCTION_FROM;
    QString CHANNELFUNCTION_INDEX;
    QString CHANNELFUNCTION_MAX_DMX_24;
    QString CHANNELFUNCTION_MIN_DMX_24;
    QString CHANNELFUNCTION_PHYSFROM;
    QString CHANNELFUNCTION_PHYSTO;
    QString CHANNELFUNCTION_PRESETTYPE_NAME;
    QString CHANNELFUNCTION_SUBATTRIBUTE;
    QString CHANNELFUNCTION_TO;
    QString CHANNELSET_AUTO_CREATE;
    QString CHANNELSET_FROM_DMX;
    QString CHANNELSET_INDEX;
    QString CHANNELSET_NAME;
    QString CHANNELSET_SLOT_FROM;
    QString CHANNELSET_SLOT_INDEX;
    QString CHANNELSET_SLOT_TO;
    QString CHANNELSET_TO_DMX;
    QString CHANNELTYPE_ATTRIBUTE_NAME;
    QString CHANNELTYPE_COARSE_VALUE;
    QString CHANNELTYPE_DEFAULT;
    QString CHANNELTYPE_DMX_BREAK;
    QString CHANNELTYPE_FEATURE_NAME;
    QString CHANNELTYPE_FINE_VALUE;
    QString CHANNELTYPE_HIGHLIGHT_VALUE;
    QString CHANNELTYPE_INDEX;
    QString CHANNELTYPE_PRESETTYPE_NAME;
    QString DMX_BREAK_FLAG;
    QString LISTBOX_INDEX;
    // The export sets it: `UpdateIndex01Type` then numbers channel functions and
    // channel sets too.
    bool ThisUpdateIsForTheExport = false;

    // ---- Channel rows and the whole fixture type ----

    // Inserts one `channeltype_table` row from the 31 texts above. The media and
    // wheel columns stay NULL; an empty text stays an empty text.
    void CommitToDB();
    // Empties the four fixture-type tables together; only when that went through,
    // empties the main window's two lists and the subattribute panel's range fields.
    void DeleteAllDBRows();
    // Deletes every row of the channel selected in the main window (its UID text).
    void PreFlushDelete();
    // Deletes the wheels that a command has just left without a channel: those of the
    // numbers given (the wheels the changed channel's functions named) and those of
    // the attribute (letter case ignored) whose subattribute no channel of the
    // attribute carries any more; each only while no channel's function names it by
    // number. Other wheels are left as they are.
    void DeleteUnusedWheels(const QString& attributeName, const QList<qint64>& wheelNumbers = {});
    // Stores each DMX list row's position and start mark in all rows of its channel.
    void UpdateAllDmxRows();

    // ---- Look-ups and duplicate checks ----

    // "Unique", "Duplicate", or empty for several "DUMMY" channels.
    QString DuplicateAttributeNameChecker(const QString& attributeName);
    // "Unique" or "Duplicate": whether another channel uses the DMX channel as its
    // coarse or fine channel within the same start address. Empty when either text
    // is not a number.
    QString DuplicateCoarseFineChecker(const QString& dmxChannel, const QString& startAddress);
    QString FindAttributeName(const QString& subAttributeName);
    // The channel's stored start-address number; empty when it has no rows.
    QString FindDmxBreakNumber(const QString& uid);
    QString FindFeatureName(const QString& attributeName);
    QString FindPresetTypeName(const QString& attributeName);
    QString FindSubAttrPrettyName(const QString& subAttributeName);
    // How many value sets are remembered for the pair.
    qint32 GetSubAttributeCount(const QString& subAttributeName, const QString& attributeName);
    // How many channels hold a function of the pair: the channels an edit of the pair's
    // remembered values reaches.
    qint32 CountChannelsOfSubAttribute(const QString& subAttributeName, const QString& attributeName);
    // Loads the newest remembered values of the pair into the six range properties
    // (all empty when none are remembered): what a new function of the pair starts with.
    void GetSubAttributeData(const QString& subAttributeName, const QString& attributeName);
    // Loads one channel's own values of its function of that subattribute into the six
    // range properties, and its fine channel into CHANNELTYPE_FINE_VALUE: those of the
    // function's first row, which the export writes. False, with nothing changed, when
    // the channel holds no such function or the channel rows could not be read.
    bool GetChannelFunctionData(const QString& uid, const QString& subAttributeName);
    QString GetSubAttributeDescription(const QString& featureKey);
    // "(s)", "(Hz)", "(%)", "(deg)", "(rpm)" or empty.
    QString GetSubAttributePhysicalUnits(const QString& featureKey);
    // Appends one row per attribute of the fixture type to the module grid's list.
    void LoadInstanceAttributes();
    // 16 when the pair's channel has a fine channel, 8 when not, 0 when no channel
    // row carries the pair.
    qint32 Lookup8Bit16Bit(const QString& subAttributeName, const QString& attributeName);
    bool LookupZoomExists();

    // ---- Renumbering ----

    // Numbers the channels 0, 1, 2... in list order and gives each its start-address
    // number; in export mode also its channel functions and their sets.
    void UpdateIndex01Type();
    // Numbers the channel functions of one channel type by their lowest DMX value,
    // then the sets of each function.
    void UpdateIndex02Function(const QString& channelTypeIndex);
    // Numbers the sets of one channel function by their lower DMX value.
    void UpdateIndex03Set(const QString& channelTypeIndex, const QString& channelFunctionIndex);
    // Sets one column in every row of a channel. The column is one of
    // "LISTBOX_INDEX", "DMX_BREAK_FLAG" and "CHANNELTYPE_PART".
    void UpdateRecords(const QString& uid, const QString& column, const QString& value);

    // ---- Channel-function defaults ----

    // Sets one remembered value of a pair, in every remembered row and in the channel
    // rows that carry the pair. The column is one of the channel-function range and
    // wheel columns of `channeltype_table` ("CHANNELFUNCTION_FROM" ...).
    void UpdateSubattributeData(const QString& subAttributeName, const QString& attributeName,
                                const QString& column, const QString& value);
    // Writes the six range properties into the channel rows of the pair and
    // remembers them as the pair's newest value set.
    void UpdateSubAttributeDefaults();
    // Left from an older way of adding channels; does nothing.
    void z_oldAddWithoutChanneSets();
};
