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
}  // namespace

void GameWindow::HudTick() {
    WindowControls& c = controls_;
    if (state_.Lives >= 0 && state_.Lives <= 3) {
        c.Life1.visible = state_.Lives >= 1;
        c.Life2.visible = state_.Lives >= 2;
        c.Life3.visible = state_.Lives >= 3;
    }
    if (state_.Weapon >= Weapon::Match && state_.Weapon <= Weapon::Bomb) {
        c.Match.visible = state_.Weapon == Weapon::Match;
        c.Lighter.visible = state_.Weapon == Weapon::Lighter;
        c.Bomb.visible = state_.Weapon == Weapon::Bomb;
        c.Infin.visible = state_.Weapon == Weapon::Match;
        c.Ammo.visible = state_.Weapon != Weapon::Match;
    }
    if (state_.Weapon == Weapon::Lighter || state_.Weapon == Weapon::Bomb) {
        const Int16 count = state_.Weapon == Weapon::Lighter ? state_.LighterAmmo : state_.BombAmmo;
        RewriteIfDifferent(c.Ammo, count, ChargesText(count));
    }
    RewriteIfDifferent(c.ScoreLabel, state_.Score.Value(), ScoreDigits(state_.Score.Value()));
}

void GameWindow::FrameRateTick() {
    // Kept quirk: FrameCount is empty until the first frame, so the very first tick shows no digits.
    controls_.FPSLabel.caption = "FPS: " + state_.FrameCount.Text();
    state_.FrameCount = 0;
}
