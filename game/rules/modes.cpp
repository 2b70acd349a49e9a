// SPDX-License-Identifier: MIT
// The game's modes and the changes between them: loading, the title screen, a new
// game, the end of the pause after a capture and the finish screen's delay.
#include "model/reply_number.h"
#include "ports/media_command.h"
#include "rules/game_window.h"

namespace {
constexpr double kLoadBarStep = 48.75;  // four tunes fill the 195-pixel bar
constexpr int kViewLeft = -216;
constexpr int kViewTop = -200;
}  // namespace

void GameWindow::LoadingTick() {
    switch (state_.Counter.Value()) {
    case 0: MciToEveryTune("close"); break;
    case 1: OpenTune("\\Music\\Game.xfm", kGameTune); controls_.LoadBar.width += kLoadBarStep; break;
    case 2: OpenTune("\\Music\\GameOver.xfm", kGameOverTune); controls_.LoadBar.width += kLoadBarStep; break;
    case 3: OpenTune("\\Music\\Score.xfm", kScoreTune); controls_.LoadBar.width += kLoadBarStep; break;
    case 4: OpenTune("\\Music\\Title.xfm", kTitleTune); controls_.LoadBar.width += kLoadBarStep; break;
    case 6:
        MciStatus(std::string("status ") + kGameTune + " length");
        // Kept quirk: no number (the game tune did not open): the length stays empty, which no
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
    ResetCamera();
    for (Control* c : {&controls_.ScoreText, &controls_.NameLabel, &controls_.ScoreBack, &controls_.ScoreLabel})
        c->visible = false;
    state_.ResetReady = kFalse;
    for (Control* c : {&controls_.Match, &controls_.Lighter, &controls_.Bomb, &controls_.Ammo, &controls_.Infin,
                       &controls_.Life1, &controls_.Life2, &controls_.Life3})
        c->visible = false;
    for (const Timer timer : {Timer::Frame, Timer::Growth, Timer::Hud, Timer::Loading, Timer::Pursuers,
                              Timer::CaughtPause, Timer::NameBlink})
        timers_.Disable(timer);
    timers_.Enable(Timer::Title);
    timers_.Disable(Timer::FinishDelay);
    timers_.Disable(Timer::PowerUps);
    MciToEveryTune("stop");
    PlayTune(kTitleTune);
}

void GameWindow::TitleTick() {
    ClearMap();
    for (const DrawOp& op : TitlePicture()) grid_.Draw(op);
}

// The title screen and the arrow at the chosen line, as the title tick draws them.
std::vector<DrawOp> GameWindow::TitlePicture() const {
    std::vector<DrawOp> ops;
    if (const Sprite* screen = pictures_.StartingScreen.Image(1)) ops.push_back({screen, 216, 200, DrawStyle::Opaque});
    if (const Sprite* arrow = pictures_.Arrow.Image(1))
        ops.push_back({arrow, 240, state_.MenuChoice.Value() == 1 ? 357 : 375, DrawStyle::Transparent});
    return ops;
}

// The title's two choices: start a game, or the score table.
void GameWindow::TitleKeys(int virtualKey) {
    if (virtualKey == Key::Down) state_.MenuChoice = 2;
    if (virtualKey == Key::Up) state_.MenuChoice = 1;
    if (virtualKey != Key::Ctrl) return;
    if (state_.MenuChoice.Value() == 1)
        StartGame();
    else
        ports_.windows.Show(SideWindow::HighScores);
}

void GameWindow::StartGame() {
    state_.PlayerFrame = 1;
    state_.LighterPickupX = state_.LighterPickupY = state_.BombPickupX = state_.BombPickupY = -1;
    PutActorsAtStart();
    state_.Weapon = Weapon::Match;
    state_.LighterAmmo = 6;
    state_.BombAmmo = 3;
    state_.Lives = 3;
    state_.Score = 0;
    ResetCamera();
    SetPlayTimers(true);
    timers_.Disable(Timer::Title);
    timers_.Enable(Timer::PowerUps);
    for (Control* c : {&controls_.ScoreText, &controls_.ScoreBack, &controls_.ScoreLabel}) c->visible = true;
    SeedCity();
    StopTune(kTitleTune);
    PlayTune(kGameTune);
}

void GameWindow::PauseEndTick() {
    if (state_.Lives < 0) {
        SetPlayTimers(false);
        timers_.Disable(Timer::CaughtPause);
        timers_.Enable(Timer::NameBlink);
        state_.PickCol = 1;
        state_.PickRow = 1;
        ResetCamera();
        controls_.NameLabel.visible = true;
        StopTune(kGameTune);
        PlayTune(kScoreTune);
        controls_.NameLabel.left = 226;
        controls_.NameLabel.top = 382;
        for (Control* c : {&controls_.Match, &controls_.Lighter, &controls_.Bomb, &controls_.Infin, &controls_.Ammo})
            c->visible = false;
        controls_.NameLabel.caption.clear();
        return;
    }
    ClearMap();
    PutActorsAtStart();
    ResetCamera();
    SetPlayTimers(true);
    timers_.Disable(Timer::CaughtPause);
}

void GameWindow::FinishReadyTick() { state_.ResetReady = kTrue; }

void GameWindow::SetPlayTimers(bool on) {
    for (const Timer timer : kPlayTimers) timers_.SetEnabled(timer, on);
}

// The player in the middle, the officers in the top corners, the fire fighter at the right.
void GameWindow::PutActorsAtStart() {
    state_.PlayerX = 7, state_.PlayerY = 13;
    state_.Cop1X = 1, state_.Cop1Y = 1;
    state_.Cop2X = 26, state_.Cop2Y = 1;
    state_.FighterX = 26, state_.FighterY = 12;
}

// The view's start: the player's start cell (7, 13) at the same place as always.
void GameWindow::ResetCamera() {
    controls_.Grid.left = kViewLeft;
    controls_.Grid.top = kViewTop;
}
