// SPDX-License-Identifier: MIT
// The viewport: shows the part of the view that the camera looks at, as the front end's
// decor paints it (the map, the scenery past its edges, the feedback over it). It keeps
// the view's picture and asks for a paint only of the tiles whose pixels changed.
#pragma once
#include <QWidget>
#include <vector>

#include "frontend/view_decor.h"
#include "frontend/view_frame.h"
#include "rules/game_window.h"

class ViewWidget : public QWidget {
    Q_OBJECT
public:
    ViewWidget(const GameWindow& core, ViewDecor& decor, QWidget* parent);
    // Asks for a paint of what changed since the last call: at once when `now`, else with
    // the next paint.
    void ShowChanges(bool now);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int Factor() const;           // how many times the view's size the widget is shown at
    MapRect ViewOnMap() const;    // the camera's window on the map
    const GameWindow& core_;
    ViewDecor& decor_;
    ViewFrame frame_;
};
