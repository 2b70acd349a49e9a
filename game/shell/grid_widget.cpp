// Painting the retained map and turning key presses into virtual key codes.
#include "grid_widget.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

GridWidget::GridWidget(const Picture& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GridWidget::paintEvent(QPaintEvent*) {
    // The core keeps 0x00RRGGBB pixels, which RGB32 reads as they are: no copy.
    const QImage image(reinterpret_cast<const uchar*>(picture_.pixels.data()), picture_.width, picture_.height,
                       picture_.width * 4, QImage::Format_RGB32);
    QPainter painter(this);
    // Shown at a whole factor the widget is that many times the picture's size; the
    // painter then repeats pixels, it never smooths them.
    const int factor = image.width() > 0 ? std::max(1, width() / image.width()) : 1;
    painter.drawImage(QRect(QPoint(0, 0), image.size() * factor), image);
}

int VirtualKeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: break;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // same codes as the platform's
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
    if (qtKey == Qt::Key_Space) return 32;
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) return 13;
    if (qtKey == Qt::Key_Escape) return 27;
    if (qtKey == Qt::Key_Pause) return kPauseKey;
    return 0;
}

// Every press counts, auto-repeat included; releases are not events of the game.
void GridWidget::keyPressEvent(QKeyEvent* event) {
    const int key = VirtualKeyOf(event->key());
    if (key != 0 && onKey) onKey(key);
    event->accept();
}
