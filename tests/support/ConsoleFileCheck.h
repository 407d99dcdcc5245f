#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The rules a console relies on when it loads a fixture-type file, held against a file
// as it was written: every number attribute a number of its kind (channel numbers
// 1-512, DMX values inside the channel's resolution, the lower end of a range not above
// the upper), every slot a set selects present in the wheel its function names, every
// macro step naming an attribute a channel has, and no attribute holding a placeholder
// text. Each value is judged by its rule in store/ConsoleValues, the rule the windows
// and the export use.
namespace consolefile {

enum class Rule {
    Value,          // the value is not one its attribute takes
    Order,          // a range's lower end lies above its upper end
    Slot,           // a slot the function's wheel does not hold
    MacroAttribute, // a macro step names no channel's attribute
    Placeholder,    // a text that stands in a field until the user chooses
    Unreadable,     // the file is not XML a console can read to its end
};

struct Violation {
    Rule rule;
    // Where: the element's path from the root, repeated elements with their position
    // among their like siblings counted from 1 ("/ZQ/.../ChannelType[2]/ChannelSet[1]").
    QString path;
    QString element;
    QString attribute;
    QString value;
    // What is wrong, as the rule says it.
    QString problem;

    // One line: path/@attribute = "value": problem.
    QString text() const;
};

// A violation the caller knows of: a value a test file brings on purpose, or a fault
// that is known and being mended elsewhere. It covers the violations of that element
// and attribute, of that value and rule where it names them.
struct Allowance {
    QString element;
    QString attribute;
    std::optional<QString> value;
    std::optional<Rule> rule;
    // Why it is allowed: what the file means by it, or which fault it is.
    QString why;

    bool covers(const Violation& v) const;
};

// Every violation of the file, in document order (the ones that need the whole file,
// slots and macro attributes, after the others).
QList<Violation> violations(const QByteArray& xml);

// The violations no allowance covers, one line each; empty when the file is usable.
QStringList unallowed(const QByteArray& xml, const QList<Allowance>& allowed = {});

// The unusable values a file of tests/data brings on purpose, by its name; an import
// keeps them, so every export of it holds them too.
QList<Allowance> unusableOnPurpose(const QString& dataFile);

// What the files a test imported bring: the import keeps a file's values, so every
// export after it may hold them (those a file of tests/data brings on purpose, and
// whatever else the file itself holds that a console cannot use). Noted as the program
// opens each file; forgotten as the next test starts.
void noteImportedFile(const QString& path);
void forgetImportedFiles();
QList<Allowance> importedFilesBring();

// Holds a file the running test exported to the rules: the test fails, naming each
// violation that no file it imported brings and no allowance given covers.
void expectUsable(const QByteArray& file, const QList<Allowance>& alsoAllowed = {});

} // namespace consolefile
