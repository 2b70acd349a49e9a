// SPDX-License-Identifier: MIT
// Where the installer's fixed Windows paths land on this machine. On Windows they stand as
// written; elsewhere a folder stands in for the "C:\" drive and "\" is the separator.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DriveMap {
public:
    DriveMap() = default;  // paths as written
    explicit DriveMap(std::filesystem::path driveRoot) : root_(std::move(driveRoot)) {}
    // Paths as written, but "C:\Program Files" stands in `programs`: an install for one
    // player alone, where the machine's program folder cannot be written.
    static DriveMap WithProgramsIn(std::filesystem::path programs);

    std::filesystem::path Map(std::string_view windowsPath) const;
    const std::optional<std::filesystem::path>& Root() const { return root_; }
    // The folders every drive of the installer's kind already has; a fresh stand-in drive
    // gets them made, so that the steps find the parents they rely on.
    std::vector<std::string> BaseFolders() const;

private:
    std::optional<std::filesystem::path> root_;
    std::optional<std::filesystem::path> programs_;
};

// A source such as "\Score.hsc": that name in the installer's own folder.
std::filesystem::path SourcePath(const std::filesystem::path& installerFolder, std::string_view name);
