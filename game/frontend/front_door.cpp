// SPDX-License-Identifier: MIT
// The window's calls as the game's events, and the record of what they changed.
#include "frontend/front_door.h"

#include <algorithm>

#include "frontend/front_end.h"
#include "frontend/menu_table.h"
#include "frontend/save_notice.h"
#include "frontend/view_decor.h"
#include "rules/game_window.h"

std::shared_ptr<GameWindow> LoadedGame(Ports& ports, const Pictures& pictures) {
    auto game = std::make_shared<GameWindow>(ports, pictures);
    game->WindowLoad();
    return game;
}

struct FrontDoor::Parts {
    Parts(GameWindow& core, SessionRecorder* recorder, const RealClock& clock)
        : core(core), front(core, recorder, clock) {}

    // The show being gathered for the window by the call under way.
    DoorShow show;

    GameWindow& core;
    FrontEnd front;
    ViewDecor decor;  // what the view shows beyond and over the map
    SaveNotice saveNotice;
    std::optional<std::string> saveFailure;  // the finish screen says the score was not saved
    std::optional<MenuChecks> shownChecks;   // the check marks as the window last showed them

    DoorShow Take() {
        DoorShow out = std::move(show);
        show = DoorShow();
        out.paused = front.Paused();
        out.saveNotice = saveFailure;
        if (out.ended) {
            out = DoorShow();  // nothing else counts then
            out.ended = true;
        }
        return out;
    }

    void ScheduleNext() {
        show.rewake = true;
        show.wakeIn = front.NextWakeIn();
    }

    void SyncMenu() {
        const MenuChecks& checks = core.Menu();
        front.NoticeMusic();
        if (shownChecks == checks) return;
        for (const MenuHeading& heading : GameMenus())
            for (const MenuEntry& entry : heading.entries) {
                if (entry.separator) continue;
                const auto on = MenuChecked(checks, entry.item);
                if (!on) continue;
                if (shownChecks && MenuChecked(*shownChecks, entry.item) == on) continue;
                // A later change in the same call replaces an earlier one.
                const auto same = std::find_if(show.checks.begin(), show.checks.end(),
                                               [&](const auto& c) { return c.first == entry.item; });
                if (same != show.checks.end())
                    same->second = *on;
                else
                    show.checks.emplace_back(entry.item, *on);
            }
        shownChecks = checks;
    }

    void SyncSaveNotice() {
        if (saveNotice.Watching()) saveFailure = saveNotice.Update(core.CurrentMode());
    }

    // Brings everything the window shows up to the game after one of its events.
    void AfterEvent() {
        if (core.Ended()) {
            show.ended = true;
            return;
        }
        decor.Observe(core);
        SyncMenu();
        SyncSaveNotice();
        show.face = true;
        // The capture banner and the finish screen ask to be shown at once; everything else
        // is shown with the next paint.
        if (core.MapRefreshRequested()) show.faceNow = true;
        core.ClearMapRefresh();
    }

    // The pause came or went: the plate over the view, clear of the player, and no wake
    // while it holds.
    void ShowPause() {
        show.face = true;
        show.pauseChanged = true;
        ScheduleNext();
    }

    void ApplyPause(FrontEnd::PauseStep step) {
        if (step.caughtUp) AfterEvent();  // the game as it stands when the pause begins
        if (step.changed) ShowPause();
    }

    void SetPause(PlayPause::Reason reason, bool on) { ApplyPause(front.SetPause(reason, on)); }
};

FrontDoor::FrontDoor(GameWindow& core, SessionRecorder* recorder, const RealClock& clock)
    : p_(std::make_unique<Parts>(core, recorder, clock)) {}

FrontDoor::~FrontDoor() = default;

DoorShow FrontDoor::Start() {
    p_->AfterEvent();
    p_->ScheduleNext();
    return p_->Take();
}

DoorShow FrontDoor::KeyDown(int virtualKey) {
    if (p_->core.Ended()) return p_->Take();
    // The Pause key and P during play are the window's, never the game's.
    if (p_->front.TakesAsPause(virtualKey)) return TogglePause();
    if (!p_->front.Key(virtualKey)) return p_->Take();  // a held game takes no keys
    p_->AfterEvent();
    p_->ScheduleNext();
    return p_->Take();
}

DoorShow FrontDoor::Menu(MenuItem item) {
    if (p_->core.Ended()) return p_->Take();
    if (p_->front.Menu(item)) p_->ShowPause();  // Reset leaves play, and its pause
    // A player reading a side window is not playing: the game waits as when its window is left.
    if (OpensSideWindow(item)) p_->SetPause(PlayPause::Reason::Aside, true);
    p_->AfterEvent();
    p_->ScheduleNext();
    return p_->Take();
}

DoorShow FrontDoor::TogglePause() {
    p_->ApplyPause(p_->front.TogglePause());
    return p_->Take();
}

DoorShow FrontDoor::Wake() {
    // A wake that was on its way as the game paused or ended brings nothing.
    if (p_->core.Ended() || p_->front.Paused()) return p_->Take();
    p_->front.CatchUp();
    p_->AfterEvent();
    p_->ScheduleNext();
    return p_->Take();
}

DoorShow FrontDoor::Away(bool away) {
    p_->SetPause(PlayPause::Reason::Away, away);
    return p_->Take();
}

DoorShow FrontDoor::Returned() {
    p_->SetPause(PlayPause::Reason::Aside, false);
    return p_->Take();
}

DoorShow FrontDoor::SideWindowsClosed() {
    p_->ApplyPause(p_->front.SideWindowsClosed());
    return p_->Take();
}

DoorShow FrontDoor::Close() {
    p_->front.Close();
    p_->AfterEvent();
    return p_->Take();
}

DoorShow FrontDoor::WatchScoreSaves(const ScoreBook* scores) {
    p_->saveNotice.Watch(scores);
    p_->SyncSaveNotice();
    p_->show.face = true;
    return p_->Take();
}

DoorShow FrontDoor::RunTestTime(std::int64_t ms, const std::function<void(std::int64_t)>& advance) {
    constexpr std::int64_t kStep = 10;  // the shortest tick: never a stall
    for (std::int64_t done = 0; done < ms && !p_->core.Ended();) {
        const std::int64_t step = std::min(kStep, ms - done);
        advance(step);
        done += step;
        if (!p_->front.Paused()) p_->front.CatchUp();
    }
    p_->AfterEvent();
    return p_->Take();
}

const std::vector<FaceRect>& FrontDoor::DrawFace(FaceCanvas& canvas, int factor) const {
    return canvas.Update(p_->core, p_->decor, {p_->front.Paused(), p_->saveFailure.has_value()}, factor);
}

void FrontDoor::DrawFaceAfresh(FaceCanvas& canvas, int factor) const {
    ViewDecor decor = p_->decor;
    canvas.Update(p_->core, decor, {p_->front.Paused(), p_->saveFailure.has_value()}, factor);
}

void FrontDoor::SetScreenRate(double hertz) { p_->front.SetShortestWake(ScreenFrameMs(hertz)); }

void FrontDoor::OnMusicSwitch(std::function<void(bool)> listener) { p_->front.OnMusicSwitch(std::move(listener)); }

bool FrontDoor::Paused() const { return p_->front.Paused(); }
bool FrontDoor::Ended() const { return p_->core.Ended(); }
std::int64_t FrontDoor::VirtualNow() const { return p_->front.VirtualNow(); }
std::optional<int> FrontDoor::LastRank() const { return p_->decor.Plate().LastRank(); }
const char* FrontDoor::ModeName() const { return ::ModeName(p_->core.CurrentMode()); }
int FrontDoor::ModeNumber() const { return static_cast<int>(p_->core.CurrentMode()); }
bool FrontDoor::OnTitle() const { return p_->core.CurrentMode() == Mode::TitleMenu; }
std::int64_t FrontDoor::SecondsDue() const { return p_->core.Timers().Due(Timer::Seconds); }
const std::string& FrontDoor::FpsCaption() const { return p_->core.Controls().FPSLabel.caption; }
