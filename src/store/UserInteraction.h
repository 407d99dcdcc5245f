#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Every message box, question, file or folder dialog, colour picker and list of
// mounted volumes goes through this one seam, so that tests can answer them all.
struct MountedVolume {
    QString name;     // what the user sees in the list of drives
    QString rootPath; // the folder the export writes below
};

class UserInteraction {
public:
    virtual ~UserInteraction() = default;

    // A plain notice with an OK button.
    virtual void showMessage(const QString& text) = 0;

    // The three-button question. Answers "actionPressed", "altActionPressed" or
    // "cancelPressed"; Esc and the window's close button answer "cancelPressed".
    virtual QString askQuestion(const QString& message, const QString& actionCaption,
                                const QString& cancelCaption, const QString& alternateCaption,
                                bool showAlternate) = 0;

    // An open-file dialog; empty text when cancelled. Each filter is a Qt name filter
    // such as "XML File Type (*.xml)".
    virtual QString chooseOpenFile(const QString& title, const QStringList& nameFilters) = 0;

    // A folder dialog; empty text when cancelled.
    virtual QString chooseFolder(const QString& title, const QString& actionCaption) = 0;

    // The system colour picker; nothing when cancelled.
    virtual std::optional<QColor> chooseColour(const QColor& initial, const QString& prompt) = 0;

    // The volumes mounted now, in the order the system lists them.
    virtual QList<MountedVolume> mountedVolumes() = 0;

    // The interaction in use. Until one is installed, messages go to standard error
    // and every question answers "cancelPressed", so nothing ever proceeds unasked.
    static UserInteraction& current();
    // Installs an interaction (not owned); null restores the fallback.
    static void install(UserInteraction* interaction);
};

// An interaction for runs nobody attends (benchmarks, fuzzing, the fallback): every
// question answers "cancelPressed", every dialog is cancelled, and the messages are
// kept so that the run can tell a failure from a result.
class UnattendedInteraction : public UserInteraction {
public:
    void showMessage(const QString& text) override { messages.append(text); }
    QString askQuestion(const QString&, const QString&, const QString&, const QString&, bool) override {
        return QStringLiteral("cancelPressed");
    }
    QString chooseOpenFile(const QString&, const QStringList&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColour(const QColor&, const QString&) override { return std::nullopt; }
    QList<MountedVolume> mountedVolumes() override { return {}; }

    QStringList messages;
};
