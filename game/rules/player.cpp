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
constexpr int kCellWidth = 40, kCellHeight = 20;

bool Walkable(int x, int y) { return x >= kFirstColumn && x <= kLastColumn && y >= kFirstRow && y <= kLastRow; }

// The lighter is reached only from the match, and the bomb always leads back to the match,
// so one press moves exactly one place along the cycle.
Int16 NextWeapon(const GameState& state) {
    switch (state.Weapon) {
    case 1: return state.LighterAmmo > 0 ? 2 : state.BombAmmo > 0 ? 3 : 1;
    case 2: return state.BombAmmo > 0 ? 3 : 1;
    default: return 1;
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
