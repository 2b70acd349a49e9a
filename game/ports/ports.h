// SPDX-License-Identifier: MIT
// Everything the game reaches outside itself goes through these ports, so that the
// rules never touch a clock, a device or a global generator.
#pragma once
#include <functional>
#include <string>

// Media control: a command string in, a reply text out. Returns false when the
// command failed; the game ignores that, as it ignores every result of the service.
class MediaControl {
public:
    virtual ~MediaControl() = default;
    virtual bool Send(const std::string& command, std::string& reply) = 0;
};

// Asynchronous sound effect; flags as the platform call takes them (1 async, 2 no default).
class SoundEffect {
public:
    virtual ~SoundEffect() = default;
    virtual void Play(const std::string& path, int flags) = 0;
};

// Uniform numbers in [0, 1); never reseeded by the game.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double Next() = 0;
    // The generator's whole state as text, so that a saved game draws the same numbers on;
    // empty for a source that keeps none of its own (the tests' scripted numbers).
    virtual std::string SavedState() const { return {}; }
    // Takes back a state that SavedState gave; false for text that is not one, or for a source
    // that keeps none (nothing changes).
    virtual bool RestoreState(const std::string& state) { (void)state; return false; }
};

// The short form of a path; empty when the service fails (a missing file).
class ShortPathService {
public:
    virtual ~ShortPathService() = default;
    virtual std::string ShortPath(const std::string& path) = 0;
};

// The Help menu's windows and the score table; a dump names them by their designed names
// (Form2 .. Form5).
enum class SideWindow { About, Story, HighScores, HowToPlay };
const char* SideWindowName(SideWindow window);

// Side windows are shown without blocking; a second request brings the open one forward.
class SideWindows {
public:
    virtual ~SideWindows() = default;
    virtual void Show(SideWindow window) = 0;
};

// The end of the program: the shell quits its event loop.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void End() = 0;
};

// Where the score table is read from and saved to. The platform chooses: beside the program
// as the game has always kept it, or the player's own folder when the program's folder cannot
// be written (a system-wide install).
class ScorePlace {
public:
    virtual ~ScorePlace() = default;
    virtual std::string ReadPath() = 0;
    virtual std::string SavePath() = 0;
    // A save that did not keep the table; `reason` is the system's word for why.
    virtual void SaveFailed(const std::string& path, const std::string& reason) = 0;
    // A table that is there but cannot be read (the game starts with an empty one).
    virtual void ReadFailed(const std::string& path, const std::string& reason) { (void)path, (void)reason; }
    // A save that found another copy of the game holding the table: `save` waits for it and
    // saves. Where a window must stay responsive it runs off its thread; here it simply runs.
    virtual void SaveWhenFree(std::function<void()> save) { save(); }
};

struct Ports {
    MediaControl& media;
    SoundEffect& sound;
    RandomSource& random;
    ShortPathService& shortPath;
    SideWindows& windows;
    ProgramEnd& end;
    std::string folder;  // the program's folder: scores, tunes and effects live beside it
    ScorePlace* scores = nullptr;  // none: the table beside the program, a failed save on stderr
};

// The game writes its paths as the program's folder followed by "\Music\Game.xfm" and the
// like. The backslash is the separator; elsewhere it becomes the native one.
std::string ProgramPath(const std::string& folder, const std::string& relative);
