// SPDX-License-Identifier: MIT
// The check of the game's data at start: one line for each kind that is missing.
#include <gtest/gtest.h>

#include <set>

#include "ports/game_data.h"

namespace {
const std::set<std::string> kAll{
    "/g/Music/Title.xfm", "/g/Music/Score.xfm", "/g/Music/GameOver.xfm", "/g/Music/Game.xfm",
    "/g/Sounds/Move.aux", "/g/Sounds/Burn.aux", "/g/Sounds/Lose.aux",  "/g/Sounds/Power.aux",
    "/g/Score.hsc"};

std::vector<std::string> Lines(const std::set<std::string>& present) {
    return MissingDataLines("/g", "/g/Score.hsc", [&present](const std::string& path) { return present.count(path) > 0; });
}

std::set<std::string> Without(std::initializer_list<const char*> gone) {
    std::set<std::string> present = kAll;
    for (const char* path : gone) present.erase(path);
    return present;
}

TEST(GameData, SaysWhatIsMissingAndWhere) {
    const std::vector<std::pair<std::set<std::string>, std::vector<std::string>>> cases{
        {kAll, {}},
        {Without({"/g/Music/Title.xfm", "/g/Music/Game.xfm"}),
         {"missing tunes Title.xfm, Game.xfm in /g/Music; the game plays without them"}},
        {Without({"/g/Sounds/Burn.aux"}), {"missing sound effects Burn.aux in /g/Sounds; the game plays without them"}},
        {Without({"/g/Score.hsc"}), {"missing the score table /g/Score.hsc; the table starts empty"}},
        {{},
         {"missing tunes Title.xfm, Score.xfm, GameOver.xfm, Game.xfm in /g/Music; the game plays without them",
          "missing sound effects Move.aux, Burn.aux, Lose.aux, Power.aux in /g/Sounds; the game plays without them",
          "missing the score table /g/Score.hsc; the table starts empty"}},
    };
    for (const auto& [present, expected] : cases) EXPECT_EQ(Lines(present), expected);
}

TEST(GameData, AFolderInPlaceOfAFileIsMissing) {
    EXPECT_FALSE(IsRegularFile("/"));
    EXPECT_FALSE(IsRegularFile("/nonexistent-emberquiver/Score.hsc"));
}
}  // namespace
