// SPDX-License-Identifier: MIT
// The "PAUSED" plate over the map: a label of the shell's own, not part of the map picture.
#pragma once
#include <QRect>

class QLabel;
class QWidget;

// A hidden plate inside `viewport`, above the map, across its middle; the front end says
// where it stands when shown (PausePlateRect).
QLabel* MakePausePlate(QWidget* viewport);
