// SPDX-License-Identifier: MIT
// Painting the face from the front end's pixels.
#include "face_widget.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "qt_pictures.h"

namespace {
// The face's pictures as the window decoded them ahead (DecodePicturesAhead).
std::optional<Picture> PreparedPicture(std::string_view name) {
    const QImage image = LoadAssetImage(QString::fromUtf8(name.data(), static_cast<int>(name.size())))
                             .convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return std::nullopt;
    Picture picture(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) picture.At(x, y) = line[x] & 0xFFFFFFu;
    }
    return picture;
}
}  // namespace

FaceWidget::FaceWidget(const FrontDoor& door, QWidget* parent)
    : GridWidget(parent), door_(door), canvas_(&PreparedPicture) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int FaceWidget::PixelRatio() const {
    const double ratio = devicePixelRatioF();
    return std::abs(ratio - std::round(ratio)) < 0.01 ? std::max(1, static_cast<int>(std::lround(ratio))) : 1;
}

void FaceWidget::ShowChanges(int factor, bool now) {
    const int ratio = drawnRatio_ = PixelRatio();
    QRegion area;
    for (const FaceRect& tile : door_.DrawFace(canvas_, factor * ratio))
        area += QRect(tile.left / ratio, tile.top / ratio, (tile.width + ratio - 1) / ratio, (tile.height + ratio - 1) / ratio);
    if (area.isEmpty()) return;
    if (now)
        repaint(area);
    else
        update(area);
}

// The picture's pixels, 0x00RRGGBB as RGB32 reads them, for each rectangle Qt asks for,
// device pixel for device pixel.
void FaceWidget::paintEvent(QPaintEvent* event) {
    if (canvas_.Width() == 0) return;
    // The ratio the picture was drawn for (asked of the screen once a frame, not at every paint).
    const int drawn = drawnRatio_ > 0 ? drawnRatio_ : PixelRatio();
    const int ratio = canvas_.Factor() * kFaceSize.width == width() * drawn ? drawn : 1;
    QImage image(reinterpret_cast<const uchar*>(canvas_.Pixels()), canvas_.Width(), canvas_.Height(), canvas_.Width() * 4,
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const QRect& asked : event->region()) {
        const QRect source = QRect(asked.topLeft() * ratio, asked.size() * ratio) & image.rect();
        if (!source.isEmpty()) painter.drawImage(QRectF(QPointF(source.topLeft()) / ratio, QSizeF(source.size()) / ratio), image, source);
    }
}
