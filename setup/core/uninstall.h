// SPDX-License-Identifier: MIT
// Taking the installed game away again. What goes is read from the install steps' own rows,
// so a file the steps gain is removed with the rest and nothing is listed twice.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "drive_map.h"
#include "file_operations.h"
#include "install_steps.h"

// What the steps put on the drive, as they write the paths: every file they copy and every
// folder they make (deepest first). A file they copy only over a missing or empty one (the
// player's score table, a system library) is not the game's alone, and stays.
struct InstalledItems {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::vector<std::string> kept;
};
InstalledItems InstalledByTheSteps(const std::vector<InstallStepRow>& rows = InstallSteps());

// Where an installed game's paths lie: those in the game's folder in `gameFolder` (wherever
// the game was installed), the rest where the drive puts them.
struct InstalledPlaces {
    std::filesystem::path gameFolder;
    DriveMap drive;
    std::filesystem::path Map(const std::string& windowsPath) const;
};

// Removes the items: every file, then the file layer's leftovers beside each file, kept ones
// too (a lock nobody holds, temporaries of ended processes), then each folder left empty.
// One line for each file still there, naming it and why.
std::vector<std::string> RemoveInstalled(const InstalledItems& items, const InstalledPlaces& places, FileOperations& files);

// The uninstaller's own name beside the game; started under it (a double click in the game's
// folder), the program uninstalls, as when asked to.
inline constexpr const char* UninstallerName = "Uninstall.exe";
bool RunsAsUninstaller(const std::filesystem::path& program, bool uninstallAsked);

// The player's own data folder, where a game that cannot write its folder keeps the table;
// empty where the system names none.
std::filesystem::path PlayersTableFolder();
// Of the game's folder and the player's, those that hold a score table, in that order.
std::vector<std::filesystem::path> ScoreTableFolders(const std::filesystem::path& gameFolder,
                                                     const std::filesystem::path& playersFolder, FileOperations& files);

// The closing sentence about the scores: the folders that still hold a score table, or
// nothing when none does.
std::string ScoresStaySentence(const std::vector<std::filesystem::path>& tableFolders);
