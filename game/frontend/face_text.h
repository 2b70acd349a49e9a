// SPDX-License-Identifier: MIT
// Text drawn from a font file the game carries, at a size in pixels, smoothed over the
// pixels under it: the same letters on every system.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "frontend/face_layout.h"
#include "model/picture.h"

class FaceFont {
public:
    // `data` is a TrueType or OpenType font file that outlives the font; an unreadable
    // file draws nothing and measures 0.
    FaceFont(const unsigned char* data, std::size_t size);
    ~FaceFont();
    FaceFont(const FaceFont&) = delete;
    FaceFont& operator=(const FaceFont&) = delete;

    bool Usable() const { return info_ != nullptr; }
    // At `pixels` to the em: the room above and below the baseline (the line is their sum)
    // and the advance of a line of text, in whole pixels.
    int Ascent(int pixels) const;
    int Descent(int pixels) const;
    int LineHeight(int pixels) const { return Ascent(pixels) + Descent(pixels); }
    int Width(std::string_view text, int pixels);
    // Draws `text` (UTF-8) with its pen starting at x and its baseline at y, mixing
    // `colour` into the pixels the letters cover, inside both the area and `clip`.
    void Draw(const PixelArea& area, FaceRect clip, std::string_view text, int x, int baseline, int pixels,
              std::uint32_t colour);

private:
    struct Glyph {
        int x0 = 0, y0 = 0, width = 0, height = 0;
        std::vector<unsigned char> coverage;
    };
    const Glyph& GlyphOf(int codepoint, int pixels);
    float Scale(int pixels) const;

    struct Info;
    std::unique_ptr<Info> info_;
    std::map<std::pair<int, int>, Glyph> glyphs_;  // by (pixels, codepoint)
    // Widths measured, by (pixels, text): a label is measured at every frame and its text
    // rarely changes. Emptied when it grows past a few hundred.
    std::map<std::pair<int, std::string>, int, std::less<>> widths_;
};

// The code points of a UTF-8 text (a broken sequence gives U+FFFD).
std::vector<int> CodePoints(std::string_view text);
