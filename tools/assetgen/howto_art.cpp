// The How to Play picture: the keys, the three weapons with the cells they reach, the
// pursuers and the power-ups, in pictures and a few words each.
#include "art.h"
#include "canvas.h"
#include "palette.h"
#include "scene.h"

namespace {
constexpr int kW = 505, kH = 361;

void Heading(Canvas& c, int x, int y, const QString& text) {
    c.Text(text, TitleFont(20), pal::FireOrange, QRect(x, y, 240, 22), Qt::AlignLeft | Qt::AlignVCenter, true);
    c.HLine(x, x + 230, y + 22, pal::FireDeep);
}

void Words(Canvas& c, int x, int y, int w, const QString& text, QRgb colour = pal::Leaf) {
    c.Text(text, LabelFont(10), colour, QRect(x, y, w, 28), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, true);
}

void KeyCap(Canvas& c, int x, int y, int w, const QString& label) {
    c.Rect(x, y, w, 18, pal::SlateLight);
    c.Rect(x + 1, y + 1, w - 2, 14, pal::CreamLight);
    c.HLine(x + 1, x + w - 2, y + 16, pal::CreamDark);
    c.Text(label, LabelFont(10), pal::Ink, QRect(x, y, w, 16), Qt::AlignCenter, true);
}

void Keys(Canvas& c) {
    Heading(c, 10, 44, "KEYS");
    KeyCap(c, 34, 74, 20, QString::fromUtf8("\u2191"));
    KeyCap(c, 12, 94, 20, QString::fromUtf8("\u2190"));
    KeyCap(c, 34, 94, 20, QString::fromUtf8("\u2193"));
    KeyCap(c, 56, 94, 20, QString::fromUtf8("\u2192"));
    Words(c, 84, 80, 160, "walk one block; the city scrolls with you");
    const struct {
        const char* key;
        const char* text;
    } rows[] = {{"Ctrl", "use the weapon; on menus: choose"},
                {"Shift", "next weapon; on the name grid: rub out"},
                {"F1", "this help"},
                {"F2", "reset to the title"},
                {"Ctrl+Q", "quit the game"}};
    for (int i = 0; i < 5; ++i) {
        KeyCap(c, 12, 122 + i * 24, 48, rows[i].key);
        Words(c, 68, 117 + i * 24, 176, rows[i].text);
    }
}

// The cells a weapon reaches, around the player's cell in the middle of a 3 by 3 block.
void Reach(Canvas& c, int x, int y, const std::vector<QPoint>& cells) {
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col) c.Rect(x + col * 12, y + r * 8, 11, 7, pal::AsphaltLight);
    for (const QPoint& p : cells) c.Rect(x + (p.x() + 1) * 12, y + (p.y() + 1) * 8, 11, 7, pal::FireOrange);
    c.Rect(x + 16, y + 9, 3, 5, pal::Cloak);  // the player
}

void Weapons(Canvas& c) {
    Heading(c, 258, 44, "WEAPONS");
    const QImage icons[] = {MakeMatchIcon(), MakeLighterIcon(), MakeBombIcon()};
    const std::vector<QPoint> reach[] = {{{0, 0}}, {{-1, 0}, {0, 0}, {1, 0}}, {{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}}};
    const char* text[] = {"Match: your own cell, never runs out. 30 points a building.",
                          "Lighter: your cell and both sides. One charge a use. 50 points.",
                          "Bomb: a cross of five cells. One bomb a use. 80 points."};
    for (int i = 0; i < 3; ++i) {
        const int y = 72 + i * 38;
        c.Blit(icons[i], 258, y);
        Reach(c, 292, y + 1, reach[i]);
        Words(c, 334, y - 1, 166, text[i]);
    }
}

void Pursuers(Canvas& c) {
    Heading(c, 10, 248, "PURSUERS");
    c.Blit(MakePolice().copy(0, 30, 41, 53), 8, 274, pal::Key);
    c.Blit(MakeFighter().copy(0, 30, 41, 53), 126, 274, pal::Key);
    Words(c, 50, 280, 76, "Police chase you.");
    Words(c, 168, 276, 80, "The fire fighter runs to your last fire.");
    Words(c, 10, 330, 240, "Caught: you lose a life. No life left: game over.", pal::CreamLight);
}

void PowerUps(Canvas& c) {
    Heading(c, 258, 248, "POWER-UPS");
    c.Blit(MakeLighterRefill(), 262, 282, pal::Key);
    c.Blit(MakeBombPowerUp(), 262, 316, pal::Key);
    Words(c, 300, 280, 200, "Lighter refill: more lighter charges.");
    Words(c, 300, 314, 200, "Bombs: more fire bombs. Walk onto them to pick them up.");
}
}  // namespace

QImage MakeHowToPlay() {
    Canvas c(kW, kH, pal::Black);
    Logo(c, "HOW TO PLAY", QRect(0, 2, kW, 38), 36);
    Keys(c);
    Weapons(c);
    Pursuers(c);
    PowerUps(c);
    c.Text("Burn what stands. Keep away from the uniforms. The city always grows back.", LabelFont(10),
           pal::Sage, QRect(0, 218, kW, 16), Qt::AlignCenter, true);
    return c.Image();
}
