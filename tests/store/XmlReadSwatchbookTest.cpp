/*
 * Tests the swatchbook reader from its smallest piece up. colourPart turns a fraction into a
 * colour number. read() stores each Gel of a small fixture document as one swatchbook_table row,
 * skips a row the database refuses and goes on, and writes nothing for a document that is not well
 * formed. The Catalogue tests take the document compiled into the program and outline it with a
 * separate event reader. They then hold the rows of the working database against that outline,
 * against each pool's key form and against sample gels.
 */
#include "store/Catalogues.h"
#include "store/Database.h"
#include "store/XmlReadSwatchbook.h"
#include "support/ScriptedInteraction.h"
#include "support/WorkingDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace {

// Reads a file of the test data folder; an unreadable file yields an empty array rather than a
// failure here, so the test fails later at its own assertions.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(QUORVANE_TEST_DATA "/") + QLatin1StringView(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// One swatchbook_table row as "pool|name|key|red green blue".
QStringList storedGels(store::Database& db) {
    QStringList gels;
    // ORDER BY P_KEY gives the rows in the order they were inserted, which is the order the reader
    // met the gels.
    for (const auto& row : db.query("SELECT GELPOOL_NAME, GEL_NAME, GEL_KEY, RED, GREEN, BLUE "
                                    "FROM swatchbook_table ORDER BY P_KEY")) {
        gels << QStringLiteral("%1|%2|%3|%4 %5 %6")
                    .arg(row.text("GELPOOL_NAME"), row.text("GEL_NAME"), row.text("GEL_KEY"), row.text("RED"),
                         row.text("GREEN"), row.text("BLUE"));
    }
    return gels;
}

class SwatchbookFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.openInMemory());
        // The table is built by hand with the columns the reader fills; P_KEY as INTEGER PRIMARY
        // KEY is numbered from 1 as rows arrive, which EveryGelBecomesOneRowInDocumentOrder
        // checks.
        ASSERT_TRUE(
            db.write("CREATE TABLE swatchbook_table (P_KEY integer PRIMARY KEY ASC, GELPOOL_NAME text, "
                     "GEL_NAME text, GEL_KEY text, RED text, GREEN text, BLUE text)"));
    }
    store::Database db;
};

// Each case is an attribute text and the stored text: the fraction times 255 with a half rounding
// up, so "0.5" gives 127.5 and "128", "3e-1" gives 76.5 and "77", and "0.0019607" gives about
// 0.49998 and stays "0"; parts above 1 are not clamped ("2" gives "510"), empty or non-numeric
// text gives "0", and " 0.25x" is read up to its number, 63.75 rounding to "64".
TEST(XmlReadSwatchbook, ColourPartIsTheFractionOf255WithHalvesRoundedUp) {
    const struct {
        const char* text;
        const char* stored;
    } cases[] = {
        {"1", "255"},          {"1.0", "255"},       {"0", "0"},         {"0.0", "0"},
        {"0.5", "128"},        {"0.7496579", "191"}, {"0.0019608", "1"}, {"0.0019607", "0"},
        {"1.00249064", "256"}, {"2", "510"},         {"", "0"},          {"abc", "0"},
        {" 0.25x", "64"},      {"3e-1", "77"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlReadSwatchbook::colourPart(QString::fromUtf8(c.text)), QLatin1StringView(c.stored))
            << "part " << c.text;
    // Absurd parts stay numbers that fit 32 bits rather than "inf" or an overflow.
    EXPECT_EQ(XmlReadSwatchbook::colourPart("1e300"), QString::number(std::numeric_limits<qint32>::max()));
    EXPECT_EQ(XmlReadSwatchbook::colourPart("-1e300"), QString::number(std::numeric_limits<qint32>::min()));
}

TEST_F(SwatchbookFixture, EveryGelBecomesOneRowInDocumentOrder) {
    XmlReadSwatchbook reader(db);
    QString error;
    ASSERT_TRUE(reader.read(fixture("swatchbook_cases.xml"), &error)) << error.toStdString();
    // The pool comes from the enclosing GelPool and the key stays text, so "002" keeps its leading
    // zeros; "Just above one" shows a part above 1 stored unclamped as 256.
    const QStringList expected = {
        "ZQ colors|Orange|3|255 128 0",
        "ZQ colors|Whole numbers|4|255 0 0",
        "ZQ colors|Just above one|5|256 1 0",
        "Lee|Sailor's Delight|002|51 102 153",
        QStringLiteral("Lee|Half ½ and ¾ CTO|105X|0 64 0"),
        // The same key in another pool is a row of its own.
        "Cinelux|Same key, other pool|002|128 128 128",
        // A Gel without attributes still gets its row, with the pool it stands in.
        "Cinelux|||0 0 0",
    };
    EXPECT_EQ(storedGels(db), expected);
    const auto keys = db.query("SELECT P_KEY FROM swatchbook_table ORDER BY P_KEY");
    // Seven gels give P_KEY 1 to 7 with no gap, so each Gel became exactly one insert.
    ASSERT_EQ(keys.size(), 7u);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(keys[i].integer("P_KEY"), qint64(i + 1));
    // No message reached the scripted user, so a clean load stays silent.
    EXPECT_TRUE(scripted().messages.isEmpty());
}

TEST_F(SwatchbookFixture, RefusedRowIsLeftOutSilentlyAndTheLoadGoesOn) {
    // The trigger aborts only the insert whose GEL_KEY is '4', the "Whole numbers" gel of the
    // fixture, standing for a row the database refuses.
    ASSERT_TRUE(db.write("CREATE TRIGGER refuse BEFORE INSERT ON swatchbook_table WHEN NEW.GEL_KEY = '4' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    XmlReadSwatchbook reader(db);
    // read() still reports success: one refused row does not fail the load.
    ASSERT_TRUE(reader.read(fixture("swatchbook_cases.xml")));
    const QStringList gels = storedGels(db);
    EXPECT_EQ(gels.size(), 6);
    EXPECT_FALSE(gels.join('\n').contains("Whole numbers"));
    // The gel after the refused one is still stored, so the load went on past the abort.
    EXPECT_TRUE(gels.contains("ZQ colors|Just above one|5|256 1 0"));
    EXPECT_TRUE(scripted().messages.isEmpty());
    // Later writes of the program still report their failures.
    EXPECT_FALSE(db.isQuiet());
}

TEST_F(SwatchbookFixture, DocumentThatIsNotWellFormedWritesNothing) {
    XmlReadSwatchbook reader(db);
    QString error;
    // The GelPool element is never closed before </ZQ>, so parsing must stop with an error.
    const QString broken =
        QStringLiteral(R"(<ZQ><GelPool name="Lee"><Gel name="a" key="1" r="1" g="1" b="1"/></ZQ>)");
    // The bytes begin with the UTF-16 little-endian byte order mark and carry the text's UTF-16
    // code units, the same form the compiled catalogue is stored in.
    QByteArray utf16("\xff\xfe", 2);
    utf16.append(reinterpret_cast<const char*>(broken.utf16()), broken.size() * 2);
    EXPECT_FALSE(reader.read(utf16, &error));
    EXPECT_FALSE(error.isEmpty());
    // Even the Gel that stands complete before the error leaves no row.
    EXPECT_TRUE(storedGels(db).isEmpty());
}

// --- The catalogue compiled into the program ---------------------------------------

// The GelPool names and the number of Gel elements, straight from the document.
class CatalogueOutline : public XmlEventReader {
public:
    // GelPool names in document order, duplicates kept.
    QStringList pools;
    // Gel start tags anywhere in the document, counted.
    int gels = 0;

protected:
    void startElement(const QString& name, const XmlAttributes& attributes) override {
        if (sameName(name, "GelPool"))
            pools << attributes.value("name");
        else if (sameName(name, "Gel"))
            ++gels;
    }
    void endElement(const QString&) override {}
};

class Catalogue : public ::testing::Test {
protected:
    // Each test starts on a fresh working database whose swatchbook_table already holds the
    // compiled catalogue, as the tests below rely on.
    void SetUp() override { useFreshWorkingDatabase(); }
    store::Database& db() { return *Module1::myDB; }
};

TEST_F(Catalogue, IsStoredAsUtf16AndListsTheTwelvePoolsInOrder) {
    const QByteArray bytes = catalogues::resourceDocument("SwatchbookDocument.xml");
    ASSERT_GE(bytes.size(), 2);
    // The first two bytes must be the UTF-16 little-endian byte order mark.
    EXPECT_EQ(bytes.left(2), QByteArray("\xff\xfe", 2));
    CatalogueOutline outline;
    QString error;
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    ASSERT_TRUE(outline.parse(text.toUtf8(), &error, "UTF-8")) << error.toStdString();
    const QStringList pools = {"ZQ colors",         "CalColor", "Cinegel", "Cinelux",     "E Colour",
                               "GamColor",          "Gel",      "Lee",     "Poly Colour", "Roscolux",
                               "Storaro Selection", "SuperGel"};
    EXPECT_EQ(outline.pools, pools);

    // Every Gel is stored, in document order, so pools come out in the same order.
    const auto rows = db().query("SELECT P_KEY, GELPOOL_NAME FROM swatchbook_table ORDER BY P_KEY");
    // Row count equals Gel count: every Gel of the catalogue is one row, none lost and none added.
    ASSERT_EQ(int(rows.size()), outline.gels);
    QStringList stored;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].integer("P_KEY"), qint64(i + 1));
        const QString pool = rows[i].text("GELPOOL_NAME");
        // A name is added only when the pool changes from one row to the next, so a pool whose
        // gels were split by another pool's would show twice and fail the comparison.
        if (stored.isEmpty() || stored.last() != pool)
            stored << pool;
    }
    QStringList expected = pools;
    // These two pools are listed in the document but expected to hold no Gel, so they never show
    // in the rows.
    expected.removeAll("Cinelux");
    expected.removeAll("Poly Colour");
    EXPECT_EQ(stored, expected) << "each pool's gels stand together, pools in document order";
}

TEST_F(Catalogue, EveryKeyHasItsPoolsFormAndIsUniqueInIt) {
    // Each known pool maps to the form its keys must have; a row in a pool not listed fails at
    // once.
    const std::map<QString, QRegularExpression> forms = {
        {"ZQ colors", QRegularExpression("^([1-9]|1[0-3])$")},
        {"CalColor", QRegularExpression("^4[2-9]\\d\\d$")},
        {"Cinegel", QRegularExpression("^3[0-8]\\d\\d$")},
        {"Cinelux", QRegularExpression("^\\d{3}$")},
        {"E Colour", QRegularExpression("^E\\d{3,4}$")},
        {"GamColor", QRegularExpression("^(\\d{3}|105X)$")},
        {"Gel", QRegularExpression("^AP\\d{4}$")},
        {"Lee", QRegularExpression("^[0-7]\\d\\d$")},
        {"Poly Colour", QRegularExpression("^0[0-8]\\d$")},
        {"Roscolux", QRegularExpression("^R[0-3]\\d\\d$")},
        {"Storaro Selection", QRegularExpression("^20(0[1-9]|10)VS$")},
        {"SuperGel", QRegularExpression("^SG[0-3]\\d\\d$")},
    };
    std::map<QString, QSet<QString>> seen;
    // A whole number 0 to 255 without a leading zero: "7", "199", "249" and "255" match, "256" and
    // "07" do not.
    const QRegularExpression colour("^(\\d|[1-9]\\d|1\\d\\d|2[0-4]\\d|25[0-5])$");
    for (const auto& row : db().query("SELECT * FROM swatchbook_table")) {
        const QString pool = row.text("GELPOOL_NAME");
        const QString key = row.text("GEL_KEY");
        const auto form = forms.find(pool);
        ASSERT_NE(form, forms.end()) << "unknown pool " << pool.toStdString();
        EXPECT_TRUE(form->second.match(key).hasMatch()) << pool.toStdString() << " key " << key.toStdString();
        // seen collects keys per pool, so a key may repeat across pools but not within one.
        EXPECT_FALSE(seen[pool].contains(key)) << pool.toStdString() << " key twice: " << key.toStdString();
        seen[pool].insert(key);
        EXPECT_FALSE(row.text("GEL_NAME").trimmed().isEmpty()) << key.toStdString();
        for (const char* part : {"RED", "GREEN", "BLUE"})
            EXPECT_TRUE(colour.match(row.text(part)).hasMatch())
                << pool.toStdString() << " " << key.toStdString() << " " << part;
    }
    // The books the data covers are all there.
    for (const auto& [pool, form] : forms) {
        // The two empty pools must have no row at all, every other pool at least one.
        if (pool == "Cinelux" || pool == "Poly Colour")
            EXPECT_FALSE(seen.count(pool)) << pool.toStdString();
        else
            EXPECT_FALSE(seen[pool].isEmpty()) << pool.toStdString();
    }
}

TEST_F(Catalogue, OurOwnPoolIsStoredInFull) {
    const QStringList expected = {
        "White|1|255 255 255",    "Red|2|255 0 0",   "Orange|3|255 128 0",    "Yellow|4|255 255 0",
        "Fern Green|5|128 255 0", "Green|6|0 255 0", "Sea Green|7|0 255 128", "Cyan|8|0 255 255",
        "Lavender|9|0 128 255",   "Blue|10|0 0 255", "Violet|11|128 0 255",   "Magenta|12|255 0 255",
        "Pink|13|255 0 128",
    };
    QStringList stored;
    // storedGels keeps P_KEY order, so the pool's gels must also come in this order, keys 1 to 13.
    for (const QString& gel : storedGels(db()))
        if (gel.startsWith("ZQ colors|"))
            stored << gel.mid(QStringLiteral("ZQ colors|").size());
    EXPECT_EQ(stored, expected);
}

TEST_F(Catalogue, RealGelsMatchTheirMakersData) {
    // Name and colour as the filter data gives them (0-255), under the pool's own key.
    const QStringList samples = {
        "Lee|Rose Pink|002|255 120 220",
        "Lee|Special KH Lavender|799|60 0 180",
        "E Colour|Rose Pink|E002|255 64 185",
        "Roscolux|Bastard Amber|R002|255 209 172",
        "Roscolux|Neutral Grey|R398|176 180 185",
        "SuperGel|Dempster Open White|SG000|255 255 255",
        "GamColor|3/4 Antique Rose|105X|255 184 214",
        "CalColor|CalColor 15 Blue|4215|202 201 255",
        "Cinegel|Tough MT2|3102|255 196 125",
        "Gel|Rock 'n Roll Green|AP5400|0 169 79",
        "Gel|Mustard|AP6800|255 196 37",
        "Storaro Selection|Storaro Red|2001VS|225 7 0",
        "Storaro Selection|Storaro Magenta|2010VS|236 0 140",
    };
    const QStringList stored = storedGels(db());
    // Each sample must equal one stored row exactly: pool, name, key and all three parts.
    for (const QString& gel : samples)
        EXPECT_TRUE(stored.contains(gel)) << gel.toStdString();
}

} // namespace
