#pragma once

#include <QString>

// Whether an attribute is already carried by a stored channel row, and which of the
// colour-mix attributes are. The DMX channel dialog creates one per question.
class AttributesAlreadyUsed {
public:
    // Set by CheckUsedColours; never cleared, so a second call can only add flags.
    bool COLORRGB1 = false;
    bool COLORRGB2 = false;
    bool COLORRGB3 = false;
    bool COLORRGB4 = false;
    bool COLORRGB5 = false;

    // "used" or "not used"; empty text when the query failed (the failure has been
    // shown). The database compares the name, so letter case counts here.
    QString CheckAttributeAlreadyUsed(const QString& name);
    // Sets the flag of each COLORRGB1..COLORRGB5 that some row carries, ignoring case.
    void CheckUsedColours();
};
