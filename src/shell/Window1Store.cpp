#include "shell/Window1.h"

#include "functions/ContainerControlSubAtts.h"
#include "functions/WheelSlotClass.h"
#include "store/ChannelFunctionDefaults.h"
#include "store/ChannelSetOrder.h"
#include "store/DBAccessController.h"
#include "store/ConsoleValues.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "ui/ListBox.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>

// Storing the selected channel, the channel-set list and the subattribute panel feed.

namespace {

// The feature and preset type of an attribute, from its first subattribute ("True"
// sorts before "False").
const char* const kCatalogueNames =
    "SELECT FEATURE_NAME, PRESETTYPE_NAME FROM presettypes_table WHERE ATTRIBUTE_NAME IS ? "
    "ORDER BY FIRSTSUBATTRIBUTE DESC, P_KEY LIMIT 1";

// The six ranges of one channel function, as stored.
struct FunctionRanges {
    QString from, to, minDmx24, maxDmx24, physFrom, physTo;
};

// What the channel's rows held before they were replaced: its attribute, the names
// stored with it, and each function's ranges by subattribute.
struct StoredChannel {
    QString attribute;
    QString feature;
    QString presetType;
    QHash<QString, FunctionRanges> ranges;
};

// The ranges of every function of the stored channel, each from its first row, the
// channel's first row first. One row per function, not per set: SQLite takes the other
// columns of a MIN() group from the row that holds the minimum.
const char* const kChannelFunctions =
    "SELECT MIN(P_KEY) AS FIRST_KEY, CHANNELTYPE_ATTRIBUTE_NAME, CHANNELTYPE_FEATURE_NAME, "
    "CHANNELTYPE_PRESETTYPE_NAME, CHANNELFUNCTION_SUBATTRIBUTE, CHANNELFUNCTION_FROM, CHANNELFUNCTION_TO, "
    "CHANNELFUNCTION_MIN_DMX_24, CHANNELFUNCTION_MAX_DMX_24, CHANNELFUNCTION_PHYSFROM, CHANNELFUNCTION_PHYSTO "
    "FROM channeltype_table WHERE ACTUAL_UID = ? GROUP BY CHANNELFUNCTION_SUBATTRIBUTE ORDER BY FIRST_KEY";

// The remembered ranges of an attribute's subattributes, the newest last.
const char* const kRememberedRanges =
    "SELECT CFT_CHANNELFUNCTION_SUBATTRIBUTE AS CHANNELFUNCTION_SUBATTRIBUTE, "
    "CFT_CHANNELFUNCTION_FROM AS CHANNELFUNCTION_FROM, CFT_CHANNELFUNCTION_TO AS CHANNELFUNCTION_TO, "
    "CFT_CHANNELFUNCTION_MIN_DMX_24 AS CHANNELFUNCTION_MIN_DMX_24, "
    "CFT_CHANNELFUNCTION_MAX_DMX_24 AS CHANNELFUNCTION_MAX_DMX_24, "
    "CFT_CHANNELFUNCTION_PHYSFROM AS CHANNELFUNCTION_PHYSFROM, CFT_CHANNELFUNCTION_PHYSTO AS CHANNELFUNCTION_PHYSTO "
    "FROM channelfunction_table WHERE CFT_CHANNELFUNCTION_ATTRIBUTE_NAME = ? ORDER BY P_KEY";

FunctionRanges rangesOf(const store::Row& row) {
    return {row.text("CHANNELFUNCTION_FROM"),       row.text("CHANNELFUNCTION_TO"),
            row.text("CHANNELFUNCTION_MIN_DMX_24"), row.text("CHANNELFUNCTION_MAX_DMX_24"),
            row.text("CHANNELFUNCTION_PHYSFROM"),   row.text("CHANNELFUNCTION_PHYSTO")};
}

// The stored auto-create text of a set: the text it was read with while the box
// still says the same, else "" for ticked and "false" for cleared.
QString autoCreateText(const ListBox& sets, int row) {
    const bool ticked = sets.cellCheck(row, 5);
    const QString read = sets.cellTag(row, 5);
    const bool readTicked = read.compare(QLatin1StringView("false"), Qt::CaseInsensitive) != 0;
    if (!read.isEmpty() && readTicked == ticked)
        return read;
    return ticked ? QString() : QStringLiteral("false");
}

// Writes one channel row per row of the channel-set list inside the caller's frame.
// The list order and the numbers are stored once after the last row, by the caller:
// they are recomputed from the whole table, so one run leaves the rows one run after
// every row would. Stops at the first failure of the frame itself; a failure inside a
// nested write poisons the frame, whose commit then rolls everything back.
void writeChannelSetRows(Window1& w, store::WriteFrame& frame, const StoredChannel* before = nullptr) {
    ListBox* sets = w.ListBoxChannelSets;
    if (sets->rowCount() == 0 || frame.failed())
        return;
    // A channel that keeps its attribute keeps the feature and preset type it was stored
    // with, so that a save which changes neither writes back what was stored: another
    // program's file may leave them empty or name them otherwise than the catalogue. A
    // new channel, or one given another attribute, takes the catalogue's names (every
    // row of the channel carries the same attribute, so they are looked up once); one
    // whose attribute the catalogue lacks is stored without, rather than with another
    // row's.
    QString feature, presetType;
    const bool keepsAttribute =
        before && !before->attribute.isEmpty() && before->attribute == w.mAttributeNameDmxChannels;
    if (keepsAttribute) {
        feature = before->feature;
        presetType = before->presetType;
    } else {
        bool ok = false;
        const store::Rows names = frame.query(kCatalogueNames, {w.mAttributeNameDmxChannels}, &ok);
        if (!ok)
            return; // shown as "DB Error: ", and the frame has failed
        if (!names.empty()) {
            feature = names.front().text("FEATURE_NAME");
            presetType = names.front().text("PRESETTYPE_NAME");
        }
    }

    // Each function keeps the ranges its channel stored for it: a command that does not
    // edit them never replaces them, also where another channel of the attribute (another
    // head) holds others. A function new to the channel starts with the remembered ranges
    // of its attribute and subattribute, else with those a new function starts with.
    const bool keepsFunctions =
        before && before->attribute.compare(w.mAttributeNameDmxChannels, Qt::CaseInsensitive) == 0;
    QHash<QString, FunctionRanges> remembered;
    bool rememberedRead = false;
    const auto rangesFor = [&](const QString& subAttribute) -> FunctionRanges {
        if (keepsFunctions && before->ranges.contains(subAttribute))
            return before->ranges.value(subAttribute);
        if (!rememberedRead) {
            rememberedRead = true;
            for (const store::Row& row : frame.query(kRememberedRanges, {w.mAttributeNameDmxChannels}))
                remembered.insert(row.text("CHANNELFUNCTION_SUBATTRIBUTE"), rangesOf(row)); // the newest wins
        }
        if (remembered.contains(subAttribute))
            return remembered.value(subAttribute);
        // From, to, physical from and to, DMX minimum and maximum.
        const QStringList v = channelfunctiondefaults::rememberedTexts(subAttribute);
        return {v[0], v[1], v[4], v[5], v[2], v[3]};
    };

    for (int i = 0; i < sets->rowCount() && !frame.failed(); ++i) {
        DBAccessController c;
        c.ACTUAL_UID = sets->cell(i, 7);
        c.CHANNELTYPE_ATTRIBUTE_NAME = w.mAttributeNameDmxChannels;
        c.CHANNELTYPE_FEATURE_NAME = feature;
        c.CHANNELTYPE_PRESETTYPE_NAME = presetType;
        c.CHANNELTYPE_COARSE_VALUE = w.mAttributeCoarseDmxChannels;
        c.CHANNELTYPE_FINE_VALUE = w.mAttributeFineDmxChannels;
        c.CHANNELTYPE_HIGHLIGHT_VALUE = w.mAttributeHighlightValue;
        c.CHANNELTYPE_DEFAULT = sets->cellTag(i, 6);
        c.CHANNELTYPE_DMX_BREAK =
            w.mIsDmxBreak.compare(QLatin1StringView("Yes"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Yes")
                                                                                      : QString();
        const FunctionRanges r = rangesFor(sets->cell(i, 0));
        c.CHANNELFUNCTION_FROM = r.from;
        c.CHANNELFUNCTION_TO = r.to;
        c.CHANNELFUNCTION_MIN_DMX_24 = r.minDmx24;
        c.CHANNELFUNCTION_MAX_DMX_24 = r.maxDmx24;
        c.CHANNELFUNCTION_PHYSFROM = r.physFrom;
        c.CHANNELFUNCTION_PHYSTO = r.physTo;
        c.CHANNELFUNCTION_SUBATTRIBUTE = sets->cell(i, 0);
        // The pair the range panel's edits reach.
        c.CHANNELFUNCTION_ATTRIBUTE_NAME = w.mAttributeNameDmxChannels;
        c.CHANNELSET_NAME = sets->cell(i, 1);
        c.CHANNELSET_FROM_DMX = sets->cell(i, 2);
        c.CHANNELSET_TO_DMX = sets->cell(i, 3);
        c.CHANNELSET_SLOT_INDEX = consolevalues::slotToStore(sets->cell(i, 4), sets->cellTag(i, 4));
        c.CHANNELSET_SLOT_FROM = sets->cellTag(i, 2);
        c.CHANNELSET_SLOT_TO = sets->cellTag(i, 3);
        c.CHANNELSET_AUTO_CREATE = autoCreateText(*sets, i);
        c.LISTBOX_INDEX = QString::number(w.mRowDmxChannels);
        c.CommitToDB();
    }
}

// The media of the slots each function's sets use, "R G B" by slot index, read from
// the wheel the function names (or, without a link, the one its names give).
QHash<QString, QHash<qint64, QString>> slotMediaOf(const store::Rows& channelRows) {
    QHash<QString, QHash<qint64, QString>> media;
    for (const store::Row& row : channelRows) {
        const QString subAttribute = row.text("CHANNELFUNCTION_SUBATTRIBUTE");
        if (consolevalues::countedSlot(row.text("CHANNELSET_SLOT_INDEX")) <= 0 || media.contains(subAttribute))
            continue;
        QHash<qint64, QString>& bySlot = media[subAttribute];
        WheelSlotClass wheel;
        bool stored = false;
        QString link;
        for (const store::Row& other : channelRows) {
            if (other.text("CHANNELFUNCTION_SUBATTRIBUTE") == subAttribute &&
                numbers::wholeNumber(other.text("CHANNELFUNCTION_WHEEL_NUMBER")) > 0) {
                link = other.text("CHANNELFUNCTION_WHEEL_NUMBER");
                break;
            }
        }
        if (!wheel.nameWheel(link, row.text("CHANNELTYPE_ATTRIBUTE_NAME"), subAttribute, &stored) || !stored)
            continue;
        const QByteArray sql = QByteArray("SELECT WHEEL_SLOT_INDEX, WHEEL_SLOT_MEDIA_RED, WHEEL_SLOT_MEDIA_GREEN, "
                                          "WHEEL_SLOT_MEDIA_BLUE FROM wheel_table WHERE ") +
                               WheelSlotClass::kWheelRows + " ORDER BY P_KEY";
        for (const store::Row& slot : Module1::myDB->query(sql.constData(), {wheel.wheelIndex()})) {
            const qint64 index = slot.integer("WHEEL_SLOT_INDEX");
            if (!bySlot.contains(index))
                bySlot.insert(index, slot.text("WHEEL_SLOT_MEDIA_RED") + u' ' + slot.text("WHEEL_SLOT_MEDIA_GREEN") +
                                        u' ' + slot.text("WHEEL_SLOT_MEDIA_BLUE"));
        }
    }
    return media;
}

} // namespace

bool Window1::StoreSelectedChannel() {
    if (!Module1::myDB)
        return false;
    return storeWithListOrder([this](store::WriteFrame& frame) {
        qint64 uid = 0;
        const bool uidIsNumber = numbers::parseInteger(mUIDCurrent, &uid);
        StoredChannel before;
        if (uidIsNumber) {
            bool read = false;
            const store::Rows rows = frame.query(kChannelFunctions, {uid}, &read);
            if (!read) {
                frame.fail(); // shown as "DB Error: "; nothing is deleted
                return;
            }
            if (!rows.empty())
                before = {rows.front().text("CHANNELTYPE_ATTRIBUTE_NAME"),
                          rows.front().text("CHANNELTYPE_FEATURE_NAME"),
                          rows.front().text("CHANNELTYPE_PRESETTYPE_NAME"),
                          {}};
            for (const store::Row& row : rows) {
                const QString subAttribute = row.text("CHANNELFUNCTION_SUBATTRIBUTE");
                if (!before.ranges.contains(subAttribute))
                    before.ranges.insert(subAttribute, rangesOf(row));
            }
        }
        // The wheels its functions name, which the list does not show: they stay with
        // the functions while the channel keeps its attribute.
        bool linksRead = true;
        const QList<WheelSlotClass::FunctionLink> links =
            uidIsNumber ? WheelSlotClass::channelLinks(uid, &linksRead) : QList<WheelSlotClass::FunctionLink>();
        if (!linksRead) {
            frame.fail(); // shown as "DB Error: "; nothing is deleted
            return;
        }
        DBAccessController().PreFlushDelete();
        if (!uidIsNumber)
            frame.fail(); // the delete has said why; without it the rows would double
        else
            writeChannelSetRows(*this, frame, &before);
        const bool sameAttribute = before.attribute.compare(mAttributeNameDmxChannels, Qt::CaseInsensitive) == 0;
        if (!frame.failed() && sameAttribute && !WheelSlotClass::restoreChannelLinks(uid, links))
            frame.fail();
        // A channel that changed its attribute may leave the old one's wheels behind.
        if (!frame.failed() && !before.attribute.isEmpty() && !sameAttribute)
            DBAccessController().DeleteUnusedWheels(before.attribute, WheelSlotClass::wheelNumbers(links));
    });
}

void Window1::FlushFromListboxToDB() {
    if (!Module1::myDB)
        return;
    storeWithListOrder([this](store::WriteFrame& frame) { writeChannelSetRows(*this, frame); });
}

bool Window1::markFirstRowInList() {
    ListBox* list = ListBoxDMXChannels;
    // A row without a UID is the one being added: it gets its mark when it is saved.
    if (list->rowCount() == 0 || list->cell(0, 3).isEmpty())
        return false;
    if (list->cellType(0, 4) == ListBox::CellType::CheckBox && list->cellCheck(0, 4))
        return false;
    list->setCellType(0, 4, ListBox::CellType::CheckBox);
    list->setCellCheck(0, 4, true);
    return true;
}

bool Window1::storeDmxListOrder() {
    // The first channel always starts an address; marked before the order is stored,
    // no channel is ever numbered 0 in a list that has rows.
    const bool marked = markFirstRowInList();
    DBAccessController c;
    c.UpdateAllDmxRows();
    if (Module1::UpdateIndexFlag)
        c.UpdateIndex01Type();
    return marked;
}

void Window1::afterDmxListStored() {
    // One read serves the tags and the collision check: this runs after every command.
    const StoredChannels stored = readStoredChannels();
    refreshStartAddressTags(stored);
    // Start-address numbers grow down the list, so the last row's counts them all.
    const ListBox* list = ListBoxDMXChannels;
    if (list->rowCount() > 0)
        BiggestBreakNumber = numbers::wholeNumber(list->cellTag(list->rowCount() - 1, 4));
    checkCollisions(stored);
}

bool Window1::storeWithListOrder(const std::function<void(store::WriteFrame&)>& write) {
    bool stored = false;
    bool marked = false;
    {
        store::WriteFrame frame(*Module1::myDB);
        if (write)
            write(frame);
        marked = !frame.failed() && storeDmxListOrder();
        stored = frame.commit();
    }
    if (stored)
        afterDmxListStored();
    else if (marked)
        ListBoxDMXChannels->setCellCheck(0, 4, false); // the list shows what is stored
    return stored;
}

void Window1::settleDmxList() {
    if (!Module1::myDB)
        return;
    // The tags and the warning show what is stored, also after a failure.
    if (!storeWithListOrder({}))
        afterDmxListStored();
}

Window1::StoredChannels Window1::readStoredChannels() {
    StoredChannels channels;
    if (!Module1::myDB)
        return channels;
    auto whole = [](const store::SqlValue& v) {
        return v.kind() == store::SqlValue::Kind::Integer ? std::optional<qint64>(v.toInteger()) : std::nullopt;
    };
    // Each channel's first row, as FindDmxBreakNumber reads it, all read at once.
    for (const store::Row& row : Module1::myDB->query(
             "SELECT ACTUAL_UID, CHANNELTYPE_PART, CHANNELTYPE_COARSE_VALUE, CHANNELTYPE_FINE_VALUE "
             "FROM channeltype_table WHERE P_KEY IN (SELECT MIN(P_KEY) FROM channeltype_table GROUP BY ACTUAL_UID)")) {
        const store::SqlValue& part = row.value("CHANNELTYPE_PART");
        channels.insert(row.integer("ACTUAL_UID"),
                        {part.toText(), whole(part), whole(row.value("CHANNELTYPE_COARSE_VALUE")),
                         whole(row.value("CHANNELTYPE_FINE_VALUE"))});
    }
    return channels;
}

void Window1::refreshStartAddressTags(const StoredChannels& stored) {
    for (int r = 0; r < ListBoxDMXChannels->rowCount(); ++r) {
        qint64 uid = 0;
        const bool numbered = numbers::parseInteger(ListBoxDMXChannels->cell(r, 3), &uid);
        const QString part = numbered ? stored.value(uid).partText : QString();
        if (ListBoxDMXChannels->cellTag(r, 4) != part)
            ListBoxDMXChannels->setCellTag(r, 4, part);
    }
}

void Window1::PopulateChannelSetListbox() {
    ListBox* list = ListBoxChannelSets;
    list->removeAllRows();
    channelSetsRelistPending_ = false;
    qint64 uid = 0;
    if (!Module1::myDB || !numbers::parseInteger(mUIDCurrent, &uid))
        return; // no channel, so no sets

    bool ok = false;
    const store::Rows rows = channelsetorder::channelRows(
        *Module1::myDB, uid,
        "CHANNELFUNCTION_SUBATTRIBUTE, CHANNELSET_NAME, CHANNELSET_FROM_DMX, CHANNELSET_TO_DMX, "
        "CHANNELSET_SLOT_FROM, CHANNELSET_SLOT_TO, CHANNELSET_SLOT_INDEX, CHANNELSET_AUTO_CREATE, "
        "CHANNELTYPE_DEFAULT, ACTUAL_UID, CHANNELTYPE_ATTRIBUTE_NAME, CHANNELFUNCTION_WHEEL_NUMBER",
        &ok);
    if (!ok)
        return;
    // Each set takes the medium of its own wheel slot: the slot one below its slot
    // number on the wheel of its function, the first such row when a slot was stored
    // twice. So every set is listed once.
    const QHash<QString, QHash<qint64, QString>> media = slotMediaOf(rows);

    bool defaultTicked = false;
    for (const store::Row& row : rows) {
        list->addRow();
        const int r = list->lastIndex();
        list->setCell(r, 0, row.text("CHANNELFUNCTION_SUBATTRIBUTE"));
        list->setCell(r, 1, row.text("CHANNELSET_NAME"));
        list->setCell(r, 2, row.text("CHANNELSET_FROM_DMX"));
        list->setCellTag(r, 2, row.text("CHANNELSET_SLOT_FROM"));
        list->setCell(r, 3, row.text("CHANNELSET_TO_DMX"));
        list->setCellTag(r, 3, row.text("CHANNELSET_SLOT_TO"));
        // A file's slot_index that is no plain number shows as the file wrote it; the tag
        // tells a file's "-" from a set without a slot.
        const QString stored = row.text("CHANNELSET_SLOT_INDEX");
        const QString slot = consolevalues::slotFromStore(stored);
        list->setCell(r, 4, slot);
        list->setCellTag(r, 4,
                         consolevalues::slotTagFromStore(
                             stored, media.value(row.text("CHANNELFUNCTION_SUBATTRIBUTE"))
                                         .value(consolevalues::countedSlot(slot) - 1, QStringLiteral("  "))));
        list->setCellType(r, 5, ListBox::CellType::CheckBox);
        list->setCellCheck(r, 5, row.text("CHANNELSET_AUTO_CREATE").compare(QLatin1StringView("false"),
                                                                              Qt::CaseInsensitive) != 0);
        // The text as stored, which a store keeps while the box is unchanged.
        list->setCellTag(r, 5, row.text("CHANNELSET_AUTO_CREATE"));
        list->setCellType(r, 6, ListBox::CellType::CheckBox);
        list->setCellTag(r, 6, row.text("CHANNELTYPE_DEFAULT"));
        const qint64 from = row.integer("CHANNELSET_FROM_DMX");
        const qint64 to = row.integer("CHANNELSET_TO_DMX");
        const qint64 value = row.integer("CHANNELTYPE_DEFAULT");
        const bool holdsDefault = !defaultTicked && from <= value && value <= to;
        list->setCellCheck(r, 6, holdsDefault);
        defaultTicked = defaultTicked || holdsDefault;
        list->setCell(r, 7, row.text("ACTUAL_UID"));
    }
}

void Window1::populateSubAttContainer() {
    // The refresh works from the label.
    ContainerControlSubAtts1->LabelSubAttributeCurrent->setText(mSubAttributeChannelSets);
    ContainerControlSubAtts1->RefreshSubattributeDisplay();
}
