// SPDX-License-Identifier: MIT
// Turning key presses on the map into virtual key codes.
#include "grid_widget.h"

#include <QKeyEvent>

#include "model/controls.h"

GridWidget::GridWidget(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

int VirtualKeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Shift: return Key::Shift;
    case Qt::Key_Control: return Key::Ctrl;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Pause: return Key::Pause;
    default: break;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // same codes as the platform's
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
    return 0;
}

// Every press counts, auto-repeat included; releases are not events of the game.
void GridWidget::keyPressEvent(QKeyEvent* event) {
    const int key = VirtualKeyOf(event->key());
    if (key != 0 && onKey) onKey(key);
    event->accept();
}
