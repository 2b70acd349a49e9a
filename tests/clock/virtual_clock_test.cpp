// The ordering rules of window timers on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock/virtual_clock.h"

namespace {
struct Ticks {
    TimerBank timers;
    std::vector<std::string> log;  // "t:n"
    std::function<void(int)> onTick = [](int) {};
    VirtualClock clock{timers, [this](int n) {
                           log.push_back(std::to_string(timers.Now()) + ":" + std::to_string(n));
                           onTick(n);
                       }};
    void OnlyEnable(std::initializer_list<int> on) {
        for (int n = 1; n <= kTimerCount; ++n) timers.Disable(n);
        for (int n : on) timers.Enable(n);
    }
};
}  // namespace

TEST(VirtualClock, StartsWithTheDesignedTimersDueAfterTheFloor) {
    Ticks t;
    EXPECT_TRUE(t.timers.Enabled(3));
    EXPECT_TRUE(t.timers.Enabled(4));
    EXPECT_TRUE(t.timers.Enabled(11));
    EXPECT_FALSE(t.timers.Enabled(1));
    EXPECT_EQ(t.timers.Due(3), 10);
    EXPECT_EQ(t.timers.Due(4), 10);
    EXPECT_EQ(t.timers.Due(11), 1000);
    const int intervals[] = {34, 200, 1, 1, 600, 3000, 30, 1, 3000, 10000, 1000};
    for (int n = 1; n <= kTimerCount; ++n) EXPECT_EQ(t.timers.Interval(n), intervals[n - 1]) << "Timer" << n;
}

TEST(VirtualClock, TicksInDueOrderAndByNumberAtOneInstant) {
    Ticks t;
    t.OnlyEnable({});
    t.timers.Enable(7);  // 30 ms
    t.timers.Enable(2);  // 200 ms
    t.timers.Enable(1);  // 34 ms
    t.clock.AdvanceTo(70);
    EXPECT_EQ(t.log, (std::vector<std::string>{"30:7", "34:1", "60:7", "68:1"}));
    EXPECT_EQ(t.timers.Now(), 70);
    t.log.clear();
    t.OnlyEnable({});
    t.timers.SetNow(0);
    t.timers.Enable(9);
    t.timers.Enable(6);  // both 3000: the lower number ticks first
    t.clock.AdvanceTo(3000);
    EXPECT_EQ(t.log, (std::vector<std::string>{"3000:6", "3000:9"}));
}

TEST(VirtualClock, ATimerDisabledAtTheSameInstantDoesNotTick) {
    Ticks t;
    t.OnlyEnable({6, 9});
    t.onTick = [&](int n) { if (n == 6) t.timers.Disable(9); };
    t.clock.AdvanceTo(3000);
    EXPECT_EQ(t.log, (std::vector<std::string>{"3000:6"}));
}

TEST(VirtualClock, ATimerEnabledByATickWaitsItsFullInterval) {
    Ticks t;
    t.OnlyEnable({6});
    t.onTick = [&](int n) { if (n == 6) t.timers.Enable(1); };
    t.clock.AdvanceTo(3034);
    EXPECT_EQ(t.log, (std::vector<std::string>{"3000:6", "3034:1"}));
}

TEST(VirtualClock, EnablingARunningTimerKeepsItsDueTime) {
    Ticks t;
    t.OnlyEnable({5});
    t.clock.AdvanceTo(400);
    t.timers.Enable(5);
    EXPECT_EQ(t.timers.Due(5), 600);
}

TEST(VirtualClock, ShortIntervalsRunAtTheTenMillisecondFloor) {
    Ticks t;
    t.OnlyEnable({8});
    t.clock.AdvanceTo(100);
    EXPECT_EQ(t.log.size(), 10u);
    EXPECT_EQ(t.log.back(), "100:8");
}

TEST(VirtualClock, ANewIntervalRestartsTheWaitOfARunningTimer) {
    Ticks t;
    t.OnlyEnable({1});
    t.clock.AdvanceTo(20);
    t.timers.SetInterval(1, 1);
    EXPECT_EQ(t.timers.Due(1), 30);
    t.timers.Disable(1);
    t.timers.SetInterval(1, 34);  // a stopped timer keeps no due time to restart
    t.timers.Enable(1);
    EXPECT_EQ(t.timers.Due(1), 54);
}

TEST(VirtualClock, StopsWhenTheProgramEnds) {
    Ticks t;
    t.OnlyEnable({8});
    t.onTick = [&](int) { if (t.timers.Now() == 30) t.clock.Stop(); };
    t.clock.AdvanceTo(100);
    EXPECT_EQ(t.log.size(), 3u);
    EXPECT_EQ(t.timers.Now(), 30);
}
