// SPDX-License-Identifier: MIT
// Keeping the view's picture and finding what of it changed.
#include "frontend/view_frame.h"

#include <algorithm>
#include <cstring>

std::vector<MapRect> ViewFrame::Update(const ViewDecor& decor, const MapCanvas& canvas, const MapRect& view,
                                       const MapRect& changed) {
    const MapRect whole{0, 0, width_, height_};
    if (!made_) {
        decor.Paint(canvas, {pixels_.data(), width_, view.left, view.top, width_, height_});
        made_ = true;
        return {whole};
    }
    // The changed part in the view's pixels, widened to whole tiles.
    const MapRect part = MapRect{changed.left - view.left, changed.top - view.top, changed.width, changed.height}
                             .Intersected(whole);
    if (part.Empty()) return {};
    const int left = part.left / kTile * kTile, top = part.top / kTile * kTile;
    const MapRect tiles = MapRect{left, top, part.left + part.width - left, part.top + part.height - top}.Intersected(whole);
    fresh_.resize(static_cast<std::size_t>(tiles.width) * tiles.height);
    decor.Paint(canvas, {fresh_.data(), tiles.width, view.left + tiles.left, view.top + tiles.top, tiles.width,
                         tiles.height});

    std::vector<MapRect> differ;
    for (int y = tiles.top; y < tiles.top + tiles.height; y += kTile) {
        const int rows = std::min(kTile, tiles.top + tiles.height - y);
        for (int x = tiles.left; x < tiles.left + tiles.width; x += kTile) {
            const int columns = std::min(kTile, tiles.left + tiles.width - x);
            const std::size_t bytes = static_cast<std::size_t>(columns) * sizeof(std::uint32_t);
            bool same = true;
            for (int r = 0; r < rows && same; ++r)
                same = std::memcmp(&pixels_[static_cast<std::size_t>(y + r) * width_ + x],
                                   &fresh_[static_cast<std::size_t>(y - tiles.top + r) * tiles.width + (x - tiles.left)],
                                   bytes) == 0;
            if (same) continue;
            for (int r = 0; r < rows; ++r)
                std::memcpy(&pixels_[static_cast<std::size_t>(y + r) * width_ + x],
                            &fresh_[static_cast<std::size_t>(y - tiles.top + r) * tiles.width + (x - tiles.left)], bytes);
            // A changed tile next to the last one in the row widens it.
            if (!differ.empty() && differ.back().top == y && differ.back().left + differ.back().width == x)
                differ.back().width += columns;
            else
                differ.push_back({x, y, columns, rows});
        }
    }
    return differ;
}

std::vector<MapRect> ViewFrame::Show(const GameWindow& game, ViewDecor& decor, const MapRect& view) {
    MapRect changed = ChangedArea(shown_, game.Canvas().Operations(), view);
    shown_ = game.Canvas().Operations();
    const MapRect decorChanged = decor.TakeChanged().Intersected(view);
    if (!decorChanged.Empty()) changed = changed.Empty() ? decorChanged : changed.United(decorChanged);
    if (!(view == shownView_)) changed = view;  // the camera moved: everything shows something new
    shownView_ = view;
    if (changed.Empty()) return {};
    return Update(decor, game.Canvas(), view, changed);
}
