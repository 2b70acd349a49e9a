// SPDX-License-Identifier: MIT
// The city ground under everything: streets, pavements, a square, a park and a river, laid
// on the 40 by 20 grid. A cell's ground tile is the strip where sprites of that cell stand
// (the bottom 20 rows of their box), so the tile for cell (x, y) spans map rows
// y*20+52 to y*20+71. Colours stay muted so that the buildings and fires stand out.
#include <algorithm>

#include "art.h"
#include "canvas.h"
#include "palette.h"

namespace {
enum class Ground { Lot, Sand, Yard, Promenade, StreetV, StreetH, Cross, Park, Plaza, Water, Bridge };

constexpr int kTileTop = 52;  // map row of cell row 0's ground tile

bool IsAvenue(int col) { return col == 3 || col == 11; }
bool IsStreet(int row) { return row == 3 || row == 9 || row == 16 || row == 24; }
bool IsRiver(int row) { return row == 19 || row == 20; }

// Each block of the city has its own paving, so a glance at the ground tells where one is:
// sand-coloured old town in the north, the square in the middle, a promenade along the
// river, yards by the docks in the south, and two parks.
Ground GroundAt(int col, int row) {
    if (IsRiver(row)) return IsAvenue(col) ? Ground::Bridge : Ground::Water;
    if (IsAvenue(col) && IsStreet(row)) return Ground::Cross;
    if (IsAvenue(col)) return Ground::StreetV;
    if (IsStreet(row)) return Ground::StreetH;
    if (col >= 4 && col <= 10 && row >= 10 && row <= 15) return Ground::Plaza;
    if (col >= 12 && row >= 4 && row <= 8) return Ground::Park;
    if (col <= 2 && row >= 21 && row <= 23) return Ground::Park;
    if (col >= 4 && col <= 10 && row >= 4 && row <= 8) return Ground::Sand;
    if (row == 17 || row == 18) return Ground::Promenade;
    if (col >= 4 && row >= 21 && row <= 23) return Ground::Yard;
    return Ground::Lot;
}

void Tree(Canvas& c, int x, int y) {
    // A street tree seen from above: a round crown lit from the top left.
    c.Ellipse(x, y, 11, 9, pal::GreenDark);
    c.Ellipse(x + 1, y, 8, 7, pal::Green);
    c.Ellipse(x + 2, y + 1, 4, 3, pal::GreenLight);
}

void DrawSand(Canvas& c, int x, int y, int col, int row) {
    c.Rect(x, y, 40, 20, pal::CreamDark);
    for (int j = 0; j < 20; j += 5)  // brick-bond setts, offset every other course
        for (int i = (j / 5) % 2 * 4; i < 40; i += 8) c.VLine(x + i, y + j, y + j + 4, pal::PaveDark);
    for (int j = 0; j < 20; j += 5) c.HLine(x, x + 39, y + j, pal::PaveDark);
    if (Hash(col, row, 5) % 6 == 0) c.Rect(x + 17, y + 7, 6, 5, pal::Cream);
}

void DrawYard(Canvas& c, int x, int y, int col, int row) {
    c.Rect(x, y, 40, 20, pal::AsphaltLight);
    c.HLine(x, x + 39, y, pal::PaveDark);
    if (row == 22) c.HLine(x, x + 39, y + 10, pal::OchreDark);  // painted lane of the docks
    if ((col + row) % 3 == 0) c.Rect(x + 4, y + 4, 3, 12, pal::OchreDark);
    c.Px(x + 5 + Hash(col, row, 8) % 30, y + 15, pal::Asphalt);
}

void DrawPromenade(Canvas& c, int x, int y, int col, int row) {
    c.Rect(x, y, 40, 20, pal::PaveLight);
    for (int i = 0; i < 40; i += 20) c.VLine(x + i, y, y + 19, pal::Pave);
    c.HLine(x, x + 39, y + 19, pal::Pave);
    if (row == 18 && col % 2 == 0) Tree(c, x + 14, y + 6);
    if (row == 17 && col % 4 == 1) c.Rect(x + 8, y + 8, 12, 3, pal::OchreDark);  // a bench
}
void DrawLot(Canvas& c, int x, int y, int col, int row) {
    // Paving slabs; a raised kerb shows its front face where the street lies below.
    c.Rect(x, y, 40, 20, pal::Pave);
    for (int i = 0; i < 40; i += 10) c.VLine(x + i, y, y + 19, pal::PaveDark);
    c.HLine(x, x + 39, y + 10, pal::PaveDark);
    c.HLine(x, x + 39, y, pal::PaveLight);
    const std::uint32_t h = Hash(col, row);
    if (h % 7 == 0) c.Rect(x + 14 + h % 9, y + 4, 6, 3, pal::PaveDark);  // a drain cover
    if (h % 5 == 1) c.Px(x + 3 + h % 30, y + 14, pal::PaveLight);
}

void DrawStreetV(Canvas& c, int x, int y, int row) {
    c.Rect(x, y, 40, 20, pal::Asphalt);
    c.VLine(x, y, y + 19, pal::PaveDark);  // kerbs on both sides
    c.VLine(x + 39, y, y + 19, pal::PaveDark);
    if (row % 2 == 0) c.Rect(x + 19, y + 4, 2, 12, pal::CreamDark);  // centre dashes
    c.Px(x + 8 + row % 5, y + 9, pal::AsphaltLight);
}

void DrawStreetH(Canvas& c, int x, int y, int col) {
    c.Rect(x, y, 40, 20, pal::Asphalt);
    c.HLine(x, x + 39, y, pal::AsphaltDark);
    c.HLine(x, x + 39, y + 19, pal::PaveDark);
    c.Rect(x + 8, y + 9, 20, 2, pal::CreamDark);
    c.Px(x + 3 + col * 7 % 33, y + 4, pal::AsphaltLight);
}

void DrawCross(Canvas& c, int x, int y) {
    c.Rect(x, y, 40, 20, pal::Asphalt);
    for (int i = 3; i < 37; i += 5) c.Rect(x + i, y + 1, 3, 3, pal::CreamDark);  // zebra
    for (int i = 3; i < 37; i += 5) c.Rect(x + i, y + 16, 3, 3, pal::CreamDark);
}

void DrawPark(Canvas& c, int x, int y, int col, int row) {
    c.Rect(x, y, 40, 20, pal::Green);
    const std::uint32_t h = Hash(col, row, 7);
    for (int k = 0; k < 6; ++k) c.Px(x + (h >> (k * 3)) % 38 + 1, y + (h >> (k * 2 + 5)) % 18 + 1, pal::GreenLight);
    if (col == 14 && (row == 5 || row == 6)) {  // the park's pond
        c.Ellipse(x - 14, y + (row == 5 ? 6 : -14), 56, 28, pal::WaterDark);
        c.Ellipse(x - 11, y + (row == 5 ? 8 : -12), 50, 23, pal::Water);
        return;
    }
    if (h % 2 == 0) {  // a bush seen from above: dark rim, lit top left
        const int bx = x + 6 + h % 20, by = y + 3 + (h >> 4) % 6;
        c.Ellipse(bx, by, 12, 10, pal::GreenDark);
        c.Ellipse(bx + 2, by + 1, 7, 6, pal::GreenLight);
    }
    if (row % 2 == 0) c.HLine(x, x + 39, y + 17, pal::CreamDark);  // gravel path
}

void DrawPlaza(Canvas& c, int x, int y, int col, int row) {
    // Light paving inside a darker border, trees at the corners, the fountain at (7, 12).
    const bool border = col == 4 || col == 10 || row == 10 || row == 15;
    c.Rect(x, y, 40, 20, border ? pal::Pave : pal::PaveLight);
    c.Frame(x, y, 40, 20, pal::PaveDark);
    if (!border) c.Line(x + 2, y + 18, x + 37, y + 1, pal::Pave);
    if ((col == 5 || col == 9) && (row == 11 || row == 14)) Tree(c, x + 14, y + 5);
    if (col == 7 && row == 12) {
        c.Ellipse(x + 2, y + 1, 36, 19, pal::CreamDark);
        c.Ellipse(x + 5, y + 3, 30, 14, pal::Water);
        c.Ellipse(x + 15, y + 6, 10, 6, pal::WaterLight);
        c.Rect(x + 19, y + 4, 2, 6, pal::CreamLight);  // the jet
    }
}

void DrawWater(Canvas& c, int x, int y, int col, int row) {
    c.Rect(x, y, 40, 20, pal::Water);
    const std::uint32_t h = Hash(col, row, 3);
    c.HLine(x + h % 20, x + h % 20 + 6, y + 5 + h % 4, pal::WaterLight);
    c.HLine(x + (h >> 8) % 24 + 4, x + (h >> 8) % 24 + 8, y + 13, pal::WaterLight);
    if (row == 19) c.Rect(x, y, 40, 3, pal::WaterDark);  // the bank's shadow on the water
}

void DrawBridge(Canvas& c, int x, int y, int row) {
    c.Rect(x, y, 40, 20, pal::Water);
    c.Rect(x + 3, y, 34, 20, pal::AsphaltLight);
    c.VLine(x + 3, y, y + 19, pal::CreamDark);
    c.VLine(x + 36, y, y + 19, pal::CreamDark);
    c.VLine(x + 2, y, y + 19, pal::Ink);
    c.VLine(x + 37, y, y + 19, pal::Ink);
    if (row == 19) c.Rect(x + 19, y + 4, 2, 12, pal::CreamDark);
}

void DrawTile(Canvas& c, int col, int row) {
    const int x = col * 40, y = row * 20 + kTileTop;
    switch (GroundAt(col, row)) {
        case Ground::Lot:
            return DrawLot(c, x, y, col, row);
        case Ground::Sand:
            return DrawSand(c, x, y, col, row);
        case Ground::Yard:
            return DrawYard(c, x, y, col, row);
        case Ground::Promenade:
            return DrawPromenade(c, x, y, col, row);
        case Ground::StreetV:
            return DrawStreetV(c, x, y, row);
        case Ground::StreetH:
            return DrawStreetH(c, x, y, col);
        case Ground::Cross:
            return DrawCross(c, x, y);
        case Ground::Park:
            return DrawPark(c, x, y, col, row);
        case Ground::Plaza:
            return DrawPlaza(c, x, y, col, row);
        case Ground::Water:
            return DrawWater(c, x, y, col, row);
        case Ground::Bridge:
            return DrawBridge(c, x, y, row);
    }
}

void DrawKerbFronts(Canvas& c) {
    // A pavement tile above a street or the river shows a two-pixel front face: the
    // three-quarter view's cue that the pavement stands higher than the road.
    for (int row = -3; row < 28; ++row)
        for (int col = 0; col < 17; ++col) {
            const Ground here = GroundAt(col, row), below = GroundAt(col, row + 1);
            const bool raised = here != Ground::StreetV && here != Ground::StreetH && here != Ground::Cross &&
                                here != Ground::Water && here != Ground::Bridge;
            const bool low = below == Ground::StreetH || below == Ground::Cross || below == Ground::Water;
            if (raised && low) {
                const int y = row * 20 + kTileTop + 18;
                c.HLine(col * 40, col * 40 + 39, y, pal::PaveDark);
                c.HLine(col * 40, col * 40 + 39, y + 1, below == Ground::Water ? pal::SlateDark : pal::AsphaltDark);
            }
        }
}
}  // namespace

QImage MakeMap() {
    Canvas c(641, 602, pal::Pave);
    for (int row = -3; row < 28; ++row)
        for (int col = 0; col < 17; ++col) DrawTile(c, col, row);
    DrawKerbFronts(c);
    return c.Image();
}
