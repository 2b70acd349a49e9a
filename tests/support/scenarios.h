// SPDX-License-Identifier: MIT
// Scenario builders: a game brought to a given moment through its own events and the
// virtual clock, so that tests start from states the game really reaches.
#pragma once
#include <cstdint>

#include "support/test_ports.h"

namespace scenario {

// Runs the virtual clock up to and through the next tick of this timer.
inline void NextTick(TestGame& game, Timer timer) { game->AdvanceTo(game->Timers().Due(timer)); }

// Puts the first officer on the player's cell and lets the next frame find it.
inline void CaptureNow(TestGame& game) {
    game.State().Cop1X = game->State().PlayerX;
    game.State().Cop1Y = game->State().PlayerY;
    NextTick(game, Timer::Frame);
}

// A game started from the title.
inline void Playing(TestGame& game) {
    game.LoadToTitle();
    game.StartGameFromTitle();
}

// A game in the pause after a capture, with `livesLeft` lives counted after it.
inline void CaughtPause(TestGame& game, Int16 livesLeft) {
    Playing(game);
    game.State().Lives = static_cast<Int16>(livesLeft + 1);
    CaptureNow(game);
}

// A game on the letter grid after its last capture, with this score.
inline void NameEntry(TestGame& game, std::int64_t score) {
    CaughtPause(game, -1);
    game.State().Score = score;
    NextTick(game, Timer::CaughtPause);
}

// The finish screen, as the done button of the letter grid leaves it (no name typed).
inline void FinishScreen(TestGame& game, std::int64_t score) {
    NameEntry(game, score);
    for (int row = 1; row < 7; ++row) game->KeyDown(Key::Down);
    game->KeyDown(Key::Ctrl);
}

}  // namespace scenario
