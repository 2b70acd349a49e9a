// SPDX-License-Identifier: MIT
// Growth: the rounded random draw, an attempt on whatever was drawn last, the growth
// limit, and the seeding of a new game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/city_fixtures.h"

namespace {
struct DrawCase {
    double r1, r2, r3;
    int x, y, kind;
};

// Rounded to the nearest, a half to the even neighbour: 4.5 gives kind 4, and the ends
// of each range come up only for the outer half-steps.
TEST(CalculateRandom, RoundsEachNumberIntoItsRange) {
    const double belowOne = std::nextafter(1.0, 0.0);
    const DrawCase cases[] = {
        {0.0, 0.0, 0.0, 1, 1, 1},
        {0.03, 0.03, 0.03, 1, 2, 1},
        {0.25, 0.25, 0.25, 4, 7, 3},
        {0.5, 0.5, 0.5, 8, 14, 4},
        {0.75, 0.75, 0.75, 11, 20, 6},
        {0.99, 0.99, 0.99, 14, 26, 8},
        {belowOne, belowOne, belowOne, 14, 26, 8},
        {0.0, 0.5, 0.99, 1, 14, 8},  // taken in the order column, row, kind
    };
    TestGame game;
    for (const DrawCase& c : cases) {
        game.random.queue = {c.r1, c.r2, c.r3};
        game->TimerTick(Timer::Hud);
        EXPECT_EQ(game->State().NewX, c.x) << c.r1;
        EXPECT_EQ(game->State().NewY, c.y) << c.r2;
        EXPECT_EQ(game->State().NewKind, c.kind) << c.r3;
    }
}

struct AttemptCase {
    int x, y, kind;
    const char* code;
};

TEST(NewBuilding, BuildsOnTheLastDrawWhenItsCellIsFree) {
    const AttemptCase cases[] = {{12, 7, 3, "071203"}, {5, 12, 8, "120508"}, {14, 26, 1, "261401"}};
    for (const AttemptCase& c : cases) {
        TestGame game;
        game.Edit()->state.NewX = static_cast<Int16>(c.x);
        game.Edit()->state.NewY = static_cast<Int16>(c.y);
        game.Edit()->state.NewKind = static_cast<Int16>(c.kind);
        game->TimerTick(Timer::Growth);
        const std::string code = c.code;
        EXPECT_EQ(game->State().NewCode, code);
        EXPECT_EQ(CityEntries(*game), std::vector<std::string>{"2" + code});
        EXPECT_EQ(game->Compare().Text(), "..." + code.substr(0, 4) + "...");
    }
}

// A second tick with no draw in between tries the same cell again and changes nothing,
// whatever kind it would build.
TEST(NewBuilding, LeavesATakenCellAsItIs) {
    TestGame game;
    {
        auto edit = game.Edit();
        edit->state.NewX = 12, edit->state.NewY = 7, edit->state.NewKind = 3;
    }
    game->TimerTick(Timer::Growth);
    game->TimerTick(Timer::Growth);
    game.Edit()->state.NewKind = 5;
    game->TimerTick(Timer::Growth);
    EXPECT_EQ(game->State().NewCode, "071205");
    EXPECT_EQ(CityEntries(*game), std::vector<std::string>{"2071203"});
    EXPECT_EQ(game->Compare().Text(), "...0712...");
}

// A full city: `count` entries on the first cells in row order, some of them burning.
std::vector<std::string> FullCity(int count) {
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i) {
        char entry[8];
        const int state = i % 10 == 0 ? 35 : 1 + i % 8;
        std::snprintf(entry, sizeof entry, "%d%02d%02d%02d", 2, 1 + i / 14, 1 + i % 14, state);
        entries.push_back(entry);
    }
    return entries;
}

TEST(GrowthTick, BuildsWhileTheCityHoldsAHundredEntriesOrFewer) {
    TestGame game;
    SetCity(*game, FullCity(100));
    {
        auto edit = game.Edit();
        edit->state.NewX = 5, edit->state.NewY = 20, edit->state.NewKind = 2;
    }
    game->TimerTick(Timer::Growth);
    EXPECT_EQ(game->City().Count(), 101);
    game.Edit()->state.NewX = 6;
    game->TimerTick(Timer::Growth);
    EXPECT_EQ(game->City().Count(), 101);
    EXPECT_FALSE(game->Compare().IsTaken("2006"));
}

// The seeding's 201 attempts from a known stream of numbers: every first draw of a cell
// builds, every repeat is lost, and the list comes out in row order.
TEST(SeedCity, MakesTwoHundredAndOneAttemptsOnStartGame) {
    TestGame game;
    game.LoadToTitle();
    std::mt19937 source(2024);
    std::set<std::string> cells;
    std::vector<std::string> entries;
    std::string compare = "...";
    auto draw = [&](double factor) {
        const double r = source() / 4294967296.0;
        game.random.queue.push_back(r);
        return static_cast<int>(std::nearbyint(r * factor + 1));
    };
    int x = 0, y = 0, kind = 0;
    for (int attempt = 0; attempt < 201; ++attempt) {
        x = draw(13), y = draw(25), kind = draw(7);
        char code[7];
        std::snprintf(code, sizeof code, "%02d%02d%02d", y, x, kind);
        if (!cells.insert(std::string(code, 4)).second) continue;
        entries.push_back("2" + std::string(code));
        compare += std::string(code, 4) + "...";
    }
    std::sort(entries.begin(), entries.end());

    game.StartGameFromTitle();
    EXPECT_EQ(game->CurrentMode(), Mode::Playing);
    EXPECT_EQ(CityEntries(*game), entries);
    EXPECT_EQ(game->Compare().Text(), compare);
    EXPECT_EQ(game->State().Counter.Value(), 201);
    EXPECT_EQ(game->State().NewX, x);
    EXPECT_EQ(game->State().NewY, y);
    EXPECT_EQ(game->State().NewKind, kind);
    EXPECT_GT(entries.size(), 120u);
    EXPECT_LT(entries.size(), 180u);
}
}  // namespace
