// SPDX-License-Identifier: MIT
// The pause of a game in play: the player's own (the Pause key, P, a pad's Start) and the
// one that holds the game while its window is left. While either holds, the window gives
// the game's clock no time, so nothing of the pause reaches the rules or a recording.
#pragma once
#include <cstdint>

// A window's monotonic milliseconds; tests drive their own.
class RealClock {
public:
    virtual ~RealClock() = default;
    virtual std::int64_t Ms() const = 0;
};

class PlayPause {
public:
    enum class Reason { Player, Away };

    bool Paused() const { return player_ || away_; }
    bool Holds(Reason reason) const { return reason == Reason::Player ? player_ : away_; }
    // Sets or lifts one reason at the real time `now`; true when the game went from
    // running to paused or back.
    bool Set(Reason reason, bool on, std::int64_t now);
    // Lifts both reasons (the game left play).
    bool Clear(std::int64_t now);
    // The real milliseconds that pauses have held up to `now`.
    std::int64_t Held(std::int64_t now) const { return held_ + (Paused() ? now - since_ : 0); }

private:
    bool player_ = false;
    bool away_ = false;
    std::int64_t since_ = 0;  // when the current pause began
    std::int64_t held_ = 0;   // the pauses that have ended
};
