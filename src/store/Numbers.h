#pragma once

#include <QString>
#include <QtGlobal>

// The program's only ways of turning reals and texts into numbers, so that every
// window, the export and the import agree on the same DMX value.
namespace numbers {

// Clamps to the 32-bit range, moves 1e-9 away from zero and truncates toward zero.
// The nudge keeps products such as 100 * 2.55 (254.99999999999997) at 255.
qint32 toWhole(double value);

// The leading decimal number of a text (blanks before it are skipped, a sign and a
// fraction are read); 0 for empty or non-numeric text.
double leadingNumber(const QString& text);

// A text read as a whole number: its leading number by the rule above, made whole by
// toWhole. Empty and non-numeric text give 0.
qint32 wholeNumber(const QString& text);

// The whole text (blanks around it allowed) as a 64-bit integer; false when it is
// anything else, so that callers can refuse it before it reaches a query.
bool parseInteger(const QString& text, qint64* out);

} // namespace numbers
