// SPDX-License-Identifier: MIT
// The desktop icon as committed: every hicolor size there, square, with a transparent
// surround, and each one pixel art scaled by a whole factor (no smoothing between pixels).
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <set>

namespace {
struct IconSize {
    int size;
    int factor;  // the whole factor its drawing was scaled by
};

QImage Icon(int size) {
    return QImage(QStringLiteral(EMBERQUIVER_SOURCE_DIR "/dist/linux/icons/hicolor/%1x%1/apps/"
                                 "io.github.emberquiver.Emberquiver.png")
                      .arg(size));
}

// Every block of factor x factor pixels is one colour.
bool ScaledByWholeFactor(const QImage& image, int factor) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(x - x % factor, y - y % factor)) return false;
    return true;
}

TEST(DesktopIcon, EveryHicolorSizeIsPixelArtScaledByAWholeFactor) {
    for (const IconSize s : {IconSize{16, 1}, {32, 1}, {48, 2}, {64, 2}, {128, 4}, {256, 8}}) {
        const QImage image = Icon(s.size);
        ASSERT_FALSE(image.isNull()) << s.size;
        EXPECT_EQ(image.size(), QSize(s.size, s.size));
        EXPECT_TRUE(image.hasAlphaChannel()) << s.size;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << s.size << ": the corners are cut away";
        EXPECT_EQ(qAlpha(image.pixel(s.size / 2, s.size / 2)), 255) << s.size;
        EXPECT_TRUE(ScaledByWholeFactor(image, s.factor)) << s.size;
        std::set<int> alphas;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) alphas.insert(qAlpha(image.pixel(x, y)));
        EXPECT_EQ(alphas, (std::set<int>{0, 255})) << s.size << ": no soft edge";
    }
}

TEST(DesktopIcon, TheScaledSizesShowTheSameDrawing) {
    const QImage small = Icon(32);
    for (const int size : {64, 128, 256})
        EXPECT_EQ(Icon(size).scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation), small) << size;
}
}  // namespace
