// The lighter refill and the bomb lying on the map: placement, drawing and pickup.
#include "../core/game_window.h"

void GameWindow::CalculatePowerPos() {}

void GameWindow::DrawPower() {}
