#include "shell/App.h"
#include "shell/FileTypes.h"
#include "shell/Window1.h"
#include "store/Module1.h"
#include "ui/QtUserInteraction.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    QtUserInteraction interaction;
    UserInteraction::install(&interaction);

    FileTypes::Initialize();
    int exitCode = 0;
    {
        App app;
        // The program ends with its main window; the window's close question decides.
        Window1* window = Window1::instance();
        // The first window takes the keys; a desktop without a window manager gives it none.
        window->activateWindow();
        QObject::connect(window, &QObject::destroyed, &application, &QCoreApplication::quit);
        app.Event_Open();

        exitCode = QApplication::exec();

        // Windows still open when the loop ends go before the menus they show.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->testAttribute(Qt::WA_DeleteOnClose))
                delete w;
        }
    }
    Module1::myDB.reset();
    UserInteraction::install(nullptr);
    return exitCode;
}
