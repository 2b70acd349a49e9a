// SPDX-License-Identifier: MIT
// The eight building kinds, the three flame frames and the ruin. Every one stands on the
// same ground line near the bottom of its 41 by 83 box, lit from the top left: a roof
// face seen from above, a front face below it, and a darker outline around the whole.
#include <cmath>

#include "art.h"
#include "canvas.h"
#include "palette.h"

namespace {
constexpr int kGround = 79;  // last row of the front face; the outline takes row 80

struct Shades {
    QRgb light, mid, dark;
};
constexpr Shades kBrick{pal::BrickLight, pal::Brick, pal::BrickDark};
constexpr Shades kOchre{pal::OchreLight, pal::Ochre, pal::OchreDark};
constexpr Shades kSlate{pal::SlateLight, pal::Slate, pal::SlateDark};
constexpr Shades kCream{pal::CreamLight, pal::Cream, pal::CreamDark};
constexpr Shades kGreen{pal::GreenLight, pal::Green, pal::GreenDark};
constexpr Shades kConcrete{pal::PaveLight, pal::Pave, pal::PaveDark};

// A front wall from `top` down to the ground, lit on its left edge, shaded on its right.
void Wall(Canvas& c, int x, int w, int top, Shades s) {
    c.Rect(x, top, w, kGround - top + 1, s.mid);
    c.VLine(x, top, kGround, s.light);
    c.VLine(x + w - 1, top, kGround, s.dark);
    c.HLine(x, x + w - 1, kGround, s.dark);
}

// A flat roof seen from above: a lighter face with a parapet rim.
void FlatRoof(Canvas& c, int x, int w, int top, int depth, Shades s) {
    c.Rect(x, top, w, depth, s.mid);
    c.HLine(x, x + w - 1, top, s.light);
    c.VLine(x, top, top + depth - 1, s.light);
    c.HLine(x, x + w - 1, top + depth - 1, s.dark);
}

void Window(Canvas& c, int x, int y, int w, int h, QRgb glass = pal::Glass) {
    c.Rect(x, y, w, h, pal::SlateDark);
    c.Rect(x + 1, y + 1, w - 1, h - 1, glass);
    c.Px(x + 1, y + 1, pal::White);
}

void Door(Canvas& c, int x, int w, int h, QRgb colour) {
    c.Rect(x, kGround - h + 1, w, h, pal::Ink);
    c.Rect(x + 1, kGround - h + 2, w - 2, h - 2, colour);
}

void House(Canvas& c) {
    Wall(c, 5, 31, 54, kCream);
    c.Poly({{3, 55}, {11, 36}, {29, 36}, {37, 55}}, pal::Brick);  // the near slope of the roof
    for (int y = 40; y < 55; y += 4) c.HLine(4 + (55 - y) * 8 / 19, 36 - (55 - y) * 8 / 19, y, pal::BrickDark);
    c.HLine(11, 29, 36, pal::BrickLight);
    c.Rect(26, 28, 5, 9, pal::BrickDark);  // chimney
    c.Rect(26, 28, 2, 9, pal::Brick);
    Window(c, 9, 60, 7, 7);
    Window(c, 25, 60, 7, 7);
    Door(c, 18, 6, 11, pal::BrickDark);
}

void Terrace(Canvas& c) {
    Wall(c, 1, 39, 44, kBrick);
    FlatRoof(c, 1, 39, 34, 10, kSlate);
    for (int i = 0; i < 3; ++i) {
        const int x = 1 + i * 13;
        c.Rect(x + 4, 29, 4, 6, pal::BrickDark);  // one chimney per house of the row
        if (i > 0) c.VLine(x, 44, kGround, pal::BrickDark);
        Window(c, x + 3, 49, 7, 7);
        Window(c, x + 2, 63, 4, 6);
        Door(c, x + 7, 5, 10, i == 1 ? pal::Green : pal::Slate);
    }
}

void Tower(Canvas& c) {
    Wall(c, 6, 29, 14, kConcrete);
    FlatRoof(c, 6, 29, 4, 10, kSlate);
    c.Rect(22, 1, 8, 6, pal::PaveDark);  // water tank on the roof
    c.Rect(23, 1, 3, 5, pal::PaveLight);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 4; ++col) Window(c, 9 + col * 6, 18 + row * 7, 4, 4);
    Door(c, 17, 7, 6, pal::SlateDark);
}

void Shop(Canvas& c) {
    Wall(c, 3, 35, 48, kOchre);
    FlatRoof(c, 3, 35, 40, 8, kCream);
    c.Rect(7, 50, 27, 6, pal::CreamLight);  // sign board with a painted band
    c.HLine(9, 31, 52, pal::BrickDark);
    c.HLine(9, 25, 53, pal::BrickDark);
    for (int x = 2; x < 39; ++x) {  // striped awning over the shop window
        const QRgb stripe = (x / 4) % 2 ? pal::Green : pal::CreamLight;
        c.VLine(x, 58, 63, stripe);
    }
    c.HLine(2, 38, 64, pal::GreenDark);
    Window(c, 6, 66, 18, 10);
    for (int x = 8; x < 23; x += 4) c.Rect(x, 73, 2, 3, pal::Ochre);  // goods on display
    Door(c, 27, 7, 14, pal::GreenDark);
}

void Church(Canvas& c) {
    Wall(c, 4, 33, 54, kCream);
    c.Poly({{2, 55}, {8, 42}, {33, 42}, {39, 55}}, pal::Slate);
    c.HLine(8, 33, 42, pal::SlateLight);
    Wall(c, 15, 11, 20, kCream);                                 // the tower stands in front of the nave
    c.Poly({{14, 21}, {20, 1}, {21, 1}, {27, 21}}, pal::Slate);  // spire
    c.Poly({{14, 21}, {20, 1}, {20, 21}}, pal::SlateLight);
    c.Ellipse(17, 26, 7, 7, pal::SlateDark);  // clock face
    c.Ellipse(18, 27, 5, 5, pal::CreamLight);
    c.Rect(18, 38, 5, 9, pal::SlateDark);  // arched tower window
    c.Rect(19, 37, 3, 1, pal::SlateDark);
    Window(c, 7, 60, 5, 10, pal::OchreLight);
    Window(c, 29, 60, 5, 10, pal::OchreLight);
    Door(c, 17, 7, 12, pal::BrickDark);
    c.Rect(18, 67, 5, 1, pal::Ink);
}

void Factory(Canvas& c) {
    Wall(c, 2, 29, 52, kBrick);
    for (int i = 0; i < 3; ++i) {  // saw-tooth roof: glazed faces to the north
        const int x = 2 + i * 10;
        c.Poly({{x, 53}, {x + 9, 40}, {x + 9, 53}}, pal::Slate);
        c.Poly({{x, 53}, {x + 9, 40}, {x + 3, 53}}, pal::SlateLight);
    }
    Wall(c, 31, 7, 6, kBrick);  // chimney with white bands
    c.Rect(31, 10, 7, 2, pal::CreamLight);
    c.Rect(31, 20, 7, 2, pal::CreamLight);
    c.Rect(30, 4, 9, 3, pal::BrickDark);
    for (int x = 5; x < 28; x += 8) Window(c, x, 57, 6, 5);
    c.Rect(8, 66, 14, 14, pal::SlateDark);  // loading door
    for (int y = 68; y < 80; y += 3) c.HLine(9, 20, y, pal::Slate);
}

void Office(Canvas& c) {
    Wall(c, 5, 31, 22, kSlate);
    FlatRoof(c, 5, 31, 12, 10, kConcrete);
    c.VLine(12, 3, 12, pal::SlateDark);  // antenna
    c.Px(12, 2, pal::BrickLight);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 3; ++col) {
            const int x = 8 + col * 9, y = 25 + row * 8;
            c.Rect(x, y, 8, 7, row % 2 ? pal::Glass : pal::WaterLight);
            c.Line(x + 1, y + 5, x + 4, y + 2, pal::CreamLight);  // sky reflected in the glass
        }
    Door(c, 15, 11, 9, pal::Glass);
}

void Warehouse(Canvas& c) {
    Wall(c, 1, 39, 56, kGreen);
    for (int x = 3; x < 39; x += 3) c.VLine(x, 57, 78, pal::GreenDark);              // corrugated sheet
    c.Poly({{0, 57}, {4, 47}, {12, 44}, {28, 44}, {36, 47}, {40, 57}}, pal::Slate);  // barrel roof
    c.Poly({{0, 57}, {4, 47}, {12, 44}, {28, 44}, {20, 57}}, pal::SlateLight);
    c.HLine(12, 28, 44, pal::CreamLight);
    c.Rect(11, 62, 19, 18, pal::SlateDark);  // roller door
    for (int y = 64; y < 80; y += 2) c.HLine(12, 28, y, pal::Slate);
    c.Rect(4, 66, 5, 5, pal::OchreLight);  // a warning sign
}

void Finish(Canvas& c) { c.Outline(pal::Key, pal::Ink); }

// The fire set stands on one darkened block, since a fire replaces whatever kind burned.
void SootBlock(Canvas& c) {
    Wall(c, 4, 33, 46, {pal::Soot, pal::SootDark, pal::Ink});
    FlatRoof(c, 4, 33, 38, 8, {pal::Smoke, pal::Soot, pal::SootDark});
    for (int i = 0; i < 3; ++i) {
        c.Rect(8 + i * 10, 52, 6, 7, pal::FireOrange);  // windows lit from inside
        c.Rect(9 + i * 10, 54, 4, 5, pal::FireYellow);
        c.Rect(8 + i * 10, 65, 6, 7, i == 1 ? pal::FireRed : pal::FireOrange);
    }
}

// One tongue of flame: nested shapes from deep red to a pale core, leaning by `lean`.
void Flame(Canvas& c, int cx, int base, int height, int width, int lean) {
    const QRgb layers[] = {pal::FireDeep, pal::FireRed, pal::FireOrange, pal::FireYellow, pal::FireCore};
    for (int i = 0; i < 5; ++i) {
        const int w = width * (5 - i) / 5, h = height * (5 - i) / 5, tip = base - h;
        c.Poly({{cx - w / 2, base},
                {cx - w / 2 + lean / 3, base - h / 2},
                {cx + lean, tip},
                {cx + w / 2 + lean / 3, base - h / 2},
                {cx + w / 2, base}},
               layers[i]);
    }
}

void Flames(Canvas& c, int frame) {
    // Frame 1 leans left, 2 stands up tall, 3 leans right: looped, the fire sways. The
    // tongues rise from the whole roof to the top of the box, over the roofs behind.
    const int lean = (frame - 2) * 5;
    const int tongues[][3] = {{7, 26, 10}, {14, 36, 12}, {21, 44, 15}, {28, 37, 12}, {34, 27, 10}};
    for (int i = 0; i < 5; ++i) {
        const int flicker = ((frame + i) % 3 - 1) * 3;
        Flame(c, tongues[i][0], 47, tongues[i][1] + flicker, tongues[i][2], lean);
    }
    Flame(c, 11, 59, 11 + frame % 2 * 3, 7, lean / 2);  // tongues licking out of the windows
    Flame(c, 31, 59, 14 - frame % 2 * 3, 7, lean / 2);
    Flame(c, 21, 73, 9 + (frame + 1) % 2 * 3, 6, lean / 2);
}

// Sparks flying up from the flames: single hard pixels, a new scatter in every frame.
// Drawn after the outline pass, which would turn each into a dark blot.
void Sparks(Canvas& c, int frame) {
    const QRgb colours[] = {pal::FireCore, pal::FireYellow, pal::FireOrange};
    for (int k = 0; k < 12; ++k) {
        const std::uint32_t h = Hash(k, frame, 7);
        const int x = 2 + static_cast<int>(h % 37), y = static_cast<int>((h >> 8) % 24);
        if (c.At(x, y) == pal::Key) c.Px(x, y, colours[k % 3]);
    }
}

// Smoke in puffs that grow, pale and drift as they rise, lit from the top left. Drawn
// after the outline pass: an inked edge would make it look solid.
void Smoke(Canvas& c, int x, int y, int puffs, int drift) {
    // Shaded from the bottom puff up, so each puff's lit top-left lies over the one below.
    for (int i = 0; i < puffs; ++i) {
        const int d = 5 + i;
        const double wander = i * 0.6 + drift * std::sin(i * 0.8);
        const int px = x + static_cast<int>(std::lround(wander)) - d / 2, py = y - i * 5 - d / 2;
        // Dark smoke with pale lit tops, so the plume reads on light paving and dark roofs.
        const QRgb shade = i < 4 ? pal::Soot : (i < 8 ? pal::SmokeDark : pal::Smoke);
        const QRgb lit = i < 4 ? pal::SmokeDark : (i < 8 ? pal::Smoke : pal::SmokeLight);
        c.Ellipse(px, py, d, d - 1, shade);
        c.Ellipse(px + 1, py, d - 3, d - 3, lit);
        if (i < 3) c.Px(px + d / 2, py + d - 2, i % 2 ? pal::FireOrange : pal::FireRed);  // sparks carried up
    }
}

void Ruin(Canvas& c) {
    // A stump of charred wall with an empty window still stands behind the rubble.
    c.Poly({{5, 80}, {5, 52}, {8, 49}, {11, 53}, {14, 47}, {17, 55}, {17, 80}}, pal::Soot);
    c.VLine(5, 52, 79, pal::Smoke);
    c.Rect(9, 58, 4, 6, pal::FireDeep);  // the window glows from the embers behind it
    c.Rect(10, 61, 2, 3, pal::FireRed);
    c.Poly({{2, 80}, {8, 70}, {16, 65}, {26, 66}, {34, 71}, {39, 80}}, pal::Soot);
    c.Poly({{6, 80}, {12, 72}, {22, 69}, {30, 74}, {35, 80}}, pal::SootDark);
    c.Line(8, 78, 27, 61, pal::SootDark);  // charred beams
    c.Line(9, 78, 28, 61, pal::Ink);
    c.Line(16, 79, 37, 68, pal::SootDark);
    c.Line(30, 63, 31, 79, pal::Ink);
    for (int i = 0; i < 14; ++i) {
        const std::uint32_t h = Hash(i, 4, 4);
        c.Rect(6 + h % 28, 72 + (h >> 5) % 7, 3, 2, i % 3 ? pal::BrickDark : pal::Smoke);
    }
    // Embers glowing in the heap: a red bed with orange and yellow hearts.
    const int embers[][2] = {{14, 74}, {22, 71}, {27, 76}, {19, 78}, {32, 77}, {10, 77}};
    for (int i = 0; i < 6; ++i) {
        const int x = embers[i][0], y = embers[i][1];
        c.Rect(x - 1, y, 4, 2, pal::FireDeep);
        c.Rect(x, y, 2, 1, i % 2 ? pal::FireOrange : pal::FireRed);
        if (i % 3 == 0) c.Px(x, y, pal::FireYellow);
    }
    c.Line(23, 64, 24, 63, pal::FireOrange);  // a beam still burning at its end
    c.Px(25, 62, pal::FireYellow);
}
}  // namespace

QImage MakeBuilding(int kind) {
    Canvas c(41, 83, pal::Key);
    switch (kind) {
        case 1:
            House(c);
            break;
        case 2:
            Terrace(c);
            break;
        case 3:
            Tower(c);
            break;
        case 4:
            Shop(c);
            break;
        case 5:
            Church(c);
            break;
        case 6:
            Factory(c);
            break;
        case 7:
            Office(c);
            break;
        default:
            Warehouse(c);
            break;
    }
    Finish(c);
    return c.Image();
}

QImage MakeFire(int frame) {
    Canvas c(41, 83, pal::Key);
    if (frame == 4) {
        Ruin(c);
        Finish(c);
        // The smoke rises to the top of the box, above the roofs of the row in front, so
        // the dying fire still shows when the rubble is hidden.
        Smoke(c, 22, 63, 12, 2);
        Smoke(c, 10, 50, 4, 1);
        return c.Image();
    }
    SootBlock(c);
    Flames(c, frame);
    Finish(c);
    Sparks(c, frame);
    return c.Image();
}
