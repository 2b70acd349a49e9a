// The File menu's switches and the Help menu's side windows.
#include "../core/game_window.h"

void GameWindow::MenuSwitch(MenuItem /*item*/) {}
