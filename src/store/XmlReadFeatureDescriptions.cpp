#include "store/XmlReadFeatureDescriptions.h"

#include "store/Catalogues.h"
#include "store/Database.h"

void XmlReadFeatureDescriptions::startElement(const QString& name, const XmlAttributes& attributes) {
    zCurrentNode = name;
    if (sameName(name, "Feature")) {
        FeatureName = attributes.value("FeatureName");
        FeatureNameZQ = FeatureName.toUpper();
        FeatureNameZQ.remove(u' ');
    } else if (sameName(name, "DefaultValue")) {
        FeatureUnitName = attributes.value("UnitName");
    } else if (sameName(name, "FeatureGroup")) {
        // A group without a description of its own must not show the previous group's.
        resetGroupDescription();
    }
}

void XmlReadFeatureDescriptions::characters(const QString& text) {
    // The base hands over the whole text between two tags, so a text written with an
    // entity or a CDATA section in it is tested and taken as one piece. Text without a
    // letter or a digit is the layout between elements.
    if (!holdsLetterOrDigit(text))
        return;
    if (sameName(zCurrentNode, "FeatureGroupDescription"))
        FeatureDescription = text;
    else if (sameName(zCurrentNode, "DefaultValue"))
        FeatureDefaultValue = text;
}

void XmlReadFeatureDescriptions::endElement(const QString& name) {
    if (sameName(name, "Feature")) {
        db_.write("INSERT INTO featuredescriptions_table (FEATURE_NAME, FEATURE_NAME_ZQ, FEATURE_DESCRIPTION, "
                  "FEATURE_UNIT_NAME, FEATURE_DEFAULT_VALUE) VALUES (?, ?, ?, ?, ?)",
                  {FeatureName, FeatureNameZQ, FeatureDescription, FeatureUnitName, FeatureDefaultValue});
        // The description belongs to the group and stays for its later features.
        FeatureName.clear();
        FeatureNameZQ.clear();
        FeatureUnitName.clear();
        FeatureDefaultValue.clear();
    } else if (sameName(name, "FeatureGroup")) {
        // A Feature standing outside any group after this one has no group description.
        resetGroupDescription();
    }
}

namespace catalogues {

void loadFeatureDescriptions(store::Database& db) {
    storeWhole(db, "feature-description", [&db] {
        XmlReadFeatureDescriptions reader(db);
        reader.parse(resourceDocument("FeatureDescriptionsDocument.xml"));
    });
}

} // namespace catalogues
