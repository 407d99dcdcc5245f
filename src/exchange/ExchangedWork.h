#pragma once

#include <QString>

typedef struct _xmlDoc xmlDoc;

// Whether the fixture type under edit holds work that neither the last export wrote
// nor the last import read: what New FixtureType, Import and closing the main window
// would lose.
//
// The work is judged by what it is, not by which commands ran since: the document the
// export would write now, against the one the last export wrote or the last import
// (or New) left. A neutral edit leaves the export's bytes as they were, so it counts as
// no change; a header field typed and typed back neither. The document is built on the
// export's own numbering inside a transaction that is always rolled back, so judging
// changes nothing and shows nothing. It is built only when one of these commands asks,
// never after every command, and not even then while no row has been written and the
// list and the header are as they were; the document of the work an import or New
// leaves is built only once the first change of it is about to start.
namespace exchangedwork {

// The question these commands ask before the work goes.
inline const QString kChangesLost = QStringLiteral("Any changes made since the last export will be lost.");

// The export has written this document (built after its numbering): the work is what
// the file holds.
void exported(xmlDoc* document);
// The editor holds what the commands compare with from now on: after an import, after
// New FixtureType.
void settled();
// A new main window holds no work: nothing is compared until the next export, import
// or New.
void forget();

// While it lives, the work under edit is being replaced (an import, New): what the
// replacement writes builds no document of the work it replaces. When the replacement
// fails, the work it left stays the one compared with.
class Replacing {
public:
    Replacing();
    ~Replacing();
    Replacing(const Replacing&) = delete;
    Replacing& operator=(const Replacing&) = delete;
};

// Whether the editor holds work that the last export, import or New did not leave:
// never on an editor without channels, wheels or macros whose header is as a new main
// window shows it, unless it holds input not stored yet. Input typed, picked or moved
// in an open window (or a range field of the main window) and not stored is such work
// always, also when the stored work is as the last export left it.
bool holdsChangedWork();

// Asks "Any changes made since the last export will be lost." with the command's
// caption and "Cancel" when the editor holds changed work. Answers whether the command
// may go on: true when nothing would be lost or the user agreed.
bool mayDiscardWork(const QString& actionCaption);

} // namespace exchangedwork
