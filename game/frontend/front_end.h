// SPDX-License-Identifier: MIT
// What every window of the game does between its platform and the rules: it gives the
// game's clock the real time that has passed (less a stall, less a pause), hands it keys,
// menu clicks and the close, records them, holds the game while paused, and says when
// the window has to wake next. A window adds only drawing, input and widgets.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>

#include "play_pause.h"
#include "rules/game_window.h"

class SessionRecorder;

// The game's own play: the caught pause counts too, since it runs on into play by itself
// three seconds later, so a player who left during it would come back to a game that had
// gone on without them.
bool InPlay(Mode mode);

// The Pause key and P: the window's own keys during play, never handed to the game.
bool IsPauseKey(int virtualKey);

// The menu items that open a side window; one opened during play holds the game.
bool OpensSideWindow(MenuItem item);

// The time a screen that refreshes `hertz` times a second shows each picture, in whole
// milliseconds rounded down (so the window never wakes less often than the screen
// changes); 0 for a rate no screen has, which a platform reports when it does not know.
std::int64_t ScreenFrameMs(double hertz);

class FrontEnd {
public:
    // `core` has had its window load at the clock's time 0; `recorder` may be null.
    FrontEnd(GameWindow& core, SessionRecorder* recorder, const RealClock& clock)
        : core_(core), recorder_(recorder), clock_(clock) {}

    GameWindow& Core() { return core_; }
    const GameWindow& Core() const { return core_; }

    // The real milliseconds since the window load that the game has been given; a stall
    // is not replayed and a pause gives none, so this may lag behind the wall clock.
    std::int64_t VirtualNow() const { return VirtualAt(clock_.Ms()); }
    // Brings the game up to the real time that has passed (a wake of the window's timer).
    void CatchUp();
    // How long the window may sleep before the next tick that can change what is seen or
    // heard; none when nothing will come by itself (ended, paused, or no such tick).
    std::optional<std::int64_t> NextWakeIn() const;
    // The screen shows a new picture only every `ms` (its refresh): in play the window then
    // wakes at most that often, and ticks that come faster run in the next wake's catch-up,
    // in their order and at their own game times. 0, the default, wakes for every tick.
    void SetShortestWake(std::int64_t ms) { shortestWake_ = std::max<std::int64_t>(0, ms); }

    bool InPlay() const { return ::InPlay(core_.CurrentMode()); }
    bool Paused() const { return pause_.Paused(); }
    bool Holds(PlayPause::Reason reason) const { return pause_.Holds(reason); }
    // A pause key during play pauses or goes on instead of reaching the game.
    bool TakesAsPause(int virtualKey) const { return IsPauseKey(virtualKey) && InPlay(); }

    // A key on the map; false when a held game took no key.
    bool Key(int virtualKey);
    // A click on a menu item; true when it ended a pause (Reset leaves play).
    bool Menu(MenuItem item);
    // The window closes (nothing happens when the game has ended by itself).
    void Close();

    // The Music item's check, for the sound that follows it: `listener` hears it now, then
    // every change that `NoticeMusic` (called after each event) finds.
    void OnMusicSwitch(std::function<void(bool)> listener);
    void NoticeMusic();

    // What a change of the pause did: whether the game was first caught up (the window
    // shows that before the pause), and whether the game went from running to held or back.
    struct PauseStep {
        bool caughtUp = false;
        bool changed = false;
    };
    // Sets or lifts one reason; a pause takes hold during play only.
    PauseStep SetPause(PlayPause::Reason reason, bool on);
    // The Pause key, P and a pad's Start: a held game goes on, one in play pauses.
    PauseStep TogglePause();
    // The last side window open has closed: the pause that opening one put on is lifted
    // (the player's own and a left window's hold on).
    PauseStep SideWindowsClosed() { return SetPause(PlayPause::Reason::Aside, false); }

private:
    std::int64_t VirtualAt(std::int64_t real) const { return real - lost_ - pause_.Held(real); }
    void CatchUpAt(std::int64_t real);

    GameWindow& core_;
    SessionRecorder* recorder_;
    const RealClock& clock_;
    std::int64_t lost_ = 0;  // real time let go at stalls
    std::int64_t shortestWake_ = 0;
    std::optional<std::int64_t> caughtUpAt_;  // real time of the last catch-up
    std::function<void(bool)> musicSwitch_;
    bool musicOn_ = true;
    PlayPause pause_;
};
