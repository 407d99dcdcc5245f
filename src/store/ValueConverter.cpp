#include "store/ValueConverter.h"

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

namespace {

// The two resolutions of one change, and where a value lands on the other.
struct Change {
    bool up;
    qint64 top;
    qint64 newTop;

    explicit Change(bool toSixteenBit)
        : up(toSixteenBit), top(toSixteenBit ? 255 : 65535), newTop(toSixteenBit ? 65535 : 255) {}

    // A set's first value: the first value of its step going up; going down, the 8-bit
    // value whose step it starts, so that nothing of the set falls below the set.
    qint64 start(qint64 v) const { return up ? v * 257 : (v + 256) / 257; }
    // A set's last value, by the level rule.
    qint64 end(qint64 v) const { return up ? v * 257 : v / 257; }
};

bool takesPart(const ChannelSetRange& row, const Change& change) {
    return row.laidOut && row.from >= 0 && row.from <= row.to && row.to <= change.top;
}

// The sets of one function (positions in `rows`) at the other resolution, written into
// `out`; false with the two positions in `clash` when two of them would share a value.
bool rescaleFunction(const QList<ChannelSetRange>& rows, const QList<qsizetype>& members,
                     const Change& change, QList<ChannelSetRange>& out, qsizetype clash[2]) {
    QList<qint64> singles;
    QSet<qint64> starts;
    for (qsizetype i : members) {
        starts.insert(rows[i].from);
        if (rows[i].from == rows[i].to)
            singles.append(rows[i].from);
    }
    std::sort(singles.begin(), singles.end());
    singles.erase(std::unique(singles.begin(), singles.end()), singles.end());

    // Runs of one-value sets, each one value apart: counted from the run's first value,
    // or back from the top where the run ends there.
    QHash<qint64, qint64> single;
    for (qsizetype first = 0; first < singles.size();) {
        qsizetype last = first;
        while (last + 1 < singles.size() && singles[last + 1] == singles[last] + 1)
            ++last;
        const qint64 p = singles[first];
        const qint64 q = singles[last];
        const qint64 anchor = q == change.top ? change.newTop - (q - p) : change.start(p);
        for (qint64 v = p; v <= q; ++v)
            single.insert(v, anchor + (v - p));
        first = last + 1;
    }
    const auto startOf = [&](qint64 b) {
        if (const auto it = single.constFind(b); it != single.cend())
            return *it;
        if (const auto it = single.constFind(b - 1); it != single.cend())
            return *it + 1;
        return change.start(b);
    };
    const auto endOf = [&](qint64 t) {
        if (t == change.top)
            return change.newTop;
        if (starts.contains(t + 1))
            return startOf(t + 1) - 1;
        return change.end(t);
    };
    for (qsizetype i : members) {
        const ChannelSetRange& set = rows[i];
        if (set.from == set.to) {
            out[i].from = out[i].to = single.value(set.from);
            continue;
        }
        out[i].from = startOf(set.from);
        // A set that falls within one step holds the one value its start gives.
        out[i].to = std::max(endOf(set.to), out[i].from);
    }

    // In DMX order; a set that lands beyond the resolution clashes with its neighbour.
    QList<qsizetype> byFrom = members;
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
    // Sets that shared no value share none now: each set against the highest end of
    // the sets that ended below its start.
    QList<qsizetype> byTo = members;
    std::stable_sort(byTo.begin(), byTo.end(),
                     [&](qsizetype a, qsizetype b) { return rows[a].to < rows[b].to; });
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
    return true;
}

} // namespace

ChannelSetsRescaled rescaleSetsBetween8And16Bit(const QList<ChannelSetRange>& rows, bool toSixteenBit) {
    const Change change(toSixteenBit);
    ChannelSetsRescaled result;
    result.rows = rows;
    // Functions in the order they first appear; rows outside the layout by the level rule.
    QList<QString> functions;
    QHash<QString, QList<qsizetype>> members;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!takesPart(rows[i], change)) {
            result.rows[i].from = rescaleBetween8And16Bit(rows[i].from, toSixteenBit);
            result.rows[i].to = rescaleBetween8And16Bit(rows[i].to, toSixteenBit);
            continue;
        }
        if (!members.contains(rows[i].function))
            functions.append(rows[i].function);
        members[rows[i].function].append(i);
    }
    for (const QString& function : functions) {
        if (!rescaleFunction(rows, members.value(function), change, result.rows, result.clash)) {
            result.rows = rows;
            return result;
        }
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
            for (qsizetype h = 0; h < rows.size(); ++h) {
                if (takesPart(rows[h], change) && rows[h].from <= value && value <= rows[h].to) {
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
