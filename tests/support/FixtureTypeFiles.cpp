/*
 * Runs the program's File menu export and import through the scripted interaction and reads back
 * what was written.
 */
#include "support/FixtureTypeFiles.h"

#include "shell/App.h"
#include "store/Module1.h"
#include "support/ConsoleFileCheck.h"
#include "support/ScriptedInteraction.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

QByteArray FixtureTypeFiles::exportFixtureType() {
    // std::list keeps each folder at its address as more are added, so this reference and earlier
    // exports stay valid.
    QTemporaryDir& dir = folders.emplace_back();
    scripted().folders.append(dir.path());
    Module1::ChooseExportFile();
    const QStringList files = QDir(dir.path()).entryList({"*.xml"}, QDir::Files);
    if (files.size() != 1)
        return {};
    lastExport = dir.filePath(files.front());
    QFile f(lastExport);
    const QByteArray written = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    consolefile::expectUsable(written);
    return written;
}

void FixtureTypeFiles::importFixtureType(App& app, const QString& path) {
    scripted().openFiles.append(path);
    const qsizetype asked = scripted().questions.size();
    scripted().answers.prepend(QStringLiteral("actionPressed"));
    app.menuBar().item("FileImport")->trigger();
    // When no question was asked, the prepended answer is taken back so it cannot answer a later
    // one.
    if (scripted().questions.size() == asked)
        scripted().answers.removeFirst();
}

QStringList FixtureTypeFiles::openingTags(const QByteArray& xml, const char* element) {
    QStringList found;
    // The pattern needs a space after the name, so tags without attributes are not found.
    const QRegularExpression tag(QStringLiteral("<%1 [^>]*>").arg(QLatin1StringView(element)));
    auto it = tag.globalMatch(QString::fromUtf8(xml));
    while (it.hasNext())
        found.append(it.next().captured(0));
    return found;
}
