#pragma once

#include "exchange/ExchangeLinks.h"
#include "store/Database.h"
#include "store/XmlEventReader.h"

#include <QString>

#include <stdexcept>

// The fixture-type reader of one import. Start tags fill the main window's header and
// DMX channel list and collect values in properties named after the columns they feed;
// end tags turn the collected values into rows of the working database. Every value is
// stored as the file has it, bound, never spliced into SQL. The caller holds the
// transaction: a row the database refuses stops the reading with RowRefused, and the
// caller rolls everything back.
class XmlReadFixtureTypes : public XmlEventReader {
public:
    // A row the database refused: which row of the file, and the database's reason.
    class RowRefused : public std::runtime_error {
    public:
        explicit RowRefused(const QString& text) : std::runtime_error(text.toStdString()), reason(text) {}
        QString reason;
    };

    qint32 actualUIDCounter = 1000;
    QString ACTUAL_UID;
    QString CHANNELFUNCTION_ATTRIBUTE_NAME;
    QString CHANNELFUNCTION_FEATURE_NAME;
    QString CHANNELFUNCTION_FROM;
    QString CHANNELFUNCTION_INDEX;
    QString CHANNELFUNCTION_MAX_DMX_24;
    QString CHANNELFUNCTION_MIN_DMX_24;
    QString CHANNELFUNCTION_PHYSFROM;
    QString CHANNELFUNCTION_PHYSTO;
    QString CHANNELFUNCTION_PRESETTYPE_NAME;
    QString CHANNELFUNCTION_SUBATTRIBUTE;
    QString CHANNELFUNCTION_TO;
    QString CHANNELFUNCTION_WHEEL_NUMBER;
    QString CHANNELSET_AUTO_CREATE;
    QString CHANNELSET_FROM_DMX;
    QString CHANNELSET_INDEX;
    QString CHANNELSET_NAME;
    QString CHANNELSET_SLOT_FROM;
    QString CHANNELSET_SLOT_INDEX;
    QString CHANNELSET_SLOT_TO;
    QString CHANNELSET_TO_DMX;
    QString CHANNELTYPE_ATTRIBUTE_NAME;
    QString CHANNELTYPE_COARSE_VALUE;
    QString CHANNELTYPE_DEFAULT;
    QString CHANNELTYPE_DMX_BREAK;
    QString CHANNELTYPE_FEATURE_NAME;
    QString CHANNELTYPE_FINE_VALUE;
    QString CHANNELTYPE_HIGHLIGHT_VALUE;
    QString CHANNELTYPE_INDEX;
    QString CHANNELTYPE_PRESETTYPE_NAME;
    QString DMX_BREAK_FLAG;
    QString MACRO_FIXTUREMACROSTEP_ATTRIBUTE;
    QString MACRO_FIXTUREMACROSTEP_DMX_VALUE;
    QString MACRO_FIXTUREMACROSTEP_DURATION;
    QString MACRO_FIXTUREMACROSTEP_INDEX;
    QString MACRO_FIXTUREMACROSTEP_INSTANCE_INDEX;
    QString MACRO_FIXTUREMACRO_INDEX;
    QString MACRO_FIXTUREMACRO_NAME;
    QString MACRO_PHYSICALFEATURE_SUBATTRIBUTE;
    // The main window the reader writes into; null reads the file into the database only.
    ImportTarget* Output = nullptr;
    QString WHEELSLOT_B;
    QString WHEELSLOT_G;
    QString WHEELSLOT_INDEX;
    QString WHEELSLOT_MEDIA_NAME;
    QString WHEELSLOT_R;
    QString WHEEL_ATTRIBUTE;
    QString WHEEL_FEATURE;
    QString WHEEL_INDEX;
    QString WHEEL_PRESET;
    QString WHEEL_SUBATTRIBUTE;
    bool zChannelSetExists = false;
    QString zCurrentNode;

    // Why the file's macros cannot be imported as they stand, or empty text when they
    // can. A macro is known by its index as a 32-bit whole number: an index that reads
    // as no such number, two macros of one index, or a step before the first macro
    // would show and store one macro's steps as another's.
    static QString macroProblem(const XmlDocument& document);
    // Why the file's channels cannot be imported as they stand, or empty text when they
    // can: a channel whose fine channel no window would read alike, or one with two
    // functions of one subattribute; named by its place in the file, its attribute and
    // coarse channel, with the fine text or the subattribute.
    static QString channelProblem(const XmlDocument& document);
    // Puts the channel types of each start address together, in the order of their
    // start-address numbers, keeping the file's order within each: the channel list
    // marks a start address where the number changes, so a file listing parts 1, 2,
    // 1, 2 would otherwise come back with four.
    static void groupChannelsByStartAddress(XmlDocument& document);
    // The start-address number a channel type's "part" gives: 1 when it has none.
    static qint64 startAddressOf(const QString& part);

    void Event_Characters(const QString& text);
    void Event_EndElement(const QString& name);
    void Event_StartElement(const QString& name, const XmlAttributes& attributeList);

protected:
    void startElement(const QString& name, const XmlAttributes& attributes) override {
        Event_StartElement(name, attributes);
    }
    void endElement(const QString& name) override { Event_EndElement(name); }
    void characters(const QString& text) override { Event_Characters(text); }

private:
    void startModule(const XmlAttributes& a);
    void startChannelType(const XmlAttributes& a);
    void endHeaderText(const QString& name);
    void showHeaderTexts();
    // What a refused row was, for the message: a set, a function, a slot or a step.
    enum class RowKind { ChannelSet, Function, Slot, MacroStep };
    void storeRow(const char* sql, const store::SqlParams& params, RowKind kind);
    QString rowName(RowKind kind) const;
    void storeChannelFunction();
    void storePlaceholderSet();
    void storeChannelSet();
    void storeChannelRow(const store::SqlValue& setIndex, const store::SqlValue& setName,
                         const store::SqlValue& slotIndex, const store::SqlValue& wheelNumber, RowKind kind);
    void storeSlot();
    void storeMacroStep();

    // The header's text elements as the file has them: collected while each is open,
    // and written into the fields once the document has been read, so that an element
    // the file lacks leaves its field empty rather than as the previous fixture type,
    // or the name's generated short name, left it.
    QString* openHeaderText_ = nullptr;
    QString shortName_, manufacturer_, shortManufacturer_;
    int depth_ = 0;
};
