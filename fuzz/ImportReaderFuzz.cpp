// Feeds arbitrary bytes to the fixture-type import exactly as the import command does
// (parse, empty the fixture type, walk), then exports what was stored and checks that
// the exported file is well-formed XML again. Any crash, sanitizer report or unreadable
// export is a finding.

#include "exchange/ExchangeLinks.h"
#include "exchange/XmlReadFixtureTypes.h"
#include "exchange/XmlWriteFixtureType.h"
#include "store/Module1.h"
#include "store/UserInteraction.h"
#include "store/XmlEventReader.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// No dialog may wait in a fuzzing run.
using Silent = UnattendedInteraction;

// The main window's part: keeps the header so that the export reads it back.
class Window : public ImportTarget, public FixtureTypeHeaderSource {
public:
    FixtureTypeHeader header;
    FixtureTypeHeader fixtureTypeHeader() const override { return header; }
    void setFixtureTypeName(const QString& t) override { header.name = t; }
    void setFixtureTypeMode(const QString& t) override { header.mode = t; }
    void setFixtureTypeShortName(const QString& t) override { header.shortName = t; }
    void setManufacturer(const QString& t) override { header.manufacturer = t; }
    void setShortManufacturer(const QString& t) override { header.shortManufacturer = t; }
    void selectModuleClassRow(int row) override {
        if (row < 0 || row > 3)
            abort();
    }
    void selectModuleBeamRow(int row) override {
        if (row < 0 || row > 3)
            abort();
    }
    void setBeamIntensity(int v) override { header.beamIntensity = v; }
    void setBeamAngle(const QString& t) override { header.beamAngle = t; }
    void appendDmxChannel(const ImportedDmxChannel&) override {}
    void showChannel(const QString&) override {}
    void setImportRunning(bool) override {}
    void keepWork() override {}
    void finishImport() override {}
    void restoreWork() override {}
};

Silent silent;
Window window;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    QLoggingCategory::setFilterRules(QStringLiteral("quorvane.export.debug=false"));
    UserInteraction::install(&silent);
    exchange::setImportTarget(&window);
    exchange::setHeaderSource(&window);
    Module1::initialiseDBEncrypt(QStringLiteral("DoEncryption=True"), QStringLiteral("DoInMemory=True"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    silent.messages.clear(); // a long run must not pile up every input's messages
    QString error;
    const auto document = XmlDocument::parse(bytes, &error);
    if (!document)
        return 0;
    store::Database& db = *Module1::myDB;
    for (const char* sql : {"DELETE FROM channeltype_table", "DELETE FROM channelfunction_table",
                            "DELETE FROM wheel_table", "DELETE FROM macro_table"})
        db.write(sql);
    window.header = FixtureTypeHeader{};

    XmlReadFixtureTypes reader;
    reader.Output = &window;
    try {
        reader.walk(*document);
    } catch (const XmlReadFixtureTypes::RowRefused&) {
        // The import refuses the file then; what was stored before is still exported.
    }

    // Number the channels as the export would find them, then build and indent.
    db.write("UPDATE channeltype_table SET CHANNELTYPE_INDEX = ACTUAL_UID - 1001");
    XmlWriteFixtureType writer;
    XmlDocPtr exported = writer.buildDocument();
    if (!exported)
        return 0;
    const QByteArray text = XmlWriteFixtureType::indentedText(exported.get());
    xmlDoc* again = xmlReadMemory(text.constData(), int(text.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!again) {
        fprintf(stderr, "the export of an imported file is not well-formed XML:\n%s\n", text.constData());
        abort();
    }
    xmlFreeDoc(again);
    return 0;
}
