// SPDX-License-Identifier: MIT
// When the finish screen tells the player that its score could not be kept. The save
// happens as the finish screen opens, so a failure counted since the last event before it
// belongs to this finish screen; the notice goes with the screen.
#pragma once
#include <optional>
#include <string>

#include "rules/game_window.h"

class SaveNotice {
public:
    // Watches the saves of this book from now on (null: none, the notice never shows).
    void Watch(const ScoreBook* scores);
    bool Watching() const { return scores_ != nullptr; }
    // After every event, in the game's mode now: the failure to tell of, or none to show
    // no notice.
    std::optional<std::string> Update(Mode mode);

private:
    const ScoreBook* scores_ = nullptr;
    int failuresBeforeFinish_ = 0;
};
