// SPDX-License-Identifier: MIT
// Drives the window timers through virtual time: the game, the tests, the simulator
// and replays all see the same order of ticks.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "clock/timers.h"

class VirtualClock {
public:
    using TickFn = std::function<void(Timer timer)>;
    VirtualClock(TimerBank& timers, TickFn tick) : timers_(timers), tick_(std::move(tick)) {}

    // Runs every tick that falls due up to t, in due order and, at one instant, in
    // timer-number order; then the clock stands at t. A stop request ends the run early.
    void AdvanceTo(std::int64_t t);
    void AdvanceBy(std::int64_t ms) { AdvanceTo(timers_.Now() + ms); }
    std::optional<std::int64_t> NextDue() const { return timers_.NextDue(); }
    std::int64_t Now() const { return timers_.Now(); }
    void Stop() { stopped_ = true; }
    bool Stopped() const { return stopped_; }
    // A saved game taken before the end runs on again.
    void SetStopped(bool stopped) { stopped_ = stopped; }

private:
    TimerBank& timers_;
    TickFn tick_;
    bool stopped_ = false;
};
