// SPDX-License-Identifier: MIT
// The letter grid where the player spells a name, and the change to the finish screen.
#include "ports/media_command.h"
#include "rules/game_window.h"

namespace {
// The hidden label that holds the grid's characters, row by row, six to a row.
constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kColumns = 6;
constexpr int kLetterRows = 6;
constexpr int kDoneRow = 7;
constexpr std::size_t kNameLength = 7;
constexpr int kScreenX = 216;
constexpr int kScreenY = 200;
}  // namespace

void GameWindow::NameEntryTick() {
    ClearMap();
    DrawSprite(pictures_.StartingScreen, 2, kScreenX, kScreenY, DrawStyle::Opaque);
    // The cursor, or the done button on the last row, shows on every second tick.
    if (state_.Counter.Value() > 0) {
        if (state_.PickRow == kDoneRow)
            DrawSprite(pictures_.Done, 1, 315, 379);
        else
            DrawSprite(pictures_.Selecter, 1, state_.PickCol * 19 + 218, state_.PickRow * 23 + 210);
        state_.Counter = 0;
    } else {
        state_.Counter = 1;
    }
}

// Each row of the key table is its own test, in the table's order. Moves stop at the
// edges rather than wrapping. Kept quirk: the column still moves, unseen, on the done row.
void GameWindow::NameEntryKeys(int virtualKey) {
    std::string& name = controls_.NameLabel.caption;
    if (virtualKey == Key::Down && state_.PickRow < kDoneRow) state_.PickRow += 1;
    if (virtualKey == Key::Up && state_.PickRow > 1) state_.PickRow -= 1;
    if (virtualKey == Key::Left && state_.PickCol > 1) state_.PickCol -= 1;
    if (virtualKey == Key::Right && state_.PickCol < kColumns) state_.PickCol += 1;
    if (virtualKey == Key::Shift && !name.empty()) name.pop_back();
    if (virtualKey == Key::Ctrl && state_.PickRow == kDoneRow) NameEntryDone();
    const bool onLetter = state_.PickRow >= 1 && state_.PickRow <= kLetterRows &&
                          state_.PickCol >= 1 && state_.PickCol <= kColumns;
    if (virtualKey == Key::Ctrl && onLetter && name.size() < kNameLength)
        name += kLetters[(state_.PickRow - 1) * kColumns + state_.PickCol - 1];
}

void GameWindow::NameEntryDone() {
    UpdateHighScore();
    controls_.NameLabel.visible = false;
    timers_.Disable(Timer::NameBlink);
    timers_.Enable(Timer::FinishDelay);
    StopTune(kScoreTune);
    PlayTune(kGameOverTune);
    ClearMap();
    DrawSprite(pictures_.StartingScreen, 3, kScreenX, kScreenY, DrawStyle::Opaque);
    ShowMap();
}
