// SPDX-License-Identifier: MIT
// The view's picture put together from the map, the scenery and what lies over them.
#include "frontend/view_decor.h"

void ViewDecor::Observe(const GameWindow& game) {
    feedback_.Observe(game);
    plate_.Observe(game);
    if (plate_.Shown()) plateBox_ = plate_.Box(feedback_.View().left, feedback_.View().top);
}

void ViewDecor::Paint(const MapCanvas& canvas, const PixelArea& area) const {
    // A shake shows the map a few pixels off: the same pixels, read from a moved window.
    const MapPoint shake = feedback_.Shake();
    const PixelArea moved{area.data, area.stride, area.left + shake.x, area.top + shake.y, area.width, area.height};
    PaintView(canvas, moved);
    feedback_.Paint(area);
    plate_.Paint(area, feedback_.View().left, feedback_.View().top);
}

std::vector<MapRect> ViewDecor::TakeChanged() {
    std::vector<MapRect> changed = feedback_.TakeChanged();
    if (plate_.Shown() != plateWasShown_) changed.push_back(plateBox_);
    plateWasShown_ = plate_.Shown();
    return changed;
}
