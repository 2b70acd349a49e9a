// SPDX-License-Identifier: MIT
// The File menu's switches and the Help menu's side windows. Every item works in every
// mode; the switches live only in their check marks, for this run.
#include "rules/game_window.h"

namespace {
constexpr int kTurboIntervalMs = 1;
}  // namespace

void GameWindow::MenuSwitch(MenuItem item) {
    switch (item) {
    case MenuItem::SoundMenu: menu_.SoundMenu = !menu_.SoundMenu; break;
    case MenuItem::MusicMenu: menu_.MusicMenu = !menu_.MusicMenu; break;
    case MenuItem::TurboMenu: {
        // Kept quirk: only the interval says whether turbo is on; it outlasts Reset and new games.
        const bool turbo = timers_.Interval(Timer::Frame) == kFrameIntervalMs;
        timers_.SetInterval(Timer::Frame, turbo ? kTurboIntervalMs : kFrameIntervalMs);
        menu_.TurboMenu = turbo;
        break;
    }
    case MenuItem::FPSMenu:
        controls_.FPSLabel.visible = !controls_.FPSLabel.visible;
        menu_.FPSMenu = controls_.FPSLabel.visible;
        break;
    case MenuItem::AboutMenu: ports_.windows.Show(SideWindow::About); break;
    case MenuItem::StoryMenu: ports_.windows.Show(SideWindow::Story); break;
    case MenuItem::HighScoreMenu: ports_.windows.Show(SideWindow::HighScores); break;
    case MenuItem::GameMenu: ports_.windows.Show(SideWindow::HowToPlay); break;
    case MenuItem::NewMenu:
    case MenuItem::QuitMenu: break;  // the window's own events
    }
}
