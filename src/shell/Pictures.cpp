/*
 * Each picture function holds one function-local static BundlePicture, which reads its file from
 * the resources folder beside the program and keeps the image once read.
 */
#include "shell/Pictures.h"

#include <QCoreApplication>

QPixmap BundlePicture::get(const QDir& folder) {
    if (kept_.isNull() && folder.exists())
        kept_ = QImage(folder.filePath(fileName_));
    // Each call makes a new pixmap from the kept image.
    return kept_.isNull() ? QPixmap() : QPixmap::fromImage(kept_);
}

namespace Pictures {

QDir resourcesFolder() {
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/resources"));
}

QPixmap DistanceX() {
    static BundlePicture picture(QStringLiteral("DistanceX.png"));
    return picture.get(resourcesFolder());
}

QPixmap DistanceY() {
    static BundlePicture picture(QStringLiteral("DistanceY.png"));
    return picture.get(resourcesFolder());
}

QPixmap clearX() {
    static BundlePicture picture(QStringLiteral("clearX.png"));
    return picture.get(resourcesFolder());
}

} // namespace Pictures
