#include "exchange/XmlReadFixtureTypes.h"

#include <QHash>

#include <libxml/tree.h>

#include <limits>

// The check of a file's macros, made on the parsed document before the import empties
// anything.

namespace {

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
    QString problem;
    document.eachElement([&](xmlNode* node) {
        if (XmlDocument::isElement(node, "FixtureMacro")) {
            const XmlAttributes a(node);
            const QString name = a.value("name");
            const QString text = a.value("index");
            qint32 index = 0;
            if (!wholeIndex(text, &index)) {
                problem = QStringLiteral("the macro \"%1\" has the index \"%2\", which is not a whole number from "
                                         "-2147483648 to 2147483647.")
                              .arg(name, text);
                return false;
            }
            if (names.contains(index)) {
                problem = QStringLiteral("the macros \"%1\" and \"%2\" have the same index, %3.")
                              .arg(names.value(index), name)
                              .arg(index);
                return false;
            }
            names.insert(index, name);
            macroSeen = true;
        } else if (XmlDocument::isElement(node, "FixtureMacroStep") && !macroSeen) {
            problem = QStringLiteral("a macro step stands before the first macro, so it belongs to none.");
            return false;
        }
        return true;
    });
    return problem;
}
