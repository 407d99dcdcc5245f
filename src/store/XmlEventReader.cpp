#include "store/XmlEventReader.h"

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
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

// Whether the bytes at the parser's place begin one well-formed UTF-8 sequence.
bool startsUtf8(const xmlChar* cur, const xmlChar* end) {
    if (!cur || cur >= end)
        return true;
    const unsigned lead = *cur;
    int follow = 0;
    unsigned least = 0;
    unsigned value = 0;
    if (lead < 0x80)
        return true;
    if (lead >= 0xC2 && lead <= 0xDF) {
        follow = 1;
        least = 0x80;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        follow = 2;
        least = 0x800;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        follow = 3;
        least = 0x10000;
        value = lead & 0x07;
    } else {
        return false;
    }
    if (end - cur <= follow)
        return false;
    for (int i = 1; i <= follow; ++i) {
        if ((cur[i] & 0xC0) != 0x80)
            return false;
        value = (value << 6) | (cur[i] & 0x3F);
    }
    return value >= least && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

// The parse under way on this thread: the parser's first error, the one that stopped
// it (the errors after it only follow from it and name a later place), told apart
// while the parser still stands where it stopped.
struct Parsing {
    xmlParserCtxtPtr file = nullptr;
    bool seen = false;
    int code = 0;
    XmlParseFailure failure;
};

thread_local Parsing* parsing = nullptr;

XmlParseFailure::Kind kindOf(const xmlError& error, xmlParserCtxtPtr file) {
    using Kind = XmlParseFailure::Kind;
    switch (error.code) {
    case XML_ERR_NO_MEMORY:
        return Kind::OutOfMemory;
    case XML_ERR_ENTITY_LOOP: // also what the parser says when entities amplify too far
        return Kind::EntitiesTooLarge;
    case XML_ERR_UNSUPPORTED_ENCODING:
        return Kind::Encoding;
    default:
        break;
    }
    if (error.domain == XML_FROM_I18N)
        return Kind::Encoding;
    // The input where the parser stopped: the file's, or an entity's text inside it.
    const xmlParserCtxtPtr at =
        error.domain == XML_FROM_PARSER ? static_cast<xmlParserCtxtPtr>(error.ctxt) : nullptr;
    const xmlParserInputPtr input = at ? at->input : nullptr;
    if (error.code == XML_ERR_INVALID_CHAR || error.code == XML_ERR_INVALID_ENCODING) {
        // Bytes read as they stand (no conversion) that do not make UTF-8.
        const bool converted = input && input->buf && input->buf->encoder;
        if (input && !converted && !startsUtf8(input->cur, input->end))
            return Kind::NotUtf8;
        if (error.code == XML_ERR_INVALID_ENCODING)
            return Kind::Encoding;
        return Kind::NotWellFormed;
    }
    // Whatever it says, an error met where the file's text runs out is a file cut short:
    // unless a conversion from another encoding stopped there, bytes left unconverted,
    // or the last end tag, read whole, closes another element than the one open.
    const xmlParserInputPtr whole = file && file->inputNr > 0 ? file->inputTab[0] : nullptr;
    if (whole && whole->cur >= whole->end && error.code != XML_ERR_TAG_NAME_MISMATCH) {
        if (whole->buf && whole->buf->encoder && whole->buf->raw && xmlBufUse(whole->buf->raw) > 0)
            return Kind::Encoding;
        return Kind::EndsEarly;
    }
    return Kind::NotWellFormed;
}

void keepFirstError(void*, xmlErrorPtr error) {
    Parsing* p = parsing;
    if (!p || p->seen || !error || error->level < XML_ERR_ERROR)
        return;
    p->seen = true;
    p->code = error->code;
    XmlParseFailure& f = p->failure;
    f.kind = kindOf(*error, p->file);
    f.parserText = error->message ? QString::fromUtf8(error->message).simplified() : QString();
    // The line in the file: an error inside an entity's text names a line of that text.
    const xmlParserInputPtr whole = p->file && p->file->inputNr > 0 ? p->file->inputTab[0] : nullptr;
    f.line = whole ? whole->line : error->line;
}

} // namespace

QString XmlParseFailure::withLine() const {
    const QString text =
        parserText.isEmpty() ? QStringLiteral("the document is not well-formed") : parserText;
    return line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(text) : text;
}

XmlDocument::~XmlDocument() {
    if (doc_)
        xmlFreeDoc(doc_);
}

std::unique_ptr<XmlDocument> XmlDocument::parse(const QByteArray& bytes, QString* error,
                                                const char* encodingOverride) {
    XmlParseFailure failure;
    auto document = parse(bytes, &failure, encodingOverride);
    if (!document && error)
        *error = failure.withLine();
    return document;
}

std::unique_ptr<XmlDocument> XmlDocument::parse(const QByteArray& bytes, XmlParseFailure* failure,
                                                const char* encodingOverride) {
    XmlParseFailure ignored;
    XmlParseFailure& f = failure ? *failure : ignored;
    f = XmlParseFailure();
    // libxml2 takes the size as an int: a larger document would be read in part.
    if (bytes.size() > std::numeric_limits<int>::max()) {
        f.kind = XmlParseFailure::Kind::TooLarge;
        f.parserText = QStringLiteral("the document is too large");
        return nullptr;
    }
    // Errors are read back from the context; nothing is printed to the terminal.
    xmlSetGenericErrorFunc(nullptr, ignoreErrors);
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        f.kind = XmlParseFailure::Kind::OutOfMemory;
        f.parserText = QStringLiteral("out of memory");
        return nullptr;
    }
    Parsing p;
    p.file = ctxt;
    parsing = &p;
    ctxt->sax->serror = keepFirstError;
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDoc* doc = xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), nullptr, encodingOverride, options);
    parsing = nullptr;
    if (!doc || !ctxt->wellFormed) {
        if (p.seen) {
            f = p.failure;
        } else {
            const xmlError* e = xmlCtxtGetLastError(ctxt);
            f.kind = e && e->code == XML_ERR_NO_MEMORY ? XmlParseFailure::Kind::OutOfMemory
                                                       : XmlParseFailure::Kind::NotWellFormed;
            f.parserText = e && e->message ? QString::fromUtf8(e->message).simplified() : QString();
            f.line = e ? e->line : 0;
        }
        // A file of nothing but blanks ends before it begins.
        if (f.kind == XmlParseFailure::Kind::EndsEarly && p.code == XML_ERR_DOCUMENT_EMPTY &&
            bytes.trimmed().isEmpty())
            f.kind = XmlParseFailure::Kind::Empty;
        if (doc)
            xmlFreeDoc(doc);
        xmlFreeParserCtxt(ctxt);
        return nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    return std::unique_ptr<XmlDocument>(new XmlDocument(doc));
}

bool XmlDocument::hasElement(const char* name) const {
    return !eachElement([name](xmlNode* node) { return !XmlEventReader::sameName(fromXml(node->name), name); });
}

bool XmlDocument::eachElement(const std::function<bool(xmlNode*)>& visit) const {
    std::vector<xmlNode*> pending{xmlDocGetRootElement(doc_)};
    while (!pending.empty()) {
        xmlNode* node = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        // The next sibling waits below the children, which come first.
        if (node->next)
            pending.push_back(node->next);
        if (node->type != XML_ELEMENT_NODE)
            continue;
        if (!visit(node))
            return false;
        if (node->children)
            pending.push_back(node->children);
    }
    return true;
}

bool XmlDocument::isElement(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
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
