// SPDX-License-Identifier: MIT
// The game window's rules: every event of the window is one call that runs to completion,
// and everything else is read through const views. The procedures are private; each lives
// in the file of its subsystem (ARCHITECTURE.md lists them).
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clock/timers.h"
#include "clock/virtual_clock.h"
#include "model/city_list.h"
#include "model/controls.h"
#include "model/map_canvas.h"
#include "model/map_geometry.h"
#include "model/picture.h"
#include "model/sprite_catalogue.h"
#include "ports/ports.h"
#include "ports/null_ports.h"
#include "rules/game_snapshot.h"
#include "rules/game_state.h"

enum class Mode { Loading, TitleMenu, Playing, CaughtPause, NameEntry, FinishScreen, Other };
const char* ModeName(Mode mode);

class GameWindow {
public:
    GameWindow(Ports& ports, const Pictures& pictures);

    // --- Events -----------------------------------------------------------------------
    void WindowLoad();
    void TimerTick(Timer timer);
    void KeyDown(int virtualKey);
    void MenuClick(MenuItem item);
    void WindowClose();
    // Runs every tick that falls due up to the time, in order (clock/virtual_clock.h).
    void AdvanceTo(std::int64_t t) { clock_.AdvanceTo(t); }
    void AdvanceBy(std::int64_t ms) { clock_.AdvanceBy(ms); }
    // The shell has shown the map that a draw asked to show at once.
    void ClearMapRefresh() { refreshRequested_ = false; }

    // --- The whole state as a value (snapshot.cpp) ----------------------------------------
    // Everything the window holds, the random source's state included.
    GameSnapshot Snapshot() const;
    // Brings the window to the snapshot's moment. False, with nothing changed, when a drawing
    // names no picture of the game or the random source refuses the state.
    bool Restore(const GameSnapshot& snapshot);

    // --- What the shell, the simulator and the tests look at ---------------------------
    const GameState& State() const { return state_; }
    const CityList& City() const { return city_; }
    const OccupancyText& Compare() const { return compare_; }
    const WindowControls& Controls() const { return controls_; }
    const TimerBank& Timers() const { return timers_; }
    const MenuChecks& Menu() const { return menu_; }
    // The map picture, made whole at the first read after a change.
    const Picture& Grid() const { return grid_.Whole(); }
    // The same picture as its drawings, for a reader that needs only part of it.
    const MapCanvas& Canvas() const { return grid_; }
    // The hidden text that holds the score file as the game last read or wrote it.
    const std::string& HighscoreText() const { return highscore_; }
    std::int64_t Now() const { return timers_.Now(); }
    std::optional<std::int64_t> NextDue() const { return timers_.NextDue(); }
    // Whether a tick of this timer, run now, could change what the window shows or sounds.
    // The others may wait for the catch-up before the next tick or event that does: the
    // clock runs them in the same order, with the same results, all the same.
    bool TickIsNoticed(Timer timer) const;
    // When the next tick that is noticed falls due; the shell wakes only for these.
    std::optional<std::int64_t> NextNoticedDue() const;
    Mode CurrentMode() const;
    bool Ended() const { return ended_; }
    // Set after a draw that must show at once (capture banner, finish screen); the
    // shell shows the map after every event anyway.
    bool MapRefreshRequested() const { return refreshRequested_; }
    // A file of the game: the program's folder followed by "\Sounds\Move.aux" and the like.
    std::string Path(const std::string& relative) const { return ProgramPath(ports_.folder, relative); }

private:
    // The drawing passes' tests call one pass alone (tests/support/game_access.h); every
    // other test and benchmark sets its state through Snapshot and Restore.
    friend class GameWindowAccess;

    // --- Modes, loading, title, start, pause (modes.cpp) --------------------------------
    void LoadingTick();
    void Reset();
    void TitleTick();
    std::vector<DrawOp> TitlePicture() const;
    void StartGame();
    void PauseEndTick();
    void FinishReadyTick();
    void EndProgram();
    void SetPlayTimers(bool on);
    void ResetCamera();
    void PutActorsAtStart();

    // --- Frame loop (frame.cpp) ----------------------------------------------------------
    void FrameTick();
    void DrawPlayer();

    // --- City: growth (growth.cpp), drawing and burning (burning.cpp), weapons (weapons.cpp)
    void CalculateRandom();
    void NewBuilding();
    void GrowthTick();
    void SeedCity();
    void DrawBuildings(Int16 layer);
    void Burning();
    void BurnBuilding();

    // --- Actors: player (player.cpp), pursuers (pursuers.cpp), power-ups (powerups.cpp)
    void GameKeys(int virtualKey);
    void CalculateEnemy();
    void DrawEnemy();
    void FreezeGame();
    void CalculatePowerPos();
    void DrawPower();

    // --- Screens: HUD (hud.cpp), menus (menus.cpp), name entry (name_entry.cpp) ----------
    void HudTick();
    bool HudOutOfDate() const;
    void FrameRateTick();
    void TitleKeys(int virtualKey);
    void NameEntryTick();
    void NameEntryKeys(int virtualKey);
    void NameEntryDone();
    void MenuSwitch(MenuItem item);

    // --- Scores (scores.cpp) --------------------------------------------------------------
    void LoadHighscore();
    void UpdateHighScore();

    // --- Music and effects, the game's side (music.cpp) -------------------------------------
    void Mci(const std::string& command);          // a command that expects no reply
    bool MciStatus(const std::string& command);    // a status query into MciReply
    void MciToEveryTune(const char* verb);         // "stop" or "close" to the four tunes
    void PlayTune(const char* alias);              // "play ALIAS from 0"
    void StopTune(const char* alias);
    std::string GetDOSName(const std::string& path);
    void OpenTune(const std::string& file, const std::string& alias);
    void MusicTick();
    void MusicLoopCheck();
    void PlayEffect(const std::string& file);     // "\Sounds\Move.aux" etc.

    // --- Drawing helpers ---------------------------------------------------------------------
    void ClearMap() { grid_.Clear(); }
    // An image number outside the set draws nothing.
    void DrawSprite(const SpriteSet& set, int index, int x, int y, DrawStyle style = DrawStyle::Transparent) {
        if (const Sprite* image = set.Image(index)) grid_.Draw(*image, x, y, style);
    }
    void DrawSprite(const SpriteSet& set, int index, MapPoint at) { DrawSprite(set, index, at.x, at.y); }
    void ShowMap() { refreshRequested_ = true; }

    Ports& ports_;
    NullScoreBook noScores_;  // when the ports bring no table
    ScoreBook& scores_;
    const Pictures& pictures_;
    GameState state_;
    CityList city_;
    OccupancyText compare_;
    WindowControls controls_;
    TimerBank timers_;
    VirtualClock clock_;
    MenuChecks menu_;
    MapCanvas grid_;
    std::string highscore_;
    bool ended_ = false;
    bool refreshRequested_ = false;
};
