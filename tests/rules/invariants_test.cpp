// SPDX-License-Identifier: MIT
// The invariant checks themselves: quiet on every state a real game reaches, and loud on
// each kind of broken state.
#include <gtest/gtest.h>

#include <functional>

#include "support/invariants.h"
#include "support/scenarios.h"

namespace {

// A game is checked before and after its window load. Each later moment is reached on a fresh
// game, so no state carries over from one moment to the next.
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

// One way to break a playing game's state, and the word expected in a report of it.
struct Breakage {
    const char* what;
    std::function<void(GameSnapshot&)> breakIt;  // on the game's snapshot, then restored
    const char* named;  // a word of the line that reports it
};

class BrokenState : public ::testing::TestWithParam<Breakage> {};

// The state is asserted clean before the break, so any report comes from the break itself. The
// case passes when at least one reported line contains the named word; on failure the first line
// is printed.
TEST_P(BrokenState, IsReported) {
    TestGame game;
    scenario::Playing(game);
    ASSERT_EQ(Violations(*game), std::vector<std::string>{});
    GetParam().breakIt(*game.Edit());
    const std::vector<std::string> lines = Violations(*game);
    ASSERT_FALSE(lines.empty()) << GetParam().what;
    bool named = false;
    for (const auto& line : lines) named = named || line.find(GetParam().named) != std::string::npos;
    EXPECT_TRUE(named) << GetParam().what << ": " << lines.front();
}

// Lets the parameterized test print each case by its description.
void PrintTo(const Breakage& b, std::ostream* out) { *out << b.what; }

// Each breakage keeps the city list and Compare in step except where the break is that very
// mismatch. "2271203" is on row 27, past the 26 rows that the growth tests draw from.
INSTANTIATE_TEST_SUITE_P(Invariants, BrokenState, ::testing::Values(
    Breakage{"a cell twice", [](GameSnapshot& s) { s.city.Add(s.city.Read(0)); s.compare.MarkTaken(CityList::CellCode(s.city.Read(0))); }, "cell"},
    Breakage{"Compare out of step", [](GameSnapshot& s) { s.compare.MarkTaken("0101"); }, "Compare"},
    Breakage{"an entry off the cells", [](GameSnapshot& s) { s.city.Replace(0, "2271203"); }, "off the city"},
    Breakage{"a standing building on the ruin layer", [](GameSnapshot& s) { s.city.Replace(0, "1" + s.city.Read(0).substr(1, 4) + "03"); }, "layer"},
    Breakage{"more than 201 entries", [](GameSnapshot& s) {
        // The list and Compare are emptied together and refilled in row order, 14 cells to a row,
        // each entry a distinct cell marked taken, so only the count is wrong. Fourteen full rows
        // give 196 entries, and six cells of row 15 bring it to 202.
        s.city.Clear();
        s.compare.Reset();
        for (int row = 1; row <= 26; ++row)
            for (int column = 1; column <= 14 && s.city.Count() < 202; ++column) {
                // The cell code is the row then the column, each as two digits: row 3, column 12
                // gives "0312".
                const std::string cell = (row < 10 ? "0" : "") + std::to_string(row) + (column < 10 ? "0" : "") + std::to_string(column);
                s.city.Add("2" + cell + "01");
                s.compare.MarkTaken(cell);
            }
    }, "202 entries"},
    Breakage{"the player off the map", [](GameSnapshot& s) { s.state.PlayerX = 16; }, "PlayerX"},
    Breakage{"the camera off the player", [](GameSnapshot& s) { s.controls.Grid.left += 40; }, "camera"},
    Breakage{"a negative score", [](GameSnapshot& s) { s.state.Score = -30; }, "Score"},
    Breakage{"a score off its steps", [](GameSnapshot& s) { s.state.Score = 35; }, "Score"},
    Breakage{"a pickup half placed", [](GameSnapshot& s) { s.state.BombPickupX = 3; }, "bomb pickup"},
    Breakage{"the title timer during play", [](GameSnapshot& s) { s.timers.Enable(Timer::Title); }, "mode"},
    Breakage{"no lives in play", [](GameSnapshot& s) { s.state.Lives = -1; }, "Lives"},
    Breakage{"a charge below zero", [](GameSnapshot& s) { s.state.BombAmmo = -1; }, "charge"}));

}  // namespace
