/*
 * Checks and reads the texts a console relies on. body trims blanks and takes off an allowed
 * leading minus; the shape tests accept or refuse text built on it, and wholeValue or decimalValue
 * then read it, so callers test the shape first. Each check runs a shape test, then a range, and
 * answers empty or a message naming the field. The slot functions move a set's slot between three
 * forms: the file's slot_index counted from 0, the list's Slot text counted from 1 with "-" for
 * none, and the stored text, which marks a file's own text with a leading apostrophe.
 */
#include "store/ConsoleValues.h"

#include <QStringList>
#include <limits>

namespace consolevalues {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The text between its blanks, and whether a leading minus was taken off it.
QStringView body(const QString& text, bool minusAllowed, bool* negative) {
    // Trimmed before the minus is looked for, so " -5 " reads as 5 with negative set, but "- 5"
    // leaves " 5", whose blank fails every shape test.
    QStringView t = QStringView(text).trimmed();
    *negative = false;
    // Where no minus is allowed it stays in the text and fails the digit test, so "-5" is no whole
    // number there.
    if (minusAllowed && !t.isEmpty() && t.front() == u'-') {
        *negative = true;
        t = t.mid(1);
    }
    return t;
}

// The messages: each names the field and what it takes.
QString wholeNumberInRange(const QString& field, qint64 low, qint64 high) {
    return QStringLiteral("%1 must be a whole number from %2 to %3.").arg(field).arg(low).arg(high);
}

QString wholeNumberRequired(const QString& field) {
    return QStringLiteral("%1 must be a whole number.").arg(field);
}

QString decimalRequired(const QString& field) {
    return QStringLiteral("%1 must be a number, with at most one decimal point.").arg(field);
}

QString nonNegativeNumberRequired(const QString& field) {
    return QStringLiteral("%1 must be a number of 0 or more, with at most one decimal point.").arg(field);
}

QString wholeNumberFrom(const QString& field, qint64 low) {
    return QStringLiteral("%1 must be a whole number of %2 or more.").arg(field).arg(low);
}

QString decimalDigitsAtMost(const QString& field) {
    return QStringLiteral("%1 must be a number of at most %2 digits, at most %3 of them after the decimal point.")
        .arg(field)
        .arg(kDecimalDigits)
        .arg(kDecimalPlaces);
}

// A text of the decimal shape whose digits the working database keeps as typed; the
// message that names the field otherwise.
QString decimalDigitsProblem(const QString& field, const QString& text) {
    bool negative = false;
    const QStringView t = body(text, true, &negative);
    const qsizetype point = t.indexOf(u'.');
    // Only reached after isDecimalText, so every character but the point is a digit. For "-132.5"
    // the body is "132.5": 4 digits, 1 place.
    const qsizetype digits = t.size() - (point >= 0 ? 1 : 0);
    const qsizetype places = point >= 0 ? t.size() - point - 1 : 0;
    if (digits > kDecimalDigits || places > kDecimalPlaces)
        return decimalDigitsAtMost(field);
    return {};
}

// A whole number from low to high.
QString wholeInRangeProblem(const QString& field, const QString& text, qint64 low, qint64 high) {
    // A minus is accepted only when low is negative, so "-0" fails a range from 0 by its shape; a
    // bad shape and an out-of-range value give the same message.
    if (!isWholeNumberText(text, low < 0))
        return wholeNumberInRange(field, low, high);
    const qint64 v = wholeValue(text);
    if (v < low || v > high)
        return wholeNumberInRange(field, low, high);
    return {};
}

} // namespace

qint64 dmxTop(bool sixteenBit) {
    return sixteenBit ? kTop16Bit : kTop8Bit;
}

bool isSixteenBitChannel(const QString& fine) {
    // "", "abc", "0" and "00" are all 8-bit; " 12 " is 16-bit.
    return isWholeNumberText(fine, false) && wholeValue(fine) > 0;
}

bool isWholeNumberText(const QString& text, bool minusAllowed) {
    bool negative = false;
    const QStringView t = body(text, minusAllowed, &negative);
    if (t.isEmpty())
        return false;
    for (QChar c : t) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

bool isDecimalText(const QString& text, bool minusAllowed) {
    bool negative = false;
    const QStringView t = body(text, minusAllowed, &negative);
    int digits = 0;
    int points = 0;
    for (QChar c : t) {
        if (isDigit(c))
            ++digits;
        else if (c == u'.')
            ++points;
        else
            return false;
    }
    // "." has no digit and fails; "3." and ".5" pass, "1.2.3" fails on its second point.
    return digits > 0 && points <= 1;
}

qint64 wholeValue(const QString& text) {
    bool negative = false;
    const QStringView t = body(text, true, &negative);
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    // Stops at the first non-digit, so an unchecked "12a" reads as 12.
    for (QChar c : t) {
        if (!isDigit(c))
            break;
        const int d = c.unicode() - u'0';
        // Holds at the largest qint64 instead of overflowing: twenty nines read as that value, or
        // its negation after a minus.
        value = value > (most - d) / 10 ? most : value * 10 + d;
    }
    return negative ? -value : value;
}

double decimalValue(const QString& text) {
    return text.trimmed().toDouble();
}

QString wholeFromProblem(const QString& field, const QString& text, qint64 low) {
    // The shape test comes first so wholeValue only ever reads digits.
    if (!isWholeNumberText(text, low < 0) || wholeValue(text) < low)
        return wholeNumberFrom(field, low);
    return {};
}

QString startAddressProblem(const QString& field, const QString& text) {
    return wholeInRangeProblem(field, text, 1, kLastStartAddress);
}

QString colourComponentProblem(const QString& field, const QString& text) {
    return wholeInRangeProblem(field, text, 0, kColourTop);
}

QString beamAngleProblem(const QString& field, const QString& text) {
    return wholeInRangeProblem(field, text, 0, kWidestBeamAngle);
}

QString channelNumberProblem(const QString& field, const QString& text) {
    // Empty, and any zero such as " 0 " or "00", mean no channel and pass before the 1 to 512
    // range is applied.
    if (text.trimmed().isEmpty())
        return {};
    if (isWholeNumberText(text, false) && wholeValue(text) == 0)
        return {};
    return wholeInRangeProblem(field, text, kFirstChannel, kLastChannel);
}

QString dmxValueProblem(const QString& field, const QString& text, qint64 top) {
    return wholeInRangeProblem(field, text, 0, top);
}

QString encoderValueProblem(const QString& field, const QString& text) {
    if (!isWholeNumberText(text, true))
        return wholeNumberRequired(field);
    const qint64 v = wholeValue(text);
    if (v < kLowestEncoderValue || v > kHighestEncoderValue)
        return wholeNumberInRange(field, kLowestEncoderValue, kHighestEncoderValue);
    return {};
}

QString physicalValueProblem(const QString& field, const QString& text) {
    if (!isDecimalText(text, true))
        return decimalRequired(field);
    return decimalDigitsProblem(field, text);
}

QString slotNumberProblem(const QString& field, const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    return wholeInRangeProblem(field, text, 1, kLastSlot);
}

namespace {

const QString kNoSlot = QStringLiteral("-");
// Begins a file's own Slot text in the database: no number starts with it.
constexpr QChar kFileSlotMark = u'\'';

// The value of a plain count, digits alone with no leading zero (so that the number
// written back is the very text), that one more still fits; false for any other text.
bool plainCount(const QString& text, qint64* value) {
    // At most 18 digits, so one more still fits a qint64; "0" passes, "007" does not, so writing
    // the value back gives the same text.
    if (text.isEmpty() || text.size() > 18 || (text.size() > 1 && text.front() == u'0'))
        return false;
    for (QChar c : text) {
        if (!isDigit(c))
            return false;
    }
    *value = text.toLongLong();
    return true;
}

} // namespace

qint64 countedSlot(const QString& slotText) {
    qint64 slot = 0;
    // "0" and every text that is no plain count give 0, the value for none.
    return plainCount(slotText, &slot) && slot >= 1 ? slot : 0;
}

qint64 wheelSlot(const QString& slotText) {
    const qint64 slot = countedSlot(slotText);
    // A count of 300 is a slot of the text but no wheel's, so it gives 0.
    return slot <= kLastSlot ? slot : 0;
}

QString slotFromFile(const QString& fileText) {
    qint64 index = 0;
    if (plainCount(fileText, &index)) {
        // An index whose count would be too long to read as one stays the file's text,
        // so that the export writes back the very number.
        const QString counted = QString::number(index + 1);
        // Eighteen nines pass plainCount but their count has 19 digits, which countedSlot refuses,
        // so the file's text is kept.
        if (countedSlot(counted) > 0)
            return counted;
    }
    return fileText;
}

bool slotForFile(const QString& slotText, QString* fileText) {
    if (slotText == kNoSlot)
        return false;
    // Slot "3" is written as slot_index "2"; any other text, except "-", goes out as it stands.
    if (const qint64 slot = countedSlot(slotText))
        *fileText = QString::number(slot - 1);
    else
        *fileText = slotText;
    return true;
}

QString slotToStore(const QString& slotText) {
    if (slotText == kNoSlot || countedSlot(slotText) > 0)
        return slotText;
    // A text such as "+1" is stored as "'+1" so the number column does not turn it into 1.
    return kFileSlotMark + slotText;
}

QString slotFromStore(const QString& stored) {
    if (stored.startsWith(kFileSlotMark))
        return stored.mid(1);
    // Unmarked, only a slot counted from 1 is one; "-", empty, 0 or below are none.
    return countedSlot(stored) > 0 ? stored : kNoSlot;
}

namespace {

// A file's own text that the list reads as none or as a count.
bool readsOtherwise(const QString& ownText) {
    return ownText == kNoSlot || countedSlot(ownText) > 0;
}

} // namespace

QString slotTagFromStore(const QString& stored, const QString& medium) {
    // The tag keeps the stored text only for a marked "-" or count; any other set's tag keeps its
    // medium.
    return stored.startsWith(kFileSlotMark) && readsOtherwise(stored.mid(1)) ? stored : medium;
}

bool isFilesOwnSlot(const QString& slotText, const QString& slotTag) {
    return slotTag == kFileSlotMark + slotText && readsOtherwise(slotText);
}

QString slotToStore(const QString& slotText, const QString& slotTag) {
    return isFilesOwnSlot(slotText, slotTag) ? slotTag : slotToStore(slotText);
}

QString storedSlotFromFile(const QString& fileText) {
    const QString slotText = slotFromFile(fileText);
    // A file's "-" stays "-" through slotFromFile and would read as none, so it is marked; a
    // file's "5" becomes "6" and is stored unmarked.
    if (slotText == fileText && readsOtherwise(fileText))
        return kFileSlotMark + fileText;
    return slotToStore(slotText);
}

bool storedSlotForFile(const QString& stored, QString* fileText) {
    // Marked, it is the file's own text, whatever it reads as.
    if (stored.startsWith(kFileSlotMark)) {
        *fileText = stored.mid(1);
        return true;
    }
    return slotForFile(slotFromStore(stored), fileText);
}

QString fileFineProblem(const QString& channel, const QString& text) {
    qint64 fine = 0;
    // Empty and "0" pass, as does 512; "0512", "+5" and "513" fail.
    if (text.isEmpty() || (plainCount(text, &fine) && fine <= kLastChannel))
        return {};
    return QStringLiteral("%1 has the fine channel \"%2\", and a fine channel is empty, 0, or a channel from %3 "
                          "to %4 in plain digits (no sign, blank, decimal point or leading zero).")
        .arg(channel, text, QString::number(kFirstChannel), QString::number(kLastChannel));
}

QString slotMarkProblem(const QString& field, const QString& text) {
    if (text.trimmed().isEmpty())
        return {};
    // Empty is allowed; anything else must be a physical value.
    return physicalValueProblem(field, text);
}

QString macroValueProblem(const QString& field, const QString& text) {
    return wholeInRangeProblem(field, text, 0, kMacroValueTop);
}

QString macroHoldProblem(const QString& field, const QString& text) {
    // No minus is allowed, so a negative hold fails the shape and gets the 0-or-more message.
    if (!isDecimalText(text, false))
        return nonNegativeNumberRequired(field);
    return decimalDigitsProblem(field, text);
}

bool isPlaceholder(const QString& text) {
    static const QStringList placeholders = {
        QStringLiteral("Choose Attribute..."),
        QStringLiteral("notSet_addButtonWasPressed"),
        QStringLiteral("LABEL"),
    };
    // Blanks around the text and letter case are ignored, so " label " matches.
    const QString t = text.trimmed();
    for (const QString& p : placeholders) {
        if (t.compare(p, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace consolevalues
