// The game's modes and the changes between them: loading, the title screen, a new
// game, the end of the pause after a capture and the finish screen's delay.
#include "rules/game_window.h"

namespace {
constexpr double kLoadBarStep = 48.75;  // four tunes fill the 195-pixel bar
constexpr int kViewLeft = -216;
constexpr int kViewTop = -200;
constexpr const char* kAliases[] = {"mid1", "mid2", "mid3", "mid4"};
}  // namespace

void GameWindow::LoadingTick() {
    switch (state_.Counter.Value()) {
    case 0:
        for (const char* alias : kAliases) Mci(std::string("close ") + alias);
        break;
    case 1: OpenTune("\\Music\\Game.xfm", "mid4"); controls_.LoadBar.width += kLoadBarStep; break;
    case 2: OpenTune("\\Music\\GameOver.xfm", "mid3"); controls_.LoadBar.width += kLoadBarStep; break;
    case 3: OpenTune("\\Music\\Score.xfm", "mid2"); controls_.LoadBar.width += kLoadBarStep; break;
    case 4: OpenTune("\\Music\\Title.xfm", "mid1"); controls_.LoadBar.width += kLoadBarStep; break;
    case 6:
        MciStatus("status mid4 length");
        // No number (the game tune did not open): the length stays empty, which no
        // position text ever equals, so the game tune is never restarted.
        if (auto length = ReplyNumberText(state_.MciReply)) state_.MusicLength = *length;
        controls_.LoadingScreen.visible = false;
        Reset();
        break;
    default: break;
    }
    state_.Counter += 1;
}

void GameWindow::Reset() {
    state_.ApplyReset();
    controls_.Grid.left = kViewLeft;
    controls_.Grid.top = kViewTop;
    for (Control* c : {&controls_.ScoreText, &controls_.NameLabel, &controls_.ScoreBack, &controls_.ScoreLabel})
        c->visible = false;
    state_.ResetReady = kFalse;
    for (Control* c : {&controls_.Match, &controls_.Lighter, &controls_.Bomb, &controls_.Ammo, &controls_.Infin,
                       &controls_.Life1, &controls_.Life2, &controls_.Life3})
        c->visible = false;
    for (int n = 1; n <= 7; ++n) timers_.Disable(n);
    timers_.Enable(8);
    timers_.Disable(9);
    timers_.Disable(10);
    for (const char* alias : kAliases) Mci(std::string("stop ") + alias);
    Mci("play mid1 from 0");
}

void GameWindow::TitleTick() {
    ClearMap();
    DrawSprite(pictures_.StartingScreen, 1, 216, 200, DrawStyle::Opaque);
    DrawSprite(pictures_.Arrow, 1, 240, state_.MenuChoice.Value() == 1 ? 357 : 375);
}

void GameWindow::StartGame() {
    state_.PlayerFrame = 1;
    state_.LighterPickupX = state_.LighterPickupY = state_.BombPickupX = state_.BombPickupY = -1;
    state_.Cop1X = 1, state_.Cop1Y = 1;
    state_.Cop2X = 26, state_.Cop2Y = 1;
    state_.FighterX = 26, state_.FighterY = 12;
    state_.Weapon = 1;
    state_.PlayerX = 7, state_.PlayerY = 13;
    state_.LighterAmmo = 6;
    state_.BombAmmo = 3;
    state_.Lives = 3;
    state_.Score = 0;
    controls_.Grid.left = kViewLeft;
    controls_.Grid.top = kViewTop;
    for (int n : {1, 2, 3, 5}) timers_.Enable(n);
    timers_.Disable(8);
    timers_.Enable(10);
    for (Control* c : {&controls_.ScoreText, &controls_.ScoreBack, &controls_.ScoreLabel}) c->visible = true;
    SeedCity();
    Mci("stop mid1");
    Mci("play mid4 from 0");
}

void GameWindow::PauseEndTick() {
    if (state_.Lives < 0) {
        for (int n : {1, 2, 3, 5, 6}) timers_.Disable(n);
        timers_.Enable(7);
        state_.PickCol = 1;
        state_.PickRow = 1;
        controls_.Grid.left = kViewLeft;
        controls_.Grid.top = kViewTop;
        controls_.NameLabel.visible = true;
        Mci("stop mid4");
        Mci("play mid2 from 0");
        controls_.NameLabel.left = 226;
        controls_.NameLabel.top = 382;
        for (Control* c : {&controls_.Match, &controls_.Lighter, &controls_.Bomb, &controls_.Infin, &controls_.Ammo})
            c->visible = false;
        controls_.NameLabel.caption.clear();
        return;
    }
    ClearMap();
    state_.PlayerX = 7, state_.PlayerY = 13;
    state_.Cop1X = 1, state_.Cop1Y = 1;
    state_.Cop2X = 26, state_.Cop2Y = 1;
    state_.FighterX = 26, state_.FighterY = 12;
    controls_.Grid.left = kViewLeft;
    controls_.Grid.top = kViewTop;
    for (int n : {1, 2, 3, 5}) timers_.Enable(n);
    timers_.Disable(6);
}

void GameWindow::FinishReadyTick() { state_.ResetReady = kTrue; }
