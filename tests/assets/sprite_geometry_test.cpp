// SPDX-License-Identifier: MIT
// The sprites against the map's geometry: a figure's 41 by 83 box stands at
// (x*40, y*20 - 11) and a power-up's 31 by 28 box at (x*40 + 5, y*20 - 17), over rows -6 to
// 21 of the figure's box; the row in front starts 20 rows lower, and at the map's last
// row only the top 33 rows of a box are on the map.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

namespace {
const QString kAssets = QStringLiteral(EMBERQUIVER_SOURCE_DIR "/game/assets/");
constexpr QRgb kKey = 0xFF00FF;

QImage Image(const char* set, int index, int width, int height) {
    return QImage(kAssets + set + ".png").copy((index - 1) * width, 0, width, height);
}

bool Drawn(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFFu) != kKey; }

// The first row with a drawn pixel inside `columns`, or -1.
int TopRow(const QImage& image, int left, int right) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = left; x <= right; ++x)
            if (Drawn(image, x, y)) return y;
    return -1;
}

int CountDrawn(const QImage& image, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += Drawn(image, x, y);
    return n;
}

struct Sprite {
    const char* set;
    int index;
};
}  // namespace

// A figure is about 72 pixels tall from the ground line: its head is near the top of the
// box, where a power-up on its cell lies and where the map's last row still shows it.
TEST(SpriteGeometry, FiguresStandTallWithTheirHeadNearTheTopOfTheBox) {
    const Sprite figures[] = {{"Player", 1}, {"Player", 2}, {"Player", 3}, {"Player", 4}, {"Player", 5},
                              {"Player", 6}, {"Player", 7}, {"Player", 8}, {"Enemy", 1},  {"Enemy", 2}};
    for (const Sprite& f : figures) {
        const QImage image = Image(f.set, f.index, 41, 83);
        ASSERT_FALSE(image.isNull()) << f.set;
        const int top = TopRow(image, 14, 26);  // the middle third: the head, not a raised torch
        EXPECT_GE(top, 5) << f.set << " image " << f.index;
        EXPECT_LE(top, 10) << f.set << " image " << f.index;
        // Head and shoulders fill the rows a power-up covers and the rows left at the map's end.
        EXPECT_GT(CountDrawn(image, QRect(14, top, 13, 33 - top)), 13 * (33 - top) * 2 / 3) << f.set << " image " << f.index;
    }
}

// The picture of a power-up keeps to the lower part of its box, over the head and
// shoulders of a figure on its cell rather than floating above it.
TEST(SpriteGeometry, PowerUpsLieLowInTheirBox) {
    for (int index : {1, 2}) {
        const QImage image = Image("PowerUps", index, 31, 28);
        ASSERT_FALSE(image.isNull());
        EXPECT_GE(TopRow(image, 0, 30), 3) << "power-up " << index;
        EXPECT_GT(CountDrawn(image, QRect(0, 14, 31, 14)), 2 * CountDrawn(image, QRect(0, 0, 31, 14)))
            << "power-up " << index;
    }
}

// The flames and the ruin's smoke rise into the top 20 rows of the box, which no building
// of the row in front ever covers, so a fire shows even behind a tall block.
TEST(SpriteGeometry, FiresAndSmokeRiseAboveTheRowInFront) {
    const QRect aboveFrontRow(0, 0, 41, 20);
    for (int index = 1; index <= 3; ++index)
        EXPECT_GT(CountDrawn(Image("Fire", index, 41, 83), aboveFrontRow), 150) << "flame frame " << index;
    EXPECT_GT(CountDrawn(Image("Fire", 4, 41, 83), aboveFrontRow), 100) << "the ruin's smoke";
}
