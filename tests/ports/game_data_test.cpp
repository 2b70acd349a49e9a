// SPDX-License-Identifier: MIT
// The check of the game's data at start: one line for each kind that is missing.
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

std::vector<std::string> Lines(const std::set<std::string>& present) {
    return MissingDataLines("/g", "/g/Score.hsc", [&present](const std::string& path) { return present.count(path) > 0; });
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

TEST(GameData, AFolderInPlaceOfAFileIsMissing) {
    EXPECT_FALSE(IsRegularFile("/"));
    EXPECT_FALSE(IsRegularFile("/nonexistent-emberquiver/Score.hsc"));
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
    EXPECT_EQ(MissingDataLines(place, table, IsRegularFile), std::vector<std::string>{});
    EXPECT_EQ(DataProblemLines(place, table, PlainFileProblem), std::vector<std::string>{});
    EXPECT_EQ(ExistingFileShortPath().ShortPath(Utf8Path(folder / "Music" / "Game.xfm")), Utf8Path(folder / "Music" / "Game.xfm"));

    fs::remove(folder / "Music" / "Title.xfm");
    const std::vector<std::string> expected{"missing tunes Title.xfm in " + ProgramPath(place, "\\Music") +
                                            "; the game plays without them"};
    EXPECT_EQ(MissingDataLines(place, table, IsRegularFile), expected);
    EXPECT_EQ(DataProblemLines(place, table, PlainFileProblem), expected);
}
}  // namespace
