/*
 * Answers each dialog request from the queue the test filled, first in first out, after recording
 * what was asked. An empty queue answers as a cancel. reset puts every record and every queue back
 * to empty. scripted() hands every caller the same instance.
 */
#include "support/ScriptedInteraction.h"

#include "support/ConsoleFileCheck.h"

QString ScriptedInteraction::askQuestion(const QString& message, const QString& action, const QString& cancel,
                                         const QString& alternate, bool showAlternate) {
    questions.append({message, action, cancel, alternate, showAlternate});
    // takeFirst removes the answer it returns, so each scripted answer serves one question only.
    return answers.isEmpty() ? QStringLiteral("cancelPressed") : answers.takeFirst();
}

QString ScriptedInteraction::chooseOpenFile(const QString& title, const QStringList& nameFilters) {
    fileDialogTitles.append(title);
    fileDialogFilters.append(nameFilters);
    const QString path = openFiles.isEmpty() ? QString() : openFiles.takeFirst();
    // Only a path actually chosen is noted as imported. A cancel, whether scripted as "" or
    // unscripted, notes nothing.
    if (!path.isEmpty())
        consolefile::noteImportedFile(path);
    return path;
}

QString ScriptedInteraction::chooseFolder(const QString& title, const QString& actionCaption) {
    folderDialogTitles.append(title);
    folderDialogActions.append(actionCaption);
    return folders.isEmpty() ? QString() : folders.takeFirst();
}

std::optional<QColor> ScriptedInteraction::chooseColour(const QColor& initial, const QString& prompt) {
    colourDialogs.append({initial, prompt});
    return colours.isEmpty() ? std::nullopt : colours.takeFirst();
}

void ScriptedInteraction::reset() {
    *this = ScriptedInteraction();
}

ScriptedInteraction& scripted() {
    static ScriptedInteraction instance;
    return instance;
}
