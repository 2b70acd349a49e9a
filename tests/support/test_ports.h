// Test doubles of the game's ports, and a game window built on them.
#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rules/game_window.h"
#include "support/game_access.h"

// Records every command; answers from a table of canned replies (command -> reply),
// failing commands that have no entry.
class RecordingMedia : public MediaControl {
public:
    bool Send(const std::string& command, std::string& reply) override;
    std::vector<std::string> commands;
    std::map<std::string, std::string> replies;
    bool succeedWithoutReply = true;  // commands without a canned reply succeed with ""
};

class RecordingSound : public SoundEffect {
public:
    void Play(const std::string& path, int flags) override { played.push_back({path, flags}); }
    struct Request {
        std::string path;
        int flags;
    };
    std::vector<Request> played;
};

// Hands out queued numbers first, then a fixed fallback.
class ScriptedRandom : public RandomSource {
public:
    double Next() override;
    std::deque<double> queue;
    double fallback = 0.5;
};

class ExistingFileShortPath : public ShortPathService {
public:
    std::string ShortPath(const std::string& path) override;
};

class RecordingWindows : public SideWindows {
public:
    void Show(SideWindow window) override { shown.push_back(window); }
    std::vector<SideWindow> shown;
};

class RecordingEnd : public ProgramEnd {
public:
    void End() override { ++calls; }
    int calls = 0;
};

// The pictures of the game, loaded once for all tests.
const Pictures& TestPictures();

// A game window on test ports; `folder` is the program's folder.
struct TestGame {
    explicit TestGame(std::string folder = "/nonexistent-emberquiver");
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
