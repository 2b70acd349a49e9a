// SPDX-License-Identifier: MIT
// The small pictures: power-ups, the capture banner, the title arrow, the letter cursor,
// the done button, the HUD icons and the program icons.
#include <cstdlib>

#include "art.h"
#include "canvas.h"
#include "palette.h"

namespace {
void SmallFlame(Canvas& c, int cx, int base, int h) {
    c.Poly({{cx - h / 3, base}, {cx, base - h}, {cx + h / 3, base}}, pal::FireRed);
    c.Poly({{cx - h / 5, base}, {cx, base - h * 2 / 3}, {cx + h / 5, base}}, pal::FireOrange);
    c.VLine(cx, base - h / 3, base - 1, pal::FireYellow);
}

void LighterShape(Canvas& c, int x, int y, int w, int h) {
    c.Rect(x, y, w, h, pal::Slate);  // body
    c.Rect(x + 1, y + 1, 2, h - 2, pal::SlateLight);
    c.Rect(x, y - 4, w, 4, pal::PaveLight);         // hinged lid, open
    c.Rect(x + w - 3, y - 3, 2, 2, pal::PaveDark);  // flint wheel
    SmallFlame(c, x + w / 2 - 1, y - 4, h * 2 / 3);
}

void BombShape(Canvas& c, int x, int y, int d) {
    c.Ellipse(x, y, d, d, pal::SootDark);
    c.Ellipse(x + d / 5, y + d / 6, d / 3, d / 4, pal::Soot);  // lit from the top left
    c.Px(x + d / 4, y + d / 5, pal::Smoke);
    c.Rect(x + d / 2 + 1, y - 2, 4, 3, pal::Slate);                       // neck
    c.Line(x + d / 2 + 3, y - 3, x + d / 2 + 6, y - 6, pal::OchreLight);  // fuse
    c.Px(x + d / 2 + 7, y - 7, pal::FireYellow);
    c.Px(x + d / 2 + 8, y - 8, pal::FireOrange);
    c.Px(x + d / 2 + 6, y - 8, pal::FireOrange);
}

void Plus(Canvas& c, int x, int y) {
    c.Rect(x, y + 3, 7, 2, pal::Leaf);
    c.Rect(x + 3, y, 2, 7, pal::Leaf);
    c.HLine(x, x + 6, y + 3, pal::White);
}

QImage Finish(Canvas& c) {
    c.Outline(pal::Key, pal::Ink);
    return c.Image();
}
}  // namespace

namespace {
// The power-ups are drawn low in their box: the box rises 17 rows above the cell's line,
// over the head and shoulders of a figure standing there, so the item's picture keeps to
// the lower rows and reads as lying on the figure's cell.
void Sparkle(Canvas& c, int x, int y) {
    c.Px(x, y, pal::White);
    c.Px(x - 1, y, pal::CreamLight);
    c.Px(x + 1, y, pal::CreamLight);
    c.Px(x, y - 1, pal::CreamLight);
    c.Px(x, y + 1, pal::CreamLight);
}
}  // namespace

QImage MakeLighterRefill() {
    Canvas c(31, 28, pal::Key);
    LighterShape(c, 13, 16, 9, 10);
    Plus(c, 2, 18);
    Sparkle(c, 26, 12);
    return Finish(c);
}

QImage MakeBombPowerUp() {
    Canvas c(31, 28, pal::Key);
    BombShape(c, 10, 13, 14);
    Plus(c, 1, 18);
    Sparkle(c, 26, 14);
    return Finish(c);
}

QImage MakeCaught() {
    Canvas c(170, 49, pal::Key);
    c.Poly({{2, 14}, {14, 14}, {14, 40}, {2, 40}, {8, 27}}, pal::BrickDark);  // ribbon tails
    c.Poly({{167, 14}, {155, 14}, {155, 40}, {167, 40}, {161, 27}}, pal::BrickDark);
    c.Rect(12, 9, 146, 28, pal::FighterRed);
    c.HLine(12, 157, 10, pal::BrickLight);
    c.HLine(12, 157, 35, pal::FighterDark);
    c.Rect(12, 37, 4, 3, pal::FighterDark);  // the fold under each end
    c.Rect(154, 37, 4, 3, pal::FighterDark);
    c.Text("CAUGHT!", PixelFont("Bebas Neue", 30, true), pal::FighterDark, QRect(13, 7, 146, 32), Qt::AlignCenter,
           false);
    c.Text("CAUGHT!", PixelFont("Bebas Neue", 30, true), pal::White, QRect(12, 6, 146, 32), Qt::AlignCenter, false);
    return Finish(c);
}

QImage MakeArrow() {
    // A right-pointing wedge, lit on its upper half; the tip is the middle row.
    Canvas c(7, 7, pal::Key);
    for (int y = 0; y < 7; ++y) c.HLine(0, 6 - 2 * std::abs(3 - y), y, y < 3 ? pal::White : pal::OchreLight);
    c.Px(0, 3, pal::OchreLight);
    return c.Image();
}

QImage MakeSelecter() {
    // Corner brackets only: the frame is wider than a letter's cell, so a closed box would
    // cover the neighbouring letters.
    Canvas c(29, 26, pal::Key);
    for (int sx : {0, 1})
        for (int sy : {0, 1}) {
            const int x = sx ? 28 - 1 : 1, y = sy ? 25 - 1 : 1, dx = sx ? -1 : 1, dy = sy ? -1 : 1;
            for (int i = 0; i < 7; ++i) {
                c.Px(x + dx * i, y, pal::OchreLight);
                c.Px(x + dx * i, y + dy, pal::White);
                c.Px(x, y + dy * i, pal::OchreLight);
                c.Px(x + dx, y + dy * i, pal::White);
            }
        }
    c.Outline(pal::Key, pal::Ink);
    return c.Image();
}

QImage MakeDone() {
    // Black is this picture's key, so the outline uses the ink colour instead.
    Canvas c(63, 26, pal::Black);
    c.Rect(1, 1, 61, 24, pal::Ink);
    c.Rect(2, 2, 59, 22, pal::Leaf);
    c.HLine(2, 60, 2, pal::White);
    c.HLine(2, 60, 23, pal::Green);
    c.Text("DONE", PixelFont("Bebas Neue", 20, true), pal::Ink, QRect(2, 3, 59, 21), Qt::AlignCenter, false);
    return c.Image();
}

QImage MakeInfin() {
    // Stands on the charges' dark plate beside the weapon icon, in the HUD's light green.
    Canvas c(20, 13, pal::PanelDark);
    for (int x : {1, 9}) {
        c.Ellipse(x, 2, 10, 9, pal::Leaf);
        c.Ellipse(x + 2, 4, 6, 5, pal::PanelDark);
    }
    return c.Image();
}

QImage MakeMatchIcon() {
    Canvas c(29, 26, pal::Panel);
    c.Line(6, 22, 17, 11, pal::OchreLight);
    c.Line(7, 22, 18, 11, pal::Ochre);
    c.Ellipse(16, 8, 5, 5, pal::BrickDark);
    SmallFlame(c, 19, 9, 8);
    return c.Image();
}

QImage MakeLighterIcon() {
    Canvas c(29, 26, pal::Panel);
    LighterShape(c, 9, 12, 11, 12);
    return c.Image();
}

QImage MakeBombIcon() {
    Canvas c(29, 26, pal::Panel);
    BombShape(c, 6, 9, 15);
    return c.Image();
}

QImage MakeLife(int n) {
    // The player's hooded head: one for each life left.
    Canvas c(19, 17, pal::Panel);
    c.Poly({{3, 16}, {4, 6}, {9, 1}, {14, 6}, {15, 16}}, pal::CloakDark);
    c.Poly({{4, 16}, {5, 7}, {9, 2}, {9, 16}}, pal::Cloak);
    c.Ellipse(6, 6, 7, 8, pal::Skin);
    c.Px(8, 9, pal::Ink);
    c.Px(11, 9, pal::Ink);
    c.Px(16 - n % 2, 2, pal::FireOrange);  // a spark of the torch beside each head
    return c.Image();
}

QImage MakeIcon() {
    Canvas c(32, 32, pal::PanelDark);
    c.Rect(6, 17, 20, 13, pal::Brick);  // a house burning: the game in one glance
    c.Poly({{4, 18}, {16, 9}, {28, 18}}, pal::SlateDark);
    c.Rect(9, 21, 4, 4, pal::FireYellow);
    c.Rect(19, 21, 4, 4, pal::FireYellow);
    c.Rect(14, 24, 4, 6, pal::Ink);
    SmallFlame(c, 12, 14, 12);
    SmallFlame(c, 20, 13, 13);
    c.Frame(0, 0, 32, 32, pal::Ink);
    return c.Image();
}

QImage MakeSetupIcon() {
    Canvas c(32, 32, pal::PanelDark);
    c.Poly({{4, 12}, {16, 6}, {28, 12}, {16, 18}}, pal::OchreLight);  // an open box
    c.Poly({{4, 12}, {16, 18}, {16, 30}, {4, 24}}, pal::Ochre);
    c.Poly({{28, 12}, {16, 18}, {16, 30}, {28, 24}}, pal::OchreDark);
    SmallFlame(c, 16, 14, 12);
    c.Frame(0, 0, 32, 32, pal::Ink);
    return c.Image();
}
