// SPDX-License-Identifier: MIT
// The installer's only reach into the file system: the operations its steps need, plus the
// run bit and the menu entry that a Linux desktop wants. Every call answers whether it worked
// and, where the closing box names the failure, why not.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "ports/regular_file.h"

// Why a copy failed, and at which end: the source in the installer's folder (missing, not a
// file, unreadable) or the destination (no folder, read-only, full). Empty when it worked.
struct CopyError {
    std::error_code code;
    bool atSource = false;
    explicit operator bool() const { return static_cast<bool>(code); }
};

class FileOperations {
public:
    virtual ~FileOperations() = default;
    // One folder; fails when it exists or its parent is missing, as a plain make-folder does.
    // Empty when made, else why not (file_exists when it was there already).
    virtual std::error_code MakeFolder(const std::filesystem::path& folder) = 0;
    virtual bool FolderExists(const std::filesystem::path& folder) = 0;
    // Empty when the file cannot be measured (missing, unreadable, not a plain file).
    virtual std::optional<std::uintmax_t> FileLength(const std::filesystem::path& file) = 0;
    // Copies the file, over an existing one. The destination's name holds either the old file
    // or the whole copy, never a part. (Not "CopyFile": that is a macro where windows.h is.)
    virtual CopyError CopyOver(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual std::error_code MarkRunnable(const std::filesystem::path& file) = 0;
    // Replaces the file's content with the text, whole or not at all.
    virtual std::error_code WriteText(const std::filesystem::path& file, const std::string& text) = 0;
    // Removes a file (or a link, never what it points to). Empty when nothing is left under the
    // name, a missing file included; else why not (held open by a running program, say).
    virtual std::error_code RemoveFile(const std::filesystem::path& file) = 0;
    // Removes the folder only when it is empty; true when it went.
    virtual bool RemoveEmptyFolder(const std::filesystem::path& folder) = 0;
    // What the game's file layer may leave beside a file: its lock when no program holds it,
    // and temporaries of processes that have ended. Nothing of what is in use goes.
    virtual void RemoveLeftoversBeside(const std::filesystem::path& file) = 0;
};

// The real thing, through the game's file layer. Copies go to a fresh temporary name in the
// destination's folder, are flushed to the disk, and only then take the destination's name,
// so that a full disk, a cancel or a power cut never leaves a cut file where the game looks
// for it; what an earlier install cut off is removed on the next. A link at a destination is
// replaced, never written through: the installer's files are its own, the link's target is
// not. A replaced file keeps its mode; a new one gets its source's, less the umask.
class DiskFileOperations : public FileOperations {
public:
    std::error_code MakeFolder(const std::filesystem::path& folder) override;
    bool FolderExists(const std::filesystem::path& folder) override;
    std::optional<std::uintmax_t> FileLength(const std::filesystem::path& file) override;
    CopyError CopyOver(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code MarkRunnable(const std::filesystem::path& file) override;
    std::error_code WriteText(const std::filesystem::path& file, const std::string& text) override;
    std::error_code RemoveFile(const std::filesystem::path& file) override;
    bool RemoveEmptyFolder(const std::filesystem::path& folder) override;
    void RemoveLeftoversBeside(const std::filesystem::path& file) override;

protected:
    // The two calls through which every byte reaches the disk; tests stand a full or failing
    // disk in for them.
    virtual std::error_code WriteAll(WritableFile& file, const char* data, std::size_t size);
    virtual std::error_code Flush(WritableFile& file);

private:
    // Writes a new file under a temporary name beside `to` with `fill`, then renames it onto `to`.
    std::error_code ReplaceWhole(const std::filesystem::path& to, unsigned mode,
                                 const std::function<std::error_code(WritableFile&)>& fill);
};
