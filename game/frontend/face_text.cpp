// SPDX-License-Identifier: MIT
// The face's text through stb_truetype: each letter made once a size, then mixed in.
#include "face_text.h"

#include <algorithm>
#include <cmath>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC  // this file's alone
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

struct FaceFont::Info {
    stbtt_fontinfo font{};
};

// Loading fails quietly: info_ stays null when the buffer is null or empty, when face 0 has no
// offset, or when stbtt_InitFont rejects the data. Usable() then reports false, and every measure
// and draw does nothing. stb_truetype keeps pointing into `data` rather than copying it.
FaceFont::FaceFont(const unsigned char* data, std::size_t size) {
    if (data == nullptr || size == 0) return;
    auto info = std::make_unique<Info>();
    // Only the first face of the file is used, so a font collection's other faces are never
    // reached.
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || stbtt_InitFont(&info->font, data, offset) == 0) return;
    info_ = std::move(info);
}

FaceFont::~FaceFont() = default;

// This gives the factor from font units to pixels that makes the em `pixels` tall. For example, a
// 2048-unit em at 16 pixels gives 16/2048 = 0.0078125.
float FaceFont::Scale(int pixels) const { return stbtt_ScaleForMappingEmToPixels(&info_->font, static_cast<float>(pixels)); }

int FaceFont::Ascent(int pixels) const {
    if (!info_) return 0;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    // The ascent is rounded up so that a line's height never cuts into a letter.
    return static_cast<int>(std::ceil(ascent * Scale(pixels)));
}

int FaceFont::Descent(int pixels) const {
    if (!info_) return 0;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &gap);
    // stb_truetype gives the descent as negative, below the baseline. It is negated here so the
    // room below the baseline comes out positive.
    return static_cast<int>(std::ceil(-descent * Scale(pixels)));
}

std::vector<int> CodePoints(std::string_view text) {
    std::vector<int> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length: 0xxxxxxx is 1, 110xxxxx is 2,
        // 1110xxxx is 3 and 11110xxx is 4. A stray continuation byte gives 0. For example, "é" is
        // C3 A9: C3>>5 is 6, so the length is 2 and the point starts at 0x03. Then (0x03<<6)|0x29
        // gives 0xE9.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        int point = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // A sequence cut off by the text's end, or one with a bad continuation byte, yields
        // U+FFFD. It moves on by one byte only, so the next byte is read as a fresh lead.
        bool whole = length > 0 && i + length <= text.size();
        for (int k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        points.push_back(whole ? point : 0xFFFD);
        i += whole ? length : 1;
    }
    return points;
}

// Advances are summed unrounded, as the letters are placed, so a width is where the pen ends.
int FaceFont::Width(std::string_view text, int pixels) {
    if (!info_) return 0;
    std::pair<int, std::string> key{pixels, std::string(text)};
    if (const auto found = widths_.find(key); found != widths_.end()) return found->second;
    // The whole cache is dropped at 256 entries rather than evicting one, which keeps its size
    // bounded.
    if (widths_.size() >= 256) widths_.clear();
    const float scale = Scale(pixels);
    const std::vector<int> points = CodePoints(text);
    float pen = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info_->font, points[i], &advance, &bearing);
        pen += advance * scale;
        // Kerning is added between each pair of neighbours, and none after the last letter, just
        // as Draw moves its pen.
        if (i + 1 < points.size()) pen += stbtt_GetCodepointKernAdvance(&info_->font, points[i], points[i + 1]) * scale;
    }
    // The 0.01 keeps float noise from adding a pixel. A pen ending at 40.004 gives 40, while one
    // at 40.2 gives 41.
    const int width = static_cast<int>(std::ceil(pen - 0.01f));
    widths_.emplace(std::move(key), width);
    return width;
}

// Each letter is rendered once per size and kept. std::map nodes do not move on insert, so the
// returned reference stays valid as later letters are added.
const FaceFont::Glyph& FaceFont::GlyphOf(int codepoint, int pixels) {
    const auto key = std::make_pair(pixels, codepoint);
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    Glyph glyph;
    const float scale = Scale(pixels);
    int x1 = 0, y1 = 0;
    // x0 and y0 are the box's top-left corner relative to the pen and the baseline. y grows
    // downward, so letters above the baseline have a negative y0.
    stbtt_GetCodepointBitmapBox(&info_->font, codepoint, scale, scale, &glyph.x0, &glyph.y0, &x1, &y1);
    glyph.width = std::max(0, x1 - glyph.x0);
    glyph.height = std::max(0, y1 - glyph.y0);
    // The coverage is row-major with a stride of `width`, one byte per pixel from 0 to 255. A
    // blank letter such as a space has an empty box and is neither rendered nor drawn.
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
    if (!glyph.coverage.empty())
        stbtt_MakeCodepointBitmap(&info_->font, glyph.coverage.data(), glyph.width, glyph.height, glyph.width, scale,
                                  scale, codepoint);
    return glyphs_.emplace(key, std::move(glyph)).first->second;
}

namespace {
// Each of the three low bytes moves from `under` toward `colour` by amount/255, rounded. For
// example, a=0, b=255 and amount=128 give (32640+127)/255 = 128.
std::uint32_t Mix(std::uint32_t under, std::uint32_t colour, unsigned amount) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((under >> shift) & 0xFF), b = static_cast<int>((colour >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(a + ((b - a) * static_cast<int>(amount) + 127) / 255) << shift;
    }
    return out;
}
}  // namespace

void FaceFont::Draw(const PixelArea& area, FaceRect clip, std::string_view text, int x, int baseline, int pixels,
                    std::uint32_t colour) {
    if (!info_) return;
    // Drawing is limited to the overlap of the area and the clip. An empty overlap returns before
    // any letter is rendered.
    const int left = std::max(area.left, clip.left), top = std::max(area.top, clip.top);
    const int right = std::min(area.left + area.width, clip.left + clip.width);
    const int bottom = std::min(area.top + area.height, clip.top + clip.height);
    if (left >= right || top >= bottom) return;
    const float scale = Scale(pixels);
    const std::vector<int> points = CodePoints(text);
    float pen = static_cast<float>(x);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Glyph& glyph = GlyphOf(points[i], pixels);
        // The pen stays fractional and is rounded only where each letter is placed, so advances
        // add up without drift.
        const int gx = static_cast<int>(std::lround(pen)) + glyph.x0, gy = baseline + glyph.y0;
        // Rows and columns start at the overlap's first edge and stop at its far edge, so At is
        // only reached inside it.
        for (int row = std::max(0, top - gy); row < glyph.height && gy + row < bottom; ++row) {
            const unsigned char* line = glyph.coverage.data() + static_cast<std::size_t>(row) * glyph.width;
            for (int col = std::max(0, left - gx); col < glyph.width && gx + col < right; ++col)
                if (line[col] != 0) {
                    // Full coverage writes the colour outright; partial coverage is mixed into the
                    // pixel.
                    std::uint32_t* pixel = area.At(gx + col, gy + row);
                    *pixel = line[col] == 255 ? colour : Mix(*pixel, colour, line[col]);
                }
        }
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info_->font, points[i], &advance, &bearing);
        pen += advance * scale;
        if (i + 1 < points.size()) pen += stbtt_GetCodepointKernAdvance(&info_->font, points[i], points[i + 1]) * scale;
    }
}
