/*
 * Tests XmlReadAttributeListDB, which reads a preset-type document and writes one
 * presettypes_table row per subattribute, filling each row with values from the elements around
 * it. Every test uses its own in-memory database from emptyCatalogue. Each compares every row, in
 * key order, with expected strings built by rowsOf. The cases cover the usual nesting, stray
 * elements, a row refused by a trigger, and documents that cannot be read.
 */
#include "store/Database.h"
#include "store/XmlReadAttributeListDB.h"
#include "support/ScriptedInteraction.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A database of its own holding only an empty catalogue table, so that these tests
// neither see nor disturb the working database the other tests share.
std::unique_ptr<store::Database> emptyCatalogue() {
    // Uses EXPECT rather than ASSERT, because googletest's ASSERT macros cannot be used in a
    // function that returns a value.
    auto db = std::make_unique<store::Database>();
    EXPECT_TRUE(db->openInMemory());
    // Same columns as presettypes_table in the working schema. P_KEY is the integer primary key,
    // so keys in a freshly filled table start at 1.
    EXPECT_TRUE(
        db->execute("CREATE TABLE presettypes_table (P_KEY integer PRIMARY KEY ASC, PRESETTYPE_NAME text, "
                    "PRESETTYPE_PRETTYNAME text, FEATURE_NAME text, FEATURE_PRETTYNAME text, "
                    "ATTRIBUTE_NAME text, ATTRIBUTE_PRETTYNAME text, ATTRIBUTE_SPECIAL text, "
                    "SUBATTRIBUTE_NAME text, SUBATTRIBUTE_PRETTYNAME text, COMMON text, "
                    "FIRSTSUBATTRIBUTE text)"));
    return db;
}

QByteArray fixture(const char* name) {
    // QUORVANE_TEST_DATA is a string literal joined to "/" at compile time. If the file is
    // missing, the test fails but an empty array is still returned.
    QFile file(QStringLiteral(QUORVANE_TEST_DATA "/") + QLatin1StringView(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Every row in key order, its eleven values joined by "|", so a failure shows the row.
std::vector<std::string> rowsOf(store::Database& db) {
    // Lists every column except P_KEY, in table order. A NULL in any of them fails the test,
    // because the reader must write every value, even an empty one.
    static const char* const columns[] = {
        "PRESETTYPE_NAME",
        "PRESETTYPE_PRETTYNAME",
        "FEATURE_NAME",
        "FEATURE_PRETTYNAME",
        "ATTRIBUTE_NAME",
        "ATTRIBUTE_PRETTYNAME",
        "ATTRIBUTE_SPECIAL",
        "SUBATTRIBUTE_NAME",
        "SUBATTRIBUTE_PRETTYNAME",
        "COMMON",
        "FIRSTSUBATTRIBUTE",
    };
    std::vector<std::string> out;
    for (const store::Row& row : db.query("SELECT * FROM presettypes_table ORDER BY P_KEY")) {
        QStringList values;
        for (const char* column : columns) {
            EXPECT_FALSE(row.isNull(column)) << column << " is written on every row";
            values << row.text(column);
        }
        out.push_back(values.join(u'|').toStdString());
    }
    return out;
}

// The seven rows expected from presettypes_rules.xml. The fifth row checks that apostrophes and
// double quotes reach the database as written.
const std::vector<std::string> kRulesRows = {
    "POSITION|Position|POSITION|Position|PAN|Pan|POSITION|PAN|Pan|True|True",
    "POSITION|Position|POSITION|Position|PAN|Pan|POSITION|PANAUDIO|Audio|True|False",
    "POSITION|Position|POSITION|Position|PAN|Pan|POSITION|PANRANDOM||True|False",
    "POSITION|Position|POSITION|Position|DIST|||DIST|Dist|False|True",
    "POSITION|Position|POSITION|Position|COLORRGB4|O'Neill's \"A\"||COLORRGB4|It's amber|False|True",
    "Beam|beam|BEAM1|Beam|frost|Frost||frost|Frost|True|True",
    "Beam|beam|BEAM1|Beam|frost|Frost||FROSTSTROBE|Strobe|True|False",
};

TEST(XmlReadAttributeListDB, OneRowPerSubattributeWithTheValuesOfItsEnclosingElements) {
    auto db = emptyCatalogue();
    XmlReadAttributeListDB reader(*db);
    ASSERT_TRUE(reader.load(fixture("presettypes_rules.xml")));
    EXPECT_EQ(rowsOf(*db), kRulesRows);
    const auto keys = db->query("SELECT MIN(P_KEY) AS LO, MAX(P_KEY) AS HI FROM presettypes_table");
    // Keys running from 1 to 7 across seven rows show that the table started empty and no key was
    // skipped.
    EXPECT_EQ(keys.at(0).integer("LO"), 1);
    EXPECT_EQ(keys.at(0).integer("HI"), 7);
    EXPECT_TRUE(scripted().messages.isEmpty());
}

TEST(XmlReadAttributeListDB, ElementsOutsideTheUsualNestingKeepTheValuesReadLast) {
    auto db = emptyCatalogue();
    XmlReadAttributeListDB reader(*db);
    ASSERT_TRUE(reader.load(fixture("presettypes_stray_elements.xml")));
    // Each value carries over from the element read last at its level, even into rows where that
    // element is not an ancestor.
    const std::vector<std::string> expected = {
        "GOBO|Gobo|GOBO1|Gobo1|GOBO1|G1|GOBO|GOBO1|Select|True|True",
        "GOBO|Gobo|GOBO1|Gobo1|GOBO1|G1|GOBO|GOBO1_SPIN|Spin|True|False",
        "GOBO|Gobo|GOBO1|Gobo1|GOBO1|G1|GOBO|STRAY|Stray|True|True",
        // The empty attribute wrote nothing but is still the attribute read last.
        "GOBO|Gobo|GOBO2|Gobo2|EMPTY|Empty|NONE|EARLY||False|True",
        // The stray row above took the first-subattribute mark of this attribute.
        "GOBO|Gobo|GOBO2|Gobo2|GOBO2|||GOBO2||False|False",
        "GOBO|Gobo|GOBO2|Gobo2|GOBO2|||TOP|Top|False|True",
    };
    EXPECT_EQ(rowsOf(*db), expected);
}

TEST(XmlReadAttributeListDB, ARefusedRowIsDroppedSilentlyAndTheLoadGoesOn) {
    auto db = emptyCatalogue();
    // The trigger refuses only the PANAUDIO row, the second entry of kRulesRows, so that row alone
    // must be missing.
    ASSERT_TRUE(
        db->execute("CREATE TRIGGER refuse BEFORE INSERT ON presettypes_table "
                    "WHEN NEW.SUBATTRIBUTE_NAME = 'PANAUDIO' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The database is not quiet before the load, yet the refused row must still produce no
    // message.
    ASSERT_FALSE(db->isQuiet());
    XmlReadAttributeListDB reader(*db);
    ASSERT_TRUE(reader.load(fixture("presettypes_rules.xml")));

    std::vector<std::string> expected = kRulesRows;
    // Removes index 1, the PANAUDIO row.
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(rowsOf(*db), expected) << "every other row is stored, each in its own frame";
    EXPECT_TRUE(scripted().messages.isEmpty());

    // Later writes report their failures again.
    EXPECT_FALSE(db->isQuiet());
    // A failing write after the load yields exactly one message, showing that quiet mode did not
    // stay on.
    EXPECT_FALSE(db->write("INSERT INTO no_such_table VALUES (1)"));
    EXPECT_EQ(scripted().messages.size(), 1);
}

TEST(XmlReadAttributeListDB, ADocumentThatCannotBeReadWritesNothingAndIsReported) {
    // An empty document, and one whose feature element is never closed before the root ends.
    for (const QByteArray& document :
         {QByteArray(), QByteArray("<PresetTypes><presettype name=\"DIMMER\"><feature></PresetTypes>")}) {
        scripted().reset();
        auto db = emptyCatalogue();
        QString error;
        XmlReadAttributeListDB reader(*db);
        EXPECT_FALSE(reader.load(document, &error));
        EXPECT_FALSE(error.isEmpty());

        // loadDocument is the reporting entry point. For either document it must write nothing and
        // leave exactly one message, naming the catalogue and followed by the parser's reason.
        XmlReadAttributeListDB::loadDocument(*db, document);
        EXPECT_TRUE(rowsOf(*db).empty());
        ASSERT_EQ(scripted().messages.size(), 1) << document.toStdString();
        EXPECT_TRUE(scripted().messages.at(0).startsWith("The preset-type catalogue could not be read: "))
            << scripted().messages.at(0).toStdString();
    }
}

} // namespace
