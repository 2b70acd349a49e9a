// SPDX-License-Identifier: MIT
// Painting the retained map and turning key presses into virtual key codes.
#include "grid_widget.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "model/controls.h"

GridWidget::GridWidget(const MapCanvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Qt asks only for the part inside the viewport; those pixels, 0x00RRGGBB as RGB32 reads
// them, are made and drawn and no others. Shown at a whole factor the widget is that many
// times the picture's size; the painter then repeats pixels, it never smooths them.
void GridWidget::paintEvent(QPaintEvent* event) {
    const int factor = Factor();
    const QRect asked = event->rect();
    const QRect part = QRect(QPoint(asked.left() / factor, asked.top() / factor),
                             QPoint(asked.right() / factor, asked.bottom() / factor)) &
                       QRect(0, 0, canvas_.Width(), canvas_.Height());
    if (part.isEmpty()) return;
    pixels_.resize(static_cast<std::size_t>(part.width()) * part.height());
    canvas_.Rasterise({pixels_.data(), part.width(), part.x(), part.y(), part.width(), part.height()});
    const QImage image(reinterpret_cast<const uchar*>(pixels_.data()), part.width(), part.height(),
                       part.width() * 4, QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(QRect(part.topLeft() * factor, part.size() * factor), image);
}

int GridWidget::Factor() const { return canvas_.Width() > 0 ? std::max(1, width() / canvas_.Width()) : 1; }

void GridWidget::ShowChanges(bool now) {
    const MapRect changed = ChangedArea(shown_, canvas_.Operations(), canvas_.Bounds());
    shown_ = canvas_.Operations();
    if (changed.Empty()) return;
    const int factor = Factor();
    const QRect area(changed.left * factor, changed.top * factor, changed.width * factor, changed.height * factor);
    if (now)
        repaint(area);
    else
        update(area);
}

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
