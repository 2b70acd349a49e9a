// SPDX-License-Identifier: MIT
// The three full-view screens shown in the viewport (170 by 209, drawn opaque): the title
// with its two choices beside the arrow's places, the letter grid under the cursor frames,
// and the finish screen.
#include <utility>

#include "art.h"
#include "canvas.h"
#include "palette.h"
#include "scene.h"

namespace {
constexpr int kW = 170, kH = 209;
const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

void NightCity(Canvas& c, int ground, const std::vector<int>& kinds) {
    Sky(c, 0, ground, {pal::PanelDark, pal::SlateDark, pal::Slate});
    for (int i = 0; i < 18; ++i) {  // stars
        const std::uint32_t h = Hash(i, 9, 9);
        c.Px(static_cast<int>(h % kW), static_cast<int>((h >> 8) % (ground / 2)), pal::CreamLight);
    }
    Street(c, -15, ground, kinds);
    c.Rect(0, ground, kW, 4, pal::AsphaltDark);
}

void Panel(Canvas& c, int y, int h) {
    c.Rect(0, y, kW, h, pal::Panel);
    c.HLine(0, kW - 1, y, pal::PanelLight);
    c.HLine(0, kW - 1, y + h - 1, pal::PanelDark);
}
}  // namespace

QImage MakeTitleScreen() {
    Canvas c(kW, kH, pal::PanelDark);
    NightCity(c, 140, {3, -2, 1, 5, -1, 6});
    Logo(c, "EMBERQUIVER", QRect(0, 6, kW, 36), 34);
    Panel(c, 144, 65);
    // The arrow stands at (24, 157) and (24, 175); each choice starts just right of it.
    const QFont font = TitleFont(17);
    c.Text("START A GAME", font, pal::CreamLight, QRect(36, 152, 130, 17), Qt::AlignLeft | Qt::AlignVCenter, true);
    c.Text("HIGH SCORES", font, pal::CreamLight, QRect(36, 170, 130, 17), Qt::AlignLeft | Qt::AlignVCenter, true);
    c.Text("arrows choose, Ctrl starts", LabelFont(9), pal::Sage, QRect(0, 193, kW, 12), Qt::AlignCenter, true);
    return c.Image();
}

QImage MakeLetterGrid() {
    Canvas c(kW, kH, pal::Panel);
    c.Rect(0, 0, kW, 30, pal::PanelDark);
    c.Text("ENTER YOUR NAME", TitleFont(22), pal::CreamLight, QRect(0, 4, kW, 24), Qt::AlignCenter, true);
    // Character (r-1)*6+c sits in the middle of the cursor frame at (c*19+2, r*23+10).
    for (int r = 1; r <= 6; ++r)
        for (int col = 1; col <= 6; ++col) {
            const QRect frame(col * 19 + 2, r * 23 + 10, 29, 26);
            const QPoint centre(frame.x() + 14, frame.y() + 13);
            c.Rect(centre.x() - 7, centre.y() - 9, 15, 19, pal::PanelLight);
            c.HLine(centre.x() - 7, centre.x() + 7, centre.y() + 9, pal::PanelDark);
            c.Text(QString(QChar(kLetters[(r - 1) * 6 + col - 1])), TitleFont(18), pal::CreamLight,
                   frame.adjusted(0, 1, 1, 1), Qt::AlignCenter, true);
        }
    // The name label stands at (10, 182) in sage letters: a dark slot under it, as on the
    // window's score plate, deep enough for the letters' whole box.
    c.Rect(6, 178, 91, 27, pal::PanelDark);
    c.Frame(6, 178, 91, 27, pal::Ink);
    c.HLine(7, 95, 179, pal::Black);  // the slot is sunk: its shadow on top, light below
    c.HLine(7, 95, 204, pal::PanelLight);
    // A quiet done button; the lit one blinks over it when the cursor is on the last row.
    c.Rect(100, 180, 61, 24, pal::PanelLight);
    c.Frame(99, 179, 63, 26, pal::Sage);
    c.Text("DONE", TitleFont(20), pal::Sage, QRect(100, 181, 61, 22), Qt::AlignCenter, true);
    return c.Image();
}

QImage MakeFinishScreen() {
    Canvas c(kW, kH, pal::PanelDark);
    NightCity(c, 150, {0, -4, -1, -3, -4, 0});
    Logo(c, "GAME OVER", QRect(0, 8, kW, 40), 40);
    // The ruins' smoke rises behind these lines: a dark edge keeps the letters readable.
    for (const auto& [text, y] : {std::pair{"Thanks for playing!", 48}, std::pair{"The city grows back...", 62}}) {
        for (const QPoint d : {QPoint(1, 1), QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
            c.Text(text, LabelFont(10), pal::Ink, QRect(d.x(), y + d.y(), kW, 14), Qt::AlignCenter, true);
        c.Text(text, LabelFont(10), pal::CreamLight, QRect(0, y, kW, 14), Qt::AlignCenter, true);
    }
    Panel(c, 154, 55);
    c.Text("PRESS CTRL", TitleFont(20), pal::Leaf, QRect(0, 160, kW, 22), Qt::AlignCenter, true);
    c.Text("to return to the title", LabelFont(9), pal::Sage, QRect(0, 184, kW, 14), Qt::AlignCenter, true);
    return c.Image();
}
