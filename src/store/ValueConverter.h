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
// belongs to and that function's DMX range at 24 bits (negative where the row gives
// none a number can be read from), the set's DMX range and the channel's default value
// that the row carries. A row whose range is no set of the function (the placeholder of
// a function without sets, a range a file gave upside down, beyond the resolution or as
// text) takes no part in the layout: its values follow the level rule alone.
struct ChannelSetRange {
    QString function;
    qint64 from = 0;
    qint64 to = 0;
    qint64 defaultValue = 0;
    bool laidOut = true;
    qint64 functionMin24 = -1;
    qint64 functionMax24 = -1;
};

// A channel's rows at its other resolution, in the order given; or, where the sets could
// not keep their meaning there, why: two sets (positions in the list given) that would
// share a value, or one set (the second position -1) that would leave its function.
struct ChannelSetsRescaled {
    QList<ChannelSetRange> rows;
    qsizetype clash[2] = {-1, -1};
    bool kept() const { return clash[0] < 0; }
    bool leavesItsFunction() const { return clash[0] >= 0 && clash[1] < 0; }
};

// A value of a function's DMX range given at a channel's resolution, as the function
// stores it at 24 bits: the lower end the first 24-bit value of that value's step, the
// upper end its last, so that a typed upper end stands for its whole step and functions
// typed as touching (0-127, 128-255) touch at every resolution.
qint64 functionValueTo24(qint64 value, bool sixteenBit, bool upperEnd);

// A value of a function's DMX range, stored at 24 bits, at a channel's resolution: the
// value whose step holds it, how the subattribute panel shows it, and so how every place
// that lays sets out in that range reads it. A value beyond 32 bits is clamped first.
qint64 functionValueAt(qint64 value24, bool sixteenBit);

// A channel's sets between 8 and 16 bits, all its functions together, so that each set
// keeps its level and what the sets mean to each other survives:
// - level first: a set's first value goes to × 257 up, and down to the 8-bit value whose
//   step it starts (rounding up); its last value to × 257 up, ÷ 257 down; no set moves to
//   another level to make room for another;
// - a set that touched the next set, of any function, ends right before that set's new
//   first value: touching sets grow to meet, so a one-value set followed by a touching
//   set takes its whole step;
// - going up, a set that ended at its function's last value ends at that function's last
//   value as the panel shows it at 16 bits, within its own step;
// - going up, a set that lay inside its function grows no further than that function's
//   last value at 16 bits, even to meet the next set: it stays inside. Its first value
//   keeps its level too, so a set that starts in the step where its function begins
//   (a function from a file or typed at 16 bits can begin inside a step of 8 bits)
//   starts at that step's first value, as it did at 8 bits;
// - a set within one step of 8 bits becomes one value going down.
// Going up and back down gives back every value. Where going down would make two sets
// that shared no value share one, or take a set out of the function that held it,
// nothing is converted and the sets, or the set, are named. The default follows the level
// rule, and stays inside the set that held it.
ChannelSetsRescaled rescaleSetsBetween8And16Bit(const QList<ChannelSetRange>& rows, bool toSixteenBit);
