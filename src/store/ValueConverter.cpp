#include "store/ValueConverter.h"

#include "store/ConsoleValues.h"
#include "store/Numbers.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>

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

qint64 functionValueTo24(qint64 value, bool sixteenBit, bool upperEnd) {
    const qint64 top = consolevalues::dmxTop(sixteenBit);
    // The last value of a step is the one before the next step's first; the top value's
    // step ends with the range.
    if (upperEnd)
        return value >= top ? consolevalues::kTop24Bit : functionValueTo24(value + 1, sixteenBit, false) - 1;
    ValueConverter converter;
    converter.InputUnitsRadioButton = sixteenBit ? QStringLiteral("16Bit") : QStringLiteral("Decimal");
    converter.OutputUnits = 2;
    converter.InputValue = qint32(std::clamp<qint64>(value, INT32_MIN, INT32_MAX));
    return converter.convert();
}

qint64 functionValueAt(qint64 value24, bool sixteenBit) {
    // Within the range, a value at 16 bits is the one whose step holds it: the highest
    // whose first 24-bit value does not lie above it. Dividing by 256 instead would show
    // the last values of a step (the end of a function typed at 8 bits among them) as the
    // next step's first value, one level up.
    if (sixteenBit && value24 >= 0 && value24 <= consolevalues::kTop24Bit) {
        const qint64 candidate = value24 / 256;
        return functionValueTo24(candidate, true, false) > value24 ? candidate - 1 : candidate;
    }
    ValueConverter converter;
    converter.InputUnitsRadioButton = QStringLiteral("24Bit");
    converter.OutputUnits = sixteenBit ? 1 : 0;
    converter.InputValue = qint32(std::clamp<qint64>(value24, INT32_MIN, INT32_MAX));
    return converter.convert();
}

namespace {

// The two resolutions of one change, and where a value lands on the other.
struct Change {
    bool up;
    qint64 top;
    qint64 newTop;

    explicit Change(bool toSixteenBit)
        : up(toSixteenBit), top(consolevalues::dmxTop(!toSixteenBit)), newTop(consolevalues::dmxTop(toSixteenBit)) {}

    // A set's first value: the first value of its step going up; going down, the 8-bit
    // value whose step it starts, so that nothing of the set falls below the set.
    qint64 start(qint64 v) const { return up ? v * 257 : (v + 256) / 257; }
    // A set's last value, by the level rule.
    qint64 end(qint64 v) const { return up ? v * 257 : v / 257; }
};

bool takesPart(const ChannelSetRange& row, const Change& change) {
    return row.laidOut && row.from >= 0 && row.from <= row.to && row.to <= change.top;
}

// A function's range, where the row gives one the panel can show.
bool hasFunctionRange(const ChannelSetRange& row) {
    return row.functionMin24 >= 0 && row.functionMin24 <= row.functionMax24 && row.functionMax24 <= consolevalues::kTop24Bit;
}

bool insideItsFunction(const ChannelSetRange& set, bool sixteenBit) {
    return hasFunctionRange(set) && functionValueAt(set.functionMin24, sixteenBit) <= set.from &&
           set.to <= functionValueAt(set.functionMax24, sixteenBit);
}

// The laid-out sets (positions in `rows`) at the other resolution, written into `out`;
// false with what stops them in `clash`.
bool rescaleLaidOut(const QList<ChannelSetRange>& rows, const QList<qsizetype>& laid, const Change& change,
                    QList<ChannelSetRange>& out, qsizetype clash[2]) {
    QSet<qint64> starts;
    for (qsizetype i : laid)
        starts.insert(rows[i].from);
    for (qsizetype i : laid) {
        const ChannelSetRange& set = rows[i];
        qint64 to = change.end(set.to);
        if (starts.contains(set.to + 1)) {
            to = change.start(set.to + 1) - 1;
        } else if (change.up && hasFunctionRange(set) && set.to == functionValueAt(set.functionMax24, false)) {
            // Within its own step: a function that reaches into the next level at 16 bits
            // does not take the set there.
            to = std::clamp(functionValueAt(set.functionMax24, true), to, to + 256);
        }
        // Growing to meet the next set stops where its function ends: values beyond it
        // belong to no function of the set. Never below its own level, which its
        // function's end at 16 bits never lies under while the set lay inside it.
        if (change.up && insideItsFunction(set, false))
            to = std::min(to, std::max(functionValueAt(set.functionMax24, true), change.end(set.to)));
        out[i].from = change.start(set.from);
        // A set that falls within one step holds the one value its start gives.
        out[i].to = std::max(to, out[i].from);
    }

    // In DMX order; a set that lands beyond the resolution clashes with its neighbour.
    QList<qsizetype> byFrom = laid;
    std::stable_sort(byFrom.begin(), byFrom.end(), [&](qsizetype a, qsizetype b) {
        return std::pair(rows[a].from, rows[a].to) < std::pair(rows[b].from, rows[b].to);
    });
    for (qsizetype k = 0; k < byFrom.size(); ++k) {
        const ChannelSetRange& set = out[byFrom[k]];
        if (set.from >= 0 && set.to <= change.newTop)
            continue;
        const qsizetype other = k > 0 ? k - 1 : std::min(k + 1, byFrom.size() - 1);
        clash[0] = byFrom[std::min(k, other)];
        clash[1] = byFrom[std::max(k, other)];
        return false;
    }
    // Sets that shared no value share none now, whatever their functions: each set
    // against the highest end of the sets that ended below its start.
    QList<qsizetype> byTo = laid;
    std::stable_sort(byTo.begin(), byTo.end(), [&](qsizetype a, qsizetype b) { return rows[a].to < rows[b].to; });
    qsizetype below = 0;
    qsizetype highest = -1;
    for (qsizetype b : byFrom) {
        for (; below < byTo.size() && rows[byTo[below]].to < rows[b].from; ++below) {
            if (highest < 0 || out[byTo[below]].to > out[highest].to)
                highest = byTo[below];
        }
        if (highest >= 0 && out[highest].to >= out[b].from) {
            clash[0] = highest;
            clash[1] = b;
            return false;
        }
    }
    // Going down, a set its function held stays in it. (Going up it does by the way each
    // end is laid out: it keeps its level and grows no further than its function.)
    for (qsizetype i : byFrom) {
        if (!change.up && insideItsFunction(rows[i], true) && !insideItsFunction(out[i], false)) {
            clash[0] = i;
            clash[1] = -1;
            return false;
        }
    }
    return true;
}

} // namespace

ChannelSetsRescaled rescaleSetsBetween8And16Bit(const QList<ChannelSetRange>& rows, bool toSixteenBit) {
    const Change change(toSixteenBit);
    ChannelSetsRescaled result;
    result.rows = rows;
    // Rows outside the layout by the level rule.
    QList<qsizetype> laid;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (takesPart(rows[i], change)) {
            laid.append(i);
            continue;
        }
        result.rows[i].from = rescaleBetween8And16Bit(rows[i].from, toSixteenBit);
        result.rows[i].to = rescaleBetween8And16Bit(rows[i].to, toSixteenBit);
    }
    if (!rescaleLaidOut(rows, laid, change, result.rows, result.clash)) {
        result.rows = rows;
        return result;
    }
    // The default by the level rule, kept inside the first set that held it: the set the
    // list ticks as the default.
    // Every row of a channel carries the same default, as a rule: each value is looked
    // up once.
    QHash<qint64, qint64> defaults;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const qint64 value = rows[i].defaultValue;
        auto known = defaults.constFind(value);
        if (known == defaults.cend()) {
            qint64 converted = rescaleBetween8And16Bit(value, toSixteenBit);
            for (qsizetype h : laid) {
                if (rows[h].from <= value && value <= rows[h].to) {
                    converted = std::clamp(converted, result.rows[h].from, result.rows[h].to);
                    break;
                }
            }
            known = defaults.insert(value, converted);
        }
        result.rows[i].defaultValue = *known;
    }
    return result;
}
