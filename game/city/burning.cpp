// Drawing the city layer by layer, and the life of a fire: flames, ruin, removal.
#include "../core/game_window.h"

void GameWindow::DrawBuildings(Int16 /*layer*/) {}

void GameWindow::Burning() {}
