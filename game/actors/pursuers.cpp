// The two police officers and the fire fighter: their steps, drawing and the capture.
#include "../core/game_window.h"

void GameWindow::CalculateEnemy() {}

void GameWindow::DrawEnemy() {}

void GameWindow::FreezeGame() {}
