// SPDX-License-Identifier: MIT
// The game window on screen. It owns no rules: it drives the core's clock from a
// monotonic clock, hands it keys and menu clicks, and after every event copies the
// face the front end draws of the game.
#pragma once
#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "frontend/face_canvas.h"
#include "frontend/front_end.h"
#include "frontend/save_notice.h"
#include "frontend/view_decor.h"
#include "frontend/window_fit.h"
#include "rules/game_window.h"

class QAction;
class FaceWidget;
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
    std::int64_t VirtualNow() const { return front_.VirtualNow(); }

    // The Pause key, P and a pad's Start: pause or go on, during play only.
    void TogglePause();
    bool Paused() const { return front_.Paused(); }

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
    void SideWindowsClosed() { ApplyPause(front_.SideWindowsClosed()); }

    // The finish screen says so when the save of its score failed.
    void WatchScoreSaves(const ScoreBook* scores);
    // The rank the last finished game took in the table, for the High Score window.
    std::optional<int> LastRank() const { return decor_.Plate().LastRank(); }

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
    void OnKey(int virtualKey);
    void OnMenu(MenuItem item);
    // Brings the widgets up to the game. With paintNow the view's changes are painted before it
    // returns (a frame's wake): a sent paint, where a posted one would wake the event loop once
    // more for every frame.
    void AfterEvent(bool paintNow = false);
    void ScheduleNext();
    void SyncMenu();
    void SetPause(PlayPause::Reason reason, bool on);
    void ApplyPause(FrontEnd::PauseStep step);
    void ShowPause();
    void SyncSaveNotice();
    // Brings the face's picture up to the game and the window; `now` paints it at once.
    void ShowFace(bool now);

    GameWindow& core_;
    std::unique_ptr<RealClock> ownClock_;
    FrontEnd front_;
    QTimer wake_;
    std::function<void(bool)> pauseListener_;

    ScaledView* view_ = nullptr;
    ViewDecor decor_;  // what the view shows beyond and over the map
    FaceWidget* face_ = nullptr;
    // The menu's check marks as last shown: a wake sets only what changed.
    std::optional<MenuChecks> syncedMenu_;
    std::map<MenuItem, QAction*> checkItems_;
    std::unique_ptr<MeasureTrace> trace_;  // only when a measurement asks for it
    SaveNotice saveNotice_;
    bool saveFailed_ = false;  // the finish screen says the score was not saved
};
