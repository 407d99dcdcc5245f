/*
 * Test support for the exchange tests. The free helpers seed the working database's channel,
 * function, wheel, macro and catalogue tables with rows shaped like the main window's, read and
 * write files, and query XML through libxml2 or QXmlStreamReader. ExchangeTest::SetUp gives each
 * test a fresh database, reset module globals and forgotten exchanged work, then wires the fake
 * window into the exchange, module and list links. TearDown unhooks them again. Exports and
 * imports run through the real commands, fed by the scripted folders, files and answers.
 */
#include "ExchangeFixture.h"
#include "exchange/ExchangedWork.h"

#include "store/Module1.h"

#include <QXmlStreamReader>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

void insertChannelRow(const ChannelRow& r) {
    // Bindings fill the placeholders in order, so a new column needs a ? and a value at the same
    // position. The two literal '' are the function's feature and preset names. r.attribute is
    // bound twice, once for the channel type and once for the function. A null wheelNumber binds
    // SQL NULL rather than an empty string.
    ASSERT_TRUE(Module1::myDB->write(
        "INSERT INTO channeltype_table (ACTUAL_UID, CHANNELTYPE_INDEX, CHANNELTYPE_ATTRIBUTE_NAME, "
        "CHANNELTYPE_FEATURE_NAME, CHANNELTYPE_PRESETTYPE_NAME, CHANNELTYPE_COARSE_VALUE, CHANNELTYPE_FINE_VALUE, "
        "CHANNELTYPE_HIGHLIGHT_VALUE, CHANNELTYPE_DEFAULT, CHANNELTYPE_PART, CHANNELFUNCTION_INDEX, "
        "CHANNELFUNCTION_FROM, CHANNELFUNCTION_TO, CHANNELFUNCTION_MIN_DMX_24, CHANNELFUNCTION_MAX_DMX_24, "
        "CHANNELFUNCTION_PHYSFROM, CHANNELFUNCTION_PHYSTO, CHANNELFUNCTION_SUBATTRIBUTE, "
        "CHANNELFUNCTION_ATTRIBUTE_NAME, CHANNELFUNCTION_FEATURE_NAME, CHANNELFUNCTION_PRESETTYPE_NAME, "
        "CHANNELSET_INDEX, CHANNELSET_NAME, CHANNELSET_FROM_DMX, CHANNELSET_TO_DMX, CHANNELSET_SLOT_INDEX, "
        "CHANNELSET_SLOT_FROM, CHANNELSET_SLOT_TO, CHANNELSET_AUTO_CREATE, DMX_BREAK_FLAG, LISTBOX_INDEX, "
        "CHANNELFUNCTION_WHEEL_NUMBER) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?)",
        {r.uid, r.typeIndex, r.attribute, r.feature, r.preset, r.coarse, r.fine, r.highlight, r.defaultValue, r.part,
         r.functionIndex, r.from, r.to, r.minDmx24, r.maxDmx24, r.physFrom, r.physTo, r.subattribute, r.attribute, r.setIndex, r.setName, r.fromDmx, r.toDmx, r.slotIndex,
         r.slotFrom, r.slotTo, r.autoCreate, r.breakFlag, r.listIndex,
         r.wheelNumber.isNull() ? store::SqlValue() : store::SqlValue(r.wheelNumber)}));
}

void insertRemembered(const RememberedFunction& f) {
    // The function index, feature and preset columns are written empty. RememberedFunction's
    // wheelNumber defaults to "", which is empty but not null, so it binds an empty string unless
    // the caller sets a null QString.
    ASSERT_TRUE(Module1::myDB->write(
        "INSERT INTO channelfunction_table (CFT_CHANNELFUNCTION_INDEX, CFT_CHANNELFUNCTION_FROM, "
        "CFT_CHANNELFUNCTION_TO, CFT_CHANNELFUNCTION_MIN_DMX_24, CFT_CHANNELFUNCTION_MAX_DMX_24, "
        "CFT_CHANNELFUNCTION_PHYSFROM, CFT_CHANNELFUNCTION_PHYSTO, CFT_CHANNELFUNCTION_SUBATTRIBUTE, "
        "CFT_CHANNELFUNCTION_ATTRIBUTE_NAME, CFT_CHANNELFUNCTION_FEATURE_NAME, CFT_CHANNELFUNCTION_PRESETTYPE_NAME, "
        "CFT_CHANNELFUNCTION_WHEEL_NUMBER) VALUES ('', ?, ?, ?, ?, ?, ?, ?, ?, '', '', ?)",
        {f.from, f.to, f.minDmx24, f.maxDmx24, f.physFrom, f.physTo, f.subattribute, f.attribute,
         f.wheelNumber.isNull() ? store::SqlValue() : store::SqlValue(f.wheelNumber)}));
}

void insertSlot(const QString& wheelIndex, const QString& slotIndex, const QString& mediaName,
                const QString& subattribute, const QString& attribute) {
    // Every slot is filed under the COLOR feature and preset with the same fixed media colour of
    // 255, 128, 0.
    ASSERT_TRUE(Module1::myDB->write(
        "INSERT INTO wheel_table (WHEEL_INDEX, WHEEL_SUBATTRIBUTE, WHEEL_ATTRIBUTE_NAME, WHEEL_FEATURE_NAME, "
        "WHEEL_PRESETTYPE_NAME, WHEEL_SLOT_INDEX, WHEEL_SLOT_MEDIA_RED, WHEEL_SLOT_MEDIA_GREEN, "
        "WHEEL_SLOT_MEDIA_BLUE, WHEEL_SLOT_MEDIA_NAME) VALUES (?, ?, ?, 'COLOR', 'COLOR', ?, '255', '128', '0', ?)",
        {wheelIndex, subattribute, attribute, slotIndex, mediaName}));
}

void insertMacroStep(const QString& macroIndex, const QString& name, const QString& stepIndex,
                     const QString& attribute) {
    // Each step gets the LAMP_CONTROL subattribute, a duration of 20, a DMX value of 128 and
    // instance 0. Only the index, name, step and attribute vary.
    ASSERT_TRUE(Module1::myDB->write(
        "INSERT INTO macro_table (MACRO_FIXTUREMACRO_INDEX, MACRO_FIXTUREMACRO_NAME, "
        "MACRO_PHYSICALFEATURE_SUBATTRIBIUTE, MACRO_FIXTUREMACROSTEP_INDEX, MACRO_FIXTUREMACROSTEP_DURATION, "
        "MACRO_FIXTUREMACROSTEP_DMX_VALUE, MACRO_FIXTUREMACROSTEP_ATTRIBUTE, MACRO_FIXTUREMACROSTEP_INSTANCE_INDEX) "
        "VALUES (?, ?, 'LAMP_CONTROL', ?, '20', '128', ?, '0')",
        {macroIndex, name, stepIndex, attribute}));
}

void insertCatalogueEntry(const QString& preset, const QString& feature, const QString& attribute,
                          const QString& subattribute) {
    // The 'exchange-test' tag lets SetUp and TearDown delete exactly these rows and nothing else
    // in the catalogue.
    ASSERT_TRUE(Module1::myDB->write(
        "INSERT INTO presettypes_table (PRESETTYPE_NAME, FEATURE_NAME, ATTRIBUTE_NAME, SUBATTRIBUTE_NAME, "
        "COMMON, FIRSTSUBATTRIBUTE, ATTRIBUTE_SPECIAL) VALUES (?, ?, ?, ?, 'False', 'True', 'exchange-test')",
        {preset, feature, attribute, subattribute}));
}

qint64 countRows(const char* table) {
    // The table name comes from the tests' own constants only.
    const QByteArray sql = QByteArray("SELECT COUNT(*) AS N FROM ") + table;
    const store::Rows rows = Module1::myDB->query(sql.constData());
    // Answers -1 when no row comes back, so a failed query cannot pass for an empty table.
    return rows.empty() ? -1 : rows.front().integer("N");
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // Creates missing parent folders first. ASSERT_TRUE in a void helper returns only from the
    // helper, and the test goes on.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

namespace {

// Deleter for the unique_ptr, so a parsed document is freed on every return path.
struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

Doc parseForTest(const QByteArray& xml) {
    // NONET keeps the parser from fetching anything over the network. NOBLANKS drops
    // whitespace-only text between elements, so indentation does not count. A malformed document
    // gives a null Doc.
    return Doc(xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS));
}

// Walks depth-first, each element before its children and then its next sibling, so matches come
// out in document order. Only element nodes are matched and descended into.
void collect(xmlNode* node, const char* name, std::vector<xmlNode*>* out) {
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE) {
            if (xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(name)) == 0)
                out->push_back(n);
            collect(n->children, name, out);
        }
    }
}

xmlNode* nth(xmlDoc* doc, const char* name, int n) {
    std::vector<xmlNode*> found;
    collect(xmlDocGetRootElement(doc), name, &found);
    // An n at or past the number of matches answers null, which callers turn into nullopt or
    // "<missing>".
    return n < int(found.size()) ? found[n] : nullptr;
}

QString str(const xmlChar* s) {
    return QString::fromUtf8(reinterpret_cast<const char*>(s));
}

} // namespace

QByteArray canonical(const QByteArray& xml) {
    Doc doc = parseForTest(xml);
    if (!doc)
        return QByteArray("not well-formed");
    xmlChar* out = nullptr;
    // Canonical XML 1.0 over the whole document: no node set, no inclusive namespace prefixes, and
    // comments left out (the 0).
    const int size = xmlC14NDocDumpMemory(doc.get(), nullptr, XML_C14N_1_0, nullptr, 0, &out);
    QByteArray result(reinterpret_cast<const char*>(out), size);
    xmlFree(out);
    return result;
}

std::optional<Attributes> elementAttributes(const QByteArray& xml, const char* name, int n) {
    Doc doc = parseForTest(xml);
    if (!doc)
        return std::nullopt;
    xmlNode* node = nth(doc.get(), name, n);
    if (!node)
        return std::nullopt;
    Attributes attributes;
    for (xmlAttr* a = node->properties; a; a = a->next) {
        // The inline flag set to 1 resolves entity references into the value. A null value becomes
        // a null QString.
        xmlChar* v = xmlNodeListGetString(doc.get(), a->children, 1);
        attributes.insert(str(a->name), v ? str(v) : QString());
        xmlFree(v);
    }
    return attributes;
}

int elementCount(const QByteArray& xml, const char* name) {
    Doc doc = parseForTest(xml);
    if (!doc)
        return -1;
    std::vector<xmlNode*> found;
    collect(xmlDocGetRootElement(doc.get()), name, &found);
    return int(found.size());
}

QString eachElement(const QByteArray& xml,
                    const std::function<void(const QString& name, const Attributes& attributes)>& visit) {
    // Uses the streaming reader, not libxml2, so visit has already run for every element before
    // the point where a malformed document stops.
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        Attributes attributes;
        for (const QXmlStreamAttribute& a : r.attributes())
            attributes.insert(a.name().toString(), a.value().toString());
        visit(r.name().toString(), attributes);
    }
    return r.hasError() ? r.errorString() : QString();
}

QStringList childNames(const QByteArray& xml, const char* name, int n) {
    Doc doc = parseForTest(xml);
    QStringList names;
    xmlNode* node = doc ? nth(doc.get(), name, n) : nullptr;
    if (!node)
        return {QStringLiteral("<missing>")};
    for (xmlNode* c = node->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE)
            names << str(c->name);
    }
    return names;
}

QString elementText(const QByteArray& xml, const char* name) {
    Doc doc = parseForTest(xml);
    xmlNode* node = doc ? nth(doc.get(), name, 0) : nullptr;
    if (!node)
        return QStringLiteral("<missing>");
    // xmlNodeGetContent joins the text of all descendants, not only the direct text child.
    xmlChar* text = xmlNodeGetContent(node);
    const QString result = str(text);
    xmlFree(text);
    return result;
}

void ExchangeTest::SetUp() {
    // Turns off the export category's debug output.
    QLoggingCategory::setFilterRules(QStringLiteral("quorvane.export.debug=false"));
    useFreshWorkingDatabase();
    resetModuleGlobals();
    // No export or import of an earlier test stands for this one's work.
    exchangedwork::forget();
    // Removes the tagged catalogue entries before the test as well as after it.
    Module1::myDB->write("DELETE FROM presettypes_table WHERE ATTRIBUTE_SPECIAL = 'exchange-test'");
    ASSERT_TRUE(temp.isValid());
    // A fixed header, so every export starts from the same name, manufacturer and mode.
    window.header.name = "Spot 575";
    window.header.manufacturer = "ZQ";
    window.header.mode = "Mode 1";
    // All four links point at this test's window. TearDown sets each back to null so that later
    // code cannot reach the destroyed window.
    exchange::setHeaderSource(&window);
    exchange::setImportTarget(&window);
    Module1::setMainWindow(&window);
    WindowLinks::setMainWindowLists(&window);
}

void ExchangeTest::TearDown() {
    exchange::setHeaderSource(nullptr);
    exchange::setImportTarget(nullptr);
    Module1::setMainWindow(nullptr);
    WindowLinks::setMainWindowLists(nullptr);
    Module1::myDB->write("DELETE FROM presettypes_table WHERE ATTRIBUTE_SPECIAL = 'exchange-test'");
}

QString ExchangeTest::exportedPath() const {
    // Recomputed on each call from Module1::GenerateFileName, so it follows whatever state that
    // call depends on at that moment.
    return QDir(temp.path()).filePath(Module1::GenerateFileName() + ".xml");
}

QByteArray ExchangeTest::exportToFolder(const QList<consolefile::Allowance>& onPurpose) {
    // Removing the file first means a file from an earlier export cannot be taken for this one's
    // result. If nothing is written, readFile answers empty.
    QFile::remove(exportedPath());
    // The folder question asked by ChooseExportFile gets the temporary folder as its answer.
    scripted().folders.append(temp.path());
    Module1::ChooseExportFile();
    const QByteArray written = readFile(exportedPath());
    // Checks the bytes against the console's rules, except for the allowances the test lists.
    consolefile::expectUsable(written, onPurpose);
    return written;
}

void ExchangeTest::importFile(const QString& path) {
    // The user lets the work go when asked; an answer the import did not take is not
    // left for a later question.
    const qsizetype asked = scripted().questions.size();
    // Prepended so "Import" is the very next answer handed out, ahead of any answers the test
    // queued.
    scripted().answers.prepend(QStringLiteral("Import"));
    scripted().openFiles.append(path);
    Module1::openOblon2FixtureTypes();
    if (scripted().questions.size() == asked)
        scripted().answers.removeFirst();
}

void ExchangeTest::importText(const QByteArray& xml) {
    // Uses the same fixed name each time, so each call overwrites the text written by the previous
    // one.
    const QString path = QDir(temp.path()).filePath("import.xml");
    writeFile(path, xml);
    importFile(path);
}
