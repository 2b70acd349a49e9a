// SPDX-License-Identifier: MIT
// The eleven window timers of the game window: an enabled flag, an interval and the
// time of the next tick each. Which of them run is the game's mode.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

// Window timers never fire faster than this, whatever their interval says.
inline constexpr int kTimerFloorMs = 10;
inline constexpr int kTimerCount = 11;
// The frame timer's designed interval; turbo sets it to 1 ms and back to this.
inline constexpr int kFrameIntervalMs = 34;

// The timers by what they drive. The value is the designed timer number (Timer1 ..
// Timer11): dumps and scripts name them by it, and at one instant they tick in its order.
enum class Timer {
    Frame = 1,        // one frame of play
    Growth = 2,       // a building grows
    Hud = 3,          // the shared random draw and the counters around the view
    Loading = 4,      // the loading sequence
    Pursuers = 5,     // the police and the fire fighter step
    CaughtPause = 6,  // the pause after a capture
    NameBlink = 7,    // the letter grid and its blinking cursor
    Title = 8,        // the title screen
    FinishDelay = 9,  // the finish screen's wait before Ctrl counts
    PowerUps = 10,    // power-ups placed on empty slots
    Seconds = 11,     // the frame-rate label and the music switch
};

inline constexpr int TimerNumber(Timer timer) { return static_cast<int>(timer); }
inline constexpr std::array<Timer, kTimerCount> kAllTimers{
    Timer::Frame, Timer::Growth, Timer::Hud, Timer::Loading, Timer::Pursuers, Timer::CaughtPause,
    Timer::NameBlink, Timer::Title, Timer::FinishDelay, Timer::PowerUps, Timer::Seconds};

// The timers that play runs, switched on and off together by the start of a game, a
// capture and the end of the pause after it.
inline constexpr std::array<Timer, 4> kPlayTimers{Timer::Frame, Timer::Growth, Timer::Hud, Timer::Pursuers};

struct WindowTimer {
    bool enabled = false;
    int interval = 0;
    std::int64_t due = 0;
};

class TimerBank {
public:
    TimerBank();

    bool Enabled(Timer t) const { return At(t).enabled; }
    int Interval(Timer t) const { return At(t).interval; }
    std::int64_t Due(Timer t) const { return At(t).due; }

    // Enabling a running timer changes nothing; enabling a stopped one makes it due
    // one interval (at least the floor) from now.
    void Enable(Timer t);
    void Disable(Timer t);
    void SetEnabled(Timer t, bool on) { on ? Enable(t) : Disable(t); }
    // A new interval on a running timer restarts its wait from now.
    void SetInterval(Timer t, int ms);

    std::int64_t Now() const { return now_; }
    void SetNow(std::int64_t t) { now_ = t; }
    void Reschedule(Timer t, std::int64_t due) { At(t).due = due; }
    // A timer exactly as a saved game holds it: switch, interval and due time alike.
    void Set(Timer t, const WindowTimer& timer) { At(t) = timer; }
    std::optional<std::int64_t> NextDue() const;

    static int Period(int interval) { return interval < kTimerFloorMs ? kTimerFloorMs : interval; }

private:
    WindowTimer& At(Timer t) { return timers_[static_cast<std::size_t>(TimerNumber(t) - 1)]; }
    const WindowTimer& At(Timer t) const { return timers_[static_cast<std::size_t>(TimerNumber(t) - 1)]; }
    std::array<WindowTimer, kTimerCount> timers_{};
    std::int64_t now_ = 0;
};
