#include "store/XmlEventReader.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <QHash>

#include <algorithm>

#include <limits>
#include <vector>

namespace {

QString fromXml(const xmlChar* text) {
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

void ignoreErrors(void*, const char*, ...) {}

// The parser's first error, the one that stopped it; the errors after it only follow
// from it and name a later place.
struct FirstError {
    bool seen = false;
    QString message;
    int line = 0;
};

// The parse under way on this thread; the parser resets its context's own fields.
thread_local FirstError* parsing = nullptr;

void keepFirstError(void*, xmlErrorPtr error) {
    FirstError* first = parsing;
    if (!first || first->seen || !error || error->level < XML_ERR_ERROR)
        return;
    first->seen = true;
    first->message = error->message ? QString::fromUtf8(error->message).trimmed() : QString();
    first->line = error->line;
}

} // namespace

XmlDocument::~XmlDocument() {
    if (doc_)
        xmlFreeDoc(doc_);
}

std::unique_ptr<XmlDocument> XmlDocument::parse(const QByteArray& bytes, QString* error,
                                                const char* encodingOverride) {
    // libxml2 takes the size as an int: a larger document would be read in part.
    if (bytes.size() > std::numeric_limits<int>::max()) {
        if (error)
            *error = QStringLiteral("the document is too large");
        return nullptr;
    }
    // Errors are read back from the context; nothing is printed to the terminal.
    xmlSetGenericErrorFunc(nullptr, ignoreErrors);
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        if (error)
            *error = QStringLiteral("out of memory");
        return nullptr;
    }
    FirstError first;
    parsing = &first;
    ctxt->sax->serror = keepFirstError;
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDoc* doc = xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), nullptr, encodingOverride, options);
    parsing = nullptr;
    if (!doc || !ctxt->wellFormed) {
        if (error) {
            if (!first.seen) {
                const xmlError* e = xmlCtxtGetLastError(ctxt);
                first.message = e && e->message ? QString::fromUtf8(e->message).trimmed() : QString();
                first.line = e ? e->line : 0;
            }
            QString message =
                first.message.isEmpty() ? QStringLiteral("the document is not well-formed") : first.message;
            if (first.line > 0)
                message = QStringLiteral("line %1: %2").arg(first.line).arg(message);
            *error = message;
        }
        if (doc)
            xmlFreeDoc(doc);
        xmlFreeParserCtxt(ctxt);
        return nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    return std::unique_ptr<XmlDocument>(new XmlDocument(doc));
}

bool XmlDocument::hasElement(const char* name) const {
    // Depth first without recursion, so a deeply nested file cannot exhaust the stack.
    std::vector<xmlNode*> pending{xmlDocGetRootElement(doc_)};
    while (!pending.empty()) {
        xmlNode* node = pending.back();
        pending.pop_back();
        for (; node; node = node->next) {
            if (node->type != XML_ELEMENT_NODE)
                continue;
            if (XmlEventReader::sameName(fromXml(node->name), name))
                return true;
            if (node->children)
                pending.push_back(node->children);
        }
    }
    return false;
}

QString XmlAttributes::value(const char* name) const {
    // An attribute of plain text holds one text node: read in place, not copied first.
    const xmlAttr* attribute = xmlHasProp(node_, reinterpret_cast<const xmlChar*>(name));
    if (!attribute)
        return QString();
    const xmlNode* only = attribute->children;
    if (attribute->type == XML_ATTRIBUTE_NODE && (!only || (only->type == XML_TEXT_NODE && !only->next)))
        return only ? fromXml(only->content) : QString();
    xmlChar* v = xmlGetProp(node_, reinterpret_cast<const xmlChar*>(name));
    if (!v)
        return QString();
    QString text = fromXml(v);
    xmlFree(v);
    return text;
}

bool XmlAttributes::has(const char* name) const {
    return xmlHasProp(node_, reinterpret_cast<const xmlChar*>(name)) != nullptr;
}

bool XmlEventReader::sameName(const QString& name, const char* expected) {
    return QString::compare(name, QLatin1StringView(expected), Qt::CaseInsensitive) == 0;
}

bool XmlEventReader::holdsLetterOrDigit(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
    });
}

bool XmlEventReader::parse(const QByteArray& bytes, QString* error, const char* encodingOverride) {
    auto doc = XmlDocument::parse(bytes, error, encodingOverride);
    if (!doc)
        return false;
    walk(*doc);
    return true;
}

void XmlEventReader::flushText(QString& pending) {
    if (pending.isEmpty())
        return;
    const QString text = pending;
    pending.clear();
    characters(text);
}

void XmlEventReader::walk(const XmlDocument& document) {
    xmlNode* root = xmlDocGetRootElement(document.handle());
    if (!root)
        return;
    // An explicit stack rather than recursion, so a deeply nested file cannot exhaust
    // the call stack.
    struct Frame {
        xmlNode* node;
        bool opened;
    };
    std::vector<Frame> stack{{root, false}};
    QString pending;
    // The parser keeps each element name once, so a name's text is made once too.
    QHash<const xmlChar*, QString> names;
    const auto nameOf = [&names](const xmlChar* name) {
        auto it = names.constFind(name);
        if (it == names.constEnd())
            it = names.insert(name, fromXml(name));
        return *it;
    };
    while (!stack.empty()) {
        Frame& top = stack.back();
        xmlNode* node = top.node;
        if (node->type != XML_ELEMENT_NODE) {
            if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)
                pending += fromXml(node->content);
            stack.pop_back();
            continue;
        }
        const QString name = nameOf(node->name);
        if (!top.opened) {
            top.opened = true;
            flushText(pending);
            startElement(name, XmlAttributes(node));
            // Children are pushed last-first so that they are visited in order.
            std::vector<xmlNode*> children;
            for (xmlNode* child = node->children; child; child = child->next)
                children.push_back(child);
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back({*it, false});
            continue;
        }
        flushText(pending);
        endElement(name);
        stack.pop_back();
    }
    flushText(pending);
}
