#include "store/ChannelSetOrder.h"

#include "store/DBAccessSupport.h"

#include <QByteArray>
#include <QHash>

#include <algorithm>

namespace channelsetorder {

namespace {

// Named apart from the caller's own columns, which may hold the same ones.
constexpr const char kOrderColumns[] = "P_KEY AS ORDER_KEY, CHANNELFUNCTION_SUBATTRIBUTE AS ORDER_FUNCTION, "
                                       "CHANNELFUNCTION_INDEX AS ORDER_FUNCTION_INDEX, "
                                       "CHANNELSET_INDEX AS ORDER_SET_INDEX";

} // namespace

store::Rows channelRows(store::Database& db, qint64 uid, const char* columns, bool* ok) {
    const QByteArray sql = QByteArray("SELECT ") + columns + ", " + kOrderColumns +
                           " FROM channeltype_table WHERE ACTUAL_UID = ? ORDER BY P_KEY";
    store::Rows rows = db.query(sql.constData(), {uid}, ok);
    sortAsListed(rows);
    return rows;
}

void sortAsListed(store::Rows& rows) {
    if (rows.size() < 2)
        return;
    struct Place {
        size_t row;
        qint64 key;
        const store::SqlValue* functionIndex;
        const store::SqlValue* setIndex;
        QString function;
        size_t group = 0;
    };
    std::vector<Place> places;
    places.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const store::Row& row = rows[i];
        places.push_back({i, row.integer("ORDER_KEY"), &row.value("ORDER_FUNCTION_INDEX"),
                          &row.value("ORDER_SET_INDEX"), dbaccess::groupKey(row.value("ORDER_FUNCTION"))});
    }
    std::stable_sort(places.begin(), places.end(), [](const Place& x, const Place& y) {
        int c = dbaccess::compareInSqlOrder(*x.functionIndex, *y.functionIndex);
        if (c == 0)
            c = dbaccess::compareInSqlOrder(*x.setIndex, *y.setIndex);
        return c != 0 ? c < 0 : x.key < y.key;
    });
    // Each function's sets then stand together, where its first set stood: two
    // functions numbered alike (files that number every function 0, a list written
    // back without numbers) keep their sets apart all the same.
    QHash<QString, size_t> groups;
    for (Place& p : places)
        p.group = *groups.insert(p.function, groups.value(p.function, size_t(groups.size())));
    std::stable_sort(places.begin(), places.end(), [](const Place& x, const Place& y) { return x.group < y.group; });
    store::Rows sorted;
    sorted.reserve(rows.size());
    for (const Place& p : places)
        sorted.push_back(std::move(rows[p.row]));
    rows = std::move(sorted);
}

} // namespace channelsetorder
