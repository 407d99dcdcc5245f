#include "store/ChannelFunctionDefaults.h"

#include "store/DBAccessController.h"
#include "store/DBAccessSupport.h"
#include "store/Database.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "store/WindowLinks.h"

#include <QSet>
#include <QStringList>

#include <optional>

namespace channelfunctiondefaults {

namespace {

bool is(const QString& text, const char* name) {
    return text.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0;
}

// The stored pairs of channel rows that no remembered row matches, one line per pair
// with the first channel that carries it.
constexpr const char* kMissingPairs =
    "SELECT ct.CHANNELFUNCTION_SUBATTRIBUTE, ct.CHANNELTYPE_ATTRIBUTE_NAME, MIN(ct.ACTUAL_UID) AS UID "
    "FROM channeltype_table AS ct WHERE NOT EXISTS (SELECT 1 FROM channelfunction_table AS c2 "
    "WHERE c2.CFT_CHANNELFUNCTION_SUBATTRIBUTE = ct.CHANNELFUNCTION_SUBATTRIBUTE "
    "AND c2.CFT_CHANNELFUNCTION_ATTRIBUTE_NAME = ct.CHANNELTYPE_ATTRIBUTE_NAME) "
    "GROUP BY ct.CHANNELFUNCTION_SUBATTRIBUTE, ct.CHANNELTYPE_ATTRIBUTE_NAME ORDER BY MIN(ct.P_KEY)";

// The pairs the channel rows carry and the pairs remembered, each read once.
constexpr const char* kStoredPairs =
    "SELECT DISTINCT CHANNELFUNCTION_SUBATTRIBUTE, CHANNELTYPE_ATTRIBUTE_NAME FROM channeltype_table";
constexpr const char* kRememberedPairs =
    "SELECT DISTINCT CFT_CHANNELFUNCTION_SUBATTRIBUTE, CFT_CHANNELFUNCTION_ATTRIBUTE_NAME FROM channelfunction_table";

QString pairKey(const store::Row& row) {
    return dbaccess::groupKey(row.at(0)) + QChar(0) + dbaccess::groupKey(row.at(1));
}

// Whether some stored pair has no remembered row, matched as the look-ups of the
// pair match (a NULL matches nothing): two reads, where asking per row would read the
// remembered rows once for every channel row. Null when a read failed (shown).
std::optional<bool> anyPairMissing(store::WriteFrame& frame) {
    bool ok = false;
    const store::Rows stored = frame.query(kStoredPairs, {}, &ok);
    if (!ok)
        return std::nullopt;
    const store::Rows remembered = frame.query(kRememberedPairs, {}, &ok);
    if (!ok)
        return std::nullopt;
    QSet<QString> known;
    for (const store::Row& row : remembered) {
        if (!row.at(0).isNull() && !row.at(1).isNull())
            known.insert(pairKey(row));
    }
    for (const store::Row& row : stored) {
        if (row.at(0).isNull() || row.at(1).isNull() || !known.contains(pairKey(row)))
            return true;
    }
    return false;
}

} // namespace

bool isColourMix(const QString& subAttribute) {
    return is(subAttribute, "COLORRGB1") || is(subAttribute, "COLORRGB2") || is(subAttribute, "COLORRGB3");
}

bool subtractive(const QString& lastColourButton) {
    return is(lastColourButton, "Cyan") || is(lastColourButton, "Mag") || is(lastColourButton, "Yellow");
}

Values forSubattribute(const QString& sub, const QString& lastColourButton) {
    // Half of the whole pan and tilt ranges either side of home; the entries' hints
    // (540 and 270 degrees) when nothing was entered. The encoder counts whole
    // degrees, the physical range keeps the half degree of an odd range.
    const double halfPan = Module1::PhysicalPanRange < 1 ? 270 : Module1::PhysicalPanRange / 2.0;
    const double halfTilt = Module1::PhysicalTiltRange < 1 ? 135 : Module1::PhysicalTiltRange / 2.0;
    const double zoomMin = Module1::PhysicalZoomRangeMin < 1 ? 14 : Module1::PhysicalZoomRangeMin;
    const double zoomMax = Module1::PhysicalZoomRangeMax < 1 ? 55 : Module1::PhysicalZoomRangeMax;

    Values v;
    if (is(sub, "PAN") || is(sub, "TILT")) {
        const double half = is(sub, "PAN") ? halfPan : halfTilt;
        v.from = -numbers::toWhole(half);
        v.to = numbers::toWhole(half);
        v.physFrom = -half;
        v.physTo = half;
    } else if (is(sub, "ZOOM")) {
        // A lens that narrows as the value rises runs its value range the other way.
        const bool narrowing = zoomMax < zoomMin;
        v.from = narrowing ? 100 : 0;
        v.to = narrowing ? 0 : 100;
        v.physFrom = zoomMin;
        v.physTo = zoomMax;
    } else if (isColourMix(sub) && subtractive(lastColourButton)) {
        v.from = 100;
        v.to = 0;
        v.physFrom = 1;
        v.physTo = 0;
    }
    return v;
}

QString physicalText(double value) {
    // Fifteen digits hold every value typed with its decimals, and no binary rest.
    return QString::number(value == 0 ? 0.0 : value, 'g', 15);
}

QStringList rememberedTexts(const QString& subAttribute, const QString& lastColourButton) {
    const Values v = forSubattribute(subAttribute, lastColourButton);
    return {QString::number(v.from),  QString::number(v.to),  physicalText(v.physFrom),
            physicalText(v.physTo), QStringLiteral("0"), QStringLiteral("16777215")};
}

QString firstSubattribute(const QString& attribute) {
    if (!Module1::myDB)
        return {};
    // "True" sorts before "False".
    const store::Rows first = Module1::myDB->query(
        "SELECT SUBATTRIBUTE_NAME FROM presettypes_table WHERE ATTRIBUTE_NAME IS ? "
        "ORDER BY FIRSTSUBATTRIBUTE DESC, P_KEY LIMIT 1",
        {attribute});
    return first.empty() ? QString() : first.front().text("SUBATTRIBUTE_NAME");
}

QList<DefaultSet> defaultSets(const QString& sub, bool sixteenBit, const QString& lastColourButton) {
    const QString max = sixteenBit ? QStringLiteral("65535") : QStringLiteral("255");
    const QString mid = sixteenBit ? QStringLiteral("32768") : QStringLiteral("128");
    const QString zero = QStringLiteral("0");
    if (is(sub, "DIM"))
        return {{QStringLiteral("closed"), zero, zero, zero}, {QStringLiteral("open"), max, max, zero}};
    if (is(sub, "PAN") || is(sub, "TILT"))
        return {{QStringLiteral("min"), zero, zero, mid},
                {QStringLiteral("home"), mid, mid, mid},
                {QStringLiteral("max"), max, max, mid}};
    // An additive colour starts at full.
    const QString start = isColourMix(sub) && !subtractive(lastColourButton) ? max : zero;
    return {{QStringLiteral("min"), zero, zero, start}, {QStringLiteral("max"), max, max, start}};
}

bool areDefaultSets(const QList<DefaultSet>& sets, const QString& subAttribute, bool sixteenBit) {
    const QList<DefaultSet> defaults = defaultSets(subAttribute, sixteenBit);
    if (sets.size() != defaults.size())
        return false;
    for (qsizetype i = 0; i < sets.size(); ++i) {
        if (sets[i].name != defaults[i].name || sets[i].from != defaults[i].from || sets[i].to != defaults[i].to)
            return false;
    }
    return true;
}

namespace {

// channelUid empty: every channel row of the pair takes the values.
void rememberFor(const QString& subAttribute, const QString& attribute, const QString& lastColourButton,
                 const QString& channelUid) {
    const QStringList v = rememberedTexts(subAttribute, lastColourButton);
    DBAccessController defaults;
    defaults.ACTUAL_UID = channelUid;
    defaults.CHANNELFUNCTION_ATTRIBUTE_NAME = attribute;
    defaults.CHANNELFUNCTION_SUBATTRIBUTE = subAttribute;
    defaults.CHANNELFUNCTION_FROM = v[0];
    defaults.CHANNELFUNCTION_TO = v[1];
    defaults.CHANNELFUNCTION_PHYSFROM = v[2];
    defaults.CHANNELFUNCTION_PHYSTO = v[3];
    defaults.CHANNELFUNCTION_MIN_DMX_24 = v[4];
    defaults.CHANNELFUNCTION_MAX_DMX_24 = v[5];
    defaults.UpdateSubAttributeDefaults();
}

} // namespace

void remember(const QString& subAttribute, const QString& attribute, const QString& lastColourButton) {
    const MainWindowListsLink* main = WindowLinks::mainWindowLists();
    rememberFor(subAttribute, attribute, lastColourButton, main ? main->currentChannelUid() : QString());
}

void rememberIfMissing(const QString& subAttribute, const QString& attribute) {
    if (DBAccessController().GetSubAttributeCount(subAttribute, attribute) == 0)
        rememberFor(subAttribute, attribute, {}, {});
}

namespace {

QStringList named(const store::Rows& pairs) {
    QStringList names;
    for (const store::Row& pair : pairs)
        names.append(pair.text("CHANNELTYPE_ATTRIBUTE_NAME") + QStringLiteral(" : ") +
                     pair.text("CHANNELFUNCTION_SUBATTRIBUTE") + QStringLiteral(" (channel ") + pair.text("UID") +
                     u')');
    return names;
}

} // namespace

bool rememberMissing(QStringList* stillMissing) {
    if (!Module1::myDB)
        return false;
    bool stored = false;
    {
        store::WriteFrame frame(*Module1::myDB);
        const std::optional<bool> anyMissing = anyPairMissing(frame);
        if (!anyMissing)
            return false; // shown as "DB Error: "
        if (!*anyMissing)
            return frame.commit();
        bool ok = false;
        const store::Rows missing = frame.query(kMissingPairs, {}, &ok);
        if (!ok)
            return false; // shown as "DB Error: "
        if (missing.empty())
            return frame.commit();
        for (const store::Row& pair : missing) {
            if (frame.failed())
                break;
            rememberFor(pair.text("CHANNELFUNCTION_SUBATTRIBUTE"), pair.text("CHANNELTYPE_ATTRIBUTE_NAME"), {}, {});
        }
        stored = frame.commit();
    }
    bool ok = false;
    const store::Rows left = Module1::myDB->query(kMissingPairs, {}, &ok);
    if (!ok)
        return false;
    if (stillMissing)
        *stillMissing = named(left);
    return stored && left.empty();
}

QStringList pairsWithoutRememberedValues() {
    if (!Module1::myDB)
        return {};
    return named(Module1::myDB->query(kMissingPairs));
}

} // namespace channelfunctiondefaults
