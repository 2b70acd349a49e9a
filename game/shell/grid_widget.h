// SPDX-License-Identifier: MIT
// The widget that takes the game's keys (the face, which shows the map): every press as
// the platform's virtual key code.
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
