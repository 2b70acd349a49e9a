// SPDX-License-Identifier: MIT
// Sprite drawing with a key colour and clipping at the target's edges.
#include "model/picture.h"

#include <algorithm>
#include <cstring>

Sprite::Sprite(Picture image, std::uint32_t key) : image_(std::move(image)) {
    for (int y = 0; y < image_.height; ++y) {
        int x = 0;
        while (x < image_.width) {
            while (x < image_.width && image_.At(x, y) == key) ++x;
            const int start = x;
            while (x < image_.width && image_.At(x, y) != key) ++x;
            if (x > start)
                runs_.push_back({static_cast<std::int16_t>(y), static_cast<std::int16_t>(start),
                                 static_cast<std::int16_t>(x - start)});
        }
    }
}

namespace {
// Sprite runs are short (a sprite is 41 pixels wide), so a call into the library copy costs
// more than the copy: eight pixels at a time inline, the last eight overlapping the rest.
inline void CopyPixels(std::uint32_t* to, const std::uint32_t* from, int n) {
    constexpr int kChunk = 8;
    if (n < kChunk) {
        for (int i = 0; i < n; ++i) to[i] = from[i];
        return;
    }
    for (int i = 0; i + kChunk <= n; i += kChunk) std::memcpy(to + i, from + i, kChunk * sizeof(std::uint32_t));
    std::memcpy(to + n - kChunk, from + n - kChunk, kChunk * sizeof(std::uint32_t));
}

// Copies `length` pixels of row `row` from `from` at column `start` to (x + start, y + row)
// of the picture, clipped to the area.
inline void CopySpan(const Picture& from, const PixelArea& to, int x, int y, int row, int start, int length) {
    const int ty = y + row;
    if (ty < to.top || ty >= to.top + to.height) return;
    int tx = x + start;
    int sx = start;
    int n = length;
    if (tx < to.left) { sx += to.left - tx; n -= to.left - tx; tx = to.left; }
    if (tx + n > to.left + to.width) n = to.left + to.width - tx;
    if (n <= 0) return;
    CopyPixels(to.At(tx, ty), from.Row(row) + sx, n);
}
}  // namespace

void Sprite::Draw(const PixelArea& target, int x, int y, DrawStyle style) const {
    const bool inside = x >= target.left && y >= target.top && x + image_.width <= target.left + target.width &&
                        y + image_.height <= target.top + target.height;
    if (inside && style == DrawStyle::Transparent) {
        // Most sprites of a frame lie wholly inside: no clipping per run.
        std::uint32_t* origin = target.At(x, y);
        for (const Run& run : runs_)
            CopyPixels(origin + static_cast<std::ptrdiff_t>(run.row) * target.stride + run.start,
                       image_.Row(run.row) + run.start, run.length);
        return;
    }
    if (style == DrawStyle::Opaque) {
        const int endRow = std::min(image_.height, target.top + target.height - y);
        for (int row = std::max(0, target.top - y); row < endRow; ++row) CopySpan(image_, target, x, y, row, 0, image_.width);
        return;
    }
    // Runs are in row order: only those of the rows inside the area are looked at.
    const int firstRow = std::max(0, target.top - y);
    const int endRow = std::min(image_.height, target.top + target.height - y);
    auto run = std::lower_bound(runs_.begin(), runs_.end(), firstRow, [](const Run& r, int row) { return r.row < row; });
    for (; run != runs_.end() && run->row < endRow; ++run) CopySpan(image_, target, x, y, run->row, run->start, run->length);
}

bool SpriteSet::Draw(Picture& target, int index, int x, int y, DrawStyle style) const {
    const Sprite* image = Image(index);
    if (image == nullptr) return false;
    image->Draw(target, x, y, style);
    return true;
}
