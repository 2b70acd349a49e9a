// SPDX-License-Identifier: MIT
// A game window built on the recording ports, for the tests.
#pragma once
#include <memory>
#include <string>

#include "ports/platform_ports.h"
#include "ports/recording_ports.h"
#include "rules/game_window.h"
#include "support/game_access.h"

// The pictures of the game, loaded once for all tests.
const Pictures& TestPictures();

// A game window on test ports; `folder` is the program's folder.
struct TestGame {
    explicit TestGame(std::string folder = "/nonexistent-emberquiver", ScorePlace* scores = nullptr);
    RecordingMedia media;
    RecordingSound sound;
    ScriptedRandom random;
    ExistingFileShortPath shortPath;
    RecordingWindows windows;
    RecordingEnd end;
    Ports ports;
    std::unique_ptr<GameWindow> window;

    GameWindow& operator*() { return *window; }
    GameWindow* operator->() { return window.get(); }
    // Runs the window load and the loading sequence up to the title screen.
    void LoadToTitle();
    // From the title: Ctrl on "start a game".
    void StartGameFromTitle();

    // The window's insides, through the tests' one access point (support/game_access.h).
    GameState& State() { return GameWindowAccess::State(*window); }
    CityList& City() { return GameWindowAccess::City(*window); }
    OccupancyText& Compare() { return GameWindowAccess::Compare(*window); }
    WindowControls& Controls() { return GameWindowAccess::Controls(*window); }
    TimerBank& Timers() { return GameWindowAccess::Timers(*window); }
    MenuChecks& Menu() { return GameWindowAccess::Menu(*window); }
};
