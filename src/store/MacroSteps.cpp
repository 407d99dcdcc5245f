#include "store/MacroSteps.h"

#include "store/ConsoleValues.h"
#include "store/Database.h"
#include "store/Module1.h"
#include "store/UserInteraction.h"

#include <QStringList>

namespace macrosteps {

namespace {

// A channel of the step's attribute, letter case ignored as the database ignores it.
// The channels' attributes are read once for all steps, not once per step.
#define MACRO_STEP_HAS_CHANNEL                                                                                     \
    "COALESCE(m.MACRO_FIXTUREMACROSTEP_ATTRIBUTE COLLATE NOCASE IN "                                               \
    "(SELECT c.CHANNELTYPE_ATTRIBUTE_NAME FROM channeltype_table AS c), 0)"

// The steps as the file held them, values copied as stored so that a step the editor
// loads and stores again unchanged compares equal to its copy.
constexpr const char* kRememberImported =
    "INSERT INTO macro_imported_table (MACRO_FIXTUREMACRO_INDEX, MACRO_FIXTUREMACROSTEP_DURATION, "
    "MACRO_FIXTUREMACROSTEP_DMX_VALUE, MACRO_FIXTUREMACROSTEP_ATTRIBUTE, MACRO_FILE_HAD_CHANNEL) "
    "SELECT m.MACRO_FIXTUREMACRO_INDEX, m.MACRO_FIXTUREMACROSTEP_DURATION, m.MACRO_FIXTUREMACROSTEP_DMX_VALUE, "
    "m.MACRO_FIXTUREMACROSTEP_ATTRIBUTE, " MACRO_STEP_HAS_CHANNEL " FROM macro_table AS m ORDER BY m.P_KEY";

// Every step in the order the editor lists them, with whether a channel has its
// attribute now and, for a step exactly as an imported file held it, whether that file
// had one (null for a step made or changed since).
constexpr const char* kSteps =
    "SELECT m.MACRO_FIXTUREMACRO_INDEX, m.MACRO_FIXTUREMACRO_NAME, m.MACRO_FIXTUREMACROSTEP_DURATION, "
    "m.MACRO_FIXTUREMACROSTEP_DMX_VALUE, m.MACRO_FIXTUREMACROSTEP_ATTRIBUTE, " MACRO_STEP_HAS_CHANNEL
    " AS HAS_CHANNEL, "
    "(SELECT MAX(f.MACRO_FILE_HAD_CHANNEL) FROM macro_imported_table AS f "
    "WHERE f.MACRO_FIXTUREMACRO_INDEX IS m.MACRO_FIXTUREMACRO_INDEX "
    "AND f.MACRO_FIXTUREMACROSTEP_DURATION IS m.MACRO_FIXTUREMACROSTEP_DURATION "
    "AND f.MACRO_FIXTUREMACROSTEP_DMX_VALUE IS m.MACRO_FIXTUREMACROSTEP_DMX_VALUE "
    "AND f.MACRO_FIXTUREMACROSTEP_ATTRIBUTE IS m.MACRO_FIXTUREMACROSTEP_ATTRIBUTE) AS FILE_HAD_CHANNEL "
    "FROM macro_table AS m ORDER BY m.MACRO_FIXTUREMACRO_INDEX, m.MACRO_FIXTUREMACROSTEP_INDEX, m.P_KEY";

#undef MACRO_STEP_HAS_CHANNEL

QString noChannel(const QString& attribute) {
    return QStringLiteral("no channel of the fixture type has the attribute %1.").arg(attribute);
}

// What keeps one step out of a console's file; empty when nothing does.
QStringList stepProblems(const store::Row& step) {
    const QString attribute = step.text("MACRO_FIXTUREMACROSTEP_ATTRIBUTE");
    const bool hasChannel = step.integer("HAS_CHANNEL") != 0;
    if (!step.isNull("FILE_HAD_CHANNEL")) {
        // As its file held it: refused only for a channel the user has deleted since.
        if (step.integer("FILE_HAD_CHANNEL") != 0 && !hasChannel)
            return {noChannel(attribute)};
        return {};
    }
    QStringList problems;
    if (attribute.trimmed().isEmpty() || consolevalues::isPlaceholder(attribute))
        problems.append(QStringLiteral("no attribute is chosen."));
    else if (!hasChannel)
        problems.append(noChannel(attribute));
    if (const QString p = valueProblem(step.text("MACRO_FIXTUREMACROSTEP_DMX_VALUE")); !p.isEmpty())
        problems.append(p);
    if (const QString p = holdProblem(step.text("MACRO_FIXTUREMACROSTEP_DURATION")); !p.isEmpty())
        problems.append(p);
    return problems;
}

} // namespace

QString valueProblem(const QString& text) {
    return consolevalues::macroValueProblem(kValueColumn, text);
}

QString holdProblem(const QString& text) {
    return consolevalues::macroHoldProblem(kHoldColumn, text);
}

bool rememberImportedSteps() {
    return Module1::myDB && Module1::myDB->write(kRememberImported);
}

bool exportAllowed() {
    if (!Module1::myDB)
        return false;
    bool ok = false;
    const store::Rows steps = Module1::myDB->query(kSteps, {}, &ok);
    if (!ok)
        return false;
    QStringList lines;
    QString macro;
    int number = 0;
    for (const store::Row& step : steps) {
        const QString index = step.text("MACRO_FIXTUREMACRO_INDEX");
        number = index == macro ? number + 1 : 1;
        macro = index;
        const QStringList problems = stepProblems(step);
        if (problems.isEmpty())
            continue;
        const QString attribute = step.text("MACRO_FIXTUREMACROSTEP_ATTRIBUTE");
        // One pass over the pattern: a name holding "%1" stays as it is.
        lines.append(QStringLiteral("Macro \"%1\", step %2%3: %4")
                         .arg(step.text("MACRO_FIXTUREMACRO_NAME"), QString::number(number),
                              attribute.isEmpty() ? QString() : QStringLiteral(" (") + attribute + u')',
                              problems.join(u' ')));
    }
    if (lines.isEmpty())
        return true;
    UserInteraction::current().showMessage(
        QStringLiteral("The fixture type was not exported: a console cannot run these macro steps. "
                       "Please correct them in Tools > Macros.\n") +
        lines.join(u'\n'));
    return false;
}

} // namespace macrosteps
