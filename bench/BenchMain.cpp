#include "BenchSupport.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Cases that build windows draw them offscreen; nothing may wait on the screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runAll(argc, argv);
}
