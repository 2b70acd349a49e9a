// SPDX-License-Identifier: MIT
// The ten-place score table, through the score book (ports/ports.h): the rules never see
// where or how it is kept.
#include "rules/game_window.h"

void GameWindow::LoadHighscore() { highscore_ = scores_.Table().text; }

// The finish screen shows the table as the book left it: saved, to be saved once another
// copy of the game lets go of it, or as found when the score was not saved.
void GameWindow::UpdateHighScore() {
    state_.Counter = 0;
    state_.PlayerFrame = 0;
    highscore_ = scores_.Submit(state_.Score.Value(), controls_.NameLabel.caption).table;
}
