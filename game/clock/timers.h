// The eleven window timers of the game window: an enabled flag, an interval and the
// time of the next tick each. Which of them run is the game's mode.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

// Window timers never fire faster than this, whatever their interval says.
inline constexpr int kTimerFloorMs = 10;
inline constexpr int kTimerCount = 11;

struct WindowTimer {
    bool enabled = false;
    int interval = 0;
    std::int64_t due = 0;
};

class TimerBank {
public:
    TimerBank();

    bool Enabled(int n) const { return timers_[Index(n)].enabled; }
    int Interval(int n) const { return timers_[Index(n)].interval; }
    std::int64_t Due(int n) const { return timers_[Index(n)].due; }

    // Enabling a running timer changes nothing; enabling a stopped one makes it due
    // one interval (at least the floor) from now.
    void Enable(int n);
    void Disable(int n);
    void SetEnabled(int n, bool on) { on ? Enable(n) : Disable(n); }
    // A new interval on a running timer restarts its wait from now.
    void SetInterval(int n, int ms);

    std::int64_t Now() const { return now_; }
    void SetNow(std::int64_t t) { now_ = t; }
    void Reschedule(int n, std::int64_t due) { timers_[Index(n)].due = due; }
    std::optional<std::int64_t> NextDue() const;

    static int Period(int interval) { return interval < kTimerFloorMs ? kTimerFloorMs : interval; }

private:
    static std::size_t Index(int n) { return static_cast<std::size_t>(n - 1); }
    std::array<WindowTimer, kTimerCount> timers_{};
    std::int64_t now_ = 0;
};
