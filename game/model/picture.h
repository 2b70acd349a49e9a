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

// One image of a sprite set. The key colour is turned into runs of visible pixels
// once, when the image is made, so drawing never tests a pixel for the key.
class Sprite {
public:
    Sprite() = default;
    Sprite(Picture image, std::uint32_t key);
    const Picture& Image() const { return image_; }
    void Draw(Picture& target, int x, int y, DrawStyle style) const;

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
    // Draws image number `index` (1-based); a number outside the set draws nothing.
    bool Draw(Picture& target, int index, int x, int y, DrawStyle style) const;
};

inline constexpr std::uint32_t kMagenta = 0xFF00FF;
inline constexpr std::uint32_t kBlack = 0x000000;
