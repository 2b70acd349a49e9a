// SPDX-License-Identifier: MIT
// Window timers with the platform's 10 ms floor.
#include "clock/timers.h"

namespace {
struct TimerDesign {
    int interval;
    bool enabledAtStart;
};
// Interval and start state of each timer, in timer-number order, as the game window is designed.
constexpr std::array<TimerDesign, kTimerCount> kDesign{{
    {kFrameIntervalMs, false},  // Frame
    {200, false},               // Growth
    {1, true},                  // Hud
    {1, true},                  // Loading
    {600, false},               // Pursuers
    {3000, false},              // CaughtPause
    {30, false},                // NameBlink
    {1, false},                 // Title
    {3000, false},              // FinishDelay
    {10000, false},             // PowerUps
    {1000, true},               // Seconds
}};
}  // namespace

TimerBank::TimerBank() {
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        timers_[i].interval = kDesign[i].interval;
        timers_[i].enabled = kDesign[i].enabledAtStart;
        timers_[i].due = Period(kDesign[i].interval);
    }
}

void TimerBank::Enable(Timer t) {
    WindowTimer& timer = At(t);
    if (timer.enabled) return;
    timer.enabled = true;
    timer.due = now_ + Period(timer.interval);
}

void TimerBank::Disable(Timer t) { At(t).enabled = false; }

void TimerBank::SetInterval(Timer t, int ms) {
    WindowTimer& timer = At(t);
    timer.interval = ms;
    if (timer.enabled) timer.due = now_ + Period(ms);
}

std::optional<std::int64_t> TimerBank::NextDue() const {
    std::optional<std::int64_t> next;
    for (const WindowTimer& timer : timers_)
        if (timer.enabled && (!next || timer.due < *next)) next = timer.due;
    return next;
}
