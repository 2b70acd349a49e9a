// SPDX-License-Identifier: MIT
// Five by seven letters, drawn as the HUD's pixel art is: hard edges, no smoothing.
#include "frontend/pixel_text.h"

#include <algorithm>
#include <array>

namespace {
// A letter as seven rows of five characters, top row first.
struct Glyph {
    char c;
    std::array<const char*, 7> rows;
};

// '#' is a pixel of the letter.
constexpr Glyph kGlyphs[] = {
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'\'', {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
    {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
};

// Lower case is folded to upper case before a linear search of the table. A character that is not
// found is drawn as nothing by ForEachDot, but it still takes a letter's advance.
const Glyph* Find(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;  // a blank, or a character the letters do not have
}

// The range check means any cell can be asked about; cells outside the 5 by 7 grid are never
// inked.
bool Inked(const Glyph& g, int column, int row) {
    return column >= 0 && column < pixel_text::kGlyphWidth && row >= 0 && row < pixel_text::kGlyphHeight &&
           g.rows[static_cast<std::size_t>(row)][column] == '#';
}

// Calls `dot(x, y)` for every letter pixel of the text, in letter units.
template <typename Dot>
void ForEachDot(std::string_view text, Dot dot) {
    // `left` is in letter units and steps by kAdvance (6) for every character, drawn or not. In
    // "AB", A takes columns 0 to 4, and B's columns start at 6, after one blank column.
    int left = 0;
    for (const char c : text) {
        if (const Glyph* g = Find(c))
            for (int row = 0; row < pixel_text::kGlyphHeight; ++row)
                for (int column = 0; column < pixel_text::kGlyphWidth; ++column)
                    if (Inked(*g, column, row)) dot(left + column, row);
        left += pixel_text::kAdvance;
    }
}
}  // namespace

void FillBox(const PixelArea& area, int x, int y, int width, int height, std::uint32_t colour) {
    // The box is clipped to the area on both axes. For an area with left 0 and width 100, a box at
    // x 95 with width 10 gives x0 95 and x1 100, so five pixels. A box wholly outside gives an
    // empty row loop or a fill length clamped to 0.
    const int x0 = std::max(x, area.left), x1 = std::min(x + width, area.left + area.width);
    const int y0 = std::max(y, area.top), y1 = std::min(y + height, area.top + area.height);
    for (int py = y0; py < y1; ++py) std::fill(area.At(x0, py), area.At(x0, py) + std::max(0, x1 - x0), colour);
}

void TintBox(const PixelArea& area, int x, int y, int width, int height, std::uint32_t colour, int amount) {
    const int x0 = std::max(x, area.left), x1 = std::min(x + width, area.left + area.width);
    const int y0 = std::max(y, area.top), y1 = std::min(y + height, area.top + area.height);
    // Blends one 8-bit channel at `shift` as ca + (cb - ca) * amount / 256. With amount 128, a
    // pixel channel of 0 and a colour channel of 200 give 100. An amount of 0 keeps the pixel.
    auto mix = [amount](std::uint32_t a, std::uint32_t b, int shift) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        return static_cast<std::uint32_t>(ca + (cb - ca) * amount / 256) << shift;
    };
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            std::uint32_t& p = *area.At(px, py);
            // The three low bytes are mixed separately, so a channel's result never carries into
            // its neighbour.
            p = mix(p, colour, 16) | mix(p, colour, 8) | mix(p, colour, 0);
        }
}

namespace pixel_text {
int Width(std::string_view text, int scale) {
    // Every letter but the last is followed by its blank column, hence the -1. "AB" at scale 2 is
    // (2 * 6 - 1) * 2 = 22 pixels.
    return text.empty() ? 0 : (static_cast<int>(text.size()) * kAdvance - 1) * scale;
}

void Draw(const PixelArea& area, std::string_view text, int x, int y, std::uint32_t colour, int scale) {
    // Each letter pixel becomes a scale-by-scale square, with its letter-unit position multiplied
    // by the scale.
    ForEachDot(text, [&](int dx, int dy) { FillBox(area, x + dx * scale, y + dy * scale, scale, scale, colour); });
}

void DrawOutlined(const PixelArea& area, std::string_view text, int x, int y, std::uint32_t colour,
                  std::uint32_t outline, int scale) {
    // Behind each letter pixel, this pass paints the outline colour one pixel past the square on
    // every side, 3 by 3 at scale 1. The Draw that follows covers the letter pixels again, so only
    // the ring around them keeps the outline. In the reverse order the outline would hide the
    // letters.
    ForEachDot(text, [&](int dx, int dy) {
        FillBox(area, x + dx * scale - 1, y + dy * scale - 1, scale + 2, scale + 2, outline);
    });
    Draw(area, text, x, y, colour, scale);
}
}  // namespace pixel_text

namespace pixel_text {
int SpacedWidth(std::string_view text, int scale, int gap) {
    // Each letter is kGlyphWidth * scale wide with no blank column, and only the n - 1 gaps are
    // added. "HI" at scale 3 with a gap of 1 is 2 * 15 + 1 = 31 pixels.
    const int n = static_cast<int>(text.size());
    return n == 0 ? 0 : n * kGlyphWidth * scale + (n - 1) * gap;
}

void DrawSpaced(const PixelArea& area, std::string_view text, int x, int y, std::uint32_t colour, int scale, int gap) {
    for (const char c : text) {
        // Drawing one character per call places each letter at the spaced position instead of at
        // Draw's own advance. An unknown character is blank but still takes a letter's width and a
        // gap.
        Draw(area, std::string_view(&c, 1), x, y, colour, scale);
        x += kGlyphWidth * scale + gap;
    }
}

namespace {
// The bars a, b, c, d, e, f, g of each digit, as bits 0 to 6.
constexpr std::uint8_t kBars[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
// A bar's box, in pixels from the digit's top-left corner.
struct Bar {
    int x, y, w, h;
};
// Bit n of a kBars entry selects kBarBoxes[n]. Every box lies within the 6 by 12 digit: the widest
// reach is x 4 + 2 = 6 and y 10 + 2 = 12.
constexpr Bar kBarBoxes[7] = {{1, 0, 4, 2}, {4, 1, 2, 5}, {4, 6, 2, 5}, {1, 10, 4, 2},
                              {0, 6, 2, 5}, {0, 1, 2, 5}, {1, 5, 4, 2}};
}  // namespace

int DigitsWidth(std::string_view text) {
    // The last digit has no trailing gap, so three digits are 3 * 8 - 2 = 22 pixels wide.
    return text.empty() ? 0 : static_cast<int>(text.size()) * kDigitAdvance - (kDigitAdvance - kDigitWidth);
}

void DrawDigits(const PixelArea& area, std::string_view text, int x, int y, std::uint32_t colour) {
    for (const char c : text) {
        // A character other than a digit draws no bars, but x still moves on for it, so it leaves
        // a digit-wide blank.
        if (c >= '0' && c <= '9')
            for (int bar = 0; bar < 7; ++bar)
                if (kBars[c - '0'] & (1 << bar)) {
                    const Bar& b = kBarBoxes[bar];
                    FillBox(area, x + b.x, y + b.y, b.w, b.h, colour);
                }
        x += kDigitAdvance;
    }
}
}  // namespace pixel_text
