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

constexpr qint64 kTop24 = 16777215;

store::Database* databaseOrSay() {
    if (Module1::myDB)
        return Module1::myDB.get();
    UserInteraction::current().showMessage(QStringLiteral("Error: ") + QStringLiteral("no database is open"));
    return nullptr;
}

// Division rounding toward the next whole number up or down, for the non-negative
// values of a slot range.
qint64 ceilDiv(qint64 a, qint64 b) {
    return (a + b - 1) / b;
}

} // namespace

QString WheelSlotClass::WHEEL_INDEX() const {
    return QString::number(qint64(numbers::wholeNumber(WHEEL_NUMBER)) - 1);
}

QString WheelSlotClass::WHEEL_SLOT_FROM() const {
    return Index == 0 ? QStringLiteral("0") : QStringLiteral("-0.50");
}

QString WheelSlotClass::WHEEL_SLOT_TO() const {
    return qint64(Index) + 1 == TotalFrames ? QStringLiteral("0") : QStringLiteral("0.50");
}

void WheelSlotClass::AddRowToChanSets() const {
    Window1* main = Window1::existing();
    if (!main)
        return;
    ListBox* list = main->ListBoxChannelSets;
    list->addRow({WHEEL_SUBATTRIBUTE});
    const int row = list->lastIndex();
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
    const qint64 perValue = sixteenBit ? 256 : 65793; // 24-bit steps per DMX value
    if (totalFrames == 1) {
        *from = 0;
        *to = qint32(kTop24 / perValue);
        return true;
    }
    // The slots' centres lie a whole step apart on the 24-bit scale, the first at 0
    // and the last at the top; each slot reaches half a step either side. Rounding
    // the lower end up and the upper end down keeps neighbours apart once reduced.
    const qint64 step = kTop24 / (totalFrames - 1);
    const qint64 half = step / 2;
    const qint64 centre = step * index;
    const qint64 low = std::max<qint64>(0, centre - half);
    const qint64 high = std::min<qint64>(kTop24, centre + half);
    *from = qint32(ceilDiv(low, perValue));
    *to = qint32(high / perValue);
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
