// SPDX-License-Identifier: MIT
// Mapping of the installer's fixed paths onto a stand-in drive.
#include "drive_map.h"

#include <cctype>

namespace fs = std::filesystem;

namespace {

// Appends each "\"-separated part of the text to the base.
fs::path AppendParts(fs::path base, std::string_view text) {
    // Splits on backslashes and skips empty parts. For example, "\Games\\Ember" appends Games,
    // then Ember.
    std::size_t start = 0;
    // The test uses <= so that the part after the last backslash is taken. After that, start
    // passes the end and the loop stops.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\\', start), text.size());
        if (end > start) base /= fs::path(std::string(text.substr(start, end - start)));
        start = end + 1;
    }
    return base;
}

bool StartsWithDriveC(std::string_view path) {
    return path.size() >= 2 && (path[0] == 'C' || path[0] == 'c') && path[1] == ':';
}

// Whether the path lies in "C:\Program Files" (any case); `rest` is what follows it.
bool InProgramFiles(std::string_view path, std::string_view& rest) {
    // The comparison ignores case, so "c:\program files\X" matches with rest "\X".
    constexpr std::string_view folder = "C:\\Program Files";
    if (path.size() < folder.size()) return false;
    for (std::size_t i = 0; i < folder.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[i])) != std::tolower(static_cast<unsigned char>(folder[i])))
            return false;
    rest = path.substr(folder.size());
    // Requiring a backslash or nothing after the folder rejects "C:\Program FilesX".
    return rest.empty() || rest.front() == '\\';
}
}  // namespace

DriveMap DriveMap::WithProgramsIn(fs::path programs) {
    DriveMap map;
    map.programs_ = std::move(programs);
    return map;
}

fs::path DriveMap::Map(std::string_view windowsPath) const {
    std::string_view rest;
    if (!root_ && programs_ && InProgramFiles(windowsPath, rest)) return AppendParts(*programs_, rest);
    if (!root_) return fs::path(std::string(windowsPath));
    if (StartsWithDriveC(windowsPath)) windowsPath.remove_prefix(2);
    return AppendParts(*root_, windowsPath);
}

std::vector<std::string> DriveMap::BaseFolders() const {
    if (!root_) return {};
    return {"C:\\Program Files", "C:\\Documents and Settings\\All Users\\Start Menu\\Programs",
            "C:\\Windows\\Start Menu\\Programs"};
}

fs::path SourcePath(const fs::path& installerFolder, std::string_view name) {
    // The name's backslash-separated parts are appended to the installer's folder.
    return AppendParts(installerFolder, name);
}
