// SPDX-License-Identifier: MIT
// Where the score table lives: beside the program, or, when the program's folder cannot be
// written (a system-wide install), in the player's own data folder. A save that fails is
// said on standard error and counted, so that the game's windows can tell the player.
#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "ports/ports.h"
#include "ports/score_store.h"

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

// One line for the person at the terminal; tests catch the lines instead.
using ReportLine = std::function<void(const std::string& line)>;
// Writes "<program>: <line>" on standard error.
ReportLine StandardErrorLine(std::string program);

// Counts the saves that failed and reports each in one line naming the file and the reason.
// A save waiting for the lock may report from its own thread.
class ReportingScorePlace : public ScorePlace {
public:
    void SaveFailed(const std::string& path, const std::string& reason) override;
    void ReadFailed(const std::string& path, const std::string& reason) override;
    int Failures() const { return failures_; }
    std::string LastFailure() const;  // "file: reason"

protected:
    explicit ReportingScorePlace(ReportLine report);
    ~ReportingScorePlace() override;
    // The reason as the player should read it; the player's place names a folder it could not make.
    virtual std::string Explained(const std::string& reason) const { return reason; }

private:
    ReportLine report_;
    std::atomic<int> failures_{0};
    struct Guarded;  // the last failure, behind a mutex
    std::unique_ptr<Guarded> guarded_;
};

// How long the simulator's save waits for another copy's lock before it gives up.
inline constexpr std::chrono::milliseconds kFolderLockWait{5000};

// The table beside the program and nowhere else: the simulator, the tests, a build folder. A
// save that finds the lock held waits for it here, at most `lockWait` each time.
class FolderScorePlace : public ReportingScorePlace {
public:
    FolderScorePlace(std::string folder, ReportLine report, std::chrono::milliseconds lockWait = kFolderLockWait);
    std::string ReadPath() override;
    std::string SavePath() override;
    void SaveWhenFree(std::function<void()> save) override;
    // How many saves gave up waiting for the lock (each also said as a failed save).
    int LockWaitsGivenUp() const { return bound_.Ended(); }

private:
    std::string folder_;
    LockWaitBound bound_;
};

struct ScorePaths {
    std::string read;
    std::string save;
};

// The choice, as a rule of its own: a writable program folder keeps the table; otherwise the
// player's table is read and saved once it exists, and before that the delivered table is
// read and the first save starts the player's from it. Without a player's folder the table
// stays beside the program (and a save there fails and is reported).
ScorePaths ChooseScorePaths(const std::string& programFolder, bool programFolderWritable,
                            const std::string& userFolder, bool userTableExists);

// $XDG_DATA_HOME/emberquiver, else $HOME/.local/share/emberquiver; empty when neither is
// set. A relative XDG_DATA_HOME is ignored, as the base-directory rules say.
std::string UserDataFolder(const char* xdgDataHome, const char* home);
// Windows: %APPDATA%\Emberquiver (given as UTF-8); empty when it is not set or not absolute.
std::string WindowsUserDataFolder(const char* appData);
// The player's folder of this system, from its environment.
std::string PlayersDataFolder();

// Whether this process may create files in the folder.
bool FolderWritable(const std::string& folder);

// How long the game's end waits for a save still waiting for the lock: after the player
// quits, and after a signal or the session's end (the system ends the program soon after).
inline constexpr std::chrono::milliseconds kQuitSaveWait{30000};
inline constexpr std::chrono::milliseconds kSignalSaveWait{5000};
inline constexpr std::chrono::milliseconds kSessionEndSaveWait{4000};

// The game's own choice, made afresh at every read and save. A save that finds the table
// held by another copy waits for it on a thread of its own, so the window never freezes; the
// game's end waits for such a save for a bounded time, then it gives up and says so.
class PlayerScorePlace : public ReportingScorePlace {
public:
    PlayerScorePlace(std::string programFolder, std::string userFolder, ReportLine report,
                     std::function<bool(const std::string&)> writable = FolderWritable);
    ~PlayerScorePlace() override;
    std::string ReadPath() override;
    // Makes the player's folder when the save goes there.
    std::string SavePath() override;
    void SaveWhenFree(std::function<void()> save) override;
    // Returns once every save handed to SaveWhenFree is done; one still waiting for the lock
    // gives up when the waits' end comes (GiveUpWaitsBy), kQuitSaveWait at most from now.
    // Says once on standard error that it waits, and how long at most.
    void WaitForSaves(std::chrono::milliseconds most = kQuitSaveWait);
    // The saves waiting for the lock give up by `when` (safe from any thread and from a
    // signal handler).
    void GiveUpWaitsBy(LockWaitBound::Clock::time_point when) { bound_.EndBy(when); }
    int PendingSaves() const { return pending_; }

protected:
    std::string Explained(const std::string& reason) const override;

private:
    ScorePaths Choose() const;

    std::string programFolder_;
    std::string userFolder_;
    std::function<bool(const std::string&)> writable_;
    std::atomic<int> pending_{0};
    LockWaitBound bound_;
    struct Saves;  // the saves' threads and why the player's folder could not be made
    std::unique_ptr<Saves> saves_;
};


// Linux: SIGTERM, SIGINT and SIGHUP (unless ignored) end the game without losing a save that
// waits for the lock: the first gives that save kSignalSaveWait more and makes the returned
// descriptor readable, for the window to quit on; a second gives it up at once. -1 when
// the signals cannot be caught (and on Windows, whose session's end is a message).
int CatchEndingSignals(PlayerScorePlace& scores);
