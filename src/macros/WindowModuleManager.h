#pragma once

#include "store/WindowLinks.h"
#include "ui/ImplicitInstance.h"

#include <QString>
#include <QWidget>
#include <functional>

class ListBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Lays out the instances of a fixture module: a grid of up to 25 by 25 cells that
// clicks number one after another, the module's and one instance's size in millimetres
// and the fixture type's attributes. It reads the working database once, to list the
// attributes, and stores nothing: all of it goes when the window closes. No command
// opens it.
class WindowModuleManager : public QWidget,
                            public InstanceAttributeListLink,
                            public ImplicitInstance<WindowModuleManager> {
public:
    WindowModuleManager();
    ~WindowModuleManager() override;

    // The grid's text size in pixels; follows the larger of the two counts.
    int FontSizeListBox = 12;

    // ---- Controls, in the order they are created ----
    ListBox* ListboxArrangement;
    QGroupBox* GroupBox1;
    QFrame* Separator1;
    QLabel* Canvas2;
    QLabel* Canvas1;
    QLabel* Label7;
    QLabel* Label6;
    QLabel* Label5;
    QLabel* Label4;
    QLineEdit* TextFieldDistanceY;
    QLineEdit* TextFieldDistanceX;
    QComboBox* PopupMenuRows;
    QComboBox* PopupMenuColumns;
    QLabel* Label3;
    QLabel* Label2;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Canvas4;
    QLabel* Label10;
    QLabel* Label11;
    QLineEdit* TextFieldInstanceY1;
    QLineEdit* TextFieldInstanceX1;
    QGroupBox* GroupBox2;
    QPushButton* PushButton1;
    QLineEdit* TextFieldNextNumber;
    QLabel* Label1;
    QLabel* Canvas3;
    ListBox* ListboxInstanceAttributes;

    // ---- Handlers ----
    bool ListboxArrangement_CellBackgroundPaint(QPainter& g, const QSize& cell, int row, int column);
    bool ListboxArrangement_CellTextPaint(QPainter& g, const QSize& cell, int row, int column, int y);
    void ListboxArrangement_Open();
    bool ListboxArrangement_CellClick(int row, int column);
    void PopupMenuRows_Open();
    void PopupMenuRows_Change();
    void PopupMenuColumns_Open();
    void PopupMenuColumns_Change();
    void PushButton1_Action();
    void ListboxInstanceAttributes_Open();

    // Sizes the grid's cells to the counts chosen, within a 500 x 500 square, and sets
    // its text size. Nothing while either count is not chosen yet.
    void ResizeModuleGrid();

    // InstanceAttributeListLink: a row of the attribute list.
    void appendInstanceAttribute(const QString& patch, const QString& startAddress,
                                 const QString& attributeName) override;

private:
    void CreateControls();
    // Offers the counts 1 to 25 with 5 chosen, then reports every change of choice.
    void fillCountPopup(QComboBox* popup, const std::function<void()>& change);
};
