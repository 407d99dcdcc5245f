/*
 * Checks the key filter in two ways. filterKeyText is fed synthetic key events and must turn each
 * one into the one-character string the filter judges, or an empty string when the filter is not
 * asked. KeyFilter::install is then put on real line edits driven with simulated keys. Only typed
 * characters the rule allows reach the text, while editing keys, Control chords and text set by
 * code pass untouched.
 */
#include "store/Module1.h"
#include "ui/KeyFilter.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct KeyCase {
    Qt::Key key;
    QString text;
    int expectedCode; // the character the filter is asked about, -1 for none
};

TEST(KeyFilter, QtKeysBecomeTheFiltersCharacters) {
    // Return and Enter map to different codes, 13 and 3. Keys with no entry, such as PageUp and
    // F1, give an empty string, so the filter is never consulted for them.
    const KeyCase cases[] = {
        {Qt::Key_Backspace, "\b", 8}, {Qt::Key_Tab, "\t", 9},    {Qt::Key_Home, "", 1},
        {Qt::Key_End, "", 4},         {Qt::Key_Left, "", 28},    {Qt::Key_Right, "", 29},
        {Qt::Key_Up, "", 30},         {Qt::Key_Down, "", 31},    {Qt::Key_Delete, "\x7f", 127},
        {Qt::Key_Return, "\r", 13},   {Qt::Key_Enter, "\r", 3},  {Qt::Key_Escape, "\x1b", 27},
        {Qt::Key_5, "5", '5'},        {Qt::Key_A, "a", 'a'},     {Qt::Key_PageUp, "", -1},
        {Qt::Key_F1, "", -1},
    };
    for (const auto& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
        const QString key = filterKeyText(&event);
        if (c.expectedCode < 0)
            EXPECT_TRUE(key.isEmpty()) << c.key;
        else
            EXPECT_EQ(key, QString(QChar(c.expectedCode))) << c.key;
    }
}

TEST(KeyFilter, NumericFieldTakesDigitsAndEditingKeysOnly) {
    QLineEdit field;
    KeyFilter::install(&field, Module1::AllowOnlyNumeric);
    field.show();
    // "1a2-.b3 " leaves "123", because letters, the minus, the dot and the blank are dropped. Left
    // then puts the cursor before 3, so Backspace removes 2. Home after End puts the cursor at the
    // start, so Delete removes 1; cursor and editing keys get through.
    QTest::keyClicks(&field, "1a2-.b3 ");
    EXPECT_EQ(field.text(), "123");
    QTest::keyClick(&field, Qt::Key_Left);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "13");
    QTest::keyClick(&field, Qt::Key_End);
    QTest::keyClick(&field, Qt::Key_Home);
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(field.text(), "3");
}

TEST(KeyFilter, ChordsWithControlPassSoPasteStillWorks) {
    QLineEdit source;
    source.setText("abc-12");
    QLineEdit field;
    KeyFilter::install(&field, Module1::AllowOnlyNumeric);
    field.show();
    QApplication::clipboard()->setText("x9-y");
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.text(), "x9-y") << "pasted text is not filtered";
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "") << "select-all then backspace";
    field.setText("program text");
    EXPECT_EQ(field.text(), "program text") << "text set by the program is not filtered";
}

TEST(KeyFilter, AlphaNumericFieldTakesLettersBlankMinusUnderscore) {
    QLineEdit field;
    KeyFilter::install(&field, Module1::AllowOnlyAlphaNum);
    field.show();
    QTest::keyClicks(&field, "My Spot_2-x.!");
    // The accented letter is refused, as are the dot and the exclamation mark typed before it.
    QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é"));
    QApplication::sendEvent(&field, &accented);
    EXPECT_EQ(field.text(), "My Spot_2-x");
}

} // namespace
