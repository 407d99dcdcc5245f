/*
 * Builds the "Export" window, fills its popup with the names of the mounted volumes, and exports
 * the fixture type to the volume the user picks. On "Save to USB" the chosen name is matched back
 * to a volume, and that volume's root path goes into Module1::chosenFolder. The window then closes
 * and the XML writer runs. The popup's first row is a prompt that names no volume, so leaving it
 * chosen shows a message and keeps the window open. Return and Enter press "Save to USB", and
 * Escape presses "Cancel".
 */
#include "exchange/WindowExportChooser.h"

#include "exchange/XmlWriteFixtureType.h"
#include "store/Module1.h"
#include "store/UserInteraction.h"
#include "ui/Anchors.h"
#include "ui/WindowKinds.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

WindowExportChooser::WindowExportChooser() : QWidget(nullptr, Qt::Window) {
    setWindowTitle(QStringLiteral("Export"));
    resize(376, 138);
    setMinimumSize(376, 64);

    // Every control keeps its distance to the window's left and top edges.
    auto* anchors = new Anchors(this, QSize(376, 138));
    const int leftTop = Anchors::Left | Anchors::Top;

    Label1 = anchors->place(new QLabel(QStringLiteral("Choose USB-Stick:"), this), QRect(20, 21, 120, 20), leftTop);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1->setTextInteractionFlags(Qt::NoTextInteraction);

    PopupMenu1 = anchors->place(new QComboBox(this), QRect(152, 20, 206, 20), leftTop);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));

    PushButton2 = anchors->place(new QPushButton(QStringLiteral("Refresh"), this), QRect(276, 52, 80, 20), leftTop);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));

    PushButton3 = anchors->place(new QPushButton(QStringLiteral("Cancel"), this), QRect(152, 98, 96, 20), leftTop);
    PushButton3->setObjectName(QStringLiteral("PushButton3"));

    PushButton1 =
        anchors->place(new QPushButton(QStringLiteral("Save to USB"), this), QRect(260, 98, 96, 20), leftTop);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setDefault(true);

    applyTabOrder({{0, PopupMenu1}, {1, PushButton1}, {2, PushButton2}, {3, PushButton3}, {4, Label1}});

    connect(PopupMenu1, &QComboBox::currentIndexChanged, this, [this] { PopupMenu1_Change(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });

    // The list is filled after the connects. Adding the first item to the emptied combo makes it
    // current, so mPopupValue already holds the prompt row's text when the window first shows.
    PopupMenu1_Open();
    // Opened from the menu, from whichever window was active.
    holdKeysWhileOpen(this, QApplication::activeWindow());
}

// The keys go through click(), so they take the same path as the buttons, including the refusal
// when no volume is chosen.
void WindowExportChooser::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PushButton1->click();
        return;
    case Qt::Key_Escape:
        PushButton3->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void WindowExportChooser::PopupMenu1_Open() {
    ListUsbSticks();
}

void WindowExportChooser::PopupMenu1_Change() {
    mPopupValue = PopupMenu1->currentText();
}

void WindowExportChooser::PushButton1_Action() {
    if (!SetChosenUSBDrive())
        return;
    // The window closes only once a volume has matched; a refused choice returns above with the
    // window still open.
    close();
    DoExport();
}

void WindowExportChooser::PushButton2_Action() {
    ListUsbSticks();
}

void WindowExportChooser::PushButton3_Action() {
    close();
}

// Any earlier choice is lost on a refresh: row 0 becomes current again, and the change handler
// resets mPopupValue to the prompt text.
void WindowExportChooser::ListUsbSticks() {
    PopupMenu1->clear();
    PopupMenu1->addItem(QStringLiteral("Select USB device"));
    for (const MountedVolume& volume : UserInteraction::current().mountedVolumes())
        PopupMenu1->addItem(volume.name);
    PopupMenu1->setCurrentIndex(0);
}

bool WindowExportChooser::SetChosenUSBDrive() {
    // Volumes are read again here, not taken from the popup. A stick removed since the list was
    // filled no longer matches. When two volumes share a name, the first one listed wins.
    for (const MountedVolume& volume : UserInteraction::current().mountedVolumes()) {
        if (QString::compare(volume.name, mPopupValue, Qt::CaseInsensitive) == 0) {
            Module1::chosenFolder = volume.rootPath;
            return true;
        }
    }
    UserInteraction::current().showMessage(QStringLiteral("You haven't chosen a drive"));
    return false;
}

void WindowExportChooser::DoExport() {
    if (!Module1::chosenFolder)
        return;
    // The chosen drive is forgotten however the export ends.
    struct ForgetDrive {
        // The destructor runs on every way out of DoExport, including the early return when the
        // location step fails.
        ~ForgetDrive() { Module1::chosenFolder.reset(); }
    } forget;
    XmlWriteFixtureType writer;
    // The location step runs first; when it fails, nothing is written.
    if (!writer.writeXMLData02SetExportLocation())
        return;
    writer.writeXMLData01();
}
