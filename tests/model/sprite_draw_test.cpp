// SPDX-License-Identifier: MIT
// Sprite drawing against a pixel-by-pixel reference: runs of every length, the key colour
// left untouched, and clipping at each edge of the target.
#include <gtest/gtest.h>

#include <random>

#include "model/picture.h"

namespace {
// A 41 by 83 image whose visible runs have lengths from 1 to the full width.
Picture PatchyImage() {
    std::mt19937 random(11);
    Picture image(41, 83, kMagenta);
    for (int y = 0; y < image.height; ++y) {
        int x = static_cast<int>(random() % 3);
        while (x < image.width) {
            const int length = y % 9 == 0 ? image.width : 1 + static_cast<int>(random() % (1 + y % 17));
            for (int i = 0; i < length && x < image.width; ++i, ++x) image.At(x, y) = random() & 0xFFFFFF;
            x += 1 + static_cast<int>(random() % 4);
        }
    }
    return image;
}

Picture ReferenceDraw(Picture target, const Picture& image, int x, int y, bool transparent) {
    for (int row = 0; row < image.height; ++row)
        for (int column = 0; column < image.width; ++column) {
            const int tx = x + column, ty = y + row;
            const std::uint32_t pixel = image.At(column, row);
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) continue;
            if (!transparent || pixel != kMagenta) target.At(tx, ty) = pixel;
        }
    return target;
}

TEST(SpriteDraw, MatchesThePixelByPixelDrawingWhereverItStands) {
    const Picture image = PatchyImage();
    const Sprite sprite(image, kMagenta);
    const int places[][2] = {{10, 20}, {0, 0}, {-7, 5}, {80, -30}, {100, 150}, {-40, -82}, {119, 199}, {200, 300}};
    for (const auto& place : places)
        for (DrawStyle style : {DrawStyle::Transparent, DrawStyle::Opaque}) {
            Picture target(120, 200, 0x203040);
            sprite.Draw(target, place[0], place[1], style);
            const Picture expected =
                ReferenceDraw(Picture(120, 200, 0x203040), image, place[0], place[1], style == DrawStyle::Transparent);
            EXPECT_EQ(target.pixels, expected.pixels) << place[0] << "," << place[1];
        }
}
}  // namespace
