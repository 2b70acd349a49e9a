// SPDX-License-Identifier: MIT
// The real-time side of the window, with the same rules as the Qt window's: how far the
// game's clock may jump at one wake (a stall is not replayed), the pause bookkeeping, and
// the recording of a session as a simulator script.
#pragma once
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "model/controls.h"

// Window timers never queue more than one tick each: the clock goes at most this far past
// the tick that was due, and the rest of real time is let go.
inline constexpr std::int64_t kMaxCatchUpMs = 250;

struct CatchUpStep {
    std::int64_t target;  // advance the game's clock to this
    std::int64_t lost;    // real milliseconds let go at this wake
};

inline CatchUpStep CatchUpTarget(std::int64_t now, std::optional<std::int64_t> nextDue, std::int64_t real) {
    const std::int64_t expected = std::max(now, nextDue.value_or(now));
    if (real - expected <= kMaxCatchUpMs) return {real, 0};
    return {expected + kMaxCatchUpMs, real - expected - kMaxCatchUpMs};
}

// The player's pause and the one that holds the game while its window is left; while
// either holds, the game's clock gets no time.
class PlayPause {
public:
    enum class Reason { Player, Away };
    bool Paused() const { return player_ || away_; }
    // True when the game went from running to paused or back.
    bool Set(Reason reason, bool on, std::int64_t now) {
        const bool before = Paused();
        (reason == Reason::Player ? player_ : away_) = on;
        if (before == Paused()) return false;
        if (Paused())
            since_ = now;
        else
            held_ += now - since_;
        return true;
    }
    bool Clear(std::int64_t now) {
        const bool changed = Set(Reason::Player, false, now);
        return Set(Reason::Away, false, now) || changed;
    }
    std::int64_t Held(std::int64_t now) const { return held_ + (Paused() ? now - since_ : 0); }

private:
    bool player_ = false;
    bool away_ = false;
    std::int64_t since_ = 0;
    std::int64_t held_ = 0;
};

// Waits between events, keys, menu clicks and the close, so that a recorded game replays
// exactly in the simulator. Written in binary: the script reads the same on every system.
class SessionRecorder {
public:
    SessionRecorder(const std::wstring& path, std::uint32_t seed);
    bool IsOpen() const { return out_.is_open(); }
    void Key(std::int64_t t, int virtualKey);
    void Menu(std::int64_t t, MenuItem item);
    void Close(std::int64_t t);

private:
    void WaitUntil(std::int64_t t);
    std::ofstream out_;
    std::int64_t last_ = 0;
};
