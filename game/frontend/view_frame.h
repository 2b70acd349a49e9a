// SPDX-License-Identifier: MIT
// The view's last picture, kept whole: a change is made into it and compared with what it
// held, so a window sends to the screen only the tiles whose pixels really differ. What may
// have changed comes from the game's drawings and the decor's boxes, which are generous (an
// animated spark's box holds all its places); the comparison keeps the screen's share small.
#pragma once
#include <cstdint>
#include <vector>

#include "frontend/view_decor.h"
#include "model/map_canvas.h"
#include "rules/game_window.h"

class ViewFrame {
public:
    // Tiles are `tile` pixels a side; a changed tile is sent whole.
    ViewFrame(int width, int height, int tile = 16)
        : width_(width), height_(height), tile_(tile), pixels_(static_cast<std::size_t>(width) * height) {}

    // Brings the picture up to `decor` over `canvas` in the `changed` parts (map
    // coordinates; the view's own window on the map is `view`) and returns the parts of the
    // view, in its pixels, that differ from before, in rows of tiles. The first call makes
    // the whole view.
    std::vector<MapRect> Update(const ViewDecor& decor, const MapCanvas& canvas, const MapRect& view,
                                const std::vector<MapRect>& changed);
    // Brings the picture up to the game after its events: what its drawings, the decor or
    // the camera changed since the last call; the parts of the view that differ, as above.
    std::vector<MapRect> Show(const GameWindow& game, ViewDecor& decor, const MapRect& view);
    bool Made() const { return made_; }
    // 0x00RRGGBB, `Width()` to a row.
    const std::uint32_t* Pixels() const { return pixels_.data(); }
    int Width() const { return width_; }

private:
    int width_, height_, tile_;
    bool made_ = false;
    std::vector<std::uint32_t> pixels_;
    std::vector<std::uint32_t> fresh_;  // room for a run of changed tiles, made anew
    std::vector<char> asked_;           // the tiles a change touches, a row after another
    std::vector<DrawOp> shown_;         // the game's drawings at the last Show
    MapRect shownView_{};
};
