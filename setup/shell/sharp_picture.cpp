// SPDX-License-Identifier: MIT
// Painting the pixmap ourselves: the label's own painting smooths it whenever the
// screen's pixel ratio differs from the picture's.
#include "sharp_picture.h"

#include <QPainter>
#include <QStyle>

void SharpPicture::paintEvent(QPaintEvent* event) {
    const QPixmap picture = pixmap();
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(QStyle::alignedRect(layoutDirection(), alignment(), picture.size(), contentsRect()), picture);
}
