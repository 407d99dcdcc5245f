#include "exchange/XmlReadFixtureTypes.h"

#include "store/ConsoleValues.h"
#include "store/Numbers.h"

#include <QSet>

#include <libxml/tree.h>

#include <algorithm>
#include <vector>

// What the import settles about the file's channels on the parsed document, before
// the fixture type under edit is emptied.

namespace {

QString attribute(xmlNode* node, const char* name) {
    return XmlAttributes(node).value(name);
}

} // namespace

qint64 XmlReadFixtureTypes::startAddressOf(const QString& part) {
    // A channel without a start-address number belongs to the first start address.
    return part.isEmpty() ? 1 : qint64(numbers::wholeNumber(part));
}

QString XmlReadFixtureTypes::channelProblem(const XmlDocument& document) {
    int channel = 0;
    QString attributeName, coarse;
    QSet<QString> subattributes;
    QString problem;
    // The channel by its place in the file, its attribute and coarse channel.
    const auto channelName = [&] {
        return QStringLiteral("the channel %1 (%2 at coarse channel %3)")
            .arg(channel)
            .arg(attributeName, coarse.isEmpty() ? QStringLiteral("none") : coarse);
    };
    document.eachElement([&](xmlNode* node) {
        if (XmlDocument::isElement(node, "ChannelType")) {
            ++channel;
            attributeName = attribute(node, "attribute");
            coarse = attribute(node, "coarse");
            subattributes.clear();
            // A fine text read one way by the list and another by the database's number
            // would make the channel 8-bit in one window and 16-bit in the next.
            problem = consolevalues::fileFineProblem(channelName(), attribute(node, "fine"));
            return problem.isEmpty();
        }
        if (XmlDocument::isElement(node, "ChannelFunction")) {
            // A channel keeps one function per subattribute: its sets, its ranges and its
            // list rows are all found by the subattribute, so a second function of the
            // same one would silently merge into the first.
            const QString subattribute = attribute(node, "subattribute");
            if (!subattributes.contains(subattribute)) {
                subattributes.insert(subattribute);
                return true;
            }
            problem = QStringLiteral("%1 has two functions of the subattribute %2, and a channel holds only one "
                                     "function of each subattribute.")
                          .arg(channelName(), subattribute.isEmpty() ? QStringLiteral("(none)") : subattribute);
            return false;
        }
        return true;
    });
    return problem;
}

void XmlReadFixtureTypes::groupChannelsByStartAddress(XmlDocument& document) {
    // The parents of channel types, each once, in document order.
    std::vector<xmlNode*> parents;
    document.eachElement([&parents](xmlNode* node) {
        if (XmlDocument::isElement(node, "ChannelType") && node->parent &&
            std::find(parents.begin(), parents.end(), node->parent) == parents.end())
            parents.push_back(node->parent);
        return true;
    });
    for (xmlNode* parent : parents) {
        // A channel type travels with whatever follows it up to the next one, so that
        // an element standing between two channel types stays with the channel it
        // follows in the file.
        struct Unit {
            qint64 startAddress;
            std::vector<xmlNode*> nodes;
        };
        std::vector<Unit> units;
        for (xmlNode* child = parent->children; child; child = child->next) {
            if (XmlDocument::isElement(child, "ChannelType"))
                units.push_back({startAddressOf(attribute(child, "part")), {}});
            if (!units.empty())
                units.back().nodes.push_back(child);
        }
        const auto byStartAddress = [](const Unit& a, const Unit& b) { return a.startAddress < b.startAddress; };
        if (std::is_sorted(units.begin(), units.end(), byStartAddress))
            continue;
        std::stable_sort(units.begin(), units.end(), byStartAddress);
        for (const Unit& unit : units) {
            for (xmlNode* node : unit.nodes) {
                xmlUnlinkNode(node);
                xmlAddChild(parent, node);
            }
        }
    }
}
