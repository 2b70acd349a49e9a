// SPDX-License-Identifier: MIT
// Reading the score file and replacing it without ever leaving half a table behind.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <system_error>

#include "ports/regular_file.h"

// A table is a line of a few hundred characters; this leaves room for very long names and
// keeps a file that is not a table from filling the memory. A save never writes more, so
// that every table the game writes it can read again.
inline constexpr std::uintmax_t kScoreFileCap = 16 * 1024 * 1024;

// What reading the score file found. Only a plain file is read (a folder, a pipe or a device
// under the name is Unreadable), and only up to the cap; nothing here throws.
struct ScoreFileRead {
    enum class Outcome { Read, Missing, Unreadable };
    Outcome outcome = Outcome::Missing;
    std::string text;       // the whole file when Read, else empty
    std::error_code error;  // why it is Missing or Unreadable
};

// A table that another program holds open a moment (Windows: a virus scanner, a backup) is
// read again for up to `heldPatience`; past it the read is Unreadable with HeldOpen.
ScoreFileRead ReadScoreFileChecked(const std::string& path,
                                   std::chrono::milliseconds heldPatience = std::chrono::milliseconds(200));

// The whole file as it stands; empty when it is missing or cannot be read.
std::string ReadScoreFile(const std::string& path);

// Whether a table that could not be read for this reason may be read and saved later: only
// another program's passing hold on it.
bool PassingReadFailure(const std::string& reason);

// Writes the text beside the file under a fresh name of its own, flushes it to the disk,
// renames it over the file and flushes the folder, so that a failed save, a full disk or a
// power cut leaves the old table or the new one, whole. A link is written through to its
// target. The file keeps its mode; one without write permission is not replaced; a text
// larger than the read cap is not written. Empty when saved, else why not.
std::error_code ReplaceScoreFile(const std::string& path, const std::string& text);

struct ScoreFileUpdate {
    ScoreFileRead read;     // the table as it stood when the lock was held
    bool written = false;   // the file now holds `text`
    bool busy = false;      // another copy held the lock past the patience: nothing was done
    std::string text;       // what the file holds afterwards, as far as we know
    std::error_code error;  // why the file could not be read or saved; empty otherwise
};

using ScoreEdit = std::function<bool(std::string& text)>;

// How long an update waits for another copy of the game to finish its own: a copy that
// holds the lock does so for a few milliseconds, so this much patience means "busy".
inline constexpr std::chrono::milliseconds kScoreLockPatience{200};
// Waits as long as the thread's LockWaitBound allows, for an update off the window's thread.
inline constexpr std::chrono::milliseconds kWaitForTheLock = std::chrono::milliseconds::max();
// Off the window's thread, how long the table or its new copy held open by another program
// (Windows) is tried again: well past a virus scanner's look at a new file.
inline constexpr std::chrono::milliseconds kHeldTablePatience{3000};
// A wait for the lock on a thread without a bound of its own ends after this long.
inline constexpr std::chrono::milliseconds kLongestLockWait{30000};

// How long the saves that wait for the lock (kWaitForTheLock) may go on. Whoever runs such a
// save puts it under a bound (WithLockWaitBound); the program's end, or a signal, brings the
// bound's end nearer from any thread.
class LockWaitBound {
public:
    using Clock = std::chrono::steady_clock;
    // `each`: the longest any one wait lasts (none: until EndBy).
    explicit LockWaitBound(std::chrono::milliseconds each = kWaitForTheLock);
    // No wait goes past `when`; a later time than one set before changes nothing. Safe from
    // any thread and from a signal handler (one lock-free number).
    void EndBy(Clock::time_point when);
    // Whether a wait that started at `started` is to go on.
    bool KeepWaiting(Clock::time_point started) const;
    // When the waits end at the latest (Clock::time_point::max() when no end is set).
    Clock::time_point End() const;
    std::chrono::milliseconds Each() const { return each_; }
    // How many waits it ended.
    int Ended() const { return ended_; }
    void CountEnded() { ++ended_; }

private:
    std::chrono::milliseconds each_;
    std::atomic<Clock::rep> end_;
    std::atomic<int> ended_{0};
};

// Runs `save` with its waits for the lock under `bound` (on this thread, for its length).
void WithLockWaitBound(LockWaitBound& bound, const std::function<void()>& save);

// Why a save gave up waiting for the lock; the value is the seconds it waited.
const std::error_category& ScoreLockWaitCategory();

// One update of the table, safe against another copy of the game updating it at the same
// moment: the table's link is followed to the file a save replaces, once, and under the lock
// on that file the file is read afresh, `edit` changes the text (returning false leaves the
// file alone) and the result is saved as ReplaceScoreFile does. A file that exists but cannot
// be read is never written over; a missing one is created.
// With a `patience` (the window's thread): when the lock stays busy past it, or another
// program holds the table open for that long (Windows), nothing is written and `busy` is set;
// the caller waits for it elsewhere, since a busy lock is no failure. With kWaitForTheLock:
// the wait lasts as long as the thread's bound allows (ending with ScoreLockWaitCategory), a
// table held open by another program is tried again for kHeldTablePatience.
ScoreFileUpdate UpdateScoreFile(const std::string& path, const ScoreEdit& edit,
                                std::chrono::milliseconds patience = kScoreLockPatience);
