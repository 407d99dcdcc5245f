#pragma once

#include "store/Database.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <utility>

// The record through which one wheel is written to wheel_table: the wheel's names and
// number and, in turn, each slot's data. A writer creates one for one wheel write and
// drops it afterwards.
//
// Calling order for a wheel write: nameChannelWheel (the four names and the number of
// the channel's own wheel); FlushWheel where the whole wheel is rewritten; numberNewWheel;
// then per slot set the slot's values and call CommitToDB (a writer that lays the
// slots out evenly also sets TotalFrames once and Index per slot, and calls CalcFromDmx
// before and AddRowToChanSets after CommitToDB); finally linkChannelFunction stores
// WHEEL_NUMBER and WHEEL_INDEX on the channel's function of WHEEL_SUBATTRIBUTE.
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
    // The DMX values CalcFromDmx shares out among the slots, at the channel's
    // resolution: the wheel function's own range. The whole channel while
    // DmxHighest is below 0.
    qint32 DmxLowest = 0;
    qint32 DmxHighest = -1;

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
    // Whether the channel's function names the wheel by number already (its rows carry
    // the link); false for a wheel found by its names or a new one. Set by nameWheel.
    bool NamedByFunction = false;

    // The wheel's 0-based index: WHEEL_NUMBER read as a whole number, less one.
    QString WHEEL_INDEX() const;
    // Range marks of the slot, in slot units from its centre: "0" where the slot
    // begins (first slot) or ends (last slot) at its centre, else "-0.50" and "0.50".
    QString WHEEL_SLOT_FROM() const;
    QString WHEEL_SLOT_TO() const;

    // Sets the four names of the wheel that the attribute owns (SCROLLER, COLOR1 to
    // COLOR4, letter case ignored); false, with the names left as they were, for any
    // other attribute, which has no wheel.
    bool setWheelNames(const QString& attribute);

    // ---- Which wheel a channel has ----
    // A channel's wheel is the one its function names by number: the link a file gives
    // each function, which every wheel write stores on the channel's rows of that
    // function and every store of the channel keeps. Only a function without one is
    // given a wheel by the channel's attribute as stored (compared without letter case)
    // and the subattribute: a wheel of those names that no channel names by number,
    // else a new one. Two channels of one attribute (two heads of a fixture) so keep
    // their own wheels. Every writer and reader of a channel's wheel finds it here.

    // Whether the attribute owns a wheel (SCROLLER, COLOR1 to COLOR4, letter case ignored).
    static bool isWheelAttribute(const QString& attribute);
    // Whether the subattribute is the slot subattribute the catalogue gives a wheel
    // attribute (SCROLLERSELECT, COLOR1 to COLOR4, letter case ignored).
    static bool isWheelSubAttribute(const QString& subAttribute);
    // The subattribute of a channel's wheel: that of the channel's first set with a
    // slot, in the order given, else the one the attribute owns for a new wheel.
    // Each pair holds a set's subattribute and its slot cell.
    static QString wheelSubAttributeOf(const QString& attribute,
                                       const QList<std::pair<QString, QString>>& sets);
    // The same from the channel's stored rows.
    static QString storedWheelSubAttribute(const QString& uid, const QString& attribute);
    // Names the wheel of the channel's function of that subattribute, as stored now.
    // A stored wheel keeps its names and its number (*stored becomes true). A new one
    // takes the channel's attribute as stored, the subattribute, the owned feature and
    // preset type, and the number the function names, or none yet (numberNewWheel).
    // False when there is no such wheel and the attribute owns none, or the wheels
    // could not be read (the message has been shown).
    bool nameChannelWheel(const QString& uid, const QString& attribute, const QString& subAttribute,
                          bool* stored);
    // The same for a function whose wheel number (the stored link, any text) is known.
    bool nameWheel(const QString& link, const QString& attribute, const QString& subAttribute, bool* stored);
    // Gives a wheel without a number the lowest free one; false when the wheels could
    // not be read.
    bool numberNewWheel();

    // The medium that a channel's wheel of that subattribute holds in slot `slot`
    // (0-based): its name and colour as "R G B" text, as stored, from the first row
    // of the slot. False when the wheel (named as nameChannelWheel names it) is not
    // stored or does not hold that slot.
    struct SlotMedium {
        QString name;
        QString colour;
    };
    static bool heldSlotMedium(const QString& uid, const QString& attribute, const QString& subAttribute,
                               qint64 slot, SlotMedium* medium);
    // The condition that picks the rows of the wheel named; binds wheelIndex().
    static const char* const kWheelRows;
    qint64 wheelIndex() const;
    // Deletes the rows of the wheel named; false when the write failed.
    bool FlushWheel() const;
    // Stores WHEEL_NUMBER, empty for none, as the wheel of the channel's function of
    // WHEEL_SUBATTRIBUTE: on that function's rows, which the export writes, and as the
    // remembered value of the (subattribute, attribute) pair, which two heads share.
    // Another channel's rows are not touched. False when a write failed.
    bool linkChannelFunction(const QString& uid, const QString& attribute) const;

    // The wheel links of a channel's functions as stored (number and index of each
    // function's first row, by subattribute), and the same put back on the rows of a
    // channel that was written anew. What a store of the channel keeps.
    struct FunctionLink {
        QString subAttribute;
        store::SqlValue number;
        store::SqlValue index;
    };
    static QList<FunctionLink> channelLinks(qint64 uid, bool* ok);
    static bool restoreChannelLinks(qint64 uid, const QList<FunctionLink>& links);
    // The wheel numbers among them (each above 0).
    static QList<qint64> wheelNumbers(const QList<FunctionLink>& links);

    // Appends the current slot as a row of the main window's channel-set list, or puts
    // it in at row atRow of the list.
    void AddRowToChanSets(int atRow = -1) const;

    // Sets DmxFrom and DmxTo of slot Index on a wheel of TotalFrames slots over
    // DmxLowest to DmxHighest, or over the whole channel at the resolution of the main
    // window's selected channel. False, with nothing changed, when the slots cannot be
    // laid out (see slotRange); the caller says why.
    bool CalcFromDmx();

    // The range of slot `index` of `totalFrames` slots spread evenly over the DMX
    // values lowest to highest. One slot covers them all; the slots together cover
    // every value once, the first beginning at lowest and the last ending at highest.
    // False when there are no slots, more slots than values, the index lies outside
    // the wheel, or lowest lies above highest.
    static bool slotRange(qint64 index, qint64 totalFrames, qint32 lowest, qint32 highest, qint32* from, qint32* to);
    // The same over the whole of a channel of 8 or 16 bits.
    static bool slotRange(qint64 index, qint64 totalFrames, bool sixteenBit, qint32* from, qint32* to);
    // How many slots a channel can hold: one per DMX value.
    static qint64 maxFrames(bool sixteenBit);
    // The DMX values a channel's function of that subattribute spans, at the resolution
    // of the channel: its own lowest and highest value (as the export writes them and the
    // Sub Attributes panel shows them), within the channel and in rising order. A
    // function the channel does not hold yet spans what a new one of the pair (with the
    // channel's attribute) starts with: the remembered values, else the whole channel.
    static std::pair<qint32, qint32> functionDmxRange(const QString& uid, const QString& subAttribute,
                                                      const QString& attribute, bool sixteenBit);

    // Inserts the current slot into wheel_table; false when the write failed (the
    // message has been shown).
    bool CommitToDB() const;
    // Gives the stored slot row of that key the current slot's medium (name and
    // colour), leaving its wheel and slot index as they are; false when the write failed.
    bool rewriteSlotMedia(qint64 slotKey) const;

    // Sets AvailableIndex to the smallest index from 0 up that no wheel uses. False,
    // with AvailableIndex unchanged, when the wheels could not be read: a writer then
    // stops rather than put two wheels under one index.
    bool DetectNextAvailableIndex();

    // Deletes every wheel_table row of the attribute, two heads' wheels alike; false
    // when the write failed. A command rewrites one channel's wheel by FlushWheel.
    bool FlushExistingRecords(const QString& attributeName) const;

    // One component of an "R G B" colour text ("Red", "Green" or "Blue").
    static QString GetIndividualRgbValue(const QString& colourText, const QString& componentName);
};
