/*
 * Checks the presettypes_table that the program loads at start against the tab-separated attribute
 * listing it is generated from, plus fixed counts and known rows. Each test gets the table through
 * catalogue(), which resets the working database before handing back Module1::myDB. One test
 * rebuilds the expected rows by walking the listing as a small state machine: preset type, feature
 * and attribute lines set the context, and every other line adds a subattribute row. The rest
 * query the table with SQL and compare the row counts, flag columns, first and last rows and named
 * attributes against literal expectations.
 */
#include "store/Module1.h"
#include "support/WorkingDatabase.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The compiled-in catalogue as the program loads it at start.
namespace {

// Resets the working database on every call and returns the loaded store, so each query sees the
// table exactly as it is at start.
store::Database& catalogue() {
    useFreshWorkingDatabase();
    return *Module1::myDB;
}

// Joins the text of the given columns with '|', so a whole row can be compared as one string and a
// failure prints every value together.
std::string joined(const store::Row& row, std::initializer_list<const char*> columns) {
    QStringList values;
    for (const char* column : columns)
        values << row.text(column);
    return values.join(u'|').toStdString();
}

// One line of tools/attribute_list.tsv, the source the document is generated from.
struct ListingLine {
    // kind is the first field; presettype, feature and attribute start a new level, and any other
    // kind is read as a subattribute line. special is empty unless the line has a special= field.
    QString kind, name, pretty, special;
};

// Reads the listing, skipping blank lines and lines starting with #. The first three tab fields
// are taken by position, with QStringList::value giving an empty string for any that are missing.
// Each later field that starts with special= sets special to the text after its eight-character
// prefix. A file that fails to open only records a failure, and the empty result then stops the
// next size check.
std::vector<ListingLine> readListing() {
    QFile file(QStringLiteral(QUORVANE_SOURCE_DIR "/tools/attribute_list.tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<ListingLine> lines;
    for (const QString& text : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (text.trimmed().isEmpty() || text.startsWith(u'#'))
            continue;
        const QStringList fields = text.split(u'\t');
        ListingLine line{fields.value(0), fields.value(1), fields.value(2), {}};
        for (qsizetype i = 3; i < fields.size(); ++i) {
            if (fields[i].startsWith(QLatin1StringView("special=")))
                line.special = fields[i].mid(8);
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(AttributeListCatalogue, RowsFollowTheListingInOrder) {
    // What each row must carry, built from the listing: names of every level, the
    // attribute's special, the first-subattribute mark, and the pretty names the
    // listing gives (the others are derived by the generator and not repeated here).
    struct Expected {
        std::string names;
        QString attributePretty, subPretty;
    };
    std::vector<Expected> expected;
    QString preset, presetPretty, feature, featurePretty, attribute, attributePretty, special;
    // Reset to true at each attribute line and cleared after the first subattribute row, so only
    // the first row under each attribute carries True.
    bool first = true;
    for (const ListingLine& line : readListing()) {
        if (line.kind == "presettype") {
            preset = line.name;
            presetPretty = line.pretty;
        } else if (line.kind == "feature") {
            feature = line.name;
            featurePretty = line.pretty;
        } else if (line.kind == "attribute") {
            attribute = line.name;
            attributePretty = line.pretty;
            special = line.special;
            first = true;
        } else {
            // The expected row takes the current preset type, feature, attribute and attribute
            // special from the most recent context lines, so every subattribute row repeats its
            // parents' names.
            const QStringList names = {preset,    presetPretty, feature,   featurePretty,
                                       attribute, special,      line.name, first ? "True" : "False"};
            expected.push_back({names.join(u'|').toStdString(), attributePretty, line.pretty});
            first = false;
        }
    }
    // The listing must give exactly as many subattribute rows as the table is known to hold.
    ASSERT_EQ(expected.size(), 1751u);

    const store::Rows rows = catalogue().query("SELECT * FROM presettypes_table ORDER BY P_KEY");
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const store::Row& row = rows[i];
        // P_KEY runs from 1 without gaps in listing order, so row i must match the i-th
        // subattribute line of the listing.
        ASSERT_EQ(row.integer("P_KEY"), qint64(i + 1));
        ASSERT_EQ(
            joined(row, {"PRESETTYPE_NAME", "PRESETTYPE_PRETTYNAME", "FEATURE_NAME", "FEATURE_PRETTYNAME",
                         "ATTRIBUTE_NAME", "ATTRIBUTE_SPECIAL", "SUBATTRIBUTE_NAME", "FIRSTSUBATTRIBUTE"}),
            expected[i].names)
            << "row " << i + 1;
        // Pretty names are checked only where the listing gives one; derived names are only
        // required to be non-empty below.
        if (!expected[i].attributePretty.isEmpty()) {
            EXPECT_EQ(row.text("ATTRIBUTE_PRETTYNAME"), expected[i].attributePretty) << "row " << i + 1;
        }
        if (!expected[i].subPretty.isEmpty()) {
            EXPECT_EQ(row.text("SUBATTRIBUTE_PRETTYNAME"), expected[i].subPretty) << "row " << i + 1;
        }
        // Every row has a display name, given or derived.
        EXPECT_FALSE(row.text("SUBATTRIBUTE_PRETTYNAME").isEmpty()) << "row " << i + 1;
        EXPECT_FALSE(row.text("ATTRIBUTE_PRETTYNAME").isEmpty()) << "row " << i + 1;
    }
}

TEST(AttributeListCatalogue, FirstAndLastRows) {
    // Every column of the table in a fixed order, so first and last rows are compared whole.
    const char* const all[] = {"P_KEY",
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
                               "FIRSTSUBATTRIBUTE"};
    auto whole = [&](const store::Row& row) {
        QStringList values;
        for (const char* column : all)
            values << row.text(column);
        return values.join(u'|').toStdString();
    };
    const auto first = catalogue().query("SELECT * FROM presettypes_table ORDER BY P_KEY LIMIT 1");
    const auto last = catalogue().query("SELECT * FROM presettypes_table ORDER BY P_KEY DESC LIMIT 1");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(whole(first[0]), "1|DIMMER|Dimmer|DIMMER|Dimmer|DIM|Dim|INTENSITY|DIM|Dim|True|True");
    // The empty field between the two pretty names is the attribute's blank ATTRIBUTE_SPECIAL.
    EXPECT_EQ(whole(last[0]),
              "1751|VIDEO|Video|COMPOS|Composition|COMPOSITION_ANI_PARAM2|Composition ANI Param2||"
              "COMPOSITION_ANI_PARAM2|Composition ANI Param2|False|True");
}

TEST(AttributeListCatalogue, CountsPerPresetType) {
    struct Case {
        const char* preset;
        const char* pretty;
        int attributes;
        int rows;
    };
    // Per preset type in listing order, the number of distinct attributes and of rows. The rows
    // sum to 25+69+291+363+279+27+416+174+107 = 1751 and the attributes to 1044, the totals
    // checked below.
    const Case cases[] = {
        {"DIMMER", "Dimmer", 16, 25},     {"POSITION", "Position", 47, 69}, {"GOBO", "Gobo", 154, 291},
        {"COLOR", "Color", 205, 363},     {"BEAM", "Beam", 144, 279},       {"FOCUS", "Focus", 11, 27},
        {"CONTROL", "Control", 235, 416}, {"SHAPERS", "Shapers", 125, 174}, {"VIDEO", "Video", 107, 107},
    };
    // FIRSTS counts the rows marked True; it must equal the distinct attribute count, which holds
    // when each attribute has a single first row. Grouping in MIN(P_KEY) order lists preset types
    // as the listing does.
    const auto rows = catalogue().query(
        "SELECT PRESETTYPE_NAME, PRESETTYPE_PRETTYNAME, COUNT(*) AS ROWS_, "
        "SUM(FIRSTSUBATTRIBUTE = 'True') AS FIRSTS, COUNT(DISTINCT ATTRIBUTE_NAME) AS ATTRIBUTES "
        "FROM presettypes_table GROUP BY PRESETTYPE_NAME, PRESETTYPE_PRETTYNAME ORDER BY MIN(P_KEY)");
    // The count of result rows must match the case table exactly, which also shows that no ALL
    // preset type has rows.
    ASSERT_EQ(rows.size(), std::size(cases)) << "ALL gives no row";
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i].preset);
        EXPECT_EQ(rows[i].text("PRESETTYPE_NAME"), cases[i].preset);
        EXPECT_EQ(rows[i].text("PRESETTYPE_PRETTYNAME"), cases[i].pretty);
        EXPECT_EQ(rows[i].integer("ROWS_"), cases[i].rows);
        EXPECT_EQ(rows[i].integer("FIRSTS"), cases[i].attributes);
        EXPECT_EQ(rows[i].integer("ATTRIBUTES"), cases[i].attributes);
    }

    // ODD_FLAGS adds the rows whose FIRSTSUBATTRIBUTE or COMMON holds anything other than True or
    // False; SPECIAL_ATTRIBUTES counts only attributes with a non-empty special.
    const auto totals = catalogue().query(
        "SELECT COUNT(*) AS ROWS_, SUM(FIRSTSUBATTRIBUTE = 'True') AS FIRSTS, "
        "COUNT(DISTINCT FEATURE_NAME) AS FEATURES, SUM(ATTRIBUTE_SPECIAL <> '') AS SPECIAL_ROWS, "
        "COUNT(DISTINCT CASE WHEN ATTRIBUTE_SPECIAL <> '' THEN ATTRIBUTE_NAME END) AS SPECIAL_ATTRIBUTES, "
        "SUM(FIRSTSUBATTRIBUTE NOT IN ('True', 'False')) + SUM(COMMON NOT IN ('True', 'False')) AS ODD_FLAGS "
        "FROM presettypes_table");
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_EQ(totals[0].integer("ROWS_"), 1751);
    EXPECT_EQ(totals[0].integer("FIRSTS"), 1044);
    EXPECT_EQ(totals[0].integer("FEATURES"), 153) << "EFFECTA to EFFECTE recur but keep their own rows";
    EXPECT_EQ(totals[0].integer("SPECIAL_ROWS"), 141);
    EXPECT_EQ(totals[0].integer("SPECIAL_ATTRIBUTES"), 70);
    EXPECT_EQ(totals[0].integer("ODD_FLAGS"), 0) << "the flags hold exactly True or False";
}

TEST(AttributeListCatalogue, CommonFlagMarksEveryRowOfTheCommonAttributes) {
    struct Case {
        const char* attribute;
        const char* common;
        int rows;
    };
    // The first fifteen cases are marked True with 3+1+4+4+6+6+6+6+6+6+6+11+1+9+3 = 78 rows,
    // matching the totals below, so they are all the common attributes. The last five are
    // counter-examples.
    const Case cases[] = {
        {"SCROLLER", "True", 3},   {"DIM", "True", 1},       {"PAN", "True", 4},
        {"TILT", "True", 4},       {"COLORRGB1", "True", 6}, {"COLORRGB2", "True", 6},
        {"COLORRGB3", "True", 6},  {"COLOR1", "True", 6},    {"COLOR2", "True", 6},
        {"GOBO1", "True", 6},      {"GOBO1_POS", "True", 6}, {"IRIS", "True", 11},
        {"EDGE", "True", 1},       {"FROST", "True", 9},     {"DUMMY", "True", 3},
        {"COLORRGB4", "False", 2}, {"COLOR3", "False", 6},   {"GOBO2", "False", 6},
        {"SHUTTER", "False", 26},  {"ZOOM", "False", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        const auto rows =
            catalogue().query("SELECT COMMON FROM presettypes_table WHERE ATTRIBUTE_NAME = ?", {c.attribute});
        // Every row of an attribute must carry the same COMMON value, not just its first.
        ASSERT_EQ(int(rows.size()), c.rows);
        for (const store::Row& row : rows)
            EXPECT_EQ(row.text("COMMON"), c.common);
    }
    const auto totals =
        catalogue().query("SELECT COUNT(*) AS ROWS_, COUNT(DISTINCT ATTRIBUTE_NAME) AS ATTRIBUTES "
                          "FROM presettypes_table WHERE COMMON = 'True'");
    EXPECT_EQ(totals.at(0).integer("ROWS_"), 78);
    EXPECT_EQ(totals.at(0).integer("ATTRIBUTES"), 15);
}

TEST(AttributeListCatalogue, FirstSubattributeIsTheFirstRowOfEachAttributeOnly) {
    struct Case {
        const char* attribute;
        std::vector<std::string> rows; // SUBATTRIBUTE_NAME|FIRSTSUBATTRIBUTE in order
    };
    // SHUTTER's first row followed by its 25 other subattributes, 26 rows in all, the count the
    // COMMON test also expects.
    std::vector<std::string> shutter = {"SHUTTER|True"};
    for (const char* sub : {"SHUTTERAUDIO",
                            "SHUTTERFADEIN",
                            "SHUTTERFADEOUT",
                            "SHUTTERPAUSE",
                            "STROBE",
                            "STROBE_BOOST_BLACK",
                            "STROBE_BOOST_WHITE",
                            "STROBE_BURST",
                            "STROBE_BURST_ELECTRONIC",
                            "STROBE_BURST_RANDOM",
                            "STROBE_LIGHTNING",
                            "STROBE_OCCULT",
                            "STROBE_PATTERN",
                            "STROBE_PULSE",
                            "STROBE_PULSE_CLOSE",
                            "STROBE_PULSE_OPEN",
                            "STROBE_RANDOM",
                            "STROBE_RANDOM_PULSE",
                            "STROBE_RANDOM_PULSE_CLOSE",
                            "STROBE_RANDOM_PULSE_OPEN",
                            "STROBE_RANDOM_SYNC",
                            "STROBE_SINE_ELECTRONIC",
                            "STROBEONESHOT",
                            "STROBEISOPHASE",
                            "STROBEPAUSE"})
        shutter.push_back(std::string(sub) + "|False");
    // DARKZONE shows that the first subattribute need not share the attribute's name.
    const Case cases[] = {
        {"DIM", {"DIM|True"}},
        {"DARKZONE", {"DARKZONESELECT|True"}},
        {"SHUTTER", shutter},
        {"DUMMY", {"DUMMY|True", "RESERVED|False", "NOFEATURE|False"}},
        {"SHAPER ROT", {"SHAPER ROT|True", "FRAMEROTATE|False"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        std::vector<std::string> got;
        for (const store::Row& row : catalogue().query(
                 "SELECT * FROM presettypes_table WHERE ATTRIBUTE_NAME = ? ORDER BY P_KEY", {c.attribute}))
            got.push_back(joined(row, {"SUBATTRIBUTE_NAME", "FIRSTSUBATTRIBUTE"}));
        EXPECT_EQ(got, c.rows);
    }

    // Across the catalogue: exactly one first row per attribute, and it is the attribute's
    // earliest row.
    const auto wrong =
        catalogue().query("SELECT ATTRIBUTE_NAME FROM presettypes_table t GROUP BY ATTRIBUTE_NAME "
                          "HAVING SUM(FIRSTSUBATTRIBUTE = 'True') <> 1 OR MIN(P_KEY) <> "
                          "(SELECT P_KEY FROM presettypes_table f WHERE f.ATTRIBUTE_NAME = t.ATTRIBUTE_NAME "
                          "AND f.FIRSTSUBATTRIBUTE = 'True')");
    // gtest evaluates the streamed message only when the check fails, so front() is reached only
    // when the list is not empty.
    EXPECT_TRUE(wrong.empty()) << wrong.front().text("ATTRIBUTE_NAME").toStdString();

    // One True row per attribute gives the list of attributes in listing order, 1044 long, from
    // DIM to the last row's attribute.
    const auto picker = catalogue().query(
        "SELECT ATTRIBUTE_NAME FROM presettypes_table WHERE FIRSTSUBATTRIBUTE = 'True' ORDER BY P_KEY");
    ASSERT_EQ(picker.size(), 1044u);
    EXPECT_EQ(picker.front().text("ATTRIBUTE_NAME"), "DIM");
    EXPECT_EQ(picker.back().text("ATTRIBUTE_NAME"), "COMPOSITION_ANI_PARAM2");
}

TEST(AttributeListCatalogue, AttributesTheProgramNames) {
    struct Case {
        const char* attribute;
        const char* place; // PRESETTYPE_NAME|FEATURE_NAME|ATTRIBUTE_PRETTYNAME|ATTRIBUTE_SPECIAL
        std::vector<std::string> subattributes; // SUBATTRIBUTE_NAME|SUBATTRIBUTE_PRETTYNAME in order
    };
    // place must be the same on every row of the attribute, while the subattributes are compared
    // in P_KEY order. COLORRGB# and the CM# names use # as a literal character of the name.
    const Case cases[] = {
        {"PAN",
         "POSITION|POSITION|Pan|POSITION",
         {"PAN|Pan", "PANAUDIO|Audio", "PANRANDOM|Rnd", "PANROTATE|Rotate"}},
        {"ZOOM",
         "FOCUS|FOCUS|Zoom|",
         {"ZOOM|Zoom", "ZOOMPULSE|Pulse", "ZOOMPULSECLOSE|Pulse Close", "ZOOMPULSEOPEN|Pulse Open",
          "ZOOMPULSERANDOM|Pulse Rnd", "ZOOMSPEED|ZoomSpeed", "ZOOMTIME|ZoomTime"}},
        {"SCROLLER",
         "COLOR|COLORALL|Scroller|COLOR",
         {"SCROLLERSELECT|Scroller", "SCROLLERSPIN|ScrollerSpin", "SCROLLERRANDOM|ScrollerRandom"}},
        // The attribute's own special, not the subattribute's COLOR_WHEEL_SELECT.
        {"COLOR3",
         "COLOR|COLOR3|C3|COLOR",
         {"COLOR3|Select", "COLOR3WHEELRANDOM|Rnd", "COLOR3WHEELSELECTAUDIO|Select Audio", "COLOR3_SPIN|Spin",
          "COLOR3WHEELSPINAUDIO|Spin Audio", "COLOR3WHEELSTROBE|Strobe"}},
        {"COLORRGB1",
         "COLOR|COLORRGB|R|RGB",
         {"COLORRGB1|R", "COLORRGB1CYCLE|Cycle", "CM1AUDIO|Audio", "CM1CYCLE|Cycle", "CM1SCAN|Scan",
          "CM1SPIN|Spin"}},
        {"COLORRGB5", "COLOR|COLORRGB|W|RGB", {"COLORRGB5|W", "COLORRGB5CYCLE|WhiteCycle"}},
        {"COLORRGB13", "COLOR|COLORRGB|MAGENTA|RGB", {"COLORRGB13|MAGENTA"}},
        {"GOBO1_POS",
         "GOBO|GOBO1|G1<>|",
         {"GOBO1_POS|Index", "GOBO1ANIMATE|Animate", "GOBO1INDEXAUDIO|Index Audio", "GOBO1RANDOM|Rnd",
          "GOBO1_ROT|Rotate", "GOBO1ROTATEAUDIO|Rotate Audio"}},
        {"DUMMY", "CONTROL|CONTROL|Dummy|", {"DUMMY|Dummy", "RESERVED|Reserved", "NOFEATURE|No Feature"}},
        {"COLORRGB#",
         "COLOR|COLORRGB|Color RGB#|RGB",
         {"COLORRGB#|Color RGB#", "CM#AUDIO|CM# Audio", "CM#CYCLE|CM# Cycle", "CM#SCAN|CM# Scan",
          "CM#SPIN|CM# Spin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        const auto rows = catalogue().query(
            "SELECT * FROM presettypes_table WHERE ATTRIBUTE_NAME = ? ORDER BY P_KEY", {c.attribute});
        ASSERT_FALSE(rows.empty());
        std::vector<std::string> subattributes;
        for (const store::Row& row : rows) {
            EXPECT_EQ(
                joined(row, {"PRESETTYPE_NAME", "FEATURE_NAME", "ATTRIBUTE_PRETTYNAME", "ATTRIBUTE_SPECIAL"}),
                c.place);
            subattributes.push_back(joined(row, {"SUBATTRIBUTE_NAME", "SUBATTRIBUTE_PRETTYNAME"}));
        }
        EXPECT_EQ(subattributes, c.subattributes);
    }
}

TEST(AttributeListCatalogue, NamesThatAreNoAttributesFindNoRow) {
    // Each name is searched as both attribute and subattribute name, and no row may match either.
    for (const char* name : {"COLOR4", "CYAN", "MAGENTA", "YELLOW", "BEAM", "ALL"}) {
        const auto rows = catalogue().query(
            "SELECT COUNT(*) AS C FROM presettypes_table WHERE ATTRIBUTE_NAME = ? OR SUBATTRIBUTE_NAME = ?",
            {name, name});
        EXPECT_EQ(rows.at(0).integer("C"), 0) << name;
    }
}

} // namespace
