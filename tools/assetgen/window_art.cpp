// SPDX-License-Identifier: MIT
// The game window's background (console around the viewport, HUD panel, key hints), the
// loading picture with its bar slot, and the pictures of the About and Story windows.
#include "art.h"
#include "canvas.h"
#include "palette.h"
#include "scene.h"

namespace {
// Bevelled plate: light edge at the top left, dark at the bottom right.
void Plate(Canvas& c, const QRect& r, QRgb face, QRgb light, QRgb dark) {
    c.Rect(r.x(), r.y(), r.width(), r.height(), face);
    c.HLine(r.left(), r.right(), r.top(), light);
    c.VLine(r.left(), r.top(), r.bottom(), light);
    c.HLine(r.left(), r.right(), r.bottom(), dark);
    c.VLine(r.right(), r.top(), r.bottom(), dark);
}

void BrickWall(Canvas& c, int w, int h) {
    c.Rect(0, 0, w, h, pal::PanelDark);
    for (int y = 0; y < h; y += 8) {
        c.HLine(0, w - 1, y, 0x0C120F);
        for (int x = (y / 8) % 2 * 12; x < w; x += 24) c.VLine(x, y, y + 7, 0x0C120F);
    }
}

void KeyHint(Canvas& c, int y, const QString& key, const QString& text) {
    const QFont font = LabelFont(10);
    const int w = key.size() > 2 ? 46 : 26;
    Plate(c, QRect(410, y, w, 17), pal::PanelLight, pal::Sage, pal::PanelDark);
    c.Text(key, font, pal::CreamLight, QRect(410, y, w, 17), Qt::AlignCenter, true);
    c.Text(text, font, pal::Sage, QRect(462, y, 130, 17), Qt::AlignLeft | Qt::AlignVCenter, true);
}

// The left wall: what each weapon is worth, and who to keep away from.
void Legend(Canvas& c) {
    Plate(c, QRect(14, 90, 172, 196), pal::Panel, pal::PanelLight, pal::Ink);
    c.Text("WEAPONS", TitleFont(20), pal::CreamLight, QRect(24, 94, 150, 22), Qt::AlignLeft, true);
    const QImage icons[] = {MakeMatchIcon(), MakeLighterIcon(), MakeBombIcon()};
    const char* words[] = {"match  30", "lighter  50", "bomb  80"};
    for (int i = 0; i < 3; ++i) {
        c.Blit(icons[i], 22, 118 + i * 28);
        c.Text(words[i], LabelFont(10), pal::Sage, QRect(58, 118 + i * 28, 120, 26), Qt::AlignLeft | Qt::AlignVCenter,
               true);
    }
    c.Text("WATCH OUT", TitleFont(20), pal::CreamLight, QRect(24, 204, 150, 22), Qt::AlignLeft, true);
    c.Blit(MakePolice().copy(0, 6, 41, 56), 26, 228, pal::Key);
    c.Blit(MakeFighter().copy(0, 6, 41, 56), 100, 228, pal::Key);
}

void Console(Canvas& c) {
    // One flat panel holds the score above the viewport and the lives, weapon and charges
    // below it; the HUD icons are painted on this same flat colour. The plates behind the
    // HUD's texts are pictures of their own, shown with their controls.
    Plate(c, QRect(196, 58, 198, 284), pal::Panel, pal::PanelLight, pal::Ink);
    c.Frame(197, 59, 196, 282, pal::PanelLight);
    c.Rect(198, 60, 194, 280, pal::Panel);
    // The viewport's well; its lower rim stays above the weapon icon at row 306.
    Plate(c, QRect(206, 91, 178, 215), pal::Black, pal::Ink, pal::Sage);
    c.Frame(207, 92, 176, 213, pal::PanelDark);
    c.Rect(210, 95, 170, 209, pal::Black);
}

// A dark plate with a bevel, where the HUD's sage texts read at a contrast of 5 to 1.
void DarkPlate(Canvas& c, const QRect& r) {
    c.Frame(r.x(), r.y(), r.width(), r.height(), pal::Ink);
    Plate(c, r.adjusted(1, 1, -1, -1), pal::PanelDark, pal::PanelLight, pal::Ink);
    for (const QPoint p : {r.topLeft() + QPoint(3, 3), QPoint(r.right() - 3, r.top() + 3)}) c.Px(p.x(), p.y(), pal::Sage);
}
}  // namespace

// The score's plate, at (226, 63) under the score's caption, its box and its number: a
// display set into a dark plate that sits on the viewport's rim (its last four rows are
// the rim itself, so the plate and the well meet without a seam).
QImage MakeScorePlate() {
    const QImage background = MakeBackground();
    Canvas c(background.copy(226, 63, 149, 32));
    DarkPlate(c, QRect(0, 0, 149, 28));
    c.Frame(69, 5, 75, 22, pal::Ink);  // the display's recess around the score box
    // Rivets at the foot as at the head, so the plate reads whole above the viewport's rim.
    for (const QPoint p : {QPoint(3, 24), QPoint(145, 24)}) c.Px(p.x(), p.y(), pal::Sage);
    return c.Image();
}

// The charges' plate, at (346, 306) under the charges and the infinity mark.
QImage MakeAmmoPlate() {
    Canvas c(36, 29, pal::Panel);
    DarkPlate(c, QRect(0, 0, 36, 29));
    return c.Image();
}

// The frame rate's brass plate, at (523, 4) under its label (black text): plain, as its
// text runs nearly from edge to edge.
QImage MakeFpsPlate() {
    Canvas c(72, 24, pal::Ink);
    Plate(c, QRect(1, 1, 70, 22), pal::OchreLight, pal::CreamLight, pal::OchreDark);
    return c.Image();
}

QImage MakeBackground() {
    Canvas c(600, 450, pal::PanelDark);
    BrickWall(c, 600, 450);
    Canvas city(600, 110, pal::Key);  // a dark city along the bottom of the window
    Street(city, -10, 105, {2, 6, 3, 1, 7, 5, 4, 8, 3, 2, 6, 7, 1, 5, 3, 8});
    for (int y = 0; y < 110; ++y)
        for (int x = 0; x < 600; ++x) {
            const QRgb p = city.At(x, y);
            if (p == pal::Key) continue;
            const bool lit = p == pal::Glass || p == pal::OchreLight;
            c.Px(x, 290 + y, lit ? pal::OchreDark : (p == pal::Ink ? pal::Ink : pal::Panel));
        }
    Console(c);
    Legend(c);
    Logo(c, "EMBERQUIVER", QRect(8, 14, 180, 44), 38);
    c.Text("Burn the city that never ends.", LabelFont(10), pal::Sage, QRect(8, 60, 184, 14), Qt::AlignCenter, true);
    Plate(c, QRect(402, 90, 184, 196), pal::Panel, pal::PanelLight, pal::Ink);
    c.Text("KEYS", TitleFont(20), pal::CreamLight, QRect(410, 94, 170, 22), Qt::AlignLeft, true);
    KeyHint(c, 120, QString::fromUtf8("\u2190\u2191\u2192\u2193"), "walk");
    KeyHint(c, 142, "Ctrl", "burn");
    KeyHint(c, 164, "Shift", "weapon");
    KeyHint(c, 186, "F1", "how to play");
    KeyHint(c, 208, "F2", "reset");
    KeyHint(c, 230, "Ctrl+Q", "quit");
    KeyHint(c, 252, "P", "pause");
    return c.Image();
}

QImage MakeLoading() {
    Canvas c(225, 290, pal::LoadBack);
    c.Frame(0, 0, 225, 290, pal::OchreDark);
    c.Frame(1, 1, 223, 288, pal::OchreLight);
    c.Rect(2, 2, 221, 52, pal::BrickDark);  // a dark band, so the flame letters stand out
    c.HLine(2, 222, 54, pal::OchreDark);
    Logo(c, "EMBERQUIVER", QRect(0, 8, 225, 42), 40);
    Street(c, 32, 128, {1, -2, 4});
    c.HLine(10, 214, 128, pal::OchreDark);
    // The loading bar grows inside this slot, at (16, 136), up to 195 by 33.
    c.Rect(13, 133, 201, 39, pal::OchreDark);
    c.Rect(14, 134, 199, 37, pal::Ink);
    c.Rect(15, 135, 197, 35, pal::BrickDark);
    c.Rect(16, 136, 195, 33, pal::Ochre);
    c.Text("Opening the tunes...", LabelFont(11), pal::BrickDark, QRect(0, 180, 225, 16), Qt::AlignCenter, true);
    c.Text("Arrows walk, Ctrl burns,", LabelFont(10), pal::OchreDark, QRect(0, 214, 225, 14), Qt::AlignCenter, true);
    c.Text("Shift changes the weapon.", LabelFont(10), pal::OchreDark, QRect(0, 228, 225, 14), Qt::AlignCenter, true);
    c.Text("Mind the police!", LabelFont(10), pal::OchreDark, QRect(0, 250, 225, 14), Qt::AlignCenter, true);
    return c.Image();
}

QImage MakeAbout() {
    Canvas c(250, 133, pal::Black);
    Sky(c, 0, 110, {pal::Black, pal::PanelDark, pal::SlateDark});
    Street(c, 4, 110, {2, -1, 3, 5, -3, 7});  // six sprites, 241 pixels: centred
    c.Rect(0, 110, 250, 23, pal::AsphaltDark);
    Logo(c, "EMBERQUIVER", QRect(0, 4, 250, 40), 40);
    c.Text("an arcade game of fire", LabelFont(10), pal::Leaf, QRect(0, 114, 250, 16), Qt::AlignCenter, true);
    return c.Image();
}

void Tongue(Canvas& c, int cx, int base, int height, int width, int lean);

// The High Score window's back: the game's dark brick wall, a plate under the table with
// a band on every other rank (the ranks' 21-pixel labels stand 16 pixels apart from row
// 56, so each rank's letters lie in rows 58 to 73 of its band), and a flame on
// each side of the heading. The labels stand on it in the windows' light green.
QImage MakeHighScores() {
    Canvas c(388, 233, pal::PanelDark);
    BrickWall(c, 388, 233);
    Plate(c, QRect(84, 50, 228, 172), pal::Panel, pal::PanelLight, pal::Ink);
    c.Frame(83, 49, 230, 174, pal::Ink);
    for (int rank = 1; rank <= 10; rank += 2) c.Rect(86, 58 + 16 * (rank - 1), 224, 16, pal::PanelDark);
    c.VLine(132, 54, 217, pal::PanelLight);  // between the rank numbers and the table
    for (int side : {-1, 1}) {
        const int cx = 194 + side * 118;
        Tongue(c, cx, 44, 30, 14, side * 2);
        Tongue(c, cx - side * 9, 44, 20, 10, side * 3);
    }
    c.HLine(60, 327, 45, pal::FireDeep);
    c.HLine(60, 327, 46, pal::Ink);
    return c.Image();
}

// One tongue of a great flame: nested layers from deep red to a pale core.
void Tongue(Canvas& c, int cx, int base, int height, int width, int lean) {
    const QRgb layers[] = {pal::FireDeep, pal::FireRed, pal::FireOrange, pal::FireYellow};
    for (int i = 0; i < 4; ++i) {
        const int w = width * (4 - i) / 4, h = height * (5 - i) / 5;
        c.Poly({{cx - w / 2, base},
                {cx - w / 2 + lean / 4, base - h / 2},
                {cx + lean, base - h},
                {cx + w / 2 + lean / 4, base - h / 2},
                {cx + w / 2, base}},
               layers[i]);
    }
}

QImage MakeStory() {
    Canvas c(224, 200, pal::Black);
    Sky(c, 0, 170, {pal::Black, pal::PanelDark, pal::FireDeep, pal::FireRed});
    // The god of fire rises behind the city: a crown of tongues around a burning face.
    const int tongues[][4] = {{50, 120, 40, -8}, {174, 120, 40, 8}, {72, 150, 46, -10}, {152, 150, 46, 10},
                              {96, 180, 50, -4}, {128, 180, 50, 4}, {112, 196, 60, 0}};
    for (const auto& t : tongues) Tongue(c, t[0], 178, t[1], t[2], t[3]);
    c.Ellipse(74, 70, 76, 96, pal::FireOrange);  // the face
    c.Ellipse(82, 84, 60, 80, pal::FireYellow);
    c.Poly({{86, 96}, {104, 102}, {86, 104}}, pal::FireDeep);  // eyes, narrowed
    c.Poly({{138, 96}, {120, 102}, {138, 104}}, pal::FireDeep);
    c.Rect(92, 100, 4, 2, pal::FireCore);
    c.Rect(128, 100, 4, 2, pal::FireCore);
    c.Poly({{96, 126}, {112, 134}, {128, 126}, {112, 140}}, pal::FireDeep);  // a grin
    Street(c, -8, 196, {2, 3, -2, 5, 6, -1});
    c.Rect(0, 196, 224, 4, pal::AsphaltDark);
    return c.Image();
}

namespace {
// The installer's panel is plain white; the scene fades into it before the labels begin.
void FadeToPanel(Canvas& c, int from, int to) {
    constexpr QRgb panel = 0xFFFFFF;
    constexpr int bayer[2][2] = {{0, 2}, {3, 1}};  // even coverage in every column pair
    for (int x = from; x < c.Width(); ++x)
        for (int y = 0; y < c.Height(); ++y) {
            // Quarter steps of an ordered dither, two columns each, then white alone.
            const int step = x >= to ? 4 : (x - from) * 4 / (to - from);
            if (bayer[y % 2][x % 2] < step) c.Px(x, y, panel);
        }
}
}  // namespace

QImage MakeSetup() {
    // Drawn at (-24, -2) in the installer's panel: the left 24 columns stay hidden, and the
    // labels begin over column 264, so the scene is centred on columns 24 to 255 and the
    // rest is the panel's white, where the labels' first letters fall.
    constexpr int left = 24, width = 232;
    Canvas c(287, 305, pal::Black);
    Sky(c, 0, 250, {pal::PanelDark, pal::SlateDark, pal::Slate, pal::FireDeep});
    c.Ellipse(204, 26, 22, 22, pal::CreamLight);  // moon
    c.Ellipse(210, 28, 18, 18, pal::SlateDark);
    Logo(c, "EMBERQUIVER", QRect(left, 60, width, 50), 46);
    c.Text("SETUP", TitleFont(28), pal::CreamLight, QRect(left, 112, width, 30), Qt::AlignCenter, true);
    // Five buildings on the 40-pixel street pitch, 201 pixels wide, centred in the view.
    Street(c, left + (width - 201) / 2, 285, {3, 1, -2, 7, 5});
    c.Rect(0, 285, 287, 20, pal::AsphaltDark);
    c.HLine(0, 286, 285, pal::PaveDark);
    FadeToPanel(c, left + width - 8, left + width);
    return c.Image();
}
