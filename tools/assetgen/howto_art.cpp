// SPDX-License-Identifier: MIT
// The How to Play picture: the keys, the three weapons with the cells they reach, the
// pursuers and the power-ups, in pictures and a few words each.
#include <QStringList>

#include "art.h"
#include "canvas.h"
#include "palette.h"
#include "scene.h"

namespace {
// Canvas size of the picture; Words also uses kW to size each text box, so a line of text may run
// to the right edge of the picture from wherever it starts.
constexpr int kW = 505, kH = 361;

// The heading text fills a 240 by 22 box, and a 230-pixel underline is drawn on the first row
// below that box.
void Heading(Canvas& c, int x, int y, const QString& text) {
    c.Text(text, TitleFont(20), pal::FireOrange, QRect(x, y, 240, 22), Qt::AlignLeft | Qt::AlignVCenter, true);
    c.HLine(x, x + 230, y + 22, pal::FireDeep);
}

// Lines of small text; each "\n" starts a new line 13 pixels lower.
void Words(Canvas& c, int x, int y, const QString& text, QRgb colour = pal::Leaf) {
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i)
        c.Text(lines[i], LabelFont(10), colour, QRect(x, y + i * 13, kW - x, 13), Qt::AlignLeft | Qt::AlignVCenter,
               true);
}

// A key drawn 17 pixels high: a 1-pixel border, a light face 13 pixels high, and a darker line at
// y + 15 for the key's lower edge; the label is centred over the top 15 rows.
void KeyCap(Canvas& c, int x, int y, int w, const QString& label) {
    c.Rect(x, y, w, 17, pal::SlateLight);
    c.Rect(x + 1, y + 1, w - 2, 13, pal::CreamLight);
    c.HLine(x + 1, x + w - 2, y + 15, pal::CreamDark);
    c.Text(label, LabelFont(10), pal::Ink, QRect(x, y, w, 15), Qt::AlignCenter, true);
}

void Keys(Canvas& c) {
    Heading(c, 10, 40, "KEYS");
    // The arrow keys form an inverted T: up sits directly above down at x 34, with left and right
    // 22 pixels to either side on the lower row.
    KeyCap(c, 34, 68, 20, QString::fromUtf8("\u2191"));
    KeyCap(c, 12, 87, 20, QString::fromUtf8("\u2190"));
    KeyCap(c, 34, 87, 20, QString::fromUtf8("\u2193"));
    KeyCap(c, 56, 87, 20, QString::fromUtf8("\u2192"));
    Words(c, 86, 74, "walk one block;\nthe city scrolls along");
    const struct {
        const char* key;
        const char* text;
    } rows[] = {{"Ctrl", "use the weapon, or choose"},
                {"Shift", "next weapon, or rub out"},
                {"F1", "this help"},
                {"F2", "back to the title"},
                {"Ctrl+Q", "quit the game"}};
    // The five rows are 20 pixels apart from y 114. Each text line starts 2 pixels below its key,
    // so its 13-pixel line sits level with the key's face.
    for (int i = 0; i < 5; ++i) {
        KeyCap(c, 12, 114 + i * 20, 52, rows[i].key);
        Words(c, 72, 116 + i * 20, rows[i].text);
    }
}

// The cells a weapon reaches, around the player's cell in the middle of a 3 by 3 block.
void Reach(Canvas& c, int x, int y, const std::vector<QPoint>& cells) {
    // Offsets run from -1 to 1 and become grid columns and rows 0 to 2 by adding 1. The lighter's
    // {-1,0},{0,0},{1,0}, for example, lights the whole middle row. Cells step 12 across and 8
    // down but are drawn 11 by 7, which leaves a 1-pixel gap between them.
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) c.Rect(x + col * 12, y + r * 8, 11, 7, pal::AsphaltLight);
    for (const QPoint& p : cells) c.Rect(x + (p.x() + 1) * 12, y + (p.y() + 1) * 8, 11, 7, pal::FireOrange);
    // The middle cell spans x + 12 to x + 22 and y + 8 to y + 14, so this 3 by 5 figure sits
    // inside it.
    c.Rect(x + 16, y + 9, 3, 5, pal::Cloak);  // the player
}

void Weapons(Canvas& c) {
    Heading(c, 258, 40, "WEAPONS");
    // icons, reach and text are indexed together by i, so all three arrays must list match,
    // lighter and bomb in the same order.
    const QImage icons[] = {MakeMatchIcon(), MakeLighterIcon(), MakeBombIcon()};
    const std::vector<QPoint> reach[] = {
        {{0, 0}}, {{-1, 0}, {0, 0}, {1, 0}}, {{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}}};
    const char* text[] = {"Match: your own cell.\n30 points, never runs out.",
                          "Lighter: a row of three.\n50 points, 1 charge a use.",
                          "Bomb: a cross of five.\n80 points, 1 bomb a use."};
    for (int i = 0; i < 3; ++i) {
        const int y = 68 + i * 40;
        c.Blit(icons[i], 258, y);
        Reach(c, 292, y + 1, reach[i]);
        Words(c, 334, y, text[i]);
    }
}

void Pursuers(Canvas& c) {
    Heading(c, 10, 238, "PURSUERS");
    // Only the 41 by 50 area starting at row 6 of each sprite is shown. pal::Key is passed to Blit
    // as the sprite sets' transparent key.
    c.Blit(MakePolice().copy(0, 6, 41, 50), 4, 266, pal::Key);
    c.Blit(MakeFighter().copy(0, 6, 41, 50), 122, 266, pal::Key);
    Words(c, 46, 278, "Police:\nthey chase\nyou.");
    Words(c, 164, 278, "Fire fighter:\nruns to your\nlast fire.");
    Words(c, 10, 322, "Caught: you lose a life.\nNo life left: game over.", pal::CreamLight);
}

void PowerUps(Canvas& c) {
    Heading(c, 258, 238, "POWER-UPS");
    c.Blit(MakeLighterRefill(), 260, 266, pal::Key);
    c.Blit(MakeBombPowerUp(), 260, 298, pal::Key);
    Words(c, 298, 269, "Lighter refill:\nmore lighter charges.");
    Words(c, 298, 301, "Fire bombs:\nmore bombs to throw.");
    Words(c, 258, 335, "Walk onto one to pick it up.", pal::CreamLight);
}
}  // namespace

// The tagline at y 216 falls between the upper sections, whose headings are at y 40, and the lower
// sections, whose headings are at y 238.
QImage MakeHowToPlay() {
    Canvas c(kW, kH, pal::Black);
    Logo(c, "HOW TO PLAY", QRect(0, 2, kW, 38), 36);
    Keys(c);
    Weapons(c);
    Pursuers(c);
    PowerUps(c);
    c.Text("Burn what stands, keep away from the uniforms: the city always grows back.", LabelFont(10), pal::Sage,
           QRect(0, 216, kW, 16), Qt::AlignCenter, true);
    return c.Image();
}
