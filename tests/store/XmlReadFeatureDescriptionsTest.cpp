#include "store/Catalogues.h"
#include "store/Database.h"
#include "store/XmlReadFeatureDescriptions.h"
#include "support/ScriptedInteraction.h"
#include "support/WorkingDatabase.h"

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

const char* const kCreateTable =
    "CREATE TABLE featuredescriptions_table (P_KEY integer PRIMARY KEY ASC, FEATURE_NAME text, "
    "FEATURE_NAME_ZQ text, FEATURE_DESCRIPTION text, FEATURE_UNIT_NAME text, FEATURE_DEFAULT_VALUE text)";

struct FeatureRow {
    QString name, key, description, unit, defaultValue;
    bool operator==(const FeatureRow&) const = default;
};

void PrintTo(const FeatureRow& r, std::ostream* os) {
    *os << "{" << r.name.toStdString() << " | " << r.key.toStdString() << " | " << r.description.toStdString()
        << " | " << r.unit.toStdString() << " | " << r.defaultValue.toStdString() << "}";
}

std::vector<FeatureRow> tableRows(store::Database& db) {
    std::vector<FeatureRow> rows;
    for (const store::Row& r : db.query("SELECT * FROM featuredescriptions_table ORDER BY P_KEY"))
        rows.push_back({r.text("FEATURE_NAME"), r.text("FEATURE_NAME_ZQ"), r.text("FEATURE_DESCRIPTION"),
                        r.text("FEATURE_UNIT_NAME"), r.text("FEATURE_DEFAULT_VALUE")});
    return rows;
}

QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(QUORVANE_TEST_DATA "/") + QLatin1StringView(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// A database like the one built at start: the table exists and failed rows stay silent.
class FeatureReader : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.openInMemory());
        ASSERT_TRUE(db.write(kCreateTable));
        db.setQuiet(true);
    }
    store::Database db;
};

TEST_F(FeatureReader, FixtureGivesOneRowPerFeatureInDocumentOrder) {
    XmlReadFeatureDescriptions reader(db);
    ASSERT_TRUE(reader.parse(fixture("feature_descriptions_rules.xml")));

    const QString shared = QStringLiteral("  Moves the O'Neill head.  ");
    const QString joined = QStringLiteral("Gobo & prism <fast> 20 \u2026");
    const std::vector<FeatureRow> expected = {
        // Upper case, blanks removed; the group's text with its blanks and apostrophe.
        {"Pan Fine", "PANFINE", shared, "Degrees", "90"},
        // Only the blank leaves the key; nothing of the row before is inherited.
        {"tilt\tx y", "TILT\tXY", shared, "", ""},
        // Element names in any letter case.
        {"lower case element", "LOWERCASEELEMENT", shared, "Hertz", "12.5"},
        // A group without a description carries neither the previous group's nor a stray one.
        {"Silent", "SILENT", "", "Seconds", ""},
        // Entities, CDATA and comments inside a text do not cut it.
        {"Joined", "JOINED", joined, "Percent", "100"},
        // No name attribute; a text without a letter or digit is not taken.
        {"", "", joined, "", ""},
        {"Upper", "UPPER", joined, "", "ON"},
        // A Feature outside any group after a described group has no description.
        {"Loose", "LOOSE", "", "RPM", "3"},
        {"Rooted", "ROOTED", "Group directly under the root.", "", ""},
    };
    EXPECT_EQ(tableRows(db), expected);
    EXPECT_TRUE(scripted().messages.isEmpty());
}

TEST_F(FeatureReader, RefusedRowIsDroppedSilentlyAndTheLoadGoesOn) {
    ASSERT_TRUE(db.write("CREATE TRIGGER refuse BEFORE INSERT ON featuredescriptions_table "
                         "WHEN NEW.FEATURE_NAME = 'Silent' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    XmlReadFeatureDescriptions reader(db);
    ASSERT_TRUE(reader.parse(fixture("feature_descriptions_rules.xml")));

    QStringList names;
    for (const FeatureRow& r : tableRows(db))
        names << r.name;
    EXPECT_EQ(names, QStringList({"Pan Fine", "tilt\tx y", "lower case element", "Joined", "", "Upper", "Loose",
                                  "Rooted"}));
    EXPECT_TRUE(scripted().messages.isEmpty());
}

// The document compiled into the program, as the working database loads it at start.
class FeatureCatalogue : public ::testing::Test {
protected:
    void SetUp() override { useFreshWorkingDatabase(); }
    store::Database& db() { return *Module1::myDB; }
};

TEST_F(FeatureCatalogue, EveryFeatureOfTheDocumentIsLoaded) {
    QXmlStreamReader xml(catalogues::resourceDocument("FeatureDescriptionsDocument.xml"));
    int features = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name().compare(QLatin1StringView("Feature"), Qt::CaseInsensitive) == 0)
            ++features;
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    ASSERT_GT(features, 0);

    const store::Rows count = db().query("SELECT COUNT(*) AS N FROM featuredescriptions_table");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0].integer("N"), features);
}

TEST_F(FeatureCatalogue, KeysAreUniqueAndEveryRowIsDescribed) {
    QSet<QString> keys;
    const QSet<QString> units = {"", "Seconds", "Hertz", "Percent", "Degrees", "RPM"};
    for (const FeatureRow& r : tableRows(db())) {
        EXPECT_FALSE(r.key.isEmpty()) << r.name.toStdString();
        EXPECT_FALSE(keys.contains(r.key)) << "twice: " << r.key.toStdString();
        keys.insert(r.key);
        EXPECT_TRUE(units.contains(r.unit)) << r.key.toStdString() << ": " << r.unit.toStdString();
        EXPECT_FALSE(r.description.trimmed().isEmpty()) << r.key.toStdString();
    }
    // Catalogue names with characters that need care on the way into and out of XML.
    for (const char* key : {"DIM", "GOBO1_SPIN", "DIMMECHANICAL+ELECTRONIC", "COLORRGB#", "OUTPUTIMAGEBLACK/WHITE",
                            "V_3DKST_SALL"})
        EXPECT_TRUE(keys.contains(QLatin1StringView(key))) << key;
}

} // namespace
