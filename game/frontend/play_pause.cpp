// SPDX-License-Identifier: MIT
// Pause bookkeeping: which reasons hold, and how much real time they took away.
#include "play_pause.h"

bool PlayPause::Set(Reason reason, bool on, std::int64_t now) {
    const bool before = Paused();
    (reason == Reason::Player ? player_ : away_) = on;
    const bool after = Paused();
    if (before == after) return false;
    if (after)
        since_ = now;
    else
        held_ += now - since_;
    return true;
}

bool PlayPause::Clear(std::int64_t now) {
    const bool changed = Set(Reason::Player, false, now);
    return Set(Reason::Away, false, now) || changed;
}
