// SPDX-License-Identifier: MIT
// The real-time driver of the game's clock and the pause rules.
#include "front_end.h"

#include <algorithm>

#include "catch_up.h"
#include "session_recorder.h"

bool InPlay(Mode mode) { return mode == Mode::Playing || mode == Mode::CaughtPause; }

bool IsPauseKey(int virtualKey) { return virtualKey == Key::Pause || virtualKey == 'P'; }

bool OpensSideWindow(MenuItem item) {
    return item == MenuItem::AboutMenu || item == MenuItem::StoryMenu || item == MenuItem::HighScoreMenu ||
           item == MenuItem::GameMenu;
}

std::int64_t ScreenFrameMs(double hertz) {
    if (!(hertz >= 20 && hertz <= 1000)) return 0;
    return static_cast<std::int64_t>(1000 / hertz);
}

void FrontEnd::CatchUp() { CatchUpAt(clock_.Ms()); }

void FrontEnd::CatchUpAt(std::int64_t real) {
    const CatchUpStep step = CatchUpTarget(core_.Now(), core_.NextNoticedDue(), VirtualAt(real));
    lost_ += step.lost;
    core_.AdvanceTo(step.target);
    caughtUpAt_ = real;
}

std::optional<std::int64_t> FrontEnd::NextWakeIn() const {
    if (core_.Ended() || pause_.Paused()) return std::nullopt;
    // Ticks that change nothing on screen or in the speakers run in the catch-up of the
    // next wake or event.
    const auto next = core_.NextNoticedDue();
    if (!next) return std::nullopt;
    const std::int64_t real = clock_.Ms();
    const std::int64_t untilDue = *next - VirtualAt(real);
    // Only play's frames are paced: the loading bar's ticks bring the title no later.
    const std::int64_t untilScreen = caughtUpAt_ && InPlay() ? *caughtUpAt_ + shortestWake_ - real : 0;
    return std::max<std::int64_t>({0, untilDue, untilScreen});
}

bool FrontEnd::Key(int virtualKey) {
    if (pause_.Paused()) return false;
    CatchUp();
    if (recorder_) recorder_->Key(core_.Now(), virtualKey);
    core_.KeyDown(virtualKey);
    return true;
}

bool FrontEnd::Menu(MenuItem item) {
    CatchUp();
    if (recorder_) recorder_->Menu(core_.Now(), item);
    core_.MenuClick(item);
    return pause_.Paused() && !InPlay() && pause_.Clear(clock_.Ms());
}

void FrontEnd::Close() {
    if (core_.Ended()) return;
    CatchUp();
    if (recorder_) recorder_->Close(core_.Now());
    core_.WindowClose();
}

void FrontEnd::OnMusicSwitch(std::function<void(bool)> listener) {
    musicSwitch_ = std::move(listener);
    musicOn_ = core_.Menu().MusicMenu;
    if (musicSwitch_) musicSwitch_(musicOn_);
}

void FrontEnd::NoticeMusic() {
    if (core_.Menu().MusicMenu == musicOn_) return;
    musicOn_ = core_.Menu().MusicMenu;
    if (musicSwitch_) musicSwitch_(musicOn_);
}

FrontEnd::PauseStep FrontEnd::SetPause(PlayPause::Reason reason, bool on) {
    if (on && (!InPlay() || core_.Ended())) return {};
    PauseStep step;
    // One reading of the clock for both: read twice, a millisecond could pass between them
    // and the game would go on one step past what the window showed when it paused.
    const std::int64_t now = clock_.Ms();
    if (on && !pause_.Paused()) {
        CatchUpAt(now);  // the game stops where real time has brought it
        step.caughtUp = true;
    }
    step.changed = pause_.Set(reason, on, now);
    return step;
}

FrontEnd::PauseStep FrontEnd::TogglePause() {
    if (pause_.Paused()) return {false, pause_.Clear(clock_.Ms())};
    return SetPause(PlayPause::Reason::Player, true);
}
