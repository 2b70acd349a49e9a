// SPDX-License-Identifier: MIT
// The check of the game's data at start: one line for each kind that is missing.
#include <gtest/gtest.h>

#include <set>

#include "ports/game_data.h"
#include "ports/ports.h"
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
        EXPECT_EQ(MissingDataLines(folder, table, IsRegularFile), c.expected) << c.folderNamed;
        std::filesystem::remove(game.File(c.folderNamed));
        game.Write(c.folderNamed, "x");
    }
}

TEST(GameData, AFolderInPlaceOfAFileIsMissing) {
    EXPECT_FALSE(IsRegularFile("/"));
    EXPECT_FALSE(IsRegularFile("/nonexistent-emberquiver/Score.hsc"));
}
}  // namespace
