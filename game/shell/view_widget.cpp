// SPDX-License-Identifier: MIT
// Painting the view from the front end's pixels.
#include "view_widget.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

ViewWidget::ViewWidget(const GameWindow& core, ViewDecor& decor, QWidget* parent)
    : QWidget(parent), core_(core), decor_(decor) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

MapRect ViewWidget::ViewOnMap() const {
    return {-core_.Controls().Grid.left, -core_.Controls().Grid.top, kViewWidth, kViewHeight};
}

int ViewWidget::Factor() const { return std::max(1, width() / kViewWidth); }

// Qt asks only for a part; those pixels, 0x00RRGGBB as RGB32 reads them, are made and
// drawn and no others. The painter repeats pixels at the factor, it never smooths them.
void ViewWidget::paintEvent(QPaintEvent* event) {
    const int factor = Factor();
    const QRect asked = event->rect();
    const QRect part = QRect(QPoint(asked.left() / factor, asked.top() / factor),
                             QPoint(asked.right() / factor, asked.bottom() / factor)) &
                       QRect(0, 0, kViewWidth, kViewHeight);
    if (part.isEmpty()) return;
    const MapRect view = ViewOnMap();
    pixels_.resize(static_cast<std::size_t>(part.width()) * part.height());
    decor_.Paint(core_.Canvas(), {pixels_.data(), part.width(), view.left + part.x(), view.top + part.y(),
                                  part.width(), part.height()});
    const QImage image(reinterpret_cast<const uchar*>(pixels_.data()), part.width(), part.height(),
                       part.width() * 4, QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(QRect(part.topLeft() * factor, part.size() * factor), image);
}

void ViewWidget::ShowChanges(bool now) {
    const MapRect view = ViewOnMap();
    MapRect changed = ChangedArea(shown_, core_.Canvas().Operations(), view);
    shown_ = core_.Canvas().Operations();
    const MapRect decor = decor_.TakeChanged().Intersected(view);
    if (!decor.Empty()) changed = changed.Empty() ? decor : changed.United(decor);
    if (!(view == shownView_)) changed = view;  // the camera moved: everything shows something new
    shownView_ = view;
    if (changed.Empty()) return;
    const int factor = Factor();
    const QRect area((changed.left - view.left) * factor, (changed.top - view.top) * factor, changed.width * factor,
                     changed.height * factor);
    if (now)
        repaint(area);
    else
        update(area);
}
