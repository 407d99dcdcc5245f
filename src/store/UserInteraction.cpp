#include "store/UserInteraction.h"

#include <cstdio>

namespace {

// Until the program installs its dialogs, messages go to standard error as well.
class Fallback : public UnattendedInteraction {
public:
    void showMessage(const QString& text) override {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
};

Fallback fallback;
UserInteraction* installed = nullptr;

} // namespace

UserInteraction& UserInteraction::current() {
    return installed ? *installed : fallback;
}

void UserInteraction::install(UserInteraction* interaction) {
    installed = interaction;
}
