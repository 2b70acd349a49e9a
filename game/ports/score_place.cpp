// SPDX-License-Identifier: MIT
// The score table's place and the report of a save that failed.
#include "ports/score_place.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {
const char* const kTable = "\\Score.hsc";

std::string Joined(const std::string& folder, const char* name) {
    return (std::filesystem::path(folder) / name).string();
}
}  // namespace

ReportLine StandardErrorLine(std::string program) {
    return [program = std::move(program)](const std::string& line) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), line.c_str());
    };
}

void ReportingScorePlace::SaveFailed(const std::string& path, const std::string& reason) {
    ++failures_;
    lastFailure_ = path + ": " + reason;
    report_("cannot save the score table " + lastFailure_);
}

FolderScorePlace::FolderScorePlace(std::string folder, ReportLine report)
    : ReportingScorePlace(std::move(report)), folder_(std::move(folder)) {}

std::string FolderScorePlace::ReadPath() { return ProgramPath(folder_, kTable); }
std::string FolderScorePlace::SavePath() { return ProgramPath(folder_, kTable); }

ScorePaths ChooseScorePaths(const std::string& programFolder, bool programFolderWritable,
                            const std::string& userFolder, bool userTableExists) {
    const std::string beside = ProgramPath(programFolder, kTable);
    if (programFolderWritable || userFolder.empty()) return {beside, beside};
    const std::string own = Joined(userFolder, "Score.hsc");
    return {userTableExists ? own : beside, own};
}

std::string UserDataFolder(const char* xdgDataHome, const char* home) {
    if (xdgDataHome != nullptr && std::filesystem::path(xdgDataHome).is_absolute())
        return Joined(xdgDataHome, "emberquiver");
    if (home != nullptr && *home != '\0') return Joined(Joined(home, ".local/share"), "emberquiver");
    return {};
}

bool FolderWritable(const std::string& folder) {
#ifdef _WIN32
    (void)folder;
    return true;  // the game's own platform keeps the table beside the program
#else
    return ::access(folder.c_str(), W_OK) == 0;
#endif
}

PlayerScorePlace::PlayerScorePlace(std::string programFolder, std::string userFolder, ReportLine report,
                                   std::function<bool(const std::string&)> writable)
    : ReportingScorePlace(std::move(report)), programFolder_(std::move(programFolder)),
      userFolder_(std::move(userFolder)), writable_(std::move(writable)) {}

ScorePaths PlayerScorePlace::Choose() const {
    std::error_code error;
    const bool userTable =
        !userFolder_.empty() && std::filesystem::exists(Joined(userFolder_, "Score.hsc"), error);
    return ChooseScorePaths(programFolder_, writable_(programFolder_), userFolder_, userTable);
}

std::string PlayerScorePlace::ReadPath() { return Choose().read; }

std::string PlayerScorePlace::SavePath() {
    const ScorePaths paths = Choose();
    if (paths.save != ProgramPath(programFolder_, kTable)) {
        std::error_code error;  // a folder that cannot be made fails the save, which reports why
        std::filesystem::create_directories(userFolder_, error);
    }
    return paths.save;
}
