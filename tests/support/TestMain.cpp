#include "support/ScriptedInteraction.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Every test starts with an empty record of messages and questions.
class ResetInteraction : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { scripted().reset(); }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
