// SPDX-License-Identifier: MIT
// The scenery beyond the map's edges, drawn pixel by pixel from its position alone, so any
// part of it can be made on its own and always matches its neighbours.
#include "frontend/view_scenery.h"

#include <algorithm>
#include <cstdint>

#include "frontend/view_palette.h"
#include "model/sprite_catalogue.h"

namespace {
namespace vc = view_colour;

// The ground of cell row r lies on map rows r*20 + 52 to r*20 + 71: the last row's figures
// stand on the ground down to map row 651, below the picture's 602.
constexpr int kTileTop = 52;
constexpr int kLandBottom = 29 * 20 + kTileTop + 20;  // first map row below the last row's ground
constexpr int kQuayFace = 8;                           // the embankment's front, seen from the south

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int FloorMod(int a, int b) { return a - FloorDiv(a, b) * b; }

std::uint32_t Hash(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

bool IsAvenue(int column) { return column == 3 || column == 11; }

// The river: dark water with short light ripples that line up in loose rows.
std::uint32_t WaterAt(int x, int y) {
    const int band = FloorDiv(y, 7);
    const int shifted = x + band * 5;
    const std::uint32_t h = Hash(FloorDiv(shifted, 16), band);
    const int start = static_cast<int>(h % 10);
    const int along = FloorMod(shifted, 16);
    if (h % 3 == 0 && FloorMod(y, 7) == static_cast<int>(h >> 8) % 3 + 2 && along >= start && along < start + 4)
        return vc::WaterLight;
    return vc::Water;
}

// The city's ground as the map lays it, for the rows the picture cuts off: paving slabs,
// and the two avenues running on to the quay.
std::uint32_t GroundAt(int x, int y) {
    const int column = x / 40, cx = x % 40;
    const int row = FloorDiv(y - kTileTop, 20), cy = FloorMod(y - kTileTop, 20);
    if (IsAvenue(column)) {
        if (cx == 0 || cx == 39) return vc::PaveDark;
        if (row % 2 == 0 && (cx == 19 || cx == 20) && cy >= 4 && cy < 16) return vc::CreamDark;
        return vc::Asphalt;
    }
    if (cy == 0) return vc::PaveLight;
    if (cx % 10 == 0 || cy == 10) return vc::PaveDark;
    return vc::Pave;
}

// The stone face of the quay under the city's southern edge, in courses of dressed stone.
std::uint32_t QuayFaceAt(int x, int y) {
    const int depth = y - kLandBottom;
    if (depth == 0) return vc::CreamDark;
    if (depth == kQuayFace - 1) return vc::SlateDark;
    if (depth == 4 || FloorMod(x + (depth > 4 ? 6 : 0), 12) == 0) return vc::PaveDark;
    return vc::Pave;
}

std::uint32_t SceneryAt(int x, int y) {
    const bool withinColumns = x >= 0 && x < kMapWidth;
    if (withinColumns && y >= 0 && y < kLandBottom) return GroundAt(x, std::max(y, kTileTop));
    if (withinColumns && y >= kLandBottom && y < kLandBottom + kQuayFace) return QuayFaceAt(x, y);
    // The quay's coping: a light stone edge on the city's side, its shadow on the water.
    const int outX = x < 0 ? -x : x >= kMapWidth ? x - kMapWidth + 1 : 0;
    const int outY = y < 0 ? -y : 0;
    const int out = std::max(outX, outY);
    if (withinColumns || y < kLandBottom + kQuayFace) {
        if (out == 1 || out == 2) return vc::PaveLight;
        if (out == 3) return vc::PaveDark;
        if (out == 4 || out == 5) return vc::WaterDark;
    }
    if (withinColumns && y >= kLandBottom + kQuayFace && y < kLandBottom + kQuayFace + 3)
        return vc::WaterDark;  // the face's shadow on the water
    return WaterAt(x, y);
}

// Draws the part of every drawing that falls in `part`, a piece of the area beyond the map.
void PaintOutside(const MapCanvas& canvas, const PixelArea& area, const MapRect& part) {
    if (part.Empty()) return;
    const PixelArea piece{area.At(part.left, part.top), area.stride, part.left, part.top, part.width, part.height};
    PaintScenery(piece);
    const MapRect map = canvas.Bounds();
    for (const DrawOp& op : canvas.Operations()) {
        // Only what stands on the map reaches out of it: a figure wholly beyond the edge
        // is not in the city yet.
        if (op.Box().Intersected(map).Empty() || op.Box().Intersected(part).Empty()) continue;
        op.sprite->Draw(piece, op.x, op.y, op.style);
    }
}
}  // namespace

void PaintScenery(const PixelArea& area) {
    for (int y = area.top; y < area.top + area.height; ++y) {
        std::uint32_t* row = area.At(area.left, y);
        for (int x = area.left; x < area.left + area.width; ++x) *row++ = SceneryAt(x, y);
    }
}

void PaintView(const MapCanvas& canvas, const PixelArea& area) {
    const MapRect whole{area.left, area.top, area.width, area.height};
    const MapRect map = canvas.Bounds();
    const MapRect inside = whole.Intersected(map);
    if (!inside.Empty())
        canvas.Rasterise({area.At(inside.left, inside.top), area.stride, inside.left, inside.top, inside.width,
                          inside.height});
    if (inside == whole) return;
    const int right = whole.left + whole.width, bottom = whole.top + whole.height;
    const int mapRight = map.left + map.width, mapBottom = map.top + map.height;
    // Above and below the map at full width, then left and right of it beside the map.
    const MapRect above{whole.left, whole.top, whole.width, std::min(bottom, map.top) - whole.top};
    const MapRect below{whole.left, std::max(whole.top, mapBottom), whole.width, bottom - std::max(whole.top, mapBottom)};
    const int midTop = std::max(whole.top, map.top), midBottom = std::min(bottom, mapBottom);
    const MapRect left{whole.left, midTop, std::min(right, map.left) - whole.left, midBottom - midTop};
    const MapRect rightPart{std::max(whole.left, mapRight), midTop, right - std::max(whole.left, mapRight),
                            midBottom - midTop};
    for (const MapRect& part : {above, below, left, rightPart}) PaintOutside(canvas, area, part);
}
