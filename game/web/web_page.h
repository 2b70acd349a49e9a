// SPDX-License-Identifier: MIT
// The game in a web page: the browser's events turned into the front end's calls, and what
// the front end says to show handed to the page's canvas, menus and dialogs. Like the
// desktop windows it adds no game policy: the front-end core decides, the page draws.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/face_canvas.h"
#include "frontend/front_door.h"
#include "frontend/pad_keys.h"
#include "ports/ports.h"

class GameWindow;
class SessionRecorder;

// The page's monotonic milliseconds (performance.now), from the window load. A test's page
// (--test-clock) keeps its own time instead, which only the test moves: a recorded game then
// plays in the page exactly as in the simulator.
class PageClock : public RealClock {
public:
    PageClock();
    std::int64_t Ms() const override;
    void UseTestTime() { test_ = 0; }
    bool TestTime() const { return test_.has_value(); }
    void Advance(std::int64_t ms) { *test_ += ms; }

private:
    double start_;
    std::optional<std::int64_t> test_;
};

// A browser key (KeyboardEvent.key and .code) as the game's virtual key; 0 for a key the
// game and its window do not take.
int VirtualKeyOfBrowser(const char* key, const char* code);

class WebPage : public SideWindows {
public:
    WebPage(GameWindow& core, SessionRecorder* recorder, PageClock& clock);
    ~WebPage() override;

    // Registers the browser's events and shows the first face.
    void Start();

    // The browser's events.
    bool KeyDown(int virtualKey, bool ctrl);
    void ClickMenu(MenuItem item);
    void Wake();
    void Resize();
    void SetAway(bool away);
    void GameFocused();
    void SideClosed(SideWindow window);
    void PageGoes();
    // A test's page: its time moves on by `ms`, in steps no stall would let go.
    void AdvanceTestTime(std::int64_t ms);

    // The player's gamepads, polled while the page is the player's.
    void UsePads(std::unique_ptr<Gamepads> pads);
    void PollPads();

    // SideWindows: the game opens a Help window.
    void Show(SideWindow window) override;

    void OnMusicSwitch(std::function<void(bool)> listener) { door_.OnMusicSwitch(std::move(listener)); }
    void OnPauseChanged(std::function<void(bool)> listener) { pauseListener_ = std::move(listener); }
    // The score book the game saves to: the finish screen's notice watches it, and the High
    // Score window shows its table.
    void UseScores(ScoreBook* scores);

    const FrontDoor& Door() const { return door_; }
    int SaveFailures() const { return scores_ != nullptr ? scores_->Failures() : 0; }
    // Tests: the face as the composer makes it afresh now, RGBA, at the page's factor.
    const std::vector<std::uint8_t>& FaceAfresh();
    int Factor() const { return factor_; }

private:
    // Shows what the door said: the check marks, the face's changed tiles, the next wake and
    // the pause; the page's end when the game has ended.
    void ShowDoor(const DoorShow& show);
    void Paint(bool whole);

    PageClock& clock_;
    FrontDoor door_;
    FaceCanvas face_;
    std::function<void(bool)> pauseListener_;
    ScoreBook* scores_ = nullptr;
    std::array<bool, 4> open_{};  // the side windows shown, by SideWindow
    int factor_ = 0;
    long wakeTimer_ = 0;  // the browser's timeout for the next wake, 0 when none
    std::unique_ptr<Gamepads> pads_;
    PadKeys padKeys_;
    bool away_ = false;
    bool ended_ = false;
    std::vector<std::uint8_t> rgba_;  // a changed tile's pixels as the canvas takes them
    std::vector<std::uint8_t> afresh_;
};
