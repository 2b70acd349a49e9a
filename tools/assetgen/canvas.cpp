// SPDX-License-Identifier: MIT
// Hard-edged drawing for pixel art: antialiasing stays off so a pixel is either the thing
// or the key colour, and no pink fringe appears where a sprite meets its key.
#include "canvas.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <cstdlib>

// The fill is ORed with 0xFF000000 so every stored pixel is opaque, whatever alpha bits the
// caller's colour carries.
Canvas::Canvas(int width, int height, QRgb fill) : image_(width, height, QImage::Format_RGB32) {
    image_.fill(0xFF000000u | fill);
}

// Converting to RGB32 makes the loaded image use the same opaque layout that At and Px mask and
// set.
Canvas::Canvas(const QImage& image) : image_(image.convertToFormat(QImage::Format_RGB32)) {}

QRgb Canvas::At(int x, int y) const {
    // Off-canvas reads return a value with the alpha byte set, so they never equal any in-bounds
    // result, which is masked to 24 bits.
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0xFFFFFFFFu;
    // Masking off alpha lets callers compare against plain palette values such as the key.
    return image_.pixel(x, y) & 0xFFFFFFu;
}

void Canvas::Px(int x, int y, QRgb colour) {
    // Every shape except Poly and Text draws through here, so shapes that run past the edge are
    // clipped one pixel at a time.
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    image_.setPixel(x, y, 0xFF000000u | colour);
}

// A zero or negative width or height draws nothing.
void Canvas::Rect(int x, int y, int w, int h, QRgb colour) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Px(i, j, colour);
}

// A 4x3 frame at (0,0) fills rows 0 and 2 across columns 0 to 3, and columns 0 and 3 down rows 0
// to 2; the corner pixels are set twice.
void Canvas::Frame(int x, int y, int w, int h, QRgb colour) {
    HLine(x, x + w - 1, y, colour);
    HLine(x, x + w - 1, y + h - 1, colour);
    VLine(x, y, y + h - 1, colour);
    VLine(x + w - 1, y, y + h - 1, colour);
}

// Both ends are inclusive; if x0 > x1, nothing is drawn.
void Canvas::HLine(int x0, int x1, int y, QRgb colour) {
    for (int x = x0; x <= x1; ++x) Px(x, y, colour);
}

void Canvas::VLine(int x, int y0, int y1, QRgb colour) {
    for (int y = y0; y <= y1; ++y) Px(x, y, colour);
}

void Canvas::Line(int x0, int y0, int x1, int y1, QRgb colour) {
    // Bresenham: one pixel per step, no blending.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // From (0,0) to (3,1): dx=3, dy=-1, err=2. The steps visit (1,0), then (2,1), then (3,1).
    int err = dx + dy;
    for (;;) {
        Px(x0, y0, colour);
        // Both endpoints are drawn, and the loop ends only on an exact hit, which the error terms
        // guarantee.
        if (x0 == x1 && y0 == y1) return;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void Canvas::Poly(const std::vector<QPoint>& points, QRgb colour) {
    QPainter painter(&image_);
    // With antialiasing off, each pixel takes the fill or keeps the key, so no blend colour forms
    // at the edge.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(colour));
    painter.drawPolygon(points.data(), static_cast<int>(points.size()));
}

void Canvas::Ellipse(int x, int y, int w, int h, QRgb colour) {
    // Filled by rows from the ellipse equation, so small ellipses stay symmetric.
    const double cx = x + w / 2.0, cy = y + h / 2.0, rx = w / 2.0, ry = h / 2.0;
    for (int j = y; j < y + h; ++j) {
        // Pixel centres (+0.5) are tested, so a 3-pixel-wide ellipse is mirrored about its middle
        // column.
        const double dy = (j + 0.5 - cy) / ry;
        for (int i = x; i < x + w; ++i) {
            const double dx = (i + 0.5 - cx) / rx;
            if (dx * dx + dy * dy <= 1.0) Px(i, j, colour);
        }
    }
}

void Canvas::Text(const QString& text, const QFont& font, QRgb colour, const QRect& box, int align, bool smooth) {
    QPainter painter(&image_);
    QFont f = font;
    // Both the font strategy and the painter hints are turned off, so glyph edges never blend with
    // the ground beneath.
    if (!smooth) f.setStyleStrategy(QFont::NoAntialias);
    painter.setRenderHint(QPainter::TextAntialiasing, smooth);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setFont(f);
    painter.setPen(QColor::fromRgb(colour));
    painter.drawText(box, align, text);
}

void Canvas::Outline(QRgb key, QRgb outline) {
    // Neighbours are tested on this copy, so outline pixels painted during the pass don't count as
    // drawn and the edge stays one pixel thick.
    const QImage before = image_.copy();
    auto drawn = [&](int x, int y) {
        // Pixels past the border count as undrawn, so sprites touching the edge get no outline
        // from outside.
        if (x < 0 || y < 0 || x >= Width() || y >= Height()) return false;
        return (before.pixel(x, y) & 0xFFFFFFu) != key;
    };
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            if ((before.pixel(x, y) & 0xFFFFFFu) == key &&
                (drawn(x - 1, y) || drawn(x + 1, y) || drawn(x, y - 1) || drawn(x, y + 1)))
                Px(x, y, outline);
}

void Canvas::Swap(QRgb from, QRgb to) {
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            if (At(x, y) == from) Px(x, y, to);
}

void Canvas::Blit(const QImage& source, int x, int y, QRgb key) {
    for (int j = 0; j < source.height(); ++j)
        for (int i = 0; i < source.width(); ++i) {
            const QRgb c = source.pixel(i, j) & 0xFFFFFFu;
            // Key pixels are skipped, so the source's background leaves the canvas underneath
            // showing.
            if (c != key) Px(x + i, y + j, c);
        }
}

// This overload copies every pixel, the key included.
void Canvas::Blit(const QImage& source, int x, int y) {
    for (int j = 0; j < source.height(); ++j)
        for (int i = 0; i < source.width(); ++i) Px(x + i, y + j, source.pixel(i, j) & 0xFFFFFFu);
}

QFont PixelFont(const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QImage Strip(const std::vector<QImage>& images) {
    if (images.empty()) return {};
    // Frames are placed side by side at multiples of the first frame's size.
    const int w = images.front().width(), h = images.front().height();
    Canvas strip(w * static_cast<int>(images.size()), h, 0);
    for (std::size_t i = 0; i < images.size(); ++i) strip.Blit(images[i], static_cast<int>(i) * w, 0);
    return strip.Image();
}

bool SaveRgb(const QImage& image, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // RGB888 has no alpha channel, so the PNG is written as opaque 24-bit colour.
    return image.convertToFormat(QImage::Format_RGB888).save(path, "PNG");
}
