#include "store/Numbers.h"

#include <cmath>
#include <limits>

namespace numbers {

qint32 toWhole(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double lo = std::numeric_limits<qint32>::min();
    constexpr double hi = std::numeric_limits<qint32>::max();
    if (value <= lo)
        return std::numeric_limits<qint32>::min();
    if (value >= hi)
        return std::numeric_limits<qint32>::max();
    // Applied only after the clamps: -2.7 becomes -2.700000001 and truncates to -2, while 0 is
    // left unchanged.
    if (value > 0)
        value += 1e-9;
    else if (value < 0)
        value -= 1e-9;
    value = std::trunc(value);
    // Rechecks the range after the nudge, so the cast only sees a value inside qint32.
    if (value >= hi)
        return std::numeric_limits<qint32>::max();
    if (value <= lo)
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(value);
}

double leadingNumber(const QString& text) {
    const int n = text.size();
    int i = 0;
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const int start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int digits = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            ++i;
            ++digits;
        }
    }
    // A sign or point with no digit, as in "-" or ".", gives 0, while ".5" counts its fraction
    // digit and reads 0.5.
    if (digits == 0)
        return 0.0;
    // An exponent counts only when digits follow it, so "3e" reads as 3.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        int j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        int expDigits = 0;
        while (j < n && text[j] >= u'0' && text[j] <= u'9') {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0)
            i = j;
    }
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    if (!ok || std::isnan(v))
        return 0.0;
    // Overflowing text such as "1e999" becomes the largest finite double with its sign, never
    // infinity.
    if (std::isinf(v))
        return v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    return v;
}

qint32 wholeNumber(const QString& text) {
    return toWhole(leadingNumber(text));
}

bool parseInteger(const QString& text, qint64* out) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // A sign is allowed only as the first of at least two characters, so "+" alone and "4-2"
        // both fail. A value past the 64-bit range fails in toLongLong, and out is then left
        // untouched.
        const bool sign = i == 0 && (c == u'+' || c == u'-') && t.size() > 1;
        if (!sign && !(c >= u'0' && c <= u'9'))
            return false;
    }
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return false;
    if (out)
        *out = v;
    return true;
}

} // namespace numbers
