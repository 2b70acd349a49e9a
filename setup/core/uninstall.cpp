// SPDX-License-Identifier: MIT
// The uninstall's list, from the install steps, and its removal.
#include "uninstall.h"

#include <algorithm>
#include <cctype>

#include "ports/regular_file.h"
#include "ports/score_place.h"

namespace fs = std::filesystem;

namespace {
// The lengths must match before the byte-wise compare, which folds case through unsigned char, so
// "c:\program files" matches "C:\Program Files".
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The rest of the path after the game's folder ("\Music\Game.xfm"), or false when it lies elsewhere.
bool InGameFolder(const std::string& path, std::string& rest) {
    const std::string_view folder = GameFolderPath;
    // The prefix compare ignores case, and the check below rejects a mere name prefix: "C:\Program
    // Files\Emberquiver Games" leaves the rest "s" and fails, while the folder itself leaves an
    // empty rest and passes.
    if (path.size() < folder.size() || !SameLetters(std::string_view(path).substr(0, folder.size()), folder)) return false;
    rest = path.substr(folder.size());
    return rest.empty() || rest.front() == '\\';
}

// Depth is the number of backslashes. The game folder has 2 and its Music folder 3, so the
// descending sort puts Music first, and the stable sort keeps step order among folders of equal
// depth.
std::size_t Depth(const std::string& path) { return static_cast<std::size_t>(std::count(path.begin(), path.end(), '\\')); }
}  // namespace

InstalledItems InstalledByTheSteps(const std::vector<InstallStepRow>& rows) {
    InstalledItems items;
    for (const InstallStepRow& row : rows)
        for (const StepAction& action : row.actions) {
            switch (action.kind) {
            case StepActionKind::MakeFolder: items.folders.push_back(action.destination); break;
            case StepActionKind::Copy:
            case StepActionKind::CopyRunnable: items.files.push_back(action.destination); break;
            // Kept destinations are never removed; RemoveInstalled only clears the leftovers
            // beside them.
            case StepActionKind::CopyUnlessFilled: items.kept.push_back(action.destination); break;
            case StepActionKind::WriteMenuEntry: break;  // the system's registration, undone by the uninstaller
            }
        }
    // A folder goes after the folders inside it; the steps make them the other way round.
    std::stable_sort(items.folders.begin(), items.folders.end(),
                     [](const std::string& a, const std::string& b) { return Depth(a) > Depth(b); });
    return items;
}

fs::path InstalledPlaces::Map(const std::string& windowsPath) const {
    std::string rest;
    // A path in the game's folder is moved onto wherever the game was installed; any other path,
    // such as a start-menu folder, goes through the drive map.
    if (InGameFolder(windowsPath, rest)) return SourcePath(gameFolder, rest);
    return drive.Map(windowsPath);
}

std::vector<std::string> RemoveInstalled(const InstalledItems& items, const InstalledPlaces& places, FileOperations& files) {
    std::vector<std::string> left;
    for (const std::string& file : items.files) {
        const fs::path path = places.Map(file);
        if (const std::error_code error = files.RemoveFile(path)) left.push_back(Utf8Path(path) + ": " + error.message());
        // Leftovers are cleared whether or not the removal worked.
        files.RemoveLeftoversBeside(path);
    }
    for (const std::string& file : items.kept) files.RemoveLeftoversBeside(places.Map(file));
    // Folders come last and deepest first, so a folder emptied by the removals above, or by
    // removing its emptied subfolder, can go. A folder still holding a kept file stays, and
    // nothing is reported for it.
    for (const std::string& folder : items.folders) files.RemoveEmptyFolder(places.Map(folder));
    return left;
}

bool RunsAsUninstaller(const fs::path& program, bool uninstallAsked) {
    return uninstallAsked || SameLetters(Utf8Path(program.filename()), UninstallerName);
}

fs::path PlayersTableFolder() {
    const std::string folder = PlayersDataFolder();
    // An empty name stays an empty path, which ScoreTableFolders then skips.
    return folder.empty() ? fs::path() : NativePath(folder);
}

std::vector<fs::path> ScoreTableFolders(const fs::path& gameFolder, const fs::path& playersFolder, FileOperations& files) {
    std::vector<fs::path> folders;
    for (const fs::path& folder : {gameFolder, playersFolder})
        if (!folder.empty() && files.FileLength(folder / "Score.hsc")) folders.push_back(folder);
    return folders;
}

std::string ScoresStaySentence(const std::vector<fs::path>& tableFolders) {
    if (tableFolders.empty()) return {};
    std::string sentence = "Your scores stay in ";
    for (std::size_t i = 0; i < tableFolders.size(); ++i) {
        // With three folders A, B and C this reads "Your scores stay in A, in B and in C."; with
        // two it reads "A and in B".
        if (i > 0) sentence += i + 1 == tableFolders.size() ? " and in " : ", in ";
        sentence += Utf8Path(tableFolders[i]);
    }
    return sentence + ".";
}
