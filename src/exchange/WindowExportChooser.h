#pragma once

#include "ui/ImplicitInstance.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// The "Export" window: lists the mounted volumes and exports the fixture type into the
// console folders of the one chosen.
// instance() creates and shows it on first use; existing() answers it while it is open.
class WindowExportChooser : public QWidget, public ImplicitInstance<WindowExportChooser> {
    Q_OBJECT
public:
    WindowExportChooser();

    // The text of the row last chosen in the volume popup.
    QString mPopupValue;

    QComboBox* PopupMenu1 = nullptr;
    QPushButton* PushButton1 = nullptr; // "Save to USB"
    QPushButton* PushButton2 = nullptr; // "Refresh"
    QPushButton* PushButton3 = nullptr; // "Cancel"
    QLabel* Label1 = nullptr;

    void PopupMenu1_Open();
    void PopupMenu1_Change();
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();

    // Runs a drive export into Module1::chosenFolder; does nothing while it is empty.
    static void DoExport();
    void ListUsbSticks();
    bool SetChosenUSBDrive();

protected:
    void keyPressEvent(QKeyEvent* event) override;

};
