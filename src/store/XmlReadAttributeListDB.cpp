/*
 * Loads the preset-type catalogue into presettypes_table as an event reader. Each start tag
 * records the name and pretty name of the level just opened, plus the special flag for attributes.
 * Each subattribute's end tag writes one row from whatever those levels hold at that moment. The
 * attribute's end tag marks the next row as the first of its attribute, and each written row
 * clears that mark. loadDocument wraps load for callers that only need failures shown to the user,
 * and loadAttributeList hands it the bundled resource through storeWhole.
 */
#include "store/XmlReadAttributeListDB.h"

#include "store/Catalogues.h"
#include "store/Database.h"
#include "store/UserInteraction.h"

namespace {

// The attributes the attribute picker lists first. BEAM names no attribute of the
// catalogue; it stays in the list all the same.
const char* const kCommonAttributes[] = {
    "SCROLLER", "DIM",   "PAN",       "TILT", "COLORRGB1", "COLORRGB2", "COLORRGB3", "COLOR1",
    "COLOR2",   "GOBO1", "GOBO1_POS", "BEAM", "IRIS",      "EDGE",      "FROST",     "DUMMY",
};

// Eleven placeholders, bound in writeRow in this column order; COMMON and FIRSTSUBATTRIBUTE carry
// the texts True or False.
constexpr const char* kInsertRow = "INSERT INTO presettypes_table (PRESETTYPE_NAME, PRESETTYPE_PRETTYNAME, "
                                   "FEATURE_NAME, FEATURE_PRETTYNAME, "
                                   "ATTRIBUTE_NAME, ATTRIBUTE_PRETTYNAME, ATTRIBUTE_SPECIAL, "
                                   "SUBATTRIBUTE_NAME, SUBATTRIBUTE_PRETTYNAME, COMMON, "
                                   "FIRSTSUBATTRIBUTE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Text comparisons ignore letter case throughout the program, these included.
QString commonFlag(const QString& attribute) {
    // A listed name matches in any letter case, so "dim" or "Dim" gives True, while "ZOOM" gives
    // False.
    for (const char* common : kCommonAttributes) {
        if (QString::compare(attribute, QLatin1StringView(common), Qt::CaseInsensitive) == 0)
            return QStringLiteral("True");
    }
    return QStringLiteral("False");
}

} // namespace

XmlReadAttributeListDB::XmlReadAttributeListDB(store::Database& db) : db_(db) {}

bool XmlReadAttributeListDB::load(const QByteArray& document, QString* error) {
    return parse(document, error);
}

void XmlReadAttributeListDB::loadDocument(store::Database& db, const QByteArray& document) {
    XmlReadAttributeListDB reader(db);
    QString error;
    // A document that is not well-formed has written no rows, so this message is the only sign
    // that the catalogue stayed empty.
    if (!reader.load(document, &error))
        UserInteraction::current().showMessage(
            QStringLiteral("The preset-type catalogue could not be read: ") + error);
}

void XmlReadAttributeListDB::startElement(const QString& name, const XmlAttributes& attributes) {
    // An attribute missing from a tag reads as empty text, so that level's field is emptied rather
    // than keeping the previous element's value.
    if (sameName(name, "presettype")) {
        PresetTypeName = attributes.value("name");
        PresetTypePretty = attributes.value("prettyname");
    } else if (sameName(name, "feature")) {
        FeatureName = attributes.value("name");
        FeaturePretty = attributes.value("prettyname");
    } else if (sameName(name, "attribute")) {
        AttributeName = attributes.value("name");
        AttributePretty = attributes.value("prettyname");
        AttributeSpecial = attributes.value("special");
    } else if (sameName(name, "subattribute")) {
        SubAttributeName = attributes.value("name");
        SubAttributePretty = attributes.value("prettyname");
    }
}

void XmlReadAttributeListDB::endElement(const QString& name) {
    if (sameName(name, "attribute")) {
        // This is set after the attribute's own rows, so it applies to the first subattribute of
        // the next attribute; the initial value covers the very first one.
        firstsubattribute = QStringLiteral("True");
    } else if (sameName(name, "subattribute")) {
        // The row goes out at the subattribute's end tag; the mark then drops to False for the
        // rest of this attribute's rows.
        writeRow();
        firstsubattribute = QStringLiteral("False");
    }
}

// Catalogue rows are written without messages, whoever calls the loader: a row the
// database refuses is rolled back and the load goes on with the next one.
void XmlReadAttributeListDB::writeRow() {
    store::QuietWrites quiet(db_);
    db_.write(kInsertRow, {PresetTypeName, PresetTypePretty, FeatureName, FeaturePretty, AttributeName,
                           AttributePretty, AttributeSpecial, SubAttributeName, SubAttributePretty,
                           commonFlag(AttributeName), firstsubattribute});
}

namespace catalogues {

void loadAttributeList(store::Database& db) {
    storeWhole(db, "preset-type",
               [&db] { XmlReadAttributeListDB::loadDocument(db, resourceDocument("AttributeListDocument.xml")); });
}

} // namespace catalogues
