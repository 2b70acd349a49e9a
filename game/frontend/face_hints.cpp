// SPDX-License-Identifier: MIT
// The face's hints: worked out from the game and the view's feedback, drawn in pixels.
#include "frontend/face_hints.h"

#include <string>

#include "frontend/pixel_text.h"
#include "frontend/view_palette.h"
#include "frontend/view_scenery.h"

namespace {
namespace vc = view_colour;
constexpr int kChipHeight = 18, kChipStep = 28;
constexpr std::uint32_t kPanel = 0x1E2824;  // the weapons panel's flat face, under the chips
constexpr int kRiseRoom = 30;               // over the head: a pickup's rise (ViewFeedback::PickupAt)

// The charges as the HUD writes them: two digits at least.
std::string Charges(int count) {
    const std::string digits = std::to_string(count);
    return count < 10 ? "0" + digits : digits;
}

// An infinity mark, 13 by 7, for the match that never runs out.
void DrawInfinity(const PixelArea& area, int x, int y, std::uint32_t colour) {
    static constexpr const char* kRows[] = {" ##     ##  ", "#  #   #  # ", "#   # #   # ", "#    #    # ",
                                            "#   # #   # ", "#  #   #  # ", " ##     ##  "};
    for (int row = 0; row < 7; ++row)
        for (int column = 0; kRows[row][column] != '\0'; ++column)
            if (kRows[row][column] == '#') PutPixel(area, x + column, y + row, colour);
}
}  // namespace

WindowControls ShownControls(const WindowControls& controls, const ViewFeedback& feedback) {
    WindowControls shown = controls;
    const ViewFeedback::Pickup* picked = feedback.PickedWeapon();
    // Only while the row is there at all (play), and not when it already shows this weapon.
    if (picked == nullptr || !(controls.Match.visible || controls.Lighter.visible || controls.Bomb.visible)) return shown;
    shown.Match.visible = false;
    shown.Infin.visible = false;
    shown.Lighter.visible = picked->weapon == Weapon::Lighter;
    shown.Bomb.visible = picked->weapon == Weapon::Bomb;
    shown.Ammo.visible = true;
    shown.Ammo.caption = Charges(picked->held);
    return shown;
}

WeaponCounts WeaponCountsOf(const GameWindow& game) {
    const Mode mode = game.CurrentMode();
    if (mode != Mode::Playing && mode != Mode::CaughtPause) return {};
    return {true, game.State().LighterAmmo, game.State().BombAmmo};
}

void PaintWeaponCounts(const PixelArea& area, const WeaponCounts& counts) {
    const FaceRect& box = kWeaponCountsBox;
    FillBox(area, box.left, box.top, box.width, box.height, kPanel);
    if (!counts.shown) return;
    for (int i = 0; i < 3; ++i) {
        const int top = box.top + i * kChipStep;
        // A dark chip with a light rim, as the HUD's plates.
        FillBox(area, box.left, top, box.width, kChipHeight, vc::Ink);
        FillBox(area, box.left + 1, top + 1, box.width - 2, kChipHeight - 2, vc::PanelLight);
        FillBox(area, box.left + 2, top + 2, box.width - 3, kChipHeight - 3, 0x121A16);
        if (i == 0) {
            DrawInfinity(area, box.left + (box.width - 12) / 2, top + 5, vc::Leaf);
            continue;
        }
        const std::string text = Charges(i == 1 ? counts.lighters : counts.bombs);
        const int x = box.left + (box.width - pixel_text::DigitsWidth(text)) / 2;
        pixel_text::DrawDigits(area, text, x, top + 3, (i == 1 ? counts.lighters : counts.bombs) > 0 ? vc::Leaf : vc::Sage);
    }
}

FaceRect PausePlateRect(const GameWindow& game) {
    const WindowControls& c = game.Controls();
    // The player's figure in the viewport: its cell's box where the camera puts the map.
    const MapPoint box = CellBox(game.State().PlayerX, game.State().PlayerY);
    // The figure and the room above its head where a pickup's charges rise.
    const int figureTop = c.Grid.top + box.y - kRiseRoom, figureBottom = c.Grid.top + box.y + 82;
    const int figureLeft = c.Grid.left + box.x + 6, figureRight = figureLeft + 29;
    const FaceRect& middle = kPausePlateMiddle;
    const bool covers = figureBottom > middle.top && figureTop < middle.top + middle.height &&
                        figureRight > middle.left && figureLeft < middle.left + middle.width;
    if (!covers) return middle;
    // Above the figure when there is room, else below it.
    if (figureTop - middle.height - 4 >= 4) return {middle.left, figureTop - middle.height - 4, middle.width, middle.height};
    return {middle.left, std::min(kViewHeight - middle.height - 4, figureBottom + 4), middle.width, middle.height};
}
