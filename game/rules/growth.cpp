// SPDX-License-Identifier: MIT
// Building growth: a random cell and kind, and an attempt to build on whatever was drawn last.
#include <cmath>

#include "rules/game_window.h"

namespace {
// Kept quirk: rounded, not cut off: the end values of each range get half the weight of the others.
Int16 Rounded(double value) { return static_cast<Int16>(std::nearbyint(value)); }

// Two digits with a leading zero below 10; larger values as they are.
std::string TwoDigits(int value) { return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value); }

constexpr int kGrowthLimit = 100;  // growth waits while the city holds more entries than this
constexpr int kSeedAttempts = 201;
}  // namespace

void GameWindow::CalculateRandom() {
    const double r1 = ports_.random.Next();
    const double r2 = ports_.random.Next();
    const double r3 = ports_.random.Next();
    state_.NewX = Rounded(r1 * 13 + 1);
    state_.NewY = Rounded(r2 * 25 + 1);
    state_.NewKind = Rounded(r3 * (pictures_.Buildings.Count() - 1) + 1);
}

// Kept quirk: no draw of its own; whoever drew last (the HUD tick, a power-up, the seeding) decides the cell.
void GameWindow::NewBuilding() {
    state_.NewCode = TwoDigits(state_.NewY) + TwoDigits(state_.NewX) + TwoDigits(state_.NewKind);
    const std::string cell = state_.NewCode.substr(0, 4);
    if (compare_.IsTaken(cell)) return;
    city_.Add("2" + state_.NewCode);
    compare_.MarkTaken(cell);
}

void GameWindow::GrowthTick() {
    if (city_.Count() <= kGrowthLimit) NewBuilding();
}

void GameWindow::SeedCity() {
    city_.Clear();
    compare_.Reset();
    for (state_.Counter = 0; state_.Counter.Value() < kSeedAttempts; state_.Counter += 1) {
        CalculateRandom();
        NewBuilding();
    }
}
