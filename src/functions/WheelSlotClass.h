#pragma once

#include <QString>
#include <QtGlobal>

// The record through which one wheel is written to wheel_table: the wheel's names and
// number and, in turn, each slot's data. A writer creates one for one wheel write and
// drops it afterwards.
//
// Calling order for a wheel write: FlushExistingRecords(attribute);
// DetectNextAvailableIndex(); set the four names and WHEEL_NUMBER (AvailableIndex + 1);
// then per slot set the slot's values and call CommitToDB (a writer that lays the
// slots out evenly also sets TotalFrames once and Index per slot, and calls CalcFromDmx
// before and AddRowToChanSets after CommitToDB); finally store WHEEL_NUMBER and
// WHEEL_INDEX on the channel function of WHEEL_SUBATTRIBUTE.
//
// The writes go through the working database's write frame: inside a caller's frame
// they become part of its one transaction, and a failure rolls the whole of it back.
class WheelSlotClass {
public:
    // The lowest wheel index no wheel uses; set by DetectNextAvailableIndex.
    qint32 AvailableIndex = 0;
    // The slot's DMX range at the channel's resolution; set by CalcFromDmx.
    qint32 DmxFrom = 0;
    qint32 DmxTo = 0;
    // 0-based position of the slot being written, and the number of slots of the wheel.
    qint32 Index = 0;
    QString Name;
    qint32 TotalFrames = 0;

    QString WHEEL_ATTRIBUTE_NAME;
    QString WHEEL_FEATURE_NAME;
    // The wheel's 1-based number as decimal text.
    QString WHEEL_NUMBER;
    QString WHEEL_PRESETTYPE_NAME;
    // The slot's 0-based index as decimal text.
    QString WHEEL_SLOT_INDEX;
    QString WHEEL_SLOT_MEDIA_BLUE;
    QString WHEEL_SLOT_MEDIA_GREEN;
    QString WHEEL_SLOT_MEDIA_NAME;
    QString WHEEL_SLOT_MEDIA_RED;
    QString WHEEL_SUBATTRIBUTE;

    // The wheel's 0-based index: WHEEL_NUMBER read as a whole number, less one.
    QString WHEEL_INDEX() const;
    // Range marks of the slot, in slot units from its centre: "0" where the slot
    // begins (first slot) or ends (last slot) at its centre, else "-0.50" and "0.50".
    QString WHEEL_SLOT_FROM() const;
    QString WHEEL_SLOT_TO() const;

    // Appends the current slot as a row of the main window's channel-set list.
    void AddRowToChanSets() const;

    // Sets DmxFrom and DmxTo of slot Index on a wheel of TotalFrames slots at the
    // resolution of the main window's selected channel. False, with nothing changed,
    // when the slots cannot be laid out (see slotRange); the caller says why.
    bool CalcFromDmx();

    // The range of slot `index` of `totalFrames` evenly spread slots over a channel
    // of 8 or 16 bits. One slot covers the whole range. False when there are no slots,
    // more slots than DMX values, or the index lies outside the wheel.
    static bool slotRange(qint64 index, qint64 totalFrames, bool sixteenBit, qint32* from, qint32* to);
    // How many slots a channel can hold: one per DMX value.
    static qint64 maxFrames(bool sixteenBit);

    // Inserts the current slot into wheel_table; false when the write failed (the
    // message has been shown).
    bool CommitToDB() const;

    // Sets AvailableIndex to the smallest index from 0 up that no wheel uses. False,
    // with AvailableIndex unchanged, when the wheels could not be read: a writer then
    // stops rather than put two wheels under one index.
    bool DetectNextAvailableIndex();

    // Deletes every wheel_table row of the attribute; false when the write failed.
    bool FlushExistingRecords(const QString& attributeName) const;

    // One component of an "R G B" colour text ("Red", "Green" or "Blue").
    static QString GetIndividualRgbValue(const QString& colourText, const QString& componentName);
};
