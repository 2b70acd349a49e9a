// SPDX-License-Identifier: MIT
// The two police officers and the fire fighter: their steps, drawing and the capture.
#include "rules/game_window.h"

namespace {
// One cell toward the target on one axis; a coordinate already there stays.
void StepToward(Int16& c, Int16 target) {
    if (c < target) ++c;
    if (c > target) --c;
}

bool SameCell(Int16 x, Int16 y, const GameState& state) { return x == state.PlayerX && y == state.PlayerY; }
}  // namespace

// The police chase the player's cell as it is at this tick; the fire fighter only ever
// heads for the last fire, whatever the player does.
void GameWindow::CalculateEnemy() {
    StepToward(state_.Cop1Y, state_.PlayerY);
    StepToward(state_.Cop1X, state_.PlayerX);
    StepToward(state_.Cop2Y, state_.PlayerY);
    StepToward(state_.Cop2X, state_.PlayerX);
    StepToward(state_.FighterY, state_.FireY);
    StepToward(state_.FighterX, state_.FireX);
}

// Drawn after the player, so a pursuer on the player's cell covers the player. However
// many of them stand there, it is one capture.
void GameWindow::DrawEnemy() {
    DrawSprite(pictures_.Enemy, 1, CellBox(state_.Cop1X, state_.Cop1Y));
    DrawSprite(pictures_.Enemy, 1, CellBox(state_.Cop2X, state_.Cop2Y));
    DrawSprite(pictures_.Enemy, 2, CellBox(state_.FighterX, state_.FighterY));
    if (SameCell(state_.Cop1X, state_.Cop1Y, state_) || SameCell(state_.Cop2X, state_.Cop2Y, state_) ||
        SameCell(state_.FighterX, state_.FighterY, state_))
        FreezeGame();
}

// The banner spans the viewport across the player and stays on screen for the whole
// pause, since no frame runs until the pause timer ends it.
void GameWindow::FreezeGame() {
    DrawSprite(pictures_.Caught, 1, CaughtBannerAt(state_.PlayerX, state_.PlayerY));
    ShowMap();
    SetPlayTimers(false);
    timers_.Enable(Timer::CaughtPause);
    PlayEffect("\\Sounds\\Lose.aux");
    state_.Lives -= 1;
}
