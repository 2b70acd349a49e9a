// SPDX-License-Identifier: MIT
// The desktop icon: the in-game icon's burning house on a night tile, drawn as pixel art at
// 16, 24 and 32 pixels and scaled by whole factors, so every theme size stays crisp.
#include "desktop_icon.h"

#include <QDir>
#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "palette.h"

namespace {
// Where the house stands on a tile of the drawn size; one row per size, chosen by eye.
struct HouseLayout {
    int drawn;
    int left, right, top, bottom;  // the walls, inclusive
    int apex;                      // the roof's ridge row; the roof falls one pixel a row
    int window, windowTop, inset;  // window side, top row, and distance from the wall's edge
    int door;                      // door width
    int flameHeight;               // the middle flame's, from its base behind the ridge
};

HouseLayout LayoutFor(int drawn) {
    if (drawn == 16) return {16, 3, 12, 10, 13, 6, 1, 11, 2, 2, 6};
    if (drawn == 24) return {24, 5, 18, 15, 20, 9, 3, 16, 2, 2, 9};
    return {32, 7, 24, 20, 27, 12, 4, 21, 2, 2, 12};
}

void Tile(Canvas& c, int ground) {
    const int s = c.Width(), corner = s >= 32 ? 2 : 1;
    c.Rect(1, 1, s - 2, s - 2, pal::PoliceDark);
    c.Rect(1, ground, s - 2, s - 1 - ground, pal::AsphaltDark);
    for (int i = 0; i < corner; ++i)  // cut corners, so the tile reads as a rounded square
        for (int j = 0; j < corner - i; ++j)
            for (int x : {1 + i, s - 2 - i})
                for (int y : {1 + j, s - 2 - j}) c.Px(x, y, pal::Key);
    if (s >= 24) {  // two stars in the night behind the fire
        c.Px(s / 6, s / 5, pal::SlateLight);
        c.Px(s - s / 6, s / 8 + 1, pal::White);
    }
}

void Walls(Canvas& c, const HouseLayout& h) {
    c.Rect(h.left, h.top, h.right - h.left + 1, h.bottom - h.top + 1, pal::Brick);
    c.VLine(h.left, h.top, h.bottom, pal::BrickLight);  // light from the top left
    c.VLine(h.right, h.top, h.bottom, pal::BrickDark);
    const int centre = (h.left + h.right + 1) / 2;
    c.Rect(centre - h.door / 2, h.bottom - h.window - 1, h.door, h.window + 2, pal::Ink);
    for (int x : {h.left + h.inset, h.right + 1 - h.inset - h.window}) {  // windows lit by the fire inside
        c.Rect(x, h.windowTop, h.window, h.window, pal::FireYellow);
        if (h.window > 1) c.HLine(x, x + h.window - 1, h.windowTop + h.window - 1, pal::FireOrange);
    }
}

void Roof(Canvas& c, const HouseLayout& h) {
    const int centre = (h.left + h.right) / 2;  // the ridge is two pixels wide
    for (int y = h.apex; y < h.top; ++y) {
        const int reach = y - h.apex;
        c.HLine(centre - reach, centre, y, pal::Slate);
        c.HLine(centre + 1, centre + 1 + reach, y, pal::SlateDark);
        if (reach % 2 == 1) c.Px(centre - reach + 1, y, pal::SlateLight);  // tiles catching the light
    }
    c.HLine(h.left - 1, h.right + 1, h.top - 1, pal::SlateDark);  // the eaves
}

// One tongue of flame: rows that narrow from `halfWidth` at `base` to a point `height` rows
// up, the tip leaning right by `lean`.
void Tongue(Canvas& c, int cx, int base, int height, int halfWidth, int lean, QRgb colour) {
    for (int row = 0; row < height; ++row) {
        const double t = static_cast<double>(row) / height;
        const int half = static_cast<int>(std::lround(halfWidth * std::pow(1.0 - t, 0.8)));
        const int shift = static_cast<int>(std::lround(lean * t * t));
        c.HLine(cx + shift - half, cx + shift + half, base - row, colour);
    }
}

// A flame of three layers, fire colours from the red edge to the yellow heart.
void Flame(Canvas& c, int cx, int base, int height, int halfWidth) {
    const int lean = std::max(1, height / 6);
    Tongue(c, cx, base, height, halfWidth, lean, pal::FireRed);
    Tongue(c, cx, base, height * 2 / 3, halfWidth * 2 / 3, lean / 2, pal::FireOrange);
    if (halfWidth >= 3) Tongue(c, cx, base, height / 3, halfWidth / 3, 0, pal::FireYellow);
}

// The flames rise from behind the roof, which is drawn over their feet.
void Flames(Canvas& c, const HouseLayout& h) {
    const int centre = (h.left + h.right) / 2, side = h.flameHeight * 2 / 3;
    const int reach = (h.right - h.left) / 3, half = std::max(1, h.flameHeight / 3);
    Flame(c, centre - reach, h.apex + reach, side, std::max(1, half * 2 / 3));
    if (h.drawn >= 24) Flame(c, centre + reach + 1, h.apex + reach, side, std::max(1, half * 2 / 3));
    Flame(c, centre, h.apex + h.flameHeight / 4, h.flameHeight, half);
}

QImage Transparent(const QImage& drawn) {
    QImage image = drawn.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) == pal::Key) image.setPixel(x, y, 0u);
    return image;
}
}  // namespace

std::vector<DesktopIconSize> DesktopIconSizes() {
    return {{16, 16, 1}, {32, 32, 1}, {48, 24, 2}, {64, 32, 2}, {128, 32, 4}, {256, 32, 8}};
}

QImage DrawDesktopIcon(int drawn) {
    const HouseLayout h = LayoutFor(drawn);
    Canvas house(drawn, drawn, pal::Key);
    Flames(house, h);
    Roof(house, h);
    Walls(house, h);
    house.Outline(pal::Key, pal::Ink);

    Canvas tile(drawn, drawn, pal::Key);
    Tile(tile, h.bottom + 1);
    tile.Outline(pal::Key, pal::Ink);
    tile.Blit(house.Image(), 0, 0, pal::Key);
    return Transparent(tile.Image());
}

bool WriteDesktopIcons(const QString& folder) {
    bool ok = true;
    for (const DesktopIconSize& s : DesktopIconSizes()) {
        const QImage image = DrawDesktopIcon(s.drawn).scaled(s.size, s.size, Qt::IgnoreAspectRatio,
                                                              Qt::FastTransformation);  // nearest pixel
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(s.size);
        ok = QDir().mkpath(dir) && image.save(dir + "/" + kDesktopId + ".png", "PNG") && ok;
    }
    return ok;
}
