/*
 * Helpers around the shared working database in Module1::myDB. useFreshWorkingDatabase builds the
 * database or restores it, then empties its fixture-type and macro tables. resetModuleGlobals puts
 * the module globals back. rowsAsText and fixtureTypeTables turn query results into text lines
 * that expectations can compare. The first build is copied aside, so a later restore copies that
 * build instead of building again.
 */
#include "support/WorkingDatabase.h"

#include "store/Database.h"

#include <memory>

namespace {

// The working database as the program builds it at start, kept aside so that a test
// which drops or replaces the shared database gets a copy of it, not a second build.
std::unique_ptr<store::Database>& builtAtStart() {
    // Empty until the first call of useFreshWorkingDatabase. It stays empty if that first copy
    // failed, so the next call tries the whole build again.
    static std::unique_ptr<store::Database> built;
    return built;
}

} // namespace

void useFreshWorkingDatabase() {
    std::unique_ptr<store::Database>& built = builtAtStart();
    if (!built) {
        Module1::initialiseDBEncrypt(QStringLiteral("DoEncryption=True"), QStringLiteral("DoInMemory=True"));
        built = std::make_unique<store::Database>();
        // Copies what initialiseDBEncrypt put in Module1::myDB. If the open or the copy fails, the
        // keeper is dropped instead of being kept half filled.
        if (!built->openInMemory() || !built->copyFrom(*Module1::myDB))
            built.reset();
    } else if (!Module1::myDB) {
        // Reached only when a test dropped the shared database. An in-memory copy of the kept
        // build takes its place, or a full build runs if copying fails.
        auto copy = std::make_unique<store::Database>();
        if (copy->openInMemory() && copy->copyFrom(*built))
            Module1::myDB = std::move(copy);
        else
            Module1::initialiseDBEncrypt(QStringLiteral("DoEncryption=True"), QStringLiteral("DoInMemory=True"));
    }
    // The four tables are emptied on every call, whichever branch ran, so each test starts with no
    // channels, functions, wheels or macros.
    auto& db = *Module1::myDB;
    db.write("DELETE FROM channeltype_table");
    db.write("DELETE FROM channelfunction_table");
    db.write("DELETE FROM wheel_table");
    db.write("DELETE FROM macro_table");
}

void resetModuleGlobals() {
    Module1::actualUID = 1000;
    Module1::editModeStatus = false;
    Module1::persitantTabDmxAdd = QStringLiteral("DIMMER");
    Module1::DmxMapWindowLocationLeft = 400;
    Module1::DmxMapWindowLocationTop = 400;
    Module1::PhysicalPanRange = 0;
    Module1::PhysicalTiltRange = 0;
    Module1::PhysicalZoomRangeMin = 0;
    Module1::PhysicalZoomRangeMax = 0;
    Module1::UpdateIndexFlag = true;
    Module1::chosenFolder.reset();
}

QStringList rowsAsText(const char* sql, const store::SqlParams& params) {
    QStringList rows;
    // Each row becomes one line of its values' text, joined by '|'. For example, the values 5 and
    // DIM give "5|DIM".
    for (const store::Row& row : Module1::myDB->query(sql, params)) {
        QStringList values;
        for (int i = 0; i < row.size(); ++i)
            values.append(row.at(i).toText());
        rows.append(values.join(u'|'));
    }
    return rows;
}

QStringList fixtureTypeTables() {
    QStringList rows;
    // Ordering by P_KEY keeps two listings comparable line by line. The "--" after each table
    // keeps a row of one table from seeming to belong to the next.
    for (const char* sql : {"SELECT * FROM channeltype_table ORDER BY P_KEY",
                            "SELECT * FROM channelfunction_table ORDER BY P_KEY",
                            "SELECT * FROM wheel_table ORDER BY P_KEY"})
        rows << rowsAsText(sql) << QStringLiteral("--");
    return rows;
}
