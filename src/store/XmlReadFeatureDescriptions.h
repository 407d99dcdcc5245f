#pragma once

#include "store/XmlEventReader.h"

#include <QString>

namespace store {
class Database;
}

// Reads the feature-description catalogue and writes one featuredescriptions_table row
// per Feature, in document order, each by its own write. A feature's row carries
// the description of the FeatureGroup that holds it, and the unit and default value
// of its own DefaultValue.
class XmlReadFeatureDescriptions : public XmlEventReader {
public:
    explicit XmlReadFeatureDescriptions(store::Database& db) : db_(db) {}

    QString FeatureDefaultValue;
    QString FeatureDescription;
    QString FeatureName;
    QString FeatureNameZQ;
    QString FeatureUnitName;
    QString zCurrentNode;

protected:
    void characters(const QString& text) override;
    void endElement(const QString& name) override;
    void startElement(const QString& name, const XmlAttributes& attributes) override;

private:
    void resetGroupDescription() { FeatureDescription.clear(); }

    store::Database& db_;
};
