// SPDX-License-Identifier: MIT
// The check of the game's data at start: one line for each kind that is missing, one for
// each file that is there but cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "ports/game_data.h"
#include "ports/platform_ports.h"
#include "ports/ports.h"
#include "ports/regular_file.h"
#include "support/temp_folder.h"

namespace {
// A path below the game's folder "/g" as the game writes it ("/g\Music" on Windows).
std::string G(const char* relative) { return ProgramPath("/g", relative); }

const std::set<std::string> kAll{
    G("\\Music\\Title.xfm"), G("\\Music\\Score.xfm"), G("\\Music\\GameOver.xfm"), G("\\Music\\Game.xfm"),
    G("\\Sounds\\Move.aux"), G("\\Sounds\\Burn.aux"), G("\\Sounds\\Lose.aux"),  G("\\Sounds\\Power.aux"),
    "/g/Score.hsc"};

std::vector<std::string> Lines(const std::set<std::string>& present, const std::set<std::string>& folders = {}) {
    return DataProblemLines("/g", "/g/Score.hsc", [&](const std::string& path) {
        if (folders.count(path) > 0) return std::make_error_code(std::errc::is_a_directory);
        return present.count(path) > 0 ? std::error_code{} : std::make_error_code(std::errc::no_such_file_or_directory);
    });
}

std::set<std::string> Without(std::initializer_list<std::string> gone) {
    std::set<std::string> present = kAll;
    for (const std::string& path : gone) present.erase(path);
    return present;
}

TEST(GameData, SaysWhatIsMissingAndWhere) {
    const std::vector<std::pair<std::set<std::string>, std::vector<std::string>>> cases{
        {kAll, {}},
        {Without({G("\\Music\\Title.xfm"), G("\\Music\\Game.xfm")}),
         {"missing tunes Title.xfm, Game.xfm in " + G("\\Music") + "; the game plays without them"}},
        {Without({G("\\Sounds\\Burn.aux")}),
         {"missing sound effects Burn.aux in " + G("\\Sounds") + "; the game plays without them"}},
        {Without({"/g/Score.hsc"}), {"missing the score table /g/Score.hsc; the table starts empty"}},
        {{},
         {"missing tunes Title.xfm, Score.xfm, GameOver.xfm, Game.xfm in " + G("\\Music") + "; the game plays without them",
          "missing sound effects Move.aux, Burn.aux, Lose.aux, Power.aux in " + G("\\Sounds") +
              "; the game plays without them",
          "missing the score table /g/Score.hsc; the table starts empty"}},
    };
    for (const auto& [present, expected] : cases) EXPECT_EQ(Lines(present), expected);
}

// A file that is there but cannot be read says why, on its own line after what is missing;
// the table's own read names its fault, so only a missing table is said here.
TEST(GameData, AFileThatCannotBeReadSaysWhy) {
    const std::string why = std::make_error_code(std::errc::is_a_directory).message();
    const std::vector<std::pair<std::set<std::string>, std::vector<std::string>>> cases{
        {{G("\\Music\\Game.xfm")},
         {"cannot read " + G("\\Music\\Game.xfm") + ": " + why + "; the game plays without them"}},
        {{G("\\Sounds\\Move.aux"), G("\\Sounds\\Power.aux")},
         {"cannot read " + G("\\Sounds\\Move.aux") + ": " + why + "; the game plays without them",
          "cannot read " + G("\\Sounds\\Power.aux") + ": " + why + "; the game plays without them"}},
        {{"/g/Score.hsc"}, {}},
    };
    for (const auto& [folders, expected] : cases) {
        std::set<std::string> present = kAll;
        for (const std::string& path : folders) present.erase(path);
        EXPECT_EQ(Lines(present, folders), expected);
    }
    // Missing and unreadable together: the missing ones first, in one line.
    EXPECT_EQ(Lines(Without({G("\\Music\\Title.xfm"), G("\\Music\\Game.xfm")}), {G("\\Music\\Game.xfm")}),
              (std::vector<std::string>{
                  "missing tunes Title.xfm in " + G("\\Music") + "; the game plays without them",
                  "cannot read " + G("\\Music\\Game.xfm") + ": " + why + "; the game plays without them"}));
}

// The check both windows run: a folder in place of a file and a path that leads nowhere.
TEST(GameData, ThePlainFileCheckTellsAFolderFromAMissingFile) {
    EXPECT_EQ(PlainFileProblem("/"), std::errc::is_a_directory);
    EXPECT_EQ(PlainFileProblem("/nonexistent-emberquiver/Score.hsc"), std::errc::no_such_file_or_directory);
}
}  // namespace

namespace {
namespace fs = std::filesystem;

// A program folder named with letters outside any code page (on Windows a narrow path would
// go through the ANSI one and find nothing): every file is found, and a file taken away is
// named in that folder.
TEST(GameData, AFolderWithAnyLettersHasAllItsData) {
    TempFolder base{"letters"};
    const fs::path folder = base.Path() / fs::path(u8"Zo\u00eb \u2603");
    for (const char* file : {"Music/Title.xfm", "Music/Score.xfm", "Music/GameOver.xfm", "Music/Game.xfm",
                             "Sounds/Move.aux", "Sounds/Burn.aux", "Sounds/Lose.aux", "Sounds/Power.aux", "Score.hsc"}) {
        fs::create_directories((folder / file).parent_path());
        std::ofstream(folder / file, std::ios::binary) << "x";
    }
    const std::string place = Utf8Path(folder);
    const std::string table = Utf8Path(folder / "Score.hsc");
    EXPECT_EQ(DataProblemLines(place, table, PlainFileProblem), std::vector<std::string>{});
    EXPECT_EQ(ExistingFileShortPath().ShortPath(Utf8Path(folder / "Music" / "Game.xfm")), Utf8Path(folder / "Music" / "Game.xfm"));

    fs::remove(folder / "Music" / "Title.xfm");
    const std::vector<std::string> expected{"missing tunes Title.xfm in " + ProgramPath(place, "\\Music") +
                                            "; the game plays without them"};
    EXPECT_EQ(DataProblemLines(place, table, PlainFileProblem), expected);
}

// A folder under a data file's name is no missing file: the start says one true line for
// it (the table's own read names it), never "missing" as well.
TEST(GameData, AFolderUnderAFilesNameIsNamedOnceAndNotAsMissing) {
    TempFolder game{"data"};
    const std::string folder = game.Folder();
    for (const char* file : {"Title.xfm", "Score.xfm", "GameOver.xfm", "Game.xfm"}) game.Write(std::string("Music/") + file, "x");
    for (const char* file : {"Move.aux", "Burn.aux", "Lose.aux", "Power.aux"}) game.Write(std::string("Sounds/") + file, "x");
    const std::string table = ProgramPath(folder, "\\Score.hsc");
    const struct {
        const char* folderNamed;
        std::vector<std::string> expected;
    } cases[] = {
        {"Score.hsc", {}},
        {"Music/Title.xfm",
         {"cannot read " + ProgramPath(folder, "\\Music\\Title.xfm") + ": " +
          std::make_error_code(std::errc::is_a_directory).message() + "; the game plays without them"}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(game.File(c.folderNamed));
        std::filesystem::create_directory(game.File(c.folderNamed));
        EXPECT_EQ(DataProblemLines(folder, table, PlainFileProblem), c.expected) << c.folderNamed;
        std::filesystem::remove(game.File(c.folderNamed));
        game.Write(c.folderNamed, "x");
    }
}
}  // namespace
