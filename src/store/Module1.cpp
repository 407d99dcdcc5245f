/*
 * Holds the single working-database connection and the registered main window, and supplies the
 * helpers every window shares. initialiseDBEncrypt opens a connection, either as a fresh file
 * (optionally keyed with databaseKey) or in memory. It then hands that connection to myDB, creates
 * the tables in schema order, fills the three catalogue tables right after each one is created,
 * and adds the indexes. The key filters build on the digit, letter and editing-key tests in the
 * anonymous namespace, and each returns true for a key the field should swallow. GenerateFileName
 * reads the header fields through the registered MainWindowLink, so it gives only its defaults
 * until setMainWindow has run.
 */
#include "store/Module1.h"

#include "store/Catalogues.h"
#include "store/MainWindowLink.h"
#include "store/UserInteraction.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace Module1 {

// Owned here and empty until initialiseDBEncrypt first runs; each later run assigns a new
// connection, which destroys the previous one.
std::unique_ptr<store::Database> myDB;

namespace {

// Set by setMainWindow and not owned; every reader in this file tests it for null before use.
MainWindowLink* registeredMainWindow = nullptr;

// initialiseDBEncrypt creates these by position, and the first three are catalogue tables filled
// as soon as each exists. Inserting an entry ahead of them would change which table each catalogue
// loader finds.
const char* const kSchema[] = {
    "CREATE TABLE swatchbook_table (P_KEY integer PRIMARY KEY ASC, GELPOOL_NAME text, GEL_NAME text, "
    "GEL_KEY text, RED text, GREEN text, BLUE text)",
    "CREATE TABLE featuredescriptions_table (P_KEY integer PRIMARY KEY ASC, FEATURE_NAME text, "
    "FEATURE_NAME_ZQ text, FEATURE_DESCRIPTION text, FEATURE_UNIT_NAME text, FEATURE_DEFAULT_VALUE text)",
    "CREATE TABLE presettypes_table (P_KEY integer PRIMARY KEY ASC, PRESETTYPE_NAME text, "
    "PRESETTYPE_PRETTYNAME text, FEATURE_NAME text, FEATURE_PRETTYNAME text, ATTRIBUTE_NAME text, "
    "ATTRIBUTE_PRETTYNAME text, ATTRIBUTE_SPECIAL text, SUBATTRIBUTE_NAME text, SUBATTRIBUTE_PRETTYNAME text, "
    "COMMON text, FIRSTSUBATTRIBUTE text)",
    "CREATE TABLE channeltype_table (P_KEY integer PRIMARY KEY ASC, ACTUAL_UID integer, CHANNELTYPE_INDEX integer, "
    "CHANNELTYPE_ATTRIBUTE_NAME text, CHANNELTYPE_FEATURE_NAME text, CHANNELTYPE_PRESETTYPE_NAME text, "
    "CHANNELTYPE_COARSE_VALUE integer, CHANNELTYPE_FINE_VALUE integer, CHANNELTYPE_HIGHLIGHT_VALUE integer, "
    "CHANNELTYPE_DEFAULT integer, CHANNELTYPE_PART integer, CHANNELFUNCTION_INDEX integer, "
    "CHANNELFUNCTION_FROM integer, CHANNELFUNCTION_TO integer, CHANNELFUNCTION_MIN_DMX_24 integer, "
    "CHANNELFUNCTION_MAX_DMX_24 integer, CHANNELFUNCTION_PHYSFROM integer, CHANNELFUNCTION_PHYSTO integer, "
    "CHANNELFUNCTION_SUBATTRIBUTE text, CHANNELFUNCTION_ATTRIBUTE_NAME text, CHANNELFUNCTION_FEATURE_NAME text, "
    "CHANNELFUNCTION_PRESETTYPE_NAME text, CHANNELSET_INDEX integer, CHANNELSET_NAME text, "
    "CHANNELSET_FROM_DMX integer, CHANNELSET_TO_DMX integer, CHANNELSET_SLOT_INDEX integer, "
    "CHANNELSET_SLOT_FROM integer, CHANNELSET_SLOT_TO integer, CHANNELSET_AUTO_CREATE text, DMX_BREAK_FLAG text, "
    "LISTBOX_INDEX integer, MEDIA_RED integer, MEDIA_GREEN integer, MEDIA_BLUE integer, "
    "CHANNELFUNCTION_WHEEL_NUMBER integer, CHANNELFUNCTION_WHEEL_INDEX integer)",
    "CREATE TABLE channelfunction_table (P_KEY integer PRIMARY KEY ASC, CFT_CHANNELFUNCTION_INDEX integer, "
    "CFT_CHANNELFUNCTION_FROM integer, CFT_CHANNELFUNCTION_TO integer, CFT_CHANNELFUNCTION_MIN_DMX_24 integer, "
    "CFT_CHANNELFUNCTION_MAX_DMX_24 integer, CFT_CHANNELFUNCTION_PHYSFROM integer, "
    "CFT_CHANNELFUNCTION_PHYSTO integer, CFT_CHANNELFUNCTION_SUBATTRIBUTE text, "
    "CFT_CHANNELFUNCTION_ATTRIBUTE_NAME text, CFT_CHANNELFUNCTION_FEATURE_NAME text, "
    "CFT_CHANNELFUNCTION_PRESETTYPE_NAME text, CFT_CHANNELFUNCTION_WHEEL_NUMBER integer, "
    "CFT_CHANNELFUNCTION_WHEEL_INDEX integer, CFT_CHANNELFUNCTION_IMPORTED_ATTRIBUTE_NAME text)",
    "CREATE TABLE wheel_table (P_KEY integer PRIMARY KEY ASC, WHEEL_INDEX integer, WHEEL_SUBATTRIBUTE text, "
    "WHEEL_ATTRIBUTE_NAME text, WHEEL_FEATURE_NAME text, WHEEL_PRESETTYPE_NAME text, WHEEL_SLOT_INDEX integer, "
    "WHEEL_SLOT_MEDIA_RED integer, WHEEL_SLOT_MEDIA_GREEN integer, WHEEL_SLOT_MEDIA_BLUE integer, "
    "WHEEL_SLOT_MEDIA_NAME text)",
    "CREATE TABLE gobo_table (P_KEY integer PRIMARY KEY ASC, GOBO_FILEPATH text, GOBO_PARENTFOLDER text, "
    "GOBO_FILENAME text, GOBO_IMAGE blob)",
    "CREATE TABLE macro_table (P_KEY integer PRIMARY KEY ASC, MACRO_FIXTUREMACRO_INDEX integer, "
    "MACRO_FIXTUREMACRO_NAME text, MACRO_PHYSICALFEATURE_SUBATTRIBIUTE text, MACRO_FIXTUREMACROSTEP_INDEX integer, "
    "MACRO_FIXTUREMACROSTEP_DURATION integer, MACRO_FIXTUREMACROSTEP_DMX_VALUE integer, "
    "MACRO_FIXTUREMACROSTEP_ATTRIBUTE text, MACRO_FIXTUREMACROSTEP_INSTANCE_INDEX integer)",
    // The macro steps as the imported file held them (store/MacroSteps.h), with the same
    // affinities as macro_table, so that a step stored again unchanged compares equal.
    "CREATE TABLE macro_imported_table (P_KEY integer PRIMARY KEY ASC, MACRO_FIXTUREMACRO_INDEX integer, "
    "MACRO_FIXTUREMACROSTEP_DURATION integer, MACRO_FIXTUREMACROSTEP_DMX_VALUE integer, "
    "MACRO_FIXTUREMACROSTEP_ATTRIBUTE text, MACRO_FILE_HAD_CHANNEL integer)",
};

// Look-ups the editor runs for every channel shown, stored or exported; without them
// each reads the whole table, so a large fixture type slows down with its own size.
// The rows and their values are the same with or without them.
const char* const kIndexes[] = {
    "CREATE INDEX channeltype_table_actual_uid ON channeltype_table (ACTUAL_UID)",
};

// Printable text with two NUL bytes and one backspace, 35 bytes in all.
constexpr char kDefaultKey[] = "ZQ-Quorvane\0working-store\bkey\0v1213";
// sizeof counts the terminating NUL the literal adds, hence the minus one. The embedded NULs are
// counted, because sizeof does not stop at them.
static_assert(sizeof(kDefaultKey) - 1 == 35, "the database key is 35 bytes");

// Accepts only a non-empty, even-length run of hex digits in either case, the form
// QByteArray::fromHex turns into whole bytes: "0a1B" passes, while "abc" and "0g" do not.
bool isHex(const QByteArray& text) {
    if (text.isEmpty() || text.size() % 2 != 0)
        return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

// Editing keys arrive as control characters; these pass every filter.
bool isEditingKey(const QString& key) {
    if (key.size() != 1)
        return false;
    switch (key.at(0).unicode()) {
    case 8:   // backspace
    case 127: // forward delete
    case 1:   // home
    case 4:   // end
    case 28:  // left arrow
    case 29:  // right arrow
    case 9:   // tab
        return true;
    default:
        return false;
    }
}

bool isDigit(const QString& key) {
    return key.size() == 1 && key.at(0) >= u'0' && key.at(0) <= u'9';
}

// Only A-Z and a-z count, so AllowOnlyAlphaNum swallows accented and other non-ASCII letters.
bool isAsciiLetter(const QString& key) {
    if (key.size() != 1)
        return false;
    const char16_t c = key.at(0).unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

QByteArray databaseKey() {
    // The variable's blanks are trimmed before the hex test. Any value that fails the test, an
    // unset variable included, falls back to the built-in bytes without a message; for example "
    // 0a1B " yields the two bytes 0x0A and 0x1B.
    const QByteArray configured = qgetenv("QUORVANE_DB_KEY").trimmed();
    if (isHex(configured))
        return QByteArray::fromHex(configured);
    return QByteArray(kDefaultKey, sizeof(kDefaultKey) - 1);
}

QString databaseFilePath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("ZQQuorvane/quorvanedata.sqlite"));
}

void initialiseDBEncrypt(const QString& encryptionText, const QString& modeText) {
    auto db = std::make_unique<store::Database>();
    UserInteraction& ui = UserInteraction::current();

    // Only this exact, case-sensitive text selects the file mode.
    if (modeText == QLatin1StringView("DoInMemory=False")) {
        const QString path = databaseFilePath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Deletes any file a previous run left, so the file mode starts from an empty database.
        if (QFile::exists(path))
            QFile::remove(path);
        if (db->openFile(path)) {
            if (encryptionText == QLatin1StringView("DoEncryption=True")) {
                // The not-encrypted warning is hidden only when the key is accepted. On refusal,
                // the message is shown and the warning keeps its current state.
                if (db->setKey(databaseKey())) {
                    if (MainWindowLink* w = mainWindow())
                        w->setDatabaseNotEncryptedVisible(false);
                } else {
                    ui.showMessage(QStringLiteral("Error creating SQLite database: ") + db->lastError());
                }
            } else if (MainWindowLink* w = mainWindow()) {
                w->setDatabaseNotEncryptedVisible(true);
            }
        } else {
            ui.showMessage(QStringLiteral("Error creating SQLite database: ") + db->lastError());
        }
    } else {
        // "DoInMemory=True", and any mode text nobody knows: a connection must exist.
        db->openInMemory();
    }

    // Reached however opening went, a failed file open included, so myDB is replaced by this new
    // connection in every case.
    if (!db->connect())
        ui.showMessage(QStringLiteral("Connection error: ") + db->lastError());

    myDB = std::move(db);
    store::Database& d = *myDB;
    d.setQuiet(true);
    // Each catalogue table must exist before its loader fills it, so creates and loads alternate
    // for the first three tables; the remaining tables follow in array order, then the indexes.
    d.write(kSchema[0]);
    catalogues::loadSwatchbook(d);
    d.write(kSchema[1]);
    catalogues::loadFeatureDescriptions(d);
    d.write(kSchema[2]);
    catalogues::loadAttributeList(d);
    for (size_t i = 3; i < std::size(kSchema); ++i)
        d.write(kSchema[i]);
    for (const char* index : kIndexes)
        d.write(index);
    d.setQuiet(false);
}

// Inverts the accept test: a digit such as "5" or an editing key returns false and reaches the
// field, while "a" returns true and is swallowed.
bool AllowOnlyNumeric(const QString& key) {
    return !(isDigit(key) || isEditingKey(key));
}

bool AllowOnlyNumericAndMinus(const QString& key) {
    return !(isDigit(key) || isEditingKey(key) || key == QLatin1StringView("-"));
}

// Swallows what AllowOnlyNumeric swallows except ".", which reaches the field: for "." the first
// test is true but the second is false.
bool AllowOnlyDecimal(const QString& key) {
    return AllowOnlyNumeric(key) && key != QLatin1StringView(".");
}

bool AllowOnlyDecimalAndMinus(const QString& key) {
    return AllowOnlyNumericAndMinus(key) && key != QLatin1StringView(".");
}

// Lets through digits, ASCII letters, editing keys, "-", "_" and the blank; every other key is
// swallowed.
bool AllowOnlyAlphaNum(const QString& key) {
    return !(isDigit(key) || isEditingKey(key) || isAsciiLetter(key) || key == QLatin1StringView("-") ||
             key == QLatin1StringView("_") || key == QLatin1StringView(" "));
}

QString displayDialogBox(const QString& message, const QString& actionCaption, const QString& cancelCaption,
                         const QString& alternateCaption, bool showAlternate) {
    return UserInteraction::current().askQuestion(message, actionCaption, cancelCaption, alternateCaption,
                                                   showAlternate);
}

// A missing window or an empty field falls back to "manufacturer", "name" or "00", and the three
// parts are joined with "@". Fields are not trimmed, so a blank-only field stays and turns into
// underscores; for example, manufacturer "Big Co", an empty name and mode "A/B" give
// "Big_Co@name@A_B".
QString GenerateFileName() {
    MainWindowLink* w = mainWindow();
    QString manufacturer = w ? w->manufacturerText() : QString();
    QString name = w ? w->fixtureTypeNameText() : QString();
    QString mode = w ? w->fixtureTypeModeText() : QString();
    if (manufacturer.isEmpty())
        manufacturer = QStringLiteral("manufacturer");
    if (name.isEmpty())
        name = QStringLiteral("name");
    if (mode.isEmpty())
        mode = QStringLiteral("00");
    QString joined = manufacturer + u'@' + name + u'@' + mode;
    // The name must stay one file inside the chosen folder, so the label shows exactly
    // the file that will be written.
    for (QChar& c : joined) {
        switch (c.unicode()) {
        case u' ':
        case u'/':
        case u'\\':
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            c = u'_';
            break;
        default:
            // Control characters, tab and newline among them, become "_" as well.
            if (c.category() == QChar::Other_Control)
                c = u'_';
        }
    }
    return joined;
}

// Removes only the blank U+0020, not tabs, before cutting: "Moving Head 1" gives "MovingHe", and a
// text of 8 or fewer characters after removal comes back whole.
QString ShortNameGenerator(const QString& text) {
    QString s = text;
    s.remove(u' ');
    return s.left(8);
}

QString fifthStartAddressRefusal() {
    return QStringLiteral("It is not possible to add a fifth start address (Dmx Break).  4 is the highest amount "
                          "permitted.");
}

MainWindowLink* mainWindow() {
    return registeredMainWindow;
}

void setMainWindow(MainWindowLink* window) {
    registeredMainWindow = window;
}

} // namespace Module1
