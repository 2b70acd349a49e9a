// SPDX-License-Identifier: MIT
// Keeping the view's picture and finding what of it changed.
#include "frontend/view_frame.h"

#include <algorithm>
#include <cstring>

// Paints only the tiles that a changed box touches, compares each painted tile with the kept
// picture, copies in only the tiles whose pixels differ, and returns those tiles with side-by-side
// ones joined.
std::vector<MapRect> ViewFrame::Update(const ViewDecor& decor, const MapCanvas& canvas, const MapRect& view,
                                       const std::vector<MapRect>& changed) {
    const MapRect whole{0, 0, width_, height_};
    if (!made_) {
        decor.Paint(canvas, {pixels_.data(), width_, view.left, view.top, width_, height_});
        made_ = true;
        return {whole};
    }
    // Tile counts round up: a 100-pixel-wide view with 16-pixel tiles has 7 columns, the last only
    // 4 pixels wide.
    const int across = (width_ + tile_ - 1) / tile_, down = (height_ + tile_ - 1) / tile_;
    asked_.assign(static_cast<std::size_t>(across) * down, 0);
    bool any = false;
    for (const MapRect& onMap : changed) {
        // Changed boxes are in map coordinates; moving them by the view's corner and clipping to
        // the view gives view pixels, so a box wholly outside the view marks no tile.
        const MapRect part =
            MapRect{onMap.left - view.left, onMap.top - view.top, onMap.width, onMap.height}.Intersected(whole);
        if (part.Empty()) continue;
        any = true;
        for (int ty = part.top / tile_; ty <= (part.top + part.height - 1) / tile_; ++ty)
            for (int tx = part.left / tile_; tx <= (part.left + part.width - 1) / tile_; ++tx)
                asked_[static_cast<std::size_t>(ty) * across + tx] = 1;
    }
    // When no box reaches the view, nothing is painted and the empty list means no tile differs.
    if (!any) return {};

    std::vector<MapRect> differ;
    for (int ty = 0; ty < down; ++ty) {
        const int y = ty * tile_, rows = std::min(tile_, height_ - y);
        for (int run = 0; run < across;) {
            if (!asked_[static_cast<std::size_t>(ty) * across + run]) {
                ++run;
                continue;
            }
            // A run of asked tiles in this row is made in one go, then compared tile by tile.
            int end = run;
            while (end < across && asked_[static_cast<std::size_t>(ty) * across + end]) ++end;
            // The run stops at the view's right edge, so a partial last tile is painted only as
            // wide as the view.
            const int left = run * tile_, width = std::min(end * tile_, width_) - left;
            fresh_.resize(static_cast<std::size_t>(width) * rows);
            decor.Paint(canvas, {fresh_.data(), width, view.left + left, view.top + y, width, rows});
            for (int x = left; x < left + width; x += tile_) {
                const int columns = std::min(tile_, left + width - x);
                const std::size_t bytes = static_cast<std::size_t>(columns) * sizeof(std::uint32_t);
                std::uint32_t* kept = &pixels_[static_cast<std::size_t>(y) * width_ + x];
                // The fresh run has a row stride of `width`, while the kept picture's is `width_`;
                // both start at the tile's column.
                const std::uint32_t* made = &fresh_[static_cast<std::size_t>(x - left)];
                bool same = true;
                for (int r = 0; r < rows && same; ++r) same = std::memcmp(kept + r * width_, made + r * width, bytes) == 0;
                if (same) continue;
                for (int r = 0; r < rows; ++r) std::memcpy(kept + r * width_, made + r * width, bytes);
                // A changed tile next to the last one in the row widens it.
                if (!differ.empty() && differ.back().top == y && differ.back().left + differ.back().width == x)
                    differ.back().width += columns;
                else
                    differ.push_back({x, y, columns, rows});
            }
            run = end;
        }
    }
    return differ;
}

std::vector<MapRect> ViewFrame::Show(const GameWindow& game, ViewDecor& decor, const MapRect& view) {
    std::vector<MapRect> changed = decor.TakeChanged();
    // The kept drawings from the last Show are passed in before being replaced below, so each call
    // sees only what came after the one before.
    const std::vector<MapRect> drawings = ChangedParts(shown_, game.Canvas().Operations());
    changed.insert(changed.end(), drawings.begin(), drawings.end());
    shown_ = game.Canvas().Operations();
    // A moved camera drops the other boxes for the whole view, so every tile is painted and
    // compared.
    if (!(view == shownView_)) changed = {view};  // the camera moved: everything shows something new
    shownView_ = view;
    return Update(decor, game.Canvas(), view, changed);
}
