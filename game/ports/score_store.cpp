// SPDX-License-Identifier: MIT
// The score file on disk: read only when it is a plain file of sane size, saved whole under a
// lock so that two copies of the game never lose each other's score.
#include "ports/score_store.h"

#include <algorithm>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
// The bound of the saves on this thread, set by WithLockWaitBound.
thread_local LockWaitBound* tBound = nullptr;

// The code's value is read as whole seconds; UpdateScoreFile makes it at least 1.
class LockWaitCategoryImpl : public std::error_category {
public:
    const char* name() const noexcept override { return "score lock"; }
    std::string message(int seconds) const override {
        return "its lock stayed held by another copy of the game for " + std::to_string(seconds) + " s";
    }
};

// Compared against what the lock's waits return, to tell a lock still held from any other failure.
const std::error_code kBusy = std::make_error_code(std::errc::resource_unavailable_try_again);

// Counts both the table and its fresh copy held open by another program.
bool HeldByAnother(const std::error_code& error) {
    return error == make_error_code(FileFault::HeldOpen) || error == make_error_code(FileFault::NewCopyHeldOpen);
}

ScoreFileRead ReadAt(const fs::path& file, std::chrono::milliseconds heldPatience) {
    FileRead found = ReadPlainFile(file, kScoreFileCap, heldPatience);
    ScoreFileRead read;
    // Anything but Read or Missing becomes Unreadable; the bytes and the error pass through
    // unchanged.
    read.outcome = found.outcome == FileRead::Outcome::Read      ? ScoreFileRead::Outcome::Read
                   : found.outcome == FileRead::Outcome::Missing ? ScoreFileRead::Outcome::Missing
                                                                 : ScoreFileRead::Outcome::Unreadable;
    read.text = std::move(found.bytes);
    read.error = found.error;
    return read;
}

std::error_code ReplaceAt(const fs::path& file, const std::string& text, std::chrono::milliseconds heldPatience) {
    ReplaceOptions options;
    // The same cap as reads, so a text too big to read back is never written.
    options.cap = kScoreFileCap;
    options.heldPatience = heldPatience;
    return ReplaceWholeFile(file, text, options);
}
}  // namespace

ScoreFileRead ReadScoreFileChecked(const std::string& path, std::chrono::milliseconds heldPatience) {
    return ReadAt(NativePath(path), heldPatience);
}

// The error is dropped: missing and unreadable files both give empty text.
std::string ReadScoreFile(const std::string& path) { return ReadScoreFileChecked(path).text; }

// The reason arrives as text, so it is matched against HeldOpen's message; every other reason is
// lasting.
bool PassingReadFailure(const std::string& reason) { return reason == make_error_code(FileFault::HeldOpen).message(); }

std::error_code ReplaceScoreFile(const std::string& path, const std::string& text) {
    return ReplaceAt(NativePath(path), text, ReplaceOptions{}.heldPatience);
}

LockWaitBound::LockWaitBound(std::chrono::milliseconds each)
    : each_(each), end_(Clock::time_point::max().time_since_epoch().count()) {
    // The handler's call of EndBy stores into end_, which needs the representation to be
    // lock-free.
    static_assert(std::atomic<Clock::rep>::is_always_lock_free, "a signal handler brings the end nearer");
}

void LockWaitBound::EndBy(Clock::time_point when) {
    const Clock::rep wanted = when.time_since_epoch().count();
    Clock::rep current = end_.load();
    // A failed exchange reloads current, and the loop stops once wanted is no longer earlier: an
    // end 5 s away stays when 30 s is asked later.
    while (wanted < current && !end_.compare_exchange_weak(current, wanted)) {
    }
}

Clock::time_point LockWaitBound::End() const { return Clock::time_point(Clock::duration(end_.load())); }

bool LockWaitBound::KeepWaiting(Clock::time_point started) const {
    const Clock::time_point now = Clock::now();
    // The shared end wins over each_; with each_ 5000 ms a wait started 4 s ago goes on and one
    // started 6 s ago stops.
    if (now >= End()) return false;
    return each_ == kWaitForTheLock || now - started < each_;
}

const std::error_category& ScoreLockWaitCategory() {
    // Made once on first use; every code shares this object, so codes compare by it.
    static const LockWaitCategoryImpl category;
    return category;
}

void WithLockWaitBound(LockWaitBound& bound, const std::function<void()>& save) {
    LockWaitBound* const outer = tBound;
    tBound = &bound;
    // The outer bound is put back afterwards, so nested calls each see their own.
    save();
    tBound = outer;
}

ScoreFileUpdate UpdateScoreFile(const std::string& path, const ScoreEdit& edit, std::chrono::milliseconds patience) {
    ScoreFileUpdate update;
    // Only kWaitForTheLock marks a save off the window's thread; any other patience is the
    // window's.
    const bool background = patience == kWaitForTheLock;
    const Clock::time_point started = Clock::now();
    // The window's thread spends at most its patience on the lock, the read and the rename.
    auto left = [&] {
        // Example: patience 200 ms and a lock taken after 150 ms leave the read 50 ms.
        if (background) return kHeldTablePatience;
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(started + patience - Clock::now());
        return std::max(rest, std::chrono::milliseconds(0));
    };
    // Resolved once: the lock, the read and the rename all concern the file the link leads
    // to, whichever link a copy came by. A broken link stays as it is, and the save says why.
    fs::path table = NativePath(path);
    // When FinalTarget reports no failure, the table is the target it found; otherwise the path
    // stays as given.
    if (fs::path target; !FinalTarget(table, target)) table = target;
    FileLock lock{table};
    std::error_code locked;
    if (background) {
        LockWaitBound fallback{kLongestLockWait};
        // A thread without a bound of its own waits at most kLongestLockWait.
        LockWaitBound& bound = tBound != nullptr ? *tBound : fallback;
        locked = lock.WaitWhile([&] { return bound.KeepWaiting(started); });
        if (locked == kBusy) {
            bound.CountEnded();
            const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
            // Never 0, which would read as no error at all.
            locked = {std::max(1, static_cast<int>((waited.count() + 500) / 1000)), ScoreLockWaitCategory()};
        }
    } else {
        locked = lock.TryFor(patience);
    }
    auto busy = [&](ScoreFileRead read) {
        update.busy = true;
        update.read = std::move(read);
        update.text = update.read.text;
        return update;
    };
    // The table is read with no patience, so the caller has the text as it stands; nothing is
    // written.
    if (locked == kBusy) return busy(ReadAt(table, std::chrono::milliseconds(0)));
    update.read = ReadAt(table, left());
    update.text = update.read.text;
    // On the window's thread a table held open counts as busy, for the save off the window's
    // thread to finish.
    if (!background && update.read.error == make_error_code(FileFault::HeldOpen)) return busy(update.read);
    // A table that exists but cannot be read is never written over; a missing one goes on with
    // empty text and is created.
    if (update.read.outcome == ScoreFileRead::Outcome::Unreadable) {
        update.error = update.read.error;
        return update;
    }
    std::string text = update.read.text;
    // A false edit leaves written unset and error empty.
    if (!edit(text)) return update;
    // A lock wait given up lands here, after the edit, so the save fails with the seconds it
    // waited.
    update.error = locked;
    if (!update.error) update.error = ReplaceAt(table, text, left());
    // Held open during the replace on the window's thread: busy, with the error cleared and the
    // text as read.
    if (!background && HeldByAnother(update.error)) {
        update.error.clear();
        return busy(update.read);
    }
    if (update.error) return update;
    update.written = true;
    update.text = std::move(text);
    return update;
}
