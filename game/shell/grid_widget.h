// The map picture inside the viewport: shows the core's retained picture and takes the keys.
#pragma once
#include <QWidget>
#include <functional>

#include "model/picture.h"

class GridWidget : public QWidget {
    Q_OBJECT
public:
    GridWidget(const Picture& picture, QWidget* parent);
    std::function<void(int virtualKey)> onKey;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }  // Tab and arrows stay ours

private:
    const Picture& picture_;
};

// The virtual key code of a Qt key, or 0 for keys the game never looks at.
int VirtualKeyOf(int qtKey);
