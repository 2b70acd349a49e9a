// SPDX-License-Identifier: MIT
// Recording the map's drawings and making pixels of any part of it.
#include "model/map_canvas.h"

#include <algorithm>
#include <cstring>

// An empty box acts as the identity, so a default MapRect can collect boxes starting from the
// first one. For example, {0,0,10,10} with {5,20,10,5} gives {0,0,15,25}.
MapRect MapRect::United(const MapRect& other) const {
    if (Empty()) return other;
    if (other.Empty()) return *this;
    const int l = std::min(left, other.left), t = std::min(top, other.top);
    const int r = std::max(left + width, other.left + other.width);
    const int b = std::max(top + height, other.top + other.height);
    return {l, t, r - l, b - t};
}

// Resetting the flag makes the next Whole() rebuild the cached picture from the new, empty list.
void MapCanvas::Clear() {
    ops_.clear();
    wholeMade_ = false;
}

// The canvas keeps the sprite's address, so the sprite must stay alive while the operation is
// recorded.
void MapCanvas::Draw(const Sprite& sprite, int x, int y, DrawStyle style) {
    ops_.push_back({&sprite, x, y, style});
    wholeMade_ = false;
}

// The clean map rows are copied first. Then every recorded drawing whose box touches the area is
// redrawn in recorded order, so later sprites cover earlier ones just as on the whole map.
void MapCanvas::Rasterise(const PixelArea& area) const {
    for (int y = 0; y < area.height; ++y)
        std::memcpy(area.At(area.left, area.top + y), base_->Row(area.top + y) + area.left,
                    static_cast<std::size_t>(area.width) * sizeof(std::uint32_t));
    const MapRect box{area.left, area.top, area.width, area.height};
    for (const DrawOp& op : ops_)
        if (!op.Box().Intersected(box).Empty()) op.sprite->Draw(area, op.x, op.y, op.style);
}

// `whole_` takes the base's size and is rasterised as one area at (0, 0). It is mutable, so this
// const read can fill the cache.
const Picture& MapCanvas::Whole() const {
    if (wholeMade_) return whole_;
    whole_.width = base_->width;
    whole_.height = base_->height;
    whole_.pixels.resize(base_->pixels.size());
    Rasterise(PixelArea::Of(whole_));
    wholeMade_ = true;
    return whole_;
}

// Once the lists part, every later drawing in both counts, since one change can alter what follows
// covers. For example, [A,B,C] against [A,D] gives the box around B, C and D.
MapRect ChangedArea(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after, const MapRect& bounds) {
    const auto parted = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
    MapRect changed;
    for (auto op = parted.first; op != before.end(); ++op) changed = changed.United(op->Box());
    for (auto op = parted.second; op != after.end(); ++op) changed = changed.United(op->Box());
    return changed.Intersected(bounds);
}

// Drawings are compared slot by slot. A differing pair adds both boxes.
std::vector<MapRect> ChangedParts(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after) {
    std::vector<MapRect> parts;
    const std::size_t both = std::min(before.size(), after.size());
    for (std::size_t i = 0; i < both; ++i)
        if (!(before[i] == after[i])) {
            parts.push_back(before[i].Box());
            parts.push_back(after[i].Box());
        }
    for (std::size_t i = both; i < before.size(); ++i) parts.push_back(before[i].Box());
    for (std::size_t i = both; i < after.size(); ++i) parts.push_back(after[i].Box());
    return parts;
}
