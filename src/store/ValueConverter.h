#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// Converts one DMX value given in percent or at 8, 16 or 24 bits to 8, 16 or 24 bits,
// capping at the target's maximum. A caller keeps one converter for one task and
// reads UserEnteredOutOfRange afterwards to learn whether anything had to be capped.
class ValueConverter {
public:
    // "Percent", "Decimal" (8 bits), "16Bit" or "24Bit", compared ignoring case.
    QString InputUnitsRadioButton;
    qint32 InputValue = 0;
    // 0 = 8 bits, 1 = 16 bits, 2 = 24 bits.
    qint32 OutputUnits = 0;
    // Kept for the windows that carry them along; the conversion never reads them.
    QString UnitsAtEndOfEdit;
    QString UnitsAtStartOfEdit;
    // Set when a result had to be capped; stays set for the converter's life, so a
    // caller converting several values sees whether any of them was out of range.
    bool UserEnteredOutOfRange = false;

    // The converted value; 0 for a unit or resolution it does not know.
    qint32 convert();
};

// A DMX value of a channel that gains its fine channel (8 to 16 bits) or loses it (16 to
// 8), at the same level: 200 of 255 becomes 51400 of 65535 and back. The one rule for
// everything a channel holds at its resolution, its sets and defaults and its highlight,
// so that they keep their level together. A value beyond the target's top is capped.
qint32 rescaleBetween8And16Bit(qint64 value, bool toSixteenBit);

// One row of a channel as a change between 8 and 16 bits sees it: the function its set
// belongs to, the set's DMX range and the channel's default value that the row carries.
// A row whose range is no set of the function (the placeholder of a function without
// sets, a range a file gave upside down, beyond the resolution or as text) takes no
// part in the layout: its values follow the level rule alone.
struct ChannelSetRange {
    QString function;
    qint64 from = 0;
    qint64 to = 0;
    qint64 defaultValue = 0;
    bool laidOut = true;
};

// A channel's rows at its other resolution, in the order given; or, when two sets of one
// function could not be kept apart there, which two (positions in the list given).
struct ChannelSetsRescaled {
    QList<ChannelSetRange> rows;
    qsizetype clash[2] = {-1, -1};
    bool kept() const { return clash[0] < 0; }
};

// A channel's sets between 8 and 16 bits, as a whole, so that what they mean to each
// other survives. Within each function:
// - a set's first value goes to the first value of its step (from × 257 up; the 8-bit
//   value whose step it starts, rounding up, down), its last value to the level rule
//   (× 257 up, ÷ 257 down), and the channel's top stays the top;
// - a set that starts right after another ends starts right after that set's new end,
//   so touching sets still touch, and sets that were apart share no value;
// - a set of one value stays one value; a run of such sets one value apart stays such
//   a run, counted from its first value, or back from the top where it ends there;
// - a set that falls within one 8-bit step becomes one value.
// Going up and back down gives back every value. Where going down would make two sets
// share a value (both lie within one 8-bit step), nothing is converted and the two are
// named. The default follows the level rule, and stays inside the set that held it.
ChannelSetsRescaled rescaleSetsBetween8And16Bit(const QList<ChannelSetRange>& rows, bool toSixteenBit);
