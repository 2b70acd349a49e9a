// Window timers with the platform's 10 ms floor.
#include "clock/timers.h"

namespace {
struct TimerDesign {
    int interval;
    bool enabledAtStart;
};
// Interval and start state of Timer1 .. Timer11 as the game window is designed.
constexpr std::array<TimerDesign, kTimerCount> kDesign{{
    {34, false}, {200, false}, {1, true}, {1, true}, {600, false}, {3000, false},
    {30, false}, {1, false}, {3000, false}, {10000, false}, {1000, true},
}};
}  // namespace

TimerBank::TimerBank() {
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        timers_[i].interval = kDesign[i].interval;
        timers_[i].enabled = kDesign[i].enabledAtStart;
        timers_[i].due = Period(kDesign[i].interval);
    }
}

void TimerBank::Enable(int n) {
    WindowTimer& timer = timers_[Index(n)];
    if (timer.enabled) return;
    timer.enabled = true;
    timer.due = now_ + Period(timer.interval);
}

void TimerBank::Disable(int n) { timers_[Index(n)].enabled = false; }

void TimerBank::SetInterval(int n, int ms) {
    WindowTimer& timer = timers_[Index(n)];
    timer.interval = ms;
    if (timer.enabled) timer.due = now_ + Period(ms);
}

std::optional<std::int64_t> TimerBank::NextDue() const {
    std::optional<std::int64_t> next;
    for (const WindowTimer& timer : timers_)
        if (timer.enabled && (!next || timer.due < *next)) next = timer.due;
    return next;
}
