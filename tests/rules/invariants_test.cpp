// SPDX-License-Identifier: MIT
// The invariant checks themselves: quiet on every state a real game reaches, and loud on
// each kind of broken state.
#include <gtest/gtest.h>

#include <functional>

#include "support/invariants.h"
#include "support/scenarios.h"

namespace {

TEST(Invariants, HoldInEveryModeAGameReaches) {
    TestGame game;
    EXPECT_EQ(Violations(*game), std::vector<std::string>{});
    game->WindowLoad();
    EXPECT_EQ(Violations(*game), std::vector<std::string>{}) << "loading";
    const std::vector<std::pair<const char*, std::function<void(TestGame&)>>> moments{
        {"title", [](TestGame& g) { g.LoadToTitle(); }},
        {"playing", [](TestGame& g) { scenario::Playing(g); }},
        {"caught", [](TestGame& g) { scenario::CaughtPause(g, 1); }},
        {"name entry", [](TestGame& g) { scenario::NameEntry(g, 990); }},
        {"finish screen", [](TestGame& g) { scenario::FinishScreen(g, 990); }},
    };
    for (const auto& [moment, reach] : moments) {
        TestGame fresh;
        reach(fresh);
        EXPECT_EQ(Violations(*fresh), std::vector<std::string>{}) << moment;
    }
}

struct Breakage {
    const char* what;
    std::function<void(TestGame&)> breakIt;
    const char* named;  // a word of the line that reports it
};

class BrokenState : public ::testing::TestWithParam<Breakage> {};

TEST_P(BrokenState, IsReported) {
    TestGame game;
    scenario::Playing(game);
    ASSERT_EQ(Violations(*game), std::vector<std::string>{});
    GetParam().breakIt(game);
    const std::vector<std::string> lines = Violations(*game);
    ASSERT_FALSE(lines.empty()) << GetParam().what;
    bool named = false;
    for (const auto& line : lines) named = named || line.find(GetParam().named) != std::string::npos;
    EXPECT_TRUE(named) << GetParam().what << ": " << lines.front();
}

void PrintTo(const Breakage& b, std::ostream* out) { *out << b.what; }

INSTANTIATE_TEST_SUITE_P(Invariants, BrokenState, ::testing::Values(
    Breakage{"a cell twice", [](TestGame& g) { g.City().Add(g.City().Read(0)); g.Compare().MarkTaken(CityList::CellCode(g.City().Read(0))); }, "cell"},
    Breakage{"Compare out of step", [](TestGame& g) { g.Compare().MarkTaken("0101"); }, "Compare"},
    Breakage{"an entry off the cells", [](TestGame& g) { g.City().Replace(0, "2271203"); }, "off the city"},
    Breakage{"a standing building on the ruin layer", [](TestGame& g) { g.City().Replace(0, "1" + g.City().Read(0).substr(1, 4) + "03"); }, "layer"},
    Breakage{"more than 201 entries", [](TestGame& g) {
        g.City().Clear();
        g.Compare().Reset();
        for (int row = 1; row <= 26; ++row)
            for (int column = 1; column <= 14 && g.City().Count() < 202; ++column) {
                const std::string cell = (row < 10 ? "0" : "") + std::to_string(row) + (column < 10 ? "0" : "") + std::to_string(column);
                g.City().Add("2" + cell + "01");
                g.Compare().MarkTaken(cell);
            }
    }, "202 entries"},
    Breakage{"the player off the map", [](TestGame& g) { g.State().PlayerX = 16; }, "PlayerX"},
    Breakage{"the camera off the player", [](TestGame& g) { g.Controls().Grid.left += 40; }, "camera"},
    Breakage{"a negative score", [](TestGame& g) { g.State().Score = -30; }, "Score"},
    Breakage{"a score off its steps", [](TestGame& g) { g.State().Score = 35; }, "Score"},
    Breakage{"a pickup half placed", [](TestGame& g) { g.State().BombPickupX = 3; }, "bomb pickup"},
    Breakage{"the title timer during play", [](TestGame& g) { g.Timers().Enable(Timer::Title); }, "mode"},
    Breakage{"no lives in play", [](TestGame& g) { g.State().Lives = -1; }, "Lives"},
    Breakage{"a charge below zero", [](TestGame& g) { g.State().BombAmmo = -1; }, "charge"}));

}  // namespace
