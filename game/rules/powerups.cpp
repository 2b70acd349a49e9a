// SPDX-License-Identifier: MIT
// The lighter refill and the bomb lying on the map: placement, drawing and pickup.
#include <limits>

#include "rules/game_window.h"

namespace {
constexpr Int16 kEmpty = -1;

// A pickup that would carry the count past what the field holds leaves it as it is;
// the power-up is used up all the same.
void AddCharges(Int16& count, int amount) {
    if (count <= std::numeric_limits<Int16>::max() - amount) count = static_cast<Int16>(count + amount);
}
}  // namespace

// Each empty slot gets a draw of its own. Kept quirk: the draw is the shared one, so it also moves
// the cell the next building grows on.
void GameWindow::CalculatePowerPos() {
    if (state_.LighterPickupX == kEmpty) {
        CalculateRandom();
        state_.LighterPickupX = state_.NewX;
        state_.LighterPickupY = state_.NewY;
    }
    if (state_.BombPickupX == kEmpty) {
        CalculateRandom();
        state_.BombPickupX = state_.NewX;
        state_.BombPickupY = state_.NewY;
    }
}

// An empty slot lands at (-35, -37), off the map, and never matches the player's cell.
// Kept quirk: the frame that hands a power-up over still shows it under the player.
void GameWindow::DrawPower() {
    DrawSprite(pictures_.PowerUps, 1, PowerUpBox(state_.LighterPickupX, state_.LighterPickupY));
    DrawSprite(pictures_.PowerUps, 2, PowerUpBox(state_.BombPickupX, state_.BombPickupY));
    if (state_.LighterPickupX == state_.PlayerX && state_.LighterPickupY == state_.PlayerY) {
        state_.LighterPickupX = state_.LighterPickupY = kEmpty;
        AddCharges(state_.LighterAmmo, 3);
        PlayEffect("\\Sounds\\Power.aux");
    }
    if (state_.BombPickupX == state_.PlayerX && state_.BombPickupY == state_.PlayerY) {
        state_.BombPickupX = state_.BombPickupY = kEmpty;
        AddCharges(state_.BombAmmo, 1);
        PlayEffect("\\Sounds\\Power.aux");
    }
}
