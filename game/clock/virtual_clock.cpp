// SPDX-License-Identifier: MIT
// The ordering rules of window timers on one thread.
#include "clock/virtual_clock.h"

void VirtualClock::AdvanceTo(std::int64_t t) {
    while (!stopped_) {
        const auto next = timers_.NextDue();
        if (!next || *next > t) break;
        const std::int64_t d = *next;
        timers_.SetNow(d);
        for (const Timer timer : kAllTimers) {
            if (stopped_) break;
            if (!timers_.Enabled(timer) || timers_.Due(timer) != d) continue;
            // Rescheduled before the tick, so a tick that changes its own timer's interval or due
            // time keeps that change.
            timers_.Reschedule(timer, d + TimerBank::Period(timers_.Interval(timer)));
            tick_(timer);
        }
    }
    // After a stop the clock stays at the last tick's instant rather than jumping to t.
    if (!stopped_ && t > timers_.Now()) timers_.SetNow(t);
}
