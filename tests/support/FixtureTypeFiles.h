#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <list>

class App;

// The fixture type written and read through the program's own File menu commands, as
// the user does, each export into a folder of its own so that earlier files stay to
// compare or import again.
class FixtureTypeFiles {
protected:
    // Exports to a new folder; the file's bytes, empty unless exactly one was written.
    // The file's path stays in lastExport.
    QByteArray exportFixtureType();

    // File > Import with that file chosen; when the program asks whether the work it
    // holds may go, the user lets it go.
    static void importFixtureType(App& app, const QString& path);

    // The opening tags of the elements of that name, in document order.
    static QStringList openingTags(const QByteArray& xml, const char* element);

    std::list<QTemporaryDir> folders;
    QString lastExport;
};
