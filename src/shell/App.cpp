#include "shell/App.h"

#include "exchange/ExchangedWork.h"
#include "exchange/WindowExportChooser.h"
#include "macros/WindowMacros.h"
#include "shell/Window1.h"
#include "store/DBAccessController.h"
#include "store/Module1.h"
#include "store/UserInteraction.h"
#include "ui/ChannelWindows.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>

namespace {

App* theApp = nullptr;

// The Edit items work on whatever holds the focus, as far as it knows the command.
void onFocusedWidget(const char* command) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return;
    const QByteArray signature = QByteArray(command) + "()";
    if (focused->metaObject()->indexOfMethod(signature.constData()) >= 0)
        QMetaObject::invokeMethod(focused, command);
}

void deleteFocusedSelection() {
    if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        if (field->hasSelectedText())
            field->del();
    }
}

// Quitting closes the main window first, so its close question can keep the program running.
void quitApplication() {
    Window1* window = Window1::existing();
    if (window && !window->close())
        return;
    QCoreApplication::quit();
}

} // namespace

MainMenuBar::MainMenuBar() {
    FileMenu();
    EditMenu();
    ToolsMenu();
}

MainMenuBar::~MainMenuBar() {
    qDeleteAll(menus_);
}

QMenu* MainMenuBar::menu(const QString& name) const {
    for (QMenu* m : menus_) {
        if (m->objectName() == name)
            return m;
    }
    return nullptr;
}

QAction* MainMenuBar::item(const QString& name) const {
    for (QMenu* m : menus_) {
        for (QAction* action : m->actions()) {
            if (action->objectName() == name)
                return action;
        }
    }
    return nullptr;
}

QMenu* MainMenuBar::addMenu(const char* name, const QString& caption) {
    auto* m = new QMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    menus_.append(m);
    return m;
}

QAction* MainMenuBar::addItem(QMenu* menu, const char* name, const QString& caption, const char* shortcut) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    // Written with Ctrl; on macOS Qt shows and takes it as Cmd. The one menu bar serves
    // every window of the program, so its keys work from whichever window is active
    // (not while a message box or file dialog waits for an answer).
    if (shortcut) {
        action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    return action;
}

QAction* MainMenuBar::addSeparator(QMenu* menu, const char* name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(name));
    return separator;
}

void MainMenuBar::FileMenu() {
    QMenu* m = addMenu("FileMenu", QStringLiteral("&File"));
    addItem(m, "FileNewFixtureType", QStringLiteral("New FixtureType"));
    QAction* scroller = addItem(m, "FileNewScroller", QStringLiteral("New Scroller"));
    scroller->setVisible(false);
    scroller->setEnabled(false);
    addSeparator(m, "UntitledSeparator");
    addItem(m, "FileImport", QStringLiteral("Import..."));
    addSeparator(m, "UntitledSeparator1");
    addItem(m, "FileExportToFolder", QStringLiteral("Export to Folder..."), "Ctrl+Shift+S");
    addItem(m, "FileExport", QStringLiteral("Export to USB Drive..."), "Ctrl+Shift+E");
    addSeparator(m, "UntitledSeparator0");
    QAction* quit = addItem(m, "FileQuit", QStringLiteral("&Quit"), "Ctrl+Q");
    quit->setMenuRole(QAction::QuitRole);
    QObject::connect(quit, &QAction::triggered, quit, quitApplication);
}

void MainMenuBar::EditMenu() {
    QMenu* m = addMenu("EditMenu", QStringLiteral("&Edit"));
    QAction* undo = addItem(m, "EditUndo", QStringLiteral("&Undo"), "Ctrl+Z");
    addSeparator(m, "EditSeparator1");
    QAction* cut = addItem(m, "EditCut", QStringLiteral("Cu&t"), "Ctrl+X");
    QAction* copy = addItem(m, "EditCopy", QStringLiteral("&Copy"), "Ctrl+C");
    QAction* paste = addItem(m, "EditPaste", QStringLiteral("&Paste"), "Ctrl+V");
    QAction* clear = addItem(m, "EditClear", QStringLiteral("&Delete"));
    addSeparator(m, "EditSeparator2");
    QAction* selectAll = addItem(m, "EditSelectAll", QStringLiteral("Select &All"), "Ctrl+A");

    QObject::connect(undo, &QAction::triggered, undo, [] { onFocusedWidget("undo"); });
    QObject::connect(cut, &QAction::triggered, cut, [] { onFocusedWidget("cut"); });
    QObject::connect(copy, &QAction::triggered, copy, [] { onFocusedWidget("copy"); });
    QObject::connect(paste, &QAction::triggered, paste, [] { onFocusedWidget("paste"); });
    QObject::connect(clear, &QAction::triggered, clear, deleteFocusedSelection);
    QObject::connect(selectAll, &QAction::triggered, selectAll, [] { onFocusedWidget("selectAll"); });
}

void MainMenuBar::ToolsMenu() {
    QMenu* m = addMenu("ToolsMenu", QStringLiteral("Tools"));
    addItem(m, "ToolsMacros", QStringLiteral("Macros"));
}

App::App() : menuBar_(std::make_unique<MainMenuBar>()) {
    theApp = this;
    const std::pair<const char*, bool (App::*)()> commands[] = {
        {"FileExport", &App::FileExport_Action},
        {"FileExportToFolder", &App::FileExportToFolder_Action},
        {"FileImport", &App::FileImport_Action},
        {"FileNewFixtureType", &App::FileNewFixtureType_Action},
        {"FileNewScroller", &App::FileNewScroller_Action},
        {"ToolsMacros", &App::ToolsMacros_Action},
    };
    for (const auto& [name, handler] : commands) {
        connect(menuBar_->item(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, handler = handler] { (this->*handler)(); });
    }
}

App::~App() {
    if (theApp == this)
        theApp = nullptr;
}

App* App::current() {
    return theApp;
}

void App::Event_Open() {
    Module1::initialiseDBEncrypt(QStringLiteral("DoEncryption=True"), QStringLiteral("DoInMemory=True"));
}

bool App::exportAllowed() {
    const Window1* window = Window1::instance();
    if (window->WarningDuplicateAttribute || window->WarningDuplicateChannel) {
        UserInteraction::current().showMessage(
            QStringLiteral("Please fix warnings before trying to create a fixturetype"));
        return false;
    }
    if (window->WarningFifthStartAddress) {
        Window1::tellNoFifthStartAddress();
        return false;
    }
    return true;
}

bool App::FileExport_Action() {
    if (exportAllowed()) {
        // A second request finds the open chooser and brings it to the front.
        WindowExportChooser* chooser = WindowExportChooser::instance();
        chooser->raise();
        chooser->activateWindow();
    }
    return true;
}

bool App::FileExportToFolder_Action() {
    if (exportAllowed())
        Module1::ChooseExportFile();
    return true;
}

bool App::FileImport_Action() {
    Module1::openOblon2FixtureTypes();
    return true;
}

bool App::FileNewFixtureType_Action() {
    Window1* window = Window1::instance();
    // Asked before anything closes, so that "Cancel" keeps the open windows too.
    if (!exchangedwork::mayDiscardWork(QStringLiteral("New")))
        return true;
    const exchangedwork::Replacing replacing;
    // Before anything is emptied: a window left open could write into a channel of
    // whatever comes next.
    ChannelWindows::closeAllUnsaved();
    // A fixture type that cannot be emptied stays as it is, header and all, and nothing
    // more is asked.
    if (!window->deleteEverything())
        return true;
    // Pressed as a click would, also while the button is disabled: with the lists empty
    // it asks nothing, closes the channel dialog and clears the warnings.
    window->PushButtonDeleteAllRows_Action();
    window->TextFieldFixTypeName->setText(QString());
    window->TextFieldManufacturer->setText(QString());
    window->TextFieldFixTypeMode->setText(QString());
    // What the emptied editor holds (the header fields New leaves) is no work to lose.
    exchangedwork::settled();
    return true;
}

bool App::FileNewScroller_Action() {
    Window1::instance()->NewScrollerFixtureType();
    return true;
}

bool App::ToolsMacros_Action() {
    if (!Module1::myDB)
        return false;
    bool ok = false;
    // Stored macros stay reachable after the last channel has gone: their steps on it
    // keep the export back until the user removes them.
    const store::Rows stored = Module1::myDB->query(
        "SELECT (SELECT COUNT(*) FROM channeltype_table) + (SELECT COUNT(*) FROM macro_table) AS STORED_ROWS", {}, &ok);
    if (!ok)
        return false;
    if (stored.empty() || stored.front().integer("STORED_ROWS") == 0) {
        UserInteraction::current().showMessage(QStringLiteral("You have not created any attributes yet."));
        return false;
    }
    // A second command shows the open editor as it is; nothing is reloaded.
    WindowMacros* editor = WindowMacros::instance();
    editor->show();
    editor->raise();
    editor->activateWindow();
    return true;
}
