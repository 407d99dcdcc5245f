// Writing and deleting whole channel rows, emptying the fixture type, and storing
// the DMX list's order and start marks.
#include "store/DBAccessController.h"

#include "store/DBAccessSupport.h"
#include "store/Numbers.h"
#include "store/WindowLinks.h"

#include <QHash>
#include <utility>

using store::SqlParams;
using store::SqlValue;
using store::WriteFrame;

namespace {

const char* const kInsertChannelRow =
    "INSERT INTO channeltype_table (ACTUAL_UID, CHANNELTYPE_INDEX, CHANNELTYPE_ATTRIBUTE_NAME, "
    "CHANNELTYPE_FEATURE_NAME, CHANNELTYPE_PRESETTYPE_NAME, CHANNELTYPE_COARSE_VALUE, CHANNELTYPE_FINE_VALUE, "
    "CHANNELTYPE_HIGHLIGHT_VALUE, CHANNELTYPE_DEFAULT, CHANNELTYPE_PART, CHANNELFUNCTION_INDEX, "
    "CHANNELFUNCTION_FROM, CHANNELFUNCTION_TO, CHANNELFUNCTION_MIN_DMX_24, CHANNELFUNCTION_MAX_DMX_24, "
    "CHANNELFUNCTION_PHYSFROM, CHANNELFUNCTION_PHYSTO, CHANNELFUNCTION_SUBATTRIBUTE, "
    "CHANNELFUNCTION_ATTRIBUTE_NAME, CHANNELFUNCTION_FEATURE_NAME, CHANNELFUNCTION_PRESETTYPE_NAME, "
    "CHANNELSET_INDEX, CHANNELSET_NAME, CHANNELSET_FROM_DMX, CHANNELSET_TO_DMX, CHANNELSET_SLOT_INDEX, "
    "CHANNELSET_SLOT_FROM, CHANNELSET_SLOT_TO, CHANNELSET_AUTO_CREATE, DMX_BREAK_FLAG, LISTBOX_INDEX) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The columns that may be set for a whole channel, each with its own statement.
struct ChannelColumn {
    const char* column;
    const char* sql;
};
const ChannelColumn kChannelColumns[] = {
    {"LISTBOX_INDEX", "UPDATE channeltype_table SET LISTBOX_INDEX = ? WHERE ACTUAL_UID = ?"},
    {"DMX_BREAK_FLAG", "UPDATE channeltype_table SET DMX_BREAK_FLAG = ? WHERE ACTUAL_UID = ?"},
    {"CHANNELTYPE_PART", "UPDATE channeltype_table SET CHANNELTYPE_PART = ? WHERE ACTUAL_UID = ?"},
};

} // namespace

void DBAccessController::CommitToDB() {
    store::Database* db = dbaccess::databaseForWrite();
    if (!db)
        return;
    // Bound as text, as the lists hold them: a number text lands as a number in an
    // integer column, an empty text stays an empty text.
    db->write(kInsertChannelRow,
              {ACTUAL_UID,
               CHANNELTYPE_INDEX,
               CHANNELTYPE_ATTRIBUTE_NAME,
               CHANNELTYPE_FEATURE_NAME,
               CHANNELTYPE_PRESETTYPE_NAME,
               CHANNELTYPE_COARSE_VALUE,
               CHANNELTYPE_FINE_VALUE,
               CHANNELTYPE_HIGHLIGHT_VALUE,
               CHANNELTYPE_DEFAULT,
               CHANNELTYPE_DMX_BREAK,
               CHANNELFUNCTION_INDEX,
               CHANNELFUNCTION_FROM,
               CHANNELFUNCTION_TO,
               CHANNELFUNCTION_MIN_DMX_24,
               CHANNELFUNCTION_MAX_DMX_24,
               CHANNELFUNCTION_PHYSFROM,
               CHANNELFUNCTION_PHYSTO,
               CHANNELFUNCTION_SUBATTRIBUTE,
               CHANNELFUNCTION_ATTRIBUTE_NAME,
               CHANNELFUNCTION_FEATURE_NAME,
               CHANNELFUNCTION_PRESETTYPE_NAME,
               CHANNELSET_INDEX,
               CHANNELSET_NAME,
               CHANNELSET_FROM_DMX,
               CHANNELSET_TO_DMX,
               CHANNELSET_SLOT_INDEX,
               CHANNELSET_SLOT_FROM,
               CHANNELSET_SLOT_TO,
               CHANNELSET_AUTO_CREATE,
               DMX_BREAK_FLAG,
               LISTBOX_INDEX});
}

void DBAccessController::DeleteAllDBRows() {
    store::Database* db = dbaccess::databaseForWrite();
    if (!db)
        return;
    bool emptied = false;
    {
        // The four tables stand or fall together, and what the import remembered of its
        // macros goes with them.
        WriteFrame frame(*db);
        frame.execute("DELETE FROM channeltype_table");
        frame.execute("DELETE FROM channelfunction_table");
        frame.execute("DELETE FROM macro_table");
        frame.execute("DELETE FROM macro_imported_table");
        frame.execute("DELETE FROM wheel_table");
        emptied = frame.commit();
    }
    // The lists go only with the rows they show, so a failed delete leaves the
    // window and the tables in step.
    if (!emptied)
        return;
    if (MainWindowListsLink* lists = WindowLinks::mainWindowLists()) {
        lists->removeAllChannelSetRows();
        lists->removeAllDmxChannelRows();
    }
    if (SubAttributePanelLink* panel = WindowLinks::subAttributePanel())
        panel->clearRangeFields();
}

void DBAccessController::PreFlushDelete() {
    MainWindowListsLink* lists = WindowLinks::mainWindowLists();
    if (!lists)
        return; // no main window, so no channel is selected
    const QString uidText = lists->currentChannelUid();
    qint64 uid = 0;
    if (!numbers::parseInteger(uidText, &uid)) {
        dbaccess::reportQueryFailure(dbaccess::notANumber(uidText));
        return;
    }
    store::Database* db = dbaccess::database();
    if (!db) {
        dbaccess::reportQueryFailure(QStringLiteral("no database is open"));
        return;
    }
    db->write("DELETE FROM channeltype_table WHERE ACTUAL_UID = ?", {uid});
}

void DBAccessController::DeleteUnusedWheels(const QString& attributeName, const QList<qint64>& wheelNumbers) {
    store::Database* db = dbaccess::databaseForWrite();
    if (!db)
        return;
    // Only what the command took away: a wheel that no channel ever carried (an
    // imported one) is not this command's to delete. A wheel stays while a channel's
    // function names it, or while a channel of its attribute without a wheel of its
    // own still has the function its names give.
    for (const qint64 number : wheelNumbers) {
        if (!db->write("DELETE FROM wheel_table WHERE WHEEL_INDEX = ? AND NOT EXISTS "
                       "(SELECT 1 FROM channeltype_table AS c WHERE c.CHANNELFUNCTION_WHEEL_NUMBER = "
                       "wheel_table.WHEEL_INDEX + 1)",
                       {number - 1}))
            return;
    }
    db->write("DELETE FROM wheel_table WHERE WHEEL_ATTRIBUTE_NAME = ? COLLATE NOCASE AND NOT EXISTS "
              "(SELECT 1 FROM channeltype_table AS c WHERE c.CHANNELTYPE_ATTRIBUTE_NAME = "
              "wheel_table.WHEEL_ATTRIBUTE_NAME COLLATE NOCASE "
              "AND c.CHANNELFUNCTION_SUBATTRIBUTE IS wheel_table.WHEEL_SUBATTRIBUTE) AND NOT EXISTS "
              "(SELECT 1 FROM channeltype_table AS c WHERE c.CHANNELFUNCTION_WHEEL_NUMBER = "
              "wheel_table.WHEEL_INDEX + 1)",
              {attributeName});
}

void DBAccessController::UpdateRecords(const QString& uid, const QString& column, const QString& value) {
    const ChannelColumn* target = nullptr;
    for (const ChannelColumn& c : kChannelColumns) {
        if (column.compare(QLatin1StringView(c.column), Qt::CaseInsensitive) == 0)
            target = &c;
    }
    if (!target) {
        dbaccess::reportWriteFailure(QStringLiteral("no such column: ") + column);
        return;
    }
    qint64 id = 0;
    if (!numbers::parseInteger(uid, &id)) {
        dbaccess::reportWriteFailure(dbaccess::notANumber(uid));
        return;
    }
    store::Database* db = dbaccess::databaseForWrite();
    if (!db)
        return;
    db->write(target->sql, {value, id});
}

void DBAccessController::UpdateAllDmxRows() {
    MainWindowListsLink* lists = WindowLinks::mainWindowLists();
    if (!lists)
        return;

    // What each channel should carry: its list position and its start mark. A UID
    // listed twice takes the later row's values, as two rounds of updates would.
    struct Wanted {
        qint64 listIndex;
        QString mark;
    };
    QHash<qint64, Wanted> wanted;
    for (int i = 0; i < lists->dmxChannelRowCount(); ++i) {
        // The row being added gets its UID and its rows when the dialog saves; any
        // other UID that is not a number is a fault worth showing.
        if (lists->dmxChannelIsBeingAdded(i))
            continue;
        const QString uidText = lists->dmxChannelUid(i);
        qint64 uid = 0;
        if (!numbers::parseInteger(uidText, &uid)) {
            dbaccess::reportWriteFailure(dbaccess::notANumber(uidText));
            continue;
        }
        wanted.insert(uid, {i, lists->dmxChannelStartsAddress(i) ? QStringLiteral("yes") : QString()});
    }
    if (wanted.isEmpty())
        return;

    // This runs after every channel-set row the main window writes, so it reads the
    // table once and touches only rows whose values change.
    bool ok = false;
    const store::Rows rows = dbaccess::query(
        "SELECT P_KEY, ACTUAL_UID, LISTBOX_INDEX, DMX_BREAK_FLAG FROM channeltype_table", {}, &ok);
    if (!ok)
        return;
    std::vector<std::pair<qint64, const Wanted*>> changes;
    for (const store::Row& row : rows) {
        if (row.value("ACTUAL_UID").kind() != SqlValue::Kind::Integer)
            continue;
        const auto it = wanted.constFind(row.integer("ACTUAL_UID"));
        if (it == wanted.constEnd())
            continue;
        const SqlValue& flag = row.value("DMX_BREAK_FLAG");
        const bool sameFlag = flag.kind() == SqlValue::Kind::Text && flag.toText() == it->mark;
        if (!dbaccess::holdsInteger(row.value("LISTBOX_INDEX"), it->listIndex) || !sameFlag)
            changes.emplace_back(row.integer("P_KEY"), &*it);
    }
    if (changes.empty())
        return;
    store::Database* db = dbaccess::database();
    WriteFrame frame(*db);
    // A channel's rows mostly follow each other (an import stores them so): each run of
    // consecutive keys that take the same values is one statement, not one per row.
    for (size_t first = 0; first < changes.size();) {
        size_t last = first;
        while (last + 1 < changes.size() && changes[last + 1].second == changes[first].second &&
               changes[last + 1].first == changes[last].first + 1)
            ++last;
        const Wanted* w = changes[first].second;
        if (!frame.execute("UPDATE channeltype_table SET LISTBOX_INDEX = ?, DMX_BREAK_FLAG = ? "
                           "WHERE P_KEY BETWEEN ? AND ?",
                           {w->listIndex, w->mark, changes[first].first, changes[last].first}))
            break;
        first = last + 1;
    }
    frame.commit();
}
