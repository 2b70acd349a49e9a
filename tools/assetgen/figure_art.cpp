// The people of the game: the player with a torch (eight walk frames), the police officer
// in dark blue with a cap, and the fire fighter in red with a yellow helmet and a hose.
// All stand with their feet on the buildings' ground line, about 40 pixels tall.
#include <cmath>

#include "art.h"
#include "canvas.h"
#include "palette.h"

namespace {
constexpr int kFeet = 79;
constexpr int kCx = 20;

struct Outfit {
    QRgb coat, coatLight, coatDark, legs, boots;
};

struct Pose {
    int stride = 0;  // forward offset of the left foot; the right foot mirrors it
    int bob = 0;     // the body sinks a pixel when the legs are apart
};

void Legs(Canvas& c, const Outfit& o, const Pose& p, int hip) {
    for (int side : {-1, 1}) {
        const int hx = kCx + side * 3, fx = hx + side * p.stride;
        c.Poly({{hx - 2, hip}, {hx + 2, hip}, {fx + 2, kFeet - 2}, {fx - 2, kFeet - 2}}, side < 0 ? o.legs : o.coatDark);
        c.Rect(fx - 2, kFeet - 2, 5, 3, o.boots);
    }
}

void Torso(Canvas& c, const Outfit& o, int top, int hip) {
    c.Rect(kCx - 6, top, 13, hip - top + 1, o.coat);
    c.VLine(kCx - 6, top, hip, o.coatLight);
    c.VLine(kCx + 6, top, hip, o.coatDark);
    c.HLine(kCx - 6, kCx + 6, hip, o.coatDark);
}

void Arm(Canvas& c, const Outfit& o, int side, int shoulder, int swing, QRgb hand) {
    const int sx = kCx + side * 8;
    c.Poly({{sx - 1, shoulder}, {sx + 2, shoulder}, {sx + 2 + swing, shoulder + 11}, {sx - 1 + swing, shoulder + 11}},
           side < 0 ? o.coatLight : o.coatDark);
    c.Rect(sx - 1 + swing, shoulder + 11, 3, 3, hand);
}

void Head(Canvas& c, int top) {
    c.Ellipse(kCx - 4, top, 9, 10, pal::Skin);
    c.VLine(kCx + 4, top + 3, top + 7, pal::SkinDark);
    c.Px(kCx - 2, top + 4, pal::Ink);  // eyes
    c.Px(kCx + 2, top + 4, pal::Ink);
}

Pose WalkPose(int frame) {
    if (frame <= 1) return {};
    // Frames 2 to 8 are one stride cycle: two steps over seven frames.
    // Half a step of phase in, so that no frame of the loop stands still.
    const double phase = (frame - 1.5) * 2.0 * M_PI / 7.0;
    const int stride = static_cast<int>(std::lround(4.0 * std::sin(phase)));
    return {stride, std::abs(stride) >= 3 ? 1 : 0};
}

void Torch(Canvas& c, int handX, int handY, int frame) {
    c.Line(handX, handY + 2, handX + 2, handY - 7, pal::OchreDark);
    c.Rect(handX + 1, handY - 8, 3, 2, pal::Soot);  // the head of the torch
    const int sway = frame % 3 - 1, top = handY - 19 + frame % 2;
    c.Poly({{handX - 1, handY - 9}, {handX + 1, handY - 14}, {handX + 3 + sway, top}, {handX + 5, handY - 13},
            {handX + 5, handY - 9}},
           pal::FireRed);
    c.Poly({{handX, handY - 9}, {handX + 3 + sway, top + 4}, {handX + 4, handY - 9}}, pal::FireOrange);
    c.VLine(handX + 2, handY - 11, handY - 9, pal::FireYellow);
}
}  // namespace

QImage MakePlayer(int frame) {
    Canvas c(41, 83, pal::Key);
    const Outfit o{pal::Cloak, pal::CloakLight, pal::CloakDark, pal::SlateDark, pal::Ink};
    const Pose p = WalkPose(frame);
    const int hip = 66 + p.bob, top = 52 + p.bob;
    Legs(c, o, p, hip);
    Torso(c, o, top, hip);
    Arm(c, o, -1, top + 1, -p.stride / 2, pal::Skin);
    Head(c, top - 11);
    c.Poly({{kCx - 6, top}, {kCx - 5, top - 9}, {kCx, top - 14}, {kCx + 5, top - 9}, {kCx + 6, top}}, o.coatDark);
    c.Ellipse(kCx - 3, top - 10, 7, 8, pal::Skin);  // the face inside the hood
    c.Px(kCx - 1, top - 7, pal::Ink);
    c.Px(kCx + 2, top - 7, pal::Ink);
    Arm(c, o, 1, top + 1, p.stride / 2, pal::Skin);
    Torch(c, kCx + 8 + p.stride / 2, top + 10, frame);
    c.Outline(pal::Key, pal::Ink);
    return c.Image();
}

QImage MakePolice() {
    Canvas c(41, 83, pal::Key);
    const Outfit o{pal::Police, pal::PoliceLight, pal::PoliceDark, pal::PoliceDark, pal::Ink};
    const int hip = 65, top = 50;
    Legs(c, o, {1, 0}, hip);
    Torso(c, o, top, hip);
    c.HLine(kCx - 6, kCx + 6, hip - 3, pal::Ink);  // belt
    c.Rect(kCx - 4, top + 3, 3, 3, pal::OchreLight);  // badge
    Arm(c, o, -1, top + 1, 0, pal::Skin);
    Arm(c, o, 1, top + 1, 1, pal::Skin);
    c.Line(kCx + 10, top + 13, kCx + 13, top + 4, pal::Ink);  // baton
    Head(c, top - 10);
    c.Rect(kCx - 6, top - 14, 13, 5, pal::PoliceDark);  // peaked cap
    c.HLine(kCx - 6, kCx + 6, top - 11, pal::White);
    c.Rect(kCx - 6, top - 9, 14, 2, pal::Ink);  // visor
    c.Px(kCx, top - 13, pal::OchreLight);
    c.Outline(pal::Key, pal::Ink);
    return c.Image();
}

QImage MakeFighter() {
    Canvas c(41, 83, pal::Key);
    const Outfit o{pal::FighterRed, pal::BrickLight, pal::FighterDark, pal::FighterDark, pal::Ink};
    const int hip = 65, top = 50;
    c.Ellipse(kCx - 17, top + 4, 12, 14, pal::Slate);  // hose coiled on the back
    c.Ellipse(kCx - 14, top + 7, 6, 8, pal::Key);
    Legs(c, o, {-1, 0}, hip);
    Torso(c, o, top, hip);
    c.HLine(kCx - 6, kCx + 6, top + 10, pal::CreamLight);  // reflective stripes
    c.HLine(kCx - 6, kCx + 6, hip - 1, pal::CreamLight);
    Arm(c, o, -1, top + 1, 0, pal::Ink);
    Arm(c, o, 1, top + 1, 2, pal::Ink);
    c.Line(kCx + 10, top + 13, kCx + 16, top + 9, pal::Slate);  // nozzle
    c.Rect(kCx + 15, top + 7, 3, 3, pal::SlateLight);
    Head(c, top - 10);
    c.Ellipse(kCx - 6, top - 15, 13, 9, pal::Helmet);  // helmet with its wide brim
    c.Rect(kCx - 8, top - 9, 17, 2, pal::OchreDark);
    c.HLine(kCx - 3, kCx + 1, top - 14, pal::CreamLight);
    c.Outline(pal::Key, pal::Ink);
    return c.Image();
}
