// SPDX-License-Identifier: MIT
// Files through each system's own calls: the standard streams throw on a read error (a
// folder under a tune's name did), block on a pipe, and on Windows take narrow paths through
// the ANSI code page.
#include "ports/regular_file.h"

#include <cerrno>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

class FileFaultCategoryImpl : public std::error_category {
public:
    const char* name() const noexcept override { return "file"; }
    std::string message(int fault) const override {
        switch (static_cast<FileFault>(fault)) {
        case FileFault::Pipe: return "a pipe, not a plain file";
        case FileFault::Device: return "a device, not a plain file";
        case FileFault::Socket: return "a socket, not a plain file";
        case FileFault::OtherKind: return "not a plain file";
        case FileFault::TooLarge: return "larger than the program reads";
        case FileFault::DanglingLink: return "a link to a file that does not exist";
        case FileFault::HeldOpen: return "another program holds it open";
        case FileFault::NewCopyHeldOpen: return "another program holds its new copy open";
        }
        return "unknown file fault";
    }
};

// The lock is the folder on Linux, a mutex of the system's on Windows; a player reads which.
class LockFaultCategoryImpl : public std::error_category {
public:
    const char* name() const noexcept override { return "lock"; }
    std::string message(int number) const override {
#ifdef _WIN32
        return "its lock cannot be taken (" + std::system_category().message(number) + ")";
#else
        return "its folder cannot be opened to lock it (" + std::generic_category().message(number) + ")";
#endif
    }
};

std::error_code Errno(int number) { return {number, std::generic_category()}; }

// No file under the name: missing, or a part of the path is a file where a folder should be.
bool NothingThere(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

// The programs' temporary beside `target`, by number of attempt.
fs::path TemporaryName(const fs::path& target, long long process, int attempt) {
    fs::path name = target.filename();
    name = fs::path(".") += name;
    name += "." + std::to_string(process) + "." + std::to_string(attempt);
    return target.parent_path() / name;
}

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool AllLettersOrDigits(const std::string& text) {
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// Where a link leads, hop by hop, so that a loop or a dangling link is named as such. A
// missing name that is no link resolves to itself: the file is new.
std::error_code ResolveLinks(const fs::path& file, fs::path& resolved) {
    resolved = file;
    for (int hops = 0;; ++hops) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(resolved, error);
        if (status.type() == fs::file_type::not_found)
            return hops == 0 ? std::error_code{} : make_error_code(FileFault::DanglingLink);
        if (error) return error;
        if (!fs::is_symlink(status)) return {};
        if (hops >= 40) return std::make_error_code(std::errc::too_many_symbolic_link_levels);
        const fs::path next = fs::read_symlink(resolved, error);
        if (error) return error;
        resolved = next.is_absolute() ? next : resolved.parent_path() / next;
    }
}

// A wrapper that counts what is written against the cap and lets a caller stand in for the
// two calls through which the bytes reach the disk.
class GuardedFile : public WritableFile {
public:
    GuardedFile(WritableFile& inner, const ReplaceOptions& options) : inner_(inner), options_(options) {}
    std::error_code Write(const char* data, std::size_t size) override {
        if (size > options_.cap - written_) return make_error_code(FileFault::TooLarge);
        written_ += size;
        return options_.write ? options_.write(inner_, data, size) : inner_.Write(data, size);
    }
    std::error_code Flush() override { return options_.flush ? options_.flush(inner_) : inner_.Flush(); }

private:
    WritableFile& inner_;
    const ReplaceOptions& options_;
    std::uintmax_t written_ = 0;
};

}  // namespace

const std::error_category& FileFaultCategory() {
    static const FileFaultCategoryImpl category;
    return category;
}

const std::error_category& LockFaultCategory() {
    static const LockFaultCategoryImpl category;
    return category;
}

std::error_code FinalTarget(const fs::path& file, fs::path& target) { return ResolveLinks(file, target); }

std::error_code make_error_code(FileFault fault) { return {static_cast<int>(fault), FileFaultCategory()}; }

fs::path NativePath(const std::string& utf8) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Utf8Path(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// ---------------------------------------------------------------------------------------------
// The calls of each system.
#ifdef _WIN32

namespace {

// The usual Windows failures in the words the programs print on every system.
std::error_code WindowsError(DWORD code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return Errno(ENOENT);
    case ERROR_ACCESS_DENIED: return Errno(EACCES);
    case ERROR_WRITE_PROTECT: return Errno(EROFS);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return Errno(ENOSPC);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return Errno(EEXIST);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return make_error_code(FileFault::HeldOpen);
    case ERROR_DIRECTORY: return Errno(ENOTDIR);
    case ERROR_CANT_RESOLVE_FILENAME: return Errno(ELOOP);
    default: return {static_cast<int>(code), std::system_category()};
    }
}
std::error_code LastError() { return WindowsError(GetLastError()); }
using NativeHandle = HANDLE;

class NativeFile : public WritableFile {
public:
    explicit NativeFile(HANDLE handle) : handle_(handle) {}
    ~NativeFile() override { Close(); }
    NativeFile(const NativeFile&) = delete;
    NativeFile& operator=(const NativeFile&) = delete;
    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    std::error_code Write(const char* data, std::size_t size) override {
        while (size > 0) {
            const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
            DWORD written = 0;
            if (!WriteFile(handle_, data, chunk, &written, nullptr)) return LastError();
            if (written == 0) return Errno(ENOSPC);
            data += written;
            size -= written;
        }
        return {};
    }
    std::error_code Flush() override { return FlushFileBuffers(handle_) ? std::error_code{} : LastError(); }
    std::error_code Close() {
        if (!IsOpen()) return {};
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) ? std::error_code{} : LastError();
    }

private:
    HANDLE handle_;
};

// A folder cannot be opened as a file here, so it is told apart first.
std::error_code FolderOrMissing(const fs::path& file) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return std::make_error_code(std::errc::is_a_directory);
    return {};
}

// Only a file on a disk: the console, a printer port or a pipe is refused.
std::error_code KindOf(HANDLE handle) {
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK: return {};
    case FILE_TYPE_PIPE: return make_error_code(FileFault::Pipe);
    case FILE_TYPE_CHAR: return make_error_code(FileFault::Device);
    default: return make_error_code(FileFault::OtherKind);
    }
}

HANDLE OpenToRead(const fs::path& file) {
    return CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::error_code ReadOpen(HANDLE handle, std::uintmax_t cap, std::string& bytes) {
    if (const std::error_code kind = KindOf(handle)) return kind;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle, &size)) return LastError();
    if (static_cast<std::uintmax_t>(size.QuadPart) > cap) return make_error_code(FileFault::TooLarge);
    // Room for the whole file at once: grown by doubling, a file of megabytes would hold
    // twice its size, and for a moment three times.
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[64 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) return LastError();
        if (got == 0) return {};
        if (bytes.size() + got > cap) return make_error_code(FileFault::TooLarge);  // it grew while we read
        bytes.append(buffer, got);
    }
}

bool Held(DWORD code) { return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION; }

// Whether another program holds the file open so that it cannot be renamed over or deleted:
// asking for the right to delete it, sharing everything, fails only then.
bool HeldAgainstDeleting(const fs::path& file) {
    const HANDLE probe = CreateFileW(file.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        return false;
    }
    return Held(GetLastError());
}

// A virus scanner, a backup or an editor may hold the file (or the new copy just written) a
// moment: the rename is tried again until `patience` has passed, and the refusal then names
// which of the two was held. A refusal that no other program causes is said at once.
std::error_code MoveOver(const fs::path& from, const fs::path& to, std::chrono::milliseconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    bool triedAfterRelease = false;
    for (;;) {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
        const DWORD code = GetLastError();
        std::error_code held;
        if (Held(code) || code == ERROR_ACCESS_DENIED) {
            if (HeldAgainstDeleting(to)) held = make_error_code(FileFault::HeldOpen);
            else if (HeldAgainstDeleting(from)) held = make_error_code(FileFault::NewCopyHeldOpen);
            else if (Held(code)) held = make_error_code(FileFault::HeldOpen);
        }
        // The other may have let go between the rename and the look: once more at once.
        if (!held && code == ERROR_ACCESS_DENIED && !triedAfterRelease) {
            triedAfterRelease = true;
            continue;
        }
        if (!held) return WindowsError(code);
        if (std::chrono::steady_clock::now() >= until) return held;
        Sleep(20);
    }
}

long long OwnProcess() { return static_cast<long long>(GetCurrentProcessId()); }

}  // namespace

std::error_code CheckReadablePlainFile(const fs::path& file) {
    if (const std::error_code folder = FolderOrMissing(file)) return folder;
    NativeFile in(OpenToRead(file));
    if (!in.IsOpen()) return LastError();
    return KindOf(in.Get());
}

FileRead ReadPlainFile(const fs::path& file, std::uintmax_t cap, std::chrono::milliseconds heldPatience) {
    FileRead read;
    const auto until = std::chrono::steady_clock::now() + heldPatience;
    for (;;) {
        read.bytes.clear();
        read.error = FolderOrMissing(file);
        NativeFile in(read.error ? INVALID_HANDLE_VALUE : OpenToRead(file));
        if (!read.error && !in.IsOpen()) read.error = LastError();
        if (!read.error) read.error = ReadOpen(in.Get(), cap, read.bytes);
        // Held without sharing, or a part locked: a scanner or a backup lets go in a moment.
        if (read.error != make_error_code(FileFault::HeldOpen) || std::chrono::steady_clock::now() >= until) break;
        Sleep(20);
    }
    if (!read.error) {
        read.outcome = FileRead::Outcome::Read;
        return read;
    }
    read.bytes.clear();
    read.outcome = NothingThere(read.error) ? FileRead::Outcome::Missing : FileRead::Outcome::Unreadable;
    return read;
}

struct OutputFile::Handle {
    explicit Handle(NativeHandle opened) : file(opened) {}
    NativeFile file;
};

std::unique_ptr<OutputFile> OutputFile::Open(const fs::path& file, Start start, std::error_code& error) {
    error = FolderOrMissing(file);
    if (error) return nullptr;
    auto handle = std::make_unique<Handle>(
        CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle->file.IsOpen()) {
        error = LastError();
        return nullptr;
    }
    if ((error = KindOf(handle->file.Get()))) return nullptr;
    LARGE_INTEGER zero{};
    LARGE_INTEGER end{};
    const bool placed = start == Start::Empty ? SetEndOfFile(handle->file.Get()) != 0
                                              : SetFilePointerEx(handle->file.Get(), zero, &end, FILE_END) != 0;
    if (!placed) {
        error = LastError();
        return nullptr;
    }
    return std::unique_ptr<OutputFile>(new OutputFile(std::move(handle), static_cast<std::uintmax_t>(end.QuadPart)));
}

namespace {
std::error_code CutFile(HANDLE handle, std::uintmax_t end) {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(end);
    if (!SetFilePointerEx(handle, at, nullptr, FILE_BEGIN) || !SetEndOfFile(handle)) return LastError();
    return {};
}
}  // namespace

bool ProcessRuns(long long process) {
    if (process <= 0 || process > 0xFFFFFFFFll) return true;
    const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process));
    if (handle == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    const bool running = !GetExitCodeProcess(handle, &code) || code == STILL_ACTIVE;
    CloseHandle(handle);
    return running;
}

namespace {

std::wstring Hex(std::uint64_t value, int digits) {
    std::wstring text(static_cast<std::size_t>(digits), L'0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = L"0123456789abcdef"[value & 15];
    return text;
}

// The mutex's name: the folder's number on its volume (the same folder by any path: a short
// name, a junction, another drive letter for it) and the file's name in capitals, as the file
// system compares names. The volume is left out: Wine gives one folder a serial per drive
// letter, and two tables on two volumes sharing a lock only take turns. A folder that cannot
// be opened is named by its path.
std::wstring LockName(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(L".") : file.parent_path();
    std::wstring name = file.filename().wstring();
    CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
    std::wstring where;
    const HANDLE opened = CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    if (opened != INVALID_HANDLE_VALUE && GetFileInformationByHandle(opened, &info)) {
        where = Hex(info.nFileIndexHigh, 8) + Hex(info.nFileIndexLow, 8);
    } else {
        std::error_code ignored;
        where = fs::absolute(folder, ignored).wstring();
        CharUpperBuffW(where.data(), static_cast<DWORD>(where.size()));
    }
    if (opened != INVALID_HANDLE_VALUE) CloseHandle(opened);
    // A name of a few hundred letters at most, and no backslash after the namespace: the
    // text is folded into a number (two tables sharing one would only take turns).
    std::uint64_t hash = 1469598103934665603ull;
    for (const wchar_t c : where + L"|" + name) hash = (hash ^ static_cast<std::uint64_t>(c)) * 1099511628211ull;
    return L"Global\\Emberquiver.table." + Hex(hash, 16);
}

// Every user of this computer may wait on the mutex: two players may share a writable folder.
HANDLE MakeLockMutex(const std::wstring& name) {
    SECURITY_DESCRIPTOR open{};
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
    if (InitializeSecurityDescriptor(&open, SECURITY_DESCRIPTOR_REVISION) && SetSecurityDescriptorDacl(&open, TRUE, nullptr, FALSE))
        attributes.lpSecurityDescriptor = &open;
    HANDLE mutex = CreateMutexW(&attributes, FALSE, name.c_str());
    if (mutex == nullptr && GetLastError() == ERROR_ACCESS_DENIED) mutex = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, name.c_str());
    return mutex;
}

// Earlier versions locked a "<name>.lock" file beside the table and left it there for good.
// Removed under the lock when it is what they left (a plain empty file) and no one has it open.
void RemoveEarlierLockFile(const fs::path& file) {
    fs::path earlier = file;
    earlier += ".lock";
    const HANDLE handle = CreateFileW(earlier.c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return;  // none, a folder, or in use
    FILE_STANDARD_INFO info{};
    const DWORD attributes = GetFileAttributesW(earlier.c_str());
    if (GetFileInformationByHandleEx(handle, FileStandardInfo, &info, sizeof info) && !info.Directory &&
        info.EndOfFile.QuadPart == 0 && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        FILE_DISPOSITION_INFO remove{TRUE};
        SetFileInformationByHandle(handle, FileDispositionInfo, &remove, sizeof remove);
    }
    CloseHandle(handle);
}

}  // namespace

struct FileLock::Handle {
    HANDLE mutex = nullptr;
    fs::path file;
    ~Handle() {
        if (mutex != nullptr) CloseHandle(mutex);
    }
};

FileLock::FileLock(const fs::path& file) : handle_(std::make_unique<Handle>()) {
    handle_->file = file;
    handle_->mutex = MakeLockMutex(LockName(file));
    if (handle_->mutex == nullptr) openError_ = {static_cast<int>(GetLastError()), LockFaultCategory()};
}

FileLock::~FileLock() {
    if (!held_) return;
    RemoveEarlierLockFile(handle_->file);
    ReleaseMutex(handle_->mutex);
}

namespace {
// One wait on the mutex: true once held. A copy that ended while it held the lock leaves it
// abandoned; its save was whole or not made, so the lock is simply taken.
bool WaitOnMutex(HANDLE mutex, DWORD milliseconds, std::error_code& error) {
    const DWORD woke = WaitForSingleObject(mutex, milliseconds);
    if (woke == WAIT_OBJECT_0 || woke == WAIT_ABANDONED) return true;
    if (woke == WAIT_FAILED) error = {static_cast<int>(GetLastError()), LockFaultCategory()};
    return false;
}
}  // namespace

std::error_code FileLock::TryFor(std::chrono::milliseconds patience) {
    if (openError_) return openError_;
    std::error_code error;
    const DWORD wait = patience.count() > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<DWORD>(patience.count());
    if (WaitOnMutex(handle_->mutex, wait, error)) {
        held_ = true;
        return {};
    }
    return error ? error : std::make_error_code(std::errc::resource_unavailable_try_again);
}

std::error_code FileLock::WaitWhile(const std::function<bool()>& keepWaiting) {
    if (openError_) return openError_;
    std::error_code error;
    for (;;) {
        if (WaitOnMutex(handle_->mutex, 20, error)) {
            held_ = true;
            return {};
        }
        if (error) return error;
        if (!keepWaiting()) return std::make_error_code(std::errc::resource_unavailable_try_again);
    }
}

#else

namespace {

std::error_code LastError() { return Errno(errno); }
using NativeHandle = int;

class NativeFile : public WritableFile {
public:
    explicit NativeFile(int descriptor) : descriptor_(descriptor) {}
    ~NativeFile() override { Close(); }
    NativeFile(const NativeFile&) = delete;
    NativeFile& operator=(const NativeFile&) = delete;
    bool IsOpen() const { return descriptor_ >= 0; }
    int Get() const { return descriptor_; }
    std::error_code Write(const char* data, std::size_t size) override {
        while (size > 0) {
            const ssize_t written = ::write(descriptor_, data, size);
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) return LastError();
            if (written == 0) return Errno(ENOSPC);
            data += written;
            size -= static_cast<std::size_t>(written);
        }
        return {};
    }
    std::error_code Flush() override { return ::fsync(descriptor_) == 0 ? std::error_code{} : LastError(); }
    // Some file systems report a failed write only here.
    std::error_code Close() {
        if (!IsOpen()) return {};
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return ::close(descriptor) == 0 ? std::error_code{} : LastError();
    }

private:
    int descriptor_;
};

std::error_code KindOf(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return {};
    if (S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    if (S_ISFIFO(info.st_mode)) return make_error_code(FileFault::Pipe);
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return make_error_code(FileFault::Device);
    if (S_ISSOCK(info.st_mode)) return make_error_code(FileFault::Socket);
    return make_error_code(FileFault::OtherKind);
}

std::error_code KindOf(int descriptor) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) return LastError();
    return KindOf(info);
}

// Non-blocking, so that a pipe without a writer is refused instead of waited on.
int OpenToRead(const fs::path& file) { return ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); }

// Why the open failed. A socket, or a pipe that no one reads, answers "no such device or
// address": say what it is instead.
std::error_code OpenFailure(const fs::path& file) {
    const int number = errno;
    struct stat info {};
    if (number == ENXIO && ::stat(file.c_str(), &info) == 0 && KindOf(info)) return KindOf(info);
    return Errno(number);
}

std::error_code ReadOpen(int descriptor, std::uintmax_t cap, std::string& bytes) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) return LastError();
    if (const std::error_code kind = KindOf(info)) return kind;
    if (static_cast<std::uintmax_t>(info.st_size) > cap) return make_error_code(FileFault::TooLarge);
    // Room for the whole file at once: grown by doubling, a file of megabytes would hold
    // twice its size, and for a moment three times.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got == 0) return {};
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return LastError();
        if (bytes.size() + static_cast<std::size_t>(got) > cap) return make_error_code(FileFault::TooLarge);
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

// The rename lives in the folder; without this a power cut may forget it.
void SyncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

std::error_code MoveOver(const fs::path& from, const fs::path& to, std::chrono::milliseconds) {
    std::error_code error;
    fs::rename(from, to, error);
    if (!error) SyncFolder(to.parent_path());
    return error;
}

long long OwnProcess() { return static_cast<long long>(::getpid()); }

}  // namespace

std::error_code CheckReadablePlainFile(const fs::path& file) {
    NativeFile in(OpenToRead(file));
    if (!in.IsOpen()) return OpenFailure(file);
    return KindOf(in.Get());
}

// No other program can hold a file against reading here.
FileRead ReadPlainFile(const fs::path& file, std::uintmax_t cap, std::chrono::milliseconds) {
    FileRead read;
    NativeFile in(OpenToRead(file));
    read.error = in.IsOpen() ? ReadOpen(in.Get(), cap, read.bytes) : OpenFailure(file);
    if (!read.error) {
        read.outcome = FileRead::Outcome::Read;
        return read;
    }
    read.bytes.clear();
    read.outcome = NothingThere(read.error) ? FileRead::Outcome::Missing : FileRead::Outcome::Unreadable;
    return read;
}

struct OutputFile::Handle {
    explicit Handle(NativeHandle opened) : file(opened) {}
    NativeFile file;
};

std::unique_ptr<OutputFile> OutputFile::Open(const fs::path& file, Start start, std::error_code& error) {
    // A dangling link would have open() create a file wherever it points. A link of the
    // system's own (/dev/stdout, /proc/self/fd/1) may name a pipe or socket, which no path
    // reaches but the system opens: found by stat, it is named below for what it is.
    fs::path resolved;
    struct stat reached {};
    if ((error = ResolveLinks(file, resolved)) &&
        !(error == make_error_code(FileFault::DanglingLink) && ::stat(file.c_str(), &reached) == 0))
        return nullptr;
    const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (start == Start::AtEnd ? O_APPEND : 0);
    auto handle = std::make_unique<Handle>(::open(file.c_str(), flags, 0666));
    if (!handle->file.IsOpen()) {
        error = OpenFailure(file);
        return nullptr;
    }
    if ((error = KindOf(handle->file.Get()))) return nullptr;
    // Emptied only once it is known to be a plain file.
    if (start == Start::Empty && ::ftruncate(handle->file.Get(), 0) != 0) {
        error = LastError();
        return nullptr;
    }
    ::fcntl(handle->file.Get(), F_SETFL, ::fcntl(handle->file.Get(), F_GETFL) & ~O_NONBLOCK);
    struct stat info {};
    const std::uintmax_t end = ::fstat(handle->file.Get(), &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
    return std::unique_ptr<OutputFile>(new OutputFile(std::move(handle), end));
}

namespace {
// The next write goes to the new end also without O_APPEND.
std::error_code CutFile(int descriptor, std::uintmax_t end) {
    if (::ftruncate(descriptor, static_cast<off_t>(end)) != 0) return LastError();
    if (::lseek(descriptor, static_cast<off_t>(end), SEEK_SET) < 0) return LastError();
    return {};
}
}  // namespace

bool ProcessRuns(long long process) {
    if (process <= 0 || process > 0x7FFFFFFFll) return true;
    return ::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH;
}

struct FileLock::Handle {
    explicit Handle(NativeHandle opened) : file(opened) {}
    NativeFile file;
};

FileLock::FileLock(const fs::path& file) {
    const fs::path folder = file.parent_path();
    handle_ = std::make_unique<Handle>(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle_->file.IsOpen()) openError_ = {errno, LockFaultCategory()};
}

FileLock::~FileLock() = default;  // closing the folder releases the lock

std::error_code FileLock::TryFor(std::chrono::milliseconds patience) {
    if (openError_) return openError_;
    const auto until = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(handle_->file.Get(), LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return {};
        }
        if (errno != EWOULDBLOCK && errno != EINTR) return LastError();
        if (std::chrono::steady_clock::now() >= until) return std::make_error_code(std::errc::resource_unavailable_try_again);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::error_code FileLock::WaitWhile(const std::function<bool()>& keepWaiting) {
    if (openError_) return openError_;
    for (;;) {
        const std::error_code tried = TryFor(std::chrono::milliseconds(0));
        if (tried != std::errc::resource_unavailable_try_again) return tried;
        if (!keepWaiting()) return tried;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

#endif

// ---------------------------------------------------------------------------------------------
// What both systems share.

std::optional<std::string> ReadRegularFile(const std::string& path, std::uintmax_t cap) {
    FileRead read = ReadPlainFile(NativePath(path), cap);
    if (read.outcome != FileRead::Outcome::Read) return std::nullopt;
    return std::move(read.bytes);
}

OutputFile::OutputFile(std::unique_ptr<Handle> handle, std::uintmax_t end) : handle_(std::move(handle)), end_(end) {}
OutputFile::~OutputFile() = default;

std::error_code OutputFile::Write(std::string_view bytes) {
    if (!failure_) failure_ = handle_->file.Write(bytes.data(), bytes.size());
    if (!failure_) end_ += bytes.size();
    return failure_;
}

std::error_code OutputFile::WriteWhole(std::string_view bytes) {
    const std::error_code error = handle_->file.Write(bytes.data(), bytes.size());
    if (!error) {
        end_ += bytes.size();
        return {};
    }
    CutFile(handle_->file.Get(), end_);  // what went out of it goes again
    return error;
}

std::error_code OutputFile::CutTo(std::uintmax_t end) {
    if (end > end_) return std::make_error_code(std::errc::invalid_argument);
    if (const std::error_code error = CutFile(handle_->file.Get(), end)) return error;
    end_ = end;
    return {};
}

int RemoveStaleTemporaries(const fs::path& target) {
    const std::string prefix = "." + Utf8Path(target.filename()) + ".";
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    int removed = 0;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = Utf8Path(entries->path().filename());
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const std::size_t dot = rest.find('.');
        bool stale = false;
        std::error_code ignored;
        const fs::file_status status = fs::symlink_status(entries->path(), ignored);
        if (!fs::is_regular_file(status) && !fs::is_symlink(status)) continue;  // never a folder
        if (dot != std::string::npos) {
            // ".<name>.<process>.<n>": the writer is gone when its process is.
            const std::string process = rest.substr(0, dot);
            stale = AllDigits(process) && process.size() < 12 && AllDigits(rest.substr(dot + 1)) &&
                    !ProcessRuns(std::stoll(process));
        } else if ((rest.size() == 6 && AllLettersOrDigits(rest)) || (AllDigits(rest) && rest.size() <= 10)) {
            // The installer's older random names: no process to ask, so only an old one.
            const auto written = fs::last_write_time(entries->path(), ignored);
            stale = !ignored && fs::is_regular_file(status) && fs::file_time_type::clock::now() - written > std::chrono::hours(1);
        }
        if (stale && fs::remove(entries->path(), ignored)) ++removed;
    }
    return removed;
}

std::error_code ReplaceWholeFile(const fs::path& target, const std::function<std::error_code(WritableFile& out)>& fill,
                            const ReplaceOptions& options) {
    fs::path place = target;
    if (options.throughLinks) {
        if (const std::error_code error = ResolveLinks(target, place)) return error;
    }
    std::error_code error;
    const fs::file_status old = fs::symlink_status(place, error);
    const bool existed = old.type() != fs::file_type::not_found;
    if (existed && error) return error;
    if (existed && fs::is_directory(old)) return std::make_error_code(std::errc::is_a_directory);
    if (existed && !fs::is_regular_file(old) && !fs::is_symlink(old)) {
        // A pipe or a device under the name is not ours to replace.
        const std::error_code kind = CheckReadablePlainFile(place);
        return kind ? kind : make_error_code(FileFault::OtherKind);
    }
    const bool replacesPlain = existed && fs::is_regular_file(old);
    const fs::perms oldMode = old.permissions() & fs::perms::mask;
    if (replacesPlain && options.keepReadOnly && (oldMode & fs::perms::owner_write) == fs::perms::none)
        return std::make_error_code(std::errc::permission_denied);
    RemoveStaleTemporaries(place);

    fs::path temporary;
#ifdef _WIN32
    HANDLE created = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = TemporaryName(place, OwnProcess(), attempt);
        created = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    NativeFile out(created);
#else
    // A replaced file's copy is private until it has the old file's mode; a new one is
    // created with the asked mode and the umask applies, as it does for any new file.
    const mode_t createMode = replacesPlain ? 0600 : static_cast<mode_t>(options.newMode & 07777);
    int descriptor = -1;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        temporary = TemporaryName(place, OwnProcess(), attempt);
        // Never through a link, never over anything that is there: a name no one else holds.
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
        if (descriptor < 0 && errno != EEXIST) break;
    }
    NativeFile out(descriptor);
#endif
    if (!out.IsOpen()) return LastError();
    GuardedFile guarded(out, options);
    error = fill(guarded);
#ifndef _WIN32
    if (!error && replacesPlain && ::fchmod(out.Get(), static_cast<mode_t>(oldMode)) != 0) error = LastError();
#endif
    if (!error) error = guarded.Flush();
    const std::error_code closed = out.Close();
    if (!error) error = closed;
    if (!error) error = MoveOver(temporary, place, options.heldPatience);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
    return error;
}

std::error_code ReplaceWholeFile(const fs::path& target, std::string_view bytes, const ReplaceOptions& options) {
    if (bytes.size() > options.cap) return make_error_code(FileFault::TooLarge);
    return ReplaceWholeFile(target, [bytes](WritableFile& out) { return out.Write(bytes.data(), bytes.size()); }, options);
}

std::error_code MakeFolders(const fs::path& folder, fs::path* failedAt) {
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        if (partial == partial.root_path() || partial == partial.root_name()) continue;
        std::error_code error;
        const fs::file_status status = fs::status(partial, error);
        if (fs::is_directory(status)) continue;
        if (status.type() != fs::file_type::not_found) {
            if (!error) error = std::make_error_code(std::errc::not_a_directory);
        } else {
            error.clear();
            fs::create_directory(partial, error);
        }
        if (error) {
            if (failedAt != nullptr) *failedAt = partial;
            return error;
        }
    }
    return {};
}

// Files read in pieces, removed, and nameless.
struct InputFile::Handle {
    explicit Handle(NativeHandle native) : file(native) {}
    NativeFile file;
};

InputFile::InputFile(std::unique_ptr<Handle> handle, std::uint64_t size) : handle_(std::move(handle)), size_(size) {}
InputFile::~InputFile() = default;

std::error_code RemoveFile(const fs::path& file) {
    std::error_code error;
    fs::remove(file, error);
    return error;
}

#ifdef _WIN32
std::unique_ptr<InputFile> InputFile::Open(const fs::path& file, std::error_code& error) {
    error = FolderOrMissing(file);
    if (error) return nullptr;
    auto handle = std::make_unique<Handle>(OpenToRead(file));
    if (!handle->file.IsOpen()) {
        error = LastError();
        return nullptr;
    }
    LARGE_INTEGER size{};
    error = KindOf(handle->file.Get());
    if (!error && !GetFileSizeEx(handle->file.Get(), &size)) error = LastError();
    if (error) return nullptr;
    return std::unique_ptr<InputFile>(new InputFile(std::move(handle), static_cast<std::uint64_t>(size.QuadPart)));
}

bool InputFile::ReadAt(std::uint64_t at, char* into, std::size_t size) const {
    while (size > 0) {
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(at & 0xFFFFFFFFu);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
        DWORD got = 0;
        if (!ReadFile(handle_->file.Get(), into, chunk, &got, &where) || got == 0) return false;
        into += got;
        at += got;
        size -= got;
    }
    return true;
}
#else
std::unique_ptr<InputFile> InputFile::Open(const fs::path& file, std::error_code& error) {
    auto handle = std::make_unique<Handle>(OpenToRead(file));
    if (!handle->file.IsOpen()) {
        error = OpenFailure(file);
        return nullptr;
    }
    struct stat info {};
    error = ::fstat(handle->file.Get(), &info) != 0 ? LastError() : KindOf(info);
    if (error) return nullptr;
    return std::unique_ptr<InputFile>(new InputFile(std::move(handle), static_cast<std::uint64_t>(info.st_size)));
}

namespace {
// All `size` bytes at `at`, or false: a read cut short by a signal goes on where it stopped.
bool ReadWholeAt(int descriptor, std::uint64_t at, char* into, std::size_t size) {
    while (size > 0) {
        const ssize_t got = ::pread(descriptor, into, size, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        into += got;
        at += static_cast<std::uint64_t>(got);
        size -= static_cast<std::size_t>(got);
    }
    return true;
}
}  // namespace

bool InputFile::ReadAt(std::uint64_t at, char* into, std::size_t size) const {
    return ReadWholeAt(handle_->file.Get(), at, into, size);
}

std::unique_ptr<NamelessFile> NamelessFile::Create(const fs::path& folder, std::error_code& error) {
    const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        error = LastError();
        return nullptr;
    }
    error.clear();
    return std::unique_ptr<NamelessFile>(new NamelessFile(descriptor));
}

NamelessFile::~NamelessFile() { ::close(descriptor_); }

bool NamelessFile::Append(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(descriptor_, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

bool NamelessFile::ReadAt(std::uint64_t at, char* into, std::size_t size) const {
    return ReadWholeAt(descriptor_, at, into, size);
}
#endif
