/*
 * Both readers go through field, which splits at single blanks, so "10  20 30" has an empty second
 * field that reads as 0.
 */
#include "store/ColourText.h"

#include "store/Numbers.h"

#include <QStringList>
#include <algorithm>

namespace colourtext {

qint32 field(const QString& rgbText, int index) {
    return numbers::wholeNumber(rgbText.split(u' ').value(index));
}

QString component(const QString& rgbText, const QString& componentName) {
    static const char* const names[] = {"Red", "Green", "Blue"};
    for (int i = 0; i < 3; ++i) {
        if (componentName.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return QString::number(field(rgbText, i));
    }
    return {};
}

QColor colour(const QString& rgbText) {
    // A field of 300 gives 255 and -5 gives 0, so QColor always gets valid components.
    auto held = [&](int i) { return std::clamp(field(rgbText, i), 0, 255); };
    return QColor(held(0), held(1), held(2));
}

} // namespace colourtext
