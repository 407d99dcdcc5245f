#pragma once

#include "store/UserInteraction.h"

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
