// SPDX-License-Identifier: MIT
// Painting a label's text with the front end's pixel letters.
#include "pixel_text_label.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "frontend/pixel_text.h"

namespace {
constexpr int kLetterScale = 2;  // letters twice their pixel size, one pixel apart
constexpr int kLetterGap = 1;
}  // namespace

PixelTextLabel::PixelTextLabel(const QString& text, Style style, QRect designed, QWidget* parent)
    : QLabel(text, parent), style_(style), designedHeight_(std::max(1, designed.height())) {
    setGeometry(designed);
}

void PixelTextLabel::paintEvent(QPaintEvent*) {
    // The factor is the shown height over the designed height, rounded down and never below 1: a
    // label designed 20 high and shown 60 high gets 3, and one shown 50 high gets 2.
    const int factor = std::max(1, height() / designedHeight_);
    const int w = width() / factor, h = height() / factor;
    // A label smaller than one factor step in either direction paints nothing.
    if (w <= 0 || h <= 0) return;
    QImage pixels(w, h, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    const PixelArea area{reinterpret_cast<std::uint32_t*>(pixels.bits()), static_cast<int>(pixels.bytesPerLine() / 4), 0,
                         0, w, h};
    // Only the foreground's red, green and blue are kept; the alpha byte is forced full, so the
    // letters are always opaque.
    const std::uint32_t colour = 0xFF000000u | (palette().color(foregroundRole()).rgb() & 0xFFFFFFu);
    const std::string text = this->text().toStdString();
    const bool digits = style_ == Style::Digits;
    const int textWidth = digits ? pixel_text::DigitsWidth(text) : pixel_text::SpacedWidth(text, kLetterScale, kLetterGap);
    const int textHeight = digits ? pixel_text::kDigitHeight : pixel_text::kGlyphHeight * kLetterScale;
    // Centred text starts half the spare width in (w 40, text 20 gives x 10); right-aligned text
    // stops one pixel short of the edge; anything else starts one pixel in.
    const int x = alignment() & Qt::AlignHCenter ? (w - textWidth) / 2 : alignment() & Qt::AlignRight ? w - textWidth - 1 : 1;
    const int y = (h - textHeight) / 2;
    if (digits)
        pixel_text::DrawDigits(area, text, x, y, colour);
    else
        pixel_text::DrawSpaced(area, text, x, y, colour, kLetterScale, kLetterGap);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The designed-size image is stretched by the whole factor without smoothing, so each pixel
    // becomes a factor-by-factor square; any rest of the label's size left over from the division
    // stays unpainted.
    painter.drawImage(QRect(0, 0, w * factor, h * factor), pixels);
}
