// SPDX-License-Identifier: MIT
// The game window on screen. It owns no rules: its events go through the front door, and
// after each it shows what the door says changed (the face, the check marks, the pause,
// the next wake).
#pragma once
#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "frontend/front_door.h"
#include "frontend/window_fit.h"

class QAction;
class FaceWidget;
class GameWindow;
class ScaledView;
class ScoreBook;
class MeasureTrace;
class SessionRecorder;

class GameMainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `core` has had its window load at t = 0, which is now.
    GameMainWindow(GameWindow& core, SessionRecorder* recorder, QWidget* parent = nullptr);
    // The same on a real clock of the caller's (tests drive their own time).
    GameMainWindow(GameWindow& core, SessionRecorder* recorder, const RealClock& clock, QWidget* parent = nullptr);
    ~GameMainWindow() override;

    // The compiled-in pictures the window shows from the start, which a program may have
    // decoded ahead (DecodePicturesAhead) while the window system starts.
    static QStringList PictureNames();

    // The real milliseconds since the window load that the core has been given; a stall
    // is not replayed and a pause gives none, so this may lag behind the wall clock.
    std::int64_t VirtualNow() const { return door_.VirtualNow(); }

    // The Pause key, P and a pad's Start: pause or go on, during play only.
    void TogglePause() { Show(Door().TogglePause()); }
    bool Paused() const { return door_.Paused(); }

    // Sizes the window to show its face `factor` times larger, centred on the screen.
    void SetFactor(int factor);
    // The factor the face is shown at now.
    int Factor() const;
    // The largest factor that keeps the window within about two thirds of the screen.
    int SuitedFactor() const;
    // The factor the player asked for, or the largest that keeps the whole window, title
    // bar and menu included, on the screen, with a line that says so.
    WindowFit FitAsked(int asked) const;
    // A click on a menu item and a key on the map as the player would make them (the
    // start options and the gamepads use them).
    void ClickMenu(MenuItem item) { OnMenu(item); }
    void PressKey(int virtualKey) { OnKey(virtualKey); }
    // F11: fullscreen, the face at the largest whole factor that fits, or back.
    void ToggleFullScreen();
    // Told whenever the game pauses or goes on; the sound follows it.
    void OnPauseChanged(std::function<void(bool paused)> listener) { pauseListener_ = std::move(listener); }

    // Told the Music check mark's state now and at every change of it (the audio layer
    // mutes the tunes with it).
    void SetMusicSwitch(std::function<void(bool)> onChange);

    // Every side window is closed again: a game they held goes on.
    void SideWindowsClosed() { Show(Door().SideWindowsClosed()); }

    // The finish screen says so when the save of its score failed.
    void WatchScoreSaves(const ScoreBook* scores);
    // The rank the last finished game took in the table, for the High Score window.
    std::optional<int> LastRank() const { return door_.LastRank(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void Wake();

private:
    GameMainWindow(GameWindow& core, SessionRecorder* recorder, std::unique_ptr<RealClock> ownClock,
                   const RealClock* clock, QWidget* parent);
    void BuildFace();
    void BuildMenus();
    void AddFullScreenKey();
    QAction* AddItem(QMenu* menu, const QString& caption, MenuItem item, const QKeySequence& shortcut = {});
    void OnKey(int virtualKey) { Show(Door().KeyDown(virtualKey)); }
    void OnMenu(MenuItem item);
    // The door, told first how often the screen shows a new picture: read at every event,
    // as the window may have gone to another screen.
    FrontDoor& Door();
    // Shows what the door said: the check marks, the notice, the face (painted before it
    // returns with paintNow, a frame's wake: a sent paint, where a posted one would wake the
    // event loop once more for every frame), the pause and the next wake.
    void Show(const DoorShow& show, bool paintNow = false);
    // Brings the face's picture up to the game and the window; `now` paints it at once.
    void ShowFace(bool now);

    std::unique_ptr<RealClock> ownClock_;
    FrontDoor door_;
    QTimer wake_;
    std::function<void(bool)> pauseListener_;

    ScaledView* view_ = nullptr;
    FaceWidget* face_ = nullptr;
    std::map<MenuItem, QAction*> checkItems_;
    std::optional<std::string> shownNotice_;  // the face's tooltip, as last set
    std::unique_ptr<MeasureTrace> trace_;  // only when a measurement asks for it
};
