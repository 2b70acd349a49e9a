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
    : ports_(ports), pictures_(pictures),
      clock_(timers_, [this](int timer) { TimerTick(timer); }),
      grid_(pictures.Map) {}

void GameWindow::WindowLoad() {
    LoadHighscore();
    timers_.Enable(4);
}

void GameWindow::TimerTick(int timer) {
    if (ended_) return;
    switch (timer) {
    case 1: FrameTick(); break;
    case 2: GrowthTick(); break;
    case 3: CalculateRandom(); HudTick(); break;
    case 4: LoadingTick(); break;
    case 5: CalculateEnemy(); break;
    case 6: PauseEndTick(); break;
    case 7: NameEntryTick(); break;
    case 8: TitleTick(); break;
    case 9: FinishReadyTick(); break;
    case 10: CalculatePowerPos(); break;
    case 11: FrameRateTick(); MusicTick(); break;
    default: break;
    }
}

// Four blocks in a fixed order, each guard tested when its block is reached: a key that
// switches modes cannot also be acted on by the block of the new mode.
void GameWindow::KeyDown(int virtualKey) {
    if (ended_) return;
    if (timers_.Enabled(1)) GameKeys(virtualKey);
    if (timers_.Enabled(7)) NameEntryKeys(virtualKey);
    if (timers_.Enabled(8)) {
        if (virtualKey == Key::Down) state_.MenuChoice = 2;
        if (virtualKey == Key::Up) state_.MenuChoice = 1;
        if (virtualKey == Key::Ctrl) {
            if (state_.MenuChoice.Value() == 1)
                StartGame();
            else
                ports_.windows.Show(SideWindow::HighScores);
        }
    }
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
    for (const char* alias : {"mid1", "mid2", "mid3", "mid4"}) Mci(std::string("close ") + alias);
    EndProgram();
}

void GameWindow::EndProgram() {
    ended_ = true;
    clock_.Stop();
    ports_.end.End();
}

Mode GameWindow::CurrentMode() const {
    struct ModeTimers {
        Mode mode;
        std::array<bool, kTimerCount> on;
    };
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
        for (int n = 1; n <= kTimerCount && match; ++n)
            match = timers_.Enabled(n) == candidate.on[static_cast<std::size_t>(n - 1)];
        if (!match) continue;
        if (candidate.mode == Mode::Loading && !controls_.LoadingScreen.visible) continue;
        if (candidate.mode == Mode::NameEntry && !controls_.NameLabel.visible) continue;
        return candidate.mode;
    }
    return Mode::Other;
}
