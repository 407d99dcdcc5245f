#include "exchange/XmlWriteFixtureType.h"

#include "exchange/ExchangedWork.h"
#include "store/ChannelFunctionDefaults.h"
#include "store/CommandFailure.h"
#include "store/DBAccessController.h"
#include "store/DBAccessSupport.h"
#include "store/MacroSteps.h"
#include "store/ConsoleValues.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "store/UserInteraction.h"
#include "store/WindowLinks.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSet>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

// Silent unless asked for (QT_LOGGING_RULES="quorvane.export.debug=true").
Q_LOGGING_CATEGORY(lcExport, "quorvane.export", QtInfoMsg)

void XmlDocFree::operator()(xmlDoc* doc) const {
    if (doc)
        xmlFreeDoc(doc);
}

namespace {

const xmlChar* X(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

// Characters that XML 1.0 cannot carry (control characters other than tab, line feed
// and carriage return, U+FFFE, U+FFFF) are left out: written as character references
// they would make the file unreadable for every XML reader, the console's included.
bool forbiddenInXml(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) || u == 0xFFFE || u == 0xFFFF;
}

QByteArray xmlText(const QString& text) {
    if (std::none_of(text.begin(), text.end(), forbiddenInXml))
        return text.toUtf8();
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (!forbiddenInXml(c))
            kept.append(c);
    }
    return kept.toUtf8();
}

xmlNode* addElement(xmlNode* parent, const char* name) {
    return xmlNewChild(parent, nullptr, X(name), nullptr);
}

// xmlNewTextChild escapes its content, so "A&B" is written as "A&amp;B".
xmlNode* addTextElement(xmlNode* parent, const char* name, const QString& text) {
    return xmlNewTextChild(parent, nullptr, X(name), X(xmlText(text).constData()));
}

// Attribute values are kept as plain text in the tree and escaped when serialised.
void setAttribute(xmlNode* node, const char* name, const QString& value) {
    xmlNewProp(node, X(name), X(xmlText(value).constData()));
}

void setAttribute(xmlNode* node, const char* name, const char* value) {
    xmlNewProp(node, X(name), X(value));
}

// A stored value as its text; a whole number goes to UTF-8 without a detour through
// a QString, as most values of a large fixture type are.
void setAttribute(xmlNode* node, const char* name, const store::SqlValue& value) {
    if (value.kind() == store::SqlValue::Kind::Integer)
        xmlNewProp(node, X(name), X(QByteArray::number(value.toInteger()).constData()));
    else
        setAttribute(node, name, value.toText());
}

// A stored value read as a whole number by the program's one rule; text that does not
// begin with a number ("", "-") reads as 0.
qint64 wholeNumber(const store::Row& row, const char* column) {
    const store::SqlValue& v = row.value(column);
    if (v.kind() == store::SqlValue::Kind::Integer)
        return v.toInteger();
    return numbers::wholeNumber(v.toText());
}

// One row per channel function: the function's first row. Its channel's values are
// the same in every row of the channel, and its function's values (ranges and wheel)
// the same in every row of the function: each channel keeps its own, so two channels
// of one attribute and subattribute (two heads) each write their own ranges.
// Channels are told apart by their channel-type number, so channels that share an
// attribute name (DUMMY) stay separate channel types. Ties fall back to insertion order
// so that two exports of the same data are identical.
constexpr const char* kChannelQuery =
    "SELECT ct.ACTUAL_UID, ct.CHANNELTYPE_INDEX, ct.CHANNELFUNCTION_INDEX, ct.CHANNELSET_INDEX, "
    "ct.CHANNELTYPE_ATTRIBUTE_NAME, ct.CHANNELTYPE_FEATURE_NAME, ct.CHANNELTYPE_PRESETTYPE_NAME, "
    "ct.CHANNELTYPE_PART, ct.CHANNELTYPE_COARSE_VALUE, ct.CHANNELTYPE_FINE_VALUE, ct.CHANNELTYPE_DEFAULT, "
    "ct.CHANNELTYPE_HIGHLIGHT_VALUE, ct.CHANNELFUNCTION_SUBATTRIBUTE, "
    "ct.CHANNELFUNCTION_FROM, ct.CHANNELFUNCTION_TO, ct.CHANNELFUNCTION_PHYSFROM, "
    "ct.CHANNELFUNCTION_PHYSTO, ct.CHANNELFUNCTION_MIN_DMX_24, ct.CHANNELFUNCTION_MAX_DMX_24, "
    "ct.CHANNELFUNCTION_WHEEL_NUMBER "
    "FROM channeltype_table AS ct "
    "WHERE ct.P_KEY IN (SELECT MIN(P_KEY) FROM channeltype_table "
    "GROUP BY CHANNELTYPE_INDEX, CHANNELFUNCTION_SUBATTRIBUTE) "
    "ORDER BY ct.CHANNELTYPE_INDEX, ct.CHANNELFUNCTION_INDEX, ct.P_KEY";

// The sets of every channel function, read at once and handed out per function: the
// rows of its channel type with its subattribute, in set order.
constexpr const char* kSetQuery =
    "SELECT CHANNELTYPE_INDEX, CHANNELFUNCTION_SUBATTRIBUTE, "
    "CHANNELSET_INDEX, CHANNELSET_NAME, CHANNELSET_FROM_DMX, CHANNELSET_TO_DMX, CHANNELSET_SLOT_INDEX, "
    "CHANNELSET_SLOT_FROM, CHANNELSET_SLOT_TO, CHANNELSET_AUTO_CREATE FROM channeltype_table "
    "ORDER BY P_KEY";

// Channel type and subattribute as the database tells values apart (a number is not
// the text of that number), so a function finds exactly the rows it would select.
QString functionKey(const store::SqlValue& type, const store::SqlValue& subattribute) {
    return dbaccess::groupKey(type) + QChar(0) + dbaccess::groupKey(subattribute);
}

// The first catalogue row of each subattribute names its attribute; only the
// subattributes the fixture type uses are read.
constexpr const char* kSubattributeAttributes =
    "SELECT SUBATTRIBUTE_NAME, ATTRIBUTE_NAME FROM presettypes_table "
    "WHERE SUBATTRIBUTE_NAME IN (SELECT CHANNELFUNCTION_SUBATTRIBUTE FROM channeltype_table) ORDER BY P_KEY";

constexpr const char* kWheelQuery =
    "SELECT WHEEL_INDEX, WHEEL_SUBATTRIBUTE, WHEEL_ATTRIBUTE_NAME, WHEEL_FEATURE_NAME, WHEEL_PRESETTYPE_NAME, "
    "WHEEL_SLOT_INDEX, WHEEL_SLOT_MEDIA_NAME, WHEEL_SLOT_MEDIA_RED, WHEEL_SLOT_MEDIA_GREEN, "
    "WHEEL_SLOT_MEDIA_BLUE FROM wheel_table ORDER BY WHEEL_INDEX, WHEEL_SLOT_INDEX, P_KEY";

constexpr const char* kMacroQuery =
    "SELECT MACRO_FIXTUREMACRO_INDEX, MACRO_FIXTUREMACRO_NAME, MACRO_FIXTUREMACROSTEP_INDEX, "
    "MACRO_FIXTUREMACROSTEP_DURATION, MACRO_FIXTUREMACROSTEP_DMX_VALUE, MACRO_FIXTUREMACROSTEP_ATTRIBUTE "
    "FROM macro_table ORDER BY MACRO_FIXTUREMACRO_INDEX, MACRO_FIXTUREMACROSTEP_INDEX, P_KEY";

// The names a file gave each channel function, as the import stored them beside the
// function's values: per (subattribute, channel attribute), the newest row of a pair
// winning, as it does for the values the export writes.
constexpr const char* kStoredFunctionNames =
    "SELECT CFT_CHANNELFUNCTION_SUBATTRIBUTE, CFT_CHANNELFUNCTION_ATTRIBUTE_NAME, "
    "CFT_CHANNELFUNCTION_IMPORTED_ATTRIBUTE_NAME, CFT_CHANNELFUNCTION_FEATURE_NAME, "
    "CFT_CHANNELFUNCTION_PRESETTYPE_NAME FROM channelfunction_table ORDER BY P_KEY";

struct FunctionNames {
    QString attribute, feature, preset;
};

// The catalogue answers of one export through the data-access class, asked once per
// name: a channel type's functions share their subattributes' attributes.
class CatalogueLookups {
public:
    explicit CatalogueLookups(DBAccessController& access) : access_(access) {}

    // The catalogue's names where it knows the subattribute. Where it does not, the
    // names the function's file gave it, so that an import and an export keep what the
    // catalogue cannot say; a function made in the editor has none stored and keeps
    // its empty names. A failed read has shown its message and leaves them empty.
    FunctionNames namesOfFunction(const store::SqlValue& subattribute, const store::SqlValue& channelAttribute) {
        readAttributes();
        if (subattribute.kind() == store::SqlValue::Kind::Text && attributes_.contains(subattribute.toText())) {
            const QString attribute = attributes_.value(subattribute.toText());
            return {attribute, featureOfAttribute(attribute), presetOfAttribute(attribute)};
        }
        if (!storedNamesRead_) {
            storedNamesRead_ = true;
            for (const store::Row& row : Module1::myDB->query(kStoredFunctionNames))
                storedNames_.insert(pairKey(row.at(0), row.at(1)),
                                    {row.at(2).toText(), row.at(3).toText(), row.at(4).toText()});
        }
        return storedNames_.value(pairKey(subattribute, channelAttribute));
    }
    QString featureOfAttribute(const QString& attribute) {
        return cached(features_, attribute, &DBAccessController::FindFeatureName);
    }
    QString presetOfAttribute(const QString& attribute) {
        return cached(presets_, attribute, &DBAccessController::FindPresetTypeName);
    }

private:
    // One pass over the catalogue answers every subattribute, where a search per
    // subattribute would read the catalogue once for each. A failed read has shown
    // its message; the attributes are then empty, as after a failed look-up.
    void readAttributes() {
        if (attributesRead_)
            return;
        attributesRead_ = true;
        for (const store::Row& row : Module1::myDB->query(kSubattributeAttributes)) {
            const store::SqlValue& name = row.at(0);
            if (name.kind() == store::SqlValue::Kind::Text && !attributes_.contains(name.toText()))
                attributes_.insert(name.toText(), row.at(1).toText());
        }
    }

    // The pair as the export's join matches it: a number is not the text of that number.
    static QString pairKey(const store::SqlValue& subattribute, const store::SqlValue& attribute) {
        return dbaccess::groupKey(subattribute) + QChar(0) + dbaccess::groupKey(attribute);
    }

    QString cached(QHash<QString, QString>& cache, const QString& key,
                   QString (DBAccessController::*lookup)(const QString&)) {
        auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return *it;
        // A failed look-up has shown its message and answered empty text; asking again
        // would only repeat the message.
        const QString answer = (access_.*lookup)(key);
        cache.insert(key, answer);
        return answer;
    }

    DBAccessController& access_;
    bool attributesRead_ = false;
    bool storedNamesRead_ = false;
    QHash<QString, QString> attributes_, features_, presets_;
    QHash<QString, FunctionNames> storedNames_;
};

constexpr char kIdentityStylesheet[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                       "<xsl:transform version=\"1.0\" "
                                       "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
                                       "\t<xsl:output method=\"xml\" indent=\"yes\" />\n"
                                       "\t<xsl:template match=\"/\">\n"
                                       "\t\t<xsl:copy-of select=\"/\" />\n"
                                       "\t</xsl:template>\n"
                                       "</xsl:transform>";

struct StylesheetFree {
    void operator()(xsltStylesheet* s) const {
        if (s)
            xsltFreeStylesheet(s);
    }
};

xsltStylesheet* identityStylesheet() {
    static std::unique_ptr<xsltStylesheet, StylesheetFree> sheet = [] {
        xmlDoc* doc = xmlReadMemory(kIdentityStylesheet, int(sizeof(kIdentityStylesheet) - 1), nullptr, nullptr,
                                    XML_PARSE_NONET);
        xsltStylesheet* parsed = doc ? xsltParseStylesheetDoc(doc) : nullptr;
        if (!parsed && doc)
            xmlFreeDoc(doc);
        return std::unique_ptr<xsltStylesheet, StylesheetFree>(parsed);
    }();
    return sheet.get();
}

// The reason a file operation failed: the file's own when it recorded one, else the
// system's for the call that failed (a commit that fails may record nothing, and its
// text is then only "Unknown error").
QString failureReason(const QFileDevice& file, int systemError) {
    if (file.error() != QFileDevice::NoError || systemError == 0)
        return file.errorString();
    return QString::fromLocal8Bit(std::strerror(systemError));
}

// Writes the whole text or nothing: an existing file keeps its old text when anything
// fails on the way. Unbuffered, so that each write reaches the system at once: a write
// the disk cut short is followed by one that fails with the system's reason.
bool writeWhole(const QString& path, const QByteArray& bytes, QString* reason) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *reason = file.errorString();
        return false;
    }
    for (qint64 done = 0; done < bytes.size();) {
        errno = 0;
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            *reason = failureReason(file, errno);
            file.cancelWriting();
            return false;
        }
        done += written;
    }
    errno = 0;
    if (!file.commit()) {
        *reason = failureReason(file, errno);
        return false;
    }
    return true;
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The child folder of that name, found without regard to letter case (a drive
// formatted by another system may hold "OBL2"), created when missing.
bool ensureChildFolder(const QString& parent, const QString& name, QString* path) {
    const QDir dir(parent);
    const QStringList existing = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& entry : existing) {
        if (QString::compare(entry, name, Qt::CaseInsensitive) == 0) {
            *path = dir.filePath(entry);
            return true;
        }
    }
    *path = dir.filePath(name);
    std::error_code ec;
    std::filesystem::create_directory(std::filesystem::path(path->toStdString()), ec);
    if (ec || !QFileInfo(*path).isDir()) {
        UserInteraction::current().showMessage(
            QStringLiteral("The folder %1 could not be created: %2")
                .arg(shown(*path), ec ? QString::fromStdString(ec.message()) : QStringLiteral("a file of that name is in the way")));
        return false;
    }
    return true;
}

// True when path, with every link resolved, lies inside root.
bool liesInside(const QString& root, const QString& path) {
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonicalRoot.isEmpty() || canonical.isEmpty())
        return false;
    if (canonical == canonicalRoot)
        return true;
    const QString prefix = canonicalRoot.endsWith(u'/') ? canonicalRoot : canonicalRoot + u'/';
    return canonical.startsWith(prefix);
}

// Why the document would not hold exactly the channels the DMX channel list shows,
// or empty text when it would. A start address beyond the fourth has no place on a
// console, and a channel type needs at least one channel function: a listed channel
// without one (an imported channel type without functions) would silently be left out.
// The functions' rows answer both; the list is read once.
QString channelsNotWritten(const store::Rows& functions) {
    QSet<QString> written;
    for (const store::Row& row : functions) {
        if (wholeNumber(row, "CHANNELTYPE_PART") > 4)
            return Module1::fifthStartAddressRefusal();
        written.insert(row.text("ACTUAL_UID"));
    }
    const MainWindowListsLink* list = WindowLinks::mainWindowLists();
    if (!list)
        return {};
    QStringList missing;
    for (int r = 0; r < list->dmxChannelRowCount(); ++r) {
        // A row the DMX channel dialog is still adding is no channel yet.
        if (!list->dmxChannelIsBeingAdded(r) && !written.contains(list->dmxChannelUid(r)))
            missing.append(QStringLiteral("%1 in row %2").arg(list->dmxChannelAttribute(r)).arg(r + 1));
    }
    if (missing.isEmpty())
        return {};
    if (missing.size() == 1)
        return QStringLiteral("The channel %1 of Dmx Channels has no channel function, so the fixture type was not "
                              "exported.")
            .arg(missing.front());
    return QStringLiteral("The channels %1 of Dmx Channels have no channel function, so the fixture type was not "
                          "exported.")
        .arg(missing.join(QStringLiteral(", ")));
}

} // namespace

FixtureTypeHeader XmlWriteFixtureType::header() const {
    if (headerToWrite)
        return *headerToWrite;
    if (FixtureTypeHeaderSource* source = exchange::headerSource())
        return source->fixtureTypeHeader();
    return FixtureTypeHeader{};
}

void XmlWriteFixtureType::reconnect() {
    store::Database& db = *Module1::myDB;
    // A file built without a key stays without one: keying it now would make its own
    // rows unreadable.
    const bool keyed = !db.usesKey() || db.setKey(Module1::databaseKey());
    if (!keyed || !db.connect())
        UserInteraction::current().showMessage(QStringLiteral("Connection error: ") + db.lastError());
}

// The list order and start marks first, then channel types, start addresses,
// functions and sets: every number in the file is current. The numbers stay in the
// working database whatever the export's outcome, but only whole: a file written from
// numbers half stored would not be what the lists show.
bool XmlWriteFixtureType::renumber(DBAccessController& access) {
    CommandFrame unit(*Module1::myDB);
    access.UpdateAllDmxRows();
    access.ThisUpdateIsForTheExport = true;
    access.UpdateIndex01Type();
    return unit.commit(QStringLiteral("The numbers of the fixture type were not stored, so it was not exported"));
}

bool XmlWriteFixtureType::rememberMissingFunctions() {
    // A channel function whose attribute and subattribute have no remembered values
    // (the values the panel shows and edits) takes those a new channel function starts
    // with, stored before anything is read, so that what the panel shows is what the
    // file holds. What still lacks them stops the export by name.
    QStringList missing;
    if (channelfunctiondefaults::rememberMissing(&missing))
        return true;
    if (!missing.isEmpty())
        UserInteraction::current().showMessage(
            QStringLiteral("The channel function %1 has no values, so the fixture type was not exported.")
                .arg(missing.join(QStringLiteral(", "))));
    return false;
}

void XmlWriteFixtureType::writeXMLData01() {
    reconnect();
    // Macro steps a console could not run stop the export before anything is stored.
    if (!macrosteps::exportAllowed())
        return;
    // What the export fills in is stored before anything is numbered: the numbering
    // orders functions by the values filled in, so a second export numbers alike.
    if (!rememberMissingFunctions())
        return;
    DBAccessController access;
    if (!renumber(access))
        return;
    // The numbers stay whatever comes of the file, and the list shows the sets in the
    // order they give, which is the order the file holds them in.
    if (MainWindowListsLink* lists = WindowLinks::mainWindowLists())
        lists->channelSetsRenumbered();
    XmlDocPtr doc = buildDocument(access);
    if (!doc)
        return;
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc.get(), &bytes, &size, "UTF-8");
    xmlDataToExport = QString::fromUtf8(reinterpret_cast<const char*>(bytes), size);
    xmlFree(bytes);
    writeXMLData03ExportXMLFiles(doc.get());
}

XmlDocPtr XmlWriteFixtureType::buildDocument() {
    DBAccessController access;
    return buildDocument(access);
}

XmlDocPtr XmlWriteFixtureType::buildDocument(DBAccessController& access) {
    store::Database& db = *Module1::myDB;
    CatalogueLookups lookups(access);
    const FixtureTypeHeader h = header();

    XmlDocPtr doc(xmlNewDoc(X("1.0")));
    // Element and attribute names are kept once in the document's dictionary rather
    // than copied into every node: a large fixture type repeats a few dozen names.
    if (xmlDict* names = xmlDictCreate()) {
        doc->dict = names;
    }
    xmlNode* root = xmlNewDocNode(doc.get(), nullptr, X("ZQ"), nullptr);
    xmlDocSetRootElement(doc.get(), root);
    setAttribute(root, "major_vers", "3");
    setAttribute(root, "minor_vers", "1");
    setAttribute(root, "stream_vers", "0");

    xmlNode* info = addElement(root, "Info");
    setAttribute(info, "datetime", "2014-04-05T22:30:00");
    setAttribute(info, "showfile", "zq quorvane");

    xmlNode* fixtureType = addElement(root, "FixtureType");
    setAttribute(fixtureType, "index", "1");
    setAttribute(fixtureType, "name", h.name.isEmpty() ? QStringLiteral("Fixture Type") : h.name);
    setAttribute(fixtureType, "mode", h.mode.isEmpty() ? QStringLiteral("00") : h.mode);
    xmlNode* infoItems = addElement(fixtureType, "InfoItems");
    addTextElement(infoItems, "Info", QStringLiteral("Created using ZQ Quorvane version v1.2.1.3"));
    addTextElement(fixtureType, "short_name", h.shortName);
    addTextElement(fixtureType, "manufacturer", h.manufacturer.isEmpty() ? QStringLiteral("Manufacturer") : h.manufacturer);
    addTextElement(fixtureType, "short_manufacturer", h.shortManufacturer);

    xmlNode* modules = addElement(fixtureType, "Modules");
    setAttribute(modules, "index", "0");
    xmlNode* module = addElement(modules, "Module");
    setAttribute(module, "index", "0");
    setAttribute(module, "name", "Main Module");
    setAttribute(module, "class", h.moduleClass);
    setAttribute(module, "beamtype", h.beamType);
    QString beamAngle;
    if (access.LookupZoomExists())
        beamAngle = QStringLiteral("1");
    else
        beamAngle = h.beamAngle.isEmpty() ? QStringLiteral("19") : h.beamAngle;
    setAttribute(module, "beam_angle", beamAngle);
    setAttribute(module, "beam_intensity", QString::number(h.beamIntensity));
    xmlNode* size = addElement(addElement(module, "Body"), "Size");
    setAttribute(size, "x", "0.5");
    setAttribute(size, "y", "0.5");
    setAttribute(size, "z", "0.5");

    // Channels.
    qCDebug(lcExport).noquote() << kChannelQuery;
    bool ok = true;
    const store::Rows functions = db.query(kChannelQuery, {}, &ok);
    if (!ok)
        return nullptr;
    if (const QString problem = channelsNotWritten(functions); !problem.isEmpty()) {
        UserInteraction::current().showMessage(problem);
        return nullptr;
    }
    const store::Rows setRows = db.query(kSetQuery, {}, &ok);
    if (!ok)
        return nullptr;
    QHash<QString, std::vector<const store::Row*>> setsOf;
    for (const store::Row& set : setRows)
        setsOf[functionKey(set.at(0), set.at(1))].push_back(&set);
    // Each function's sets in set order, ties in storage order, as the database would
    // order them; sorted per function, a few rows at a time.
    for (std::vector<const store::Row*>& sets : setsOf) {
        std::stable_sort(sets.begin(), sets.end(), [](const store::Row* a, const store::Row* b) {
            return dbaccess::compareInSqlOrder(a->at(2), b->at(2)) < 0;
        });
    }
    xmlNode* channelType = nullptr;
    QString previousType;
    for (const store::Row& row : functions) {
        mCurrentChanTypeIndex = qint32(wholeNumber(row, "CHANNELTYPE_INDEX"));
        mCurrentChanFunctionIndex = qint32(wholeNumber(row, "CHANNELFUNCTION_INDEX"));
        mCurrentChanSetIndex = qint32(wholeNumber(row, "CHANNELSET_INDEX"));
        const QString typeKey = row.text("CHANNELTYPE_INDEX");
        if (!channelType || typeKey != previousType) {
            previousType = typeKey;
            channelType = addElement(module, "ChannelType");
            setAttribute(channelType, "index", typeKey);
            setAttribute(channelType, "attribute", row.value("CHANNELTYPE_ATTRIBUTE_NAME"));
            setAttribute(channelType, "feature", row.value("CHANNELTYPE_FEATURE_NAME"));
            setAttribute(channelType, "preset", row.value("CHANNELTYPE_PRESETTYPE_NAME"));
            if (wholeNumber(row, "CHANNELTYPE_PART") > 1)
                setAttribute(channelType, "part", row.value("CHANNELTYPE_PART"));
            setAttribute(channelType, "coarse", row.value("CHANNELTYPE_COARSE_VALUE"));
            if (wholeNumber(row, "CHANNELTYPE_FINE_VALUE") > 0)
                setAttribute(channelType, "fine", row.value("CHANNELTYPE_FINE_VALUE"));
            if (wholeNumber(row, "CHANNELTYPE_DEFAULT") > 0)
                setAttribute(channelType, "default", row.value("CHANNELTYPE_DEFAULT"));
            if (wholeNumber(row, "CHANNELTYPE_HIGHLIGHT_VALUE") >= 1)
                setAttribute(channelType, "highlight_value", row.value("CHANNELTYPE_HIGHLIGHT_VALUE"));
        }

        const QString subattribute = row.text("CHANNELFUNCTION_SUBATTRIBUTE");
        xmlNode* function = addElement(channelType, "ChannelFunction");
        setAttribute(function, "index", row.value("CHANNELFUNCTION_INDEX"));
        setAttribute(function, "from", row.value("CHANNELFUNCTION_FROM"));
        setAttribute(function, "to", row.value("CHANNELFUNCTION_TO"));
        setAttribute(function, "physfrom", row.value("CHANNELFUNCTION_PHYSFROM"));
        setAttribute(function, "physto", row.value("CHANNELFUNCTION_PHYSTO"));
        setAttribute(function, "min_dmx_24", row.value("CHANNELFUNCTION_MIN_DMX_24"));
        setAttribute(function, "max_dmx_24", row.value("CHANNELFUNCTION_MAX_DMX_24"));
        if (wholeNumber(row, "CHANNELFUNCTION_WHEEL_NUMBER") > 0)
            setAttribute(function, "wheel", row.value("CHANNELFUNCTION_WHEEL_NUMBER"));
        setAttribute(function, "subattribute", subattribute);
        const FunctionNames names =
            lookups.namesOfFunction(row.value("CHANNELFUNCTION_SUBATTRIBUTE"), row.value("CHANNELTYPE_ATTRIBUTE_NAME"));
        setAttribute(function, "attribute", names.attribute);
        setAttribute(function, "feature", names.feature);
        setAttribute(function, "preset", names.preset);

        // The placeholder of a function without sets is not written, and the sets that
        // are count 0, 1, 2... as written, so a file read back numbers them alike.
        qint64 written = 0;
        for (const store::Row* setRow :
             setsOf.value(functionKey(row.value("CHANNELTYPE_INDEX"), row.value("CHANNELFUNCTION_SUBATTRIBUTE")))) {
            const store::Row& set = *setRow;
            if (QString::compare(set.text("CHANNELSET_NAME"), QLatin1StringView("none defined"), Qt::CaseInsensitive) ==
                0)
                continue;
            xmlNode* channelSet = addElement(function, "ChannelSet");
            setAttribute(channelSet, "index", QByteArray::number(written++).constData());
            setAttribute(channelSet, "name", set.value("CHANNELSET_NAME"));
            setAttribute(channelSet, "from_dmx", set.value("CHANNELSET_FROM_DMX"));
            setAttribute(channelSet, "to_dmx", set.value("CHANNELSET_TO_DMX"));
            QString slotIndex;
            if (consolevalues::storedSlotForFile(set.text("CHANNELSET_SLOT_INDEX"), &slotIndex)) {
                setAttribute(channelSet, "slot_index", slotIndex);
                setAttribute(channelSet, "slot_from", set.value("CHANNELSET_SLOT_FROM"));
                setAttribute(channelSet, "slot_to", set.value("CHANNELSET_SLOT_TO"));
                setAttribute(channelSet, "auto_create", set.value("CHANNELSET_AUTO_CREATE"));
            }
        }
    }

    xmlNode* instances = addElement(fixtureType, "Instances");
    setAttribute(instances, "index", "1");
    xmlNode* instance = addElement(instances, "Instance");
    setAttribute(instance, "index", "0");
    setAttribute(instance, "module_index", "0");

    // Wheels: a new wheel begins whenever the wheel index changes, so a wheel whose
    // slot 0 is missing still gets its own element.
    xmlNode* wheels = addElement(fixtureType, "Wheels");
    setAttribute(wheels, "index", "2");
    const store::Rows slotRows = db.query(kWheelQuery, {}, &ok);
    if (!ok)
        return nullptr;
    xmlNode* wheel = nullptr;
    QString currentWheel;
    for (const store::Row& row : slotRows) {
        const QString wheelKey = row.text("WHEEL_INDEX");
        if (!wheel || wheelKey != currentWheel) {
            currentWheel = wheelKey;
            wheel = addElement(wheels, "Wheel");
            setAttribute(wheel, "index", wheelKey);
            setAttribute(wheel, "subattribute", row.value("WHEEL_SUBATTRIBUTE"));
            setAttribute(wheel, "attribute", row.value("WHEEL_ATTRIBUTE_NAME"));
            setAttribute(wheel, "feature", row.value("WHEEL_FEATURE_NAME"));
            setAttribute(wheel, "preset", row.value("WHEEL_PRESETTYPE_NAME"));
        }
        xmlNode* slot = addElement(wheel, "Slot");
        setAttribute(slot, "index", row.value("WHEEL_SLOT_INDEX"));
        setAttribute(slot, "media_name", row.value("WHEEL_SLOT_MEDIA_NAME"));
        setAttribute(slot, "r", row.value("WHEEL_SLOT_MEDIA_RED"));
        setAttribute(slot, "g", row.value("WHEEL_SLOT_MEDIA_GREEN"));
        setAttribute(slot, "b", row.value("WHEEL_SLOT_MEDIA_BLUE"));
    }

    // Macros, likewise by macro index.
    xmlNode* macros = addElement(fixtureType, "FixtureMacroCollect");
    setAttribute(macros, "index", "5");
    const store::Rows steps = db.query(kMacroQuery, {}, &ok);
    if (!ok)
        return nullptr;
    xmlNode* macro = nullptr;
    QString currentMacro;
    for (const store::Row& row : steps) {
        const QString macroKey = row.text("MACRO_FIXTUREMACRO_INDEX");
        if (!macro || macroKey != currentMacro) {
            currentMacro = macroKey;
            macro = addElement(macros, "FixtureMacro");
            setAttribute(macro, "index", macroKey);
            setAttribute(macro, "name", row.value("MACRO_FIXTUREMACRO_NAME"));
        }
        xmlNode* step = addElement(macro, "FixtureMacroStep");
        setAttribute(step, "index", row.value("MACRO_FIXTUREMACROSTEP_INDEX"));
        setAttribute(step, "duration", row.value("MACRO_FIXTUREMACROSTEP_DURATION"));
        setAttribute(step, "dmx_value", row.value("MACRO_FIXTUREMACROSTEP_DMX_VALUE"));
        setAttribute(step, "attribute", row.value("MACRO_FIXTUREMACROSTEP_ATTRIBUTE"));
        setAttribute(step, "instance_index", "0");
    }
    return doc;
}

bool XmlWriteFixtureType::writeXMLData02SetExportLocation() {
    if (!Module1::chosenFolder)
        return true;
    // The first pass starts at the drive's root; later passes find Module1::chosenFolder
    // inside a console folder and start from the same root again.
    if (!driveRoot_)
        driveRoot_ = *Module1::chosenFolder;
    const QString& root = *driveRoot_;

    QString obl2, obl2Library, tam3, tam3Library;
    if (!ensureChildFolder(root, QStringLiteral("obl2"), &obl2))
        return false;
    Module1::chosenFolder = obl2;
    if (!ensureChildFolder(obl2, QStringLiteral("library"), &obl2Library))
        return false;
    if (!ensureChildFolder(root, QStringLiteral("tam3"), &tam3))
        return false;
    Module1::chosenFolder = tam3;
    if (!ensureChildFolder(tam3, QStringLiteral("library"), &tam3Library))
        return false;
    // A console folder that is a link to somewhere else would take the export off the drive.
    for (const QString& folder : {obl2Library, tam3Library}) {
        if (!liesInside(root, folder)) {
            UserInteraction::current().showMessage(
                QStringLiteral("The folder %1 lies outside the drive %2; nothing was exported.")
                    .arg(shown(folder), shown(root)));
            return false;
        }
    }
    exportLocationObl2 = obl2Library;
    exportLocationTam3 = tam3Library;
    return true;
}

QString XmlWriteFixtureType::fileNameProblem(const QString& name) {
    if (name.isEmpty() || name == QLatin1StringView(".") || name == QLatin1StringView(".."))
        return QStringLiteral("The file name \"%1.xml\" cannot be used. Please change the manufacturer, name or mode.")
            .arg(name);
    if (name.toUtf8().size() > 200)
        return QStringLiteral("The file name \"%1.xml\" is too long. Please shorten the manufacturer, name or mode.")
            .arg(name);
    return {};
}

QByteArray XmlWriteFixtureType::indentedText(xmlDoc* document, QString* error) {
    xsltStylesheet* sheet = identityStylesheet();
    if (!sheet) {
        if (error)
            *error = QStringLiteral("the indenting stylesheet could not be read");
        return {};
    }
    XmlDocPtr result(xsltApplyStylesheet(sheet, document, nullptr));
    if (!result) {
        if (error)
            *error = QStringLiteral("the document could not be indented");
        return {};
    }
    xmlChar* bytes = nullptr;
    int size = 0;
    if (xsltSaveResultToString(&bytes, &size, result.get(), sheet) != 0 || !bytes) {
        if (error)
            *error = QStringLiteral("the indented document could not be serialised");
        return {};
    }
    QByteArray text(reinterpret_cast<const char*>(bytes), size);
    xmlFree(bytes);
    return text;
}

void XmlWriteFixtureType::writeXMLData03ExportXMLFiles(xmlDoc* document) {
    UserInteraction& ui = UserInteraction::current();
    if (!writeXMLData02SetExportLocation())
        return;
    if (!exportLocationTam3 || !exportLocationObl2)
        return;

    const QString name = Module1::GenerateFileName();
    const QString problem = fileNameProblem(name);
    if (!problem.isEmpty()) {
        ui.showMessage(problem);
        return;
    }
    const QString fileName = name + QStringLiteral(".xml");
    const QString first = QDir(*exportLocationObl2).filePath(fileName);
    if (QFileInfo::exists(first) || QFileInfo(first).isSymLink()) {
        const QString answer = Module1::displayDialogBox(
            QStringLiteral("FixtureType file: ") + fileName + QStringLiteral(" already exists"),
            QStringLiteral("Overwrite"), QStringLiteral("Cancel"), QStringLiteral("FALSE>>>>"), false);
        if (answer == QLatin1StringView("cancelPressed"))
            return;
    }

    // On a drive, a file that is a link to somewhere else is not followed off the drive.
    const QString second = QDir(*exportLocationTam3).filePath(fileName);
    if (driveRoot_) {
        for (const QString& target : {first, second}) {
            if (QFileInfo(target).isSymLink() && !liesInside(*driveRoot_, target)) {
                ui.showMessage(QStringLiteral("The fixture file %1 points outside the drive %2; nothing was exported.")
                                   .arg(shown(target), shown(*driveRoot_)));
                return;
            }
        }
    }

    QString error;
    const QByteArray text = indentedText(document, &error);
    if (text.isEmpty()) {
        ui.showMessage(QStringLiteral("The fixture file %1 could not be written: %2").arg(shown(first), error));
        return;
    }
    xmlDataToExport = QString::fromUtf8(text);

    QString reason;
    if (!writeWhole(first, text, &reason)) {
        ui.showMessage(QStringLiteral("The fixture file %1 could not be written: %2").arg(shown(first), reason));
        return;
    }
    // A folder export names one folder twice: one file, written once.
    if (QDir::cleanPath(second) != QDir::cleanPath(first) && !writeWhole(second, text, &reason)) {
        ui.showMessage(QStringLiteral("The fixture file %1 could not be written: %2\nThe copy %3 was written.")
                           .arg(shown(second), reason, shown(first)));
        return;
    }
    exchangedwork::exported(document);
    ui.showMessage(QStringLiteral("Your fixture file ") + name + QStringLiteral(" has been exported"));
    Module1::chosenFolder.reset();
}
