// SPDX-License-Identifier: MIT
// A headless game window on simulated ports, driven by script lines.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "ports/null_ports.h"
#include "ports/platform_ports.h"
#include "ports/recording_ports.h"
#include "ports/score_book.h"
#include "ports/simulated_media.h"
#include "rules/game_window.h"

struct SimOptions {
    std::uint32_t seed = 0;
    std::string folder;
    std::int64_t tuneMs = 60000;
};

// One parsed script line.
struct ScriptLine {
    enum class Kind { Wait, Key, Menu, Close, Dump, Picture, Save, Load } kind;
    std::int64_t number = 0;  // wait ms or key code
    MenuItem item = MenuItem::NewMenu;
    std::string file;  // picture, save and load
    int lineNumber = 0;
};

// A script finishes: one wait spans at most a day of game time. (The simulator plays about a
// hundred times faster than the game runs, so a day is a quarter of an hour of work.)
inline constexpr std::int64_t kLongestWaitMs = 24LL * 60 * 60 * 1000;

// The whole script's waits are capped too: forty waits of a day each would run as long as forty
// days of game time, so a script spans at most a day, whatever its lines.
inline constexpr std::int64_t kLongestScriptMs = kLongestWaitMs;

// Parses a whole script; on the first bad line returns false with its number and text.
bool ParseScript(std::istream& in, std::vector<ScriptLine>& lines, int& badLine, std::string& badText);

// The recorder's first line; a script that starts with it is a recording.
inline constexpr const char* kRecordingMark = "# recorded game;";

// The number of a recording's last line when that line was cut as it was written (a full
// disk, a crash), else 0. The recorder ends every line with an end of line, so a recording
// whose last line has none lost the rest of it, and the line may name another event than the
// one played ("key 4" of "key 40"). A script written by hand may end without one.
int CutRecordingLine(const std::string& script);

// The game time that the script's waits add up to, stopping once it passes kLongestScriptMs.
std::int64_t TotalWaitMs(const std::vector<ScriptLine>& lines);

class Simulation {
public:
    Simulation(const SimOptions& options, const Pictures& pictures);
    ~Simulation();
    // Runs one line; dump output goes to `out`. Returns false when a picture or a saved run
    // cannot be written, or a saved run cannot be loaded.
    bool Run(const ScriptLine& line, std::ostream& out);
    std::string Dump();
    GameWindow& Window() { return *window_; }
    // How many score saves gave up waiting for another copy's lock (each said on stderr).
    int ScoreLockWaitsGivenUp() const { return scores_.LockWaitsGivenUp(); }
    // What the last line that failed could not do, and why.
    const std::string& LineError() const { return lineError_; }

    // The run at this moment as text: the game's snapshot, the simulated tunes, and what the
    // next dump will list of the media commands, effects and side windows since the last one.
    std::string SavedRun() const;
    // Goes on from a saved run; false, with the reason in LineError and nothing changed, for
    // text that is not one.
    bool LoadRun(const std::string& text);

private:
    bool WritePicture(const std::string& file);
    bool Save(const std::string& file);
    bool Load(const std::string& file);
    std::string lineError_;
    SimOptions options_;
    SimulatedMedia tunes_;
    RecordingMedia media_;  // the game's commands, passed on to the simulated tunes
    RecordingSound sound_;
    Mt19937Random random_;
    FileShortPath shortPath_;
    RecordingWindows windows_;
    NullEnd end_;
    FolderScorePlace scores_;  // beside --folder; a failed save is said on standard error
    FileScoreBook book_;
    Ports ports_;
    std::unique_ptr<GameWindow> window_;
};
