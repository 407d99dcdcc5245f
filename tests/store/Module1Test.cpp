/*
 * Tests the static helpers of Module1: the key filters for text entry, building a file name and a
 * short name from the header fields, asking a question through the scripted interaction, and the
 * start values of the module's globals. File-name tests use a stub main window, installed with
 * setMainWindow, that returns fixed texts.
 */
#include "store/MainWindowLink.h"
#include "store/Module1.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace {

// One row per key gives what each of the three filters should let through.
struct FilterCase {
    QString key;
    bool numeric;         // passes AllowOnlyNumeric
    bool numericAndMinus; // passes AllowOnlyNumericAndMinus
    bool alphaNum;        // passes AllowOnlyAlphaNum
};

// Builds a one-character string from a character code so that control codes can go in the table.
QString code(int c) {
    return QString(QChar(c));
}

TEST(KeyFilters, WhatEachFilterLetsThrough) {
    const FilterCase cases[] = {
        {"0", true, true, true},       {"5", true, true, true},        {"9", true, true, true},
        {code(8), true, true, true},   {code(127), true, true, true},  {code(1), true, true, true},
        {code(4), true, true, true},   {code(28), true, true, true},   {code(29), true, true, true},
        {code(9), true, true, true},   {"-", false, true, true},       {"_", false, false, true},
        {" ", false, false, true},     {"A", false, false, true},      {"z", false, false, true},
        {"q", false, false, true},     {".", false, false, false},     {"+", false, false, false},
        {"'", false, false, false},    {code(30), false, false, false}, {code(31), false, false, false},
        {code(13), false, false, false}, {code(3), false, false, false}, {code(27), false, false, false},
        {QString::fromUtf8("é"), false, false, false}, {QString::fromUtf8("٣"), false, false, false},
        {"", false, false, false},     {"12", false, false, false},
    };
    // Empty and two-character keys are swallowed by every filter, so a filter only lets through
    // one-character keys it knows.
    for (const auto& c : cases) {
        // The filters answer True to swallow.
        EXPECT_EQ(!Module1::AllowOnlyNumeric(c.key), c.numeric) << c.key.toStdString();
        EXPECT_EQ(!Module1::AllowOnlyNumericAndMinus(c.key), c.numericAndMinus) << c.key.toStdString();
        EXPECT_EQ(!Module1::AllowOnlyAlphaNum(c.key), c.alphaNum) << c.key.toStdString();
    }
}

TEST(KeyFilters, TheDecimalFilterTakesAPointBesideDigitsAndMinus) {
    for (const QString& key : {QString("0"), QString("9"), QString("-"), code(8), code(127), code(28), code(9)})
        EXPECT_FALSE(Module1::AllowOnlyDecimalAndMinus(key)) << key.toStdString();
    // The point is the only key this filter lets through that the digits-and-minus filter
    // swallows.
    EXPECT_FALSE(Module1::AllowOnlyDecimalAndMinus("."));
    for (const QString& key : {QString(","), QString("+"), QString("e"), QString(".."), QString(""), code(13)})
        EXPECT_TRUE(Module1::AllowOnlyDecimalAndMinus(key)) << key.toStdString();
}

// Stub main window that returns the three header texts it was built with and ignores the
// encryption indicator.
class Header : public MainWindowLink {
public:
    Header(QString m, QString n, QString o) : manufacturer(std::move(m)), name(std::move(n)), mode(std::move(o)) {}
    QString manufacturerText() const override { return manufacturer; }
    QString fixtureTypeNameText() const override { return name; }
    QString fixtureTypeModeText() const override { return mode; }
    void setDatabaseNotEncryptedVisible(bool) override {}
    QString manufacturer, name, mode;
};

TEST(FileName, FromTheHeaderFields) {
    struct Case {
        const char* manufacturer;
        const char* name;
        const char* mode;
        const char* expected;
    };
    // Spaces become underscores and the parts are joined with @. An empty field falls back to
    // manufacturer, name or 00, while a single space is not empty and gives "_". An @ in a field
    // is kept as it is.
    const Case cases[] = {
        {"", "", "", "manufacturer@name@00"},
        {"A B", "", "1 2", "A_B@name@1_2"},
        {" ", "Spot", "", "_@Spot@00"},
        {"Acme", "Great Scroller", "Mode 1", "Acme@Great_Scroller@Mode_1"},
        {"a@b", "X", "y", "a@b@X@y"},
    };
    for (const auto& c : cases) {
        Header header(c.manufacturer, c.name, c.mode);
        Module1::setMainWindow(&header);
        EXPECT_EQ(Module1::GenerateFileName(), c.expected);
    }
    // With no main window every field takes its default.
    Module1::setMainWindow(nullptr);
    EXPECT_EQ(Module1::GenerateFileName(), "manufacturer@name@00") << "no main window: the defaults";
}

TEST(ShortName, BlanksRemovedThenEightCharacters) {
    // "I Made It" loses its two blanks and gives seven characters, so a name shorter than eight is
    // not padded.
    const std::pair<const char*, const char*> cases[] = {
        {"Great Scroller", "GreatScr"}, {"I Made It", "IMadeIt"}, {"", ""}, {"   ", ""}, {"ABCDEFGHIJ", "ABCDEFGH"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Module1::ShortNameGenerator(in), out) << in;
}

TEST(QuestionDialog, AsksThroughTheInteractionAndAnswersWhatWasPressed) {
    // The scripted answer is handed back as the dialog's result, and the call records the
    // question's texts and the show-alternate flag.
    scripted().answers = {"actionPressed"};
    EXPECT_EQ(Module1::displayDialogBox("Do you really want to delete everything and start again?", "Delete All",
                                        "No", "FALSE>>>>", false),
              "actionPressed");
    ASSERT_EQ(scripted().questions.size(), 1);
    const auto& q = scripted().questions[0];
    EXPECT_EQ(q.message, "Do you really want to delete everything and start again?");
    EXPECT_EQ(q.action, "Delete All");
    EXPECT_EQ(q.cancel, "No");
    EXPECT_EQ(q.alternate, "FALSE>>>>");
    EXPECT_FALSE(q.showAlternate);
    // Nothing scripted stands for Esc or the close button.
    EXPECT_EQ(Module1::displayDialogBox("m", "a", "c", "x", false), "cancelPressed");
}

// Checks the module-wide globals against the values they start with.
TEST(Globals, StartValues) {
    EXPECT_EQ(Module1::actualUID, 1000);
    EXPECT_FALSE(Module1::editModeStatus);
    EXPECT_EQ(Module1::persitantTabDmxAdd, "DIMMER");
    EXPECT_EQ(Module1::DmxMapWindowLocationLeft, 400);
    EXPECT_EQ(Module1::DmxMapWindowLocationTop, 400);
    EXPECT_EQ(Module1::PhysicalPanRange, 0);
    EXPECT_EQ(Module1::PhysicalTiltRange, 0);
    EXPECT_EQ(Module1::PhysicalZoomRangeMin, 0);
    EXPECT_EQ(Module1::PhysicalZoomRangeMax, 0);
    EXPECT_TRUE(Module1::UpdateIndexFlag);
    EXPECT_FALSE(Module1::chosenFolder.has_value());
}

} // namespace
