// SPDX-License-Identifier: MIT
// The drawing passes over the city list: the order test, what each layer draws, the life
// of a fire and its ruin, and the entries a removal makes wait for the next pass.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/city_fixtures.h"

namespace {
using Entries = std::vector<std::string>;

struct Sample {
    int x, y;
    std::uint32_t colour;
};

struct PassCase {
    const char* name;
    Entries before;
    Int16 layer;
    Entries after;
    std::string compareAfter;
    std::vector<Sample> seen;  // cells and the colour each shows after the pass
    int counter;               // the shared counter after the pass
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class DrawPass : public ::testing::TestWithParam<PassCase> {};

TEST_P(DrawPass, HandlesTheListInOrder) {
    const PassCase& c = GetParam();
    SolidGame game;
    SetCity(*game, c.before);
    game.Edit()->state.Counter = 77;
    GameWindowAccess::ClearMap(*game.window);
    GameWindowAccess::DrawBuildings(*game.window, c.layer);
    EXPECT_EQ(CityEntries(*game), c.after);
    EXPECT_EQ(game->Compare().Text(), c.compareAfter);
    for (const Sample& s : c.seen)
        EXPECT_EQ(CellColour(*game, s.x, s.y), s.colour) << "cell " << s.x << "," << s.y;
    EXPECT_EQ(game->State().Counter.Value(), c.counter);
}

constexpr std::uint32_t kMap = kTestMapColour;

INSTANTIATE_TEST_SUITE_P(
    City, DrawPass,
    ::testing::Values(
        PassCase{"EmptyList", {}, 2, {}, "...", {}, 0},
        PassCase{"BuildingNotOnTheRuinLayer", {"2071203"}, 1, {"2071203"}, "...0712...", {{12, 7, kMap}}, 1},
        PassCase{"BuildingOnItsLayer", {"2071203"}, 2, {"2071203"}, "...0712...", {{12, 7, BuildingColour(3)}}, 1},
        PassCase{"FireStarts", {"2071230"}, 2, {"2071231"}, "...0712...", {{12, 7, FireColour(1)}}, 1},
        PassCase{"FireNotOnTheRuinLayer", {"2071230"}, 1, {"2071230"}, "...0712...", {{12, 7, kMap}}, 1},
        PassCase{"SecondFlame", {"2071234"}, 2, {"2071235"}, "...0712...", {{12, 7, FireColour(2)}}, 1},
        PassCase{"FireCollapsesInPlace",
                 {"2030101", "2071238", "2090201"}, 2, {"2030101", "1071239", "2090201"}, "...0301...0712...0902...",
                 {{1, 3, BuildingColour(1)}, {12, 7, FireColour(3)}, {2, 9, BuildingColour(1)}}, 3},
        PassCase{"RuinAges", {"1071239"}, 1, {"1071240"}, "...0712...", {{12, 7, FireColour(4)}}, 1},
        PassCase{"RuinCleared", {"1071299"}, 1, {}, "...", {{12, 7, FireColour(4)}}, 1},
        // Row 3 behind row 8 goes before it is drawn; row 9 slides into its place and is
        // handled at once, without a test of its own; the last index has nothing left.
        PassCase{"OrderTestOnTheRuinLayer",
                 {"2050301", "1080545", "2030101", "2090101"}, 1, {"2050301", "1080546", "2090101"},
                 "...0503...0805...0901...", {{3, 5, kMap}, {5, 8, FireColour(4)}, {1, 3, kMap}, {1, 9, kMap}}, 4},
        PassCase{"OrderTestOnTheBuildingLayer",
                 {"2050301", "1080545", "2030101", "2090101"}, 2, {"2050301", "1080545", "2090101"},
                 "...0503...0805...0901...",
                 {{3, 5, BuildingColour(1)}, {5, 8, kMap}, {1, 3, kMap}, {1, 9, BuildingColour(1)}}, 4},
        // The second of two stragglers slides into the first one's place and is drawn;
        // the next pass tests it.
        PassCase{"TwoStragglers", {"2080101", "2030201", "2040302"}, 2, {"2080101", "2040302"},
                 "...0801...0403...", {{1, 8, BuildingColour(1)}, {2, 3, kMap}, {3, 4, BuildingColour(2)}}, 3},
        PassCase{"StragglerTestedNextPass", {"2080101", "2040302"}, 2, {"2080101"}, "...0801...",
                 {{1, 8, BuildingColour(1)}, {3, 4, kMap}}, 2},
        // A cleared ruin makes the entry behind it wait a frame: neither drawn nor aged.
        PassCase{"LagAfterAClearedRuin", {"1050199", "1060250", "1070360"}, 1, {"1060250", "1070361"},
                 "...0602...0703...", {{1, 5, FireColour(4)}, {2, 6, kMap}, {3, 7, FireColour(4)}}, 3}),
    [](const auto& info) { return info.param.name; });

// The exact place: image 3 of the buildings with its top-left corner at (480, 129).
TEST(DrawBuildings, DrawsTheKindsImageAtItsCell) {
    SolidGame game;
    SetCity(*game, {"2071203"});
    GameWindowAccess::ClearMap(*game.window);
    GameWindowAccess::DrawBuildings(*game.window, 2);
    Picture expected = SolidGame::Pictures().Map;
    SolidGame::Pictures().Buildings.Draw(expected, 3, 480, 129, DrawStyle::Transparent);
    EXPECT_EQ(game->Grid().pixels, expected.pixels);
}

// The two passes of a frame over the worked list: the straggler is gone before the
// second pass, which draws both buildings.
TEST(DrawBuildings, BothPassesOfAFrame) {
    SolidGame game;
    SetCity(*game, {"2050301", "1080545", "2030101", "2090101"});
    GameWindowAccess::ClearMap(*game.window);
    GameWindowAccess::DrawBuildings(*game.window, 1);
    GameWindowAccess::DrawBuildings(*game.window, 2);
    EXPECT_EQ(CityEntries(*game), (Entries{"2050301", "1080546", "2090101"}));
    EXPECT_EQ(CellColour(*game, 3, 5), BuildingColour(1));
    EXPECT_EQ(CellColour(*game, 5, 8), FireColour(4));
    EXPECT_EQ(CellColour(*game, 1, 9), BuildingColour(1));
    EXPECT_EQ(game->State().Counter.Value(), 3);
}

// Lit by the match, a building burns nine frames through the three flames, lies as a
// ruin for 61 more and keeps its cell taken until it is cleared; then it can grow again.
TEST(Burning, AFireLivesSeventyFramesAndFreesItsCell) {
    SolidGame solid;
    TestGame& game = solid;
    game.LoadToTitle();
    game.random.queue = {6.0 / 13, 0.48, 4.0 / 7};  // column 7, row 13, kind 5: the player's cell
    game.random.fallback = 0.5;                     // every other seeding draw: column 8, row 14, kind 4
    game.StartGameFromTitle();
    ASSERT_EQ(CityEntries(*game), (Entries{"2130705", "2140804"}));
    game->KeyDown(Key::Ctrl);  // the match
    ASSERT_EQ(CityEntries(*game), (Entries{"2130730", "2140804"}));
    game.random.fallback = 0.48;  // from now on every growth attempt falls on the burning cell
    for (int frame = 1; frame <= 70; ++frame) {
        game->AdvanceBy(34);
        const int image = frame <= 9 ? (frame - 1) % 3 + 1 : 4;
        EXPECT_EQ(CellColour(*game, 7, 13), FireColour(image)) << "frame " << frame;
        const Entries expected = frame == 70 ? Entries{"2140804"}
                                             : Entries{(frame < 9 ? "21307" : "11307") + std::to_string(30 + frame),
                                                       "2140804"};
        ASSERT_EQ(CityEntries(*game), expected) << "frame " << frame;
    }
    EXPECT_EQ(game->Compare().Text(), "...1408...");
    game->AdvanceBy(34);
    EXPECT_EQ(CityEntries(*game), (Entries{"2130704", "2140804"}));
    EXPECT_EQ(CellColour(*game, 7, 13), BuildingColour(4));
}
}  // namespace
