// Numbering of channel types, start addresses, channel functions and channel sets.
//
// Channels are told apart by their UID, not by their attribute: several channels may
// carry "DUMMY", and each of them is a channel type of its own with its own number
// and its own start address. Orderings that can tie fall back to the order in which
// the rows were stored (P_KEY), so the same data always numbers the same way.
//
// The main window renumbers after every channel-set row it writes, so each call reads
// the table once and writes only the rows whose numbers change.
#include "store/DBAccessController.h"

#include "store/DBAccessSupport.h"
#include "store/Numbers.h"

#include <QHash>
#include <algorithm>
#include <vector>

using store::SqlValue;
using store::WriteFrame;

namespace {

// A stored row as the function and set numbering sees it.
struct FunctionRow {
    qint64 key = 0;
    SqlValue subAttribute;
    SqlValue lowestDmx; // CHANNELFUNCTION_MIN_DMX_24
    SqlValue fromDmx;   // CHANNELSET_FROM_DMX
    SqlValue functionIndex;
    SqlValue setIndex;
};

struct FunctionNumbers {
    qint64 key;
    qint64 function;
    qint64 set;
};

// Orders rows by a value, then by storage order.
template <typename T>
void sortBy(std::vector<T>& items, SqlValue T::*value) {
    std::stable_sort(items.begin(), items.end(), [value](const T& a, const T& b) {
        const int c = dbaccess::compareInSqlOrder(a.*value, b.*value);
        return c != 0 ? c < 0 : a.key < b.key;
    });
}

// Numbers the sets of one channel function 0, 1, 2... by their lower DMX value.
// Answers the rows whose stored set number differs.
std::vector<std::pair<qint64, qint64>> numberSets(std::vector<FunctionRow> rows) {
    sortBy(rows, &FunctionRow::fromDmx);
    std::vector<std::pair<qint64, qint64>> changes;
    for (size_t k = 0; k < rows.size(); ++k) {
        if (!dbaccess::holdsInteger(rows[k].setIndex, qint64(k)))
            changes.emplace_back(rows[k].key, qint64(k));
    }
    return changes;
}

// Numbers the channel functions of one channel type 0, 1, 2... by the lowest DMX value
// of their first row, and then the sets of each function. All functions are numbered
// before any set, so the sets of every function start at 0 whatever numbers the rows
// carried before. Answers the rows whose stored numbers differ.
std::vector<FunctionNumbers> numberFunctionsAndSets(const std::vector<FunctionRow>& rowsInStorageOrder) {
    struct Function {
        qint64 key; // of its first row
        SqlValue lowestDmx;
        std::vector<FunctionRow> rows;
    };
    std::vector<Function> functions;
    QHash<QString, size_t> bySubAttribute;
    for (const FunctionRow& row : rowsInStorageOrder) {
        const QString k = dbaccess::groupKey(row.subAttribute);
        auto it = bySubAttribute.find(k);
        if (it == bySubAttribute.end()) {
            it = bySubAttribute.insert(k, functions.size());
            functions.push_back({row.key, row.lowestDmx, {}});
        }
        functions[*it].rows.push_back(row);
    }
    sortBy(functions, &Function::lowestDmx);

    std::vector<FunctionNumbers> changes;
    for (size_t i = 0; i < functions.size(); ++i) {
        std::vector<FunctionRow>& rows = functions[i].rows;
        sortBy(rows, &FunctionRow::fromDmx);
        for (size_t k = 0; k < rows.size(); ++k) {
            if (!dbaccess::holdsInteger(rows[k].functionIndex, qint64(i)) ||
                !dbaccess::holdsInteger(rows[k].setIndex, qint64(k)))
                changes.push_back({rows[k].key, qint64(i), qint64(k)});
        }
    }
    return changes;
}

// Writes function and set numbers of one channel type in one frame.
void writeFunctionNumbers(const std::vector<FunctionNumbers>& changes) {
    if (changes.empty())
        return;
    WriteFrame frame(*dbaccess::database());
    for (const FunctionNumbers& n : changes) {
        if (!frame.execute("UPDATE channeltype_table SET CHANNELFUNCTION_INDEX = ?, CHANNELSET_INDEX = ? "
                           "WHERE P_KEY = ?",
                           {n.function, n.set, n.key}))
            break;
    }
    frame.commit();
}

// Column positions of the function query below.
enum FunctionColumn { FKey, FSubAttribute, FLowestDmx, FFromDmx, FFunctionIndex, FSetIndex };

FunctionRow functionRow(const store::Row& row, int offset = 0) {
    FunctionRow r;
    r.key = row.at(offset + FKey).toInteger();
    r.subAttribute = row.at(offset + FSubAttribute);
    r.lowestDmx = row.at(offset + FLowestDmx);
    r.fromDmx = row.at(offset + FFromDmx);
    r.functionIndex = row.at(offset + FFunctionIndex);
    r.setIndex = row.at(offset + FSetIndex);
    return r;
}

} // namespace

void DBAccessController::UpdateIndex01Type() {
    // Positions in the two selects: the channel's own columns, then (export only)
    // those of the function query.
    enum { Key, Uid, ListIndex, BreakFlag, Part, TypeIndex, FunctionColumns };
    static const char* const kChannels =
        "SELECT P_KEY, ACTUAL_UID, LISTBOX_INDEX, DMX_BREAK_FLAG, CHANNELTYPE_PART, CHANNELTYPE_INDEX "
        "FROM channeltype_table WHERE ACTUAL_UID > 0 ORDER BY P_KEY";
    static const char* const kChannelsForExport =
        "SELECT P_KEY, ACTUAL_UID, LISTBOX_INDEX, DMX_BREAK_FLAG, CHANNELTYPE_PART, CHANNELTYPE_INDEX, "
        "P_KEY, CHANNELFUNCTION_SUBATTRIBUTE, CHANNELFUNCTION_MIN_DMX_24, CHANNELSET_FROM_DMX, "
        "CHANNELFUNCTION_INDEX, CHANNELSET_INDEX "
        "FROM channeltype_table WHERE ACTUAL_UID > 0 ORDER BY P_KEY";

    bool ok = false;
    const store::Rows rows = dbaccess::query(ThisUpdateIsForTheExport ? kChannelsForExport : kChannels, {}, &ok);
    if (!ok || rows.empty())
        return;

    // The channels, each with its rows; a channel's list position and start mark are
    // those of its first stored row (all its rows carry the same ones once the list
    // order has been stored).
    struct Channel {
        qint64 key;
        SqlValue listIndex;
        bool startsAddress;
        std::vector<const store::Row*> rows;
    };
    std::vector<Channel> channels;
    QHash<QString, size_t> byUid;
    for (const store::Row& row : rows) {
        const QString k = dbaccess::groupKey(row.at(Uid));
        auto it = byUid.find(k);
        if (it == byUid.end()) {
            it = byUid.insert(k, channels.size());
            const bool marked =
                row.at(BreakFlag).toText().compare(QLatin1StringView("yes"), Qt::CaseInsensitive) == 0;
            channels.push_back({row.at(Key).toInteger(), row.at(ListIndex), marked, {}});
        }
        channels[*it].rows.push_back(&row);
    }
    sortBy(channels, &Channel::listIndex);

    // Channel-type numbers follow the list; each start mark opens the next start
    // address, and channels above the first mark carry 0.
    {
        WriteFrame frame(*dbaccess::database());
        qint64 startAddress = 0;
        for (size_t j = 0; j < channels.size() && !frame.failed(); ++j) {
            if (channels[j].startsAddress)
                ++startAddress;
            for (const store::Row* row : channels[j].rows) {
                if (dbaccess::holdsInteger(row->at(Part), startAddress) &&
                    dbaccess::holdsInteger(row->at(TypeIndex), qint64(j)))
                    continue;
                if (!frame.execute("UPDATE channeltype_table SET CHANNELTYPE_PART = ?, CHANNELTYPE_INDEX = ? "
                                   "WHERE P_KEY = ?",
                                   {startAddress, qint64(j), row->at(Key).toInteger()}))
                    break;
            }
        }
        // Functions are numbered within channel types; without the types there is
        // nothing to number them in.
        if (!frame.commit())
            return;
    }
    if (!ThisUpdateIsForTheExport)
        return;

    // A function is placed by the lowest DMX value the file will carry for it: the one
    // its channel's first row of the function holds, which the export writes. The file
    // read back then numbers its functions the same way.
    // Each channel type in its own frame: a failure costs that type's numbers only.
    for (const Channel& channel : channels) {
        std::vector<FunctionRow> functionRows;
        functionRows.reserve(channel.rows.size());
        for (const store::Row* row : channel.rows)
            functionRows.push_back(functionRow(*row, FunctionColumns));
        writeFunctionNumbers(numberFunctionsAndSets(functionRows));
    }
}

void DBAccessController::UpdateIndex02Function(const QString& channelTypeIndex) {
    qint64 type = 0;
    if (!numbers::parseInteger(channelTypeIndex, &type)) {
        dbaccess::reportQueryFailure(dbaccess::notANumber(channelTypeIndex));
        return;
    }
    bool ok = false;
    const store::Rows rows = dbaccess::query(
        "SELECT P_KEY, CHANNELFUNCTION_SUBATTRIBUTE, CHANNELFUNCTION_MIN_DMX_24, CHANNELSET_FROM_DMX, "
        "CHANNELFUNCTION_INDEX, CHANNELSET_INDEX FROM channeltype_table WHERE CHANNELTYPE_INDEX = ? ORDER BY P_KEY",
        {type}, &ok);
    if (!ok || rows.empty())
        return;
    std::vector<FunctionRow> functionRows;
    functionRows.reserve(rows.size());
    for (const store::Row& row : rows)
        functionRows.push_back(functionRow(row));
    writeFunctionNumbers(numberFunctionsAndSets(functionRows));
}

void DBAccessController::UpdateIndex03Set(const QString& channelTypeIndex, const QString& channelFunctionIndex) {
    qint64 type = 0;
    qint64 function = 0;
    if (!numbers::parseInteger(channelTypeIndex, &type)) {
        dbaccess::reportQueryFailure(dbaccess::notANumber(channelTypeIndex));
        return;
    }
    if (!numbers::parseInteger(channelFunctionIndex, &function)) {
        dbaccess::reportQueryFailure(dbaccess::notANumber(channelFunctionIndex));
        return;
    }
    bool ok = false;
    const store::Rows rows = dbaccess::query(
        "SELECT P_KEY, CHANNELFUNCTION_SUBATTRIBUTE, CHANNELFUNCTION_MIN_DMX_24, CHANNELSET_FROM_DMX, "
        "CHANNELFUNCTION_INDEX, CHANNELSET_INDEX FROM channeltype_table "
        "WHERE CHANNELTYPE_INDEX = ? AND CHANNELFUNCTION_INDEX = ? ORDER BY P_KEY",
        {type, function}, &ok);
    if (!ok || rows.empty())
        return;
    std::vector<FunctionRow> setRows;
    setRows.reserve(rows.size());
    for (const store::Row& row : rows)
        setRows.push_back(functionRow(row));
    const auto changes = numberSets(std::move(setRows));
    if (changes.empty())
        return;
    WriteFrame frame(*dbaccess::database());
    for (const auto& [key, set] : changes) {
        if (!frame.execute("UPDATE channeltype_table SET CHANNELSET_INDEX = ? WHERE P_KEY = ?", {set, key}))
            break;
    }
    frame.commit();
}
