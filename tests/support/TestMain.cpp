#include "support/ConsoleFileCheck.h"
#include "support/ScriptedInteraction.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every test starts with an empty record of messages and questions, and no file that
// an earlier test imported.
class ResetInteraction : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        scripted().reset();
        consolefile::forgetImportedFiles();
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each test program gets a home of its own, so test programs running side by side
    // never share the file the working database's file mode writes.
    QTemporaryDir home;
    if (home.isValid()) {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    }
    // Files the program would write under the user's folders go to a test location.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    UserInteraction::install(&scripted());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetInteraction);
    const int result = RUN_ALL_TESTS();
    UserInteraction::install(nullptr);
    return result;
}
