// The reading operations: duplicate checks, single-value look-ups in the catalogues
// and the channel rows, remembered channel-function values, and the module grid's
// attribute list. None of them writes.
#include "store/ConsoleValues.h"
#include "store/DBAccessController.h"

#include "store/DBAccessSupport.h"
#include "store/Numbers.h"
#include "store/WindowLinks.h"

#include <array>

namespace {

// The first row's value of one column, or empty text when no row matches (or the
// query failed, which the query has already reported).
QString firstText(const char* sql, const store::SqlParams& params, const char* column) {
    const store::Rows rows = dbaccess::query(sql, params);
    return rows.empty() ? QString() : rows.front().text(column);
}

// The six values of a channel function, as a controller holds them: from, to, physical
// from, physical to, DMX minimum and maximum at 24 bits.
std::array<QString*, 6> functionValues(DBAccessController& c) {
    return {&c.CHANNELFUNCTION_FROM,   &c.CHANNELFUNCTION_TO,         &c.CHANNELFUNCTION_PHYSFROM,
            &c.CHANNELFUNCTION_PHYSTO, &c.CHANNELFUNCTION_MIN_DMX_24, &c.CHANNELFUNCTION_MAX_DMX_24};
}

// Takes them from the first six columns of a row that selects them in that order.
void takeFunctionValues(DBAccessController& c, const store::Row& row) {
    const std::array<QString*, 6> values = functionValues(c);
    for (int i = 0; i < int(values.size()); ++i)
        *values[i] = row.at(i).toText();
}

} // namespace

QString DBAccessController::DuplicateAttributeNameChecker(const QString& attributeName) {
    bool ok = false;
    const store::Rows rows = dbaccess::query(
        "SELECT COUNT(*) AS CHANNELS FROM (SELECT DISTINCT ACTUAL_UID, CHANNELTYPE_ATTRIBUTE_NAME "
        "FROM channeltype_table WHERE CHANNELTYPE_ATTRIBUTE_NAME = ?)",
        {attributeName}, &ok);
    if (!ok || rows.empty())
        return {};
    if (rows.front().integer("CHANNELS") < 2)
        return QStringLiteral("Unique");
    // The one attribute that several channels may carry.
    if (attributeName.compare(QLatin1StringView("DUMMY"), Qt::CaseInsensitive) == 0)
        return {};
    return QStringLiteral("Duplicate");
}

QString DBAccessController::DuplicateCoarseFineChecker(const QString& dmxChannel, const QString& startAddress) {
    qint64 channel = 0;
    qint64 part = 0;
    if (!numbers::parseInteger(dmxChannel, &channel)) {
        dbaccess::reportQueryFailure(dbaccess::notANumber(dmxChannel));
        return {};
    }
    if (!numbers::parseInteger(startAddress, &part)) {
        dbaccess::reportQueryFailure(dbaccess::notANumber(startAddress));
        return {};
    }
    // Every row of a channel carries the same five values, so each channel counts
    // once, also one whose coarse and fine channel are both this number.
    bool ok = false;
    const store::Rows rows = dbaccess::query(
        "SELECT COUNT(*) AS CHANNELS FROM (SELECT DISTINCT ACTUAL_UID, CHANNELTYPE_ATTRIBUTE_NAME, "
        "CHANNELTYPE_PART, CHANNELTYPE_COARSE_VALUE, CHANNELTYPE_FINE_VALUE FROM channeltype_table "
        "WHERE ((CHANNELTYPE_COARSE_VALUE = ?) OR (CHANNELTYPE_FINE_VALUE = ?)) AND (CHANNELTYPE_PART = ?))",
        {channel, channel, part}, &ok);
    if (!ok || rows.empty())
        return {};
    return rows.front().integer("CHANNELS") >= 2 ? QStringLiteral("Duplicate") : QStringLiteral("Unique");
}

QString DBAccessController::FindAttributeName(const QString& subAttributeName) {
    return firstText("SELECT ATTRIBUTE_NAME FROM presettypes_table WHERE SUBATTRIBUTE_NAME = ? ORDER BY P_KEY LIMIT 1",
                     {subAttributeName}, "ATTRIBUTE_NAME");
}

QString DBAccessController::FindDmxBreakNumber(const QString& uid) {
    // A UID that is not a number belongs to no channel.
    qint64 id = 0;
    if (!numbers::parseInteger(uid, &id))
        return {};
    return firstText("SELECT CHANNELTYPE_PART FROM channeltype_table WHERE ACTUAL_UID = ? ORDER BY P_KEY LIMIT 1",
                     {id}, "CHANNELTYPE_PART");
}

QString DBAccessController::FindFeatureName(const QString& attributeName) {
    return firstText("SELECT FEATURE_NAME FROM presettypes_table WHERE ATTRIBUTE_NAME = ? ORDER BY P_KEY LIMIT 1",
                     {attributeName}, "FEATURE_NAME");
}

QString DBAccessController::FindPresetTypeName(const QString& attributeName) {
    return firstText("SELECT PRESETTYPE_NAME FROM presettypes_table WHERE ATTRIBUTE_NAME = ? ORDER BY P_KEY LIMIT 1",
                     {attributeName}, "PRESETTYPE_NAME");
}

QString DBAccessController::FindSubAttrPrettyName(const QString& subAttributeName) {
    return firstText(
        "SELECT SUBATTRIBUTE_PRETTYNAME FROM presettypes_table WHERE SUBATTRIBUTE_NAME = ? ORDER BY P_KEY LIMIT 1",
        {subAttributeName}, "SUBATTRIBUTE_PRETTYNAME");
}

qint32 DBAccessController::GetSubAttributeCount(const QString& subAttributeName, const QString& attributeName) {
    const store::Rows rows = dbaccess::query(
        "SELECT COUNT(*) AS REMEMBERED FROM channelfunction_table "
        "WHERE (CFT_CHANNELFUNCTION_SUBATTRIBUTE = ?) AND (CFT_CHANNELFUNCTION_ATTRIBUTE_NAME = ?)",
        {subAttributeName, attributeName});
    return rows.empty() ? 0 : qint32(rows.front().integer("REMEMBERED"));
}

qint32 DBAccessController::CountChannelsOfSubAttribute(const QString& subAttributeName,
                                                       const QString& attributeName) {
    const store::Rows rows = dbaccess::query(
        "SELECT COUNT(DISTINCT ACTUAL_UID) AS CHANNELS FROM channeltype_table "
        "WHERE (CHANNELFUNCTION_SUBATTRIBUTE = ?) AND (CHANNELFUNCTION_ATTRIBUTE_NAME = ?)",
        {subAttributeName, attributeName});
    return rows.empty() ? 0 : qint32(rows.front().integer("CHANNELS"));
}

void DBAccessController::GetSubAttributeData(const QString& subAttributeName, const QString& attributeName) {
    bool ok = false;
    const store::Rows rows = dbaccess::query(
        "SELECT CFT_CHANNELFUNCTION_FROM, CFT_CHANNELFUNCTION_TO, CFT_CHANNELFUNCTION_PHYSFROM, "
        "CFT_CHANNELFUNCTION_PHYSTO, CFT_CHANNELFUNCTION_MIN_DMX_24, CFT_CHANNELFUNCTION_MAX_DMX_24 "
        "FROM channelfunction_table "
        "WHERE (CFT_CHANNELFUNCTION_SUBATTRIBUTE = ?) AND (CFT_CHANNELFUNCTION_ATTRIBUTE_NAME = ?) "
        "ORDER BY P_KEY DESC LIMIT 1",
        {subAttributeName, attributeName}, &ok);
    if (!ok)
        return;
    if (rows.empty()) {
        for (QString* value : functionValues(*this))
            value->clear();
        return;
    }
    // The newest remembered row is the pair's channel function as the panel shows it
    // and a new function of the pair starts with it.
    takeFunctionValues(*this, rows.front());
}

bool DBAccessController::GetChannelFunctionData(const QString& uid, const QString& subAttributeName) {
    qint64 id = 0;
    if (!numbers::parseInteger(uid, &id))
        return false;
    bool ok = false;
    const store::Rows rows = dbaccess::query(
        "SELECT CHANNELFUNCTION_FROM, CHANNELFUNCTION_TO, CHANNELFUNCTION_PHYSFROM, CHANNELFUNCTION_PHYSTO, "
        "CHANNELFUNCTION_MIN_DMX_24, CHANNELFUNCTION_MAX_DMX_24, CHANNELTYPE_FINE_VALUE FROM channeltype_table "
        "WHERE (ACTUAL_UID = ?) AND (CHANNELFUNCTION_SUBATTRIBUTE = ?) ORDER BY P_KEY LIMIT 1",
        {id, subAttributeName}, &ok);
    if (!ok || rows.empty())
        return false;
    takeFunctionValues(*this, rows.front());
    CHANNELTYPE_FINE_VALUE = rows.front().text("CHANNELTYPE_FINE_VALUE");
    return true;
}

QString DBAccessController::GetSubAttributeDescription(const QString& featureKey) {
    return firstText(
        "SELECT FEATURE_DESCRIPTION FROM featuredescriptions_table WHERE FEATURE_NAME_ZQ = ? ORDER BY P_KEY LIMIT 1",
        {featureKey}, "FEATURE_DESCRIPTION");
}

QString DBAccessController::GetSubAttributePhysicalUnits(const QString& featureKey) {
    const QString unit = firstText(
        "SELECT FEATURE_UNIT_NAME FROM featuredescriptions_table WHERE FEATURE_NAME_ZQ = ? ORDER BY P_KEY LIMIT 1",
        {featureKey}, "FEATURE_UNIT_NAME");
    static const struct {
        const char* unit;
        const char* suffix;
    } kSuffixes[] = {
        {"Seconds", "(s)"}, {"Hertz", "(Hz)"}, {"Percent", "(%)"}, {"Degrees", "(deg)"}, {"RPM", "(rpm)"},
    };
    for (const auto& s : kSuffixes) {
        if (unit.compare(QLatin1StringView(s.unit), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.suffix);
    }
    return {};
}

void DBAccessController::LoadInstanceAttributes() {
    InstanceAttributeListLink* list = WindowLinks::instanceAttributeList();
    if (!list)
        return;
    // One row per attribute name; of several channels that share one ("DUMMY") the
    // first stored shows.
    const store::Rows rows = dbaccess::query(
        "SELECT MIN(P_KEY) AS FIRST_KEY, CHANNELTYPE_ATTRIBUTE_NAME, CHANNELTYPE_COARSE_VALUE, CHANNELTYPE_PART "
        "FROM channeltype_table WHERE ACTUAL_UID > 0 GROUP BY CHANNELTYPE_ATTRIBUTE_NAME "
        "ORDER BY CHANNELTYPE_PART, CHANNELTYPE_COARSE_VALUE ASC, FIRST_KEY ASC");
    for (const store::Row& row : rows) {
        list->appendInstanceAttribute(row.text("CHANNELTYPE_COARSE_VALUE"), row.text("CHANNELTYPE_PART"),
                                      row.text("CHANNELTYPE_ATTRIBUTE_NAME"));
    }
}

qint32 DBAccessController::Lookup8Bit16Bit(const QString& subAttributeName, const QString& attributeName) {
    const store::Rows rows = dbaccess::query(
        "SELECT CHANNELTYPE_FINE_VALUE FROM channeltype_table "
        "WHERE (CHANNELFUNCTION_SUBATTRIBUTE = ?) AND (CHANNELTYPE_ATTRIBUTE_NAME = ?) ORDER BY P_KEY LIMIT 1",
        {subAttributeName, attributeName});
    if (rows.empty())
        return 0;
    // An empty fine channel reads as 0: an 8-bit channel.
    return consolevalues::isSixteenBitChannel(rows.front().text("CHANNELTYPE_FINE_VALUE")) ? 16 : 8;
}

bool DBAccessController::LookupZoomExists() {
    const store::Rows rows = dbaccess::query(
        "SELECT EXISTS (SELECT 1 FROM channeltype_table WHERE CHANNELTYPE_ATTRIBUTE_NAME = ?) AS FOUND",
        {QStringLiteral("ZOOM")});
    return !rows.empty() && rows.front().integer("FOUND") != 0;
}
