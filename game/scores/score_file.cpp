// The ten-place score table in "Score.hsc" beside the program.
#include "../core/game_window.h"

void GameWindow::LoadHighscore() {}

void GameWindow::UpdateHighScore() {}
