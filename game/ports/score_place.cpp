// SPDX-License-Identifier: MIT
// The score table's place and the report of a save that failed.
#include "ports/score_place.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <mutex>
#include <thread>
#include <vector>

#include "ports/regular_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {
// Handed only to ProgramPath with the program's folder; paths in the player's folder are built by
// Joined from the bare name "Score.hsc".
const char* const kTable = "\\Score.hsc";

// The folder and the name are joined by std::filesystem's rules on the native path, then given
// back as a UTF-8 string.
std::string Joined(const std::string& folder, const char* name) {
    return Utf8Path(NativePath(folder) / name);
}
}  // namespace

// The name is moved into the lambda, so the returned ReportLine owns its copy and outlives the
// caller's string.
ReportLine StandardErrorLine(std::string program) {
    return [program = std::move(program)](const std::string& line) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), line.c_str());
    };
}

// The mutex is mutable so that LastFailure, a const method, can lock it.
struct ReportingScorePlace::Guarded {
    mutable std::mutex mutex;
    std::string lastFailure;
};

ReportingScorePlace::ReportingScorePlace(ReportLine report)
    : report_(std::move(report)), guarded_(std::make_unique<Guarded>()) {}
ReportingScorePlace::~ReportingScorePlace() = default;

void ReportingScorePlace::SaveFailed(const std::string& path, const std::string& reason) {
    // Explained runs before this object's lock is taken; the player's place takes its own saves
    // lock inside it, so the two mutexes are never held at once here.
    std::string failure = path + ": " + Explained(reason);
    {
        // The stored text and the printed line change under one lock, so the last line reported
        // matches LastFailure even when saves fail on two threads at once.
        const std::lock_guard<std::mutex> hold(guarded_->mutex);
        guarded_->lastFailure = failure;
        report_("cannot save the score table " + failure);
    }
    ++failures_;  // after the text, so that a window that sees the count reads the text
}

// A table that another program only holds a moment is read again at the save, which then
// goes into it; any other reason keeps every save off it.
void ReportingScorePlace::ReadFailed(const std::string& path, const std::string& reason) {
    // Taking the same lock keeps read and save reports from interleaving; a read failure neither
    // counts as a failure nor changes LastFailure.
    const std::lock_guard<std::mutex> hold(guarded_->mutex);
    report_("cannot read the score table " + path + ": " + reason +
            (PassingReadFailure(reason) ? "; the table shows empty until it can be read"
                                        : "; the table shows empty and no score is saved into it"));
}

// Returns a copy taken under the lock; empty until the first failed save.
std::string ReportingScorePlace::LastFailure() const {
    const std::lock_guard<std::mutex> hold(guarded_->mutex);
    return guarded_->lastFailure;
}

// No end is set on bound_ here, so only lockWait limits each wait.
FolderScorePlace::FolderScorePlace(std::string folder, ReportLine report, std::chrono::milliseconds lockWait)
    : ReportingScorePlace(std::move(report)), folder_(std::move(folder)), bound_(lockWait) {}

// Runs the save on the calling thread with bound_ as its bound, so a kWaitForTheLock update in it
// waits at most lockWait and each give-up shows in LockWaitsGivenUp.
void FolderScorePlace::SaveWhenFree(std::function<void()> save) { WithLockWaitBound(bound_, save); }

// Both paths name the same file beside the program; nothing is chosen or created.
std::string FolderScorePlace::ReadPath() { return ProgramPath(folder_, kTable); }
std::string FolderScorePlace::SavePath() { return ProgramPath(folder_, kTable); }

ScorePaths ChooseScorePaths(const std::string& programFolder, bool programFolderWritable,
                            const std::string& userFolder, bool userTableExists) {
    const std::string beside = ProgramPath(programFolder, kTable);
    // Examples: writable program folder, or no player's folder, gives {beside, beside}; otherwise
    // a missing player's table gives {beside, own} and an existing one gives {own, own}.
    if (programFolderWritable || userFolder.empty()) return {beside, beside};
    const std::string own = Joined(userFolder, "Score.hsc");
    return {userTableExists ? own : beside, own};
}

// An absent, empty or relative XDG_DATA_HOME falls through to HOME; with HOME "/home/p" the result
// is "/home/p/.local/share/emberquiver".
std::string UserDataFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome != nullptr && std::filesystem::path(xdgDataHome).is_absolute())
        return Joined(xdgDataHome, "emberquiver");
    // An empty result is read by ChooseScorePaths as having no player's folder.
    if (home != nullptr && *home != '\0') return Joined(Joined(home, ".local/share"), "emberquiver");
    return {};
}

std::string WindowsUserDataFolder(const char* appData) {
    // Unset, empty and relative APPDATA all give an empty folder, so the table stays beside the
    // program.
    if (appData == nullptr || *appData == '\0') return {};
    const std::filesystem::path base = NativePath(appData);
    if (!base.is_absolute()) return {};
    return Utf8Path(base / "Emberquiver");
}

std::string PlayersDataFolder() {
#ifdef _WIN32
    // The wide environment is read, so a non-ASCII APPDATA survives the conversion to UTF-8.
    const wchar_t* appData = _wgetenv(L"APPDATA");
    return appData == nullptr ? std::string() : WindowsUserDataFolder(Utf8Path(std::filesystem::path(appData)).c_str());
#else
    // Either variable may be null; UserDataFolder checks both.
    return UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
#endif
}

bool FolderWritable(const std::string& folder) {
#ifdef _WIN32
    // Permissions there are lists, not bits: try making a file that goes when it is closed.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // The process id and attempt number keep probes of two processes apart; a name left behind
        // by an earlier probe makes CREATE_NEW fail, and the next number is tried.
        const std::filesystem::path probe =
            NativePath(folder) / (".Score.hsc.probe." + std::to_string(GetCurrentProcessId()) + "." + std::to_string(attempt));
        const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        // FILE_FLAG_DELETE_ON_CLOSE removes the probe when CloseHandle runs, so a successful probe
        // leaves nothing behind.
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return true;
        }
        // Any failure other than a taken name, such as access denied, means not writable.
        if (GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    // Ten names all taken counts as not writable.
    return false;
#else
    return ::access(folder.c_str(), W_OK) == 0;
#endif
}

// writable_ is asked again at every Choose, so a program folder that becomes writable is used from
// then on.
PlayerScorePlace::PlayerScorePlace(std::string programFolder, std::string userFolder, ReportLine report,
                                   std::function<bool(const std::string&)> writable)
    : ReportingScorePlace(std::move(report)), programFolder_(std::move(programFolder)),
      userFolder_(std::move(userFolder)), writable_(std::move(writable)), saves_(std::make_unique<Saves>()) {}

// folderProblem is set by SavePath and read by Explained, possibly on a save's thread, so both
// take this mutex.
struct PlayerScorePlace::Saves {
    std::mutex mutex;
    std::vector<std::thread> threads;
    std::string folderProblem;  // why the player's folder could not be made, for the report
};

namespace {
// Declared here because the destructor uses it and its body depends on the platform below.
void StopCatchingEndingSignals(const PlayerScorePlace* scores);
}

PlayerScorePlace::~PlayerScorePlace() {
    // The saves are joined while the handler is still in place, so a signal during the wait can
    // still shorten their bound through this object.
    WaitForSaves();
    StopCatchingEndingSignals(this);
}

void PlayerScorePlace::SaveWhenFree(std::function<void()> save) {
    // Raised before the thread exists, so a WaitForSaves called right after already sees the save
    // as pending.
    ++pending_;
    const std::lock_guard<std::mutex> hold(saves_->mutex);
    // Each save gets a thread of its own under bound_, kept in the list until WaitForSaves joins
    // it; the captured this stays valid because the destructor joins first.
    saves_->threads.emplace_back([this, save = std::move(save)] {
        WithLockWaitBound(bound_, save);
        --pending_;
    });
}

void PlayerScorePlace::WaitForSaves(std::chrono::milliseconds most) {
    std::vector<std::thread> saves;
    {
        const std::lock_guard<std::mutex> hold(saves_->mutex);
        // The threads are taken out under the lock and joined outside it, so a save thread calling
        // Explained, which takes this lock, cannot deadlock with the join; saves added later wait
        // for the next call.
        saves.swap(saves_->threads);
    }
    const auto now = LockWaitBound::Clock::now();
    // EndBy only brings the end nearer: after a signal set it 5 s away, a quit asking for 30 s
    // keeps the 5 s.
    bound_.EndBy(now + most);
    if (pending_ > 0) {
        // ceil turns 200 ms left into 1 s rather than 0; an end already past is clamped to 0 s.
        const auto left = std::chrono::ceil<std::chrono::seconds>(std::max(bound_.End() - now, LockWaitBound::Clock::duration(0)));
        std::fprintf(stderr,
                     "Emberquiver: waiting up to %lld s for another copy of the game to let go of the score table\n",
                     static_cast<long long>(left.count()));
    }
    for (std::thread& save : saves) save.join();
}

// When the player's folder could not be made, that text replaces the system's reason whole.
std::string PlayerScorePlace::Explained(const std::string& reason) const {
    const std::lock_guard<std::mutex> hold(saves_->mutex);
    return saves_->folderProblem.empty() ? reason : saves_->folderProblem;
}

// Anything under the player's table's name is the player's table, even one that cannot be
// read: its read then says why, rather than the delivered table standing in unannounced.
ScorePaths PlayerScorePlace::Choose() const {
    // symlink_status does not follow a link, so a broken link counts as the player's table; an
    // error other than not-found gives type none, which also counts as present.
    std::error_code error;
    const bool userTable =
        !userFolder_.empty() &&
        std::filesystem::symlink_status(NativePath(userFolder_) / "Score.hsc", error).type() != std::filesystem::file_type::not_found;
    return ChooseScorePaths(programFolder_, writable_(programFolder_), userFolder_, userTable);
}

// Chosen afresh, so reads follow the player's table as soon as a first save has created it.
std::string PlayerScorePlace::ReadPath() { return Choose().read; }

std::string PlayerScorePlace::SavePath() {
    const ScorePaths paths = Choose();
    std::string problem;
    // Only a save into the player's folder makes folders.
    if (paths.save != ProgramPath(programFolder_, kTable)) {
        // A folder that cannot be made fails the save, whose report names the folder and why.
        std::filesystem::path failedAt;
        if (const std::error_code error = MakeFolders(NativePath(userFolder_), &failedAt))
            problem = "the folder " + Utf8Path(failedAt) + " cannot be created (" + error.message() + ")";
    }
    const std::lock_guard<std::mutex> hold(saves_->mutex);
    // Stored even when empty, clearing a problem left by an earlier save.
    saves_->folderProblem = problem;
    return paths.save;
}

#ifdef _WIN32
int CatchEndingSignals(PlayerScorePlace&) { return -1; }
namespace {
void StopCatchingEndingSignals(const PlayerScorePlace*) {}
}  // namespace
#else
namespace {
// Set once by CatchEndingSignals and read by the handler; the pipe's read end goes to the window,
// its write end is the handler's.
PlayerScorePlace* gEndingScores = nullptr;
int gEndingPipe[2] = {-1, -1};
volatile std::sig_atomic_t gEndingSignals = 0;

// Only what a signal handler may do: a clock read, one lock-free number, one write.
void OnEndingSignal(int) {
    // errno is restored so the interrupted code never sees the write's errno.
    const int saved = errno;
    // A plain increment is enough: the handler's mask blocks all three signals while it runs, so
    // it never nests.
    gEndingSignals = gEndingSignals + 1;
    const auto now = LockWaitBound::Clock::now();
    // First signal: the waits end kSignalSaveWait from now, unless already sooner; a later one
    // ends them now.
    gEndingScores->GiveUpWaitsBy(gEndingSignals == 1 ? now + kSignalSaveWait : now);
    const char byte = 1;
    (void)!::write(gEndingPipe[1], &byte, 1);
    errno = saved;
}

// Once the place is gone, a signal ends the program as it would have without it.
void StopCatchingEndingSignals(const PlayerScorePlace* scores) {
    // Only the place that installed the handler removes it.
    if (gEndingScores != scores) return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction now {};
        // Only a handler still set to OnEndingSignal is put back to the default; one changed since
        // is left alone.
        if (::sigaction(signal, nullptr, &now) == 0 && now.sa_handler == OnEndingSignal) ::sigaction(signal, &action, nullptr);
    }
    gEndingScores = nullptr;
}
}  // namespace

int CatchEndingSignals(PlayerScorePlace& scores) {
    // A second call keeps the first place and returns the same descriptor.
    if (gEndingScores != nullptr) return gEndingPipe[0];
    // O_CLOEXEC keeps the pipe out of programs started later; O_NONBLOCK keeps the handler's write
    // from blocking.
    if (::pipe2(gEndingPipe, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    // Set before any handler is installed, so the first signal already finds the place.
    gEndingScores = &scores;
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&action.sa_mask, signal);
    // SA_RESTART resumes interrupted system calls instead of failing them with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction before {};
        // A terminal program started with nohup keeps running when the terminal goes.
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
    return gEndingPipe[0];
}
#endif
