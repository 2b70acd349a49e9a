// SPDX-License-Identifier: MIT
// The one door to the game for a window. A window turns its platform's events into these
// calls and applies the record each one gives back: it draws, sets its widgets and its
// timer, and decides nothing of the game. What P does in play, when a side window or a left
// window pauses, when a pause lifts and what is brought up to date after an event is decided
// here once, for the Qt window, the Win32 window and the web page alike. Nothing of the rules
// shows through this header: a window sees the game only as the door shows it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/face_canvas.h"
#include "frontend/play_pause.h"
#include "model/controls.h"
#include "ports/ports.h"

class GameWindow;
class SessionRecorder;
struct Pictures;

// The game for a window's program: made on its ports and pictures, its window loaded at the
// clock's time 0.
std::shared_ptr<GameWindow> LoadedGame(Ports& ports, const Pictures& pictures);

// What a window shows after one call: every field says what the call changed.
struct DoorShow {
    // The game has ended (Quit, the window closed): the window goes, the program ends.
    // Nothing else of the record counts then.
    bool ended = false;
    // The face may have changed: the window brings its picture up (FrontDoor::DrawFace) and
    // paints the tiles that changed with its next paint...
    bool face = false;
    // ...or at once: the capture banner and the finish screen ask for it.
    bool faceNow = false;
    // The pause came or went (the sound follows it); `paused` is the pause shown now.
    bool pauseChanged = false;
    bool paused = false;
    // The menus' check marks that changed since the window last showed them, in the menu
    // table's order (all of them the first time).
    std::vector<std::pair<MenuItem, bool>> checks;
    // The window sets its single-shot wake anew: in `wakeIn` ms, or not at all when none
    // (paused, ended, nothing to come by itself). Without `rewake` the timer stays as it is.
    bool rewake = false;
    std::optional<std::int64_t> wakeIn;
    // The finish screen's SCORE NOT SAVED: the file and why while it shows, else none.
    std::optional<std::string> saveNotice;
};

class FrontDoor {
public:
    // `core` has had its window load at the clock's time 0; `recorder` may be null.
    FrontDoor(GameWindow& core, SessionRecorder* recorder, const RealClock& clock);
    ~FrontDoor();
    FrontDoor(const FrontDoor&) = delete;
    FrontDoor& operator=(const FrontDoor&) = delete;

    // The first show, as the window opens.
    DoorShow Start();
    // A key on the map (every press, auto-repeat included; releases are no events).
    DoorShow KeyDown(int virtualKey);
    // A click on a menu item (a shortcut and a pad's reset are clicks too).
    DoorShow Menu(MenuItem item);
    // The Pause key's meaning without a key: a pad's Start.
    DoorShow TogglePause();
    // The window's timer went off.
    DoorShow Wake();
    // The window was left (another window, a message, minimised, a hidden page) or is
    // the player's again.
    DoorShow Away(bool away);
    // The player came back to the game's own window (activated, the page's canvas focused):
    // side windows open or not, the game goes on.
    DoorShow Returned();
    // The last side window open was closed.
    DoorShow SideWindowsClosed();
    // The window is asked to close.
    DoorShow Close();
    // The score book whose failed saves the finish screen tells of (null: none).
    DoorShow WatchScoreSaves(const ScoreBook* scores);

    // Draws the face into `canvas` at `factor` as the game stands now, with the pause plate
    // and the save notice; the tiles that changed since its last drawing.
    const std::vector<FaceRect>& DrawFace(FaceCanvas& canvas, int factor) const;
    // The same into a canvas of a test's, made anew: the changes the window's own canvas
    // has yet to take stay where they are.
    void DrawFaceAfresh(FaceCanvas& canvas, int factor) const;

    // The screen shows a new picture `hertz` times a second (0: not known): in play the
    // window then wakes at most that often (see FrontEnd::SetShortestWake).
    void SetScreenRate(double hertz);
    // The Music item's check, for the tunes' mute: now and at each change.
    void OnMusicSwitch(std::function<void(bool)> listener);

    bool Paused() const;
    bool Ended() const;
    // The real milliseconds the game has been given (less stalls and pauses).
    std::int64_t VirtualNow() const;
    // The rank the last finished game took in the table, which the High Score window marks.
    std::optional<int> LastRank() const;
    // For the measurement trace and the page's tests: the mode's name and number, whether
    // the title shows, the seconds timer's due time and the frame-rate caption.
    const char* ModeName() const;
    int ModeNumber() const;
    bool OnTitle() const;
    std::int64_t SecondsDue() const;
    const std::string& FpsCaption() const;
    // A test's clock moves on by `ms` through `advance`, in steps no stall would let go; the
    // game follows each step unless paused.
    DoorShow RunTestTime(std::int64_t ms, const std::function<void(std::int64_t)>& advance);

private:
    struct Parts;
    std::unique_ptr<Parts> p_;
};
