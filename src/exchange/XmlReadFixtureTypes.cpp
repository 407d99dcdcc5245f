/*
 * Turns the parse events of one fixture-type file into main-window updates and database rows. A
 * start tag copies its element's attributes into the reader's column-named fields. A ChannelType
 * also numbers the channel and appends it to the window's list, and a Module picks popup rows. An
 * end tag inserts a row from whatever the fields hold at that moment, so each row mixes the values
 * of its enclosing elements (channel type, function, wheel, macro) with its own. Header texts are
 * collected from character events and written to the window only when the outermost element
 * closes.
 */
#include "exchange/XmlReadFixtureTypes.h"

#include "store/ConsoleValues.h"
#include "store/Module1.h"
#include "store/Numbers.h"

#include <limits>

namespace {

bool is(const QString& name, const char* expected) {
    return XmlEventReader::sameName(name, expected);
}

// The row of a popup that a text names, or -1 when it names none.
int rowOf(const QString& text, std::initializer_list<const char*> rows) {
    // The position in the list is the popup row. For example, with the class list "led" gives 3,
    // while "Moving" gives -1 and leaves the popup as it was.
    int i = 0;
    for (const char* row : rows) {
        if (QString::compare(text, QLatin1StringView(row), Qt::CaseInsensitive) == 0)
            return i;
        ++i;
    }
    return -1;
}

// Its 13 placeholders are bound in order by storeChannelFunction, so this column list and that
// parameter list must stay in the same order.
constexpr const char* kChannelFunctionInsert =
    "INSERT INTO channelfunction_table (CFT_CHANNELFUNCTION_INDEX, CFT_CHANNELFUNCTION_FROM, "
    "CFT_CHANNELFUNCTION_TO, CFT_CHANNELFUNCTION_MIN_DMX_24, CFT_CHANNELFUNCTION_MAX_DMX_24, "
    "CFT_CHANNELFUNCTION_PHYSFROM, CFT_CHANNELFUNCTION_PHYSTO, CFT_CHANNELFUNCTION_WHEEL_NUMBER, "
    "CFT_CHANNELFUNCTION_SUBATTRIBUTE, CFT_CHANNELFUNCTION_ATTRIBUTE_NAME, CFT_CHANNELFUNCTION_FEATURE_NAME, "
    "CFT_CHANNELFUNCTION_PRESETTYPE_NAME, CFT_CHANNELFUNCTION_IMPORTED_ATTRIBUTE_NAME) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// One row per channel set, repeating the values of its channel type and function beside the set's
// own. Its 31 placeholders match storeChannelRow's parameters position by position.
constexpr const char* kChannelSetInsert =
    "INSERT INTO channeltype_table (ACTUAL_UID, CHANNELTYPE_INDEX, CHANNELTYPE_ATTRIBUTE_NAME, "
    "CHANNELTYPE_FEATURE_NAME, CHANNELTYPE_PRESETTYPE_NAME, CHANNELTYPE_COARSE_VALUE, CHANNELTYPE_FINE_VALUE, "
    "CHANNELTYPE_HIGHLIGHT_VALUE, CHANNELTYPE_DEFAULT, CHANNELTYPE_PART, CHANNELFUNCTION_INDEX, "
    "CHANNELFUNCTION_FROM, CHANNELFUNCTION_TO, CHANNELFUNCTION_MIN_DMX_24, CHANNELFUNCTION_MAX_DMX_24, "
    "CHANNELFUNCTION_PHYSFROM, CHANNELFUNCTION_PHYSTO, CHANNELFUNCTION_WHEEL_NUMBER, CHANNELFUNCTION_SUBATTRIBUTE, "
    "CHANNELFUNCTION_ATTRIBUTE_NAME, CHANNELFUNCTION_FEATURE_NAME, CHANNELFUNCTION_PRESETTYPE_NAME, "
    "CHANNELSET_INDEX, CHANNELSET_NAME, CHANNELSET_FROM_DMX, CHANNELSET_TO_DMX, CHANNELSET_SLOT_INDEX, "
    "CHANNELSET_SLOT_FROM, CHANNELSET_SLOT_TO, CHANNELSET_AUTO_CREATE, DMX_BREAK_FLAG) VALUES (?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Its 10 placeholders are bound by storeSlot in this column order.
constexpr const char* kSlotInsert =
    "INSERT INTO wheel_table (WHEEL_INDEX, WHEEL_SUBATTRIBUTE, WHEEL_ATTRIBUTE_NAME, WHEEL_FEATURE_NAME, "
    "WHEEL_PRESETTYPE_NAME, WHEEL_SLOT_INDEX, WHEEL_SLOT_MEDIA_RED, WHEEL_SLOT_MEDIA_GREEN, WHEEL_SLOT_MEDIA_BLUE, "
    "WHEEL_SLOT_MEDIA_NAME) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Its 8 placeholders are bound by storeMacroStep in this column order.
constexpr const char* kMacroStepInsert =
    "INSERT INTO macro_table (MACRO_FIXTUREMACRO_INDEX, MACRO_FIXTUREMACRO_NAME, "
    "MACRO_PHYSICALFEATURE_SUBATTRIBIUTE, MACRO_FIXTUREMACROSTEP_INDEX, MACRO_FIXTUREMACROSTEP_DURATION, "
    "MACRO_FIXTUREMACROSTEP_DMX_VALUE, MACRO_FIXTUREMACROSTEP_ATTRIBUTE, MACRO_FIXTUREMACROSTEP_INSTANCE_INDEX) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?)";

} // namespace

void XmlReadFixtureTypes::Event_StartElement(const QString& name, const XmlAttributes& a) {
    zCurrentNode = name;
    // Counts the open elements; endHeaderText brings it back to 0 when the outermost element
    // closes.
    ++depth_;
    // Only the text that stands directly inside a header element is its text.
    openHeaderText_ = nullptr;
    if (is(name, "short_name"))
        openHeaderText_ = &shortName_;
    else if (is(name, "manufacturer"))
        openHeaderText_ = &manufacturer_;
    else if (is(name, "short_manufacturer"))
        openHeaderText_ = &shortManufacturer_;
    // A second element of the same name replaces the first one's text rather than adding to it.
    if (openHeaderText_)
        openHeaderText_->clear();
    if (is(name, "FixtureType")) {
        if (Output) {
            Output->setFixtureTypeName(a.value("name"));
            Output->setFixtureTypeMode(a.value("mode"));
        }
    } else if (is(name, "Module")) {
        startModule(a);
    } else if (is(name, "ChannelType")) {
        startChannelType(a);
    } else if (is(name, "ChannelFunction")) {
        CHANNELFUNCTION_ATTRIBUTE_NAME = a.value("attribute");
        CHANNELFUNCTION_FEATURE_NAME = a.value("feature");
        CHANNELFUNCTION_FROM = a.value("from");
        CHANNELFUNCTION_INDEX = a.value("index");
        CHANNELFUNCTION_MAX_DMX_24 = a.value("max_dmx_24");
        CHANNELFUNCTION_MIN_DMX_24 = a.value("min_dmx_24");
        CHANNELFUNCTION_PHYSFROM = a.value("physfrom");
        CHANNELFUNCTION_PHYSTO = a.value("physto");
        CHANNELFUNCTION_PRESETTYPE_NAME = a.value("preset");
        CHANNELFUNCTION_SUBATTRIBUTE = a.value("subattribute");
        CHANNELFUNCTION_TO = a.value("to");
        CHANNELFUNCTION_WHEEL_NUMBER = a.value("wheel");
        // Each ChannelSet inside the function sets this true. If it is still false at the
        // function's end tag, a placeholder set row is stored.
        zChannelSetExists = false;
    } else if (is(name, "ChannelSet")) {
        CHANNELSET_INDEX = a.value("index");
        CHANNELSET_NAME = a.value("name");
        CHANNELSET_FROM_DMX = a.value("from_dmx");
        CHANNELSET_TO_DMX = a.value("to_dmx");
        CHANNELSET_SLOT_FROM = a.value("slot_from");
        CHANNELSET_SLOT_TO = a.value("slot_to");
        CHANNELSET_AUTO_CREATE = a.value("auto_create");
        // The file counts slots from 0, the editor from 1; a slot_index that is no
        // plain number stays the file's own text, which the export writes back.
        if (a.has("slot_index"))
            CHANNELSET_SLOT_INDEX = consolevalues::storedSlotFromFile(a.value("slot_index"));
        else
            CHANNELSET_SLOT_INDEX = QStringLiteral("-");
        zChannelSetExists = true;
    } else if (is(name, "Wheel")) {
        WHEEL_INDEX = a.value("index");
        WHEEL_SUBATTRIBUTE = a.value("subattribute");
        WHEEL_ATTRIBUTE = a.value("attribute");
        WHEEL_FEATURE = a.value("feature");
        WHEEL_PRESET = a.value("preset");
    } else if (is(name, "Slot")) {
        WHEELSLOT_INDEX = a.value("index");
        WHEELSLOT_MEDIA_NAME = a.value("media_name");
        WHEELSLOT_R = a.value("r");
        WHEELSLOT_G = a.value("g");
        WHEELSLOT_B = a.value("b");
    } else if (is(name, "FixtureMacro")) {
        MACRO_FIXTUREMACRO_INDEX = a.value("index");
        MACRO_FIXTUREMACRO_NAME = a.value("name");
    } else if (is(name, "PhysicalFeatures")) {
        // Stays for every following macro step until the next PhysicalFeatures opens.
        MACRO_PHYSICALFEATURE_SUBATTRIBUTE = a.value("subattribute");
    } else if (is(name, "FixtureMacroStep")) {
        MACRO_FIXTUREMACROSTEP_INDEX = a.value("index");
        MACRO_FIXTUREMACROSTEP_DURATION = a.value("duration");
        MACRO_FIXTUREMACROSTEP_DMX_VALUE = a.value("dmx_value");
        MACRO_FIXTUREMACROSTEP_ATTRIBUTE = a.value("attribute");
        MACRO_FIXTUREMACROSTEP_INSTANCE_INDEX = a.value("instance_index");
    }
}

void XmlReadFixtureTypes::startModule(const XmlAttributes& a) {
    // With no window, the module's class, beam type, intensity and angle are not kept at all,
    // since nothing here stores them in the database.
    if (!Output)
        return;
    const int classRow = rowOf(a.value("class"), {"Headmover", "Conventional", "Mirror", "LED"});
    // A class or beam type outside the lists leaves that popup on its current row.
    if (classRow >= 0)
        Output->selectModuleClassRow(classRow);
    const int beamRow = rowOf(a.value("beamtype"), {"Spot", "Wash", "Effect", "Fibre"});
    if (beamRow >= 0)
        Output->selectModuleBeamRow(beamRow);
    Output->setBeamIntensity(numbers::wholeNumber(a.value("beam_intensity")));
    Output->setBeamAngle(a.value("beam_angle"));
}

// The counter starts at 1000, so the third ChannelType gets "1003". At the qint32 maximum the
// counter stops, and later channels repeat that uid rather than overflow.
void XmlReadFixtureTypes::startChannelType(const XmlAttributes& a) {
    // Each import numbers its channels from 1001 in file order.
    if (actualUIDCounter < std::numeric_limits<qint32>::max())
        ++actualUIDCounter;
    ACTUAL_UID = QString::number(actualUIDCounter);
    CHANNELTYPE_COARSE_VALUE = a.value("coarse");
    CHANNELTYPE_FINE_VALUE = a.value("fine");
    CHANNELTYPE_ATTRIBUTE_NAME = a.value("attribute");
    CHANNELTYPE_FEATURE_NAME = a.value("feature");
    CHANNELTYPE_PRESETTYPE_NAME = a.value("preset");

    // A start mark stands where the start-address number changes from one channel to
    // the next (the import has put each start address's channels together), and on the
    // first channel.
    const bool firstChannel = CHANNELTYPE_DMX_BREAK.isEmpty();
    const qint64 previousStartAddress = startAddressOf(CHANNELTYPE_DMX_BREAK);
    const QString part = a.value("part");
    // A channel without a part is stored and shown with the tag "1".
    CHANNELTYPE_DMX_BREAK = part.isEmpty() ? QStringLiteral("1") : part;
    CHANNELTYPE_HIGHLIGHT_VALUE = a.value("highlight_value");
    CHANNELTYPE_DEFAULT = a.value("default");

    // Only the window row is added here. The channel's database rows are written later, at the end
    // tags of its functions and sets.
    if (Output) {
        ImportedDmxChannel row;
        row.coarse = CHANNELTYPE_COARSE_VALUE;
        row.fine = CHANNELTYPE_FINE_VALUE;
        row.attribute = CHANNELTYPE_ATTRIBUTE_NAME;
        row.uid = ACTUAL_UID;
        // For example, if startAddressOf gives 1, 2, 2 for three channels, the ticks fall on the
        // first and second channels only.
        row.startTicked = firstChannel || startAddressOf(CHANNELTYPE_DMX_BREAK) != previousStartAddress;
        row.startTag = CHANNELTYPE_DMX_BREAK;
        row.highlight = CHANNELTYPE_HIGHLIGHT_VALUE;
        Output->appendDmxChannel(row);
    }
}

void XmlReadFixtureTypes::Event_Characters(const QString& text) {
    // Appended, so text that arrives in several character events is joined into one value.
    if (openHeaderText_)
        openHeaderText_->append(text);
}

// Written in the header's order, after the name: the name and the manufacturer
// generate their short forms, which the file's own (or their absence) then replace.
// Text of any script counts; an element of nothing but blanks counts as empty.
void XmlReadFixtureTypes::showHeaderTexts() {
    if (!Output)
        return;
    const auto text = [](const QString& collected) {
        // Trimming is only the test: " " becomes empty, while " Acme " is written with its blanks.
        return collected.trimmed().isEmpty() ? QString() : collected;
    };
    Output->setFixtureTypeShortName(text(shortName_));
    Output->setManufacturer(text(manufacturer_));
    Output->setShortManufacturer(text(shortManufacturer_));
}

void XmlReadFixtureTypes::endHeaderText(const QString& name) {
    // Only a header element's own end tag stops the collection.
    if (openHeaderText_ && (is(name, "short_name") || is(name, "manufacturer") || is(name, "short_manufacturer")))
        openHeaderText_ = nullptr;
    // This runs last in Event_EndElement, so the element's rows are already stored when the header
    // is shown.
    if (--depth_ == 0)
        showHeaderTexts();
}

void XmlReadFixtureTypes::Event_EndElement(const QString& name) {
    if (is(name, "ChannelFunction")) {
        storeChannelFunction();
        if (!zChannelSetExists)
            storePlaceholderSet();
    } else if (is(name, "ChannelSet")) {
        storeChannelSet();
        // The placeholder row takes its from/to, slot range and auto-create values from these
        // fields. Clearing them keeps a later function without sets from inheriting the last set's
        // values.
        CHANNELSET_INDEX.clear();
        CHANNELSET_NAME.clear();
        CHANNELSET_FROM_DMX.clear();
        CHANNELSET_TO_DMX.clear();
        CHANNELSET_SLOT_INDEX.clear();
        CHANNELSET_SLOT_FROM.clear();
        CHANNELSET_SLOT_TO.clear();
        CHANNELSET_AUTO_CREATE.clear();
    } else if (is(name, "Slot")) {
        storeSlot();
    } else if (is(name, "FixtureMacroStep")) {
        storeMacroStep();
    }
    // Called after every end tag with the current uid, which is empty before the first
    // ChannelType.
    if (Output)
        Output->showChannel(ACTUAL_UID);
    endHeaderText(name);
}

// The caller's transaction holds every row. A row the database refuses fails the whole
// import: left out, it would leave a channel listed that the export silently drops.
void XmlReadFixtureTypes::storeRow(const char* sql, const store::SqlParams& params, RowKind kind) {
    // Needs Module1::myDB to point at the open working database.
    store::Database& db = *Module1::myDB;
    if (!db.execute(sql, params))
        throw RowRefused(QStringLiteral("the database refused %1: %2").arg(rowName(kind), db.lastError()));
}

// The row as the user finds it in the file: the channel by its place in the file and
// its attribute, the set, slot or step by its name or index.
QString XmlReadFixtureTypes::rowName(RowKind kind) const {
    // The channel's place in the file is the counter less 1000; for example, 1003 and "Pan" give
    // "channel 3 (Pan)". Every name uses the fields as they stand when the row is refused, which
    // means the element being closed.
    const QString channel =
        QStringLiteral("channel %1 (%2)").arg(qint64(actualUIDCounter) - 1000).arg(CHANNELTYPE_ATTRIBUTE_NAME);
    switch (kind) {
    case RowKind::ChannelSet:
        return QStringLiteral("the set \"%1\" of %2").arg(CHANNELSET_NAME, channel);
    case RowKind::Function:
        return QStringLiteral("the function %1 of %2").arg(CHANNELFUNCTION_SUBATTRIBUTE, channel);
    case RowKind::Slot:
        return QStringLiteral("the slot %1 (%2) of the wheel %3").arg(WHEELSLOT_INDEX, WHEELSLOT_MEDIA_NAME, WHEEL_INDEX);
    case RowKind::MacroStep:
        return QStringLiteral("the step %1 of the macro \"%2\"").arg(MACRO_FIXTUREMACROSTEP_INDEX,
                                                                      MACRO_FIXTUREMACRO_NAME);
    }
    // Reached only for a value outside the four kinds.
    return {};
}

// The remembered values are stored under the attribute of the channel that holds the
// function: that is the pair the export joins on, so a function whose own "attribute"
// is empty or names another attribute still comes back out. The file's own attribute,
// feature and preset of the function are kept beside them: the export writes the
// catalogue's names where the catalogue knows the subattribute, and these where it
// does not.
void XmlReadFixtureTypes::storeChannelFunction() {
    storeRow(kChannelFunctionInsert,
                         {CHANNELFUNCTION_INDEX, CHANNELFUNCTION_FROM, CHANNELFUNCTION_TO, CHANNELFUNCTION_MIN_DMX_24,
                          CHANNELFUNCTION_MAX_DMX_24, CHANNELFUNCTION_PHYSFROM, CHANNELFUNCTION_PHYSTO,
                          CHANNELFUNCTION_WHEEL_NUMBER, CHANNELFUNCTION_SUBATTRIBUTE, CHANNELTYPE_ATTRIBUTE_NAME,
                          CHANNELFUNCTION_FEATURE_NAME, CHANNELFUNCTION_PRESETTYPE_NAME,
                          CHANNELFUNCTION_ATTRIBUTE_NAME},
             RowKind::Function);
}

void XmlReadFixtureTypes::storeChannelSet() {
    // The wheel number is the enclosing function's. The kind makes a refusal name the set.
    storeChannelRow(CHANNELSET_INDEX, CHANNELSET_NAME, CHANNELSET_SLOT_INDEX, CHANNELFUNCTION_WHEEL_NUMBER,
                    RowKind::ChannelSet);
}

// A function without sets still needs a row to carry it, and the wheel it names.
void XmlReadFixtureTypes::storePlaceholderSet() {
    // Index 0, the name "none defined" and slot "-" mark the row as a placeholder. The kind is
    // Function because the message has no set name to give.
    storeChannelRow(QStringLiteral("0"), QStringLiteral("none defined"), QStringLiteral("-"),
                    CHANNELFUNCTION_WHEEL_NUMBER, RowKind::Function);
}

// CHANNELTYPE_INDEX and DMX_BREAK_FLAG are bound as the caller left them, since no handler here
// assigns them. The part column receives CHANNELTYPE_DMX_BREAK.
void XmlReadFixtureTypes::storeChannelRow(const store::SqlValue& setIndex, const store::SqlValue& setName,
                                          const store::SqlValue& slotIndex, const store::SqlValue& wheelNumber,
                                          RowKind kind) {
    storeRow(kChannelSetInsert,
                         {ACTUAL_UID,
                          CHANNELTYPE_INDEX,
                          CHANNELTYPE_ATTRIBUTE_NAME,
                          CHANNELTYPE_FEATURE_NAME,
                          CHANNELTYPE_PRESETTYPE_NAME,
                          CHANNELTYPE_COARSE_VALUE,
                          CHANNELTYPE_FINE_VALUE,
                          CHANNELTYPE_HIGHLIGHT_VALUE,
                          CHANNELTYPE_DEFAULT,
                          CHANNELTYPE_DMX_BREAK,
                          CHANNELFUNCTION_INDEX,
                          CHANNELFUNCTION_FROM,
                          CHANNELFUNCTION_TO,
                          CHANNELFUNCTION_MIN_DMX_24,
                          CHANNELFUNCTION_MAX_DMX_24,
                          CHANNELFUNCTION_PHYSFROM,
                          CHANNELFUNCTION_PHYSTO,
                          wheelNumber,
                          CHANNELFUNCTION_SUBATTRIBUTE,
                          CHANNELTYPE_ATTRIBUTE_NAME,
                          CHANNELFUNCTION_FEATURE_NAME,
                          CHANNELFUNCTION_PRESETTYPE_NAME,
                          setIndex,
                          setName,
                          CHANNELSET_FROM_DMX,
                          CHANNELSET_TO_DMX,
                          slotIndex,
                          CHANNELSET_SLOT_FROM,
                          CHANNELSET_SLOT_TO,
                          CHANNELSET_AUTO_CREATE,
                          DMX_BREAK_FLAG},
             kind);
}

void XmlReadFixtureTypes::storeSlot() {
    // Each slot row repeats its enclosing wheel's index, subattribute and names.
    storeRow(kSlotInsert, {WHEEL_INDEX, WHEEL_SUBATTRIBUTE, WHEEL_ATTRIBUTE, WHEEL_FEATURE, WHEEL_PRESET,
                                       WHEELSLOT_INDEX, WHEELSLOT_R, WHEELSLOT_G, WHEELSLOT_B, WHEELSLOT_MEDIA_NAME},
             RowKind::Slot);
}

void XmlReadFixtureTypes::storeMacroStep() {
    // The macro's index and name come from the enclosing FixtureMacro. The subattribute comes from
    // the last PhysicalFeatures opened before this step.
    storeRow(kMacroStepInsert,
                         {MACRO_FIXTUREMACRO_INDEX, MACRO_FIXTUREMACRO_NAME, MACRO_PHYSICALFEATURE_SUBATTRIBUTE,
                          MACRO_FIXTUREMACROSTEP_INDEX, MACRO_FIXTUREMACROSTEP_DURATION,
                          MACRO_FIXTUREMACROSTEP_DMX_VALUE, MACRO_FIXTUREMACROSTEP_ATTRIBUTE,
                          MACRO_FIXTUREMACROSTEP_INSTANCE_INDEX},
             RowKind::MacroStep);
}
