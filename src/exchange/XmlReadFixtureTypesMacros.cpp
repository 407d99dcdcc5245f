#include "exchange/XmlReadFixtureTypes.h"

#include <QHash>

#include <libxml/tree.h>

#include <limits>
#include <vector>

// The check of a file's macros, made on the parsed document before the import empties
// anything.

namespace {

bool named(const xmlNode* node, const char* name) {
    return xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// Digits with an optional minus in front, nothing else, within 32 bits: the text the
// database keeps as that very number and the editor reads back as it.
bool wholeIndex(const QString& text, qint32* index) {
    const int start = text.startsWith(u'-') ? 1 : 0;
    if (text.size() == start)
        return false;
    for (int i = start; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return false;
    *index = qint32(value);
    return true;
}

} // namespace

QString XmlReadFixtureTypes::macroProblem(const XmlDocument& document) {
    QHash<qint32, QString> names;
    bool macroSeen = false;
    // In document order, without recursion, so a deeply nested file cannot exhaust the stack.
    std::vector<xmlNode*> nextAfterChildren;
    xmlNode* node = xmlDocGetRootElement(document.handle());
    while (node) {
        if (node->type == XML_ELEMENT_NODE) {
            if (named(node, "FixtureMacro")) {
                const XmlAttributes a(node);
                const QString name = a.value("name");
                const QString text = a.value("index");
                qint32 index = 0;
                if (!wholeIndex(text, &index))
                    return QStringLiteral("the macro \"%1\" has the index \"%2\", which is not a whole number from "
                                          "-2147483648 to 2147483647.")
                        .arg(name, text);
                if (names.contains(index))
                    return QStringLiteral("the macros \"%1\" and \"%2\" have the same index, %3.")
                        .arg(names.value(index), name)
                        .arg(index);
                names.insert(index, name);
                macroSeen = true;
            } else if (named(node, "FixtureMacroStep") && !macroSeen) {
                return QStringLiteral("a macro step stands before the first macro, so it belongs to none.");
            }
            if (node->children) {
                nextAfterChildren.push_back(node->next);
                node = node->children;
                continue;
            }
        }
        node = node->next;
        while (!node && !nextAfterChildren.empty()) {
            node = nextAfterChildren.back();
            nextAfterChildren.pop_back();
        }
    }
    return {};
}
