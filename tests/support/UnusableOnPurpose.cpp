#include "support/ConsoleFileCheck.h"

#include <QHash>

namespace consolefile {

namespace {

Allowance value(const char* element, const char* attribute, const char* text, const char* why) {
    return {QString::fromLatin1(element), QString::fromLatin1(attribute), QString::fromUtf8(text), std::nullopt,
            QString::fromUtf8(why)};
}

// A macro of a lamp that the fixture type has no channel for.
const QList<Allowance> kLampWithoutChannel = {
    {"FixtureMacroStep", "attribute", QStringLiteral("LAMP"), Rule::MacroAttribute, "no LAMP channel"}};

} // namespace

QList<Allowance> unusableOnPurpose(const QString& dataFile) {
    static const QHash<QString, QList<Allowance>> files = {
        {"fixture_roundtrip.xml", kLampWithoutChannel},
        {"fixture_names_quotes.xml", kLampWithoutChannel},
        {"fixture_macros.xml", {value("FixtureMacroStep", "dmx_value", "O'Neil", "a name where a value belongs")}},
        // Indexes at the edges of what an index can be, and a function written without
        // its ranges.
        {"fixture_macro_index_edges.xml",
         {value("FixtureMacro", "index", "-5", "an index below 0"),
          value("ChannelFunction", "physfrom", "", "no physical range"),
          value("ChannelFunction", "physto", "", "no physical range"),
          value("ChannelFunction", "min_dmx_24", "", "no DMX range"),
          value("ChannelFunction", "max_dmx_24", "", "no DMX range")}},
        // Sets of slots whose function names no wheel: the editor finds the wheel by
        // the channel's attribute, the file does not say it.
        {"wheel_not_named.xml",
         {{"ChannelSet", "slot_index", std::nullopt, Rule::Slot, "the function names no wheel"}}},
        // Junk in every number, as a broken or hostile file brings it.
        {"fixture_non_numeric.xml",
         {value("Module", "beam_angle", "wide", "junk"),
          value("ChannelType", "coarse", "1) OR (1=1", "junk"),
          value("ChannelType", "highlight_value", "1000", "junk"),
          value("ChannelFunction", "from", "low", "junk"),
          value("ChannelFunction", "to", "high", "junk"),
          value("ChannelFunction", "min_dmx_24", "-5", "junk"),
          value("ChannelFunction", "max_dmx_24", "1e+20", "junk"),
          value("ChannelFunction", "physto", "NaN", "junk"),
          value("ChannelSet", "from_dmx", "zero", "junk"),
          value("ChannelSet", "to_dmx", "' OR ''='", "junk"),
          value("ChannelSet", "slot_from", "?", "junk"),
          value("ChannelSet", "slot_to", "';--", "junk"),
          value("ChannelSet", "slot_index", "abc", "junk"),
          value("Wheel", "index", "w", "junk"),
          value("Slot", "index", "s", "junk"),
          value("Slot", "r", "red", "junk"),
          value("Slot", "g", "-1", "junk"),
          value("Slot", "b", "256", "junk")}},
    };
    return files.value(dataFile);
}

} // namespace consolefile
