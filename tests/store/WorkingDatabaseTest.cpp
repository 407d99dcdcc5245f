#include "store/Catalogues.h"
#include "store/Database.h"
#include "store/MainWindowLink.h"
#include "store/Module1.h"
#include "support/ScriptedInteraction.h"
#include "support/WorkingDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

struct Column {
    const char* name;
    const char* type;
};

// A table name with its columns in declaration order. expectSchema requires the first column to be
// the only primary key.
struct TableSchema {
    const char* table;
    std::vector<Column> columns;
};

// Tables are listed in the order the builder is expected to create them, because expectSchema
// compares this list with sqlite_master position by position. Reordering an entry here or in the
// builder fails the test.
std::vector<TableSchema> expectedSchema() {
    return {
        {"swatchbook_table",
         {{"P_KEY", "integer"}, {"GELPOOL_NAME", "text"}, {"GEL_NAME", "text"}, {"GEL_KEY", "text"},
          {"RED", "text"}, {"GREEN", "text"}, {"BLUE", "text"}}},
        {"featuredescriptions_table",
         {{"P_KEY", "integer"}, {"FEATURE_NAME", "text"}, {"FEATURE_NAME_ZQ", "text"},
          {"FEATURE_DESCRIPTION", "text"}, {"FEATURE_UNIT_NAME", "text"}, {"FEATURE_DEFAULT_VALUE", "text"}}},
        {"presettypes_table",
         {{"P_KEY", "integer"}, {"PRESETTYPE_NAME", "text"}, {"PRESETTYPE_PRETTYNAME", "text"},
          {"FEATURE_NAME", "text"}, {"FEATURE_PRETTYNAME", "text"}, {"ATTRIBUTE_NAME", "text"},
          {"ATTRIBUTE_PRETTYNAME", "text"}, {"ATTRIBUTE_SPECIAL", "text"}, {"SUBATTRIBUTE_NAME", "text"},
          {"SUBATTRIBUTE_PRETTYNAME", "text"}, {"COMMON", "text"}, {"FIRSTSUBATTRIBUTE", "text"}}},
        {"channeltype_table",
         {{"P_KEY", "integer"},
          {"ACTUAL_UID", "integer"},
          {"CHANNELTYPE_INDEX", "integer"},
          {"CHANNELTYPE_ATTRIBUTE_NAME", "text"},
          {"CHANNELTYPE_FEATURE_NAME", "text"},
          {"CHANNELTYPE_PRESETTYPE_NAME", "text"},
          {"CHANNELTYPE_COARSE_VALUE", "integer"},
          {"CHANNELTYPE_FINE_VALUE", "integer"},
          {"CHANNELTYPE_HIGHLIGHT_VALUE", "integer"},
          {"CHANNELTYPE_DEFAULT", "integer"},
          {"CHANNELTYPE_PART", "integer"},
          {"CHANNELFUNCTION_INDEX", "integer"},
          {"CHANNELFUNCTION_FROM", "integer"},
          {"CHANNELFUNCTION_TO", "integer"},
          {"CHANNELFUNCTION_MIN_DMX_24", "integer"},
          {"CHANNELFUNCTION_MAX_DMX_24", "integer"},
          {"CHANNELFUNCTION_PHYSFROM", "integer"},
          {"CHANNELFUNCTION_PHYSTO", "integer"},
          {"CHANNELFUNCTION_SUBATTRIBUTE", "text"},
          {"CHANNELFUNCTION_ATTRIBUTE_NAME", "text"},
          {"CHANNELFUNCTION_FEATURE_NAME", "text"},
          {"CHANNELFUNCTION_PRESETTYPE_NAME", "text"},
          {"CHANNELSET_INDEX", "integer"},
          {"CHANNELSET_NAME", "text"},
          {"CHANNELSET_FROM_DMX", "integer"},
          {"CHANNELSET_TO_DMX", "integer"},
          {"CHANNELSET_SLOT_INDEX", "integer"},
          {"CHANNELSET_SLOT_FROM", "integer"},
          {"CHANNELSET_SLOT_TO", "integer"},
          {"CHANNELSET_AUTO_CREATE", "text"},
          {"DMX_BREAK_FLAG", "text"},
          {"LISTBOX_INDEX", "integer"},
          {"MEDIA_RED", "integer"},
          {"MEDIA_GREEN", "integer"},
          {"MEDIA_BLUE", "integer"},
          {"CHANNELFUNCTION_WHEEL_NUMBER", "integer"},
          {"CHANNELFUNCTION_WHEEL_INDEX", "integer"}}},
        {"channelfunction_table",
         {{"P_KEY", "integer"},
          {"CFT_CHANNELFUNCTION_INDEX", "integer"},
          {"CFT_CHANNELFUNCTION_FROM", "integer"},
          {"CFT_CHANNELFUNCTION_TO", "integer"},
          {"CFT_CHANNELFUNCTION_MIN_DMX_24", "integer"},
          {"CFT_CHANNELFUNCTION_MAX_DMX_24", "integer"},
          {"CFT_CHANNELFUNCTION_PHYSFROM", "integer"},
          {"CFT_CHANNELFUNCTION_PHYSTO", "integer"},
          {"CFT_CHANNELFUNCTION_SUBATTRIBUTE", "text"},
          {"CFT_CHANNELFUNCTION_ATTRIBUTE_NAME", "text"},
          {"CFT_CHANNELFUNCTION_FEATURE_NAME", "text"},
          {"CFT_CHANNELFUNCTION_PRESETTYPE_NAME", "text"},
          {"CFT_CHANNELFUNCTION_WHEEL_NUMBER", "integer"},
          {"CFT_CHANNELFUNCTION_WHEEL_INDEX", "integer"},
          {"CFT_CHANNELFUNCTION_IMPORTED_ATTRIBUTE_NAME", "text"}}},
        {"wheel_table",
         {{"P_KEY", "integer"}, {"WHEEL_INDEX", "integer"}, {"WHEEL_SUBATTRIBUTE", "text"},
          {"WHEEL_ATTRIBUTE_NAME", "text"}, {"WHEEL_FEATURE_NAME", "text"}, {"WHEEL_PRESETTYPE_NAME", "text"},
          {"WHEEL_SLOT_INDEX", "integer"}, {"WHEEL_SLOT_MEDIA_RED", "integer"},
          {"WHEEL_SLOT_MEDIA_GREEN", "integer"}, {"WHEEL_SLOT_MEDIA_BLUE", "integer"},
          {"WHEEL_SLOT_MEDIA_NAME", "text"}}},
        {"gobo_table",
         {{"P_KEY", "integer"}, {"GOBO_FILEPATH", "text"}, {"GOBO_PARENTFOLDER", "text"},
          {"GOBO_FILENAME", "text"}, {"GOBO_IMAGE", "blob"}}},
        {"macro_table",
         {{"P_KEY", "integer"}, {"MACRO_FIXTUREMACRO_INDEX", "integer"}, {"MACRO_FIXTUREMACRO_NAME", "text"},
          {"MACRO_PHYSICALFEATURE_SUBATTRIBIUTE", "text"}, {"MACRO_FIXTUREMACROSTEP_INDEX", "integer"},
          {"MACRO_FIXTUREMACROSTEP_DURATION", "integer"}, {"MACRO_FIXTUREMACROSTEP_DMX_VALUE", "integer"},
          {"MACRO_FIXTUREMACROSTEP_ATTRIBUTE", "text"}, {"MACRO_FIXTUREMACROSTEP_INSTANCE_INDEX", "integer"}}},
        {"macro_imported_table",
         {{"P_KEY", "integer"}, {"MACRO_FIXTUREMACRO_INDEX", "integer"}, {"MACRO_FIXTUREMACROSTEP_DURATION", "integer"},
          {"MACRO_FIXTUREMACROSTEP_DMX_VALUE", "integer"}, {"MACRO_FIXTUREMACROSTEP_ATTRIBUTE", "text"},
          {"MACRO_FILE_HAD_CHANNEL", "integer"}}},
    };
}

// Asserts that the database holds exactly these tables and no others. Each column must have the
// same name and type, no default value, and no NOT NULL. Only the first column may be part of the
// primary key.
void expectSchema(store::Database& db) {
    // Ordering by rowid lists the tables in the order sqlite_master recorded them, so the loop
    // below checks creation order as well as names.
    const auto tables = db.query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
    const auto schema = expectedSchema();
    // ASSERT stops the function on a count mismatch, so the indexed loop never reads past the end
    // of either vector.
    ASSERT_EQ(tables.size(), schema.size());
    for (size_t t = 0; t < schema.size(); ++t) {
        EXPECT_EQ(tables[t].text("name"), schema[t].table) << "tables are created in order";
        const std::string pragma = std::string("PRAGMA table_info(") + schema[t].table + ")";
        const auto columns = db.query(pragma.c_str());
        ASSERT_EQ(columns.size(), schema[t].columns.size()) << schema[t].table;
        for (size_t c = 0; c < columns.size(); ++c) {
            EXPECT_EQ(columns[c].text("name"), schema[t].columns[c].name) << schema[t].table;
            EXPECT_EQ(columns[c].text("type"), schema[t].columns[c].type) << schema[t].columns[c].name;
            // pk is the column's 1-based position within the primary key, and 0 for any other
            // column. For example, P_KEY at c = 0 must report 1 and every later column 0.
            EXPECT_EQ(columns[c].integer("pk"), c == 0 ? 1 : 0);
            EXPECT_TRUE(columns[c].isNull("dflt_value"));
            EXPECT_EQ(columns[c].integer("notnull"), 0);
        }
    }
    // One index, for the channel look-ups by UID; it changes no stored value.
    const auto indexes = db.query("SELECT tbl_name, sql FROM sqlite_master WHERE type = 'index'");
    ASSERT_EQ(indexes.size(), 1u);
    EXPECT_EQ(indexes.at(0).text("tbl_name"), "channeltype_table");
    EXPECT_EQ(indexes.at(0).text("sql"),
              "CREATE INDEX channeltype_table_actual_uid ON channeltype_table (ACTUAL_UID)");
    const auto sql = db.query("SELECT sql FROM sqlite_master WHERE name = 'swatchbook_table'");
    EXPECT_EQ(sql.at(0).text("sql"),
              "CREATE TABLE swatchbook_table (P_KEY integer PRIMARY KEY ASC, GELPOOL_NAME text, GEL_NAME text, "
              "GEL_KEY text, RED text, GREEN text, BLUE text)");
}

// Returns the three text fields a test assigns, and records the last visibility Module1 asks for
// on the not-encrypted warning.
class FakeMainWindow : public MainWindowLink {
public:
    QString manufacturerText() const override { return manufacturer; }
    QString fixtureTypeNameText() const override { return name; }
    QString fixtureTypeModeText() const override { return mode; }
    void setDatabaseNotEncryptedVisible(bool visible) override { warningShown = visible; }
    QString manufacturer, name, mode;
    // Stays empty until setDatabaseNotEncryptedVisible is called, so a test can tell "never
    // called" apart from "called with false".
    std::optional<bool> warningShown;
};

class FileMode : public ::testing::Test {
protected:
    // Module1 gets the window before each test body runs, so initialiseDBEncrypt has somewhere to
    // report the warning.
    void SetUp() override { Module1::setMainWindow(&window); }
    // The window pointer is cleared first, so nothing reaches this fixture after it is destroyed.
    // The database is released before its file is removed.
    void TearDown() override {
        Module1::setMainWindow(nullptr);
        Module1::myDB.reset();
        QFile::remove(Module1::databaseFilePath());
    }
    FakeMainWindow window;
};

// Memory mode with encryption on. The schema is built, no database file appears and no message is
// shown. Any earlier file is removed first so that the absence check sees only what this build
// did.
TEST(WorkingDatabase, InMemoryHasTheEightTablesAndNoFile) {
    QFile::remove(Module1::databaseFilePath());
    Module1::initialiseDBEncrypt("DoEncryption=True", "DoInMemory=True");
    expectSchema(*Module1::myDB);
    EXPECT_TRUE(Module1::myDB->isInMemory());
    EXPECT_FALSE(QFile::exists(Module1::databaseFilePath()));
    // scripted() collects the messages meant for the user; an empty list means nothing was
    // reported.
    EXPECT_TRUE(scripted().messages.isEmpty());
    Module1::myDB.reset();
}

// A DoInMemory value that is neither True nor False still produces an open database with the full
// schema, and that database is held in memory.
TEST(WorkingDatabase, AnUnknownModeStillBuildsADatabase) {
    Module1::initialiseDBEncrypt("DoEncryption=True", "DoInMemory=Maybe");
    ASSERT_TRUE(Module1::myDB && Module1::myDB->isOpen());
    EXPECT_TRUE(Module1::myDB->isInMemory());
    expectSchema(*Module1::myDB);
    Module1::myDB.reset();
}

// File mode with encryption. The warning is explicitly hidden rather than left unset. The file
// shows no SQLite header, table name or row text, and only a connection given databaseKey() can
// read it.
TEST_F(FileMode, EncryptedFileCannotBeReadWithoutTheKey) {
    Module1::initialiseDBEncrypt("DoEncryption=True", "DoInMemory=False");
    ASSERT_TRUE(window.warningShown.has_value());
    EXPECT_FALSE(*window.warningShown);
    expectSchema(*Module1::myDB);
    // Writes a known text, so the file's bytes can later be searched for it.
    Module1::myDB->write("INSERT INTO macro_table (MACRO_FIXTUREMACRO_NAME) VALUES (?)", {"Lamp On"});
    // The export sets the key and connects again: the data stays.
    EXPECT_TRUE(Module1::myDB->setKey(Module1::databaseKey()));
    EXPECT_TRUE(Module1::myDB->connect());
    EXPECT_EQ(Module1::myDB->query("SELECT COUNT(*) AS C FROM macro_table").at(0).integer("C"), 1);
    // The database is released before the file is read, so the bytes checked are those left on
    // disk.
    Module1::myDB.reset();

    QFile file(Module1::databaseFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A plain SQLite file begins with the header text "SQLite format 3". Its absence, together
    // with the two contains checks below, shows that neither structure nor content is stored as
    // plain text.
    EXPECT_FALSE(bytes.startsWith("SQLite format 3")) << "the file is not a plain SQLite file";
    EXPECT_FALSE(bytes.contains("Lamp On"));
    EXPECT_FALSE(bytes.contains("swatchbook_table"));

    store::Database plain;
    ASSERT_TRUE(plain.openFile(Module1::databaseFilePath()));
    store::Rows rows;
    // openFile succeeds without a key, but the first query on the file fails.
    EXPECT_FALSE(plain.select("SELECT COUNT(*) FROM sqlite_master", {}, &rows));

    store::Database keyed;
    ASSERT_TRUE(keyed.openFile(Module1::databaseFilePath()));
    ASSERT_TRUE(keyed.setKey(Module1::databaseKey()));
    // The same file opened with the key gives back the single row written above.
    EXPECT_EQ(keyed.query("SELECT COUNT(*) AS C FROM macro_table").at(0).integer("C"), 1);
}

// Unencrypted file mode shows the warning and writes a plain SQLite file. A second build in the
// same mode then starts from empty tables instead of keeping the old rows.
TEST_F(FileMode, UnencryptedFileShowsTheWarningAndReplacesTheOldFile) {
    Module1::initialiseDBEncrypt("DoEncryption=False", "DoInMemory=False");
    Module1::myDB->write("INSERT INTO macro_table (MACRO_FIXTUREMACRO_NAME) VALUES (?)", {"Old"});
    EXPECT_EQ(window.warningShown, std::optional<bool>(true));
    Module1::myDB.reset();
    {
        // The block closes the QFile before initialiseDBEncrypt replaces the file.
        QFile file(Module1::databaseFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith("SQLite format 3"));
    }
    Module1::initialiseDBEncrypt("DoEncryption=False", "DoInMemory=False");
    // A count of 0 shows that the row "Old" from the first build did not survive the second.
    EXPECT_EQ(Module1::myDB->query("SELECT COUNT(*) AS C FROM macro_table").at(0).integer("C"), 0);
}

// Each catalogue is stored in one transaction: a row the database refuses takes the
// whole catalogue back and is reported, even while the database is built quietly.
TEST(WorkingDatabase, ACatalogueIsStoredWholeOrNotAtAll) {
    // Each case holds the SQL to count and to empty one catalogue table, a trigger that refuses
    // inserts once five rows exist, the loader to run, and the one message expected.
    struct Case {
        const char* count;
        const char* empty;
        const char* refuse;
        void (*load)(store::Database&);
        const char* message;
    };
    const Case cases[] = {
        {"SELECT COUNT(*) FROM swatchbook_table", "DELETE FROM swatchbook_table",
         "CREATE TEMP TRIGGER refuse BEFORE INSERT ON swatchbook_table "
         "WHEN (SELECT COUNT(*) FROM swatchbook_table) >= 5 BEGIN SELECT RAISE(ABORT, 'refused'); END",
         catalogues::loadSwatchbook, "The gel catalogue could not be stored: refused"},
        {"SELECT COUNT(*) FROM featuredescriptions_table", "DELETE FROM featuredescriptions_table",
         "CREATE TEMP TRIGGER refuse BEFORE INSERT ON featuredescriptions_table "
         "WHEN (SELECT COUNT(*) FROM featuredescriptions_table) >= 5 BEGIN SELECT RAISE(ABORT, 'refused'); END",
         catalogues::loadFeatureDescriptions, "The feature-description catalogue could not be stored: refused"},
        {"SELECT COUNT(*) FROM presettypes_table", "DELETE FROM presettypes_table",
         "CREATE TEMP TRIGGER refuse BEFORE INSERT ON presettypes_table "
         "WHEN (SELECT COUNT(*) FROM presettypes_table) >= 5 BEGIN SELECT RAISE(ABORT, 'refused'); END",
         catalogues::loadAttributeList, "The preset-type catalogue could not be stored: refused"},
    };
    // The cases copy from a freshly built working database, so each catalogue holds as many rows
    // as a normal start gives.
    useFreshWorkingDatabase();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        store::Database db;
        ASSERT_TRUE(db.openInMemory());
        // Each case works on its own in-memory copy, so Module1::myDB stays untouched for the
        // cases that follow.
        ASSERT_TRUE(db.copyFrom(*Module1::myDB));
        const auto rows = [&] { return db.query(c.count).at(0).at(0).toInteger(); };
        const qint64 whole = rows();
        // More than five rows are needed so that the trigger fires partway through the load. With
        // five rows already stored, the sixth insert aborts.
        ASSERT_GT(whole, 5);
        ASSERT_TRUE(db.execute(c.empty));
        ASSERT_TRUE(db.execute(c.refuse));
        // Clears earlier messages, so only this load's report is compared.
        scripted().reset();
        {
            // The block limits QuietWrites to the loader call alone.
            store::QuietWrites asAtStart(db);
            c.load(db);
        }
        // Five rows were inserted before the sixth was refused; a count of 0 shows they were taken
        // back with the rest.
        EXPECT_EQ(rows(), 0) << "none of the rows stored before the refusal stays";
        EXPECT_EQ(scripted().messages, QStringList{c.message});

        // With the trigger dropped and the table still empty, the same loader must store every row
        // again, matching the copied count, and report nothing.
        ASSERT_TRUE(db.execute("DROP TRIGGER temp.refuse"));
        scripted().reset();
        {
            store::QuietWrites asAtStart(db);
            c.load(db);
        }
        EXPECT_EQ(rows(), whole);
        EXPECT_TRUE(scripted().messages.isEmpty());
    }
}

// Both modes store the same catalogue rows.
TEST_F(FileMode, TheFileHoldsTheCataloguesTheMemoryHolds) {
    // Turns each row of the three catalogue tables into one line of values joined by "|", in key
    // order. It reads whichever database Module1::myDB holds at the time of the call.
    const auto dump = [] {
        QStringList lines;
        for (const char* sql : {"SELECT * FROM swatchbook_table ORDER BY P_KEY",
                                "SELECT * FROM featuredescriptions_table ORDER BY P_KEY",
                                "SELECT * FROM presettypes_table ORDER BY P_KEY"}) {
            for (const store::Row& row : Module1::myDB->query(sql)) {
                QStringList values;
                for (int i = 0; i < row.size(); ++i)
                    values << row.at(i).toText();
                lines << values.join(u'|');
            }
        }
        return lines;
    };
    Module1::initialiseDBEncrypt("DoEncryption=True", "DoInMemory=True");
    const QStringList inMemory = dump();
    // Rebuilding in file mode replaces Module1::myDB. The dump taken from the file database must
    // then equal the in-memory dump line for line.
    Module1::initialiseDBEncrypt("DoEncryption=True", "DoInMemory=False");
    EXPECT_FALSE(Module1::myDB->isInMemory());
    EXPECT_EQ(dump(), inMemory);
    // More than 1000 lines rules out both builds being equally empty.
    EXPECT_GT(inMemory.size(), 1000);
    EXPECT_TRUE(scripted().messages.isEmpty());
}

// databaseKey() uses QUORVANE_DB_KEY when it holds valid hex, and otherwise a built-in fallback.
// Only the fallback's length and the counts of a few byte values are checked.
TEST(WorkingDatabase, KeyComesFromTheSettingWhenGiven) {
    const QByteArray fallback = Module1::databaseKey();
    EXPECT_EQ(fallback.size(), 35);
    EXPECT_EQ(fallback.count('\0'), 2);
    EXPECT_EQ(fallback.count('\b'), 1);
    qputenv("QUORVANE_DB_KEY", "00ff41");
    // "00ff41" is three hex pairs, giving bytes 0x00, 0xFF and 0x41. The explicit length 3 keeps
    // the leading zero byte in the expected array.
    EXPECT_EQ(Module1::databaseKey(), QByteArray("\x00\xff\x41", 3));
    // A value that is not valid hex is ignored without error, and the fallback key is returned
    // instead.
    qputenv("QUORVANE_DB_KEY", "not hex");
    EXPECT_EQ(Module1::databaseKey(), fallback);
    // Unsetting the variable makes later tests in the same process get the fallback key again.
    qunsetenv("QUORVANE_DB_KEY");
}

} // namespace
