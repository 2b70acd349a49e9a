// SPDX-License-Identifier: MIT
// The recorded map picture: any part made on its own has the pixels of the whole, and the
// changed area between two pictures covers every pixel in which they differ.
#include <gtest/gtest.h>

#include <random>

#include "model/map_canvas.h"

namespace {
// A picture whose every pixel is different, so a pixel out of place shows.
Picture Numbered(int width, int height, std::uint32_t salt) {
    Picture picture(width, height);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) picture.pixels[i] = (static_cast<std::uint32_t>(i) * 2654435761u ^ salt) & 0xFFFFFF;
    return picture;
}

// A sprite with holes of the key colour in a checked pattern.
Sprite Holed(int width, int height, std::uint32_t salt) {
    Picture image = Numbered(width, height, salt);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x / 3 + y / 2) % 3 == 0) image.At(x, y) = kMagenta;
    return Sprite(std::move(image), kMagenta);
}

Picture DrawnWhole(const Picture& base, const std::vector<DrawOp>& ops) {
    Picture whole = base;
    for (const DrawOp& op : ops) op.sprite->Draw(whole, op.x, op.y, op.style);
    return whole;
}

struct Scene {
    Picture map = Numbered(97, 61, 0x123456);
    Sprite tall = Holed(11, 23, 0xABCDEF);
    Sprite wide = Holed(40, 9, 0x0F0F0F);
    MapCanvas canvas{map};

    // Sprites inside, across every edge and wholly outside, both styles, overlapping.
    void DrawMany() {
        std::mt19937 random(3);
        for (int i = 0; i < 60; ++i) {
            const Sprite& sprite = i % 2 ? tall : wide;
            const int x = static_cast<int>(random() % 150) - 45;
            const int y = static_cast<int>(random() % 100) - 25;
            canvas.Draw(sprite, x, y, i % 5 == 0 ? DrawStyle::Opaque : DrawStyle::Transparent);
        }
    }
};

TEST(MapCanvas, WholePictureIsEveryDrawingOnTheMapInOrder) {
    Scene scene;
    EXPECT_EQ(scene.canvas.Whole().pixels, scene.map.pixels);
    scene.DrawMany();
    EXPECT_EQ(scene.canvas.Whole().pixels, DrawnWhole(scene.map, scene.canvas.Operations()).pixels);
    scene.canvas.Draw(scene.tall, 5, 5, DrawStyle::Opaque);  // a drawing after a read shows too
    EXPECT_EQ(scene.canvas.Whole().pixels, DrawnWhole(scene.map, scene.canvas.Operations()).pixels);
    scene.canvas.Clear();
    EXPECT_EQ(scene.canvas.Whole().pixels, scene.map.pixels);
}

TEST(MapCanvas, AnyPartMadeAloneHasThePixelsOfTheWhole) {
    Scene scene;
    scene.DrawMany();
    const Picture whole = DrawnWhole(scene.map, scene.canvas.Operations());
    const MapRect parts[] = {{0, 0, 97, 61}, {10, 7, 30, 20}, {0, 0, 1, 1}, {96, 60, 1, 1}, {50, 0, 47, 61}, {3, 40, 90, 21}};
    for (const MapRect& part : parts) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(part.width) * part.height, 0xDEAD);
        scene.canvas.Rasterise({pixels.data(), part.width, part.left, part.top, part.width, part.height});
        for (int y = 0; y < part.height; ++y)
            for (int x = 0; x < part.width; ++x)
                ASSERT_EQ(pixels[static_cast<std::size_t>(y) * part.width + x], whole.At(part.left + x, part.top + y))
                    << part.left << "," << part.top << " " << x << "," << y;
    }
}

TEST(MapCanvas, ChangedAreaCoversEveryPixelThatDiffers) {
    Scene scene;
    const MapRect bounds{0, 0, 97, 61};
    const DrawOp a{&scene.tall, 10, 10, DrawStyle::Transparent}, b{&scene.wide, 30, 40, DrawStyle::Opaque},
        c{&scene.tall, -5, 50, DrawStyle::Transparent}, moved{&scene.tall, 12, 10, DrawStyle::Transparent};
    struct Case {
        std::vector<DrawOp> before, after;
        MapRect expected;
    };
    const Case cases[] = {
        {{}, {}, {}},
        {{a, b}, {a, b}, {}},
        {{a}, {a, b}, {30, 40, 40, 9}},
        {{a, b}, {a}, {30, 40, 40, 9}},
        {{a, b}, {moved, b}, {10, 10, 60, 39}},
        {{a, b, c}, {a, b}, {0, 50, 6, 11}},  // clipped to the map
        {{a}, {}, {10, 10, 11, 23}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(ChangedArea(test.before, test.after, bounds), test.expected);
        // Outside the area the two pictures agree pixel for pixel.
        const Picture before = DrawnWhole(scene.map, test.before), after = DrawnWhole(scene.map, test.after);
        for (int y = 0; y < 61; ++y)
            for (int x = 0; x < 97; ++x)
                if (MapRect{x, y, 1, 1}.Intersected(test.expected).Empty()) ASSERT_EQ(before.At(x, y), after.At(x, y));
    }
}
}  // namespace
