#pragma once

#include "store/UserInteraction.h"

// One mounted file system as the system lists it.
struct MountFacts {
    QString name;     // the volume's label, or empty
    QString rootPath; // where it is mounted
    QByteArray fileSystemType;
    bool isRoot = false; // the system's own root file system
};

// The mounts a user could carry away with the fixture file: drives mounted where the
// system puts removable media, never the root file system nor a system or virtual one.
QList<MountedVolume> carriableVolumes(const QList<MountFacts>& mounts);

// The interaction of the running program: Qt's message boxes and dialogs, and the
// volumes the system has mounted.
class QtUserInteraction : public UserInteraction {
public:
    void showMessage(const QString& text) override;
    QString askQuestion(const QString& message, const QString& actionCaption, const QString& cancelCaption,
                        const QString& alternateCaption, bool showAlternate) override;
    QString chooseOpenFile(const QString& title, const QStringList& nameFilters) override;
    QString chooseFolder(const QString& title, const QString& actionCaption) override;
    std::optional<QColor> chooseColour(const QColor& initial, const QString& prompt) override;
    QList<MountedVolume> mountedVolumes() override;
};
