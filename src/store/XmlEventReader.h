#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

typedef struct _xmlDoc xmlDoc;
typedef struct _xmlNode xmlNode;
typedef struct _xmlAttr xmlAttr;

// Why the parser refused a document, told by its error codes rather than its English.
struct XmlParseFailure {
    enum class Kind {
        NotWellFormed,    // the parser's text says what is wrong
        EndsEarly,        // the text stops before the document's last element is closed
        Empty,            // nothing but blanks
        NotUtf8,          // bytes that are not UTF-8, in a document read as UTF-8
        Encoding,         // an encoding the parser cannot read, or bytes not in the one declared
        EntitiesTooLarge, // entities that would expand beyond the parser's limits
        OutOfMemory,
        TooLarge,         // beyond what the parser takes in one piece
    };
    Kind kind = Kind::NotWellFormed;
    // The line of the file where the parser stopped; 0 when it did not say.
    int line = 0;
    // The parser's own message, without its line.
    QString parserText;

    // The parser's text behind its line: "line 3: ..." (the form the catalogues show).
    QString withLine() const;
};

// A parsed XML document. Files from outside are parsed without network access,
// without entity substitution and without loading external DTDs, so a hostile file
// can neither reach out nor expand itself.
class XmlDocument {
public:
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Null when the text is not well-formed; *error then holds the parser's message.
    // encodingOverride names the encoding of the bytes when their declaration may be
    // wrong (a UTF-16 document converted to UTF-8 still says UTF-16).
    static std::unique_ptr<XmlDocument> parse(const QByteArray& bytes, QString* error,
                                              const char* encodingOverride = nullptr);
    // The same, with the reason told apart.
    static std::unique_ptr<XmlDocument> parse(const QByteArray& bytes, XmlParseFailure* failure,
                                              const char* encodingOverride = nullptr);

    xmlDoc* handle() const { return doc_; }

    // Whether an element of this name stands anywhere in the document, the name
    // compared without regard to letter case.
    bool hasElement(const char* name) const;

    // Hands every element to visit in document order, until visit answers false;
    // answers whether every element was visited. Depth first without recursion, so that
    // a deeply nested file cannot exhaust the stack.
    bool eachElement(const std::function<bool(xmlNode*)>& visit) const;
    // Whether the node is an element of this name, compared without regard to letter case.
    static bool isElement(const xmlNode* node, const char* name);

private:
    explicit XmlDocument(xmlDoc* doc) : doc_(doc) {}
    xmlDoc* doc_;
};

// The attributes of one start tag; an attribute the element does not carry reads as
// empty text.
class XmlAttributes {
public:
    explicit XmlAttributes(xmlNode* node) : node_(node) {}
    QString value(const char* name) const;
    bool has(const char* name) const;

private:
    xmlNode* node_;
};

// The event reader every catalogue and fixture-type reader derives from: start tag,
// character data, end tag, in document order. The character data between two tags
// arrives as one piece, whatever entities or CDATA sections it was written with.
// An empty-element tag raises a start and an end.
class XmlEventReader {
public:
    virtual ~XmlEventReader() = default;

    // Parses, then walks. Nothing is raised for a document that is not well-formed.
    bool parse(const QByteArray& bytes, QString* error = nullptr, const char* encodingOverride = nullptr);
    // Walks a document parsed beforehand.
    void walk(const XmlDocument& document);

    // Element names compare without regard to letter case.
    static bool sameName(const QString& name, const char* expected);
    // Whether character data holds a letter or a digit (a-z, 0-9, either case): the
    // line breaks and indentation between elements never do.
    static bool holdsLetterOrDigit(const QString& text);

protected:
    virtual void startElement(const QString& name, const XmlAttributes& attributes) = 0;
    virtual void endElement(const QString& name) = 0;
    virtual void characters(const QString& text) { Q_UNUSED(text); }

private:
    void flushText(QString& pending);
};
