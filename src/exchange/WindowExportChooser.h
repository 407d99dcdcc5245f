#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// The "Export" window: lists the mounted volumes and exports the fixture type into the
// console folders of the one chosen.
class WindowExportChooser : public QWidget {
    Q_OBJECT
public:
    // The one window: created and shown on first use.
    static WindowExportChooser* instance();
    // The open window, or null; never creates one.
    static WindowExportChooser* existing();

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

private:
    WindowExportChooser();
    static QPointer<WindowExportChooser> theInstance;
};
