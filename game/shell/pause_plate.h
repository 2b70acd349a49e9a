// SPDX-License-Identifier: MIT
// The "PAUSED" plate over the map: a label of the shell's own, not part of the map picture.
#pragma once
#include <QRect>

class QLabel;
class QWidget;

// Where the plate stands in the 170 by 209 viewport: across the middle.
inline constexpr QRect kPausePlateRect{25, 84, 120, 40};

// A hidden plate inside `viewport`, above the map.
QLabel* MakePausePlate(QWidget* viewport);
