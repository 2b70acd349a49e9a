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
    const int w = key.size() > 2 ? 44 : 26;
    Plate(c, QRect(410, y, w, 17), pal::PanelLight, pal::Sage, pal::PanelDark);
    c.Text(key, font, pal::CreamLight, QRect(410, y, w, 17), Qt::AlignCenter, true);
    c.Text(text, font, pal::Sage, QRect(462, y, 130, 17), Qt::AlignLeft | Qt::AlignVCenter, true);
}

void Console(Canvas& c) {
    // One flat panel holds the score above the viewport and the lives, weapon and charges
    // below it; the HUD icons are painted on this same flat colour.
    Plate(c, QRect(196, 58, 198, 284), pal::Panel, pal::PanelLight, pal::Ink);
    c.Frame(197, 59, 196, 282, pal::PanelLight);
    c.Rect(198, 60, 194, 280, pal::Panel);
    // The viewport's well; its lower rim stays above the weapon icon at row 306.
    Plate(c, QRect(206, 91, 178, 215), pal::Black, pal::Ink, pal::Sage);
    c.Frame(207, 92, 176, 213, pal::PanelDark);
    c.Rect(210, 95, 170, 209, pal::Black);
    c.Frame(294, 67, 77, 24, pal::PanelDark);  // around the score box
}
}  // namespace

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
    Logo(c, "EMBERQUIVER", QRect(8, 14, 180, 44), 44);
    c.Text("Burn the city that never ends.", LabelFont(10), pal::Sage, QRect(8, 60, 184, 14), Qt::AlignCenter, true);
    Plate(c, QRect(524, 5, 70, 22), pal::PaveLight, pal::White, pal::PaveDark);  // FPS plate
    c.Text("KEYS", TitleFont(20), pal::CreamLight, QRect(410, 92, 180, 22), Qt::AlignLeft, true);
    KeyHint(c, 120, QString::fromUtf8("\u2190\u2191\u2192\u2193"), "walk");
    KeyHint(c, 142, "Ctrl", "burn");
    KeyHint(c, 164, "Shift", "weapon");
    KeyHint(c, 186, "F1", "how to play");
    KeyHint(c, 208, "F2", "reset");
    return c.Image();
}

QImage MakeLoading() {
    Canvas c(225, 290, pal::LoadBack);
    c.Frame(0, 0, 225, 290, pal::OchreDark);
    c.Frame(1, 1, 223, 288, pal::OchreLight);
    Logo(c, "EMBERQUIVER", QRect(0, 10, 225, 40), 40);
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
    Street(c, 0, 110, {2, -1, 3, 5, -3, 7});
    c.Rect(0, 110, 250, 23, pal::AsphaltDark);
    Logo(c, "EMBERQUIVER", QRect(0, 4, 250, 40), 40);
    c.Text("an arcade game of fire", LabelFont(10), pal::Leaf, QRect(0, 114, 250, 16), Qt::AlignCenter, true);
    return c.Image();
}

QImage MakeStory() {
    Canvas c(224, 200, pal::Black);
    Sky(c, 0, 160, {pal::Black, pal::FireDeep, pal::FireRed});
    // The god of fire rises behind the city: one great flame with two burning eyes.
    c.Poly({{40, 160}, {60, 80}, {82, 40}, {100, 70}, {112, 6}, {128, 66}, {146, 36}, {166, 84}, {184, 160}}, pal::FireOrange);
    c.Poly({{64, 160}, {82, 90}, {112, 30}, {142, 90}, {160, 160}}, pal::FireYellow);
    c.Poly({{86, 160}, {100, 110}, {112, 70}, {124, 110}, {138, 160}}, pal::FireCore);
    c.Rect(96, 92, 8, 4, pal::Ink);
    c.Rect(120, 92, 8, 4, pal::Ink);
    Street(c, -8, 196, {2, 3, 7, 5, 6, 4});
    c.Rect(0, 196, 224, 4, pal::AsphaltDark);
    return c.Image();
}

QImage MakeSetup() {
    // Drawn at (-24, -2) in the installer's panel: the left 24 columns stay hidden.
    Canvas c(287, 305, pal::Black);
    Sky(c, 0, 250, {pal::PanelDark, pal::SlateDark, pal::Slate, pal::FireDeep});
    c.Ellipse(220, 30, 22, 22, pal::CreamLight);  // moon
    c.Ellipse(226, 32, 18, 18, pal::SlateDark);
    Logo(c, "EMBERQUIVER", QRect(24, 60, 263, 50), 50);
    c.Text("SETUP", TitleFont(28), pal::CreamLight, QRect(24, 112, 263, 30), Qt::AlignCenter, true);
    Street(c, 10, 285, {3, 1, -2, 6, 7, 4, 5});
    c.Rect(0, 285, 287, 20, pal::AsphaltDark);
    c.HLine(0, 286, 285, pal::PaveDark);
    return c.Image();
}
