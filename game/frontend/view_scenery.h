// SPDX-License-Identifier: MIT
// What the view shows where the map picture ends: the city's ground runs on under the last
// rows (whose figures stand below the picture's edge), then a stone quay and the river all
// round. Things drawn on the map that reach over its edge show over that scenery, as they
// would if the map went on. The map picture itself stays as the game draws it.
#pragma once
#include "model/map_canvas.h"
#include "model/picture.h"

// The view's window on the map, in map pixels.
inline constexpr int kViewWidth = 170;
inline constexpr int kViewHeight = 209;

// The scenery's pixels for any area of map coordinates, the map's own rectangle included
// (there it shows the quay's ground, which the map covers).
void PaintScenery(const PixelArea& area);

// The view's picture for any area of map coordinates: the map picture where it lies, the
// scenery beyond it, and over the scenery the parts of the map's drawings that reach out.
void PaintView(const MapCanvas& canvas, const PixelArea& area);
