/*
 * Carries out the program's requests to the user with modal Qt dialogs, each parented to whichever
 * window is active when it is asked. It also lists the mounted volumes a user could carry a file
 * away on. Each dialog method builds its dialog on the stack and passes it to holdKeysWhileOpen
 * before exec, so the opener gets the keys back when the dialog closes. The outcome becomes a
 * plain result: a fixed answer text, an empty string, or an empty optional on cancel.
 * mountedVolumes only gathers QStorageInfo's mounts; carriableVolumes does the filtering without
 * touching the system, so it can be fed made-up mounts.
 */
#include "ui/QtUserInteraction.h"

#include "ui/WindowKinds.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace {

// A question or a chooser belongs to the window that was active when it was asked,
// which takes the keys again once it is answered (holdKeysWhileOpen).
QWidget* dialogParent() {
    // When no window is active this is null, and the dialog opens as a window of its own with no
    // opener to hand the keys back to.
    return QApplication::activeWindow();
}

} // namespace

void QtUserInteraction::showMessage(const QString& text) {
    QWidget* parent = dialogParent();
    QMessageBox box(parent);
    // This must come before exec, because exec shows the box and the filter has to be installed to
    // see that Show event.
    holdKeysWhileOpen(&box, parent);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

QString QtUserInteraction::askQuestion(const QString& message, const QString& actionCaption,
                                       const QString& cancelCaption, const QString& alternateCaption,
                                       bool showAlternate) {
    QWidget* parent = dialogParent();
    QMessageBox box(parent);
    holdKeysWhileOpen(&box, parent);
    box.setText(message);
    QPushButton* action = box.addButton(actionCaption, QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(cancelCaption, QMessageBox::RejectRole);
    // The alternate button is always created and only hidden, so the comparison with clickedButton
    // below works in both cases; a hidden button cannot be clicked.
    QPushButton* alternate = box.addButton(alternateCaption, QMessageBox::DestructiveRole);
    alternate->setVisible(showAlternate);
    box.setDefaultButton(action);
    // Esc and the close button answer as the cancel button does.
    box.setEscapeButton(cancel);
    box.exec();
    const QAbstractButton* pressed = box.clickedButton();
    // Any other outcome, including a box closed without a click, falls through to "cancelPressed".
    if (pressed == action)
        return QStringLiteral("actionPressed");
    if (pressed == alternate)
        return QStringLiteral("altActionPressed");
    return QStringLiteral("cancelPressed");
}

QString QtUserInteraction::chooseOpenFile(const QString& title, const QStringList& nameFilters) {
    QWidget* parent = dialogParent();
    // Qt reads ";;" as the separator between filters, so {"XML (*.xml)", "All (*)"} becomes "XML
    // (*.xml);;All (*)".
    QFileDialog dialog(parent, title, QString(), nameFilters.join(QStringLiteral(";;")));
    holdKeysWhileOpen(&dialog, parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Cancelling, or accepting with nothing selected, answers an empty string, which callers can
    // test with isEmpty.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString QtUserInteraction::chooseFolder(const QString& title, const QString& actionCaption) {
    QWidget* parent = dialogParent();
    QFileDialog dialog(parent, title);
    holdKeysWhileOpen(&dialog, parent);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setLabelText(QFileDialog::Accept, actionCaption);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

std::optional<QColor> QtUserInteraction::chooseColour(const QColor& initial, const QString& prompt) {
    QWidget* parent = dialogParent();
    QColorDialog dialog(initial, parent);
    holdKeysWhileOpen(&dialog, parent);
    dialog.setWindowTitle(prompt);
    // An accepted but invalid colour is treated like a cancel, so callers only ever receive a
    // usable colour.
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return dialog.selectedColor();
}

QList<MountedVolume> carriableVolumes(const QList<MountFacts>& mounts) {
    // File systems that hold no files of a drive.
    static const QList<QByteArray> virtualTypes{
        "autofs", "binfmt_misc", "bpf", "cgroup", "cgroup2", "configfs", "debugfs", "devpts", "devtmpfs",
        "efivarfs", "fusectl", "hugetlbfs", "mqueue", "nsfs", "overlay", "proc", "pstore", "ramfs",
        "rpc_pipefs", "securityfs", "squashfs", "sysfs", "tmpfs", "tracefs", "devfs", "nullfs"};
    // Where Linux desktops and macOS mount drives that are plugged in.
    static const QStringList removablePlaces{QStringLiteral("/media/"), QStringLiteral("/run/media/"),
                                             QStringLiteral("/mnt/"), QStringLiteral("/Volumes/")};
    QList<MountedVolume> volumes;
    for (const MountFacts& mount : mounts) {
        const QString root = QDir::cleanPath(mount.rootPath);
        // Mounts are dropped if they are flagged as root, clean to "/", or use one of the listed
        // types. The type is lower-cased first, so "TMPFS" is dropped like "tmpfs".
        if (mount.isRoot || root == QLatin1StringView("/") || virtualTypes.contains(mount.fileSystemType.toLower()))
            continue;
        // The cleaned path must lie below one of the places. "/media/usb/" cleans to "/media/usb"
        // and passes; "/mnt" alone does not start with "/mnt/" and is dropped.
        const bool removable = std::any_of(removablePlaces.cbegin(), removablePlaces.cend(), [&root](const QString& place) {
            return root.startsWith(place) && root.size() > place.size();
        });
        if (!removable)
            continue;
        // Without a label the last path part names the volume: "/run/media/user/STICK" gives
        // "STICK".
        const QString name = mount.name.isEmpty() ? QFileInfo(root).fileName() : mount.name;
        // The path kept is the one the system gave, not the cleaned one used for the tests above.
        volumes.append({name, mount.rootPath});
    }
    return volumes;
}

QList<MountedVolume> QtUserInteraction::mountedVolumes() {
    QList<MountFacts> mounts;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        // Mounts whose facts cannot be read, or that are not ready, never reach the filter.
        if (!storage.isValid() || !storage.isReady())
            continue;
        mounts.append({storage.name(), storage.rootPath(), storage.fileSystemType(), storage.isRoot()});
    }
    return carriableVolumes(mounts);
}
