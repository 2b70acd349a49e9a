// The letter grid where the player spells a name, and the change to the finish screen.
#include "../core/game_window.h"

void GameWindow::NameEntryTick() {}

void GameWindow::NameEntryKeys(int /*virtualKey*/) {}

void GameWindow::NameEntryDone() {}
