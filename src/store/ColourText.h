#pragma once

#include <QColor>
#include <QString>

// "R G B" colour texts, as stored in channel-set tags, wheel slots and the gel books.
// Every window that reads one goes through here, so a colour means the same thing in
// the lists, the dialogs and the export.
namespace colourtext {

// One component of an "R G B" text by name ("Red", "Green", "Blue", letter case
// ignored): the leading whole number of field 1, 2 or 3 split at single blanks, as
// decimal text; a missing or non-numeric field gives "0". Any other name gives "".
// Values are neither limited nor validated.
QString component(const QString& rgbText, const QString& componentName);

// Field 1, 2 or 3 (index 0..2) read as a whole number, 0 where missing or non-numeric.
qint32 field(const QString& rgbText, int index);

// The colour of an "R G B" text, each component held to 0..255 so the colour is valid.
QColor colour(const QString& rgbText);

} // namespace colourtext
