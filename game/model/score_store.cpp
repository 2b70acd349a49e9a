// SPDX-License-Identifier: MIT
// The score file on disk: read only when it is a plain file of sane size, saved whole under a
// lock so that two copies of the game never lose each other's score.
#include "model/score_store.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <chrono>
#include <thread>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <sys/locking.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// The few descriptor calls, in each system's spelling.
#ifdef _WIN32
using FileInfo = struct _stat64;
int OpenForReading(const fs::path& file) { return _wopen(file.c_str(), _O_RDONLY | _O_BINARY); }
int CreateNew(const fs::path& file) {
    return _wopen(file.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
// A folder cannot be opened here: the lock is a file beside the table.
int OpenLock(const fs::path& table) {
    return _wopen((fs::path(table) += ".lock").c_str(), _O_RDWR | _O_CREAT | _O_BINARY, _S_IREAD | _S_IWRITE);
}
bool TryLock(int descriptor) { return _locking(descriptor, _LK_NBLCK, 1) == 0; }
int Describe(int descriptor, FileInfo& info) { return _fstat64(descriptor, &info); }
int DescribePath(const fs::path& file, FileInfo& info) { return _wstat64(file.c_str(), &info); }
bool IsPlainFile(const FileInfo& info) { return (info.st_mode & _S_IFMT) == _S_IFREG; }
bool IsFolder(const FileInfo& info) { return (info.st_mode & _S_IFMT) == _S_IFDIR; }
bool IsWritable(const FileInfo& info) { return (info.st_mode & _S_IWRITE) != 0; }
long long ReadSome(int descriptor, char* buffer, std::size_t size) {
    return _read(descriptor, buffer, static_cast<unsigned>(size));
}
long long WriteSome(int descriptor, const char* data, std::size_t size) {
    return _write(descriptor, data, static_cast<unsigned>(size));
}
int CommitToDisk(int descriptor) { return _commit(descriptor); }
int CloseFile(int descriptor) { return _close(descriptor); }
int SetMode(int, const FileInfo&) { return 0; }
int ProcessNumber() { return _getpid(); }
void SyncFolder(const fs::path&) {}
#else
using FileInfo = struct stat;
// Non-blocking, so that a pipe under the table's name is refused instead of waited on.
int OpenForReading(const fs::path& file) { return ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }
// Never through a link, never over anything that is there: a name no one else holds.
int CreateNew(const fs::path& file) {
    return ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}
// The lock is taken on the table's folder itself: every copy of the game can open it, even
// where it cannot write, and nothing is left beside the table.
int OpenLock(const fs::path& table) {
    const fs::path folder = table.parent_path();
    return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}
bool TryLock(int descriptor) { return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0; }
int Describe(int descriptor, FileInfo& info) { return ::fstat(descriptor, &info); }
int DescribePath(const fs::path& file, FileInfo& info) { return ::lstat(file.c_str(), &info); }
bool IsPlainFile(const FileInfo& info) { return S_ISREG(info.st_mode); }
bool IsFolder(const FileInfo& info) { return S_ISDIR(info.st_mode); }
bool IsWritable(const FileInfo& info) { return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0; }
long long ReadSome(int descriptor, char* buffer, std::size_t size) { return ::read(descriptor, buffer, size); }
long long WriteSome(int descriptor, const char* data, std::size_t size) { return ::write(descriptor, data, size); }
int CommitToDisk(int descriptor) { return ::fsync(descriptor); }
int CloseFile(int descriptor) { return ::close(descriptor); }
int SetMode(int descriptor, const FileInfo& info) { return ::fchmod(descriptor, info.st_mode & 07777); }
int ProcessNumber() { return static_cast<int>(::getpid()); }

// The rename lives in the folder; without this a power cut may forget it.
void SyncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}
#endif

class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    ~OpenFile() {
        if (descriptor_ >= 0) CloseFile(descriptor_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Get() const { return descriptor_; }
    bool IsOpen() const { return descriptor_ >= 0; }
    std::error_code Close() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return CloseFile(descriptor) == 0 ? std::error_code{} : LastError();
    }

private:
    int descriptor_;
};

std::error_code ReadAll(int descriptor, std::string& text) {
    char buffer[64 * 1024];
    for (;;) {
        const long long got = ReadSome(descriptor, buffer, sizeof buffer);
        if (got == 0) return {};
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return LastError();
        if (text.size() + static_cast<std::size_t>(got) > kScoreFileCap)
            return std::make_error_code(std::errc::file_too_large);  // it grew while we read
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

std::error_code WriteAll(int descriptor, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const long long written = WriteSome(descriptor, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return LastError();
        if (written == 0) return std::make_error_code(std::errc::no_space_on_device);
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return {};
}

// A fresh file beside the table, created under a name that nothing holds yet.
int CreateTemporary(const fs::path& target, fs::path& made) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = target.parent_path() /
               ("." + target.filename().string() + "." + std::to_string(ProcessNumber()) + "." + std::to_string(attempt));
        const int descriptor = CreateNew(made);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

// Held while one copy of the game reads, changes and saves the table. A copy that holds it
// does so for a few milliseconds; one that seems to hold it for seconds is not waited for.
class TableLock {
public:
    explicit TableLock(const fs::path& table) : file_(OpenLock(table)) {
        if (!file_.IsOpen()) {
            error_ = LastError();
            return;
        }
        for (int attempt = 0; attempt < 300; ++attempt) {
            if (TryLock(file_.Get())) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        error_ = std::make_error_code(std::errc::resource_unavailable_try_again);
    }
    // Why the lock could not be had; empty when it is held. Closing the file releases it.
    std::error_code Error() const { return error_; }

private:
    OpenFile file_;
    std::error_code error_;
};

}  // namespace

ScoreFileRead ReadScoreFileChecked(const std::string& path) {
    ScoreFileRead read;
    OpenFile in(OpenForReading(fs::path(path)));
    if (!in.IsOpen()) {
        read.error = LastError();
        read.outcome = read.error == std::errc::no_such_file_or_directory ? ScoreFileRead::Outcome::Missing
                                                                          : ScoreFileRead::Outcome::Unreadable;
        return read;
    }
    read.outcome = ScoreFileRead::Outcome::Unreadable;
    FileInfo info{};
    if (Describe(in.Get(), info) != 0) read.error = LastError();
    else if (!IsPlainFile(info))
        read.error = std::make_error_code(IsFolder(info) ? std::errc::is_a_directory : std::errc::invalid_argument);
    else if (static_cast<std::uintmax_t>(info.st_size) > kScoreFileCap)
        read.error = std::make_error_code(std::errc::file_too_large);
    else
        read.error = ReadAll(in.Get(), read.text);
    if (read.error) read.text.clear();
    else read.outcome = ScoreFileRead::Outcome::Read;
    return read;
}

std::string ReadScoreFile(const std::string& path) { return ReadScoreFileChecked(path).text; }

std::error_code ReplaceScoreFile(const std::string& path, const std::string& text) {
    const fs::path target(path);
    FileInfo old{};
    const bool existed = DescribePath(target, old) == 0 && IsPlainFile(old);
    // A table made read-only is one its owner wants kept as it is.
    if (existed && !IsWritable(old)) return std::make_error_code(std::errc::permission_denied);
    fs::path temporary;
    OpenFile out(CreateTemporary(target, temporary));
    if (!out.IsOpen()) return LastError();
    std::error_code error = WriteAll(out.Get(), text);
    if (!error && existed && SetMode(out.Get(), old) != 0) error = LastError();
    if (!error && CommitToDisk(out.Get()) != 0) error = LastError();
    const std::error_code closed = out.Close();  // some file systems report a failed write here
    if (!error) error = closed;
    if (!error) fs::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return error;
    }
    SyncFolder(target.parent_path());
    return {};
}

ScoreFileUpdate UpdateScoreFile(const std::string& path, const std::function<bool(std::string& text)>& edit) {
    ScoreFileUpdate update;
    const TableLock lock{fs::path(path)};
    update.read = ReadScoreFileChecked(path);
    update.text = update.read.text;
    if (update.read.outcome == ScoreFileRead::Outcome::Unreadable) {
        update.error = update.read.error;
        return update;
    }
    std::string text = update.read.text;
    if (!edit(text)) return update;
    update.error = lock.Error();
    if (!update.error) update.error = ReplaceScoreFile(path, text);
    if (update.error) return update;
    update.written = true;
    update.text = std::move(text);
    return update;
}
