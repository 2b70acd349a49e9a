// SPDX-License-Identifier: MIT
// The game window on Windows: drawing, input and menus over the front door, which drives
// the game's clock, the pause and the recording. After every event it shows what the door
// says changed, copying to the screen the tiles of the face's picture that changed.
#pragma once
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>

#include <memory>
#include <optional>
#include <string>

#include "frontend/face_canvas.h"
#include "frontend/face_layout.h"
#include "frontend/front_door.h"
#include "frontend/pad_keys.h"
#include "frontend/window_fit.h"
#include "gamepads/gamepads.h"

class ScoreBook;

// The performance counter's milliseconds since the window opened.
class SteadyMs : public RealClock {
public:
    std::int64_t Ms() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class GameFrame {
public:
    // `core` has had its window load at t = 0, which is now.
    GameFrame(GameWindow& core, SessionRecorder* recorder);
    ~GameFrame();
    GameFrame(const GameFrame&) = delete;
    GameFrame& operator=(const GameFrame&) = delete;

    // Makes the window, `factor` times the designed face (0: what suits the screen); an
    // asked factor too large for the monitor's work area is lowered, see FitNotice.
    bool Create(HINSTANCE instance, int factor, bool fullscreen);
    // Why the asked factor was lowered; empty when it was kept.
    const std::string& FitNotice() const { return fitNotice_; }
    HWND Handle() const { return window_; }
    // The waitable timer that the message loop waits on; its wake is `Wake`.
    HANDLE WakeTimer() const { return timer_; }
    void Wake();
    // Menu shortcuts: F1, F2, Ctrl+Q and F11.
    bool TranslateShortcut(MSG& message);

    void ClickMenu(MenuItem item);
    void PressKey(int virtualKey);
    void TogglePause();
    // The player closed the last side window open.
    void SideWindowsClosed();
    void ToggleFullScreen();
    bool Paused() const { return door_.Paused(); }
    // The player's gamepads: presses become the same calls as keys, the menu and the pause.
    void UsePads(std::unique_ptr<Gamepads> pads);
    void WatchScoreSaves(const ScoreBook* scores);
    void OnMusicSwitch(std::function<void(bool)> listener);
    void OnPauseChanged(std::function<void(bool)> listener) { pauseListener_ = std::move(listener); }
    // Whether the game has ended (Quit, the window closed).
    bool Ended() const { return door_.Ended(); }
    // The rank the last finished game took, which the High Score window marks.
    std::optional<int> LastRank() const { return door_.LastRank(); }

private:
    LRESULT Handle(UINT message, WPARAM w, LPARAM l);
    // Shows what the door said: the check marks, the face, the wake, the pause; the window
    // goes when the game has ended.
    void Show(const DoorShow& show);
    void ReadScreenRate();
    void PollPads();
    void Paint(HDC dc, const RECT& area);
    // Brings the face's picture up to the game and asks for a paint of the tiles that changed.
    void ShowFace();
    // Where the face lies in the client at `factor`: its left and top.
    POINT FaceOrigin(int factor) const;
    int Factor() const;
    void SizeToFactor(int factor);
    int SuitedFactor() const;
    WindowFit FitAsked(int asked) const;
    struct ScreenRoom {
        FaceSize work;
        FaceSize window;
    };
    ScreenRoom Room() const;

    SteadyMs clock_;
    FrontDoor door_;
    std::unique_ptr<Gamepads> pads_;
    PadKeys padKeys_;
    HWND window_ = nullptr;
    HMENU menu_ = nullptr;
    HACCEL shortcuts_ = nullptr;
    HANDLE timer_ = nullptr;
    bool highResolution_ = false;  // else timeBeginPeriod(1) is in force
    bool modal_ = false;           // a menu or a move holds the message loop
    bool fullScreen_ = false;
    WINDOWPLACEMENT before_{};
    std::function<void(bool)> pauseListener_;
    FaceCanvas face_;  // the whole face, drawn by the front end
    std::string fitNotice_;
};
// The virtual key code the game gets for a key of the keyboard, 0 for a key it never sees.
int GameKeyOf(WPARAM virtualKey);
