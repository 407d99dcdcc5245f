#include "functions/WheelSlotClass.h"

#include "shell/Window1.h"
#include "store/ColourText.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "store/UserInteraction.h"
#include "ui/ListBox.h"

#include <algorithm>
#include <set>

namespace {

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

const WheelNames kWheels[] = {
    {"COLOR", "COLORALL", "SCROLLER", "SCROLLERSELECT"},
    {"COLOR", "COLOR1", "COLOR1", "COLOR1"},
    {"COLOR", "COLOR2", "COLOR2", "COLOR2"},
    {"COLOR", "COLOR3", "COLOR3", "COLOR3"},
    {"COLOR", "COLOR4", "COLOR4", "COLOR4"},
};

const WheelNames* ownedWheel(const QString& attribute) {
    for (const WheelNames& w : kWheels) {
        if (attribute.compare(QLatin1StringView(w.attribute), Qt::CaseInsensitive) == 0)
            return &w;
    }
    return nullptr;
}

} // namespace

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

const char* const WheelSlotClass::kWheelMatch =
    "WHEEL_ATTRIBUTE_NAME = ? COLLATE NOCASE AND WHEEL_SUBATTRIBUTE IS ?";

bool WheelSlotClass::isWheelAttribute(const QString& attribute) {
    return ownedWheel(attribute) != nullptr;
}

bool WheelSlotClass::isWheelSubAttribute(const QString& subAttribute) {
    for (const WheelNames& w : kWheels) {
        if (subAttribute.compare(QLatin1StringView(w.subAttribute), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString WheelSlotClass::wheelSubAttributeOf(const QString& attribute,
                                            const QList<std::pair<QString, QString>>& sets) {
    for (const auto& [subAttribute, slot] : sets) {
        if (numbers::wholeNumber(slot) > 0)
            return subAttribute;
    }
    const WheelNames* owned = ownedWheel(attribute);
    return owned ? QString::fromLatin1(owned->subAttribute) : QString();
}

QString WheelSlotClass::storedWheelSubAttribute(const QString& uid, const QString& attribute) {
    QList<std::pair<QString, QString>> sets;
    qint64 id = 0;
    if (Module1::myDB && numbers::parseInteger(uid, &id)) {
        for (const store::Row& row : Module1::myDB->query(
                 "SELECT CHANNELFUNCTION_SUBATTRIBUTE, CHANNELSET_SLOT_INDEX FROM channeltype_table "
                 "WHERE ACTUAL_UID = ? ORDER BY CHANNELSET_INDEX, P_KEY",
                 {id}))
            sets.append({row.text("CHANNELFUNCTION_SUBATTRIBUTE"), row.text("CHANNELSET_SLOT_INDEX")});
    }
    return wheelSubAttributeOf(attribute, sets);
}

bool WheelSlotClass::nameChannelWheel(const QString& attribute, const QString& subAttribute, bool* stored) {
    *stored = false;
    const WheelNames* owned = ownedWheel(attribute);
    if (!owned || !Module1::myDB)
        return false;
    bool ok = false;
    const QByteArray sql = QByteArray("SELECT WHEEL_INDEX, WHEEL_ATTRIBUTE_NAME, WHEEL_FEATURE_NAME, "
                                      "WHEEL_PRESETTYPE_NAME FROM wheel_table WHERE ") +
                           kWheelMatch + " ORDER BY P_KEY LIMIT 1";
    const store::Rows rows = Module1::myDB->query(sql.constData(), {attribute, subAttribute}, &ok);
    if (!ok)
        return false;
    WHEEL_SUBATTRIBUTE = subAttribute;
    if (rows.empty()) {
        WHEEL_ATTRIBUTE_NAME = attribute;
        WHEEL_FEATURE_NAME = QString::fromLatin1(owned->feature);
        WHEEL_PRESETTYPE_NAME = QString::fromLatin1(owned->presetType);
        WHEEL_NUMBER.clear();
        return true;
    }
    *stored = true;
    const store::Row& row = rows.front();
    WHEEL_ATTRIBUTE_NAME = row.text("WHEEL_ATTRIBUTE_NAME");
    WHEEL_FEATURE_NAME = row.text("WHEEL_FEATURE_NAME");
    WHEEL_PRESETTYPE_NAME = row.text("WHEEL_PRESETTYPE_NAME");
    WHEEL_NUMBER = QString::number(row.integer("WHEEL_INDEX") + 1);
    return true;
}

bool WheelSlotClass::FlushWheel() const {
    store::Database* db = databaseOrSay();
    if (!db)
        return false;
    const QByteArray sql = QByteArray("DELETE FROM wheel_table WHERE ") + kWheelMatch;
    return db->write(sql.constData(), {WHEEL_ATTRIBUTE_NAME, WHEEL_SUBATTRIBUTE});
}

QString WheelSlotClass::WHEEL_INDEX() const {
    return QString::number(qint64(numbers::wholeNumber(WHEEL_NUMBER)) - 1);
}

QString WheelSlotClass::WHEEL_SLOT_FROM() const {
    return Index == 0 ? QStringLiteral("0") : QStringLiteral("-0.50");
}

QString WheelSlotClass::WHEEL_SLOT_TO() const {
    return qint64(Index) + 1 == TotalFrames ? QStringLiteral("0") : QStringLiteral("0.50");
}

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

qint64 WheelSlotClass::maxFrames(bool sixteenBit) {
    return sixteenBit ? 65536 : 256;
}

bool WheelSlotClass::slotRange(qint64 index, qint64 totalFrames, bool sixteenBit, qint32* from, qint32* to) {
    if (totalFrames < 1 || totalFrames > maxFrames(sixteenBit) || index < 0 || index >= totalFrames)
        return false;
    const qint64 top = maxFrames(sixteenBit) - 1;
    if (totalFrames == 1) {
        *from = 0;
        *to = qint32(top);
        return true;
    }
    // The slots' centres lie evenly over the channel's values, the first at 0 and the
    // last at the top; neighbours meet half way. Each meeting point is computed exactly,
    // once: a slot ends on the value at or below it and the next begins on the value
    // after, so no value is shared or skipped and no slot is empty, however many slots
    // there are. (On 8 bits this is the 24-bit layout reduced by 65793, value for value;
    // a 24-bit step rounded to a whole number drifts over thousands of 16-bit slots.)
    const auto lastValueOf = [&](qint64 slot) { return top * (2 * slot + 1) / (2 * (totalFrames - 1)); };
    *from = qint32(index == 0 ? 0 : lastValueOf(index - 1) + 1);
    *to = qint32(index == totalFrames - 1 ? top : lastValueOf(index));
    return true;
}

bool WheelSlotClass::CalcFromDmx() {
    const Window1* main = Window1::existing();
    const bool sixteenBit = main && numbers::leadingNumber(main->mAttributeFineDmxChannels) > 0;
    return slotRange(Index, TotalFrames, sixteenBit, &DmxFrom, &DmxTo);
}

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

bool WheelSlotClass::DetectNextAvailableIndex() {
    if (!Module1::myDB) {
        UserInteraction::current().showMessage(QStringLiteral("DB Error: ") + QStringLiteral("no database is open"));
        return false;
    }
    bool ok = false;
    const store::Rows rows = Module1::myDB->query("SELECT DISTINCT WHEEL_INDEX FROM wheel_table", {}, &ok);
    if (!ok)
        return false;
    // Every index in use counts, whatever order or sign it was stored with.
    std::set<qint64> used;
    for (const store::Row& row : rows)
        used.insert(row.integer("WHEEL_INDEX"));
    qint64 free = 0;
    while (used.count(free))
        ++free;
    AvailableIndex = qint32(std::min<qint64>(free, INT32_MAX - 1));
    return true;
}

bool WheelSlotClass::FlushExistingRecords(const QString& attributeName) const {
    store::Database* db = databaseOrSay();
    if (!db)
        return false;
    return db->write("DELETE FROM wheel_table WHERE WHEEL_ATTRIBUTE_NAME = ?", {attributeName});
}

QString WheelSlotClass::GetIndividualRgbValue(const QString& colourText, const QString& componentName) {
    return colourtext::component(colourText, componentName);
}
