// SPDX-License-Identifier: MIT
// How far the game's clock may jump at one wake of the window.
#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>

// Window timers never queue more than one tick each, so a stall (a dragged window, a
// suspended machine) is not replayed: the clock goes at most this far past the tick that
// was due, and the rest of real time is let go.
inline constexpr std::int64_t kMaxCatchUpMs = 250;

struct CatchUpStep {
    std::int64_t target;  // advance the game's clock to this
    std::int64_t lost;    // real milliseconds let go at this wake
};

// `now` is the game's clock, `nextDue` the next tick that the window wakes for (ticks that
// nobody notices run late, in a catch-up), `real` the real milliseconds since the window
// load less what was let go before. A wake for a slow timer is no stall.
inline CatchUpStep CatchUpTarget(std::int64_t now, std::optional<std::int64_t> nextDue, std::int64_t real) {
    const std::int64_t expected = std::max(now, nextDue.value_or(now));
    if (real - expected <= kMaxCatchUpMs) return {real, 0};
    return {expected + kMaxCatchUpMs, real - expected - kMaxCatchUpMs};
}
