// The player's keys during play: walking, the camera, using and choosing the weapon.
#include "../core/game_window.h"

void GameWindow::GameKeys(int /*virtualKey*/) {}
