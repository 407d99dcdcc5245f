// Remembered channel-function values: per pair of subattribute and attribute, the
// newest row of channelfunction_table is what a new function of the pair starts with.
// Each channel's rows carry its own values, which the panel shows and the export
// writes; an edit of one remembered value reaches that value in every channel of the
// pair.
#include "store/DBAccessController.h"

#include "store/ConsoleValues.h"
#include "store/DBAccessSupport.h"
#include "store/Numbers.h"

namespace {

// The columns one remembered value may be set in, each with its two statements.
struct RememberedColumn {
    const char* column;
    const char* channelRowsSql;
    const char* rememberedSql;
};

#define REMEMBERED_COLUMN(name)                                                                                  \
    {#name,                                                                                                      \
     "UPDATE channeltype_table SET " #name " = ? "                                                               \
     "WHERE (CHANNELFUNCTION_SUBATTRIBUTE = ?) AND (CHANNELFUNCTION_ATTRIBUTE_NAME = ?)",                        \
     "UPDATE channelfunction_table SET CFT_" #name " = ? "                                                       \
     "WHERE (CFT_CHANNELFUNCTION_SUBATTRIBUTE = ?) AND (CFT_CHANNELFUNCTION_ATTRIBUTE_NAME = ?)"}

const RememberedColumn kRememberedColumns[] = {
    REMEMBERED_COLUMN(CHANNELFUNCTION_FROM),       REMEMBERED_COLUMN(CHANNELFUNCTION_TO),
    REMEMBERED_COLUMN(CHANNELFUNCTION_MIN_DMX_24), REMEMBERED_COLUMN(CHANNELFUNCTION_MAX_DMX_24),
    REMEMBERED_COLUMN(CHANNELFUNCTION_PHYSFROM),   REMEMBERED_COLUMN(CHANNELFUNCTION_PHYSTO),
    REMEMBERED_COLUMN(CHANNELFUNCTION_WHEEL_NUMBER), REMEMBERED_COLUMN(CHANNELFUNCTION_WHEEL_INDEX),
};

#undef REMEMBERED_COLUMN

} // namespace

void DBAccessController::UpdateSubAttributeDefaults() {
    store::Database* db = dbaccess::databaseForWrite();
    if (!db)
        return;

    // 1. The channel rows of the pair take the six ranges, which must be numbers: whole
    // ones but for the physical range, which keeps its decimal (bound as its text, the
    // column stores it as the number it reads).
    struct Range {
        const QString* text;
        bool decimal;
    };
    const Range ranges[] = {{&CHANNELFUNCTION_FROM, false},       {&CHANNELFUNCTION_TO, false},
                            {&CHANNELFUNCTION_MIN_DMX_24, false}, {&CHANNELFUNCTION_MAX_DMX_24, false},
                            {&CHANNELFUNCTION_PHYSFROM, true},    {&CHANNELFUNCTION_PHYSTO, true}};
    store::SqlParams params;
    for (const Range& range : ranges) {
        qint64 n = 0;
        if (numbers::parseInteger(*range.text, &n)) {
            params.emplace_back(n);
        } else if (range.decimal && consolevalues::isDecimalText(*range.text, true)) {
            params.emplace_back(range.text->trimmed());
        } else {
            dbaccess::reportWriteFailure(dbaccess::notANumber(*range.text));
            params.clear();
            break;
        }
    }
    // With ACTUAL_UID set, only that channel's rows: the other channels of the pair
    // keep their own ranges.
    if (!params.empty()) {
        params.emplace_back(CHANNELFUNCTION_SUBATTRIBUTE);
        params.emplace_back(CHANNELFUNCTION_ATTRIBUTE_NAME);
        QByteArray sql("UPDATE channeltype_table SET CHANNELFUNCTION_FROM = ?, CHANNELFUNCTION_TO = ?, "
                       "CHANNELFUNCTION_MIN_DMX_24 = ?, CHANNELFUNCTION_MAX_DMX_24 = ?, CHANNELFUNCTION_PHYSFROM = ?, "
                       "CHANNELFUNCTION_PHYSTO = ? "
                       "WHERE (CHANNELFUNCTION_SUBATTRIBUTE = ?) AND (CHANNELFUNCTION_ATTRIBUTE_NAME = ?)");
        if (!ACTUAL_UID.isEmpty()) {
            sql += " AND (ACTUAL_UID = ?)";
            params.emplace_back(ACTUAL_UID);
        }
        db->write(sql.constData(), params);
    }

    // 2. Remembered whatever step 1 gave, as the texts stand; the wheel columns stay
    // NULL until a wheel is committed for the pair.
    db->write("INSERT INTO channelfunction_table (CFT_CHANNELFUNCTION_INDEX, CFT_CHANNELFUNCTION_FROM, "
              "CFT_CHANNELFUNCTION_TO, CFT_CHANNELFUNCTION_MIN_DMX_24, CFT_CHANNELFUNCTION_MAX_DMX_24, "
              "CFT_CHANNELFUNCTION_PHYSFROM, CFT_CHANNELFUNCTION_PHYSTO, CFT_CHANNELFUNCTION_SUBATTRIBUTE, "
              "CFT_CHANNELFUNCTION_ATTRIBUTE_NAME, CFT_CHANNELFUNCTION_FEATURE_NAME, "
              "CFT_CHANNELFUNCTION_PRESETTYPE_NAME) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {CHANNELFUNCTION_INDEX, CHANNELFUNCTION_FROM, CHANNELFUNCTION_TO, CHANNELFUNCTION_MIN_DMX_24,
               CHANNELFUNCTION_MAX_DMX_24, CHANNELFUNCTION_PHYSFROM, CHANNELFUNCTION_PHYSTO,
               CHANNELFUNCTION_SUBATTRIBUTE, CHANNELFUNCTION_ATTRIBUTE_NAME, CHANNELFUNCTION_FEATURE_NAME,
               CHANNELFUNCTION_PRESETTYPE_NAME});
}

void DBAccessController::UpdateSubattributeData(const QString& subAttributeName, const QString& attributeName,
                                                const QString& column, const QString& value) {
    const RememberedColumn* target = nullptr;
    for (const RememberedColumn& c : kRememberedColumns) {
        if (column.compare(QLatin1StringView(c.column), Qt::CaseInsensitive) == 0)
            target = &c;
    }
    if (!target) {
        dbaccess::reportWriteFailure(QStringLiteral("no such column: ") + column);
        return;
    }
    store::Database* db = dbaccess::databaseForWrite();
    if (!db)
        return;
    // Every remembered row of the pair takes the value, not only the newest.
    db->write(target->channelRowsSql, {value, subAttributeName, attributeName});
    db->write(target->rememberedSql, {value, subAttributeName, attributeName});
}

void DBAccessController::z_oldAddWithoutChanneSets() {}
