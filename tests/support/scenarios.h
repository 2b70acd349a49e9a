// SPDX-License-Identifier: MIT
// Scenario builders: a game brought to a given moment through its own events and the
// virtual clock, so that tests start from states the game really reaches.
#pragma once
#include <cstdint>
#include <string>

#include "support/test_ports.h"

namespace scenario {

// Runs the virtual clock up to and through the next tick of this timer.
inline void NextTick(TestGame& game, Timer timer) { game->AdvanceTo(game->Timers().Due(timer)); }

// Puts the first officer on the player's cell and lets the next frame find it.
inline void CaptureNow(TestGame& game) {
    game.Edit()->state.Cop1X = game->State().PlayerX;
    game.Edit()->state.Cop1Y = game->State().PlayerY;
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
    game.Edit()->state.Lives = static_cast<Int16>(livesLeft + 1);
    CaptureNow(game);
}

// A game on the letter grid after its last capture, with this score.
inline void NameEntry(TestGame& game, std::int64_t score) {
    CaughtPause(game, -1);
    game.Edit()->state.Score = score;
    NextTick(game, Timer::CaughtPause);
}

// The finish screen, as the done button of the letter grid leaves it (no name typed).
inline void FinishScreen(TestGame& game, std::int64_t score) {
    NameEntry(game, score);
    for (int row = 1; row < 7; ++row) game->KeyDown(Key::Down);
    game->KeyDown(Key::Ctrl);
}

// The done button of the letter grid pressed with this score and name typed: the game set on
// the grid's done row through a snapshot, then Ctrl. The table is read, updated and saved as
// after a real game; the window goes on to the finish screen.
inline void DoneWith(TestGame& game, std::int64_t score, const std::string& name) {
    {
        auto edit = game.Edit();
        edit->state.Score = score;
        edit->state.PickRow = 7;  // the done button's row
        edit->controls.NameLabel.caption = name;
        for (const Timer timer : {Timer::Frame, Timer::Title}) edit->timers.Disable(timer);
        edit->timers.Enable(Timer::NameBlink);
    }
    game->KeyDown(Key::Ctrl);
}

}  // namespace scenario
