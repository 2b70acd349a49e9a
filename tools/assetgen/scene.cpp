// SPDX-License-Identifier: MIT
// Sky, streets of sprites and the logo lettering shared by the screens and windows.
#include "scene.h"

#include <algorithm>

#include "art.h"
#include "palette.h"

void Sky(Canvas& c, int top, int bottom, const std::vector<QRgb>& colours) {
    const int bands = static_cast<int>(colours.size());
    const int h = bottom - top;
    for (int y = top; y < bottom; ++y) {
        const int pos = (y - top) * bands * 4 / h;  // quarter steps between bands
        const int band = std::min(pos / 4, bands - 1), step = pos % 4;
        for (int x = 0; x < c.Width(); ++x) {
            // An ordered dither mixes the next band in as the quarter steps go.
            const bool next = band + 1 < bands && step > 0 && ((x + y * 2) % 4) < step;
            c.Px(x, y, colours[next ? band + 1 : band]);
        }
    }
}

void Street(Canvas& c, int x, int ground, const std::vector<int>& kinds) {
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const int k = kinds[i];
        if (k == 0) continue;
        const QImage sprite = k > 0 ? MakeBuilding(k) : MakeFire(-k);
        c.Blit(sprite, x + static_cast<int>(i) * 40, ground - 81, pal::Key);
    }
}

void Logo(Canvas& c, const QString& text, const QRect& box, int pixelSize) {
    const QFont font = TitleFont(pixelSize);
    for (int dx = -1; dx <= 2; ++dx)
        for (int dy = -1; dy <= 2; ++dy) c.Text(text, font, pal::Ink, box.translated(dx, dy), Qt::AlignCenter, true);
    c.Text(text, font, pal::FireRed, box.translated(0, 1), Qt::AlignCenter, true);
    c.Text(text, font, pal::FireOrange, box, Qt::AlignCenter, true);
    // The top half of the letters glows yellow: the logo is lit from its own fire.
    Canvas glow(box.width(), box.height(), pal::Ink);
    glow.Text(text, font, pal::FireYellow, QRect(0, 0, box.width(), box.height()), Qt::AlignCenter, true);
    for (int y = 0; y < box.height() * 9 / 20; ++y)
        for (int x = 0; x < box.width(); ++x)
            if (glow.At(x, y) == pal::FireYellow) c.Px(box.x() + x, box.y() + y, pal::FireYellow);
}

QFont LabelFont(int pixelSize) { return PixelFont("DejaVu Sans", pixelSize, true); }
QFont TitleFont(int pixelSize) { return PixelFont("Bebas Neue", pixelSize, true); }
