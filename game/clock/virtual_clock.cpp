// The ordering rules of window timers on one thread.
#include "clock/virtual_clock.h"

void VirtualClock::AdvanceTo(std::int64_t t) {
    while (!stopped_) {
        const auto next = timers_.NextDue();
        if (!next || *next > t) break;
        const std::int64_t d = *next;
        timers_.SetNow(d);
        for (int n = 1; n <= kTimerCount && !stopped_; ++n) {
            if (!timers_.Enabled(n) || timers_.Due(n) != d) continue;
            timers_.Reschedule(n, d + TimerBank::Period(timers_.Interval(n)));
            tick_(n);
        }
    }
    if (!stopped_ && t > timers_.Now()) timers_.SetNow(t);
}
