// SPDX-License-Identifier: MIT
// One frame of play through the clock: the walk cycle, the stacking of the drawing
// steps, a clean map every frame, and the game tune's restart at its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/city_fixtures.h"

namespace {
constexpr int kFrameMs = 34;

// A game on the solid pictures, started from the title; the player stands at (7, 13).
struct PlayingGame : SolidGame {
    PlayingGame() {
        LoadToTitle();
        StartGameFromTitle();
    }
    std::uint32_t Pixel(int x, int y) { return window->Grid().At(x, y); }
    // A pixel of the player's feet, low in the sprite box of (7, 13).
    std::uint32_t PlayerFeet() { return Pixel(7 * 40 + 20, 13 * 20 - 11 + 83 - 5); }
};

TEST(DrawPlayer, ShowsImageOneOnTheFirstFrameOnlyThenTwoToEight) {
    PlayingGame game;
    const int images[] = {1, 2, 3, 4, 5, 6, 7, 8, 2, 3, 4, 5, 6, 7, 8, 2};
    int frame = 0;
    for (int image : images) {
        game->AdvanceBy(kFrameMs);
        ++frame;
        EXPECT_EQ(game.PlayerFeet(), PlayerColour(image)) << "frame " << frame;
        EXPECT_EQ(game->State().FrameCount.Value(), frame);
    }
}

// The pause after a capture leaves the walk where it was.
TEST(DrawPlayer, CarriesOnAfterACapture) {
    PlayingGame game;
    for (int frame = 1; frame <= 3; ++frame) game->AdvanceBy(kFrameMs);
    {
        auto edit = game.Edit();
        edit->state.Cop1X = 7, edit->state.Cop1Y = 13;
    }
    game->AdvanceBy(kFrameMs);  // frame 4 shows image 4 and ends in the capture
    ASSERT_EQ(game->CurrentMode(), Mode::CaughtPause);
    game->AdvanceBy(3000);
    ASSERT_EQ(game->CurrentMode(), Mode::Playing);
    game->AdvanceBy(kFrameMs);
    EXPECT_EQ(game.PlayerFeet(), PlayerColour(5));
}

// Ruins lie under every building, whatever the rows; power-ups over the buildings; the
// player over a building and a power-up of the rows below; and each frame starts from
// the plain map.
TEST(FrameTick, DrawsOnAFreshMapInItsOrder) {
    PlayingGame game;
    SetCity(*game, {"2050304", "1060350", "2100205", "2140705"});
    {
        auto edit = game.Edit();
        edit->state.LighterPickupX = 3, edit->state.LighterPickupY = 5;
        edit->state.BombPickupX = 7, edit->state.BombPickupY = 16;
    }
    game->AdvanceBy(kFrameMs);
    EXPECT_EQ(game.Pixel(3 * 40 + 20, 6 * 20 - 11 + 30), BuildingColour(4));  // building (3, 5) over ruin (3, 6)
    EXPECT_EQ(game.Pixel(3 * 40 + 20, 6 * 20 - 11 + 75), FireColour(4));      // the ruin below the building
    EXPECT_EQ(game.Pixel(3 * 40 + 20, 5 * 20 - 17 + 5), SolidColour(4, 1));   // lighter refill over (3, 5)
    EXPECT_EQ(game.Pixel(7 * 40 + 20, 16 * 20 - 17 + 5), SolidColour(4, 2));  // bomb over building (7, 14)
    EXPECT_EQ(game.PlayerFeet(), PlayerColour(1));                            // over both
    EXPECT_EQ(CellColour(*game, 2, 10), BuildingColour(5));
    SetCity(*game, {"2050304", "1060351", "2140705"});
    game->AdvanceBy(kFrameMs);
    EXPECT_EQ(CellColour(*game, 2, 10), kTestMapColour);
}

int Plays(const TestGame& game) {
    return static_cast<int>(std::count(game.media.commands.begin(), game.media.commands.end(), "play mid4 from 0"));
}

// The position reply is read as a number and written back as the length was, so "5000"
// and "5000.0" both mean the end; a reply without a number skips the check that frame.
TEST(FrameTick, RestartsTheGameTuneAtItsEnd) {
    SolidGame solid;
    TestGame& game = solid;
    game.media.replies["status mid4 length"] = "5000";
    game.LoadToTitle();
    game.StartGameFromTitle();
    ASSERT_EQ(game->State().MusicLength, " 5000");
    struct Step {
        const char* reply;  // nullptr: the query fails
        const char* position;
        int plays;
    };
    const Step steps[] = {
        {"4999", " 4999", 1}, {"5000", " 5000", 2}, {"5000.0", " 5000", 3},
        {nullptr, " 5000", 3}, {"", " 5000", 3},   {"ready", " 5000", 3}, {"0", " 0", 3},
    };
    int frame = 0;
    for (const Step& step : steps) {
        if (step.reply)
            game.media.replies["status mid4 position"] = step.reply;
        else
            game.media.replies.erase("status mid4 position");
        game->AdvanceBy(kFrameMs);
        ++frame;
        EXPECT_EQ(game->State().MusicPosition, step.position) << "frame " << frame;
        EXPECT_EQ(Plays(game), step.plays) << "frame " << frame;
        EXPECT_EQ(game->State().FrameCount.Value(), frame);
    }
}
}  // namespace
