/*
 * Checks BundlePicture::get: it returns a null pixmap while the folder, the file or a readable
 * picture is absent, and keeps a pixmap once loaded. The drawn pictures in the source tree are
 * also checked for size, transparency and where their arrows lie.
 */
#include "shell/Pictures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The pictures folder is found through the source-tree path given at build time.
const QString kPictures = QStringLiteral(QUORVANE_SOURCE_DIR "/resources/pictures/");

TEST(Pictures, LoadedByTheFirstUseThatFindsThemAndKept) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QDir folder(temp.filePath("resources"));
    BundlePicture picture("clearX.png");

    EXPECT_TRUE(picture.get(folder).isNull()) << "no resources folder";
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    EXPECT_TRUE(picture.get(folder).isNull()) << "no file";

    QFile broken(folder.filePath("clearX.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    EXPECT_TRUE(picture.get(folder).isNull()) << "a file that is no picture";

    ASSERT_TRUE(QFile::remove(folder.filePath("clearX.png")));
    // A real picture replaces the broken file, and the same BundlePicture is asked again.
    ASSERT_TRUE(QFile::copy(kPictures + "clearX.png", folder.filePath("clearX.png")));
    const QPixmap found = picture.get(folder);
    EXPECT_EQ(found.size(), QSize(22, 22)) << "looked for again, and found";

    ASSERT_TRUE(QFile::remove(folder.filePath("clearX.png")));
    // The file is gone, yet the kept pixmap still answers with its size.
    EXPECT_EQ(picture.get(folder).size(), QSize(22, 22)) << "kept once found";
}

TEST(Pictures, TheDrawnPicturesAreSmallAndTransparent) {
    const std::pair<const char*, QSize> files[] = {
        {"DistanceX.png", {20, 20}}, {"DistanceY.png", {20, 20}}, {"clearX.png", {22, 22}}};
    for (const auto& [name, size] : files) {
        const QImage image(kPictures + name);
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), size) << name;
        EXPECT_TRUE(image.hasAlphaChannel()) << name;
        // Pixel (0, 0) is a corner of the picture and must have zero alpha.
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << name << ": the corners stay clear";
    }
    // The arrows point along their own axis.
    const QImage x(kPictures + "DistanceX.png");
    const QImage y(kPictures + "DistanceY.png");
    // DistanceX is opaque at its centre but clear at (10, 2) above it, while DistanceY is clear at
    // (2, 10) left of its centre, so each arrow runs along its own axis.
    EXPECT_GT(x.pixelColor(10, 10).alpha(), 128);
    EXPECT_EQ(x.pixelColor(10, 2).alpha(), 0);
    EXPECT_EQ(y.pixelColor(2, 10).alpha(), 0);
}

} // namespace
