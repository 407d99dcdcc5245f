#include "store/XmlEventReader.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Records the events as one line each.
class Recorder : public XmlEventReader {
public:
    QStringList events;

protected:
    void startElement(const QString& name, const XmlAttributes& a) override {
        events << QStringLiteral("start %1 id=[%2] missing=[%3]").arg(name, a.value("id"), a.value("nope"));
    }
    void endElement(const QString& name) override { events << QStringLiteral("end ") + name; }
    void characters(const QString& text) override { events << QStringLiteral("text [%1]").arg(text); }
};

TEST(XmlEventReader, TextBetweenTwoTagsArrivesWhole) {
    Recorder r;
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
    EXPECT_FALSE(XmlEventReader::sameName("Gel", "GelPool"));
}

TEST(XmlEventReader, MalformedDocumentRaisesNoEventAndSaysWhy) {
    Recorder r;
    QString error;
    EXPECT_FALSE(r.parse("<a><b></a>", &error));
    EXPECT_TRUE(r.events.isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(r.parse("", &error));
    EXPECT_FALSE(r.parse("<a>", &error));
}

TEST(XmlEventReader, ExternalEntitiesAreNeverFetched) {
    Recorder r;
    QString error;
    const QByteArray doc = R"(<?xml version="1.0"?>
<!DOCTYPE a [ <!ENTITY x SYSTEM "file:///etc/passwd"> ]>
<a>&x;</a>)";
    r.parse(doc, &error);
    EXPECT_FALSE(r.events.join("\n").contains("root:")) << "the file's content never arrives";
}

TEST(XmlEventReader, EntityExpansionBombIsRefusedOrHarmless) {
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
    for (int i = 0; i < 200; ++i)
        doc += "<a>";
    for (int i = 0; i < 200; ++i)
        doc += "</a>";
    Recorder r;
    ASSERT_TRUE(r.parse(doc));
    EXPECT_EQ(r.events.size(), 400);
}

} // namespace
