/*
 * Holds the names, number and slot data of one wheel and moves them between wheel_table and the
 * channel function rows that link to it. The wheel number is one-based and is stored as
 * WHEEL_INDEX, one lower, while a function names it by its number. A caller first names the wheel
 * from a channel's link or stored names (nameChannelWheel, nameWheel), with the built-in table as
 * the fallback. numberNewWheel then gives an unstored wheel a free number, FlushWheel clears its
 * old rows, CommitToDB adds one row per slot, and linkChannelFunction points the functions at it.
 * slotRange and CalcFromDmx share a channel's values among the slots.
 */
#include "functions/WheelSlotClass.h"

#include "shell/Window1.h"
#include "store/ConsoleValues.h"
#include "store/ChannelSetOrder.h"
#include "store/ColourText.h"
#include "store/DBAccessController.h"
#include "store/DBAccessSupport.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "store/UserInteraction.h"
#include "store/ValueConverter.h"
#include "ui/ListBox.h"

#include <QSet>

#include <algorithm>
#include <set>

namespace {

// Answers the open database, or shows an error message and answers null, so each write path
// reports a missing database to the user instead of just failing.
store::Database* databaseOrSay() {
    if (Module1::myDB)
        return Module1::myDB.get();
    UserInteraction::current().showMessage(QStringLiteral("Error: ") + QStringLiteral("no database is open"));
    return nullptr;
}

// The wheel each wheel attribute owns: preset type, feature, attribute, subattribute.
struct WheelNames {
    const char* presetType;
    const char* feature;
    const char* attribute;
    const char* subAttribute;
};

// The five attributes that own a wheel of their own. SCROLLER is the only entry whose subattribute
// differs from its attribute name.
const WheelNames kWheels[] = {
    {"COLOR", "COLORALL", "SCROLLER", "SCROLLERSELECT"},
    {"COLOR", "COLOR1", "COLOR1", "COLOR1"},
    {"COLOR", "COLOR2", "COLOR2", "COLOR2"},
    {"COLOR", "COLOR3", "COLOR3", "COLOR3"},
    {"COLOR", "COLOR4", "COLOR4", "COLOR4"},
};

// Linear, case-insensitive search where the first match wins; null means the attribute owns no
// wheel, which callers treat as "not a wheel attribute".
const WheelNames* ownedWheel(const QString& attribute) {
    for (const WheelNames& w : kWheels) {
        if (attribute.compare(QLatin1StringView(w.attribute), Qt::CaseInsensitive) == 0)
            return &w;
    }
    return nullptr;
}

} // namespace

// On an attribute that owns no wheel it answers false and leaves all four names as they were;
// WHEEL_NUMBER is never touched here.
bool WheelSlotClass::setWheelNames(const QString& attribute) {
    const WheelNames* w = ownedWheel(attribute);
    if (!w)
        return false;
    WHEEL_PRESETTYPE_NAME = QString::fromLatin1(w->presetType);
    WHEEL_FEATURE_NAME = QString::fromLatin1(w->feature);
    WHEEL_ATTRIBUTE_NAME = QString::fromLatin1(w->attribute);
    WHEEL_SUBATTRIBUTE = QString::fromLatin1(w->subAttribute);
    return true;
}

// The WHERE clause shared by the slot lookup and by FlushWheel; its one placeholder is bound to
// wheelIndex(), the zero-based index.
const char* const WheelSlotClass::kWheelRows = "WHEEL_INDEX = ?";

bool WheelSlotClass::isWheelAttribute(const QString& attribute) {
    return ownedWheel(attribute) != nullptr;
}

// Compared against the subattribute column only: "scrollerselect" answers true, "SCROLLER" answers
// false.
bool WheelSlotClass::isWheelSubAttribute(const QString& subAttribute) {
    for (const WheelNames& w : kWheels) {
        if (subAttribute.compare(QLatin1StringView(w.subAttribute), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The first pair, in the order given, whose slot counts as a slot (countedSlot above 0) decides.
// With none, the answer is the attribute's own wheel subattribute, or empty when it owns no wheel.
QString WheelSlotClass::wheelSubAttributeOf(const QString& attribute,
                                            const QList<std::pair<QString, QString>>& sets) {
    for (const auto& [subAttribute, slot] : sets) {
        if (consolevalues::countedSlot(slot) > 0)
            return subAttribute;
    }
    const WheelNames* owned = ownedWheel(attribute);
    return owned ? QString::fromLatin1(owned->subAttribute) : QString();
}

// With no database or a uid that is not an integer, the list stays empty and the answer falls back
// to the built-in subattribute.
QString WheelSlotClass::storedWheelSubAttribute(const QString& uid, const QString& attribute) {
    QList<std::pair<QString, QString>> sets;
    qint64 id = 0;
    if (Module1::myDB && numbers::parseInteger(uid, &id)) {
        for (const store::Row& row : channelsetorder::channelRows(
                 *Module1::myDB, id, "CHANNELFUNCTION_SUBATTRIBUTE, CHANNELSET_SLOT_INDEX"))
            sets.append({row.text("CHANNELFUNCTION_SUBATTRIBUTE"), row.text("CHANNELSET_SLOT_INDEX")});
    }
    return wheelSubAttributeOf(attribute, sets);
}

// Only the first row by P_KEY that holds a positive number supplies the link. A uid that is not an
// integer leaves the link empty, so nameWheel searches by names instead; a failed query answers
// false with stored still false.
bool WheelSlotClass::nameChannelWheel(const QString& uid, const QString& attribute, const QString& subAttribute,
                                      bool* stored) {
    *stored = false;
    if (!Module1::myDB)
        return false;
    // The function's link: the first of its rows that names a wheel.
    QString link;
    qint64 id = 0;
    if (numbers::parseInteger(uid, &id)) {
        bool ok = false;
        // "IS ?" also matches rows whose subattribute is null, which "= ?" would not.
        const store::Rows rows = Module1::myDB->query(
            "SELECT CHANNELFUNCTION_WHEEL_NUMBER FROM channeltype_table WHERE ACTUAL_UID = ? AND "
            "CHANNELFUNCTION_SUBATTRIBUTE IS ? ORDER BY P_KEY",
            {id, subAttribute}, &ok);
        if (!ok)
            return false;
        for (const store::Row& row : rows) {
            if (numbers::wholeNumber(row.text("CHANNELFUNCTION_WHEEL_NUMBER")) > 0) {
                link = row.text("CHANNELFUNCTION_WHEEL_NUMBER");
                break;
            }
        }
    }
    return nameWheel(link, attribute, subAttribute, stored);
}

bool WheelSlotClass::nameWheel(const QString& link, const QString& attribute, const QString& subAttribute,
                               bool* stored) {
    *stored = false;
    if (!Module1::myDB)
        return false;
    // The link is the one-based number; 0 or a text that is not a positive number means no link.
    // NamedByFunction records which of the two lookups ran.
    const qint64 number = numbers::wholeNumber(link);
    NamedByFunction = number > 0;
    bool ok = false;
    store::Rows rows;
    if (number > 0) {
        // The link is converted to the stored index: a link of 3 reads the rows with WHEEL_INDEX
        // 2.
        rows = Module1::myDB->query("SELECT WHEEL_INDEX, WHEEL_ATTRIBUTE_NAME, WHEEL_FEATURE_NAME, "
                                    "WHEEL_PRESETTYPE_NAME FROM wheel_table WHERE WHEEL_INDEX = ? "
                                    "ORDER BY P_KEY LIMIT 1",
                                    {number - 1}, &ok);
    } else {
        // Another channel's wheel is not this one's, whatever its names.
        rows = Module1::myDB->query(
            "SELECT WHEEL_INDEX, WHEEL_ATTRIBUTE_NAME, WHEEL_FEATURE_NAME, WHEEL_PRESETTYPE_NAME "
            "FROM wheel_table AS w WHERE w.WHEEL_ATTRIBUTE_NAME = ? COLLATE NOCASE AND "
            "w.WHEEL_SUBATTRIBUTE IS ? AND NOT EXISTS (SELECT 1 FROM channeltype_table AS c "
            "WHERE c.CHANNELFUNCTION_WHEEL_NUMBER = w.WHEEL_INDEX + 1) ORDER BY w.P_KEY LIMIT 1",
            {attribute, subAttribute}, &ok);
    }
    if (!ok)
        return false;
    // Set before the rows are examined, so it holds on the fallback path as well.
    WHEEL_SUBATTRIBUTE = subAttribute;
    // No stored wheel was found, so the names come from the built-in table, with the attribute
    // kept as given, letter case included. The number stays the link's when there was one, so a
    // new wheel takes the number the function already names. stored stays false.
    if (rows.empty()) {
        const WheelNames* owned = ownedWheel(attribute);
        if (!owned)
            return false;
        WHEEL_ATTRIBUTE_NAME = attribute;
        WHEEL_FEATURE_NAME = QString::fromLatin1(owned->feature);
        WHEEL_PRESETTYPE_NAME = QString::fromLatin1(owned->presetType);
        WHEEL_NUMBER = number > 0 ? QString::number(number) : QString();
        return true;
    }
    *stored = true;
    const store::Row& row = rows.front();
    WHEEL_ATTRIBUTE_NAME = row.text("WHEEL_ATTRIBUTE_NAME");
    WHEEL_FEATURE_NAME = row.text("WHEEL_FEATURE_NAME");
    WHEEL_PRESETTYPE_NAME = row.text("WHEEL_PRESETTYPE_NAME");
    // The stored zero-based index turned back into the one-based number.
    WHEEL_NUMBER = QString::number(row.integer("WHEEL_INDEX") + 1);
    return true;
}

// A wheel that has a number keeps it. Otherwise it gets the lowest free index plus one: free index
// 0 gives number "1".
bool WheelSlotClass::numberNewWheel() {
    if (!WHEEL_NUMBER.isEmpty())
        return true;
    if (!DetectNextAvailableIndex())
        return false;
    WHEEL_NUMBER = QString::number(qint64(AvailableIndex) + 1);
    return true;
}

// Answers only for a wheel found in wheel_table through the channel's function; a wheel named by
// the fallback gives false. The colour comes as "R G B" joined by spaces, and medium is left
// untouched whenever the answer is false.
bool WheelSlotClass::heldSlotMedium(const QString& uid, const QString& attribute, const QString& subAttribute,
                                    qint64 slot, SlotMedium* medium) {
    if (slot < 0 || !Module1::myDB)
        return false;
    WheelSlotClass wheel;
    bool stored = false;
    if (!wheel.nameChannelWheel(uid, attribute, subAttribute, &stored) || !stored)
        return false;
    bool ok = false;
    const QByteArray sql = QByteArray("SELECT WHEEL_SLOT_MEDIA_NAME, WHEEL_SLOT_MEDIA_RED, WHEEL_SLOT_MEDIA_GREEN, "
                                      "WHEEL_SLOT_MEDIA_BLUE FROM wheel_table WHERE ") +
                           kWheelRows + " AND WHEEL_SLOT_INDEX = ? ORDER BY P_KEY LIMIT 1";
    const store::Rows rows = Module1::myDB->query(sql.constData(), {wheel.wheelIndex(), slot}, &ok);
    if (!ok || rows.empty())
        return false;
    const store::Row& row = rows.front();
    medium->name = row.text("WHEEL_SLOT_MEDIA_NAME");
    medium->colour = row.text("WHEEL_SLOT_MEDIA_RED") + u' ' + row.text("WHEEL_SLOT_MEDIA_GREEN") + u' ' +
                     row.text("WHEEL_SLOT_MEDIA_BLUE");
    return true;
}

// One-based number to stored index: "1" gives 0.
qint64 WheelSlotClass::wheelIndex() const {
    return qint64(numbers::wholeNumber(WHEEL_NUMBER)) - 1;
}

// Deletes every slot row of the wheel's index; a wheel without a number has never been stored, so
// there is nothing to delete.
bool WheelSlotClass::FlushWheel() const {
    if (WHEEL_NUMBER.isEmpty())
        return true; // a new wheel has no rows yet
    store::Database* db = databaseOrSay();
    if (!db)
        return false;
    const QByteArray sql = QByteArray("DELETE FROM wheel_table WHERE ") + kWheelRows;
    return db->write(sql.constData(), {wheelIndex()});
}

// Writes the same number and index to every channeltype row of the uid and subattribute, and to
// every channelfunction row of the subattribute and attribute. An empty number writes empty texts
// to both columns, which unlinks them. The second update runs only when the first succeeded.
bool WheelSlotClass::linkChannelFunction(const QString& uid, const QString& attribute) const {
    store::Database* db = databaseOrSay();
    if (!db)
        return false;
    qint64 id = 0;
    if (!numbers::parseInteger(uid, &id)) {
        dbaccess::reportWriteFailure(dbaccess::notANumber(uid));
        return false;
    }
    // The index column follows the number: number "3" writes index "2".
    const QString index = WHEEL_NUMBER.isEmpty() ? QString() : WHEEL_INDEX();
    return db->write("UPDATE channeltype_table SET CHANNELFUNCTION_WHEEL_NUMBER = ?, CHANNELFUNCTION_WHEEL_INDEX = ? "
                     "WHERE ACTUAL_UID = ? AND CHANNELFUNCTION_SUBATTRIBUTE IS ?",
                     {WHEEL_NUMBER, index, id, WHEEL_SUBATTRIBUTE}) &&
           db->write("UPDATE channelfunction_table SET CFT_CHANNELFUNCTION_WHEEL_NUMBER = ?, "
                     "CFT_CHANNELFUNCTION_WHEEL_INDEX = ? WHERE CFT_CHANNELFUNCTION_SUBATTRIBUTE = ? AND "
                     "CFT_CHANNELFUNCTION_ATTRIBUTE_NAME = ?",
                     {WHEEL_NUMBER, index, WHEEL_SUBATTRIBUTE, attribute});
}

// One link per subattribute, taken from its first row by P_KEY, and only where the number or the
// index is not null. ok carries the query's outcome and is false when no database is open.
QList<WheelSlotClass::FunctionLink> WheelSlotClass::channelLinks(qint64 uid, bool* ok) {
    QList<FunctionLink> links;
    *ok = false;
    if (!Module1::myDB)
        return links;
    const store::Rows rows = Module1::myDB->query(
        "SELECT CHANNELFUNCTION_SUBATTRIBUTE, CHANNELFUNCTION_WHEEL_NUMBER, CHANNELFUNCTION_WHEEL_INDEX "
        "FROM channeltype_table WHERE ACTUAL_UID = ? ORDER BY P_KEY",
        {uid}, ok);
    QSet<QString> seen;
    for (const store::Row& row : rows) {
        const QString subAttribute = row.text("CHANNELFUNCTION_SUBATTRIBUTE");
        if (seen.contains(subAttribute))
            continue;
        seen.insert(subAttribute);
        const store::SqlValue& number = row.value("CHANNELFUNCTION_WHEEL_NUMBER");
        const store::SqlValue& index = row.value("CHANNELFUNCTION_WHEEL_INDEX");
        // The raw values are kept, nulls included, so restoreChannelLinks can write them back
        // exactly as they were read.
        if (!number.isNull() || !index.isNull())
            links.append({subAttribute, number, index});
    }
    return links;
}

// The distinct positive numbers in first-seen order; a link whose number is not a positive whole
// number is skipped.
QList<qint64> WheelSlotClass::wheelNumbers(const QList<FunctionLink>& links) {
    QList<qint64> found;
    for (const FunctionLink& link : links) {
        const qint64 n = numbers::wholeNumber(link.number.toText());
        if (n > 0 && !found.contains(n))
            found.append(n);
    }
    return found;
}

// Puts back links taken by channelLinks, one update per subattribute. It stops at the first failed
// write, and the updates made before it stay written.
bool WheelSlotClass::restoreChannelLinks(qint64 uid, const QList<FunctionLink>& links) {
    for (const FunctionLink& link : links) {
        if (!Module1::myDB->write("UPDATE channeltype_table SET CHANNELFUNCTION_WHEEL_NUMBER = ?, "
                                  "CHANNELFUNCTION_WHEEL_INDEX = ? WHERE ACTUAL_UID = ? AND "
                                  "CHANNELFUNCTION_SUBATTRIBUTE IS ?",
                                  {link.number, link.index, uid, link.subAttribute}))
            return false;
    }
    return true;
}

// The index as text: number "3" gives "2".
QString WheelSlotClass::WHEEL_INDEX() const {
    return QString::number(qint64(numbers::wholeNumber(WHEEL_NUMBER)) - 1);
}

// Slot edge offsets: the first slot starts on its centre and every other slot starts half a slot
// back. WHEEL_SLOT_TO mirrors this, so the last slot ends on its centre and the others half a slot
// forward, where neighbours meet.
QString WheelSlotClass::WHEEL_SLOT_FROM() const {
    return Index == 0 ? QStringLiteral("0") : QStringLiteral("-0.50");
}

QString WheelSlotClass::WHEEL_SLOT_TO() const {
    return qint64(Index) + 1 == TotalFrames ? QStringLiteral("0") : QStringLiteral("0.50");
}

// Fills one channel set row: the subattribute, the media name, DMX from and to tagged with the
// slot offsets, the one-based slot number tagged with the colour, a ticked box, an unticked box
// and the current uid. A row out of range appends instead of inserting, and nothing happens
// without a main window.
void WheelSlotClass::AddRowToChanSets(int atRow) const {
    Window1* main = Window1::existing();
    if (!main)
        return;
    ListBox* list = main->ListBoxChannelSets;
    int row = atRow;
    if (row < 0 || row >= list->rowCount()) {
        list->addRow({WHEEL_SUBATTRIBUTE});
        row = list->lastIndex();
    } else {
        list->insertRowAt(row, {WHEEL_SUBATTRIBUTE});
    }
    list->setCell(row, 1, WHEEL_SLOT_MEDIA_NAME);
    list->setCell(row, 2, QString::number(DmxFrom));
    list->setCell(row, 3, QString::number(DmxTo));
    list->setCellTag(row, 2, WHEEL_SLOT_FROM());
    list->setCellTag(row, 3, WHEEL_SLOT_TO());
    list->setCell(row, 4, QString::number(qint64(Index) + 1));
    list->setCellTag(row, 4, WHEEL_SLOT_MEDIA_RED + u' ' + WHEEL_SLOT_MEDIA_GREEN + u' ' + WHEEL_SLOT_MEDIA_BLUE);
    list->setCellType(row, 5, ListBox::CellType::CheckBox);
    list->setCellCheck(row, 5, true);
    list->setCellType(row, 6, ListBox::CellType::CheckBox);
    list->setCellCheck(row, 6, false);
    list->setCell(row, 7, main->mUIDCurrent);
}

// The number of values a channel holds; the top value is one less, 255 or 65535.
qint64 WheelSlotClass::maxFrames(bool sixteenBit) {
    return sixteenBit ? 65536 : 256;
}

// Worked example for 3 slots over 0 to 255: the span is 255, the first meeting point is 255*1/4 =
// 63 and the second is 255*3/4 = 191. The slots are therefore 0–63, 64–191 and 192–255. The
// products fit in 64 bits for any 32-bit range.
bool WheelSlotClass::slotRange(qint64 index, qint64 totalFrames, qint32 lowest, qint32 highest, qint32* from,
                               qint32* to) {
    const qint64 span = qint64(highest) - lowest;
    // Refused when the range runs backwards, when there are no slots or more slots than values, or
    // when the index falls outside the slots. The outputs are untouched then.
    if (span < 0 || totalFrames < 1 || totalFrames > span + 1 || index < 0 || index >= totalFrames)
        return false;
    // A single slot covers the whole range; this also keeps the divisor 2*(totalFrames-1) from
    // being zero.
    if (totalFrames == 1) {
        *from = lowest;
        *to = highest;
        return true;
    }
    // The slots' centres lie evenly over the values, the first on the lowest and the
    // last on the highest; neighbours meet half way. Each meeting point is computed
    // exactly, once: a slot ends on the value at or below it and the next begins on the
    // value after, so no value is shared or skipped and no slot is empty, however many
    // slots there are. (Over a whole 8-bit channel this is the 24-bit layout reduced by
    // 65793, value for value; a 24-bit step rounded to a whole number drifts over
    // thousands of 16-bit slots.)
    const auto lastValueOf = [&](qint64 slot) { return lowest + span * (2 * slot + 1) / (2 * (totalFrames - 1)); };
    *from = qint32(index == 0 ? lowest : lastValueOf(index - 1) + 1);
    *to = qint32(index == totalFrames - 1 ? highest : lastValueOf(index));
    return true;
}

// The whole channel, from 0 to 255 or 0 to 65535.
bool WheelSlotClass::slotRange(qint64 index, qint64 totalFrames, bool sixteenBit, qint32* from, qint32* to) {
    return slotRange(index, totalFrames, 0, qint32(maxFrames(sixteenBit) - 1), from, to);
}

std::pair<qint32, qint32> WheelSlotClass::functionDmxRange(const QString& uid, const QString& subAttribute,
                                                           const QString& attribute, bool sixteenBit) {
    // Answers the function's DMX range at the channel's resolution. With neither bound stored, the
    // answer is the whole channel.
    const qint32 top = qint32(maxFrames(sixteenBit) - 1);
    // Another head of the attribute holds the pair with a range of its own.
    DBAccessController function;
    // When the channel has no function of this subattribute, the subattribute's data for the
    // attribute is read instead.
    if (!function.GetChannelFunctionData(uid, subAttribute))
        function.GetSubAttributeData(subAttribute, attribute);
    if (function.CHANNELFUNCTION_MIN_DMX_24.isEmpty() && function.CHANNELFUNCTION_MAX_DMX_24.isEmpty())
        return {0, top};
    // Converted as the panel converts them for display, so the sets agree with what it shows.
    const auto atChannelResolution = [&](const QString& value24) {
        return qint32(std::clamp<qint64>(functionValueAt(numbers::wholeNumber(value24), sixteenBit), 0, top));
    };
    // Each bound is clamped to the channel, and the pair is put in order, so a range stored
    // backwards still comes out low to high.
    const qint32 a = atChannelResolution(function.CHANNELFUNCTION_MIN_DMX_24);
    const qint32 b = atChannelResolution(function.CHANNELFUNCTION_MAX_DMX_24);
    return {std::min(a, b), std::max(a, b)};
}

// A negative DmxHighest means no bounds were given, so the whole channel is used at the main
// window's resolution, 8-bit when there is no main window. Otherwise DmxLowest to DmxHighest is
// shared among the slots.
bool WheelSlotClass::CalcFromDmx() {
    const Window1* main = Window1::existing();
    const bool sixteenBit = main && consolevalues::isSixteenBitChannel(main->mAttributeFineDmxChannels);
    if (DmxHighest < 0)
        return slotRange(Index, TotalFrames, sixteenBit, &DmxFrom, &DmxTo);
    return slotRange(Index, TotalFrames, DmxLowest, DmxHighest, &DmxFrom, &DmxTo);
}

// Adds one slot row without looking for an existing one; FlushWheel is what removes a wheel's
// earlier rows. The index column gets the zero-based WHEEL_INDEX().
bool WheelSlotClass::CommitToDB() const {
    store::Database* db = databaseOrSay();
    if (!db)
        return false;
    return db->write("INSERT INTO wheel_table (WHEEL_INDEX, WHEEL_SUBATTRIBUTE, WHEEL_ATTRIBUTE_NAME, "
                     "WHEEL_FEATURE_NAME, WHEEL_PRESETTYPE_NAME, WHEEL_SLOT_INDEX, WHEEL_SLOT_MEDIA_RED, "
                     "WHEEL_SLOT_MEDIA_GREEN, WHEEL_SLOT_MEDIA_BLUE, WHEEL_SLOT_MEDIA_NAME) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {WHEEL_INDEX(), WHEEL_SUBATTRIBUTE, WHEEL_ATTRIBUTE_NAME, WHEEL_FEATURE_NAME,
                      WHEEL_PRESETTYPE_NAME, WHEEL_SLOT_INDEX, WHEEL_SLOT_MEDIA_RED, WHEEL_SLOT_MEDIA_GREEN,
                      WHEEL_SLOT_MEDIA_BLUE, WHEEL_SLOT_MEDIA_NAME});
}

// Changes only the four media columns of the one row with that primary key.
bool WheelSlotClass::rewriteSlotMedia(qint64 slotKey) const {
    store::Database* db = databaseOrSay();
    if (!db)
        return false;
    return db->write("UPDATE wheel_table SET WHEEL_SLOT_MEDIA_NAME = ?, WHEEL_SLOT_MEDIA_RED = ?, "
                     "WHEEL_SLOT_MEDIA_GREEN = ?, WHEEL_SLOT_MEDIA_BLUE = ? WHERE P_KEY = ?",
                     {WHEEL_SLOT_MEDIA_NAME, WHEEL_SLOT_MEDIA_RED, WHEEL_SLOT_MEDIA_GREEN, WHEEL_SLOT_MEDIA_BLUE,
                      slotKey});
}

// Finds the lowest non-negative index that no wheel row uses and no function link names (an
// integer link minus one). For example, indexes 0, 1 and 3 in use give 2.
bool WheelSlotClass::DetectNextAvailableIndex() {
    if (!Module1::myDB) {
        UserInteraction::current().showMessage(QStringLiteral("DB Error: ") + QStringLiteral("no database is open"));
        return false;
    }
    bool ok = false;
    // A number a channel's function names counts as used also while its wheel has no
    // rows: a new wheel under it would become that channel's too.
    const store::Rows rows = Module1::myDB->query(
        "SELECT DISTINCT WHEEL_INDEX FROM wheel_table UNION SELECT CHANNELFUNCTION_WHEEL_NUMBER - 1 "
        "FROM channeltype_table WHERE typeof(CHANNELFUNCTION_WHEEL_NUMBER) = 'integer'",
        {}, &ok);
    if (!ok)
        return false;
    // Every index in use counts, whatever order or sign it was stored with.
    std::set<qint64> used;
    for (const store::Row& row : rows)
        used.insert(row.integer("WHEEL_INDEX"));
    qint64 free = 0;
    // The search starts at 0, so negative indexes never block it.
    while (used.count(free))
        ++free;
    // Capped so that the number, the index plus one, still fits in 32 bits.
    AvailableIndex = qint32(std::min<qint64>(free, INT32_MAX - 1));
    return true;
}

// Deletes the rows of every wheel with that attribute name. The match is exact in letter case,
// unlike the NOCASE lookup in nameWheel.
bool WheelSlotClass::FlushExistingRecords(const QString& attributeName) const {
    store::Database* db = databaseOrSay();
    if (!db)
        return false;
    return db->write("DELETE FROM wheel_table WHERE WHEEL_ATTRIBUTE_NAME = ?", {attributeName});
}

// Picks one component out of a colour text by name, as colourtext::component does.
QString WheelSlotClass::GetIndividualRgbValue(const QString& colourText, const QString& componentName) {
    return colourtext::component(colourText, componentName);
}
