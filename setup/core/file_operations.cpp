// SPDX-License-Identifier: MIT
// File operations on the real disk, through the game's file layer. Nothing here throws: a
// failure is an answer.
#include "file_operations.h"

#include <algorithm>
#include <chrono>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

// The source, read in pieces: opened without blocking and only when it is a plain file.
struct Source {
    FileRead whole;
    unsigned mode = 0644;
};

Source ReadSource(const fs::path& from) {
    Source source;
    // The installer's files are at most the program; a source larger than this is not one.
    constexpr std::uintmax_t kLargestSource = 512 * 1024 * 1024;
    source.whole = ReadPlainFile(from, kLargestSource);
    std::error_code ignored;
    const fs::perms perms = fs::status(from, ignored).permissions();
    if (!ignored && perms != fs::perms::unknown) source.mode = static_cast<unsigned>(perms & fs::perms::all);
    return source;
}

}  // namespace

std::error_code DiskFileOperations::MakeFolder(const fs::path& folder) {
    std::error_code error;
    if (fs::create_directory(folder, error)) return {};
    return error ? error : std::make_error_code(std::errc::file_exists);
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

std::error_code DiskFileOperations::ReplaceWhole(const fs::path& to, unsigned mode,
                                                 const std::function<std::error_code(WritableFile&)>& fill) {
    ReplaceOptions options;
    options.newMode = mode;
    options.throughLinks = false;
    options.keepReadOnly = false;
    options.write = [this](WritableFile& file, const char* data, std::size_t size) { return WriteAll(file, data, size); };
    options.flush = [this](WritableFile& file) { return Flush(file); };
    return ReplaceWholeFile(to, fill, options);
}

CopyError DiskFileOperations::CopyOver(const fs::path& from, const fs::path& to) {
    const Source source = ReadSource(from);
    if (source.whole.outcome != FileRead::Outcome::Read) return {source.whole.error, true};
    const std::string& bytes = source.whole.bytes;
    const std::error_code error = ReplaceWhole(to, source.mode, [&](WritableFile& out) -> std::error_code {
        // In pieces, as a disk fills: a full disk is found at the piece it happens in.
        constexpr std::size_t kPiece = 64 * 1024;
        for (std::size_t at = 0; at < bytes.size(); at += kPiece)
            if (const std::error_code written = out.Write(bytes.data() + at, std::min(kPiece, bytes.size() - at)))
                return written;
        return {};
    });
    return {error, false};
}

std::error_code DiskFileOperations::MarkRunnable(const fs::path& file) {
    std::error_code error;
    const auto runBits = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(file, runBits, fs::perm_options::add, error);
    return error;
}

std::error_code DiskFileOperations::WriteText(const fs::path& file, const std::string& text) {
    return ReplaceWhole(file, 0644, [&](WritableFile& out) { return out.Write(text.data(), text.size()); });
}

std::error_code DiskFileOperations::RemoveFile(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    if (status.type() == fs::file_type::not_found) return {};
    if (error) return error;
    if (fs::is_directory(status)) return std::make_error_code(std::errc::is_a_directory);
#ifdef _WIN32
    // The system's own words: a program that holds the file open says so, where the C
    // library would only say "Permission denied".
    if (DeleteFileW(file.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND) return {};
    return {static_cast<int>(GetLastError()), std::system_category()};
#else
    return ::RemoveFile(file);  // the file layer's
#endif
}

bool DiskFileOperations::RemoveEmptyFolder(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(folder, error)) || !fs::is_empty(folder, error) || error) return false;
    return fs::remove(folder, error);
}

void DiskFileOperations::RemoveLeftoversBeside(const fs::path& file) {
    RemoveStaleTemporaries(file);
    fs::path lockName = file;
    lockName += ".lock";
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(lockName, error))) return;  // a folder or a link is not the game's
    // Held by us, no copy of the game is saving; the name goes as the lock is let go.
    FileLock lock(file);
    if (!lock.TryFor(std::chrono::milliseconds(0))) RemoveFile(lockName);
}

std::error_code DiskFileOperations::WriteAll(WritableFile& file, const char* data, std::size_t size) {
    return file.Write(data, size);
}

std::error_code DiskFileOperations::Flush(WritableFile& file) { return file.Flush(); }
