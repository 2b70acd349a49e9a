// SPDX-License-Identifier: MIT
// The map inside the viewport: it stands where the camera puts the map picture and takes
// the keys. It draws nothing itself: the viewport under it (`ViewWidget`) shows the map
// with what lies beyond and over it, so the labels on the map still sit on this widget.
#pragma once
#include <QWidget>
#include <functional>

class GridWidget : public QWidget {
    Q_OBJECT
public:
    explicit GridWidget(QWidget* parent);
    std::function<void(int virtualKey)> onKey;

protected:
    void paintEvent(QPaintEvent*) override {}
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }  // Tab and arrows stay ours
};

// The virtual key code of a Qt key, or 0 for keys the game never looks at.
int VirtualKeyOf(int qtKey);
