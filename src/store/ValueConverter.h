#pragma once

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
