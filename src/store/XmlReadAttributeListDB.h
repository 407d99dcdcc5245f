#pragma once

#include "store/XmlEventReader.h"

#include <QByteArray>
#include <QString>

namespace store {
class Database;
}

// Reads the preset-type catalogue (PresetTypes > presettype > feature > attribute >
// subattribute) and writes one presettypes_table row per subattribute, in document
// order, each by its own write (in the loader, all inside one frame).
//
// The properties hold the last value read at each level and are never emptied: a row
// carries the values of whatever elements were opened last above it, even when the
// document strays from the usual nesting.
class XmlReadAttributeListDB : public XmlEventReader {
public:
    explicit XmlReadAttributeListDB(store::Database& db);

    // Parses the whole document and writes its rows. A document that is not
    // well-formed writes nothing and answers false, with the parser's message.
    bool load(const QByteArray& document, QString* error = nullptr);

    // Loads a document into the database's presettypes_table; a document that cannot
    // be read is reported to the user, so the program never runs on an empty catalogue
    // without saying why.
    static void loadDocument(store::Database& db, const QByteArray& document);

    QString AttributeName;
    QString AttributePretty;
    QString AttributeSpecial;
    QString FeatureName;
    QString FeaturePretty;
    // "True" while the next row is the first of its attribute.
    QString firstsubattribute = QStringLiteral("True");
    QString PresetTypeName;
    QString PresetTypePretty;
    QString SubAttributeName;
    QString SubAttributePretty;

protected:
    void startElement(const QString& name, const XmlAttributes& attributes) override;
    void endElement(const QString& name) override;

private:
    void writeRow();

    store::Database& db_;
};
