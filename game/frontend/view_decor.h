// SPDX-License-Identifier: MIT
// Everything the view shows beyond the game's own map picture, in one place for every
// window of the game: the scenery past the map's edges, the feedback over play and the
// rank plate over the finish screen. A window asks it for the pixels of any part of the
// view and shows them as they are.
#pragma once
#include <vector>

#include "frontend/rank_plate.h"
#include "frontend/view_feedback.h"
#include "frontend/view_scenery.h"

// The box around every part (empty when none).
inline MapRect BoundsOf(const std::vector<MapRect>& parts) {
    MapRect bounds;
    for (const MapRect& part : parts)
        if (!part.Empty()) bounds = bounds.Empty() ? part : bounds.United(part);
    return bounds;
}

class ViewDecor {
public:
    // Looks at the game after each of its events.
    void Observe(const GameWindow& game);
    // The view's pixels for an area in map coordinates: the map with its scenery, moved by
    // a shake, with the feedback and the plate over it.
    void Paint(const MapCanvas& canvas, const PixelArea& area) const;
    // The parts of the map the decor may have changed since the last call (none when
    // nothing).
    std::vector<MapRect> TakeChanged();

    const ViewFeedback& Feedback() const { return feedback_; }
    const RankPlate& Plate() const { return plate_; }

private:
    ViewFeedback feedback_;
    RankPlate plate_;
    bool plateWasShown_ = false;
    MapRect plateBox_{};
};
