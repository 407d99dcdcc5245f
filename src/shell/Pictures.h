#pragma once

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>

// A picture read from the program's resources folder by the first use that finds it,
// and kept from then on. While it cannot be had it is null, and every use looks again.
class BundlePicture {
public:
    explicit BundlePicture(QString fileName) : fileName_(std::move(fileName)) {}

    QPixmap get(const QDir& folder);

private:
    QString fileName_;
    // Kept as an image, which, unlike a pixmap, may outlive the application object.
    QImage kept_;
};

namespace Pictures {

// The "resources" folder beside the program.
QDir resourcesFolder();

QPixmap DistanceX();
QPixmap DistanceY();
QPixmap clearX();

} // namespace Pictures
