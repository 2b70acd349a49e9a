// SPDX-License-Identifier: MIT
// The people of the game: the player in a hooded cloak with a torch (eight walk frames),
// the police officer in dark blue with a peaked cap, and the fire fighter in red with a
// yellow helmet and a hose. Each is about 72 pixels tall: the head in box rows 8 to 16,
// the feet on the buildings' ground line (row 79), so that a power-up on the figure's cell
// lies over its head and shoulders and the capture banner crosses its body.
#include <cmath>
#include <numbers>

#include "art.h"
#include "canvas.h"
#include "palette.h"

namespace {
constexpr int kFeet = 79;      // the last row of the boots; the outline takes row 80
constexpr int kCx = 20;        // the figure's middle column
constexpr int kShoulder = 19;  // top of the shoulders
constexpr int kHip = 45;       // where the legs begin

struct Outfit {
    QRgb coat, coatLight, coatDark;
    QRgb legs, legsDark;
    QRgb boots;
};

// Front view of a walk on the spot: one foot lifted while the other carries the body, the
// arm on the other side swinging forward.
struct Pose {
    int liftLeft = 0, liftRight = 0;  // how far each foot is off the ground
    int swing = 0;                    // the left hand's swing, -2 to 2
    int bob = 0;                      // the body sinks a pixel when a foot is planted hard
};

Pose WalkPose(int frame) {
    if (frame <= 1) return {};
    // Frames 2 to 8 are one cycle of two steps: half a step of phase in, so that no frame
    // of the loop stands still and the seventh leads back into the first.
    const double phase = (frame - 1.5) * 2.0 * std::numbers::pi / 7.0;
    const double s = std::sin(phase);
    Pose p;
    p.liftLeft = static_cast<int>(std::lround(std::max(0.0, s) * 4));
    p.liftRight = static_cast<int>(std::lround(std::max(0.0, -s) * 4));
    p.swing = static_cast<int>(std::lround(-s * 2));
    p.bob = std::abs(s) < 0.5 ? 1 : 0;
    return p;
}

void Legs(Canvas& c, const Outfit& o, const Pose& p) {
    for (int side : {-1, 1}) {
        const int lift = side < 0 ? p.liftLeft : p.liftRight;
        const int x = kCx + side * 4 - 2;  // left column of a leg five pixels wide
        const int sole = kFeet - lift, knee = 62 - lift / 2;
        c.Rect(x, kHip + p.bob, 5, knee - kHip - p.bob, side < 0 ? o.legs : o.legsDark);     // thigh
        c.Rect(x, knee, 5, sole - 3 - knee, side < 0 ? o.legs : o.legsDark);                  // shin
        if (lift > 0) c.HLine(x, x + 4, knee, side < 0 ? o.coatLight : o.legs);              // the bent knee catches the light
        c.Rect(x + (side < 0 ? -1 : 0), sole - 3, 6, 4, o.boots);                            // boot, toe turned out
        c.HLine(x + (side < 0 ? -1 : 0), x + (side < 0 ? 4 : 5), sole - 3, pal::AsphaltLight);  // its upper edge
    }
}

// A jacket or cloak from the shoulders down to `hem`, widening a little, lit on the left.
void Coat(Canvas& c, const Outfit& o, int hem, int flare, int bob) {
    const int top = kShoulder + bob;
    c.Poly({{kCx - 8, top}, {kCx + 8, top}, {kCx + 8 + flare, hem}, {kCx - 8 - flare, hem}}, o.coat);
    c.Line(kCx - 8, top, kCx - 8 - flare, hem, o.coatLight);
    c.Line(kCx - 7, top + 1, kCx - 7 - flare, hem, o.coatLight);
    c.Line(kCx + 8, top, kCx + 8 + flare, hem, o.coatDark);
    c.HLine(kCx - 8 - flare, kCx + 8 + flare, hem, o.coatDark);
    c.HLine(kCx - 7, kCx + 7, top, o.coatLight);  // the shoulders' top edge
}

// An arm hanging at the figure's side; `swing` moves the hand forward (up in this view).
void Arm(Canvas& c, const Outfit& o, int side, int swing, QRgb hand, int bob) {
    const int top = kShoulder + 1 + bob, x = kCx + side * 10 - (side < 0 ? 2 : 1);
    const int length = 20 - swing;
    c.Rect(x, top, 4, length, side < 0 ? o.coatLight : o.coatDark);
    c.VLine(side < 0 ? x : x + 3, top, top + length - 1, side < 0 ? o.coat : o.coatDark);
    c.HLine(x, x + 3, top + length - 4, o.coatDark);  // the cuff
    c.Rect(x, top + length, 4, 3, hand);
}

// A face seen from the front: `top` is its first row, eight rows down to the chin.
void Face(Canvas& c, int top) {
    c.Ellipse(kCx - 4, top, 9, 8, pal::Skin);
    c.VLine(kCx + 4, top + 2, top + 5, pal::SkinDark);  // the shaded cheek
    c.HLine(kCx - 2, kCx + 2, top + 7, pal::SkinDark);  // under the chin
    c.Px(kCx - 2, top + 3, pal::Ink);                   // eyes
    c.Px(kCx + 2, top + 3, pal::Ink);
    c.Px(kCx, top + 5, pal::SkinDark);  // nose
}

void TorchFlame(Canvas& c, int x, int top, int frame) {
    const int sway = frame % 3 - 1;
    c.Poly({{x - 2, top + 9}, {x - 2, top + 5}, {x + sway, top}, {x + 3, top + 5}, {x + 3, top + 9}}, pal::FireRed);
    c.Poly({{x - 1, top + 9}, {x - 1, top + 6}, {x + sway, top + 3}, {x + 2, top + 6}, {x + 2, top + 9}},
           pal::FireOrange);
    c.VLine(x, top + 6, top + 9, pal::FireYellow);
    c.Px(x + 1, top + 8, pal::FireYellow);
}
}  // namespace

QImage MakePlayer(int frame) {
    Canvas c(41, 83, pal::Key);
    const Outfit o{pal::Cloak, pal::CloakLight, pal::CloakDark, pal::SlateDark, pal::Ink, pal::SootDark};
    const Pose p = WalkPose(frame);
    const int b = p.bob;
    Legs(c, o, p);
    Coat(c, o, 58 + b, 3, b);
    c.VLine(kCx, 24 + b, 58 + b, o.coatDark);                  // the cloak's opening
    c.Line(kCx - 7, 22 + b, kCx + 6, 40 + b, pal::OchreDark);  // the strap of the bomb bag
    c.Rect(kCx + 3, 39 + b, 7, 6, pal::Ochre);
    c.HLine(kCx + 3, kCx + 9, 39 + b, pal::OchreLight);
    c.Px(kCx + 6, 41 + b, pal::OchreDark);  // its buckle
    Arm(c, o, -1, p.swing, pal::Skin, b);
    // The right arm is raised: the hand at chest height holds the torch up beside the head.
    c.Rect(kCx + 8, kShoulder + 1 + b, 4, 9, o.coatDark);
    c.Rect(kCx + 10, kShoulder + 7 + b, 4, 6, o.coat);
    c.Rect(kCx + 11, kShoulder + 9 + b, 3, 3, pal::Skin);
    c.Line(kCx + 12, kShoulder + 12 + b, kCx + 13, kShoulder - 2 + b, pal::OchreDark);  // the torch's shaft
    c.Rect(kCx + 12, kShoulder - 4 + b, 3, 3, pal::Soot);
    TorchFlame(c, kCx + 13, kShoulder - 14 + b, frame);
    // The hood falls to the shoulders around the face.
    c.Poly({{kCx - 7, 21 + b}, {kCx - 7, 12 + b}, {kCx - 3, 8 + b}, {kCx + 3, 8 + b}, {kCx + 7, 12 + b}, {kCx + 7, 21 + b}},
           o.coatDark);
    c.Poly({{kCx - 6, 20 + b}, {kCx - 6, 12 + b}, {kCx - 3, 9 + b}, {kCx, 9 + b}, {kCx - 4, 14 + b}, {kCx - 4, 20 + b}},
           o.coat);
    Face(c, 10 + b);
    c.HLine(kCx - 3, kCx + 3, 10 + b, pal::SkinDark);  // the hood's shadow on the brow
    c.Outline(pal::Key, pal::Ink);
    return c.Image();
}

QImage MakePolice() {
    Canvas c(41, 83, pal::Key);
    const Outfit o{pal::Police, pal::PoliceLight, pal::PoliceDark, pal::PoliceDark, pal::Ink, pal::Ink};
    Legs(c, o, {});
    c.VLine(kCx - 4, kHip + 1, 74, pal::PoliceLight);  // the crease of the trousers
    Coat(c, o, kHip + 1, 1, 0);
    c.Poly({{kCx - 3, kShoulder}, {kCx + 3, kShoulder}, {kCx, kShoulder + 5}}, pal::CreamLight);  // collar and tie
    c.VLine(kCx, kShoulder + 2, kShoulder + 10, pal::Ink);
    for (int y = kShoulder + 12; y < kHip - 3; y += 5) c.Px(kCx, y, pal::OchreLight);  // buttons
    c.Rect(kCx - 6, kShoulder + 5, 4, 4, pal::OchreLight);  // badge
    c.Px(kCx - 5, kShoulder + 6, pal::White);
    c.Rect(kCx - 8, kHip - 4, 17, 2, pal::Ink);  // belt
    c.Rect(kCx + 2, kHip - 4, 3, 2, pal::OchreDark);
    c.Rect(kCx + 3, kShoulder + 4, 3, 5, pal::SootDark);  // radio on the chest
    Arm(c, o, -1, 0, pal::Skin, 0);
    Arm(c, o, 1, 1, pal::Skin, 0);
    c.Line(kCx + 11, kShoulder + 21, kCx + 15, kShoulder + 10, pal::Ink);  // baton
    c.Line(kCx + 12, kShoulder + 21, kCx + 16, kShoulder + 10, pal::SootDark);
    Face(c, 10);
    c.Rect(kCx - 6, 7, 13, 4, pal::PoliceDark);  // peaked cap: crown, band, visor
    c.HLine(kCx - 5, kCx + 5, 7, pal::Police);
    c.HLine(kCx - 6, kCx + 6, 10, pal::White);
    c.Rect(kCx - 5, 11, 12, 1, pal::Ink);
    c.Px(kCx, 8, pal::OchreLight);  // cap badge
    c.Outline(pal::Key, pal::Ink);
    return c.Image();
}

QImage MakeFighter() {
    Canvas c(41, 83, pal::Key);
    const Outfit o{pal::FighterRed, pal::BrickLight, pal::FighterDark, pal::FighterDark, pal::Ink, pal::Ink};
    Legs(c, o, {});
    for (int side : {-1, 1}) c.HLine(kCx + side * 4 - 2, kCx + side * 4 + 2, 68, pal::Helmet);  // stripes on the trousers
    Coat(c, o, kHip + 4, 2, 0);
    c.HLine(kCx - 9, kCx + 9, kShoulder + 18, pal::Helmet);  // reflective bands
    c.HLine(kCx - 9, kCx + 9, kShoulder + 19, pal::CreamLight);
    c.HLine(kCx - 10, kCx + 10, kHip + 1, pal::Helmet);
    c.VLine(kCx, kShoulder + 2, kHip + 3, pal::Ink);  // the coat's fastening
    for (int y = kShoulder + 5; y < kHip; y += 6) c.Px(kCx + 1, y, pal::SlateLight);
    // The hose, coiled over the left shoulder and across the chest to the nozzle.
    c.Ellipse(kCx - 15, kShoulder + 2, 10, 16, pal::Slate);
    c.Ellipse(kCx - 13, kShoulder + 5, 6, 10, pal::Key);
    c.Line(kCx - 7, kShoulder + 2, kCx + 9, kShoulder + 16, pal::Slate);
    c.Line(kCx - 7, kShoulder + 3, kCx + 9, kShoulder + 17, pal::SlateDark);
    Arm(c, o, -1, 0, pal::Ink, 0);
    Arm(c, o, 1, 2, pal::Ink, 0);
    c.Rect(kCx + 12, kShoulder + 11, 3, 8, pal::SlateLight);  // the brass nozzle in the right hand
    c.Rect(kCx + 12, kShoulder + 8, 3, 3, pal::OchreLight);
    Face(c, 10);
    c.Ellipse(kCx - 6, 6, 13, 8, pal::Helmet);  // helmet with its wide brim and a badge
    c.Rect(kCx - 8, 11, 17, 2, pal::OchreDark);
    c.HLine(kCx - 3, kCx + 1, 7, pal::CreamLight);
    c.Rect(kCx - 1, 8, 3, 3, pal::FighterRed);
    c.Outline(pal::Key, pal::Ink);
    return c.Image();
}
