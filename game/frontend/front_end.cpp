// SPDX-License-Identifier: MIT
// The real-time driver of the game's clock and the pause rules.
#include "front_end.h"

#include <algorithm>

#include "catch_up.h"
#include "session_recorder.h"

bool InPlay(Mode mode) { return mode == Mode::Playing || mode == Mode::CaughtPause; }

bool IsPauseKey(int virtualKey) { return virtualKey == Key::Pause || virtualKey == 'P'; }

void FrontEnd::CatchUp() {
    const CatchUpStep step = CatchUpTarget(core_.Now(), core_.NextNoticedDue(), VirtualNow());
    lost_ += step.lost;
    core_.AdvanceTo(step.target);
}

std::optional<std::int64_t> FrontEnd::NextWakeIn() const {
    if (core_.Ended() || pause_.Paused()) return std::nullopt;
    // Ticks that change nothing on screen or in the speakers run in the catch-up of the
    // next wake or event.
    const auto next = core_.NextNoticedDue();
    if (!next) return std::nullopt;
    return std::max<std::int64_t>(0, *next - VirtualNow());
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

FrontEnd::PauseStep FrontEnd::SetPause(PlayPause::Reason reason, bool on) {
    if (on && (!InPlay() || core_.Ended())) return {};
    PauseStep step;
    if (on && !pause_.Paused()) {
        CatchUp();  // the game stops where real time has brought it
        step.caughtUp = true;
    }
    step.changed = pause_.Set(reason, on, clock_.Ms());
    return step;
}

FrontEnd::PauseStep FrontEnd::TogglePause() {
    if (pause_.Paused()) return {false, pause_.Clear(clock_.Ms())};
    return SetPause(PlayPause::Reason::Player, true);
}
