/*
 * Pins down colourtext::component, which reads the Red, Green or Blue field (named in any case)
 * from blank-separated text as its leading whole number, without limiting it. An empty or missing
 * field gives "0", and any other name gives an empty text. colourtext::colour holds each field to
 * the 0 to 255 range.
 */
#include "store/ColourText.h"

#include <gtest/gtest.h>

namespace {

struct ComponentCase {
    const char* text;
    const char* name;
    const char* expected;
};

TEST(ColourTextTest, ComponentReadsTheNamedField) {
    // In "1  2 3" the second field is the empty one between the two blanks, so Green reads "0"
    // rather than "2".
    const ComponentCase cases[] = {
        {"255 128 0", "Green", "128"},
        {"255 128 0", "red", "255"},
        {"255 128 0", "BLUE", "0"},
        {"  ", "Red", "0"},          // two blanks: three empty fields
        {"12 34", "Blue", "0"},      // a missing field
        {"1 2 3", "Alpha", ""},      // not a component
        {"1 2 3", "Grey", ""},
        {"12x 3.9 -4", "Red", "12"}, // leading number only
        {"12x 3.9 -4", "Green", "3"},
        {"12x 3.9 -4", "Blue", "-4"}, // not limited
        {"300 0 0", "Red", "300"},
        {"1  2 3", "Green", "0"},     // every blank separates
    };
    for (const ComponentCase& c : cases)
        EXPECT_EQ(colourtext::component(QString::fromUtf8(c.text), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.expected))
            << c.text << " / " << c.name;
}

TEST(ColourTextTest, ColourIsHeldToWhatAColourCanShow) {
    // Each component is clamped on its own: 300 becomes 255, -5 becomes 0 and 128 stays; empty
    // text gives black.
    EXPECT_EQ(colourtext::colour("300 -5 128"), QColor(255, 0, 128));
    EXPECT_EQ(colourtext::colour(""), QColor(0, 0, 0));
    EXPECT_TRUE(colourtext::colour("999 999 999").isValid());
}

} // namespace
