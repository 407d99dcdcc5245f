/*
 * Checks an exported fixture-type file against the rules a console needs, walking its XML once
 * with a stream reader. Walk builds a path for each element and judges every attribute by
 * numberProblem or as a placeholder. As it goes it records channel attributes, functions, slot
 * uses, wheels and macro steps. The checks that need the whole file, slots and macro attributes,
 * run after the walk. unallowed and expectUsable filter the violations through allowances, among
 * them those noted for each imported file, which stay in one static list until forgetImportedFiles
 * clears it.
 */
#include "support/ConsoleFileCheck.h"

#include "store/ConsoleValues.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace consolefile {

namespace {

using namespace consolevalues;

// Elements a file holds any number of: their position is part of every path.
bool isListElement(const QString& name) {
    static const QSet<QString> lists = {"ChannelType", "ChannelFunction",  "ChannelSet",      "Wheel",
                                        "Slot",        "FixtureMacro",     "FixtureMacroStep"};
    return lists.contains(name);
}

// The rule of a number attribute; nullopt for an attribute that holds a text.
std::optional<QString> numberProblem(const QString& element, const QString& attribute, const QString& text,
                                     qint64 channelTop) {
    // True when the element is e and the attribute is one of those listed.
    const auto is = [&](const char* e, std::initializer_list<const char*> attributes) {
        if (element != QLatin1StringView(e))
            return false;
        for (const char* a : attributes) {
            if (attribute == QLatin1StringView(a))
                return true;
        }
        return false;
    };
    // Index attributes are checked on every element, not only those named here; they and the
    // version numbers must be whole numbers from 0.
    if (attribute == QLatin1StringView("index") || attribute == QLatin1StringView("module_index") ||
        attribute == QLatin1StringView("instance_index") ||
        is("ZQ", {"major_vers", "minor_vers", "stream_vers"}) || is("Module", {"beam_intensity"}))
        return wholeFromProblem(attribute, text, 0);
    if (is("Module", {"beam_angle"}))
        return beamAngleProblem(attribute, text);
    if (is("Size", {"x", "y", "z"}) || is("ChannelFunction", {"physfrom", "physto"}))
        return physicalValueProblem(attribute, text);
    if (is("ChannelSet", {"slot_from", "slot_to"}))
        return slotMarkProblem(attribute, text);
    if (is("ChannelType", {"part"}))
        return startAddressProblem(attribute, text);
    if (is("ChannelType", {"coarse", "fine"}))
        return channelNumberProblem(attribute, text);
    // These DMX values take the top of the current ChannelType's resolution, while min_dmx_24 and
    // max_dmx_24 below always use the 24-bit top.
    if (is("ChannelType", {"default", "highlight_value"}) || is("ChannelSet", {"from_dmx", "to_dmx"}))
        return dmxValueProblem(attribute, text, channelTop);
    if (is("ChannelFunction", {"from", "to"}))
        return encoderValueProblem(attribute, text);
    if (is("ChannelFunction", {"min_dmx_24", "max_dmx_24"}))
        return dmxValueProblem(attribute, text, kTop24Bit);
    // A function's wheel counts from 1, a set's slot_index from 0.
    if (is("ChannelFunction", {"wheel"}))
        return wholeFromProblem(attribute, text, 1);
    if (is("ChannelSet", {"slot_index"}))
        return wholeFromProblem(attribute, text, 0);
    if (is("Slot", {"r", "g", "b"}))
        return colourComponentProblem(attribute, text);
    if (is("FixtureMacroStep", {"duration"}))
        return macroHoldProblem(attribute, text);
    if (is("FixtureMacroStep", {"dmx_value"}))
        return macroValueProblem(attribute, text);
    return std::nullopt;
}

// A whole number the rules above have let through, else nothing.
std::optional<qint64> wholeOf(const QString& text) {
    if (!isWholeNumberText(text, true))
        return std::nullopt;
    return wholeValue(text);
}

struct Place {
    QString path;
    QString element;
};

class Walk {
public:
    QList<Violation> run(const QByteArray& xml) {
        QXmlStreamReader r(xml);
        // One child counter and one path per open element, plus the document level to start, so a
        // start tag counts itself among its parent's children and an end tag drops the innermost
        // level.
        QList<QHash<QString, int>> childCounts{{}};
        QStringList paths{QString()};
        while (!r.atEnd()) {
            const QXmlStreamReader::TokenType token = r.readNext();
            if (token == QXmlStreamReader::EndElement) {
                childCounts.removeLast();
                paths.removeLast();
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QString name = r.name().toString();
            // Counting is per name under one parent: of two Module siblings the first is
            // "/ZQ/Module" and the second "/ZQ/Module[2]", while a list element such as
            // ChannelType always carries its position, "[1]" included.
            const int position = ++childCounts.last()[name];
            QString path = paths.last() + u'/' + name;
            if (isListElement(name) || position > 1)
                path += QStringLiteral("[%1]").arg(position);
            childCounts.append(QHash<QString, int>());
            paths.append(path);
            element({path, name}, r.attributes());
        }
        if (r.hasError())
            found.append(Violation{Rule::Unreadable, paths.last().isEmpty() ? QStringLiteral("/") : paths.last(),
                                   {}, {}, {}, QStringLiteral("line %1: %2").arg(r.lineNumber()).arg(r.errorString())});
        // These run only now, since a wheel may come after the set that selects its slot and a
        // channel after the macro step that names it.
        checkSlots();
        checkMacroAttributes();
        return found;
    }

private:
    void add(Rule rule, const Place& at, const QString& attribute, const QString& value, const QString& problem) {
        found.append(Violation{rule, at.path, at.element, attribute, value, problem});
    }

    // The lower end of a range above its upper end, both numbers.
    void checkOrder(const Place& at, const QXmlStreamAttributes& a, const char* low, const char* high) {
        // Both ends must read as whole numbers; a missing or unusable end skips the order check.
        const auto from = wholeOf(a.value(QLatin1StringView(low)).toString());
        const QString highText = a.value(QLatin1StringView(high)).toString();
        const auto to = wholeOf(highText);
        // E.g. from_dmx "200" with to_dmx "100" reports to_dmx as lying below from_dmx "200".
        if (from && to && *from > *to)
            add(Rule::Order, at, QLatin1StringView(high), highText,
                QStringLiteral("%1 lies below %2 \"%3\".").arg(QLatin1StringView(high), QLatin1StringView(low))
                    .arg(*from));
    }

    void element(const Place& at, const QXmlStreamAttributes& attributes) {
        const QString& name = at.element;
        if (name == QLatin1StringView("ChannelType")) {
            // A channel with a fine channel is 16-bit, also when the fine channel itself
            // is no usable number (which is reported for itself).
            const QString fine = attributes.value(QLatin1StringView("fine")).toString().trimmed();
            // Set before the attribute loop so the channel's own default and highlight_value use
            // it, and kept for the ChannelSets that follow up to the next ChannelType; comparing
            // the optional with 0 makes a fine that reads as no number count as a fine channel, so
            // only an empty fine or "0" keeps the 8-bit top.
            channelTop = dmxTop(!fine.isEmpty() && wholeOf(fine) != 0);
            // Gathered lowercased over the whole file, so a macro step matches a channel
            // regardless of case or position.
            channelAttributes.insert(attributes.value(QLatin1StringView("attribute")).toString().toLower());
        }
        for (const QXmlStreamAttribute& a : attributes) {
            const QString attribute = a.name().toString();
            const QString value = a.value().toString();
            // An empty text means the value is valid; nullopt marks a text attribute, which is
            // then only checked for a placeholder.
            if (const auto problem = numberProblem(name, attribute, value, channelTop)) {
                if (!problem->isEmpty())
                    add(Rule::Value, at, attribute, value, *problem);
            } else if (isPlaceholder(value)) {
                add(Rule::Placeholder, at, attribute, value,
                    QStringLiteral("%1 holds a placeholder, which names nothing a console knows.").arg(attribute));
            }
        }
        if (name == QLatin1StringView("ChannelFunction")) {
            checkOrder(at, attributes, "min_dmx_24", "max_dmx_24");
            // Every function is kept with its wheel text as written, so a set can be tied to it by
            // position.
            functions.push_back({at, attributes.value(QLatin1StringView("wheel")).toString()});
        } else if (name == QLatin1StringView("ChannelSet")) {
            checkOrder(at, attributes, "from_dmx", "to_dmx");
            // A set belongs to the latest function seen; a set with slot_index before any function
            // is not recorded.
            if (attributes.hasAttribute(QLatin1StringView("slot_index")) && !functions.empty())
                slotsUsed.push_back({at, attributes.value(QLatin1StringView("slot_index")).toString(),
                                     functions.size() - 1});
        } else if (name == QLatin1StringView("Wheel")) {
            // The current wheel lasts until the next Wheel, so following Slots join it; an
            // unusable index clears it and those Slots are not recorded.
            currentWheel = wholeOf(attributes.value(QLatin1StringView("index")).toString());
            if (currentWheel)
                wheels[*currentWheel];
        } else if (name == QLatin1StringView("Slot")) {
            const auto slot = wholeOf(attributes.value(QLatin1StringView("index")).toString());
            if (currentWheel && slot)
                wheels[*currentWheel].insert(*slot);
        } else if (name == QLatin1StringView("FixtureMacroStep")) {
            macroSteps.push_back({at, attributes.value(QLatin1StringView("attribute")).toString()});
        }
    }

    // Every slot a set selects is a slot of the wheel its function names (wheel n is
    // the Wheel of index n - 1).
    void checkSlots() {
        for (const SlotUse& use : slotsUsed) {
            const auto slot = wholeOf(use.slot);
            if (!slot)
                continue; // its value is reported already
            const Function& function = functions[use.function];
            const auto number = wholeOf(function.wheel);
            // A missing or non-numeric wheel, or one below 1, counts as naming no wheel.
            if (!number || *number < 1) {
                add(Rule::Slot, use.at, QStringLiteral("slot_index"), use.slot,
                    QStringLiteral("slot_index selects a slot, but its function %1 names no wheel.")
                        .arg(function.at.path));
                continue;
            }
            // Wheels are named from 1 but indexed from 0: wheel="2" looks up the Wheel of index 1.
            const auto wheel = wheels.find(*number - 1);
            if (wheel == wheels.end()) {
                add(Rule::Slot, use.at, QStringLiteral("slot_index"), use.slot,
                    QStringLiteral("slot_index selects a slot of wheel %1, which the file does not hold.")
                        .arg(*number));
            } else if (!wheel->second.count(*slot)) {
                // Listed in ascending order, as std::set keeps them; "none" when the wheel has no
                // slots.
                QStringList held;
                for (qint64 s : wheel->second)
                    held.append(QString::number(s));
                add(Rule::Slot, use.at, QStringLiteral("slot_index"), use.slot,
                    QStringLiteral("slot_index is no slot of wheel %1, whose slots are %2.")
                        .arg(*number)
                        .arg(held.isEmpty() ? QStringLiteral("none") : held.join(QStringLiteral(", "))));
            }
        }
    }

    // A macro step sets a channel of the fixture type, named by its attribute.
    void checkMacroAttributes() {
        for (const MacroStep& step : macroSteps) {
            // Case is ignored on both sides.
            if (!channelAttributes.contains(step.attribute.toLower()))
                add(Rule::MacroAttribute, step.at, QStringLiteral("attribute"), step.attribute,
                    QStringLiteral("attribute names no channel of the fixture type."));
        }
    }

    struct Function {
        Place at;
        QString wheel;
    };
    struct SlotUse {
        Place at;
        QString slot;
        std::size_t function;
    };
    struct MacroStep {
        Place at;
        QString attribute;
    };

    QList<Violation> found;
    // The 8-bit top applies to DMX values met before any ChannelType.
    qint64 channelTop = kTop8Bit;
    QSet<QString> channelAttributes;
    std::vector<Function> functions;
    std::vector<SlotUse> slotsUsed;
    // Wheel index to the set of its slot indices.
    std::map<qint64, std::set<qint64>> wheels;
    std::optional<qint64> currentWheel;
    std::vector<MacroStep> macroSteps;
};

} // namespace

QString Violation::text() const {
    if (rule == Rule::Unreadable)
        return QStringLiteral("%1: the file cannot be read to its end: %2").arg(path, problem);
    return QStringLiteral("%1/@%2 = \"%3\": %4").arg(path, attribute, value, problem);
}

bool Allowance::covers(const Violation& v) const {
    // Element and attribute must match exactly; value and rule narrow the allowance only when set,
    // so one without either covers every violation of that attribute.
    return v.element == element && v.attribute == attribute && (!value || *value == v.value) &&
           (!rule || *rule == v.rule);
}

QList<Violation> violations(const QByteArray& xml) {
    return Walk().run(xml);
}

QStringList unallowed(const QByteArray& xml, const QList<Allowance>& allowed) {
    QStringList lines;
    for (const Violation& v : violations(xml)) {
        bool covered = false;
        for (const Allowance& a : allowed)
            covered = covered || a.covers(v);
        if (!covered)
            lines.append(v.text());
    }
    return lines;
}

namespace {

QList<Allowance>& imported() {
    // Function-local static: the allowances persist across calls in the test process until
    // forgetImportedFiles.
    static QList<Allowance> allowances;
    return allowances;
}

} // namespace

void noteImportedFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened adds no allowance, not even its on-purpose ones.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QList<Allowance>& allowances = imported();
    allowances += unusableOnPurpose(QFileInfo(path).fileName());
    for (const Violation& v : violations(file.readAll()))
        allowances.append({v.element, v.attribute, v.value, v.rule, QStringLiteral("the imported file holds it")});
}

void forgetImportedFiles() {
    imported().clear();
}

QList<Allowance> importedFilesBring() {
    return imported();
}

void expectUsable(const QByteArray& file, const QList<Allowance>& alsoAllowed) {
    // An empty file, as exportFixtureType returns when there is not exactly one export, is not
    // checked.
    if (file.isEmpty())
        return;
    const QStringList found = unallowed(file, imported() + alsoAllowed);
    if (!found.isEmpty())
        ADD_FAILURE() << "the exported file holds what a console cannot use:\n"
                      << found.join(u'\n').toStdString();
}

} // namespace consolefile
