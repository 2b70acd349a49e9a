// SPDX-License-Identifier: MIT
// Software pictures: the retained map and the sprite images, 0xRRGGBB pixels.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // row by row, 0x00RRGGBB

    Picture() = default;
    Picture(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const std::uint32_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
    std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
};

enum class DrawStyle { Transparent, Opaque };

// A rectangle of a larger picture held in memory of its own: pixel (x, y) of the picture,
// for x in [left, left + width) and y in [top, top + height), lies at
// data[(y - top) * stride + (x - left)]. A whole picture is the area at (0, 0).
struct PixelArea {
    std::uint32_t* data;
    int stride;
    int left, top, width, height;

    static PixelArea Of(Picture& picture) { return {picture.pixels.data(), picture.width, 0, 0, picture.width, picture.height}; }
    std::uint32_t* At(int x, int y) const { return data + static_cast<std::ptrdiff_t>(y - top) * stride + (x - left); }
};

// One image of a sprite set. The key colour is turned into runs of visible pixels
// once, when the image is made, so drawing never tests a pixel for the key.
class Sprite {
public:
    Sprite() = default;
    Sprite(Picture image, std::uint32_t key);
    const Picture& Image() const { return image_; }
    void Draw(Picture& target, int x, int y, DrawStyle style) const { Draw(PixelArea::Of(target), x, y, style); }
    // Draws the part of the sprite at (x, y) that falls inside the area, exactly as a
    // drawing on the whole picture leaves those pixels.
    void Draw(const PixelArea& target, int x, int y, DrawStyle style) const;

private:
    struct Run {
        std::int16_t row, start, length;
    };
    Picture image_;
    std::vector<Run> runs_;
};

// A named, 1-based list of same-sized images with one key colour.
struct SpriteSet {
    std::string name;
    int width = 0;
    int height = 0;
    std::uint32_t key = 0xFF00FF;
    std::vector<Sprite> images;

    int Count() const { return static_cast<int>(images.size()); }
    // Image number `index` (1-based); nullptr for a number outside the set.
    const Sprite* Image(int index) const {
        return index < 1 || index > Count() ? nullptr : &images[static_cast<std::size_t>(index - 1)];
    }
    // Draws image number `index` (1-based); a number outside the set draws nothing.
    bool Draw(Picture& target, int index, int x, int y, DrawStyle style) const;
};

inline constexpr std::uint32_t kMagenta = 0xFF00FF;
inline constexpr std::uint32_t kBlack = 0x000000;
