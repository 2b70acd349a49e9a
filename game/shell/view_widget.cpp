// SPDX-License-Identifier: MIT
// Painting the view from the front end's pixels.
#include "view_widget.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

ViewWidget::ViewWidget(const GameWindow& core, ViewDecor& decor, QWidget* parent)
    : QWidget(parent), core_(core), decor_(decor), frame_(kViewWidth, kViewHeight) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

MapRect ViewWidget::ViewOnMap() const {
    return {-core_.Controls().Grid.left, -core_.Controls().Grid.top, kViewWidth, kViewHeight};
}

int ViewWidget::Factor() const { return std::max(1, width() / kViewWidth); }

// The kept picture's pixels, 0x00RRGGBB as RGB32 reads them, for each rectangle Qt asks
// for. The painter repeats pixels at the factor, it never smooths them.
void ViewWidget::paintEvent(QPaintEvent* event) {
    if (!frame_.Made()) frame_.Update(decor_, core_.Canvas(), ViewOnMap(), {});
    const int factor = Factor();
    QPainter painter(this);
    for (const QRect& asked : event->region()) {
        const QRect part = QRect(QPoint(asked.left() / factor, asked.top() / factor),
                                 QPoint(asked.right() / factor, asked.bottom() / factor)) &
                           QRect(0, 0, kViewWidth, kViewHeight);
        if (part.isEmpty()) continue;
        const QImage image(reinterpret_cast<const uchar*>(frame_.Pixels() + part.y() * frame_.Width() + part.x()),
                           part.width(), part.height(), frame_.Width() * 4, QImage::Format_RGB32);
        painter.drawImage(QRect(part.topLeft() * factor, part.size() * factor), image);
    }
}

void ViewWidget::ShowChanges(bool now) {
    const int factor = Factor();
    QRegion area;
    for (const MapRect& part : frame_.Show(core_, decor_, ViewOnMap()))
        area += QRect(part.left * factor, part.top * factor, part.width * factor, part.height * factor);
    if (area.isEmpty()) return;
    if (now)
        repaint(area);
    else
        update(area);
}
