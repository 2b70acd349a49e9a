// SPDX-License-Identifier: MIT
// The counters around the viewport and the frame-rate label.
#include "rules/game_window.h"
#include "model/score_table.h"

namespace {
// The charges: two digits at least, all of them from 100 on.
std::string ChargesText(Int16 count) {
    const std::string digits = std::to_string(count);
    return count < 10 ? "0" + digits : digits;
}

// The score: zero-filled to seven characters, all the digits beyond that.
std::string ScoreDigits(std::int64_t score) {
    const std::string digits = std::to_string(score);
    return digits.size() < 7 ? std::string(7 - digits.size(), '0') + digits : digits;
}

// The tick runs as often as the timers allow, so a text is rewritten only when the
// number it shows has changed; "06" and "6" are the same number.
void RewriteIfDifferent(Control& label, std::int64_t value, const std::string& text) {
    if (LeadingNumber(label.caption) != value) label.caption = text;
}

// What the counters around the view show for the state.
void ShowHud(const GameState& state, WindowControls& c) {
    if (state.Lives >= 0 && state.Lives <= 3) {
        c.Life1.visible = state.Lives >= 1;
        c.Life2.visible = state.Lives >= 2;
        c.Life3.visible = state.Lives >= 3;
    }
    if (state.Weapon >= Weapon::Match && state.Weapon <= Weapon::Bomb) {
        c.Match.visible = state.Weapon == Weapon::Match;
        c.Lighter.visible = state.Weapon == Weapon::Lighter;
        c.Bomb.visible = state.Weapon == Weapon::Bomb;
        c.Infin.visible = state.Weapon == Weapon::Match;
        c.Ammo.visible = state.Weapon != Weapon::Match;
    }
    if (state.Weapon == Weapon::Lighter || state.Weapon == Weapon::Bomb) {
        const Int16 count = state.Weapon == Weapon::Lighter ? state.LighterAmmo : state.BombAmmo;
        RewriteIfDifferent(c.Ammo, count, ChargesText(count));
    }
    RewriteIfDifferent(c.ScoreLabel, state.Score.Value(), ScoreDigits(state.Score.Value()));
}
}  // namespace

void GameWindow::HudTick() { ShowHud(state_, controls_); }

bool GameWindow::HudOutOfDate() const {
    WindowControls shown = controls_;
    ShowHud(state_, shown);
    return !(shown == controls_);
}

void GameWindow::FrameRateTick() {
    // Kept quirk: FrameCount is empty until the first frame, so the very first tick shows no digits.
    controls_.FPSLabel.caption = "FPS: " + state_.FrameCount.Text();
    state_.FrameCount = 0;
}
