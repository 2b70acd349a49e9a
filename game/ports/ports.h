// SPDX-License-Identifier: MIT
// Everything the game reaches outside itself goes through these ports, so that the
// rules never touch a clock, a device or a global generator.
#pragma once
#include <cstdint>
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

// The ten-place score table as it stands now.
struct ScoreTableNow {
    std::string text;        // the table's text; empty when there is none or it cannot be read
    std::string unreadable;  // "table: reason" when it is there but cannot be read (it shows empty)
};

// What became of a finished game's score.
struct ScoreOutcome {
    enum class Kind {
        Saved,               // the table holds it now
        SavedWhenLockFrees,  // another copy of the game holds the table: it is saved once that copy lets go
        NotSaved,            // see `why`
    };
    Kind kind = Kind::NotSaved;
    // NotSaved: "table: reason" of a save that failed (also counted in Failures); empty when
    // the score reaches no rank, so there was nothing to save.
    std::string why;
    // The table as the finish screen shows it: the saved one, the one it will be, or the one
    // that was found.
    std::string table;
};

// The score table, wherever and however it is kept: the rules see only this. Where a save has
// to wait (another copy holds the table), Submit answers SavedWhenLockFrees at once and the
// save goes on elsewhere; if it then fails, Failures grows and LastFailure says why, for the
// finish screen to notice.
class ScoreBook {
public:
    virtual ~ScoreBook() = default;
    // A table that cannot be read is reported once, not at every look.
    virtual ScoreTableNow Table() = 0;
    // Puts the score in at the rank it reaches and keeps the table.
    virtual ScoreOutcome Submit(std::int64_t score, const std::string& name) = 0;
    // The saves that failed so far, at once or later (safe from any thread).
    virtual int Failures() const = 0;
    virtual std::string LastFailure() const = 0;  // "table: reason"
};

struct Ports {
    MediaControl& media;
    SoundEffect& sound;
    RandomSource& random;
    ShortPathService& shortPath;
    SideWindows& windows;
    ProgramEnd& end;
    std::string folder;  // the program's folder: scores, tunes and effects live beside it
    ScoreBook* scores = nullptr;  // none: no table (an empty one, nothing saved)
};

// The game writes its paths as the program's folder followed by "\Music\Game.xfm" and the
// like. The backslash is the separator; elsewhere it becomes the native one.
std::string ProgramPath(const std::string& folder, const std::string& relative);
