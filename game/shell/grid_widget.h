// SPDX-License-Identifier: MIT
// The map picture inside the viewport: shows the core's map picture and takes the keys. It
// makes pixels only for the part that Qt asks it to paint, and asks for a paint only where
// the picture changed.
#pragma once
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/map_canvas.h"

class GridWidget : public QWidget {
    Q_OBJECT
public:
    GridWidget(const MapCanvas& canvas, QWidget* parent);
    std::function<void(int virtualKey)> onKey;
    // Asks for a paint of what changed since the last call: at once when `now`, else with
    // the next paint.
    void ShowChanges(bool now);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }  // Tab and arrows stay ours

private:
    int Factor() const;  // how many times the picture's size the widget is shown at
    const MapCanvas& canvas_;
    std::vector<DrawOp> shown_;  // the drawings of the picture last asked to be shown
    std::vector<std::uint32_t> pixels_;  // room for the pixels of the part being painted
};

// The virtual key code of a Qt key, or 0 for keys the game never looks at.
int VirtualKeyOf(int qtKey);
