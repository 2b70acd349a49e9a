// SPDX-License-Identifier: MIT
// Shared pieces of the larger pictures: a night sky in dithered bands, a street of the
// game's own sprites, and the lettering styles of the screens.
#pragma once
#include <vector>

#include "canvas.h"

// Dithered bands from `top` to `bottom` through the given colours, top colour first.
void Sky(Canvas& c, int top, int bottom, const std::vector<QRgb>& colours);
// A row of sprites from the game's sets standing on `ground` (the row under their feet);
// a negative kind is a fire frame, 0 leaves a gap.
void Street(Canvas& c, int x, int ground, const std::vector<int>& kinds);
// A big title in flame letters with a dark shadow.
void Logo(Canvas& c, const QString& text, const QRect& box, int pixelSize);
QFont LabelFont(int pixelSize);  // the bold sans of small texts
QFont TitleFont(int pixelSize);  // the tall capitals of headings
