#pragma once

#include "store/UserInteraction.h"

#include <QList>
#include <QStringList>

// Records every message and question and answers from a script, so no test ever
// waits on a dialog. With nothing scripted, a question answers "cancelPressed" and a
// file or folder dialog is cancelled.
class ScriptedInteraction : public UserInteraction {
public:
    struct Question {
        QString message, action, cancel, alternate;
        bool showAlternate = false;
    };

    void showMessage(const QString& text) override { messages.append(text); }
    QString askQuestion(const QString& message, const QString& action, const QString& cancel,
                        const QString& alternate, bool showAlternate) override;
    QString chooseOpenFile(const QString& title, const QStringList& nameFilters) override;
    QString chooseFolder(const QString& title, const QString& actionCaption) override;
    std::optional<QColor> chooseColour(const QColor& initial, const QString& prompt) override;
    QList<MountedVolume> mountedVolumes() override { return volumes; }

    void reset();

    // What happened.
    QStringList messages;
    QList<Question> questions;
    QStringList fileDialogTitles;
    QList<QStringList> fileDialogFilters;
    QStringList folderDialogTitles;
    QStringList folderDialogActions;
    struct ColourDialog {
        QColor initial;
        QString prompt;
    };
    QList<ColourDialog> colourDialogs;

    // What to answer, first in first out.
    QList<QString> answers;       // to questions
    QList<QString> openFiles;     // to open-file dialogs ("" cancels)
    QList<QString> folders;       // to folder dialogs ("" cancels)
    QList<std::optional<QColor>> colours;
    QList<MountedVolume> volumes;
};

// The interaction every test runs with; reset before each test.
ScriptedInteraction& scripted();
