// SPDX-License-Identifier: MIT
// The ordering rules of window timers on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock/virtual_clock.h"

namespace {
using enum Timer;

// Ties a timer bank to a virtual clock, logs each tick as the bank's time and the timer's number,
// and lets a test react to a tick through onTick.
struct Ticks {
    TimerBank timers;
    std::vector<std::string> log;  // "t:n", n the timer's number
    std::function<void(Timer)> onTick = [](Timer) {};
    // timers and log are declared before clock, so both are built before the clock that refers to
    // them.
    VirtualClock clock{timers, [this](Timer timer) {
                           log.push_back(std::to_string(timers.Now()) + ":" + std::to_string(TimerNumber(timer)));
                           onTick(timer);
                       }};
    // Disables every timer first, so only the listed ones remain enabled.
    void OnlyEnable(std::initializer_list<Timer> on) {
        for (const Timer timer : kAllTimers) timers.Disable(timer);
        for (const Timer timer : on) timers.Enable(timer);
    }
};
}  // namespace

TEST(VirtualClock, StartsWithTheDesignedTimersDueAfterTheFloor) {
    Ticks t;
    EXPECT_TRUE(t.timers.Enabled(Hud));
    EXPECT_TRUE(t.timers.Enabled(Loading));
    EXPECT_TRUE(t.timers.Enabled(Seconds));
    EXPECT_FALSE(t.timers.Enabled(Frame));
    EXPECT_EQ(t.timers.Due(Hud), 10);
    EXPECT_EQ(t.timers.Due(Loading), 10);
    EXPECT_EQ(t.timers.Due(Seconds), 1000);
    // Indexed by timer number minus one; Hud and Loading have interval 1 but are first due at 10,
    // the floor.
    const int intervals[] = {34, 200, 1, 1, 600, 3000, 30, 1, 3000, 10000, 1000};
    for (const Timer timer : kAllTimers)
        EXPECT_EQ(t.timers.Interval(timer), intervals[TimerNumber(timer) - 1]) << "Timer" << TimerNumber(timer);
}

TEST(VirtualClock, TicksInDueOrderAndByNumberAtOneInstant) {
    Ticks t;
    t.OnlyEnable({});
    t.timers.Enable(NameBlink);  // 30 ms
    t.timers.Enable(Growth);  // 200 ms
    t.timers.Enable(Frame);  // 34 ms
    // NameBlink (30) ticks at 30 and 60 and Frame (34) at 34 and 68, while Growth (200) is not yet
    // due; the clock still ends at 70.
    t.clock.AdvanceTo(70);
    EXPECT_EQ(t.log, (std::vector<std::string>{"30:7", "34:1", "60:7", "68:1"}));
    EXPECT_EQ(t.timers.Now(), 70);
    t.log.clear();
    t.OnlyEnable({});
    t.timers.SetNow(0);
    t.timers.Enable(FinishDelay);
    t.timers.Enable(CaughtPause);  // both 3000: the lower number ticks first
    t.clock.AdvanceTo(3000);
    EXPECT_EQ(t.log, (std::vector<std::string>{"3000:6", "3000:9"}));
}

TEST(VirtualClock, ATimerDisabledAtTheSameInstantDoesNotTick) {
    Ticks t;
    t.OnlyEnable({CaughtPause, FinishDelay});
    // CaughtPause, number 6, ticks first at 3000 and disables FinishDelay (9), which was due at
    // that same instant.
    t.onTick = [&](Timer timer) { if (timer == CaughtPause) t.timers.Disable(FinishDelay); };
    t.clock.AdvanceTo(3000);
    EXPECT_EQ(t.log, (std::vector<std::string>{"3000:6"}));
}

TEST(VirtualClock, ATimerEnabledByATickWaitsItsFullInterval) {
    Ticks t;
    t.OnlyEnable({CaughtPause});
    // Frame, enabled at 3000, is first due at 3000 + 34 = 3034.
    t.onTick = [&](Timer timer) { if (timer == CaughtPause) t.timers.Enable(Frame); };
    t.clock.AdvanceTo(3034);
    EXPECT_EQ(t.log, (std::vector<std::string>{"3000:6", "3034:1"}));
}

TEST(VirtualClock, EnablingARunningTimerKeepsItsDueTime) {
    Ticks t;
    t.OnlyEnable({Pursuers});
    // Pursuers (600) is still waiting at 400, so enabling it again leaves its due time at 600
    // rather than moving it to 1000.
    t.clock.AdvanceTo(400);
    t.timers.Enable(Pursuers);
    EXPECT_EQ(t.timers.Due(Pursuers), 600);
}

TEST(VirtualClock, ShortIntervalsRunAtTheTenMillisecondFloor) {
    Ticks t;
    t.OnlyEnable({Title});
    // Title has interval 1, so it ticks every 10 ms: 10, 20, … 100, ten ticks in all.
    t.clock.AdvanceTo(100);
    EXPECT_EQ(t.log.size(), 10u);
    EXPECT_EQ(t.log.back(), "100:8");
}

TEST(VirtualClock, ANewIntervalRestartsTheWaitOfARunningTimer) {
    Ticks t;
    t.OnlyEnable({Frame});
    t.clock.AdvanceTo(20);
    // The new interval runs from now, and 20 plus the 10 ms floor gives 30.
    t.timers.SetInterval(Frame, 1);
    EXPECT_EQ(t.timers.Due(Frame), 30);
    t.timers.Disable(Frame);
    t.timers.SetInterval(Frame, 34);  // a stopped timer keeps no due time to restart
    t.timers.Enable(Frame);
    EXPECT_EQ(t.timers.Due(Frame), 54);
}

TEST(VirtualClock, StopsWhenTheProgramEnds) {
    Ticks t;
    t.OnlyEnable({Title});
    // Stop inside the third tick, at 30, ends the run, so the clock stays at 30 instead of
    // reaching 100.
    t.onTick = [&](Timer) { if (t.timers.Now() == 30) t.clock.Stop(); };
    t.clock.AdvanceTo(100);
    EXPECT_EQ(t.log.size(), 3u);
    EXPECT_EQ(t.timers.Now(), 30);
}
