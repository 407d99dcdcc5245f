#include "colour_media/WindowScollerWizard.h"

#include "channel_editor/WindowDmxAdd.h"
#include "colour_media/NumericSearchBox.h"
#include "colour_media/SwatchList.h"
#include "functions/WheelSlotClass.h"
#include "functions/WindowChannelsetAdd.h"
#include "shell/CommandUnit.h"
#include "shell/Window1.h"
#include "store/ChannelSetOrder.h"
#include "store/ColourText.h"
#include "store/ConsoleValues.h"
#include "store/ChannelFunctionDefaults.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "store/UserInteraction.h"
#include "ui/ListBox.h"

#include <QLineEdit>
#include <QSet>

#include <algorithm>

// The wizard's frames: adding, naming, numbering, loading, and writing them as a wheel.

namespace {

void tell(const QString& message) {
    UserInteraction::current().showMessage(message);
}

// The row of the DMX list that holds the channel, or -1.
int rowOfChannel(const ListBox* dmx, const QString& uid) {
    for (int r = 0; r < dmx->rowCount(); ++r) {
        if (dmx->cell(r, 3) == uid)
            return r;
    }
    return -1;
}

} // namespace

QString WindowScollerWizard::StripLettersAndZeros(const QString& text, bool dropLeadingZero) {
    return swatchlist::keyDigits(text, dropLeadingZero);
}

QString WindowScollerWizard::shortMediaName(const QString& book, const QString& key, const QString& gelName) {
    return swatchlist::mediaName(book, key, gelName);
}

void WindowScollerWizard::AddFrame() {
    const ListBox* gels = ListboxColourPicker;
    // The row last clicked may be gone since: a search with fewer gels refilled the list.
    if (mRowColorPicker < 0 || mRowColorPicker >= gels->rowCount())
        return;
    ListBox* frames = ListboxSlots;
    frames->addRow();
    const int r = frames->lastIndex();
    frames->setCell(r, 0, QString::number(frames->rowCount()));
    frames->setCell(r, 2, gels->cell(mRowColorPicker, 3));
    frames->setCell(r, 1, swatchlist::mediaNameOfRow(*gels, mRowColorPicker));
    frames->scrollToItem(frames->item(r, 0));
    frames->viewport()->update();
    // Ready for the next number.
    QLineEdit* search = genericSearch1->cuelistSearchBox;
    search->setFocus();
    search->selectAll();
}

QString WindowScollerWizard::GetIndividualRgbValue(const QString& rgbText, const QString& componentName) const {
    return colourtext::component(rgbText, componentName);
}

void WindowScollerWizard::LoadFromWheelsDB() {
    ListBox* frames = ListboxSlots;
    frames->removeAllRows();
    loadedFrames_.clear();
    loadedSlots_.clear();
    loadedWheel_ = -1;
    if (!Module1::myDB)
        return;
    // The channel's own wheel, in slot order: the rows of a wheel need not be stored
    // in it, and "Done" writes the frames back by their place in the list.
    WheelSlotClass wheel;
    bool stored = false;
    if (!wheel.nameChannelWheel(channelUid_, channelAttribute_,
                                WheelSlotClass::storedWheelSubAttribute(channelUid_, channelAttribute_),
                                &stored) ||
        !stored)
        return;
    QStringList texts;
    QList<StoredSlot> storedAt;
    if (!readWheelSlots(wheel.wheelIndex(), &texts, &storedAt))
        return;
    for (const QString& text : texts) {
        frames->addRow();
        const int r = frames->lastIndex();
        frames->setCell(r, 0, QString::number(frames->rowCount()));
        frames->setCell(r, 1, text.section(QChar(0), 0, 0));
        frames->setCell(r, 2, text.section(QChar(0), 1));
    }
    loadedFrames_ = currentFrames();
    loadedSlots_ = storedAt;
    loadedWheel_ = wheel.wheelIndex();
}

bool WindowScollerWizard::readWheelSlots(qint64 wheelIndex, QStringList* frames, QList<StoredSlot>* storedAt) {
    bool ok = false;
    const QByteArray sql =
        QByteArray("SELECT P_KEY, WHEEL_SLOT_INDEX, WHEEL_SLOT_MEDIA_NAME, WHEEL_SLOT_MEDIA_RED, "
                   "WHEEL_SLOT_MEDIA_GREEN, WHEEL_SLOT_MEDIA_BLUE FROM wheel_table WHERE ") +
        WheelSlotClass::kWheelRows + " ORDER BY WHEEL_SLOT_INDEX, P_KEY";
    const store::Rows rows = Module1::myDB->query(sql.constData(), {wheelIndex}, &ok);
    if (!ok)
        return false;
    for (const store::Row& row : rows) {
        frames->append(row.text("WHEEL_SLOT_MEDIA_NAME") + QChar(0) + row.text("WHEEL_SLOT_MEDIA_RED") + u' ' +
                       row.text("WHEEL_SLOT_MEDIA_GREEN") + u' ' + row.text("WHEEL_SLOT_MEDIA_BLUE"));
        storedAt->append({row.integer("P_KEY"), row.integer("WHEEL_SLOT_INDEX")});
    }
    return true;
}

QStringList WindowScollerWizard::currentFrames() const {
    QStringList texts;
    for (int r = 0; r < ListboxSlots->rowCount(); ++r)
        texts.append(ListboxSlots->shownCell(r, 1) + QChar(0) + ListboxSlots->shownCell(r, 2));
    return texts;
}

bool WindowScollerWizard::holdsUnsavedInput() const {
    return currentFrames() != loadedFrames_;
}

void WindowScollerWizard::PopulateSwatchList(const QString& searchText) {
    swatchlist::populate(ListboxColourPicker, searchText);
}

void WindowScollerWizard::RefreshFrameNumber() {
    ListBox* frames = ListboxSlots;
    for (int r = 0; r < frames->rowCount(); ++r) {
        const QString number = QString::number(r + 1);
        if (frames->cell(r, 0) != number)
            frames->setCell(r, 0, number);
    }
}

bool WindowScollerWizard::channelCanTakeFrames() {
    Window1* main = Window1::existing();
    if (!main || !Module1::myDB)
        return false;
    // The dialogs write the same channel from their own copy of it.
    if (WindowDmxAdd::existing() || WindowChannelsetAdd::existing()) {
        tell(QStringLiteral("Please close the DMX channel dialog and the channel-set dialog before the wizard "
                            "writes its frames."));
        return false;
    }
    qint64 uid = 0;
    if (!numbers::parseInteger(channelUid_, &uid)) {
        tell(QStringLiteral("The wizard was not opened on a stored DMX channel, so its frames cannot be written."));
        return false;
    }
    if (!WheelSlotClass().setWheelNames(channelAttribute_)) {
        tell(QStringLiteral("Frames can only be written to a SCROLLER, COLOR1, COLOR2, COLOR3 or COLOR4 channel."));
        return false;
    }
    ListBox* dmx = main->ListBoxDMXChannels;
    const int row = rowOfChannel(dmx, channelUid_);
    if (row < 0) {
        tell(QStringLiteral("The wizard's channel is no longer in the list of DMX channels, so its frames cannot "
                            "be written."));
        return false;
    }
    // Its frames came from the wheel of the attribute the channel had.
    if (dmx->cell(row, 2).compare(channelAttribute_, Qt::CaseInsensitive) != 0) {
        tell(QStringLiteral("The wizard's channel is no longer a %1 channel, so its frames cannot be written. Open "
                            "the wizard again.")
                 .arg(channelAttribute_));
        return false;
    }
    // The frames go to the wizard's channel, wherever the main window's selection is.
    if (main->mUIDCurrent != channelUid_ || !main->dmxRowIsHighlighted(row)) {
        if (!main->channelChangeIsLocked())
            main->makeDmxChannelCurrent(row);
    }
    if (main->mUIDCurrent != channelUid_) {
        tell(QStringLiteral("The wizard's channel cannot be made the current channel now, so its frames cannot be "
                            "written."));
        return false;
    }
    return true;
}

namespace {

// One set of a channel as the frames compare with it, and as the list shows it.
struct ListedSet {
    QString subAttribute;
    QString name;
    qint32 from = 0;
    qint32 to = 0;
    QString slot; // as the store holds it
    QString fromShown;
    QString toShown;
};

// Whether the sets in `covering` together hold every DMX value from `from` to `to`.
bool covered(qint32 from, qint32 to, const QList<ListedSet>& covering) {
    QList<std::pair<qint32, qint32>> spans;
    for (const ListedSet& set : covering)
        spans.append({std::min(set.from, set.to), std::max(set.from, set.to)});
    std::sort(spans.begin(), spans.end());
    qint64 next = from;
    for (const auto& [a, b] : spans) {
        if (a > next)
            break;
        next = std::max<qint64>(next, qint64(b) + 1);
    }
    return next > to;
}

// Whether a function's sets without a slot are exactly the ones the DMX channel dialog
// gives a channel it makes, untouched since ("min" at 0 and "max" at the channel's
// top), each with the dialog's "-" for a slot. Those go with the frames without a
// question; anything a user or a file made is named first.
bool onlyTheDialogsDefaults(const QList<ListedSet>& withoutSlot, const QString& subAttribute, bool sixteenBit) {
    QList<channelfunctiondefaults::DefaultSet> shown;
    for (const ListedSet& set : withoutSlot) {
        if (set.slot != QLatin1StringView("-"))
            return false;
        shown.append({set.name, set.fromShown, set.toShown, QString()});
    }
    return channelfunctiondefaults::areDefaultSets(shown, subAttribute, sixteenBit);
}

// "\"rainbow\" (80–127)", several joined as a sentence reads them.
QString namedWithRanges(const QList<ListedSet>& sets) {
    QStringList parts;
    for (const ListedSet& set : sets)
        parts.append(QStringLiteral("\"%1\" (%2\u2013%3)").arg(set.name, set.fromShown, set.toShown));
    if (parts.size() < 2)
        return parts.join(QString());
    const QString last = parts.takeLast();
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

} // namespace

void WindowScollerWizard::takeFrameMedia(WheelSlotClass& wheel, int frame) const {
    const QString colour = ListboxSlots->cell(frame, 2);
    wheel.WHEEL_SLOT_MEDIA_NAME = ListboxSlots->cell(frame, 1);
    wheel.WHEEL_SLOT_MEDIA_RED = GetIndividualRgbValue(colour, QStringLiteral("Red"));
    wheel.WHEEL_SLOT_MEDIA_GREEN = GetIndividualRgbValue(colour, QStringLiteral("Green"));
    wheel.WHEEL_SLOT_MEDIA_BLUE = GetIndividualRgbValue(colour, QStringLiteral("Blue"));
}

bool WindowScollerWizard::newChannelTakesShownWheel() const {
    if (!Module1::myDB || loadedWheel_ < 0 || loadedFrames_.isEmpty())
        return false;
    qint64 uid = 0;
    if (!numbers::parseInteger(channelUid_, &uid))
        return false;
    // The channel as stored, in the order its list shows it whenever it is the current
    // one, and there for it when it is not.
    bool ok = false;
    const store::Rows rows = channelsetorder::channelRows(
        *Module1::myDB, uid,
        "CHANNELTYPE_ATTRIBUTE_NAME, CHANNELTYPE_FINE_VALUE, CHANNELFUNCTION_SUBATTRIBUTE, CHANNELSET_NAME, "
        "CHANNELSET_FROM_DMX, CHANNELSET_TO_DMX, CHANNELSET_SLOT_INDEX",
        &ok);
    if (!ok || rows.empty())
        return false;
    // Another attribute's defaults are not this wheel's; "Done" then refuses anyway.
    if (rows.front().text("CHANNELTYPE_ATTRIBUTE_NAME").compare(channelAttribute_, Qt::CaseInsensitive) != 0)
        return false;
    QList<std::pair<QString, QString>> listed;
    for (const store::Row& row : rows)
        listed.append({row.text("CHANNELFUNCTION_SUBATTRIBUTE"), row.text("CHANNELSET_SLOT_INDEX")});
    const QString subAttribute = WheelSlotClass::wheelSubAttributeOf(channelAttribute_, listed);
    QList<ListedSet> own;
    for (const store::Row& row : rows) {
        if (row.text("CHANNELFUNCTION_SUBATTRIBUTE") != subAttribute)
            continue;
        const QString from = row.text("CHANNELSET_FROM_DMX");
        const QString to = row.text("CHANNELSET_TO_DMX");
        own.append({subAttribute, row.text("CHANNELSET_NAME"), numbers::wholeNumber(from), numbers::wholeNumber(to),
                    row.text("CHANNELSET_SLOT_INDEX"), from, to});
    }
    const bool sixteenBit = consolevalues::isSixteenBitChannel(rows.front().text("CHANNELTYPE_FINE_VALUE"));
    if (!onlyTheDialogsDefaults(own, subAttribute, sixteenBit))
        return false;
    // A function that names a wheel has its own; only a wheel found by its names, which
    // no function names, is free to take, and only the one the wizard shows.
    WheelSlotClass wheel;
    bool stored = false;
    return wheel.nameChannelWheel(channelUid_, channelAttribute_, subAttribute, &stored) && stored &&
           !wheel.NamedByFunction && wheel.wheelIndex() == loadedWheel_;
}

bool WindowScollerWizard::DoneButton() {
    // A name still being typed is part of its frame.
    ListboxSlots->commitCellEdit();
    // A channel just made has nothing of its own on the wheel yet: the frames it shows,
    // as loaded or edited, become its sets as frames built from scratch do.
    const bool takeShownWheel = newChannelTakesShownWheel();
    // Otherwise the frames as they were loaded leave the wheel and the sets exactly as
    // stored, whatever they hold, as after "Cancel".
    if (!takeShownWheel && currentFrames() == loadedFrames_) {
        close();
        return true;
    }
    const ListBox* frames = ListboxSlots;
    for (int i = 0; i < frames->rowCount(); ++i) {
        if (frames->cell(i, 1).compare(QLatin1StringView("none defined"), Qt::CaseInsensitive) == 0) {
            tell(QStringLiteral(
                     "A frame cannot be named \"%1\": the fixture file keeps that name for a channel "
                     "function without sets. Please rename frame %2.")
                     .arg(frames->cell(i, 1))
                     .arg(i + 1));
            return false;
        }
    }
    if (!channelCanTakeFrames())
        return false;
    // Edited frames are written in place only where sets carry them: a wheel whose
    // function has no set on any of its slots would change beside sets that show none
    // of it, so its frames become the function's sets as added frames do.
    if (!takeShownWheel && !loadedFrames_.isEmpty() && ListboxSlots->rowCount() == loadedFrames_.size() &&
        functionCarriesLoadedSlots())
        return writeEditedFrames();
    return replaceSetsWithFrames();
}

bool WindowScollerWizard::functionCarriesLoadedSlots() const {
    qint64 uid = 0;
    if (!numbers::parseInteger(channelUid_, &uid))
        return false;
    bool ok = false;
    const store::Rows rows = channelsetorder::channelRows(
        *Module1::myDB, uid, "CHANNELFUNCTION_SUBATTRIBUTE, CHANNELSET_SLOT_INDEX", &ok);
    // Unread, the in-place path reads again and says why it cannot write.
    if (!ok)
        return true;
    QList<std::pair<QString, QString>> listed;
    for (const store::Row& row : rows)
        listed.append({row.text("CHANNELFUNCTION_SUBATTRIBUTE"), row.text("CHANNELSET_SLOT_INDEX")});
    const QString subAttribute = WheelSlotClass::wheelSubAttributeOf(channelAttribute_, listed);
    QSet<qint64> loaded;
    for (const StoredSlot& slot : loadedSlots_)
        loaded.insert(slot.slotIndex);
    for (const auto& [function, slot] : listed) {
        const qint64 counted = consolevalues::countedSlot(slot);
        if (function == subAttribute && counted > 0 && loaded.contains(counted - 1))
            return true;
    }
    return false;
}

bool WindowScollerWizard::writeEditedFrames() {
    Window1* main = Window1::existing();
    ListBox* sets = main->ListBoxChannelSets;
    const ListBox* frames = ListboxSlots;
    const QString attribute = main->mAttributeNameDmxChannels;
    const QString subAttribute = WheelSlotClass::storedWheelSubAttribute(channelUid_, attribute);

    // The frames are written to the places they were loaded from, so those must still
    // hold what the wizard showed.
    WheelSlotClass wheel;
    bool wheelStored = false;
    if (!wheel.nameChannelWheel(channelUid_, attribute, subAttribute, &wheelStored))
        return false;
    QStringList storedFrames;
    QList<StoredSlot> storedSlots;
    if (!wheelStored || wheel.wheelIndex() != loadedWheel_ ||
        !readWheelSlots(wheel.wheelIndex(), &storedFrames, &storedSlots) || storedFrames != loadedFrames_ ||
        storedSlots != loadedSlots_) {
        tell(QStringLiteral("The wheel of this channel has been changed since the wizard opened it, so the frames "
                            "were not written. Please cancel the wizard and open it again."));
        return false;
    }

    // The channel's rows in the order the list shows them, each with its key.
    qint64 uid = 0;
    numbers::parseInteger(channelUid_, &uid);
    bool ok = false;
    const store::Rows rows = channelsetorder::channelRows(
        *Module1::myDB, uid, "P_KEY, CHANNELFUNCTION_SUBATTRIBUTE, CHANNELSET_NAME, CHANNELSET_SLOT_INDEX", &ok);
    if (!ok)
        return false;
    bool shownAsStored = qsizetype(rows.size()) == sets->rowCount();
    for (int r = 0; shownAsStored && r < sets->rowCount(); ++r)
        shownAsStored = sets->cell(r, 0) == rows[r].text("CHANNELFUNCTION_SUBATTRIBUTE") &&
                        sets->cell(r, 1) == rows[r].text("CHANNELSET_NAME");
    if (!shownAsStored) {
        tell(QStringLiteral("The channel-set list does not show the stored sets of this channel, so the frames were "
                            "not written. Please click the channel and press Done again."));
        return false;
    }

    // Each frame edited (renamed, recoloured, or another frame dragged to its place)
    // takes its slot's row of the wheel; the sets tied to that slot by their number
    // take its name where the name changed, and show its colour. Nothing else of a set
    // is written: its DMX range, slot marks and auto-create stay as stored. A slot
    // stored twice ties its sets to its first row, as the list shows them.
    QList<std::pair<qint64, int>> rewritten; // wheel row, frame
    QList<std::pair<int, QString>> renamed;  // set row, name
    QList<std::pair<int, QString>> recoloured;
    QSet<qint64> slotsSeen;
    for (int k = 0; k < frames->rowCount(); ++k) {
        const QString name = frames->cell(k, 1);
        const QString colour = frames->cell(k, 2);
        const QString loadedName = loadedFrames_[k].section(QChar(0), 0, 0);
        const QString loadedColour = loadedFrames_[k].section(QChar(0), 1);
        const qint64 slot = loadedSlots_[k].slotIndex;
        const bool firstOfSlot = !slotsSeen.contains(slot);
        slotsSeen.insert(slot);
        if (name == loadedName && colour == loadedColour)
            continue;
        rewritten.append({loadedSlots_[k].key, k});
        if (!firstOfSlot)
            continue;
        const QString shownColour = GetIndividualRgbValue(colour, QStringLiteral("Red")) + u' ' +
                                    GetIndividualRgbValue(colour, QStringLiteral("Green")) + u' ' +
                                    GetIndividualRgbValue(colour, QStringLiteral("Blue"));
        for (int r = 0; r < sets->rowCount(); ++r) {
            if (rows[r].text("CHANNELFUNCTION_SUBATTRIBUTE") != subAttribute ||
                consolevalues::countedSlot(rows[r].text("CHANNELSET_SLOT_INDEX")) != slot + 1)
                continue;
            if (name != loadedName)
                renamed.append({r, name});
            recoloured.append({r, shownColour});
        }
    }

    // The sets' names, the wheel's slots and the wheel's link: all of it or none, with
    // one message when not; the frames then stay here for another try.
    {
        CommandUnit unit(*main);
        ok = true;
        for (const auto& [r, name] : renamed) {
            if (!ok)
                break;
            ok = unit.frame().execute("UPDATE channeltype_table SET CHANNELSET_NAME = ? WHERE P_KEY = ?",
                                      {name, rows[r].integer("P_KEY")});
        }
        for (const auto& [key, k] : rewritten) {
            if (!ok)
                break;
            takeFrameMedia(wheel, k);
            ok = wheel.rewriteSlotMedia(key);
        }
        ok = ok && wheel.linkChannelFunction(main->mUIDCurrent, attribute);
        if (!ok && !unit.failed())
            unit.refuse(QStringLiteral("The frames could not be written."));
        if (!unit.commit(QStringLiteral("The frames of %1 were not stored").arg(subAttribute)))
            return false;
    }
    // The list shows what was stored.
    for (const auto& [r, name] : renamed)
        sets->setCell(r, 1, name);
    for (const auto& [r, colour] : recoloured)
        sets->setCellTag(r, 4, colour);
    sets->viewport()->update();
    close();
    return true;
}

bool WindowScollerWizard::replaceSetsWithFrames() {
    const ListBox* frames = ListboxSlots;
    Window1* main = Window1::existing();
    ListBox* sets = main->ListBoxChannelSets;

    // The channel's wheel, named as stored: the one the function of the sets that carry
    // its slots names, or one by its own attribute and that subattribute. That
    // subattribute's function is the wheel's.
    QList<std::pair<QString, QString>> listed;
    QList<ListedSet> setsBefore;
    for (int r = 0; r < sets->rowCount(); ++r) {
        // The slot as the store holds it, as the other readers of the sets take it: a
        // file's "-" is none of the dialog's.
        const QString slot = consolevalues::slotToStore(sets->cell(r, 4), sets->cellTag(r, 4));
        listed.append({sets->cell(r, 0), slot});
        setsBefore.append({sets->cell(r, 0), sets->cell(r, 1), numbers::wholeNumber(sets->cell(r, 2)),
                           numbers::wholeNumber(sets->cell(r, 3)), slot, sets->cell(r, 2), sets->cell(r, 3)});
    }
    const QString attribute = main->mAttributeNameDmxChannels;
    const QString subAttribute = WheelSlotClass::wheelSubAttributeOf(attribute, listed);

    // The frames share out the function's own DMX values, one value each at least.
    const bool sixteenBit = consolevalues::isSixteenBitChannel(main->mAttributeFineDmxChannels);
    const auto [lowest, highest] =
        WheelSlotClass::functionDmxRange(main->mUIDCurrent, subAttribute, attribute, sixteenBit);
    const qint64 values = qint64(highest) - lowest + 1;
    const qint64 frameCount = frames->rowCount();
    if (frameCount > values) {
        if (values == WheelSlotClass::maxFrames(sixteenBit))
            tell(QStringLiteral("This channel has %1 DMX values, so it cannot hold %2 frames.")
                     .arg(values)
                     .arg(frameCount));
        else
            tell(QStringLiteral("The function %1 of this channel has the %2 DMX values %3 to %4, so it cannot "
                                "hold %5 frames.")
                     .arg(subAttribute, QString::number(values), QString::number(lowest),
                          QString::number(highest), QString::number(frameCount)));
        return false;
    }
    // The other functions' sets stay; the frames may cover a value of one of them only
    // where the wheel's function already did.
    QList<ListedSet> ownBefore;
    for (const ListedSet& set : setsBefore) {
        if (set.subAttribute == subAttribute)
            ownBefore.append(set);
    }
    for (const ListedSet& other : setsBefore) {
        const qint32 from = std::max(std::min(other.from, other.to), lowest);
        const qint32 to = std::min(std::max(other.from, other.to), highest);
        if (other.subAttribute == subAttribute || from > to || covered(from, to, ownBefore))
            continue;
        tell(QStringLiteral("The frames would take the DMX values %1 to %2 of the function %3, where the set \"%4\" "
                            "of the function %5 lies (%6 to %7). Please narrow the DMX range of %3 in the Sub "
                            "Attributes panel, or move that set, first.")
                 .arg(QString::number(lowest), QString::number(highest), subAttribute, other.name,
                      other.subAttribute, QString::number(other.from), QString::number(other.to)));
        return false;
    }

    // The sets of the wheel's function that carry a slot are the frames as they were;
    // any other set of it goes only once the user agreed.
    QList<ListedSet> withoutSlot;
    for (const ListedSet& set : ownBefore) {
        if (consolevalues::countedSlot(set.slot) == 0)
            withoutSlot.append(set);
    }
    if (!withoutSlot.isEmpty() && !onlyTheDialogsDefaults(withoutSlot, subAttribute, sixteenBit)) {
        const QString answer = Module1::displayDialogBox(
            QStringLiteral("Done replaces the sets of %1 with %2; %3 will be removed.")
                .arg(subAttribute,
                     frameCount == 1 ? QStringLiteral("1 frame") : QStringLiteral("%1 frames").arg(frameCount),
                     namedWithRanges(withoutSlot)),
            QStringLiteral("Replace"), QStringLiteral("Go Back"), QString(), false);
        if (answer != QLatin1StringView("actionPressed"))
            return false;
    }

    WheelSlotClass wheel;
    bool wheelStored = false;
    if (!wheel.nameChannelWheel(main->mUIDCurrent, attribute, subAttribute, &wheelStored))
        return false;
    wheel.DmxLowest = lowest;
    wheel.DmxHighest = highest;
    // Every row of a channel carries the channel's default; the new rows keep it.
    QString defaultValue;
    for (int r = 0; r < sets->rowCount() && defaultValue.isEmpty(); ++r)
        defaultValue = sets->cellTag(r, 6);
    // The wheel, the channel's rows and the wheel's number: all of it or none; when
    // not, the main window is put back as it was and the frames stay here for
    // another try.
    {
        CommandUnit unit(*main);
        // A wheel's function new to the channel leaves its pair without remembered
        // values: it gets those a new function starts with, as a function the channel-set
        // dialog adds does, and starts with them.
        main->mSubAttributeChannelSets = subAttribute;
        channelfunctiondefaults::rememberIfMissing(subAttribute, attribute);
        // The wheel keeps its number; a new one takes the lowest free.
        bool ok = wheel.FlushWheel() && wheel.numberNewWheel();
        if (ok)
            wheel.TotalFrames = frames->rowCount();
        // The frames replace every set of the wheel's function where the first of them
        // stood; the channel's other functions and their sets stay.
        int at = -1;
        for (int r = sets->rowCount() - 1; ok && r >= 0; --r) {
            if (sets->cell(r, 0) == subAttribute) {
                sets->removeRow(r);
                at = r;
            }
        }
        for (int i = 0; ok && i < frames->rowCount(); ++i) {
            wheel.Index = i;
            takeFrameMedia(wheel, i);
            wheel.WHEEL_SLOT_INDEX = QString::number(i);
            if (!wheel.CalcFromDmx()) {
                unit.refuse(QStringLiteral("The frames cannot be spread over the channel's DMX values."));
                ok = false;
                break;
            }
            ok = wheel.CommitToDB();
            if (ok) {
                const int row = at < 0 ? -1 : at + i;
                wheel.AddRowToChanSets(row);
                sets->setCellTag(row < 0 ? sets->rowCount() - 1 : row, 6, defaultValue);
            }
        }
        ok = ok && main->StoreSelectedChannel() && wheel.linkChannelFunction(main->mUIDCurrent, attribute);
        if (!ok && !unit.failed())
            unit.refuse(QStringLiteral("The frames could not be written."));
        if (!unit.commit(QStringLiteral("The frames of %1 were not stored").arg(subAttribute)))
            return false;
    }
    // As a click on the channel lists it: the first set that holds its default is ticked.
    main->tickDefaultSet();
    // The panel moves to the wheel's function.
    main->populateSubAttContainer();
    close();
    return true;
}
