// Building growth: a random cell and kind, and an attempt to build on whatever was drawn last.
#include "../core/game_window.h"

void GameWindow::CalculateRandom() {}

void GameWindow::NewBuilding() {}

void GameWindow::GrowthTick() {}

void GameWindow::SeedCity() {
    city_.Clear();
    compare_.Reset();
    for (state_.Counter = 0; state_.Counter.Value() <= 200; state_.Counter += 1) {
        CalculateRandom();
        NewBuilding();
    }
}
