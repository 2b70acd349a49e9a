// SPDX-License-Identifier: MIT
// File operations on the real disk. Nothing here throws: a failure is an answer.
#include "file_operations.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <random>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// The few descriptor calls the copies need, in each system's spelling.
#ifdef _WIN32
using FileInfo = struct _stat64;
int OpenForReading(const fs::path& file) { return _wopen(file.c_str(), _O_RDONLY | _O_BINARY); }
int Describe(int descriptor, FileInfo& info) { return _fstat64(descriptor, &info); }
bool IsPlainFile(const FileInfo& info) { return (info.st_mode & _S_IFMT) == _S_IFREG; }
bool IsFolder(const FileInfo& info) { return (info.st_mode & _S_IFMT) == _S_IFDIR; }
long long ReadSome(int descriptor, char* buffer, std::size_t size) {
    return _read(descriptor, buffer, static_cast<unsigned>(size));
}
long long WriteSome(int descriptor, const char* data, std::size_t size) {
    return _write(descriptor, data, static_cast<unsigned>(size));
}
int CommitToDisk(int descriptor) { return _commit(descriptor); }
int CloseFile(int descriptor) { return _close(descriptor); }
int SetMode(int, int) { return 0; }  // no run bits to carry

// A fresh name beside the destination, made with exclusive creation.
int CreateTemporary(const fs::path& to, fs::path& made) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = to.parent_path() / ("." + to.filename().string() + "." + std::to_string(random()));
        const int descriptor = _wopen(made.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}
void SyncFolder(const fs::path&) {}  // the rename itself is written through on this system
#else
using FileInfo = struct stat;
// Non-blocking, so that a pipe in the installer's folder is refused instead of waited on.
int OpenForReading(const fs::path& file) { return ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }
int Describe(int descriptor, FileInfo& info) { return ::fstat(descriptor, &info); }
bool IsPlainFile(const FileInfo& info) { return S_ISREG(info.st_mode); }
bool IsFolder(const FileInfo& info) { return S_ISDIR(info.st_mode); }
long long ReadSome(int descriptor, char* buffer, std::size_t size) { return ::read(descriptor, buffer, size); }
long long WriteSome(int descriptor, const char* data, std::size_t size) { return ::write(descriptor, data, size); }
int CommitToDisk(int descriptor) { return ::fsync(descriptor); }
int CloseFile(int descriptor) { return ::close(descriptor); }
int SetMode(int descriptor, int mode) { return ::fchmod(descriptor, static_cast<mode_t>(mode)); }

int CreateTemporary(const fs::path& to, fs::path& made) {
    std::string pattern = (to.parent_path() / ("." + to.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);  // O_EXCL, mode 0600
    made = pattern;
    return descriptor;
}

// The rename lives in the folder; without this a power cut may forget it.
void SyncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}
#endif

// Closes the descriptor on every way out, unless it was closed and checked already.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    ~OpenFile() {
        if (descriptor_ >= 0) CloseFile(descriptor_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Get() const { return descriptor_; }
    std::error_code Close() {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return CloseFile(descriptor) == 0 ? std::error_code{} : LastError();
    }

private:
    int descriptor_;
};

// The source, opened only when it is a plain file; the mode its copy gets.
struct Source {
    int descriptor = -1;
    int mode = 0644;
    std::error_code error;
};

Source OpenSource(const fs::path& from) {
    Source source;
    source.descriptor = OpenForReading(from);
    if (source.descriptor < 0) {
        source.error = LastError();
        return source;
    }
    FileInfo info{};
    if (Describe(source.descriptor, info) != 0) source.error = LastError();
    else if (!IsPlainFile(info))
        source.error = std::make_error_code(IsFolder(info) ? std::errc::is_a_directory : std::errc::invalid_argument);
    source.mode = static_cast<int>(info.st_mode & 0777);
    return source;
}

}  // namespace

bool DiskFileOperations::MakeFolder(const fs::path& folder) {
    std::error_code error;
    return fs::create_directory(folder, error);
}

bool DiskFileOperations::FolderExists(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder, error);
}

std::optional<std::uintmax_t> DiskFileOperations::FileLength(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    const std::uintmax_t length = fs::file_size(file, error);
    if (error) return std::nullopt;
    return length;
}

template <typename Fill>
std::error_code DiskFileOperations::ReplaceWhole(const fs::path& to, int mode, Fill fill) {
    fs::path temporary;
    OpenFile out(CreateTemporary(to, temporary));
    if (out.Get() < 0) return LastError();
    std::error_code error = fill(out.Get());
    if (!error && SetMode(out.Get(), mode) != 0) error = LastError();
    if (!error) error = Flush(out.Get());
    // A write may only fail at close on some file systems; the copy is not whole before that.
    const std::error_code closed = out.Close();
    if (!error) error = closed;
    if (!error) fs::rename(temporary, to, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return error;
    }
    SyncFolder(to.parent_path());
    return {};
}

CopyError DiskFileOperations::CopyOver(const fs::path& from, const fs::path& to) {
    Source source = OpenSource(from);
    OpenFile in(source.descriptor);
    if (source.error) return {source.error, true};
    bool readFailed = false;
    const std::error_code error = ReplaceWhole(to, source.mode, [&](int descriptor) -> std::error_code {
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            const long long got = ReadSome(in.Get(), buffer.data(), buffer.size());
            if (got == 0) return {};
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                readFailed = true;
                return LastError();
            }
            if (const std::error_code written = WriteAll(descriptor, buffer.data(), static_cast<std::size_t>(got)))
                return written;
        }
    });
    return {error, readFailed};
}

std::error_code DiskFileOperations::MarkRunnable(const fs::path& file) {
    std::error_code error;
    const auto runBits = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(file, runBits, fs::perm_options::add, error);
    return error;
}

std::error_code DiskFileOperations::WriteText(const fs::path& file, const std::string& text) {
    return ReplaceWhole(file, 0644, [&](int descriptor) { return WriteAll(descriptor, text.data(), text.size()); });
}

std::error_code DiskFileOperations::WriteAll(int descriptor, const char* data, std::size_t size) {
    while (size > 0) {
        const long long written = WriteSome(descriptor, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return LastError();
        if (written == 0) return std::make_error_code(std::errc::no_space_on_device);
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return {};
}

std::error_code DiskFileOperations::Flush(int descriptor) {
    return CommitToDisk(descriptor) == 0 ? std::error_code{} : LastError();
}
