#include "support/WorkingDatabase.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The channel-set dialog and the subattribute panel look descriptions and units up by
// subattribute name, so the two catalogues must agree on those names.
TEST(Catalogues, FeatureDescriptionsCoverTheCatalogueSubattributes) {
    useFreshWorkingDatabase();
    auto& db = *Module1::myDB;
    const auto covered = db.query("SELECT COUNT(DISTINCT SUBATTRIBUTE_NAME) AS C FROM presettypes_table "
                                  "WHERE SUBATTRIBUTE_NAME IN (SELECT FEATURE_NAME_ZQ FROM featuredescriptions_table)");
    EXPECT_GE(covered.at(0).integer("C"), 1047);
    const auto orphans = db.query("SELECT FEATURE_NAME_ZQ FROM featuredescriptions_table WHERE FEATURE_NAME_ZQ NOT IN "
                                  "(SELECT SUBATTRIBUTE_NAME FROM presettypes_table)");
    QStringList names;
    for (const auto& row : orphans)
        names << row.text("FEATURE_NAME_ZQ");
    EXPECT_TRUE(names.isEmpty()) << "descriptions no subattribute can reach: " << names.join(", ").toStdString();
    const auto gels = db.query("SELECT COUNT(*) AS C FROM swatchbook_table");
    EXPECT_GT(gels.at(0).integer("C"), 1000);
}

} // namespace
