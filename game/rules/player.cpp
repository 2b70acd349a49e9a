// SPDX-License-Identifier: MIT
// The player's keys during play: walking, the camera, using and choosing the weapon.
#include "rules/game_window.h"

namespace {
// One arrow: the step it makes. The map moves one cell the other way, so the player's
// cell stays at the same place in the viewport.
struct Step {
    int key;
    int dx;
    int dy;
};
constexpr Step kSteps[] = {
    {Key::Down, 0, 1}, {Key::Up, 0, -1}, {Key::Left, -1, 0}, {Key::Right, 1, 0}};

// The walkable cells: the 640 pixels across the map, and every row below the first.
constexpr int kFirstColumn = 0, kLastColumn = 15, kFirstRow = 1, kLastRow = 29;

bool Walkable(int x, int y) { return x >= kFirstColumn && x <= kLastColumn && y >= kFirstRow && y <= kLastRow; }

// The lighter is reached only from the match, and the bomb always leads back to the match,
// so one press moves exactly one place along the cycle.
Int16 NextWeapon(const GameState& state) {
    switch (state.Weapon) {
    case Weapon::Match:
        return state.LighterAmmo > 0 ? Weapon::Lighter : state.BombAmmo > 0 ? Weapon::Bomb : Weapon::Match;
    case Weapon::Lighter: return state.BombAmmo > 0 ? Weapon::Bomb : Weapon::Match;
    default: return Weapon::Match;
    }
}
}  // namespace

void GameWindow::GameKeys(int virtualKey) {
    for (const Step& step : kSteps) {
        if (virtualKey != step.key) continue;
        const int x = state_.PlayerX + step.dx;
        const int y = state_.PlayerY + step.dy;
        if (!Walkable(x, y)) return;  // a refused step changes nothing, not even the sound
        controls_.Grid.left -= step.dx * kCellWidth;
        controls_.Grid.top -= step.dy * kCellHeight;
        state_.PlayerX = static_cast<Int16>(x);
        state_.PlayerY = static_cast<Int16>(y);
        PlayEffect("\\Sounds\\Move.aux");
        return;
    }
    if (virtualKey == Key::Ctrl) BurnBuilding();
    if (virtualKey == Key::Shift) state_.Weapon = NextWeapon(state_);
}
