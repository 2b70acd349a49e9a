// SPDX-License-Identifier: MIT
// The check of the game's data at start.
#include "ports/game_data.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "ports/ports.h"

namespace {
struct DataKind {
    const char* what;
    const char* folder;
    std::array<const char*, 4> files;
    const char* consequence;
};

std::string MissingLine(const std::string& folder, const DataKind& kind,
                        const std::function<bool(const std::string&)>& isFile) {
    const std::string place = ProgramPath(folder, kind.folder);
    std::string missing;
    for (const char* file : kind.files)
        if (!isFile(ProgramPath(place, std::string("\\") + file))) missing += (missing.empty() ? "" : ", ") + std::string(file);
    if (missing.empty()) return {};
    return std::string("missing ") + kind.what + " " + missing + " in " + place + "; " + kind.consequence;
}
}  // namespace

std::vector<std::string> MissingDataLines(const std::string& folder, const std::string& table,
                                          const std::function<bool(const std::string&)>& isFile) {
    const DataKind kinds[] = {
        {"tunes", "\\Music", {"Title.xfm", "Score.xfm", "GameOver.xfm", "Game.xfm"}, "the game plays without them"},
        {"sound effects", "\\Sounds", {"Move.aux", "Burn.aux", "Lose.aux", "Power.aux"}, "the game plays without them"},
    };
    std::vector<std::string> lines;
    for (const DataKind& kind : kinds)
        if (std::string line = MissingLine(folder, kind, isFile); !line.empty()) lines.push_back(line);
    if (!isFile(table)) lines.push_back("missing the score table " + table + "; the table starts empty");
    return lines;
}

bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}
