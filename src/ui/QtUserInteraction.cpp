#include "ui/QtUserInteraction.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStorageInfo>

namespace {

QWidget* dialogParent() {
    return QApplication::activeWindow();
}

} // namespace

void QtUserInteraction::showMessage(const QString& text) {
    QMessageBox box(dialogParent());
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

QString QtUserInteraction::askQuestion(const QString& message, const QString& actionCaption,
                                       const QString& cancelCaption, const QString& alternateCaption,
                                       bool showAlternate) {
    QMessageBox box(dialogParent());
    box.setText(message);
    QPushButton* action = box.addButton(actionCaption, QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(cancelCaption, QMessageBox::RejectRole);
    QPushButton* alternate = box.addButton(alternateCaption, QMessageBox::DestructiveRole);
    alternate->setVisible(showAlternate);
    box.setDefaultButton(action);
    // Esc and the close button answer as the cancel button does.
    box.setEscapeButton(cancel);
    box.exec();
    const QAbstractButton* pressed = box.clickedButton();
    if (pressed == action)
        return QStringLiteral("actionPressed");
    if (pressed == alternate)
        return QStringLiteral("altActionPressed");
    return QStringLiteral("cancelPressed");
}

QString QtUserInteraction::chooseOpenFile(const QString& title, const QStringList& nameFilters) {
    return QFileDialog::getOpenFileName(dialogParent(), title, QString(), nameFilters.join(QStringLiteral(";;")));
}

QString QtUserInteraction::chooseFolder(const QString& title, const QString& actionCaption) {
    QFileDialog dialog(dialogParent(), title);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setLabelText(QFileDialog::Accept, actionCaption);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

std::optional<QColor> QtUserInteraction::chooseColour(const QColor& initial, const QString& prompt) {
    const QColor chosen = QColorDialog::getColor(initial, dialogParent(), prompt);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

QList<MountedVolume> QtUserInteraction::mountedVolumes() {
    QList<MountedVolume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (!storage.isValid() || !storage.isReady())
            continue;
        QString name = storage.displayName();
        if (name.isEmpty())
            name = storage.rootPath();
        volumes.append({name, storage.rootPath()});
    }
    return volumes;
}
