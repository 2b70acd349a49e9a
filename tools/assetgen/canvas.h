// SPDX-License-Identifier: MIT
// A small pixel-art canvas over a QImage: hard-edged shapes, crisp text and the outline
// pass that gives every sprite its one-pixel darker edge.
#pragma once
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <vector>

class Canvas {
public:
    Canvas(int width, int height, QRgb fill);
    explicit Canvas(const QImage& image);

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    QRgb At(int x, int y) const;
    void Px(int x, int y, QRgb colour);
    void Rect(int x, int y, int w, int h, QRgb colour);
    void Frame(int x, int y, int w, int h, QRgb colour);
    void HLine(int x0, int x1, int y, QRgb colour);
    void VLine(int x, int y0, int y1, QRgb colour);
    void Line(int x0, int y0, int x1, int y1, QRgb colour);
    void Poly(const std::vector<QPoint>& points, QRgb colour);
    void Ellipse(int x, int y, int w, int h, QRgb colour);
    // Text at its natural size; `smooth` only where the ground is opaque (never on a key).
    void Text(const QString& text, const QFont& font, QRgb colour, const QRect& box, int align, bool smooth);
    // One pixel of `outline` on every key pixel that touches a drawn pixel.
    void Outline(QRgb key, QRgb outline);
    // Replaces one colour with another (a shade swap, e.g. soot over a building).
    void Swap(QRgb from, QRgb to);
    void Blit(const QImage& source, int x, int y, QRgb key);
    void Blit(const QImage& source, int x, int y);
    const QImage& Image() const { return image_; }

private:
    QImage image_;
};

QFont PixelFont(const QString& family, int pixelSize, bool bold = false);
QImage Strip(const std::vector<QImage>& images);
// Writes a 24-bit RGB PNG (no alpha), creating the folder if needed.
bool SaveRgb(const QImage& image, const QString& path);
