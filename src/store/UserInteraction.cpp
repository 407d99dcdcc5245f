#include "store/UserInteraction.h"

#include <cstdio>

namespace {

class UnattendedInteraction : public UserInteraction {
public:
    void showMessage(const QString& text) override {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    QString askQuestion(const QString&, const QString&, const QString&, const QString&, bool) override {
        return QStringLiteral("cancelPressed");
    }
    QString chooseOpenFile(const QString&, const QStringList&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColour(const QColor&, const QString&) override { return std::nullopt; }
    QList<MountedVolume> mountedVolumes() override { return {}; }
};

UnattendedInteraction fallback;
UserInteraction* installed = nullptr;

} // namespace

UserInteraction& UserInteraction::current() {
    return installed ? *installed : fallback;
}

void UserInteraction::install(UserInteraction* interaction) {
    installed = interaction;
}
