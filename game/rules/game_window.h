// The game window's rules: every event of the window is one call that runs to
// completion. Its procedures live in the file of the subsystem they belong to
// (core, city, actors, screens, scores, audio).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "model/city_list.h"
#include "model/controls.h"
#include "rules/game_state.h"
#include "model/picture.h"
#include "ports/ports.h"
#include "model/sprite_catalogue.h"
#include "clock/timers.h"
#include "clock/virtual_clock.h"

enum class Mode { Loading, TitleMenu, Playing, CaughtPause, NameEntry, FinishScreen, Other };
const char* ModeName(Mode mode);

class GameWindow {
public:
    GameWindow(Ports& ports, const Pictures& pictures);

    // --- Events -----------------------------------------------------------------
    void WindowLoad();
    void TimerTick(int timer);  // 1 .. 11
    void KeyDown(int virtualKey);
    void MenuClick(MenuItem item);
    void WindowClose();
    void AdvanceTo(std::int64_t t) { clock_.AdvanceTo(t); }
    void AdvanceBy(std::int64_t ms) { clock_.AdvanceBy(ms); }

    // --- What the shell, the simulator and the tests look at ---------------------
    GameState& State() { return state_; }
    const GameState& State() const { return state_; }
    CityList& City() { return city_; }
    const CityList& City() const { return city_; }
    OccupancyText& Compare() { return compare_; }
    const OccupancyText& Compare() const { return compare_; }
    WindowControls& Controls() { return controls_; }
    const WindowControls& Controls() const { return controls_; }
    TimerBank& Timers() { return timers_; }
    const TimerBank& Timers() const { return timers_; }
    MenuChecks& Menu() { return menu_; }
    const MenuChecks& Menu() const { return menu_; }
    const Picture& Grid() const { return grid_; }
    const Pictures& Sprites() const { return pictures_; }
    std::int64_t Now() const { return timers_.Now(); }
    std::optional<std::int64_t> NextDue() const { return timers_.NextDue(); }
    Mode CurrentMode() const;
    bool Ended() const { return ended_; }
    // Set after a draw that must show at once (capture banner, finish screen); the
    // shell shows the map after every event anyway.
    bool MapRefreshRequested() const { return refreshRequested_; }
    void ClearMapRefresh() { refreshRequested_ = false; }

    // --- Modes, loading, title, start, pause (core/modes.cpp) ---------------------
    void LoadingTick();     // Timer4
    void Reset();
    void TitleTick();       // Timer8
    void StartGame();
    void PauseEndTick();    // Timer6
    void FinishReadyTick(); // Timer9
    void EndProgram();

    // --- Frame loop (core/frame.cpp) ----------------------------------------------
    void FrameTick();       // Timer1
    void DrawPlayer();

    // --- City (city/) ---------------------------------------------------------------
    void CalculateRandom();
    void NewBuilding();
    void GrowthTick();      // Timer2
    void SeedCity();        // the city step of StartGame
    void DrawBuildings(Int16 layer);
    void Burning();
    void BurnBuilding();

    // --- Actors (actors/) -------------------------------------------------------------
    void GameKeys(int virtualKey);  // dispatcher block 1
    void CalculateEnemy();          // Timer5
    void DrawEnemy();
    void FreezeGame();
    void CalculatePowerPos();       // Timer10
    void DrawPower();

    // --- Screens (screens/) ------------------------------------------------------------
    void HudTick();                 // Timer3, after its draw
    void FrameRateTick();           // Timer11, frame-rate part
    void NameEntryTick();           // Timer7
    void NameEntryKeys(int virtualKey);  // dispatcher block 2
    void NameEntryDone();
    void MenuSwitch(MenuItem item); // Sound, Music, Turbo, FPS and the side windows

    // --- Scores (scores/) --------------------------------------------------------------
    void LoadHighscore();           // at window load
    void UpdateHighScore();
    const std::string& HighscoreText() const { return highscore_; }

    // --- Audio, the game's side (audio/) --------------------------------------------------
    void Mci(const std::string& command);          // a command that expects no reply
    bool MciStatus(const std::string& command);    // a status query into MciReply
    std::string GetDOSName(const std::string& path);
    void OpenTune(const std::string& file, const std::string& alias);
    void MusicTick();               // Timer11, music part
    void MusicLoopCheck();          // the frame's first step
    void PlayEffect(const std::string& file);     // "\Sounds\Move.aux" etc.
    // A reply read as a number and written back with a leading blank; nullopt when the
    // reply holds no number.
    static std::optional<std::string> ReplyNumberText(const std::string& reply);

    // --- Drawing helpers --------------------------------------------------------------
    void ClearMap() { grid_.pixels = pictures_.Map.pixels; }
    void DrawSprite(const SpriteSet& set, int index, int x, int y,
                    DrawStyle style = DrawStyle::Transparent) {
        set.Draw(grid_, index, x, y, style);
    }
    void ShowMap() { refreshRequested_ = true; }

    std::string Path(const std::string& relative) const { return ProgramPath(ports_.folder, relative); }
    Ports& GamePorts() { return ports_; }

private:
    Ports& ports_;
    const Pictures& pictures_;
    GameState state_;
    CityList city_;
    OccupancyText compare_;
    WindowControls controls_;
    TimerBank timers_;
    VirtualClock clock_;
    MenuChecks menu_;
    Picture grid_;
    std::string highscore_;  // the hidden rich text that holds the score file
    bool ended_ = false;
    bool refreshRequested_ = false;
};
