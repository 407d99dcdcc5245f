/*
 * Checks AttributesAlreadyUsed against channel rows written straight into channeltype_table of a
 * fresh working database. CheckAttributeAlreadyUsed answers "used" or "not used" for one name by
 * exact, case-sensitive match with no prefix matching. CheckUsedColours raises the five COLORRGB
 * flags for stored names that equal those names in any case. The tests expect a call never to
 * clear a flag, and a failed query to show one "DB Error: " message per call through the scripted
 * interaction.
 */
#include "store/AttributesAlreadyUsed.h"

#include "store/Module1.h"
#include "support/ScriptedInteraction.h"
#include "support/WorkingDatabase.h"

#include <array>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Each name gets its own row with uids counting up from 1001, so a repeated name becomes several
// rows; a failed insert ends this helper through ASSERT_TRUE, not the calling test.
void storeChannelRows(const std::vector<const char*>& attributes) {
    int uid = 1001;
    for (const char* attribute : attributes) {
        ASSERT_TRUE(Module1::myDB->write(
            "INSERT INTO channeltype_table (ACTUAL_UID, CHANNELTYPE_ATTRIBUTE_NAME) VALUES (?, ?)",
            {uid++, attribute}));
    }
}

// The flags are listed in order COLORRGB1 to COLORRGB5, so a case can compare all five with one
// array.
std::array<bool, 5> flagsOf(const AttributesAlreadyUsed& check) {
    return {check.COLORRGB1, check.COLORRGB2, check.COLORRGB3, check.COLORRGB4, check.COLORRGB5};
}

// One database state: the attribute names stored, each name asked with the answer expected, and
// the five colour flags expected afterwards.
struct UseCase {
    const char* label;
    std::vector<const char*> stored;
    std::vector<std::pair<const char*, const char*>> answers; // name asked, answer
    std::array<bool, 5> colours;
};

TEST(AttributesAlreadyUsed, AnswersFromTheStoredChannelRows) {
    // "pan" and "PA" show that the answer needs the exact stored text, while "ColorRgb5" shows
    // that the colour flags ignore case; the quote case shows that names are bound as values, not
    // spliced into the query.
    const UseCase cases[] = {
        {"nothing stored",
         {},
         {{"PAN", "not used"}, {"", "not used"}, {"COLORRGB1", "not used"}},
         {false, false, false, false, false}},
        {"one channel with three sets",
         {"PAN", "PAN", "PAN"},
         {{"PAN", "used"}, {"pan", "not used"}, {"TILT", "not used"}, {"PA", "not used"}},
         {false, false, false, false, false}},
        {"colour names that only start like the five",
         {"COLORRGB6", "COLORRGB12", "COLORRGB"},
         {{"COLORRGB1", "not used"}, {"COLORRGB12", "used"}},
         {false, false, false, false, false}},
        {"colours in either case",
         {"colorrgb1", "COLORRGB3", "ColorRgb5", "DIMMER"},
         {{"colorrgb1", "used"}, {"COLORRGB1", "not used"}, {"COLORRGB3", "used"}},
         {true, false, true, false, true}},
        {"the same colour on several rows",
         {"COLORRGB2", "COLORRGB4", "COLORRGB2", "colorrgb2"},
         {{"COLORRGB2", "used"}},
         {false, true, false, true, false}},
        {"quotes in names are only data",
         {"GOBO'S WHEEL"},
         {{"GOBO'S WHEEL", "used"}, {"GOBO", "not used"}, {"x' OR '1'='1", "not used"}},
         {false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The database is reset before each case so that rows stored by earlier cases do not
        // count.
        useFreshWorkingDatabase();
        storeChannelRows(c.stored);
        for (const auto& [name, answer] : c.answers)
            EXPECT_EQ(AttributesAlreadyUsed().CheckAttributeAlreadyUsed(QString::fromUtf8(name)),
                      QString::fromUtf8(answer))
                << name;
        // A new object is made for every case because flags already set would stay set.
        AttributesAlreadyUsed check;
        check.CheckUsedColours();
        EXPECT_EQ(flagsOf(check), c.colours);
    }
    // A successful query shows no message, so the scripted interaction must be empty after all six
    // cases.
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('\n').toStdString();
}

// The same object is checked against two databases in turn: COLORRGB4 from the first stays true
// and COLORRGB1 from the second is added.
TEST(AttributesAlreadyUsed, ColourFlagsAreNeverCleared) {
    useFreshWorkingDatabase();
    storeChannelRows({"COLORRGB4"});
    AttributesAlreadyUsed check;
    check.CheckUsedColours();
    ASSERT_TRUE(check.COLORRGB4);

    useFreshWorkingDatabase();
    storeChannelRows({"COLORRGB1"});
    check.CheckUsedColours();
    EXPECT_EQ(flagsOf(check), (std::array<bool, 5>{true, false, false, true, false}));
}

// Puts a database without tables in place of the working one for the test's length.
class BrokenWorkingDatabase {
public:
    // The fresh working database is made first so that saved_ holds a usable one to restore; the
    // bare in-memory database has no channeltype_table, so every query on it fails.
    BrokenWorkingDatabase() {
        useFreshWorkingDatabase();
        auto bare = std::make_unique<store::Database>();
        bare->openInMemory();
        saved_ = std::exchange(Module1::myDB, std::move(bare));
    }
    // Restoring the saved database hands later tests a working database again.
    ~BrokenWorkingDatabase() { Module1::myDB = std::move(saved_); }

private:
    std::unique_ptr<store::Database> saved_;
};

TEST(AttributesAlreadyUsed, FailedQueryIsShownAndAnswersNothing) {
    BrokenWorkingDatabase broken;

    // On a failed query the answer is an empty text, not "not used".
    EXPECT_EQ(AttributesAlreadyUsed().CheckAttributeAlreadyUsed(QStringLiteral("PAN")), QString());
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages.at(0).startsWith(QStringLiteral("DB Error: ")));
    EXPECT_TRUE(scripted().messages.at(0).contains(QStringLiteral("channeltype_table")));

    // A flag that is set by hand before a failing CheckUsedColours call stays set, and the call
    // adds a second message.
    AttributesAlreadyUsed check;
    check.COLORRGB2 = true;
    check.CheckUsedColours();
    EXPECT_EQ(scripted().messages.size(), 2);
    EXPECT_EQ(flagsOf(check), (std::array<bool, 5>{false, true, false, false, false}));
}

} // namespace
