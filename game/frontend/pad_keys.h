// SPDX-License-Identifier: MIT
// A gamepad's buttons as the game window's keys, menu and pause: the d-pad and the left
// stick are the arrow keys, repeating as a held key does; A is Ctrl, B and X are Shift,
// Start pauses and Back resets (F2).
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "gamepads/gamepads.h"

struct PadAction {
    enum class Kind { Key, Pause, Reset };
    Kind kind;
    int virtualKey = 0;  // for Kind::Key
    bool operator==(const PadAction&) const = default;
};

// Presses and releases into the window's actions, with the repeat of a held direction:
// the first press at once, again after `delayMs`, then every `intervalMs` while held.
// Like a keyboard's, only the direction pressed last repeats.
class PadKeys {
public:
    PadKeys(int delayMs, int intervalMs) : delay_(delayMs), interval_(intervalMs) {}
    std::vector<PadAction> Take(const PadEvent& event, std::int64_t now);
    std::vector<PadAction> Repeat(std::int64_t now);
    // One look at the pads: what their presses and releases do, then the held direction's repeat.
    std::vector<PadAction> Actions(const std::vector<PadEvent>& events, std::int64_t now);
    // Forgets what is held: the window was left.
    void Drop() { repeating_.reset(); }

private:
    int delay_;
    int interval_;
    std::optional<PadButton> repeating_;
    std::int64_t nextRepeat_ = 0;
};
