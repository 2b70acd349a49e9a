// SPDX-License-Identifier: MIT
// The game's own pixel letters (5 by 7, one pixel apart) and the few plain shapes the view
// draws with, all clipped to the area they are drawn into. Letters are upper case; lower
// case is drawn as upper case.
#pragma once
#include <cstdint>
#include <string_view>

#include "model/picture.h"

namespace pixel_text {
inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
inline constexpr int kAdvance = kGlyphWidth + 1;

// The width in pixels of the text at `scale` (each letter pixel `scale` by `scale`).
int Width(std::string_view text, int scale = 1);
// Draws the text with its top-left at (x, y); with an outline colour, every pixel around a
// letter pixel that is not itself one gets it, so the text reads over any ground.
void Draw(const PixelArea& area, std::string_view text, int x, int y, std::uint32_t colour, int scale = 1);
void DrawOutlined(const PixelArea& area, std::string_view text, int x, int y, std::uint32_t colour,
                  std::uint32_t outline, int scale = 1);
// The same letters `scale` times larger but only `gap` pixels apart, for a word that must
// keep to a narrow box.
int SpacedWidth(std::string_view text, int scale, int gap);
void DrawSpaced(const PixelArea& area, std::string_view text, int x, int y, std::uint32_t colour, int scale, int gap);

// Display digits, as on the score's display: seven bars two pixels thick, 6 by 12, 2 apart.
// Characters other than digits are left blank.
inline constexpr int kDigitWidth = 6, kDigitHeight = 12, kDigitAdvance = 8;
int DigitsWidth(std::string_view text);
void DrawDigits(const PixelArea& area, std::string_view text, int x, int y, std::uint32_t colour);
}  // namespace pixel_text

// A pixel of the area, when (x, y) lies inside it.
inline void PutPixel(const PixelArea& area, int x, int y, std::uint32_t colour) {
    if (x < area.left || y < area.top || x >= area.left + area.width || y >= area.top + area.height) return;
    *area.At(x, y) = colour;
}
void FillBox(const PixelArea& area, int x, int y, int width, int height, std::uint32_t colour);
// Mixes `colour` into every pixel of the box, `amount` out of 256.
void TintBox(const PixelArea& area, int x, int y, int width, int height, std::uint32_t colour, int amount);
