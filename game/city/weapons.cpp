// Setting fires: what the match, the lighter and a bomb reach, score and cost.
#include "../core/game_window.h"

void GameWindow::BurnBuilding() {}
