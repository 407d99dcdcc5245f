#include "store/ValueConverter.h"

#include "store/Numbers.h"

#include <algorithm>

namespace {

constexpr double kMaximum[] = {255.0, 65535.0, 16777215.0};

// How each input unit reaches 8, 16 and 24 bits. The conversions down divide by the
// exact ratio rather than multiply by its rounded inverse, so that 65535 at 16 bits
// lands on 255 and not a hair below it.
struct Step {
    double factor;
    bool divide;
};

struct Unit {
    const char* name;
    Step to[3];
};

constexpr Unit kUnits[] = {
    {"Percent", {{2.55, false}, {655.35, false}, {167772.15, false}}},
    {"Decimal", {{1.0, false}, {257.0, false}, {65793.0, false}}},
    {"16Bit", {{257.0, true}, {1.0, false}, {256.00389105058366, false}}},
    {"24Bit", {{65793.0, true}, {256.0, true}, {1.0, false}}},
};

} // namespace

qint32 ValueConverter::convert() {
    if (OutputUnits < 0 || OutputUnits > 2)
        return 0;
    for (const Unit& unit : kUnits) {
        if (QString::compare(InputUnitsRadioButton, QLatin1StringView(unit.name), Qt::CaseInsensitive) != 0)
            continue;
        // Everything is worked out in double: an Int32 times 65793 still fits exactly,
        // where 32-bit integer arithmetic would overflow above 32640.
        const Step& step = unit.to[OutputUnits];
        double result = double(InputValue);
        result = step.divide ? result / step.factor : result * step.factor;
        // Capped while still a real, so nothing out of range ever reaches the integer.
        const double maximum = kMaximum[OutputUnits];
        if (result > maximum) {
            result = maximum;
            UserEnteredOutOfRange = true;
        }
        return numbers::toWhole(result);
    }
    return 0;
}

qint32 rescaleBetween8And16Bit(qint64 value, bool toSixteenBit) {
    ValueConverter converter;
    converter.InputUnitsRadioButton = toSixteenBit ? QStringLiteral("Decimal") : QStringLiteral("16Bit");
    converter.OutputUnits = toSixteenBit ? 1 : 0;
    converter.InputValue = qint32(std::clamp<qint64>(value, INT32_MIN, INT32_MAX));
    return converter.convert();
}
