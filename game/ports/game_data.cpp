// SPDX-License-Identifier: MIT
// The check of the game's data at start.
#include "ports/game_data.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "ports/ports.h"
#include "ports/regular_file.h"

namespace {
// `what` names the kind in messages, `folder` is joined to the program's folder, and `consequence`
// closes every line about this kind.
struct DataKind {
    const char* what;
    const char* folder;
    std::array<const char*, 4> files;
    const char* consequence;
};

bool Missing(const std::error_code& problem) { return problem == std::errc::no_such_file_or_directory; }

// Missing files of one kind are gathered into a single comma-separated line, which comes first;
// each unusable file gets its own line after it.
void KindLines(const std::string& folder, const DataKind& kind,
               const std::function<std::error_code(const std::string&)>& problem, std::vector<std::string>& lines) {
    const std::string place = ProgramPath(folder, kind.folder);
    std::string missing;
    std::vector<std::string> unusable;
    for (const char* file : kind.files) {
        const std::string path = ProgramPath(place, std::string("\\") + file);
        // An empty error code means the file can be used; no_such_file_or_directory counts as
        // missing, and any other error makes the file unusable.
        const std::error_code why = problem(path);
        if (Missing(why)) missing += (missing.empty() ? "" : ", ") + std::string(file);
        else if (why) unusable.push_back("cannot read " + path + ": " + why.message() + "; " + kind.consequence);
    }
    if (!missing.empty())
        lines.push_back(std::string("missing ") + kind.what + " " + missing + " in " + place + "; " + kind.consequence);
    lines.insert(lines.end(), unusable.begin(), unusable.end());
}
}  // namespace

std::vector<std::string> DataProblemLines(const std::string& folder, const std::string& table,
                                          const std::function<std::error_code(const std::string&)>& problem) {
    // The kinds are checked in this order, so lines about tunes come before lines about effects.
    const DataKind kinds[] = {
        {"tunes", "\\Music", {"Title.xfm", "Score.xfm", "GameOver.xfm", "Game.xfm"}, "the game plays without them"},
        {"sound effects", "\\Sounds", {"Move.aux", "Burn.aux", "Lose.aux", "Power.aux"}, "the game plays without them"},
    };
    std::vector<std::string> lines;
    for (const DataKind& kind : kinds) KindLines(folder, kind, problem, lines);
    // Only a missing table is reported; any other problem with it is left to the table's own read.
    if (Missing(problem(table))) lines.push_back("missing the score table " + table + "; the table starts empty");
    return lines;
}

std::vector<std::string> MissingDataLines(const std::string& folder, const std::string& table,
                                          const std::function<bool(const std::string&)>& isFile) {
    // What is not a file is asked why: a folder under the table's name is the table's own
    // read to name, not a missing table as well.
    return DataProblemLines(folder, table, [&isFile](const std::string& path) {
        // A path that isFile accepts is never checked further; only what the plain-file check
        // reports as not there counts as missing.
        return isFile(path) ? std::error_code{} : CheckReadablePlainFile(NativePath(path));
    });
}

std::error_code PlainFileProblem(const std::string& path) { return CheckReadablePlainFile(NativePath(path)); }

bool IsRegularFile(const std::string& path) {
    // The overload that takes an error code does not throw, so any error reads as not a regular
    // file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}
