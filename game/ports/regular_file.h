// SPDX-License-Identifier: MIT
// The one way the programs touch a file, on both systems: a path is checked as a plain file
// without blocking (a pipe, a device or a folder is refused, never waited on), reads stop at
// a cap, a file is replaced whole or not at all, two copies of the game take turns through a
// lock, and a path is wide on Windows so that a player's folder may have any name. Nothing
// here throws: a failure is an answer with the system's reason, or ours where it has none.
#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// Tunes and effects are a few kilobytes; a file far larger is not one of ours.
inline constexpr std::uintmax_t kDataFileCap = 16 * 1024 * 1024;

// The programs carry paths as UTF-8 text; the system wants its own form (UTF-16 on Windows,
// where a narrow path would go through the ANSI code page and lose "Zoë").
std::filesystem::path NativePath(const std::string& utf8);
std::string Utf8Path(const std::filesystem::path& path);

// Refusals for which the system has no word of its own.
enum class FileFault {
    Pipe = 1,      // a pipe (FIFO) under the name
    Device,        // a character or block device, or the console
    Socket,
    OtherKind,     // anything else that is neither a plain file nor a folder
    TooLarge,      // larger than the cap of what is read or written
    DanglingLink,  // a symbolic link to a name that does not exist
    HeldOpen,      // Windows: another program holds the file open without sharing it
    NewCopyHeldOpen,  // Windows: another program holds the new copy open before it replaces the file
};
const std::error_category& FileFaultCategory();
std::error_code make_error_code(FileFault fault);
template <>
struct std::is_error_code_enum<FileFault> : std::true_type {};

// What a read found. Missing is kept apart so that a first run can start from nothing.
struct FileRead {
    enum class Outcome { Read, Missing, Unreadable };
    Outcome outcome = Outcome::Missing;
    std::string bytes;      // the whole file when Read, else empty
    std::error_code error;  // why it is Missing or Unreadable
};

// The file's bytes when it is a plain file (links followed) of at most `cap` bytes. On
// Windows a file that another program holds open without sharing it (a virus scanner, a
// backup) is tried again for up to `heldPatience`, then refused as HeldOpen.
FileRead ReadPlainFile(const std::filesystem::path& file, std::uintmax_t cap,
                       std::chrono::milliseconds heldPatience = std::chrono::milliseconds(0));

// Where a name finally leads when it is a link (hop by hop; a loop or a dangling link is an
// error); the name itself when it is no link or does not exist.
std::error_code FinalTarget(const std::filesystem::path& file, std::filesystem::path& target);

// The file's bytes, or nothing when it is missing, not a plain file, larger than `cap`, or
// cannot be read.
std::optional<std::string> ReadRegularFile(const std::string& path, std::uintmax_t cap = kDataFileCap);

// Empty when the path names a plain file that can be opened for reading; else why not.
std::error_code CheckReadablePlainFile(const std::filesystem::path& file);

// A file written as the program goes (a recording, a trace): opened without blocking and
// only when it is a plain file or is created as one; written straight through to the system,
// so that a crash of the program keeps every line written before it. A failed write is kept
// and every later write is skipped, so that the caller says it once.
class OutputFile {
public:
    enum class Start { Empty, AtEnd };
    // Through a link to its target, which keeps its mode; a new file gets 0666 less the umask.
    static std::unique_ptr<OutputFile> Open(const std::filesystem::path& file, Start start, std::error_code& error);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Empty when every byte went out; the first failure otherwise, now and for every later call.
    std::error_code Write(std::string_view bytes);
    std::error_code Failure() const { return failure_; }

    // All of the bytes or none: a write that fails part way (a full disk, the file-size
    // limit) is cut back off, so that the file ends where it ended before. Not kept as the
    // failure of Write, so that a shorter text may still go out after it.
    std::error_code WriteWhole(std::string_view bytes);
    // Where the file ends after the whole writes so far (from the start of an emptied file).
    std::uintmax_t End() const { return end_; }
    // Cuts the file back to `end` (no further than End()); the next write goes there.
    std::error_code CutTo(std::uintmax_t end);

private:
    struct Handle;
    explicit OutputFile(std::unique_ptr<Handle> handle, std::uintmax_t end);
    std::unique_ptr<Handle> handle_;
    std::error_code failure_;
    std::uintmax_t end_;
};

// The file being filled under its temporary name by ReplaceWholeFile.
class WritableFile {
public:
    virtual ~WritableFile() = default;
    virtual std::error_code Write(const char* data, std::size_t size) = 0;
    // To the disk itself, so that a power cut after the rename finds the bytes.
    virtual std::error_code Flush() = 0;
};

struct ReplaceOptions {
    // The mode of a file that did not exist, less the umask. A replaced file keeps its own.
    unsigned newMode = 0666;
    // A link under the name: true writes through it to its target (which keeps its mode);
    // false replaces the link itself and leaves its target alone.
    bool throughLinks = true;
    // A file without write permission is one its owner wants kept as it is.
    bool keepReadOnly = true;
    // Refused before anything is written when more would be written; what the programs write
    // they must be able to read back.
    std::uintmax_t cap = UINTMAX_MAX;
    // Stands in for WritableFile::Write/Flush (the installer's tests stand in a full disk).
    std::function<std::error_code(WritableFile&, const char*, std::size_t)> write;
    std::function<std::error_code(WritableFile&)> flush;
    // Windows: how long the rename is tried again while another program holds the file or
    // its new copy open (a scanner looks at a new file for a moment).
    std::chrono::milliseconds heldPatience{500};
};

// Writes a fresh file beside the target under a name of the programs' own pattern
// (".<name>.<process>.<n>"), flushes it to the disk, and renames it over the target (on
// Windows retrying a moment while a scanner holds the file), then flushes the folder: a
// failure, a full disk or a power cut leaves the old file or the new one, whole. `fill`
// writes the content through the file it is given. Temporaries of the same pattern left by a
// process that no longer runs are removed first.
std::error_code ReplaceWholeFile(const std::filesystem::path& target,
                            const std::function<std::error_code(WritableFile& out)>& fill,
                            const ReplaceOptions& options = {});
std::error_code ReplaceWholeFile(const std::filesystem::path& target, std::string_view bytes,
                            const ReplaceOptions& options = {});

// The programs' temporaries beside `target` that no running process can still be writing:
// ".<name>.<process>.<n>" of a process that has ended, and the installer's older
// ".<name>.<six letters>" once it is an hour old. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& target);

// Whether a process of this number runs; true when that cannot be told.
bool ProcessRuns(long long process);

// The lock two copies of the game take turns on while one reads, changes and saves a file.
// `file` is the file the save really replaces (a link's final target), so that copies
// reaching it by any path take the same lock. Linux: the file's folder (every copy can open
// it, even where it cannot write). Windows: a mutex named after the folder's number on its
// volume and the file's name. Neither leaves anything beside the file. Released when closed.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // Empty once held. Busy (resource_unavailable_try_again) when another holds it for longer
    // than `patience`; any other error is a real failure (the lock cannot be had at all).
    std::error_code TryFor(std::chrono::milliseconds patience);
    // Waits while another holds it and `keepWaiting` says so (asked every few milliseconds);
    // busy when it stopped waiting.
    std::error_code WaitWhile(const std::function<bool()>& keepWaiting);
    bool Held() const { return held_; }

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
    std::error_code openError_;
    bool held_ = false;
};

// Why a lock could not be had at all, naming what the lock is (the folder on Linux): the
// value is the system's error number.
const std::error_category& LockFaultCategory();

// Creates the folder and its parents; the error names the first level that could not be made
// (a read-only home says so, not "no such file").
std::error_code MakeFolders(const std::filesystem::path& folder, std::filesystem::path* failedAt = nullptr);

// A file read in pieces where they lie (a soundfont's samples, read while the synthesiser
// asks for them): opened like every read here, without blocking and only when it is a plain
// file (links followed).
class InputFile {
public:
    static std::unique_ptr<InputFile> Open(const std::filesystem::path& file, std::error_code& error);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Its size when it was opened.
    std::uint64_t Size() const { return size_; }
    // True when all `size` bytes from `at` on were read; a read past the end is false.
    bool ReadAt(std::uint64_t at, char* into, std::size_t size) const;

private:
    struct Handle;
    InputFile(std::unique_ptr<Handle> handle, std::uint64_t size);
    std::unique_ptr<Handle> handle_;
    std::uint64_t size_ = 0;
};

// Removes a file, or a link without its target; empty when the name is gone (also when
// nothing was there), else why not (a folder that holds files stays).
std::error_code RemoveFile(const std::filesystem::path& file);

#ifndef _WIN32
// A file without a name in `folder`, gone with its last handle, so that nothing is left
// behind even by a crash: a recording spilled while it is made. (The Windows build records
// no tunes of its own: it plays through the system's media control.)
class NamelessFile {
public:
    // Null, with the reason, when the folder cannot hold one (a file system without them).
    static std::unique_ptr<NamelessFile> Create(const std::filesystem::path& folder, std::error_code& error);
    ~NamelessFile();
    NamelessFile(const NamelessFile&) = delete;
    NamelessFile& operator=(const NamelessFile&) = delete;

    // True when every byte went out at the end of the file.
    bool Append(std::string_view bytes);
    // True when all `size` bytes from `at` on were read back.
    bool ReadAt(std::uint64_t at, char* into, std::size_t size) const;

private:
    explicit NamelessFile(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};
#endif
