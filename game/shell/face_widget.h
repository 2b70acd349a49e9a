// SPDX-License-Identifier: MIT
// The game window's face on screen: the front end's one picture of it, painted tile by
// tile as it changes, at the window's factor times the screen's pixel ratio, so pictures
// stay sharp and texts are drawn for the screen's own pixels. It takes the game's keys.
#pragma once
#include <vector>

#include "frontend/face_canvas.h"
#include "frontend/front_door.h"
#include "grid_widget.h"

class FaceWidget : public GridWidget {
    Q_OBJECT
public:
    FaceWidget(const FrontDoor& door, QWidget* parent);
    // Brings the picture up to the game at the window's `factor` and asks for a paint of
    // what changed: at once when `now`, else with the next paint.
    void ShowChanges(int factor, bool now);
    const FaceCanvas& Canvas() const { return canvas_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int PixelRatio() const;  // the screen's device pixels to a logical one, when whole
    int drawnRatio_ = 0;     // the ratio the picture was last drawn for (0: not yet)
    const FrontDoor& door_;
    FaceCanvas canvas_;
};
