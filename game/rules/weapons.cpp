// SPDX-License-Identifier: MIT
// Setting fires: what the match, the lighter and a bomb reach, score and cost.
#include <algorithm>
#include <array>

#include "rules/game_window.h"

namespace {
struct Offset {
    int dx, dy;
};

struct WeaponReach {
    std::array<Offset, 5> cells;  // around the player
    int cellCount;
    int lastRowBelow;             // how many rows below the player the reach goes
    int points;
};

// Indexed by the weapon's number - 1: the match, the lighter, the bomb.
constexpr std::array<WeaponReach, 3> kWeapons{{
    {{{{0, 0}}}, 1, 0, 30},
    {{{{-1, 0}, {0, 0}, {1, 0}}}, 3, 0, 50},
    {{{{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}}}, 5, 1, 80},
}};

bool Reaches(const WeaponReach& reach, int playerX, int playerY, int column, int row) {
    const auto end = reach.cells.begin() + reach.cellCount;
    return std::any_of(reach.cells.begin(), end, [&](Offset o) {
        return column == playerX + o.dx && row == playerY + o.dy;
    });
}

// The match needs nothing; the lighter and the bomb need a charge left.
bool Charged(const GameState& state) {
    return state.Weapon == Weapon::Match ||
           (state.Weapon == Weapon::Lighter ? state.LighterAmmo > 0 : state.BombAmmo > 0);
}

// Points for the building, the fire fighter's new target, and one charge for the whole use.
void ScoreFire(GameState& state, const WeaponReach& reach) {
    state.FireX = state.PlayerX;
    state.FireY = state.PlayerY;
    state.Score += reach.points;
    if (state.Weapon == Weapon::Match || state.AmmoSpent != kFalse) return;
    state.AmmoSpent = kTrue;
    (state.Weapon == Weapon::Lighter ? state.LighterAmmo : state.BombAmmo) -= 1;
}
}  // namespace

// Kept quirk: the charge is tested again for every building, after this use may already have taken
// it: the last charge sets only the first building reached on fire.
void GameWindow::BurnBuilding() {
    if (state_.Weapon >= Weapon::Match && state_.Weapon <= Weapon::Bomb) {
        const WeaponReach& reach = kWeapons[static_cast<std::size_t>(state_.Weapon - 1)];
        // The list runs in row order, so the scan can stop below the weapon's last row.
        for (int i = 0; i < city_.Count(); ++i) {
            const CityEntry& entry = city_.Read(i);
            const int row = CityList::Row(entry);
            if (row > state_.PlayerY + reach.lastRowBelow) break;
            if (CityList::State(entry) >= kFirstFire || !Charged(state_)) continue;
            if (!Reaches(reach, state_.PlayerX, state_.PlayerY, CityList::Column(entry), row)) continue;
            ScoreFire(state_, reach);
            city_.Replace(i, entry.substr(0, 5) + std::to_string(kFirstFire));
            PlayEffect("\\Sounds\\Burn.aux");
        }
    }
    state_.AmmoSpent = kFalse;
}
