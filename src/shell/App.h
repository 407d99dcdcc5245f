#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class QAction;
class QMenu;

// The menus of the program: "&File", "&Edit" and "Tools", built once and shown in the
// main window's menu bar. Items are QActions named after their items ("FileQuit",
// "EditCopy", separators too), so anyone can find one by name.
class MainMenuBar {
public:
    MainMenuBar();
    ~MainMenuBar();
    MainMenuBar(const MainMenuBar&) = delete;
    MainMenuBar& operator=(const MainMenuBar&) = delete;

    QList<QMenu*> menus() const { return menus_; }
    // The menu of that name ("FileMenu", "EditMenu", "ToolsMenu"), or null.
    QMenu* menu(const QString& name) const;
    // The item of that name in any menu, or null.
    QAction* item(const QString& name) const;

private:
    void FileMenu();
    void EditMenu();
    void ToolsMenu();
    QMenu* addMenu(const char* name, const QString& caption);
    QAction* addItem(QMenu* menu, const char* name, const QString& caption, const char* shortcut = nullptr);
    QAction* addSeparator(QMenu* menu, const char* name);

    QList<QMenu*> menus_;
};

// The application object: opens the working database and carries the menu commands.
// There is one, made at start-up before the main window; the main window shows its
// menu bar.
class App : public QObject {
public:
    App();
    ~App() override;

    // The application object, or null before it is made.
    static App* current();

    MainMenuBar& menuBar() { return *menuBar_; }

    // Builds the working database.
    void Event_Open();

    // The six menu commands; true when the command was handled.
    bool FileExport_Action();
    bool FileExportToFolder_Action();
    bool FileImport_Action();
    bool FileNewFixtureType_Action();
    bool FileNewScroller_Action();
    bool ToolsMacros_Action();

private:
    // Both exports refuse while a collision warning stands.
    bool exportAllowed();

    std::unique_ptr<MainMenuBar> menuBar_;
};
