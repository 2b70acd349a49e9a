// SPDX-License-Identifier: MIT
// The finished game's rank in the table, as the plate over the finish screen tells it.
#include <gtest/gtest.h>

#include "frontend/rank_plate.h"
#include "ports/score_place.h"
#include "support/scenarios.h"
#include "support/temp_folder.h"

TEST(RankPlate, FindsTheNewEntryAmongEqualScores) {
    const std::string table = ":5000:KOVARU:4600:ZED:4600:KOVARU:3000:ANN:0::";
    const struct {
        std::int64_t score;
        const char* name;
        std::optional<int> rank;
    } cases[] = {{5000, "KOVARU", 1}, {4600, "ZED", 2}, {4600, "KOVARU", std::nullopt},
                 {3000, "ANN", 4},    {0, "", 5},       {2999, "ANN", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(RankInTable(table, c.score, c.name), c.rank) << c.score << c.name;
    EXPECT_EQ(RankPlateLine(3, 0), "RANK 3 OF 10");
    EXPECT_EQ(RankPlateLine(std::nullopt, 0) + " " + RankPlateLine(std::nullopt, 1), "NOT IN THE TABLE THIS TIME");
}

// Through a whole finished game: the plate shows on the finish screen with the rank the
// saved table gives, or says the score stayed out.
TEST(RankPlate, ComesWithTheFinishScreen) {
    const struct {
        std::int64_t score;
        std::optional<int> rank;
    } cases[] = {{4600, 2}, {100, std::nullopt}};
    for (const auto& c : cases) {
        TempFolder folder;
        folder.Write("Score.hsc", kDeliveredTable);
        TestGame game(folder.Folder());
        RankPlate plate;
        scenario::NameEntry(game, c.score);
        plate.Observe(*game);
        EXPECT_FALSE(plate.Shown());
        for (int row = 1; row < 7; ++row) game->KeyDown(Key::Down);
        game->KeyDown(Key::Ctrl);
        plate.Observe(*game);
        EXPECT_TRUE(plate.Shown());
        EXPECT_EQ(plate.Rank(), c.rank) << c.score;
        EXPECT_EQ(plate.LastRank(), c.rank);
        Picture view(170, 209, kBlack);
        plate.Paint({view.pixels.data(), view.width, 216, 200, view.width, view.height}, 216, 200);
        const MapRect box = plate.Box(216, 200);
        EXPECT_NE(view.At(box.left - 216 + 3, box.top - 200 + 3), kBlack) << "the plate is drawn";
    }
}
