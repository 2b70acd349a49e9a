// The installer's only reach into the file system: the four operations its steps need,
// plus the run bit and the menu entry that a Linux desktop wants. Every call answers
// whether it worked; the steps ignore the answer, as their skip-and-go-on rule says.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class FileOperations {
public:
    virtual ~FileOperations() = default;
    // One folder; fails when it exists or its parent is missing, as a plain make-folder does.
    virtual bool MakeFolder(const std::filesystem::path& folder) = 0;
    // Empty when the file cannot be measured (missing, unreadable).
    virtual std::optional<std::uintmax_t> FileLength(const std::filesystem::path& file) = 0;
    // Copies the file, over an existing one. (Not "CopyFile": that is a macro where windows.h is.)
    virtual bool CopyOver(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual bool MarkRunnable(const std::filesystem::path& file) = 0;
    // Replaces the file's content with the text.
    virtual bool WriteText(const std::filesystem::path& file, const std::string& text) = 0;
};

// The real thing, over std::filesystem.
class DiskFileOperations : public FileOperations {
public:
    bool MakeFolder(const std::filesystem::path& folder) override;
    std::optional<std::uintmax_t> FileLength(const std::filesystem::path& file) override;
    bool CopyOver(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool MarkRunnable(const std::filesystem::path& file) override;
    bool WriteText(const std::filesystem::path& file, const std::string& text) override;
};
