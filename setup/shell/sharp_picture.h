// SPDX-License-Identifier: MIT
// A picture label that stays sharp on any screen: on a screen of two or more device pixels
// a pixel, each pixel of the picture becomes a square of them, never a smoothed blend.
#pragma once
#include <QLabel>

class SharpPicture : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
