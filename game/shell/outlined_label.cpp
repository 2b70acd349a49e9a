// SPDX-License-Identifier: MIT
// The outline is the text drawn again around itself, two pixels out in every direction,
// before the text itself: the letters then read against the outline, whatever lies behind.
#include "outlined_label.h"

#include <QPainter>

OutlinedLabel::OutlinedLabel(const QString& text, QColor outline, QWidget* parent)
    : QLabel(text, parent), outline_(outline) {}

void OutlinedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int flags = static_cast<int>(alignment());
    painter.setPen(outline_);
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            if (dx != 0 || dy != 0) painter.drawText(box.translated(dx, dy), flags, text());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(box, flags, text());
}
