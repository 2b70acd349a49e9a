// SPDX-License-Identifier: MIT
// The game window's events: timer ticks, the key dispatcher, menu clicks, load and close.
#include "rules/game_window.h"

#include <array>

const char* ModeName(Mode mode) {
    switch (mode) {
    case Mode::Loading: return "Loading";
    case Mode::TitleMenu: return "TitleMenu";
    case Mode::Playing: return "Playing";
    case Mode::CaughtPause: return "CaughtPause";
    case Mode::NameEntry: return "NameEntry";
    case Mode::FinishScreen: return "FinishScreen";
    case Mode::Other: break;
    }
    return "Other";
}

GameWindow::GameWindow(Ports& ports, const Pictures& pictures)
    : ports_(ports),
      scores_(ports.scores ? *ports.scores : noScores_),
      pictures_(pictures),
      clock_(timers_, [this](Timer timer) { TimerTick(timer); }),
      grid_(pictures.Map) {}

void GameWindow::WindowLoad() {
    LoadHighscore();
    timers_.Enable(Timer::Loading);
}

void GameWindow::TimerTick(Timer timer) {
    if (ended_) return;
    switch (timer) {
    case Timer::Frame: FrameTick(); break;
    case Timer::Growth: GrowthTick(); break;
    case Timer::Hud: CalculateRandom(); HudTick(); break;
    case Timer::Loading: LoadingTick(); break;
    case Timer::Pursuers: CalculateEnemy(); break;
    case Timer::CaughtPause: PauseEndTick(); break;
    case Timer::NameBlink: NameEntryTick(); break;
    case Timer::Title: TitleTick(); break;
    case Timer::FinishDelay: FinishReadyTick(); break;
    case Timer::PowerUps: CalculatePowerPos(); break;
    case Timer::Seconds: FrameRateTick(); MusicTick(); break;
    }
}

// Kept quirk: four blocks in a fixed order, each guard tested when its block is reached: a key that
// switches modes cannot also be acted on by the block of the new mode.
void GameWindow::KeyDown(int virtualKey) {
    if (ended_) return;
    if (timers_.Enabled(Timer::Frame)) GameKeys(virtualKey);
    if (timers_.Enabled(Timer::NameBlink)) NameEntryKeys(virtualKey);
    if (timers_.Enabled(Timer::Title)) TitleKeys(virtualKey);
    if (state_.ResetReady == kTrue && virtualKey == Key::Ctrl) Reset();
}

void GameWindow::MenuClick(MenuItem item) {
    if (ended_) return;
    switch (item) {
    case MenuItem::NewMenu:
        // During loading a Reset would stop the sequence for good and leave the loading
        // picture over every screen; the sequence ends with its own Reset a moment later.
        if (CurrentMode() != Mode::Loading) Reset();
        break;
    case MenuItem::QuitMenu: EndProgram(); break;
    default: MenuSwitch(item); break;
    }
}

void GameWindow::WindowClose() {
    if (ended_) return;
    MciToEveryTune("close");
    EndProgram();
}

void GameWindow::EndProgram() {
    ended_ = true;
    clock_.Stop();
    ports_.end.End();
}

bool GameWindow::TickIsNoticed(Timer timer) const {
    switch (timer) {
    // A grown building, a pursuer's step and a power-up's place show with the next frame,
    // whose timer runs whenever theirs do; the finish delay only lets Ctrl count, and a key
    // catches the clock up before it is handled.
    case Timer::Growth:
    case Timer::Pursuers:
    case Timer::PowerUps:
    case Timer::FinishDelay: return false;
    case Timer::Hud: return HudOutOfDate();
    case Timer::Title: return grid_.Operations() != TitlePicture();
    default: return true;
    }
}

std::optional<std::int64_t> GameWindow::NextNoticedDue() const {
    std::optional<std::int64_t> next;
    for (const Timer timer : kAllTimers)
        if (timers_.Enabled(timer) && (!next || timers_.Due(timer) < *next) && TickIsNoticed(timer)) next = timers_.Due(timer);
    return next;
}

Mode GameWindow::CurrentMode() const {
    struct ModeTimers {
        Mode mode;
        std::array<bool, kTimerCount> on;
    };
    // Which timers run in each mode, in timer-number order (Frame first, Seconds last).
    static constexpr std::array<ModeTimers, 6> kModes{{
        {Mode::Loading, {false, false, true, true, false, false, false, false, false, false, true}},
        {Mode::TitleMenu, {false, false, false, false, false, false, false, true, false, false, true}},
        {Mode::Playing, {true, true, true, false, true, false, false, false, false, true, true}},
        {Mode::CaughtPause, {false, false, false, false, false, true, false, false, false, true, true}},
        {Mode::NameEntry, {false, false, false, false, false, false, true, false, false, true, true}},
        {Mode::FinishScreen, {false, false, false, false, false, false, false, false, true, true, true}},
    }};
    for (const ModeTimers& candidate : kModes) {
        bool match = true;
        for (const Timer timer : kAllTimers)
            match = match && timers_.Enabled(timer) == candidate.on[static_cast<std::size_t>(TimerNumber(timer) - 1)];
        if (!match) continue;
        if (candidate.mode == Mode::Loading && !controls_.LoadingScreen.visible) continue;
        if (candidate.mode == Mode::NameEntry && !controls_.NameLabel.visible) continue;
        return candidate.mode;
    }
    return Mode::Other;
}
