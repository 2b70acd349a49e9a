// SPDX-License-Identifier: MIT
// One frame of play: the music loop check, the frame count, then the whole map redrawn
// from the bottom layer up, with the capture test last.
#include "rules/game_window.h"

void GameWindow::FrameTick() {
    MusicLoopCheck();
    state_.FrameCount += 1;
    ClearMap();
    DrawBuildings(1);
    DrawBuildings(2);
    DrawPower();
    DrawPlayer();
    DrawEnemy();
}

// Kept quirk: image 1 shows on the first frame of a game only; after it the walk runs 2 to 8.
void GameWindow::DrawPlayer() {
    DrawSprite(pictures_.Player, static_cast<int>(state_.PlayerFrame.Value()), CellBox(state_.PlayerX, state_.PlayerY));
    if (state_.PlayerFrame.Value() == pictures_.Player.Count()) state_.PlayerFrame = 1;
    state_.PlayerFrame += 1;
}
