// SPDX-License-Identifier: MIT
// The map picture as the rules draw it: the clean map plus the sprites drawn on it since the
// last clear, in order. Drawing only records; pixels are made where and when something reads
// them: the game's view asks for its rectangle, the simulator and the tests for the whole map,
// and each sees exactly the pixels that drawing every sprite onto the whole map would give.
#pragma once
#include <vector>

#include "model/picture.h"

struct MapRect {
    int left = 0, top = 0, width = 0, height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    bool operator==(const MapRect&) const = default;
    MapRect Intersected(const MapRect& other) const {  // inline: asked for every drawing at every frame
        const int l = left > other.left ? left : other.left, t = top > other.top ? top : other.top;
        const int r = left + width < other.left + other.width ? left + width : other.left + other.width;
        const int b = top + height < other.top + other.height ? top + height : other.top + other.height;
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    MapRect United(const MapRect& other) const;  // the box around both
};

struct DrawOp {
    const Sprite* sprite;
    int x, y;
    DrawStyle style;

    bool operator==(const DrawOp&) const = default;
    MapRect Box() const { return {x, y, sprite->Image().width, sprite->Image().height}; }
};

class MapCanvas {
public:
    // `base` (the clean map) must outlive the canvas.
    explicit MapCanvas(const Picture& base) : base_(&base) {}

    void Clear();
    void Draw(const Sprite& sprite, int x, int y, DrawStyle style);
    void Draw(const DrawOp& op) { Draw(*op.sprite, op.x, op.y, op.style); }

    int Width() const { return base_->width; }
    int Height() const { return base_->height; }
    MapRect Bounds() const { return {0, 0, Width(), Height()}; }
    const std::vector<DrawOp>& Operations() const { return ops_; }
    // Fills the area, which lies inside the map, with the picture's pixels there.
    void Rasterise(const PixelArea& area) const;
    // The whole picture, made at the first read after a change.
    const Picture& Whole() const;

private:
    const Picture* base_;
    std::vector<DrawOp> ops_;
    mutable Picture whole_;
    mutable bool wholeMade_ = false;
};

// Where two pictures drawn over the same map may differ: the box around every drawing from
// the first one in which the two lists part, clipped to `bounds`. Empty when they are equal.
MapRect ChangedArea(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after, const MapRect& bounds);

// The same, finer: the boxes of the drawings that differ place by place in the two lists
// (both the one before and the one after), and of every drawing past the shorter list. A
// pixel outside them all has the same drawings over it, in the same order, in both.
std::vector<MapRect> ChangedParts(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after);
