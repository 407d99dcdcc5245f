/*
 * Checks that importing a fixture file and exporting it again gives the file back: in canonical
 * form against the source, and byte for byte between later exports. Each test first seeds its own
 * catalogue entries, and importThenExport fails the test if the import leaves any message.
 */
#include "ExchangeFixture.h"

#include "store/Module1.h"

namespace {

class RoundTrip : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        // Entries of the tests' own, so the file does not depend on the real catalogue.
        insertCatalogueEntry("DIMMER", "DIMMER", "RT_DIM", "RTDIM");
        insertCatalogueEntry("COLOR", "COLOR", "RT_COLOR", "RTCOLOR1");
        insertCatalogueEntry("CONTROL", "CONTROL", "RT_DUMMY", "RTDUMMY");
    }

    // The export numbers the imported rows itself, from the DMX list the import filled.
    QByteArray importThenExport(const QString& file) {
        scripted().reset();
        importFile(file);
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join("|").toStdString();
        // Cleared again so any messages the caller sees come from the export alone.
        scripted().reset();
        return exportToFolder();
    }
};

TEST_F(RoundTrip, EveryElementKindComesBackAndASecondExportIsIdentical) {
    const QByteArray original = readFile(dataFile("fixture_roundtrip.xml"));
    ASSERT_FALSE(original.isEmpty());
    const QByteArray exported = importThenExport(dataFile("fixture_roundtrip.xml"));
    ASSERT_FALSE(exported.isEmpty());
    EXPECT_EQ(canonical(exported).toStdString(), canonical(original).toStdString());

    // A second export, with no import in between, must match the first byte for byte.
    const QByteArray again = exportToFolder();
    EXPECT_EQ(again, exported);
}

TEST_F(RoundTrip, ExportedFileImportsAndExportsToTheSameBytes) {
    const QByteArray first = importThenExport(dataFile("fixture_names_quotes.xml"));
    ASSERT_FALSE(first.isEmpty());
    const QString copy = temp.path() + "/copy.xml";
    writeFile(copy, first);
    // Importing the exported copy and exporting it again must give the same bytes.
    const QByteArray second = importThenExport(copy);
    EXPECT_EQ(second, first);
    // A name with an apostrophe, quotes, an ampersand and angle brackets must come back unchanged
    // after escaping.
    EXPECT_EQ(elementAttributes(second, "ChannelSet")->value("name"), "It's \"open\" & <bright>");
}

} // namespace
