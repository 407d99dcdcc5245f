#pragma once

#include <QString>

// What the fixture macros may hand to a console. A step the user made or changed names
// an attribute of one of the fixture type's channels, with a value and a hold a console
// can run. A step exactly as an imported file held it is written as held: files from
// other editors carry steps on attributes they have no channel of, and values of their
// own. Only when that file had a channel of the step's attribute, and the channel has
// gone since, is such a step refused too.
namespace macrosteps {

// The step list's headings, which the messages name as the user sees them.
inline const QString kAttributeColumn = QStringLiteral("Attribute");
inline const QString kValueColumn = QStringLiteral("Value (0-255)");
inline const QString kHoldColumn = QStringLiteral("Hold Duration (sec)");

// Why text left in a step's value or hold cell cannot be kept; empty when it can.
QString valueProblem(const QString& text);
QString holdProblem(const QString& text);

// Remembers every macro step stored now as the imported file held it, and whether that
// file had a channel of the step's attribute. Run by the import inside its own frame,
// once the file's rows are stored; a refusal of the database fails that frame.
bool rememberImportedSteps();

// Whether every stored step can be written. When not, one message has said why, naming
// each step a console could not run by its macro's name and its number in the editor's
// step list (from 1), or a failed query has shown its own.
bool exportAllowed();

} // namespace macrosteps
