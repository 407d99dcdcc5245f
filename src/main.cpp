#include "store/Module1.h"
#include "ui/QtUserInteraction.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QtUserInteraction interaction;
    UserInteraction::install(&interaction);

    Module1::initialiseDBEncrypt(QStringLiteral("DoEncryption=True"), QStringLiteral("DoInMemory=True"));

    UserInteraction::install(nullptr);
    Module1::myDB.reset();
    return 0;
}
