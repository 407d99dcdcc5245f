#pragma once

#include <QString>
#include <QtGlobal>

// What a console can load. Every value of the fixture file that a console relies on
// has its rule here, once: the windows check what is typed against it, the export
// looks at what reaches the file, and the tests hold every exported file to it.
//
// A check answers empty text when the value is usable, and otherwise the message the
// user reads: it names the field and what the field takes.
namespace consolevalues {

// One DMX universe.
constexpr qint64 kFirstChannel = 1;
constexpr qint64 kLastChannel = 512;

// The highest DMX value at each resolution.
constexpr qint64 kTop8Bit = 255;
constexpr qint64 kTop16Bit = 65535;
constexpr qint64 kTop24Bit = 16777215;

// A macro step sets an 8-bit value.
constexpr qint64 kMacroValueTop = 255;

// A fixture type spans at most four start addresses (DMX breaks).
constexpr qint64 kLastStartAddress = 4;

// A medium's red, green and blue.
constexpr qint64 kColourTop = 255;

// A beam angle in whole degrees.
constexpr qint64 kWidestBeamAngle = 360;

// A wheel has no more slots than an 8-bit channel has DMX values to select them.
constexpr qint64 kLastSlot = 256;

// An encoder readout is one of the program's whole numbers, which are 32-bit.
constexpr qint64 kLowestEncoderValue = -2147483648LL;
constexpr qint64 kHighestEncoderValue = 2147483647LL;

// A decimal value passes through the working database as a real number, which keeps
// 15 digits and writes a value below 0.0001 with an exponent: with more digits, or
// more of them after the decimal point, it would reach the file as another text.
constexpr int kDecimalDigits = 15;
constexpr int kDecimalPlaces = 4;

// 65535 for a channel with a fine channel, 255 for one without.
qint64 dmxTop(bool sixteenBit);

// Whether a channel is 16-bit: its fine channel is a whole number above 0. Every window,
// the store and the export read a channel's resolution by this rule alone, so that a
// file's fine="0" or a fine text that is no number is 8-bit everywhere.
bool isSixteenBitChannel(const QString& fine);

// Text shapes; blanks around the text are allowed, nothing else is.
// A whole number: digits, after a leading minus where one is allowed.
bool isWholeNumberText(const QString& text, bool minusAllowed);
// A number with at most one decimal point ("2.5", "-.5", "3."), after a leading minus
// where one is allowed; at least one digit.
bool isDecimalText(const QString& text, bool minusAllowed);

// The value of a text of one of the shapes above; callers check the shape first.
// A whole number beyond 64 bits reads as the nearest 64-bit one.
qint64 wholeValue(const QString& text);
double decimalValue(const QString& text);

// A whole number of low or more: an index counted from 0, a wheel numbered from 1.
QString wholeFromProblem(const QString& field, const QString& text, qint64 low);

// A channel's start address (its DMX break), 1 to 4.
QString startAddressProblem(const QString& field, const QString& text);

// One of a medium's red, green and blue, 0 to 255.
QString colourComponentProblem(const QString& field, const QString& text);

// The fixture type's beam angle in whole degrees, 0 to 360.
QString beamAngleProblem(const QString& field, const QString& text);

// A coarse or fine channel: empty or 0 means the channel has none; anything else must
// be a channel of one universe.
QString channelNumberProblem(const QString& field, const QString& text);

// A file's fine channel as the import takes it: none (empty), 0 (an 8-bit channel), or a
// channel of one universe in plain digits, with no sign, blank, decimal point or leading
// zero, so that the number the working database holds, and the export writes back, is
// the file's very text, and every window reads one resolution from it. The message
// names the channel as given, the fine text as the file wrote it, and what it may be.
QString fileFineProblem(const QString& channel, const QString& text);

// A DMX value at a resolution whose highest value is top.
QString dmxValueProblem(const QString& field, const QString& text, qint64 top);

// An encoder readout: a 32-bit whole number, negative ones included (an inverted range).
QString encoderValueProblem(const QString& field, const QString& text);

// A physical value: a number with at most one decimal point, negative ones included,
// of at most kDecimalDigits digits, kDecimalPlaces of them after the point.
QString physicalValueProblem(const QString& field, const QString& text);

// A set's wheel slot, counted from 1: empty for a set without one, else 1 to kLastSlot.
QString slotNumberProblem(const QString& field, const QString& text);

// A set's "Slot" as the channel-set list shows it: "-" for a set without one; the
// slot counted from 1 (the file's slot_index plus 1) where the file wrote a plain
// number whose count has at most 18 digits; else the very text a file wrote, which no
// wheel holds and the export writes back unchanged.
// The slot a Slot text counts from 1, a file's beyond kLastSlot too; 0 for none.
qint64 countedSlot(const QString& slotText);
// The slot a wheel holds for a set of that Slot text, 1 to kLastSlot; 0 for none.
qint64 wheelSlot(const QString& slotText);
// The Slot text of a set whose file wrote slot_index as `fileText`.
QString slotFromFile(const QString& fileText);
// The slot_index the export writes for a set's Slot text; false for a set without one.
bool slotForFile(const QString& slotText, QString* fileText);
// The working database holds a Slot text in a number column, which would take a file's
// "+1" or " 1 " as the number 1; a file's own text is held behind a mark and comes back
// as it was.
QString slotToStore(const QString& slotText);
QString slotFromStore(const QString& stored);

// Two of a file's own texts read as something else in the list: "-", which a set
// without a slot shows too, and the plain number whose count from 1 would have more
// digits than a count may have ("999999999999999999"), which reads as a count. For
// these the Slot cell's tag, which keeps the medium of a set's slot (and such a set has
// none), holds the text as the store holds it; rows, their copies and their drags carry
// the tag with the text, and the store, the set dialog and the wizard read both.
// The tag of the Slot cell of a set stored as `stored`, whose slot's medium is `medium`.
QString slotTagFromStore(const QString& stored, const QString& medium);
// Whether a Slot cell holds one of these texts of a file.
bool isFilesOwnSlot(const QString& slotText, const QString& slotTag);
// What the store holds for a Slot cell.
QString slotToStore(const QString& slotText, const QString& slotTag);
// What the store holds for a file's slot_index, and the slot_index the export writes for
// what the store holds; false for a set without one.
QString storedSlotFromFile(const QString& fileText);
bool storedSlotForFile(const QString& stored, QString* fileText);

// A set's mark of where in its slot it starts or ends ("-0.50", "0.5"): a number with at
// most one decimal point, or empty for a set whose slot is all it knows.
QString slotMarkProblem(const QString& field, const QString& text);

// A macro step's value ("Value (0-255)") and hold in seconds (a number, not below 0,
// of the digits a physical value may have).
QString macroValueProblem(const QString& field, const QString& text);
QString macroHoldProblem(const QString& field, const QString& text);

// The texts that stand in a field or cell until the user chooses: a file that holds
// one of them names nothing a console knows.
bool isPlaceholder(const QString& text);

} // namespace consolevalues
