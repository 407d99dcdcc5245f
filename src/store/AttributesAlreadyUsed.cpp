/*
 * Answers two questions about stored channel rows, one query each: whether an attribute name
 * appears at all, and which of COLORRGB1 to COLORRGB5 appear.
 */
#include "store/AttributesAlreadyUsed.h"

#include "store/Module1.h"

QString AttributesAlreadyUsed::CheckAttributeAlreadyUsed(const QString& name) {
    bool ok = false;
    // One row is enough to answer; there is no need to fetch every channel set.
    const store::Rows rows = Module1::myDB->query(
        "SELECT 1 FROM channeltype_table WHERE CHANNELTYPE_ATTRIBUTE_NAME = ? LIMIT 1", {name}, &ok);
    // A failed query returns empty text, so callers can tell it apart from either answer.
    if (!ok)
        return QString();
    return rows.empty() ? QStringLiteral("not used") : QStringLiteral("used");
}

void AttributesAlreadyUsed::CheckUsedColours() {
    bool ok = false;
    const store::Rows rows =
        Module1::myDB->query("SELECT DISTINCT CHANNELTYPE_ATTRIBUTE_NAME FROM channeltype_table", {}, &ok);
    if (!ok)
        return;
    // Index i stands for COLORRGB(i+1): a row named "colorrgb3" matches at i = 2 and sets
    // COLORRGB3.
    bool* const flags[] = {&COLORRGB1, &COLORRGB2, &COLORRGB3, &COLORRGB4, &COLORRGB5};
    for (const store::Row& row : rows) {
        const QString attribute = row.text("CHANNELTYPE_ATTRIBUTE_NAME");
        for (int i = 0; i < 5; ++i) {
            if (QString::compare(attribute, QStringLiteral("COLORRGB%1").arg(i + 1), Qt::CaseInsensitive) == 0) {
                *flags[i] = true;
                break;
            }
        }
    }
}
