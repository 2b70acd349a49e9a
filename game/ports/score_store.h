// SPDX-License-Identifier: MIT
// Reading the score file and replacing it without ever leaving half a table behind.
#pragma once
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

ScoreFileRead ReadScoreFileChecked(const std::string& path);

// The whole file as it stands; empty when it is missing or cannot be read.
std::string ReadScoreFile(const std::string& path);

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
// Waits as long as it takes, for an update off the window's thread.
inline constexpr std::chrono::milliseconds kWaitForTheLock = std::chrono::milliseconds::max();

// One update of the table, safe against another copy of the game updating it at the same
// moment: under a lock on the table's folder the file is read afresh, `edit` changes the text
// (returning false leaves the file alone) and the result is saved as ReplaceScoreFile does.
// A file that exists but cannot be read is never written over; a missing one is created.
// When the lock stays busy past `patience`, nothing is read or written and `busy` is set;
// the caller waits for it elsewhere, since a busy lock is no failure.
ScoreFileUpdate UpdateScoreFile(const std::string& path, const ScoreEdit& edit,
                                std::chrono::milliseconds patience = kScoreLockPatience);
