/*
 * Tests XmlEventReader, which reports a document through startElement, endElement and characters,
 * and also XmlDocument::parse, which says why a document was refused. The Recorder subclass turns
 * each callback into one line, so a test can compare a whole event sequence at once. Besides
 * well-formed input, the tests cover malformed and truncated bytes, bad encodings, external and
 * recursive entities, and deep nesting.
 */
#include "store/XmlEventReader.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Records the events as one line each.
class Recorder : public XmlEventReader {
public:
    QStringList events;

protected:
    // Also looks up an attribute that never exists, so every line shows that a missing attribute
    // reads as an empty string.
    void startElement(const QString& name, const XmlAttributes& a) override {
        events << QStringLiteral("start %1 id=[%2] missing=[%3]").arg(name, a.value("id"), a.value("nope"));
    }
    void endElement(const QString& name) override { events << QStringLiteral("end ") + name; }
    // One line per call, so text delivered in several pieces would show up as several lines.
    void characters(const QString& text) override { events << QStringLiteral("text [%1]").arg(text); }
};

TEST(XmlEventReader, TextBetweenTwoTagsArrivesWhole) {
    Recorder r;
    // Entities, a character reference, a CDATA section and plain text between the Name tags must
    // all arrive in one characters call. The self-closing Empty element gives a start event and an
    // end event.
    ASSERT_TRUE(r.parse(R"(<Root id="1"><Name>Smith &amp; Co &#65;<![CDATA[ <raw> ]]>end</Name><Empty/></Root>)"));
    const QStringList expected = {
        "start Root id=[1] missing=[]", "start Name id=[] missing=[]", "text [Smith & Co A <raw> end]",
        "end Name", "start Empty id=[] missing=[]", "end Empty", "end Root",
    };
    EXPECT_EQ(r.events, expected);
}

TEST(XmlEventReader, AttributeEntitiesAndQuotesSurvive) {
    Recorder r;
    ASSERT_TRUE(r.parse(R"(<a id="O'Brien &amp; &quot;Sons&quot;"/>)"));
    EXPECT_EQ(r.events.value(0), "start a id=[O'Brien & \"Sons\"] missing=[]");
}

TEST(XmlEventReader, NamesCompareWithoutCase) {
    EXPECT_TRUE(XmlEventReader::sameName("FixtureType", "fixturetype"));
    EXPECT_TRUE(XmlEventReader::sameName("GELPOOL", "GelPool"));
    // Letter case is ignored, but the whole name must match; a prefix does not count.
    EXPECT_FALSE(XmlEventReader::sameName("Gel", "GelPool"));
}

TEST(XmlEventReader, MalformedDocumentRaisesNoEventAndSaysWhy) {
    Recorder r;
    QString error;
    // The end tag for a arrives while b is still open.
    EXPECT_FALSE(r.parse("<a><b></a>", &error));
    // Not even the start events that came before the error are delivered.
    EXPECT_TRUE(r.events.isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // Empty input and an unclosed root element are refused as well.
    EXPECT_FALSE(r.parse("", &error));
    EXPECT_FALSE(r.parse("<a>", &error));
}

// A file cut short is told from one that is wrong where it ends, and bytes that are not
// UTF-8 from characters that XML does not allow, wherever the parser meets them.
TEST(XmlEventReader, TheReasonForARefusalComesFromWhereAndWhyTheParserStopped) {
    using Kind = XmlParseFailure::Kind;
    // Each case holds the bytes, the reason expected and the 1-based line on which the parser
    // stopped.
    struct Case {
        const char* what;
        QByteArray bytes;
        Kind kind;
        int line;
    };
    const Case cases[] = {
        {"cut in text", "<a>\n<b>one</b>\n<b>tw", Kind::EndsEarly, 3},
        {"cut after a tag", "<a>\n<b/>\n", Kind::EndsEarly, 3},
        {"cut right after <", "<a>\n<", Kind::EndsEarly, 2},
        {"cut right after &", "<a>\nx &", Kind::EndsEarly, 2},
        {"cut in an end tag", "<a><b></b", Kind::EndsEarly, 1},
        {"cut in a comment", "<a>\n<!-- a note", Kind::EndsEarly, 2},
        {"cut in a value", "<a b=\"1\n2", Kind::EndsEarly, 2},
        {"cut after a declaration", "<?xml version=\"1.0\"?>\n", Kind::EndsEarly, 2},
        {"a last end tag of another name", "<a><b></a>", Kind::NotWellFormed, 1},
        {"nothing but blanks", " \n\t\n", Kind::Empty, 3},
        {"plain text", "hello\n", Kind::NotWellFormed, 1},
        {"a byte that starts no UTF-8", "<a>\n\xFF</a>", Kind::NotUtf8, 2},
        {"a sequence left unfinished", "<a>\n\n\xC3(</a>", Kind::NotUtf8, 3},
        {"an encoded surrogate", "<a>\xED\xA0\x80</a>", Kind::NotUtf8, 1},
        {"a control character in good UTF-8", "<a>\n\x01</a>", Kind::NotWellFormed, 2},
        {"an encoding nobody knows", "<?xml version=\"1.0\" encoding=\"no-such-code\"?><a/>", Kind::Encoding,
         1},
        {"bytes the declared encoding lacks",
         "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<a>\n<b>\x81\x20</b></a>\n", Kind::Encoding, 3},
        {"a Latin-1 file cut short", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>caf\xE9\n<b",
         Kind::EndsEarly, 3},
        {"entities that refer to each other",
         "<!DOCTYPE a [\n<!ENTITY x \"&y;\">\n<!ENTITY y \"&x;\">\n]>\n<a>\n&x;</a>", Kind::EntitiesTooLarge,
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XmlParseFailure failure;
        // A refused document yields a null result, and the reason is read from failure.
        ASSERT_EQ(XmlDocument::parse(c.bytes, &failure), nullptr);
        EXPECT_EQ(int(failure.kind), int(c.kind));
        EXPECT_EQ(failure.line, c.line);
        EXPECT_FALSE(failure.parserText.isEmpty());
        // The parser's own text must be non-empty and fit on a single line.
        EXPECT_FALSE(failure.parserText.contains(u'\n'));
    }
}

TEST(XmlEventReader, ExternalEntitiesAreNeverFetched) {
    Recorder r;
    QString error;
    const QByteArray doc = R"(<?xml version="1.0"?>
<!DOCTYPE a [ <!ENTITY x SYSTEM "file:///etc/passwd"> ]>
<a>&x;</a>)";
    // The entity declares a local file through SYSTEM. Whatever parse returns, no event may
    // contain that file's text.
    r.parse(doc, &error);
    EXPECT_FALSE(r.events.join("\n").contains("root:")) << "the file's content never arrives";
}

TEST(XmlEventReader, EntityExpansionBombIsRefusedOrHarmless) {
    // Each of the nine lolN entities repeats the level below ten times. &lol9; would therefore
    // expand to 10^9 copies of the 30-character text, and the test accepts either a refusal or
    // events totalling under a million characters.
    QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lollollollollollollollollollol\">\n";
    doc += "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n";
    for (int i = 2; i <= 9; ++i) {
        doc += QStringLiteral("<!ENTITY lol%1 \"").arg(i).toUtf8();
        for (int j = 0; j < 10; ++j)
            doc += QStringLiteral("&lol%1;").arg(i - 1).toUtf8();
        doc += "\">\n";
    }
    doc += "]>\n<lolz>&lol9;</lolz>";
    Recorder r;
    QString error;
    r.parse(doc, &error);
    qsizetype total = 0;
    for (const auto& e : r.events)
        total += e.size();
    EXPECT_LT(total, 1000000);
}

TEST(XmlEventReader, DeepNestingDoesNotExhaustTheStack) {
    QByteArray doc;
    // 200 nested elements must give 200 start events and 200 end events, 400 in all, without
    // failing.
    for (int i = 0; i < 200; ++i)
        doc += "<a>";
    for (int i = 0; i < 200; ++i)
        doc += "</a>";
    Recorder r;
    ASSERT_TRUE(r.parse(doc));
    EXPECT_EQ(r.events.size(), 400);
}

} // namespace
